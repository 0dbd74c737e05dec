// The bridge's one road to the public sources: GET over HTTP(S) into
// memory, with the User-Agent and Accept headers the services ask for,
// redirects followed, a cap on the body, and one deadline for every call
// of an answer together. Each call is noted for the run's log line.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "companion/bridge/source_address.h"
#include "companion/download/transfer_outcome.h"

namespace zephlow::companion::bridge {

// The answers the bridge reads are small documents; far more is no answer.
inline constexpr std::int64_t kMaxSourceBodyBytes = 4LL * 1024 * 1024;

inline constexpr char kAcceptGeoJson[] = "application/geo+json";
inline constexpr char kAcceptJson[] = "application/json";

struct SourceAnswer {
  // kDone only for a 2xx status with the whole body; kNotConnected when
  // the source could not be reached at all.
  FetchOutcome outcome = FetchOutcome::kFailed;
  long http_status = 0;
  std::string body;
  std::string detail;  // why it failed, for the log
  bool timed_out = false;  // the call's time ran out
  bool ok() const { return outcome == FetchOutcome::kDone; }
  // A 5xx status or no answer in time: the source's own trouble, which
  // another source may not share.
  bool ServerTrouble() const {
    return !ok() && (timed_out || (http_status >= 500 && http_status <= 599));
  }
};

struct SourceCall {
  std::string label;  // "nws points", "metar CWBA", ...
  FetchOutcome outcome = FetchOutcome::kFailed;
  long http_status = 0;
  std::int64_t bytes = 0;
  double seconds = 0;
  std::string detail;
};

class SourceClient {
 public:
  using Clock = std::chrono::steady_clock;

  SourceClient(std::string user_agent, Clock::time_point deadline);
  ~SourceClient();
  SourceClient(const SourceClient&) = delete;
  SourceClient& operator=(const SourceClient&) = delete;

  // One GET; the body is kept in memory up to `max_bytes`. A call after
  // the deadline is not made and fails. A `call_limit` above zero ends the
  // call sooner than the deadline.
  SourceAnswer Get(std::string label, const std::string& url,
                   std::string_view accept,
                   std::int64_t max_bytes = kMaxSourceBodyBytes,
                   std::chrono::milliseconds call_limit = {});

  // What is left of the deadline.
  std::chrono::milliseconds TimeLeft() const;

  // The letter of an answer that failed after the calls made so far: "C"
  // (kNotConnected) when the first source asked could not be reached,
  // "X" (kFailed) for everything else.
  FetchOutcome FailureOutcome() const;

  const std::vector<SourceCall>& calls() const { return calls_; }

  // The certificates to trust instead of the system's (the tests' own).
  void set_ca_file(std::string ca_file) { ca_file_ = std::move(ca_file); }

  // "nws points 200 0.01 s, nws observation KMDW 404 0.01 s": each call's
  // status ("no answer" when none came) and time.
  std::string CallsText() const;

 private:
  std::string user_agent_;
  Clock::time_point deadline_;
  std::string ca_file_;
  void* curl_ =
      nullptr;  // one handle, so calls to one source share a connection
  std::vector<SourceCall> calls_;
};

}  // namespace zephlow::companion::bridge
