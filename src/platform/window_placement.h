// Where the program's dialogs and secondary windows open: over the main
// window, transient for it, kept on the screen, and a step down and to the
// right of another of our windows that already stands in that place.
//
// The shell names its main window once it is built (SetMainWindow); a
// window that opens calls PlaceOverMainWindow before it is shown. Message
// boxes, which centre themselves over their transient parent, take only
// SetTransientForMainWindow.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace zephlow::platform {

// The window the others open over; null when it is gone. It is not owned.
void SetMainWindow(QWidget* main_window);
QWidget* MainWindow();

// The window system keeps `window` above the main window and with it:
// transient for it while the main window is shown (a hidden one, in the
// tray, has no place on the screen to keep it over).
void SetTransientForMainWindow(QWidget* window);

// SetTransientForMainWindow, and moves `window` (not yet shown, at its
// size) so that it stands centred over where the main window stands or
// last stood, inside that screen's free area. Without a main window it
// keeps its own place.
void PlaceOverMainWindow(QWidget* window);

// The top-left corner for a window whose frame is `frame` in size:
// centred over `owner` (a frame), moved down and right by `step` while it
// would stand on one of `taken`, and then kept inside `area` (the top-left
// wins when the window is larger than the area).
QPoint PlaceOver(const QRect& owner, const QSize& frame, const QRect& area,
                 const QList<QPoint>& taken, int step);

}  // namespace zephlow::platform
