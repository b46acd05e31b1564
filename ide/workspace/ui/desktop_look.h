#pragma once
// The program's pictures: its window icon and the toolbar's button
// pictures. A button takes its picture from the desktop's icon theme by
// the standard freedesktop name; without a theme that has it, a small
// picture of our own is drawn, so the toolbar never shows a blank button.

#include <QIcon>
#include <QStringList>

namespace kvo {

// Gives every window the program's own icon, and makes the icon theme that
// ships with the desktop's default look the fallback for a session whose
// platform names no theme of its own (a bare window manager). It sets no
// application display name: Qt would append it to every window's caption.
void SetUpDesktopLook();

QIcon ProgramIcon();

// The theme names tried, in order, for toolbar button n (1 to 11).
QStringList ToolbarPictureNames(int button);
QIcon ToolbarPicture(int button);

}  // namespace kvo
