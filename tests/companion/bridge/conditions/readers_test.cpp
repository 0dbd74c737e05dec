// The source readers over the recorded answers as they were found
// (tests/fixtures/bridge/recorded): field names, units, nulls and the
// answers that are not what was asked for.
#include <QRegularExpression>
#include <QtTest>
#include <cmath>
#include <limits>

#include "bridge_test_support.h"
#include "companion/bridge/conditions/metar_reader.h"
#include "companion/bridge/conditions/nws_reader.h"
#include "companion/bridge/conditions/open_meteo_reader.h"
#include "test_suites.h"

namespace bridge = zephlow::companion::bridge;
using zephlow::testing::Recorded;

namespace {

// A missing value is never near anything, so a field the reader left empty fails the check. A NaN
// fails as well, because comparing it gives false.
bool Near(std::optional<double> value, double expected, double within = 1e-6) {
  return value && std::fabs(*value - expected) < within;
}

QString SkyOf(const bridge::Observation& observation) {
  return observation.sky ? QString::fromStdString(SkyText(*observation.sky))
                         : QStringLiteral("<none>");
}

// Bodies a source may send instead of its answer.
const QList<QByteArray>& NotAnswers() {
  // An empty body, wrong kinds of JSON, an object without members, a page of HTML and a recorded
  // answer broken off after 200 bytes. The list is built at the first call and kept, so the
  // recording is read once. The METAR test skips the first two, which are proper answers there.
  static const QList<QByteArray> bodies = {
      "",
      "[]",
      "{}",
      "null",
      "<html><body>An error occurred.</body></html>",
      QByteArray::fromStdString(Recorded("nws-points-30,-85.json")).left(200),
  };
  return bodies;
}

// A member of a JSON text set to `value`: an NWS quantity's value
// ("temperature") or a plain member ("temp").
std::string With(std::string body, const char* member, const char* value) {
  // The text is edited in place instead of being parsed and written again, so that the rest of the
  // recording keeps its exact form. The first pattern looks for an object and, without leaving its
  // braces, for its "value"; the group keeps what stands before the number.
  const QString text = QString::fromStdString(body);
  const QRegularExpression quantity(
      QStringLiteral("(\"%1\":\\s*\\{[^}]*\"value\":\\s*)[^,}\\s]+")
          .arg(QString::fromLatin1(member)));
  QString changed = text;
  // Both patterns hold a single group. Qt takes a second digit into a group number only where that
  // group exists, so "\1" followed by 70 is group one and then 70, not group 17.
  changed.replace(quantity, QStringLiteral("\\1") + QString::fromLatin1(value));
  // The plain form is tried only if the first pattern changed nothing. The new value also decides
  // what is looked for: a quoted one replaces a quoted text, any other a number. A number
  // therefore cannot take the place of a text here; Replaced is used for that.
  if (changed == text) {
    // A plain member: a number, or a text when `value` is one.
    const QString old_value = value[0] == '"' ? QStringLiteral("\"[^\"]*\"")
                                              : QStringLiteral("-?[0-9][^,}\\s]*");
    const QRegularExpression plain(QStringLiteral("(\"%1\":\\s*)%2")
                                       .arg(QString::fromLatin1(member), old_value));
    changed.replace(plain, QStringLiteral("\\1") + QString::fromLatin1(value));
  }
  return changed.toStdString();
}

std::string With(std::string body,
                 std::initializer_list<std::pair<const char*, const char*>>
                     members) {
  for (const auto& [member, value] : members) body = With(body, member, value);
  return body;
}

std::string Replaced(std::string body, const std::string& from,
                     const std::string& to) {
  const std::size_t at = body.find(from);
  if (at != std::string::npos) body.replace(at, from.size(), to);
  return body;
}

// Lets a table row name the field it is about. The temperature is in the unit the source gave,
// Celsius or else Fahrenheit, and a time of 0 counts as none. A name not listed here also gives
// nullopt, which a row expecting no value would accept, so the names in the rows have to match
// these exactly.
std::optional<double> ValueOf(const bridge::Observation& o,
                              const QString& field) {
  if (field == "time") {
    return o.time == 0 ? std::nullopt
                       : std::optional<double>(static_cast<double>(o.time));
  }
  if (field == "temperature") {
    return o.temperature_c ? o.temperature_c : o.temperature_f;
  }
  if (field == "humidity") return o.humidity_percent;
  if (field == "direction") return o.wind_direction_deg;
  if (field == "wind") return o.wind_mph;
  if (field == "pressure") return o.pressure_inhg;
  if (field == "visibility") return o.visibility_miles;
  if (field == "sky") {
    return o.sky ? std::optional<double>(static_cast<int>(o.sky->kind))
                 : std::nullopt;
  }
  return std::nullopt;
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

class ReadersTest : public QObject {
  Q_OBJECT

 private slots:
  void nwsPoint();
  void nwsStationList();
  void nwsObservation();
  void nwsObservationNulls();
  void nwsNotAnswers();
  void metar2025();
  void metar2023WithNulls();
  void metarNoReportAndNotAnswers();
  void metarVisibility_data();
  void metarVisibility();
  void openMeteoFahrenheit();
  void openMeteoCelsiusAndUnixTime();
  void openMeteoNotAnswers();
  void numbersOutOfRange_data();
  void numbersOutOfRange();
  void pointNumbersOutOfRange();
  void requestPaths();
};

void ReadersTest::nwsPoint() {
  const auto facts = bridge::ParsePoint(Recorded("nws-points-30,-85.json"));
  QVERIFY(facts.has_value());
  QCOMPARE(facts->stations_path, std::string("/gridpoints/TAE/58,65/stations"));
  QCOMPARE(facts->time_zone, std::string("America/New_York"));
  QCOMPARE(facts->forecast_zone, std::string("FLZ015"));
  QCOMPARE(facts->county, std::string("FLC037"));
  QCOMPARE(facts->cwa, std::string("TAE"));
  QCOMPARE(facts->grid_id, std::string("TAE"));
  QCOMPARE(facts->grid_x, 58);
  QCOMPARE(facts->grid_y, 65);
  QCOMPARE(facts->radar_station, std::string("KTLH"));
  QVERIFY(facts->covered);

  // A point without a station list is known but has no observations.
  std::string body = Recorded("nws-points-30,-85.json");
  const std::string list =
      "\"https://api.weather.gov/gridpoints/TAE/58,65/stations\"";
  // The quotes belong to the searched text, so what remains is a JSON null and not the text
  // "null". If the recording no longer held this address, find would give npos and replace would
  // throw.
  body.replace(body.find(list), list.size(), "null");
  const auto bare = bridge::ParsePoint(body);
  QVERIFY(bare.has_value());
  QVERIFY(!bare->covered);
  QCOMPARE(bare->time_zone, std::string("America/New_York"));
}

void ReadersTest::nwsStationList() {
  const std::string body = Recorded("nws-gridpoints-stations-near-KCMH.json");
  const auto ids = bridge::ParseStationList(body, 5);
  QVERIFY(ids.has_value());
  // The stations come out in a fixed order with KCMH first, and the second argument is an upper
  // limit: 5 stops the list early, while 100 gives 41.
  QCOMPARE(*ids,
           (std::vector<std::string>{"KCMH", "KOSU", "KTZR", "KLCK", "KDLZ"}));
  QCOMPARE(bridge::ParseStationList(body, 100)->size(), std::size_t{41});
  // An identifier that could change a path is left out.
  const auto odd = bridge::ParseStationList(
      R"({"observationStations": ["https://x/stations/K%2F..", "https://x/stations/KORD", 7]})",
      5);
  QCOMPARE(*odd, std::vector<std::string>{"KORD"});
}

void ReadersTest::nwsObservation() {
  const auto o = bridge::ParseNwsObservation(
      Recorded("nws-observations-latest-KFLL.json"));
  QVERIFY(o.has_value());
  QCOMPARE(static_cast<qint64>(o->time), Q_INT64_C(1646265180));
  QVERIFY(Near(o->temperature_c, 22.8));
  // The figure stays in the source's unit and the other one stays empty, so that TemperatureText
  // can round each from the original.
  QVERIFY(!o->temperature_f.has_value());
  QVERIFY(Near(o->humidity_percent, 75.770935807607));
  QVERIFY(Near(o->wind_direction_deg, 20));
  QVERIFY(Near(o->wind_mph, 7.56 * 0.621371));
  QVERIFY(Near(o->pressure_inhg, 101860 / 3386.39));  // barometricPressure
  QVERIFY(Near(o->visibility_miles, 16090 / 1609.344));
  QCOMPARE(SkyOf(*o), QStringLiteral("Mostly Cloudy"));
}

void ReadersTest::nwsObservationNulls() {
  // The edits pile up in one body, so the second parse below still has the nulls of the first.
  // Each text has to match the recording to the last digit; one that is not found is a failure,
  // though QVERIFY then leaves only the lambda.
  std::string body = Recorded("nws-observations-latest-KFLL.json");
  auto replace = [&body](const std::string& from, const std::string& to) {
    const std::size_t at = body.find(from);
    QVERIFY(at != std::string::npos);
    body.replace(at, from.size(), to);
  };
  // No humidity: worked out from temperature and dew point. No pressure at
  // the station: the sea-level one. No words: the cloud layers.
  replace("\"value\": 75.770935807607003", "\"value\": null");
  replace("\"value\": 101860", "\"value\": null");
  replace("\"textDescription\": \"Mostly Cloudy\"",
          "\"textDescription\": \"\"");
  replace("\"value\": 7.5599999999999996", "\"value\": null");
  auto o = bridge::ParseNwsObservation(body);
  QVERIFY(o.has_value());
  QVERIFY(Near(o->humidity_percent, 75.7, 0.1));
  QVERIFY(Near(o->pressure_inhg, 101870 / 3386.39));
  QCOMPARE(SkyOf(*o), QStringLiteral("Mostly Cloudy"));  // FEW and BKN
  QVERIFY(!o->wind_mph.has_value());

  // A unit the reader does not know is no value, not a wrong one.
  replace("\"unitCode\": \"wmoUnit:degC\",\n            \"value\": 22.8",
          "\"unitCode\": \"wmoUnit:K\",\n            \"value\": 22.8");
  // The text replaced above spans the unit and the value, since another quantity may use the same
  // unit and only the temperature is to change. 22.8 read as kelvin would be about -250 C; the
  // value is dropped instead.
  o = bridge::ParseNwsObservation(body);
  QVERIFY(o.has_value());
  QVERIFY(!o->HasTemperature());
}

void ReadersTest::nwsNotAnswers() {
  for (const QByteArray& body : NotAnswers()) {
    QVERIFY2(!bridge::ParseNwsObservation(body.toStdString()),
             body.constData());
    QVERIFY2(!bridge::ParsePoint(body.toStdString()), body.constData());
    QVERIFY2(!bridge::ParseStationList(body.toStdString(), 5),
             body.constData());
  }
  // The service's own error bodies.
  const std::string problem =
      R"({"correlationId": "23a051dd", "title": "Unexpected Problem", "status": 500})";
  QVERIFY(!bridge::ParseNwsObservation(problem));
  QVERIFY(!bridge::ParsePoint(problem));
}

void ReadersTest::metar2025() {
  bridge::Observation o;
  QCOMPARE(bridge::ParseMetar(Recorded("aviationweather-metar-KTYS.json"), &o),
           bridge::MetarAnswer::kReport);
  QCOMPARE(static_cast<qint64>(o.time), Q_INT64_C(1768431180));
  QVERIFY(Near(o.temperature_c, 6.7));
  QVERIFY(Near(o.humidity_percent, 82.3259, 0.001));
  QVERIFY(Near(o.wind_direction_deg, 210));
  QVERIFY(Near(o.wind_mph, 12 * 1.15078));
  // 1005.2 hPa is 29.68 inches, the same figure as the A2968 of the report. 12 knots make 13.8
  // mph.
  QVERIFY(Near(o.pressure_inhg, 1005.2 / 33.8639));  // A2968
  QVERIFY(Near(o.visibility_miles, 10));             // "10+"
  QCOMPARE(SkyOf(o), QStringLiteral("Overcast"));    // BKN026 OVC034
  QCOMPARE(o.source, std::string("metar KTYS"));
}

void ReadersTest::metar2023WithNulls() {
  bridge::Observation o;
  QCOMPARE(bridge::ParseMetar(
               Recorded("aviationweather-metar-LEJR-2023-format.json"), &o),
           bridge::MetarAnswer::kReport);
  QCOMPARE(static_cast<qint64>(o.time), Q_INT64_C(1698420600));
  QVERIFY(Near(o.temperature_c, 22));
  QVERIFY(Near(o.wind_mph, 11 * 1.15078));
  QVERIFY(Near(o.pressure_inhg, 1015 / 33.8639));
  QVERIFY(Near(o.visibility_miles, 6));                // "6+"
  QCOMPARE(SkyOf(o), QStringLiteral("Mostly Clear"));  // wxString null, FEW

  // Weather and a variable wind.
  std::string body = Recorded("aviationweather-metar-LEJR-2023-format.json");
  body.replace(body.find("\"wxString\":null"), 15, "\"wxString\":\"-SHRA BR\"");
  body.replace(body.find("\"wdir\":240"), 10, "\"wdir\":\"VRB\"");
  // The same observation is passed again with the first report still in it. The missing direction
  // shows that ParseMetar does not leave the old 240 behind. In the sky text the rain goes before
  // both the mist and the cloud layer.
  QCOMPARE(bridge::ParseMetar(body, &o), bridge::MetarAnswer::kReport);
  QCOMPARE(SkyOf(o), QStringLiteral("Light Rain Showers"));
  QVERIFY(o.wind_variable);
  QVERIFY(!o.wind_direction_deg.has_value());
}

void ReadersTest::metarNoReportAndNotAnswers() {
  bridge::Observation o;
  // No report and a broken answer are kept apart: an empty array, or a body of nothing but white
  // space, means that the station has no report. The bodies in the loop and an array holding a
  // bare number are malformed.
  QCOMPARE(bridge::ParseMetar("[]", &o), bridge::MetarAnswer::kNoReport);
  QCOMPARE(bridge::ParseMetar(" [ ] \n", &o), bridge::MetarAnswer::kNoReport);
  // What the service sends for a station that no longer reports.
  QCOMPARE(bridge::ParseMetar("", &o), bridge::MetarAnswer::kNoReport);
  QCOMPARE(bridge::ParseMetar("\r\n", &o), bridge::MetarAnswer::kNoReport);
  for (const QByteArray& body : NotAnswers()) {
    if (body.isEmpty() || body.trimmed() == "[]") continue;
    QVERIFY2(bridge::ParseMetar(body.toStdString(), &o) ==
                 bridge::MetarAnswer::kMalformed,
             body.constData());
  }
  QCOMPARE(bridge::ParseMetar("[7]", &o), bridge::MetarAnswer::kMalformed);
}

void ReadersTest::metarVisibility_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("miles");  // -1: none
  QTest::newRow("ten or more") << "10+" << 10.0;
  QTest::newRow("six or more") << "6+" << 6.0;
  QTest::newRow("a fraction") << "1/2" << 0.5;
  QTest::newRow("a mixed number") << "1 1/2" << 1.5;
  // The "M" for less than and the "+" for or more are dropped, and the figure itself is kept:
  // "M1/4" is 0.25 and "10+" is 10. A division by zero gives no value instead of infinity.
  QTest::newRow("less than") << "M1/4" << 0.25;
  QTest::newRow("a number") << "3" << 3.0;
  QTest::newRow("nothing") << "" << -1.0;
  QTest::newRow("not a figure") << "far" << -1.0;
  QTest::newRow("a zero fraction") << "1/0" << -1.0;
}

void ReadersTest::metarVisibility() {
  QFETCH(QString, text);
  QFETCH(double, miles);
  const auto parsed = bridge::MetarVisibilityMiles(text.toStdString());
  QCOMPARE(parsed.value_or(-1.0), miles);
}

void ReadersTest::openMeteoFahrenheit() {
  const auto o = bridge::ParseOpenMeteoCurrent(
      Recorded("open-meteo-current-fahrenheit-mph-chicago.json"));
  QVERIFY(o.has_value());
  // "2026-01-14T21:00" local at -21600 s.
  QCOMPARE(static_cast<qint64>(o->time), Q_INT64_C(1768446000));
  QVERIFY(Near(o->temperature_f, 17.5));
  QVERIFY(!o->temperature_c.has_value());
  QVERIFY(Near(o->humidity_percent, 64));
  QVERIFY(Near(o->wind_mph, 13.6));  // "mp/h"
  QVERIFY(Near(o->wind_direction_deg, 319));
  QVERIFY(!o->pressure_inhg.has_value());           // only the surface pressure
  QCOMPARE(SkyOf(*o), QStringLiteral("Overcast"));  // code 3
}

void ReadersTest::openMeteoCelsiusAndUnixTime() {
  auto o = bridge::ParseOpenMeteoCurrent(
      Recorded("open-meteo-current-daily-sunrise-london.json"));
  QVERIFY(o.has_value());
  QVERIFY(Near(o->temperature_c, 7.9));
  QVERIFY(Near(o->wind_mph, 13.7 * 0.621371));  // "km/h"
  QVERIFY(!o->humidity_percent.has_value());
  QCOMPARE(SkyOf(*o), QStringLiteral("Mostly Clear"));

  o = bridge::ParseOpenMeteoCurrent(
      Recorded("open-meteo-current-visibility-undefined-meteofrance.json"));
  QVERIFY(o.has_value());
  QCOMPARE(static_cast<qint64>(o->time), Q_INT64_C(1791540000));
  QVERIFY(Near(o->temperature_c, 12.7));
  QVERIFY(!o->visibility_miles.has_value());  // "undefined", null
}

void ReadersTest::openMeteoNotAnswers() {
  for (const QByteArray& body : NotAnswers()) {
    QVERIFY2(!bridge::ParseOpenMeteoCurrent(body.toStdString()),
             body.constData());
  }
  QVERIFY(!bridge::ParseOpenMeteoCurrent(
      R"({"error":true,"reason":"Daily API request limit exceeded"})"));
}

void ReadersTest::numbersOutOfRange_data() {
  QTest::addColumn<QString>("reader");
  QTest::addColumn<QByteArray>("body");
  QTest::addColumn<QString>("field");
  QTest::addColumn<double>("value");  // kNone: missing
  QTest::addColumn<double>("within");
  // Streams the cells in the order of the columns above, which the types alone would not fully
  // guard, since reader and field are both texts and the last two both numbers. The narrow default
  // tolerance is widened only where the expected figure is itself rounded.
  const auto row = [](const char* name, const char* reader,
                      const std::string& body, const char* field, double value,
                      double within = 1e-9) {
    QTest::newRow(name) << reader << QByteArray::fromStdString(body) << field
                        << value << within;
  };
  const std::string nws = Recorded("nws-observations-latest-KFLL.json");
  const std::string metar = Recorded("aviationweather-metar-KTYS.json");
  const std::string om =
      Recorded("open-meteo-current-fahrenheit-mph-chicago.json");
  // Values at the ends of their ranges are values; past them, none.
  row("nws temperature 1e300", "nws", With(nws, "temperature", "1e300"),
      "temperature", kNone);
  row("nws temperature -1e300", "nws", With(nws, "temperature", "-1e300"),
      "temperature", kNone);
  // Both ends belong to the range of -100 C to 70 C. The Open-Meteo rows test the same upper end
  // in Fahrenheit: 70 * 1.8 + 32 is 158.
  row("nws temperature 70 C", "nws", With(nws, "temperature", "70"),
      "temperature", 70);
  row("nws temperature 70.1 C", "nws", With(nws, "temperature", "70.1"),
      "temperature", kNone);
  row("nws temperature -100 C", "nws", With(nws, "temperature", "-100"),
      "temperature", -100);
  // 540 km/h is about 335.5 mph. The knots rows further down straddle the same limit: 291 kt is
  // 334.9 mph and still a value, 292 kt is 336.0 and none.
  row("nws wind 540 km/h", "nws", With(nws, "windSpeed", "540"), "wind",
      540 * 0.621371);
  row("nws wind 540.1 km/h", "nws", With(nws, "windSpeed", "540.1"), "wind",
      kNone);
  // In m/s, where a conversion would keep it finite.
  row("nws wind 1e300 m/s", "nws",
      QString::fromStdString(With(nws, "windSpeed", "1e300"))
          .replace("wmoUnit:km_h-1", "wmoUnit:m_s-1")
          .toStdString(),
      "wind", kNone);
  row("nws direction 360", "nws", With(nws, "windDirection", "360"),
      "direction", 360);
  row("nws direction 361", "nws", With(nws, "windDirection", "361"),
      "direction", kNone);
  // The station's pressure past the range: the sea level's.
  row("nws pressure 799.99 hPa", "nws",
      With(nws, "barometricPressure", "79999"), "pressure", 101870 / 3386.39);
  row("nws both pressures 1e300", "nws",
      With(nws, {{"barometricPressure", "1e300"},
                 {"seaLevelPressure", "1e300"}}),
      "pressure", kNone);
  row("nws pressure 1100 hPa", "nws",
      With(nws, "barometricPressure", "110000"), "pressure", 110000 / 3386.39);
  row("nws visibility 200 km", "nws", With(nws, "visibility", "200000"),
      "visibility", 200000 / 1609.344);
  row("nws visibility 200.001 km", "nws", With(nws, "visibility", "200001"),
      "visibility", kNone);
  row("nws visibility -0.0", "nws", With(nws, "visibility", "-0.0"),
      "visibility", 0);
  // A humidity past 100% is none; the dew point then gives it.
  row("nws humidity 100.5%", "nws", With(nws, "relativeHumidity", "100.5"),
      "humidity", 75.7, 0.1);
  // Without the dew point the humidity cannot be worked out either, so this row spoils both. With
  // the dew point intact, the row above gets 75.7% instead of nothing.
  row("nws humidity and dew point 1e300", "nws",
      With(nws, {{"relativeHumidity", "1e300"}, {"dewpoint", "1e300"}}),
      "humidity", kNone);

  row("metar temperature 1e300", "metar", With(metar, "temp", "1e300"),
      "temperature", kNone);
  // 22:53 UTC gives way to 23:00, 420 seconds later: an unusable observation time falls back to
  // the report's time instead of leaving none.
  row("metar time 1e300: the report time", "metar",
      With(metar, "obsTime", "1e300"), "time", 1768431600);
  row("metar altimeter 1e300", "metar", With(metar, "altim", "1e300"),
      "pressure", kNone);
  // The recording has the visibility as a text, and With would look for a number to put 1e300
  // over, so the whole member is replaced.
  row("metar visibility 1e300", "metar",
      Replaced(metar, "\"visib\":\"10+\"", "\"visib\":1e300"), "visibility",
      kNone);
  row("metar visibility -0", "metar", With(metar, "visib", "\"-0\""),
      "visibility", 0);
  row("metar wind 291 kt", "metar", With(metar, "wspd", "291"), "wind",
      291 * 1.15078);
  row("metar wind 292 kt", "metar", With(metar, "wspd", "292"), "wind", kNone);

  // The time in this recording is local and has no zone of its own, so without a usable offset it
  // cannot be turned into UTC and is left out.
  row("open-meteo offset 1e300: no time", "open-meteo",
      With(om, "utc_offset_seconds", "1e300"), "time", kNone);
  row("open-meteo time 1e300", "open-meteo",
      Replaced(om, "\"time\":\"2026-01-14T21:00\"", "\"time\":1e300"), "time",
      kNone);
  // 1e300 does not fit an integer, so the range has to be tested before the code is converted; in
  // C++ such a conversion is undefined.
  row("open-meteo weather code 1e300", "open-meteo",
      With(om, "weather_code", "1e300"), "sky", kNone);
  row("open-meteo weather code 100", "open-meteo",
      With(om, "weather_code", "100"), "sky", kNone);
  row("open-meteo 158 F", "open-meteo", With(om, "temperature_2m", "158"),
      "temperature", 158);
  row("open-meteo 158.5 F", "open-meteo", With(om, "temperature_2m", "158.5"),
      "temperature", kNone);
  row("open-meteo wind 1e300", "open-meteo",
      With(om, "wind_speed_10m", "1e300"), "wind", kNone);
  row("open-meteo humidity 1e300", "open-meteo",
      With(om, "relative_humidity_2m", "1e300"), "humidity", kNone);
}

void ReadersTest::numbersOutOfRange() {
  QFETCH(QString, reader);
  QFETCH(QByteArray, body);
  QFETCH(QString, field);
  QFETCH(double, value);
  QFETCH(double, within);
  std::optional<bridge::Observation> o;
  if (reader == "nws") {
    o = bridge::ParseNwsObservation(body.toStdString());
  } else if (reader == "metar") {
    bridge::Observation report;
    // One bad number must not cost the whole report: the answer is still kReport, and for the
    // other two readers the check below asks for an observation just the same.
    QCOMPARE(bridge::ParseMetar(body.toStdString(), &report),
             bridge::MetarAnswer::kReport);
    o = report;
  } else {
    o = bridge::ParseOpenMeteoCurrent(body.toStdString());
  }
  QVERIFY(o.has_value());
  const std::optional<double> got = ValueOf(*o, field);
  if (std::isnan(value)) {
    QVERIFY2(!got.has_value(), qPrintable(QString::number(got.value_or(0))));
  } else {
    QVERIFY2(Near(got, value, within),
             qPrintable(QString::number(got.value_or(kNone), 'g', 12)));
    // Near accepts -0.0 where 0 is expected, since the two compare equal. The sign bit tells them
    // apart; it is allowed only on a figure other than zero.
    QVERIFY(!std::signbit(*got) || *got != 0);  // no -0
  }
}

void ReadersTest::pointNumbersOutOfRange() {
  std::string body = Recorded("nws-points-30,-85.json");
  body = With(With(body, "gridX", "1e300"), "gridY", "-1e300");
  const auto facts = bridge::ParsePoint(body);
  QVERIFY(facts.has_value());
  // A grid number out of range becomes 0 and the rest of the point stays usable.
  QCOMPARE(facts->grid_x, 0);
  QCOMPARE(facts->grid_y, 0);
  // A station list's address that climbs out of the service's base is no
  // address: the point has no stations then.
  body = Recorded("nws-points-30,-85.json");
  const std::string list =
      "\"https://api.weather.gov/gridpoints/TAE/58,65/stations\"";
  body.replace(body.find(list), list.size(),
               "\"https://api.weather.gov/gridpoints/../../../x\"");
  const auto escaped = bridge::ParsePoint(body);
  QVERIFY(escaped.has_value());
  // The address is refused as a whole and not cut at the dots. The point itself still parses, with
  // an empty path and, as for the null list in nwsPoint, with covered false.
  QCOMPARE(escaped->stations_path, std::string());
  QVERIFY(!escaped->covered);
}

void ReadersTest::requestPaths() {
  QCOMPARE(bridge::PointPath(30, -85), std::string("/points/30,-85"));
  QCOMPARE(bridge::PointPath(41.85, -87.65),
           std::string("/points/41.85,-87.65"));
  // Coordinates keep at most four decimals and no closing zeros: 34.757849 becomes 34.7578.
  // -0.00001 rounds to zero and must not come out as "-0".
  QCOMPARE(bridge::PointPath(34.757849, -0.00001),
           std::string("/points/34.7578,0"));
  QCOMPARE(bridge::LatestObservationPath("KMDW"),
           std::string("/stations/KMDW/observations/latest"));
  QCOMPARE(bridge::MetarPath("CWBA"),
           std::string("/api/data/metar?ids=CWBA&format=json"));
  // An identifier of three characters is too short, and one with "&" is refused because that would
  // start a new parameter in the path MetarPath builds.
  QVERIFY(bridge::IsIcaoId("CWBA"));
  QVERIFY(!bridge::IsIcaoId("CWB"));
  QVERIFY(!bridge::IsIcaoId("CW&A"));
  const std::string forecast = bridge::OpenMeteoCurrentPath(51.4833, -0.45);
  QVERIFY(forecast.rfind("/v1/forecast?latitude=51.4833&longitude=-0.45&", 0) ==
          0);
  QVERIFY(forecast.find("temperature_unit=fahrenheit") != std::string::npos);
  QVERIFY(forecast.find("timeformat=unixtime") != std::string::npos);
}

int RunReadersTest(int argc, char** argv) {
  ReadersTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "readers_test.moc"
