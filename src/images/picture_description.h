// What a screen reader hears of a picture box: what the picture is and
// when it came, on this computer's clock ("US infrared satellite image,
// 3:50 PM CST"), or that none is shown.
#pragma once

#include <QDateTime>
#include <QString>

namespace zephlow::images {

// `arrived` invalid: no picture.
QString PictureDescription(const QString& subject, const QDateTime& arrived);

}  // namespace zephlow::images
