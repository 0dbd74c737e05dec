// The real ZFETCH1.scr on the bridge: conditions requests to
// conditions.bridge.invalid answered from the recorded answers of
// tests/fixtures/bridge, served on 127.0.0.1. What it asks for, the file
// it leaves (read back with Zephlow's own parser), the status letter, the
// cache, the log line, and the failures with nothing half-written.
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QtTest>

#include "bridge_test_support.h"
#include "companion_sandbox.h"
#include "conditions/parse_conditions.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::conditions::Field;
using zephlow::conditions::ParseConditionsBlock;
using zephlow::testing::ClosedPort;
using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;
using zephlow::testing::ServedRequests;
using zephlow::testing::Shown;

namespace {

// The path macro is expected to expand to a string literal, because QStringLiteral can only wrap
// one; initTestCase checks that the program really exists there before a test starts it.
const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);
// Every settings file built by Ini pins the companion to this moment, so the recorded answers keep
// their age. It is 5:10 PM in Chicago, which makes the observation shown as 4:53 PM CST 17 minutes
// old. The expected times below, and the fetched value planted by failures(), depend on it and
// must move with it.
constexpr char kClock[] = "2026-01-14T23:10:00Z";
// The .invalid domain is reserved and has no addresses, so a lookup fails with or without a
// network. That is how the rows below play a machine that is not online.
constexpr char kUnresolvable[] = "http://zephlow-test.invalid";

// The three values go into the settings unquoted, as url1, infile and outfile, so none may contain
// a line break. The local name is also the file the tests look for in the work folder.
struct Request {
  QByteArray path;
  QByteArray remote;
  QByteArray local;
};

// Collects the value of each Download line and joins them with commas. A duplicated line therefore
// gives "Y,Y" and a missing one gives an empty result, and both fail a comparison with a single
// letter. The character class leaves out the carriage return, so a CRLF file yields "Y" and not
// "Y" plus a stray byte.
QByteArray StatusOf(const QByteArray& ini) {
  const QRegularExpression status(QStringLiteral("(?m)^Download=([^\r\n]*)"));
  QStringList letters;
  auto matches = status.globalMatch(QString::fromLatin1(ini));
  while (matches.hasNext()) letters << matches.next().captured(1);
  return letters.join(",").toLatin1();
}

}  // namespace

class BridgeRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void answers_data();
  void answers();
  void knownPlaceCostsOneCall();
  void headersAndLogLine();
  void failures_data();
  void failures();
  void theDeadlineHolds();
  void aBridgeHostWithoutHandler();

 private:
  QString Base() const { return server_.BaseUrl(); }
  // The three bases at the recorded answers; `sources` overrides some
  // ("NwsApi=..." lines), "$SITE" standing for the server.
  QByteArray Ini(const Request& request, const QStringList& sources = {},
                 const QByteArray& extra = {}) const;
  // Leaves the settings file and the request log as they are, which lets a test prepare its own
  // settings and run without Answer.
  CompanionRun RunIn(const CompanionSandbox& box) const {
    return box.Run(kCompanion, {}, box.Environment(), 30000);
  }
  // Writes Ini(request, sources, extra) into `box`, forgets the requests
  // logged so far, and runs the companion there. A settings file that
  // cannot be written fails the test (the run is then not finished).
  CompanionRun Answer(const CompanionSandbox& box, const Request& request,
                      const QStringList& sources = {},
                      const QByteArray& extra = {});
  // The requests the server logged since the last call, without headers.
  QStringList NewRequests() { return requests_.New(); }

  // The order of these three members matters. They are built from top to bottom, and requests_
  // asks served_ for its path while being initialized, so the folder must come first. They are
  // destroyed in reverse, so the folder that holds the log outlives the server object.
  QTemporaryDir served_;
  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  ServedRequests requests_{served_.filePath("requests.log")};
};

