/*
 * Checks the tray tip field, the file helpers, the directory lookups, the choice of work directory
 * and the wait guard against fixed results. Qt Test first calls a _data slot to fill a table, then
 * runs the slot of the same name once per row, with init and cleanup around each row. The file
 * tests work in a temporary directory made anew for each run, so no file carries over.
 * XdgDirectories also changes process-wide environment variables and must put them back before it
 * compares anything.
 */
#include "small_helpers_test.h"

#include <QtTest>
#include <cstring>
#include <string>

#include "platform/app_paths.h"
#include "platform/config_paths.h"
#include "platform/file_ops.h"
#include "platform/notify_icon.h"
#include "platform/wait_guard.h"
#include "test_files.h"

namespace zephlow::platform {

using testing::ReadBytes;
using testing::WriteBytes;

// The _data slots run before this, while dir_ is still null, so their rows must hold plain values
// and not paths made from it.
void SmallHelpersTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void SmallHelpersTest::cleanup() { dir_.reset(); }

void SmallHelpersTest::TipField_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("shown");
  const QByteArray sixty_three(63, 'x');
  QTest::newRow("start-up tip") << QByteArray("Zephlow")
                                << QByteArray("Zephlow");
  // The literals are split after \xb0 because F and C are hex digits: unsplit, the escape would
  // swallow them.
  QTest::newRow("temperature") << QByteArray("72\xb0""F (22\xb0""C)")
                               << QByteArray("72\xb0""F (22\xb0""C)");
  QTest::newRow("empty") << QByteArray() << QByteArray();
  // The field has 64 bytes and one is kept for the NUL, so 63 characters is the longest tip that
  // survives whole.
  QTest::newRow("63 characters fit") << sixty_three << sixty_three;
  QTest::newRow("64 characters cut to 63") << sixty_three + "y" << sixty_three;
  QTest::newRow("100 characters cut to 63")
      << sixty_three + QByteArray(37, 'z') << sixty_three;
}

void SmallHelpersTest::TipField() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, shown);
  TrayIconData record;
  SetTipText(record, text.toStdString());
  QCOMPARE(QByteArray::fromStdString(TipText(record)), shown);
  // The field itself: the text, one NUL, blanks to 64 characters.
  QByteArray expected = shown + QByteArray(1, '\0');
  // "Zephlow" takes 7 bytes and its NUL 1, which leaves 56 blanks. A 63-character tip fills the
  // field and adds none.
  expected += QByteArray(64 - expected.size(), ' ');
  // The length is passed explicitly, so the bytes behind the NUL are compared too.
  QCOMPARE(QByteArray(record.szTip, 64), expected);
}

// The first tip has 47 characters, so a second write that stopped after "54F" and its NUL would
// leave old text in the field: 3 + 1 + 60 blanks must make up all 64 bytes.
void SmallHelpersTest::ShorterTipLeavesNothingBehind() {
  TrayIconData record;
  SetTipText(record, "Zephlow - a long place name, somewhere far away");
  SetTipText(record, "54F");
  QCOMPARE(TipText(record), std::string("54F"));
  QCOMPARE(QByteArray(record.szTip, 64),
           QByteArray("54F") + QByteArray(1, '\0') + QByteArray(60, ' '));
  QCOMPARE(record.cbSize, 88u);
  QCOMPARE(record.uFlags, 7u);
  QCOMPARE(record.uCallbackMessage, 512u);
}

// A length of 0 means an empty file, while -1 stands for no file at all. A directory counts as no
// file for both helpers.
void SmallHelpersTest::FileLengthAndExists() {
  const std::string empty = dir_->filePath("empty.dat").toStdString();
  const std::string one = dir_->filePath("one.dat").toStdString();
  const std::string missing = dir_->filePath("missing.dat").toStdString();
  QVERIFY(WriteBytes(empty, QByteArray()));
  QVERIFY(WriteBytes(one, "x"));
  QCOMPARE(FileLength(empty), std::int64_t{0});
  QCOMPARE(FileLength(one), std::int64_t{1});
  QCOMPARE(FileLength(missing), std::int64_t{-1});
  QCOMPARE(FileLength(dir_->path().toStdString()), std::int64_t{-1});
  QVERIFY(FileExists(empty));
  QVERIFY(!FileExists(missing));
  QVERIFY(!FileExists(dir_->path().toStdString()));
}

// True means that the file is gone afterwards, not that one was removed, so callers need not test
// for it first.
void SmallHelpersTest::DeleteFileMissingIsFine() {
  const std::string path = dir_->filePath("urlg.dat").toStdString();
  QVERIFY(DeleteFile(path));
  QVERIFY(WriteBytes(path, "x"));
  QVERIFY(DeleteFile(path));
  QVERIFY(!FileExists(path));
}

void SmallHelpersTest::WriteFileAtomicallyReplaces() {
  // The folder "sub" does not exist yet, so the write has to create it.
  const std::string path = dir_->filePath("sub/urlg.dat").toStdString();
  QVERIFY(WriteFileAtomically(path, "a much longer first content\r\n"));
  // Shorter than the first content, so any leftover tail would show in the comparison. The listing
  // then proves that no second visible file stays behind.
  QVERIFY(WriteFileAtomically(path, "b\r\n"));
  QCOMPARE(ReadBytes(path), QByteArray("b\r\n"));
  QCOMPARE(QDir(dir_->filePath("sub")).entryList(QDir::Files),
           QStringList({"urlg.dat"}));
}

