// The days request through the companion exchange, with a companion the
// test plays: what it is asked, how each answer ends, and that no message
// box is ever shown.
#include <QtTest>

#include "days/days_fetch.h"
#include "days/days_request.h"
#include "days_test_support.h"
#include "platform/file_ops.h"

namespace zephlow::days::testing {
namespace {

settings::Request ChicagoRequest() {
  settings::Session session;
  session.SelectedRegion = "IL";
  session.SelectedCity = "Chicago";
  return *BuildDaysRequest(session, Scratch::kHost);
}

class FetchTest : public QObject {
  Q_OBJECT

 private slots:
  void aGoodAnswer() {
    Scratch scratch;
    scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    int repaints = 0;
    const DaysFetch fetch =
        FetchDays(scratch.ctx, ChicagoRequest(), [&repaints] { ++repaints; });
    QCOMPARE(fetch.end, DaysFetchEnd::kDone);
    QVERIFY(fetch.model);
    QCOMPARE(fetch.model->place, QStringLiteral("Chicago, Illinois"));
    // The request file's four lines, as the forecast windows write theirs.
    QCOMPARE(scratch.requests,
             std::vector<std::string>{
                 "http://127.0.0.1:8321\r\n/US/IL/Chicago.html/\r\n"
                 "days.json\r\ndays.json\r\n"});
    QCOMPARE(scratch.fakes().launcher.calls.size(), std::size_t{1});
    QCOMPARE(scratch.fakes().launcher.calls[0].working_directory,
             scratch.fakes().platform.work_dir);
    // One 500 ms poll found the "Y".
    QCOMPARE(scratch.fakes().sleeper.total_milliseconds, 500LL);
    QVERIFY(repaints >= 1);
    QCOMPARE(scratch.session.FetchStatus, std::string("Y"));
    QCOMPARE(scratch.session.DownloadedFile, std::string("days.json"));
    // Both files are gone; the pointer is back.
    QVERIFY(!platform::FileExists(scratch.WorkFile("days.json")));
    QVERIFY(!platform::FileExists(scratch.WorkFile("urlg.dat")));
    QVERIFY(!scratch.fakes().cursor.hourglass);
    QVERIFY(scratch.fakes().messages.shown.empty());
  }

  void failures_data() {
    QTest::addColumn<QString>("file");     // what the companion stores
    QTest::addColumn<QString>("letter");   // what it answers ("" never)
    QTest::addColumn<int>("end");
    QTest::newRow("not connected") << "" << "C" << int(DaysFetchEnd::kNotOnline);
    QTest::newRow("error") << "" << "X" << int(DaysFetchEnd::kFailed);
    QTest::newRow("no answer") << "" << "" << int(DaysFetchEnd::kFailed);
    QTest::newRow("Y without a file") << "" << "Y" << int(DaysFetchEnd::kFailed);
    QTest::newRow("Y with an error page")
        << "<html>502 Bad Gateway</html>" << "Y" << int(DaysFetchEnd::kFailed);
    QTest::newRow("Y with a later version")
        << R"({"version": 2, "days": [{"date": "2026-12-21"}]})" << "Y"
        << int(DaysFetchEnd::kFailed);
  }
  void failures() {
    QFETCH(QString, file);
    QFETCH(QString, letter);
    QFETCH(int, end);
    Scratch scratch;
    // The companion leaves an earlier file alone when it fails: that one
    // must not pass for this answer.
    WriteText(scratch.WorkFile("days.json"), FixtureText("us-chicago.json"));
    scratch.PlayCompanion(file.toStdString(), letter.toStdString());
    const DaysFetch fetch = FetchDays(scratch.ctx, ChicagoRequest(), {});
    QCOMPARE(int(fetch.end), end);
    QVERIFY(!fetch.model);
    QVERIFY(scratch.fakes().messages.shown.empty());
    QVERIFY(!platform::FileExists(scratch.WorkFile("urlg.dat")));
    QVERIFY(!scratch.fakes().cursor.hourglass);
  }

  // With no answer the wait ends at its bound: 250 polls of 500 ms, past
  // the companion's own 120 s.
  void aWaitWithoutAnAnswerEndsAtItsBound() {
    Scratch scratch;
    scratch.PlayCompanion("", "");
    const DaysFetch fetch = FetchDays(scratch.ctx, ChicagoRequest(), {});
    QCOMPARE(fetch.end, DaysFetchEnd::kFailed);
    QCOMPARE(scratch.fakes().sleeper.sleeps, 251);
    QVERIFY(scratch.fakes().sleeper.total_milliseconds > 120000);
    QCOMPARE(scratch.session.FetchStatus, std::string("N"));
  }
};

}  // namespace

int RunFetchTests(int argc, char** argv) {
  FetchTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "days_fetch_test.moc"
