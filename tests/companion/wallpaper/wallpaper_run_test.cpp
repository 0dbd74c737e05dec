// "ZFETCH1.scr <image>" with stand-in desktop tools on PATH that record how
// they were called, and the companion's own copies of the image.
#include <QtTest>

#include "companion_sandbox.h"
#include "test_suites.h"

using zephlow::testing::CompanionRun;
using zephlow::testing::CompanionSandbox;

namespace {

// The path comes from a macro that must expand to a string literal, since QStringLiteral works on
// literals alone.
const QString kCompanion = QStringLiteral(ZEPHLOW_COMPANION_PATH);
// Blanks and both kinds of quotes make sure that the name survives the command line as one
// argument.
const QString kImageName = QStringLiteral("My \"Pic\" it's.jpg");
// The data folder's name puts quotes and blanks into the copy's path.
const QString kDataName = QStringLiteral("My \"Data\" it's");
const QByteArray kGifBytes = QByteArray("GIF89a\x01\x00\x01\x00 a gif");
// Handed over as "calgary", a name without an extension, so the .jpg of the copy can come from
// these bytes alone.
const QByteArray kJpegBytes = QByteArray("\xFF\xD8\xFF\xE0 a jpeg");

// Appends "name<TAB>arg<TAB>arg..." to $STANDIN_LOG; fails when an argument
// equals $STANDIN_FAIL_ON; prints $STANDIN_LISTING when asked to list.
// Shell builtins only, so PATH may hold nothing but the stand-ins.
const QByteArray kStandIn =
    "#!/bin/sh\n"
    "{ printf '%s' \"${0##*/}\"; for a in \"$@\"; do printf '\\t%s' \"$a\"; done;"
    " printf '\\n'; } >> \"$STANDIN_LOG\"\n"
    "for a in \"$@\"; do\n"
    "  [ -n \"$STANDIN_FAIL_ON\" ] && [ \"$a\" = \"$STANDIN_FAIL_ON\" ] && exit 3\n"
    "  [ \"$a\" = -l ] && printf '%s\\n' \"$STANDIN_LISTING\"\n"
    "done\n"
    "exit 0\n";

const QByteArray kXfceListing =
    "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
    "/backdrop/screen0/monitorHDMI-1/workspace0/image-style\n"
    "/backdrop/screen0/monitoreDP-1/workspace0/last-image";

}  // namespace

// Each test makes its own CompanionSandbox, so call logs and copies do not carry over between
// tests or rows. The usual order is Prepare, then a run of the companion with StandInEnvironment,
// then a comparison of what Calls and Copies read back from disk. Prepare has to come first, since
// it puts both the tools and the image in place.
class WallpaperRunTest : public QObject {
  Q_OBJECT

 private slots:
  void CallsDesktopTool_data();
  void CallsDesktopTool();
  void RefusesImage_data();
  void RefusesImage();
  void WritesNoStatus();
  void CopiesUnderTwoNamesInTurn();
  void FailedSetKeepsEarlierCopy();

 private:
  // The sandbox with `tools` as stand-ins and the image in the work folder.
  static bool Prepare(const CompanionSandbox& box, const QStringList& tools);
  // An empty desktop or fail_on leaves its variable uninserted.
  static QProcessEnvironment StandInEnvironment(const CompanionSandbox& box,
                                                const QString& desktop,
                                                const QString& fail_on);
  // One string per call in the order the calls were made, with tabs still between the tool's name
  // and its arguments.
  static QStringList Calls(const CompanionSandbox& box);
  // The copies in the companion's wallpaper folder (lock file aside).
  static QString CopyDir(const CompanionSandbox& box);
  static QStringList Copies(const CompanionSandbox& box);
};

// False means that the set-up itself failed, so callers wrap it in QVERIFY and stop before running
// anything.
bool WallpaperRunTest::Prepare(const CompanionSandbox& box,
                               const QStringList& tools) {
  for (const QString& tool : tools) {
    const QString path = box.Bin() + "/" + tool;
    if (!CompanionSandbox::WriteBytes(path, kStandIn)) return false;
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner |
                                    QFile::ExeOwner);
  }
  // These bytes begin like none of the known picture types, so the copy takes its extension from
  // the name: kImageName ends in .jpg and becomes wallpaper-1.jpg.
  return box.WriteWork(kImageName, "JFIF picture bytes") &&
         box.WriteIni("[Setting]\r\nDownload=N\r\nWallpaper=Y\r\n");
}

