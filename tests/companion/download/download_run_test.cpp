// The real ZFETCH1.scr against the fixture server on 127.0.0.1: what it
// stores, the status letter it leaves in [Setting] "Download", and that a
// failure leaves no partial file behind.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QThread>
#include <QtTest>

#include "companion/run_log.h"
#include "companion_sandbox.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::testing::ClosedPort;
using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;

namespace {

// Starts the companion as a separate process against a local fixture server and judges it by what
// it leaves: the Download letter, the work directory, the exit code, the log and its output. The
// server and its files are set up once and shared, while every run gets a sandbox of its own, so
// settings and downloads don't carry over between tests. A typical test writes Download=N and a
// request, runs the companion and reads the letter back. Y goes with exit code 0, X and C with 1,
// and an N still there means no status was written.
const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);

// Every value of "download" in [Setting], in file order (key names ignore
// letter case).
QList<QByteArray> DownloadValues(const QByteArray& ini) {
  // A list and not a single value, so that a second "Download" line added beside the old one shows
  // up as a failed comparison.
  QList<QByteArray> values;
  QByteArray section;
  for (QByteArray line : ini.split('\n')) {
    // Also takes off the CR that splitting at LF leaves on each line of a CRLF file.
    line = line.trimmed();
    if (line.startsWith('[') && line.endsWith(']')) {
      // For "[Setting]", nine bytes long, this takes seven from position 1 and gives "setting".
      section = line.mid(1, line.size() - 2).trimmed().toLower();
      continue;
    }
    // The first equals sign ends the key. A line without one gives -1 and a line starting with one
    // gives 0; the test below drops both.
    const int equals = line.indexOf('=');
    if (section == "setting" && equals > 0 &&
        line.left(equals).trimmed().toLower() == "download") {
      values << line.mid(equals + 1).trimmed();
    }
  }
  return values;
}

// Holds "<file>.lock" as a hung writer in another process would (flock
// locks of two open() calls conflict, in one process too).
class HeldLock {
 public:
  // Opens or creates the lock file but doesn't lock it yet. O_CLOEXEC keeps the descriptor out of
  // the companion started later, which would otherwise hold the same lock itself.
  explicit HeldLock(const QString& file)
      : fd_(::open(QFile::encodeName(file + ".lock").constData(),
                   O_RDWR | O_CREAT | O_CLOEXEC, 0666)) {}
  // Closing the descriptor also releases the lock, so it lasts as long as this object and no
  // explicit unlock is needed.
  ~HeldLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  // LOCK_NB makes this fail at once, instead of hanging the test, if the lock is already held. It
  // also returns false when the file couldn't be opened.
  bool Take() { return fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) == 0; }

 private:
  // Negative when the open failed; both Take and the destructor check for that.
  int fd_;
};

// 64 rounds of all 256 byte values, 16384 bytes in all. Zero bytes, CR and LF are among them, so a
// download that treats the body as text would not match.
QByteArray BinaryPicture() {
  QByteArray bytes;
  for (int round = 0; round < 64; ++round) {
    for (int b = 0; b < 256; ++b) bytes.append(static_cast<char>(b));
  }
  return bytes;
}

// The order of the four lines carries the meaning, as they have no keys: host, path, remote name,
// local name.
QByteArray RequestFile(const QByteArray& host, const QByteArray& path,
                       const QByteArray& remote, const QByteArray& local) {
  return host + "\r\n" + path + "\r\n" + remote + "\r\n" + local + "\r\n";
}

// The same four values as RequestFile, under keys. It opens a section of its own, so it has to be
// appended after the keys of the section before it.
QByteArray StuffSection(const QByteArray& host, const QByteArray& path,
                        const QByteArray& remote, const QByteArray& local) {
  return "[Stuff]\r\ndom1=" + host + "\r\nurl1=" + path + "\r\ninfile=" +
         remote + "\r\noutfile=" + local + "\r\n";
}

}  // namespace

