/*
 * Builds a button row whose leading stretch takes the spare width and pushes the buttons right.
 */
#include "button_row.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace kvo {

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons) {
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* b : buttons) row->addWidget(b);
  return row;
}

}  // namespace kvo
