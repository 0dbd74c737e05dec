// The sky pictures of the tiles: Zephlow's own condition pictures, drawn at
// the tile's size for the screen's pixel ratio, so they stay sharp at 2x.
#pragma once

#include <QPixmap>
#include <QString>

namespace zephlow::days {

// The picture of a sky key ("pcloudy") `logical_size` pixels square on a
// screen of `pixel_ratio`; a null pixmap for a key without one.
QPixmap SkyPicture(const QString& key, int logical_size, qreal pixel_ratio);

}  // namespace zephlow::days
