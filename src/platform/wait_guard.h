// Marks a companion wait in progress. While one is active the program's own
// handlers (menu items, buttons, tray clicks, timer ticks) do nothing; the
// real Sleeper keeps windows drawn meanwhile. Plain C++, one UI thread.
#pragma once

namespace zephlow::platform {

class WaitGuard {
 public:
  WaitGuard();
  ~WaitGuard();
  WaitGuard(const WaitGuard&) = delete;
  WaitGuard& operator=(const WaitGuard&) = delete;
  static bool Active();
};

}  // namespace zephlow::platform
