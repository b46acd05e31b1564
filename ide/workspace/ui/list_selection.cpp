/*
 * Turns a list's current item into a row number, or -1.
 */
#include "list_selection.h"

#include <QListWidget>

namespace kvo {

int SelectedRow(const QListWidget* list) {
  QListWidgetItem* item = list->currentItem();
  return item && item->isSelected() ? list->row(item) : -1;
}

}  // namespace kvo
