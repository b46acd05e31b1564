/*
 * Supplies the window icon and the toolbar pictures. ToolbarPicture first asks the desktop's icon
 * theme for the names that ToolbarPictureNames lists, and falls back to a picture painted here.
 * The painting functions share one frame, Drawn, which hands each of them a painter on a clear
 * square pixmap and turns the result into an icon. The name switch and the table of painting
 * functions are both keyed by the button number and must stay in step.
 */
#include "desktop_look.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>

namespace kvo {
namespace {

// The pictures give their coordinates as plain numbers on a 24 by 24 grid. Changing this value
// alone crops them or leaves a margin; it does not scale them.
constexpr int kSide = 24;

const QColor kInk(40, 40, 40);
const QColor kPaper(250, 250, 250);

QIcon Drawn(const std::function<void(QPainter&)>& draw) {
  QPixmap pm(kSide, kSide);
  // A new pixmap holds undefined pixels, so it is cleared before painting.
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Each picture starts with this thin ink pen and sets its own brush, or another pen where it
  // needs one.
  p.setPen(QPen(kInk, 1.2));
  draw(p);
  return QIcon(pm);
}

// A sheet with its top right corner folded.
void Sheet(QPainter& p, QRectF r) {
  // For the sheet in NewPicture, 14 wide from x = 5, the fold is about 4.67, so the top edge stops
  // near x = 14.33 and the corner slants down to the right edge at x = 19.
  const double fold = r.width() / 3;
  QPainterPath path;
  path.moveTo(r.topLeft());
  path.lineTo(r.right() - fold, r.top());
  path.lineTo(r.right(), r.top() + fold);
  path.lineTo(r.bottomRight());
  path.lineTo(r.bottomLeft());
  path.closeSubpath();
  p.setBrush(kPaper);
  p.drawPath(path);
  p.drawLine(QPointF(r.right() - fold, r.top()), QPointF(r.right() - fold, r.top() + fold));
  p.drawLine(QPointF(r.right() - fold, r.top() + fold), QPointF(r.right(), r.top() + fold));
}

void NewPicture(QPainter& p) { Sheet(p, QRectF(5, 2, 14, 20)); }

void OpenPicture(QPainter& p) {
  p.setBrush(QColor(220, 170, 60));
  p.drawRect(QRectF(2, 7, 20, 14));
  p.drawRect(QRectF(2, 4, 8, 3));
  p.setBrush(QColor(245, 205, 100));
  QPolygonF front({{5, 11}, {23, 11}, {20, 21}, {2, 21}});
  p.drawPolygon(front);
}

void SavePicture(QPainter& p) {
  p.setBrush(QColor(60, 100, 180));
  p.drawRoundedRect(QRectF(3, 3, 18, 18), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(6, 3, 12, 7));
  p.setBrush(QColor(180, 180, 180));
  p.drawRect(QRectF(7, 14, 10, 7));
}

void PrintPicture(QPainter& p) {
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 2, 10, 8));
  p.setBrush(QColor(150, 150, 150));
  p.drawRoundedRect(QRectF(2, 9, 20, 9), 2, 2);
  p.setBrush(kPaper);
  p.drawRect(QRectF(7, 14, 10, 8));
}

void CutPicture(QPainter& p) {
  p.setPen(QPen(kInk, 1.8));
  p.drawLine(QPointF(9, 15), QPointF(17, 2));
  p.drawLine(QPointF(15, 15), QPointF(7, 2));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(190, 30, 30), 2));
  p.drawEllipse(QPointF(7, 18), 3.5, 3.5);
  p.drawEllipse(QPointF(17, 18), 3.5, 3.5);
}

void CopyPicture(QPainter& p) {
  Sheet(p, QRectF(3, 2, 12, 15));
  // The sheet's paper fill covers part of the first one, so the drawing order decides which lies
  // in front.
  Sheet(p, QRectF(9, 7, 12, 15));
}

void PastePicture(QPainter& p) {
  p.setBrush(QColor(170, 120, 60));
  p.drawRoundedRect(QRectF(3, 4, 16, 18), 2, 2);
  p.setBrush(QColor(160, 160, 160));
  p.drawRect(QRectF(7, 2, 8, 4));
  Sheet(p, QRectF(10, 9, 11, 13));
}

