#include "shell/app.h"

#include <unistd.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "alerts/alerts_feature.h"
#include "conditions/condition_icons.h"
#include "conditions/refresh_cycle.h"
#include "days/days_feature.h"
#include "dialogs/dialogs_feature.h"
#include "dialogs/preferences.h"
#include "forecast/forecast_feature.h"
#include "images/images_feature.h"
#include "locations/location_dialog.h"
#include "locations/presets.h"
#include "platform/app_paths.h"
#include "platform/config_paths.h"
#include "platform/dbus_notifier.h"
#include "platform/display_text.h"
#include "platform/file_ops.h"
#include "platform/focus_ring_style.h"
#include "platform/icon_registry.h"
#include "platform/private_profile.h"
#include "platform/qt_ports.h"
#include "platform/wait_guard.h"
#include "platform/window_placement.h"
#include "settings/keys.h"
#include "shell/last_place.h"
#include "shell/main_window_place.h"
#include "shell/shell_icons.h"
#include "shell/startup_location.h"

namespace zephlow::shell {
namespace {

constexpr int kBringForwardRetryMilliseconds = 200;
// A moving window is written down once it has stood still this long.
constexpr int kPlaceWriteDelayMilliseconds = 500;

}  // namespace

App::App()
    : owned_platform_(std::make_unique<platform::RealPlatform>(
          platform::ProgramDir(), platform::WorkDir())),
      platform_(owned_platform_->platform),
      tray_handler_([this] { PopupTrayMenu(); }) {
  quit_ = [] { QCoreApplication::quit(); };
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramIcon());
  platform::InstallFocusRingStyle();
}

App::App(platform::Platform& platform, std::function<void()> quit)
    : platform_(platform),
      quit_(std::move(quit)),
      tray_handler_([this] { PopupTrayMenu(); }) {
  if (!quit_) quit_ = [] { QCoreApplication::quit(); };
  QApplication::setQuitOnLastWindowClosed(false);
  platform::InstallFocusRingStyle();
}

App::~App() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
  alerts_.reset();
  // Feature windows first: they may still talk to the main window.
  location_dialog_.reset();
  days_.reset();
  images_.reset();
  forecast_.reset();
  dialogs_.reset();
  icons_.reset();
  views_.Detach();
  delete form_.data();
}

void App::Start() {
  if (!form_) LoadMainWindow();
}

