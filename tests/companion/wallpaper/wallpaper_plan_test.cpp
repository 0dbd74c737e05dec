// Which desktop we are on, the commands that set its wallpaper, and the
// names of the companion's copies.
#include <QtTest>

#include "companion/wallpaper/wallpaper_copy.h"
#include "companion/wallpaper/wallpaper_plan.h"
#include "test_suites.h"

using namespace zephlow::companion;

// Lets a Desktop value be stored in a QVariant, which is how QTest::addColumn and QFETCH carry
// table cells. The macro has to stand outside any namespace, so it comes before the helpers.
Q_DECLARE_METATYPE(zephlow::companion::Desktop)

namespace {

// Converts word by word and never joins, so a path with blanks that was wrongly split into two
// words shows up as a longer list in the comparison.
QStringList Words(const Command& command) {
  QStringList words;
  for (const std::string& word : command) words << QString::fromStdString(word);
  return words;
}

// Keeps the order of the steps but takes over their command words alone. The optional flag is lost
// here, which is why DarkStyleKeyIsOptional looks at the steps themselves.
QList<QStringList> StepWords(const std::vector<WallpaperStep>& steps) {
  QList<QStringList> all;
  for (const WallpaperStep& step : steps) all << Words(step.command);
  return all;
}

// Holds blanks, double quotes and an apostrophe, so each way of passing the path on (URI, quoted
// string, plain argument) has something to get wrong.
const std::string kImage = "/home/u/Pics/My \"Pic\" it's.jpg";
// The same path as a quoted URI: a blank becomes %20, a double quote %22 and the apostrophe %27,
// while slashes stay. With the apostrophe encoded, the outer single quotes need no backslash
// inside them.
const QString kImageUriValue =
    "'file:///home/u/Pics/My%20%22Pic%22%20it%27s.jpg'";

}  // namespace

// Qt Test pairs a slot with the _data slot of the same name and runs it once for each row, so the
// two must be renamed together. Slots without a _data partner run once.
class WallpaperPlanTest : public QObject {
  Q_OBJECT

 private slots:
  void DetectsDesktop_data();
  void DetectsDesktop();
  void BuildsDesktopSteps_data();
  void BuildsDesktopSteps();
  void DarkStyleKeyIsOptional();
  void SetsEveryXfceMonitor();
  void CreatesXfcePropertyWhenNoneListed();
  void QuotesGVariantString_data();
  void QuotesGVariantString();
  void SplitsCustomCommand_data();
  void SplitsCustomCommand();
  void ChoosesCopyExtension_data();
  void ChoosesCopyExtension();
  void ChoosesNextCopyName_data();
  void ChoosesNextCopyName();
};

// The variable is a list of names parted by colons, tried from left to right. "XFCE:GNOME" gives
// kXfce because XFCE stands first, and "ubuntu:GNOME" reaches GNOME because the name before it is
// not a known one.
void WallpaperPlanTest::DetectsDesktop_data() {
  QTest::addColumn<QString>("variable");
  QTest::addColumn<Desktop>("desktop");
  QTest::newRow("GNOME") << "GNOME" << Desktop::kGnome;
  QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME" << Desktop::kGnome;
  QTest::newRow("Unity") << "Unity" << Desktop::kGnome;
  QTest::newRow("Budgie") << "Budgie:GNOME" << Desktop::kGnome;
  QTest::newRow("Cinnamon") << "X-Cinnamon" << Desktop::kCinnamon;
  QTest::newRow("MATE") << "MATE" << Desktop::kMate;
  QTest::newRow("XFCE") << "XFCE" << Desktop::kXfce;
  QTest::newRow("KDE") << "KDE" << Desktop::kKde;
  QTest::newRow("letter case ignored") << "kde" << Desktop::kKde;
  QTest::newRow("first known name wins") << "XFCE:GNOME" << Desktop::kXfce;
  QTest::newRow("unset") << "" << Desktop::kOther;
  QTest::newRow("LXQt") << "LXQt" << Desktop::kOther;
  // Without a colon this is one single name, and names are compared whole, so beginning with GNOME
  // does not help it.
  QTest::newRow("part of a name is no match") << "GNOME-Flashback-ish"
                                              << Desktop::kOther;
}

