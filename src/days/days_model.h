// The days ahead of a place, as read from days.json (docs/days-file.md).
// Pure: text in, model or refusal out. Every time keeps the offset it was
// written with, so the place's wall clock needs no zone rules here.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <string_view>
#include <vector>

namespace zephlow::days {

inline constexpr int kDaysFileVersion = 1;

// An instant with the place's UTC offset in force at it.
struct PlaceTime {
  qint64 utc_seconds = 0;
  int offset_seconds = 0;

  // The wall clock of the place.
  QDate LocalDate() const;
  int LocalHour() const;
  int LocalMinute() const;
};

enum class DaysSource { kUnknown, kNws, kOpenMeteo };

struct Day {
  QDate date;
  QString sky;  // may be empty
  std::optional<double> high_c;
  std::optional<double> low_c;
  std::optional<int> precip_chance;  // 0 to 100
  QString wind_direction;            // "S", "NNW", "VAR" or empty
  std::optional<double> wind_kmh;
  std::optional<PlaceTime> sunrise;
  std::optional<PlaceTime> sunset;
};

struct Hour {
  PlaceTime time;
  std::optional<double> temperature_c;
  std::optional<int> precip_chance;
  QString sky;
  QString wind_direction;
  std::optional<double> wind_kmh;
};

struct DaysModel {
  QString place;
  DaysSource source = DaysSource::kUnknown;
  std::optional<PlaceTime> issued;
  QString time_zone;
  int utc_offset_seconds = 0;
  std::vector<Day> days;    // at most seven, in date order
  std::vector<Hour> hours;  // in time order
};

struct DaysReading {
  std::optional<DaysModel> model;
  QString refusal;  // why there is no model
};

// Reads the file's text. Refuses what is not a JSON object, a version other
// than kDaysFileVersion and a file with neither days nor hours; a missing
// or malformed member is left out (a number outside what the weather can
// be reads as missing). Days beyond the seventh, days out of order and
// hours out of order are dropped.
DaysReading ReadDaysFile(std::string_view text);

// "2026-12-21T09:15:00-06:00" (seconds optional); a time without an offset
// takes `fallback_offset`. Nothing for anything else.
std::optional<PlaceTime> ParsePlaceTime(const QString& text,
                                        int fallback_offset);

}  // namespace zephlow::days
