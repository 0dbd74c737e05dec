// The three image downloads: the request file, the image wait and the
// automatic wallpaper fetch that touches no window.
#include <QTest>

#include "images/image_download.h"
#include "settings/hosts.h"
#include "test_support.h"

namespace zephlow::images::testing {
namespace {

// Checks FetchImage for the infrared, radar and topo radar pictures against a scripted companion.
// A test sets hosts, session values and the script in a Scratch, runs the fetch, and then reads
// the recorded launches, sleeps, messages and files. Two results are kept apart: how the wait
// ended, which decides the message, and whether a file arrived, which decides DownloadSucceeded.
// The script and any launcher hook must be set before the fetch, because it returns only when the
// wait is over.
constexpr char kImageTimeout[] =
    "Error getting image.  Please try again in a few minutes.";

class ImageFetchTest : public QObject {
  Q_OBJECT

 private slots:
  // The four lines are host, path, remote file and local file. Unlike a cam request, the host has
  // no prefix.
  void requestFile_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QString>("file");
    QTest::newRow("infrared") << int(ImageKind::kInfrared)
                              << QByteArray("ir.test\r\n/satellite/\r\n"
                                            "sat_ir_us.gif\r\nsat_ir_us.gif\r\n")
                              << "sat_ir_us.gif";
    QTest::newRow("radar") << int(ImageKind::kRadar)
                           << QByteArray("radar.test\r\n/mcsat/mcimages/MDR/\r\n"
                                         "MDR.GIF\r\nMDR.GIF\r\n")
                           << "MDR.GIF";
    // Same host and path as the plain radar, so the file name alone tells the two requests apart.
    QTest::newRow("topo radar")
        << int(ImageKind::kTopoRadar)
        << QByteArray("radar.test\r\n/mcsat/mcimages/MDR/\r\n"
                      "MDRTOPO.GIF\r\nMDRTOPO.GIF\r\n")
        << "MDRTOPO.GIF";
  }
  void requestFile() {
    QFETCH(int, kind);
    QFETCH(QByteArray, expected);
    QFETCH(QString, file);
    Scratch s;
    // The two hosts differ so that a picture asking the wrong one is noticed.
    Scratch::SetHost(settings::kHostInfrared, "ir.test");
    Scratch::SetHost(settings::kHostRadar, "radar.test");
    Scratch::SetSetting(settings::kKeyDownloadWrite, "Y");  // stale answer
    s.script.status_read = 0;  // the companion never answers
    // The last argument is the repaint callback. It is empty here, so the fetch must get through
    // all its polls without one.
    FetchImage(s.ctx, static_cast<ImageKind>(kind), {});

    QCOMPARE(s.request_file, expected);
    QCOMPARE(s.session.DownloadedFile, file.toStdString());
    // The stale "Y" was replaced by "N" before the companion started.
    QCOMPARE(s.fake.launcher.calls.size(), std::size_t{1});
    QCOMPARE(s.fake.launcher.calls[0].program, s.fake.platform.program_dir +
                                                   "/ZFETCH1.scr");
    QVERIFY(s.fake.launcher.calls[0].arguments.empty());
    // A stale "Y" would have ended the wait at the first read. The full 101 polls, 151500 ms, show
    // that it was not taken for an answer.
    QCOMPARE(s.fake.sleeper.sleeps, 101);
    QVERIFY(!s.WorkFileExists(settings::kRequestFile));
  }

  // The status the companion writes, the read at which it writes it, and
  // how many polls of 1500 ms the wait takes.
  void waitOutcome_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("at_read");
    QTest::addColumn<int>("expected_sleeps");
    QTest::addColumn<bool>("timeout_message");
    QTest::newRow("Y at the first read") << "Y" << 1 << 1 << false;
    // The last read that counts: 100 polls of 1500 ms are 150000 ms, or two and a half minutes.
    QTest::newRow("Y at the 100th read") << "Y" << 100 << 100 << false;
    // Read 101 still happens, but its "Y" is too late and the message is shown.
    QTest::newRow("Y only at the 101st read") << "Y" << 101 << 101 << true;
    QTest::newRow("C ends it with the message") << "C" << 3 << 3 << true;
    QTest::newRow("C at the 101st read") << "C" << 101 << 101 << true;
    QTest::newRow("X ends it with the message") << "X" << 2 << 2 << true;
    QTest::newRow("N keeps the wait going") << "N" << 2 << 101 << true;
    QTest::newRow("no answer at all") << "" << 0 << 101 << true;
  }
  // Checks the length of the wait, the message and the clean-up. The request file is removed and
  // the pointer restored after a failure too, whereas the cam fetch leaves both to its caller.
  void waitOutcome() {
    QFETCH(QString, status);
    QFETCH(int, at_read);
    QFETCH(int, expected_sleeps);
    QFETCH(bool, timeout_message);
    Scratch s;
    s.script = {at_read, status.toStdString(), {}, {}};
    FetchImage(s.ctx, ImageKind::kRadar, {});

    QCOMPARE(s.fake.sleeper.sleeps, expected_sleeps);
    QCOMPARE(s.fake.sleeper.total_milliseconds, 1500LL * expected_sleeps);
    const std::vector<std::string> expected_messages =
        timeout_message ? std::vector<std::string>{kImageTimeout}
                        : std::vector<std::string>{};
    QCOMPARE(s.fake.messages.Texts(), expected_messages);
    if (timeout_message) {
      QCOMPARE(s.fake.messages.shown[0].second,
               platform::MessageIcon::kInformation);
    }
    QVERIFY(!s.WorkFileExists(settings::kRequestFile));
    QVERIFY(!s.fake.cursor.hourglass);
  }

