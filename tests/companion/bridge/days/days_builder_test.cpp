// The days and hours built from the readers' results on the place's clock
// (days_builder.h), held against the recordings as the test reads them
// with Qt: Dallas's week (a holiday's name, chances null but one), the
// quantitative hours of Topeka, a forecast that begins with the night,
// days past the forecast's end; and Open-Meteo's choice between its daily
// values and the hours of the place's day.
#include "companion/bridge/days/days_builder.h"

#include <QtTest>

#include "companion/almanac/almanac.h"
#include "companion/bridge/local_time.h"
#include "days_test_support.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;
using zephlow::testing::CelsiusOfFahrenheit;
using zephlow::testing::ExpectedDay;
using zephlow::testing::ExpectedNwsDays;
using zephlow::testing::kKmhPerMph;
using zephlow::testing::LargestNumber;
using zephlow::testing::Near;
using zephlow::testing::NumberOf;
using zephlow::testing::PeriodsOf;
using zephlow::testing::RecordedDays;
using zephlow::testing::RecordedDaysJson;
using zephlow::testing::Text;

namespace {

std::time_t Utc(const char* iso) { return *ParseIsoTime(iso); }

QString SkyOf(const std::optional<Sky>& sky) {
  return sky ? QString::fromStdString(SkyText(*sky)) : QStringLiteral("null");
}

void CompareDays(const DaysForecast& got, const QList<ExpectedDay>& expected,
                 const QStringList& skies) {
  QCOMPARE(static_cast<int>(got.days.size()), expected.size());
  for (int i = 0; i < expected.size(); ++i) {
    const DayForecast& day = got.days[i];
    const ExpectedDay& e = expected[i];
    const QString where = e.date;
    QCOMPARE(QString::fromStdString(IsoDateText(day.date)), e.date);
    QVERIFY2(Near(day.high_c, e.high_c), qPrintable(where + Text(day.high_c)));
    QVERIFY2(Near(day.low_c, e.low_c), qPrintable(where + Text(day.low_c)));
    QVERIFY2(Near(day.precip_chance ? std::optional<double>(*day.precip_chance)
                                    : std::nullopt,
                  e.precip),
             qPrintable(where));
    QVERIFY2(Near(day.wind_kmh, e.wind_kmh), qPrintable(where));
    QCOMPARE(QString::fromStdString(day.wind_direction.value_or("")),
             e.direction);
    QCOMPARE(SkyOf(day.sky), skies[i]);
  }
}

NwsForecast Nws(const std::string& body) {
  NwsForecastAnswer answer = ReadNwsForecast(body);
  return answer.forecast;
}

// A small Open-Meteo answer: one offset, its daily rows and its hours.
OpenMeteoDays OpenMeteo(long offset, std::vector<OpenMeteoDay> days,
                        std::vector<OpenMeteoHour> hours) {
  OpenMeteoDays answer;
  answer.utc_offset_seconds = offset;
  answer.days = std::move(days);
  answer.hours = std::move(hours);
  return answer;
}

OpenMeteoHour Hour(const char* utc, double temperature, int code,
                   double wind = 5, double direction = 90) {
  OpenMeteoHour hour;
  hour.start = Utc(utc);
  hour.temperature_c = temperature;
  hour.weather_code = code;
  hour.wind_kmh = wind;
  hour.wind_direction_deg = direction;
  return hour;
}

}  // namespace

class DaysBuilderTest : public QObject {
  Q_OBJECT

 private slots:
  void dallasWeek();
  void washingtonWeek();
  void topekaQuantitativeHours();
  void aForecastThatBeginsAtNight();
  void daysPastTheForecastAreLeftOut();
  void openMeteoDailyOnThePlacesClock();
  void openMeteoHoursWhereTheClocksDiffer();
  void openMeteoHoursFromTheCurrentHour();
  void sunTimesFollowEachDaysClock();
};

