// Reading a request: the four lines of "urlg.dat", the cam prefix, the
// local names a download may take, and the time limits.
#include <QtTest>

#include "companion/fetch_request.h"
#include "companion/fetch_run.h"
#include "companion/lock_wait.h"
#include "test_suites.h"

using namespace zephlow::companion;

// Checks how request text becomes a host, path and file names, which local names are turned down,
// and how settings bound the waits. All input is in memory, so the rows need no server, request
// file or lock. Each test has a function of the same name ending in _data, whose columns it
// fetches by name; Qt runs it once per row. The name tests cover the single rules, and
// ChecksRequest then shows them deciding over a whole request.
class RequestTest : public QObject {
  Q_OBJECT

 private slots:
  void ParsesRequestFile_data();
  void ParsesRequestFile();
  void RefusesShortRequestFile_data();
  void RefusesShortRequestFile();
  void ReadsHostOfFirstLine_data();
  void ReadsHostOfFirstLine();
  void JudgesLocalName_data();
  void JudgesLocalName();
  void KnowsOwnNames_data();
  void KnowsOwnNames();
  void ChecksRequest_data();
  void ChecksRequest();
  void ChoosesTimeLimit_data();
  void ChoosesTimeLimit();
  void ChoosesLockWaitBound_data();
  void ChoosesLockWaitBound();
};

// The columns after the text follow the order of the lines: host, path, remote name, local name.
void RequestTest::ParsesRequestFile_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("host");
  QTest::addColumn<QByteArray>("path");
  QTest::addColumn<QByteArray>("remote");
  QTest::addColumn<QByteArray>("local");

  QTest::newRow("CR LF")
      << QByteArray("iwin.example\r\n/iwin/TX/\r\nzone.html\r\nzone.dat\r\n")
      << QByteArray("iwin.example") << QByteArray("/iwin/TX/")
      << QByteArray("zone.html") << QByteArray("zone.dat");
  QTest::newRow("LF")
      << QByteArray("iwin.example\n/iwin/TX/\nzone.html\nzone.dat\n")
      << QByteArray("iwin.example") << QByteArray("/iwin/TX/")
      << QByteArray("zone.html") << QByteArray("zone.dat");
  // The fourth line counts even though the text stops before a line end.
  QTest::newRow("last line end missing")
      << QByteArray("h\r\n/p/\r\nr.gif\r\nl.gif") << QByteArray("h")
      << QByteArray("/p/") << QByteArray("r.gif") << QByteArray("l.gif");
  QTest::newRow("mixed line ends")
      << QByteArray("h\n/p/\r\nr.gif\nl.gif\r\n") << QByteArray("h")
      << QByteArray("/p/") << QByteArray("r.gif") << QByteArray("l.gif");
  QTest::newRow("blanks inside names kept")
      << QByteArray("h\r\n/US/NE/\r\nBroken Bow.html\r\nBroken Bow.dat\r\n")
      << QByteArray("h") << QByteArray("/US/NE/")
      << QByteArray("Broken Bow.html") << QByteArray("Broken Bow.dat");
  // Only the line end is cut off, not blanks before it. Trimming would ask for "Bloomington.html",
  // a different file from "Bloomington .html".
  QTest::newRow("trailing blank of a name kept")
      << QByteArray("h\r\n/US/IN/\r\nBloomington .html\r\nBloomington .dat\r\n")
      << QByteArray("h") << QByteArray("/US/IN/")
      << QByteArray("Bloomington .html") << QByteArray("Bloomington .dat");
  // An empty line still holds its place. If it were skipped, "r.gif" would become the path and
  // only three lines would be left.
  QTest::newRow("empty path line")
      << QByteArray("h\r\n\r\nr.gif\r\nl.gif\r\n") << QByteArray("h")
      << QByteArray("") << QByteArray("r.gif") << QByteArray("l.gif");
  QTest::newRow("lines after the fourth ignored")
      << QByteArray("h\r\n/p/\r\nr\r\nl\r\nextra\r\n") << QByteArray("h")
      << QByteArray("/p/") << QByteArray("r") << QByteArray("l");
  QTest::newRow("cam prefix")
      << QByteArray("webcam.httpwww.cam.example\r\n/alberta/cgi-bin/"
                    "webcam.cgi?picture=\r\ncalgary\r\ncalgary\r\n")
      << QByteArray("www.cam.example")
      << QByteArray("/alberta/cgi-bin/webcam.cgi?picture=")
      << QByteArray("calgary") << QByteArray("calgary");
}