// A failure here makes Qt Test skip the remaining tests, so they never run against a server that
// did not start.
void BridgeRunTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  FixtureServerProcess::Options options;
  options.root = QStringLiteral(ZEPHLOW_BRIDGE_FIXTURES "/site");
  // The server writes the very file that requests_ reads; this shared path is the whole link
  // between the two.
  options.log_file = requests_.Path();
  // These headers are appended to each logged request, which headersAndLogLine compares as the end
  // of a line. User-Agent comes before Accept there as it does here.
  options.log_headers = {"User-Agent", "Accept"};
  QString error;
  QVERIFY2(server_.Start(options, &error), qPrintable(error));
}

// Builds the settings from the defaults, then the overrides, then extra. The text ends inside
// [Companion], so extra may be bare keys of that section, such as "TimeLimitSeconds=2", or may
// open a section of its own, as "[Hosts]" does in headersAndLogLine.
QByteArray BridgeRunTest::Ini(const Request& request,
                              const QStringList& sources,
                              const QByteArray& extra) const {
  // The map holds one value per name, so an override replaces its default and no key is written
  // twice. An unknown name would simply become one more line under [Sources].
  QMap<QString, QString> bases = {
      {"NwsApi", Base() + "/nws"},
      {"OpenMeteoApi", Base() + "/open-meteo"},
      {"AviationWeatherApi", Base() + "/aviationweather"}};
  for (const QString& line : sources) {
    // The split is at the first equals sign, so a value may contain others.
    // "NwsApi=$SITE/_fixture/empty" becomes the key NwsApi with the server's address followed by
    // "/_fixture/empty". Each entry must have an equals sign.
    const int equals = line.indexOf('=');
    bases[line.left(equals)] = line.mid(equals + 1).replace("$SITE", Base());
  }
  // Download starts as N in every run, so a letter found afterwards was written by that run and is
  // not left over from an earlier one in the same sandbox.
  QByteArray ini =
      "[Setting]\r\nDownload=N\r\n[Stuff]\r\n"
      "dom1=conditions.bridge.invalid\r\nurl1=" +
      request.path + "\r\ninfile=" + request.remote +
      "\r\noutfile=" + request.local + "\r\n[Sources]\r\n";
  for (auto it = bases.begin(); it != bases.end(); ++it) {
    ini += (it.key() + "=" + it.value()).toLatin1() + "\r\n";
  }
  ini += QByteArray("[Companion]\r\nBridgeClock=") + kClock + "\r\n";
  return ini + extra;
}

CompanionRun BridgeRunTest::Answer(const CompanionSandbox& box,
                                   const Request& request,
                                   const QStringList& sources,
                                   const QByteArray& extra) {
  if (!box.WriteIni(Ini(request, sources, extra))) {
    // QVERIFY returns without a value and so does not fit a function with a result. qFail records
    // the failure but does not leave the function, hence the explicit return.
    QTest::qFail("the settings file cannot be written", __FILE__, __LINE__);
    return {};
  }
  // Reading the log moves the mark past everything logged so far. It has to happen before the run,
  // so that the caller's next NewRequests() returns this run's calls alone.
  NewRequests();
  return RunIn(box);
}