QProcessEnvironment WallpaperRunTest::StandInEnvironment(
    const CompanionSandbox& box, const QString& desktop, const QString& fail_on) {
  QProcessEnvironment env = box.Environment(box.Bin());
  // Calls reads this same path; the two must change together.
  env.insert("STANDIN_LOG", box.Root() + "/calls.log");
  // CopyDir builds its path from the same two parts, so a change here without one there would make
  // Copies look in the wrong folder.
  env.insert("XDG_DATA_HOME", box.Root() + "/" + kDataName);
  env.insert("STANDIN_LISTING", QString::fromUtf8(kXfceListing));
  if (!fail_on.isEmpty()) env.insert("STANDIN_FAIL_ON", fail_on);
  if (!desktop.isEmpty()) env.insert("XDG_CURRENT_DESKTOP", desktop);
  return env;
}

QStringList WallpaperRunTest::Calls(const CompanionSandbox& box) {
  const QByteArray log = CompanionSandbox::ReadBytes(box.Root() + "/calls.log");
  QStringList calls = QString::fromUtf8(log).split('\n', Qt::SkipEmptyParts);
  return calls;
}

QString WallpaperRunTest::CopyDir(const CompanionSandbox& box) {
  return box.Root() + "/" + kDataName + "/zephlow/wallpaper";
}