void RequestTest::ParsesRequestFile() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, host);
  QFETCH(QByteArray, path);
  QFETCH(QByteArray, remote);
  QFETCH(QByteArray, local);
  const ParsedRequest parsed = ParseRequestFile(text.toStdString());
  QVERIFY2(parsed.ok, parsed.problem.c_str());
  QCOMPARE(QByteArray::fromStdString(parsed.request.host), host);
  QCOMPARE(QByteArray::fromStdString(parsed.request.path), path);
  QCOMPARE(QByteArray::fromStdString(parsed.request.remote_file), remote);
  QCOMPARE(QByteArray::fromStdString(parsed.request.local_file), local);
  // The parser also sets the source, which TimeLimitFor uses to choose between the two default
  // limits.
  QVERIFY(parsed.request.source == RequestSource::kRequestFile);
}

void RequestTest::RefusesShortRequestFile_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("empty") << QByteArray("");
  // The line end after "r.gif" closes the third line and does not open an empty fourth one.
  QTest::newRow("three lines") << QByteArray("h\r\n/p/\r\nr.gif\r\n");
  QTest::newRow("one line without end") << QByteArray("h");
}

// A refusal must come with a reason: ok is false and problem holds some text.
void RequestTest::RefusesShortRequestFile() {
  QFETCH(QByteArray, text);
  const ParsedRequest parsed = ParseRequestFile(text.toStdString());
  QVERIFY(!parsed.ok);
  QVERIFY(!parsed.problem.empty());
}

void RequestTest::ReadsHostOfFirstLine_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QByteArray>("host");
  QTest::newRow("plain host") << QByteArray("www.met.example")
                              << QByteArray("www.met.example");
  // A scheme and port in the line are part of the host and stay as they are.
  QTest::newRow("host with scheme")
      << QByteArray("http://127.0.0.1:8080") << QByteArray("http://127.0.0.1:8080");
  QTest::newRow("cam prefix, bare host")
      << QByteArray("webcam.httpwww.cam.example") << QByteArray("www.cam.example");
  // The "http" of the prefix is followed by the host's own scheme, so removing the whole prefix
  // leaves a complete URL start.
  QTest::newRow("cam prefix, host with scheme")
      << QByteArray("webcam.httphttp://127.0.0.1:8080")
      << QByteArray("http://127.0.0.1:8080");
  QTest::newRow("cam prefix spelling out http")
      << QByteArray("webcam.http://127.0.0.1:8080")
      << QByteArray("http://127.0.0.1:8080");
  QTest::newRow("cam prefix spelling out https")
      << QByteArray("webcam.https://cam.example") << QByteArray("https://cam.example");
  QTest::newRow("prefix elsewhere is no prefix")
      << QByteArray("www.webcam.httpx") << QByteArray("www.webcam.httpx");
  // The prefix is matched by exact letter case, unlike the reserved names further down.
  QTest::newRow("prefix in other letter case is no prefix")
      << QByteArray("WEBCAM.HTTPcam.example") << QByteArray("WEBCAM.HTTPcam.example");
}

void RequestTest::ReadsHostOfFirstLine() {
  QFETCH(QByteArray, line);
  QFETCH(QByteArray, host);
  QCOMPARE(QByteArray::fromStdString(HostOfRequestLine(line.toStdString())),
           host);
}

// A plain name is a single visible entry of the current folder: not empty, no slash, no leading
// dot and no control bytes.
void RequestTest::JudgesLocalName_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("plain");
  QTest::newRow("conditions file") << QByteArray("Chicago.dat") << true;
  QTest::newRow("with blank") << QByteArray("Broken Bow.dat") << true;
  // Cam pictures are stored without an extension, so none may be demanded.
  QTest::newRow("no extension") << QByteArray("calgary") << true;
  QTest::newRow("station number") << QByteArray("71122.dat") << true;
  QTest::newRow("empty") << QByteArray("") << false;
  QTest::newRow("dot") << QByteArray(".") << false;
  QTest::newRow("dot dot") << QByteArray("..") << false;
  QTest::newRow("parent path") << QByteArray("../escape.dat") << false;
  QTest::newRow("absolute") << QByteArray("/tmp/abs.dat") << false;
  QTest::newRow("sub folder") << QByteArray("sub/x.dat") << false;
  QTest::newRow("hidden") << QByteArray(".bashrc") << false;
  QTest::newRow("tab") << QByteArray("a\tb.dat") << false;
  QTest::newRow("line feed") << QByteArray("a\nb.dat") << false;
  // The literal is split because "b" is a hex digit: in one piece, the escape would be read as
  // \x7fb and swallow it.
  QTest::newRow("delete byte") << QByteArray("a\x7f" "b.dat") << false;
  // 255 bytes is the longest file name common Unix file systems take, so this row and the next sit
  // on either side of the limit.
  QTest::newRow("255 bytes") << QByteArray(255, 'a') << true;
  QTest::newRow("256 bytes") << QByteArray(256, 'a') << false;
}

