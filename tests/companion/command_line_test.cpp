// The companion's command line.
#include <QtTest>

#include "companion/command_line.h"
#include "test_suites.h"

using namespace zephlow::companion;

// Checks ParseCommandLine against tables of arguments. Qt Test calls a slot ending in _data to
// fill the table, then runs the slot of the same name once per row, where QFETCH reads the columns
// back by name. The first pair covers how the mode, image path and error are chosen, the second
// the verbose flag beside them. Registering Mode as a metatype is what lets it be a column at all.
Q_DECLARE_METATYPE(zephlow::companion::Mode)

class CommandLineTest : public QObject {
  Q_OBJECT

 private slots:
  void Parses_data();
  void Parses();
  void Verbose_data();
  void Verbose();
};

void CommandLineTest::Parses_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("image");

  QTest::newRow("no argument downloads") << QStringList() << Mode::kDownload
                                         << QString();
  QTest::newRow("one path sets wallpaper")
      << QStringList{"MDR.GIF"} << Mode::kWallpaper << QString("MDR.GIF");
  QTest::newRow("path with blanks and quotes")
      << QStringList{"My \"Pic\" it's.jpg"} << Mode::kWallpaper
      << QString("My \"Pic\" it's.jpg");
  QTest::newRow("help") << QStringList{"--help"} << Mode::kHelp << QString();
  QTest::newRow("short help") << QStringList{"-h"} << Mode::kHelp << QString();
  QTest::newRow("version") << QStringList{"--version"} << Mode::kVersion
                           << QString();
  // The path comes first here, so help has to win by rank and not by position; the image must also
  // come back empty.
  QTest::newRow("help wins over a path")
      << QStringList{"a.gif", "--help"} << Mode::kHelp << QString();
  // The "--" ends the options: "-odd.jpg" is then taken as a name, where "-h" without it is an
  // option.
  QTest::newRow("dash name after --")
      << QStringList{"--", "-odd.jpg"} << Mode::kWallpaper << QString("-odd.jpg");
  QTest::newRow("unknown option") << QStringList{"--bogus"} << Mode::kUsageError
                                  << QString();
  QTest::newRow("two paths") << QStringList{"a.gif", "b.gif"}
                             << Mode::kUsageError << QString();
  // The number of arguments decides, not their text: one empty argument asks for a wallpaper,
  // while an empty list asks for a download.
  QTest::newRow("empty argument is a path")
      << QStringList{""} << Mode::kWallpaper << QString("");
}

void CommandLineTest::Parses() {
  QFETCH(QStringList, arguments);
  QFETCH(Mode, mode);
  QFETCH(QString, image);
  std::vector<std::string> words;
  // The words are the arguments alone, without a program name in front.
  for (const QString& argument : arguments) words.push_back(argument.toStdString());
  const CommandLine line = ParseCommandLine(words);
  QCOMPARE(line.mode, mode);
  QCOMPARE(QString::fromStdString(line.image_path), image);
  // Ties the error text to the mode in both directions: a usage error must explain itself, and the
  // other modes must leave the text empty.
  QCOMPARE(line.error.empty(), mode != Mode::kUsageError);
}

void CommandLineTest::Verbose_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<Mode>("mode");
  QTest::addColumn<QString>("image");
  QTest::addColumn<bool>("verbose");
  QTest::newRow("a download") << QStringList{} << Mode::kDownload << ""
                              << false;
  QTest::newRow("a verbose download")
      << QStringList{"--verbose"} << Mode::kDownload << "" << true;
  QTest::newRow("short") << QStringList{"-v"} << Mode::kDownload << "" << true;
  QTest::newRow("a verbose wallpaper, either order")
      << QStringList{"MDR.GIF", "--verbose"} << Mode::kWallpaper << "MDR.GIF"
      << true;
  // Past "--" the same word is an image name, so it must not switch the flag on as well.
  QTest::newRow("after --, an image's name")
      << QStringList{"--", "--verbose"} << Mode::kWallpaper << "--verbose"
      << false;
}

void CommandLineTest::Verbose() {
  QFETCH(QStringList, arguments);
  QFETCH(Mode, mode);
  QFETCH(QString, image);
  QFETCH(bool, verbose);
  std::vector<std::string> words;
  for (const QString& argument : arguments) words.push_back(argument.toStdString());
  const CommandLine line = ParseCommandLine(words);
  QCOMPARE(line.mode, mode);
  QCOMPARE(QString::fromStdString(line.image_path), image);
  QCOMPARE(line.verbose, verbose);
}

// Returns qExec's result, which is zero when no test failed.
int RunCommandLineTest(int argc, char** argv) {
  CommandLineTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "command_line_test.moc"
