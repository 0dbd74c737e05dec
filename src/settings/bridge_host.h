// Which hosts are the bridge's: names under "bridge.invalid", a domain that
// never resolves, which the companion answers itself from today's public
// sources. The companion asks it to answer them; Zephlow to credit those
// sources. One rule for both, so a credit never claims what the companion
// did not do, nor misses what it did.
#pragma once

#include <string>
#include <string_view>

namespace zephlow::settings {

inline constexpr std::string_view kBridgeDomain = "bridge.invalid";

// The host's name alone, in small letters, without a scheme, a port, a path
// or a trailing dot: "HTTPS://Conditions.Bridge.Invalid:443/" gives
// "conditions.bridge.invalid".
std::string BridgeHostName(std::string_view host);

// "conditions.bridge.invalid", also with a scheme, a port or a trailing
// "/", in any letter case: any name under "bridge.invalid" (not the domain
// itself, nor a look-alike such as "evilbridge.invalid").
bool IsBridgeHost(std::string_view host);

}  // namespace zephlow::settings
