// The warnings page the bridge writes from the recorded alert answers, read
// back as the warnings window reads it (the first two items dropped).
#include "companion/bridge/reports/warnings_page.h"

#include <QtTest>

#include "companion/bridge/reports/forecast_zones.h"
#include "forecast/item_reading.h"
#include "forecast/report_texts.h"
#include "source_fixtures.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;

namespace {

// An answer that ReadForecastZones refuses becomes an empty list here, so a test goes on without
// zone clocks and fails on its expected times instead of reading an empty optional.
std::vector<ForecastZone> Zones(const char* state) {
  const std::string area = std::string("zones?type=forecast&area=") + state;
  return ReadForecastZones(ForecastBridgeAnswer("nws/" + area), state)
      .value_or(std::vector<ForecastZone>{});
}

// What the window shows between its heading and closing lines.
QStringList Shown(const std::string& page) {
  // ReadItems cuts the page into items and WarningsBody joins the shown ones with "\r\n".
  // Splitting at the same pair gives one list entry per line of the window.
  QStringList lines =
      QString::fromStdString(
          zephlow::forecast::WarningsBody(zephlow::forecast::ReadItems(page)))
          .split("\r\n");
  // The body ends with a line break, which leaves one empty entry after the split. Just that one
  // is taken off; blank lines inside the text stay and are compared.
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Takes the recorded answer of one state through WarningsPage and then through the window's
// reading. The default main clock is Los Angeles, so a test for another region gets its local
// times only if the zone list supplies them.
QStringList Page(const char* state, const char* name,
                 const std::vector<ForecastZone>& zones,
                 const char* main_zone = "America/Los_Angeles") {
  const auto page = WarningsPage(
      ForecastBridgeAnswer(std::string("nws/alerts/active?area=") + state),
      name, zones, main_zone);
  // A refused answer becomes a line that no expected page contains, so the comparison fails and
  // prints the reason.
  return page ? Shown(*page) : QStringList{"<no page>"};
}

}  // namespace

// Qt Test runs the private slots in the order declared. A slot ending in _data fills the table for
// the test of the same name, which then runs once for each row. Q_OBJECT in a .cpp file also needs
// the .moc include at the end.
class WarningsPageTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsRecordedAlert();
  void ShowsInstructionAndEnd();
  void TimesOnTheAreasClock_data();
  void TimesOnTheAreasClock();
  void NoAlertIsShownAsNone();
  void LeavesOutTestAndCancelled();
  void KeepsAlertTextOffTheItemsItEnds();
  void RefusesWhatIsNoCollection_data();
  void RefusesWhatIsNoCollection();
};

void WarningsPageTest::ShowsRecordedAlert() {
  // The main clock passed on is Los Angeles, so the HST times expected below prove that the clock
  // came from Hawaii's zone list.
  const QStringList shown = Page("HI", "Hawaii", Zones("HI"));
  QCOMPARE(shown.mid(0, 5),
           (QStringList{"TROPICAL CYCLONE LOCAL STATEMENT",
                        "Tropical Cyclone Local Statement issued September 25 "
                        "at 11:12AM HST by NWS Honolulu HI",
                        "...HEAVY RAIN BANDS REMAIN JUST OFFSHORE WHILE A "
                        "STRENGTHENING NOLO",
                        "SLOWLY MOVES NORTHWARD...", ""}));
  QVERIFY(
      shown[5].startsWith("Areas: Lanai Mauka; Kahoolawe; Maui Windward "
                          "West; "));
  // Together with the start checked above, this shows that the long area list stays on one line
  // and keeps its semicolons.
  QVERIFY(shown[5].endsWith("; Big Island East; Big Island North"));
  // sent 11:12 and expires 19:15 at -10:00; no end time, no instruction.
  QCOMPARE(shown.mid(6, 4),
           (QStringList{"Issued: 1112 AM HST Fri Sep 25 2026",
                        "Expires: 715 PM HST Fri Sep 25 2026", "", "HLSHFO"}));
  QVERIFY(
      shown.contains("through tonight. Nolo is then forecast to make a "
                     "sharp turn to the"));
  // A comma of the text stays in its line.
  QVERIFY(shown.contains("passing south of the state. However, impacts from "
                         "Nolo will be felt"));
  QCOMPARE(shown.last(), QString("$$"));
  // The window takes "$$" as the end of an alert, so one alert must give exactly one, and it must
  // be the last line.
  QCOMPARE(shown.count("$$"), 1);
}

