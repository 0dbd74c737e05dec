// The real ZFETCH1.scr on the forecast, image and cam bridge hosts, with
// its [Sources] at the fixture server serving tests/fixtures/forecast-bridge:
// the status letter, the file it stores (only when whole), and the calls it
// makes.
#include <QtTest>

#include "companion_sandbox.h"
#include "source_fixtures.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;
using zephlow::testing::ServedRequests;

namespace {

// The path is fixed at build time; QStringLiteral takes only a string literal, so the macro has to
// expand to a quoted one.
const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);

// The conversion goes by length, not up to the first NUL, so picture bytes come through whole.
QByteArray Fixture(const char* relative) {
  return QByteArray::fromStdString(ForecastBridgeAnswer(relative));
}

}  // namespace

// One fixture server serves all the tests and logs the requests it gets, while each test makes its
// own sandbox, so no file or cache passes from one test to another. Run does a full round: write
// the settings and the request, start the companion, read back the status letter.
class ForecastBridgeRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void Answers_data();
  void Answers();
  void ZoneListIsCachedForWeeks();
  void FailureKeepsEarlierFile();

 private:
  // Writes [Sources] (each "{base}" replaced) and the request file, runs
  // the companion, and returns the status it left.
  QByteArray Run(CompanionSandbox& box, const QStringList& sources,
                 const QStringList& request, const QString& clock = {});
  // Run empties this just before it starts the companion, so a call after Run reports that run's
  // requests alone. Reading also uses them up: a second call would not return them again.
  QStringList RequestsSinceLastRun() { return requests_.New(); }

  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  QTemporaryDir scratch_;
  // Has to be declared after scratch_: members are initialised in order of declaration, and the
  // log path is taken from that folder.
  ServedRequests requests_{scratch_.filePath("requests.log")};
};

// Qt Test calls this before the other tests and skips them if it fails, so a missing companion or
// a server that will not start is reported once, not by every row.
void ForecastBridgeRunTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  QVERIFY(scratch_.isValid());
  QString error;
  // The server gets the fixture folder and the log path; that same path is the one requests_
  // reads.
  QVERIFY2(server_.Start({ForecastBridgeFixture("").c_str(), requests_.Path()},
                         &error),
           qPrintable(error));
}

QByteArray ForecastBridgeRunTest::Run(CompanionSandbox& box,
                                      const QStringList& sources,
                                      const QStringList& request,
                                      const QString& clock) {
  // The status starts as N, a letter no row expects, so a companion that never writes its answer
  // cannot pass.
  QByteArray ini = "[Setting]\r\nDownload=N\r\n[Sources]\r\n";
  for (QString line : sources) {
    // The loop takes each line by value because replace changes the string in place; the caller's
    // list keeps its "{base}".
    ini += line.replace("{base}", server_.BaseUrl()).toUtf8() + "\r\n";
  }
  // The section is written only when a test sets a time, as the cache test does to move weeks
  // ahead without waiting.
  if (!clock.isEmpty())
    ini += "[Companion]\r\nBridgeClock=" + clock.toUtf8() + "\r\n";
  box.WriteIni(ini);
  // Gives one field per line, in the order host, path, remote, local, with a line end after the
  // last one too.
  box.WriteWork("urlg.dat", request.join("\r\n").toUtf8() + "\r\n");
  // Called only to discard what earlier runs left in the log; without it their requests would
  // count towards this run.
  RequestsSinceLastRun();
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  // Longer than any status letter, so the caller's comparison fails and its message tells what
  // happened.
  if (!run.finished) return "not finished";
  const QByteArray after = box.Ini();
  const int at = after.indexOf("Download=");
  // "Download=" is nine characters long, so at + 9 is the first one after the equals sign:
  // "Download=Y" gives "Y". A missing key gives an empty array, which matches no letter.
  return at < 0 ? QByteArray() : after.mid(at + 9, 1);
}

