/*
 * Picks the folder for working files from the program's own folder and the cache folder.
 */
#include "platform/app_paths.h"

#include <unistd.h>

#include <QCoreApplication>

#include "platform/config_paths.h"
#include "platform/file_ops.h"
#include "platform/locked_file_edit.h"

namespace zephlow::platform {

std::string ProgramDir() {
  // Qt reads /proc/self/exe, which names the program, not a link to it.
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string ChooseWorkDir(const std::string& program_dir,
                          const std::string& cache_dir) {
  // An empty program_dir would make the mark's path start at the root. Creating files in a folder
  // needs both write and search permission.
  if (!program_dir.empty() &&
      FileExists(program_dir + "/" + kBuildTreeMark) &&
      ::access(program_dir.c_str(), W_OK | X_OK) == 0) {
    return program_dir;
  }
  MakeDirectories(cache_dir);
  return cache_dir;
}

std::string WorkDir() { return ChooseWorkDir(ProgramDir(), CacheDir()); }

}  // namespace zephlow::platform
