// The alerts reader over the recorded answers and the built update and
// cancellation, and the file it becomes: what each alert keeps, what is
// left out, and the times on the place's clock.
#include "companion/bridge/alerts/alerts_reader.h"

#include <QtTest>
#include <fstream>
#include <iterator>

#include "companion/bridge/alerts/alerts_file.h"
#include "companion/bridge/local_time.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;

namespace {

// Reads in binary so the bytes arrive as recorded. A file that cannot be opened gives an empty
// string, which the reader refuses, so a missing fixture shows up as a failed QVERIFY in the test
// that asked for it. The names hold the request's query as it was sent, with its question mark.
std::string Answer(const std::string& relative) {
  std::ifstream in(std::string(ZEPHLOW_ALERTS_BRIDGE_FIXTURES) + "/" + relative,
                   std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
}

// A literal that does not parse becomes 0, the start of 1970, so a typing slip makes the
// comparison fail instead of reading an empty optional.
std::time_t Iso(const char* text) { return ParseIsoTime(text).value_or(0); }

// The two ids tie the built files together: the update refers to this one, and the cancellation
// refers to this one and then to the update.
const char kChicagoFirst[] =
    "urn:oid:2.49.0.1.840.0.3b7c2f0e8a9d4c1b6e5f7a8d9c0b1e2f3a4b5c6d.001.1";
const char kChicagoUpdate[] =
    "urn:oid:2.49.0.1.840.0.9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d.001.1";

}  // namespace

class AlertsReaderTest : public QObject {
  Q_OBJECT

