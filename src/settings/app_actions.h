// What the lower floors may ask of the application without depending on it.
// The app object in shell/ implements it; tests fake it.
#pragma once

#include <string>

namespace zephlow::settings {

class AppActions {
 public:
  virtual ~AppActions() = default;
  // The one road to the current conditions (request, parse, indices,
  // automatic wallpaper).
  virtual void RefreshConditions() = 0;
  // Shows the location chooser (built afresh if not open).
  virtual void ShowLocationDialog() = 0;
  // State normal, then shown. Loads the main window again if it was unloaded.
  virtual void RestoreMainWindow() = 0;
  // State minimised, which hides the main window to the tray.
  virtual void MinimizeMainWindow() = 0;
  virtual void RepaintMainWindow() = 0;
  virtual std::string MainWindowCaption() const = 0;
  // Run at the end of every conditions parse; adds the current location to
  // the Get Stats presets when the download succeeded.
  virtual void SavePresetLocation() = 0;
};

}  // namespace zephlow::settings