// Each row must supply its values in the order and type of the columns. A bare literal streamed
// into a row is stored as a QString, which suits picture and zone, while path and remote need the
// explicit QByteArray.
void BridgeRunTest::answers_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("remote");
  QTest::addColumn<QStringList>("asked");  // request targets, in order
  // Caption, observation line, temperature, humidity, wind, pressure, sky,
  // visibility: as Zephlow's labels show them.
  QTest::addColumn<QStringList>("shown");
  QTest::addColumn<QString>("picture");
  QTest::addColumn<QString>("zone");  // of the sun and moon lines

  // This is a prefix, since answers() compares with startsWith and leaves the later parameters
  // open. The final ampersand closes the longitude, so "2.4" cannot pass for "2.41".
  const QString om = "GET /open-meteo/v1/forecast?latitude=%1&longitude=%2&";
  // The full chain for a place with no cache: the point, then the stations of its grid cell, then
  // the latest observation of the first station.
  QTest::newRow("US city")
      << QByteArray("/US/IL/") << QByteArray("Chicago.html")
      << QStringList{"GET /nws/points/41.85,-87.65",
                     "GET /nws/gridpoints/LOT/75,72/stations",
                     "GET /nws/stations/KMDW/observations/latest"}
      << QStringList{"Zephlow - Chicago, Illinois",
                     "Conditions at 4:53 PM CST",
                     "25 F (-4 C)",
                     "72%",
                     "WNW at 15 mph",
                     "30.10 in",
                     "Light Snow",
                     "2.5 miles"}
      << "snow"
      << "CST";
  QTest::newRow("zip code")
      << QByteArray("/cgi-bin/findweather/")
      << QByteArray("getForecast?query=35660")
      << QStringList{"GET /nws/points/34.7578,-87.6971",
                     "GET /nws/gridpoints/HUN/29,66/stations",
                     "GET /nws/stations/KMSL/observations/latest"}
      << QStringList{"Zephlow - Sheffield, Alabama",
                     "Conditions at 4:53 PM CST",
                     "73 F (23 C)",
                     "76%",
                     "NNE at 5 mph",
                     "30.08 in",
                     "Mostly Cloudy",
                     "10 miles"}
      << "mcloudy"
      << "CST";
  // KSPI is asked first and its answer is too old, so KDEC is asked as well. The caption still
  // names the place requested and not the station that served it.
  QTest::newRow("stale nearest station: the next one")
      << QByteArray("/US/IL/") << QByteArray("Springfield.html")
      << QStringList{"GET /nws/points/39.8017,-89.6437",
                     "GET /nws/gridpoints/ILX/48,59/stations",
                     "GET /nws/stations/KSPI/observations/latest",
                     "GET /nws/stations/KDEC/observations/latest"}
      << QStringList{"Zephlow - Springfield, Illinois",
                     "Conditions at 4:53 PM CST",
                     "73 F (23 C)",
                     "76%",
                     "NNE at 5 mph",
                     "30.08 in",
                     "Mostly Cloudy",
                     "10 miles"}
      << "mcloudy"
      << "CST";
  // Three stations are tried before the fallback, six calls in all; headersAndLogLine relies on
  // that number. The values that the fallback leaves out are expected as "n/a", here pressure and
  // visibility.
  QTest::newRow("no station serves: Open-Meteo")
      << QByteArray("/US/IL/") << QByteArray("Peoria.html")
      << QStringList{"GET /nws/points/40.6936,-89.589",
                     "GET /nws/gridpoints/ILX/40,75/stations",
                     "GET /nws/stations/KPIA/observations/latest",
                     "GET /nws/stations/KBMI/observations/latest",
                     "GET /nws/stations/KC75/observations/latest",
                     om.arg("40.6936", "-89.589")}
      << QStringList{"Zephlow - Peoria, Illinois",
                     "Conditions at 9:00 PM CST",
                     "18 F (-8 C)",
                     "64%",
                     "NW at 14 mph",
                     "n/a",
                     "Overcast",
                     "n/a"}
      << "mcloudy"
      << "CST";
  // The point request settles that the place is not covered, so no station list is asked for and
  // Open-Meteo follows at once.
  QTest::newRow("a zip code outside the weather service")
      << QByteArray("/cgi-bin/findweather/")
      << QByteArray("getForecast?query=00601")
      << QStringList{"GET /nws/points/18.16,-66.72", om.arg("18.16", "-66.72")}
      << QStringList{"Zephlow - Adjuntas, Puerto Rico",
                     "Conditions at 7:00 PM AST",
                     "78 F (26 C)",
                     "64%",
                     "NW at 14 mph",
                     "n/a",
                     "Light Rain Showers",
                     "n/a"}
      << "rain"
      << "AST";
  // The number in the file name is turned into the identifier CWBA before anything is asked, so
  // one call is enough.
  QTest::newRow("foreign station with a METAR")
      << QByteArray("/global/stations/") << QByteArray("71122.html")
      << QStringList{"GET /aviationweather/api/data/metar?ids=CWBA&format=json"}
      << QStringList{"Zephlow - Banff, Canada",
                     "Conditions at 3:53 PM MST",
                     "44 F (7 C)",
                     "82%",
                     "SSW at 14 mph",
                     "29.68 in",
                     "Overcast",
                     "10 miles"}
      << "mcloudy"
      << "MST";
  QTest::newRow("a METAR of the 2023 form")
      << QByteArray("/global/stations/") << QByteArray("07150.html")
      << QStringList{"GET /aviationweather/api/data/metar?ids=LFPB&format=json"}
      << QStringList{"Zephlow - Paris, France",
                     "Conditions at 11:50 PM CET",
                     "72 F (22 C)",
                     "57%",
                     "WSW at 13 mph",
                     "29.97 in",
                     "Mostly Clear",
                     "6 miles"}
      << "sun"
      << "CET";
  // The zone has no abbreviation here: the observation line shows none, while the sun and moon
  // lines carry the offset UTC-5.
  QTest::newRow("an old METAR: Open-Meteo")
      << QByteArray("/global/stations/") << QByteArray("84628.html")
      << QStringList{"GET /aviationweather/api/data/metar?ids=SPIM&format=json",
                     om.arg("-12", "-77.1167")}
      << QStringList{"Zephlow - Lima-Callao, Peru",
                     "Conditions at 6:00 PM",
                     "55 F (13 C)",
                     "n/a",
                     "WNW at 7 mph",
                     "n/a",
                     "Drizzle",
                     "n/a"}
      << "mist"
      << "UTC-5";
  // At the pinned clock it is already past midnight in Paris, so 23:00 UTC must appear as 12:00
  // AM, which also covers the midnight case of the 12-hour form.
  QTest::newRow("an empty METAR answer: Open-Meteo")
      << QByteArray("/global/stations/") << QByteArray("07149.html")
      << QStringList{"GET /aviationweather/api/data/metar?ids=LFPO&format=json",
                     om.arg("48.7333", "2.4")}
      << QStringList{"Zephlow - Paris-Orly, France",
                     "Conditions at 12:00 AM CET",
                     "46 F (8 C)",
                     "n/a",
                     "E at 9 mph",
                     "n/a",
                     "Fog",
                     "n/a"}
      << "mcloudy"
      << "CET";
  QTest::newRow("no METAR lately: Open-Meteo")
      << QByteArray("/global/stations/") << QByteArray("03772.html")
      << QStringList{"GET /aviationweather/api/data/metar?ids=EGLL&format=json",
                     om.arg("51.4833", "-0.45")}
      << QStringList{"Zephlow - London, United Kingdom",
                     "Conditions at 11:00 PM GMT",
                     "46 F (8 C)",
                     "n/a",
                     "E at 9 mph",
                     "n/a",
                     "Mostly Clear",
                     "n/a"}
      << "sun"
      << "GMT";
  // Without an identifier there is nothing to ask the METAR service, so Open-Meteo is the first
  // and only source.
  QTest::newRow("foreign station without an ICAO identifier")
      << QByteArray("/global/stations/") << QByteArray("03063.html")
      << QStringList{om.arg("57.2", "-3.83")}
      << QStringList{"Zephlow - Aviemore, United Kingdom",
                     "Conditions at 11:00 PM GMT",
                     "55 F (13 C)",
                     "n/a",
                     "WNW at 7 mph",
                     "n/a",
                     "Mostly Clear",
                     "n/a"}
      << "sun"
      << "GMT";
}

