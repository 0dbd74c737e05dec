#include "companion/bridge/source_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "companion/downloader.h"
#include "companion/request_address.h"

namespace zephlow::companion::bridge {
namespace {

constexpr long kConnectLimitMs = 10000;
constexpr long kMaxRedirects = 5;

struct BodySink {
  std::string* body = nullptr;
  std::int64_t max_bytes = 0;
  bool oversize = false;
};

std::size_t KeepBody(char* data, std::size_t size, std::size_t count,
                     void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t length = size * count;
  if (static_cast<std::int64_t>(sink->body->size() + length) >
      sink->max_bytes) {
    sink->oversize = true;
    return 0;  // anything but `length` ends the transfer
  }
  sink->body->append(data, length);
  return length;
}

int CheckStop(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return DownloadStopRequested() ? 1 : 0;
}

// Runs once a connection is up: from then on a time-out is the source's
// fault, not the network's.
int NoteConnected(void* user, char*, char*, int, int) {
  *static_cast<bool*>(user) = true;
  return CURL_PREREQFUNC_OK;
}

}  // namespace

std::string SourceUrl(std::string_view base, std::string_view path_and_query) {
  if (base.find("://") == std::string_view::npos) return {};
  const Address address = BuildAddress(base, path_and_query, "");
  return address.ok ? address.url : std::string();
}

std::string PathOfAddress(std::string_view address) {
  const std::size_t mark = address.find("://");
  if (mark == std::string_view::npos) return {};
  std::string scheme(address.substr(0, mark));
  std::transform(
      scheme.begin(), scheme.end(), scheme.begin(),
      [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (scheme != "http" && scheme != "https") return {};
  const std::string_view rest = address.substr(mark + 3);
  const std::size_t slash = rest.find_first_of("/?");
  if (slash == std::string_view::npos) return "/";
  std::string path(rest.substr(slash));
  if (path.front() == '?') path.insert(0, "/");
  return path;
}

SourceClient::SourceClient(std::string user_agent, Clock::time_point deadline)
    : user_agent_(std::move(user_agent)), deadline_(deadline) {}

SourceClient::~SourceClient() {
  if (curl_ != nullptr) curl_easy_cleanup(static_cast<CURL*>(curl_));
}

SourceAnswer SourceClient::Get(std::string label, const std::string& url,
                               std::string_view accept,
                               std::int64_t max_bytes) {
  const auto started = Clock::now();
  SourceAnswer answer;
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - started)
          .count();
  bool connected = false;
  if (url.empty()) {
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
      curl_easy_reset(curl);
      curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
      curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
      curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
      curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
      curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                       std::min(static_cast<long>(left), kConnectLimitMs));
      curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
      curl_easy_setopt(curl, CURLOPT_USERAGENT, user_agent_.c_str());
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
      curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
      curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(max_bytes));
      curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, KeepBody);
      curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
      curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
      curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, NoteConnected);
      curl_easy_setopt(curl, CURLOPT_PREREQDATA, &connected);
      curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
      const CURLcode code = curl_easy_perform(curl);
      long os_errno = 0;
      curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.http_status);
      curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &os_errno);
      curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
      curl_slist_free_all(headers);
      answer.outcome = ClassifyTransfer(
          {static_cast<int>(code), os_errno, connected, answer.http_status});
      if (sink.oversize) {
        answer.outcome = FetchOutcome::kFailed;
        answer.detail = "body over " + std::to_string(max_bytes) + " bytes";
      } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        answer.detail = "stopped";
      } else if (code != CURLE_OK) {
        answer.detail = error_text[0] != '\0' ? std::string(error_text)
                                              : curl_easy_strerror(code);
      } else if (answer.outcome != FetchOutcome::kDone) {
        answer.detail = "HTTP status " + std::to_string(answer.http_status);
      }
    }
  }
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