 private slots:
  void ReadsRecordedNewAlert();
  void ReadsRecordedUpdateAndItsReferences();
  void ReadsBuiltCancellation();
  void NoAlertIsAnEmptyList();
  void LeavesOutTestMessagesAndNamelessOnes();
  void RefusesWhatIsNoCollection_data();
  void RefusesWhatIsNoCollection();
  void PointPathKeepsFourDecimals();
  void FileTimesOnThePlacesClock_data();
  void FileTimesOnThePlacesClock();
  void FileEndsFallBackToExpiry();
};

// Goes through the fields of one recorded alert. FileEndsFallBackToExpiry uses the same recording,
// so the onset and expiry checked here are the ones it expects on the place's clock.
void AlertsReaderTest::ReadsRecordedNewAlert() {
  const auto alerts =
      ReadActiveAlerts(Answer("nws/alerts/active?point=19.7299,-155.0907"));
  QVERIFY(alerts);
  QCOMPARE(alerts->size(), std::size_t{1});
  const PlaceAlert& alert = alerts->front();
  QCOMPARE(alert.id, std::string("urn:oid:2.49.0.1.840.0.1266b3e9d07c9dd057ca"
                                 "c5d02f1e75c2829c7ea0.001.1"));
  QCOMPARE(alert.event, std::string("Tropical Cyclone Local Statement"));
  QCOMPARE(alert.severity, std::string("Moderate"));
  QCOMPARE(alert.urgency, std::string("Expected"));
  QCOMPARE(alert.message_type, std::string("Alert"));
  // rfind with position 0 tries the start of the text and nothing further, so this is a prefix
  // check that leaves the rest of the long area list open.
  QVERIFY(alert.areas.rfind("Lanai Mauka; Kahoolawe; ", 0) == 0);
  QCOMPARE(alert.onset,
           std::optional<std::time_t>(Iso("2026-09-25T21:12:00Z")));
  QCOMPARE(alert.expires,
           std::optional<std::time_t>(Iso("2026-09-26T05:15:00Z")));
  QVERIFY(!alert.ends);  // null in the recording
  QVERIFY(alert.references.empty());
}

void AlertsReaderTest::ReadsRecordedUpdateAndItsReferences() {
  const auto alerts =
      ReadActiveAlerts(Answer("nws/alerts/active?point=46.1879,-123.8312"));
  // The && keeps size() from being called on an empty optional when the answer was refused.
  QVERIFY(alerts && alerts->size() == 1);
  const PlaceAlert& alert = alerts->front();
  QCOMPARE(alert.id, std::string("NWS-IDP-PROD-3965873-3369046"));
  QCOMPARE(alert.message_type, std::string("Update"));
  QCOMPARE(alert.severity, std::string("Severe"));
  // The vectors are compared element by element, so the order of the references counts too. The
  // outer parentheses keep the commas inside the braces from being taken as further macro
  // arguments.
  QCOMPARE(
      alert.references,
      (std::vector<std::string>{
          "NWS-IDP-PROD-3964821-3368352", "NWS-IDP-PROD-3965324-3368680",
          "NWS-IDP-PROD-3965155-3368578", "NWS-IDP-PROD-3963421-3367361"}));
  QCOMPARE(alert.ends, std::optional<std::time_t>(Iso("2019-12-22T18:00:00Z")));
}

void AlertsReaderTest::ReadsBuiltCancellation() {
  const auto update = ReadActiveAlerts(Answer("chicago-update.json"));
  QVERIFY(update && update->size() == 1);
  QCOMPARE(update->front().references, std::vector<std::string>{kChicagoFirst});
  const auto cancel = ReadActiveAlerts(Answer("chicago-cancel.json"));
  QVERIFY(cancel && cancel->size() == 1);
  QCOMPARE(cancel->front().message_type, std::string("Cancel"));
  QCOMPARE(cancel->front().references,
           (std::vector<std::string>{kChicagoFirst, kChicagoUpdate}));
}

// An answer with no alerts gives an optional that holds an empty list. A refused answer gives an
// empty optional, so a caller can tell "nothing in force" from "no usable answer".
void AlertsReaderTest::NoAlertIsAnEmptyList() {
  const auto alerts =
      ReadActiveAlerts(Answer("nws/alerts/active?point=34.7578,-87.6971"));
  QVERIFY(alerts);
  QVERIFY(alerts->empty());
}

// Of the five entries the last one alone is kept. The others fall out for their status (Test,
// Exercise), for a missing id, or for properties that are no object, and none of them makes the
// reader refuse the whole answer.
void AlertsReaderTest::LeavesOutTestMessagesAndNamelessOnes() {
  const auto alerts = ReadActiveAlerts(R"({"features": [
      {"properties": {"id": "a", "status": "Test", "event": "Test Message"}},
      {"properties": {"id": "b", "status": "Exercise"}},
      {"properties": {"status": "Actual", "event": "No id"}},
      {"properties": "not an object"},
      {"properties": {"id": "c", "status": "Actual", "event": "Wind Advisory",
                      "onset": null, "effective": "2026-01-14T16:45:00-06:00",
                      "references": [{"sender": "no identifier"}, {"identifier": ""}]}}
  ]})");
  QVERIFY(alerts);
  QCOMPARE(alerts->size(), std::size_t{1});
  QCOMPARE(alerts->front().id, std::string("c"));
  // No onset: the time it takes effect.
  QCOMPARE(alerts->front().onset,
           std::optional<std::time_t>(Iso("2026-01-14T22:45:00Z")));
  // Neither reference gives an id: one has no identifier and the other an empty one. Both are
  // dropped while the alert itself stays.
  QVERIFY(alerts->front().references.empty());
}

void AlertsReaderTest::RefusesWhatIsNoCollection_data() {
  QTest::addColumn<QByteArray>("body");
  QTest::newRow("empty body") << QByteArray();
  // Well-formed JSON without a features list, so being parsable is not enough to count as an
  // answer.
  QTest::newRow("the weather service's problem answer")
      << QByteArray(R"({"title": "Unexpected Problem", "status": 500})");
  QTest::newRow("features not a list") << QByteArray(R"({"features": {}})");
  QTest::newRow("cut short") << QByteArray(R"({"features": [{"properties":)");
  QTest::newRow("an HTML page") << QByteArray("<html>An error occurred</html>");
}

