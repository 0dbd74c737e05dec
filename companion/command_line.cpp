/*
 * Sorts the arguments in one pass into options, almanac values and operands, then settles the mode
 * from what was collected. Help, version and a usage error found on the way end the pass at once,
 * so the first of them wins. The rules on how many images may be given, and on images beside
 * --almanac, wait until the loop is over and so do not depend on the order of the arguments. The
 * help and version functions only build text.
 */
#include "companion/command_line.h"

#include <curl/curl.h>

#include "companion/download/curl_version_line.h"

namespace zephlow::companion {
namespace {

CommandLine UsageError(std::string error) {
  // Starts from a fresh CommandLine, so nothing read before the error is carried over, --verbose
  // included.
  CommandLine line;
  line.mode = Mode::kUsageError;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
  CommandLine line;
  std::vector<std::string> operands;
  bool options_done = false;
  bool almanac = false;
  std::vector<std::string> almanac_values;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The empty test must come before front(), which is undefined on an empty string. An empty
    // argument and a lone "-" count as operands.
    if (options_done || argument.empty() || argument.front() != '-' ||
        argument == "-") {
      operands.push_back(argument);
    } else if (argument == "--") {
      options_done = true;
    } else if (argument == "--help" || argument == "-h") {
      line.mode = Mode::kHelp;
      return line;
    } else if (argument == "--version") {
      line.mode = Mode::kVersion;
      return line;
    } else if (argument == "--verbose" || argument == "-v") {
      line.verbose = true;
    } else if (argument == "--almanac") {
      if (almanac) return UsageError("--almanac given twice");
      almanac = true;
      // Values are taken unread, even ones that look like options. With --almanac at index 0 and
      // four values behind it, i goes from 0 to 4 here and the outer loop moves on to 5. Fewer
      // values are handed on as they are.
      for (; almanac_values.size() < 4 && i + 1 < arguments.size(); ++i) {
        almanac_values.push_back(arguments[i + 1]);
      }
    } else {
      return UsageError("unknown option '" + argument + "'");
    }
  }
  if (almanac) {
    if (!operands.empty()) return UsageError("--almanac takes no image");
    std::string error;
    const auto request = almanac::ParseAlmanacRequest(almanac_values, &error);
    if (!request) return UsageError(error);
    line.mode = Mode::kAlmanac;
    line.almanac = *request;
    return line;
  }
  if (operands.size() > 1) return UsageError("more than one image given");
  // With no operand the mode stays kDownload, the default.
  if (operands.size() == 1) {
    line.mode = Mode::kWallpaper;
    line.image_path = operands.front();
  }
  return line;
}

// The options and the order of the almanac values are spelled out by hand here, so a change in
// ParseCommandLine needs one here too.
std::string HelpText() {
  return "Usage: ZFETCH1.scr [--verbose]\n"
         "       ZFETCH1.scr [--verbose] [--] IMAGE\n"
         "       ZFETCH1.scr --almanac LAT LON YYYY-MM-DD OFFSET_HOURS\n"
         "Zephlow's companion: does every download of Zephlow and sets the\n"
         "desktop wallpaper.\n"
         "\n"
         "With no argument it fetches one file: the request is the four lines\n"
         "of \"urlg.dat\" in the current directory (host, path, remote file,\n"
         "local file), or else the [Stuff] keys dom1, url1, infile and outfile\n"
         "of Zephlow.ini. The file is stored in the current directory and\n"
         "[Setting] Download is set to Y (done), C (not connected) or X\n"
         "(error).\n"
         "\n"
         "A host under bridge.invalid (Zephlow's default hosts:\n"
         "conditions.bridge.invalid, forecast.bridge.invalid,\n"
         "infrared.bridge.invalid, radar.bridge.invalid, cams.bridge.invalid)\n"
         "is not downloaded: the companion answers it itself from\n"
         "api.weather.gov, aviationweather.gov, Open-Meteo, NESDIS STAR's GOES\n"
         "imagery and the weather service's radar mosaics, whose addresses the\n"
         "[Sources] section of Zephlow.ini may change.\n"
         "\n"
         "With IMAGE it puts a copy of that image on the desktop, using the\n"
         "desktop's own tool or the command in [Companion] WallpaperCommand.\n"
         "The copy is kept in $XDG_DATA_HOME/zephlow/wallpaper.\n"
         "\n"
         "With --almanac it prints sunrise, sunset, moonrise, moonset (local\n"
         "24-hour times, - where the event does not happen that day) and the\n"
         "moon's phase for the local day YYYY-MM-DD at LAT, LON (decimal\n"
         "degrees, south and west negative) on a clock OFFSET_HOURS from UTC.\n"
         "\n"
         "  -v, --verbose  also tell a failure on standard error (as does\n"
         "                 ZEPHLOW_COMPANION_VERBOSE=1 in the environment)\n"
         "  -h, --help     show this help and exit\n"
         "      --version  show the version and exit\n"
         "\n"
         "Each run adds a line to $XDG_CACHE_HOME/zephlow/companion.log, which\n"
         "says what was fetched or why not.\n";
}

std::string VersionText() {
  // CURLVERSION_NOW is the version of the headers; the library loaded at run time may be older,
  // which CurlVersionLine allows for.
  return std::string("ZFETCH1.scr (Zephlow) ") + ZEPHLOW_VERSION_TEXT +
         "\n" + CurlVersionLine(*curl_version_info(CURLVERSION_NOW)) + "\n";
}

}  // namespace zephlow::companion
