// The real ZFETCH1.scr answering alerts.bridge.invalid from the recorded
// alert answers of tests/fixtures/alerts-bridge on 127.0.0.1: the file it
// stores (the companion's answers in tests/fixtures/alerts, byte for byte),
// the one call it makes, and its failures.
#include <QtTest>

#include "companion_sandbox.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;
using zephlow::testing::ServedRequests;

namespace {

const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);

// These are the expected output files. They come from a different directory than the recorded
// service answers that initTestCase hands to the server.
QByteArray ProgramFixture(const QString& name) {
  return CompanionSandbox::ReadBytes(QStringLiteral(ZEPHLOW_ALERTS_FIXTURES) +
                                     "/" + name);
}

}  // namespace

// One server serves the whole run, while each row gets a fresh sandbox, so files do not carry over
// between rows. The request log does, which is why it is read past before each run.
class AlertsBridgeRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void Answers_data();
  void Answers();
  void ZoneAndClockFromThePointCache();

 private:
  QByteArray Run(CompanionSandbox& box, const QString& nws,
                 const QStringList& request);

  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  QTemporaryDir scratch_;
  // Members are initialised in order of declaration, and this one asks scratch_ for a path, so it
  // has to stay below scratch_.
  ServedRequests requests_{scratch_.filePath("requests.log")};
};

void AlertsBridgeRunTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  QVERIFY(scratch_.isValid());
  QString error;
  // The server writes its log to the same path that requests_ reads. QTest does not run the other
  // slots if this one fails, so they can rely on a running server.
  QVERIFY2(server_.Start({QStringLiteral(ZEPHLOW_ALERTS_BRIDGE_FIXTURES),
                          requests_.Path()},
                         &error),
           qPrintable(error));
}

QByteArray AlertsBridgeRunTest::Run(CompanionSandbox& box, const QString& nws,
                                    const QStringList& request) {
  // The server's address is known only once it runs, so the rows carry {base} and it is filled in
  // here. The row without a network has no {base} and passes through unchanged.
  QString base = nws;
  base.replace("{base}", server_.BaseUrl());
  // Download starts as N, a letter that no row expects, so a run that leaves the setting alone
  // cannot pass for an answer.
  box.WriteIni("[Setting]\r\nDownload=N\r\n[Sources]\r\nNwsApi=" +
               base.toUtf8() + "\r\n");
  // The request is four lines: host, path, remote file, and the name to store under. join() puts
  // CRLF between them, and the last one is added by hand.
  box.WriteWork("urlg.dat", request.join("\r\n").toUtf8() + "\r\n");
  // The result is dropped on purpose: this reads past what earlier runs logged, so that the next
  // New() in the caller holds this run's requests.
  requests_.New();
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  // This text cannot equal any one-letter answer, so a run that did not finish fails the caller's
  // comparison and says why.
  if (!run.finished) return "not finished";
  const QByteArray after = box.Ini();
  const int at = after.indexOf("Download=");
  // "Download=" is nine characters long, so at + 9 is the first character of the value and one
  // character is taken. A missing key gives an empty array.
  return at < 0 ? QByteArray() : after.mid(at + 9, 1);
}

void AlertsBridgeRunTest::Answers_data() {
  QTest::addColumn<QString>("nws");
  QTest::addColumn<QStringList>("place");  // path, remote file
  QTest::addColumn<QByteArray>("letter");
  QTest::addColumn<QString>("file");  // of tests/fixtures/alerts; empty: none
  QTest::addColumn<QStringList>("calls");

  const QString nws = "{base}/nws";
  // clang-format off
  QTest::newRow("a new alert (recorded)")
      << nws << QStringList{"/US/HI/", "Hilo.html"} << QByteArray("Y") << "hilo.json"
      << QStringList{"GET /nws/alerts/active?point=19.7299,-155.0907"};
  QTest::newRow("an update (recorded)")
      << nws << QStringList{"/US/OR/", "Astoria.html"} << QByteArray("Y") << "astoria.json"
      << QStringList{"GET /nws/alerts/active?point=46.1879,-123.8312"};
  QTest::newRow("a built alert in effect")
      << nws << QStringList{"/US/IL/", "Chicago.html"} << QByteArray("Y")
      << "chicago-alert.json"
      << QStringList{"GET /nws/alerts/active?point=41.85,-87.65"};
  // Having no alert in effect is still an answer: the letter is Y and a file is stored, unlike the
  // X rows, which leave none.
  QTest::newRow("a zip code, none in effect")
      << nws << QStringList{"/cgi-bin/findweather/", "getForecast?query=35660"}
      << QByteArray("Y") << "sheffield-none.json"
      << QStringList{"GET /nws/alerts/active?point=34.7578,-87.6971"};
  // X comes with an empty call list here, so the place must be turned down before anything is
  // asked of the service. The two service failures below also give X, but after one call.
  QTest::newRow("a foreign place: X, no call")
      << nws << QStringList{"/global/stations/", "71122.html"} << QByteArray("X")
      << QString() << QStringList{};
  QTest::newRow("an unknown city: X, no call")
      << nws << QStringList{"/US/IL/", "Atlantis.html"} << QByteArray("X")
      << QString() << QStringList{};
  QTest::newRow("the service answers 500")
      << "{base}/_fixture/status/500" << QStringList{"/US/IL/", "Chicago.html"}
      << QByteArray("X") << QString()
      << QStringList{"GET /_fixture/status/500/alerts/active?point=41.85,-87.65"};
  QTest::newRow("the service answers an empty body")
      << "{base}/_fixture/empty" << QStringList{"/US/IL/", "Chicago.html"}
      << QByteArray("X") << QString()
      << QStringList{"GET /_fixture/empty/alerts/active?point=41.85,-87.65"};
  // The .invalid domain is reserved and does not resolve, so no connection is made. That gives C,
  // apart from the X of a service that was reached and gave nothing usable.
  QTest::newRow("no network")
      << "http://zephlow-test.invalid" << QStringList{"/US/IL/", "Chicago.html"}
      << QByteArray("C") << QString() << QStringList{};
  // clang-format on
}

