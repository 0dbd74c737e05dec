// What every feature procedure is handed: the shared state, the platform
// ports and the application's actions.
#pragma once

#include "platform/ports.h"
#include "settings/app_actions.h"
#include "settings/session.h"

namespace zephlow::settings {

struct Context {
  Session& session;
  platform::Platform& platform;
  AppActions& actions;
};

}  // namespace zephlow::settings