// Qt Test runs initTestCase first and then the slots in the order declared. The members below
// outlive a single test and are shared by all of them.
class DownloadRunTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void StoresFileAndStatus_data();
  void StoresFileAndStatus();
  void RequestFileTakesPrecedence();
  void BrokenRequestFileIsNoFallBack();
  void NoRequestAtAll();
  void FailureKeepsEarlierFile();
  void StatusIsWrittenOnceAndLast();
  void StopSignalLeavesNoPartialFile();
  void StatusLockWaitHasABound();
  void RemovesStaleTemporaryFiles();
  void StopSignalEndsLockWait();
  void NotConnected_data();
  void NotConnected();
  void UntrustedCertificateIsRefused();
  void LogTellsWhyItFailed();
  void ProblemsOnStandardErrorOnlyWhenAsked_data();
  void ProblemsOnStandardErrorOnlyWhenAsked();
  void LogStaysBounded();
  void AnswersHelpAndVersion_data();
  void AnswersHelpAndVersion();

 private:
  QString Expand(QString text, const CompanionSandbox& box) const;
  // "Download" = N (and `more_ini`), and a request file for a forecast page
  // the server has.
  bool WriteZoneRequest(const CompanionSandbox& box,
                        const QByteArray& more_ini = {}) const {
    // more_ini lands after the Download line, so it may continue [Setting] or open another
    // section. The server must be running, since its address goes into the request.
    return box.WriteIni("[Setting]\r\nDownload=N\r\n" + more_ini) &&
           box.WriteWork("urlg.dat",
                         RequestFile(server_.BaseUrl().toUtf8(), "/iwin/TX/",
                                     "zone.html", "zone.dat"));
  }
  // Reads the log afresh at each call. It covers everything since the server started, earlier rows
  // and tests included.
  QByteArray ServerLog() const {
    return CompanionSandbox::ReadBytes(served_.filePath("requests.log"));
  }

  // Declared before server_ and so destroyed after it: the folder is still there while the server
  // object goes away.
  QTemporaryDir served_;
  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  // Set by initTestCase; zero until then.
  int closed_port_ = 0;
};

void DownloadRunTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  QVERIFY(served_.isValid());
  // The request log lies beside this folder and not in it, which keeps it out of the files served.
  const QDir root(served_.filePath("root"));
  for (const char* dir : {"US/IL", "US/NE", "US/IN", "cgi-bin/findweather",
                          "iwin/TX", "cams", "global/stations"}) {
    // mkpath makes the missing parents too, the root folder itself among them.
    QVERIFY(root.mkpath(dir));
  }
  // These are names on disk, so blanks stand unescaped and the zip page has its query as part of
  // the file name. The rows below ask for the same files in their escaped form.
  const QList<QPair<QString, QByteArray>> files = {
      {"US/IL/Chicago.html", "<html>Chicago conditions</html>\n"},
      {"US/NE/Broken Bow.html", "<html>Broken Bow</html>\n"},
      {"US/IN/Bloomington .html", "<html>Bloomington</html>\n"},
      {"cgi-bin/findweather/getForecast?query=61701", "<html>zip 61701</html>\n"},
      {"iwin/TX/zone.html", "TXZ119-DALLAS-\r\nCLOUDY, HIGH 75\r\n$$\r\n"},
      {"global/stations/71122.html", "<html>station 71122</html>\n"},
      {"cams/view.gif", BinaryPicture()},
  };
  for (const auto& [name, bytes] : files) {
    QVERIFY(CompanionSandbox::WriteBytes(root.filePath(name), bytes));
  }
  QString error;
  QVERIFY2(server_.Start({root.path(), served_.filePath("requests.log")}, &error),
           qPrintable(error));
  closed_port_ = ClosedPort();
  // ClosedPort gives 0 when it could not bind, and the refused-port row would then test something
  // else.
  QVERIFY(closed_port_ > 0);
}

QString DownloadRunTest::Expand(QString text, const CompanionSandbox& box) const {
  // The text was passed by value, so these replacements change a copy and the row's own string
  // stays as it was. Only "{root}" depends on the sandbox.
  return text.replace("{base}", server_.BaseUrl())
      .replace("{port}", QString::number(server_.port()))
      .replace("{closed}", QString::number(closed_port_))
      .replace("{root}", box.Root());
}

