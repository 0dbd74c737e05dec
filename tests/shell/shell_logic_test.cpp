// The shell's pieces without a window: the tray handler's codes and busy
// flag, the start-up preset rule, the command line.
#include <QtTest>
#include <optional>
#include <string>
#include <vector>

#include "platform/wait_guard.h"
#include "shell/command_line.h"
#include "shell/startup_location.h"
#include "shell/tray_handler.h"
#include "shell_test_suites.h"

using zephlow::shell::CommandLineAction;
using zephlow::shell::TrayHandler;

// Each test builds its own TrayHandler on the stack with a callback that counts popups, or calls a
// plain function with one row of data. No state is shared between the cases, so they can run in
// any order.
class ShellLogicTest : public QObject {
  Q_OBJECT

 private slots:
  void trayCodes_data();
  void trayCodes();
  void trayDropsCodesWhileMenuIsOpen();
  void trayAcceptsCodesAgainAfterMenuCloses();
  void trayIgnoresCodesDuringCompanionWait();

  void startupPresetIndex_data();
  void startupPresetIndex();

  void commandLine_data();
  void commandLine();
};

// Of the left and right button codes, only left down (513), right up (517) and left double-click
// (515) open the menu. A plain click of either button thus opens it once: 513 then 514, or 516
// then 517.
void ShellLogicTest::trayCodes_data() {
  QTest::addColumn<int>("code");
  QTest::addColumn<bool>("opens");
  QTest::newRow("512 mouse move") << 512 << false;
  QTest::newRow("513 left down") << 513 << true;
  QTest::newRow("514 left up") << 514 << false;
  QTest::newRow("515 left double-click") << 515 << true;
  QTest::newRow("516 right down") << 516 << false;
  QTest::newRow("517 right up") << 517 << true;
  QTest::newRow("518 right double-click") << 518 << false;
  QTest::newRow("519 middle down") << 519 << false;
  QTest::newRow("0") << 0 << false;
}

void ShellLogicTest::trayCodes() {
  QFETCH(int, code);
  QFETCH(bool, opens);
  int popups = 0;
  TrayHandler handler([&popups] { ++popups; });
  // The callback runs inside OnNotify(), so the count can be read straight after the call. The
  // code is stored even when it opens nothing, and the busy flag is down again on return.
  handler.OnNotify(code);
  QCOMPARE(popups, opens ? 1 : 0);
  QCOMPARE(handler.LastCode(), code);
  QVERIFY(!handler.Busy());
}

void ShellLogicTest::trayDropsCodesWhileMenuIsOpen() {
  int popups = 0;
  std::vector<bool> busy_inside;
  // The callback needs the handler that is still being built around it, so it goes through a
  // pointer, which is set before the first OnNotify().
  TrayHandler* self = nullptr;
  TrayHandler handler([&] {
    ++popups;
    busy_inside.push_back(self->Busy());
    // Codes that arrive while the menu runs its own event loop.
    self->OnNotify(513);
    self->OnNotify(517);
    self->OnNotify(512);
  });
  self = &handler;
  handler.OnNotify(517);
  // 513 and 517 would each open the menu on their own. Were they not dropped while busy, the
  // callback would call itself without end.
  QCOMPARE(popups, 1);
  QCOMPARE(busy_inside, std::vector<bool>{true});
  // The dropped codes were still stored.
  QCOMPARE(handler.LastCode(), 512);
  QVERIFY(!handler.Busy());
}

// 513 and 515 open the menu, 512 between them does not, which makes two popups. A busy flag left
// up after the first would make it one.
void ShellLogicTest::trayAcceptsCodesAgainAfterMenuCloses() {
  int popups = 0;
  TrayHandler handler([&popups] { ++popups; });
  handler.OnNotify(513);
  handler.OnNotify(512);
  handler.OnNotify(515);
  QCOMPARE(popups, 2);
}

void ShellLogicTest::trayIgnoresCodesDuringCompanionWait() {
  int popups = 0;
  TrayHandler handler([&popups] { ++popups; });
  {
    // The wait lasts as long as this object lives, so the inner block sets its length. A code that
    // comes during it neither opens the menu nor raises the busy flag.
    const zephlow::platform::WaitGuard waiting;
    handler.OnNotify(513);
    QCOMPARE(popups, 0);
    QVERIFY(!handler.Busy());
  }
  handler.OnNotify(513);
  // One popup, not two: the code ignored during the wait is not made up for afterwards.
  QCOMPARE(popups, 1);
}

