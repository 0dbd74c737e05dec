/*
 * Turns a setting's text or a remembered caption into the index of a preset menu item. A bad
 * setting gives nothing, while an unknown caption falls back to the last filled item.
 */
#include "shell/startup_location.h"

#include <algorithm>

#include "platform/display_text.h"

namespace zephlow::shell {

std::optional<int> StartupPresetIndex(const std::string& value,
                                      int preset_count) {
  // The settings reader already trims the value; anything but digits is
  // not a whole number we can trust.
  if (value.empty()) return std::nullopt;
  long long index = 0;
  for (const char c : value) {
    if (c < '0' || c > '9') return std::nullopt;
    index = index * 10 + (c - '0');
    // Checking after each digit keeps index below preset_count, so the multiplication cannot
    // overflow however long the text is. With 20 presets, "25" fails at its second digit.
    if (index >= preset_count) return std::nullopt;
  }
  return static_cast<int>(index);
}

std::optional<int> LastPlacePresetIndex(const std::optional<QString>& last,
                                        const locations::PresetMenuView& menu,
                                        int preset_count) {
  const int count = std::clamp(preset_count, 0, locations::kPresetSlots);
  if (count == 0) return std::nullopt;
  if (last) {
    for (int i = 0; i < count; ++i) {
      if (platform::DisplayText(menu.Caption(i)) == *last) return i;
    }
  }
  return count - 1;
}

}  // namespace zephlow::shell
