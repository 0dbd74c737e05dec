// What a run of the real ZFETCH1.scr opens: Zephlow.ini once to read it
// and once more, under its lock, to write the status, whatever the request;
// and --version names libcurl's libraries without starting OpenLDAP, which
// reads its ldaprc files when it starts. Watched with inotify.
#include <sys/inotify.h>
#include <unistd.h>

#include <QtTest>
#include <map>

#include "companion/download/curl_version_line.h"
#include "companion_sandbox.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::companion::CurlVersionLine;
using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;

namespace {

const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);

// Counts the opens of the files of some folders from its making on.
class FileOpens {
 public:
  FileOpens() : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
  ~FileOpens() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;

  // Closes are watched too: two opens in a row would otherwise be told as
  // one, since inotify merges an event with an unread one just like it.
  bool Watch(const QString& folder) {
    const int wd = ::inotify_add_watch(
        fd_, QFile::encodeName(folder).constData(), IN_OPEN | IN_CLOSE);
    if (wd < 0) return false;
    folders_[wd] = folder;
    return true;
  }

  // The opens of `folder`/`name` so far.
  int Of(const QString& folder, const QString& name) {
    Drain();
    return counts_[folder + '/' + name];
  }

 private:
  void Drain() {
    alignas(inotify_event) char buffer[16384];
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, sizeof buffer);
      if (got <= 0) return;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & IN_OPEN) && event->len > 0) {
          ++counts_[folders_[event->wd] + '/' +
                    QString::fromLocal8Bit(event->name)];
        }
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
  }

  int fd_;
  std::map<int, QString> folders_;
  std::map<QString, int> counts_;
};

}  // namespace

class FileOpensTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void SettingsFileReadOnce_data();
  void SettingsFileReadOnce();
  void VersionStartsNoLdap();
  void VersionLineNamesTheLibraries_data();
  void VersionLineNamesTheLibraries();

 private:
  QTemporaryDir served_;
  FixtureServerProcess server_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
};

void FileOpensTest::initTestCase() {
  QVERIFY(QFile::exists(kCompanion));
  QVERIFY(served_.isValid());
  QVERIFY(QDir(served_.path()).mkpath("root/US/IL"));
  QVERIFY(CompanionSandbox::WriteBytes(
      served_.filePath("root/US/IL/Chicago.html"), "<html>Chicago</html>\n"));
  QString error;
  QVERIFY2(server_.Start({served_.filePath("root")}, &error),
           qPrintable(error));
}

void FileOpensTest::SettingsFileReadOnce_data() {
  QTest::addColumn<QByteArray>("ini");  // after [Setting] Download=N
  QTest::addColumn<QByteArray>("request_file");
  QTest::addColumn<QByteArray>("letter");
  // Every key the companion reads, so that each is looked up.
  const QByteArray keys =
      "[Companion]\r\nTimeLimitSeconds=20\r\nLockWaitSeconds=1\r\n"
      "BridgeClock=2026-01-14T23:10:00Z\r\n[Hosts]\r\n"
      "ContactAddress=me@example.org\r\n[Sources]\r\nNwsApi={base}/nws\r\n";
  const QByteArray chicago =
      "[Stuff]\r\ndom1={base}\r\nurl1=/US/IL/\r\ninfile=Chicago.html\r\n"
      "outfile=Chicago.dat\r\n";
  QTest::newRow("[Stuff] download")
      << keys + chicago << QByteArray() << QByteArray("Y");
  QTest::newRow("urlg.dat download")
      << keys
      << QByteArray("{base}\r\n/US/IL/\r\nChicago.html\r\nChicago.dat\r\n")
      << QByteArray("Y");
  QTest::newRow("no request") << keys << QByteArray() << QByteArray("X");
  QTest::newRow("bridge, an unknown place")
      << keys +
             "[Stuff]\r\ndom1=conditions.bridge.invalid\r\nurl1=/US/IL/\r\n"
             "infile=Nowhere_Town.html\r\noutfile=Nowhere.dat\r\n"
      << QByteArray() << QByteArray("X");
  QTest::newRow("bridge, a cam")
      << keys
      << QByteArray(
             "webcam.httpcams.bridge.invalid\r\n/\r\nrecent0.jpg\r\n"
             "recent0.jpg\r\n")
      << QByteArray("C");
}

