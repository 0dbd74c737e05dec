/*
 * Turns the JSON text of a days file into a checked model, or says why it is refused. ReadDaysFile
 * first checks the document and its version, then reads the place's UTC offset, which every later
 * time without an offset of its own falls back on. Small readers check each member's type and
 * range and give nothing for a bad one, so a faulty value costs a day or hour only when it is its
 * date or time. Both lists come out strictly ascending.
 */
#include "days/days_model.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QRegularExpression>
#include <cmath>

namespace zephlow::days {
namespace {

// What the weather can be; anything else is a fault of the source.
constexpr double kLowestCelsius = -100.0;
constexpr double kHighestCelsius = 70.0;
constexpr double kFastestKmh = 540.0;
// Texts are shown in small tiles: a longer one is not a sky phrase.
constexpr int kLongestSky = 80;
constexpr int kLongestWindDirection = 3;
constexpr qsizetype kLongestPlace = 120;

// Adds the offset and reads the sum as UTC, so Qt applies no time zone of the computer. An instant
// of 15:15 UTC with an offset of -21600 seconds gives 09:15.
QDateTime WallClock(const PlaceTime& time) {
  return QDateTime::fromSecsSinceEpoch(time.utc_seconds + time.offset_seconds,
                                       Qt::UTC);
}

// Both bounds are allowed. A missing member, a number written as a string and a value out of range
// all give nothing; no value is clamped.
std::optional<double> Number(const QJsonObject& object, const char* key,
                             double lowest, double highest) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isDouble()) return std::nullopt;
  const double number = value.toDouble();
  if (!std::isfinite(number) || number < lowest || number > highest) {
    return std::nullopt;
  }
  return number;
}

std::optional<int> Percent(const QJsonObject& object, const char* key) {
  const std::optional<double> number = Number(object, key, 0.0, 100.0);
  if (!number) return std::nullopt;
  // The range is checked before rounding, so 99.6 becomes 100 while 100.4 is already gone.
  return static_cast<int>(std::lround(*number));
}

QString Text(const QJsonObject& object, const char* key, int longest) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) return {};
  QString text = value.toString().simplified();
  // Control characters would only garble a tile.
  for (QChar& c : text) {
    // simplified() has already dealt with tabs and line breaks; this catches the other control
    // characters, such as a bell. The second simplified() then removes any doubled or outer spaces
    // this leaves.
    if (c.category() == QChar::Other_Control) c = QLatin1Char(' ');
  }
  text = text.simplified();
  // Too long a text is dropped whole, since a cut one could mislead.
  return text.size() > longest ? QString() : text;
}

// Only capitals A to Z pass, three at most: "NNW" is kept, while "nnw" and "N-W" give an empty
// text.
QString WindDirection(const QJsonObject& object) {
  const QString direction = Text(object, "wind_direction", kLongestWindDirection);
  for (const QChar c : direction) {
    if (c < QLatin1Char('A') || c > QLatin1Char('Z')) return {};
  }
  return direction;
}

std::optional<PlaceTime> Time(const QJsonObject& object, const char* key,
                              int fallback_offset) {
  const QJsonValue value = object.value(QLatin1String(key));
  if (!value.isString()) return std::nullopt;
  return ParsePlaceTime(value.toString(), fallback_offset);
}

DaysSource SourceOf(const QString& text) {
  if (text == QLatin1String("nws")) return DaysSource::kNws;
  if (text == QLatin1String("open-meteo")) return DaysSource::kOpenMeteo;
  return DaysSource::kUnknown;
}

// The date alone is required, as the days are ordered by it; any other member may be missing.
std::optional<Day> ReadDay(const QJsonObject& object, int offset) {
  Day day;
  day.date = QDate::fromString(
      object.value(QLatin1String("date")).toString(), Qt::ISODate);
  if (!day.date.isValid()) return std::nullopt;
  day.sky = Text(object, "sky", kLongestSky);
  day.high_c = Number(object, "high_c", kLowestCelsius, kHighestCelsius);
  day.low_c = Number(object, "low_c", kLowestCelsius, kHighestCelsius);
  day.precip_chance = Percent(object, "precip_chance");
  day.wind_direction = WindDirection(object);
  day.wind_kmh = Number(object, "wind_kmh", 0.0, kFastestKmh);
  day.sunrise = Time(object, "sunrise", offset);
  day.sunset = Time(object, "sunset", offset);
  return day;
}

// An hour without a readable time has no place on the chart or in the order, so it is dropped.
std::optional<Hour> ReadHour(const QJsonObject& object, int offset) {
  Hour hour;
  const std::optional<PlaceTime> time = Time(object, "time", offset);
  if (!time) return std::nullopt;
  hour.time = *time;
  hour.temperature_c =
      Number(object, "temperature_c", kLowestCelsius, kHighestCelsius);
  hour.precip_chance = Percent(object, "precip_chance");
  hour.sky = Text(object, "sky", kLongestSky);
  hour.wind_direction = WindDirection(object);
  hour.wind_kmh = Number(object, "wind_kmh", 0.0, kFastestKmh);
  return hour;
}

