// The Get Stats menu items (mnuViewstats 0 to 20) as the preset procedures
// and the preferences see them. Form1 implements it; tests fake it.
#pragma once

#include <string>

namespace zephlow::locations {

inline constexpr int kPresetSlots = 21;

class PresetMenuView {
 public:
  virtual ~PresetMenuView() = default;
  virtual std::string Caption(int index) const = 0;
  virtual void SetCaption(int index, const std::string& caption) = 0;
  virtual void SetItemVisible(int index, bool visible) = 0;
  virtual bool ItemVisible(int index) const = 0;
};

}  // namespace zephlow::locations
