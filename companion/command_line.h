// The companion's command line: nothing (one download), one image path
// (set the wallpaper), --help or --version.
#pragma once

#include <string>
#include <vector>

namespace zephlow::companion {

enum class Mode { kDownload, kWallpaper, kHelp, kVersion, kUsageError };

struct CommandLine {
  Mode mode = Mode::kDownload;
  std::string image_path;  // kWallpaper
  std::string error;       // kUsageError
};

// `arguments` without the program's name. "--" ends the options, so an
// image whose name starts with "-" can be passed after it.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string HelpText();
std::string VersionText();

}  // namespace zephlow::companion