// The calls are compared as a whole list, so a row fixes their order as well as their number; an
// empty list claims that the server was not asked at all. An empty "holds" means that no file may
// be left behind.
void ForecastBridgeRunTest::Answers_data() {
  QTest::addColumn<QStringList>("sources");
  QTest::addColumn<QStringList>("request");  // host, path, remote, local
  QTest::addColumn<QByteArray>("letter");
  QTest::addColumn<QByteArray>(
      "holds");  // the stored file holds it; empty: none
  QTest::addColumn<QStringList>("calls");  // the targets the server saw

  const QStringList nws = {"NwsApi={base}/nws"};
  const QStringList images = {"GoesImages={base}/goes",
                              "RadarImages={base}/radar"};
  // clang-format off
  QTest::newRow("zone forecast of a state of two offices")
      << nws
      << QStringList{"forecast.bridge.invalid", "/iwin/CA/", "zone.html", "zone.dat"}
      << QByteArray("Y")
      << QByteArray("\nCAZ087-088-251100-\nSanta Barbara County Southwestern Coast-\n")
      << QStringList{"GET /nws/zones?type=forecast&area=CA",
                     "GET /nws/products/types/ZFP/locations/LOX",
                     "GET /nws/products/3f0c2a4e-8d1b-4c6e-9b7a-52e1d0c9f8a3",
                     "GET /nws/products/types/ZFP/locations/SGX",
                     "GET /nws/products/6192b934-652c-4405-8c02-ff8e3005936c"};
  // The product list for PSR yields nothing usable, so the zones are asked for one by one. The
  // expected text belongs to the second of them, AZZ544, which shows that the file does not end
  // after the first.
  QTest::newRow("an office without a product: its zones' periods")
      << nws
      << QStringList{"forecast.bridge.invalid", "/iwin/AZ/", "zone.html", "zone.dat"}
      << QByteArray("Y")
      << QByteArray("\nAZZ544-\nSouthwest Maricopa County-\n131 PM MST Mon Aug 24 2026\n")
      << QStringList{"GET /nws/zones?type=forecast&area=AZ",
                     "GET /nws/products/types/ZFP/locations/PSR",
                     "GET /nws/zones/forecast/AZZ537/forecast",
                     "GET /nws/zones/forecast/AZZ544/forecast"};
  // Both ways fail in turn, the product list and then the zone's own forecast; only after that is
  // the answer X.
  QTest::newRow("empty product list, no zone forecast either")
      << nws
      << QStringList{"forecast.bridge.invalid", "/iwin/NV/", "zone.html", "zone.dat"}
      << QByteArray("X") << QByteArray()
      << QStringList{"GET /nws/zones?type=forecast&area=NV",
                     "GET /nws/products/types/ZFP/locations/VEF",
                     "GET /nws/zones/forecast/NVZ020/forecast"};
  QTest::newRow("warnings in effect")
      << nws
      << QStringList{"forecast.bridge.invalid", "/iwin/HI/", "allwarnings.html",
                     "allwarnings.dat"}
      << QByteArray("Y")
      << QByteArray("\nTROPICAL CYCLONE LOCAL STATEMENT\n")
      << QStringList{"GET /nws/zones?type=forecast&area=HI",
                     "GET /nws/alerts/active?area=HI"};
  // Having nothing to report still counts as success: Y and a stored file, not X. The request says
  // only WA, so the full state name in the text comes from the companion's side.
  QTest::newRow("no warning in effect is an answer")
      << nws
      << QStringList{"forecast.bridge.invalid", "/iwin/WA/", "allwarnings.html",
                     "allwarnings.dat"}
      << QByteArray("Y")
      << QByteArray("Source: api.weather.gov\nThere are no warnings or advisories in "
                    "effect for Washington at this time.\n")
      << QStringList{"GET /nws/zones?type=forecast&area=WA",
                     "GET /nws/alerts/active?area=WA"};
  // A "." is no state, so the request is refused before any call goes out.
  QTest::newRow("the state of a zip location")
      << nws
      << QStringList{"forecast.bridge.invalid", "/iwin/./", "zone.html", "zone.dat"}
      << QByteArray("X") << QByteArray() << QStringList{};
  // The zone list comes first, and its failure ends the run: no product is asked for. The letter
  // is X, not C, because the server did answer.
  QTest::newRow("weather service answers 500")
      << QStringList{"NwsApi={base}/_fixture/status/500"}
      << QStringList{"forecast.bridge.invalid", "/iwin/CA/", "zone.html", "zone.dat"}
      << QByteArray("X") << QByteArray()
      << QStringList{"GET /_fixture/status/500/zones?type=forecast&area=CA"};
  // The empty zone list answer stops the run before the alerts are asked for, so it cannot pass
  // for "no warnings in effect".
  QTest::newRow("weather service answers an empty body")
      << QStringList{"NwsApi={base}/_fixture/empty"}
      << QStringList{"forecast.bridge.invalid", "/iwin/HI/", "allwarnings.html",
                     "allwarnings.dat"}
      << QByteArray("X") << QByteArray()
      << QStringList{"GET /_fixture/empty/zones?type=forecast&area=HI"};
  // Names under .invalid are reserved never to resolve, so the connection itself fails. That gives
  // C, as opposed to X for a server that answers with nothing usable.
  QTest::newRow("weather service out of reach")
      << QStringList{"NwsApi=http://zephlow-test.invalid"}
      << QStringList{"forecast.bridge.invalid", "/iwin/CA/", "zone.html", "zone.dat"}
      << QByteArray("C") << QByteArray() << QStringList{};

  // The old .gif name is kept for the local file while the bytes stay those of the JPEG; Answers
  // compares them in full, so any conversion would fail.
  QTest::newRow("infrared: the GOES JPEG under the old name")
      << images
      << QStringList{"infrared.bridge.invalid", "/satellite/", "sat_ir_us.gif",
                     "sat_ir_us.gif"}
      << QByteArray("Y") << Fixture("goes/GOES19/ABI/CONUS/13/1250x750.jpg")
      << QStringList{"GET /goes/GOES19/ABI/CONUS/13/1250x750.jpg"};
  QTest::newRow("radar")
      << images
      << QStringList{"radar.bridge.invalid", "/mcsat/mcimages/MDR/", "MDR.GIF",
                     "MDR.GIF"}
      << QByteArray("Y") << Fixture("radar/ridge/standard/CONUS_0.gif")
      << QStringList{"GET /radar/ridge/standard/CONUS_0.gif"};
  QTest::newRow("radar with topography: the large mosaic")
      << images
      << QStringList{"radar.bridge.invalid", "/mcsat/mcimages/MDR/", "MDRTOPO.GIF",
                     "MDRTOPO.GIF"}
      << QByteArray("Y") << Fixture("radar/ridge/standard/CONUS-LARGE_0.gif")
      << QStringList{"GET /radar/ridge/standard/CONUS-LARGE_0.gif"};
  // The status alone would let this through; the body has to be recognised as a picture before
  // anything is stored.
  QTest::newRow("an error page with status 200 is no picture")
      << QStringList{"RadarImages={base}/broken"}
      << QStringList{"radar.bridge.invalid", "/mcsat/mcimages/MDR/", "MDR.GIF",
                     "MDR.GIF"}
      << QByteArray("X") << QByteArray()
      << QStringList{"GET /broken/ridge/standard/CONUS_0.gif"};
  // The request does reach the server, so the refusal comes during or after the download, and
  // nothing of the picture may stay on disk.
  QTest::newRow("a picture over the download cap")
      << QStringList{"GoesImages={base}/_fixture/oversize"}
      << QStringList{"infrared.bridge.invalid", "/satellite/", "sat_ir_us.gif",
                     "sat_ir_us.gif"}
      << QByteArray("X") << QByteArray()
      << QStringList{"GET /_fixture/oversize/GOES19/ABI/CONUS/13/1250x750.jpg"};
  // The name has no picture assigned on this host, so the answer is X without a request; the cam
  // below also asks nothing but answers C.
  QTest::newRow("an image file the radar host has not")
      << images
      << QStringList{"radar.bridge.invalid", "/mcsat/mcimages/MDR/", "SAT.GIF",
                     "SAT.GIF"}
      << QByteArray("X") << QByteArray() << QStringList{};
  QTest::newRow("a cam: not connected, no request")
      << images
      << QStringList{"webcam.httpcams.bridge.invalid", "/", "recent0.jpg",
                     "recent0.jpg"}
      << QByteArray("C") << QByteArray() << QStringList{};
  // clang-format on
}

