// The tray icon doubles as a sky picture: "network" while a request runs,
// then the picture of the parsed sky. The eleven pictures are SVGs compiled
// into the program, rendered once at their icon sizes and colour depths.
#pragma once

#include <QIcon>
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/notify_icon.h"
#include "platform/tray_context.h"

namespace zephlow::conditions {

struct ConditionPicture {
  const char* key;
  const char* picture_box;  // the holder's name on the main window
  const char* resource;     // the SVG in the resources
  // Sizes in pixels (0 ends the list) and colours: 16 or 256.
  std::array<int, 3> sizes;
  int colours;
};

// The ten sky pictures and "network", in the order the keys are tried.
const std::array<ConditionPicture, 11>& ConditionPictures();

class ConditionIcons {
 public:
  // Renders the pictures and registers them; "reset" stands for
  // `program_icon`, the main window's own icon. Needs a QGuiApplication.
  explicit ConditionIcons(platform::IconHandle program_icon);

  // The handle for `key`, compared exactly ("Sun" is not "sun"); nothing
  // for a key that is not in the table.
  std::optional<platform::IconHandle> Handle(std::string_view key) const;

  // The rendered picture of a table key (an empty icon for others).
  QIcon Icon(std::string_view key) const;

 private:
  platform::IconHandle program_icon_;
  std::array<platform::IconHandle, 11> handles_{};
};

// One picture rendered from its SVG: `size` pixels square, reduced to a
// 16- or 256-colour palette with a one-bit mask, as icon resources are.
QImage RenderConditionPicture(const ConditionPicture& picture, int size);

// Puts the key's picture into the icon record and sends the record again
// (the tip goes along unchanged). A key that is not in the table changes
// nothing.
void ShowConditionIcon(const std::string& key, platform::TrayContext& tray,
                       const ConditionIcons& icons);

}  // namespace zephlow::conditions
