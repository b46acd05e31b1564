#pragma once
// The choice a user has made in a list of entries.

class QListWidget;

namespace kvo {

// The row of the list's current item when it is selected, else -1: a
// current item the user has deselected (Ctrl+click) is no choice.
int SelectedRow(const QListWidget* list);

}  // namespace kvo