void ForecastBridgeRunTest::Answers() {
  QFETCH(QStringList, sources);
  QFETCH(QStringList, request);
  QFETCH(QByteArray, letter);
  QFETCH(QByteArray, holds);
  QFETCH(QStringList, calls);
  CompanionSandbox box;
  QVERIFY(box.IsValid());
  // Run must come first, since the requests and files checked below are what it leaves; the letter
  // is compared before them because it tells most about a failure.
  QCOMPARE(Run(box, sources, request), letter);
  QCOMPARE(RequestsSinceLastRun(), calls);
  const QString local = request[3];
  if (holds.isEmpty()) {
    // Nothing half-written: no file, no temporary one, the request gone.
    QCOMPARE(box.WorkEntries(), QStringList{});
    return;
  }
  // Exactly one entry may remain, so this also proves that urlg.dat and any temporary file are
  // gone.
  QCOMPARE(box.WorkEntries(), QStringList{local});
  const QByteArray stored =
      CompanionSandbox::ReadBytes(box.Work() + "/" + local);
  // The message shows at most the first 400 bytes, enough to see what was stored without printing
  // a whole forecast.
  QVERIFY2(stored.contains(holds), stored.left(400).constData());
  if (request[0] == "forecast.bridge.invalid") {
    // Two plain head lines, which the windows skip; no markup.
    QVERIFY2(stored.startsWith(local.startsWith("zone") ? "Zone Forecasts for "
                                                        : "Warnings and "
                                                          "Advisories for "),
             stored.left(200).constData());
    // The line feeds on both sides make this a whole line of its own, not part of a longer one.
    QVERIFY(stored.contains("\nSource: api.weather.gov\n"));
    QVERIFY(!stored.contains('<'));
  } else {
    // Pictures must match byte for byte; the contains check above would also accept extra bytes
    // before or after them.
    QCOMPARE(stored, holds);
  }
}

