// A line per run in "$XDG_CACHE_HOME/zephlow/companion.log", so a user can
// see why a download failed. The log is kept small: past kMaxLogBytes it
// moves to "companion.log.1" (replacing the older one) and starts afresh;
// the move is made under a lock on the log, so of runs at once only one
// moves it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zephlow::companion {

inline constexpr std::int64_t kMaxLogBytes = 64 * 1024;

// Where the log lives.
std::string RunLogPath();

// `text` fit for one log line: control bytes shown as \xNN, cut to
// `max_length` bytes with "..." after the cut.
std::string LogSafe(std::string_view text, std::size_t max_length = 300);

// Appends "<local time> <line>\n". A log that cannot be written is no
// reason for the run to fail, so errors are swallowed.
void AppendRunLog(std::string_view line);

}  // namespace zephlow::companion
