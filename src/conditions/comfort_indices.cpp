// The heat index and the wind chill. The terms are added strictly in the
// order written and each product is formed from its constant outward, so
// results match the published tables to the last rounding; the library is
// built without fused multiply-add for the same reason.

#include "conditions/comfort_indices.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace zephlow::conditions {
namespace {

// Degrees Fahrenheit: the heat index from here up, the wind chill up to here.
constexpr double kHeatIndexFloor = 80;
constexpr double kWindChillCeiling = 50;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// The length of the decimal number at the start of `text`, 0 when none.
std::size_t NumberPrefixLength(std::string_view text, bool* negative_exponent) {
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  std::size_t end = i;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    bool minus = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      minus = text[j] == '-';
      ++j;
    }
    if (j < text.size() && IsDigit(text[j])) {
      while (j < text.size() && IsDigit(text[j])) ++j;
      end = j;
      *negative_exponent = minus;
    }
  }
  return end;
}

// True when the digits before any point or exponent hold no 1 to 9, which
// tells an underflow from an overflow.
bool NoWholePart(std::string_view number) {
  for (char c : number) {
    if (c == '.' || c == 'e' || c == 'E') break;
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

}  // namespace

std::optional<double> LeadingNumberValue(std::string_view text) {
  std::string packed;
  packed.reserve(text.size());
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n') packed += c;
  }
  bool negative_exponent = false;
  const std::size_t length = NumberPrefixLength(packed, &negative_exponent);
  if (length == 0) return 0.0;
  std::string_view number(packed.data(), length);
  bool negative = false;
  if (number.front() == '+' || number.front() == '-') {
    negative = number.front() == '-';
    number.remove_prefix(1);
  }
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(number.data(), number.data() + number.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (negative_exponent || NoWholePart(number)) return negative ? -0.0 : 0.0;
    return std::nullopt;
  }
  if (error != std::errc()) return 0.0;
  return negative ? -value : value;
}

std::optional<std::string> NumberText(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  if (value == 0.0) return std::string("0");
  // Fifteen significant digits: d.dddddddddddddde±x.
  std::array<char, 64> buffer{};
  const auto [end, error] =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                    std::fabs(value), std::chars_format::scientific, 14);
  if (error != std::errc()) return std::nullopt;
  const std::string_view scientific(buffer.data(),
                                    static_cast<std::size_t>(end - buffer.data()));
  const auto e = scientific.find('e');
  std::string digits;
  for (char c : scientific.substr(0, e)) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

  std::string text = value < 0 ? "-" : "";
  if (exponent < 0) {
    text += "0.";
    text.append(static_cast<std::size_t>(-exponent - 1), '0');
    text += digits;
  } else {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      text += digits;
      text.append(whole - digits.size(), '0');
    } else {
      text += digits.substr(0, whole);
      text += '.';
      text += digits.substr(whole);
    }
  }
  return text;
}

std::string HeatIndexText(std::string_view temperature_text,
                          std::string_view humidity_text) {
  // No temperature (a page without one, a wait that ran out): no index
  // rather than one worked out from 0.
  const std::string_view temperature = TrimBlanks(temperature_text);
  if (temperature.empty()) return {};
  // Only the first three characters: "105 F" is 105, "45%" is 45.
  const double t = LeadingNumberValue(temperature.substr(0, 3)).value_or(0);
  double rh =
      LeadingNumberValue(TrimBlanks(humidity_text).substr(0, 3)).value_or(0);
  // The regression is fitted from 80 degrees up; below that it runs well
  // above the temperature (55 F at 50% would read 90 F).
  if (t < kHeatIndexFloor) return "n/a F";
  if (rh < 0) rh = 0;
  if (rh > 100) rh = 100;
  double hi = -42.379 + 2.04901523 * t + 10.14333127 * rh -
              0.22475541 * t * rh - 0.00683783 * t * t -
              0.05481717 * rh * rh + 0.00122874 * t * t * rh +
              0.00085282 * t * rh * rh - 0.00000199 * t * t * rh * rh;
  if (hi < 0) hi = 0;
  return NumberText(std::round(hi)).value_or("0") + " F";
}

std::string WindChillText(std::string_view temperature_text,
                          std::string_view wind_text) {
  const std::string_view temperature = TrimBlanks(temperature_text);
  if (temperature.empty()) return {};
  const std::optional<double> t = LeadingNumberValue(temperature);
  if (!t) return "n/a";
  // The formula means something only in the cold: above 50 degrees the
  // temperature stands, as it does for a calm wind.
  if (*t > kWindChillCeiling) {
    const std::optional<std::string> text = NumberText(*t);
    return text ? *text + " F" : "n/a";
  }
  // The speed is whatever digits the first nine characters hold:
  // "NW at 12 " gives 12, "North at " none.
  std::string digits;
  for (char c : wind_text.substr(0, 9)) {
    if (IsDigit(c)) digits += c;
  }
  double v = 0;
  if (!digits.empty()) {
    std::from_chars(digits.data(), digits.data() + digits.size(), v);
  }
  if (digits.empty() || v < 5) {
    const std::optional<std::string> text = NumberText(*t);
    return text ? *text + " F" : "n/a";
  }
  const double s = (0.474677 - 0.020425 * v) + 0.303107 * std::sqrt(v);
  const double p = s * (91.4 - *t);
  const double wc = 91.4 - p;
  const std::optional<std::string> text = NumberText(std::floor(wc));
  return text ? *text + " F" : "n/a";
}

void ComputeHeatIndex(ConditionsView& view) {
  // A value already there (more than one character) is kept.
  if (view.LabelText(Field::lblHeatIndex).size() > 1) return;
  view.SetLabelText(Field::lblHeatIndex,
                    HeatIndexText(view.LabelText(Field::lblTemp2),
                                  view.LabelText(Field::lblHumid2)));
}

void ComputeWindChill(ConditionsView& view) {
  view.SetLabelText(Field::lblWindChill,
                    WindChillText(view.LabelText(Field::lblTemp2),
                                  view.LabelText(Field::lblWind2)));
}

}  // namespace zephlow::conditions
