// The readers of the days answer over the recorded answers, each figure
// held against the recording as Qt's own JSON reads it: the weather
// service's grid forecasts in the string and the quantitative form, its
// problem answers, Open-Meteo's days under the old and the new names, its
// error answer; then the request's forms and the place's clock.
#include <QtTest>

#include "companion/bridge/days/days_answer.h"
#include "companion/bridge/days/nws_forecast_reader.h"
#include "companion/bridge/days/open_meteo_days_reader.h"
#include "companion/bridge/days/zone_clock.h"
#include "companion/bridge/local_time.h"
#include "days_test_support.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;
using zephlow::testing::CelsiusOfFahrenheit;
using zephlow::testing::kKmhPerMph;
using zephlow::testing::LargestNumber;
using zephlow::testing::Near;
using zephlow::testing::NumberOf;
using zephlow::testing::PeriodsOf;
using zephlow::testing::RecordedDays;
using zephlow::testing::RecordedDaysJson;
using zephlow::testing::Text;

// Makes the two answer enums known to QVariant, which QTest::addColumn and QFETCH need to carry
// them through the data tables. The macro has to stand outside any namespace and before the first
// use of the types in a column.
Q_DECLARE_METATYPE(zephlow::companion::bridge::NwsAnswer)
Q_DECLARE_METATYPE(zephlow::companion::bridge::OpenMeteoAnswer)

namespace {

// Turns a literal or recorded time into an instant. The text must be one that ParseIsoTime
// accepts, since the optional is dereferenced without a check.
std::time_t Utc(const char* iso) { return *ParseIsoTime(iso); }

// What a period of the recording says, as the test reads it.
struct ExpectedPeriod {
  // An instant, not a wall time: the offset written in startTime is already taken into account.
  std::time_t start;
  bool daytime;
  std::optional<double> temperature_c;
  // In percent. Empty both when the recording has no chance at all and when its value is null.
  std::optional<double> precip;
  std::optional<double> wind_kmh;
  QString direction;
  QString sky;
};

// Works out one period's expected figures from the JSON alone, in the units the reader is expected
// to deliver: Celsius, percent and km/h. Whether a figure is an object or a plain value decides
// which form is read, figure by figure, so a recording may mix the two.
ExpectedPeriod ExpectedOf(const QJsonObject& period) {
  ExpectedPeriod e;
  e.start = Utc(period["startTime"].toString().toLatin1().constData());
  e.daytime = period["isDaytime"].toBool();
  const QJsonValue t = period["temperature"];
  if (t.isObject()) {
    const QString unit = t["unitCode"].toString();
    // Only degC is taken as it stands; any other unit code is read as Fahrenheit. A null degC
    // value stays empty through NumberOf.
    e.temperature_c =
        unit == "wmoUnit:degC"
            ? NumberOf(t["value"])
            : std::optional(CelsiusOfFahrenheit(t["value"].toDouble()));
  } else {
    // The plain form is converted as Fahrenheit without a look at temperatureUnit, so recordings
    // in this form have to be in Fahrenheit. For example 50 becomes (50 - 32) * 5 / 9 = 10.
    e.temperature_c = CelsiusOfFahrenheit(t.toDouble());
  }
  const QJsonValue pop = period["probabilityOfPrecipitation"];
  if (pop.isObject()) e.precip = NumberOf(pop["value"]);
  const QJsonValue wind = period["windSpeed"];
  if (wind.isObject()) {
    // The top of a range wins, as it does in the text form. When maxValue is null or absent the
    // single value is used. Neither is converted, so a recording with wind objects has to give
    // km/h.
    e.wind_kmh = wind["maxValue"].isDouble() ? NumberOf(wind["maxValue"])
                                             : NumberOf(wind["value"]);
  } else {
    // "2 to 6 mph" gives 6 * 1.609344 = 9.656064 km/h. The text must hold a number: a wordy "Calm"
    // in a recording would leave nothing to dereference here.
    e.wind_kmh = *LargestNumber(wind.toString()) * kKmhPerMph;
  }
  e.direction = period["windDirection"].toString();
  e.sky = period["shortForecast"].toString();
  return e;
}

}  // namespace

// QtTest finds the private slots through the meta-object and runs them in the order declared; a
// slot with a _data partner is called once for each row that partner adds. As Q_OBJECT stands in a
// source file, the moc output has to be included at its end.
class DaysReadersTest : public QObject {
  Q_OBJECT

