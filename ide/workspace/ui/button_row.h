#pragma once
// The row of buttons that closes a dialog: at its right edge, in the order
// given, as every dialog of the IDE lays them out.

#include <initializer_list>

class QHBoxLayout;
class QPushButton;

namespace kvo {

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

}  // namespace kvo