void AlertsBridgeRunTest::Answers() {
  QFETCH(QString, nws);
  QFETCH(QStringList, place);
  QFETCH(QByteArray, letter);
  QFETCH(QString, file);
  QFETCH(QStringList, calls);
  CompanionSandbox box;
  QVERIFY(box.IsValid());
  QCOMPARE(Run(box, nws,
               {"alerts.bridge.invalid", place[0], place[1], "alerts.json"}),
           letter);
  // The whole list is compared, so a repeated or additional request fails as much as a missing
  // one.
  QCOMPARE(requests_.New(), calls);
  if (file.isEmpty()) {
    // Nothing half-written: no file, no temporary one, the request gone.
    QCOMPARE(box.WorkEntries(), QStringList{});
    return;
  }
  // The request file was written to this same directory, so finding alerts.json alone also shows
  // that the program removed urlg.dat.
  QCOMPARE(box.WorkEntries(), QStringList{"alerts.json"});
  QCOMPARE(CompanionSandbox::ReadBytes(box.Work() + "/alerts.json"),
           ProgramFixture(file));
}

void AlertsBridgeRunTest::ZoneAndClockFromThePointCache() {
  CompanionSandbox box;
  // What a conditions answer left for Chicago's point.
  QDir().mkpath(box.Root() + "/cache/zephlow/bridge/points");
  // The file name is the point exactly as it appears in the request below, 41.85,-87.65. Its
  // fetched time lies about 13.6 hours before the BridgeClock set further down.
  QVERIFY(CompanionSandbox::WriteBytes(
      box.Root() + "/cache/zephlow/bridge/points/41.85,-87.65.json",
      R"({"fetched": 1768300000, "covered": true, "timeZone": "America/Chicago",
          "forecastZone": "ILZ014", "stations": ["KMDW"]})"));
  // The entry counts at the clock it was written for.
  QByteArray ini =
      "[Setting]\r\nDownload=N\r\n[Sources]\r\nNwsApi=" +
      server_.BaseUrl().toUtf8() +
      "/nws\r\n[Companion]\r\nBridgeClock=2026-01-14T00:00:00Z\r\n";
  // Run() writes an ini without a BridgeClock, so this test sets up the ini, the request and the
  // log position itself.
  box.WriteIni(ini);
  box.WriteWork(
      "urlg.dat",
      "alerts.bridge.invalid\r\n/US/IL/\r\nChicago.html\r\nalerts.json\r\n");
  requests_.New();
  QVERIFY(box.Run(kCompanion, {}, box.Environment()).finished);
  // The alerts request is the only call, so the zone was not looked up over the network.
  QCOMPARE(requests_.New(),
           QStringList{"GET /nws/alerts/active?point=41.85,-87.65"});
  const QByteArray stored =
      CompanionSandbox::ReadBytes(box.Work() + "/alerts.json");
  // ILZ014 was put in the cache entry above, and finding it under "zone" in the stored answer
  // shows that the entry was used.
  QVERIFY2(stored.contains("\"zone\": \"ILZ014\""), stored.constData());
}

int RunAlertsBridgeRunTest(int argc, char** argv) {
  AlertsBridgeRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alerts_bridge_run_test.moc"