void RequestTest::JudgesLocalName() {
  QFETCH(QByteArray, name);
  QFETCH(bool, plain);
  QCOMPARE(IsPlainFileName(name.toStdString()), plain);
}

// Reserved names are those a download must not overwrite. They match in any letter case, so the
// rows repeat several names in another case.
void RequestTest::KnowsOwnNames_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<bool>("reserved");
  QTest::newRow("settings file") << QByteArray("Zephlow.ini") << true;
  QTest::newRow("settings file, other case") << QByteArray("zEPHLOW.INI") << true;
  QTest::newRow("settings lock") << QByteArray("Zephlow.ini.lock") << true;
  // A temporary file's ending varies, so whatever follows "Zephlow.ini." is reserved, not just a
  // fixed list of names.
  QTest::newRow("settings temporary") << QByteArray("Zephlow.ini.Ab12Cd") << true;
  QTest::newRow("per-user store") << QByteArray("user-store.ini") << true;
  QTest::newRow("per-user store, other case")
      << QByteArray("User-Store.INI") << true;
  QTest::newRow("per-user store lock") << QByteArray("user-store.ini.lock") << true;
  // The ending ".lock" is enough, whatever stands before it; "lock.gif" below shows that the word
  // elsewhere in a name does not count.
  QTest::newRow("any lock file") << QByteArray("other.lock") << true;
  QTest::newRow("any lock file, other case") << QByteArray("x.LOCK") << true;
  QTest::newRow("the program") << QByteArray("zephlow") << true;
  QTest::newRow("the program, other case") << QByteArray("Zephlow") << true;
  QTest::newRow("the companion") << QByteArray("ZFETCH1.scr") << true;
  QTest::newRow("the companion, other case") << QByteArray("zfetch1.SCR") << true;
  QTest::newRow("the request file") << QByteArray("urlg.dat") << true;
  QTest::newRow("the request file, other case") << QByteArray("URLG.DAT") << true;
  QTest::newRow("the log") << QByteArray("companion.log") << true;
  QTest::newRow("the log's older half") << QByteArray("companion.log.1") << true;
  // What Zephlow really asks for.
  QTest::newRow("conditions") << QByteArray("Chicago.dat") << false;
  QTest::newRow("station") << QByteArray("71122.dat") << false;
  QTest::newRow("forecast") << QByteArray("zone.dat") << false;
  QTest::newRow("image") << QByteArray("MDR.GIF") << false;
  QTest::newRow("cam") << QByteArray("calgary") << false;
  QTest::newRow("lock inside a name") << QByteArray("lock.gif") << false;
  // The request file is matched as a whole name, so a longer name that starts with it stays
  // allowed.
  QTest::newRow("request file inside a name") << QByteArray("urlg.dat.gif") << false;
  // Shares only "Zeph" with the program and the settings file, which must not be enough to reserve
  // it.
  QTest::newRow("city that merely starts alike") << QByteArray("Zephyrhills.dat")
                                                  << false;
}

void RequestTest::KnowsOwnNames() {
  QFETCH(QByteArray, name);
  QFETCH(bool, reserved);
  QCOMPARE(IsReservedName(name.toStdString()), reserved);
}

void RequestTest::ChecksRequest_data() {
  QTest::addColumn<QByteArray>("host");
  QTest::addColumn<QByteArray>("local");
  QTest::addColumn<bool>("fine");
  QTest::newRow("whole request") << QByteArray("h") << QByteArray("a.dat") << true;
  QTest::newRow("no host") << QByteArray("") << QByteArray("a.dat") << false;
  // A host made of blanks only is treated like an empty one.
  QTest::newRow("blank host") << QByteArray("  ") << QByteArray("a.dat") << false;
  QTest::newRow("local name leaves the folder")
      << QByteArray("h") << QByteArray("../a.dat") << false;
  QTest::newRow("local name is the settings file")
      << QByteArray("h") << QByteArray("Zephlow.ini") << false;
  // Written in lower case, this row also shows that the whole check keeps the case-blind match of
  // the reserved names.
  QTest::newRow("local name is the companion")
      << QByteArray("h") << QByteArray("zfetch1.scr") << false;
}

