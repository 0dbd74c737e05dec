// The notification area as the conditions see it: every record goes on to
// the real one with its tip's temperature in the chosen units. The record
// itself keeps the tip as the parse wrote it.
#pragma once

#include <functional>
#include <string>

#include "platform/notify_icon.h"
#include "units/units.h"

namespace zephlow::shell {

class UnitsNotifyArea : public platform::NotifyArea {
 public:
  // `temperature` gives the temperature label's written text, which the
  // tip's first five characters come from.
  UnitsNotifyArea(platform::NotifyArea& area,
                  std::function<std::string()> temperature);

  void SetUnitSystem(units::UnitSystem system) { system_ = system; }
  units::UnitSystem unit_system() const { return system_; }

  bool Shell_NotifyIconA(platform::NotifyMessage message,
                         const platform::TrayIconData& record) override;
  bool Available() const override { return area_.Available(); }
  void SetCallback(std::function<void(int code)> callback) override {
    area_.SetCallback(std::move(callback));
  }
  void SetMenu(QMenu* menu) override { area_.SetMenu(menu); }
  bool StatusNotifierHost() const override {
    return area_.StatusNotifierHost();
  }
  void SetOverlay(const platform::TrayOverlay& overlay) override {
    area_.SetOverlay(overlay);
  }

 private:
  platform::NotifyArea& area_;
  std::function<std::string()> temperature_;
  units::UnitSystem system_ = units::UnitSystem::kUs;
};

}  // namespace zephlow::shell
