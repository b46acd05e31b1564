/*
 * Asks the editor's questions in modal dialogs that live on the stack for one call. The widgets
 * made with new belong to their dialog and go with it, so answers are read before the function
 * returns. Earlier input comes in as an argument, and a cancelled question gives nullopt or false.
 * AskReplace differs: it reports through a callback while its dialog is still open.
 */
#include "qt_editor_dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "editor_option_form.h"

namespace kvo {

namespace {

// The fields a find and a replace dialog share.
struct FindFields {
  // These widgets are owned by the dialog given to AddFindFields; the pointers are valid only
  // while it exists.
  QLineEdit* text;
  QCheckBox* matchCase;
  QCheckBox* wholeWords;
  QCheckBox* backwards;

  void Fill(const FindRequest& r) {
    text->setText(r.text);
    // The last search is offered selected, so typing starts a new one.
    text->selectAll();
    text->setFocus();
    matchCase->setChecked(r.matchCase);
    wholeWords->setChecked(r.wholeWords);
    backwards->setChecked(r.backwards);
  }
  FindRequest Read() const {
    // Filled by position: the order must match FindRequest's members, or the three flags would
    // change places without a compile error.
    return {text->text(), matchCase->isChecked(), wholeWords->isChecked(), backwards->isChecked()};
  }
};

FindFields AddFindFields(QDialog& d, QFormLayout* form) {
  FindFields f{new QLineEdit(&d), new QCheckBox("&Match case", &d),
               new QCheckBox("&Whole words only", &d), new QCheckBox("Search &backwards", &d)};
  // This must stay row 0, since AskReplace inserts its own field at row 1. N is the mnemonic here
  // because F belongs to the Find button.
  form->addRow("Fi&nd what:", f.text);
  form->addRow(f.matchCase);
  form->addRow(f.wholeWords);
  form->addRow(f.backwards);
  return f;
}

// A dialog as large as its fields, which the window manager then frames
// without a resize handle below the buttons.
void FixToContents(QDialog& d) {
  // Takes effect only once the dialog has its layout, so call it after the layout is made; a
  // dialog without one is left alone.
  if (d.layout()) d.layout()->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace

std::optional<QFont> QtEditorDialogs::ChooseFixedFont(QWidget* parent, const QFont& initial) {
  QFontDialog d(parent);
  PrepareFixedFontDialog(d, initial);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  // Valid after acceptance only, hence the early return on Cancel.
  return d.selectedFont();
}

bool QtEditorDialogs::ConfirmPrint(QWidget* parent, QPrinter& printer, bool hasSelection) {
  QPrintDialog d(&printer, parent);
  // Selection can be chosen only when there is one, and is then the preset range.
  d.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
  if (hasSelection) d.setPrintRange(QAbstractPrintDialog::Selection);
  // Follows its Options button's folding out and in.
  FixToContents(d);
  return d.exec() == QDialog::Accepted;
}

void QtEditorDialogs::SetupPrinter(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog d(&printer, parent);
  FixToContents(d);
  // The result is not needed: accepted settings are written into printer itself.
  d.exec();
}

std::optional<FindRequest> QtEditorDialogs::AskFind(QWidget* parent, const FindRequest& last) {
  QDialog d(parent);
  d.setWindowTitle("Find");
  auto* form = new QFormLayout(&d);
  FindFields f = AddFindFields(d, form);
  f.Fill(last);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  buttons->button(QDialogButtonBox::Ok)->setText("&Find");
  form->addRow(buttons);
  FixToContents(d);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  // OK with an empty search text counts as Cancel, so a returned request has text to look for.
  if (d.exec() != QDialog::Accepted || f.text->text().isEmpty()) return std::nullopt;
  return f.Read();
}

void QtEditorDialogs::AskReplace(QWidget* parent, const ReplaceRequest& last,
                                 const ReplaceAction& act) {
  QDialog d(parent);
  d.setWindowTitle("Replace");
  auto* form = new QFormLayout(&d);
  FindFields f = AddFindFields(d, form);
  f.Fill(last.find);
  auto* with = new QLineEdit(last.replacement, &d);
  form->insertRow(1, "Re&place with:", with);
  // Tab goes from the text to find to its replacement, as the rows stand.
  QWidget::setTabOrder(f.text, with);
  // Without these calls Tab would follow the order of creation and reach the replacement field
  // only after the three check boxes.
  QWidget::setTabOrder(with, f.matchCase);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &d);
  QPushButton* one = buttons->addButton("&Replace", QDialogButtonBox::ActionRole);
  QPushButton* all = buttons->addButton("Replace &All", QDialogButtonBox::ActionRole);
  // Enter therefore replaces once, not everywhere.
  one->setDefault(true);
  form->addRow(buttons);
  FixToContents(d);
  // Replace does one replacement and stays for the next; the buttons are
  // not the box's accept buttons, so a press does not close it.
  auto press = [&](bool everyOne) {
    // An empty search text makes the press do nothing, and the dialog stays open. Otherwise the
    // fields are read anew, so edits between two presses count.
    if (f.text->text().isEmpty()) return;
    act(ReplaceRequest{f.Read(), with->text(), everyOne});
    if (everyOne) d.accept();
  };
  // The slots copy press, but it refers to locals of this function; that holds because exec
  // returns before they go.
  QObject::connect(one, &QPushButton::clicked, &d, [press] { press(false); });
  QObject::connect(all, &QPushButton::clicked, &d, [press] { press(true); });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  d.exec();
}

std::optional<int> QtEditorDialogs::AskLine(QWidget* parent, int current, int lineCount) {
  QDialog d(parent);
  d.setWindowTitle("Go to Line");
  auto* layout = new QVBoxLayout(&d);
  auto* number = new QSpinBox(&d);
  number->setRange(1, std::max(1, lineCount));
  number->setValue(current);
  number->selectAll();
  auto* label = new QLabel("&Line number:", &d);
  label->setBuddy(number);
  layout->addWidget(label);
  layout->addWidget(number);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &d);
  layout->addWidget(buttons);
  FixToContents(d);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return number->value();
}

}  // namespace kvo
