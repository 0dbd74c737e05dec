// A settings file read once: its bytes as they were when read, looked up as
// ReadIniValue looks them up (plain C++). For a short process that reads
// many keys of a file nobody rewrites meanwhile, such as the companion's
// run: Zephlow writes the request before it starts the companion and only
// waits while it runs. A write still goes through WriteIniValue, which
// reads the file afresh under its lock.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::platform {

class IniSnapshot {
 public:
  // No file: every key missing.
  IniSnapshot() = default;
  explicit IniSnapshot(std::string text) : text_(std::move(text)) {}

  // `file` resolved as ReadIniValue resolves it, read once; a missing or
  // unreadable file gives the empty snapshot.
  static IniSnapshot Read(const std::string& file);

  // [section] key as ReadIniValue gives it: the empty text when missing,
  // cut to kMaxIniValueLength.
  std::string Value(std::string_view section, std::string_view key) const;

 private:
  std::string text_;
};

}  // namespace zephlow::platform