void FileOpensTest::SettingsFileReadOnce() {
  QFETCH(QByteArray, ini);
  QFETCH(QByteArray, request_file);
  QFETCH(QByteArray, letter);
  const QByteArray base = server_.BaseUrl().toUtf8();
  CompanionSandbox box;
  QVERIFY(box.WriteIni("[Setting]\r\nDownload=N\r\n" +
                       ini.replace("{base}", base)));
  if (!request_file.isEmpty()) {
    QVERIFY(box.WriteWork("urlg.dat", request_file.replace("{base}", base)));
  }
  const QString config = box.Root() + "/config/zephlow";
  FileOpens opens;
  QVERIFY(opens.Watch(config));
  const CompanionRun run = box.Run(kCompanion, {}, box.Environment());
  QVERIFY(run.finished);
  // Counted before this test reads the file itself.
  QCOMPARE(opens.Of(config, "Zephlow.ini"), 2);
  const QByteArray after = box.Ini();
  QVERIFY2(after.contains("Download=" + letter + "\r\n"), after.constData());
}

void FileOpensTest::VersionStartsNoLdap() {
  CompanionSandbox box;
  // OpenLDAP's start reads these (from $HOME and the current directory).
  for (const QString& folder : {box.Root(), box.Work()}) {
    QVERIFY(CompanionSandbox::WriteBytes(folder + "/ldaprc", "# none\n"));
    QVERIFY(CompanionSandbox::WriteBytes(folder + "/.ldaprc", "# none\n"));
  }
  FileOpens opens;
  QVERIFY(opens.Watch(box.Root()));
  QVERIFY(opens.Watch(box.Work()));
  const CompanionRun run =
      box.Run(kCompanion, {"--version"}, box.Environment());
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QVERIFY2(run.out.contains("\nlibcurl/"), run.out.constData());
  for (const QString& folder : {box.Root(), box.Work()}) {
    QCOMPARE(opens.Of(folder, "ldaprc"), 0);
    QCOMPARE(opens.Of(folder, ".ldaprc"), 0);
  }
}

void FileOpensTest::VersionLineNamesTheLibraries_data() {
  QTest::addColumn<int>("age");
  QTest::addColumn<bool>("all");  // every library set, else only TLS
  QTest::addColumn<QString>("line");
  QTest::newRow("Debian 12's libcurl")
      << int(CURLVERSION_ELEVENTH) << true
      << "libcurl/7.88.1 OpenSSL/3.0.19 zlib/1.2.13 brotli/1.0.9 zstd/1.5.4 "
         "c-ares/1.18.1 libidn2/2.3.3 libssh2/1.10.0 nghttp2/1.52.0 "
         "ngtcp2/0.10.0 Hyper/1.0 libgsasl/2.2.0";
  QTest::newRow("only TLS")
      << int(CURLVERSION_ELEVENTH) << false << "libcurl/7.88.1 OpenSSL/3.0.19";
  // An older libcurl's info is shorter: what lies past its age is not read.
  QTest::newRow("fourth age")
      << int(CURLVERSION_FOURTH) << true
      << "libcurl/7.88.1 OpenSSL/3.0.19 zlib/1.2.13 c-ares/1.18.1 "
         "libidn2/2.3.3 libssh2/1.10.0";
  QTest::newRow("first age") << int(CURLVERSION_FIRST) << true
                             << "libcurl/7.88.1 OpenSSL/3.0.19 zlib/1.2.13";
}

void FileOpensTest::VersionLineNamesTheLibraries() {
  QFETCH(int, age);
  QFETCH(bool, all);
  QFETCH(QString, line);
  curl_version_info_data info{};
  info.age = static_cast<CURLversion>(age);
  info.version = "7.88.1";
  info.ssl_version = "OpenSSL/3.0.19";
  if (all) {
    info.libz_version = "1.2.13";
    info.ares = "1.18.1";
    info.libidn = "2.3.3";
    info.libssh_version = "libssh2/1.10.0";
    info.brotli_version = "1.0.9";
    info.nghttp2_version = "1.52.0";
    info.quic_version = "ngtcp2/0.10.0";
    info.zstd_version = "1.5.4";
    info.hyper_version = "1.0";
    info.gsasl_version = "2.2.0";
  }
  QCOMPARE(QString::fromStdString(CurlVersionLine(info)), line);
}

int RunFileOpensTest(int argc, char** argv) {
  FileOpensTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "file_opens_test.moc"
