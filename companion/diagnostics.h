// What the companion says beyond its status letter. Every run writes its
// line to the log (run_log.h); standard error gets a problem only when it
// is asked for, with --verbose or ZEPHLOW_COMPANION_VERBOSE. Zephlow starts
// the companion from its own session, often a terminal's, and an expected
// miss (the demo's 404 for a place without a sample page) is no news there.
#pragma once

#include <string_view>

namespace zephlow::companion {

inline constexpr char kVerboseEnvironment[] = "ZEPHLOW_COMPANION_VERBOSE";

// --verbose given, or the environment's value set, not empty and not "0".
bool VerboseWanted(bool verbose_option, const char* environment_value);

// "ZFETCH1.scr: <message>" on standard error when `verbose`, control bytes
// shown as \xNN.
void ReportProblem(bool verbose, std::string_view message);

}  // namespace zephlow::companion
