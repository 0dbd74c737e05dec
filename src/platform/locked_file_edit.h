// Read-edit-replace of a small shared file: an exclusive lock on
// "<path>.lock" is held from the read to the rename, so two writers in
// different processes never lose each other's update, and the new bytes
// reach `path` by a rename, so a reader (who takes no lock) sees the old
// file or the new one, never a torn one.
#pragma once

#include <functional>
#include <string>

namespace zephlow::platform {

// Reads `path` (missing: empty text), hands the bytes to `edit` and puts
// its result in place. Creates the folder when missing. False on any
// failure, leaving the file as it was.
bool EditFileLocked(const std::string& path,
                    const std::function<std::string(const std::string&)>& edit);

// The whole file, or the empty text when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// Creates `dir` and its parents as needed.
bool MakeDirectories(const std::string& dir);

}  // namespace zephlow::platform