void WarningsPageTest::ShowsInstructionAndEnd() {
  const QStringList shown = Page("OR", "Oregon", Zones("OR"));
  QCOMPARE(shown.mid(0, 3),
           (QStringList{"FLOOD WATCH",
                        "Flood Watch issued December 20 at 1:34PM PST until "
                        "December 22 at 10:00AM PST by NWS Portland OR",
                        "...FLOOD WATCH REMAINS IN EFFECT THROUGH SUNDAY "
                        "MORNING..."}));
  // indexOf gives -1 for a line that is missing, so the check that follows also proves the line is
  // there.
  const int issued = shown.indexOf("Issued: 134 PM PST Fri Dec 20 2019");
  QVERIFY(issued > 0);
  // Expires and Ends are separate times: this alert expires on Saturday morning, while the flood
  // watch itself lasts until Sunday. Both are shown, Expires first.
  QCOMPARE(shown.mid(issued, 3),
           (QStringList{"Issued: 134 PM PST Fri Dec 20 2019",
                        "Expires: 530 AM PST Sat Dec 21 2019",
                        "Ends: 1000 AM PST Sun Dec 22 2019"}));
  const int description = shown.indexOf("The Flood Watch continues for");
  const int instruction = shown.indexOf(
      "A Flood Watch means there is a potential for flooding based on");
  // A missing text would have index -1. As issued is above 0, the chain holds only if both texts
  // are found, with the description before the instruction.
  QVERIFY(issued < description && description < instruction);
  QCOMPARE(shown.last(), QString("$$"));
}

void WarningsPageTest::TimesOnTheAreasClock_data() {
  QTest::addColumn<QString>("zone_clock");
  QTest::addColumn<QString>("main_clock");
  QTest::addColumn<QString>("issued");
  // The first of the alert's zones that the list knows (ORZ001) sets the
  // clock; without one the state's main clock does; without a usable clock
  // the times are UTC.
  QTest::newRow("zone's clock") << "America/Boise"
                                << "America/Los_Angeles"
                                << "Issued: 234 PM MST Fri Dec 20 2019";
  // The alert was sent at 1:34 PM PST, which is 2:34 PM in Boise. The hour's difference shows that
  // the time is converted and not copied with the offset it was sent with.
  QTest::newRow("state's clock") << ""
                                 << "America/Boise"
                                 << "Issued: 234 PM MST Fri Dec 20 2019";
  // The zones carry no clock and the main clock is not a time zone name. 1:34 PM at -08:00 is
  // 21:34 UTC, so 934 PM UTC is shown.
  QTest::newRow("no usable clock") << ""
                                   << "../../etc/passwd"
                                   << "Issued: 934 PM UTC Fri Dec 20 2019";
  // This name has the form of a time zone but is not in the time zone database, and there is no
  // main clock to fall back on.
  QTest::newRow("a zone not installed") << "Mars/Olympus_Mons"
                                        << ""
                                        << "Issued: 934 PM UTC Fri Dec 20 2019";
}

void WarningsPageTest::TimesOnTheAreasClock() {
  QFETCH(QString, zone_clock);
  QFETCH(QString, main_clock);
  QFETCH(QString, issued);
  std::vector<ForecastZone> zones = Zones("OR");
  // All zones get the same clock, so the result does not depend on which of them the alert names
  // first.
  for (ForecastZone& zone : zones) zone.time_zone = zone_clock.toStdString();
  // The Latin-1 copy is a temporary that lives until the end of this statement. That is long
  // enough, as Page returns a finished list.
  const QStringList shown =
      Page("OR", "Oregon", zones, main_clock.toLatin1().constData());
  QVERIFY2(shown.contains(issued), qPrintable(shown.join('\n')));
}

void WarningsPageTest::NoAlertIsShownAsNone() {
  const auto page =
      WarningsPage(ForecastBridgeAnswer("nws/alerts/active?area=WA"),
                   "Washington", Zones("WA"), "America/Los_Angeles");
  // A state without alerts still gives a page; only an unreadable answer gives none.
  QVERIFY(page);
  QCOMPARE(Shown(*page),
           QStringList{"There are no warnings or advisories in effect for "
                       "Washington at this time."});
}