 private slots:
  void nwsForecasts_data();
  void nwsForecasts();
  void nwsProblemsAndMalformed_data();
  void nwsProblemsAndMalformed();
  void nwsFiguresOutOfRange();
  void windTexts_data();
  void windTexts();
  void openMeteoAnswers_data();
  void openMeteoAnswers();
  void openMeteoUnitsTimesAndNulls();
  void openMeteoErrorsAndMalformed_data();
  void openMeteoErrorsAndMalformed();
  void requestForms_data();
  void requestForms();
  void theRequestsAsked();
  void civilDates();
  void theZoneClock();
};

void DaysReadersTest::nwsForecasts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("periods");
  QTest::addColumn<QString>("issued");  // updateTime
  for (const auto& [name, periods, issued] :
       std::initializer_list<std::tuple<const char*, int, const char*>>{
           {"nws-forecast-LWX-97,71-washington-2023-01-01.json", 14,
            "2023-01-01T16:46:57Z"},
           {"nws-forecast-hourly-LWX-97,71-washington-2023-01-01.json", 156,
            "2023-01-01T16:46:57Z"},
           {"nws-forecast-FWD-dallas-2024-12-26.json", 14,
            "2024-12-26T10:08:34Z"},
           {"nws-forecast-hourly-TOP-quantitative-2026-09-02-first-15.json", 15,
            "2026-09-02T06:26:13Z"}}) {
    // The file name doubles as the row's name, so a failure says which recording it came from.
    QTest::newRow(name) << QString(name) << periods << QString(issued);
  }
}

// Every period's figures: Fahrenheit strings and degC values, wind strings
// ("2 to 6 mph": the top) and km/h values, a chance absent, null or given.
void DaysReadersTest::nwsForecasts() {
  QFETCH(QString, name);
  QFETCH(int, periods);
  QFETCH(QString, issued);
  const QByteArray file = name.toLatin1();
  // The same file is read twice, here by the reader under test and below by Qt's JSON, so both
  // sides start from identical bytes.
  const NwsForecastAnswer answer = ReadNwsForecast(RecordedDays(file));
  QCOMPARE(answer.kind, NwsAnswer::kForecast);
  QCOMPARE(answer.forecast.issued, Utc(issued.toLatin1().constData()));
  const QJsonArray recorded = PeriodsOf(RecordedDaysJson(file));
  // Both sizes are checked before the loop. QCOMPARE leaves the function when it fails, so the
  // indexing below stays in range, and a reader that dropped or added a period fails here rather
  // than on shifted figures.
  QCOMPARE(static_cast<int>(answer.forecast.periods.size()), periods);
  QCOMPARE(recorded.size(), periods);
  for (int i = 0; i < periods; ++i) {
    const ExpectedPeriod e = ExpectedOf(recorded[i].toObject());
    const NwsPeriod& got = answer.forecast.periods[i];
    const QString where = QString("period %1").arg(i + 1);
    QVERIFY2(got.start == e.start, qPrintable(where));
    QVERIFY2(got.end > got.start, qPrintable(where));
    QVERIFY2(got.daytime == e.daytime, qPrintable(where));
    QVERIFY2(Near(got.temperature_c, e.temperature_c),
             qPrintable(where + " " + Text(got.temperature_c)));
    // The chance is a whole number in the reader's period but a double in the expectation, so it
    // is widened while keeping the empty case. Near then wants both sides empty or both within
    // 1e-9.
    QVERIFY2(Near(got.precip_chance ? std::optional<double>(*got.precip_chance)
                                    : std::nullopt,
                  e.precip),
             qPrintable(where));
    QVERIFY2(Near(got.wind_kmh, e.wind_kmh),
             qPrintable(where + " " + Text(got.wind_kmh)));
    // An absent direction and an empty text count as equal here, because the expectation holds an
    // empty string when the recording has none.
    QCOMPARE(QString::fromStdString(got.wind_direction.value_or("")),
             e.direction);
    QCOMPARE(QString::fromStdString(got.short_forecast), e.sky);
  }
}