void App::LoadMainWindow() {
  // 1. Downloads, the request file and the companion are all named
  //    relative to the work directory.
  if (!platform_.work_dir.empty()) {
    (void)::chdir(platform_.work_dir.c_str());
  }

  // A start without a settings file is a first start: the new file starts
  // with the last place on. Decided before anything writes the file.
  const bool first_start =
      !loaded_once_ &&
      !platform::FileExists(platform::ResolveProfilePath(settings::kIniFile));
  loaded_once_ = true;
  if (first_start) dialogs::ChooseStartWithLastPlace(true);

  // 3. The tray icon first, so that it shows as early as it can; the
  //    window it names is built right after. It shows the program's own
  //    picture and name. Its result is not examined: without a tray the
  //    program runs on without it.
  const std::uint32_t pichook = Form1::NewPichookId();
  if (program_icon_ == 0) {
    program_icon_ = platform::IconRegistry::Instance().Register(
        ProgramIcon(), DrawProgramIcon);
  }
  tray_record_ = platform::TrayIconData{};
  tray_record_.cbSize = 88;
  tray_record_.hWnd = pichook;
  tray_record_.uID = 1;
  tray_record_.uFlags =
      platform::kNifMessage | platform::kNifIcon | platform::kNifTip;
  tray_record_.uCallbackMessage = platform::kWmMouseMove;
  tray_record_.hIcon = program_icon_;
  platform::SetTipText(tray_record_, "Zephlow");
  platform_.notify_area.SetCallback(
      [this](int code) { tray_handler_.OnNotify(code); });
  platform_.notify_area.Shell_NotifyIconA(platform::NIM_ADD, tray_record_);

  form_ = new Form1(pichook, [this] { return platform_.notify_area.Available(); });
  // Dialogs and secondary windows open over it.
  platform::SetMainWindow(form_);
  const units::UnitSystem units = units::ReadUnitSystem();
  form_->SetUnitSystem(units);
  units_tray_.SetUnitSystem(units);
  // A StatusNotifierItem panel shows this menu itself, at the icon.
  platform_.notify_area.SetMenu(form_->TrayMenu());
  views_.Attach(form_);
  connect(form_, &Form1::CommandChosen, this, &App::OnCommand);
  connect(form_, &Form1::CloseRequested, this, &App::OnCloseRequested);
  refresh_timer_ = std::make_unique<conditions::RefreshTimer>(*this);
  connect(form_->Timer1(), &QTimer::timeout, this, &App::OnTimerTick);

  // 2.
  form_->ApplyStartUpWidths();

  // 4. The window is on the task list by being a top-level window.

  // 5. The Get Stats menu from the stored presets.
  locations::LoadPresetLocations(session_, platform_.store, views_);

  // 6. Where it last stood, else centred.
  if (const auto place = ReadMainWindowPlace()) {
    form_->ShowAt(*place);
  } else {
    form_->ShowCentred();
  }
  if (place_writer_ == nullptr) {
    place_writer_ = new QTimer(this);
    place_writer_->setSingleShot(true);
    place_writer_->setInterval(kPlaceWriteDelayMilliseconds);
    connect(place_writer_, &QTimer::timeout, this, &App::SaveMainWindowPlace);
  }
  connect(form_, &Form1::Moved, place_writer_, qOverload<>(&QTimer::start));

  // 7. The start-up location, chosen as the user would choose it.
  const std::string startup_loc = platform::ReadIniValue(
      settings::kSectionSetting, settings::kKeyStartupLoc, settings::kIniFile);
  if (const auto index = StartupPresetIndex(startup_loc, session_.PresetCount)) {
    locations::SelectPresetLocation(*index, context_, views_);
  } else if (startup_loc.empty() && dialogs::ReadStartWithLastPlace()) {
    StartWithLastPlace();
  }

  // A first start has nothing to show: ask for a place once the main
  // window is up.
  if (first_start && session_.PresetCount == 0) {
    QTimer::singleShot(0, this, [this] {
      if (form_) ShowLocationDialog();
    });
  }
}

void App::StartWithLastPlace() {
  if (const auto index = LastPlacePresetIndex(
          ReadLastPlace(platform_.state_dir), views_, session_.PresetCount)) {
    locations::SelectPresetLocation(*index, context_, views_);
  }
}

void App::SaveMainWindowPlace() {
  if (form_ && form_->isVisible() && !form_->isMinimized()) {
    WriteMainWindowPlace(form_->frameGeometry().topLeft());
  }
}

void App::OnCommand(Form1Command command, int index) {
  // A companion wait owns the program until it ends.
  if (platform::WaitGuard::Active()) return;
  switch (command) {
    case Form1Command::kChooseLocation:
      ShowLocationDialog();
      break;
    case Form1Command::kPreferences:
      Dialogs().ShowPreferences();
      break;
    case Form1Command::kAbout:
    case Form1Command::kAboutFromTray:
      Dialogs().ShowAbout();
      break;
    case Form1Command::kMinimizeToTray:
      if (form_) form_->HideToTray();
      break;
    case Form1Command::kRestore:
      RestoreMainWindow();
      break;
    case Form1Command::kExit:
      // Chosen from the tray menu, which runs inside the tray icon's own
      // activation signal: close once that has returned, so the icon is
      // not removed while it is still emitting.
      if (form_) {
        QMetaObject::invokeMethod(form_, &QWidget::close, Qt::QueuedConnection);
      }
      break;
    case Form1Command::kViewStats:
      locations::SelectPresetLocation(index, context_, views_);
      break;
    case Form1Command::kClearLocations:
      locations::ClearPresetLocations(context_, views_);
      break;
    case Form1Command::kInfrared:
      Images().ShowInfraredWindow();
      break;
    case Form1Command::kUsRadar:
      Images().ShowRadarWindow();
      break;
    case Form1Command::kTopoRadar:
      Images().ShowTopoRadarWindow();
      break;
    case Form1Command::kWeatherCam:
      Images().ShowWeatherCams();
      break;
    case Form1Command::kForecastHtml:
      Forecast().OnHtmlVersion();
      break;
    case Form1Command::kForecastText:
      Forecast().OnTextVersion();
      break;
    case Form1Command::kWarnings:
      Forecast().OnWarnings();
      break;
    case Form1Command::kDaysAhead:
      Days().Show();
      break;
    case Form1Command::kMinimizeButton:
      MinimizeMainWindow();
      break;
  }
}

