// How a finished transfer maps onto the status letter Zephlow waits for.
#pragma once

namespace zephlow::companion {

enum class FetchOutcome {
  kDone,          // "Y": the file is in place
  kNotConnected,  // "C": the host could not be resolved or reached
  kFailed,        // "X": anything else
};

// "Y", "C" or "X".
const char* StatusLetter(FetchOutcome outcome);

// What curl reported about one transfer.
struct TransferFacts {
  int curl_code = 0;      // a CURLcode
  long os_errno = 0;      // CURLINFO_OS_ERRNO of a failed connect
  bool connected = false;  // a connection to the server was made
  long http_status = 0;   // the final response's status, 0 if none
};

// A complete body with a 2xx status is done; a name that does not resolve,
// a network that cannot route to the host, and a time-out before any
// connection are "not connected" (the machine is offline); a refused
// connection, an HTTP error, a stall after connecting and every other
// failure are errors.
FetchOutcome ClassifyTransfer(const TransferFacts& facts);

}  // namespace zephlow::companion
