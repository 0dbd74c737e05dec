// The app object over fake ports: start-up, the tray icon's life, the tray
// menu, hiding and restoring, Exit and the main window loading again.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "platform/wait_guard.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell_test_suites.h"

using zephlow::platform::FakePlatform;
using zephlow::platform::NIM_ADD;
using zephlow::platform::NIM_DELETE;
using zephlow::platform::NotifyMessage;
using zephlow::platform::TipText;
using zephlow::platform::TrayIconData;
using zephlow::shell::App;
using zephlow::shell::Form1;

namespace {

// Closes whatever pop-up menu opens next and remembers which it was.
class PopupCloser : public QObject {
 public:
  // Call this before the action that may open a menu. The zero timer fires in the next event loop
  // to run, which is the menu's own loop if the menu blocks, and closing the menu there lets the
  // blocked call return. If no pop-up is open at that moment, nothing is recorded. One call covers
  // one menu.
  void Arm() {
    QTimer::singleShot(0, this, [this] {
      QWidget* popup = QApplication::activePopupWidget();
      if (popup != nullptr) {
        opened.push_back(popup->objectName());
        popup->close();
      }
    });
  }
  // Object names in the order the menus were closed; empty if none had opened.
  QStringList opened;
};

}  // namespace

// init builds the app but does not start it. A test first fills the store, the settings file and
// the hooks of the fakes, then calls Start, because start-up already reads presets and settings
// and may start the companion.
class AppTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void startUpAddsTheTrayIcon();
  void startUpWithEmptyStartupLocFetchesNothing();
  void startUpFillsGetStatsFromStore();
  void startupLocOutOfRangeIsIgnored_data();
  void startupLocOutOfRangeIsIgnored();
  void startupLocInRangeChoosesThatPreset();
  void startUpMakesWorkDirCurrent();
  void startUpRefreshShowsItsOutcome();

  void timerRefreshesEvery36thTick();
  void timerIgnoresTicksDuringCompanionWait();
  void timerIgnoresTicksBehindItsMessageBox();
  void timerCountStartsAgainWithMainWindow();
  void openDaysAheadFollowsEachConditionsRefresh();

  void trayMenuOpensOnItsCodes_data();
  void trayMenuOpensOnItsCodes();
  void statusNotifierHostGetsTheTrayMenu();
  void statusNotifierClickDoesNotWait_data();
  void statusNotifierClickDoesNotWait();

  void minimiseHidesToTray_data();
  void minimiseHidesToTray();
  void minimiseWithoutTrayStaysOnTaskBar_data();
  void minimiseWithoutTrayStaysOnTaskBar();
  void restoreShowsNormalWindow();
  void restoreFromTrayMenu();

  void menuItemsReachTheirFeature_data();
  void menuItemsReachTheirFeature();
  void getStatsItemsReachThePresets();

  void exitRemovesIconAndEnds();
  void closeBoxRemovesIconAndEnds();
  void exitLeavesOtherWindowsOpen();
  void childClosingAfterExitLoadsMainWindowAgain();
  void commandsWaitForCompanion();
  void closeBoxRefusedDuringCompanionWait();
  void bringForwardWaitsForCompanion();

 private:
  void WriteSetting(const char* key, const char* value);
  int Count(NotifyMessage message) const;
  const TrayIconData& Last(NotifyMessage message) const;
  void Start();
  void Settle();
  void Tick(int times);
  int NoLocationMessages() const;

  std::unique_ptr<QTemporaryDir> config_;
  // Must outlive app_, which is built over its platform; cleanup resets the two in that order.
  std::unique_ptr<FakePlatform> fakes_;
  std::unique_ptr<App> app_;
  // Counts calls of the quit callback given to App, so a test can tell "ended once" from "ended
  // twice" without ending the test program.
  int quits_ = 0;
};

void AppTest::init() {
  config_ = std::make_unique<QTemporaryDir>();
  QVERIFY(config_->isValid());
  qputenv("XDG_CONFIG_HOME", config_->path().toLocal8Bit());
  // An existing user's settings file, empty: the designed start-up. A first
  // start, without one, has tests of its own (StartUpTest).
  QVERIFY(QDir(config_->path()).mkpath(QStringLiteral("zephlow")));
  QFile settings(config_->filePath(QStringLiteral("zephlow/Zephlow.ini")));
  QVERIFY(settings.open(QIODevice::WriteOnly));
  settings.close();
  // The temporary directory also serves as the work directory: startUpMakesWorkDirCurrent expects
  // to find it current after Start, and the Days Ahead test looks for the request file in it.
  fakes_ = std::make_unique<FakePlatform>(".", config_->path().toStdString());
  // One AppTest object runs all the tests, so the count has to be cleared for each.
  quits_ = 0;
  app_ = std::make_unique<App>(fakes_->platform, [this] { ++quits_; });
}