// An empty "served" means that nothing may be stored, and an empty "wire" skips the check of the
// server's log. Rows with a file to store expect Y, the rest X.
void DownloadRunTest::StoresFileAndStatus_data() {
  QTest::addColumn<bool>("request_file");  // else the [Stuff] keys
  QTest::addColumn<QString>("host");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("remote");
  QTest::addColumn<QString>("local");
  QTest::addColumn<QString>("served");  // the file it must hold; empty: none
  QTest::addColumn<QString>("wire");    // the target the server must see
  QTest::addColumn<QByteArray>("letter");

  // Done.
  QTest::newRow("conditions from [Stuff]")
      << false << "{base}" << "/US/IL/" << "Chicago.html" << "Chicago.dat"
      << "US/IL/Chicago.html" << "/US/IL/Chicago.html" << QByteArray("Y");
  QTest::newRow("forecast from urlg.dat")
      << true << "{base}" << "/iwin/TX/" << "zone.html" << "zone.dat"
      << "iwin/TX/zone.html" << "/iwin/TX/zone.html" << QByteArray("Y");
  QTest::newRow("foreign station")
      << false << "{base}" << "/global/stations/" << "71122.html" << "71122.dat"
      << "global/stations/71122.html" << "" << QByteArray("Y");
  // The host line reads "webcam.http" directly followed by the server's full address; the prefix
  // has to come off before the address is built.
  QTest::newRow("cam with the webcam prefix, binary body")
      << true << "webcam.http{base}" << "/cams/" << "view.gif" << "view.gif"
      << "cams/view.gif" << "/cams/view.gif" << QByteArray("Y");
  QTest::newRow("blank inside a city")
      << false << "{base}" << "/US/NE/" << "Broken Bow.html" << "Broken Bow.dat"
      << "US/NE/Broken Bow.html" << "/US/NE/Broken%20Bow.html" << QByteArray("Y");
  // Here the blank must survive the reading of the request file too: the line end is cut off, but
  // the blanks inside "Bloomington .html" and "Bloomington .dat" stay.
  QTest::newRow("trailing blank of a city")
      << true << "{base}" << "/US/IN/" << "Bloomington .html"
      << "Bloomington .dat" << "US/IN/Bloomington .html"
      << "/US/IN/Bloomington%20.html" << QByteArray("Y");
  QTest::newRow("zip query")
      << false << "{base}" << "/cgi-bin/findweather/"
      << "getForecast?query=61701" << "61701.dat"
      << "cgi-bin/findweather/getForecast?query=61701"
      << "/cgi-bin/findweather/getForecast?query=61701" << QByteArray("Y");
  // "wire" names the target of the second request, so the row proves that the redirect was
  // followed and not that its first answer was stored.
  QTest::newRow("redirect followed")
      << true << "{base}" << "/_fixture/" << "redirect?to=/cams/view.gif"
      << "view.gif" << "cams/view.gif" << "/cams/view.gif" << QByteArray("Y");

  // Errors.
  QTest::newRow("404")
      << false << "{base}" << "/US/IL/" << "Nowhere.html" << "Nowhere.dat" << ""
      << "/US/IL/Nowhere.html" << QByteArray("X");
  QTest::newRow("500") << true << "{base}" << "/_fixture/" << "status/500"
                       << "x.gif" << "" << "" << QByteArray("X");
  // A refused connection is an ordinary error, X. The letter C is kept for the cases in
  // NotConnected.
  QTest::newRow("refused port")
      << true << "http://127.0.0.1:{closed}" << "/" << "a.gif" << "a.gif" << ""
      << "" << QByteArray("X");
  // The server doesn't finish its answer, so the companion's own limit must end the run. The test
  // sets that to 3 seconds, well inside the 30 seconds that Run waits.
  QTest::newRow("stall runs into the time limit")
      << true << "{base}" << "/_fixture/" << "stall" << "stall.gif" << "" << ""
      << QByteArray("X");
  // The body breaks off before its announced end. What has arrived by then must not pass for a
  // finished download.
  QTest::newRow("truncated body")
      << true << "{base}" << "/_fixture/" << "truncated?bytes=4000" << "t.gif"
      << "" << "" << QByteArray("X");
  QTest::newRow("oversize body announced")
      << true << "{base}" << "/_fixture/" << "oversize" << "big.gif" << "" << ""
      << QByteArray("X");
  // With no length to judge by beforehand, the size limit has to be applied to the bytes as they
  // arrive.
  QTest::newRow("oversize body not announced")
      << true << "{base}" << "/_fixture/" << "oversize?length=0" << "big.gif"
      << "" << "" << QByteArray("X");
  QTest::newRow("redirect loop")
      << true << "{base}" << "/_fixture/" << "redirect-loop" << "loop.gif" << ""
      << "" << QByteArray("X");
  // The limit on schemes holds for the target of a redirect as well as for the first address.
  QTest::newRow("redirect to another scheme")
      << true << "{base}" << "/_fixture/" << "redirect?to=file:///etc/hostname"
      << "host.txt" << "" << "" << QByteArray("X");
  // The server on this port speaks plain HTTP, so the https attempt fails. The X shows that there
  // is no quiet return to http.
  QTest::newRow("bare host means https")
      << true << "127.0.0.1:{port}" << "/cams/" << "view.gif" << "view.gif" << ""
      << "" << QByteArray("X");
  QTest::newRow("unsupported scheme")
      << true << "ftp://127.0.0.1:{port}" << "/cams/" << "view.gif" << "view.gif"
      << "" << "" << QByteArray("X");
  // From the work directory this name leads to escape.dat in the sandbox's root, the very file the
  // test looks for afterwards. The absolute name in the next row points to the same place.
  QTest::newRow("local name leaves the folder")
      << true << "{base}" << "/cams/" << "view.gif" << "../escape.dat" << ""
      << "" << QByteArray("X");
  QTest::newRow("absolute local name")
      << false << "{base}" << "/cams/" << "view.gif" << "{root}/escape.dat" << ""
      << "" << QByteArray("X");
  QTest::newRow("hidden local name")
      << true << "{base}" << "/cams/" << "view.gif" << ".profile" << "" << ""
      << QByteArray("X");
  // The sandbox keeps its settings in another folder, so nothing would be overwritten here; the
  // refusal goes by the name alone.
  QTest::newRow("local name is the settings file")
      << false << "{base}" << "/cams/" << "view.gif" << "Zephlow.ini" << ""
      << "" << QByteArray("X");
  // The name is compared without regard to letter case, or this spelling would slip through.
  QTest::newRow("local name is the lock file, other case")
      << true << "{base}" << "/cams/" << "view.gif" << "ZEPHLOW.INI.LOCK" << ""
      << "" << QByteArray("X");
  QTest::newRow("local name is the companion")
      << true << "{base}" << "/cams/" << "view.gif" << "ZFETCH1.scr" << ""
      << "" << QByteArray("X");
  // The request file is removed by the run, so storing a download under its name would leave an
  // entry in a directory that must end up empty.
  QTest::newRow("local name is the request file")
      << true << "{base}" << "/cams/" << "view.gif" << "urlg.dat" << ""
      << "" << QByteArray("X");
  QTest::newRow("empty local name")
      << true << "{base}" << "/cams/" << "view.gif" << "" << "" << ""
      << QByteArray("X");
}