// Checks the run from the outside in: exit code and letter, the files left, the calls made, and
// then the page. A failed check leaves the function, so later lines can rely on earlier ones.
void BridgeRunTest::answers() {
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, remote);
  QFETCH(QStringList, asked);
  QFETCH(QStringList, shown);
  QFETCH(QString, picture);
  QFETCH(QString, zone);
  CompanionSandbox box;
  const CompanionRun run = Answer(box, {path, remote, "Answer.dat"});
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(StatusOf(box.Ini()), QByteArray("Y"));
  // Comparing the whole listing also shows that no temporary or partial file stays beside the
  // answer.
  QCOMPARE(box.WorkEntries(), QStringList{"Answer.dat"});

  const QStringList requests = NewRequests();
  // The sizes are compared first because the loop indexes both lists; it also catches an extra
  // call, which the loop alone would miss.
  QCOMPARE(requests.size(), asked.size());
  for (int i = 0; i < asked.size(); ++i) {
    QVERIFY2(requests[i].startsWith(asked[i]), qPrintable(requests[i]));
  }

  const std::string text =
      CompanionSandbox::ReadBytes(box.Work() + "/Answer.dat").toStdString();
  const auto result = ParseConditionsBlock(text);
  // The parser must have nothing to report, so a page that is readable but malformed still fails.
  QCOMPARE(result.messages, std::vector<std::string>());
  QCOMPARE(QString::fromStdString(result.caption.value_or("")), shown[0]);
  // The order must match the shown column from its second entry on. Entry 0 is the caption, so
  // field i is compared with shown[i + 1], and a row needs eight entries.
  const QList<Field> fields = {
      Field::lblConditions, Field::lblTemp2, Field::lblHumid2,  Field::lblWind2,
      Field::lblPress2,     Field::lblSky2,  Field::lblVisible2};
  for (int i = 0; i < fields.size(); ++i) {
    QCOMPARE(Shown(result, fields[i]), shown[i + 1]);
  }
  // The placeholder makes a missing picture visible in the failure message and different from
  // every expected key.
  QCOMPARE(QString::fromStdString(result.icon_key.value_or("<none>")), picture);

  // Sun and moon: a time in the place's zone, or "n/a" for no event.
  const QRegularExpression event(
      QStringLiteral("^(n/a|1?[0-9]:[0-5][0-9] [AP]M \\(%1\\))$")
          .arg(QRegularExpression::escape(zone)));
  const QStringList lines = QString::fromStdString(text).split("\r\n");
  // Line numbers count from 0, and the text after the marker must match at once. "Sunrise 7:15 AM
  // (CST)" loses its 8 marker characters and leaves "7:15 AM (CST)". The moon markers have no
  // trailing space, so there the time must follow the word directly.
  const QList<QPair<int, QString>> events = {
      {8, "Sunrise "}, {9, "Sunset "}, {10, "Moon Rise"}, {11, "Moon Set"}};
  for (const auto& [line, marker] : events) {
    QVERIFY2(lines[line].startsWith(marker), qPrintable(lines[line]));
    QVERIFY2(event.match(lines[line].mid(marker.size())).hasMatch(),
             qPrintable(lines[line]));
  }
  QVERIFY(lines[12].startsWith("Moon Phase: "));
}

