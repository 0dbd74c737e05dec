// What the command line asks for, decided before any window system is
// touched so that --version and --help work without a display.
#pragma once

#include <string>
#include <vector>

namespace zephlow::shell {

inline constexpr char kVersionText[] = "Zephlow 1.08";

enum class CommandLineAction { kRun, kPrintVersion, kPrintHelp };

struct CommandLineChoice {
  CommandLineAction action = CommandLineAction::kRun;
  // What to print on stdout before exiting.
  std::string text;
};

// `arguments` excludes the program name. Everything else (Qt's own options
// such as "-platform offscreen", with their values) is left to Qt.
CommandLineChoice ParseCommandLine(const std::vector<std::string>& arguments);

std::string HelpText();

}  // namespace zephlow::shell
