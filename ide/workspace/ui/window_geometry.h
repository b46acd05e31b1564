#pragma once
// The placement helpers for Qt windows. For an MDI child the placement is
// that of its QMdiSubWindow (outer size, position in the MDI area). For a
// top-level window the position is that of its frame and the size is the
// size Qt's resize() takes: the frame's own size is known only once the
// window manager has framed the window, so storing the outer size would
// make the window grow by its frame at every start.

#include <string>

#include "ini_file.h"
#include "window_placement.h"

class QMdiArea;
class QMdiSubWindow;
class QWidget;

namespace kvo {

// The window that carries w's placement: its sub-window when w is the
// widget of an MDI child, else w itself.
QWidget* PlacedWindow(QWidget* w);

WindowPlacement PlacementOf(QWidget* w);
// Applies the state, and the size and position only where they were read,
// so a window with nothing stored keeps the placement it was given.
void ApplyPlacement(QWidget* w, const WindowPlacement& p);

// Puts a dialog that keeps its own position in the middle of its screen,
// the place it has until a stored position moves it. A dialog never shown
// still stores its position at the end of the run, and that must not be
// the screen's corner.
void CentreOnScreen(QWidget* dialog);

// Moves and, where it must, shrinks a sub-window so that all of it lies in
// the area's view: the area places a new child beside the ones there, and
// a window that reaches past the edge hides its buttons behind scrolling.
// A maximized or minimized window is left alone.
void FitIntoArea(QMdiSubWindow* sub, QMdiArea* area);

// Puts the area's windows side by side in columns, top to bottom, with
// as many columns as give each window at least the size its controls
// need: the area's own grid squashes a window's controls or makes it
// cover its neighbours when it is pushed back inside. Minimized windows
// keep their place; a maximized one is tiled as a normal one.
void TileInArea(QMdiArea* area);

void RestoreWindowState(QWidget* w, const IniFile& ini, const std::string& section);
void StoreWindowState(QWidget* w, IniFile& ini, const std::string& section);
void RestoreWindowPlacement(QWidget* w, const IniFile& ini, const std::string& section,
                            bool withSize);
void StoreWindowPlacement(QWidget* w, IniFile& ini, const std::string& section);

}  // namespace kvo
