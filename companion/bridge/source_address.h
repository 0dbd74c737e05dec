// The addresses the bridge asks its sources at: a configured base followed
// by a path of ours or one that an answer handed out, never anywhere else.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

// `path_and_query` with its dot segments resolved ("/a/./b/../c" gives
// "/a/c"; "%2E" counts as a dot) and the query as it is; empty when it
// does not begin with "/" or a ".." would climb above its root (and so
// out of the base it is asked at).
std::string NormalisedPath(std::string_view path_and_query);

// `base` (a source's base address, see SourceSettings) followed by
// `path_and_query` ("/points/30,-85"), normalised and encoded as the
// downloader encodes addresses. Empty when the base is not an http or
// https address or the path is refused.
std::string SourceUrl(std::string_view base, std::string_view path_and_query);

// The path and query of an address that a source handed out
// ("https://api.weather.gov/gridpoints/TAE/58,65/stations" gives
// "/gridpoints/TAE/58,65/stations"), normalised, so that the next call goes
// to the configured base and never elsewhere. Empty when `address` is not
// an http or https address or its path climbs out.
std::string PathOfAddress(std::string_view address);

}  // namespace zephlow::companion::bridge