void DownloadRunTest::StoresFileAndStatus() {
  QFETCH(bool, request_file);
  QFETCH(QString, host);
  QFETCH(QString, path);
  QFETCH(QString, remote);
  QFETCH(QString, local);
  QFETCH(QString, served);
  QFETCH(QString, wire);
  QFETCH(QByteArray, letter);

  CompanionSandbox box;
  QVERIFY(box.IsValid());
  const QByteArray h = Expand(host, box).toUtf8();
  const QByteArray l = Expand(local, box).toUtf8();
  // The short time limit serves the stalling row. The text ends inside [Companion], and the
  // [Stuff] request appended below starts its own section.
  QByteArray ini = "[Setting]\r\nDownload=N\r\n[Companion]\r\nTimeLimitSeconds=3\r\n";
  if (request_file) {
    QVERIFY(box.WriteWork("urlg.dat",
                          RequestFile(h, path.toUtf8(), remote.toUtf8(), l)));
  } else {
    ini += StuffSection(h, path.toUtf8(), remote.toUtf8(), l);
  }
  QVERIFY(box.WriteIni(ini));

  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY2(run.finished, run.err.constData());

  // Compares the whole list: the old N must have been replaced, not joined by a second line.
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{letter});
  QCOMPARE(run.exit_code, letter == "Y" ? 0 : 1);
  // The request file is used up, no temporary file is left, and only a
  // finished download is there.
  QCOMPARE(box.WorkEntries(), served.isEmpty() ? QStringList() : QStringList{l});
  // Looked for in the sandbox's root, which the listing of the work directory above does not
  // cover.
  QVERIFY(!QFile::exists(box.Root() + "/escape.dat"));
  if (!served.isEmpty()) {
    QCOMPARE(CompanionSandbox::ReadBytes(box.Work() + "/" + l),
             CompanionSandbox::ReadBytes(served_.filePath("root/" + served)));
  }
  if (!wire.isEmpty()) {
    // The line end in the search text stops a target from matching a longer one that merely begins
    // with it.
    QVERIFY2(ServerLog().contains("GET " + wire.toUtf8() + "\n"),
             ServerLog().constData());
  }
}

// Both requests are valid and store under different names, so the work directory tells which one
// was carried out.
void DownloadRunTest::RequestFileTakesPrecedence() {
  CompanionSandbox box;
  const QByteArray base = server_.BaseUrl().toUtf8();
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n" +
                       StuffSection(base, "/US/IL/", "Chicago.html", "Chicago.dat")));
  QVERIFY(box.WriteWork("urlg.dat",
                        RequestFile(base, "/iwin/TX/", "zone.html", "zone.dat")));

  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"Y"});
  // Chicago.dat must be missing: one run carries out one request and doesn't go on to [Stuff].
  QCOMPARE(box.WorkEntries(), QStringList{"zone.dat"});

  // The next run, with no request file, is the [Stuff] request.
  const CompanionRun second = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(second.finished);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"Y"});
  QCOMPARE(box.WorkEntries(), (QStringList{"Chicago.dat", "zone.dat"}));
}

