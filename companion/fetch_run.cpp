/*
 * Carries out one fetch from request to status letter. ReadRequest takes the request file, or the
 * settings when there is none; RunDownload checks it, then either lets the bridge answer or builds
 * an address and downloads. Problems found along the way gather in one string, and an empty string
 * is what lets the next stage run. Whatever happened, a log line is written first and the letter
 * last, because the letter is the signal that the result may be read.
 */
#include "companion/fetch_run.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "companion/bridge/bridge.h"
#include "companion/companion_keys.h"
#include "companion/diagnostics.h"
#include "companion/download/downloader.h"
#include "companion/download/request_address.h"
#include "companion/run_log.h"
#include "companion/seconds_setting.h"
#include "platform/private_profile.h"
#include "settings/bridge_host.h"
#include "settings/keys.h"

namespace zephlow::companion {
namespace {

using platform::WriteIniValue;

// Four short lines; anything much longer is not a request.
constexpr std::size_t kMaxRequestFileBytes = 16 * 1024;
// Kept back from the limit for start-up, the rename and the status write.
constexpr std::chrono::milliseconds kWrapUpReserve{500};

// ok keeps its default of false, and the request inside stays empty.
ParsedRequest Problem(std::string text) {
  ParsedRequest parsed;
  parsed.problem = std::move(text);
  return parsed;
}

ParsedRequest ReadSettingsRequest(const platform::IniSnapshot& ini) {
  ParsedRequest parsed;
  FetchRequest& request = parsed.request;
  request.host = ini.Value(settings::kSectionStuff, settings::kKeyDom1);
  request.path = ini.Value(settings::kSectionStuff, settings::kKeyUrl1);
  request.remote_file =
      ini.Value(settings::kSectionStuff, settings::kKeyInfile);
  request.local_file =
      ini.Value(settings::kSectionStuff, settings::kKeyOutfile);
  request.source = RequestSource::kSettingsFile;
  // Only when both are missing does this count as no request at all. With just one missing the
  // request goes on, and CheckRequest has to judge it.
  if (request.host.empty() && request.local_file.empty()) {
    return Problem("no request (no " + std::string(settings::kRequestFile) +
                   ", no [Stuff] keys)");
  }
  parsed.ok = true;
  return parsed;
}

std::string DescribeSource(RequestSource source) {
  return source == RequestSource::kRequestFile
             ? std::string(settings::kRequestFile)
             : "[" + std::string(settings::kSectionStuff) + "]";
}

}  // namespace

std::chrono::seconds TimeLimitFor(RequestSource source,
                                  std::string_view setting) {
  // The source picks the starting limit, which is handed to LowerBySetting together with the
  // setting; the cast then drops any fraction of a second.
  const std::chrono::seconds limit = source == RequestSource::kSettingsFile
                                         ? kConditionsTimeLimit
                                         : kOtherTimeLimit;
  // Whole seconds in, whole seconds out.
  return std::chrono::duration_cast<std::chrono::seconds>(
      LowerBySetting(setting, limit));
}

ParsedRequest ReadRequest(const platform::IniSnapshot& ini) {
  const int fd = ::open(settings::kRequestFile, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that does not exist leads to the settings. Any other error is reported, so that
    // an unreadable request is not silently replaced by a different one.
    if (errno == ENOENT) return ReadSettingsRequest(ini);
    return Problem(std::string("cannot read ") + settings::kRequestFile + ": " +
                   std::strerror(errno));
  }
  std::string text;
  char buffer[4096];
  bool read_failed = false;
  // Reading goes on until the text is over the limit, not merely at it, so a file of exactly 16384
  // bytes passes and a longer one is noticed. With 4096-byte reads the text never exceeds 20480
  // bytes.
  while (text.size() <= kMaxRequestFileBytes) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A read interrupted by a signal is simply repeated; it is neither an error nor the end of the
    // file.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_failed = true;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  ::unlink(settings::kRequestFile);
  // By now the file has been unlinked, even after a failed read or an overlong text, so a bad
  // request is not met again on the next run.
  if (read_failed) {
    return Problem(std::string("cannot read ") + settings::kRequestFile);
  }
  if (text.size() > kMaxRequestFileBytes) {
    return Problem(std::string(settings::kRequestFile) + " is too long");
  }
  return ParseRequestFile(text);
}

int RunDownload(const platform::IniSnapshot& ini, bool verbose) {
  const auto started = std::chrono::steady_clock::now();
  RemoveStaleTemporaryFiles(kOtherTimeLimit);
  ParsedRequest parsed = ReadRequest(ini);
  const FetchRequest& request = parsed.request;
  // A parse problem takes precedence; CheckRequest sees only requests that were parsed.
  std::string problem = parsed.ok ? CheckRequest(request) : parsed.problem;
  // A bridge host is answered here from today's sources, not downloaded.
  const bool bridged = problem.empty() && settings::IsBridgeHost(request.host);

  Address address;
  // For a bridge host address stays not ok with an empty problem, which the log line below relies
  // on.
  if (problem.empty() && !bridged) {
    address = BuildAddress(request.host, request.path, request.remote_file);
    if (!address.ok) problem = address.problem;
  }

  DownloadResult result;
  bridge::BridgeRun bridge_run;
  if (problem.empty()) {
    DownloadLimits limits;
    const auto limit = TimeLimitFor(
        request.source, ini.Value(kSectionCompanion, kKeyTimeLimitSeconds));
    // The reserve comes off the limit, but at least 500 ms remain: a limit of 10 s gives 9500 ms,
    // and one of 1 s or less gives 500 ms. curl is thus never handed 0, which it would take as
    // unlimited.
    limits.time_limit = std::max<std::chrono::milliseconds>(
        limit - kWrapUpReserve, kWrapUpReserve);
    if (bridged) {
      bridge_run = bridge::RunBridge(request, limits.time_limit, ini);
      result.outcome = bridge_run.outcome;
      result.detail = bridge_run.detail;
    } else {
      result = DownloadToFile(address.url, request.local_file, limits);
    }
  } else {
    // Refused requests pass through the same logging and status steps as real transfers, so they
    // too are answered with a letter.
    result.outcome = FetchOutcome::kFailed;
    result.detail = "bad request: " + problem;
  }

  const char* letter = StatusLetter(result.outcome);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started)
          .count();
  std::string line = bridged ? "bridge" : "download";
  // Without a parsed request there are no names to show, and the line reads "download: X (bad
  // request: ...)".
  if (parsed.ok) {
    line += " " + DescribeSource(request.source) + " ";
    // The full URL is shown if one was built; a bridged or refused request shows its raw parts
    // instead.
    line += address.ok ? address.url
                       : request.host + " " + request.path + request.remote_file;
    line += " -> " + request.local_file;
  }
  line += std::string(": ") + letter + " (";
  if (bridged) {
    char figures[32];
    std::snprintf(figures, sizeof figures, "%.2f s", seconds);
    line += result.detail + "; " + bridge_run.calls + "; " + figures;
  } else if (problem.empty()) {
    // For example "HTTP 200, 5120 bytes, 0.84 s"; the reason follows only when the transfer did
    // not succeed.
    char figures[96];
    std::snprintf(figures, sizeof figures, "HTTP %ld, %lld bytes, %.2f s",
                  result.http_status, static_cast<long long>(result.bytes),
                  seconds);
    line += figures;
    if (result.outcome != FetchOutcome::kDone) line += "; " + result.detail;
  } else {
    line += result.detail;
  }
  line += ")";
  AppendRunLog(LogSafe(line, 600));
  if (result.outcome != FetchOutcome::kDone) {
    ReportProblem(verbose, result.detail);
  }

  // Last of all: the moment Zephlow sees the letter it may read the file.
  if (WriteIniValue(settings::kSectionSetting, settings::kKeyDownloadWrite,
                    letter, settings::kIniFile) == 0) {
    const std::string problem =
        std::string("cannot write the status to ") + settings::kIniFile;
    AppendRunLog(problem);
    ReportProblem(verbose, problem);
    return 1;
  }
  return result.outcome == FetchOutcome::kDone ? 0 : 1;
}

}  // namespace zephlow::companion
