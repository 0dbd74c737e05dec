/*
 * Checks the autostart entry against real files in a temporary folder: the lines that are written,
 * which entries count as on, and which calls must fail. Qt Test runs init before and cleanup after
 * each data row, so no row sees another's files. Written entries are read back as raw bytes and
 * compared with lines worked out by hand, while the on and off rules are tried on entries that the
 * test plants itself. SetAutostart and AutostartEnabled are also used together, so that what one
 * writes is judged by the other.
 */
#include "autostart_entry_test.h"

#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <string>

#include "platform/autostart_entry.h"
#include "test_files.h"

namespace zephlow::platform {

using testing::ReadBytes;
using testing::WriteBytes;

namespace {

// The key must open the line and be followed directly by "=", so asking for "Exec" does not find
// "TryExec=". The first match wins whatever its group, and a missing key gives the same empty
// result as an empty value.
QByteArray LineOf(const QByteArray& text, const QByteArray& key) {
  for (const QByteArray& line : text.split('\n')) {
    if (line.startsWith(key + "=")) return line.mid(key.size() + 1);
  }
  return {};
}

}  // namespace

void AutostartEntryTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  // A failure here makes Qt Test skip the test function, so no test runs without its folder.
  QVERIFY(dir_->isValid());
}

// Destroying the QTemporaryDir deletes the folder with all that the test put in it.
void AutostartEntryTest::cleanup() { dir_.reset(); }

// The expected lines follow the desktop-entry rules by hand: an argument
// with a reserved character goes in double quotes with '"', '`', '$' and
// '\' escaped; then every '\' of the value is doubled, and '%' is doubled
// in Exec. TryExec is a plain string value.
void AutostartEntryTest::ExecNamesTheProgram_data() {
  QTest::addColumn<QByteArray>("program");
  QTest::addColumn<QByteArray>("exec");
  QTest::addColumn<QByteArray>("try_exec");
  QTest::newRow("installed")
      << QByteArray("/usr/libexec/zephlow/zephlow")
      << QByteArray("/usr/libexec/zephlow/zephlow")
      << QByteArray("/usr/libexec/zephlow/zephlow");
  // The blank forces quotes around the whole argument in Exec, but TryExec holds no argument list
  // and stays unquoted.
  QTest::newRow("blank in a folder")
      << QByteArray("/home/a b/zephlow") << QByteArray("\"/home/a b/zephlow\"")
      << QByteArray("/home/a b/zephlow");
  // '%' starts a field code in Exec, so it is doubled there. It is not a reason for quotes, and
  // TryExec keeps the single one.
  QTest::newRow("percent") << QByteArray("/opt/100%/zephlow")
                           << QByteArray("/opt/100%%/zephlow")
                           << QByteArray("/opt/100%/zephlow");
  // Worked through: quoting turns $ into \$ and " into \", then each backslash is doubled, so Exec
  // holds \\$x\\"q between its quotes. TryExec has no backslash to double and keeps the path as it
  // is.
  QTest::newRow("dollar and quote")
      << QByteArray("/tmp/$x\"q/zephlow")
      << QByteArray("\"/tmp/\\\\$x\\\\\"q/zephlow\"")
      << QByteArray("/tmp/$x\"q/zephlow");
  // One backslash becomes two by quoting and four by the doubling in Exec. TryExec has the
  // doubling alone and ends with two.
  QTest::newRow("backslash")
      << QByteArray("/tmp/a\\b/zephlow")
      << QByteArray("\"/tmp/a\\\\\\\\b/zephlow\"")
      << QByteArray("/tmp/a\\\\b/zephlow");
}

void AutostartEntryTest::ExecNamesTheProgram() {
  QFETCH(QByteArray, program);
  QFETCH(QByteArray, exec);
  QFETCH(QByteArray, try_exec);
  const std::string dir = dir_->filePath("autostart").toStdString();
  std::string error;
  QVERIFY(SetAutostart(dir, true, program.toStdString(), &error));
  const std::string path = dir + "/zephlow.desktop";
  const QByteArray text = ReadBytes(path);
  QCOMPARE(LineOf(text, "Exec"), exec);
  QCOMPARE(LineOf(text, "TryExec"), try_exec);
  // The group header has to be the very first line, so a blank line or comment above it would fail
  // here.
  QVERIFY(text.startsWith("[Desktop Entry]\n"));
  QCOMPARE(LineOf(text, "Type"), QByteArray("Application"));

  // The desktop's own checker agrees, where it is installed.
  const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
  // Without the checker the test still passes on the comparisons above.
  if (validate.isEmpty()) return;
  QProcess check;
  check.start(validate, {QString::fromStdString(path)});
  QVERIFY(check.waitForFinished(10000));
  QCOMPARE(check.exitCode(), 0);
  const QByteArray said = check.readAllStandardOutput();
  // The output is searched as well as the exit code, and it becomes the failure message.
  QVERIFY2(!said.contains("error"), said.constData());
}

