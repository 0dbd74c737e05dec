/*
 * Formats measured numbers as the short English texts of the conditions page. Each function takes
 * its figure as an optional and answers "n/a" when it is absent or unusable, so callers can pass a
 * source's gaps straight through; the compass point, which takes a plain number, falls back to
 * north. Wording that depends on size, such as "Calm" or "mile", is chosen from the rounded
 * figure, so that it agrees with the number shown.
 */
#include "companion/bridge/conditions/conditions_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/bridge/local_time.h"
#include "companion/bridge/source_numbers.h"

namespace zephlow::companion::bridge {
namespace {

constexpr const char* kCompassPoints[] = {"N",  "NNE", "NE", "ENE", "E",  "ESE",
                                          "SE", "SSE", "S",  "SSW", "SW", "WSW",
                                          "W",  "WNW", "NW", "NNW"};

// `value` with at most `decimals` places and no trailing zeros; never
// "-0" (a value that rounds to nothing has no sign).
std::string Trimmed(double value, int decimals) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  // Zeros are stripped only behind a decimal point, so "2.50" becomes "2.5" and "1.00" becomes
  // "1", while a plain "10" keeps its zero.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  if (out == "-0") out = "0";
  return out;
}

}  // namespace

std::string TemperatureText(std::optional<double> celsius,
                            std::optional<double> fahrenheit) {
  if (!celsius && !fahrenheit) return kNotAvailable;
  // A figure the source gave is used as it is and only the other is computed: 22.2 C gives 71.96
  // F, shown as "72 F (22 C)".
  const double f = fahrenheit ? *fahrenheit : *celsius * 9.0 / 5.0 + 32.0;
  const double c = celsius ? *celsius : (*fahrenheit - 32.0) * 5.0 / 9.0;
  const auto whole_f = WholeNumber(f);
  const auto whole_c = WholeNumber(c);
  if (!whole_f || !whole_c) return kNotAvailable;
  return std::to_string(*whole_f) + " F (" + std::to_string(*whole_c) + " C)";
}

std::string HumidityText(std::optional<double> percent) {
  if (!percent || !std::isfinite(*percent)) return kNotAvailable;
  // The finite test above has to come first, since clamping leaves a NaN as it is.
  return std::to_string(*WholeNumber(std::clamp(*percent, 0.0, 100.0))) + "%";
}

std::string CompassPoint(double degrees) {
  if (!std::isfinite(degrees)) return kCompassPoints[0];
  // fmod keeps the sign of its input, so -45 stays -45 and becomes 315 below.
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  // Each point owns the 22.5 degrees centred on it. 320 gives 14.72, index 14, "NW"; 350 gives
  // 16.06, and the remainder brings 16 back to 0, "N".
  const int index = static_cast<int>(std::floor(d / 22.5 + 0.5)) % 16;
  return kCompassPoints[index];
}

std::string WindText(std::optional<double> direction_deg, bool variable,
                     std::optional<double> mph) {
  if (!mph || !std::isfinite(*mph) || *mph < 0) return kNotAvailable;
  const auto speed = WholeNumber(*mph);
  if (!speed) return kNotAvailable;
  // Tested after rounding, so "0 mph" is never written.
  if (*speed == 0) return "Calm";
  // A wind marked variable is "VAR" even when a direction came with it.
  const std::string from = (variable || !direction_deg ||
                            !std::isfinite(*direction_deg))
                               ? std::string("VAR")
                               : CompassPoint(*direction_deg);
  return from + " at " + std::to_string(*speed) + " mph";
}

std::string PressureText(std::optional<double> inhg) {
  // The upper bound also keeps the printed figure well within the buffer.
  if (!inhg || !std::isfinite(*inhg) || *inhg <= 0 || *inhg > 1e6) {
    return kNotAvailable;
  }
  char text[48];
  std::snprintf(text, sizeof text, "%.2f in", *inhg);
  return text;
}

std::string VisibilityText(std::optional<double> miles) {
  if (!miles || !std::isfinite(*miles) || *miles < 0) return kNotAvailable;
  const auto whole = WholeNumber(*miles);
  if (!whole) return kNotAvailable;
  // Two places below one mile keep quarters such as 0.25; 9.96 takes the middle case and comes out
  // as "10".
  const std::string figure = *miles < 1    ? Trimmed(*miles, 2)
                             : *miles < 10 ? Trimmed(*miles, 1)
                                           : std::to_string(*whole);
  // Decided on the text, so 0.999, which prints as "1", also reads "1 mile".
  return figure + (figure == "1" ? " mile" : " miles");
}

std::string EventTimeText(std::optional<int> minutes, std::string_view zone) {
  // 1440 would be midnight of the next day and is refused; 315 gives hour 5, minute 15.
  if (!minutes || *minutes < 0 || *minutes >= 24 * 60) return kNotAvailable;
  return ClockText(*minutes / 60, *minutes % 60) + " (" + std::string(zone) +
         ")";
}

}  // namespace zephlow::companion::bridge