DaysReading Refused(const char* why) {
  return {std::nullopt, QString::fromLatin1(why)};
}

}  // namespace

QDate PlaceTime::LocalDate() const { return WallClock(*this).date(); }
int PlaceTime::LocalHour() const { return WallClock(*this).time().hour(); }
int PlaceTime::LocalMinute() const { return WallClock(*this).time().minute(); }

std::optional<PlaceTime> ParsePlaceTime(const QString& text,
                                        int fallback_offset) {
  // Groups 1 to 6 are the date and clock fields, 7 the whole offset, 8 its sign, 9 and 10 its
  // hours and minutes. Fractions of a second are matched but not kept.
  static const QRegularExpression pattern(QStringLiteral(
      "^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2})(?::(\\d{2})(?:\\.\\d+)?)?"
      "(Z|([+-])(\\d{2}):?(\\d{2}))?$"));
  const QRegularExpressionMatch match = pattern.match(text.trimmed());
  if (!match.hasMatch()) return std::nullopt;
  const QDate date(match.captured(1).toInt(), match.captured(2).toInt(),
                   match.captured(3).toInt());
  const int hour = match.captured(4).toInt();
  const int minute = match.captured(5).toInt();
  const int second = match.captured(6).isEmpty() ? 0 : match.captured(6).toInt();
  if (!date.isValid() || hour > 23 || minute > 59 || second > 59) {
    return std::nullopt;
  }
  // Stays in force only when group 7 is empty; a written Z or offset replaces it.
  int offset = fallback_offset;
  if (match.captured(7) == QLatin1String("Z")) {
    offset = 0;
  } else if (!match.captured(7).isEmpty()) {
    const int hours = match.captured(9).toInt();
    const int minutes = match.captured(10).toInt();
    // The world's offsets lie within -12:00 and +14:00.
    if (hours > 14 || minutes > 59) return std::nullopt;
    offset = (hours * 3600 + minutes * 60) *
             (match.captured(8) == QLatin1String("-") ? -1 : 1);
  }
  // The written clock time is first counted as if it were UTC, and subtracting the offset then
  // gives the true instant: 09:15 at -06:00 is 09:15 + 6 h = 15:15 UTC.
  const qint64 wall =
      QDateTime(date, QTime(hour, minute, second), Qt::UTC)
          .toSecsSinceEpoch();
  return PlaceTime{wall - offset, offset};
}

DaysReading ReadDaysFile(std::string_view text) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(
      QByteArray(text.data(), static_cast<qsizetype>(text.size())), &error);
  if (error.error != QJsonParseError::NoError || !document.isObject()) {
    return Refused("not a days file");
  }
  const QJsonObject root = document.object();
  const QJsonValue version = root.value(QLatin1String("version"));
  // JSON numbers are read as doubles, so 1 and 1.0 both match; a missing version or the string "1"
  // is refused.
  if (!version.isDouble() || version.toDouble() != kDaysFileVersion) {
    return Refused("a days file of another version");
  }

  DaysModel model;
  model.place = root.value(QLatin1String("place")).toString().simplified();
  if (model.place.size() > kLongestPlace) model.place.clear();
  model.source = SourceOf(root.value(QLatin1String("source")).toString());
  model.time_zone = root.value(QLatin1String("time_zone")).toString();
  const std::optional<double> offset =
      Number(root, "utc_offset_seconds", -12 * 3600, 14 * 3600);
  // Without a usable offset, times that carry none are read as UTC.
  model.utc_offset_seconds = offset ? static_cast<int>(*offset) : 0;
  model.issued = Time(root, "issued", model.utc_offset_seconds);

  // A missing or mistyped list reads as an empty array, and an entry that is not an object as an
  // empty one, which ReadDay then rejects for want of a date.
  for (const QJsonValue value : root.value(QLatin1String("days")).toArray()) {
    // Counts the days kept, not the entries read, so rejected ones do not use up the seven.
    if (model.days.size() == 7) break;
    const std::optional<Day> day =
        ReadDay(value.toObject(), model.utc_offset_seconds);
    if (!day) continue;
    // Compared with the last day kept, so repeats go too: 21, 22, 22, 23 leaves 21, 22, 23.
    if (!model.days.empty() && day->date <= model.days.back().date) continue;
    model.days.push_back(*day);
  }
  for (const QJsonValue value : root.value(QLatin1String("hours")).toArray()) {
    const std::optional<Hour> hour =
        ReadHour(value.toObject(), model.utc_offset_seconds);
    if (!hour) continue;
    // Compared as instants, not clock times: when the clocks go back, 01:00-05:00 and 01:00-06:00
    // are 06:00 and 07:00 UTC, and both stay.
    if (!model.hours.empty() &&
        hour->time.utc_seconds <= model.hours.back().time.utc_seconds) {
      continue;
    }
    model.hours.push_back(*hour);
  }
  // Either list alone is enough for a model.
  if (model.days.empty() && model.hours.empty()) {
    return Refused("a days file without days or hours");
  }
  return {std::move(model), {}};
}

}  // namespace zephlow::days
