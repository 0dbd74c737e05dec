/*
 * Runs one whole refresh of the conditions, from the location check through download and parse to
 * the derived labels and an optional desktop image, and paces the repeats by counting timer ticks.
 * The steps hand data on through the shared session and the view's labels, so their order matters:
 * the request sets the status tested here, and the parse fills the labels from which the indices
 * are computed.
 */
#include "conditions/refresh_cycle.h"

#include "conditions/comfort_indices.h"
#include "conditions/parse_conditions.h"
#include "conditions/request_conditions.h"
#include "platform/private_profile.h"
#include "platform/wait_guard.h"
#include "settings/companion_exchange.h"
#include "settings/keys.h"

namespace zephlow::conditions {
namespace {

constexpr char kNoLocationMessage[] =
    "Please select your location for weather conditions.";
constexpr char kNotOnlineCaption[] = "Zephlow paused - you're not online...";
constexpr char kErrorCaption[] = "Zephlow - error retrieving data...";

}  // namespace

// Compared exactly, letter case included; an empty or unknown text gives kNone, so no image is
// fetched.
AutoWallpaperStep ChooseAutoWallpaperStep(const std::string& choice) {
  if (choice == "N") return AutoWallpaperStep::kStop;
  if (choice == "USI") return AutoWallpaperStep::kInfrared;
  if (choice == "USR") return AutoWallpaperStep::kRadar;
  if (choice == "USRT") return AutoWallpaperStep::kTopoRadar;
  return AutoWallpaperStep::kNone;
}

void RefreshConditions(settings::Context& ctx, ConditionsView& view,
                       platform::TrayContext& tray, const ConditionIcons& icons,
                       settings::ImageFetcher* images) {
  settings::Session& session = ctx.session;
  if (session.SelectedCity.empty() || session.SelectedRegion.empty()) {
    ctx.platform.messages.Show(kNoLocationMessage,
                               platform::MessageIcon::kInformation);
    ctx.actions.ShowLocationDialog();
    return;
  }

  RequestConditions(ctx, view, tray, icons);
  if (session.FetchStatus == settings::kStatusNotConnected) {
    view.SetCaption(kNotOnlineCaption);
    return;
  }
  if (session.FetchStatus == settings::kStatusError) {
    view.SetCaption(kErrorCaption);
    return;
  }
  // A foreign city without a station number: nothing was fetched.
  if (session.SelectedCity.empty() || session.SelectedRegion.empty()) {
    view.SetLabelText(Field::lblConditions, "");
    return;
  }

  ParseConditions(ctx, view, tray, icons);
  view.Repaint();
  // Must follow the parse, which empties lblHeatIndex first; a text left from the previous refresh
  // would otherwise keep ComputeHeatIndex from writing a new one.
  ComputeHeatIndex(view);
  ComputeWindChill(view);
  view.Repaint();

  session.AutoWallpaperChoice = platform::ReadIniValue(
      settings::kSectionSetting, settings::kKeyAutoWallpaper,
      settings::kIniFile);
  const AutoWallpaperStep step =
      ChooseAutoWallpaperStep(session.AutoWallpaperChoice);
  if (step == AutoWallpaperStep::kStop) return;
  if (step != AutoWallpaperStep::kNone && images != nullptr) {
    session.AutoWallpaperPass = "Y";
    bool arrived = false;
    switch (step) {
      case AutoWallpaperStep::kInfrared:
        arrived = images->FetchInfraredImage();
        break;
      case AutoWallpaperStep::kRadar:
        arrived = images->FetchRadarImage();
        break;
      // Only kTopoRadar gets here, as kStop and kNone were ruled out above.
      default:
        arrived = images->FetchTopoRadarImage();
        break;
    }
    // Only a fresh image goes to the desktop; the image stays.
    if (arrived) {
      settings::HandToWallpaperSetter(ctx.platform, session.DownloadedFile);
    }
  }
  session.AutoWallpaperPass.clear();
}

void RefreshTimer::Tick() {
  // Ticks during a wait or a running refresh are dropped, not counted. The flag stops a second
  // refresh from starting inside the first if a tick arrives while it runs.
  if (platform::WaitGuard::Active() || refreshing_) return;
  ++count_;
  if (count_ < kTicksPerRefresh) return;
  refreshing_ = true;
  actions_.RefreshConditions();
  refreshing_ = false;
  // Reset after the refresh, so a full kTicksPerRefresh ticks must pass from its end before the
  // next.
  count_ = 0;
}

}  // namespace zephlow::conditions
