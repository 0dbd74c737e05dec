// The exchange with the companion: the request forms, the wait counts of
// each caller, the wallpaper hand-off and the file check.
#include "companion_exchange_test.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "platform/wait_guard.h"
#include "settings/companion_exchange.h"
#include "settings/keys.h"

namespace zephlow::settings {
namespace {

// An unreadable file and an empty one both give an empty array.
QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
}

// Lets the table rows name their rule as plain text. Any name not listed ends in CamWait(), so a
// new rule needs its own line here before rows can use it.
WaitRule RuleNamed(const QString& name) {
  if (name == "conditions") return ConditionsWait();
  if (name == "image") return ImageWait();
  if (name == "forecast") return ForecastWait();
  if (name == "warnings") return WarningsWait();
  return CamWait();
}

// The companion's side: writes its status as the companion does.
void CompanionWrites(const std::string& status) {
  platform::WriteIniValue("Setting", "download", status, "Zephlow.ini");
}

// The texts are spelled out here and compared whole, including the two blanks after the first
// sentence, so a change of wording in the program fails the rows. Cam rows expect kImage, as they
// have no text of their own.
const char kData[] = "Error getting data.  Please try again in a few minutes.";
const char kImage[] =
    "Error getting image.  Please try again in a few minutes.";
const char kForecast[] =
    "Error getting forecast.  Please try again in a few minutes.";
const char kWarnings[] =
    "Error getting Warning data.  Please try again in a few minutes.";

}  // namespace

// Redirecting XDG_CONFIG_HOME sends the bare name "Zephlow.ini" to config/zephlow/Zephlow.ini in
// the temporary directory, so the tests neither read nor change the user's own settings. The old
// value has to be saved before it is replaced.
void CompanionExchangeTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  saved_config_ = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir_->filePath("config").toUtf8());
  work_dir_ = dir_->filePath("work").toStdString();
  QVERIFY(QDir().mkpath(QString::fromStdString(work_dir_)));
}

// A null saved value means that the variable was unset, which differs from set but empty, so it is
// removed instead of written back.
void CompanionExchangeTest::cleanup() {
  if (saved_config_.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved_config_);
  dir_.reset();
}

