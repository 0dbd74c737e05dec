// The app object's seam: with the option off nothing of the alerts is
// built, asked or sent; with it on the alerts request follows each
// conditions request, at start-up, on the timer, and when the option is
// turned on; turning it off takes the tray's mark away.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "alerts/alerts_feature.h"
#include "alerts_test_support.h"
#include "platform/desktop_notifier.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

using namespace zephlow::alerts::testing;
using zephlow::shell::App;

namespace {

// Runs the App over fake platform parts and checks the order in which it starts the companion. The
// hook that init gives the launcher notes each start in asked_, copies a recorded answer into the
// work folder and writes the letter to the ini file, all before the start returns.
// RecordingNotifier stands in for the desktop: it adds to the test's own counter through a pointer
// and returns the new count as the id. The option has to be in the ini file before the start or
// refresh that is to see it, or be clicked in the preferences.
class RecordingNotifier : public zephlow::platform::DesktopNotifier {
 public:
  explicit RecordingNotifier(int* count) : count_(count) {}
  std::optional<std::uint32_t> Notify(
      const zephlow::platform::DesktopNotification&) override {
    return static_cast<std::uint32_t>(++*count_);
  }
  void Close(std::uint32_t) override {}
  void SetOnShow(std::function<void(std::uint32_t)>) override {}

 private:
  int* count_;
};

}  // namespace

class AlertsAppTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  void OptionOffBuildsAsksAndSendsNothing();
  void OptionOnAsksAfterTheConditions();
  void TimedRefreshAsksAgain();
  void TurningTheOptionOnAsksOffUnmarks();

 private:
  // A QVERIFY in a helper returns from the helper alone: the test is marked as failed but its next
  // lines still run.
  void Write(const char* section, const char* key, const char* value) {
    QVERIFY(zephlow::platform::WriteIniValue(section, key, value,
                                             zephlow::settings::kIniFile) != 0);
  }
  void StartAtChicago();
  // "conditions" or "alerts" for each companion start.
  QStringList asked_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::unique_ptr<zephlow::platform::FakePlatform> fakes_;
  // Built over the platform in fakes_, so it is declared after it and destroyed before it.
  std::unique_ptr<App> app_;
  int factory_calls_ = 0;
  int notified_ = 0;
};

void AlertsAppTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // Set before the fakes and the App are made, so that settings and told ids of one test stay in
  // its own folder and do not reach the next.
  qputenv("XDG_CONFIG_HOME", dir_->filePath("config").toLocal8Bit());
  qputenv("XDG_STATE_HOME", dir_->filePath("state").toLocal8Bit());
  const QString work = dir_->filePath("work");
  QDir().mkpath(work);
  fakes_ = std::make_unique<zephlow::platform::FakePlatform>(
      ".", work.toStdString());
  asked_.clear();
  factory_calls_ = 0;
  notified_ = 0;
  // The hook runs after init has returned, so it holds its own copy of work.
  fakes_->launcher.on_start = [this, work](const auto&) {
    // The request file means the alerts; [Stuff] the conditions.
    if (QFile::exists(work + "/urlg.dat")) {
      asked_ << "alerts";
      QFile::copy(AlertsFixturePath("chicago-alert.json"),
                  work + "/alerts.json");
    } else {
      asked_ << "conditions";
      QFile::copy(QStringLiteral(ZEPHLOW_CONDITIONS_FIXTURES) + "/Chicago.dat",
                  work + "/Chicago.dat");
    }
    // The letter is written last, when the answer is already in its place, so a reader that sees Y
    // can open the file.
    zephlow::platform::WriteIniValue(zephlow::settings::kSectionSetting,
                                     zephlow::settings::kKeyDownloadWrite, "Y",
                                     zephlow::settings::kIniFile);
  };
  app_ = std::make_unique<App>(fakes_->platform, [] {});
  app_->SetNotifierFactory([this] {
    ++factory_calls_;
    return std::make_unique<RecordingNotifier>(&notified_);
  });
}

