// One HTTP(S) download into the current directory, through libcurl.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "companion/transfer_outcome.h"

namespace zephlow::companion {

// Nothing Zephlow fetches comes near this; a larger body is refused.
inline constexpr std::int64_t kMaxBodyBytes = 20LL * 1024 * 1024;

struct DownloadLimits {
  std::chrono::milliseconds time_limit{24000};  // the whole transfer
  std::int64_t max_bytes = kMaxBodyBytes;
  long max_redirects = 5;
};

struct DownloadResult {
  FetchOutcome outcome = FetchOutcome::kFailed;
  long http_status = 0;
  std::int64_t bytes = 0;
  std::string detail;  // why it failed, for the log
};

// Fetches `url` (http or https only, certificates verified, a few
// redirects followed) and stores the body under `local_name` in the current
// directory. The body goes to a hidden temporary file that is renamed into
// place only when all of it arrived with a success status, so Zephlow never
// reads half a file or an error page; on failure an earlier file of that
// name stays as it was.
DownloadResult DownloadToFile(const std::string& url,
                              const std::string& local_name,
                              const DownloadLimits& limits);

// Makes a running download give up soon with an error. Safe to call from a
// signal handler.
void RequestDownloadStop();

// Whether RequestDownloadStop was called (the bridge's calls check it too).
bool DownloadStopRequested();

}  // namespace zephlow::companion