// A value counts only if it is all digits and below preset_count. With 21 presets "20" is the last
// good one and "21" is ignored; with one preset "1" is already too high. Leading zeros are fine,
// signs and fractions are not.
void ShellLogicTest::startupPresetIndex_data() {
  QTest::addColumn<QString>("value");
  QTest::addColumn<int>("preset_count");
  QTest::addColumn<int>("expected");  // -1: ignored
  QTest::newRow("empty") << "" << 21 << -1;
  QTest::newRow("first of one") << "0" << 1 << 0;
  QTest::newRow("last of 21") << "20" << 21 << 20;
  QTest::newRow("one past the filled items") << "1" << 1 << -1;
  QTest::newRow("past the 21 items") << "21" << 21 << -1;
  QTest::newRow("no presets loaded") << "0" << 0 << -1;
  QTest::newRow("leading zeros") << "007" << 21 << 7;
  QTest::newRow("negative") << "-1" << 21 << -1;
  QTest::newRow("plus sign") << "+1" << 21 << -1;
  QTest::newRow("fraction") << "1.5" << 21 << -1;
  QTest::newRow("whole-looking fraction") << "1.0" << 21 << -1;
  QTest::newRow("trailing text") << "2a" << 21 << -1;
  QTest::newRow("word") << "three" << 21 << -1;
  QTest::newRow("inner blank") << "1 2" << 21 << -1;
  // A number that does not fit an int must be ignored, not wrapped into some valid index.
  QTest::newRow("too large for int") << "99999999999999999999999" << 21 << -1;
}

void ShellLogicTest::startupPresetIndex() {
  QFETCH(QString, value);
  QFETCH(int, preset_count);
  QFETCH(int, expected);
  const std::optional<int> index =
      zephlow::shell::StartupPresetIndex(value.toStdString(), preset_count);
  // The empty optional is turned into -1 so that one int column can hold both outcomes.
  QCOMPARE(index.value_or(-1), expected);
}

// The lists hold the arguments without the program name. Options meant for Qt, and their values,
// must be passed over: alone they leave the action at kRun, and a --version after them is still
// found.
void ShellLogicTest::commandLine_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("action");
  QTest::addColumn<QString>("text_starts");
  QTest::newRow("none") << QStringList{} << int(CommandLineAction::kRun) << "";
  QTest::newRow("--version") << QStringList{"--version"}
                             << int(CommandLineAction::kPrintVersion)
                             << "Zephlow 1.08\n";
  QTest::newRow("--help") << QStringList{"--help"}
                          << int(CommandLineAction::kPrintHelp)
                          << "Zephlow 1.08";
  QTest::newRow("Qt option with value") << QStringList{"-platform", "offscreen"}
                                        << int(CommandLineAction::kRun) << "";
  QTest::newRow("version after Qt option")
      << QStringList{"-platform", "offscreen", "--version"}
      << int(CommandLineAction::kPrintVersion) << "Zephlow 1.08\n";
}

void ShellLogicTest::commandLine() {
  QFETCH(QStringList, arguments);
  QFETCH(int, action);
  QFETCH(QString, text_starts);
  std::vector<std::string> args;
  for (const QString& argument : arguments) args.push_back(argument.toStdString());
  const zephlow::shell::CommandLineChoice choice =
      zephlow::shell::ParseCommandLine(args);
  QCOMPARE(int(choice.action), action);
  // Help is checked by its beginning only. For kRun the expected start is empty, which any text
  // matches, so those rows test just the action.
  QVERIFY2(QString::fromStdString(choice.text).startsWith(text_starts),
           choice.text.c_str());
  // The version text must be the single line and nothing more, which the prefix check alone would
  // not show.
  if (choice.action == CommandLineAction::kPrintVersion) {
    QCOMPARE(choice.text, std::string("Zephlow 1.08\n"));
  }
}

int RunShellLogicTests(int argc, char** argv) {
  ShellLogicTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "shell_logic_test.moc"