// The problem column holds the short name expected for a problem answer, and stays empty for
// bodies that are malformed.
void DaysReadersTest::nwsProblemsAndMalformed_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<NwsAnswer>("kind");
  QTest::addColumn<QString>("problem");
  QTest::newRow("500 UnexpectedProblem (2019)")
      << QByteArray::fromStdString(
             RecordedDays("nws-problem-500-UnexpectedProblem-2019-08.json"))
      << NwsAnswer::kProblem << "UnexpectedProblem";
  QTest::newRow("503 ForecastGridExpired")
      << QByteArray::fromStdString(RecordedDays(
             "nws-problem-503-ForecastGridExpired-LIX-27,110-hourly-2020-07-"
             "08.json"))
      << NwsAnswer::kProblem << "ForecastGridExpired";
  // Title and type disagree on purpose: the last part of the type is the expected name, and the
  // title gives way to it.
  QTest::newRow("503 ForecastMissingData, titled")
      << QByteArray(R"({"correlationId":"1c2d","title":"Forecast Grid Invalid",
          "type":"https://api.weather.gov/problems/ForecastMissingData",
          "status":503,"detail":"Forecast data is missing."})")
      << NwsAnswer::kProblem << "ForecastMissingData";
  // Without a type the title serves as the name.
  QTest::newRow("a problem without a type")
      << QByteArray(R"({"title":"Service Unavailable","status":503})")
      << NwsAnswer::kProblem << "Service Unavailable";
  QTest::newRow("empty") << QByteArray() << NwsAnswer::kMalformed << "";
  QTest::newRow("not JSON")
      << QByteArray("<html>busy</html>") << NwsAnswer::kMalformed << "";
  QTest::newRow("a list") << QByteArray("[]") << NwsAnswer::kMalformed << "";
  // Valid JSON with a properties object is still malformed when the periods are absent; the next
  // row does the same for periods that are an object instead of a list.
  QTest::newRow("no periods")
      << QByteArray(R"({"properties":{"updateTime":"2023-01-01T00:00:00Z"}})")
      << NwsAnswer::kMalformed << "";
  QTest::newRow("periods not a list")
      << QByteArray(R"({"properties":{"periods":{}}})") << NwsAnswer::kMalformed
      << "";
}

void DaysReadersTest::nwsProblemsAndMalformed() {
  QFETCH(QByteArray, body);
  QFETCH(NwsAnswer, kind);
  QFETCH(QString, problem);
  const NwsForecastAnswer answer = ReadNwsForecast(body.toStdString());
  QCOMPARE(answer.kind, kind);
  QCOMPARE(QString::fromStdString(answer.problem), problem);
}

// Figures beyond what the weather can be are missing, never converted;
// periods without a readable start are left out.
void DaysReadersTest::nwsFiguresOutOfRange() {
  // Four periods go in and three come out: the one starting "yesterday" is dropped, so index 1
  // below is the third in the text and index 2 the fourth. A bad figure empties only its own field
  // and the period itself stays.
  const NwsForecastAnswer answer = ReadNwsForecast(R"({"properties":{
    "periods":[
      {"startTime":"2023-01-01T12:00:00-05:00","endTime":"2023-01-01T18:00:00-05:00",
       "isDaytime":true,"temperature":500,"temperatureUnit":"F",
       "probabilityOfPrecipitation":{"value":150},"windSpeed":"900 mph",
       "windDirection":"SW by W","shortForecast":"Sunny"},
      {"startTime":"yesterday","temperature":50},
      {"startTime":"2023-01-01T18:00:00-05:00","isDaytime":false,
       "temperature":{"unitCode":"wmoUnit:degC","value":1e300},
       "probabilityOfPrecipitation":{"unitCode":"wmoUnit:percent","value":-3},
       "windSpeed":{"unitCode":"wmoUnit:furlongs","value":3},
       "windDirection":"nne"},
      {"startTime":"2023-01-02T06:00:00-05:00",
       "temperature":{"unitCode":"wmoUnit:degF","value":41},
       "probabilityOfPrecipitation":{"unitCode":"wmoUnit:percent","value":19.5},
       "windSpeed":{"unitCode":"wmoUnit:m_s-1","minValue":1,"maxValue":5}}]}})");
  QCOMPARE(answer.kind, NwsAnswer::kForecast);
  QCOMPARE(answer.forecast.periods.size(), std::size_t{3});
  const NwsPeriod& hot = answer.forecast.periods[0];
  // 500 F would be 260 C, 150 is over a full percentage and 900 mph would be about 1448 km/h. Each
  // is left empty rather than cut down to some limit.
  QVERIFY(!hot.temperature_c && !hot.precip_chance && !hot.wind_kmh);
  QVERIFY(!hot.wind_direction);
  const NwsPeriod& odd = answer.forecast.periods[1];
  // The temperature is far out of range, the chance is negative and the wind's unit is unknown. A
  // figure in an unknown unit is not passed on as if it were km/h.
  QVERIFY(!odd.temperature_c && !odd.precip_chance && !odd.wind_kmh);
  // Lower case is accepted and given back in capitals, whereas "SW by W" above is not taken as a
  // direction.
  QCOMPARE(odd.wind_direction.value_or(""), std::string("NNE"));
  QCOMPARE(odd.end, odd.start + 3600);  // no end given: an hour
  const NwsPeriod& next = answer.forecast.periods[2];
  // 41 F is (41 - 32) * 5 / 9 = 5 C, here from the object form with a Fahrenheit unit code.
  QVERIFY(Near(next.temperature_c, 5.0));
  QCOMPARE(next.precip_chance.value_or(-1), 20);  // halves away from zero
  // The larger of minValue and maxValue counts: 5 m/s * 3.6 = 18 km/h.
  QVERIFY(Near(next.wind_kmh, 18.0));
  QVERIFY(next.daytime);  // isDaytime missing
}