void App::OnCloseRequested() {
  if (place_writer_ != nullptr && place_writer_->isActive()) {
    place_writer_->stop();
    SaveMainWindowPlace();
  }
  // The icon goes when the window is asked to close.
  platform_.notify_area.Shell_NotifyIconA(platform::NIM_DELETE, tray_record_);
  Form1* closing = form_;
  form_ = nullptr;
  views_.Detach();
  if (closing != nullptr) {
    closing->Timer1()->stop();
    closing->disconnect(this);
    closing->deleteLater();
  }
  // From now on any of our windows hiding may be the last one.
  qApp->installEventFilter(this);
  QuitWhenNothingOpen();
}

bool App::eventFilter(QObject* watched, QEvent* event) {
  if (!form_ && event->type() == QEvent::Hide && watched->isWidgetType() &&
      static_cast<QWidget*>(watched)->isWindow()) {
    QuitWhenNothingOpen();
  }
  return QObject::eventFilter(watched, event);
}

bool App::AnyWindowOpen() const {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    const Qt::WindowType type = widget->windowType();
    if (type == Qt::Popup || type == Qt::ToolTip || type == Qt::Desktop) {
      continue;
    }
    // The main window being unloaded still shows until its close ends.
    if (qobject_cast<const Form1*>(widget) != nullptr) continue;
    return true;
  }
  return false;
}

void App::QuitWhenNothingOpen() {
  // Decided after the current event: a closing child window restores the
  // main window from its own close handling.
  if (quit_check_pending_) return;
  quit_check_pending_ = true;
  QTimer::singleShot(0, this, [this] {
    quit_check_pending_ = false;
    if (form_ || AnyWindowOpen()) return;
    qApp->removeEventFilter(this);
    quit_();
  });
}

void App::OnTimerTick() {
  // Ticks that come behind a refresh's message box would start another
  // refresh inside it, and another box every minute; they are dropped like
  // the ticks of a companion wait.
  if (platform::WaitGuard::Active() || refreshing_) return;
  if (refresh_timer_) refresh_timer_->Tick();
}

void App::PopupTrayMenu() {
  if (!form_) return;
  // A StatusNotifierItem host waits for the answer to its click: open the
  // menu and answer at once.
  if (platform_.notify_area.StatusNotifierHost()) {
    form_->ShowTrayMenu(QCursor::pos());
  } else {
    form_->PopupTrayMenu(QCursor::pos());
  }
}

void App::BringForward() {
  // A companion wait owns the program until it ends; loading the main
  // window inside it would start a request of its own. Come forward after.
  if (platform::WaitGuard::Active()) {
    QTimer::singleShot(kBringForwardRetryMilliseconds, this,
                       &App::BringForward);
    return;
  }
  RestoreMainWindow();
}

void App::ShowInUnits(units::UnitSystem system) {
  if (system == units_tray_.unit_system()) return;
  units_tray_.SetUnitSystem(system);
  if (days_) days_->UnitsChanged();
  if (!form_) return;
  form_->SetUnitSystem(system);
  // The icon shows the tip it was last sent: send it again.
  tray_.area.Shell_NotifyIconA(platform::NIM_MODIFY, tray_record_);
}

void App::RefreshConditions() {
  const QScopedValueRollback<bool> running(refreshing_, true);
  conditions::RefreshConditions(context_, views_, tray_, Icons(), &Images());
  AfterConditionsRefresh();
}

void App::AfterConditionsRefresh() {
  // Each waits for the companion in turn: the exchange has one status key.
  if (dialogs::ReadTellMe()) Alerts().AfterRefresh();
  // An open Days Ahead window follows the place and the timed refresh.
  if (days_) days_->AfterConditionsRefresh();
}

