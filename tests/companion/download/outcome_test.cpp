// Which transfer ends give "Y", "C" (not connected) and "X" (error).
#include <curl/curl.h>

#include <QtTest>
#include <cerrno>

#include "companion/download/transfer_outcome.h"
#include "test_suites.h"

using namespace zephlow::companion;

// Feeds made-up transfer ends to ClassifyTransfer, with no network involved, and compares the
// letter that StatusLetter gives for the outcome. Each row sets a libcurl code, a system error
// number, whether a connection was made, and an HTTP status. Neighbouring rows often differ in one
// of these, which shows what decides the letter.
class OutcomeTest : public QObject {
  Q_OBJECT

 private slots:
  void Classifies_data();
  void Classifies();
};

void OutcomeTest::Classifies_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<int>("os_errno");
  QTest::addColumn<bool>("connected");
  QTest::addColumn<int>("http_status");
  QTest::addColumn<QByteArray>("letter");

  // The codes are cast to int because a value's type must match its column's, and so must the type
  // in QFETCH.
  QTest::newRow("200") << int(CURLE_OK) << 0 << true << 200 << QByteArray("Y");
  QTest::newRow("204 no content") << int(CURLE_OK) << 0 << true << 204
                                  << QByteArray("Y");
  // The transfer itself succeeded here, so the HTTP status alone turns the letter to "X".
  QTest::newRow("304 not modified") << int(CURLE_OK) << 0 << true << 304
                                    << QByteArray("X");
  QTest::newRow("404") << int(CURLE_OK) << 0 << true << 404 << QByteArray("X");
  QTest::newRow("500") << int(CURLE_OK) << 0 << true << 500 << QByteArray("X");
  // One below 200, this pins the lower edge of the statuses that give "Y".
  QTest::newRow("199") << int(CURLE_OK) << 0 << true << 199 << QByteArray("X");
  QTest::newRow("name not resolved") << int(CURLE_COULDNT_RESOLVE_HOST) << 0
                                     << false << 0 << QByteArray("C");
  QTest::newRow("proxy not resolved") << int(CURLE_COULDNT_RESOLVE_PROXY) << 0
                                      << false << 0 << QByteArray("C");
  QTest::newRow("network unreachable") << int(CURLE_COULDNT_CONNECT)
                                       << ENETUNREACH << false << 0
                                       << QByteArray("C");
  QTest::newRow("host unreachable") << int(CURLE_COULDNT_CONNECT) << EHOSTUNREACH
                                    << false << 0 << QByteArray("C");
  QTest::newRow("connect timed out by the system")
      << int(CURLE_COULDNT_CONNECT) << ETIMEDOUT << false << 0 << QByteArray("C");
  // Same code as the three rows above, and again no connection, but the error number differs: a
  // refusal is an answer, so it counts as an error.
  QTest::newRow("connection refused") << int(CURLE_COULDNT_CONNECT)
                                      << ECONNREFUSED << false << 0
                                      << QByteArray("X");
  // This row and the next differ only in the connected flag, which moves a time-out from "C" to
  // "X".
  QTest::newRow("time-out before connecting")
      << int(CURLE_OPERATION_TIMEDOUT) << 0 << false << 0 << QByteArray("C");
  QTest::newRow("time-out after connecting")
      << int(CURLE_OPERATION_TIMEDOUT) << 0 << true << 0 << QByteArray("X");
  // A status of 200 does not rescue a transfer that libcurl reports as failed; the same holds for
  // the next two rows.
  QTest::newRow("body cut short") << int(CURLE_PARTIAL_FILE) << 0 << true << 200
                                  << QByteArray("X");
  QTest::newRow("body too large") << int(CURLE_FILESIZE_EXCEEDED) << 0 << true
                                  << 200 << QByteArray("X");
  QTest::newRow("write failed") << int(CURLE_WRITE_ERROR) << 0 << true << 200
                                << QByteArray("X");
  QTest::newRow("too many redirects") << int(CURLE_TOO_MANY_REDIRECTS) << 0
                                      << true << 302 << QByteArray("X");
  // The certificate is checked after the connection is made but before any HTTP answer, hence
  // connected with status 0.
  QTest::newRow("certificate refused") << int(CURLE_PEER_FAILED_VERIFICATION)
                                       << 0 << true << 0 << QByteArray("X");
  QTest::newRow("stopped by signal") << int(CURLE_ABORTED_BY_CALLBACK) << 0
                                     << true << 0 << QByteArray("X");
}

void OutcomeTest::Classifies() {
  QFETCH(int, code);
  QFETCH(int, os_errno);
  QFETCH(bool, connected);
  QFETCH(int, http_status);
  QFETCH(QByteArray, letter);
  const FetchOutcome outcome =
      ClassifyTransfer({code, os_errno, connected, http_status});
  QCOMPARE(QByteArray(StatusLetter(outcome)), letter);
}

int RunOutcomeTest(int argc, char** argv) {
  OutcomeTest test;
  // qExec returns the number of failed tests, so 0 means that all passed.
  return QTest::qExec(&test, argc, argv);
}

#include "outcome_test.moc"
