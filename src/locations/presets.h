// The Get Stats presets: captions kept in the per-user store under
// "Locations" "loc0" to "loc20" and shown as the menu items mnuViewstats 0
// to 20. Every successful conditions download adds its location unless its
// caption is already there; choosing an item turns its caption back into
// the location state and refreshes. PresetCount keeps its start-up value.
#pragma once

#include <optional>
#include <string>

#include "locations/preset_menu_view.h"
#include "platform/user_store.h"
#include "settings/context.h"
#include "settings/session.h"

namespace zephlow::locations {

inline constexpr char kStoreFullMessage[] =
    "Sorry, you can only save 20 preset locations. Please use the Clear "
    "option under Get_Stats to clear the locations and start over.";
inline constexpr char kChooseLocationMessage[] =
    "Please select your location (under Options on the menu bar)";

// "loc0" .. "loc20".
std::string PresetKey(int index);

// Start-up: fills items from "loc0" upward until a missing key or a value
// of fewer than 2 characters; PresetCount <- the number filled.
void LoadPresetLocations(settings::Session& session, platform::UserStore& store,
                         PresetMenuView& menu);

// Run at the end of every conditions parse. Unless [Setting] "download" is
// "Y" nothing happens. Otherwise the caption (from session.PagePlaceText in
// the foreign and zip forms) goes into the first empty slot unless a slot
// already holds it; in the zip form SelectedRegion becomes the page's
// region code, or the placeholder "." when its state has none. With all
// 21 slots taken: the full-store message, once.
void SavePresetLocation(settings::Context& ctx, PresetMenuView& menu);

// After a conditions download: the shown Get Stats item that holds the
// place just fetched, as SavePresetLocation leaves the menu; nothing when
// [Setting] "download" is not "Y" or no item holds it.
std::optional<int> ShownPresetIndex(const settings::Session& session,
                                    const PresetMenuView& menu);

// The Click handler of mnuViewstats(index), also run at start-up for the
// "Startup_loc" item. "(none selected)" brings a message and changes
// nothing; any other caption sets ZipQuery, SelectedCity and
// SelectedRegion and ends with ctx.actions.RefreshConditions().
void SelectPresetLocation(int index, settings::Context& ctx,
                          const PresetMenuView& menu);

// "Clear all locations": deletes the store's "Locations" section (the
// forecast's "County" with it) when "loc0" holds more than one character,
// and resets the menu to "(none selected)" either way.
void ClearPresetLocations(settings::Context& ctx, PresetMenuView& menu);

}  // namespace zephlow::locations
