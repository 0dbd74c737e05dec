/*
 * Calls popup_ for three mouse codes, without nesting. A code that comes during a companion wait
 * leaves last_code_ as it was, while one that comes with popup_ still running is recorded before
 * busy_ stops it.
 */
#include "shell/tray_handler.h"

#include <utility>

#include "platform/notify_icon.h"
#include "platform/wait_guard.h"

namespace zephlow::shell {

TrayHandler::TrayHandler(std::function<void()> popup)
    : popup_(std::move(popup)) {}

void TrayHandler::OnNotify(int code) {
  // A companion wait owns the program until it ends.
  if (platform::WaitGuard::Active()) return;
  last_code_ = code;
  if (busy_) return;
  busy_ = true;
  if (code == platform::kWmLButtonDown || code == platform::kWmLButtonDblClk ||
      code == platform::kWmRButtonUp) {
    if (popup_) popup_();
  }
  busy_ = false;
}

}  // namespace zephlow::shell