// Both runs of a place share one sandbox, so the cache of the first is there for the second.
// Chicago drops from three calls to one: point and stations come from the cache, but the
// observation is fetched afresh.
void BridgeRunTest::knownPlaceCostsOneCall() {
  CompanionSandbox box;
  const Request chicago{"/US/IL/", "Chicago.html", "Chicago.dat"};
  QCOMPARE(Answer(box, chicago).exit_code, 0);
  QCOMPARE(NewRequests().size(), 3);
  // The file is named after the coordinates exactly as they stand in the point request. failures()
  // plants a file under this same name.
  QVERIFY(QFile::exists(box.Root() +
                        "/cache/zephlow/bridge/points/41.85,-87.65.json"));

  QCOMPARE(Answer(box, chicago).exit_code, 0);
  QCOMPARE(NewRequests(),
           QStringList{"GET /nws/stations/KMDW/observations/latest"});
  QCOMPARE(StatusOf(box.Ini()), QByteArray("Y"));

  // A place the weather service does not cover is remembered too.
  const Request adjuntas{"/cgi-bin/findweather/", "getForecast?query=00601",
                         "00601.dat"};
  QCOMPARE(Answer(box, adjuntas).exit_code, 0);
  QCOMPARE(NewRequests().size(), 2);
  // The first run asked the weather service and Open-Meteo. The second must skip the weather
  // service, so the single call left has to be the Open-Meteo one.
  QCOMPARE(Answer(box, adjuntas).exit_code, 0);
  const QStringList again = NewRequests();
  QCOMPARE(again.size(), 1);
  QVERIFY(again[0].startsWith("GET /open-meteo/"));
}