void DaysBuilderTest::dallasWeek() {
  const char* file = "nws-forecast-FWD-dallas-2024-12-26.json";
  const ZoneClock clock("America/Chicago");
  const std::time_t now = Utc("2024-12-26T13:00:41Z");  // generatedAt
  const DaysForecast days =
      DaysFromNws(Nws(RecordedDays(file)), {}, clock, now);
  QCOMPARE(days.source, std::string("nws"));
  QCOMPARE(days.issued, Utc("2024-12-26T10:08:34Z"));  // updateTime
  QVERIFY(days.hours.empty());
  // By hand from the shortForecasts: fog is the day's weather even when
  // it clears; "New Year's Day" is 1 January by its start.
  CompareDays(
      days, ExpectedNwsDays(PeriodsOf(RecordedDaysJson(file)), "2024-12-26", 7),
      {"Fog", "Fog", "Mostly Clear", "Clear", "Clear", "Clear",
       "Mostly Clear"});
  QCOMPARE(IsoDateText(days.days.back().date), std::string("2025-01-01"));
  QVERIFY(Near(days.days.back().low_c, CelsiusOfFahrenheit(36)));
  QCOMPARE(days.days[0].precip_chance.value_or(-1), 90);
}

void DaysBuilderTest::washingtonWeek() {
  const char* file = "nws-forecast-LWX-97,71-washington-2023-01-01.json";
  const char* hourly_file =
      "nws-forecast-hourly-LWX-97,71-washington-2023-01-01.json";
  const ZoneClock clock("America/New_York");
  const std::time_t now = Utc("2023-01-01T17:13:08Z");
  const DaysForecast days = DaysFromNws(
      Nws(RecordedDays(file)), Nws(RecordedDays(hourly_file)), clock, now);
  // The first day's high is the six-hour "New Year's Day" period's; no
  // chance of precipitation is given at all.
  CompareDays(
      days, ExpectedNwsDays(PeriodsOf(RecordedDaysJson(file)), "2023-01-01", 7),
      {"Mostly Clear", "Partly Cloudy", "Light Rain", "Thunderstorms and Rain",
       "Mostly Clear", "Partly Cloudy", "Mostly Clear"});
  QVERIFY(Near(days.days[0].high_c, CelsiusOfFahrenheit(65)));
  // The hours from the current one, 12:00 EST.
  const QJsonArray periods = PeriodsOf(RecordedDaysJson(hourly_file));
  QCOMPARE(static_cast<int>(days.hours.size()), periods.size() - 1);
  QCOMPARE(clock.IsoText(days.hours.front().start),
           std::string("2023-01-01T12:00:00-05:00"));
  QCOMPARE(periods[1]["startTime"].toString(),
           QString("2023-01-01T12:00:00-05:00"));
}

void DaysBuilderTest::topekaQuantitativeHours() {
  const char* file =
      "nws-forecast-hourly-TOP-quantitative-2026-09-02-first-15.json";
  const ZoneClock clock("America/Chicago");
  const std::time_t now = Utc("2026-09-02T07:50:51Z");  // 02:50 CDT
  const DaysForecast days =
      DaysFromNws({}, Nws(RecordedDays(file)), clock, now);
  QVERIFY(days.days.empty());
  const QJsonArray periods = PeriodsOf(RecordedDaysJson(file));
  QCOMPARE(static_cast<int>(days.hours.size()), periods.size());
  const QHash<QString, QString> skies = {{"Partly Cloudy", "Partly Cloudy"},
                                         {"Mostly Clear", "Mostly Clear"},
                                         {"Sunny", "Clear"},
                                         {"Mostly Sunny", "Mostly Clear"}};
  for (int i = 0; i < periods.size(); ++i) {
    const QJsonObject p = periods[i].toObject();
    const HourForecast& h = days.hours[i];
    QCOMPARE(QString::fromStdString(clock.IsoText(h.start)),
             p["startTime"].toString());
    QVERIFY(Near(h.temperature_c, NumberOf(p["temperature"]["value"])));
    QCOMPARE(h.precip_chance.value_or(-1),
             p["probabilityOfPrecipitation"]["value"].toInt());
    QVERIFY(Near(h.wind_kmh, NumberOf(p["windSpeed"]["value"])));
    QCOMPARE(QString::fromStdString(h.wind_direction.value_or("")),
             p["windDirection"].toString());
    QCOMPARE(SkyOf(h.sky), skies.value(p["shortForecast"].toString()));
  }
}