void AppTest::cleanup() {
  // The app goes first, while the ports it was built on still exist.
  app_.reset();
  fakes_.reset();
  // Start makes the temporary directory current, so the process moves out of it before config_
  // removes it.
  QDir::setCurrent(QDir::tempPath());
  config_.reset();
}

// Writes to the settings section of the ini file. It also plays the companion: hooks call it to
// store an answer while the app waits. A failed QVERIFY marks the test as failed but returns from
// this helper only, so the calling test runs on.
void AppTest::WriteSetting(const char* key, const char* value) {
  QVERIFY(zephlow::platform::WriteIniValue(zephlow::settings::kSectionSetting,
                                           key, value,
                                           zephlow::settings::kIniFile) != 0);
}

// Each comparison adds 1 or 0, so the result is the number of records sent with this message since
// init.
int AppTest::Count(NotifyMessage message) const {
  int count = 0;
  for (const auto& [sent, record] : fakes_->notify.sent) count += sent == message;
  return count;
}

// Searches from the newest record back. If the message was never sent, an empty record is
// returned, so the field checks fail instead of reading past the list. The reference may point
// into fakes_ and must not outlive it.
const TrayIconData& AppTest::Last(NotifyMessage message) const {
  static const TrayIconData none{};
  for (auto it = fakes_->notify.sent.rbegin(); it != fakes_->notify.sent.rend();
       ++it) {
    if (it->first == message) return it->second;
  }
  return none;
}

// Runs the whole start-up, including a start-up refresh and its wait for the companion, before it
// returns; answers therefore have to be arranged beforehand. The wait for exposure makes sure
// later checks of visibility and position see a window that is really on the screen.
void AppTest::Start() {
  app_->Start();
  QVERIFY(app_->MainWindow() != nullptr);
  QVERIFY(QTest::qWaitForWindowExposed(app_->MainWindow()));
}

void AppTest::Settle() {
  // Deferred deletes and the zero-time checks that follow a close.
  for (int i = 0; i < 3; ++i) {
    // Asked for by name because processEvents, called outside a running event loop, does not carry
    // out deferred deletes. Without this a closed window would still exist and MainWindow would
    // not yet be null. Several rounds are run since one event can post the next.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// Emits the timer's signal directly, so 36 ticks take no real time. The timer is looked up once,
// so the main window must exist before the call and stay loaded until the last tick.
void AppTest::Tick(int times) {
  QTimer* timer = app_->MainWindow()->Timer1();
  for (int i = 0; i < times; ++i) {
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
  }
}

// Counts this one text only; other messages do not disturb the timer tests, which use it to see
// how often a timed refresh ran with no place chosen.
int AppTest::NoLocationMessages() const {
  int count = 0;
  for (const std::string& text : fakes_->messages.Texts()) {
    count += text == "Please select your location for weather conditions.";
  }
  return count;
}

void AppTest::startUpAddsTheTrayIcon() {
  Start();
  QCOMPARE(Count(NIM_ADD), 1);
  const TrayIconData& record = Last(NIM_ADD);
  // Size, window id and icon id are what ties a later NIM_DELETE to this icon;
  // exitRemovesIconAndEnds expects the same values there.
  QCOMPARE(record.cbSize, 88u);
  QCOMPARE(record.hWnd, app_->MainWindow()->PichookId());
  QCOMPARE(record.uID, 1u);
  QCOMPARE(record.uFlags, 7u);
  QCOMPARE(record.uCallbackMessage, 512u);
  QVERIFY(record.hIcon != 0);
  QCOMPARE(record.hIcon, app_->ProgramIconHandle());
  QCOMPARE(TipText(record), std::string("Zephlow"));
  // The tray tests call this callback with a mouse code to play a click on the icon.
  QVERIFY(fakes_->notify.callback != nullptr);
}

// A stored preset alone must not cause a fetch: only StartupLoc chooses one, and it is not set
// here.
void AppTest::startUpWithEmptyStartupLocFetchesNothing() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  Start();
  Form1* form = app_->MainWindow();
  QVERIFY(form->isVisible());
  // 4950 / 15 comes to 330 pixels.
  QCOMPARE(form->width(), qRound(4950 / 15.0));
  // Centred on the screen.
  const QRect screen = form->screen()->geometry();
  // Integer halves, as in the placement itself: a frame 330 wide on a screen 1024 wide stands at
  // (1024 - 330) / 2 = 347.
  QCOMPARE(form->frameGeometry().x(),
           screen.x() + (screen.width() - form->frameGeometry().width()) / 2);
  QCOMPARE(form->frameGeometry().y(),
           screen.y() + (screen.height() - form->frameGeometry().height()) / 2);
  for (const char* name :
       {"lblConditions", "lblSky2", "lblTemp2", "lblHumid2", "lblPress2",
        "lblWind2", "lblVisible2", "lblWindChill", "lblHeatIndex",
        "lblSunrise2", "lblSunset2", "lblMoonrise2", "lblMoonset2"}) {
    const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
    QVERIFY2(label != nullptr, name);
    QVERIFY2(label->text().isEmpty(), name);
  }
  // No companion started, no message shown and no sleep made: start-up ended without waiting for
  // anything.
  QVERIFY(fakes_->launcher.calls.empty());
  QVERIFY(fakes_->messages.shown.empty());
  QCOMPARE(fakes_->sleeper.sleeps, 0);
  QCOMPARE(app_->session().SelectedCity, std::string());
}

// The number in the store key is also the menu index: loc0 fills item 0 and loc1 item 1. The text
// is shown as stored, underscore included, and the first item after the presets stays hidden.
void AppTest::startUpFillsGetStatsFromStore() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  fakes_->store.Save("Zephlow", "Locations", "loc1", "Broken Bow, NE");
  Start();
  QCOMPARE(app_->session().PresetCount, 2);
  Form1* form = app_->MainWindow();
  QCOMPARE(form->ViewstatsItem(0)->text(), QStringLiteral("Muscle_Shoals, AL"));
  QCOMPARE(form->ViewstatsItem(1)->text(), QStringLiteral("Broken Bow, NE"));
  QVERIFY(form->ViewstatsItem(1)->isVisible());
  QVERIFY(!form->ViewstatsItem(2)->isVisible());
}

