/*
 * Turns four text values into a checked request, and a request into one line of text.
 * ParseAlmanacRequest stops at the first value that fails and explains it in the error string,
 * which stays untouched on success. AlmanacLine passes the request to ComputeDayEvents and the
 * result to FormatAlmanacLine. Nothing is kept between calls.
 */
#include "companion/almanac/almanac_line.h"

#include <charconv>
#include <cstdio>

namespace zephlow::companion::almanac {
namespace {

// A whole decimal number: an optional sign, digits, an optional fraction.
// No blanks, exponents, "inf" or "nan".
std::optional<double> ParseDecimal(const std::string& text) {
  std::size_t start = 0;
  if (!text.empty() && (text[0] == '+' || text[0] == '-')) start = 1;
  bool digit_seen = false;
  bool point_seen = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] >= '0' && text[i] <= '9') {
      digit_seen = true;
    } else if (text[i] == '.' && !point_seen) {
      point_seen = true;
    } else {
      return std::nullopt;
    }
  }
  // Turns away "", "-" and ".", and guarantees that text[0] below exists.
  if (!digit_seen) return std::nullopt;
  // std::from_chars accepts a leading minus but no plus, so "+5.5" is read from index 1 and "-5"
  // from index 0.
  const std::size_t from = text[0] == '+' ? 1 : 0;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data() + from, text.data() + text.size(), value);
  // Digits alone can still overflow a double, which from_chars reports as an error.
  if (error != std::errc() || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

// "YYYY-MM-DD", digits where digits belong.
bool ParseDay(const std::string& text, int* year, int* month, int* day) {
  // The length is tested first, so the fixed positions read here and below exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
  const auto number = [&](std::size_t at, std::size_t length, int* out) {
    *out = 0;
    for (std::size_t i = at; i < at + length; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
      *out = *out * 10 + (text[i] - '0');
    }
    return true;
  };
  // Only the shape is checked: "2024-13-40" passes with month 13 and day 40. On failure the
  // outputs may be partly written.
  return number(0, 4, year) && number(5, 2, month) && number(8, 2, day);
}

std::string Clock(const std::optional<int>& minutes) {
  if (!minutes) return "-";
  char text[16];
  // Minute 75 gives 75 / 60 = 1 and 75 % 60 = 15, so "01:15".
  std::snprintf(text, sizeof text, "%02d:%02d", *minutes / 60, *minutes % 60);
  return text;
}

}  // namespace

std::optional<AlmanacRequest> ParseAlmanacRequest(
    const std::vector<std::string>& values, std::string* error) {
  if (values.size() != 4) {
    *error = "--almanac takes LAT LON YYYY-MM-DD OFFSET_HOURS";
    return std::nullopt;
  }
  AlmanacRequest request;
  const std::optional<double> latitude = ParseDecimal(values[0]);
  if (!latitude || *latitude < -90 || *latitude > 90) {
    *error = "latitude '" + values[0] + "' is not a number from -90 to 90";
    return std::nullopt;
  }
  const std::optional<double> longitude = ParseDecimal(values[1]);
  if (!longitude || *longitude < -180 || *longitude > 180) {
    *error = "longitude '" + values[1] + "' is not a number from -180 to 180";
    return std::nullopt;
  }
  // The offset is checked before the day, because IsValidRequest below takes all six values at
  // once.
  const std::optional<double> offset = ParseDecimal(values[3]);
  if (!offset || *offset < -14 || *offset > 14) {
    *error =
        "offset '" + values[3] + "' is not a number of hours from -14 to 14";
    return std::nullopt;
  }
  request.latitude_deg = *latitude;
  request.longitude_deg = *longitude;
  request.utc_offset_hours = *offset;
  // ParseDay must run first: it fills the year, month and day that IsValidRequest then reads.
  if (!ParseDay(values[2], &request.year, &request.month, &request.day) ||
      !IsValidRequest(request.latitude_deg, request.longitude_deg, request.year,
                      request.month, request.day, request.utc_offset_hours)) {
    *error =
        "day '" + values[2] + "' is not a date YYYY-MM-DD from 1800 to 2200";
    return std::nullopt;
  }
  return request;
}

std::string FormatAlmanacLine(const DayEvents& events) {
  // The phase is appended as it is, so an empty one leaves the line ending in "phase " with its
  // blank.
  return "sunrise " + Clock(events.sunrise) + " sunset " +
         Clock(events.sunset) + " moonrise " + Clock(events.moonrise) +
         " moonset " + Clock(events.moonset) + " phase " + events.phase;
}

std::string AlmanacLine(const AlmanacRequest& request) {
  return FormatAlmanacLine(ComputeDayEvents(
      request.latitude_deg, request.longitude_deg, request.year, request.month,
      request.day, request.utc_offset_hours));
}

}  // namespace zephlow::companion::almanac
