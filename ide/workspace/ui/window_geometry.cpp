/*
 * Reads, applies and stores window placements, centres dialogs and tiles the windows of an MDI
 * area. The ini functions pass a WindowPlacement between the widget and the overloads that work on
 * an IniFile. For tiling, column counts are tried against each window's least size, then
 * TileInArea turns the chosen grid into pixels and FitIntoArea corrects each window.
 */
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
  // For a widget directly inside an MDI subwindow, size, position and state belong to the
  // subwindow; any other widget stands for itself.
  if (!qobject_cast<QMdiSubWindow*>(w) && w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) return sub;
  return w;
}

WindowPlacement PlacementOf(QWidget* widget) {
  QWidget* w = PlacedWindow(widget);
  WindowPlacement p;
  Qt::WindowStates s = w->windowState();
  // A window can carry both flags; minimized wins.
  p.state = s & Qt::WindowMinimized   ? kStateMinimized
            : s & Qt::WindowMaximized ? kStateMaximized
                                      : kStateNormal;
  // For a top-level window pos() counts the frame and size() does not, which is what move() and
  // resize() expect back. geometry() leaves the frame out of the position, so each store and
  // restore would shift the window by its title bar.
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
  // move() places the corner of the frame, so the frame is what gets centred.
  QRect frame = dialog->frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  dialog->move(frame.topLeft());
}

void FitIntoArea(QMdiSubWindow* sub, QMdiArea* area) {
  if (!area || sub->isMaximized() || sub->isMinimized()) return;
  QRect view = area->viewport()->rect();
  QRect g = sub->geometry();
  // The minimum size wins over the view, so a window may stay larger than the area.
  g.setSize(g.size().boundedTo(view.size()).expandedTo(sub->minimumSize()));
  // Left and top are corrected last, so they win for a window too large to fit. In a view 800
  // wide, a window 1000 wide first goes to left -200 and then back to 0.
  if (g.right() > view.right()) g.moveRight(view.right());
  if (g.bottom() > view.bottom()) g.moveBottom(view.bottom());
  if (g.left() < view.left()) g.moveLeft(view.left());
  if (g.top() < view.top()) g.moveTop(view.top());
  sub->setGeometry(g);
}

namespace {

using Column = QList<QMdiSubWindow*>;

QSize LeastSize(const QMdiSubWindow* sub) {
  return sub->minimumSize().expandedTo(sub->minimumSizeHint());
}

int LeastHeight(const Column& column) {
  int height = 0;
  for (QMdiSubWindow* sub : column) height += LeastSize(sub).height();
  return height;
}

// Shares the windows out over the columns, the first columns holding one
// fewer when they do not fill the grid. The tallest go first, each to the
// column with the most room left, so that a tall window does not end up
// beside another one in a column too short for both; each column then
// keeps the windows' own order.
QList<Column> ShareOut(const QList<QMdiSubWindow*>& windows, int columns) {
  const int n = int(windows.size());
  const int rows = (n + columns - 1) / columns;
  QList<Column> grid(columns);
  QList<int> room(columns);
  // Five windows in three columns make two rows with one empty cell, so room is 1, 2, 2. The room
  // adds up to the number of windows, so each finds a column below.
  for (int c = 0; c < columns; ++c) room[c] = c < columns * rows - n ? rows - 1 : rows;
  QList<QMdiSubWindow*> tallestFirst = windows;
  std::stable_sort(tallestFirst.begin(), tallestFirst.end(), [](auto* a, auto* b) {
    return LeastSize(a).height() > LeastSize(b).height();
  });
  for (QMdiSubWindow* sub : tallestFirst) {
    int best = -1;
    for (int c = 0; c < columns; ++c)
      if (room[c] > 0 && (best < 0 || LeastHeight(grid[c]) < LeastHeight(grid[best]))) best = c;
    grid[best].append(sub);
    --room[best];
  }
  for (Column& column : grid)
    std::stable_sort(column.begin(), column.end(), [&windows](auto* a, auto* b) {
      return windows.indexOf(a) < windows.indexOf(b);
    });
  return grid;
}

// Whether every window gets at least its least size in such a tiling.
bool TilingFits(const QList<Column>& grid, QSize view) {
  const int width = view.width() / int(grid.size());
  for (const Column& column : grid) {
    if (LeastHeight(column) > view.height()) return false;
    for (QMdiSubWindow* sub : column)
      if (LeastSize(sub).width() > width) return false;
  }
  return true;
}

// The tiling nearest a square grid that gives every window its least
// size; where none does, the one with the most columns the widths allow.
QList<Column> Tiling(const QList<QMdiSubWindow*>& windows, QSize view) {
  const int n = int(windows.size());
  const int square = int(std::ceil(std::sqrt(double(n))));
  // For five windows square is 3 and the counts are tried in the order 3, 2, 4, 1, 5; those
  // outside 1 to 5 are skipped.
  for (int step = 0; step < n; ++step)
    for (int columns : {square - step, square + step})
      if (columns >= 1 && columns <= n) {
        QList<Column> grid = ShareOut(windows, columns);
        if (TilingFits(grid, view)) return grid;
      }
  int widest = 0;
  for (QMdiSubWindow* sub : windows) widest = std::max(widest, LeastSize(sub).width());
  // The count starts at square and only goes down. With a view 1000 wide and a widest window of
  // 400, three columns give 333 and two give 500, so two are used.
  int columns = square;
  while (columns > 1 && view.width() / columns < widest) --columns;
  return ShareOut(windows, columns);
}

}  // namespace

void TileInArea(QMdiArea* area) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
    if (sub->isVisible() && !sub->isMinimized()) windows.append(sub);
  if (windows.isEmpty()) return;
  const QRect view = area->viewport()->rect();
  const QList<Column> grid = Tiling(windows, view.size());
  const int columns = int(grid.size());
  for (int c = 0; c < columns; ++c) {
    // Both edges come from the view's full width, so rounding leaves no gap: 1000 over three
    // columns gives widths 333, 333 and 334.
    const int x = view.left() + c * view.width() / columns;
    const int width = view.left() + (c + 1) * view.width() / columns - x;
    const int count = int(grid[c].size());
    // Each window its least height and an equal share of the rest.
    const int spare = std::max(view.height() - LeastHeight(grid[c]), 0);
    int y = view.top();
    for (int r = 0; r < count; ++r) {
      QMdiSubWindow* sub = grid[c][r];
      // FitIntoArea skips maximized windows, so the state is cleared first.
      if (sub->isMaximized()) sub->showNormal();
      // A spare of 100 over three windows is shared as 33, 33 and 34.
      int height = LeastSize(sub).height() + spare * (r + 1) / count - spare * r / count;
      if (r == count - 1) height = std::max(height, view.bottom() + 1 - y);
      sub->setGeometry(x, y, width, height);
      FitIntoArea(sub, area);
      y += height;
    }
  }
}

void RestoreWindowState(QWidget* w, const IniFile& ini, const std::string& section) {
  // The current placement supplies the values that the read leaves alone.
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
  // Unless the read changes it, the normal state sends ApplyPlacement to the branch that sets size
  // and position, even when the window is maximized now.
  p.state = kStateNormal;
  RestoreWindowPlacement(ini, section, p, withSize);
  ApplyPlacement(w, p);
}

void StoreWindowPlacement(QWidget* w, IniFile& ini, const std::string& section) {
  StoreWindowPlacement(ini, section, PlacementOf(w));
}

}  // namespace kvo
