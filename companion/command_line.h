// The companion's command line: nothing (one download), one image path
// (set the wallpaper), --almanac and its four values, --help or --version;
// --verbose with any of them.
#pragma once

#include <string>
#include <vector>

#include "companion/almanac/almanac_line.h"

namespace zephlow::companion {

enum class Mode {
  kDownload,
  kWallpaper,
  kAlmanac,
  kHelp,
  kVersion,
  kUsageError
};

struct CommandLine {
  Mode mode = Mode::kDownload;
  std::string image_path;           // kWallpaper
  almanac::AlmanacRequest almanac;  // kAlmanac
  std::string error;                // kUsageError
  bool verbose = false;             // --verbose: problems on standard error
};

// `arguments` without the program's name. "--" ends the options, so an
// image whose name starts with "-" can be passed after it. "--almanac"
// takes the next four arguments as its values (a west longitude or an
// offset starts with "-") and goes with no image.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

std::string HelpText();
std::string VersionText();

}  // namespace zephlow::companion