void FindPicture(QPainter& p) {
  p.setPen(QPen(kInk, 2.2));
  p.setBrush(QColor(200, 225, 250));
  p.drawEllipse(QPointF(10, 10), 6.5, 6.5);
  p.setPen(QPen(kInk, 3.5, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(QPointF(15, 15), QPointF(21, 21));
}

// A cog wheel: the picture of making something.
void BuildPicture(QPainter& p) {
  p.setBrush(QColor(110, 110, 120));
  // With the origin at the centre, one tooth drawn at the top serves for all: eight turns of 45
  // degrees make a full circle. The teeth reach from 5 to 11 units out, and the wheel of radius
  // 7.5, drawn after them, hides their inner ends.
  p.translate(12, 12);
  for (int tooth = 0; tooth < 8; ++tooth) {
    p.drawRect(QRectF(-2, -11, 4, 6));
    p.rotate(45);
  }
  p.drawEllipse(QPointF(0, 0), 7.5, 7.5);
  p.setBrush(kPaper);
  p.drawEllipse(QPointF(0, 0), 3, 3);
}

void TerminalPicture(QPainter& p) {
  p.setBrush(QColor(30, 30, 30));
  p.drawRoundedRect(QRectF(2, 3, 20, 18), 2, 2);
  p.setPen(QPen(QColor(90, 220, 90), 1.8));
  p.drawPolyline(QPolygonF({{6, 8}, {10, 12}, {6, 16}}));
  p.drawLine(QPointF(12, 16), QPointF(18, 16));
}

void HelpPicture(QPainter& p) {
  p.setBrush(QColor(50, 110, 200));
  p.drawEllipse(QRectF(2, 2, 20, 20));
  QFont f = p.font();
  f.setBold(true);
  // A size in pixels keeps the sign fitted to the disc whatever the screen's resolution in dots
  // per inch.
  f.setPixelSize(15);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRectF(2, 2, 20, 20), Qt::AlignCenter, "?");
}

// A 68HC11 chip: a dark body with pins on two sides.
void ChipPicture(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(170, 170, 170));
  for (int pin = 0; pin < 4; ++pin) {
    // The pins start at y = 5, 9, 13 and 17. The left ones end at x = 4 and the right ones begin
    // at x = 20, exactly the sides of the body.
    p.drawRect(QRectF(1, 5 + pin * 4, 3, 2));
    p.drawRect(QRectF(20, 5 + pin * 4, 3, 2));
  }
  p.setBrush(QColor(35, 45, 70));
  p.drawRoundedRect(QRectF(4, 2, 16, 20), 2, 2);
  QFont f = p.font();
  f.setBold(true);
  f.setPixelSize(10);
  p.setFont(f);
  p.setPen(QColor(255, 210, 80));
  p.drawText(QRectF(4, 2, 16, 20), Qt::AlignCenter, "11");
}

}  // namespace

void SetUpDesktopLook() {
  // Painting the icon uses a QPixmap, so the QApplication must exist before this is called.
  QApplication::setWindowIcon(ProgramIcon());
  const QString fallback = QIcon::fallbackThemeName();
  // A fallback theme that the platform did name, other than the bare hicolor base, is left as it
  // is.
  if (fallback.isEmpty() || fallback == "hicolor") QIcon::setFallbackThemeName("Adwaita");
}

QIcon ProgramIcon() { return Drawn(ChipPicture); }

QStringList ToolbarPictureNames(int button) {
  switch (button) {
    case 1: return {"document-new"};
    case 2: return {"document-open"};
    case 3: return {"document-save"};
    case 4: return {"document-print"};
    case 5: return {"edit-cut"};
    case 6: return {"edit-copy"};
    case 7: return {"edit-paste"};
    case 8: return {"edit-find"};
    // No standard name means "build"; run-build is what development
    // themes use, system-run what every theme has.
    case 9: return {"run-build", "system-run"};
    case 10: return {"utilities-terminal"};
    case 11: return {"help-contents", "help-browser"};
    default: return {};
  }
}

QIcon ToolbarPicture(int button) {
  // The first name the theme has wins. Button 9 tries run-build, then system-run, and with neither
  // is drawn by own[8], BuildPicture.
  for (const QString& name : ToolbarPictureNames(button))
    if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  static void (*const own[])(QPainter&) = {
      NewPicture, OpenPicture,  SavePicture,  PrintPicture,    CutPicture, CopyPicture,
      PastePicture, FindPicture, BuildPicture, TerminalPicture, HelpPicture};
  // Numbers outside 1 to 11 have no theme names and get an empty icon; the check must stay ahead
  // of the table access. A twelfth button needs a table entry, a case above and a new limit here.
  if (button < 1 || button > 11) return {};
  return Drawn(own[button - 1]);
}

}  // namespace kvo
