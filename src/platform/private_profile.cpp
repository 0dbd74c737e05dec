#include "platform/private_profile.h"

#include "platform/config_paths.h"
#include "platform/ini_snapshot.h"
#include "platform/ini_text.h"
#include "platform/locked_file_edit.h"

namespace zephlow::platform {

std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& file) {
  // No cache: the companion rewrites the file between our reads.
  return IniSnapshot::Read(file).Value(section, key);
}

int WriteIniValue(const std::string& section, const std::string& key,
                  const std::string& value, const std::string& file) {
  const bool ok = EditFileLocked(
      ResolveProfilePath(file), [&](const std::string& before) {
        return SetIniValue(before, section, key, value);
      });
  return ok ? 1 : 0;
}

}  // namespace zephlow::platform
