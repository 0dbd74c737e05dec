#include "images/image_download.h"

#include "platform/file_ops.h"
#include "settings/keys.h"

namespace zephlow::images {
namespace {

// AutoWallpaperPass while the refresh cycle fetches an image for the desktop.
constexpr char kWallpaperPassActive[] = "Y";

}  // namespace

std::string WorkPath(const platform::Platform& platform,
                     const std::string& name) {
  if (platform.work_dir.empty()) return name;
  if (platform.work_dir.back() == '/') return platform.work_dir + name;
  return platform.work_dir + "/" + name;
}

settings::WaitResult FetchImage(settings::Context& ctx, ImageKind kind,
                                const std::function<void()>& repaint_window) {
  platform::Platform& platform = ctx.platform;
  platform.cursor.SetHourglass();
  settings::MarkDownloadPending();
  const settings::Request request = ImageRequest(kind, settings::ReadHosts());
  ctx.session.DownloadedFile = request.local_file;
  // A copy left from an earlier showing (kept as wallpaper) would otherwise
  // show as the latest image when this download fails.
  platform::DeleteFile(WorkPath(platform, request.local_file));
  settings::WriteRequestFile(request, platform.work_dir);
  settings::StartCompanion(platform);  // a failure shows as a time-out

  const settings::WaitResult result = settings::WaitForCompanion(
      settings::ImageWait(), platform, [&ctx, &repaint_window] {
        if (ctx.session.AutoWallpaperPass != kWallpaperPassActive &&
            repaint_window) {
          repaint_window();
        }
      });
  ctx.session.FetchStatus = result.last_status;

  platform::DeleteFile(WorkPath(platform, settings::kRequestFile));
  platform.cursor.SetDefault();
  return result;
}

bool DownloadSucceeded(settings::Context& ctx,
                       const settings::WaitResult& result) {
  if (result.last_status != settings::kStatusDone) return false;
  settings::CheckFileHasData(ctx.session, ctx.platform,
                             ctx.session.DownloadedFile);
  return ctx.session.FileHasData;
}

}  // namespace zephlow::images
