// RequestConditions: the request handed to the companion, and the wait.

#include "conditions/request_conditions.h"

#include "conditions/condition_icons.h"
#include "conditions/work_files.h"
#include "locations/station_codes.h"
#include "platform/file_ops.h"
#include "settings/hosts.h"
#include "settings/keys.h"

namespace zephlow::conditions {
namespace {

constexpr char kGettingStatus[] = "...getting latest weather stats...";
constexpr char kIdleStatus[] = "Thank you for using Zephlow...";
constexpr char kNoRegionMessage[] =
    "Please select your location for weather conditions.";
constexpr char kNoCityMessage[] =
    "You haven't selected a city location for weather conditions.";

// Asks for a location; true when one is set.
bool HaveLocation(settings::Context& ctx) {
  const char* missing = nullptr;
  if (ctx.session.SelectedRegion.empty()) {
    missing = kNoRegionMessage;
  } else if (ctx.session.SelectedCity.empty()) {
    missing = kNoCityMessage;
  }
  if (missing == nullptr) return true;
  ctx.platform.messages.Show(missing, platform::MessageIcon::kInformation);
  ctx.actions.ShowLocationDialog();
  return false;
}

}  // namespace

void RequestConditions(settings::Context& ctx, ConditionsView& view,
                       platform::TrayContext& tray,
                       const ConditionIcons& icons) {
  settings::Session& session = ctx.session;
  platform::Platform& platform = ctx.platform;

  session.FetchStatus.clear();
  view.SetStatusLine(kGettingStatus);
  if (HaveLocation(ctx)) {
    ShowConditionIcon("network", tray, icons);
    const bool marked = settings::MarkDownloadPending();
    platform.cursor.SetHourglass();

    const RequestForm form = ChooseRequestForm(session);
    if (form == RequestForm::kForeign) {
      locations::LookupStationCode(session);
      session.SelectedCity = session.StationCode;
    }
    const settings::Request request = BuildConditionsRequest(
        form, session, settings::ReadHosts().ConditionsHost);
    session.DownloadedFile = request.local_file;
    settings::WriteConditionsRequest(request);

    // The companion serves a request file whenever one is there; one left
    // behind by an image or cam wait would be fetched instead of this page.
    platform::DeleteFile(WorkFilePath(platform, settings::kRequestFile));
    const settings::WaitResult wait = settings::StartCompanionAndWait(
        marked, settings::ConditionsWait(), platform,
        [&view] { view.Repaint(); });
    session.FetchStatus = wait.last_status;
  }
  view.SetStatusLine(kIdleStatus);
  platform.cursor.SetDefault();
}

}  // namespace zephlow::conditions
