#include "companion/lock_wait.h"

#include <utility>

#include "companion/companion_keys.h"
#include "companion/download/downloader.h"
#include "companion/seconds_setting.h"
#include "platform/locked_file_edit.h"
#include "platform/private_profile.h"
#include "settings/keys.h"

namespace zephlow::companion {

std::chrono::milliseconds LockWaitBoundFor(std::string_view setting) {
  return LowerBySetting(setting, platform::kDefaultLockWaitBound);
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
