// The companion's wallpaper run: "ZFETCH1.scr <image>" puts the image on
// the desktop. No status is written; the exit status tells.
#pragma once

#include <string>

namespace zephlow::companion {

// `image_argument` is taken relative to the current directory and must
// name an existing regular file. It is copied into WallpaperCopyDir()
// (wallpaper_copy.h) and the copy goes on the desktop; once that worked the
// earlier copy is removed, and when it failed the new one. The command
// comes from [Companion]
// "WallpaperCommand" when set, else from XDG_CURRENT_DESKTOP (the desktop's
// own tool when present on PATH, else feh or xwallpaper). Returns 0 when
// every needed command succeeded, 1 otherwise. Why it failed goes to the
// log, and with `verbose` to standard error too.
int RunWallpaper(const std::string& image_argument, bool verbose);

}  // namespace zephlow::companion
