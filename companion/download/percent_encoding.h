// Turning names as Zephlow writes them (blanks and all) into addresses.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::companion {

// Path plus remote file made into a request target: what an address may
// hold stays as given ("/" in the path, "?", "=" and "&" in the query, and
// escapes already in the form %XX); everything else (blanks, quotes, "#",
// "%" not starting an escape, control and non-ASCII bytes) becomes %XX.
std::string EncodeRequestTarget(std::string_view target);

// file:// URI of an absolute path: every byte but the unreserved characters
// and "/" becomes %XX, so the URI carries no blank, quote or backslash.
std::string FileUri(std::string_view absolute_path);

}  // namespace zephlow::companion