void DaysReadersTest::windTexts_data() {
  QTest::addColumn<QString>("text");
  // A speed cannot be negative, so -1 is free to mark the rows where no speed may be read. Zero
  // has to stay a real result, as "0 mph" and "Calm" both mean a known speed of nothing.
  QTest::addColumn<double>("kmh");  // -1: none
  QTest::newRow("one speed") << "10 mph" << 10 * kKmhPerMph;
  QTest::newRow("a range: its top") << "5 to 10 mph" << 10 * kKmhPerMph;
  QTest::newRow("calm") << "0 mph" << 0.0;
  QTest::newRow("the word") << "Calm" << 0.0;
  QTest::newRow("SI units") << "15 km/h" << 15.0;
  QTest::newRow("SI range") << "10 to 20 km/h" << 20.0;
  // One knot is 1.852 km/h, so 20 kt is 37.04 km/h.
  QTest::newRow("knots") << "20 kt" << 20 * 1.852;
  QTest::newRow("no number") << "mph" << -1.0;
  QTest::newRow("empty") << "" << -1.0;
}

void DaysReadersTest::windTexts() {
  QFETCH(QString, text);
  QFETCH(double, kmh);
  const auto got = WindTextKmh(text.toStdString());
  // An empty result is required here, not a zero: a text without a number must not pass for calm
  // air.
  if (kmh < 0) {
    QVERIFY(!got);
  } else {
    QVERIFY(got.has_value());
    QVERIFY2(std::fabs(*got - kmh) < 1e-9, qPrintable(QString::number(*got)));
  }
}

void DaysReadersTest::openMeteoAnswers_data() {
  QTest::addColumn<QString>("name");
  // Seconds east of UTC, negative to the west: -10800 is three hours behind and 34200 is nine and
  // a half hours ahead. The Darwin row would fail if offsets were rounded to whole hours.
  QTest::addColumn<int>("offset");
  QTest::addColumn<QString>("zone");
  QTest::newRow("Berlin, old names")
      << "open-meteo-berlin-2023-04-25-daily-old-names.json" << 7200
      << "Europe/Berlin";
  QTest::newRow("Berlin, weather_code, GMT")
      << "open-meteo-berlin-2023-11-13-daily-hourly-weather_code.json" << 0
      << "GMT";
  QTest::newRow("Brasilia, hourly, -03")
      << "open-meteo-brasilia-2023-10-25-hourly-auto.json" << -10800
      << "America/Sao_Paulo";
  QTest::newRow("Darwin, half an hour")
      << "open-meteo-darwin-2023-08-05-daily-auto.json" << 34200
      << "Australia/Darwin";
  QTest::newRow("Melbourne, GMT, many variables")
      << "open-meteo-melbourne-2025-05-09-daily-hourly-GMT.json" << 0 << "GMT";
}

