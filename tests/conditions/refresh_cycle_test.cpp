// The refresh cycle from location to window, tray and wallpaper, against a
// companion played by the fakes, and the one-minute timer.
#include "refresh_cycle_test.h"

#include <QtTest>

#include "conditions/condition_icons.h"
#include "conditions/refresh_cycle.h"
#include "conditions_test_support.h"
#include "platform/wait_guard.h"

namespace zephlow::conditions {
namespace {

using testing::FixtureBytes;
using testing::Scratch;

constexpr char kNoLocation[] =
    "Please select your location for weather conditions.";

// The companion: stores `page` under the requested name when started, and
// writes `status` after the first poll.
void PlayCompanion(Scratch& scratch, const QString& page,
                   const std::string& status) {
  // The file name is read from the settings file at the moment of the start, so it is whatever
  // name the request has just written, Chicago.dat for Chicago. The lambda copies `page` because
  // it runs after this function has returned; `scratch` is held by reference and must outlive the
  // refresh.
  scratch.fakes().launcher.on_start = [&scratch, page](const auto& call) {
    if (!call.arguments.empty()) return;  // the wallpaper hand-off
    if (!page.isEmpty()) {
      scratch.PutWorkFile(
          QString::fromStdString(Scratch::Ini("Stuff", "outfile")),
          FixtureBytes(page));
    }
  };
  // The fake sleeper passes the running number of the sleep. The answer is written once, at number
  // 1, so a test that refreshes twice on one Scratch has to set the counter back first.
  scratch.fakes().sleeper.on_sleep = [status](int sleep) {
    if (sleep == 1) Scratch::CompanionWrites(status);
  };
}

void ChooseChicago(settings::Session& session) {
  session.SelectedRegion = "IL";
  session.SelectedCity = "Chicago";
  // A zip query left in place could turn the request into the zip form.
  session.ZipQuery.clear();
}

}  // namespace

void RefreshCycleTest::NoLocationAsksForOne_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QString>("city");
  QTest::newRow("nothing chosen") << "" << "";
  QTest::newRow("no city") << "IL" << "";
  QTest::newRow("no region") << "" << "Chicago";
}

void RefreshCycleTest::NoLocationAsksForOne() {
  QFETCH(QString, region);
  QFETCH(QString, city);
  Scratch scratch;
  scratch.session().SelectedRegion = region.toStdString();
  scratch.session().SelectedCity = city.toStdString();
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);

  QCOMPARE(scratch.fakes().messages.Texts(),
           std::vector<std::string>{kNoLocation});
  QCOMPARE(scratch.actions().location_dialogs, 1);
  QVERIFY(scratch.fakes().launcher.calls.empty());
  // The request puts up status lines even when it finds no location, so an empty list shows that
  // the refresh asked for one itself and stopped before requesting.
  QVERIFY(view.status_lines.empty());
}

void RefreshCycleTest::FailuresChangeOnlyTheCaption_data() {
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<int>("messages");
  QTest::newRow("not connected") << "C" << "Zephlow paused - you're not online..."
                                 << 0;
  QTest::newRow("error") << "X" << "Zephlow - error retrieving data..." << 1;
}

void RefreshCycleTest::FailuresChangeOnlyTheCaption() {
  QFETCH(QString, status);
  QFETCH(QString, caption);
  QFETCH(int, messages);
  Scratch scratch;
  ChooseChicago(scratch.session());
  PlayCompanion(scratch, "Chicago.dat", status.toStdString());
  Scratch::CompanionWrites("Y");
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  // Filled beforehand, so that a refresh which cleared or recomputed them after a failure would
  // show below.
  view.SetLabelText(Field::lblTemp2, "61 F (16 C)");
  view.SetLabelText(Field::lblWindChill, "61 F");
  testing::FakeImageFetcher images(scratch.session());
  // With radar chosen, an image would be fetched if the refresh went on after the failure; the
  // empty fetch list at the end rules that out.
  platform::WriteIniValue("Setting", "AutoWallpaper", "USR", "Zephlow.ini");

  RefreshConditions(scratch.context(), view, scratch.tray(), icons, &images);

  QCOMPARE(QString::fromStdString(view.caption), caption);
  QCOMPARE(view.LabelText(Field::lblTemp2), std::string("61 F (16 C)"));
  QCOMPARE(view.LabelText(Field::lblWindChill), std::string("61 F"));
  QCOMPARE(static_cast<int>(scratch.fakes().messages.shown.size()), messages);
  // The tray keeps the picture the request put there for the download, since no page was parsed to
  // give a sky picture.
  QCOMPARE(scratch.record().hIcon, icons.Handle("network").value());
  QCOMPARE(scratch.actions().presets_saved, 0);
  QVERIFY(images.fetched.empty());
}

