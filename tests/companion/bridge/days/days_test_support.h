// What the days tests share: the recorded answers of
// tests/fixtures/days-bridge, read with Qt's own JSON, and the little
// arithmetic the expectations are computed with (the test's own, not the
// companion's).
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QString>
#include <cmath>
#include <map>
#include <optional>
#include <string>

namespace zephlow::testing {

inline QString DaysFixture(const QString& relative) {
  return QStringLiteral(ZEPHLOW_DAYS_BRIDGE_FIXTURES "/") + relative;
}

inline QByteArray DaysFixtureBytes(const QString& relative) {
  QFile file(DaysFixture(relative));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A recording of recorded/, as bytes for the companion and as JSON.
inline std::string RecordedDays(const char* name) {
  return DaysFixtureBytes(QStringLiteral("recorded/") + name).toStdString();
}
inline QJsonObject RecordedDaysJson(const char* name) {
  return QJsonDocument::fromJson(
             DaysFixtureBytes(QStringLiteral("recorded/") + name))
      .object();
}

// The periods of a grid forecast answer.
inline QJsonArray PeriodsOf(const QJsonObject& answer) {
  return answer.value("properties").toObject().value("periods").toArray();
}

inline double CelsiusOfFahrenheit(double f) { return (f - 32.0) * 5.0 / 9.0; }
inline constexpr double kKmhPerMph = 1.609344;

// The largest number in "5 to 10 mph".
inline std::optional<double> LargestNumber(const QString& text) {
  std::optional<double> largest;
  const QRegularExpression number(QStringLiteral("[0-9]+(\\.[0-9]+)?"));
  auto it = number.globalMatch(text);
  while (it.hasNext()) {
    const double value = it.next().captured(0).toDouble();
    if (!largest || value > *largest) largest = value;
  }
  return largest;
}

// A JSON number or nothing (null, absent).
inline std::optional<double> NumberOf(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  return value.toDouble();
}

inline bool Near(std::optional<double> a, std::optional<double> b) {
  if (a.has_value() != b.has_value()) return false;
  return !a || std::fabs(*a - *b) < 1e-9;
}

inline QString Text(std::optional<double> value) {
  return value ? QString::number(*value, 'g', 17) : QStringLiteral("null");
}

// A day as the test computes it from the periods that start on it
// (startTime's own date, which is the place's).
struct ExpectedDay {
  QString date;
  std::optional<double> high_c, low_c, precip, wind_kmh;
  QString direction;
};

inline QList<ExpectedDay> ExpectedNwsDays(const QJsonArray& periods,
                                          const QString& today, int count) {
  std::map<QString, ExpectedDay> days;
  for (const QJsonValue& value : periods) {
    const QJsonObject p = value.toObject();
    const QString date = p["startTime"].toString().left(10);
    if (date < today) continue;
    ExpectedDay& day = days[date];
    day.date = date;
    const double c = CelsiusOfFahrenheit(p["temperature"].toDouble());
    if (p["isDaytime"].toBool()) {
      if (!day.high_c) day.high_c = c;
    } else {
      day.low_c = c;
    }
    const auto chance = NumberOf(p["probabilityOfPrecipitation"]["value"]);
    if (chance && (!day.precip || *chance > *day.precip)) day.precip = chance;
    const double wind = *LargestNumber(p["windSpeed"].toString()) * kKmhPerMph;
    if (!day.wind_kmh || wind > *day.wind_kmh) {
      day.wind_kmh = wind;
      day.direction = p["windDirection"].toString();
    }
  }
  QList<ExpectedDay> list;
  for (const auto& [date, day] : days) {
    if (list.size() < count) list << day;
  }
  return list;
}

}  // namespace zephlow::testing