void WarningsPageTest::LeavesOutTestAndCancelled() {
  // Three alerts, of which only the last has status "Actual" and is not a "Cancel". It has no end
  // time and a null instruction, so neither may leave a line in the page.
  const char* answer = R"({"type": "FeatureCollection", "features": [
      {"properties": {"event": "Test Message", "status": "Test",
                      "messageType": "Alert"}},
      {"properties": {"event": "Wind Advisory", "status": "Actual",
                      "messageType": "Cancel"}},
      {"properties": {"event": "Frost Advisory", "status": "Actual",
                      "messageType": "Alert", "headline": "Frost Advisory",
                      "areaDesc": "Ada", "sent": "2026-10-01T03:00:00-06:00",
                      "expires": "2026-10-01T09:00:00-06:00",
                      "description": "Temperatures as low as 28.",
                      "instruction": null}}]})";
  // With an empty zone list the main clock decides: 03:00 at -06:00 is 300 AM MDT in Boise.
  const auto page = WarningsPage(answer, "Idaho", {}, "America/Boise");
  QVERIFY(page);
  QCOMPARE(Shown(*page),
           (QStringList{"FROST ADVISORY", "Frost Advisory", "", "Areas: Ada",
                        "Issued: 300 AM MDT Thu Oct 1 2026",
                        "Expires: 900 AM MDT Thu Oct 1 2026", "",
                        "Temperatures as low as 28.", "$$"}));
  // When the only alert is an exercise, the page says the same as for an empty list, in a single
  // line and without "$$".
  const auto none =
      WarningsPage(R"({"features": [{"properties": {"status": "Exercise"}}]})",
                   "Idaho", {}, "America/Boise");
  QVERIFY(none);
  QCOMPARE(Shown(*none).size(), 1);
}

void WarningsPageTest::KeepsAlertTextOffTheItemsItEnds() {
  // Control bytes (NUL, BEL, ESC, a lone CR, DEL) and "$$" lines in an
  // alert: its one "$$" line is the page's own, after its instruction; a
  // "$$" inside a line is text.
  const char* answer = R"({"features": [{"properties": {
      "event": "Frost\r$$\u001b Advisory", "status": "Actual",
      "headline": "Frost\u0007 Advisory\u0000",
      "parameters": {"NWSheadline": ["$$"]},
      "areaDesc": "Ada;\r$$", "sent": "2026-10-01T03:00:00-06:00",
      "description": "Cold.\n$$\n  \"$$\"  \nLows 28, $$,\u007f \r\n,$$,\nEnd.",
      "instruction": "Cover plants.\r$$"}}]})";
  const auto page = WarningsPage(answer, "Idaho", {}, "America/Boise");
  QVERIFY(page);
  for (const char c : *page) {
    // char may be signed, and then a UTF-8 byte above 0x7F would be negative and fail the range
    // check. The cast keeps such bytes valid.
    const auto byte = static_cast<unsigned char>(c);
    QVERIFY2(byte == '\n' || (byte >= 0x20 && byte != 0x7F),
             qPrintable(QString::number(byte)));
  }
  const std::vector<std::string> items = zephlow::forecast::ReadItems(*page);
  QCOMPARE(std::count(items.begin(), items.end(), "$$"), 1);
  // The CR in the event becomes a blank, so its "$$" stays inside the title line. In the
  // description both the bare "$$" line and the quoted one with blanks around it are dropped,
  // while "Lows 28, $$, " and ",$$," stay because they hold other text. The "$$" after the CR in
  // the areas and in the instruction is dropped too.
  QCOMPARE(Shown(*page),
           (QStringList{"FROST $$ ADVISORY", "Frost Advisory", "...$$...", "",
                        "Areas: Ada;", "Issued: 300 AM MDT Thu Oct 1 2026", "",
                        "Cold.", "Lows 28, $$, ", ",$$,", "End.", "",
                        "Cover plants.", "$$"}));
}

void WarningsPageTest::RefusesWhatIsNoCollection_data() {
  QTest::addColumn<QString>("answer");
  QTest::newRow("empty body") << "";
  QTest::newRow("error page") << "<html><body>An error occurred.</body></html>";
  QTest::newRow("problem answer") << QString::fromStdString(
      ForecastBridgeAnswer("nws-problem-500-UnexpectedProblem.json"));
  // Valid JSON with the right key is still refused when its value is an object and not a list.
  QTest::newRow("features not a list") << R"({"features": {}})";
}

void WarningsPageTest::RefusesWhatIsNoCollection() {
  QFETCH(QString, answer);
  // No page at all is expected here, not the "no warnings" page, which would wrongly tell the user
  // that nothing is in effect.
  QVERIFY(!WarningsPage(answer.toStdString(), "Texas", {}, "America/Chicago"));
}

// qExec returns the number of failed tests, so 0 means that all passed.
int RunWarningsPageTest(int argc, char** argv) {
  WarningsPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "warnings_page_test.moc"
