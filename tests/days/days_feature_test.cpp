// The feature as the app drives it: the menu item, the refresh after each
// conditions refresh, a place changed, failures told in the window with
// the last good days kept, the units read when the days are shown, and
// closing.
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include "days/day_tiles.h"
#include "days/days_feature.h"
#include "days/frm_days_ahead.h"
#include "days_test_support.h"

namespace zephlow::days::testing {
namespace {

// The offset makes this 16:20 UTC. Bench hands it to the feature as its clock, so no result
// depends on the day or the time zone the tests run in.
constexpr char kChicagoNow[] = "2026-12-21T10:20:00-06:00";
// The whole request file: host, path, remote file and local file, each ended by CRLF. It is
// compared as one string, so a lost final line end fails too.
constexpr char kChicagoRequest[] =
    "http://127.0.0.1:8321\r\n/US/IL/Chicago.html/\r\ndays.json\r\ndays.json\r\n";
constexpr char kBanffRequest[] =
    "http://127.0.0.1:8321\r\n/global/stations/71122.html/\r\ndays.json\r\n"
    "days.json\r\n";

// The order of the members matters: scratch is built first because the feature's constructor takes
// its ctx, and it is destroyed last, so the feature never outlives that context.
class Bench {
 public:
  Bench() : feature(scratch.ctx, [] { return Utc(kChicagoNow); }) {}
  // An empty string stands for two cases, no window and a window without tiles. A test that
  // expects it has to show by other means that the window is open.
  QString FirstTile() const {
    frmDaysAhead* window = feature.Window();
    if (window == nullptr || window->Tiles()->Count() == 0) return {};
    return window->Tiles()->Tile(0)->accessibleName();
  }
  // Needs an open window: unlike FirstTile, it goes through Window() without a null check.
  QString Note() const { return feature.Window()->Note()->text(); }

  Scratch scratch;
  DaysFeature feature;
};

// The scratch settings file names no units at first, and this is the text for that case:
// Fahrenheit before Celsius, and wind in mph.
const QString kChicagoFirst = QStringLiteral(
    "Monday 21 December: Partly Cloudy, high 45 F (7 C), low 30 F (-1 C), "
    "20% chance of precipitation, wind S 10 mph");

class FeatureTest : public QObject {
  Q_OBJECT

 private slots:
  void theMenuItemOpensAndFetches() {
    Bench bench;
    // The companion has to be in place before Show, because the fetch runs inside that call. The
    // "Y" comes at the first poll, so the tile is there when Show returns and no event loop needs
    // to run.
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.Show();
    frmDaysAhead* window = bench.feature.Window();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->objectName(), QStringLiteral("frmDaysAhead"));
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Zephlow - Days Ahead for Chicago, Illinois"));
    QCOMPARE(bench.scratch.requests, std::vector<std::string>{kChicagoRequest});
    QCOMPARE(bench.FirstTile(), kChicagoFirst);
    // Today takes the focus, for a screen reader to read at once.
    QCOMPARE(window->focusWidget(), window->Tiles()->Tile(0));
    QVERIFY(window->Note()->isHidden());
    QCOMPARE(window->SourcePanel()->text(),
             QStringLiteral("National Weather Service"));

    // A second choice brings the same window forward, without a fetch.
    bench.feature.Show();
    QCOMPARE(bench.feature.Window(), window);
    QCOMPARE(bench.scratch.requests.size(), std::size_t{1});
    QVERIFY(bench.scratch.fakes().messages.shown.empty());
  }

  void eachConditionsRefreshFetchesWhileOpen() {
    Bench bench;
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.AfterConditionsRefresh();
    QVERIFY(bench.scratch.requests.empty());  // not open: nothing
    bench.feature.Show();
    bench.feature.AfterConditionsRefresh();
    // Show made the first request and the refresh the second; the refresh before Show added none.
    QCOMPARE(bench.scratch.requests.size(), std::size_t{2});

    // Another place chosen: its request, its days.
    bench.scratch.session.SelectedRegion = "Canada (O)";
    bench.scratch.session.SelectedCity = "71122";
    bench.scratch.session.PagePlaceText = "Banff, Canada";
    // Playing the companion anew replaces its hooks but keeps the list of requests, so the Banff
    // request is the third and is found at the back.
    bench.scratch.PlayCompanion(FixtureText("foreign-banff.json"), "Y");
    bench.feature.AfterConditionsRefresh();
    QCOMPARE(bench.scratch.requests.back(), std::string(kBanffRequest));
    QVERIFY(bench.FirstTile().startsWith("Wednesday 14 January: Light Snow"));
    QCOMPARE(bench.feature.Window()->windowTitle(),
             QStringLiteral("Zephlow - Days Ahead for Banff, Canada"));

    bench.feature.Window()->close();
    bench.feature.AfterConditionsRefresh();
    // Still the three from before: Show, the Chicago refresh and the Banff refresh. A closed
    // window stops the fetches.
    QCOMPARE(bench.scratch.requests.size(), std::size_t{3});
  }

