// The sectioned key = value settings file shared by Zephlow and its companion.
//
// Plain C++ (the companion links it without Qt). Every call parses the file
// afresh because the other process rewrites it; writes go through a lock file
// and a rename so a reader never sees a torn file and two writers never lose
// an update.
#pragma once

#include <string>

namespace zephlow::platform {

// Longest value a read hands back; longer values come back cut.
inline constexpr std::size_t kMaxIniValueLength = 254;

// Reads [section] key from `file`. A bare file name ("Zephlow.ini") is
// resolved by ResolveProfilePath; a name with a '/' is used as it stands.
// Missing file, section or key: the empty text.
std::string ReadIniValue(const std::string& section, const std::string& key,
                         const std::string& file);

// Writes [section] key = value, creating file, folder, section and key as
// needed and keeping every other line byte for byte. Returns non-zero on
// success.
int WriteIniValue(const std::string& section, const std::string& key,
                  const std::string& value, const std::string& file);

}  // namespace zephlow::platform