// With two presets stored, only 0 and 1 are valid. "0.5" must be refused as a whole: cut down to 0
// it would choose Muscle_Shoals.
void AppTest::startupLocOutOfRangeIsIgnored_data() {
  QTest::addColumn<QString>("value");
  QTest::newRow("one past the two presets") << "2";
  QTest::newRow("last design item") << "20";
  QTest::newRow("negative") << "-1";
  QTest::newRow("not a number") << "Broken Bow";
  QTest::newRow("fraction") << "0.5";
}

void AppTest::startupLocOutOfRangeIsIgnored() {
  QFETCH(QString, value);
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  fakes_->store.Save("Zephlow", "Locations", "loc1", "Broken Bow, NE");
  WriteSetting(zephlow::settings::kKeyStartupLoc, value.toLatin1().constData());
  Start();
  QCOMPARE(app_->session().SelectedCity, std::string());
  QCOMPARE(app_->session().SelectedRegion, std::string());
  QVERIFY(fakes_->launcher.calls.empty());
  QVERIFY(fakes_->messages.shown.empty());
  QVERIFY(app_->MainWindow()->isVisible());
}

// The index counts from 0, so "1" is the second preset. Its text is split at the comma, and the
// blank in the city becomes an underscore: "Broken Bow, NE" gives Broken_Bow and NE.
void AppTest::startupLocInRangeChoosesThatPreset() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  fakes_->store.Save("Zephlow", "Locations", "loc1", "Broken Bow, NE");
  WriteSetting(zephlow::settings::kKeyStartupLoc, "1");
  Start();
  QCOMPARE(app_->session().SelectedCity, std::string("Broken_Bow"));
  QCOMPARE(app_->session().SelectedRegion, std::string("NE"));
}

// The hook stores the answer at the moment the companion is started, so the refresh finds it when
// it looks. The caption kept by the app and the title on the real window must both carry the
// outcome.
void AppTest::startUpRefreshShowsItsOutcome() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  WriteSetting(zephlow::settings::kKeyStartupLoc, "0");
  // The companion answers "not connected".
  fakes_->launcher.on_start = [this](const auto&) {
    WriteSetting(zephlow::settings::kKeyDownloadRead, "C");
  };
  Start();
  QCOMPARE(fakes_->launcher.calls.size(), std::size_t{1});
  QCOMPARE(app_->MainWindowCaption(),
           std::string("Zephlow paused - you're not online..."));
  QCOMPARE(app_->MainWindow()->windowTitle(),
           QStringLiteral("Zephlow paused - you're not online..."));
}