void AlertsReaderTest::RefusesWhatIsNoCollection() {
  QFETCH(QByteArray, body);
  // Each row must give an empty optional and not an empty list, or a failed request would look
  // like a place without alerts.
  QVERIFY(!ReadActiveAlerts(body.toStdString()));
}

// Digits past the fourth decimal go, so -155.09071 becomes -155.0907, and no zeros are added, so
// 41.85 stays 41.85. The recorded answers are stored under names of this form.
void AlertsReaderTest::PointPathKeepsFourDecimals() {
  QCOMPARE(AlertsPointPath(41.85, -87.65),
           std::string("/alerts/active?point=41.85,-87.65"));
  QCOMPARE(AlertsPointPath(19.729912345, -155.09071),
           std::string("/alerts/active?point=19.7299,-155.0907"));
}

void AlertsReaderTest::FileTimesOnThePlacesClock_data() {
  QTest::addColumn<QString>("utc");
  QTest::addColumn<QString>("zone");
  QTest::addColumn<QString>("local");
  // Midnight UTC less six hours is 18:00 on the day before, so the date has to move along with the
  // hour.
  QTest::newRow("Chicago in winter") << "2026-01-15T00:00:00Z"
                                     << "America/Chicago"
                                     << "2026-01-14T18:00:00-06:00";
  QTest::newRow("Chicago in summer") << "2026-07-01T23:00:00Z"
                                     << "America/Chicago"
                                     << "2026-07-01T18:00:00-05:00";
  QTest::newRow("Honolulu") << "2026-09-26T05:15:00Z"
                            << "Pacific/Honolulu"
                            << "2026-09-25T19:15:00-10:00";
  QTest::newRow("a half-hour zone") << "2026-03-01T12:00:00Z"
                                    << "Asia/Kolkata"
                                    << "2026-03-01T17:30:00+05:30";
  // The fallback still writes a numeric offset, +00:00, and not the letter Z.
  QTest::newRow("an unknown zone is UTC") << "2026-03-01T12:00:00Z"
                                          << "Nowhere/Atlantis"
                                          << "2026-03-01T12:00:00+00:00";
}

void AlertsReaderTest::FileTimesOnThePlacesClock() {
  QFETCH(QString, utc);
  QFETCH(QString, zone);
  QFETCH(QString, local);
  // The temporary from toLatin1() lives until the whole expression ends, so the pointer handed to
  // Iso stays valid during the call.
  QCOMPARE(QString::fromStdString(LocalIsoTime(Iso(utc.toLatin1().constData()),
                                               zone.toStdString())),
           local);
}

void AlertsReaderTest::FileEndsFallBackToExpiry() {
  auto alerts =
      ReadActiveAlerts(Answer("nws/alerts/active?point=19.7299,-155.0907"));
  QVERIFY(alerts);
  // The members are filled by position, so a change of their order in AlertsFile has to be
  // followed here. The fourth is the zone in which the times are written.
  AlertsFile file{"Hilo, Hawaii", "HI", "", "Pacific/Honolulu", *alerts};
  const QByteArray text = QByteArray::fromStdString(AlertsFileText(file));
  // The recording has no end, so the expiry takes its place: 05:15 UTC less ten hours is 19:15 on
  // the day before in Honolulu. The text is also the failure message, so a mismatch prints the
  // whole file.
  QVERIFY2(text.contains("\"ends\": \"2026-09-25T19:15:00-10:00\""), text);
  QVERIFY2(text.contains("\"onset\": \"2026-09-25T11:12:00-10:00\""), text);
  // Pins the layout as well as the content: version comes first, indented by one space.
  QVERIFY2(text.startsWith("{\n \"version\": 1,"), text);
}

// Returns what qExec returns: 0 when the tests pass, otherwise a count of failures.
int RunAlertsReaderTest(int argc, char** argv) {
  AlertsReaderTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alerts_reader_test.moc"
