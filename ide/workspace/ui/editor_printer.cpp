/*
 * Prints text lines in two passes: LayoutPrintedLines first places every piece on a page, using
 * font metrics taken from the printer, then the pieces are painted in order. Pages are only ever
 * started forwards, so the pieces must come sorted by page.
 */
#include "editor_printer.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

#include "print_layout.h"

namespace kvo {

namespace {

class PrinterMetrics : public TextMetrics {
 public:
  explicit PrinterMetrics(const QFontMetricsF& fm) : fm_(fm) {}
  double Width(std::string_view t) const override {
    return fm_.horizontalAdvance(QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size())));
  }
  double LineHeight() const override { return fm_.lineSpacing(); }
  double AverageCharWidth() const override { return fm_.averageCharWidth(); }

 private:
  // Held by reference: the QFontMetricsF must outlive this object.
  const QFontMetricsF& fm_;
};

}  // namespace

void PrintTextLines(QPrinter& printer, const QFont& font, const std::vector<std::string>& lines) {
  QPainter painter;
  if (!painter.begin(&printer)) throw std::runtime_error("Printing could not be started");
  // A font sized in pixels would come out at printer pixels: a few points
  // on paper. Print it at the size it has on the screen.
  QFont sized = font;
  // For example, 13 pixels on a 96 dpi screen become 13 * 72 / 96 = 9.75 points.
  if (sized.pointSizeF() <= 0 && sized.pixelSize() > 0) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    sized.setPointSizeF(sized.pixelSize() * 72.0 / dpi);
  }
  QFont printFont(sized, &printer);
  painter.setFont(printFont);
  // Measured on the printer, so that widths and heights are in the same device pixels as the page
  // rectangle.
  QFontMetricsF fm(printFont, &printer);
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  PrinterMetrics metrics(fm);
  PrintLayout layout = LayoutPrintedLines(lines, metrics, page.width(), page.height());
  painter.setClipRect(QRectF(0, 0, page.width(), page.height()));
  int current = 0;
  for (const PlacedText& p : layout.pieces) {
    // A piece two pages on starts two pages, leaving the one between blank.
    while (current < p.page) {
      if (!printer.newPage()) {
        painter.end();
        throw std::runtime_error("The printer could not start a new page");
      }
      ++current;
    }
    // drawText takes the baseline, whereas p.y is the top of the line, hence the added ascent.
    painter.drawText(QPointF(p.x, p.y + fm.ascent()), QString::fromStdString(p.text));
  }
  // Blank lines at the end still fill their pages.
  while (current + 1 < layout.pages) {
    if (!printer.newPage()) {
      painter.end();
      throw std::runtime_error("The printer could not start a new page");
    }
    ++current;
  }
  painter.end();
}

}  // namespace kvo
