// The value texts and the place's clock: units, rounding, compass points,
// calm and variable wind, the zone abbreviations, and the source times.
#include "companion/bridge/conditions/conditions_values.h"

#include <QtTest>

#include "companion/bridge/local_time.h"
#include "companion/bridge/conditions/observation.h"
#include "test_suites.h"

namespace bridge = zephlow::companion::bridge;

namespace {

// Table columns hold plain doubles, so a missing figure travels as kNone, a NaN, and becomes
// nullopt here just before the call. The test has to be isnan, since NaN compares unequal even to
// itself.
std::optional<double> Opt(double value) {
  return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

}  // namespace

// The suite has to be started through RunConditionsValuesTest: localMoments checks at its end that
// TZ still holds the zone set there.
class ConditionsValuesTest : public QObject {
  Q_OBJECT

 private slots:
  void temperature_data();
  void temperature();
  void humidity();
  void compassPoints_data();
  void compassPoints();
  void wind_data();
  void wind();
  void pressureAndVisibility();
  void eventTimes();
  void relativeHumidity();
  void zoneLabels_data();
  void zoneLabels();
  void localMoments_data();
  void localMoments();
  void zoneNamesFromOutside();
  void isoTimes_data();
  void isoTimes();
};

void ConditionsValuesTest::temperature_data() {
  QTest::addColumn<double>("celsius");
  QTest::addColumn<double>("fahrenheit");
  QTest::addColumn<QString>("text");
  QTest::newRow("the service's 22.8 C")
      << 22.800000000000001 << kNone << "73 F (23 C)";
  QTest::newRow("below freezing") << -3.9 << kNone << "25 F (-4 C)";
  // -0.3 C is 31.46 F, shown as 31; converting the rounded 0 C would give 32. The Celsius figure
  // rounds to negative zero, which must lose its sign before it is printed.
  QTest::newRow("no minus zero") << -0.3 << kNone << "31 F (0 C)";
  QTest::newRow("cold enough for both") << -40.0 << kNone << "-40 F (-40 C)";
  // Each figure rounds from the source's own: 17.5 F is 18 F, not the
  // 17 a round trip through Celsius would give.
  QTest::newRow("Fahrenheit from the source") << kNone << 17.5 << "18 F (-8 C)";
  QTest::newRow("none") << kNone << kNone << "n/a";
  // A figure beyond any integer is no temperature, never a converted one.
  QTest::newRow("1e300 C") << 1e300 << kNone << "n/a";
  QTest::newRow("-1e300 F") << kNone << -1e300 << "n/a";
}

void ConditionsValuesTest::temperature() {
  QFETCH(double, celsius);
  QFETCH(double, fahrenheit);
  QFETCH(QString, text);
  QCOMPARE(QString::fromStdString(
               bridge::TemperatureText(Opt(celsius), Opt(fahrenheit))),
           text);
}

void ConditionsValuesTest::humidity() {
  QCOMPARE(bridge::HumidityText(75.770935807607003), std::string("76%"));
  QCOMPARE(bridge::HumidityText(100.4), std::string("100%"));
  QCOMPARE(bridge::HumidityText(104.0), std::string("100%"));
  QCOMPARE(bridge::HumidityText(-2.0), std::string("0%"));
  QCOMPARE(bridge::HumidityText(std::nullopt), std::string("n/a"));
}

void ConditionsValuesTest::compassPoints_data() {
  QTest::addColumn<double>("degrees");
  QTest::addColumn<QString>("point");
  // Sixteen points share the circle, so each covers 22.5 degrees around its centre and north runs
  // from 348.75 up to, but not including, 11.25. An angle on a border belongs to the next point
  // clockwise. Angles outside 0 to 360 are brought back first: 725 becomes 5 and -10 becomes 350,
  // both north.
  const QList<QPair<double, const char*>> rows = {
      {0, "N"},      {11.2, "N"},  {11.25, "NNE"}, {20, "NNE"}, {45, "NE"},
      {90, "E"},     {210, "SSW"}, {290, "WNW"},   {319, "NW"}, {348.74, "NNW"},
      {348.75, "N"}, {360, "N"},   {-10, "N"},     {725, "N"}};
  for (const auto& [degrees, point] : rows) {
    QTest::newRow(qPrintable(QString::number(degrees))) << degrees << point;
  }
}

void ConditionsValuesTest::compassPoints() {
  QFETCH(double, degrees);
  QFETCH(QString, point);
  QCOMPARE(QString::fromStdString(bridge::CompassPoint(degrees)), point);
}

void ConditionsValuesTest::wind_data() {
  QTest::addColumn<double>("direction");
  QTest::addColumn<bool>("variable");
  QTest::addColumn<double>("mph");
  QTest::addColumn<QString>("text");
  QTest::newRow("from the north-west")
      << 315.0 << false << 12.4 << "NW at 12 mph";
  // The speed alone decides this: 0.49 rounds to nothing, so the direction is left out although
  // one is given.
  QTest::newRow("calm below half a mile an hour")
      << 0.0 << false << 0.49 << "Calm";
  QTest::newRow("variable") << kNone << true << 3.45 << "VAR at 3 mph";
  QTest::newRow("no direction given")
      << kNone << false << 8.0 << "VAR at 8 mph";
  QTest::newRow("no speed") << 200.0 << false << kNone << "n/a";
  QTest::newRow("a speed beyond any integer")
      << 200.0 << false << 1e300 << "n/a";
}

void ConditionsValuesTest::wind() {
  QFETCH(double, direction);
  QFETCH(bool, variable);
  QFETCH(double, mph);
  QFETCH(QString, text);
  const std::string wind = bridge::WindText(Opt(direction), variable, Opt(mph));
  QCOMPARE(QString::fromStdString(wind), text);
  // Zephlow's wind chill takes the speed's digits from the first nine
  // characters.
  if (wind.find(" at ") != std::string::npos) {
    // The longest compass point has three letters and " at " takes four more, so two places are
    // left for digits within the nine. "Calm" and "n/a" hold no " at " and are passed over.
    const std::string first_nine = wind.substr(0, 9);
    QVERIFY(first_nine.find_first_of("0123456789") != std::string::npos);
  }
}

void ConditionsValuesTest::pressureAndVisibility() {
  QCOMPARE(bridge::PressureText(101860 / bridge::kPascalPerInHg),
           std::string("30.08 in"));
  QCOMPARE(bridge::PressureText(std::nullopt), std::string("n/a"));
  // 16090 m is the "10 SM" report.
  QCOMPARE(bridge::VisibilityText(16090 / bridge::kMetresPerMile),
           std::string("10 miles"));
  // 4020 m is 2.498 miles and 402 m is 0.2498, so short distances keep decimals after rounding and
  // come out as 2.5 and 0.25. The 24.6 miles further down become a whole number.
  QCOMPARE(bridge::VisibilityText(4020 / bridge::kMetresPerMile),
           std::string("2.5 miles"));
  QCOMPARE(bridge::VisibilityText(402 / bridge::kMetresPerMile),
           std::string("0.25 miles"));
  QCOMPARE(bridge::VisibilityText(1.0), std::string("1 mile"));
  QCOMPARE(bridge::VisibilityText(24.6), std::string("25 miles"));
  QCOMPARE(bridge::VisibilityText(std::nullopt), std::string("n/a"));
  // No "-0", and no figure beyond any integer.
  QCOMPARE(bridge::VisibilityText(-0.0), std::string("0 miles"));
  QCOMPARE(bridge::VisibilityText(0.001), std::string("0 miles"));
  QCOMPARE(bridge::VisibilityText(1e300), std::string("n/a"));
  QCOMPARE(bridge::PressureText(1e300), std::string("n/a"));
}

void ConditionsValuesTest::eventTimes() {
  // Times are minutes since local midnight: 22 * 60 + 48 is 1368, shown as 10:48 PM. 0 is 12:00 AM
  // and 721 is 12:01 PM. The last valid minute is 1439, so 1440 gives "n/a" instead of wrapping to
  // midnight.
  QCOMPARE(bridge::EventTimeText(5 * 60 + 15, "CDT"),
           std::string("5:15 AM (CDT)"));
  QCOMPARE(bridge::EventTimeText(22 * 60 + 48, "CDT"),
           std::string("10:48 PM (CDT)"));
  QCOMPARE(bridge::EventTimeText(0, "GMT"), std::string("12:00 AM (GMT)"));
  QCOMPARE(bridge::EventTimeText(12 * 60 + 1, "GMT"),
           std::string("12:01 PM (GMT)"));
  QCOMPARE(bridge::EventTimeText(std::nullopt, "GMT"), std::string("n/a"));
  QCOMPARE(bridge::EventTimeText(1440, "GMT"), std::string("n/a"));
  QCOMPARE(bridge::DateText(1998, 6, 12), std::string("June 12, 1998"));
}

void ConditionsValuesTest::relativeHumidity() {
  // The Magnus form (17.625, 243.04), worked out apart from the code.
  QVERIFY(std::fabs(bridge::RelativeHumidity(6.7, 3.9) - 82.3259) < 0.001);
  QVERIFY(std::fabs(bridge::RelativeHumidity(22, 13) - 56.6597) < 0.001);
  QCOMPARE(bridge::RelativeHumidity(30, 30), 100.0);
  // From a report: a dew point rounded just above the temperature is
  // saturation; one far above it (garbage, or -100 C under 70 C) none.
  QVERIFY(std::fabs(*bridge::HumidityFromDewPoint(6.7, 3.9) - 82.3259) < 0.001);
  // A dew point half a degree above the temperature counts as saturation, while 1.1 degrees above
  // is rejected. The temperature comes first in these calls; exchanged, 6.7 and 3.9 would be a dew
  // point too far above.
  QCOMPARE(bridge::HumidityFromDewPoint(-5, -4.5), std::optional<double>(100.0));
  QCOMPARE(bridge::HumidityFromDewPoint(-5, -3.9), std::nullopt);
  QCOMPARE(bridge::HumidityFromDewPoint(-100, 70), std::nullopt);
}

// Some zones have an offset for an abbreviation. The label then puts UTC before it, drops the
// leading zero of the hour and adds minutes only where there are any, so "-05" becomes "UTC-5" and
// "+0530" becomes "UTC+5:30". A zero offset and an empty abbreviation both give plain "UTC".
void ConditionsValuesTest::zoneLabels_data() {
  QTest::addColumn<QString>("abbreviation");
  QTest::addColumn<QString>("label");
  QTest::newRow("letters") << "CDT"
                           << "CDT";
  QTest::newRow("Lima's numeric zone") << "-05"
                                       << "UTC-5";
  QTest::newRow("half hours") << "+0530"
                              << "UTC+5:30";
  QTest::newRow("UTC itself") << "+00"
                              << "UTC";
  QTest::newRow("none") << ""
                        << "UTC";
}

void ConditionsValuesTest::zoneLabels() {
  QFETCH(QString, abbreviation);
  QFETCH(QString, label);
  QCOMPARE(
      QString::fromStdString(bridge::ZoneLabel(abbreviation.toStdString())),
      label);
}

void ConditionsValuesTest::localMoments_data() {
  QTest::addColumn<qint64>("when");
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("clock");  // "YYYY-MM-DD HH:MM ZONE offset"
  // 2022-03-02T23:53:00Z, the KFLL observation.
  QTest::newRow("winter in Chicago")
      << Q_INT64_C(1646265180) << "America/Chicago"
      << "2022-03-02 17:53 CST -21600";
  // 2026-07-01T12:00:00Z.
  QTest::newRow("summer in Chicago")
      << Q_INT64_C(1782907200) << "America/Chicago"
      << "2026-07-01 07:00 CDT -18000";
  QTest::newRow("summer in London") << Q_INT64_C(1782907200) << "Europe/London"
                                    << "2026-07-01 13:00 BST 3600";
  QTest::newRow("a zone without letters")
      << Q_INT64_C(1782907200) << "America/Lima"
      << "2026-07-01 07:00 UTC-5 -18000";
  // 23:53 UTC plus one hour is 00:53, so the day has to move to the 3rd along with the hour.
  QTest::newRow("the next day in Paris")
      << Q_INT64_C(1646265180) << "Europe/Paris"
      << "2022-03-03 00:53 CET 3600";
}

void ConditionsValuesTest::localMoments() {
  QFETCH(qint64, when);
  QFETCH(QString, zone);
  QFETCH(QString, clock);
  const auto moment =
      bridge::LocalMomentAt(static_cast<std::time_t>(when), zone.toStdString());
  QVERIFY(moment.has_value());
  QCOMPARE(QString::asprintf("%04d-%02d-%02d %02d:%02d %s %ld", moment->year,
                             moment->month, moment->day, moment->hour,
                             moment->minute, moment->zone.c_str(),
                             moment->utc_offset_seconds),
           clock);
  // The process's own zone is left as it was.
  QCOMPARE(qgetenv("TZ"), QByteArray("Europe/Berlin"));
}

void ConditionsValuesTest::zoneNamesFromOutside() {
  QVERIFY(bridge::IsKnownTimeZone("America/Chicago"));
  QVERIFY(bridge::IsKnownTimeZone("UTC"));
  // Besides names that do not exist, the list holds an absolute path, a directory of zones, a
  // trailing line break and a path with ".." that would end at a real zone. LocalMomentAt has to
  // refuse them as well; the C library commonly treats an unknown zone as UTC, which would look
  // like a valid answer.
  for (const char* name :
       {"", "Nowhere/Else", "../../etc/passwd", "/etc/localtime",
        "America/Chicago\n", "America", "America/../Europe/London"}) {
    QVERIFY2(!bridge::IsKnownTimeZone(name), name);
    QVERIFY(!bridge::LocalMomentAt(0, name).has_value());
  }
}

void ConditionsValuesTest::isoTimes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<qint64>("seconds");  // -1: not a time
  // The first two rows name one moment: 17:53 at six hours behind UTC is 23:53 UTC. The next three
  // name another, and the two of them without a zone are read as UTC.
  QTest::newRow("the weather service")
      << "2022-03-02T23:53:00+00:00" << Q_INT64_C(1646265180);
  QTest::newRow("an offset")
      << "2022-03-02T17:53:00-06:00" << Q_INT64_C(1646265180);
  QTest::newRow("milliseconds and Z")
      << "2026-01-14T22:53:00.000Z" << Q_INT64_C(1768431180);
  QTest::newRow("2023 METAR form, UTC")
      << "2026-01-14 22:53:00" << Q_INT64_C(1768431180);
  QTest::newRow("minutes only") << "2026-01-14T22:53" << Q_INT64_C(1768431180);
  QTest::newRow("not a time") << "yesterday" << Q_INT64_C(-1);
  QTest::newRow("a month 13") << "2026-13-14T22:53:00Z" << Q_INT64_C(-1);
  QTest::newRow("trailing text") << "2026-01-14T22:53:00Zx" << Q_INT64_C(-1);
  // No clock of ours shows these.
  QTest::newRow("before 1970") << "0001-01-01T00:00:00Z" << Q_INT64_C(-1);
  // 00:30 at one hour ahead of UTC is 23:30 on the last day of 1969, so the range has to be
  // checked after the offset is applied.
  QTest::newRow("before 1970 by its offset")
      << "1970-01-01T00:30:00+01:00" << Q_INT64_C(-1);
  QTest::newRow("after 2100") << "9999-12-31T23:59:59Z" << Q_INT64_C(-1);
}

void ConditionsValuesTest::isoTimes() {
  QFETCH(QString, text);
  QFETCH(qint64, seconds);
  const auto parsed = bridge::ParseIsoTime(text.toStdString());
  // Times before 1970 are refused, so no valid result is negative and -1 can stand for a refused
  // text.
  QCOMPARE(parsed ? static_cast<qint64>(*parsed) : Q_INT64_C(-1), seconds);
}

int RunConditionsValuesTest(int argc, char** argv) {
  // A zone of the process's own, which LocalMomentAt must leave alone.
  qputenv("TZ", "Europe/Berlin");
  ConditionsValuesTest test;
  const int failures = QTest::qExec(&test, argc, argv);
  qunsetenv("TZ");
  return failures;
}

#include "conditions_values_test.moc"
