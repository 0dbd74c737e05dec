#include "locations/presets.h"

#include "locations/preset_caption.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::locations {
namespace {

std::string ReadPreset(platform::UserStore& store, int index) {
  return store.Get(settings::kAppName, settings::kSectionLocations,
                   PresetKey(index));
}

}  // namespace

std::string PresetKey(int index) {
  return settings::kKeyPresetPrefix + std::to_string(index);
}

void LoadPresetLocations(settings::Session& session, platform::UserStore& store,
                         PresetMenuView& menu) {
  int filled = 0;
  while (filled < kPresetSlots) {
    const std::string caption = ReadPreset(store, filled);
    if (caption.size() < 2) break;
    menu.SetCaption(filled, caption);
    menu.SetItemVisible(filled, true);
    ++filled;
  }
  session.PresetCount = filled;
}

void SavePresetLocation(settings::Context& ctx, PresetMenuView& menu) {
  if (platform::ReadIniValue(settings::kSectionSetting,
                             settings::kKeyDownloadRead,
                             settings::kIniFile) != settings::kStatusDone) {
    return;
  }
  platform::UserStore& store = ctx.platform.store;
  for (int i = 0; i < kPresetSlots; ++i) {
    const std::string stored = ReadPreset(store, i);
    const PresetCaption built = BuildPresetCaption(ctx.session);
    // A state without a region code keeps the placeholder: the place is
    // fetched again at the next refresh.
    if (built.zip_region) {
      ctx.session.SelectedRegion =
          built.zip_region->empty() ? kZipRegionPlaceholder : *built.zip_region;
    }
    if (stored == built.caption || stored == built.caption + kForeignSuffix) {
      return;
    }
    if (stored.empty()) {
      store.Save(settings::kAppName, settings::kSectionLocations, PresetKey(i),
                 built.caption);
      menu.SetCaption(i, built.caption);
      menu.SetItemVisible(i, true);
      return;
    }
  }
  ctx.platform.messages.Show(kStoreFullMessage,
                             platform::MessageIcon::kInformation);
}

std::optional<int> ShownPresetIndex(const settings::Session& session,
                                    const PresetMenuView& menu) {
  if (platform::ReadIniValue(settings::kSectionSetting,
                             settings::kKeyDownloadRead,
                             settings::kIniFile) != settings::kStatusDone) {
    return std::nullopt;
  }
  const std::string caption = BuildPresetCaption(session).caption;
  for (int i = 0; i < kPresetSlots; ++i) {
    if (!menu.ItemVisible(i)) continue;
    const std::string shown = menu.Caption(i);
    if (shown == caption || shown == caption + kForeignSuffix) return i;
  }
  return std::nullopt;
}

void SelectPresetLocation(int index, settings::Context& ctx,
                          const PresetMenuView& menu) {
  if (index < 0 || index >= kPresetSlots) return;
  const std::string caption = menu.Caption(index);
  if (caption == kNoneSelected) {
    ctx.platform.messages.Show(kChooseLocationMessage,
                               platform::MessageIcon::kInformation);
    return;
  }
  RecalledLocation location = RecallPresetCaption(caption);
  ctx.session.ZipQuery = std::move(location.ZipQuery);
  ctx.session.SelectedCity = std::move(location.SelectedCity);
  ctx.session.SelectedRegion = std::move(location.SelectedRegion);
  ctx.actions.RefreshConditions();
}

void ClearPresetLocations(settings::Context& ctx, PresetMenuView& menu) {
  if (ReadPreset(ctx.platform.store, 0).size() > 1) {
    ctx.platform.store.DeleteSection(settings::kAppName,
                                     settings::kSectionLocations);
  }
  // The blank caption has one character, so a repeated clear stops at the first item already
  // blanked.
  for (int i = 0; i < kPresetSlots; ++i) {
    if (menu.Caption(i).size() < 2) break;
    menu.SetCaption(i, " ");
    menu.SetItemVisible(i, false);
  }
  // Must follow the loop, which has just blanked and hidden item 0.
  menu.SetCaption(0, kNoneSelected);
  menu.SetItemVisible(0, true);
}

}  // namespace zephlow::locations
