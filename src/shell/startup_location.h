// The start-up preset: which Get Stats item the "Startup_loc" setting
// names, or, with "Start with the last place I chose", the place last
// shown.
#pragma once

#include <QString>
#include <optional>
#include <string>

#include "locations/preset_menu_view.h"

namespace zephlow::shell {

// The item index when `value` is a whole number naming an item that
// start-up filled (0 to preset_count - 1); nothing otherwise, including the
// empty text, signs, fractions, trailing text and numbers too large for int.
std::optional<int> StartupPresetIndex(const std::string& value,
                                      int preset_count);

// Among the items start-up filled: the first whose caption shows as
// `last` (the place last shown), else the newest one (the place added
// last); nothing without presets.
std::optional<int> LastPlacePresetIndex(const std::optional<QString>& last,
                                        const locations::PresetMenuView& menu,
                                        int preset_count);

}  // namespace zephlow::shell
