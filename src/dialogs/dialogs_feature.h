// The preferences dialog and the about box as the shell opens them: from
// "&Preferences", "&About..." and the tray's "About Zephlow...". Both are
// ordinary windows; opening one that is already open only brings it forward.
#pragma once

#include <QPointer>
#include <functional>
#include <utility>

#include "locations/preset_menu_view.h"
#include "settings/context.h"
#include "units/units.h"

namespace zephlow::dialogs {

class AboutWindow;
class PreferencesWindow;

class DialogsFeature {
 public:
  // `ctx` and `menu` outlive the feature.
  DialogsFeature(settings::Context& ctx, const locations::PresetMenuView& menu);
  ~DialogsFeature();
  DialogsFeature(const DialogsFeature&) = delete;
  DialogsFeature& operator=(const DialogsFeature&) = delete;

  void ShowPreferences();
  void ShowAbout();
  // Called after "Tell me about new warnings for my place" was chosen.
  void SetOnTellMeChosen(std::function<void(bool on)> on_chosen);

  // Called with each units choice the preferences have written.
  void OnUnitsChosen(std::function<void(units::UnitSystem)> handler) {
    units_chosen_ = std::move(handler);
  }

 private:
  settings::Context& ctx_;
  const locations::PresetMenuView& menu_;
  // Closing a window deletes it, which clears its pointer.
  QPointer<PreferencesWindow> preferences_;
  QPointer<AboutWindow> about_;
  std::function<void(bool)> on_tell_me_chosen_;
  std::function<void(units::UnitSystem)> units_chosen_;
};

}  // namespace zephlow::dialogs

