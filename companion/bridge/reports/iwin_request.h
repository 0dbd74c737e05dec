// What a forecast request on the bridge asks for: Zephlow fetches
// "/iwin/<ST>/zone.html" and "/iwin/<ST>/allwarnings.html" from its
// forecast host.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zephlow::companion::bridge {

enum class IwinPage { kZoneForecast, kWarnings };

struct IwinRequest {
  IwinPage page;
  std::string state;       // "TX"
  std::string state_name;  // "Texas"
};

// Nothing for another path or file, or a state the weather service files
// no zones under (the "." of a zip location, a foreign region).
std::optional<IwinRequest> ParseIwinRequest(std::string_view path,
                                            std::string_view remote_file);

}  // namespace zephlow::companion::bridge
