// The main window: the grid of condition labels, the menu bar from which
// every other window is reached, the tray menu, the status bar and the
// one-minute timer. It only lays out and forwards: what a command does is
// decided by the app object (app.h), which listens to CommandChosen.
//
// Data flows in through ConditionsView (the conditions parser writes the
// labels, the caption and the status line) and PresetMenuView (the presets
// fill the Get Stats items); user choices flow out as Form1Command.
#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "conditions/conditions_view.h"
#include "locations/preset_menu_view.h"
#include "units/units.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTimer;

namespace zephlow::shell {

enum class Form1Command {
  kChooseLocation,   // mnuLocation
  kPreferences,      // mnuPref
  kAbout,            // mnuAbout
  kMinimizeToTray,   // mnuminimize
  kAboutFromTray,    // mnuAbouti
  kRestore,          // mnuRestore
  kExit,             // mnuMain
  kViewStats,        // mnuViewstats(index)
  kClearLocations,   // mnuClearLocations
  kInfrared,         // mnuInfrared
  kUsRadar,          // mnuUSRadar
  kTopoRadar,        // mnuTAMUradar
  kWeatherCam,       // mnuWeatherCam
  kForecastHtml,     // mnuForecastHtml
  kForecastText,     // mnuForecastText
  kWarnings,         // mnuWarnings
  kDaysAhead,        // mnuDaysAhead
  kMinimizeButton,   // cmdMinimize
};

class Form1 : public QMainWindow,
              public conditions::ConditionsView,
              public locations::PresetMenuView {
  Q_OBJECT

 public:
  // `pichook_id` stands for the window of pichook (NewPichookId()), which
  // the tray record names before the window is built. `tray_available`
  // tells whether hiding is safe: without a tray there would be no way back
  // to a hidden window.
  Form1(std::uint32_t pichook_id, std::function<bool()> tray_available,
        QWidget* parent = nullptr);
  ~Form1() override;

  // conditions::ConditionsView
  void SetLabelText(conditions::Field field, const std::string& text) override;
  std::string LabelText(conditions::Field field) const override;
  void SetCaption(const std::string& caption) override;
  void SetStatusLine(const std::string& text) override;
  void Repaint() override;

  // locations::PresetMenuView
  std::string Caption(int index) const override;
  void SetCaption(int index, const std::string& caption) override;
  void SetItemVisible(int index, bool visible) override;
  bool ItemVisible(int index) const override;

  // The units the values are shown in. The labels keep the texts written
  // to them (LabelText, which the comfort indices read); only what they
  // show and what a screen reader hears change.
  void SetUnitSystem(units::UnitSystem system);
  units::UnitSystem unit_system() const { return unit_system_; }

  std::string WindowCaption() const { return caption_; }
  std::string StatusLine() const { return status_line_; }

  // The id that the tray record carries as the window of pichook.
  std::uint32_t PichookId() const { return pichook_id_; }
  // A fresh id for each load of the main window, as a new window would
  // get; never 0.
  static std::uint32_t NewPichookId();

  // Start-up step 2: the start-up width of the window and of lblConditions,
  // the two computed labels emptied.
  void ApplyStartUpWidths();
  // Start-up step 6: show, centre on the screen, repaint.
  void ShowCentred();
  // The same at the place where it last stood (its frame's top-left),
  // kept inside the screens there are now.
  void ShowAt(const QPoint& frame_top_left);

  // Invisible; nothing else changes. Without a tray: minimised instead.
  void HideToTray();
  // State normal, then shown and brought forward.
  void RestoreNormal();
  // State minimised, which the resize rule turns into a hide.
  void MinimizeToTray();

  // Pops up mnuBar at `global_position` and returns when an item was chosen
  // or the menu was dismissed.
  void PopupTrayMenu(const QPoint& global_position);
  // Opens mnuBar at `global_position` and returns at once.
  void ShowTrayMenu(const QPoint& global_position);

  QMenu* TrayMenu() const { return tray_menu_; }
  QAction* ViewstatsItem(int index) const { return viewstats_.at(index); }
  QTimer* Timer1() const { return timer1_; }

 signals:
  void CommandChosen(zephlow::shell::Form1Command command, int index);
  // The window was asked to close (close box or Exit): it unloads next. A
  // close during a companion wait is refused and sends nothing.
  void CloseRequested();
  // The shown window moved (by the user, the window system or start-up).
  void Moved();

 protected:
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  void BuildLabels(QWidget* client);
  void BuildMenus();
  void BuildStatusBar();
  QAction* AddItem(QMenu* menu, const char* name, const char* caption,
                   Form1Command command, int index = 0);
  void FitHeight();
  QLabel* LabelFor(conditions::Field field) const;
  // Shows the label's written text in unit_system_.
  void ShowValue(conditions::Field field);

  std::function<bool()> tray_available_;
  std::uint32_t pichook_id_ = 0;

  QWidget* client_ = nullptr;
  QLabel* lbl_conditions_ = nullptr;
  std::array<QLabel*, 13> value_labels_{};  // by conditions::Field
  std::array<std::string, 13> value_texts_{};
  units::UnitSystem unit_system_ = units::UnitSystem::kUs;
  // What each value is, as a screen reader names it ("Temperature").
  std::array<const char*, 13> value_names_{};
  QPushButton* cmd_minimize_ = nullptr;
  QStatusBar* status_bar_ = nullptr;
  QLabel* panel1_ = nullptr;
  QLabel* panel2_ = nullptr;
  QTimer* timer1_ = nullptr;
  QWidget* pichook_ = nullptr;

  QMenu* tray_menu_ = nullptr;
  // Only the shown Get Stats items stand in the menu, so that a screen
  // reader does not list 20 empty ones; each is put back in its place,
  // before the separator, when shown.
  QMenu* stats_menu_ = nullptr;
  QAction* stats_separator_ = nullptr;
  std::array<QAction*, locations::kPresetSlots> viewstats_{};
  std::array<std::string, locations::kPresetSlots> viewstats_captions_{};

  std::string caption_;
  std::string status_line_;
};

}  // namespace zephlow::shell