// Hidden files are listed on purpose, so a temporary file left behind under a dotted name would
// fail the comparison. Only the lock file may stay. Sorting by name keeps the result steady.
QStringList WallpaperRunTest::Copies(const CompanionSandbox& box) {
  QStringList names = QDir(CopyDir(box)).entryList(
      QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  names.removeAll(".lock");
  return names;
}

// Expected calls carry {path} and {uri} because the sandbox's folder is known only once the test
// slot has made it.
void WallpaperRunTest::CallsDesktopTool_data() {
  QTest::addColumn<QString>("desktop");     // XDG_CURRENT_DESKTOP
  QTest::addColumn<QStringList>("tools");   // stand-ins on PATH
  QTest::addColumn<QString>("setting");     // [Companion] WallpaperCommand
  QTest::addColumn<QString>("fail_on");     // the argument a stand-in fails on
  QTest::addColumn<QStringList>("calls");   // {path}, {uri} filled in
  QTest::addColumn<int>("exit_code");

  const QStringList all{"gsettings", "xfconf-query", "feh",
                        "plasma-apply-wallpaperimage", "my-setter"};
  const QString gnome_uri =
      "gsettings\tset\torg.gnome.desktop.background\tpicture-uri\t'{uri}'";
  const QString gnome_dark =
      "gsettings\tset\torg.gnome.desktop.background\tpicture-uri-dark\t'{uri}'";

  QTest::newRow("GNOME") << "ubuntu:GNOME" << all << "" << ""
                         << QStringList{gnome_uri, gnome_dark} << 0;
  QTest::newRow("GNOME without the dark-style key")
      << "GNOME" << all << "" << "picture-uri-dark"
      << QStringList{gnome_uri, gnome_dark} << 0;
  QTest::newRow("GNOME tool fails") << "GNOME" << all << "" << "picture-uri"
                                    << QStringList{gnome_uri} << 1;
  QTest::newRow("Cinnamon")
      << "X-Cinnamon" << all << "" << ""
      << QStringList{"gsettings\tset\torg.cinnamon.desktop.background\t"
                     "picture-uri\t'{uri}'"}
      << 0;
  // The tool is first asked with -l which properties exist, and then called once for each
  // last-image in its answer, in the order listed.
  QTest::newRow("XFCE, every monitor")
      << "XFCE" << all << "" << ""
      << QStringList{"xfconf-query\t-c\txfce4-desktop\t-l",
                     "xfconf-query\t-c\txfce4-desktop\t-p\t/backdrop/screen0/"
                     "monitorHDMI-1/workspace0/last-image\t-s\t{path}",
                     "xfconf-query\t-c\txfce4-desktop\t-p\t/backdrop/screen0/"
                     "monitoreDP-1/workspace0/last-image\t-s\t{path}"}
      << 0;
  QTest::newRow("KDE") << "KDE" << all << "" << ""
                       << QStringList{"plasma-apply-wallpaperimage\t{path}"} << 0;
  QTest::newRow("other desktop uses feh")
      << "" << all << "" << "" << QStringList{"feh\t--bg-fill\t{path}"} << 0;
  // Knowing the desktop is not enough: its tool must also be on PATH, and here feh is the only one
  // there.
  QTest::newRow("GNOME without gsettings falls back to feh")
      << "GNOME" << QStringList{"feh"} << "" << ""
      << QStringList{"feh\t--bg-fill\t{path}"} << 0;
  // The setting goes before the desktop's own tool. gsettings is on PATH too, yet no call to it
  // may appear.
  QTest::newRow("command from the settings")
      << "GNOME" << all << "my-setter --fill %f" << ""
      << QStringList{"my-setter\t--fill\t{path}"} << 0;
  // With nothing to call, the run must report failure instead of ending quietly with 0.
  QTest::newRow("no tool at all") << "LXQt" << QStringList{} << "" << ""
                                  << QStringList{} << 1;
}

// The expected URI takes the sandbox's root as it is, so the root must hold no character that a
// URI has to encode. Calls are compared as a whole list, which also catches extra, missing or
// reordered ones.
void WallpaperRunTest::CallsDesktopTool() {
  QFETCH(QString, desktop);
  QFETCH(QStringList, tools);
  QFETCH(QString, setting);
  QFETCH(QString, fail_on);
  QFETCH(QStringList, calls);
  QFETCH(int, exit_code);

  CompanionSandbox box;
  QVERIFY(Prepare(box, tools));
  if (!setting.isEmpty()) {
    QVERIFY(box.WriteIni("[Companion]\r\nWallpaperCommand=" + setting.toUtf8() +
                         "\r\n"));
  }
  const CompanionRun run = box.Run(kCompanion, {kImageName},
                                   StandInEnvironment(box, desktop, fail_on));
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, exit_code);

  // The desktop gets the companion's copy, not the work folder's file.
  const QString path = CopyDir(box) + "/wallpaper-1.jpg";
  // The URI by hand: blank %20, double quote %22, apostrophe %27.
  const QString uri = "file://" + box.Root() +
                      "/My%20%22Data%22%20it%27s/zephlow/wallpaper/"
                      "wallpaper-1.jpg";
  QStringList expected;
  // The loop variable is a copy because replace() changes the string it is called on. For feh,
  // {path} turns into the full path of wallpaper-1.jpg in CopyDir.
  for (QString call : calls) {
    expected << call.replace("{path}", path).replace("{uri}", uri);
  }
  QCOMPARE(Calls(box), expected);
  // A copy that did not reach the desktop is not kept.
  QCOMPARE(Copies(box),
           exit_code == 0 ? QStringList{"wallpaper-1.jpg"} : QStringList());
}

void WallpaperRunTest::RefusesImage_data() {
  QTest::addColumn<QString>("argument");
  QTest::newRow("missing file") << "absent.jpg";
  QTest::newRow("a folder") << ".";
  QTest::newRow("empty name") << "";
}

// GNOME and a working gsettings are both there, so an empty call list shows that the image was
// refused before any tool was tried.
void WallpaperRunTest::RefusesImage() {
  QFETCH(QString, argument);
  CompanionSandbox box;
  QVERIFY(Prepare(box, {"gsettings", "feh"}));
  const CompanionRun run =
      box.Run(kCompanion, {argument}, StandInEnvironment(box, "GNOME", ""));
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 1);
  QCOMPARE(Calls(box), QStringList());
  QCOMPARE(Copies(box), QStringList());
  // Why goes to the log; standard error hears of it with --verbose only.
  QCOMPARE(run.err, QByteArray());
  const QByteArray log = CompanionSandbox::ReadBytes(box.LogPath());
  QVERIFY2(log.contains("wallpaper "), log.constData());
  // The same refusal again, now with --verbose. The -- ends the options, so what follows is taken
  // as the image argument.
  const CompanionRun told = box.Run(kCompanion, {"--verbose", "--", argument},
                                    StandInEnvironment(box, "GNOME", ""));
  QCOMPARE(told.exit_code, 1);
  QVERIFY2(told.err.startsWith("ZFETCH1.scr: "), told.err.constData());
}