void AppTest::timerRefreshesEvery36thTick() {
  Start();
  // One tick short of the limit: the refresh must come on the 36th, neither sooner nor later.
  Tick(35);
  QCOMPARE(NoLocationMessages(), 0);
  Tick(1);
  // No location chosen: the timed refresh asks for one.
  QCOMPARE(NoLocationMessages(), 1);
  // The refresh opens the location dialog as well as showing the message. It is closed before the
  // next round, so that round starts from the main window alone.
  QWidget* dialog = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmLocation" && widget->isVisible()) {
      dialog = widget;
    }
  }
  QVERIFY(dialog != nullptr);
  dialog->close();
  // The count went back to zero with the refresh, so the second message is due on tick 72 in all.
  Tick(35);
  QCOMPARE(NoLocationMessages(), 1);
  Tick(1);
  QCOMPARE(NoLocationMessages(), 2);
  Settle();
}

void AppTest::timerIgnoresTicksDuringCompanionWait() {
  Start();
  {
    // These 36 ticks must be dropped, not saved up. Had they been counted, the 35 that follow
    // would bring the total to 71 and a refresh would have come among them.
    const zephlow::platform::WaitGuard waiting;
    Tick(36);
  }
  QCOMPARE(NoLocationMessages(), 0);
  Tick(35);
  QCOMPARE(NoLocationMessages(), 0);
}

void AppTest::timerIgnoresTicksBehindItsMessageBox() {
  Start();
  // A real message box runs its own event loop, and Timer1 goes on
  // ticking behind it: a user away for an hour finds one box, not 24.
  int ticks_behind = 0;
  fakes_->messages.on_show = [this, &ticks_behind](const std::string&) {
    // Ticks once more while the message is still being shown. If such a tick opened a second
    // message, this hook would be entered again; the limit of three keeps that from recursing
    // without end, and the count below would then be above 1.
    if (ticks_behind++ < 3) Tick(1);
  };
  Tick(36);
  QCOMPARE(NoLocationMessages(), 1);
  // The hook refers to a local variable and would add ticks to the exact count that follows, so it
  // is removed first.
  fakes_->messages.on_show = nullptr;
  // The count starts again once the timed refresh has ended.
  Tick(35);
  QCOMPARE(NoLocationMessages(), 1);
  Tick(1);
  QCOMPARE(NoLocationMessages(), 2);
  Settle();
}

void AppTest::timerCountStartsAgainWithMainWindow() {
  Start();
  Tick(35);
  // Another visible window keeps the program from ending when the main window closes, so that it
  // can be loaded again.
  QWidget other;
  other.show();
  app_->MainWindow()->close();
  Settle();
  app_->RestoreMainWindow();
  QVERIFY(app_->MainWindow() != nullptr);
  // This would be the 36th tick if the old window's count had survived. The new window starts from
  // zero, so 35 more are needed.
  Tick(1);
  QCOMPARE(NoLocationMessages(), 0);
  Tick(35);
  QCOMPARE(NoLocationMessages(), 1);
  Settle();
}

// While Days Ahead is open, the timed refresh fetches the conditions and
// then the days; once it is closed, the conditions alone.
void AppTest::openDaysAheadFollowsEachConditionsRefresh() {
  Start();
  // Set after Start, so start-up itself asked for nothing and the list begins with the Days Ahead
  // request.
  app_->session().SelectedRegion = "AL";
  app_->session().SelectedCity = "Muscle_Shoals";
  // The days go by the request file, the conditions by [Stuff]; the
  // companion answers "not connected" to each.
  QStringList asked;
  // Its presence when the companion starts tells the two requests apart, so it must be gone again
  // by the time the conditions are asked for; a leftover file would be noted as "days".
  const QString request_file = config_->filePath("urlg.dat");
  fakes_->launcher.on_start = [&](const auto&) {
    asked << (QFile::exists(request_file) ? "days" : "conditions");
    WriteSetting(zephlow::settings::kKeyDownloadRead, "C");
  };
  app_->MainWindow()->findChild<QAction*>("mnuDaysAhead")->trigger();
  QCOMPARE(asked, QStringList{"days"});
  // One refresh adds two entries, conditions first and then days, since the window is still open.
  Tick(36);
  QCOMPARE(asked, (QStringList{"days", "conditions", "days"}));
  QWidget* days = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmDaysAhead" && widget->isVisible()) days = widget;
  }
  QVERIFY(days != nullptr);
  // The close has to be settled before the next ticks. After that a refresh adds a single
  // "conditions" entry, which shows that the closed window is no longer followed.
  days->close();
  Settle();
  Tick(36);
  QCOMPARE(asked, (QStringList{"days", "conditions", "days", "conditions"}));
  QVERIFY(fakes_->messages.shown.empty());
}

