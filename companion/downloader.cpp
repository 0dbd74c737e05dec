/*
 * Downloads one URL into a temporary file and renames it into place on success, configuring the
 * curl handle directly. During curl_easy_perform three callbacks report back: WriteBody fills the
 * BodySink, NoteConnected sets a local flag, and CheckStop polls the process-wide stop flag.
 * Afterwards ClassifyTransfer picks the outcome from curl's code, the errno, that flag and the
 * HTTP status, and the sink helps to choose the failure text.
 */
#include "companion/downloader.h"

#include <curl/curl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zephlow::companion {
namespace {

// Written by RequestDownloadStop, possibly inside a signal handler, and never cleared here: a
// later download in the same process would be stopped too.
volatile std::sig_atomic_t g_stop_requested = 0;

constexpr char kUserAgent[] = "ZFETCH1/" ZEPHLOW_VERSION_TEXT " (Zephlow)";
constexpr long kConnectLimitMs = 15000;

struct BodySink {
  std::FILE* file = nullptr;
  std::int64_t bytes = 0;
  std::int64_t max_bytes = 0;
  bool oversize = false;
  int write_errno = 0;
};

std::size_t WriteBody(char* data, std::size_t size, std::size_t count,
                      void* user) {
  auto* sink = static_cast<BodySink*>(user);
  const std::size_t length = size * count;
  // Counts the incoming chunk before writing it: at a limit of 1000 with 900 stored, 100 more
  // bytes are accepted and 101 end the transfer with nothing of that chunk written.
  if (sink->bytes + static_cast<std::int64_t>(length) > sink->max_bytes) {
    sink->oversize = true;
    return 0;  // anything but `length` ends the transfer
  }
  if (std::fwrite(data, 1, length, sink->file) != length) {
    // write_errno must not be 0 after a failed write, or the failure text would fall through to
    // curl's general one.
    sink->write_errno = errno ? errno : EIO;
    return 0;
  }
  sink->bytes += static_cast<std::int64_t>(length);
  return length;
}

// A nonzero return makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
// DownloadToFile words as "stopped".
int CheckStop(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return g_stop_requested ? 1 : 0;
}

// Runs once a connection is up, before the request goes out: from here on
// a time-out means the server, not the network, let us down.
int NoteConnected(void* user, char*, char*, int, int) {
  *static_cast<bool*>(user) = true;
  return CURL_PREREQFUNC_OK;
}

mode_t CurrentUmask() {
  // Reading the mask means replacing it, hence the second call that restores it.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string ErrnoText(int error) { return std::strerror(error); }

}  // namespace

void RequestDownloadStop() { g_stop_requested = 1; }

bool DownloadStopRequested() { return g_stop_requested != 0; }

DownloadResult DownloadToFile(const std::string& url,
                              const std::string& local_name,
                              const DownloadLimits& limits) {
  DownloadResult result;
  std::string temp = ".ZFETCH1-XXXXXX";
  // mkstemp rewrites the X characters in place, so temp holds the real name from here on.
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    result.detail = "cannot create a temporary file: " + ErrnoText(errno);
    return result;
  }
  // mkstemp makes the file private; a download is an ordinary user file.
  ::fchmod(fd, 0666 & ~CurrentUmask());
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    result.detail = "cannot open the temporary file: " + ErrnoText(errno);
    ::close(fd);
    ::unlink(temp.c_str());
    return result;
  }

  BodySink sink;
  sink.file = file;
  sink.max_bytes = limits.max_bytes;
  bool connected = false;
  char error_text[CURL_ERROR_SIZE] = "";
  CURLcode code = CURLE_FAILED_INIT;
  long http_status = 0;
  long os_errno = 0;

  if (CURL* curl = curl_easy_init()) {
    // libcurl takes a time-out of 0 as no limit, so time_limit has to be at least one millisecond.
    const long total_ms = static_cast<long>(limits.time_limit.count());
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, limits.max_redirects);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, total_ms);
    // The connect phase never gets more than the whole transfer: a total of 24000 ms leaves 15000
    // for connecting, a total of 10000 leaves 10000.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                     std::min(total_ms, kConnectLimitMs));
    // Keeps libcurl from using signals for its time-outs, which could disturb the program's own
    // handlers.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
    // Lets curl refuse a body whose announced length is too large before it arrives; WriteBody
    // catches lengths that were not announced.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(limits.max_bytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // CheckStop is called only while the progress meter counts as switched on.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, NoteConnected);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &connected);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
    code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &http_status);
    curl_easy_getinfo(curl, CURLINFO_OS_ERRNO, &os_errno);
    curl_easy_cleanup(curl);
  } else {
    std::snprintf(error_text, sizeof error_text, "cannot start curl");
  }

  result.http_status = http_status;
  result.bytes = sink.bytes;
  result.outcome =
      ClassifyTransfer({static_cast<int>(code), os_errno, connected,
                        http_status});
  // The stream is closed whatever the outcome, and before any rename, so buffered bytes are on
  // their way to the file and a late write error can still prevent the replacement.
  const bool closed = std::fclose(file) == 0;
  const int close_errno = errno;

  if (result.outcome == FetchOutcome::kDone) {
    if (!closed) {
      result.outcome = FetchOutcome::kFailed;
      result.detail = "cannot write the file: " + ErrnoText(close_errno);
    } else if (::rename(temp.c_str(), local_name.c_str()) != 0) {
      result.outcome = FetchOutcome::kFailed;
      result.detail = "cannot store the file: " + ErrnoText(errno);
    }
  } else if (sink.oversize) {
    // A chunk refused by WriteBody also gives a curl error, so the sink is asked first for the
    // actual cause.
    result.detail = "body over " + std::to_string(limits.max_bytes) + " bytes";
  } else if (sink.write_errno != 0) {
    result.detail = "cannot write the file: " + ErrnoText(sink.write_errno);
  } else if (code == CURLE_ABORTED_BY_CALLBACK) {
    result.detail = "stopped";
  } else if (code != CURLE_OK) {
    // curl may leave the buffer empty; the fixed text for the code is used then.
    result.detail = error_text[0] != '\0' ? std::string(error_text)
                                          : curl_easy_strerror(code);
  } else {
    result.detail = "HTTP status " + std::to_string(http_status);
  }
  if (result.outcome != FetchOutcome::kDone) ::unlink(temp.c_str());
  return result;
}

}  // namespace zephlow::companion
