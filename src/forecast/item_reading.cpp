/*
 * Splits a page in two steps: ReadItems cuts it into lines, and ReadLineItems cuts each line at
 * its commas, appending to one vector in page order. The views only point into the caller's text,
 * but the items are copies and stay valid after it is gone.
 */
#include "forecast/item_reading.h"

namespace zephlow::forecast {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

// The items of one line, without its line end.
void ReadLineItems(std::string_view line, std::vector<std::string>& items) {
  std::size_t p = 0;
  while (p < line.size() && IsBlank(line[p])) ++p;
  // A blank line must give its item here, since the loop below returns without one on reaching the
  // line's end.
  if (p == line.size()) {
    items.emplace_back();
    return;
  }
  while (true) {
    while (p < line.size() && IsBlank(line[p])) ++p;
    // Only after a comma: a comma at the line end gives no further item.
    if (p == line.size()) return;

    if (line[p] == '"') {
      const std::size_t close = line.find('"', p + 1);
      if (close == std::string_view::npos) {
        items.emplace_back(line.substr(p + 1));
        return;
      }
      std::string item(line.substr(p + 1, close - p - 1));
      const std::size_t comma = line.find(',', close + 1);
      const std::size_t rest_end =
          comma == std::string_view::npos ? line.size() : comma;
      // For "A, B" C, D the quoted part gives A, B and the tail is added with its leading blank,
      // making A, B C; p then moves just past the comma before D.
      item += TrimEnd(line.substr(close + 1, rest_end - close - 1));
      items.push_back(std::move(item));
      if (comma == std::string_view::npos) return;
      p = comma + 1;
      continue;
    }

    const std::size_t comma = line.find(',', p);
    if (comma == std::string_view::npos) {
      items.emplace_back(TrimEnd(line.substr(p)));
      return;
    }
    items.emplace_back(TrimEnd(line.substr(p, comma - p)));
    p = comma + 1;
  }
}

}  // namespace

std::vector<std::string> ReadItems(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      ReadLineItems(text.substr(start), items);
      break;
    }
    ReadLineItems(text.substr(start, end - start), items);
    start = end + 1;
    // Takes CR LF as one line end; otherwise A, CR, LF, B would give an empty item between A and
    // B.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n')
      ++start;
  }
  return items;
}

}  // namespace zephlow::forecast