void DownloadRunTest::BrokenRequestFileIsNoFallBack() {
  CompanionSandbox box;
  const QByteArray base = server_.BaseUrl().toUtf8();
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n" +
                       StuffSection(base, "/US/IL/", "Chicago.html", "Chicago.dat")));
  // Two of the four lines. The [Stuff] request is complete and would succeed, so a Y here would
  // mean that the companion fell back to it.
  QVERIFY(box.WriteWork("urlg.dat", base + "\r\n/iwin/TX/\r\n"));

  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"X"});
  // A request file that can't be used is removed as well; otherwise it would block the [Stuff]
  // request at the next run too.
  QCOMPARE(box.WorkEntries(), QStringList());
}

void DownloadRunTest::NoRequestAtAll() {
  CompanionSandbox box;  // no settings file, no request file
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  // There was no settings file to begin with, so the companion must have created it to leave its
  // status.
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"X"});
  QCOMPARE(box.WorkEntries(), QStringList());
}

void DownloadRunTest::FailureKeepsEarlierFile() {
  CompanionSandbox box;
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  QVERIFY(box.WriteWork("view.gif", "picture of an earlier showing"));
  QVERIFY(box.WriteWork("urlg.dat", RequestFile(server_.BaseUrl().toUtf8(),
                                                "/_fixture/", "404", "view.gif")));
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"X"});
  // The old picture has to keep its content, not just its name: the target may not be opened for
  // writing before the download has succeeded.
  QCOMPARE(CompanionSandbox::ReadBytes(box.Work() + "/view.gif"),
           QByteArray("picture of an earlier showing"));
  QCOMPARE(box.WorkEntries(), QStringList{"view.gif"});
}

void DownloadRunTest::StatusIsWrittenOnceAndLast() {
  // A body spread over a second: watch the settings file the whole time, as
  // Zephlow does, and look for the file the moment the letter changes.
  constexpr int kBytes = 200000;
  CompanionSandbox box;
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  QVERIFY(box.WriteWork(
      "urlg.dat", RequestFile(server_.BaseUrl().toUtf8(), "/_fixture/",
                              "slow?seconds=1&bytes=" + QByteArray::number(kBytes),
                              "slow.gif")));
  QProcess process;
  QVERIFY(box.Start(process, kCompanion, {}, box.Environment()));

  // Begins with the N already in the file, so the loop records changes only.
  QList<QByteArray> seen{"N"};
  // Stays at -1 until the first change of the letter; the size is taken at that moment and not
  // again.
  qint64 size_when_seen = -1;
  QElapsedTimer clock;
  clock.start();
  bool running = true;
  while (running && clock.elapsed() < 30000) {
    // Read once more after the process has ended.
    running = !process.waitForFinished(1);
    const QList<QByteArray> values = DownloadValues(box.Ini());
    // A settings file that is missing or has no Download line reads as an empty value. That would
    // count as a change, so the comparison below also fails if the file is ever seen in such a
    // state.
    const QByteArray now = values.isEmpty() ? QByteArray() : values.last();
    if (now != seen.last()) {
      if (size_when_seen < 0) {
        // A file that isn't there yet has size 0, so a letter written before the download is in
        // place fails the size check.
        size_when_seen = QFileInfo(box.Work() + "/slow.gif").size();
      }
      seen << now;
    }
  }
  QVERIFY(!running);
  // Exactly one change. A passing X, an empty reading or a return to N would lengthen the list.
  QCOMPARE(seen, (QList<QByteArray>{"N", "Y"}));
  QCOMPARE(size_when_seen, qint64{kBytes});
  QCOMPARE(DownloadValues(box.Ini()).size(), 1);
}

void DownloadRunTest::StopSignalLeavesNoPartialFile() {
  CompanionSandbox box;
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  // Spreading the body over 20 seconds leaves ample time to send the signal while it is still
  // arriving.
  QVERIFY(box.WriteWork("urlg.dat", RequestFile(server_.BaseUrl().toUtf8(),
                                                "/_fixture/",
                                                "slow?seconds=20&bytes=100000",
                                                "slow.gif")));
  QProcess process;
  QVERIFY(box.Start(process, kCompanion, {}, box.Environment()));
  // Wait until the body is under way: the hidden temporary file holds
  // bytes. (The request file holds bytes from the start, so it is no sign.)
  QElapsedTimer clock;
  clock.start();
  bool under_way = false;
  while (!under_way && clock.elapsed() < 10000) {
    for (const QString& name : box.WorkEntries()) {
      if (name.startsWith('.') &&
          QFileInfo(box.Work() + "/" + name).size() > 0) {
        under_way = true;
      }
    }
    QThread::msleep(10);
  }
  QVERIFY(under_way);
  // Sends SIGTERM, which a program can catch. The checks below need that: an exit code of its own,
  // a status written and the temporary file removed.
  process.terminate();
  QVERIFY(process.waitForFinished(10000));
  QCOMPARE(process.exitCode(), 1);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"X"});
  QCOMPARE(box.WorkEntries(), QStringList());
}

