// Running the desktop's own tools: an argument list handed to the program,
// never a shell, so no character of a file name can change the command.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zephlow::companion {

using Command = std::vector<std::string>;  // program, then its arguments

struct ProcessResult {
  bool started = false;
  int exit_code = -1;  // 128 + the signal when it was killed
  std::string output;  // standard output, when asked for (first 1 MiB)
};

// Runs `command` (the program looked up on PATH) with standard input from
// /dev/null and waits for it.
ProcessResult RunProgram(const Command& command, bool capture_output);

// The program's full path when `name` is found in the directories of
// `path_variable` (a PATH value), else the empty text. A name holding "/"
// stands for itself.
std::string FindProgram(std::string_view name, std::string_view path_variable);

}  // namespace zephlow::companion
