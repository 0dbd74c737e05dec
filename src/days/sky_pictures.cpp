/*
 * Renders a condition picture at device pixels and keeps it in a static cache for later calls with
 * the same key, size and ratio.
 */
#include "days/sky_pictures.h"

#include <QHash>
#include <cmath>

#include "conditions/condition_icons.h"

namespace zephlow::days {

QPixmap SkyPicture(const QString& key, int logical_size, qreal pixel_ratio) {
  const int size =
      std::max(1, static_cast<int>(std::lround(logical_size * pixel_ratio)));
  // Drawn once per key and size: a refresh redraws seven tiles.
  static QHash<QString, QPixmap> drawn;
  // The ratio is part of the name because 32 at 2x and 64 at 1x are both 64 pixels wide, yet their
  // pixmaps differ in logical size.
  const QString name = key + QLatin1Char('@') + QString::number(size) +
                       QLatin1Char('/') + QString::number(pixel_ratio);
  if (const auto found = drawn.constFind(name); found != drawn.constEnd()) {
    return *found;
  }
  for (const conditions::ConditionPicture& picture :
       conditions::ConditionPictures()) {
    if (key != QLatin1String(picture.key)) continue;
    QPixmap pixmap =
        QPixmap::fromImage(conditions::RenderConditionPicture(picture, size));
    pixmap.setDevicePixelRatio(pixel_ratio);
    drawn.insert(name, pixmap);
    return pixmap;
  }
  return {};
}

}  // namespace zephlow::days