// Uses Peoria because its run reaches both services and meets stations that answer but do not
// serve.
void BridgeRunTest::headersAndLogLine() {
  CompanionSandbox box;
  QCOMPARE(Answer(box, {"/US/IL/", "Peoria.html", "Peoria.dat"}, {},
                  "[Hosts]\r\nContactAddress=me@example.org\r\n")
               .exit_code,
           0);
  const QStringList lines = requests_.Lines();
  // Lines() holds the requests of the earlier tests too, so this run's six are taken from the end.
  // The first is the point request and the last the Open-Meteo one.
  const QStringList mine = lines.mid(lines.size() - 6);
  QVERIFY(mine[0].endsWith(" | User-Agent: Zephlow/" ZEPHLOW_VERSION_TEXT
                           " (me@example.org) | Accept: application/geo+json"));
  QVERIFY(mine[5].endsWith(" | Accept: application/json"));
  NewRequests();

  // One log line for the run, naming every call with its status.
  const QStringList log =
      QString::fromUtf8(CompanionSandbox::ReadBytes(box.LogPath()))
          .split('\n', Qt::SkipEmptyParts);
  // The sandbox is new and had one run, so a second line would mean that the run logged twice.
  QCOMPARE(log.size(), 1);
  const QString line = log[0];
  QVERIFY2(line.contains("bridge [Stuff] conditions.bridge.invalid "
                         "/US/IL/Peoria.html -> Peoria.dat: Y (Peoria, "
                         "Illinois from open-meteo; nws points 200 "),
           qPrintable(line));
  // The order of the calls is not checked here. KC75 answers 404 and the run still ends in Y, so a
  // station without an observation is passed over; compare the 500 from a station in
  // failures_data.
  for (const char* call : {"nws stations 200 ", "nws observation KPIA 200 ",
                           "nws observation KBMI 200 ",
                           "nws observation KC75 404 ", "open-meteo 200 "}) {
    QVERIFY2(line.contains(call), qPrintable(line));
  }
}

