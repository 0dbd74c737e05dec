// The state and territory codes the weather service's forecast zones and
// alerts are filed under, with the names a page heading shows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

// "Texas" for "TX"; nothing for a code the service files no zones under
// (the "." of a zip location, a foreign region, lower case).
std::optional<std::string> UsStateName(std::string_view code);

}  // namespace zephlow::companion::bridge
