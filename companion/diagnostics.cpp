/*
 * Decides whether problems are told on standard error and prints them there.
 */
#include "companion/diagnostics.h"

#include <cstdio>
#include <cstring>

#include "companion/run_log.h"

namespace zephlow::companion {

bool VerboseWanted(bool verbose_option, const char* environment_value) {
  if (verbose_option) return true;
  // The null test comes first, as an unset variable gives no string to look into.
  return environment_value != nullptr && environment_value[0] != '\0' &&
         std::strcmp(environment_value, "0") != 0;
}

void ReportProblem(bool verbose, std::string_view message) {
  if (!verbose) return;
  std::fprintf(stderr, "ZFETCH1.scr: %s\n", LogSafe(message).c_str());
}

}  // namespace zephlow::companion
