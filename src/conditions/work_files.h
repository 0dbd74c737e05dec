// Data files are named relative to the work directory, where the companion
// stores its downloads.
#pragma once

#include <string>

#include "platform/ports.h"

namespace zephlow::conditions {

inline std::string WorkFilePath(const platform::Platform& platform,
                                const std::string& name) {
  if (platform.work_dir.empty()) return name;
  return platform.work_dir + "/" + name;
}

}  // namespace zephlow::conditions
