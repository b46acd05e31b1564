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

void TileInArea(QMdiArea* area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
    if (sub->isVisible() && !sub->isMinimized()) windows.append(sub);
  const int n = int(windows.size());
  if (n == 0) return;
  const QRect view = area->viewport()->rect();
  int widest = 0;
  for (QMdiSubWindow* sub : windows)
    widest = std::max(widest, sub->minimumSize().expandedTo(sub->minimumSizeHint()).width());
  int columns = int(std::ceil(std::sqrt(double(n))));
  while (columns > 1 && view.width() / columns < widest) --columns;
  // The first columns hold one window fewer when n does not fill the grid.
  const int rows = (n + columns - 1) / columns;
  const int short_columns = columns * rows - n;
  int next = 0;
  for (int c = 0; c < columns; ++c) {
    const int x = view.left() + c * view.width() / columns;
    const int width = view.left() + (c + 1) * view.width() / columns - x;
    const int count = c < short_columns ? rows - 1 : rows;
    for (int r = 0; r < count; ++r) {
      QMdiSubWindow* sub = windows[next++];
      if (sub->isMaximized()) sub->showNormal();
      const int y = view.top() + r * view.height() / count;
      const int height = view.top() + (r + 1) * view.height() / count - y;
      sub->setGeometry(x, y, width, height);
      FitIntoArea(sub, area);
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
