/*
 * Cuts a page into lines in one forward pass.
 */
#include "forecast/item_reading.h"

namespace zephlow::forecast {

std::vector<std::string> ReadItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      items.emplace_back(text.substr(start));
      break;
    }
    items.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // Steps over the LF of a pair, so "a\r\n\nb" gives "a", "" and "b", not two empty items.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n')
      ++start;
  }
  return items;
}

}  // namespace zephlow::forecast
