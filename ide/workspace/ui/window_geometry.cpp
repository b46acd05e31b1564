#include "window_geometry.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace kvo {

QWidget* PlacedWindow(QWidget* w) {
  if (!qobject_cast<QMdiSubWindow*>(w) && w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

WindowPlacement PlacementOf(QWidget* widget) {
  QWidget* w = PlacedWindow(widget);
  WindowPlacement p;
  Qt::WindowStates s = w->windowState();
  p.state = s & Qt::WindowMinimized   ? kStateMinimized
            : s & Qt::WindowMaximized ? kStateMaximized
                                      : kStateNormal;
  QRect g = w->isWindow() ? QRect(w->pos(), w->size()) : w->geometry();
  p.width = g.width();
  p.height = g.height();
  p.top = g.top();
  p.left = g.left();
  return p;
}

void ApplyPlacement(QWidget* widget, const WindowPlacement& p) {
  QWidget* w = PlacedWindow(widget);
  if (p.state == kStateNormal) {
    w->setWindowState(w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    if (p.sizeRead) w->resize(p.width, p.height);
    if (p.positionRead) w->move(p.left, p.top);
  } else {
    w->setWindowState((w->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized)) |
                      (p.state == kStateMinimized ? Qt::WindowMinimized : Qt::WindowMaximized));
  }
}

void CentreOnScreen(QWidget* dialog) {
  QScreen* screen = dialog->screen() ? dialog->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  dialog->move(frame.topLeft());
}

void FitIntoArea(QMdiSubWindow* sub, QMdiArea* area) {
  if (!area || sub->isMaximized() || sub->isMinimized()) return;
  QRect view = area->viewport()->rect();
  QRect g = sub->geometry();
  g.setSize(g.size().boundedTo(view.size()).expandedTo(sub->minimumSize()));
  if (g.right() > view.right()) g.moveRight(view.right());
  if (g.bottom() > view.bottom()) g.moveBottom(view.bottom());
  if (g.left() < view.left()) g.moveLeft(view.left());
  if (g.top() < view.top()) g.moveTop(view.top());
  sub->setGeometry(g);
}

namespace {

QSize LeastSize(const QMdiSubWindow* sub) {
  return sub->minimumSize().expandedTo(sub->minimumSizeHint());
}

// How many windows column c of a tiling holds: the first columns hold one
// fewer when the windows do not fill the grid.
int ColumnCount(int n, int columns, int c) {
  const int rows = (n + columns - 1) / columns;
  return c < columns * rows - n ? rows - 1 : rows;
}

// Whether every window gets at least its least size in such a tiling.
bool TilingFits(const QList<QMdiSubWindow*>& windows, int columns, QSize view) {
  const int n = int(windows.size());
  int next = 0;
  for (int c = 0; c < columns; ++c) {
    const int width = view.width() / columns;
    int height = 0;
    for (int r = 0; r < ColumnCount(n, columns, c); ++r) {
      const QSize least = LeastSize(windows[next++]);
      if (least.width() > width) return false;
      height += least.height();
    }
    if (height > view.height()) return false;
  }
  return true;
}

// The column count nearest a square grid that gives every window its
// least size; where none does, the most columns the widths allow.
int TileColumns(const QList<QMdiSubWindow*>& windows, QSize view) {
  const int n = int(windows.size());
  const int square = int(std::ceil(std::sqrt(double(n))));
  for (int step = 0; step < n; ++step)
    for (int columns : {square - step, square + step})
      if (columns >= 1 && columns <= n && TilingFits(windows, columns, view)) return columns;
  int widest = 0;
  for (QMdiSubWindow* sub : windows) widest = std::max(widest, LeastSize(sub).width());
  int columns = square;
  while (columns > 1 && view.width() / columns < widest) --columns;
  return columns;
}

}  // namespace

void TileInArea(QMdiArea* area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
    if (sub->isVisible() && !sub->isMinimized()) windows.append(sub);
  const int n = int(windows.size());
  if (n == 0) return;
  const QRect view = area->viewport()->rect();
  const int columns = TileColumns(windows, view.size());
  int next = 0;
  for (int c = 0; c < columns; ++c) {
    const int x = view.left() + c * view.width() / columns;
    const int width = view.left() + (c + 1) * view.width() / columns - x;
    const int count = ColumnCount(n, columns, c);
    // Each window its least height and an equal share of the rest.
    int spare = view.height();
    for (int r = 0; r < count; ++r) spare -= LeastSize(windows[next + r]).height();
    spare = std::max(spare, 0);
    int y = view.top();
    for (int r = 0; r < count; ++r) {
      QMdiSubWindow* sub = windows[next++];
      if (sub->isMaximized()) sub->showNormal();
      int height = LeastSize(sub).height() + spare * (r + 1) / count - spare * r / count;
      if (r == count - 1) height = std::max(height, view.bottom() + 1 - y);
      sub->setGeometry(x, y, width, height);
      FitIntoArea(sub, area);
      y += height;
    }
  }
}

void RestoreWindowState(QWidget* w, const IniFile& ini, const std::string& section) {
  WindowPlacement p = PlacementOf(w);
  RestoreWindowState(ini, section, p);
  ApplyPlacement(w, p);
}

void StoreWindowState(QWidget* w, IniFile& ini, const std::string& section) {
  StoreWindowState(ini, section, PlacementOf(w));
}

void RestoreWindowPlacement(QWidget* w, const IniFile& ini, const std::string& section,
                            bool withSize) {
  WindowPlacement p = PlacementOf(w);
  p.state = kStateNormal;
  RestoreWindowPlacement(ini, section, p, withSize);
  ApplyPlacement(w, p);
}

void StoreWindowPlacement(QWidget* w, IniFile& ini, const std::string& section) {
  StoreWindowPlacement(ini, section, PlacementOf(w));
}

}  // namespace kvo
