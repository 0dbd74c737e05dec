#include "companion/bridge/conditions/conditions_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "companion/bridge/local_time.h"

namespace zephlow::companion::bridge {
namespace {

constexpr const char* kCompassPoints[] = {"N",  "NNE", "NE", "ENE", "E",  "ESE",
                                          "SE", "SSE", "S",  "SSW", "SW", "WSW",
                                          "W",  "WNW", "NW", "NNW"};

// Whole number, halves away from zero; never "-0".
long Whole(double value) {
  const long whole = std::lround(value);
  return whole == 0 ? 0 : whole;
}

// `value` with at most `decimals` places and no trailing zeros.
std::string Trimmed(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  return out;
}

}  // namespace

std::string TemperatureText(std::optional<double> celsius,
                            std::optional<double> fahrenheit) {
  if (!celsius && !fahrenheit) return kNotAvailable;
  const double f = fahrenheit ? *fahrenheit : *celsius * 9.0 / 5.0 + 32.0;
  const double c = celsius ? *celsius : (*fahrenheit - 32.0) * 5.0 / 9.0;
  return std::to_string(Whole(f)) + " F (" + std::to_string(Whole(c)) + " C)";
}

std::string HumidityText(std::optional<double> percent) {
  if (!percent || !std::isfinite(*percent)) return kNotAvailable;
  return std::to_string(Whole(std::clamp(*percent, 0.0, 100.0))) + "%";
}

std::string CompassPoint(double degrees) {
  double d = std::fmod(degrees, 360.0);
  if (d < 0) d += 360.0;
  const int index = static_cast<int>(std::floor(d / 22.5 + 0.5)) % 16;
  return kCompassPoints[index];
}

std::string WindText(std::optional<double> direction_deg, bool variable,
                     std::optional<double> mph) {
  if (!mph || !std::isfinite(*mph) || *mph < 0) return kNotAvailable;
  const long speed = Whole(*mph);
  if (speed == 0) return "Calm";
  const std::string from = (variable || !direction_deg)
                               ? std::string("VAR")
                               : CompassPoint(*direction_deg);
  return from + " at " + std::to_string(speed) + " mph";
}

std::string PressureText(std::optional<double> inhg) {
  if (!inhg || !std::isfinite(*inhg) || *inhg <= 0) return kNotAvailable;
  char text[24];
  std::snprintf(text, sizeof text, "%.2f in", *inhg);
  return text;
}

std::string VisibilityText(std::optional<double> miles) {
  if (!miles || !std::isfinite(*miles) || *miles < 0) return kNotAvailable;
  const std::string figure = *miles < 1    ? Trimmed(*miles, 2)
                             : *miles < 10 ? Trimmed(*miles, 1)
                                           : std::to_string(Whole(*miles));
  return figure + (figure == "1" ? " mile" : " miles");
}

std::string EventTimeText(std::optional<int> minutes, std::string_view zone) {
  if (!minutes || *minutes < 0 || *minutes >= 24 * 60) return kNotAvailable;
  return ClockText(*minutes / 60, *minutes % 60) + " (" + std::string(zone) +
         ")";
}

}  // namespace zephlow::companion::bridge
