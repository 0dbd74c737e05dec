#include "companion/lock_wait.h"

#include <charconv>
#include <utility>

#include "companion/companion_keys.h"
#include "companion/downloader.h"
#include "platform/locked_file_edit.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::companion {

std::chrono::milliseconds LockWaitBoundFor(std::string_view setting) {
  const std::chrono::milliseconds bound = platform::kDefaultLockWaitBound;
  while (!setting.empty() && setting.front() == ' ') setting.remove_prefix(1);
  while (!setting.empty() && setting.back() == ' ') setting.remove_suffix(1);
  long long seconds = 0;
  const auto [end, error] =
      std::from_chars(setting.data(), setting.data() + setting.size(), seconds);
  if (error != std::errc() || end != setting.data() + setting.size() ||
      seconds < 1 || std::chrono::seconds(seconds) >= bound) {
    return bound;
  }
  return std::chrono::seconds(seconds);
}

void UseCompanionLockWait() {
  platform::LockWaitPolicy policy;
  // Reading takes no lock, so this read cannot wait.
  policy.bound = LockWaitBoundFor(platform::ReadIniValue(
      kSectionCompanion, kKeyLockWaitSeconds, settings::kIniFile));
  policy.give_up = DownloadStopRequested;
  platform::SetLockWaitPolicy(std::move(policy));
}

}  // namespace zephlow::companion
