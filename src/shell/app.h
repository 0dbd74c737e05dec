// The application object: owns the shared state, the platform ports, the
// main window and the feature objects, and is the settings::AppActions that
// the lower floors call back into.
//
// Flow: Start() loads Form1 (start-up steps 1 to 7). Form1's menu items
// arrive as Form1Command and go to the feature that owns them; the tray's
// mouse codes go through TrayHandler to the tray menu; Timer1 ticks go to
// the refresh timer. "Exit" or the close box removes the tray icon and
// unloads Form1; a child window closing later loads it again
// (RestoreMainWindow). The program ends when Form1 is unloaded and none of
// our windows is open.
#pragma once

#include <QObject>
#include <QTimer>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/notify_icon.h"
#include "platform/ports.h"
#include "platform/tray_context.h"
#include "settings/app_actions.h"
#include "settings/context.h"
#include "settings/session.h"
#include "shell/form1.h"
#include "shell/main_window_views.h"
#include "shell/tray_handler.h"
#include "shell/units_notify_area.h"
#include "units/units.h"

namespace zephlow::platform {
class DesktopNotifier;
struct RealPlatform;
}
namespace zephlow::alerts {
class AlertsFeature;
}
namespace zephlow::conditions {
class ConditionIcons;
class RefreshTimer;
}
namespace zephlow::days {
class DaysFeature;
}
namespace zephlow::dialogs {
class DialogsFeature;
}
namespace zephlow::forecast {
class ForecastFeature;
}
namespace zephlow::images {
class ImagesFeature;
}
namespace zephlow::locations {
class LocationDialogController;
}

namespace zephlow::shell {

class App : public QObject, public settings::AppActions {
  Q_OBJECT

 public:
  // Over the real ports (needs a QApplication).
  App();
  // Over ports the caller owns (tests hand in a FakePlatform's). `quit`
  // ends the program; by default it quits the Qt event loop.
  explicit App(platform::Platform& platform, std::function<void()> quit = {});
  ~App() override;
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Loads the main window: runs start-up.
  void Start();

  // The loaded main window, or null after "Exit".
  Form1* MainWindow() const { return form_; }
  settings::Session& session() { return session_; }
  settings::Context& context() { return context_; }
  const platform::TrayIconData& TrayRecord() const { return tray_record_; }
  platform::TrayContext& Tray() { return tray_; }
  platform::IconHandle ProgramIconHandle() const { return program_icon_; }
  TrayHandler& tray_handler() { return tray_handler_; }

  // Another start of the program asked this one to come forward.
  void BringForward();

  // Where the alerts' desktop notifications go (tests hand in their own);
  // by default the session bus's notification server, reached only once
  // the first alert is due.
  using NotifierFactory =
      std::function<std::unique_ptr<platform::DesktopNotifier>()>;
  void SetNotifierFactory(NotifierFactory factory);
  // The clock the alerts are judged by (UTC seconds), for a test replaying
  // recorded answers; by default the system's.
  void SetAlertsClock(std::function<std::int64_t()> now);
  // Built once the alerts option is on; null before.
  alerts::AlertsFeature* AlertsIfBuilt() const { return alerts_.get(); }
  // The units chosen in the preferences: the main window and the tray tip
  // show their values in them at once, and after every later refresh.
  void ShowInUnits(units::UnitSystem system);

  // settings::AppActions
  void RefreshConditions() override;
  void ShowLocationDialog() override;
  void RestoreMainWindow() override;
  void MinimizeMainWindow() override;
  void RepaintMainWindow() override;
  std::string MainWindowCaption() const override;
  void SavePresetLocation() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LoadMainWindow();
  void StartWithLastPlace();
  void SaveMainWindowPlace();
  void OnCommand(Form1Command command, int index);
  void OnCloseRequested();
  void OnTimerTick();
  void PopupTrayMenu();
  void QuitWhenNothingOpen();
  bool AnyWindowOpen() const;
  // The requests that follow the conditions one in a refresh.
  void AfterConditionsRefresh();
  void OnTellMeChosen(bool on);
  void ShowWarningsFor(const std::string& state);

  const conditions::ConditionIcons& Icons();
  days::DaysFeature& Days();
  dialogs::DialogsFeature& Dialogs();
  forecast::ForecastFeature& Forecast();
  images::ImagesFeature& Images();
  locations::LocationDialogController& LocationDialog();
  alerts::AlertsFeature& Alerts();

  // Declared first: platform_ may refer into it.
  std::unique_ptr<platform::RealPlatform> owned_platform_;
  platform::Platform& platform_;
  std::function<void()> quit_;
  bool quit_check_pending_ = false;
  // The first load of the main window in this run has been done.
  bool loaded_once_ = false;
  // Writes where the main window stands once it has stood still a moment.
  QTimer* place_writer_ = nullptr;
  // A refresh is under way (its message boxes run their own event loops).
  bool refreshing_ = false;

  settings::Session session_;
  settings::Context context_{session_, platform_, *this};
  platform::TrayIconData tray_record_;
  // The conditions write the tip through it: the tray shows the tip's
  // temperature in the chosen units.
  UnitsNotifyArea units_tray_{platform_.notify_area, [this] {
    return views_.LabelText(conditions::Field::lblTemp2);
  }};
  platform::TrayContext tray_{tray_record_, units_tray_};
  platform::IconHandle program_icon_ = 0;
  // Counts Timer1's ticks; starts again at 0 with each load of Form1.
  std::unique_ptr<conditions::RefreshTimer> refresh_timer_;

  QPointer<Form1> form_;
  MainWindowViews views_;
  TrayHandler tray_handler_;

  // Built on first use so that start-up does only what the tray needs.
  std::unique_ptr<conditions::ConditionIcons> icons_;
  std::unique_ptr<days::DaysFeature> days_;
  std::unique_ptr<dialogs::DialogsFeature> dialogs_;
  std::unique_ptr<forecast::ForecastFeature> forecast_;
  std::unique_ptr<images::ImagesFeature> images_;
  std::unique_ptr<locations::LocationDialogController> location_dialog_;
  NotifierFactory notifier_factory_;
  std::function<std::int64_t()> alerts_clock_;
  std::unique_ptr<alerts::AlertsFeature> alerts_;
};

}  // namespace zephlow::shell
