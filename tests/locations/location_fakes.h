// Small stand-ins for the locations tests: the Get Stats menu, the app's
// actions, and a private settings folder.
#pragma once

#include <QTemporaryDir>
#include <QtGlobal>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "locations/preset_menu_view.h"
#include "platform/private_profile.h"
#include "settings/app_actions.h"
#include "settings/keys.h"
#include "settings/session.h"

namespace zephlow::locations::testing {

// The menu at design: item 0 "(none selected)" and visible, the others
// empty and hidden.
class FakePresetMenu : public PresetMenuView {
 public:
  FakePresetMenu() {
    captions[0] = "(none selected)";
    visible[0] = true;
  }
  std::string Caption(int index) const override { return captions.at(index); }
  void SetCaption(int index, const std::string& caption) override {
    captions.at(index) = caption;
  }
  void SetItemVisible(int index, bool shown) override {
    visible.at(index) = shown;
  }
  bool ItemVisible(int index) const override { return visible.at(index); }

  std::array<std::string, kPresetSlots> captions{};
  std::array<bool, kPresetSlots> visible{};
};

class FakeActions : public settings::AppActions {
 public:
  void RefreshConditions() override {
    ++refreshes;
    if (on_refresh) on_refresh();
  }
  void ShowLocationDialog() override {
    ++dialog_requests;
    if (on_show_dialog) on_show_dialog();
  }
  void RestoreMainWindow() override {}
  void MinimizeMainWindow() override {}
  void RepaintMainWindow() override { ++repaints; }
  std::string MainWindowCaption() const override { return {}; }
  void SavePresetLocation() override {}

  int refreshes = 0;
  int dialog_requests = 0;
  int repaints = 0;
  std::function<void()> on_refresh;
  std::function<void()> on_show_dialog;
};

// Points the settings file and the store at a fresh folder for one test.
class TempConfig {
 public:
  TempConfig() { qputenv("XDG_CONFIG_HOME", dir_.path().toLocal8Bit()); }
  void SetDownloadStatus(const std::string& status) {
    platform::WriteIniValue(settings::kSectionSetting,
                            settings::kKeyDownloadWrite, status,
                            settings::kIniFile);
  }

 private:
  QTemporaryDir dir_;
};

}  // namespace zephlow::locations::testing
