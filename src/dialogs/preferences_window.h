// frmPref: the preferences window, thin over preferences.h. Its lists are
// built afresh each time it is created; each pick is written at once.
#pragma once

#include <QWidget>

#include "locations/preset_menu_view.h"
#include "platform/ports.h"
#include "settings/session.h"
#include "units/units.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace zephlow::dialogs {

class PreferencesWindow : public QWidget {
  Q_OBJECT

 public:
  // Runs the load sequence (which writes "Wallpaper" back). `session` gives
  // PresetCount, `menu` the Get Stats captions, `platform` the autostart
  // folder and the program's directory; all outlive the window.
  PreferencesWindow(const settings::Session& session,
                    const locations::PresetMenuView& menu,
                    platform::Platform& platform, QWidget* parent = nullptr);

 signals:
  // Each after its choice was written to the settings file.
  void unitsChosen(zephlow::units::UnitSystem system);
  void tellMeChosen(bool on);

 private:
  void BuildControls();
  void BuildStartAtLogin();
  void BuildOwnOptions();
  void ChooseStartAtLogin(bool on);
  void Load();

  const settings::Session& session_;
  const locations::PresetMenuView& menu_;
  platform::Platform& platform_;
  QLabel* label1_ = nullptr;
  QRadioButton* radio_no_ = nullptr;
  QRadioButton* radio_yes_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* label5_ = nullptr;
  QComboBox* cbo_startup_ = nullptr;
  QPushButton* cmd_done_ = nullptr;
  // Beyond the design: below its controls, which keep their places.
  QCheckBox* chk_start_at_login_ = nullptr;
  QCheckBox* chk_start_last_place_ = nullptr;
  QLabel* lbl_units_ = nullptr;
  QComboBox* cbo_units_ = nullptr;
  QCheckBox* chk_warn_me_ = nullptr;
};

}  // namespace zephlow::dialogs