// Each round of the wait sleeps, then reads the status. With a limit of 30, an answer written
// after sleep 30 is seen by read 30 and counts. One written after sleep 31 is still read, and so
// appears in last_status, but is no longer acted on: the outcome is a timeout with 31 sleeps. The
// other rules follow the same pattern, with 101 for a limit of 100 and 201 for 200.
void CompanionExchangeTest::WaitRows_data() {
  QTest::addColumn<QString>("rule");
  QTest::addColumn<QString>("status");      // what the companion writes
  QTest::addColumn<int>("written_after");   // after this sleep; 0: never;
                                            // -1: already there at the start
  QTest::addColumn<int>("outcome");
  QTest::addColumn<int>("sleeps");
  QTest::addColumn<QString>("message");     // empty: none
  QTest::addColumn<QString>("last_status");

  // Kept as int because the outcome column is declared as int, so WaitOutcome needs no metatype
  // registration.
  const int done = int(WaitOutcome::kDone);
  const int stopped = int(WaitOutcome::kStopped);
  const int failed = int(WaitOutcome::kFailed);
  const int timed_out = int(WaitOutcome::kTimedOut);

  // Conditions: 1000 ms, 30 reads examined, "C" silent, "X" with message.
  QTest::newRow("conditions Y at once") << "conditions" << "Y" << 1 << done
                                        << 1 << "" << "Y";
  // The wait does not reset the status itself: an old "Y" ends it after one sleep as if the
  // download were done. A caller must therefore call MarkDownloadPending() before it starts a new
  // request.
  QTest::newRow("conditions Y left from before still waits one sleep")
      << "conditions" << "Y" << -1 << done << 1 << "" << "Y";
  QTest::newRow("conditions Y at the 30th read")
      << "conditions" << "Y" << 30 << done << 30 << "" << "Y";
  QTest::newRow("conditions Y only at the 31st read")
      << "conditions" << "Y" << 31 << timed_out << 31 << kData << "Y";
  // For conditions "C" ends the wait quietly, while the other rules below treat it as a failure
  // with a message.
  QTest::newRow("conditions C at the first read")
      << "conditions" << "C" << 1 << stopped << 1 << "" << "C";
  QTest::newRow("conditions C at the 31st read is past the limit")
      << "conditions" << "C" << 31 << timed_out << 31 << kData << "C";
  QTest::newRow("conditions X") << "conditions" << "X" << 4 << failed << 4
                                << kData << "X";
  // Sleep number 0 does not occur, so nothing is written and the "N" of MarkDownloadPending() is
  // still there at the end.
  QTest::newRow("conditions never answered")
      << "conditions" << "" << 0 << timed_out << 31 << kData << "N";
  // An unknown letter is neither success nor failure. It stays in the file and the wait runs on to
  // its limit.
  QTest::newRow("conditions other letters keep waiting")
      << "conditions" << "Q" << 2 << timed_out << 31 << kData << "Q";

  // Images: 1500 ms, 100 reads examined; "C" and "X" end it with the
  // limit message.
  QTest::newRow("image Y at the 100th read")
      << "image" << "Y" << 100 << done << 100 << "" << "Y";
  QTest::newRow("image Y only at the 101st read")
      << "image" << "Y" << 101 << timed_out << 101 << kImage << "Y";
  QTest::newRow("image C") << "image" << "C" << 3 << failed << 3 << kImage
                           << "C";
  QTest::newRow("image X") << "image" << "X" << 3 << failed << 3 << kImage
                           << "X";
  // Past the limit even "X" gives a timeout and not a failure. The message is the same, so only
  // the outcome tells the two apart.
  QTest::newRow("image X at the 101st read is past the limit")
      << "image" << "X" << 101 << timed_out << 101 << kImage << "X";

  // Forecast, warnings, cams: 1500 ms, 200 reads examined; "C" and "X" end
  // it with the limit message.
  QTest::newRow("forecast Y at the 200th read")
      << "forecast" << "Y" << 200 << done << 200 << "" << "Y";
  QTest::newRow("forecast Y only at the 201st read")
      << "forecast" << "Y" << 201 << timed_out << 201 << kForecast << "Y";
  QTest::newRow("forecast C") << "forecast" << "C" << 1 << failed << 1
                              << kForecast << "C";
  QTest::newRow("forecast X") << "forecast" << "X" << 2 << failed << 2
                              << kForecast << "X";
  QTest::newRow("warnings never answered")
      << "warnings" << "" << 0 << timed_out << 201 << kWarnings << "N";
  QTest::newRow("warnings X") << "warnings" << "X" << 7 << failed << 7
                              << kWarnings << "X";
  QTest::newRow("warnings C at the 201st read is past the limit")
      << "warnings" << "C" << 201 << timed_out << 201 << kWarnings << "C";
  QTest::newRow("cam Y at the 200th read")
      << "cam" << "Y" << 200 << done << 200 << "" << "Y";
  QTest::newRow("cam Y only at the 201st read")
      << "cam" << "Y" << 201 << timed_out << 201 << kImage << "Y";
  QTest::newRow("cam C") << "cam" << "C" << 1 << failed << 1 << kImage
                         << "C";
  QTest::newRow("cam X") << "cam" << "X" << 5 << failed << 5 << kImage
                         << "X";
  QTest::newRow("cam other letters keep waiting")
      << "cam" << "Q" << 1 << timed_out << 201 << kImage << "Q";
}

