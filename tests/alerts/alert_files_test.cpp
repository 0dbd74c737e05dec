// The two files of the alerts: the companion's answer read back (its
// fixtures are the companion's own output, checked by its tests), and the
// told ids kept across runs.
#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include "alerts/alert_report.h"
#include "alerts/told_alerts.h"
#include "alerts_test_support.h"

using namespace zephlow::alerts;
using namespace zephlow::alerts::testing;

// Checks two readers that answer with a value or with nothing, never with a half-read result. The
// report tests hand bytes to ReadAlertReport, either a recorded fixture or a short text written in
// the test. The told tests write and read through SaveToldAlerts and LoadToldAlerts, each in a
// temporary folder of its own, so they share no state and may run in any order. RefusesOtherFiles
// runs once for each row of its _data method, which QtTest pairs with it by name.
class AlertFilesTest : public QObject {
  Q_OBJECT

 private slots:
  void ReadsTheCompanionsAnswer();
  void ReadsUpdateAndCancelReferences();
  void ReadsNoneInEffect();
  void RefusesOtherFiles_data();
  void RefusesOtherFiles();
  void ToldRoundTripThroughRename();
  void ToldFileOfAnotherVersionIsEmpty();
  void ToldFileInAFolderThatCannotBeMade();
  void ToldPathFollowsXdgStateHome();
};

void AlertFilesTest::ReadsTheCompanionsAnswer() {
  const auto report = ReadAlertReport(AlertsFixture("hilo.json"));
  // QVERIFY leaves the method on failure, so the dereferences below are reached only when there is
  // a report.
  QVERIFY(report);
  QCOMPARE(report->place, std::string("Hilo, Hawaii"));
  QCOMPARE(report->state, std::string("HI"));
  QCOMPARE(report->alerts.size(), std::size_t{1});
  const Alert& alert = report->alerts.front();
  QCOMPARE(alert.event, std::string("Tropical Cyclone Local Statement"));
  QCOMPARE(alert.severity, std::string("Moderate"));
  QCOMPARE(alert.urgency, std::string("Expected"));
  QCOMPARE(alert.message_type, std::string("Alert"));
  // 7:15 PM HST, the recording's expiry, kept on the place's clock.
  QCOMPARE(alert.ends.toSecsSinceEpoch(), Utc("2026-09-26T05:15:00Z"));
  // The seconds alone would match at any offset, so offset and wall time are checked too: 05:15
  // UTC on the 26th less ten hours is 19:15 on the 25th.
  QCOMPARE(alert.ends.offsetFromUtc(), -10 * 3600);
  QCOMPARE(alert.ends.time(), QTime(19, 15));
  QCOMPARE(alert.onset.toSecsSinceEpoch(), Utc("2026-09-25T21:12:00Z"));
  QVERIFY(alert.references.empty());
}

void AlertFilesTest::ReadsUpdateAndCancelReferences() {
  const AlertReport astoria = FixtureReport("astoria.json");
  // FixtureReport turns an unreadable fixture into an empty report, so the size has to be checked
  // before front() is used.
  QCOMPARE(astoria.alerts.size(), std::size_t{1});
  QVERIFY(astoria.alerts.front().IsUpdate());
  QCOMPARE(astoria.alerts.front().references.size(), std::size_t{4});
  QCOMPARE(astoria.alerts.front().references.front(),
           std::string("NWS-IDP-PROD-3964821-3368352"));
  const AlertReport cancel = FixtureReport("chicago-cancel.json");
  QVERIFY(cancel.alerts.front().IsCancel());
  QCOMPARE(cancel.alerts.front().references,
           (std::vector<std::string>{kChicagoAlert, kChicagoUpdate}));
}

void AlertFilesTest::ReadsNoneInEffect() {
  const auto report = ReadAlertReport(AlertsFixture("sheffield-none.json"));
  // A list without alerts is a good answer and still carries its state, unlike the refused bodies
  // below, which give no report at all.
  QVERIFY(report);
  QCOMPARE(report->state, std::string("AL"));
  QVERIFY(report->alerts.empty());
}

