// Where the main window stood: kept in the settings file, [Window] "Left"
// and "Top" (twips from the top-left of the desktop, the frame's corner),
// and brought back inside the screens as they are now.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

namespace zephlow::shell {

// Pixels; nothing when either key is missing or not a whole number.
std::optional<QPoint> ReadMainWindowPlace();
void WriteMainWindowPlace(const QPoint& frame_top_left);

// The top-left for a frame of `frame` size last standing at `saved`: on
// the screen (a free area of `screens`) that holds most of it, or the
// first one when none does, moved just enough to lie wholly inside it (its
// top-left kept on it when it is larger).
QPoint KeptOnScreen(const QPoint& saved, const QSize& frame,
                    const QList<QRect>& screens);

}  // namespace zephlow::shell
