/*
 * Keeps requests under a configured base address. PathOfAddress cuts scheme and host off an
 * address found in an answer, SourceUrl puts such a path, or one of the caller's own, behind the
 * base, and both rely on NormalisedPath to resolve dot segments. An empty string means refusal in
 * all three, so callers must test for it before they use the result.
 */
#include "companion/bridge/source_address.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "companion/download/request_address.h"

namespace zephlow::companion::bridge {
namespace {

// "." or "..", with any dot written as %2E; 0 for another segment.
int DotCount(std::string_view segment) {
  // "%2e." counts as two dots, while "..." and "a." give 0 and so are ordinary names. An empty
  // segment gives 0 as well.
  int dots = 0;
  std::size_t at = 0;
  while (at < segment.size()) {
    if (segment[at] == '.') {
      ++at;
    } else if (segment.size() - at >= 3 && segment[at] == '%' &&
               segment[at + 1] == '2' &&
               (segment[at + 2] == 'e' || segment[at + 2] == 'E')) {
      at += 3;
    } else {
      return 0;
    }
    if (++dots > 2) return 0;
  }
  return dots;
}

}  // namespace

std::string NormalisedPath(std::string_view path_and_query) {
  const std::size_t mark = path_and_query.find('?');
  const std::string_view path = path_and_query.substr(0, mark);
  // The query keeps its "?" and is copied unread, so dots in it are not resolved.
  const std::string_view query = mark == std::string_view::npos
                                     ? std::string_view()
                                     : path_and_query.substr(mark);
  if (path.empty() || path.front() != '/') return {};
  std::vector<std::string_view> kept;
  bool ends_in_folder = false;
  std::size_t start = 1;
  while (true) {
    const std::size_t slash = path.find('/', start);
    const std::string_view segment =
        path.substr(start, slash == std::string_view::npos ? std::string_view::npos
                                                           : slash - start);
    const int dots = DotCount(segment);
    // Only the value for the last segment matters: "/a/b/.." names a folder and becomes "/a/".
    ends_in_folder = dots != 0;
    if (dots == 2) {
      // In "/a/../../b" the second ".." finds nothing left to remove, so the whole path is
      // refused.
      if (kept.empty()) return {};  // above the root: out of the base
      kept.pop_back();
    } else if (dots == 0) {
      // Empty segments are kept too, which preserves the final slash of "/a/" and the double one
      // in "/a//b".
      kept.push_back(segment);
    }
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  std::string out;
  for (const std::string_view segment : kept) {
    out += '/';
    out += segment;
  }
  // One condition covers both cases, so "/a/.." gives "/" and not "//".
  if (out.empty() || ends_in_folder) out += '/';
  out += query;
  return out;
}

std::string SourceUrl(std::string_view base, std::string_view path_and_query) {
  if (base.find("://") == std::string_view::npos) return {};
  const std::string path = NormalisedPath(path_and_query);
  if (path.empty()) return {};
  const Address address = BuildAddress(base, path, "");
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
  const std::string_view path = rest.substr(slash);
  if (path.front() == '?') return NormalisedPath("/" + std::string(path));
  return NormalisedPath(path);
}

}  // namespace zephlow::companion::bridge