void WallpaperPlanTest::DetectsDesktop() {
  QFETCH(QString, variable);
  QFETCH(Desktop, desktop);
  QCOMPARE(DetectDesktop(variable.toStdString()), desktop);
}

// XFCE has no row here: its commands depend on which properties the desktop lists, so XfceSteps is
// tested with a listing of its own further down.
void WallpaperPlanTest::BuildsDesktopSteps_data() {
  QTest::addColumn<Desktop>("desktop");
  QTest::addColumn<QList<QStringList>>("commands");
  QTest::newRow("GNOME") << Desktop::kGnome
                         << QList<QStringList>{
                                {"gsettings", "set",
                                 "org.gnome.desktop.background", "picture-uri",
                                 kImageUriValue},
                                {"gsettings", "set",
                                 "org.gnome.desktop.background",
                                 "picture-uri-dark", kImageUriValue}};
  QTest::newRow("Cinnamon")
      << Desktop::kCinnamon
      << QList<QStringList>{{"gsettings", "set",
                             "org.cinnamon.desktop.background", "picture-uri",
                             kImageUriValue}};
  // The path goes in as a quoted string instead of a URI, so blanks and double quotes stay as they
  // are and the apostrophe gets a backslash: it's becomes it\'s.
  QTest::newRow("MATE takes a path")
      << Desktop::kMate
      << QList<QStringList>{{"gsettings", "set", "org.mate.background",
                             "picture-filename",
                             "'/home/u/Pics/My \"Pic\" it\\'s.jpg'"}};
  // The path is a command word of its own here, neither encoded nor quoted; added quotes would
  // become part of the file name.
  QTest::newRow("KDE") << Desktop::kKde
                       << QList<QStringList>{{"plasma-apply-wallpaperimage",
                                              QString::fromStdString(kImage)}};
  QTest::newRow("other has none") << Desktop::kOther << QList<QStringList>{};
}

void WallpaperPlanTest::BuildsDesktopSteps() {
  QFETCH(Desktop, desktop);
  QFETCH(QList<QStringList>, commands);
  QCOMPARE(StepWords(DesktopSteps(desktop, kImage)), commands);
}

// A failed optional step must not fail the whole run; the row "GNOME without the dark-style key"
// in wallpaper_run_test.cpp shows the effect. The size is compared first because QCOMPARE leaves
// the slot on a mismatch, before steps[1] is read.
void WallpaperPlanTest::DarkStyleKeyIsOptional() {
  const auto steps = DesktopSteps(Desktop::kGnome, kImage);
  QCOMPARE(steps.size(), std::size_t{2});
  QVERIFY(!steps[0].optional);
  QVERIFY(steps[1].optional);
}

// Of the five listed properties two count, those whose last path part is exactly last-image.
// color-style, last-image-old and the desktop-icons line must yield no command, and the commands
// follow the order of the listing.
void WallpaperPlanTest::SetsEveryXfceMonitor() {
  const std::string listing =
      "/backdrop/screen0/monitorHDMI-1/workspace0/color-style\n"
      "/backdrop/screen0/monitorHDMI-1/workspace0/last-image\n"
      "/backdrop/screen0/monitoreDP-1/workspace0/last-image\n"
      "/backdrop/screen0/monitoreDP-1/workspace0/last-image-old\n"
      "/desktop-icons/style\n";
  const QString image = QString::fromStdString(kImage);
  // The parentheses around the expected list keep the preprocessor from taking the commas inside
  // its braces as further macro arguments.
  QCOMPARE(StepWords(XfceSteps(listing, kImage)),
           (QList<QStringList>{
               {"xfconf-query", "-c", "xfce4-desktop", "-p",
                "/backdrop/screen0/monitorHDMI-1/workspace0/last-image", "-s",
                image},
               {"xfconf-query", "-c", "xfce4-desktop", "-p",
                "/backdrop/screen0/monitoreDP-1/workspace0/last-image", "-s",
                image}}));
}

