/*
 * Reduces curl's result code, the connect errno and the HTTP status to one of three outcomes, and
 * an outcome to its letter. Both functions are pure, and whatever they do not recognise counts as
 * a failure.
 */
#include "companion/download/transfer_outcome.h"

#include <curl/curl.h>

#include <cerrno>

namespace zephlow::companion {

const char* StatusLetter(FetchOutcome outcome) {
  switch (outcome) {
    case FetchOutcome::kDone:
      return "Y";
    case FetchOutcome::kNotConnected:
      return "C";
    case FetchOutcome::kFailed:
      break;
  }
  return "X";
}

FetchOutcome ClassifyTransfer(const TransferFacts& facts) {
  switch (facts.curl_code) {
    case CURLE_OK:
      // A transfer curl calls successful still fails on a status such as 404, or on 0 when no
      // status arrived.
      return facts.http_status >= 200 && facts.http_status <= 299
                 ? FetchOutcome::kDone
                 : FetchOutcome::kFailed;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return FetchOutcome::kNotConnected;
    case CURLE_COULDNT_CONNECT:
      // curl gives one code for every failed connect, so the errno decides between an unreachable
      // network and a refusing host.
      switch (facts.os_errno) {
        case ENETUNREACH:
        case ENETDOWN:
        case EHOSTUNREACH:
        case EHOSTDOWN:
        case ETIMEDOUT:
          return FetchOutcome::kNotConnected;
        default:
          return FetchOutcome::kFailed;  // refused, among others
      }
    case CURLE_OPERATION_TIMEDOUT:
      return facts.connected ? FetchOutcome::kFailed
                             : FetchOutcome::kNotConnected;
    default:
      return FetchOutcome::kFailed;
  }
}

}  // namespace zephlow::companion
