// The companion's download run: read the request, fetch, then write the
// status letter to [Setting] "Download" as the very last step.
#pragma once

#include <chrono>
#include <string_view>

#include "companion/fetch_request.h"
#include "platform/ini_snapshot.h"

namespace zephlow::companion {

// Zephlow gives up on a conditions request after about 31 s and on every
// other download after at least 150 s; the status must land first.
inline constexpr std::chrono::seconds kConditionsTimeLimit{25};
inline constexpr std::chrono::seconds kOtherTimeLimit{120};

// The limit for a request from `source`; `setting` ([Companion]
// "TimeLimitSeconds") may only lower it.
std::chrono::seconds TimeLimitFor(RequestSource source,
                                  std::string_view setting);

// The request of this run: "urlg.dat" in the current directory when it is
// there (it is read once and removed, so a file left behind by a failed
// wait cannot hijack a later conditions request), else the [Stuff] keys of
// `ini`.
ParsedRequest ReadRequest(const platform::IniSnapshot& ini);

// One whole run in the current directory, over `ini`, the settings
// file as the run found it (read once: the request, the limits, the
// bridge's sources and clock); the status letter is then written to the
// file as it stands. Returns the exit status: 0 when the file is in place
// ("Y"), 1 otherwise. Why it failed goes to the log, and with `verbose` to
// standard error too.
int RunDownload(const platform::IniSnapshot& ini, bool verbose);

}  // namespace zephlow::companion