void AppTest::startUpMakesWorkDirCurrent() {
  // Starts from a different directory, so the check can only pass if Start made the change.
  // Canonical paths are compared because the temporary path may contain a symbolic link.
  QDir::setCurrent(QDir::tempPath());
  Start();
  QCOMPARE(QFileInfo(QDir::currentPath()).canonicalFilePath(),
           QFileInfo(config_->path()).canonicalFilePath());
}

void AppTest::trayMenuOpensOnItsCodes_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("opens");
  QTest::newRow("513 left down") << 513 << true;
  QTest::newRow("515 double-click") << 515 << true;
  QTest::newRow("517 right up") << 517 << true;
  QTest::newRow("516 right down") << 516 << false;
  QTest::newRow("512 move") << 512 << false;
}

void AppTest::trayMenuOpensOnItsCodes() {
  QFETCH(int, code);
  QFETCH(bool, opens);
  Start();
  PopupCloser closer;
  // Armed before the callback, which does not return until the menu is closed: the timer fires
  // inside the menu's loop. For a code that opens nothing it fires in Settle instead and records
  // nothing.
  closer.Arm();
  fakes_->notify.callback(code);
  Settle();
  QCOMPARE(closer.opened,
           opens ? QStringList{QStringLiteral("mnuBar")} : QStringList{});
  // The handler must be free again afterwards, or the next click would find it still occupied.
  QVERIFY(!app_->tray_handler().Busy());
}

void AppTest::statusNotifierHostGetsTheTrayMenu() {
  Start();
  // The host is given a pointer to the window's own menu. When that window is unloaded the menu
  // goes with it, so a newly loaded window has to hand over its own.
  QCOMPARE(fakes_->notify.menu, app_->MainWindow()->TrayMenu());
  // After Exit and a new load, the new window's menu.
  app_->MainWindow()->close();
  Settle();
  app_->RestoreMainWindow();
  QVERIFY(app_->MainWindow() != nullptr);
  QCOMPARE(fakes_->notify.menu, app_->MainWindow()->TrayMenu());
}

void AppTest::statusNotifierClickDoesNotWait_data() {
  QTest::addColumn<int>("code");
  QTest::newRow("513 Activate") << 513;
  QTest::newRow("517 ContextMenu") << 517;
}

void AppTest::statusNotifierClickDoesNotWait() {
  // The host waits for the answer to its D-Bus call: the menu opens and
  // the call returns while it is still open.
  QFETCH(int, code);
  // Set before Start, so the app meets this kind of tray from the beginning.
  fakes_->notify.status_notifier = true;
  Start();
  PopupCloser closer;
  closer.Arm();
  fakes_->notify.callback(code);
  // No event loop has run since the click, so the closer has not fired yet. An empty list together
  // with a visible menu shows that the callback returned without waiting for the menu. Settle then
  // lets the closer find and close it.
  QVERIFY(closer.opened.isEmpty());
  QVERIFY(app_->MainWindow()->TrayMenu()->isVisible());
  QVERIFY(!app_->tray_handler().Busy());
  Settle();
  QCOMPARE(closer.opened, QStringList{QStringLiteral("mnuBar")});
}

// Four ways into the same behaviour: the window state itself, the button, the menu item and the
// call on the app. The test tells them apart by this text, and "actions" is its last branch.
void AppTest::minimiseHidesToTray_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("minimise button") << "state";
  QTest::newRow("cmdMinimize") << "cmdMinimize";
  QTest::newRow("mnuminimize") << "mnuminimize";
  QTest::newRow("AppActions") << "actions";
}

void AppTest::minimiseHidesToTray() {
  QFETCH(QString, how);
  Start();
  Form1* form = app_->MainWindow();
  if (how == "state") {
    form->setWindowState(Qt::WindowMinimized);
  } else if (how == "cmdMinimize") {
    form->findChild<QPushButton*>("cmdMinimize")->click();
  } else if (how == "mnuminimize") {
    form->findChild<QAction*>("mnuminimize")->trigger();
  } else {
    app_->MinimizeMainWindow();
  }
  // Hidden at once, with no Settle needed. The window stays loaded and its icon stays in the tray,
  // so there is a way back.
  QVERIFY(form->isHidden());
  // The icon stays.
  QCOMPARE(Count(NIM_DELETE), 0);
  QCOMPARE(app_->MainWindow(), form);
}

void AppTest::minimiseWithoutTrayStaysOnTaskBar_data() {
  // Shares the rows above, so a new way to minimise is tried with and without a tray.
  minimiseHidesToTray_data();
}