void CompanionExchangeTest::WaitRows() {
  QFETCH(QString, rule);
  QFETCH(QString, status);
  QFETCH(int, written_after);
  QFETCH(int, outcome);
  QFETCH(int, sleeps);
  QFETCH(QString, message);
  QFETCH(QString, last_status);

  // The program folder is only a name here and is not created; the wait starts no program.
  platform::FakePlatform fake(dir_->filePath("program").toStdString(),
                              work_dir_);
  // With -1 the status must be in place before the wait begins. Marking the request as pending
  // would overwrite it with "N", so that step is left out.
  if (written_after < 0) {
    CompanionWrites(status.toStdString());
  } else {
    MarkDownloadPending();
  }
  // Plays the companion from inside the sleep, so the answer arrives at an exact round and the
  // read that follows is the first to see it.
  fake.sleeper.on_sleep = [&](int sleep_number) {
    if (sleep_number == written_after) CompanionWrites(status.toStdString());
  };
  int repaints = 0;
  const WaitRule wait_rule = RuleNamed(rule);
  const WaitResult result =
      WaitForCompanion(wait_rule, fake.platform, [&] { ++repaints; });

  // One expected number serves for sleeps, reads and repaints, since each round does one of each.
  // A wait that skipped the sleep or the repaint in its last round would be caught here.
  QCOMPARE(int(result.outcome), outcome);
  QCOMPARE(fake.sleeper.sleeps, sleeps);
  QCOMPARE(result.reads, sleeps);
  QCOMPARE(repaints, sleeps);
  // Checks the length of a sleep through the sum: 31 rounds of conditions make 31000 ms, 201
  // rounds of forecast 301500 ms. The cast gives both sides the same type, as QCOMPARE requires.
  QCOMPARE(fake.sleeper.total_milliseconds,
           static_cast<long long>(sleeps) *
               (rule == "conditions" ? 1000 : 1500));
  QCOMPARE(QString::fromStdString(result.last_status), last_status);
  // Either no message at all or exactly one. Timeouts and failures both use the information icon,
  // not an error icon.
  if (message.isEmpty()) {
    QCOMPARE(fake.messages.shown.size(), std::size_t{0});
  } else {
    QCOMPARE(fake.messages.Texts(),
             std::vector<std::string>{message.toStdString()});
    QCOMPARE(fake.messages.shown.front().second,
             platform::MessageIcon::kInformation);
  }
}

// Guard and hourglass are sampled inside the sleep, the one point where the test gets control
// during the wait. Both flags start as false, so the test also fails if the hook is not run.
// Writing "Y" there ends the wait after the first round, and the guard must then be released.
void CompanionExchangeTest::WaitHoldsTheGuardAndTheHourglass() {
  platform::FakePlatform fake(".", work_dir_);
  MarkDownloadPending();
  bool guarded_while_sleeping = false;
  bool hourglass_while_sleeping = false;
  fake.sleeper.on_sleep = [&](int) {
    guarded_while_sleeping = platform::WaitGuard::Active();
    hourglass_while_sleeping = fake.cursor.hourglass;
    CompanionWrites("Y");
  };
  QVERIFY(!platform::WaitGuard::Active());
  WaitForCompanion(ConditionsWait(), fake.platform, {});
  QVERIFY(guarded_while_sleeping);
  QVERIFY(hourglass_while_sleeping);
  QVERIFY(!platform::WaitGuard::Active());
}

// An empty function is a valid repaint argument and must not be called. "C" arrives only in the
// second round, so the wait passes the place for a repaint in a round that goes on as well.
void CompanionExchangeTest::WaitWithoutRepaint() {
  platform::FakePlatform fake(".", work_dir_);
  MarkDownloadPending();
  fake.sleeper.on_sleep = [](int n) {
    if (n == 2) CompanionWrites("C");
  };
  const WaitResult result =
      WaitForCompanion(ConditionsWait(), fake.platform, {});
  QCOMPARE(int(result.outcome), int(WaitOutcome::kStopped));
  QCOMPARE(result.reads, 2);
}

