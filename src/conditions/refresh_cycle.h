// The one road to the current conditions: request, parse, the two comfort
// indices, then the image the preferences put on the desktop. The shell's
// AppActions::RefreshConditions runs it, and so does the 36th timer tick.
#pragma once

#include <string>

#include "conditions/conditions_view.h"
#include "platform/tray_context.h"
#include "settings/app_actions.h"
#include "settings/context.h"
#include "settings/image_fetcher.h"

namespace zephlow::conditions {

class ConditionIcons;

// What the "AutoWallpaper" setting asks for after a refresh.
enum class AutoWallpaperStep {
  kStop,       // "N": nothing, not even the pass cleared
  kNone,       // empty or any other value: the pass cleared
  kInfrared,   // "USI"
  kRadar,      // "USR"
  kTopoRadar,  // "USRT"
};

AutoWallpaperStep ChooseAutoWallpaperStep(const std::string& choice);

// No location: the message and the location dialog. Otherwise the request;
// "C" and "X" only change the caption; a foreign city without a station
// number empties lblConditions; else the parse, the heat index and the wind
// chill, and the AutoWallpaper image fetched through `images` (may be null:
// then no image is fetched or handed on) and, when its download succeeded,
// handed to the wallpaper setter.
void RefreshConditions(settings::Context& ctx, ConditionsView& view,
                       platform::TrayContext& tray, const ConditionIcons& icons,
                       settings::ImageFetcher* images);

// Counts the main window's one-minute ticks; every 36th runs the refresh
// and starts the count again. Refreshes chosen by the user do not touch it.
class RefreshTimer {
 public:
  static constexpr int kTicksPerRefresh = 36;

  explicit RefreshTimer(settings::AppActions& actions) : actions_(actions) {}

  // A tick that comes while a companion wait is under way, or while the
  // timed refresh itself runs (its message boxes keep the timer going), is
  // dropped.
  void Tick();
  int count() const { return count_; }

 private:
  settings::AppActions& actions_;
  int count_ = 0;
  bool refreshing_ = false;
};

}  // namespace zephlow::conditions
