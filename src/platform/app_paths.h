// Where the executables are and where downloads and the request file go.
#pragma once

#include <string>

namespace zephlow::platform {

// The file that only the build writes next to the programs it builds
// (CMakeLists.txt). An installed copy never has it.
inline constexpr char kBuildTreeMark[] = "zephlow-build-tree";

// The directory of the running executable (needs a QCoreApplication). A
// start through a link (bin/zephlow) gives the folder of the program itself,
// where its companion is.
std::string ProgramDir();

// The work directory for a program in `program_dir`: that folder itself in
// a build tree (it holds kBuildTreeMark and is writable), else `cache_dir`,
// created on demand. An installed program never writes into its own folder.
std::string ChooseWorkDir(const std::string& program_dir,
                          const std::string& cache_dir);

// ChooseWorkDir(ProgramDir(), CacheDir()).
std::string WorkDir();

}  // namespace zephlow::platform
