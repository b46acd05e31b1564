#include "qt_editor_dialogs.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "editor_option_form.h"

namespace kvo {

namespace {

// The fields a find and a replace dialog share.
struct FindFields {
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
    return {text->text(), matchCase->isChecked(), wholeWords->isChecked(), backwards->isChecked()};
  }
};

FindFields AddFindFields(QDialog& d, QFormLayout* form) {
  FindFields f{new QLineEdit(&d), new QCheckBox("&Match case", &d),
               new QCheckBox("&Whole words only", &d), new QCheckBox("Search &backwards", &d)};
  form->addRow("Fi&nd what:", f.text);
  form->addRow(f.matchCase);
  form->addRow(f.wholeWords);
  form->addRow(f.backwards);
  return f;
}

}  // namespace

std::optional<QFont> QtEditorDialogs::ChooseFixedFont(QWidget* parent, const QFont& initial) {
  QFontDialog d(parent);
  PrepareFixedFontDialog(d, initial);
  if (d.exec() != QDialog::Accepted) return std::nullopt;
  return d.selectedFont();
}

bool QtEditorDialogs::ConfirmPrint(QWidget* parent, QPrinter& printer, bool hasSelection) {
  QPrintDialog d(&printer, parent);
  d.setOption(QAbstractPrintDialog::PrintSelection, hasSelection);
  if (hasSelection) d.setPrintRange(QAbstractPrintDialog::Selection);
  return d.exec() == QDialog::Accepted;
}

void QtEditorDialogs::SetupPrinter(QWidget* parent, QPrinter& printer) {
  QPageSetupDialog d(&printer, parent);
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
  QObject::connect(buttons, &QDialogButtonBox::accepted, &d, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted || f.text->text().isEmpty()) return std::nullopt;
  return f.Read();
}

std::optional<ReplaceRequest> QtEditorDialogs::AskReplace(QWidget* parent,
                                                          const ReplaceRequest& last) {
  QDialog d(parent);
  d.setWindowTitle("Replace");
  auto* form = new QFormLayout(&d);
  FindFields f = AddFindFields(d, form);
  f.Fill(last.find);
  auto* with = new QLineEdit(last.replacement, &d);
  form->insertRow(1, "Re&place with:", with);
  // Tab goes from the text to find to its replacement, as the rows stand.
  QWidget::setTabOrder(f.text, with);
  QWidget::setTabOrder(with, f.matchCase);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, &d);
  QPushButton* one = buttons->addButton("&Replace", QDialogButtonBox::AcceptRole);
  QPushButton* all = buttons->addButton("Replace &All", QDialogButtonBox::AcceptRole);
  form->addRow(buttons);
  bool everyOne = false;
  QObject::connect(one, &QPushButton::clicked, &d, &QDialog::accept);
  QObject::connect(all, &QPushButton::clicked, &d, [&] {
    everyOne = true;
    d.accept();
  });
  QObject::connect(buttons, &QDialogButtonBox::rejected, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted || f.text->text().isEmpty()) return std::nullopt;
  return ReplaceRequest{f.Read(), with->text(), everyOne};
}

std::optional<int> QtEditorDialogs::AskLine(QWidget* parent, int current, int lineCount) {
  bool ok = false;
  int line = QInputDialog::getInt(parent, "Go to Line", "&Line number:", current, 1,
                                  std::max(1, lineCount), 1, &ok);
  if (!ok) return std::nullopt;
  return line;
}

}  // namespace kvo
