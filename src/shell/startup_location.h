// The start-up preset: which Get Stats item the "Startup_loc" setting names.
#pragma once

#include <optional>
#include <string>

namespace zephlow::shell {

// The item index when `value` is a whole number naming an item that
// start-up filled (0 to preset_count - 1); nothing otherwise, including the
// empty text, signs, fractions, trailing text and numbers too large for int.
std::optional<int> StartupPresetIndex(const std::string& value,
                                      int preset_count);

}  // namespace zephlow::shell