void DownloadRunTest::RemovesStaleTemporaryFiles() {
  // Left by companions killed outright: one unchanged for ten minutes (gone
  // after the next run), one of a download that may still be running (kept
  // while it is younger than the longest time limit, 120 s), and hidden
  // files that are not the companion's (kept, old or not).
  CompanionSandbox box;
  QVERIFY(WriteZoneRequest(box));
  const QDateTime now = QDateTime::currentDateTime();
  // The number is the age in seconds. Against the 120-second limit, 600 is stale and 100 is not.
  // Of the other three, one has five characters after the dash instead of six, one has another
  // name altogether and one lacks the leading dot.
  const QList<QPair<QString, int>> files = {
      {".ZFETCH1-Ab12Cd", 600}, {".ZFETCH1-Xy34Zw", 100},
      {".ZFETCH1-short", 600},  {".profile", 600}, {"ZFETCH1-Ab12Cd", 600}};
  for (const auto& [name, age] : files) {
    QVERIFY(box.WriteWork(name, "partial body"));
    QFile file(box.Work() + "/" + name);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // Set after the content, since writing would bring the time back to now. Qt needs the file
    // open for this, and ReadWrite opens it without emptying it.
    QVERIFY(file.setFileTime(now.addSecs(-age), QFileDevice::FileModificationTime));
  }
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  // Of the five files one is gone, ".ZFETCH1-Ab12Cd", and the new download has been added.
  QCOMPARE(box.WorkEntries(),
           (QStringList{".ZFETCH1-Xy34Zw", ".ZFETCH1-short", ".profile",
                        "ZFETCH1-Ab12Cd", "zone.dat"}));
}

void DownloadRunTest::StatusLockWaitHasABound() {
  // Another process holds the settings-file lock and never lets go: the
  // companion gives up on the status after its bound and ends, the status
  // unwritten, so Zephlow's wait runs on to its message.
  CompanionSandbox box;
  QVERIFY(WriteZoneRequest(box, "[Companion]\r\nLockWaitSeconds=1\r\n"));
  // Locks "Zephlow.ini.lock" next to the settings file, not the settings file itself, so the test
  // can still read the status.
  HeldLock lock(box.IniPath());
  QVERIFY(lock.Take());
  QElapsedTimer clock;
  clock.start();
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment(), 10000);
  QVERIFY2(run.finished, "the companion waited past its bound");
  // One second of waiting plus a short local download fits easily into five. Reaching five would
  // mean that the configured bound was not applied.
  QVERIFY2(clock.elapsed() < 5000, qPrintable(QString::number(clock.elapsed())));
  // The page itself is there to be had; a status that can't be written is enough to make the run a
  // failure.
  QCOMPARE(run.exit_code, 1);
  // Said in the log; a terminal hears of it only with --verbose.
  QCOMPARE(run.err, QByteArray());
  const QByteArray log = CompanionSandbox::ReadBytes(box.LogPath());
  QVERIFY2(log.contains("cannot write the status to Zephlow.ini"),
           log.constData());
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"N"});
}

void DownloadRunTest::StopSignalEndsLockWait() {
  // SIGTERM while the companion waits for the lock to write its status:
  // it ends at once, not at the bound and not when the lock comes free.
  CompanionSandbox box;
  // No LockWaitSeconds this time: the wait has to be ended by the signal, not by a short bound.
  QVERIFY(WriteZoneRequest(box));
  HeldLock lock(box.IniPath());
  QVERIFY(lock.Take());
  QProcess process;
  QVERIFY(box.Start(process, kCompanion, {}, box.Environment()));
  // The file is renamed into place just before the status write.
  QElapsedTimer clock;
  clock.start();
  // The finished file is the outward sign that the download is over and the companion has reached
  // the lock. The loop has its own limit, so a failed download can't hang the test.
  while (!QFile::exists(box.Work() + "/zone.dat") && clock.elapsed() < 10000) {
    QThread::msleep(5);
  }
  QVERIFY(QFile::exists(box.Work() + "/zone.dat"));
  QThread::msleep(50);  // well inside the wait
  // Still running although the download is done, so it really is waiting. Had it already ended,
  // the timing below would prove nothing.
  QCOMPARE(process.state(), QProcess::Running);
  // Restarted so that the second allowed below covers the stop alone and not the download before
  // it.
  clock.restart();
  process.terminate();
  QVERIFY(process.waitForFinished(10000));
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  QCOMPARE(process.exitCode(), 1);
  // The lock was held throughout, so the letter must be untouched: being stopped is no licence to
  // write without the lock.
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"N"});
}

