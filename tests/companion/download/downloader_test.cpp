// DownloadToFile and the bridge's source client in this process, against
// an HTTPS and an HTTP fixture server on 127.0.0.1: which redirects they
// follow. The HTTPS server's own certificate is the one trusted.
#include <QDir>
#include <QStandardPaths>
#include <QtTest>

#include "companion/bridge/source_client.h"
#include "companion/download/downloader.h"
#include "companion_sandbox.h"
#include "test_suites.h"
#include "tests/fixtures/server/fixture_server_process.h"

using zephlow::companion::DownloadLimits;
using zephlow::companion::DownloadResult;
using zephlow::companion::DownloadToFile;
using zephlow::companion::FetchOutcome;
using zephlow::companion::RedirectProtocolsFor;
using zephlow::testing::CompanionSandbox;
using zephlow::testing::FixtureServerProcess;

// Runs two fixture servers over one folder and checks redirects in two ways: as the list of
// schemes chosen for a URL, and as real transfers through both clients. Each transfer row asks one
// server for a redirect to the other or to itself, then looks in the target's log for the
// picture's request. init() and cleanup() run around every row, so each starts in an empty current
// directory. Without an openssl program the HTTPS server is not started and all transfer rows are
// skipped, while the scheme rows still run.
class DownloaderTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void ChoosesRedirectSchemes_data();
  void ChoosesRedirectSchemes();
  void FollowsNoDowngrade_data();
  void FollowsNoDowngrade();
  void SourceClientFollowsNoDowngrade_data();
  void SourceClientFollowsNoDowngrade();

 private:
  QString Base(const QString& scheme) const;
  QTemporaryDir root_;  // served files, certificate, server logs
  QTemporaryDir work_;  // the current directory of each download
  QString saved_current_;
  FixtureServerProcess http_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  FixtureServerProcess https_{QStringLiteral(ZEPHLOW_FIXTURE_SERVER)};
  bool have_tls_ = false;
};

void DownloaderTest::initTestCase() {
  QVERIFY(root_.isValid());
  QVERIFY(QDir(root_.path()).mkpath("site/cams"));
  QVERIFY(CompanionSandbox::WriteBytes(root_.filePath("site/cams/view.gif"),
                                       "GIF89a picture"));
  QString error;
  // The log is named after the scheme, since the transfer tests build its path as the target's
  // scheme plus ".log".
  QVERIFY2(http_.Start({root_.filePath("site"), root_.filePath("http.log")},
                       &error),
           qPrintable(error));
  const QString openssl = QStandardPaths::findExecutable("openssl");
  if (openssl.isEmpty()) return;
  QProcess made;
  // The certificate signs itself, so cert.pem serves both as the server's certificate and as the
  // clients' CA file. The URLs name the host by address, which has to match an IP entry in
  // subjectAltName. -nodes leaves the key without a passphrase, so nothing has to prompt for one.
  made.start(openssl,
             {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
              "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1",
              "-keyout", root_.filePath("key.pem"), "-out",
              root_.filePath("cert.pem")});
  QVERIFY(made.waitForFinished(30000));
  QCOMPARE(made.exitCode(), 0);
  QVERIFY2(https_.Start({root_.filePath("site"), root_.filePath("https.log"),
                         root_.filePath("cert.pem"), root_.filePath("key.pem")},
                        &error),
           qPrintable(error));
  // Set last: a failed check above returns from the function before reaching this line.
  have_tls_ = true;
}

void DownloaderTest::init() {
  saved_current_ = QDir::currentPath();
  QVERIFY(work_.isValid());
  QVERIFY(QDir::setCurrent(work_.path()));
}

void DownloaderTest::cleanup() {
  // Leave the folder before emptying it. A view.gif left by a followed redirect would make the
  // file check of a later refused row fail.
  QDir::setCurrent(saved_current_);
  for (const QString& name :
       QDir(work_.path()).entryList(QDir::Files | QDir::Hidden)) {
    QFile::remove(work_.filePath(name));
  }
}

void DownloaderTest::ChoosesRedirectSchemes_data() {
  QTest::addColumn<QString>("url");
  QTest::addColumn<QString>("schemes");
  QTest::newRow("https") << "https://host/a.gif" << "https";
  QTest::newRow("https, other case") << "HTTPS://host/a.gif" << "https";
  QTest::newRow("http") << "http://host/a.gif" << "http,https";
  // Here "https" is the host, followed by an empty port. Finding "https:" somewhere in the URL is
  // not enough; the scheme at its start decides.
  QTest::newRow("looks like https only later")
      << "http://https:/a.gif" << "http,https";
}

