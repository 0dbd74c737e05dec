// The companion's settings in whole seconds ([Companion] TimeLimitSeconds,
// LockWaitSeconds), which may only lower a built-in figure.
#pragma once

#include <chrono>
#include <string_view>

namespace zephlow::companion {

// `setting` (blanks around allowed) when it is whole seconds from 1 up to
// below `limit`, else `limit`.
std::chrono::milliseconds LowerBySetting(std::string_view setting,
                                         std::chrono::milliseconds limit);

}  // namespace zephlow::companion