// Asked in the evening the forecast begins with "Tonight": the day has no
// high, and its low is tonight's.
void DaysBuilderTest::aForecastThatBeginsAtNight() {
  QJsonObject document =
      RecordedDaysJson("nws-forecast-LWX-97,71-washington-2023-01-01.json");
  QJsonObject properties = document["properties"].toObject();
  QJsonArray periods = properties["periods"].toArray();
  periods.removeFirst();
  properties["periods"] = periods;
  document["properties"] = properties;
  const std::string body =
      QJsonDocument(document).toJson(QJsonDocument::Compact).toStdString();
  const ZoneClock clock("America/New_York");
  const DaysForecast days =
      DaysFromNws(Nws(body), {}, clock, Utc("2023-01-01T23:30:00Z"));
  QCOMPARE(days.days.size(), std::size_t{7});
  QVERIFY(!days.days[0].high_c);
  QVERIFY(Near(days.days[0].low_c, 5.0));  // 41 F
  QCOMPARE(SkyOf(days.days[0].sky), QString("Mostly Cloudy"));
}

void DaysBuilderTest::daysPastTheForecastAreLeftOut() {
  const NwsForecast forecast =
      Nws(RecordedDays("nws-forecast-LWX-97,71-washington-2023-01-01.json"));
  const ZoneClock clock("America/New_York");
  const DaysForecast late =
      DaysFromNws(forecast, {}, clock, Utc("2023-01-05T15:00:00Z"));
  QCOMPARE(late.days.size(), std::size_t{3});  // 5, 6 and 7 January
  QCOMPARE(IsoDateText(late.days.front().date), std::string("2023-01-05"));
  const DaysForecast after =
      DaysFromNws(forecast, {}, clock, Utc("2023-01-09T15:00:00Z"));
  QVERIFY(after.days.empty());
}

// An answer on the place's clock: its daily values, each falling back on
// the hours where the day has none; the wind's speed and direction as a
// pair.
void DaysBuilderTest::openMeteoDailyOnThePlacesClock() {
  OpenMeteoDay first;
  first.date = {2023, 4, 25};
  first.weather_code = 80;
  first.high_c = 10.5;
  first.wind_kmh = 20;
  first.wind_direction_deg = 250;
  OpenMeteoDay second;
  second.date = {2023, 4, 26};
  const OpenMeteoDays answer =
      OpenMeteo(7200, {first, second},
                {Hour("2023-04-25T10:00:00Z", 14, 3, 30, 0),
                 Hour("2023-04-25T11:00:00Z", 3, 95, 10, 180),
                 Hour("2023-04-26T10:00:00Z", 12, 61, 15, 45)});
  const ZoneClock clock("Europe/Paris");
  const DaysForecast days =
      DaysFromOpenMeteo(answer, clock, Utc("2023-04-25T10:30:00Z"));
  QCOMPARE(days.days.size(), std::size_t{2});
  const DayForecast& d0 = days.days[0];
  QCOMPARE(SkyOf(d0.sky), QString("Light Rain Showers"));  // daily 80
  QVERIFY(Near(d0.high_c, 10.5));
  QVERIFY(Near(d0.low_c, 3.0));  // none daily: the hours'
  QVERIFY(Near(d0.wind_kmh, 20.0));
  QCOMPARE(d0.wind_direction.value_or(""), std::string("WSW"));
  const DayForecast& d1 = days.days[1];
  QCOMPARE(SkyOf(d1.sky), QString("Light Rain"));
  QVERIFY(Near(d1.high_c, 12.0));
  QVERIFY(Near(d1.wind_kmh, 15.0));
  QCOMPARE(d1.wind_direction.value_or(""), std::string("NE"));
}