void DownloadRunTest::NotConnected_data() {
  QTest::addColumn<QString>("host");
  // Run in a network namespace of its own, with no interface up: nothing
  // can leave the machine, and no name resolves.
  QTest::newRow("name does not resolve") << "zephlow-test.invalid";
  QTest::newRow("no route to the host") << "http://127.0.0.1:{port}";
}

void DownloadRunTest::NotConnected() {
  QFETCH(QString, host);
  CompanionSandbox box;
  const QString unshare = QStandardPaths::findExecutable("unshare");
  // Being installed isn't enough, since making a network namespace takes privileges that may be
  // missing. A trial run of "true" finds out, and the test is skipped if it fails.
  if (unshare.isEmpty() ||
      box.Run(unshare, {"-n", "true"}, box.Environment()).exit_code != 0) {
    QSKIP("no network namespace can be made here");
  }
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  QVERIFY(box.WriteWork("urlg.dat", RequestFile(Expand(host, box).toUtf8(),
                                                "/cams/", "view.gif", "view.gif")));
  // unshare replaces itself with the companion, so the exit code below is the companion's own.
  const CompanionRun run = box.Run(unshare, {"-n", kCompanion}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  // C sets "no connection" apart from X, which a refused port or an HTTP error gives.
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"C"});
  QCOMPARE(box.WorkEntries(), QStringList());
}

void DownloadRunTest::UntrustedCertificateIsRefused() {
  const QString openssl = QStandardPaths::findExecutable("openssl");
  if (openssl.isEmpty()) QSKIP("openssl is not installed");
  CompanionSandbox box;
  // Certificate and key go into the sandbox's root, because anything in the work directory would
  // upset the check that it is empty.
  const QString cert = box.Root() + "/cert.pem";
  const QString key = box.Root() + "/key.pem";
  const CompanionRun made = box.Run(
      openssl,
      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
       "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
       key, "-out", cert},
      box.Environment());
  QVERIFY2(made.exit_code == 0, made.err.constData());
  FixtureServerProcess tls_server{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  QString error;
  // Serves the same folder as the shared server. The picture asked for below exists there, so the
  // failure can't be a missing page.
  QVERIFY2(tls_server.Start({served_.filePath("root"), {}, cert, key, 60}, &error),
           qPrintable(error));

  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  QVERIFY(box.WriteWork(
      "urlg.dat", RequestFile("https://127.0.0.1:" +
                                  QByteArray::number(tls_server.port()),
                              "/cams/", "view.gif", "view.gif")));
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"X"});
  QCOMPARE(box.WorkEntries(), QStringList());
  // X alone could stand for any error; the log has to show that the certificate was the reason.
  QVERIFY2(CompanionSandbox::ReadBytes(box.LogPath()).contains("certificate"),
           CompanionSandbox::ReadBytes(box.LogPath()).constData());
}

void DownloadRunTest::LogTellsWhyItFailed() {
  CompanionSandbox box;
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  QVERIFY(box.WriteWork("urlg.dat", RequestFile(server_.BaseUrl().toUtf8(),
                                                "/US/IL/", "Nowhere.html",
                                                "Nowhere.dat")));
  QVERIFY(box.Run(kCompanion, {}, box.Environment()).finished);
  // Trimming takes off the last line end, which would otherwise add an empty entry and spoil the
  // count.
  const QList<QByteArray> lines =
      CompanionSandbox::ReadBytes(box.LogPath()).trimmed().split('\n');
  // One run leaves one line, even when it fails.
  QCOMPARE(lines.size(), 1);
  const QByteArray& line = lines.first();
  // The full address as requested, so that the log line can be understood without the request
  // file, which is gone by then.
  QVERIFY2(line.contains(server_.BaseUrl().toUtf8() + "/US/IL/Nowhere.html"),
           line.constData());
  QVERIFY2(line.contains("Nowhere.dat: X"), line.constData());
  QVERIFY2(line.contains("404"), line.constData());
}