// Every day and hour of each recording, under whichever name it uses; the
// hours as true instants (local time less the answer's one offset).
void DaysReadersTest::openMeteoAnswers() {
  QFETCH(QString, name);
  QFETCH(int, offset);
  QFETCH(QString, zone);
  const QByteArray file = name.toLatin1();
  const OpenMeteoDaysAnswer answer = ReadOpenMeteoDays(RecordedDays(file));
  QCOMPARE(answer.kind, OpenMeteoAnswer::kForecast);
  QCOMPARE(answer.forecast.utc_offset_seconds, static_cast<long>(offset));
  QCOMPARE(QString::fromStdString(answer.forecast.time_zone), zone);
  const QJsonObject recorded = RecordedDaysJson(file);

  const QJsonObject daily = recorded["daily"].toObject();
  const QJsonArray days = daily["time"].toArray();
  QCOMPARE(static_cast<int>(answer.forecast.days.size()), days.size());
  // Picks the column by its present name, else by the old one; with neither, the array is empty.
  // The const return type matters, because it selects the const operator[], which yields an
  // undefined value past the end instead of requiring a valid index. NumberOf turns that into
  // "nothing", so an absent column expects empty fields.
  auto column = [](const QJsonObject& block, const char* now,
                   const char* old) -> const QJsonArray {
    return block.contains(now) ? block[now].toArray() : block[old].toArray();
  };
  const QJsonArray codes = column(daily, "weather_code", "weathercode");
  for (int i = 0; i < days.size(); ++i) {
    const OpenMeteoDay& got = answer.forecast.days[i];
    QCOMPARE(QString::fromStdString(IsoDateText(got.date)), days[i].toString());
    QVERIFY(Near(got.high_c, NumberOf(daily["temperature_2m_max"][i])));
    QVERIFY(Near(got.low_c, NumberOf(daily["temperature_2m_min"][i])));
    const auto code = NumberOf(codes[i]);
    QCOMPARE(got.weather_code.has_value(), code.has_value());
    if (code) QCOMPARE(*got.weather_code, static_cast<int>(*code));
    const auto chance = NumberOf(daily["precipitation_probability_max"][i]);
    QCOMPARE(got.precip_chance.has_value(), chance.has_value());
  }

  const QJsonObject hourly = recorded["hourly"].toObject();
  const QJsonArray hours = hourly["time"].toArray();
  QCOMPARE(static_cast<int>(answer.forecast.hours.size()), hours.size());
  for (int i = 0; i < hours.size(); ++i) {
    const OpenMeteoHour& got = answer.forecast.hours[i];
    // The recorded hour carries no offset and is first parsed as local time. Setting the zone to
    // UTC keeps the clock reading and only changes its meaning, so the machine's own zone drops
    // out. Subtracting the answer's offset then gives the instant: 00:00 in Darwin less 34200
    // seconds is 14:30 UTC on the day before.
    QDateTime written = QDateTime::fromString(hours[i].toString(), Qt::ISODate);
    written.setTimeZone(QTimeZone::utc());
    QCOMPARE(static_cast<qint64>(got.start),
             written.toSecsSinceEpoch() - offset);
    QVERIFY(Near(got.temperature_c, NumberOf(hourly["temperature_2m"][i])));
    QVERIFY(Near(got.wind_kmh, NumberOf(hourly["wind_speed_10m"][i])));
    const auto code =
        NumberOf(column(hourly, "weather_code", "weathercode")[i]);
    QCOMPARE(got.weather_code.has_value(), code.has_value());
    const auto chance = NumberOf(hourly["precipitation_probability"][i]);
    QCOMPARE(got.precip_chance.has_value(), chance.has_value());
    if (chance) QCOMPARE(*got.precip_chance, static_cast<int>(*chance));
  }
}