void AlertsAppTest::cleanup() {
  // The App goes before the platform it uses. The windows are closed after that, and the
  // deleteLater calls still pending are carried out at once, so no object waiting for one lives on
  // into the next test.
  app_.reset();
  fakes_.reset();
  for (QWidget* window : QApplication::topLevelWidgets()) window->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The place is kept in the store as loc0 and the choice of it in the ini file as 0; with both set
// before Start, the App has conditions to ask for without any dialog.
void AlertsAppTest::StartAtChicago() {
  fakes_->store.Save("Zephlow", "Locations", "loc0", "Chicago, IL");
  Write(zephlow::settings::kSectionSetting, zephlow::settings::kKeyStartupLoc,
        "0");
  app_->Start();
  QVERIFY(app_->MainWindow() != nullptr);
}

void AlertsAppTest::OptionOffBuildsAsksAndSendsNothing() {
  StartAtChicago();
  QCOMPARE(asked_, QStringList{"conditions"});
  QVERIFY(app_->AlertsIfBuilt() == nullptr);
  QCOMPARE(factory_calls_, 0);
  QVERIFY(fakes_->notify.overlays.empty());
  QVERIFY(!QFile::exists(dir_->filePath("state/zephlow/told-alerts.json")));
  // "0" is off too.
  Write(zephlow::settings::kSectionWarnings, zephlow::settings::kKeyTellMe,
        "0");
  app_->RefreshConditions();
  QCOMPARE(asked_, (QStringList{"conditions", "conditions"}));
  QVERIFY(app_->AlertsIfBuilt() == nullptr);
}

void AlertsAppTest::OptionOnAsksAfterTheConditions() {
  Write(zephlow::settings::kSectionWarnings, zephlow::settings::kKeyTellMe,
        "1");
  StartAtChicago();
  QCOMPARE(asked_, (QStringList{"conditions", "alerts"}));
  // The conditions were shown before the alerts were asked: the first
  // line of the tip is the parse's.
  const std::string tip = zephlow::platform::TipText(app_->TrayRecord());
  // A bare "Zephlow" would mean that no conditions had reached the tip.
  QVERIFY2(!tip.empty() && tip != "Zephlow", tip.c_str());
  QVERIFY(app_->AlertsIfBuilt() != nullptr);
  // No message boxes, no leftover request.
  QVERIFY(fakes_->messages.shown.empty());
  QVERIFY(!QFile::exists(dir_->filePath("work/urlg.dat")));
}

void AlertsAppTest::TimedRefreshAsksAgain() {
  Write(zephlow::settings::kSectionWarnings, zephlow::settings::kKeyTellMe,
        "1");
  StartAtChicago();
  QTimer* timer = app_->MainWindow()->Timer1();
  // The 36 ticks must bring exactly one more round: none would leave one pair in asked_, and two
  // would leave three. Invoking the signal directly runs its slots at once, without waiting for
  // the interval.
  for (int i = 0; i < 36; ++i) {
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout", Qt::DirectConnection));
  }
  QCOMPARE(asked_,
           (QStringList{"conditions", "alerts", "conditions", "alerts"}));
}

void AlertsAppTest::TurningTheOptionOnAsksOffUnmarks() {
  StartAtChicago();
  QCOMPARE(asked_, QStringList{"conditions"});
  app_->MainWindow()->findChild<QAction*>("mnuPref")->trigger();
  QCheckBox* warn_me = nullptr;
  // The preferences are a window of their own, so the box is looked for by its object name in each
  // top-level window.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (auto* box = window->findChild<QCheckBox*>("chkWarnMe")) warn_me = box;
  }
  QVERIFY(warn_me != nullptr);
  warn_me->click();
  // The request may come after click() has returned, so this runs the event loop until the list
  // matches or the wait is over.
  QTRY_COMPARE(asked_, (QStringList{"conditions", "alerts"}));
  // This test sets no clock, so whether the recorded alert counts as in effect may depend on the
  // day of the run; the unmarking is checked only if an overlay was sent.
  const std::size_t overlays = fakes_->notify.overlays.size();
  warn_me->click();
  // Off: nothing asked, and whatever mark there was goes.
  QCoreApplication::processEvents();
  QCOMPARE(asked_.size(), 2);
  if (overlays > 0) QVERIFY(fakes_->notify.overlays.back().empty());
}

int RunAlertsAppTest(int argc, char** argv) {
  AlertsAppTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "alerts_app_test.moc"
