/*
 * Draws an SVG resource onto a transparent 32 by 32 pixmap and makes a mouse cursor of it, falling
 * back to the ordinary arrow when the resource does not load.
 */
#include "forecast/button_cursors.h"

#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>

namespace zephlow::forecast {
namespace {

constexpr int kCursorPixels = 32;

// The tip of the drawn arrow is the hot spot.
QCursor CursorFrom(const QString& resource) {
  QSvgRenderer renderer(resource);
  if (!renderer.isValid()) return QCursor(Qt::ArrowCursor);
  QPixmap pixmap(kCursorPixels, kCursorPixels);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  // Painting has to end before the pixmap is handed to the cursor.
  painter.end();
  return QCursor(pixmap, 1, 1);
}

}  // namespace

QCursor CloseButtonCursor() {
  return CursorFrom(QStringLiteral(":/forecast/close_cursor.svg"));
}

QCursor ContinueButtonCursor() {
  return CursorFrom(QStringLiteral(":/forecast/continue_cursor.svg"));
}

}  // namespace zephlow::forecast
