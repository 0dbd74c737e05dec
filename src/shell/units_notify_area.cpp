/*
 * Passes tray records on to the wrapped area, rewriting the tip on the way when units other than
 * US are chosen. The wrapped area is held by reference and must outlive this object.
 */
#include "shell/units_notify_area.h"

#include <utility>

#include "units/shown_texts.h"

namespace zephlow::shell {

UnitsNotifyArea::UnitsNotifyArea(platform::NotifyArea& area,
                                 std::function<std::string()> temperature)
    : area_(area), temperature_(std::move(temperature)) {}

bool UnitsNotifyArea::Shell_NotifyIconA(platform::NotifyMessage message,
                                        const platform::TrayIconData& record) {
  if (system_ == units::UnitSystem::kUs || !(record.uFlags & platform::kNifTip))
    return area_.Shell_NotifyIconA(message, record);
  // The caller's record is const and keeps its original tip, so a later change of units converts
  // from that text again.
  platform::TrayIconData shown = record;
  platform::SetTipText(
      shown,
      units::ShownTip(platform::TipText(record),
                      temperature_ ? temperature_() : std::string(), system_));
  return area_.Shell_NotifyIconA(message, shown);
}

}  // namespace zephlow::shell
