// Where the executables are and where downloads and the request file go.
#pragma once

#include <string>

namespace zephlow::platform {

// The directory of the running executable (needs a QCoreApplication).
std::string ProgramDir();

// The program directory when it is writable (a build tree), otherwise
// CacheDir(), created on demand.
std::string WorkDir();

}  // namespace zephlow::platform
