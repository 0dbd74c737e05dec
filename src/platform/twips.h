// Window designs are in twips (1/1440 inch); the screen's logical DPI turns
// them into pixels (15 twips a pixel at 96 DPI).
#pragma once

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace zephlow::platform {

int TwipsToPixels(int twips);
int PixelsToTwips(int pixels);
QRect TwipsRect(int left, int top, int width, int height);
QSize TwipsSize(int width, int height);
QPoint TwipsPoint(int left, int top);

// The designs' "MS Sans Serif" at `points`, or Liberation Sans (its widths
// are close) at the same size where the platform lacks it.
QFont DesignFont(double points = 9.75, bool bold = false);

}  // namespace zephlow::platform