  // The last good days of the place stay, marked with their issue time.
  void failuresKeepTheLastGoodDays_data() {
    // "C" has a text of its own, while "X" and an answer that never comes end in the same one. For
    // the empty letter the wait runs to its bound on the fake sleeper.
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("note");
    // The leading space joins this sentence to the reason before it. The time is 9:15 on the
    // place's clock, not on that of the machine.
    const QString stale = QStringLiteral(
        " Shown: the forecast issued Monday 21 December at 9:15 AM local time.");
    QTest::newRow("not online") << "C" << QStringLiteral("You're not online.") + stale;
    QTest::newRow("error")
        << "X"
        << QStringLiteral("Couldn't get the forecast for Chicago, Illinois.") + stale;
    QTest::newRow("no answer")
        << ""
        << QStringLiteral("Couldn't get the forecast for Chicago, Illinois.") + stale;
  }
  void failuresKeepTheLastGoodDays() {
    QFETCH(QString, letter);
    QFETCH(QString, note);
    Bench bench;
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.Show();
    // An empty file text means the companion stores nothing this time, so the tile checked below
    // can only come from the days the feature has kept.
    bench.scratch.PlayCompanion("", letter.toStdString());
    bench.feature.AfterConditionsRefresh();
    QCOMPARE(bench.Note(), note);
    // The text alone would not prove that the user sees the note, since a hidden label keeps its
    // text.
    QVERIFY(!bench.feature.Window()->Note()->isHidden());
    QCOMPARE(bench.FirstTile(), kChicagoFirst);
    QVERIFY(bench.scratch.fakes().messages.shown.empty());

    // Back online: the note goes.
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.AfterConditionsRefresh();
    QVERIFY(bench.feature.Window()->Note()->isHidden());
  }

  // Days of one place are never shown for another.
  void aFailureForANewPlaceShowsNoOldDays() {
    Bench bench;
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.Show();
    // Only the region and city change. PagePlaceText stays "Chicago, Illinois", so the caption has
    // to come from station 71122 and not from the page.
    bench.scratch.session.SelectedRegion = "Canada (O)";
    bench.scratch.session.SelectedCity = "71122";
    // The new place's conditions failed too: the page is Chicago's still.
    bench.scratch.PlayCompanion("", "X");
    bench.feature.AfterConditionsRefresh();
    QCOMPARE(bench.FirstTile(), QString());
    // The "Shown:" sentence is absent because no days are left on display.
    QCOMPARE(bench.Note(),
             QStringLiteral("Couldn't get the forecast for Banff, Canada."));
    QCOMPARE(bench.feature.Window()->windowTitle(),
             QStringLiteral("Zephlow - Days Ahead for Banff, Canada"));
  }

  void theUnitsAreReadWhenTheDaysAreShown() {
    Bench bench;
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.Show();
    bench.scratch.SetUnits("Metric");
    bench.feature.UnitsChanged();
    // The count stays at one: a change of units redraws the days already held and asks for
    // nothing.
    QCOMPARE(bench.scratch.requests.size(), std::size_t{1});
    QVERIFY(bench.FirstTile().contains("high 7 C (45 F), low -1 C (30 F)"));
    QVERIFY(bench.FirstTile().endsWith("wind S 16 km/h"));
    bench.scratch.SetUnits("UK");
    // No UnitsChanged here: the refresh has to read the new setting by itself. "UK" mixes the two
    // styles, Celsius first but wind in mph.
    bench.feature.AfterConditionsRefresh();
    QVERIFY(bench.FirstTile().endsWith("high 7 C (45 F), low -1 C (30 F), 20% "
                                       "chance of precipitation, wind S 10 mph"));
    // Closed, nothing is shown and nothing breaks.
    bench.feature.Window()->close();
    bench.feature.UnitsChanged();
    // Window() is null straight after the close, even though the window object itself may be
    // deleted later, as closing() shows.
    QCOMPARE(bench.feature.Window(), nullptr);
  }

  void noPlaceChosen() {
    Bench bench;
    // Scratch starts with Chicago chosen, so both fields have to be emptied.
    bench.scratch.session.SelectedRegion.clear();
    bench.scratch.session.SelectedCity.clear();
    // A good answer stands ready, so the empty request list below means that no fetch was started,
    // not that one failed.
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.Show();
    QVERIFY(bench.scratch.requests.empty());
    QVERIFY(bench.Note().startsWith("Choose a place"));
    QVERIFY(bench.scratch.fakes().messages.shown.empty());
  }

  // Closing brings the main window back; the next choice opens a new
  // window, which fetches again.
  void closing() {
    Bench bench;
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    bench.feature.Show();
    QPointer<frmDaysAhead> window = bench.feature.Window();
    window->close();
    QCOMPARE(bench.scratch.actions.restores, 1);
    // The deletion comes through the event loop, which QTRY_VERIFY keeps running until the
    // QPointer turns null. Only then is the next window certain to be a new one.
    QTRY_VERIFY(window.isNull());
    bench.feature.Show();
    QVERIFY(bench.feature.Window() != nullptr);
    QCOMPARE(bench.scratch.requests.size(), std::size_t{2});
  }

  // The window cannot be closed while its fetch waits.
  void closingIsRefusedDuringTheWait() {
    Bench bench;
    // Starts as true so that the test fails if the sleep hook is never called.
    bool closed_during_wait = true;
    bench.scratch.PlayCompanion(FixtureText("us-chicago.json"), "Y");
    // Taken after PlayCompanion, which sets this hook. The wrapper below must still call it, or
    // the "Y" would never be written and the wait would run to its bound.
    auto poll = bench.scratch.fakes().sleeper.on_sleep;
    bench.scratch.fakes().sleeper.on_sleep = [&](int sleep) {
      bench.feature.Window()->close();
      closed_during_wait = bench.feature.Window() == nullptr ||
                           !bench.feature.Window()->isVisible();
      poll(sleep);
    };
    bench.feature.Show();
    QVERIFY(!closed_during_wait);
    // A refused close must not bring the main window back either.
    QCOMPARE(bench.scratch.actions.restores, 0);
    QCOMPARE(bench.FirstTile(), kChicagoFirst);
  }
};

}  // namespace

// qExec returns 0 when all tests pass and otherwise a count of failures, which goes on to the
// caller.
int RunFeatureTests(int argc, char** argv) {
  FeatureTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "days_feature_test.moc"