void ForecastBridgeRunTest::ZoneListIsCachedForWeeks() {
  // All three runs share this sandbox because the cached list lies under its root; a new one would
  // start without a cache.
  CompanionSandbox box;
  const QStringList sources = {"NwsApi={base}/nws"};
  const QStringList warnings = {"forecast.bridge.invalid", "/iwin/HI/",
                                "allwarnings.html", "allwarnings.dat"};
  QCOMPARE(Run(box, sources, warnings, "2026-09-25T23:00:00Z"),
           QByteArray("Y"));
  // The zone list and the alerts: with an empty cache both have to be fetched.
  QCOMPARE(RequestsSinceLastRun().size(), 2);
  QVERIFY(QFile::exists(box.Root() + "/cache/zephlow/bridge/zones/HI.json"));
  // Three weeks on: the alerts alone.
  QCOMPARE(Run(box, sources, warnings, "2026-10-16T23:00:00Z"),
           QByteArray("Y"));
  // 21 days after the first run the stored list still serves, while the alerts are fetched anew,
  // since old warnings would be of no use.
  QCOMPARE(RequestsSinceLastRun(),
           QStringList{"GET /nws/alerts/active?area=HI"});
  // Five weeks on: the list again.
  QCOMPARE(Run(box, sources, warnings, "2026-10-30T23:00:00Z"),
           QByteArray("Y"));
  // By now the list is 35 days old and is fetched again, so its lifetime must lie between 21 and
  // 35 days. The run in between did not renew it.
  QCOMPARE(RequestsSinceLastRun(),
           (QStringList{"GET /nws/zones?type=forecast&area=HI",
                        "GET /nws/alerts/active?area=HI"}));
}

void ForecastBridgeRunTest::FailureKeepsEarlierFile() {
  CompanionSandbox box;
  // Puts a file under the request's local name before the run, so that a failed download has
  // something it could destroy.
  QVERIFY(box.WriteWork("zone.dat", "an earlier forecast\n"));
  QCOMPARE(
      Run(box, {"NwsApi={base}/_fixture/status/503"},
          {"forecast.bridge.invalid", "/iwin/TX/", "zone.html", "zone.dat"}),
      QByteArray("X"));
  // The request file is gone as after any run, but the old forecast stays, and the next check
  // shows that its bytes are unchanged.
  QCOMPARE(box.WorkEntries(), QStringList{"zone.dat"});
  QCOMPARE(CompanionSandbox::ReadBytes(box.Work() + "/zone.dat"),
           QByteArray("an earlier forecast\n"));
  // The log line names the call and why it failed.
  const QByteArray log = CompanionSandbox::ReadBytes(box.LogPath());
  // The adjacent literals join into one string: the status letter, then in brackets the reason. It
  // stops right after the second 503, so whatever the log adds there is left open.
  QVERIFY2(log.contains("forecast.bridge.invalid") &&
               log.contains(": X (nws zones TX: HTTP status 503; nws zones TX "
                            "503"),
           log.constData());
}

int RunForecastBridgeRunTest(int argc, char** argv) {
  ForecastBridgeRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "forecast_bridge_run_test.moc"
