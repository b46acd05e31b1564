/*
 * Builds the key help window once, in its constructor: a bold, read-only text box without wrapping
 * fills the form and holds the help lines joined by line breaks.
 */
#include "key_form.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "key_help.h"

TKeyForm::TKeyForm(QWidget* parent) : QWidget(parent) {
  setObjectName("KeyForm");
  setWindowTitle("Editor Keys");
  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont bold = Memo1->font();
  bold.setBold(true);
  Memo1->setFont(bold);
  // A palette works on a copy, so the black text colour takes effect when the copy is set back.
  QPalette p = Memo1->palette();
  p.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(p);
  // Wide enough for the longest key name, so that the columns line up.
  Memo1->setTabStopDistance(QFontMetricsF(bold).horizontalAdvance("Ctrl+Ar"));
  QStringList lines;
  for (const std::string& l : kvo::EditorKeyHelpLines()) lines << QString::fromStdString(l);
  Memo1->setPlainText(lines.join("\n"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  resize(480, 360);
}
