#include "key_form.h"

#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QVBoxLayout>

#include "key_help.h"

#include <algorithm>
#include <cmath>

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

// The width of the widest line as the tab stops lay it out.
qreal WidestLine(const QFontMetricsF& metrics, qreal tabStop) {
  qreal widest = 0;
  for (const std::string& line : kvo::EditorKeyHelpLines()) {
    qreal x = 0;
    const QStringList pieces = QString::fromStdString(line).split('\t');
    for (int i = 0; i < pieces.size(); ++i) {
      if (i > 0) x = (std::floor(x / tabStop) + 1) * tabStop;
      x += metrics.horizontalAdvance(pieces[i]);
    }
    widest = std::max(widest, x);
  }
  return widest;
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
  const QFontMetricsF metrics(bold);
  const qreal tabStop = KeyColumnTabStop(metrics);
  Memo1->setTabStopDistance(tabStop);
  QStringList lines;
  for (const std::string& l : kvo::EditorKeyHelpLines()) lines << QString::fromStdString(l);
  Memo1->setPlainText(lines.join("\n"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Memo1);
  // Every line whole beside the scroll bar, with the text's margins.
  const int margins = 2 * (Memo1->frameWidth() + int(Memo1->document()->documentMargin())) + 12;
  const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Memo1);
  resize(std::max(480, int(std::ceil(WidestLine(metrics, tabStop))) + margins + scrollBar), 360);
}
