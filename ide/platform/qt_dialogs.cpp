#include "qt_dialogs.h"

#include <QApplication>
#include <QMessageBox>

#include "app_context.h"

namespace kvo {
namespace {

QMessageBox::Icon IconOf(MsgKind kind) {
  switch (kind) {
    case MsgKind::Error: return QMessageBox::Critical;
    case MsgKind::Warning: return QMessageBox::Warning;
    case MsgKind::Information: return QMessageBox::Information;
    case MsgKind::Confirmation: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ButtonsOf(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  return QMessageBox::Ok;
}

MsgAnswer AnswerOf(int button, MsgButtons buttons) {
  switch (button) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    default: break;
  }
  // Escape or the close box: the safe answer of each set.
  return buttons == MsgButtons::Ok ? MsgAnswer::Ok
         : buttons == MsgButtons::YesNo ? MsgAnswer::No
                                        : MsgAnswer::Cancel;
}

}  // namespace

MsgAnswer QtDialogs::MessageBox(MsgKind kind, const std::string& text, MsgButtons buttons) {
  QMessageBox box(IconOf(kind), kApplicationTitle,
                  QString::fromStdString(text), ButtonsOf(buttons), parent_);
  return AnswerOf(box.exec(), buttons);
}

}  // namespace kvo