void DownloadRunTest::ProblemsOnStandardErrorOnlyWhenAsked_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<QString>("environment");  // ZEPHLOW_COMPANION_VERBOSE
  QTest::addColumn<bool>("told");
  QTest::newRow("quiet by default") << QStringList{} << "" << false;
  QTest::newRow("--verbose") << QStringList{"--verbose"} << "" << true;
  QTest::newRow("-v") << QStringList{"-v"} << "" << true;
  QTest::newRow("the environment") << QStringList{} << "1" << true;
  // Being set is not enough to turn the messages on: the value "0" counts as no.
  QTest::newRow("the environment saying no") << QStringList{} << "0" << false;
}

void DownloadRunTest::ProblemsOnStandardErrorOnlyWhenAsked() {
  // The demo's expected miss: a place without a sample page answers 404.
  QFETCH(QStringList, arguments);
  QFETCH(QString, environment);
  QFETCH(bool, told);
  CompanionSandbox box;
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  QVERIFY(box.WriteWork("urlg.dat", RequestFile(server_.BaseUrl().toUtf8(),
                                                "/US/IL/", "Nowhere.html",
                                                "Nowhere.dat")));
  QProcessEnvironment env = box.Environment();
  // Environment() has already removed the variable, so a row without a value runs with it unset,
  // whatever the tester's own shell has.
  if (!environment.isEmpty()) env.insert("ZEPHLOW_COMPANION_VERBOSE", environment);
  const CompanionRun run = box.Run(kCompanion, arguments, env);
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"X"});
  // Holds for the verbose rows too: problems go to standard error and leave standard output empty.
  QCOMPARE(run.out, QByteArray());
  // Compared whole, not searched, so an extra line on standard error fails the test as well.
  QCOMPARE(run.err, told ? QByteArray("ZFETCH1.scr: HTTP status 404\n")
                         : QByteArray());
  // The log has it either way.
  QVERIFY(CompanionSandbox::ReadBytes(box.LogPath()).contains("HTTP status 404"));
}

void DownloadRunTest::LogStaysBounded() {
  CompanionSandbox box;
  // The sandbox makes the cache folder but not the one inside it, and WriteBytes doesn't create
  // folders.
  QDir().mkpath(box.Root() + "/cache/zephlow");
  // Exactly the largest size allowed and without a line end. Even one more line would go past the
  // limit, and a newline counted later can't come from this text.
  const QByteArray old_log(zephlow::companion::kMaxLogBytes, 'o');
  QVERIFY(CompanionSandbox::WriteBytes(box.LogPath(), old_log));
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  // There is no request, so the run fails, and that gives it something to log.
  QVERIFY(box.Run(kCompanion, {}, box.Environment()).finished);
  // The full log is moved aside whole, not cut short or emptied.
  QCOMPARE(CompanionSandbox::ReadBytes(box.LogPath() + ".1"), old_log);
  // The new log starts afresh with the line of this run.
  QCOMPARE(CompanionSandbox::ReadBytes(box.LogPath()).count('\n'), 1);
}

// The texts are parts to look for and not the whole output, so the usage text can grow without
// changes here.
void DownloadRunTest::AnswersHelpAndVersion_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("exit_code");
  QTest::addColumn<QByteArray>("out");
  QTest::addColumn<QByteArray>("err");
  QTest::newRow("help") << QStringList{"--help"} << 0
                        << QByteArray("Usage: ZFETCH1.scr") << QByteArray();
  QTest::newRow("version")
      << QStringList{"--version"} << 0
      << QByteArray("ZFETCH1.scr (Zephlow) " ZEPHLOW_VERSION_TEXT "\n")
      << QByteArray();
  // Exit code 2 tells a mistake on the command line from a failed download, which gives 1.
  QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << QByteArray()
                                  << QByteArray("unknown option '--bogus'");
}

void DownloadRunTest::AnswersHelpAndVersion() {
  QFETCH(QStringList, arguments);
  QFETCH(int, exit_code);
  QFETCH(QByteArray, out);
  QFETCH(QByteArray, err);
  CompanionSandbox box;
  // The N gives the last check something to compare with; a run that went on to download would
  // have replaced it.
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n"));
  const CompanionRun run = box.Run(kCompanion, arguments, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, exit_code);
  QVERIFY2(run.out.contains(out), run.out.constData());
  QVERIFY2(run.err.contains(err), run.err.constData());
  // Neither downloads nor touches the status.
  QCOMPARE(DownloadValues(box.Ini()), QList<QByteArray>{"N"});
}

// Hands the arguments on to Qt Test, so a single slot or row can be chosen by name, and returns
// zero when no test failed.
int RunDownloadRunTest(int argc, char** argv) {
  DownloadRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "download_run_test.moc"
