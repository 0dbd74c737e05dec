// What every transfer of the companion sets on its curl handle, the
// downloads and the bridge's source calls alike, and how a transfer that
// curl ended with an error is told in the log.
#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <string>

namespace zephlow::companion {

struct TransferSetup {
  const char* url = nullptr;
  // The schemes a redirect may lead to (CURLOPT_REDIR_PROTOCOLS_STR).
  const char* redirect_protocols = "http,https";
  long max_redirects = 5;
  long total_ms = 0;          // the whole transfer
  long connect_limit_ms = 0;  // the connection, within total_ms
  const char* user_agent = nullptr;
  std::int64_t max_bytes = 0;  // a larger body ends the transfer
  curl_write_callback write = nullptr;
  void* write_data = nullptr;
  bool* connected = nullptr;   // set once a connection is up
  char* error_text = nullptr;  // CURL_ERROR_SIZE bytes
};

// http and https only, redirects followed, the time limits, no signals,
// any content encoding, the size cap, the body's writer, a stop request
// (RequestDownloadStop) ending the transfer, and the connection noted: a
// time-out after it is the server's fault, not the network's.
void SetTransferOptions(CURL* curl, const TransferSetup& setup);

// Why curl ended a transfer with `code` (not CURLE_OK): "stopped" after a
// stop request, else curl's own words.
std::string TransferErrorText(CURLcode code, const char* error_text);

}  // namespace zephlow::companion