// The four fields go to dom1, url1, infile and outfile in that order. Raw bytes are compared, so
// key order, the CRLF line ends and the absence of quotes are all fixed. In the second request the
// infile value itself contains "=", which must be written as it stands.
void CompanionExchangeTest::ConditionsRequestKeys() {
  // The worked example: Chicago, IL.
  WriteConditionsRequest({"www.wunderground.com", "/US/IL/", "Chicago.html",
                          "Chicago.dat"});
  QCOMPARE(ReadBytes(dir_->filePath("config/zephlow/Zephlow.ini")),
           QByteArray("[Stuff]\r\ndom1=www.wunderground.com\r\n"
                      "url1=/US/IL/\r\ninfile=Chicago.html\r\n"
                      "outfile=Chicago.dat\r\n"));
  // A second request overwrites the four keys in place.
  WriteConditionsRequest({"www.wunderground.com", "/cgi-bin/findweather/",
                          "getForecast?query=60601", "60601.dat"});
  QCOMPARE(ReadBytes(dir_->filePath("config/zephlow/Zephlow.ini")),
           QByteArray("[Stuff]\r\ndom1=www.wunderground.com\r\n"
                      "url1=/cgi-bin/findweather/\r\n"
                      "infile=getForecast?query=60601\r\n"
                      "outfile=60601.dat\r\n"));
}

// Both sides use the same key, [Setting] download. Marking a request as pending replaces the old
// "Y" with "N", so the wait that follows cannot take an earlier answer for the new one.
void CompanionExchangeTest::PendingMarkIsTheStatusKey() {
  CompanionWrites("Y");
  QCOMPARE(ReadDownloadStatus(), std::string("Y"));
  MarkDownloadPending();
  QCOMPARE(ReadDownloadStatus(), std::string("N"));
  QCOMPARE(ReadBytes(dir_->filePath("config/zephlow/Zephlow.ini")),
           QByteArray("[Setting]\r\ndownload=N\r\n"));
}

// The request file has no field names, so a field is known only by its line: host, path, remote
// name, local name. An empty path must therefore keep its line, or the names below it would move
// up. For the same reason CR and LF inside a field each become one blank, which gives two blanks
// in the last row.
void CompanionExchangeTest::RequestFileBytes_data() {
  QTest::addColumn<QStringList>("fields");
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("zone forecast")
      << QStringList{"iwin.nws.noaa.gov", "/iwin/TX/", "zone.html",
                     "zone.dat"}
      << QByteArray("iwin.nws.noaa.gov\r\n/iwin/TX/\r\nzone.html\r\n"
                    "zone.dat\r\n");
  QTest::newRow("empty path line kept")
      << QStringList{"cam.example.org", "", "chan6.gif", "chan6.gif"}
      << QByteArray("cam.example.org\r\n\r\nchan6.gif\r\nchan6.gif\r\n");
  QTest::newRow("line break inside a field cannot add a line")
      << QStringList{"iwin.nws.noaa.gov", "/iwin/TX/\r\nevil.example",
                     "zone.html", "zone.dat"}
      << QByteArray("iwin.nws.noaa.gov\r\n/iwin/TX/  evil.example\r\n"
                    "zone.html\r\nzone.dat\r\n");
}

void CompanionExchangeTest::RequestFileBytes() {
  QFETCH(QStringList, fields);
  QFETCH(QByteArray, bytes);
  const QString path = QString::fromStdString(work_dir_) + "/urlg.dat";
  // The older file has more text than some of the new ones and four lines of its own, so a write
  // that did not truncate would leave a visible tail.
  WriteBytes(path, "an older, longer request file\r\nline\r\nline\r\nline\r\n");
  QVERIFY(WriteRequestFile({fields[0].toStdString(), fields[1].toStdString(),
                            fields[2].toStdString(), fields[3].toStdString()},
                           work_dir_));
  QCOMPARE(ReadBytes(path), bytes);
}

