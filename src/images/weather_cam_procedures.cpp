/*
 * Runs one weather cam choice from list pick to picture. HandleCamChoice checks the pick, has
 * FetchCamImage download the file, then lets ShowCamPicture load it and hand it on or delete it.
 * The steps share the file name through ctx.session.DownloadedFile, which FetchCamImage sets
 * before the companion starts.
 */
#include "images/weather_cam_procedures.h"

#include <QImage>

#include "images/cam_table.h"
#include "images/image_download.h"
#include "platform/file_ops.h"
#include "platform/private_profile.h"
#include "settings/hosts.h"
#include "settings/keys.h"

namespace zephlow::images {
namespace {

constexpr char kWallpaperYes[] = "Y";

// Where the wait label stands while a cam downloads (twips).
constexpr int kWaitLabelLeft = 0;
constexpr int kWaitLabelTop = 990;
// The label covers 990 to 2670 twips from the top.
constexpr int kWaitLabelHeight = 1680;

bool ShowCamPicture(settings::Context& ctx, WeatherCamView& view) {
  platform::Platform& platform = ctx.platform;
  const std::string& file = ctx.session.DownloadedFile;
  QImage picture;
  if (!platform.pictures.Load(WorkPath(platform, file), &picture)) {
    return false;
  }
  view.SetPicture(picture);
  // Only the width follows the window; the height is not set here.
  view.SetImageBoxWidth(view.WindowWidth());

  if (platform::ReadIniValue(settings::kSectionSetting, settings::kKeyWallpaper,
                             settings::kIniFile) == kWallpaperYes) {
    settings::HandToWallpaperSetter(platform, file);
    return true;
  }
  return platform::DeleteFile(WorkPath(platform, file));
}

}  // namespace

bool FetchCamImage(settings::Context& ctx, WeatherCamView& view) {
  platform::Platform& platform = ctx.platform;
  view.HideChooser();
  view.ShowWaitLabel(kWaitLabelLeft, kWaitLabelTop, kWaitLabelHeight);
  view.SetCaption(kCamRetrievingCaption);

  const int row = FindCamRow(view.CamListText());
  // Row 0 means the list text matches no cam. Leaving here keeps DownloadedFile and the request
  // file as they were.
  if (row == 0) return false;  // only list picks get here
  const CamRow& cam = CamAt(row);
  view.SetCaption(cam.caption);
  view.SetDescription(cam.description);

  platform.cursor.SetHourglass();
  settings::MarkDownloadPending();
  ctx.session.DownloadedFile = cam.file;
  // A picture left from an earlier showing would otherwise show as the
  // latest one when this download fails.
  platform::DeleteFile(WorkPath(platform, cam.file));
  // The pending mark, the removal of the old file and this request all come before StartCompanion,
  // so the companion finds its request in place and a file seen later comes from this run.
  settings::WriteRequestFile(
      CamRequest(row, settings::ReadCamHost(row, cam.default_host)),
      platform.work_dir);
  settings::StartCompanion(platform);  // a failure shows as a time-out

  const settings::WaitResult result = settings::WaitForCompanion(
      settings::CamWait(), platform, [&view] { view.Repaint(); });
  // Stored before the outcome is tested, so a failed wait leaves its last status in the session
  // too.
  ctx.session.FetchStatus = result.last_status;
  // This exit leaves the hourglass on; HandleCamChoice restores the pointer on both of its later
  // paths.
  if (result.outcome != settings::WaitOutcome::kDone) return false;

  ctx.actions.MinimizeMainWindow();
  platform::DeleteFile(WorkPath(platform, settings::kRequestFile));
  platform.cursor.SetDefault();
  return true;
}

CamChoiceOutcome HandleCamChoice(settings::Context& ctx,
                                 WeatherCamView& view) {
  // Tested before anything changes, so text that names no cam leaves the pointer and the window
  // untouched.
  if (FindCamRow(view.CamListText()) == 0) return CamChoiceOutcome::kIgnored;
  platform::Platform& platform = ctx.platform;
  platform.cursor.SetHourglass();
  view.Repaint();
  view.MoveImageBox(0, 0);

  // The result is not needed: the earlier file was removed, so a download that brought nothing
  // shows up as a failed load in ShowCamPicture.
  FetchCamImage(ctx, view);
  view.HideWaitLabel();
  view.ShowDescription();

  if (ShowCamPicture(ctx, view)) {
    platform.cursor.SetDefault();
    return CamChoiceOutcome::kShown;
  }

  platform.messages.Show(kCamFailureMessage,
                         platform::MessageIcon::kInformation);
  platform::DeleteFile(WorkPath(platform, ctx.session.DownloadedFile));
  platform.cursor.SetDefault();
  // Closing comes last because it may end the view's life; nothing touches the view afterwards.
  view.Close();
  return CamChoiceOutcome::kFailed;
}

}  // namespace zephlow::images
