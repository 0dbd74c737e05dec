/*
 * Paints the mark in proportions of the requested size and gives the registry the drawing function
 * itself, not a finished picture.
 */
#include "alerts/warning_mark.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include "platform/icon_registry.h"

namespace zephlow::alerts {

QImage DrawWarningMark(int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  // A new QImage starts with uninitialised pixels, so this must precede painting.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, size >= 12);
  const qreal s = size;
  const qreal rim = std::max<qreal>(1.0, s / 12.0);
  QPainterPath triangle;
  // The pen straddles the path, so the base is inset by half a rim: at size 24 the rim is 2 and
  // the base, at y 23, covers 22 to 24.
  triangle.moveTo(s / 2, rim / 2);
  triangle.lineTo(s - rim / 2, s - rim / 2);
  triangle.lineTo(rim / 2, s - rim / 2);
  triangle.closeSubpath();
  painter.setPen(QPen(QColor(0x40, 0x20, 0x00), rim, Qt::SolidLine,
                      Qt::SquareCap, Qt::MiterJoin));
  painter.setBrush(QColor(0xff, 0xb0, 0x00));
  painter.drawPath(triangle);
  // The "!": a bar and a dot, at least one pixel wide.
  const qreal bar = std::max<qreal>(1.0, s / 8.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0x20, 0x10, 0x00));
  painter.drawRect(QRectF(s / 2 - bar / 2, s * 0.36, bar, s * 0.30));
  painter.drawRect(QRectF(s / 2 - bar / 2, s * 0.72, bar, bar));
  return image;
}

platform::IconHandle WarningMarkHandle() {
  // The first call registers; later ones reuse this static handle.
  static const platform::IconHandle handle =
      platform::IconRegistry::Instance().Register(QIcon(), DrawWarningMark);
  return handle;
}

}  // namespace zephlow::alerts