void SmallHelpersTest::XdgDirectories_data() {
  QTest::addColumn<QByteArray>("config_home");
  QTest::addColumn<QByteArray>("cache_home");
  QTest::addColumn<QString>("config_dir");
  QTest::addColumn<QString>("cache_dir");
  QTest::newRow("set") << QByteArray("/x/conf") << QByteArray("/x/cache")
                       << "/x/conf/zephlow" << "/x/cache/zephlow";
  QTest::newRow("trailing slash") << QByteArray("/x/conf/")
                                  << QByteArray("/x/cache//")
                                  << "/x/conf/zephlow" << "/x/cache/zephlow";
  // A null QByteArray marks a variable to be unset, which the test tells apart with isNull().
  QTest::newRow("unset falls back to home")
      << QByteArray() << QByteArray() << "/home/someone/.config/zephlow"
      << "/home/someone/.cache/zephlow";
  QTest::newRow("relative is ignored")
      << QByteArray("conf") << QByteArray("cache")
      << "/home/someone/.config/zephlow" << "/home/someone/.cache/zephlow";
}

void SmallHelpersTest::XdgDirectories() {
  QFETCH(QByteArray, config_home);
  QFETCH(QByteArray, cache_home);
  QFETCH(QString, config_dir);
  QFETCH(QString, cache_dir);
  // HOME is replaced as well, since the fallback rows expect paths below /home/someone.
  const QByteArray saved_home = qgetenv("HOME");
  const QByteArray saved_config = qgetenv("XDG_CONFIG_HOME");
  const QByteArray saved_cache = qgetenv("XDG_CACHE_HOME");
  qputenv("HOME", "/home/someone");
  if (config_home.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", config_home);
  if (cache_home.isNull()) qunsetenv("XDG_CACHE_HOME");
  else qputenv("XDG_CACHE_HOME", cache_home);
  // All results go into locals first: a failing QCOMPARE returns at once and would leave the
  // changed environment to later tests.
  const QString config = QString::fromStdString(ConfigDir());
  const QString cache = QString::fromStdString(CacheDir());
  const QString profile =
      QString::fromStdString(ResolveProfilePath("Zephlow.ini"));
  const QString store = QString::fromStdString(UserStorePath());
  const QString autostart = QString::fromStdString(AutostartDir());
  qputenv("HOME", saved_home);
  qputenv("XDG_CONFIG_HOME", saved_config);
  qputenv("XDG_CACHE_HOME", saved_cache);
  // qputenv with a null array leaves the variable set but empty, so one that was unset before has
  // to be removed again.
  if (saved_config.isNull()) qunsetenv("XDG_CONFIG_HOME");
  if (saved_cache.isNull()) qunsetenv("XDG_CACHE_HOME");
  QCOMPARE(config, config_dir);
  QCOMPARE(cache, cache_dir);
  QCOMPARE(profile, config_dir + "/Zephlow.ini");
  QCOMPARE(store, config_dir + "/user-store.ini");
  // The desktop's folder beside ours, not inside it.
  QCOMPARE(autostart, config_dir.chopped(QString("/zephlow").size()) +
                          "/autostart");
}

// Only a build tree (its mark next to the programs) keeps the downloads in
// the program's folder; an installed copy, even a writable one, uses the
// cache folder, made on demand.
void SmallHelpersTest::WorkDirOnlyInABuildTree() {
  const std::string build_bin = dir_->filePath("build/bin").toStdString();
  const std::string installed = dir_->filePath("prefix/libexec/zephlow").toStdString();
  const std::string cache = dir_->filePath("cache/zephlow").toStdString();
  QVERIFY(QDir().mkpath(QString::fromStdString(build_bin)));
  QVERIFY(QDir().mkpath(QString::fromStdString(installed)));
  QVERIFY(WriteBytes(build_bin + "/" + kBuildTreeMark, "built here\n"));

  QCOMPARE(ChooseWorkDir(build_bin, cache), build_bin);
  // Choosing the build folder must not create the cache folder as a side effect.
  QVERIFY(!QFileInfo::exists(QString::fromStdString(cache)));

  QCOMPARE(ChooseWorkDir(installed, cache), cache);
  QVERIFY(QFileInfo(QString::fromStdString(cache)).isDir());
  // The installed folder must also stay empty, without a trace of a trial write.
  QCOMPARE(QDir(QString::fromStdString(installed)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
           QStringList());

  // A directory of the mark's name is no mark.
  QVERIFY(QDir().mkpath(QString::fromStdString(installed + "/" + kBuildTreeMark)));
  QCOMPARE(ChooseWorkDir(installed, cache), cache);
  // An unknown program folder, given as an empty string, falls back to the cache too.
  QCOMPARE(ChooseWorkDir("", cache), cache);
}

// A name with a slash is taken as a path and returned unchanged, even a relative one. Only the
// bare name in XdgDirectories is placed in the config folder.
void SmallHelpersTest::ResolveProfilePathKeepsPaths() {
  QCOMPARE(ResolveProfilePath("/tmp/x/Zephlow.ini"),
           std::string("/tmp/x/Zephlow.ini"));
  QCOMPARE(ResolveProfilePath("./Zephlow.ini"), std::string("./Zephlow.ini"));
}

void SmallHelpersTest::WaitGuardNests() {
  QVERIFY(!WaitGuard::Active());
  {
    WaitGuard outer;
    QVERIFY(WaitGuard::Active());
    {
      WaitGuard inner;
      QVERIFY(WaitGuard::Active());
    }
    // The inner guard has ended but the outer still holds. A plain flag cleared by each destructor
    // would fail here.
    QVERIFY(WaitGuard::Active());
  }
  QVERIFY(!WaitGuard::Active());
}

}  // namespace zephlow::platform
