/*
 * Translates between what the preferences lists show and what the ini file stores, and reads and
 * writes the settings. One table of text and code pairs serves both directions for the wallpaper
 * list, while a start-up pick is looked up by caption in the menu and stored as an index.
 * LoadPreferences gathers the state the dialog opens with, and the choose functions write one
 * value each, so there is no save step and nothing to undo on cancel.
 */
#include "dialogs/preferences.h"

#include <algorithm>

#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::dialogs {
namespace {

struct WallpaperRow {
  const char* text;
  const char* code;
};

// The order is the list's order. A new entry here appears in the list and is translated both ways
// without further code.
constexpr WallpaperRow kWallpaperRows[] = {
    {kInfraredEntry, "USI"},
    {kRadarEntry, "USR"},
    {kTopoRadarEntry, "USRT"},
};

constexpr char kNoImageCode[] = "N";

void WriteSetting(const char* key, const std::string& value) {
  // A setting that cannot be written is not reported.
  platform::WriteIniValue(settings::kSectionSetting, key, value,
                          settings::kIniFile);
}

// Get Stats items live at 0 .. kPresetSlots - 1; the start-up search runs
// one past the loaded presets, which must not walk off the menu.
int LastSearchedIndex(int preset_count) {
  // A count of 3 gives 3, so indices 0 to 3 are searched; a full menu stops at kPresetSlots - 1,
  // and a negative count still searches index 0.
  return std::clamp(preset_count, 0, locations::kPresetSlots - 1);
}

}  // namespace

std::vector<std::string> WallpaperListItems() {
  std::vector<std::string> items;
  for (const WallpaperRow& row : kWallpaperRows) items.emplace_back(row.text);
  items.emplace_back(kNoneEntry);
  return items;
}

std::string AutoWallpaperCode(const std::string& list_text) {
  for (const WallpaperRow& row : kWallpaperRows) {
    if (list_text == row.text) return row.code;
  }
  return kNoImageCode;
}

std::optional<std::string> WallpaperListText(const std::string& code) {
  for (const WallpaperRow& row : kWallpaperRows) {
    if (code == row.code) return std::string(row.text);
  }
  // "N" has no row in the table, so a stored choice of "None" comes back as the prompt at the next
  // opening.
  return std::nullopt;
}

std::vector<std::string> StartupListItems(
    int preset_count, const locations::PresetMenuView& menu) {
  std::vector<std::string> items;
  const int count = std::clamp(preset_count, 0, locations::kPresetSlots);
  for (int i = 0; i < count; ++i) items.push_back(menu.Caption(i));
  items.emplace_back(kNoneEntry);
  return items;
}

std::string StartupLocValue(const std::string& chosen, int preset_count,
                            const locations::PresetMenuView& menu) {
  // Tested before the search, so a menu item whose caption happens to be "None" is not taken as a
  // location.
  if (chosen == kClickForList || chosen == kNoneEntry) return std::string();
  const int last = LastSearchedIndex(preset_count);
  for (int i = 0; i <= last; ++i) {
    if (menu.Caption(i) == chosen) return std::to_string(i);
  }
  return std::string();
}

PreferencesLoad LoadPreferences(int preset_count,
                                const locations::PresetMenuView& menu) {
  PreferencesLoad load;
  load.wallpaper_items = WallpaperListItems();
  load.wallpaper_text = kClickForList;

  // The comparison is exact: "y" counts as no, and the next step then stores "N" over it.
  load.wallpaper_yes =
      platform::ReadIniValue(settings::kSectionSetting, settings::kKeyWallpaper,
                             settings::kIniFile) == "Y";
  ChooseWallpaperHandOff(load.wallpaper_yes);

  const std::string code = platform::ReadIniValue(
      settings::kSectionSetting, settings::kKeyAutoWallpaper,
      settings::kIniFile);
  if (auto text = WallpaperListText(code)) load.wallpaper_text = *text;

  load.startup_items = StartupListItems(preset_count, menu);
  // The stored location is not read here, so the list opens with the prompt even when one is set.
  load.startup_text = kClickForList;
  return load;
}

void ChooseWallpaperHandOff(bool yes) {
  WriteSetting(settings::kKeyWallpaper, yes ? "Y" : "N");
}

void ChooseAutoWallpaper(const std::string& list_text) {
  WriteSetting(settings::kKeyAutoWallpaper, AutoWallpaperCode(list_text));
}

void ChooseStartupLocation(const std::string& chosen, int preset_count,
                           const locations::PresetMenuView& menu) {
  WriteSetting(settings::kKeyStartupLoc,
               StartupLocValue(chosen, preset_count, menu));
}

bool ReadStartWithLastPlace() {
  // Off for any value but exactly "1".
  return platform::ReadIniValue(settings::kSectionStartup,
                                settings::kKeyLastPlace,
                                settings::kIniFile) == "1";
}

void ChooseStartWithLastPlace(bool on) {
  platform::WriteIniValue(settings::kSectionStartup, settings::kKeyLastPlace,
                          on ? "1" : "0", settings::kIniFile);
}

bool ReadTellMe() {
  return platform::ReadIniValue(settings::kSectionWarnings,
                                settings::kKeyTellMe,
                                settings::kIniFile) == "1";
}

void ChooseTellMe(bool on) {
  platform::WriteIniValue(settings::kSectionWarnings, settings::kKeyTellMe,
                          on ? "1" : "0", settings::kIniFile);
}

}  // namespace zephlow::dialogs