void AutostartEntryTest::OnAndOff() {
  // The folder need not be there yet.
  const std::string dir = dir_->filePath("config/autostart").toStdString();
  const std::string program = "/usr/libexec/zephlow/zephlow";
  QVERIFY(!AutostartEnabled(dir));
  // The error pointer may be null when the caller does not want the text.
  QVERIFY(SetAutostart(dir, true, program, nullptr));
  QVERIFY(AutostartEnabled(dir));
  QVERIFY(SetAutostart(dir, true, program, nullptr));  // twice is once
  // The whole file list is compared, so a second entry or a temporary file left behind would show.
  QCOMPARE(QDir(QString::fromStdString(dir)).entryList(QDir::Files),
           QStringList({"zephlow.desktop"}));
  // Switching off removes the file; it does not leave an entry marked as hidden.
  QVERIFY(SetAutostart(dir, false, program, nullptr));
  QVERIFY(!AutostartEnabled(dir));
  QCOMPARE(QDir(QString::fromStdString(dir)).entryList(QDir::Files),
           QStringList());
  QVERIFY(SetAutostart(dir, false, program, nullptr));  // already off
}

void AutostartEntryTest::SwitchedOffEntries_data() {
  QTest::addColumn<QByteArray>("entry");
  QTest::addColumn<bool>("enabled");
  // The head alone is an entry that is on, so the line each row adds is what decides the outcome.
  const QByteArray head = "[Desktop Entry]\nType=Application\nExec=zephlow\n";
  QTest::newRow("plain") << head << true;
  QTest::newRow("hidden") << head + "Hidden=true\n" << false;
  // Blanks around "=" and at the end of the line do not count, so " true " is still true.
  QTest::newRow("hidden with blanks") << head + "Hidden = true \n" << false;
  QTest::newRow("hidden false") << head + "Hidden=false\n" << true;
  QTest::newRow("gnome off") << head + "X-GNOME-Autostart-enabled=false\n"
                             << false;
  QTest::newRow("gnome on") << head + "X-GNOME-Autostart-enabled=true\n"
                            << true;
  // Hidden counts in the [Desktop Entry] group alone; the same line under an action must not
  // switch the entry off.
  QTest::newRow("hidden in another group")
      << head + "[Desktop Action x]\nHidden=true\n" << true;
  QTest::newRow("comment") << head + "# Hidden=true\n" << true;
}

void AutostartEntryTest::SwitchedOffEntries() {
  QFETCH(QByteArray, entry);
  QFETCH(bool, enabled);
  const std::string dir = dir_->path().toStdString();
  // The entry is planted directly in the temporary folder, under the file name that SetAutostart
  // uses.
  QVERIFY(WriteBytes(dir + "/zephlow.desktop", entry));
  QCOMPARE(AutostartEnabled(dir), enabled);
  // Switching on again writes a fresh entry that is on.
  QVERIFY(SetAutostart(dir, true, "/opt/zephlow/zephlow", nullptr));
  QVERIFY(AutostartEnabled(dir));
}

void AutostartEntryTest::FailuresAreReported() {
  // A file where the folder should be: nothing can be made under it.
  const std::string blocker = dir_->filePath("config").toStdString();
  // A plain file stops the making of a folder even for a user with full rights, which a permission
  // bit would not.
  QVERIFY(WriteBytes(blocker, "not a folder"));
  std::string error;
  QVERIFY(!SetAutostart(blocker + "/autostart", true, "/opt/zephlow/zephlow",
                        &error));
  // The wording is left open, but the text must name the path that was in the way.
  QVERIFY2(error.find(blocker) != std::string::npos, error.c_str());
  // Here the blocker is itself the folder asked for, so nothing needs making and the exact message
  // is expected.
  QVERIFY2(!SetAutostart(blocker, true, "/opt/zephlow/zephlow", &error),
           error.c_str());
  QCOMPARE(error, blocker + ": not a folder");

  const std::string dir = dir_->path().toStdString();
  // The text of the earlier failure is cleared, otherwise the check for a message below would pass
  // on it.
  error.clear();
  QVERIFY(!SetAutostart(dir, true, "zephlow", &error));  // not absolute
  QVERIFY(!error.empty());
  // A line feed would end the Exec line early and turn the rest of the path into a line of its
  // own.
  QVERIFY(!SetAutostart(dir, true, "/opt/new\nline/zephlow", &error));
  // Neither refused call may leave an entry behind.
  QVERIFY(!AutostartEnabled(dir));
}

}  // namespace zephlow::platform