void AppTest::minimiseWithoutTrayStaysOnTaskBar() {
  QFETCH(QString, how);
  // Without a tray there is no icon to bring a hidden window back, so each way must leave it
  // minimised and not hidden. The flag is set before Start, ahead of the app's first dealings with
  // the tray.
  fakes_->notify.available = false;
  Start();
  Form1* form = app_->MainWindow();
  if (how == "state") {
    form->setWindowState(Qt::WindowMinimized);
  } else if (how == "cmdMinimize") {
    form->findChild<QPushButton*>("cmdMinimize")->click();
  } else if (how == "mnuminimize") {
    form->findChild<QAction*>("mnuminimize")->trigger();
  } else {
    app_->MinimizeMainWindow();
  }
  QVERIFY(!form->isHidden());
  QVERIFY(form->isMinimized());
}

void AppTest::restoreShowsNormalWindow() {
  Start();
  Form1* form = app_->MainWindow();
  form->setWindowState(Qt::WindowMinimized);
  QVERIFY(form->isHidden());
  app_->RestoreMainWindow();
  QVERIFY(form->isVisible());
  QVERIFY(!form->isMinimized());
  // The same window comes back, not a newly loaded one, so no second icon is added.
  QCOMPARE(app_->MainWindow(), form);
  QCOMPARE(Count(NIM_ADD), 1);
}

void AppTest::restoreFromTrayMenu() {
  Start();
  Form1* form = app_->MainWindow();
  form->findChild<QAction*>("mnuminimize")->trigger();
  QVERIFY(form->isHidden());
  // The action is triggered directly, without opening the tray menu; it must work while the window
  // that owns it is hidden.
  form->findChild<QAction*>("mnuRestore")->trigger();
  QVERIFY(form->isVisible());
  QVERIFY(!form->isMinimized());
}

// An empty window name means that the item opens the browser and no window of ours. The last
// column is true for the three Satellite windows, which hide the main window while they are open.
void AppTest::menuItemsReachTheirFeature_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("window");  // the top-level window it shows
  QTest::addColumn<bool>("main_hidden");
  QTest::newRow("mnuLocation") << "mnuLocation" << "frmLocation" << false;
  QTest::newRow("mnuPref") << "mnuPref" << "frmPref" << false;
  QTest::newRow("mnuAbout") << "mnuAbout" << "About" << false;
  QTest::newRow("mnuAbouti") << "mnuAbouti" << "About" << false;
  QTest::newRow("mnuInfrared") << "mnuInfrared" << "Satellite2" << true;
  QTest::newRow("mnuUSRadar") << "mnuUSRadar" << "Satellite3" << true;
  QTest::newRow("mnuTAMUradar") << "mnuTAMUradar" << "Satellite1" << true;
  QTest::newRow("mnuWeatherCam") << "mnuWeatherCam" << "Weather_Cam" << false;
  QTest::newRow("mnuForecastText") << "mnuForecastText" << "frmForecastC"
                                   << false;
  QTest::newRow("mnuForecastHtml") << "mnuForecastHtml" << "" << false;
  QTest::newRow("mnuWarnings") << "mnuWarnings" << "frmWarnings" << false;
  QTest::newRow("mnuDaysAhead") << "mnuDaysAhead" << "frmDaysAhead" << false;
}

void AppTest::menuItemsReachTheirFeature() {
  QFETCH(QString, item);
  QFETCH(QString, window);
  QFETCH(bool, main_hidden);
  Start();
  // The place is chosen after Start, so start-up fetches nothing, and items that need a place find
  // one.
  app_->session().SelectedRegion = "AL";
  app_->session().SelectedCity = "Muscle_Shoals";
  Form1* form = app_->MainWindow();
  form->findChild<QAction*>(item)->trigger();
  Settle();
  if (window.isEmpty()) {
    // The HTML forecast is the browser's.
    QCOMPARE(fakes_->browser.opened.size(), std::size_t{1});
  } else {
    QStringList shown;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible()) shown << widget->objectName();
    }
    // The name only has to be among the visible windows, since the main window may be there too;
    // on failure the names found are printed.
    QVERIFY2(shown.contains(window), qPrintable(shown.join(' ')));
  }
  QCOMPARE(form->isHidden(), main_hidden);
}

void AppTest::getStatsItemsReachThePresets() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  Start();
  Form1* form = app_->MainWindow();
  form->findChild<QAction*>("mnuClearLocations")->trigger();
  QCOMPARE(fakes_->store.sections_deleted, 1);
  QCOMPARE(form->ViewstatsItem(0)->text(), QStringLiteral("(none selected)"));
  // PresetCount keeps its start-up value.
  QCOMPARE(app_->session().PresetCount, 1);
  // The count still says one preset, so it cannot tell the app that item 0 is now empty. Choosing
  // the item has to lead to the message and must not start the companion.
  form->ViewstatsItem(0)->trigger();
  QCOMPARE(fakes_->messages.Texts(),
           std::vector<std::string>{
               "Please select your location (under Options on the menu bar)"});
  QVERIFY(fakes_->launcher.calls.empty());
}

