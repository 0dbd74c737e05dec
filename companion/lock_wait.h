// The companion's wait for the settings-file lock: bounded as Zephlow's is
// (or lower, by [Companion] "LockWaitSeconds"), and given up at once on a
// stop signal, so SIGTERM ends the companion even while another process
// holds the lock.
#pragma once

#include <chrono>
#include <string_view>

#include "platform/ini_snapshot.h"

namespace zephlow::companion {

// The bound for `setting`: whole seconds that may only lower the default.
std::chrono::milliseconds LockWaitBoundFor(std::string_view setting);

// Sets the process's lock-wait policy from the run's settings `ini`; call once
// the stop signals are caught.
void UseCompanionLockWait(const platform::IniSnapshot& ini);

}  // namespace zephlow::companion
