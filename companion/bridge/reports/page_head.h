// The two lines that open the bridge's zone forecast and warnings pages:
// Zephlow's reading skips a page's first two lines (an old site's markup
// head), so the bridge's pages start with two plain lines of their own,
// which no window and no screen reader meets.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

// "<title><state name>\n" and the source's line, each ended by LF.
std::string PageHead(std::string_view title, std::string_view state_name);

}  // namespace zephlow::companion::bridge