// With no last-image property listed there is nothing to overwrite, so one is created: -n asks for
// a new property, and -t string gives the type that an existing one would already have.
void WallpaperPlanTest::CreatesXfcePropertyWhenNoneListed() {
  QCOMPARE(StepWords(XfceSteps("/desktop-icons/style\n", "/a.gif")),
           (QList<QStringList>{
               {"xfconf-query", "-c", "xfce4-desktop", "-p",
                "/backdrop/screen0/monitor0/workspace0/last-image", "-n", "-t",
                "string", "-s", "/a.gif"}}));
}

// The doubled backslashes belong to the C++ literals. The real result for it's is 'it\'s', and a\b
// comes out with two backslashes; an unescaped apostrophe would end the string early.
void WallpaperPlanTest::QuotesGVariantString_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("quoted");
  QTest::newRow("plain") << "/a/b.gif" << "'/a/b.gif'";
  QTest::newRow("apostrophe") << "it's" << "'it\\'s'";
  QTest::newRow("backslash") << "a\\b" << "'a\\\\b'";
  QTest::newRow("double quotes stay") << "\"x\"" << "'\"x\"'";
  QTest::newRow("empty") << "" << "''";
}

void WallpaperPlanTest::QuotesGVariantString() {
  QFETCH(QString, text);
  QFETCH(QString, quoted);
  QCOMPARE(QString::fromStdString(GVariantString(text.toStdString())), quoted);
}

// The image is "/i m.gif" in all rows, and its blank must never split it, whether it replaces %f
// or is appended as the last word.
void WallpaperPlanTest::SplitsCustomCommand_data() {
  QTest::addColumn<QString>("setting");
  QTest::addColumn<QStringList>("command");
  QTest::newRow("program only, path appended")
      << "nitrogen" << QStringList{"nitrogen", "/i m.gif"};
  QTest::newRow("placeholder")
      << "swaybg -m fill -i %f" << QStringList{"swaybg", "-m", "fill", "-i", "/i m.gif"};
  // Double quotes hold a program path with blanks together and are dropped themselves. The two
  // blanks before %f make no empty word, and because %f is there the path is not appended again.
  QTest::newRow("quoted program with blanks")
      << "\"/opt/my tool/set\"  %f --now"
      << QStringList{"/opt/my tool/set", "/i m.gif", "--now"};
  // The setting is split into words without a shell's meaning: the semicolon starts no second
  // command and the tilde is not expanded, both just reach the program as arguments.
  QTest::newRow("shell characters are plain words")
      << "setter ; rm -rf ~ %f"
      << QStringList{"setter", ";", "rm", "-rf", "~", "/i m.gif"};
  // Without a program the result has no words at all; the path is not appended, as it would then
  // stand in the program's place.
  QTest::newRow("blank only") << "   " << QStringList{};
}

void WallpaperPlanTest::SplitsCustomCommand() {
  QFETCH(QString, setting);
  QFETCH(QStringList, command);
  QCOMPARE(Words(CustomCommand(setting.toStdString(), "/i m.gif")), command);
}

