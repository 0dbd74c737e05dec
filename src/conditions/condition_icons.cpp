/*
 * Draws the sky pictures and hands them to the icon registry, so that a short text key can switch
 * the tray icon. A static table pairs each key with an SVG. The constructor renders the table at
 * its listed sizes, reduces the pixels to a fixed palette, and stores the registered handles at
 * the same index as the table row. Lookups walk that table, and the tray update writes the found
 * handle into the shared icon record before sending it.
 */
#include "conditions/condition_icons.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QString>
#include <QSvgRenderer>
#include <QVector>
#include <limits>

#include "platform/icon_registry.h"

namespace zephlow::conditions {
namespace {

constexpr char kResetKey[] = "reset";

// The 16 colours of the standard VGA palette.
const QVector<QRgb>& SixteenColours() {
  static const QVector<QRgb> palette = {
      0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080,
      0xff008080, 0xffc0c0c0, 0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00,
      0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};
  return palette;
}

// A 6x6x6 colour cube, the VGA colours and a ramp of greys: 256 entries.
const QVector<QRgb>& TwoHundredFiftySixColours() {
  // Black, white and the six pure bright VGA colours are already in the cube's 216 entries, so
  // only eight are added, making 224. The ramp then supplies 32 greys.
  static const QVector<QRgb> palette = [] {
    QVector<QRgb> colours;
    for (int r = 0; r < 6; ++r) {
      for (int g = 0; g < 6; ++g) {
        for (int b = 0; b < 6; ++b) colours.push_back(qRgb(r * 51, g * 51, b * 51));
      }
    }
    for (QRgb vga : SixteenColours()) {
      if (!colours.contains(vga)) colours.push_back(vga);
    }
    // Steps 8, 16, 24 and 32 give 51, 102, 153 and 204, greys the cube already has, so they are
    // skipped. The 256th entry is therefore reached at step 36, level 229.
    for (int step = 1; colours.size() < 256; ++step) {
      const int level = step * 255 / 40;
      const QRgb grey = qRgb(level, level, level);
      if (!colours.contains(grey)) colours.push_back(grey);
    }
    return colours;
  }();
  return palette;
}

// Smallest squared distance over red, green and blue; alpha is ignored and the result is an opaque
// palette entry. The strict comparison gives a tie to the earlier entry. The largest possible
// distance, 3 * 255 * 255 = 195075, fits an int.
QRgb Nearest(QRgb colour, const QVector<QRgb>& palette) {
  QRgb best = palette.front();
  int best_distance = std::numeric_limits<int>::max();
  for (QRgb entry : palette) {
    const int dr = qRed(colour) - qRed(entry);
    const int dg = qGreen(colour) - qGreen(entry);
    const int db = qBlue(colour) - qBlue(entry);
    const int distance = dr * dr + dg * dg + db * db;
    if (distance < best_distance) {
      best_distance = distance;
      best = entry;
    }
  }
  return best;
}

}  // namespace

// The row order is also the index into handles_. The table is static because the registered redraw
// callbacks keep references to its rows.
const std::array<ConditionPicture, 11>& ConditionPictures() {
  static const std::array<ConditionPicture, 11> pictures = {{
      {"network", "picNetwork", ":/conditions/network.svg", {48, 32, 16}, 256},
      {"cloud", "picCloud", ":/conditions/cloud.svg", {32, 16, 0}, 16},
      {"mcloudy", "picMcloudy", ":/conditions/mcloudy.svg", {32, 0, 0}, 256},
      {"pcloudy", "picPcloudy", ":/conditions/pcloudy.svg", {31, 0, 0}, 256},
      {"scatter", "picScatterCld", ":/conditions/scatter.svg", {32, 0, 0}, 256},
      {"haze", "picHaze", ":/conditions/haze.svg", {32, 0, 0}, 256},
      {"mist", "picMist", ":/conditions/mist.svg", {32, 0, 0}, 256},
      {"rain", "picRain", ":/conditions/rain.svg", {32, 16, 0}, 16},
      {"bolt", "picBolt", ":/conditions/bolt.svg", {32, 16, 0}, 16},
      {"sun", "picSun", ":/conditions/sun.svg", {32, 0, 0}, 16},
      {"snow", "picSnow", ":/conditions/snow.svg", {32, 16, 0}, 16},
  }};
  return pictures;
}

QImage RenderConditionPicture(const ConditionPicture& picture, int size) {
  QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QSvgRenderer renderer(QString::fromLatin1(picture.resource));
  {
    QPainter painter(&image);
    // Sixteen-colour pictures are drawn hard-edged: blended edge pixels
    // would only round to stray colours.
    painter.setRenderHint(QPainter::Antialiasing, picture.colours > 16);
    renderer.render(&painter);
  }
  // Icon resources have a one-bit mask and a fixed palette.
  const QVector<QRgb>& palette =
      picture.colours > 16 ? TwoHundredFiftySixColours() : SixteenColours();
  // Undoes the premultiplication: a half-transparent red is stored darkened, and Nearest would
  // otherwise match the dark shade instead of the red.
  QImage reduced = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < size; ++y) {
    auto* line = reinterpret_cast<QRgb*>(reduced.scanLine(y));
    for (int x = 0; x < size; ++x) {
      // Alpha 127 becomes fully transparent and 128 fully opaque, which yields the one-bit mask.
      line[x] = qAlpha(line[x]) < 128 ? qRgba(0, 0, 0, 0)
                                      : Nearest(line[x], palette);
    }
  }
  return reduced;
}

ConditionIcons::ConditionIcons(platform::IconHandle program_icon)
    : program_icon_(program_icon) {
  const auto& pictures = ConditionPictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    QIcon icon;
    for (int size : pictures[i].sizes) {
      if (size > 0) {
        icon.addPixmap(
            QPixmap::fromImage(RenderConditionPicture(pictures[i], size)));
      }
    }
    // A panel that asks for other sizes gets the same picture drawn at them.
    const ConditionPicture& picture = pictures[i];
    // The lambda captures the static table row, not a loop local, so it stays valid after the
    // constructor returns.
    handles_[i] = platform::IconRegistry::Instance().Register(
        icon,
        [&picture](int size) { return RenderConditionPicture(picture, size); });
  }
}

std::optional<platform::IconHandle> ConditionIcons::Handle(
    std::string_view key) const {
  // Tested ahead of the table, since "reset" has no row there.
  if (key == kResetKey) return program_icon_;
  const auto& pictures = ConditionPictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (key == pictures[i].key) return handles_[i];
  }
  return std::nullopt;
}

QIcon ConditionIcons::Icon(std::string_view key) const {
  const std::optional<platform::IconHandle> handle = Handle(key);
  return handle ? platform::IconRegistry::Instance().Icon(*handle) : QIcon();
}

void ShowConditionIcon(const std::string& key, platform::TrayContext& tray,
                       const ConditionIcons& icons) {
  const std::optional<platform::IconHandle> handle = icons.Handle(key);
  if (!handle) return;
  // The handle stays in the record, so a later tip sent with the same record keeps this picture.
  tray.record.hIcon = *handle;
  tray.area.Shell_NotifyIconA(platform::NIM_MODIFY, tray.record);
}

}  // namespace zephlow::conditions
