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

// Leaves DownloadedFile naming the image's local file; whether the companion
// fetched it is not reported (a missing or empty file is the only sign).
// `repaint_window` repaints the image's window at each poll; it is not
// called while AutoWallpaperPass is "Y" (the desktop fetch touches no
// window). Returns how the wait ended, for callers that care.
settings::WaitResult FetchImage(settings::Context& ctx, ImageKind kind,
                                const std::function<void()>& repaint_window);

}  // namespace zephlow::images
