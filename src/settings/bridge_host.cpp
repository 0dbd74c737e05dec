/*
 * Reduces a host setting to its bare lower-case name and matches that name against the bridge
 * domain.
 */
#include "settings/bridge_host.h"

namespace zephlow::settings {

std::string BridgeHostName(std::string_view host) {
  while (!host.empty() && (host.front() == ' ' || host.front() == '\t')) {
    host.remove_prefix(1);
  }
  if (const std::size_t mark = host.find("://");
      mark != std::string_view::npos) {
    host.remove_prefix(mark + 3);
  }
  // The scheme must be gone by now, or its colon would end the name at "https".
  host = host.substr(0, host.find_first_of("/:? \t"));
  std::string name(host);
  for (char& c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  while (!name.empty() && name.back() == '.') name.pop_back();
  return name;
}

bool IsBridgeHost(std::string_view host) {
  const std::string name = BridgeHostName(host);
  // The strict comparison also keeps the index of the dot below from wrapping around.
  return name.size() > kBridgeDomain.size() &&
         name.compare(name.size() - kBridgeDomain.size(), kBridgeDomain.size(),
                      kBridgeDomain) == 0 &&
         name[name.size() - kBridgeDomain.size() - 1] == '.';
}

}  // namespace zephlow::settings