// Units as the answer names them, Unix times, nulls and short columns.
void DaysReadersTest::openMeteoUnitsTimesAndNulls() {
  // The answer mixes forms within one block: times as numbers and as text, the new and the old
  // wind names, and columns shorter than the time list. Each block has its own units, and an old
  // column name finds its unit under the same old name.
  const OpenMeteoDaysAnswer answer = ReadOpenMeteoDays(R"({
    "utc_offset_seconds": -18000, "timezone": "America/Chicago",
    "daily_units": {"temperature_2m_max": "°F", "wind_speed_10m_max": "mp/h"},
    "daily": {"time": [1767247200, 1767333600],
              "temperature_2m_max": [50, null],
              "wind_speed_10m_max": [10],
              "wind_direction_10m_dominant": [270, 400],
              "precipitation_probability_max": [19.5, 101]},
    "hourly_units": {"temperature_2m": "°C", "windspeed_10m": "m/s"},
    "hourly": {"time": [1767247200, "2026-01-01T01:00", "never"],
               "temperature_2m": [null, 99, 1],
               "windspeed_10m": [2],
               "weathercode": [95, 100]}})");
  QCOMPARE(answer.kind, OpenMeteoAnswer::kForecast);
  const OpenMeteoDays& f = answer.forecast;
  QCOMPARE(f.days.size(), std::size_t{2});
  // 1767247200 is 06:00 UTC, which at -18000 seconds is 01:00 on 1 January in the place; the date
  // is taken from that local reading. The second time is 86400 seconds later.
  QCOMPARE(IsoDateText(f.days[0].date), std::string("2026-01-01"));
  QCOMPARE(IsoDateText(f.days[1].date), std::string("2026-01-02"));
  // 50 F is 10 C, and the null beside it leaves the second day's high empty while the day itself
  // is kept.
  QVERIFY(Near(f.days[0].high_c, 10.0));
  QVERIFY(!f.days[1].high_c);
  QVERIFY(Near(f.days[0].wind_kmh, 10 * kKmhPerMph));
  QVERIFY(!f.days[1].wind_kmh);  // the column is short
  QVERIFY(Near(f.days[0].wind_direction_deg, 270.0));
  // 400 is beyond a full circle and is dropped, not wrapped round to 40.
  QVERIFY(!f.days[1].wind_direction_deg);
  // 19.5 is rounded up to 20, as in the weather service's reader, and 101 is left out rather than
  // cut to 100.
  QCOMPARE(f.days[0].precip_chance.value_or(-1), 20);
  QVERIFY(!f.days[1].precip_chance);

  QCOMPARE(f.hours.size(), std::size_t{2});  // "never" is no time
  QCOMPARE(f.hours[0].start, static_cast<std::time_t>(1767247200));
  // A textual hour is local, so 01:00 plus five hours is 06:00 UTC. A numeric time is already an
  // instant and must not be shifted. Both entries name the same moment here, and both are kept.
  QCOMPARE(f.hours[1].start, Utc("2026-01-01T06:00:00Z"));
  QVERIFY(!f.hours[0].temperature_c);
  QVERIFY(!f.hours[1].temperature_c);  // 99 C is no weather
  // 2 m/s * 3.6 = 7.2 km/h.
  QVERIFY(Near(f.hours[0].wind_kmh, 7.2));
  QCOMPARE(f.hours[0].weather_code.value_or(-1), 95);
  QVERIFY(!f.hours[1].weather_code);  // no WMO code
}

void DaysReadersTest::openMeteoErrorsAndMalformed_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<OpenMeteoAnswer>("kind");
  QTest::addColumn<QString>("reason");
  QTest::newRow("the recorded 400")
      << QByteArray::fromStdString(RecordedDays(
             "open-meteo-error-400-temperature_unit-2023-10-25.json"))
      << OpenMeteoAnswer::kError
      << "Cannot initialize TemperatureUnit from invalid String value "
         "asdfsfd for key temperature_unit";
  // An error answer that gives no reason still gets a fixed text, so the reason is not empty for
  // it.
  QTest::newRow("an error without a reason")
      << QByteArray(R"({"error":true})") << OpenMeteoAnswer::kError
      << "an error answer";
  QTest::newRow("empty") << QByteArray() << OpenMeteoAnswer::kMalformed << "";
  QTest::newRow("neither daily nor hourly")
      << QByteArray(R"({"utc_offset_seconds":0,"current":{}})")
      << OpenMeteoAnswer::kMalformed << "";
  // 86400 seconds is a whole day. Such an offset makes the entire answer malformed even though a
  // daily block is there, since every local time would be converted with it.
  QTest::newRow("an offset beyond any zone")
      << QByteArray(R"({"utc_offset_seconds":86400,"daily":{"time":[]}})")
      << OpenMeteoAnswer::kMalformed << "";
  QTest::newRow("a list") << QByteArray("[1]") << OpenMeteoAnswer::kMalformed
                          << "";
}

void DaysReadersTest::openMeteoErrorsAndMalformed() {
  QFETCH(QByteArray, body);
  QFETCH(OpenMeteoAnswer, kind);
  QFETCH(QString, reason);
  const OpenMeteoDaysAnswer answer = ReadOpenMeteoDays(body.toStdString());
  QCOMPARE(answer.kind, kind);
  QCOMPARE(QString::fromStdString(answer.reason), reason);
}

