// The conditions file as Zephlow reads it (docs/conditions-file.md): the
// thirteen marker lines in their order, each value within its length,
// CR LF line ends, and filler lines up to at least 512 characters.
#pragma once

#include <optional>
#include <string>

namespace zephlow::companion::bridge {

inline constexpr std::size_t kMinimumFileLength = 512;

// The value texts, as conditions_values.h makes them.
struct ConditionsPage {
  std::string place;          // "Chicago, Illinois"
  std::string observed_time;  // "3:50 PM CDT"
  std::string observed_date;  // "June 12, 1998"
  std::string temperature;
  std::string humidity;
  std::string wind;
  std::string pressure;
  std::string sky;
  std::string visibility;
  std::string sunrise;
  std::string sunset;
  std::string moon_rise;
  std::string moon_set;
  std::string moon_phase;
};

// Longest value of each field; a longer one is cut.
inline constexpr std::size_t kMaxPlace = 48;
inline constexpr std::size_t kMaxObservedTime = 12;
inline constexpr std::size_t kMaxObservedDate = 24;
inline constexpr std::size_t kMaxShortValue = 16;  // temperature, times, ...
inline constexpr std::size_t kMaxHumidity = 4;
inline constexpr std::size_t kMaxWind = 24;
inline constexpr std::size_t kMaxSky = 32;

// `text` fit for a value: printable ASCII only (a degree sign, a tab or a
// line break is dropped), runs of blanks made one, cut to `max_length`,
// no blanks at either end.
std::string FitValue(std::string_view text, std::size_t max_length);

// The whole file, or nothing (with `problem` saying why) when a value
// would hold a word that Zephlow's marker or sky-word search would find in
// the wrong place: a marker word anywhere but in its own line's marker
// (the place may hold "wind", as "Windsor" does, but never "Weather"), a
// sky word after the sky line.
std::optional<std::string> ConditionsFileText(const ConditionsPage& page,
                                              std::string* problem);

}  // namespace zephlow::companion::bridge
