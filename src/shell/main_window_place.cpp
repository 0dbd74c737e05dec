/*
 * Saves the corner of the main window's frame as twips in the settings file, reads it back as
 * pixels, and fits a saved corner to a list of screens. Reading does no fitting: the point may lie
 * on a screen that is gone until it has been through KeptOnScreen.
 */
#include "shell/main_window_place.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "platform/private_profile.h"
#include "platform/twips.h"
#include "settings/keys.h"

namespace zephlow::shell {
namespace {

std::optional<int> ReadTwips(const char* key) {
  const std::string text = platform::ReadIniValue(
      settings::kSectionWindow, key, settings::kIniFile);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // The number must use up the whole text: "120px" stops at the p and is refused, as is a value
  // too large for int. A leading minus is accepted, which a window left of or above the desktop's
  // origin needs.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

qint64 Overlap(const QRect& a, const QRect& b) {
  const QRect common = a.intersected(b);
  return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

}  // namespace

std::optional<QPoint> ReadMainWindowPlace() {
  const auto left = ReadTwips(settings::kKeyWindowLeft);
  const auto top = ReadTwips(settings::kKeyWindowTop);
  if (!left || !top) return std::nullopt;
  return QPoint(platform::TwipsToPixels(*left), platform::TwipsToPixels(*top));
}

void WriteMainWindowPlace(const QPoint& frame_top_left) {
  // A setting that cannot be written is not reported.
  platform::WriteIniValue(
      settings::kSectionWindow, settings::kKeyWindowLeft,
      std::to_string(platform::PixelsToTwips(frame_top_left.x())),
      settings::kIniFile);
  platform::WriteIniValue(
      settings::kSectionWindow, settings::kKeyWindowTop,
      std::to_string(platform::PixelsToTwips(frame_top_left.y())),
      settings::kIniFile);
}

QPoint KeptOnScreen(const QPoint& saved, const QSize& frame,
                    const QList<QRect>& screens) {
  if (screens.isEmpty()) return saved;
  const QRect window(saved, frame);
  QRect area = screens.first();
  qint64 most = 0;
  for (const QRect& screen : screens) {
    // Only a strictly larger share wins, so on a tie the earlier screen stays, and with no overlap
    // the first one does.
    if (const qint64 shared = Overlap(window, screen); shared > most) {
      most = shared;
      area = screen;
    }
  }
  // right() is the last pixel inside, hence the + 1. On a screen from 0 to 1919, a frame 800 wide
  // saved at 1500 moves to 1120. The outer max comes last so that a frame wider than the screen
  // keeps its left edge visible.
  const int left = std::max(
      area.left(), std::min(saved.x(), area.right() + 1 - frame.width()));
  const int top = std::max(
      area.top(), std::min(saved.y(), area.bottom() + 1 - frame.height()));
  return {left, top};
}

}  // namespace zephlow::shell
