// The preferences dialog's logic: the lists it shows and the three settings
// its choices write. Every choice goes to "Zephlow.ini" the moment it is
// made; the dialog keeps nothing of its own, so the window over this is thin.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "locations/preset_menu_view.h"

namespace zephlow::dialogs {

// The text both lists show before anything is picked.
inline constexpr char kClickForList[] = "Click here for list ->";
inline constexpr char kNoneEntry[] = "None";

inline constexpr char kInfraredEntry[] = "US Infrared Satellite Image";
inline constexpr char kRadarEntry[] = "US Radar Image";
inline constexpr char kTopoRadarEntry[] = "US Radar with Topography Image";

// Combo1's items, in order.
std::vector<std::string> WallpaperListItems();

// The "AutoWallpaper" code of a wallpaper list text: "USI", "USR", "USRT",
// and "N" for "None" or any other text.
std::string AutoWallpaperCode(const std::string& list_text);

// The list text of a stored code; nothing for "N", empty or unknown values
// (the list then keeps its prompt).
std::optional<std::string> WallpaperListText(const std::string& code);

// cbo_startup's items: the captions of Get Stats items 0 to
// preset_count - 1, in menu order, then "None".
std::vector<std::string> StartupListItems(int preset_count,
                                          const locations::PresetMenuView& menu);

// What a start-up pick writes to "Startup_loc": empty for the prompt or
// "None"; else the index of the first Get Stats item, 0 to preset_count
// (that bound included), whose caption equals the pick exactly, as decimal
// text. A pick no item carries any more (the menu changed while the dialog
// was open) also gives the empty value: no start-up location rather than a
// stale one.
std::string StartupLocValue(const std::string& chosen, int preset_count,
                            const locations::PresetMenuView& menu);

// What the dialog shows after its load sequence.
struct PreferencesLoad {
  bool wallpaper_yes = false;
  std::vector<std::string> wallpaper_items;
  std::string wallpaper_text;
  std::vector<std::string> startup_items;
  std::string startup_text;
};

// The load sequence. Reads "Wallpaper" and "AutoWallpaper"; the option
// button it selects counts as a choice, so "Wallpaper" is written back as
// "Y" or "N". "AutoWallpaper" is only shown, never written here.
PreferencesLoad LoadPreferences(int preset_count,
                                const locations::PresetMenuView& menu);

// The choice handlers: each writes its setting at once.
void ChooseWallpaperHandOff(bool yes);
void ChooseAutoWallpaper(const std::string& list_text);
void ChooseStartupLocation(const std::string& chosen, int preset_count,
                           const locations::PresetMenuView& menu);

// Beyond the design, in sections of Zephlow's own (settings/keys.h).
// "Start with the last place I chose": [Startup] "LastPlace".
bool ReadStartWithLastPlace();
void ChooseStartWithLastPlace(bool on);
// "Tell me about new warnings for my place": [Warnings] "TellMe".
bool ReadTellMe();
void ChooseTellMe(bool on);

}  // namespace zephlow::dialogs
