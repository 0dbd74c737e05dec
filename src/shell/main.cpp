// Wiring only: the command line, the one-per-user rule, the app object.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "shell/app.h"
#include "shell/command_line.h"
#include "shell/single_instance.h"

int main(int argc, char* argv[]) {
  // Answered before Qt is touched, so no display is needed.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const zephlow::shell::CommandLineChoice choice =
      zephlow::shell::ParseCommandLine(arguments);
  if (choice.action != zephlow::shell::CommandLineAction::kRun) {
    std::fputs(choice.text.c_str(), stdout);
    return 0;
  }

  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zephlow"));
  QApplication::setApplicationVersion(QStringLiteral("1.08"));
  // Ties the windows to the installed menu entry (ZEPHLOW_APP_ID.desktop).
  QGuiApplication::setDesktopFileName(QStringLiteral(ZEPHLOW_APP_ID));

  zephlow::shell::SingleInstance instance;
  if (!instance.Claim()) return 0;

  zephlow::shell::App app;
  instance.SetOnBringForward([&app] { app.BringForward(); });
  app.Start();
  return QApplication::exec();
}
