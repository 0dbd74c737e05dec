#include "platform/notify_icon.h"

#include <algorithm>
#include <cstring>

namespace zephlow::platform {

void SetTipText(TrayIconData& record, const std::string& text) {
  // The shell reads up to the NUL; the blanks after it fill the fixed field.
  const std::size_t length = std::min(text.size(), kTipFieldLength - 1);
  std::memset(record.szTip, ' ', kTipFieldLength);
  std::memcpy(record.szTip, text.data(), length);
  record.szTip[length] = '\0';
}

std::string TipText(const TrayIconData& record) {
  const char* end = static_cast<const char*>(
      std::memchr(record.szTip, '\0', kTipFieldLength));
  const std::size_t length =
      end ? static_cast<std::size_t>(end - record.szTip) : kTipFieldLength;
  return std::string(record.szTip, length);
}

}  // namespace zephlow::platform
