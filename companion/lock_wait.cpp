/*
 * Turns the configured seconds into a wait bound and installs it, with the download's stop check,
 * as one process-wide policy.
 */
#include "companion/lock_wait.h"

#include <utility>

#include "companion/companion_keys.h"
#include "companion/download/downloader.h"
#include "companion/seconds_setting.h"
#include "platform/locked_file_edit.h"

namespace zephlow::companion {

std::chrono::milliseconds LockWaitBoundFor(std::string_view setting) {
  return LowerBySetting(setting, platform::kDefaultLockWaitBound);
}

void UseCompanionLockWait(const platform::IniSnapshot& ini) {
  platform::LockWaitPolicy policy;
  policy.bound =
      LockWaitBoundFor(ini.Value(kSectionCompanion, kKeyLockWaitSeconds));
  // The function is stored uncalled, so a stop requested after this setup is still noticed.
  policy.give_up = DownloadStopRequested;
  platform::SetLockWaitPolicy(std::move(policy));
}

}  // namespace zephlow::companion
