/*
 * Makes GET calls one after another on a single curl handle and keeps a record of each. Get works
 * out the time left, runs the transfer with KeepBody collecting the body, turns curl's result into
 * an outcome and appends a SourceCall. FailureOutcome and CallsText read only those records, so
 * they describe the calls made up to that moment. The deadline is fixed at construction and shared
 * by all calls.
 */
#include "companion/bridge/source_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstdio>

#include "companion/download/curl_transfer.h"
#include "companion/download/downloader.h"

namespace zephlow::companion::bridge {
namespace {

constexpr long kConnectLimitMs = 10000;
constexpr long kMaxRedirects = 5;

// What KeepBody needs to reach from curl's callback. `oversize` tells Get that the transfer was
// ended by the cap and not by the network.
struct BodySink {
  std::string* body = nullptr;
  std::int64_t max_bytes = 0;
  bool oversize = false;
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count,
                     void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t length = size * count;
  // Tested before the append, so the body does not grow past the cap. With a cap of 10 and 6 bytes
  // held, 4 more are taken, while 5 more end the transfer.
  if (static_cast<std::int64_t>(sink->body->size() + length) >
      sink->max_bytes) {
    sink->oversize = true;
    return 0;  // anything but `length` ends the transfer
  }
  sink->body->append(data, length);
  return length;
}

}  // namespace

SourceClient::SourceClient(std::string user_agent, Clock::time_point deadline)
    : user_agent_(std::move(user_agent)), deadline_(deadline) {}

SourceClient::~SourceClient() {
  // The handle is made by the first call that gets as far as a transfer, so it may still be null
  // here.
  if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

std::chrono::milliseconds SourceClient::TimeLeft() const {
  // Past the deadline the difference is negative; callers get zero instead.
  return std::max(std::chrono::milliseconds::zero(),
                  std::chrono::duration_cast<std::chrono::milliseconds>(
                      deadline_ - Clock::now()));
}

// All paths, even those where no transfer is tried, run down to the record at the end, so a
// refused call shows in the log too.
SourceAnswer SourceClient::Get(std::string label, const std::string& url,
                               std::string_view accept,
                               std::int64_t max_bytes,
                               std::chrono::milliseconds call_limit) {
  const auto started = Clock::now();
  SourceAnswer answer;
  auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - started)
          .count();
  // The shorter limit wins: 8000 ms to the deadline and a limit of 3000 give 3000. A limit of zero
  // means none.
  if (call_limit.count() > 0) left = std::min(left, call_limit.count());
  bool connected = false;
  if (url.empty()) {
    // Must be caught before the transfer, since curl takes a timeout of 0 as no limit at all.
    answer.detail = "no source address";
  } else if (left <= 0) {
    answer.detail = "out of time";
  } else if (DownloadStopRequested()) {
    answer.detail = "stopped";
  } else {
    if (curl_ == nullptr) curl_ = curl_easy_init();
    CURL* curl = static_cast<CURL*>(curl_);
    if (curl == nullptr) {
      answer.detail = "cannot start curl";
    } else {
      BodySink sink{&answer.body, max_bytes, false};
      char error_text[CURL_ERROR_SIZE] = "";
      const std::string accept_line = "Accept: " + std::string(accept);
      curl_slist* headers = curl_slist_append(nullptr, accept_line.c_str());
      // Clears the options of the call before but keeps the open connections, which is why the
      // handle is reused. It has to come before any option is set.
      curl_easy_reset(curl);
      SetTransferOptions(curl, {.url = url.c_str(),
                                .redirect_protocols = RedirectProtocolsFor(url),
                                .max_redirects = kMaxRedirects,
                                .total_ms = static_cast<long>(left),
                                .connect_limit_ms = kConnectLimitMs,
                                .user_agent = user_agent_.c_str(),
                                .max_bytes = max_bytes,
                                .write = KeepBody,
                                .write_data = &sink,
                                .connected = &connected,
                                .error_text = error_text});
      // Set again for each call, because the reset above clears it.
      if (!ca_file_.empty()) {
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca_file_.c_str());
      }
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      const CURLcode code = curl_easy_perform(curl);
      long os_errno = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.http_status);
      curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &os_errno);
      // Curl does not copy the header list, so it must live through the transfer, and the handle
      // must let go of it before it is freed.
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
      curl_slist_free_all(headers);
      answer.outcome = ClassifyTransfer(
          {static_cast<int>(code), os_errno, connected, answer.http_status});
      // Asked first, because ending the transfer from KeepBody also gives a curl error, whose text
      // would hide the real reason.
      if (sink.oversize) {
        answer.outcome = FetchOutcome::kFailed;
        answer.detail = "body over " + std::to_string(max_bytes) + " bytes";
      } else if (code != CURLE_OK) {
        answer.timed_out = code == CURLE_OPERATION_TIMEDOUT;
        answer.detail = TransferErrorText(code, error_text);
      } else if (answer.outcome != FetchOutcome::kDone) {
        answer.detail = "HTTP status " + std::to_string(answer.http_status);
      }
    }
  }
  // Drops partial bodies and error pages, so a caller cannot take them for an answer; a failed
  // call is therefore recorded with 0 bytes.
  if (!answer.ok()) answer.body.clear();

  SourceCall call;
  call.label = std::move(label);
  call.outcome = answer.outcome;
  call.http_status = answer.http_status;
  call.bytes = static_cast<std::int64_t>(answer.body.size());
  call.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  call.detail = answer.detail;
  calls_.push_back(std::move(call));
  return answer;
}

// Only the first call decides. If it got through and a later one could not connect, the result is
// kFailed, as it is when no call was made.
FetchOutcome SourceClient::FailureOutcome() const {
  return !calls_.empty() &&
                 calls_.front().outcome == FetchOutcome::kNotConnected
             ? FetchOutcome::kNotConnected
             : FetchOutcome::kFailed;
}

std::string SourceClient::CallsText() const {
  std::string text;
  for (const SourceCall& call : calls_) {
    if (!text.empty()) text += ", ";
    char figures[64];
    // Status 0 means that no HTTP response came, so the text says so instead of printing a zero.
    if (call.http_status != 0) {
      std::snprintf(figures, sizeof figures, " %ld %.2f s", call.http_status,
                    call.seconds);
    } else {
      std::snprintf(figures, sizeof figures, " no answer %.2f s", call.seconds);
    }
    text += call.label + figures;
  }
  return text.empty() ? "no source asked" : text;
}

}  // namespace zephlow::companion::bridge
