// Small fixtures shared by the dialogs suites.
#pragma once

#include <QTemporaryDir>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "locations/preset_menu_view.h"
#include "platform/private_profile.h"
#include "settings/app_actions.h"
#include "settings/keys.h"

namespace zephlow::dialogs::testing {

// Each suite runs in main(); these return QTest::qExec's result.
int RunPreferencesTests(int argc, char** argv);
int RunMemoryTests(int argc, char** argv);
int RunAboutTextTests(int argc, char** argv);
int RunWindowTests(int argc, char** argv);

// The Get Stats items, as the main window would hold them.
class FakePresetMenu : public locations::PresetMenuView {
 public:
  // Slot 0 starts visible with the placeholder; the other slots start empty and hidden.
  FakePresetMenu() { captions_[0] = "(none selected)"; visible_[0] = true; }
  // Delegating first keeps the placeholder in slot 0 when the list is empty. The list may hold at
  // most kPresetSlots captions, as the slots are written without a range check.
  explicit FakePresetMenu(const std::vector<std::string>& captions)
      : FakePresetMenu() {
    for (std::size_t i = 0; i < captions.size(); ++i) {
      captions_[i] = captions[i];
      visible_[i] = true;
    }
  }
  // An index outside the slots throws std::out_of_range, which turns a search that runs past the
  // menu into a test failure.
  std::string Caption(int index) const override { return captions_.at(index); }
  void SetCaption(int index, const std::string& caption) override {
    captions_.at(index) = caption;
  }
  void SetItemVisible(int index, bool visible) override {
    visible_.at(index) = visible;
  }
  bool ItemVisible(int index) const override { return visible_.at(index); }

 private:
  std::array<std::string, locations::kPresetSlots> captions_;
  std::array<bool, locations::kPresetSlots> visible_{};
};

// Fills the actions slot of a settings context. The commands do nothing and the caption is fixed,
// so a test sees only what the dialogs do themselves.
class NoActions : public settings::AppActions {
 public:
  void RefreshConditions() override {}
  void ShowLocationDialog() override {}
  void RestoreMainWindow() override {}
  void MinimizeMainWindow() override {}
  void RepaintMainWindow() override {}
  std::string MainWindowCaption() const override { return "Zephlow"; }
  void SavePresetLocation() override {}
};

// Points the bare "Zephlow.ini" at a fresh, empty folder for one test.
class ScratchConfig {
 public:
  // The variable belongs to the whole process and is not restored, so only one fixture should be
  // alive at a time. dir_ is already constructed when this body runs.
  ScratchConfig() { ::setenv("XDG_CONFIG_HOME", dir_.path().toUtf8(), 1); }
  bool Valid() const { return dir_.isValid(); }

 private:
  QTemporaryDir dir_;
};

// Reads the file itself, not a value held by a dialog, so tests compare what was really stored.
inline std::string Setting(const char* key) {
  return platform::ReadIniValue(settings::kSectionSetting, key,
                                settings::kIniFile);
}

inline void PutSetting(const char* key, const std::string& value) {
  platform::WriteIniValue(settings::kSectionSetting, key, value,
                          settings::kIniFile);
}

}  // namespace zephlow::dialogs::testing
