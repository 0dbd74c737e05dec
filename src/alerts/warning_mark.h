// The small warning mark the tray icon carries in its corner while an
// alert is in effect: an amber triangle with a dark rim and "!", drawn
// crisp at each size so it reads at 16 pixels too.
#pragma once

#include <QImage>

#include "platform/notify_icon.h"

namespace zephlow::alerts {

// The mark, `size` pixels square, transparent around the triangle.
QImage DrawWarningMark(int size);

// The mark registered once in the icon registry (needs a QGuiApplication).
platform::IconHandle WarningMarkHandle();

}  // namespace zephlow::alerts