// The letter separates two kinds of failure. C stands for a first source whose name does not
// resolve, as on a machine that is not online; X stands for everything else. Overrides use $SITE
// so that Ini puts in the server's address when the row runs.
void BridgeRunTest::failures_data() {
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("remote");
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<QByteArray>("letter");
  QTest::addColumn<QString>("why");  // in the log line
  QTest::addColumn<bool>("known");   // Chicago's point already in the cache

  const QByteArray us = "/US/IL/";
  const QByteArray foreign = "/global/stations/";
  const QByteArray zips = "/cgi-bin/findweather/";
  QTest::newRow("the weather service answers 500")
      << us << QByteArray("Chicago.html")
      << QStringList{"NwsApi=$SITE/_fixture/status/500"} << QByteArray("X")
      << "nws points: HTTP status 500" << false;
  QTest::newRow("the weather service answers 429")
      << us << QByteArray("Springfield.html")
      << QStringList{"NwsApi=$SITE/_fixture/status/429"} << QByteArray("X")
      << "nws points: HTTP status 429" << false;
  QTest::newRow("the weather service answers an empty body")
      << zips << QByteArray("getForecast?query=35660")
      << QStringList{"NwsApi=$SITE/_fixture/empty"} << QByteArray("X")
      << "nws points: not a point answer" << false;
  QTest::newRow("the METAR service answers 503")
      << foreign << QByteArray("71122.html")
      << QStringList{"AviationWeatherApi=$SITE/_fixture/status/503"}
      << QByteArray("X") << "metar CWBA: HTTP status 503" << false;
  QTest::newRow("Open-Meteo answers an empty body")
      << foreign << QByteArray("03063.html")
      << QStringList{"OpenMeteoApi=$SITE/_fixture/empty"} << QByteArray("X")
      << "open-meteo: not a forecast answer" << false;
  QTest::newRow("Open-Meteo answers 429")
      << foreign << QByteArray("03063.html")
      << QStringList{"OpenMeteoApi=$SITE/_fixture/status/429"}
      << QByteArray("X") << "open-meteo: HTTP status 429" << false;
  QTest::newRow("Open-Meteo fails after the weather service answered")
      << us << QByteArray("Peoria.html")
      << QStringList{"OpenMeteoApi=$SITE/_fixture/status/503"}
      << QByteArray("X") << "open-meteo: HTTP status 503" << false;
  // The cached point leads straight to the station, so the failing call is the observation. The
  // 500 ends the run with X, although the base for Open-Meteo is still the recorded one.
  QTest::newRow("a known place's station answers 500")
      << us << QByteArray("Chicago.html")
      << QStringList{"NwsApi=$SITE/_fixture/status/500"} << QByteArray("X")
      << "nws observation KMDW: HTTP status 500" << true;
  // With the point in the cache, the observation is the first call of the run, so its failed
  // lookup still counts as not online.
  QTest::newRow("not online, at a known place")
      << us << QByteArray("Chicago.html")
      << QStringList{QString("NwsApi=") + kUnresolvable} << QByteArray("C")
      << "nws observation KMDW: Could not resolve host" << true;
  QTest::newRow("not online: the first source does not resolve")
      << us << QByteArray("Chicago.html")
      << QStringList{QString("NwsApi=") + kUnresolvable,
                     QString("OpenMeteoApi=") + kUnresolvable}
      << QByteArray("C") << "Could not resolve host" << false;
  QTest::newRow("not online, abroad")
      << foreign << QByteArray("03063.html")
      << QStringList{QString("OpenMeteoApi=") + kUnresolvable}
      << QByteArray("C") << "Could not resolve host" << false;
  // The weather service has answered by then, so the machine is evidently online and the same
  // lookup error gives X where the rows above give C.
  QTest::newRow("a later source that does not resolve is an error")
      << us << QByteArray("Peoria.html")
      << QStringList{QString("OpenMeteoApi=") + kUnresolvable}
      << QByteArray("X") << "open-meteo: Could not resolve host" << false;
  // The name needs no lookup and the connection itself fails, which gives X. The reason is matched
  // only up to the name of the call, leaving the wording of the network error open.
  QTest::newRow("a refused connection is an error")
      << us << QByteArray("Chicago.html")
      << QStringList{QString("NwsApi=http://127.0.0.1:%1").arg(ClosedPort())}
      << QByteArray("X") << "nws points: " << false;
  // The value has no scheme or host to connect to, and the log must say so under the name of the
  // call it was meant for.
  QTest::newRow("a base that is no address")
      << us << QByteArray("Chicago.html") << QStringList{"NwsApi=nowhere"}
      << QByteArray("X") << "nws points: no source address" << false;
  QTest::newRow("an unknown city")
      << us << QByteArray("Gotham.html") << QStringList{} << QByteArray("X")
      << "unknown place; no source asked" << false;
  QTest::newRow("an unknown zip code")
      << zips << QByteArray("getForecast?query=00000") << QStringList{}
      << QByteArray("X") << "unknown place" << false;
  QTest::newRow("a foreign city without a number")
      << foreign << QByteArray("n/a.html") << QStringList{} << QByteArray("X")
      << "not a conditions request" << false;
}

