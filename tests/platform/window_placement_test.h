#pragma once

#include <QObject>

namespace zephlow::platform {

// Where a dialog or secondary window opens: over the main window, a step
// aside from another in that place, inside the screen; and transient for
// the main window, message boxes too.
class WindowPlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup();
  void PlaceOver_data();
  void PlaceOver();
  void WindowOpensOverTheMainWindow();
  void HiddenMainWindowKeepsNoTransients();
  void NoMainWindowKeepsTheWindowsOwnPlace();
  void MessageBoxIsTransientForTheMainWindow();
};

}  // namespace zephlow::platform