  // An earlier file of the image's name (kept as wallpaper) is gone before
  // the companion starts, so only this download can bring one.
  void earlierFileRemovedFirst_data() {
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("at_read");
    QTest::addColumn<QString>("fixture");  // what the companion stores
    QTest::addColumn<bool>("succeeded");
    QTest::newRow("Y with the new image") << "Y" << 2 << "MDR.GIF" << true;
    // The wait has timed out by read 101, yet the download counts as successful because the file
    // is there. The next row is the reverse: "Y" in time but no file is a failure.
    QTest::newRow("late Y, past the limit") << "Y" << 101 << "MDR.GIF"
                                            << true;
    QTest::newRow("Y but no file") << "Y" << 2 << "" << false;
    QTest::newRow("not connected") << "C" << 2 << "" << false;
    QTest::newRow("error") << "X" << 1 << "" << false;
    QTest::newRow("no answer") << "" << 0 << "" << false;
  }
  void earlierFileRemovedFirst() {
    QFETCH(QString, status);
    QFETCH(int, at_read);
    QFETCH(QString, fixture);
    QFETCH(bool, succeeded);
    Scratch s;
    // Stores another picture under the radar's name to play the earlier download.
    s.CopyFixture(QStringLiteral("MDRTOPO.GIF"), "MDR.GIF");
    // Starts as true so that the test also fails if the companion is not started and the hook does
    // not run.
    bool there_at_start = true;
    // The earlier hook plays the script. It is copied before being replaced, so the new hook can
    // look for the file first and then pass the call on.
    const auto play = s.fake.launcher.on_start;
    s.fake.launcher.on_start = [&](const platform::FakeLauncher::Call& call) {
      there_at_start = s.WorkFileExists("MDR.GIF");
      play(call);
    };
    s.script = {at_read, status.toStdString(), fixture, {}};
    const settings::WaitResult result =
        FetchImage(s.ctx, ImageKind::kRadar, {});

    QVERIFY(!there_at_start);
    QCOMPARE(DownloadSucceeded(s.ctx, result), succeeded);
    QCOMPARE(s.session.FileHasData, succeeded);
    // A file is present exactly when the companion stored one, so the old copy has not survived in
    // any row.
    QCOMPARE(s.WorkFileExists("MDR.GIF"), !fixture.isEmpty());
  }

  // The refresh cycle's fetch for the desktop repaints no window; a fetch
  // for a window repaints it at every poll.
  void repaintsOnlyForAWindow_data() {
    QTest::addColumn<QString>("pass");
    QTest::addColumn<int>("expected_repaints");
    QTest::newRow("window fetch") << "" << 4;
    QTest::newRow("wallpaper fetch") << "Y" << 0;
  }
  void repaintsOnlyForAWindow() {
    QFETCH(QString, pass);
    QFETCH(int, expected_repaints);
    Scratch s;
    // A callback is passed in both rows, so the missing repaints with "Y" come from this session
    // value and not from an absent callback.
    s.session.AutoWallpaperPass = pass.toStdString();
    // "Y" at the fourth read means four polls, hence four repaints for a window.
    s.script = {4, "Y", QStringLiteral("MDR.GIF"), {}};
    int repaints = 0;
    FetchImage(s.ctx, ImageKind::kRadar, [&repaints] { ++repaints; });
    QCOMPARE(repaints, expected_repaints);
    // The downloaded file is left for the caller.
    QVERIFY(s.WorkFileExists("MDR.GIF"));
  }
};

}  // namespace

// Callable from other source files, unlike the test class in the unnamed namespace; returns 0 when
// all tests passed.
int RunImageFetchTests(int argc, char** argv) {
  ImageFetchTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::images::testing

#include "image_fetch_test.moc"
