/*
 * Turns the arguments into one action plus the text to print, with no output or exit of its own.
 */
#include "shell/command_line.h"

namespace zephlow::shell {

std::string HelpText() {
  return std::string(kVersionText) +
         " - current weather in the system tray\n"
         "\n"
         "Usage: zephlow [--version | --help]\n"
         "\n"
         "  --version   print the version and exit\n"
         "  --help      print this help and exit\n"
         "\n"
         "Started while Zephlow already runs, it brings the running\n"
         "program's window forward and exits.\n";
}

CommandLineChoice ParseCommandLine(const std::vector<std::string>& arguments) {
  // The first recognised argument wins: "--help --version" gives the help, and unknown ones before
  // it are passed over.
  for (const std::string& argument : arguments) {
    if (argument == "--version" || argument == "-v") {
      return {CommandLineAction::kPrintVersion, std::string(kVersionText) + "\n"};
    }
    if (argument == "--help" || argument == "-h") {
      return {CommandLineAction::kPrintHelp, HelpText()};
    }
  }
  // The defaults stand: kRun with empty text.
  return {};
}

}  // namespace zephlow::shell
