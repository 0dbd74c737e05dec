#include "platform/ini_snapshot.h"

#include "platform/config_paths.h"
#include "platform/ini_text.h"
#include "platform/locked_file_edit.h"
#include "platform/private_profile.h"

namespace zephlow::platform {

IniSnapshot IniSnapshot::Read(const std::string& file) {
  return IniSnapshot(ReadWholeFile(ResolveProfilePath(file)));
}

std::string IniSnapshot::Value(std::string_view section,
                               std::string_view key) const {
  std::string value = FindIniValue(text_, section, key);
  if (value.size() > kMaxIniValueLength) value.resize(kMaxIniValueLength);
  return value;
}

}  // namespace zephlow::platform
