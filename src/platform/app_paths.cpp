#include "platform/app_paths.h"

#include <unistd.h>

#include <QCoreApplication>

#include "platform/config_paths.h"
#include "platform/locked_file_edit.h"

namespace zephlow::platform {

std::string ProgramDir() {
  return QCoreApplication::applicationDirPath().toStdString();
}

std::string WorkDir() {
  const std::string program_dir = ProgramDir();
  if (!program_dir.empty() &&
      ::access(program_dir.c_str(), W_OK | X_OK) == 0) {
    return program_dir;
  }
  // An installed copy lives in a folder the user cannot write.
  const std::string cache = CacheDir();
  MakeDirectories(cache);
  return cache;
}

}  // namespace zephlow::platform