// The program is looked for in the program folder but runs in the work folder, where
// WriteRequestFile puts urlg.dat. The empty argument list matters: the wallpaper call starts the
// same program and differs by its one argument.
void CompanionExchangeTest::StartCompanionCall() {
  platform::FakePlatform fake("/opt/zephlow", work_dir_);
  QVERIFY(StartCompanion(fake.platform));
  QCOMPARE(fake.launcher.calls.size(), std::size_t{1});
  QCOMPARE(fake.launcher.calls[0].program,
           std::string("/opt/zephlow/ZFETCH1.scr"));
  QVERIFY(fake.launcher.calls[0].arguments.empty());
  QCOMPARE(fake.launcher.calls[0].working_directory, work_dir_);
  // A failed launch is reported through the return value, so the caller can skip the wait.
  fake.launcher.succeed = false;
  QVERIFY(!StartCompanion(fake.platform));
}

void CompanionExchangeTest::WallpaperHandOff() {
  platform::FakePlatform fake("/opt/zephlow", work_dir_);
  bool hourglass_at_start = false;
  // Looks at the cursor during the launch, because it is expected to be back to normal once the
  // call returns.
  fake.launcher.on_start = [&](const platform::FakeLauncher::Call&) {
    hourglass_at_start = fake.cursor.hourglass;
  };
  HandToWallpaperSetter(fake.platform, "MDR.GIF");
  QCOMPARE(fake.launcher.calls.size(), std::size_t{1});
  QCOMPARE(fake.launcher.calls[0].program,
           std::string("/opt/zephlow/ZFETCH1.scr"));
  QCOMPARE(fake.launcher.calls[0].arguments,
           std::vector<std::string>{"MDR.GIF"});
  QCOMPARE(fake.launcher.calls[0].working_directory, work_dir_);
  QVERIFY(hourglass_at_start);
  QVERIFY(!fake.cursor.hourglass);
  // No status is read or waited for, and a failed start is no message.
  QCOMPARE(fake.sleeper.sleeps, 0);
  fake.launcher.succeed = false;
  // The name must arrive as one argument, not split at blanks or at the semicolon. The launcher
  // records the call even though it fails, so it can be examined as calls[1].
  HandToWallpaperSetter(fake.platform, "file with blanks; and more.gif");
  QCOMPARE(fake.launcher.calls[1].arguments,
           std::vector<std::string>{"file with blanks; and more.gif"});
  QVERIFY(fake.messages.shown.empty());
  // The hourglass has to end on the failing path as well.
  QVERIFY(!fake.cursor.hourglass);
}

// One byte is enough to count as data. A missing file, an empty one and an empty name all count as
// no data, so a caller sees no difference between them.
void CompanionExchangeTest::CheckFileHasData_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("bytes");  // -1: no file
  QTest::addColumn<bool>("has_data");
  QTest::newRow("missing") << "sat_ir_us.gif" << -1 << false;
  QTest::newRow("empty") << "sat_ir_us.gif" << 0 << false;
  QTest::newRow("one byte") << "sat_ir_us.gif" << 1 << true;
  QTest::newRow("a picture") << "MDR.GIF" << 4096 << true;
  QTest::newRow("empty name") << "" << -1 << false;
}

void CompanionExchangeTest::CheckFileHasData() {
  QFETCH(QString, name);
  QFETCH(int, bytes);
  QFETCH(bool, has_data);
  // With 0 a real but empty file is made; only -1 leaves the file out.
  if (bytes >= 0) {
    WriteBytes(QString::fromStdString(work_dir_) + "/" + name,
               QByteArray(bytes, 'x'));
  }
  platform::FakePlatform fake(".", work_dir_);
  Session session;
  session.FileHasData = !has_data;  // the check must set it either way
  // The qualifier is needed: inside this member function the plain name would find the test slot
  // of the same name and not the function under test.
  settings::CheckFileHasData(session, fake.platform, name.toStdString());
  QCOMPARE(session.FileHasData, has_data);
}

}  // namespace zephlow::settings
