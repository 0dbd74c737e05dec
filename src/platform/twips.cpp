#include "platform/twips.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace zephlow::platform {
namespace {

double LogicalDpi() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return dpi > 0 ? dpi : 96.0;
}

}  // namespace

int TwipsToPixels(int twips) {
  return static_cast<int>(std::lround(twips * LogicalDpi() / 1440.0));
}

int PixelsToTwips(int pixels) {
  return static_cast<int>(std::lround(pixels * 1440.0 / LogicalDpi()));
}

QRect TwipsRect(int left, int top, int width, int height) {
  return QRect(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
               TwipsToPixels(height));
}

QSize TwipsSize(int width, int height) {
  return QSize(TwipsToPixels(width), TwipsToPixels(height));
}

QPoint TwipsPoint(int left, int top) {
  return QPoint(TwipsToPixels(left), TwipsToPixels(top));
}

QFont DesignFont(double points, bool bold) {
  static const QString family = [] {
    // The designs' face where it is installed; else Liberation Sans, whose
    // widths are those of the Windows sans faces the designs were laid out
    // with (Debian's fonts-liberation2); else whatever sans face there is.
    const QStringList families = QFontDatabase::families();
    for (const char* face : {"MS Sans Serif", "Liberation Sans"}) {
      if (families.contains(QLatin1String(face))) {
        return QString::fromLatin1(face);
      }
    }
    QFont probe(QStringLiteral("MS Sans Serif"));
    probe.setStyleHint(QFont::SansSerif);
    return QFontInfo(probe).family();
  }();
  QFont font(family);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace zephlow::platform
