// The icon record and the call that sends it, as the parts that change the
// tip or the picture see them. The main window owns the record.
#pragma once

#include "platform/notify_icon.h"

namespace zephlow::platform {

struct TrayContext {
  TrayIconData& record;
  NotifyArea& area;
};

}  // namespace zephlow::platform
