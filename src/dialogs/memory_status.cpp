/*
 * Formats the system's memory figures and hands them to a view as text, so the formatting needs no
 * window.
 */
#include "dialogs/memory_status.h"

#include <QLocale>
#include <QString>

namespace zephlow::dialogs {

std::string MemoryText(std::uint64_t bytes,
                       const std::string& group_separator) {
  const std::string digits = std::to_string(bytes / 1024);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A separator goes in wherever a multiple of three digits remains, except at the front:
    // 1073741824 bytes give "1048576", split before positions 1 and 4 into "1,048,576K".
    if (i > 0 && (digits.size() - i) % 3 == 0) text += group_separator;
    text += digits[i];
  }
  return text + "K";
}

std::string SystemGroupSeparator() {
  return QLocale::system().groupSeparator().toStdString();
}

void ShowMemoryStatus(platform::MemoryStatus& memory, MemoryView& view,
                      const std::string& group_separator) {
  const platform::MemoryFigures figures = memory.Query();
  view.SetPhysicalTotal(MemoryText(figures.total_physical_bytes, group_separator));
  view.SetPhysicalAvail(
      MemoryText(figures.available_physical_bytes, group_separator));
}

}  // namespace zephlow::dialogs
