// The about box's memory figures: bytes to the "###,###,###" kilobyte text
// and the procedure that fills the two labels.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ports.h"

namespace zephlow::dialogs {

// `bytes` / 1024 with the remainder dropped, its digits grouped in threes by
// `group_separator` (which may be empty or several bytes of UTF-8), then
// "K". Counts past 32 bits are shown in full. Zero shows as "0K".
std::string MemoryText(std::uint64_t bytes, const std::string& group_separator);

// The user's thousands separator, from the system locale.
std::string SystemGroupSeparator();

// The two memory labels of the about box.
class MemoryView {
 public:
  virtual ~MemoryView() = default;
  virtual void SetPhysicalTotal(const std::string& text) = 0;
  virtual void SetPhysicalAvail(const std::string& text) = 0;
};

// Asks the system once and fills lblPhysicalTotal and lblPhysicalavail.
// A failed query shows what it gave back; nothing is reported.
void ShowMemoryStatus(platform::MemoryStatus& memory, MemoryView& view,
                      const std::string& group_separator);

}  // namespace zephlow::dialogs
