// Every key of the settings file and the per-user store. Nothing else writes
// a key by its literal.
#pragma once

namespace zephlow::settings {

// The settings file, by its bare name; the platform layer resolves it.
inline constexpr char kIniFile[] = "Zephlow.ini";
// The per-user store's application name.
inline constexpr char kAppName[] = "Zephlow";

// [Setting]
inline constexpr char kSectionSetting[] = "Setting";
inline constexpr char kKeyDownloadWrite[] = "Download";  // written "N"
inline constexpr char kKeyDownloadRead[] = "download";   // read; the same key
inline constexpr char kKeyWallpaper[] = "Wallpaper";
inline constexpr char kKeyAutoWallpaper[] = "AutoWallpaper";
inline constexpr char kKeyStartupLoc[] = "Startup_loc";

// [Stuff]: the conditions request for the companion.
inline constexpr char kSectionStuff[] = "Stuff";
inline constexpr char kKeyDom1[] = "dom1";
inline constexpr char kKeyUrl1[] = "url1";
inline constexpr char kKeyInfile[] = "infile";
inline constexpr char kKeyOutfile[] = "outfile";

// [Hosts]: where the data comes from (see hosts.h).
inline constexpr char kSectionHosts[] = "Hosts";

// Settings of Zephlow's own, beyond the original ones, each in a section of
// its own (never [Setting]). A missing key reads as its default.
// [Display] "Units": "US" (the default), "Metric" or "UK".
inline constexpr char kSectionDisplay[] = "Display";
inline constexpr char kKeyUnits[] = "Units";
// [Warnings] "TellMe": "1" while new warnings for the place are told.
inline constexpr char kSectionWarnings[] = "Warnings";
inline constexpr char kKeyTellMe[] = "TellMe";
// [Startup] "LastPlace": "1" to start with the most recent Get Stats place
// when no start-up location is chosen; a new settings file gets "1".
inline constexpr char kSectionStartup[] = "Startup";
inline constexpr char kKeyLastPlace[] = "LastPlace";
// [Window] "Left", "Top": where the main window last stood (its frame's
// top-left corner, twips from the top-left of the desktop).
inline constexpr char kSectionWindow[] = "Window";
inline constexpr char kKeyWindowLeft[] = "Left";
inline constexpr char kKeyWindowTop[] = "Top";
// [Companion] "BridgeClock": an ISO 8601 UTC time that the companion's
// bridge takes as now, for tests replaying recorded answers. The Days Ahead
// chart takes it as now too, so it shows the replayed days' own hours.
inline constexpr char kSectionCompanion[] = "Companion";
inline constexpr char kKeyBridgeClock[] = "BridgeClock";

// Per-user store, section "Locations": "loc0" .. "loc20" and "County".
inline constexpr char kSectionLocations[] = "Locations";
inline constexpr char kKeyPresetPrefix[] = "loc";
inline constexpr char kKeyCounty[] = "County";

// Status letters the companion writes to [Setting] "download".
inline constexpr char kStatusPending[] = "N";
inline constexpr char kStatusDone[] = "Y";
inline constexpr char kStatusNotConnected[] = "C";
inline constexpr char kStatusError[] = "X";

// Files in the work directory.
inline constexpr char kRequestFile[] = "urlg.dat";
inline constexpr char kCompanionProgram[] = "ZFETCH1.scr";

}  // namespace zephlow::settings