void AppTest::exitRemovesIconAndEnds() {
  Start();
  // Read now, because the window is gone by the time the NIM_DELETE record is compared with it.
  const std::uint32_t pichook = app_->MainWindow()->PichookId();
  // Turns null by itself when the window is destroyed, which shows that it was deleted and not
  // merely forgotten by the app.
  QPointer<Form1> form = app_->MainWindow();
  form->findChild<QAction*>("mnuMain")->trigger();
  Settle();
  QCOMPARE(Count(NIM_DELETE), 1);
  const TrayIconData& record = Last(NIM_DELETE);
  QCOMPARE(record.cbSize, 88u);
  QCOMPARE(record.hWnd, pichook);
  QCOMPARE(record.uID, 1u);
  QVERIFY(app_->MainWindow() == nullptr);
  QVERIFY(form.isNull());  // unloaded
  QCOMPARE(quits_, 1);
}

void AppTest::closeBoxRemovesIconAndEnds() {
  Start();
  app_->MainWindow()->close();
  // Checked before Settle: the icon is removed during the close itself, while the window is really
  // unloaded only afterwards.
  QCOMPARE(Count(NIM_DELETE), 1);
  Settle();
  QVERIFY(app_->MainWindow() == nullptr);
  QCOMPARE(quits_, 1);
}

void AppTest::exitLeavesOtherWindowsOpen() {
  Start();
  // A plain widget the app did not create: a visible top-level window is enough to keep the
  // program running after Exit. Its own close must then lead to exactly one quit.
  QWidget other;
  other.setObjectName(QStringLiteral("Weather_Cam"));
  other.show();
  app_->MainWindow()->findChild<QAction*>("mnuMain")->trigger();
  Settle();
  QVERIFY(other.isVisible());
  QCOMPARE(quits_, 0);
  // The last of our windows closing ends the program.
  other.close();
  Settle();
  QCOMPARE(quits_, 1);
}

namespace {

// A child window that restores the main window when it closes, as the
// image, cam, forecast and warnings windows do.
class RestoringWindow : public QWidget {
 public:
  explicit RestoringWindow(App& app) : app_(app) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    // Restoring comes before the base class handles the close, so the main window is already back
    // when the app checks whether a window is still open. That is why the test expects no quit.
    app_.RestoreMainWindow();
    QWidget::closeEvent(event);
  }

 private:
  // Owned by the test object; the window is a local of the test and goes before cleanup resets the
  // app.
  App& app_;
};

}  // namespace

void AppTest::childClosingAfterExitLoadsMainWindowAgain() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  Start();
  // Kept to show that the reloaded window registers its icon under a new id and does not reuse the
  // old one.
  const std::uint32_t first_pichook = app_->MainWindow()->PichookId();
  RestoringWindow image(*app_);
  image.show();
  app_->MainWindow()->findChild<QAction*>("mnuMain")->trigger();
  Settle();
  QVERIFY(app_->MainWindow() == nullptr);

  image.close();
  Settle();
  Form1* again = app_->MainWindow();
  QVERIFY(again != nullptr);
  QVERIFY(again->isVisible());
  QVERIFY(!again->isMinimized());
  QCOMPARE(quits_, 0);
  // Start-up ran again: a new icon for the new window, the menu refilled.
  QCOMPARE(Count(NIM_ADD), 2);
  QCOMPARE(Last(NIM_ADD).hWnd, again->PichookId());
  QVERIFY(again->PichookId() != first_pichook);
  QCOMPARE(again->ViewstatsItem(0)->text(), QStringLiteral("Muscle_Shoals, AL"));
}

void AppTest::commandsWaitForCompanion() {
  Start();
  Form1* form = app_->MainWindow();
  {
    // Stands for a running wait for the companion. Exit, minimise and a click on the icon are
    // tried inside this scope and must each have no effect.
    const zephlow::platform::WaitGuard waiting;
    form->findChild<QAction*>("mnuMain")->trigger();
    form->findChild<QAction*>("mnuminimize")->trigger();
    Settle();
    PopupCloser closer;
    closer.Arm();
    // This code opens the menu at other times, as trayMenuOpensOnItsCodes shows, so an empty list
    // here is due to the wait.
    fakes_->notify.callback(513);
    Settle();
    QVERIFY(closer.opened.isEmpty());
  }
  QCOMPARE(app_->MainWindow(), form);
  QVERIFY(form->isVisible());
  QCOMPARE(Count(NIM_DELETE), 0);
}

