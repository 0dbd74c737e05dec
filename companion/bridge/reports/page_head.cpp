/*
 * Title and state name are joined directly, so the title must bring its own trailing space.
 */
#include "companion/bridge/reports/page_head.h"

namespace zephlow::companion::bridge {

std::string PageHead(std::string_view title, std::string_view state_name) {
  return std::string(title) + std::string(state_name) + "\n" +
         "Source: api.weather.gov\n";
}

}  // namespace zephlow::companion::bridge
