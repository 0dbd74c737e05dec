// One HTTP(S) download into the current directory, through libcurl.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "companion/download/transfer_outcome.h"

namespace zephlow::companion {

// Nothing Zephlow fetches comes near this; a larger body is refused.
inline constexpr std::int64_t kMaxBodyBytes = 20LL * 1024 * 1024;

struct DownloadLimits {
  std::chrono::milliseconds time_limit{24000};  // the whole transfer
  std::int64_t max_bytes = kMaxBodyBytes;
  long max_redirects = 5;
  // Certificates to trust instead of the system's; empty: the system's.
  // Only the tests set it.
  std::string ca_file;
};

struct DownloadResult {
  FetchOutcome outcome = FetchOutcome::kFailed;
  long http_status = 0;
  std::int64_t bytes = 0;
  std::string detail;  // why it failed, for the log
};

// The schemes a redirect from `url` may lead to: an https request follows
// only https (a downgrade would hand the answer to anyone on the way), an
// http request may go to either.
const char* RedirectProtocolsFor(std::string_view url);

// Fetches `url` (http or https only, certificates verified, a few
// redirects followed as RedirectProtocolsFor allows) and stores the body
// under `local_name` in the current directory. The body goes to a hidden
// temporary file that is renamed into
// place only when all of it arrived with a success status, so Zephlow never
// reads half a file or an error page; on failure an earlier file of that
// name stays as it was.
DownloadResult DownloadToFile(const std::string& url,
                              const std::string& local_name,
                              const DownloadLimits& limits);

// Creates in the current directory the hidden temporary file that a body
// is written to before its rename (the bridge's answers too), readable as
// an ordinary user file, and puts its name in `name`. -1, with errno set,
// when it cannot be made; RemoveStaleTemporaryFiles knows these names.
int CreateTemporaryFile(std::string* name);

// Removes from the current directory the hidden temporary files of earlier
// downloads that have not changed for `max_age`: what a companion killed
// outright (SIGKILL) left behind. A download still running keeps its file
// younger than the longest time limit, so `max_age` is that limit.
void RemoveStaleTemporaryFiles(std::chrono::seconds max_age);

// Makes a running download give up soon with an error. Safe to call from a
// signal handler.
void RequestDownloadStop();
// True once RequestDownloadStop was called (the bridge's calls check it
// too).
bool DownloadStopRequested();

}  // namespace zephlow::companion
