// The download procedure shared by FetchInfraredImage, FetchRadarImage and
// FetchTopoRadarImage: request file, companion, the image wait, clean-up.
#pragma once

#include <functional>
#include <string>

#include "images/image_sources.h"
#include "settings/context.h"

namespace zephlow::images {

// A file of the work directory by its plain name.
std::string WorkPath(const platform::Platform& platform,
                     const std::string& name);

// Leaves DownloadedFile naming the image's local file. An earlier file of
// that name is removed before the request, so a missing or empty file after
// the wait means this download failed. `repaint_window` repaints the
// image's window at each poll; it is not called while AutoWallpaperPass is
// "Y" (the desktop fetch touches no window). Returns how the wait ended.
settings::WaitResult FetchImage(settings::Context& ctx, ImageKind kind,
                                const std::function<void()>& repaint_window);

// The companion's last answer was "Y" (also on the read past the limit)
// and DownloadedFile holds data. Sets FileHasData.
bool DownloadSucceeded(settings::Context& ctx,
                       const settings::WaitResult& result);

}  // namespace zephlow::images