void App::SetNotifierFactory(NotifierFactory factory) {
  notifier_factory_ = std::move(factory);
}

void App::SetAlertsClock(std::function<std::int64_t()> now) {
  alerts_clock_ = std::move(now);
}

void App::OnTellMeChosen(bool on) {
  if (!on) {
    if (alerts_) alerts_->Clear();
    return;
  }
  // Asked at once for the place shown, once the click has been handled
  // and no other wait runs.
  QTimer::singleShot(0, this, [this] {
    if (platform::WaitGuard::Active() || refreshing_) return;
    if (!dialogs::ReadTellMe() || session_.SelectedCity.empty()) return;
    const QScopedValueRollback<bool> running(refreshing_, true);
    Alerts().AfterRefresh();
  });
}

void App::ShowWarningsFor(const std::string& state) {
  // A notification's "Show" may come during a companion wait.
  if (platform::WaitGuard::Active() || refreshing_) {
    QTimer::singleShot(kBringForwardRetryMilliseconds, this,
                       [this, state] { ShowWarningsFor(state); });
    return;
  }
  Forecast().OnWarningsFor(state);
}

alerts::AlertsFeature& App::Alerts() {
  if (!alerts_) {
    NotifierFactory factory = notifier_factory_;
    if (!factory) {
      factory = []() -> std::unique_ptr<platform::DesktopNotifier> {
        return std::make_unique<platform::DBusNotifier>(
            DrawProgramIcon(48), QStringLiteral("zephlow"));
      };
    }
    alerts::AlertsFeature::Options options;
    if (alerts_clock_) options.now = alerts_clock_;
    alerts_ = std::make_unique<alerts::AlertsFeature>(
        context_, tray_, std::move(factory),
        [this](const std::string& state) { ShowWarningsFor(state); },
        std::move(options));
  }
  return *alerts_;
}

void App::ShowLocationDialog() { LocationDialog().Show(); }

void App::RestoreMainWindow() {
  if (!form_) {
    qApp->removeEventFilter(this);
    LoadMainWindow();
  }
  if (form_) form_->RestoreNormal();
}

void App::MinimizeMainWindow() {
  if (form_) form_->MinimizeToTray();
}

void App::RepaintMainWindow() {
  if (form_) form_->Repaint();
}

std::string App::MainWindowCaption() const {
  return form_ ? form_->WindowCaption() : std::string();
}

void App::SavePresetLocation() {
  locations::SavePresetLocation(context_, views_);
  // The place just shown, when it stands in Get Stats, is the one a start
  // with the last place fetches.
  if (const auto index = locations::ShownPresetIndex(session_, views_)) {
    WriteLastPlace(platform_.state_dir,
                   platform::DisplayText(views_.Caption(*index)));
  }
}

const conditions::ConditionIcons& App::Icons() {
  // The sky pictures are rendered at the first refresh, not at start-up.
  if (!icons_) {
    icons_ = std::make_unique<conditions::ConditionIcons>(program_icon_);
  }
  return *icons_;
}

days::DaysFeature& App::Days() {
  if (!days_) days_ = std::make_unique<days::DaysFeature>(context_);
  return *days_;
}

dialogs::DialogsFeature& App::Dialogs() {
  if (!dialogs_) {
    dialogs_ = std::make_unique<dialogs::DialogsFeature>(context_, views_);
    dialogs_->SetOnTellMeChosen([this](bool on) { OnTellMeChosen(on); });
    dialogs_->OnUnitsChosen(
        [this](units::UnitSystem system) { ShowInUnits(system); });
  }
  return *dialogs_;
}

forecast::ForecastFeature& App::Forecast() {
  if (!forecast_) {
    forecast_ = std::make_unique<forecast::ForecastFeature>(context_);
  }
  return *forecast_;
}

locations::LocationDialogController& App::LocationDialog() {
  if (!location_dialog_) {
    location_dialog_ =
        std::make_unique<locations::LocationDialogController>(context_);
  }
  return *location_dialog_;
}

images::ImagesFeature& App::Images() {
  if (!images_) images_ = std::make_unique<images::ImagesFeature>(context_);
  return *images_;
}

}  // namespace zephlow::shell
