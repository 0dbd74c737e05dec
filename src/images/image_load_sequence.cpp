/*
 * Takes an image window from opening to finished picture through the ImageWindowView interface.
 * RunImageLoadSequence shows the window, runs the caller's download, then leaves loading and
 * disposal of the file to ShowDownloadedPicture. The download hands over its result through
 * ctx.session.DownloadedFile, not a return value. ApplyImageResizeRule stands apart from that
 * sequence and runs on the window's size changes, including those the maximise causes.
 */
#include "images/image_load_sequence.h"

#include <QImage>

#include "images/image_download.h"
#include "platform/file_ops.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::images {
namespace {

constexpr char kWallpaperYes[] = "Y";

// The steps after the download that can fail; false sends the caller down
// the failure path.
bool ShowDownloadedPicture(settings::Context& ctx, ImageKind kind,
                           ImageWindowView& view) {
  const ImageWindowDesign& design = DesignOf(kind);
  platform::Platform& platform = ctx.platform;
  const std::string& file = ctx.session.DownloadedFile;

  if (design.hides_label_before_maximizing) {
    view.HideWaitLabel();
    view.Maximize();
    view.RepaintImageBox();
  } else {
    view.Maximize();
    view.HideWaitLabel();
  }

  QImage picture;
  if (file.empty() ||
      !platform.pictures.Load(WorkPath(platform, file), &picture)) {
    return false;
  }
  view.SetPicture(picture);
  // Measured after Maximize, so the figures fit the enlarged window. The resize rule may already
  // have sized the box during the maximise; for kRadar this replaces its width of window less 10
  // twips with window less 1.
  const BoxSize size =
      AfterLoadBoxSize(kind, view.WindowWidth(), view.WindowHeight());
  view.SetImageBoxSize(size.width, size.height);
  view.SetCaption(design.shown_caption);

  if (platform::ReadIniValue(settings::kSectionSetting, settings::kKeyWallpaper,
                             settings::kIniFile) == kWallpaperYes) {
    settings::HandToWallpaperSetter(platform, file);
    return true;
  }
  // The picture is in memory by now, so the file can go. A delete that fails returns false and
  // takes the failure path, even with the picture on screen.
  return platform::DeleteFile(WorkPath(platform, file));
}

}  // namespace

ImageLoadOutcome RunImageLoadSequence(settings::Context& ctx, ImageKind kind,
                                      ImageWindowView& view,
                                      const std::function<void()>& download) {
  const ImageWindowDesign& design = DesignOf(kind);
  platform::Platform& platform = ctx.platform;

  platform.cursor.SetHourglass();
  view.SetCaption(design.loading_caption);
  // Top-left corner at the centre of the screen.
  view.MoveWindow(view.ScreenWidth() / 2, view.ScreenHeight() / 2);
  view.MoveImageBox(0, 0);
  view.ShowWindow();
  // An empty function skips the download, and the sequence goes on with the file DownloadedFile
  // already names.
  if (download) download();

  if (ShowDownloadedPicture(ctx, kind, view)) {
    platform.cursor.SetDefault();
    return ImageLoadOutcome::kShown;
  }

  // Failure path: the window stays as far as it got until the user closes it.
  platform.messages.Show(design.failure_message,
                         platform::MessageIcon::kInformation);
  const std::string& file = ctx.session.DownloadedFile;
  if (!file.empty()) {
    settings::CheckFileHasData(ctx.session, platform, file);
    // FileHasData was refreshed just above, so a delete is tried only when the check found data.
    if (ctx.session.FileHasData) platform::DeleteFile(WorkPath(platform, file));
  }
  platform.cursor.SetDefault();
  return ImageLoadOutcome::kFailed;
}

void ApplyImageResizeRule(ImageKind kind, ImageWindowView& view) {
  if (view.IsMinimized()) return;
  const BoxSize size =
      ResizedBoxSize(kind, view.WindowWidth(), view.WindowHeight());
  view.SetImageBoxSize(size.width, size.height);
  view.SetStretch(true);
  view.RepaintImageBox();
}

}  // namespace zephlow::images