void DaysReadersTest::requestForms_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("remote");
  QTest::addColumn<QString>("place");  // "<none>" for no days request
  QTest::newRow("catalogue city") << "/US/IL/Chicago.html/"
                                  << "days.json"
                                  << "Chicago, Illinois";
  QTest::newRow("without the last slash") << "/US/IL/Chicago.html"
                                          << "days.json"
                                          << "Chicago, Illinois";
  QTest::newRow("a blank as the catalogue writes it")
      << "/US/NE/Broken_Bow.html/"
      << "days.json"
      << "Broken Bow, Nebraska";
  // The slash that ends the path lands after the digits of the query, and the zip code has to be
  // read without it.
  QTest::newRow("zip code") << "/cgi-bin/findweather/getForecast?query=35660/"
                            << "days.json"
                            << "Sheffield, Alabama";
  // The file name is matched without regard to case.
  QTest::newRow("foreign station") << "/global/stations/71122.html/"
                                   << "DAYS.JSON"
                                   << "Banff, Canada";
  QTest::newRow("the conditions request itself") << "/US/IL/"
                                                 << "Chicago.html"
                                                 << "<none>";
  QTest::newRow("another file") << "/US/IL/Chicago.html/"
                                << "zone.html"
                                << "<none>";
  QTest::newRow("no place") << "/"
                            << "days.json"
                            << "<none>";
  QTest::newRow("a path below the page") << "/US/IL/Chicago.html/x/"
                                         << "days.json"
                                         << "<none>";
}

void DaysReadersTest::requestForms() {
  QFETCH(QString, path);
  QFETCH(QString, remote);
  QFETCH(QString, place);
  const auto query = ParseDaysQuery(path.toStdString(), remote.toStdString());
  // A request can be turned away at either step: ParseDaysQuery may not take it for a days
  // request, or FindPlace may know no such place. The rows do not say which, so either passes, and
  // FindPlace is asked only when there is a query.
  if (place == "<none>") {
    QVERIFY(!query || !FindPlace(*query));
    return;
  }
  QVERIFY(query.has_value());
  const auto found = FindPlace(*query);
  QVERIFY(found.has_value());
  QCOMPARE(QString::fromStdString(found->text), place);
}

void DaysReadersTest::theRequestsAsked() {
  QCOMPARE(NwsForecastPath("LWX", 97, 71, false),
           std::string("/gridpoints/LWX/97,71/forecast?units=us"));
  QCOMPARE(NwsForecastPath("LWX", 97, 71, true),
           std::string("/gridpoints/LWX/97,71/forecast/hourly?units=us"));
  // An empty path stands for "no request can be made". It is the answer to an empty office, to one
  // with characters that would alter the path, and to a negative grid coordinate.
  QCOMPARE(NwsForecastPath("", 1, 1, false), std::string());
  QCOMPARE(NwsForecastPath("../x", 1, 1, false), std::string());
  QCOMPARE(NwsForecastPath("LWX", -1, 1, false), std::string());
  const QString open_meteo =
      QString::fromStdString(OpenMeteoDaysPath(38.8951, -77.0364));
  QVERIFY(open_meteo.startsWith(
      "/v1/forecast?latitude=38.8951&longitude=-77.0364&forecast_days=7&"));
  // Neighbouring literals join, so the list has three parts: the daily columns, the hourly columns
  // and the time zone. The order within each part is fixed, but the parts may follow one another
  // in any order.
  for (const char* part :
       {"&daily=weather_code,temperature_2m_max,temperature_2m_min,"
        "precipitation_probability_max,wind_speed_10m_max,"
        "wind_direction_10m_dominant",
        "&hourly=temperature_2m,precipitation_probability,weather_code,"
        "wind_speed_10m,wind_direction_10m",
        "&timezone=auto"}) {
    QVERIFY2(open_meteo.contains(part), part);
  }
}