void DownloaderTest::ChoosesRedirectSchemes() {
  QFETCH(QString, url);
  QFETCH(QString, schemes);
  QCOMPARE(QString(RedirectProtocolsFor(url.toStdString())), schemes);
}

void DownloaderTest::FollowsNoDowngrade_data() {
  QTest::addColumn<QString>("from");  // "http" or "https": the server asked
  QTest::addColumn<QString>("to");    // the server the redirect names
  QTest::addColumn<bool>("done");
  QTest::newRow("https to http is refused") << "https" << "http" << false;
  QTest::newRow("https to https is followed") << "https" << "https" << true;
  QTest::newRow("http to https is followed") << "http" << "https" << true;
  QTest::newRow("http to http is followed") << "http" << "http" << true;
}

void DownloaderTest::FollowsNoDowngrade() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(bool, done);
  if (!have_tls_) QSKIP("openssl is not installed");
  const auto base = [&](const QString& scheme) { return Base(scheme); };
  const QString log_file = root_.filePath(to + ".log");
  // The log grows from row to row, so only what is added after this length counts. Otherwise an
  // earlier row's request for the picture would be taken for this one's.
  const QByteArray log_before = CompanionSandbox::ReadBytes(log_file);
  const QString url =
      base(from) + "/_fixture/redirect?to=" + base(to) + "/cams/view.gif";

  DownloadLimits limits;
  limits.time_limit = std::chrono::milliseconds(10000);
  limits.ca_file = root_.filePath("cert.pem").toStdString();
  const DownloadResult result =
      DownloadToFile(url.toStdString(), "view.gif", limits);
  // Any outcome but kDone satisfies the refused row; the file and the log are checked separately
  // below.
  QVERIFY2((result.outcome == FetchOutcome::kDone) == done,
           result.detail.c_str());
  QCOMPARE(QFile::exists(work_.filePath("view.gif")), done);
  // A refused redirect never reaches the other server.
  const QByteArray reached =
      CompanionSandbox::ReadBytes(log_file).mid(log_before.size());
  // With the same server on both sides, the log also gets the redirect request. That cannot match,
  // because its path begins with /_fixture and the picture's path comes only after "to=".
  QCOMPARE(reached.contains("GET /cams/view.gif"), done);
}

void DownloaderTest::SourceClientFollowsNoDowngrade_data() {
  // Both clients are held to the same table, so a new row there also runs here.
  FollowsNoDowngrade_data();
}

void DownloaderTest::SourceClientFollowsNoDowngrade() {
  QFETCH(QString, from);
  QFETCH(QString, to);
  QFETCH(bool, done);
  if (!have_tls_) QSKIP("openssl is not installed");
  const QString log_file = root_.filePath(to + ".log");
  const QByteArray log_before = CompanionSandbox::ReadBytes(log_file);
  const QString url =
      Base(from) + "/_fixture/redirect?to=" + Base(to) + "/cams/view.gif";

  // The limit is a point on the client's own clock, ten seconds from now, where DownloadLimits
  // takes a duration.
  zephlow::companion::bridge::SourceClient client(
      "Zephlow/test", zephlow::companion::bridge::SourceClient::Clock::now() +
                          std::chrono::seconds(10));
  client.set_ca_file(root_.filePath("cert.pem").toStdString());
  const auto answer = client.Get("redirect", url.toStdString(), "*/*");
  QVERIFY2(answer.ok() == done, answer.detail.c_str());
  // A followed redirect must give exactly the bytes that initTestCase() wrote, and a refused one
  // must not.
  QCOMPARE(answer.body == "GIF89a picture", done);
  const QByteArray reached =
      CompanionSandbox::ReadBytes(log_file).mid(log_before.size());
  QCOMPARE(reached.contains("GET /cams/view.gif"), done);
}

QString DownloaderTest::Base(const QString& scheme) const {
  // Any scheme other than "https" selects the plain server.
  const FixtureServerProcess& server = scheme == "https" ? https_ : http_;
  return scheme + "://127.0.0.1:" + QString::number(server.port());
}

int RunDownloaderTest(int argc, char** argv) {
  DownloaderTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "downloader_test.moc"
