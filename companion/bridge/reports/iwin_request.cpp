/*
 * Checks a request's path and file name and turns them into a state and a page kind; "/iwin/TX/"
 * with "zone.html" gives TX, Texas and the zone forecast.
 */
#include "companion/bridge/reports/iwin_request.h"

#include "companion/bridge/places/places.h"

namespace zephlow::companion::bridge {

std::optional<IwinRequest> ParseIwinRequest(std::string_view path,
                                            std::string_view remote_file) {
  static constexpr std::string_view kPrefix = "iwin/";
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // An empty path already fails the prefix test, so back() is never called on it.
  if (path.substr(0, kPrefix.size()) != kPrefix || path.back() != '/') {
    return std::nullopt;
  }
  const std::string_view state =
      path.substr(kPrefix.size(), path.size() - kPrefix.size() - 1);
  // An unknown code has an empty name, which also rejects longer paths such as "iwin/TX/more/".
  std::string name = OwnStateName(state);
  if (name.empty()) return std::nullopt;
  IwinRequest request;
  if (remote_file == "zone.html") {
    request.page = IwinPage::kZoneForecast;
  } else if (remote_file == "allwarnings.html") {
    request.page = IwinPage::kWarnings;
  } else {
    return std::nullopt;
  }
  request.state = std::string(state);
  request.state_name = std::move(name);
  return request;
}

}  // namespace zephlow::companion::bridge
