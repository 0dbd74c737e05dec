// The shared state of one run. Owned by the app object and handed by
// reference to the procedures that read or write it; a test builds its own.
#pragma once

#include <string>

namespace zephlow::settings {

struct Session {
  // Location state.
  std::string SelectedRegion;  // "AL", "Canada (O)", "." after a zip, or ""
  std::string SelectedCity;    // catalogue text ("_" for blanks) or zip code
  std::string ZipQuery;        // "" or the zip code
  std::string StationCode;     // five digits, "n/a" or ""

  // Companion exchange.
  std::string FetchStatus;     // "N", "Y", "C", "X" or ""
  std::string DownloadedFile;  // local name in the work directory
  bool FileHasData = false;

  std::string CountyName;
  int PresetCount = 0;
  std::string AutoWallpaperChoice;
  std::string AutoWallpaperPass;  // "Y" while an image is fetched for the desktop

  // The place text of the last parsed conditions page (kept for the presets).
  std::string PagePlaceText;
};

}  // namespace zephlow::settings