// The close box reaches the window as a close event that the real wait's
// event loop delivers (it is no user input): it is refused while the
// start-up refresh waits for the companion, and works once it has ended.
void AppTest::closeBoxRefusedDuringCompanionWait() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  // Choosing preset 0 makes start-up refresh, and this refresh provides the wait that the test
  // needs.
  WriteSetting(zephlow::settings::kKeyStartupLoc, "0");
  zephlow::platform::QtSleeper real_sleeper;
  int close_events = 0;
  // Stays at -1 if the third sleep is never reached, so the check for 0 also proves that the hook
  // ran that far.
  int deletes_during_wait = -1;
  // The hook receives the number of the sleep, counted from 1. The first posts the close event,
  // the real sleeper delivers it, and the third notes the result and then stores the answer that
  // ends the wait. This gives exactly three sleeps.
  fakes_->sleeper.on_sleep = [&](int sleep) {
    Form1* form = app_->MainWindow();
    if (sleep == 1 && form != nullptr && form->windowHandle() != nullptr) {
      QCoreApplication::postEvent(form->windowHandle(), new QCloseEvent);
      ++close_events;
    }
    // The fake sleeper is backed by the real one here because the posted close event only arrives
    // if an event loop runs during the wait.
    real_sleeper.Sleep(20);
    if (sleep == 3) {
      deletes_during_wait = Count(NIM_DELETE);
      WriteSetting(zephlow::settings::kKeyDownloadRead, "C");
    }
  };
  Start();
  QCOMPARE(close_events, 1);
  QCOMPARE(fakes_->sleeper.sleeps, 3);
  QCOMPARE(deletes_during_wait, 0);
  Settle();
  QVERIFY(app_->MainWindow() != nullptr);
  QVERIFY(app_->MainWindow()->isVisible());
  QCOMPARE(app_->MainWindow()->WindowCaption(),
           std::string("Zephlow paused - you're not online..."));
  QCOMPARE(Count(NIM_DELETE), 0);
  QCOMPARE(quits_, 0);

  // The same event by the same route as before. Now no wait is running, so it must remove the
  // icon, unload the window and end the program once.
  QCoreApplication::postEvent(app_->MainWindow()->windowHandle(),
                              new QCloseEvent);
  Settle();
  QCOMPARE(Count(NIM_DELETE), 1);
  QVERIFY(app_->MainWindow() == nullptr);
  QCOMPARE(quits_, 1);
}

void AppTest::bringForwardWaitsForCompanion() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Muscle_Shoals, AL");
  WriteSetting(zephlow::settings::kKeyStartupLoc, "0");
  fakes_->launcher.on_start = [this](const auto&) {
    WriteSetting(zephlow::settings::kKeyDownloadRead, "C");
  };
  Start();
  QCOMPARE(fakes_->launcher.calls.size(), std::size_t{1});
  QWidget image;
  // This window stays visible, so Exit unloads the main window but leaves the program running.
  image.setObjectName(QStringLiteral("Satellite2"));
  image.show();
  app_->MainWindow()->findChild<QAction*>("mnuMain")->trigger();
  Settle();
  QVERIFY(app_->MainWindow() == nullptr);
  {
    // A second start knocks while the image window waits for the
    // companion: loading the main window now would start its own request
    // in the middle of that wait.
    const zephlow::platform::WaitGuard waiting;
    // The request is put off, not dropped: nobody calls this again, yet the main window appears
    // once the guard's scope has ended. Until then the counts of icons and companion starts must
    // stay at one.
    app_->BringForward();
    Settle();
    QVERIFY(app_->MainWindow() == nullptr);
    QCOMPARE(Count(NIM_ADD), 1);
    QCOMPARE(fakes_->launcher.calls.size(), std::size_t{1});
  }
  // Once the wait is over the main window comes, with its start-up.
  QTRY_VERIFY(app_->MainWindow() != nullptr);
  QVERIFY(app_->MainWindow()->isVisible());
  // One more icon and one more companion start: the postponed request led to a single full
  // start-up.
  QCOMPARE(Count(NIM_ADD), 2);
  QCOMPARE(fakes_->launcher.calls.size(), std::size_t{2});
}

// The class is declared in this .cpp, so other code runs it through this function, and the moc
// output has to be included here. The result is 0 when the tests pass.
int RunAppTests(int argc, char** argv) {
  AppTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_test.moc"
