// The notification-area icon's mouse handler: opens the tray menu on a
// left press, a left double-click or a right release, and drops the codes
// that arrive while that menu runs its own event loop.
#pragma once

#include <functional>

namespace zephlow::shell {

class TrayHandler {
 public:
  // `popup` shows the tray menu and returns once the user has chosen an
  // item or dismissed it (at once for a StatusNotifierItem host, which
  // waits on the click).
  explicit TrayHandler(std::function<void()> popup);

  // One notification from the icon, with its mouse code.
  void OnNotify(int code);

  int LastCode() const { return last_code_; }
  bool Busy() const { return busy_; }

 private:
  std::function<void()> popup_;
  int last_code_ = 0;
  bool busy_ = false;
};

}  // namespace zephlow::shell
