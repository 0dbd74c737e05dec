/*
 * Puts one TransferSetup onto a curl handle and words the error if the transfer fails. While it
 * runs, curl calls back into this code to ask for a stop and to note the connection. The handle
 * keeps the setup's pointers for the write data, the connected flag and the error buffer, so these
 * must outlive the transfer.
 */
#include "companion/download/curl_transfer.h"

#include <algorithm>

#include "companion/download/downloader.h"

namespace zephlow::companion {
namespace {

// A value other than 0 makes curl end the transfer with CURLE_ABORTED_BY_CALLBACK, which
// TransferErrorText tells as "stopped".
int CheckStop(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return DownloadStopRequested() ? 1 : 0;
}

// Runs once a connection is up, before the request goes out.
int NoteConnected(void* user, char*, char*, int, int) {
  *static_cast<bool*>(user) = true;
  return CURL_PREREQFUNC_OK;
}

}  // namespace

void SetTransferOptions(CURL* curl, const TransferSetup& setup) {
  curl_easy_setopt(curl, CURLOPT_URL, setup.url);
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, setup.redirect_protocols);
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, setup.max_redirects);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, setup.total_ms);
  // A 30000 ms connection limit in an 8000 ms transfer becomes 8000.
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   std::min(setup.total_ms, setup.connect_limit_ms));
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_USERAGENT, setup.user_agent);
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE,
                   static_cast<curl_off_t>(setup.max_bytes));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, setup.write);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, setup.write_data);
  // Without this curl does not call CheckStop.
  curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckStop);
  curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, NoteConnected);
  curl_easy_setopt(curl, CURLOPT_PREREQDATA, setup.connected);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, setup.error_text);
}

std::string TransferErrorText(CURLcode code, const char* error_text) {
  if (code == CURLE_ABORTED_BY_CALLBACK) return "stopped";
  // curl may leave the buffer empty, and then its general text for the code is used.
  return error_text[0] != '\0' ? std::string(error_text)
                               : curl_easy_strerror(code);
}

}  // namespace zephlow::companion