// A companion that stores the documented page: every label, the caption,
// the tip, the sky picture and both indices.
void RefreshCycleTest::SuccessFillsWindowAndTray() {
  Scratch scratch;
  ChooseChicago(scratch.session());
  PlayCompanion(scratch, "Chicago.dat", "Y");
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);

  QCOMPARE(view.caption, std::string("Zephlow - Chicago, Illinois"));
  QCOMPARE(view.Shown(Field::lblConditions),
           std::string("Conditions at 3:50 PM CDT"));
  QCOMPARE(view.Shown(Field::lblSky2), std::string("Partly Cloudy"));
  QCOMPARE(view.Shown(Field::lblTemp2), std::string("72 F (22 C)"));
  QCOMPARE(view.Shown(Field::lblHumid2), std::string("45%"));
  QCOMPARE(view.Shown(Field::lblPress2), std::string("30.02 in"));
  QCOMPARE(view.Shown(Field::lblWind2), std::string("NW at 12 mph"));
  QCOMPARE(view.Shown(Field::lblVisible2), std::string("10 miles"));
  QCOMPARE(view.Shown(Field::lblSunrise2), std::string("5:15 AM (CDT)"));
  QCOMPARE(view.Shown(Field::lblSunset2), std::string("8:27 PM (CDT)"));
  QCOMPARE(view.Shown(Field::lblMoonrise2), std::string("10:48 PM (CDT)"));
  QCOMPARE(view.Shown(Field::lblMoonset2), std::string("8:31 AM (CDT)"));
  // 72 F: below the heat index's 80, above the wind chill's 50.
  QCOMPARE(view.LabelText(Field::lblHeatIndex), std::string("n/a F"));
  // Above its limit the wind chill repeats the plain temperature, where the heat index says n/a.
  QCOMPARE(view.LabelText(Field::lblWindChill), std::string("72 F"));
  // The doubled ampersand and the blank at the end are part of the expected tip, which is compared
  // exactly.
  QCOMPARE(platform::TipText(scratch.record()),
           std::string("72 F  && Partly Cloudy "));
  QCOMPARE(scratch.record().hIcon, icons.Handle("pcloudy").value());
  QCOMPARE(scratch.actions().presets_saved, 1);
  QCOMPARE(scratch.session().PagePlaceText, std::string("Chicago, Illinois"));
  // The page file is gone once it has been read, so the next refresh cannot parse it again.
  QVERIFY(!scratch.WorkFileExists("Chicago.dat"));
  QVERIFY(scratch.fakes().messages.shown.empty());
  // The wait accounts for one repaint, as it slept once; the rest of the refresh has to add at
  // least one more.
  QVERIFY(view.repaints >= 2);
}

// A refresh that brought no temperature leaves both indices empty: an
// index worked out from no data would read "0 F".
void RefreshCycleTest::NoTemperatureNoIndices_data() {
  QTest::addColumn<QString>("page");  // empty: the companion stores none
  QTest::newRow("page without a temperature") << "no-temperature.dat";
  QTest::newRow("no page at all") << "";
}

void RefreshCycleTest::NoTemperatureNoIndices() {
  QFETCH(QString, page);
  Scratch scratch;
  ChooseChicago(scratch.session());
  PlayCompanion(scratch, page, "Y");
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  // Index values as an earlier refresh would leave them, so the empty labels below come from
  // clearing and not from never having been set.
  view.SetLabelText(Field::lblHeatIndex, "n/a F");
  view.SetLabelText(Field::lblWindChill, "15 F");

  RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);

  QCOMPARE(view.LabelText(Field::lblTemp2), std::string());
  QCOMPARE(view.LabelText(Field::lblHeatIndex), std::string());
  QCOMPARE(view.LabelText(Field::lblWindChill), std::string());
}

void RefreshCycleTest::CaptionComesBackWithTheConnection() {
  Scratch scratch;
  ChooseChicago(scratch.session());
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  const auto refresh_with = [&](const std::string& status) {
    // The companion answers at sleep number 1. Without this the second round would start at number
    // 2, the status would stay N and the wait would run out with an error message.
    scratch.fakes().sleeper.sleeps = 0;
    PlayCompanion(scratch, "Chicago.dat", status);
    RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);
  };

  refresh_with("Y");
  QCOMPARE(view.caption, std::string("Zephlow - Chicago, Illinois"));
  // The page is stored in this round too, so it is the C status alone that keeps the refresh from
  // parsing it; the temperature from the first round stays in its label.
  refresh_with("C");
  QCOMPARE(view.caption, std::string("Zephlow paused - you're not online..."));
  QCOMPARE(view.Shown(Field::lblTemp2), std::string("72 F (22 C)"));
  refresh_with("Y");
  QCOMPARE(view.caption, std::string("Zephlow - Chicago, Illinois"));
}

