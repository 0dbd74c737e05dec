/*
 * Fetches one URL through libcurl and makes the result appear under its final name by a single
 * rename. DownloadToFile takes a file from CreateTemporaryFile, lets curl push the body into it
 * through WriteBody, then has ClassifyTransfer judge curl's code, the socket errno and the HTTP
 * status before it renames or unlinks. A BodySink on the stack carries the byte count and the
 * reason for a refused write back out of the callback. RemoveStaleTemporaryFiles finds leftovers
 * by the same name pattern. A process-wide flag, set by RequestDownloadStop, records that a stop
 * was asked for.
 */
#include "companion/download/downloader.h"

#include <curl/curl.h>
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

#include "companion/download/curl_transfer.h"

namespace zephlow::companion {
namespace {

// Of a type a signal handler may write. Nothing here sets it back to 0, so a stop holds for the
// rest of the process.
volatile std::sig_atomic_t g_stop_requested = 0;

// mkstemp fills in the six X.
constexpr std::string_view kTemporaryPrefix = ".ZFETCH1-";
// Must begin with kTemporaryPrefix and end in six X: IsTemporaryName tests for exactly that shape,
// and leftovers would go unrecognised if the two drifted apart.
constexpr char kTemporaryTemplate[] = ".ZFETCH1-XXXXXX";

// The prefix has 9 characters, so a match is 15 long: ".ZFETCH1-a1B2c3" passes, ".ZFETCH1-a1B2c"
// and ".ZFETCH1-a1B2_3" do not.
bool IsTemporaryName(std::string_view name) {
  if (name.size() != kTemporaryPrefix.size() + 6 ||
      name.substr(0, kTemporaryPrefix.size()) != kTemporaryPrefix) {
    return false;
  }
  for (const char c : name.substr(kTemporaryPrefix.size())) {
    if (!std::isalnum(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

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
  // Tested before the write, so the file never grows past the limit. A body of exactly max_bytes
  // passes: with 20971520 allowed and 20971000 stored, a chunk of 520 is written and one of 521
  // refused.
  if (sink->bytes + static_cast<std::int64_t>(length) > sink->max_bytes) {
    sink->oversize = true;
    return 0;  // anything but `length` ends the transfer
  }
  if (std::fwrite(data, 1, length, sink->file) != length) {
    // EIO stands in for an errno of 0, because DownloadToFile reads 0 as "no write error".
    sink->write_errno = errno ? errno : EIO;
    return 0;
  }
  sink->bytes += static_cast<std::int64_t>(length);
  return length;
}

// umask() has no read-only form, so the mask is set to 0 and put back at once. A mask of 022 gives
// the temporary file mode 0666 & ~022 = 0644.
mode_t CurrentUmask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

std::string ErrnoText(int error) { return std::strerror(error); }

}  // namespace

const char* RedirectProtocolsFor(std::string_view url) {
  constexpr std::string_view kHttps = "https:";
  bool https = url.size() >= kHttps.size();
  for (std::size_t i = 0; https && i < kHttps.size(); ++i) {
    https = std::tolower(static_cast<unsigned char>(url[i])) == kHttps[i];
  }
  return https ? "https" : "http,https";
}

void RemoveStaleTemporaryFiles(std::chrono::seconds max_age) {
  DIR* dir = ::opendir(".");
  if (dir == nullptr) return;
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    struct stat info {};
    // lstat judges a symbolic link itself, not its target, so links are skipped like other
    // non-regular files. A file exactly max_age old is kept, as is one dated in the future.
    if (::lstat(entry->d_name, &info) != 0 || !S_ISREG(info.st_mode) ||
        info.st_uid != ::geteuid() || now - info.st_mtime <= max_age.count()) {
      continue;
    }
    ::unlink(entry->d_name);
  }
  ::closedir(dir);
}

void RequestDownloadStop() { g_stop_requested = 1; }

bool DownloadStopRequested() { return g_stop_requested != 0; }

int CreateTemporaryFile(std::string* name) {
  std::string temp = kTemporaryTemplate;
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) return -1;
  // mkstemp makes the file private; a download is an ordinary user file.
  ::fchmod(fd, 0666 & ~CurrentUmask());
  *name = std::move(temp);
  return fd;
}

DownloadResult DownloadToFile(const std::string& url,
                              const std::string& local_name,
                              const DownloadLimits& limits) {
  DownloadResult result;
  std::string temp;
  const int fd = CreateTemporaryFile(&temp);
  if (fd < 0) {
    result.detail = "cannot create a temporary file: " + ErrnoText(errno);
    return result;
  }
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) {
    // The text is built before close and unlink, which could change errno.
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
  // Stays in place when curl_easy_init fails, so that case is classified as kFailed.
  CURLcode code = CURLE_FAILED_INIT;
  long http_status = 0;
  long os_errno = 0;

  if (CURL* curl = curl_easy_init()) {
    SetTransferOptions(
        curl, {.url = url.c_str(),
               .redirect_protocols = RedirectProtocolsFor(url),
               .max_redirects = limits.max_redirects,
               .total_ms = static_cast<long>(limits.time_limit.count()),
               .connect_limit_ms = kConnectLimitMs,
               .user_agent = kUserAgent,
               .max_bytes = limits.max_bytes,
               .write = WriteBody,
               .write_data = &sink,
               .connected = &connected,
               .error_text = error_text});
    if (!limits.ca_file.empty()) {
      curl_easy_setopt(curl, CURLOPT_CAINFO, limits.ca_file.c_str());
    }
    code = curl_easy_perform(curl);
    // Both values belong to the handle and must be read before the cleanup frees it.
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
  // fclose flushes what stdio still buffers, so a full disk may show only here; it has to come
  // before the rename. errno is saved at once for the message below.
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
    // The sink's reasons are looked at before curl's code, which after a refused chunk reports
    // just a general write error.
    result.detail = "body over " + std::to_string(limits.max_bytes) + " bytes";
  } else if (sink.write_errno != 0) {
    result.detail = "cannot write the file: " + ErrnoText(sink.write_errno);
  } else if (code != CURLE_OK) {
    result.detail = TransferErrorText(code, error_text);
  } else {
    result.detail = "HTTP status " + std::to_string(http_status);
  }
  // Covers a failed close or rename too, since both turn the outcome into kFailed above.
  if (result.outcome != FetchOutcome::kDone) ::unlink(temp.c_str());
  return result;
}

}  // namespace zephlow::companion
