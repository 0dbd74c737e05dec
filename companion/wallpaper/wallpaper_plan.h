// Which commands put an image on the desktop, by desktop. Pure: the setter
// (wallpaper_setter.h) finds the programs and runs the commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "companion/wallpaper/process_runner.h"

namespace zephlow::companion {

enum class Desktop { kGnome, kCinnamon, kMate, kXfce, kKde, kOther };

// From XDG_CURRENT_DESKTOP ("ubuntu:GNOME", "X-Cinnamon", "XFCE" ...): the
// first name in the list that we know, compared without letter case.
// GNOME, Unity and Budgie share GNOME's background settings.
Desktop DetectDesktop(std::string_view xdg_current_desktop);

struct WallpaperStep {
  Command command;
  bool optional = false;  // its failure does not fail the whole
};

// The desktop's own commands for `absolute_path`; empty for kXfce (see
// XfceSteps) and kOther.
std::vector<WallpaperStep> DesktopSteps(Desktop desktop,
                                        const std::string& absolute_path);

// xfconf-query's listing of the desktop channel.
Command XfceListCommand();
// One step per monitor: every listed property ending in "/last-image".
// With none listed, the first monitor's property is created.
std::vector<WallpaperStep> XfceSteps(std::string_view property_listing,
                                     const std::string& absolute_path);

// Desktop-neutral setters for other desktops, in order of preference; the
// first one present is used.
std::vector<Command> FallbackCommands(const std::string& absolute_path);

// The [Companion] "WallpaperCommand" setting made into a command: words
// split at blanks, a "..." group is one word; a word "%f" becomes the
// path, which is appended when no word is "%f". Empty when the setting is.
Command CustomCommand(std::string_view setting,
                      const std::string& absolute_path);

// `text` as a GVariant text-format string ('...' with ' and \ escaped), the
// value form gsettings parses.
std::string GVariantString(std::string_view text);

}  // namespace zephlow::companion
