/*
 * Creates the preferences and about windows on first request, keeps self-clearing pointers to
 * them, and passes what the user picks in the preferences on to the registered handlers.
 */
#include "dialogs/dialogs_feature.h"

#include "dialogs/about_window.h"
#include "dialogs/preferences_window.h"
#include "platform/window_placement.h"
#include "settings/hosts.h"

namespace zephlow::dialogs {
namespace {

void BringForward(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

DialogsFeature::DialogsFeature(settings::Context& ctx,
                               const locations::PresetMenuView& menu)
    : ctx_(ctx), menu_(menu) {}

DialogsFeature::~DialogsFeature() {
  // Open windows go with the feature. The preferences' signal handlers hold `this`, so a window
  // left alive could call into a destroyed object; for a closed one the pointer is null and delete
  // does nothing.
  delete preferences_.data();
  delete about_.data();
}

void DialogsFeature::ShowPreferences() {
  if (!preferences_) {
    preferences_ = new PreferencesWindow(ctx_.session, menu_, ctx_.platform);
    platform::PlaceOverMainWindow(preferences_);
    QObject::connect(preferences_, &PreferencesWindow::tellMeChosen,
                     [this](bool on) {
                       // The handler is looked up when the signal comes, so one set or replaced
                       // while the window is open takes effect.
                       if (on_tell_me_chosen_) on_tell_me_chosen_(on);
                     });
    QObject::connect(preferences_, &PreferencesWindow::unitsChosen,
                     [this](units::UnitSystem system) {
                       if (units_chosen_) units_chosen_(system);
                     });
  }
  BringForward(preferences_);
}

void DialogsFeature::SetOnTellMeChosen(std::function<void(bool on)> on_chosen) {
  on_tell_me_chosen_ = std::move(on_chosen);
}

void DialogsFeature::ShowAbout() {
  if (!about_) {
    about_ = new AboutWindow(ctx_.platform,
                             settings::ReadHosts().AboutLinkAddress);
    platform::PlaceOverMainWindow(about_);
  }
  BringForward(about_);
}

}  // namespace zephlow::dialogs