void AlertFilesTest::RefusesOtherFiles_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::newRow("empty") << QByteArray();
  QTest::newRow("not JSON") << QByteArray("<html>error</html>");
  QTest::newRow("a later version")
      << QByteArray(R"({"version": 2, "alerts": []})");
  // Here and in the row above the list itself is well formed, so the version alone must cause the
  // refusal; the next row has version 1 and fails on the type of its list.
  QTest::newRow("no version") << QByteArray(R"({"alerts": []})");
  QTest::newRow("alerts not a list")
      << QByteArray(R"({"version": 1, "alerts": {}})");
  QTest::newRow("a list, not an object") << QByteArray("[1, 2]");
}

void AlertFilesTest::RefusesOtherFiles() {
  QFETCH(QByteArray, body);
  QVERIFY(!ReadAlertReport(body));
}

void AlertFilesTest::ToldRoundTripThroughRename() {
  QTemporaryDir dir;
  // Neither state nor zephlow exists in the new folder, so the save has to make both.
  const std::string path =
      dir.filePath("state/zephlow/told-alerts.json").toStdString();
  // The ids take both ends of the unsigned 32-bit range: 4294967295 would not survive a pass
  // through a signed 32-bit integer.
  const std::vector<ToldAlert> told = {
      {kChicagoAlert, 0, Utc("2026-01-15T00:00:00Z")},
      {kChicagoUpdate, 4294967295u, Utc("2026-01-15T03:00:00Z")},
  };
  QVERIFY(SaveToldAlerts(path, told));
  // Whole, by a rename: nothing else left in the folder.
  QCOMPARE(
      QDir(dir.filePath("state/zephlow")).entryList(QDir::Files | QDir::Hidden),
      QStringList{"told-alerts.json"});
  const std::vector<ToldAlert> back = LoadToldAlerts(path);
  QCOMPARE(back.size(), told.size());
  for (std::size_t i = 0; i < told.size(); ++i) {
    QCOMPARE(back[i].id, told[i].id);
    QCOMPARE(back[i].notification, told[i].notification);
    QCOMPARE(back[i].until, told[i].until);
  }
  QFile file(QString::fromStdString(path));
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  // Reader and writer could change together and still agree in the loop above; the text pins the
  // format that files from earlier runs have.
  QVERIFY(text.contains("\"version\": 1"));
  QVERIFY(text.contains("\"until\": \"2026-01-15T00:00:00Z\""));
}

void AlertFilesTest::ToldFileOfAnotherVersionIsEmpty() {
  QTemporaryDir dir;
  const QString path = dir.filePath("told-alerts.json");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(R"({"version": 2, "told": [{"id": "A", "notification": 1}]})");
  // Closing flushes what was written, so the load finds the whole text.
  file.close();
  QVERIFY(LoadToldAlerts(path.toStdString()).empty());
  QVERIFY(LoadToldAlerts(dir.filePath("missing.json").toStdString()).empty());
}

void AlertFilesTest::ToldFileInAFolderThatCannotBeMade() {
  QTemporaryDir dir;
  QFile blocker(dir.filePath("state"));
  QVERIFY(blocker.open(QIODevice::WriteOnly));  // a file where the folder goes
  blocker.close();
  QVERIFY(!SaveToldAlerts(dir.filePath("state/told-alerts.json").toStdString(),
                          {{"A", 1, 0}}));
}

void AlertFilesTest::ToldPathFollowsXdgStateHome() {
  const QByteArray saved = qgetenv("XDG_STATE_HOME");
  qputenv("XDG_STATE_HOME", "/tmp/zephlow-state-test");
  QCOMPARE(ToldAlertsPath(),
           std::string("/tmp/zephlow-state-test/zephlow/told-alerts.json"));
  // qgetenv gives an empty array for an unset variable, so empty is put back as unset.
  if (saved.isEmpty()) {
    qunsetenv("XDG_STATE_HOME");
  } else {
    qputenv("XDG_STATE_HOME", saved);
  }
}

int RunAlertFilesTest(int argc, char** argv) {
  AlertFilesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alert_files_test.moc"