void WallpaperRunTest::WritesNoStatus() {
  CompanionSandbox box;
  QVERIFY(Prepare(box, {"feh"}));
  // Read after Prepare has written the settings and before the run, so any byte the companion
  // changes in them shows.
  const QByteArray before = box.Ini();
  const CompanionRun run =
      box.Run(kCompanion, {kImageName}, StandInEnvironment(box, "", ""));
  QVERIFY(run.finished);
  QCOMPARE(run.exit_code, 0);
  QCOMPARE(box.Ini(), before);
  // The image stays where it was.
  QCOMPARE(box.WorkEntries(), QStringList{kImageName});
}

// The numbers follow from what the round before left: an empty folder gives 1, then 1 is taken and
// gives 2, and by the third round only 2 is left, so 1 is free again.
void WallpaperRunTest::CopiesUnderTwoNamesInTurn() {
  // Zephlow deletes its file after the view; the desktop keeps the copy.
  // Each hand-off gets the other name, so the path the desktop keeps
  // changes, and the earlier copy goes. The extension follows the bytes.
  CompanionSandbox box;
  QVERIFY(Prepare(box, {"feh"}));
  // One environment serves all rounds, so they share a call log, and expected_calls grows by one
  // line a round instead of starting anew.
  const QProcessEnvironment env = StandInEnvironment(box, "", "");
  struct Round {
    QString source;
    QByteArray bytes;
    QString copy;
  };
  const QList<Round> rounds = {{"MDR.GIF", kGifBytes, "wallpaper-1.gif"},
                               {"calgary", kJpegBytes, "wallpaper-2.jpg"},
                               {"sat_ir_us.gif", kGifBytes, "wallpaper-1.gif"}};
  QStringList expected_calls;
  for (const Round& round : rounds) {
    QVERIFY(box.WriteWork(round.source, round.bytes));
    const CompanionRun run = box.Run(kCompanion, {round.source}, env);
    QVERIFY(run.finished);
    QCOMPARE(run.exit_code, 0);
    // The source goes before the copy is read, so a mere link to it could not pass the check of
    // the bytes below.
    QVERIFY(QFile::remove(box.Work() + "/" + round.source));
    expected_calls << "feh\t--bg-fill\t" + CopyDir(box) + "/" + round.copy;
    QCOMPARE(Calls(box), expected_calls);
    // Exactly one name may be left: the new copy is there and the one from the round before is
    // gone.
    QCOMPARE(Copies(box), QStringList{round.copy});
    QCOMPARE(CompanionSandbox::ReadBytes(CopyDir(box) + "/" + round.copy),
             round.bytes);
  }
}

void WallpaperRunTest::FailedSetKeepsEarlierCopy() {
  CompanionSandbox box;
  QVERIFY(Prepare(box, {"feh"}));
  QVERIFY(box.WriteWork("MDR.GIF", kGifBytes));
  QCOMPARE(box.Run(kCompanion, {"MDR.GIF"}, StandInEnvironment(box, "", ""))
               .exit_code,
           0);
  QVERIFY(box.WriteWork("calgary", kJpegBytes));
  const CompanionRun failed = box.Run(
      kCompanion, {"calgary"}, StandInEnvironment(box, "", "--bg-fill"));
  QVERIFY(failed.finished);
  QCOMPARE(failed.exit_code, 1);
  // The desktop still shows the first copy; the second is gone.
  QCOMPARE(Copies(box), QStringList{"wallpaper-1.gif"});
  // The name alone would not show whether the failed run had written over the first copy, so its
  // bytes are compared as well.
  QCOMPARE(CompanionSandbox::ReadBytes(CopyDir(box) + "/wallpaper-1.gif"),
           kGifBytes);
}

// The test object needs to live only as long as qExec, which runs the slots one after another and
// returns the number that failed.
int RunWallpaperRunTest(int argc, char** argv) {
  WallpaperRunTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "wallpaper_run_test.moc"
