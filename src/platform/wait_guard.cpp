#include "platform/wait_guard.h"

namespace zephlow::platform {
namespace {

// Waits nest (a wait inside a repaint inside a wait is possible), so a
// count rather than a flag.
int active_waits = 0;

}  // namespace

WaitGuard::WaitGuard() { ++active_waits; }

WaitGuard::~WaitGuard() { --active_waits; }

bool WaitGuard::Active() { return active_waits > 0; }

}  // namespace zephlow::platform