void RefreshCycleTest::ForeignCityWithoutStationSkipsTheParse() {
  Scratch scratch;
  scratch.session().SelectedRegion = "Canada (O)";
  scratch.session().SelectedCity = "Bella_Coola_Arpt";
  // The wait ends with Y, so it is the empty station number and not a failed download that stops
  // the refresh.
  PlayCompanion(scratch, "", "Y");
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  view.SetLabelText(Field::lblConditions, "Conditions at 9:00 AM MDT");
  view.SetLabelText(Field::lblTemp2, "48 F (9 C)");

  RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);

  QCOMPARE(Scratch::Ini("Stuff", "infile"), std::string(".html"));
  // The observation line is emptied while the old temperature stays and no presets are saved: the
  // marks of a skipped parse.
  QCOMPARE(view.LabelText(Field::lblConditions), std::string());
  QCOMPARE(view.LabelText(Field::lblTemp2), std::string("48 F (9 C)"));
  QCOMPARE(scratch.actions().presets_saved, 0);
}

// A row's `fetched` names the image asked for and `wallpaper` the file handed to the companion.
// The two part ways when the download fails: the fetch is still made but nothing is handed on.
void RefreshCycleTest::AutoWallpaper_data() {
  QTest::addColumn<QString>("choice");
  QTest::addColumn<QString>("page");  // empty: the companion stores none
  QTest::addColumn<QString>("fetched");
  QTest::addColumn<bool>("arrives");       // the image download succeeds
  QTest::addColumn<QString>("wallpaper");  // the file handed on; empty: none

  QTest::newRow("never set") << "" << "Chicago.dat" << "" << true << "";
  QTest::newRow("N") << "N" << "Chicago.dat" << "" << true << "";
  QTest::newRow("infrared") << "USI" << "Chicago.dat" << "infrared" << true
                            << "sat_ir_us.gif";
  QTest::newRow("radar") << "USR" << "Chicago.dat" << "radar" << true
                         << "MDR.GIF";
  QTest::newRow("radar with topography")
      << "USRT" << "Chicago.dat" << "topo" << true << "MDRTOPO.GIF";
  // The wallpaper does not hang on the page: a refresh that got its Y goes on to the image even
  // when there was nothing to parse.
  QTest::newRow("radar after a parse that found nothing")
      << "USR" << "" << "radar" << true << "MDR.GIF";
  // A failed download leaves the desktop as it was.
  QTest::newRow("radar download failed")
      << "USR" << "Chicago.dat" << "radar" << false << "";
  QTest::newRow("infrared download failed")
      << "USI" << "Chicago.dat" << "infrared" << false << "";
  QTest::newRow("letter case counts")
      << "usr" << "Chicago.dat" << "" << true << "";
  QTest::newRow("unknown value") << "Y" << "Chicago.dat" << "" << true << "";
}

void RefreshCycleTest::AutoWallpaper() {
  QFETCH(QString, choice);
  QFETCH(QString, page);
  QFETCH(QString, fetched);
  QFETCH(bool, arrives);
  QFETCH(QString, wallpaper);

  Scratch scratch;
  ChooseChicago(scratch.session());
  PlayCompanion(scratch, page, "Y");
  if (!choice.isEmpty()) {
    platform::WriteIniValue("Setting", "AutoWallpaper", choice.toStdString(),
                            "Zephlow.ini");
  }
  scratch.session().AutoWallpaperPass = "Y";  // left over: must be cleared
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  testing::FakeImageFetcher images(scratch.session());
  images.arrives = arrives;

  RefreshConditions(scratch.context(), view, scratch.tray(), icons, &images);

  // The setting is copied to the session as it stands, including `usr` and `Y`, which then fetch
  // nothing.
  QCOMPARE(QString::fromStdString(scratch.session().AutoWallpaperChoice),
           choice);
  QStringList fetches;
  for (const auto& which : images.fetched) {
    fetches << QString::fromStdString(which);
  }
  QCOMPARE(fetches.join(","), fetched);
  if (!fetched.isEmpty()) {
    // The fake notes the pass at each fetch. It must read Y while the image comes in, and one
    // entry means one fetch; by the end of the refresh it is cleared.
    QCOMPARE(images.pass_during_fetch, std::vector<std::string>{"Y"});
  }
  std::vector<std::string> handed;
  // The launcher also records the start for the page, which has no arguments. A call with
  // arguments is the wallpaper hand-off, and its first argument is the file name.
  for (const auto& call : scratch.fakes().launcher.calls) {
    if (!call.arguments.empty()) handed.push_back(call.arguments.front());
  }
  const std::vector<std::string> expected =
      wallpaper.isEmpty() ? std::vector<std::string>{}
                          : std::vector<std::string>{wallpaper.toStdString()};
  QCOMPARE(handed, expected);
  // "N" stops before the pass is touched; every other value clears it.
  QCOMPARE(scratch.session().AutoWallpaperPass,
           std::string(choice == "N" ? "Y" : ""));
}