// Both letters go with exit code 1, so a caller has to read the settings file to tell them apart.
void BridgeRunTest::failures() {
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, remote);
  QFETCH(QStringList, sources);
  QFETCH(QByteArray, letter);
  QFETCH(QString, why);
  QFETCH(bool, known);
  CompanionSandbox box;
  // The planted entry saves the calls for point and stations. Its fetched time is 22:50 UTC, 20
  // minutes before kClock, so it counts as recent. The name holds Chicago's coordinates, so the
  // flag has an effect only in rows that ask for Chicago.
  if (known) {
    QVERIFY(QDir().mkpath(box.Root() + "/cache/zephlow/bridge/points"));
    QVERIFY(CompanionSandbox::WriteBytes(
        box.Root() + "/cache/zephlow/bridge/points/41.85,-87.65.json",
        "{\"fetched\": 1768431000, \"timeZone\": \"America/Chicago\", "
        "\"stations\": [\"KMDW\"]}"));
  }
  // The earlier page of that name stays as it was.
  QVERIFY(box.WriteWork("Answer.dat", "the page of the last refresh"));
  const CompanionRun run = Answer(box, {path, remote, "Answer.dat"}, sources);
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(StatusOf(box.Ini()), letter);
  // The listing shows that no partial download was left beside the old page, and the next check
  // that the page itself was not touched.
  QCOMPARE(box.WorkEntries(), QStringList{"Answer.dat"});
  QCOMPARE(CompanionSandbox::ReadBytes(box.Work() + "/Answer.dat"),
           QByteArray("the page of the last refresh"));
  const QByteArray log = CompanionSandbox::ReadBytes(box.LogPath());
  // The letter is matched with its surroundings, as in ": X (", because a lone X or C could occur
  // anywhere in the line. The reason may stand at any place in it.
  QVERIFY2(log.contains(": " + letter + " (") && log.contains(why.toUtf8()),
           log.constData());
}

void BridgeRunTest::theDeadlineHolds() {
  // A source that never answers: the answer gives up within the limit
  // ([Companion] TimeLimitSeconds lowers the 25 s of a conditions request).
  CompanionSandbox box;
  // The clock starts before the settings are written, so the 4000 ms cover the 2 s limit plus
  // writing the file, starting the program and ending it.
  QElapsedTimer clock;
  clock.start();
  const CompanionRun run =
      Answer(box, {"/US/IL/", "Chicago.html", "Chicago.dat"},
             {"NwsApi=$SITE/_fixture/stall"}, "TimeLimitSeconds=2\r\n");
  QVERIFY(run.finished);
  QVERIFY2(clock.elapsed() < 4000,
           qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(StatusOf(box.Ini()), QByteArray("X"));
  // No earlier page was placed in this sandbox, so the work folder must be empty: a request that
  // times out leaves nothing behind.
  QCOMPARE(box.WorkEntries(), QStringList());
}

// Here the request comes from urlg.dat, with host, path, remote name and local name on a line
// each, and not from the [Stuff] section. Answer would write such a section, so the test writes
// its own settings and calls RunIn.
void BridgeRunTest::aBridgeHostWithoutHandler() {
  CompanionSandbox box;
  QVERIFY(box.WriteWork("urlg.dat",
                        "nowhere.bridge.invalid\r\n/iwin/IL/\r\nzone.html\r\n"
                        "zone.html\r\n"));
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  const CompanionRun run = RunIn(box);
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(StatusOf(box.Ini()), QByteArray("X"));
  // Neither the request file nor zone.html may be listed after the run.
  QCOMPARE(box.WorkEntries(), QStringList());
  QVERIFY(CompanionSandbox::ReadBytes(box.LogPath())
              .contains("no bridge for nowhere.bridge.invalid"));
}

// Returns the result of qExec, which is 0 when every test passed, so the caller can add up or pass
// on the outcome of several suites.
int RunBridgeRunTest(int argc, char** argv) {
  BridgeRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "bridge_run_test.moc"