// An answer on another clock (GMT for a place six hours behind): its daily
// values sum up other days, so the hours of the place's day come first; a
// day the hours do not reach keeps the daily value.
void DaysBuilderTest::openMeteoHoursWhereTheClocksDiffer() {
  OpenMeteoDay first;
  first.date = {2025, 5, 9};
  first.weather_code = 0;
  first.high_c = 18.1;
  first.low_c = 7.0;
  OpenMeteoDay second;
  second.date = {2025, 5, 10};
  second.high_c = 20.1;
  const OpenMeteoDays answer =
      OpenMeteo(0, {first, second},
                {Hour("2025-05-09T05:00:00Z", 9, 2),     // 8 May, 23:00 MDT
                 Hour("2025-05-09T06:00:00Z", 10, 61),   // 9 May, 00:00
                 Hour("2025-05-09T20:00:00Z", 21, 3)});  // 9 May, 14:00
  const ZoneClock clock("America/Edmonton");
  const DaysForecast days =
      DaysFromOpenMeteo(answer, clock, Utc("2025-05-09T13:15:00Z"));
  QCOMPARE(days.days.size(), std::size_t{2});
  QCOMPARE(SkyOf(days.days[0].sky), QString("Light Rain"));
  QVERIFY(Near(days.days[0].high_c, 21.0));
  QVERIFY(Near(days.days[0].low_c, 10.0));
  QVERIFY(Near(days.days[1].high_c, 20.1));
  QVERIFY(!days.days[1].low_c);
}

void DaysBuilderTest::openMeteoHoursFromTheCurrentHour() {
  const OpenMeteoDays answer = OpenMeteo(
      7200, {},
      {Hour("2023-10-25T12:00:00Z", 3, 1), Hour("2023-10-25T10:00:00Z", 1, 1),
       Hour("2023-10-25T11:00:00Z", 2, 1)});
  const ZoneClock clock("Europe/Paris");
  const DaysForecast days =
      DaysFromOpenMeteo(answer, clock, Utc("2023-10-25T11:59:59Z"));
  QCOMPARE(days.hours.size(), std::size_t{2});
  QCOMPARE(clock.IsoText(days.hours[0].start),
           std::string("2023-10-25T13:00:00+02:00"));
  QCOMPARE(clock.IsoText(days.hours[1].start),
           std::string("2023-10-25T14:00:00+02:00"));
  QCOMPARE(days.hours[0].wind_direction.value_or(""), std::string("E"));
  QCOMPARE(SkyOf(days.hours[0].sky), QString("Mostly Clear"));
  QCOMPARE(days.days.size(), std::size_t{1});  // from the hours
}

// Each day on its own clock: Paris across its October switch, against the
// almanac's day-by-day figures for each date and offset.
void DaysBuilderTest::sunTimesFollowEachDaysClock() {
  DaysForecast forecast;
  for (int i = 0; i < 7; ++i) {
    DayForecast day;
    day.date = AddDays({2023, 10, 25}, i);
    forecast.days.push_back(day);
  }
  const ZoneClock clock("Europe/Paris");
  AddSunTimes(&forecast, 45.7167, 4.95, clock);
  for (int i = 0; i < 7; ++i) {
    const DayForecast& day = forecast.days[i];
    const long expected_offset = i < 4 ? 7200 : 3600;
    QCOMPARE(day.utc_offset_seconds, expected_offset);
    const auto each = zephlow::companion::almanac::ComputeDayEvents(
        45.7167, 4.95, day.date.year, day.date.month, day.date.day,
        expected_offset / 3600.0);
    QVERIFY(day.sunrise_minutes && day.sunset_minutes);
    QVERIFY(std::abs(*day.sunrise_minutes - *each.sunrise) <= 1);
    QVERIFY(std::abs(*day.sunset_minutes - *each.sunset) <= 1);
  }
  // Lyon by the clock: about 08:10 before the switch, 07:15 after.
  QCOMPARE(forecast.days[0].sunrise_minutes.value_or(0) / 60, 8);
  QCOMPARE(forecast.days[4].sunrise_minutes.value_or(0) / 60, 7);
}

int RunDaysBuilderTest(int argc, char** argv) {
  DaysBuilderTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "days_builder_test.moc"
