#include "key_form.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

#include "key_help.h"

#include <algorithm>

namespace {

// The lines put a short key name before two tabs and a long one before
// one, so that the texts after them line up: the tab stop lies between the
// widest short name and the narrowest long one.
qreal KeyColumnTabStop(const QFontMetricsF& metrics) {
  qreal shortMax = 0;
  qreal longMin = 1e9;
  for (const std::string& line : kvo::EditorKeyHelpLines()) {
    QString text = QString::fromStdString(line);
    int tab = text.indexOf('\t');
    if (tab <= 0) continue;
    qreal w = metrics.horizontalAdvance(text.left(tab));
    if (text.mid(tab, 2) == "\t\t")
      shortMax = std::max(shortMax, w);
    else
      longMin = std::min(longMin, w);
  }
  qreal gap = metrics.horizontalAdvance(' ');
  return shortMax + gap < longMin ? (shortMax + longMin) / 2 : shortMax + gap;
}

}  // namespace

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
  QPalette p = Memo1->palette();
  p.setColor(QPalette::Text, Qt::black);
  Memo1->setPalette(p);
  Memo1->setTabStopDistance(KeyColumnTabStop(QFontMetricsF(bold)));
  QStringList lines;
  for (const std::string& l : kvo::EditorKeyHelpLines()) lines << QString::fromStdString(l);
  Memo1->setPlainText(lines.join("\n"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  resize(480, 360);
}
