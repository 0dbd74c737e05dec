// What the bridge's fuzz targets check beyond "no crash, no undefined
// behaviour": the values a reader gives are within their ranges, the texts
// hold no "-0", and a page holds no control byte and no "$$" item but the
// segment ends the bridge writes (as Zephlow's own item reading finds them).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "companion/bridge/conditions/conditions_values.h"
#include "companion/bridge/conditions/observation.h"
#include "companion/bridge/source_numbers.h"
#include "forecast/item_reading.h"

#define FUZZ_CHECK(condition)                                              \
  do {                                                                     \
    if (!(condition)) {                                                    \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, \
                   #condition);                                            \
      std::abort();                                                        \
    }                                                                      \
  } while (false)

namespace zephlow::fuzz {

using companion::bridge::Observation;
using companion::bridge::PhysicalRange;

// The input as a string of exactly its bytes, so a read past it is caught.
inline std::string Input(const std::uint8_t* data, std::size_t size) {
  return std::string(reinterpret_cast<const char*>(data), size);
}

inline bool Within(const std::optional<double>& value, double low,
                   double high) {
  return !value || (*value >= low && *value <= high);
}

// No number written as "-0" (a "-0" not followed by a digit).
inline bool NoNegativeZero(std::string_view text) {
  for (std::size_t at = text.find("-0"); at != std::string_view::npos;
       at = text.find("-0", at + 1)) {
    if (at + 2 >= text.size() || text[at + 2] < '0' || text[at + 2] > '9') {
      return false;
    }
  }
  return true;
}

inline void CheckText(const std::string& text) {
  FUZZ_CHECK(NoNegativeZero(text));
  FUZZ_CHECK(text.size() <= 24);
}

// An observation as the readers give it, and the texts made of it.
inline void CheckObservation(const Observation& o) {
  namespace b = companion::bridge;
  constexpr double kSlack = 1e-9;
  FUZZ_CHECK(o.time >= 0 && o.time <= 4102444800);
  FUZZ_CHECK(Within(o.temperature_c, -100, 70));
  FUZZ_CHECK(Within(o.temperature_f, -148 - kSlack, 158 + kSlack));
  FUZZ_CHECK(Within(o.humidity_percent, 0, 100));
  FUZZ_CHECK(Within(o.wind_direction_deg, 0, 360));
  FUZZ_CHECK(Within(o.wind_mph, 0, 540 * 0.621371 + 1e-6));
  FUZZ_CHECK(Within(o.pressure_inhg, 800 / 33.8639 - 1e-3, 1100 / 33.8639 + 1e-3));
  FUZZ_CHECK(Within(o.visibility_miles, 0, 200 / 1.609344 + 1e-6));
  CheckText(b::TemperatureText(o.temperature_c, o.temperature_f));
  CheckText(b::HumidityText(o.humidity_percent));
  CheckText(b::WindText(o.wind_direction_deg, o.wind_variable, o.wind_mph));
  CheckText(b::PressureText(o.pressure_inhg));
  CheckText(b::VisibilityText(o.visibility_miles));
}

// No byte below 0x20 but LF, no DEL.
inline bool PlainText(std::string_view page) {
  for (const char c : page) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && byte != '\n') || byte == 0x7F) return false;
  }
  return true;
}

// Every "$$" item of the page is a line "$$" of its own: the bridge's.
inline bool OnlyOwnSegmentEnds(std::string_view page) {
  std::size_t start = 0;
  while (start < page.size()) {
    std::size_t end = page.find('\n', start);
    if (end == std::string_view::npos) end = page.size();
    const std::string_view line = page.substr(start, end - start);
    if (line != "$$") {
      for (const std::string& item : forecast::ReadItems(line)) {
        if (item == "$$") return false;
      }
    }
    start = end + 1;
  }
  return true;
}

inline std::size_t SegmentEnds(std::string_view page) {
  std::size_t count = 0;
  for (const std::string& item : forecast::ReadItems(page)) {
    count += item == "$$";
  }
  return count;
}

}  // namespace zephlow::fuzz