// The first bytes decide, and the file name is asked only when they match no known picture type.
void WallpaperPlanTest::ChoosesCopyExtension_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("extension");
  QTest::newRow("GIF named .GIF") << QByteArray("GIF89a...") << "MDR.GIF" << ".gif";
  QTest::newRow("GIF87a") << QByteArray("GIF87a...") << "x.gif" << ".gif";
  QTest::newRow("JPEG without extension")
      << QByteArray("\xFF\xD8\xFF\xE0...") << "calgary" << ".jpg";
  // The bytes overrule a wrong name. The fourth byte is DB here and E0 in the row above, so
  // detection must not insist on one value for it.
  QTest::newRow("JPEG named .gif")
      << QByteArray("\xFF\xD8\xFF\xDB...") << "chan6.gif" << ".jpg";
  QTest::newRow("PNG") << QByteArray("\x89PNG\r\n\x1A\n...") << "a" << ".png";
  QTest::newRow("unknown bytes keep the extension, lower case")
      << QByteArray("BM...") << "/w/Pic.BMP" << ".bmp";
  QTest::newRow("unknown bytes, no extension") << QByteArray("x") << "calgary"
                                               << "";
  QTest::newRow("hidden name is no extension") << QByteArray("x") << "/w/.pic"
                                               << "";
  QTest::newRow("odd extension dropped") << QByteArray("x") << "a.j pg" << "";
  // The seven letters of "picture" are too many, while the three of "bmp" above are kept.
  QTest::newRow("long extension dropped") << QByteArray("x") << "a.picture"
                                          << "";
  // The last dot comes before the last slash, so it belongs to my.pics and says nothing about
  // calgary.
  QTest::newRow("dot only in the folder")
      << QByteArray("x") << "/w/my.pics/calgary" << "";
  QTest::newRow("empty file") << QByteArray() << "MDR.GIF" << ".gif";
}

void WallpaperPlanTest::ChoosesCopyExtension() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, source);
  QFETCH(QString, extension);
  QCOMPARE(QString::fromStdString(
               CopyExtension(bytes.toStdString(), source.toStdString())),
           extension);
}

void WallpaperPlanTest::ChoosesNextCopyName_data() {
  // Names with the second of their last change.
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QList<int>>("seconds");
  QTest::addColumn<QString>("next");
  QTest::newRow("empty folder") << QStringList() << QList<int>() << "wallpaper-1.gif";
  QTest::newRow("first taken") << QStringList{"wallpaper-1.jpg"}
                               << QList<int>{10} << "wallpaper-2.gif";
  QTest::newRow("second taken") << QStringList{"wallpaper-2.jpg"}
                                << QList<int>{10} << "wallpaper-1.gif";
  // With both names taken, the copy changed longest ago gives way: 10 is older than 20, so
  // wallpaper-1 is reused and the newer copy stays.
  QTest::newRow("both left behind, second newer")
      << QStringList{"wallpaper-1.gif", "wallpaper-2"} << QList<int>{10, 20}
      << "wallpaper-1.gif";
  QTest::newRow("both left behind, first newer")
      << QStringList{"wallpaper-1.gif", "wallpaper-2"} << QList<int>{30, 20}
      << "wallpaper-2.gif";
  // wallpaper-10 is not wallpaper-1 with something added, and its later time of 50 must not count
  // either. Just the first name is taken, so the second is next.
  QTest::newRow("other files do not count")
      << QStringList{"wallpaper-1.gif", "wallpaper-10.gif", ".copy-Ab12Cd",
                     "notes.txt"}
      << QList<int>{10, 50, 60, 70} << "wallpaper-2.gif";
}

// Entry i takes its time from seconds[i], so a row needs as many seconds as names.
void WallpaperPlanTest::ChoosesNextCopyName() {
  QFETCH(QStringList, names);
  QFETCH(QList<int>, seconds);
  QFETCH(QString, next);
  std::vector<FolderEntry> entries;
  for (int i = 0; i < names.size(); ++i) {
    FolderEntry entry;
    entry.name = names[i].toStdString();
    entry.changed.tv_sec = seconds[i];
    entries.push_back(entry);
  }
  QCOMPARE(QString::fromStdString(NextCopyName(entries, ".gif")), next);
}

// The arguments go on unchanged, so Qt Test options given to the program reach this class too.
int RunWallpaperPlanTest(int argc, char** argv) {
  WallpaperPlanTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "wallpaper_plan_test.moc"
