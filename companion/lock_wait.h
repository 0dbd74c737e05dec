// The companion's wait for the settings-file lock: bounded as Zephlow's is
// (or lower, by [Companion] "LockWaitSeconds"), and given up at once on a
// stop signal, so SIGTERM ends the companion even while another process
// holds the lock.
#pragma once

#include <chrono>
#include <string_view>

namespace zephlow::companion {

// The bound for `setting`: whole seconds that may only lower the default.
std::chrono::milliseconds LockWaitBoundFor(std::string_view setting);

// Sets the process's lock-wait policy; call once the stop signals are
// caught.
void UseCompanionLockWait();

}  // namespace zephlow::companion
