/*
 * Works out where a new window opens and ties it to the main window. The main window is kept in
 * one shared slot, set by the shell and read by the other functions. PlaceOverMainWindow first
 * makes the window transient, then gathers frames, screen area and occupied corners from the live
 * widgets. PlaceOver turns these into a point by plain arithmetic, touching no widget.
 */
#include "platform/window_placement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/twips.h"

namespace zephlow::platform {
namespace {

// How far a window steps aside from another of ours in its place.
constexpr int kCascadeTwips = 300;
// Enough steps for every window we have open at once.
constexpr int kMostSteps = 16;

// QPointer becomes null when the widget is destroyed, so callers must check for null but never
// meet a dangling pointer.
QPointer<QWidget>& MainWindowSlot() {
  static QPointer<QWidget> main_window;
  return main_window;
}

QRect FreeAreaOf(const QWidget* widget) {
  const QScreen* screen = widget != nullptr ? widget->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  // With no screen at all the empty rectangle is not valid, and PlaceOver then skips its clamping.
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

// The top-left corners of our other shown windows.
QList<QPoint> TakenPlaces(const QWidget* window, const QWidget* main_window) {
  QList<QPoint> taken;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    // The main window does not count: a window of the same size centred over it has the same
    // corner and would step aside for nothing.
    if (other == window || other == main_window || !other->isVisible()) {
      continue;
    }
    const Qt::WindowType type = other->windowType();
    if (type != Qt::Window && type != Qt::Dialog) continue;
    taken << other->frameGeometry().topLeft();
  }
  return taken;
}

}  // namespace

void SetMainWindow(QWidget* main_window) { MainWindowSlot() = main_window; }

QWidget* MainWindow() { return MainWindowSlot().data(); }

void SetTransientForMainWindow(QWidget* window) {
  QWidget* main_window = MainWindow();
  if (main_window == nullptr || main_window == window ||
      !main_window->isVisible() || main_window->windowHandle() == nullptr) {
    return;
  }
  (void)window->winId();  // the window's own native window, made now
  if (QWindow* handle = window->windowHandle()) {
    handle->setTransientParent(main_window->windowHandle());
  }
}

void PlaceOverMainWindow(QWidget* window) {
  SetTransientForMainWindow(window);
  QWidget* main_window = MainWindow();
  if (main_window == nullptr || main_window == window) return;
  // Not shown yet, the window has no frame: it will get the main window's.
  const QSize margins =
      main_window->frameGeometry().size() - main_window->geometry().size();
  const QSize frame = window->size() + margins;
  window->move(PlaceOver(main_window->frameGeometry(), frame,
                         FreeAreaOf(main_window),
                         TakenPlaces(window, main_window),
                         TwipsToPixels(kCascadeTwips)));
}

QPoint PlaceOver(const QRect& owner, const QSize& frame, const QRect& area,
                 const QList<QPoint>& taken, int step) {
  QPoint place(owner.x() + (owner.width() - frame.width()) / 2,
               owner.y() + (owner.height() - frame.height()) / 2);
  // Only an exactly equal corner counts as taken. A place of (300, 250) that is taken becomes
  // (320, 270) with a step of 20.
  for (int i = 0; i < kMostSteps && taken.contains(place); ++i) {
    place += QPoint(step, step);
  }
  if (area.isValid()) {
    // QRect's right() is left + width - 1, hence the + 1: an area 1920 wide from 0 lets a frame
    // 400 wide start at 1520 at most.
    place.setX(std::max(area.left(),
                        std::min(place.x(), area.right() + 1 - frame.width())));
    place.setY(std::max(area.top(), std::min(place.y(),
                                             area.bottom() + 1 - frame.height())));
  }
  return place;
}

}  // namespace zephlow::platform