// At 37 ticks the 36th has refreshed and set the count to 0, and the 37th makes it 1; 72 ticks
// make two full rounds.
void RefreshCycleTest::TimerRefreshesEvery36thTick_data() {
  QTest::addColumn<int>("ticks");
  QTest::addColumn<int>("refreshes");
  QTest::addColumn<int>("count");
  QTest::newRow("35 ticks") << 35 << 0 << 35;
  QTest::newRow("36 ticks") << 36 << 1 << 0;
  QTest::newRow("37 ticks") << 37 << 1 << 1;
  QTest::newRow("72 ticks") << 72 << 2 << 0;
}

void RefreshCycleTest::TimerRefreshesEvery36thTick() {
  QFETCH(int, ticks);
  QFETCH(int, refreshes);
  QFETCH(int, count);
  testing::FakeAppActions actions;
  RefreshTimer timer(actions);
  int count_during_refresh = -1;
  actions.on_refresh = [&] { count_during_refresh = timer.count(); };
  for (int i = 0; i < ticks; ++i) timer.Tick();
  QCOMPARE(actions.refreshes, refreshes);
  QCOMPARE(timer.count(), count);
  // The count starts again only after the refresh has run.
  if (refreshes > 0) QCOMPARE(count_during_refresh, 36);
}

void RefreshCycleTest::TimerDropsTicksDuringAWait() {
  testing::FakeAppActions actions;
  RefreshTimer timer(actions);
  for (int i = 0; i < 35; ++i) timer.Tick();
  {
    // The 36th tick falls inside the wait and starts nothing. The block ends the guard, so the
    // next tick finds the wait over and refreshes.
    const platform::WaitGuard wait;
    timer.Tick();
  }
  QCOMPARE(actions.refreshes, 0);
  timer.Tick();
  QCOMPARE(actions.refreshes, 1);
}

void RefreshCycleTest::UnsetLocationIsAskedForEvery36Minutes() {
  Scratch scratch;
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  scratch.actions().on_refresh = [&] {
    RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);
  };
  RefreshTimer timer(scratch.actions());
  for (int minute = 0; minute < 3 * 36; ++minute) timer.Tick();
  // With 108 ticks the message comes at 36, 72 and 108. The inner parentheses keep the macro from
  // splitting the list at its commas.
  QCOMPARE(scratch.fakes().messages.Texts(),
           (std::vector<std::string>{kNoLocation, kNoLocation, kNoLocation}));
  QCOMPARE(scratch.actions().location_dialogs, 3);
}

// A message box runs its own event loop, so the timer goes on ticking
// while the no-location message waits for the user. Those ticks must not
// start refreshes inside the one that shows it: the message comes once,
// and the next 36 minutes are counted from its end.
void RefreshCycleTest::MessageLeftOpenDoesNotStackRefreshes() {
  Scratch scratch;
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;
  RefreshTimer timer(scratch.actions());
  scratch.actions().on_refresh = [&] {
    RefreshConditions(scratch.context(), view, scratch.tray(), icons, nullptr);
  };
  // Guards the test itself: if a nested refresh did open a second box, its hook returns at once
  // instead of ticking 60 more times and nesting without end.
  int boxes_open = 0;
  scratch.fakes().messages.on_show = [&](const std::string&) {
    if (++boxes_open > 1) return;  // the user is away for an hour
    for (int minute = 0; minute < 60; ++minute) timer.Tick();
  };

  // The last of these ticks opens the box, and the sixty ticks above run inside that one call to
  // Tick.
  for (int minute = 0; minute < 36; ++minute) timer.Tick();

  QCOMPARE(scratch.fakes().messages.Texts(),
           std::vector<std::string>{kNoLocation});
  QCOMPARE(scratch.actions().location_dialogs, 1);
  QCOMPARE(timer.count(), 0);
}

}  // namespace zephlow::conditions