void DaysReadersTest::civilDates() {
  QCOMPARE(DayNumber({1970, 1, 1}), 0L);
  // Counted from 1 January 1970: thirty years of 365 days and 7 leap days make 10957, then 31 and
  // 29 days for January and February 2000 give 11017.
  QCOMPARE(DayNumber({2000, 3, 1}), 11017L);
  // The round trip covers days before 1970, even years below zero, and the edges around February's
  // end: 59 is 1 March 1970 and 11016 is 29 February 2000.
  for (long n : {-800000L, -1L, 0L, 59L, 11016L, 20000L, 100000L}) {
    QCOMPARE(DayNumber(DateOfDayNumber(n)), n);
  }
  // The outer brackets round CivilDate are needed, because the preprocessor would otherwise split
  // the macro's arguments at the commas inside the braces.
  QCOMPARE(AddDays({2022, 12, 29}, 3), (CivilDate{2023, 1, 1}));
  QCOMPARE(AddDays({2024, 2, 28}, 1), (CivilDate{2024, 2, 29}));
  QVERIFY(ParseIsoDate("2024-02-29").has_value());
  // The parser checks the day against the month's real length, wants two digits for month and day,
  // and accepts nothing after the date.
  QVERIFY(!ParseIsoDate("2023-02-29"));
  QVERIFY(!ParseIsoDate("2023-13-01"));
  QVERIFY(!ParseIsoDate("2023-1-01"));
  QVERIFY(!ParseIsoDate("2023-01-01T00:00"));
  // -12600 seconds is three and a half hours behind. Hours and minutes have to be taken from the
  // magnitude with the sign put in front; rounding the hours downwards would give -04:30.
  QCOMPARE(IsoTextWithOffset({2022, 12, 29}, 8, 22, 0, -12600),
           std::string("2022-12-29T08:22:00-03:30"));
  QCOMPARE(IsoTextWithOffset({2023, 1, 1}, 0, 0, 0, 34200),
           std::string("2023-01-01T00:00:00+09:30"));
}

// The clock against Qt's own zone rules: each hour of a week across the
// Paris switch, a half-hour zone, and a zone the system does not know.
void DaysReadersTest::theZoneClock() {
  {
    const ZoneClock paris("Europe/Paris");
    QCOMPARE(paris.zone(), std::string("Europe/Paris"));
    const QTimeZone qt_paris("Europe/Paris");
    const std::time_t start = Utc("2023-10-25T00:00:00Z");
    // 168 hourly steps take in the change from +02:00 to +01:00 at 01:00 UTC on 29 October. The
    // compared text includes the offset, so the two passes through 02:00 to 03:00 are told apart.
    for (std::time_t t = start; t < start + 7 * 86400; t += 3600) {
      const QDateTime expected = QDateTime::fromSecsSinceEpoch(t, qt_paris);
      QCOMPARE(QString::fromStdString(paris.IsoText(t)),
               expected.toString(Qt::ISODate));
    }
    // 02:00 is passed twice on 29 October: the later; 12:00 once.
    QCOMPARE(paris.WallTime({2023, 10, 29}, 12), Utc("2023-10-29T11:00:00Z"));
    // The day before the change noon is still at +02:00, hence 10:00 UTC. On 26 March summer time
    // has begun before noon, so the offset has to be the one in force at the asked hour;
    // midnight's +01:00 would give 11:00.
    QCOMPARE(paris.WallTime({2023, 10, 28}, 12), Utc("2023-10-28T10:00:00Z"));
    QCOMPARE(paris.WallTime({2023, 3, 26}, 12), Utc("2023-03-26T10:00:00Z"));
  }
  {
    // The check at the end of this test looks for this zone's name with a colon in front, so the
    // two have to be changed together.
    const ZoneClock newfoundland("America/St_Johns");
    const ClockReading r = newfoundland.At(Utc("2022-12-29T15:00:00Z"));
    QCOMPARE(r.date, (CivilDate{2022, 12, 29}));
    // 15:00 UTC less 12600 seconds is 11:30, so the half hour has to show in the minutes.
    QCOMPARE(r.hour, 11);
    QCOMPARE(r.minute, 30);
    QCOMPARE(r.utc_offset_seconds, -12600L);
  }
  {
    const ZoneClock nowhere("Nowhere/Atlantis");
    // An unknown zone falls back to UTC and the clock reports that name, not the one asked for.
    // The offset is written as +00:00, not as Z.
    QCOMPARE(nowhere.zone(), std::string("UTC"));
    QCOMPARE(nowhere.IsoText(Utc("2023-01-01T17:13:08Z")),
             std::string("2023-01-01T17:13:08+00:00"));
  }
  // The process's own zone is back afterwards.
  QVERIFY(std::getenv("TZ") == nullptr ||
          std::string(std::getenv("TZ")) != ":America/St_Johns");
}

// Gives back qExec's result, which is zero when every test passed, for the caller to combine or
// return.
int RunDaysReadersTest(int argc, char** argv) {
  DaysReadersTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "days_readers_test.moc"
