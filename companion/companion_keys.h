// The companion's own [Companion] settings in "Zephlow.ini". All are
// optional and only the companion reads them; Zephlow never writes them.
#pragma once

namespace zephlow::companion {

inline constexpr char kSectionCompanion[] = "Companion";
// A command that sets the wallpaper instead of the desktop's own tool:
// words split at blanks ("..." groups), "%f" replaced by the image's path,
// which is appended when no word is "%f". Run without a shell.
inline constexpr char kKeyWallpaperCommand[] = "WallpaperCommand";
// Whole seconds; lowers the download time limit (a value above the limit,
// zero or text is ignored). The tests use it to time out in seconds.
inline constexpr char kKeyTimeLimitSeconds[] = "TimeLimitSeconds";
// Whole seconds; lowers the bound of a wait for the settings-file lock
// (the same rules). The tests use it.
inline constexpr char kKeyLockWaitSeconds[] = "LockWaitSeconds";

}  // namespace zephlow::companion
