// Small file helpers (plain C++).
#pragma once

#include <cstdint>
#include <string>

namespace zephlow::platform {

// Length in bytes, or -1 when the file cannot be examined.
std::int64_t FileLength(const std::string& path);
bool FileExists(const std::string& path);
// A missing file is no error; returns false only when a file was there and
// could not be removed.
bool DeleteFile(const std::string& path);
// Writes `data` to a temporary file beside `path` and renames it into place.
bool WriteFileAtomically(const std::string& path, const std::string& data);

}  // namespace zephlow::platform
