/*
 * Reads a setting in whole seconds as a duration that can shorten a given limit but not extend it.
 */
#include "companion/seconds_setting.h"

#include <charconv>

namespace zephlow::companion {

std::chrono::milliseconds LowerBySetting(std::string_view setting,
                                         std::chrono::milliseconds limit) {
  while (!setting.empty() && setting.front() == ' ') setting.remove_prefix(1);
  while (!setting.empty() && setting.back() == ' ') setting.remove_suffix(1);
  long long seconds = 0;
  const auto [end, error] =
      std::from_chars(setting.data(), setting.data() + setting.size(), seconds);
  // The whole text must be a number, so "5s" and "1.5" give the limit. With a limit of 10 s, "4"
  // gives 4000 ms.
  if (error != std::errc() || end != setting.data() + setting.size() ||
      seconds < 1 || std::chrono::seconds(seconds) >= limit) {
    return limit;
  }
  return std::chrono::seconds(seconds);
}

}  // namespace zephlow::companion