void RequestTest::ChecksRequest() {
  QFETCH(QByteArray, host);
  QFETCH(QByteArray, local);
  QFETCH(bool, fine);
  FetchRequest request;
  request.host = host.toStdString();
  // Path and remote name are fixed to usable values, so only the host or the local name can cause
  // a refusal.
  request.path = "/";
  request.remote_file = "a.html";
  request.local_file = local.toStdString();
  // CheckRequest answers with a text that is empty when nothing is wrong, hence empty() for a fine
  // request.
  QCOMPARE(CheckRequest(request).empty(), fine);
}

// The defaults stay below the waits they serve: 25 s against 31 polls of 1 s, and 120 s against
// the shorter 101 polls of 1.5 s, which is 151.5 s. A setting may therefore only shorten them, or
// a download could outlast the program waiting for it.
void RequestTest::ChoosesTimeLimit_data() {
  QTest::addColumn<bool>("conditions");
  QTest::addColumn<QByteArray>("setting");
  QTest::addColumn<int>("seconds");
  // Zephlow's conditions wait gives up after 31 one-second polls, the other
  // waits after 101 or 201 polls of 1.5 s.
  QTest::newRow("conditions default") << true << QByteArray("") << 25;
  QTest::newRow("other default") << false << QByteArray("") << 120;
  QTest::newRow("lowered") << true << QByteArray("2") << 2;
  QTest::newRow("lowered, blanks around") << false << QByteArray(" 7 ") << 7;
  // The smaller of setting and default wins: 30 against 25 gives 25, while the 2 above gives 2.
  QTest::newRow("cannot raise conditions") << true << QByteArray("30") << 25;
  QTest::newRow("cannot raise other") << false << QByteArray("600") << 120;
  // Zero and negative values fall back to the default instead of giving a limit that is over at
  // once.
  QTest::newRow("zero ignored") << true << QByteArray("0") << 25;
  QTest::newRow("negative ignored") << false << QByteArray("-3") << 120;
  QTest::newRow("text ignored") << true << QByteArray("fast") << 25;
  // The text must be a number as a whole, apart from blanks around it; "5s" is not read as 5.
  QTest::newRow("trailing text ignored") << true << QByteArray("5s") << 25;
}

void RequestTest::ChoosesTimeLimit() {
  QFETCH(bool, conditions);
  QFETCH(QByteArray, setting);
  QFETCH(int, seconds);
  // The settings file as source stands for a conditions request and its short limit; the request
  // file stands for the others.
  const auto source =
      conditions ? RequestSource::kSettingsFile : RequestSource::kRequestFile;
  // count() gives the number in the duration's own unit, so the rows rely on that unit being
  // seconds.
  QCOMPARE(static_cast<int>(TimeLimitFor(source, setting.toStdString()).count()),
           seconds);
}

// The setting is in seconds but the bound in milliseconds: " 1 " becomes 1000. The rules are those
// of the time limit, with 2000 as default and ceiling, so "60" gives 2000 and not 60000.
void RequestTest::ChoosesLockWaitBound_data() {
  QTest::addColumn<QByteArray>("setting");
  QTest::addColumn<int>("milliseconds");
  QTest::newRow("default") << QByteArray("") << 2000;
  QTest::newRow("lowered") << QByteArray(" 1 ") << 1000;
  QTest::newRow("cannot raise") << QByteArray("60") << 2000;
  QTest::newRow("zero ignored") << QByteArray("0") << 2000;
  QTest::newRow("text ignored") << QByteArray("1s") << 2000;
}

void RequestTest::ChoosesLockWaitBound() {
  QFETCH(QByteArray, setting);
  QFETCH(int, milliseconds);
  QCOMPARE(static_cast<int>(LockWaitBoundFor(setting.toStdString()).count()),
           milliseconds);
}

int RunRequestTest(int argc, char** argv) {
  RequestTest test;
  // qExec returns the number of failed tests, which main adds to those of the other classes.
  return QTest::qExec(&test, argc, argv);
}

#include "request_test.moc"
