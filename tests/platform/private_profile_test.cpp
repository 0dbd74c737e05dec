// The settings file as both processes see it: reading and writing rules,
// the lengths a read hands back, and two processes at once.
#include "private_profile_test.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <string>

#include "lock_holder.h"
#include "platform/config_paths.h"
#include "platform/ini_snapshot.h"
#include "platform/locked_file_edit.h"
#include "platform/private_profile.h"
#include "test_files.h"

namespace zephlow::platform {

using testing::LockHolder;
using testing::ReadBytes;
using testing::WriteBytes;

namespace {

// Sets the lock-wait policy for one test and puts the default back.
class ScopedLockWait {
 public:
  // Setting a policy hands back the one in force, which is kept for the destructor. Nested scopes
  // therefore unwind in order.
  explicit ScopedLockWait(LockWaitPolicy policy)
      : previous_(SetLockWaitPolicy(std::move(policy))) {}
  ~ScopedLockWait() { SetLockWaitPolicy(std::move(previous_)); }

 private:
  LockWaitPolicy previous_;
};

}  // namespace

void PrivateProfileTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  // Only the path is made, not the file: a test that writes nothing first starts without a
  // settings file.
  file_ = dir_->filePath("Zephlow.ini").toStdString();
}

void PrivateProfileTest::cleanup() {
  // Puts the default policy back even after a test that failed and returned early, so a short
  // bound cannot reach the next one.
  SetLockWaitPolicy({});
  dir_.reset();
}

void PrivateProfileTest::ReadRules_data() {
  QTest::addColumn<QByteArray>("file");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("expected");

  QTest::newRow("section and key ignore case")
      << QByteArray("[setting]\r\nDOWNLOAD=Y\r\n") << "SETTING"
      << "download" << "Y";
  // The names asked for are trimmed too, not only those in the file.
  QTest::newRow("blanks around the asked-for names")
      << QByteArray("[Setting]\r\nDownload=Y\r\n") << "  Setting "
      << " Download  " << "Y";
  QTest::newRow("blanks inside the header brackets")
      << QByteArray("[ Setting ]\r\nDownload=Y\r\n") << "Setting"
      << "Download" << "Y";
  QTest::newRow("value trimmed, blanks around = dropped")
      << QByteArray("[s]\r\n  key   =   two words  \t\r\n") << "s" << "key"
      << "two words";
  // Blanks outside the quotes are trimmed, those inside stay: quoting is how a value keeps its
  // outer blanks.
  QTest::newRow("outer double quotes removed")
      << QByteArray("[s]\r\nk=\" padded \"\r\n") << "s" << "k" << " padded ";
  QTest::newRow("outer single quotes removed")
      << QByteArray("[s]\r\nk='x'\r\n") << "s" << "k" << "x";
  // One outer pair is removed and no more: "say "hi"" in quotes becomes say "hi", with the inner
  // pair whole.
  QTest::newRow("inner quotes stay")
      << QByteArray("[s]\r\nk=\"say \"hi\"\"\r\n") << "s" << "k"
      << "say \"hi\"";
  QTest::newRow("unmatched quotes stay")
      << QByteArray("[s]\r\nk=\"x'\r\n") << "s" << "k" << "\"x'";
  // A single quote character cannot be both the opening and the closing one, so it is left as the
  // value.
  QTest::newRow("a lone quote stays")
      << QByteArray("[s]\r\nk=\"\r\n") << "s" << "k" << "\"";
  QTest::newRow("comment line is no key")
      << QByteArray("[s]\r\n;k=1\r\n") << "s" << "k" << "";
  QTest::newRow("indented comment line is no key")
      << QByteArray("[s]\r\n   ;k=1\r\nk=2\r\n") << "s" << "k" << "2";
  // A semicolon starts a comment only as the first non-blank of a line. After a value it belongs
  // to the value.
  QTest::newRow("no inline comment")
      << QByteArray("[s]\r\na=b ;c\r\n") << "s" << "a" << "b ;c";
  QTest::newRow("hash is not a comment")
      << QByteArray("[s]\r\n#a=1\r\n") << "s" << "#a" << "1";
  QTest::newRow("line without = is no key")
      << QByteArray("[s]\r\nk\r\n") << "s" << "k" << "";
  QTest::newRow("line without = does not hide the next")
      << QByteArray("[s]\r\nk\r\nk=2\r\n") << "s" << "k" << "2";
  QTest::newRow("first of duplicate keys")
      << QByteArray("[s]\r\nk=1\r\nk=2\r\n") << "s" << "k" << "1";
  // [S] is the same section as [s], as case is ignored, and the earlier one wins.
  QTest::newRow("first of duplicate sections")
      << QByteArray("[s]\r\nk=1\r\n[S]\r\nk=2\r\n") << "s" << "k" << "1";
  QTest::newRow("missing section")
      << QByteArray("[t]\r\nk=1\r\n") << "s" << "k" << "";
  QTest::newRow("missing key")
      << QByteArray("[s]\r\nj=1\r\n") << "s" << "k" << "";
  QTest::newRow("key of another section")
      << QByteArray("[t]\r\nk=1\r\n[s]\r\nj=2\r\n") << "s" << "k" << "";
  // Lines above the first header belong to no section and cannot be reached.
  QTest::newRow("key before any section")
      << QByteArray("k=1\r\n[s]\r\n") << "s" << "k" << "";
  QTest::newRow("CR alone ends a line")
      << QByteArray("[s]\rj=1\rk=2\r") << "s" << "k" << "2";
  QTest::newRow("LF alone ends a line")
      << QByteArray("[s]\nj=1\nk=2") << "s" << "k" << "2";
  // CR, LF and CR LF may occur in one file, and each ends one line.
  QTest::newRow("mixed line ends")
      << QByteArray("[t]\nj=1\r[s]\r\nk=2\n") << "s" << "k" << "2";
  QTest::newRow("last line without line end")
      << QByteArray("[s]\r\nk=2") << "s" << "k" << "2";
  QTest::newRow("empty value")
      << QByteArray("[s]\r\nk=\r\n") << "s" << "k" << "";
  // The line is split at its first =, so later ones stay in the value.
  QTest::newRow("= inside the value")
      << QByteArray("[s]\r\ninfile=getForecast?query=60601\r\n") << "s"
      << "infile" << "getForecast?query=60601";
}

void PrivateProfileTest::ReadRules() {
  QFETCH(QByteArray, file);
  QFETCH(QString, section);
  QFETCH(QString, key);
  QFETCH(QString, expected);
  QVERIFY(WriteBytes(file_, file));
  QCOMPARE(QString::fromStdString(ReadIniValue(
               section.toStdString(), key.toStdString(), file_)),
           expected);
}

void PrivateProfileTest::ReadMissingFile() {
  // A missing file reads as an empty value, just like a missing key, so a caller cannot tell them
  // apart. The second read does the same for a missing folder.
  QCOMPARE(ReadIniValue("Setting", "download", file_), std::string());
  QCOMPARE(ReadIniValue("Setting", "download",
                        dir_->filePath("no/such/dir/Zephlow.ini").toStdString()),
           std::string());
}

void PrivateProfileTest::ReadLength_data() {
  QTest::addColumn<int>("stored");
  QTest::addColumn<int>("expected");
  // The limit is 254 characters: the rows stand just below it, on it, just above it and well
  // beyond it.
  QTest::newRow("253 characters") << 253 << 253;
  QTest::newRow("254 characters come back whole") << 254 << 254;
  QTest::newRow("255 characters cut to 254") << 255 << 254;
  QTest::newRow("300 characters cut to 254") << 300 << 254;
}

void PrivateProfileTest::ReadLength() {
  QFETCH(int, stored);
  QFETCH(int, expected);
  std::string value;
  // The letters run through the alphabet, so a value cut at the wrong end would differ, not only
  // one of the wrong length.
  for (int i = 0; i < stored; ++i) value += static_cast<char>('a' + i % 26);
  QVERIFY(WriteIniValue("Stuff", "url1", value, file_));
  QCOMPARE(ReadIniValue("Stuff", "url1", file_), value.substr(0, expected));
}

void PrivateProfileTest::WriteRules_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::addColumn<QString>("section");
  QTest::addColumn<QString>("key");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QByteArray>("after");

  // The null array means that no file is made beforehand, so this write has to create it.
  QTest::newRow("empty file gets section and key")
      << QByteArray() << "Setting" << "Download" << "N"
      << QByteArray("[Setting]\r\nDownload=N\r\n");
  QTest::newRow("existing key keeps its spelling")
      << QByteArray("[SETTING]\r\ndownload=Y\r\n") << "Setting" << "Download"
      << "N" << QByteArray("[SETTING]\r\ndownload=N\r\n");
  // Only the value's own characters change: the indent and the blanks around = stay.
  QTest::newRow("existing key keeps its blanks and place")
      << QByteArray("[s]\r\n  a = 1\r\nb=2\r\n") << "s" << "a" << "9"
      << QByteArray("[s]\r\n  a = 9\r\nb=2\r\n");
  QTest::newRow("blanks after = go with the old value")
      << QByteArray("[s]\r\na=   1\r\n") << "s" << "a" << "9"
      << QByteArray("[s]\r\na=9\r\n");
  // The blank belongs to the new value, and the old blank goes with the old value. Keeping both
  // would give two.
  QTest::newRow("leading blank of a value over an earlier one")
      << QByteArray("[Stuff]\r\noutfile= 3566.dat\r\n") << "Stuff"
      << "outfile" << " 3566.dat"
      << QByteArray("[Stuff]\r\noutfile= 3566.dat\r\n");
  // With a blank before =, one blank after it is kept, and the value's own blank follows, hence
  // two. In `a=   1` above, with no blank before =, none is kept.
  QTest::newRow("leading blank of a value, blank before =")
      << QByteArray("[s]\r\na =    old\r\n") << "s" << "a" << " new"
      << QByteArray("[s]\r\na =  new\r\n");
  // The old quotes and the blanks behind them go with the old value, and no quotes are put round
  // the new one.
  QTest::newRow("existing quoted value replaced")
      << QByteArray("[s]\r\na=\"old\"  \r\n") << "s" << "a" << "new"
      << QByteArray("[s]\r\na=new\r\n");
  QTest::newRow("only the first duplicate changes")
      << QByteArray("[s]\r\na=1\r\na=2\r\n") << "s" << "a" << "3"
      << QByteArray("[s]\r\na=3\r\na=2\r\n");
  // The key goes in before the blank lines that part the sections, so the gap stays between [a]
  // and [b].
  QTest::newRow("new key after the section's last non-blank line")
      << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n") << "a" << "z" << "3"
      << QByteArray("[a]\r\nx=1\r\nz=3\r\n\r\n[b]\r\ny=2\r\n");
  QTest::newRow("new key after a trailing comment of its section")
      << QByteArray("[a]\r\nx=1\r\n; end of a\r\n\r\n\r\n[b]\r\n") << "a"
      << "z" << "3"
      << QByteArray("[a]\r\nx=1\r\n; end of a\r\nz=3\r\n\r\n\r\n[b]\r\n");
  // With no lines of its own, the section's header is its last non-blank line, and the key follows
  // it.
  QTest::newRow("new key in an empty section")
      << QByteArray("[a]\r\n[b]\r\n") << "A" << "z" << "3"
      << QByteArray("[a]\r\nz=3\r\n[b]\r\n");
  // The unfinished line gets its line end first. Otherwise the file would hold x=1y=2.
  QTest::newRow("new key in the last section without a line end")
      << QByteArray("[a]\r\nx=1") << "a" << "y" << "2"
      << QByteArray("[a]\r\nx=1\r\ny=2\r\n");
  QTest::newRow("new section at the end")
      << QByteArray("[a]\r\nx=1\r\n") << "b" << "y" << "2"
      << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
  QTest::newRow("new section after a file without a line end")
      << QByteArray("[a]\r\nx=1") << "b" << "y" << "2"
      << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
  // A blank line already there serves as the gap. This row and the two before it end in the same
  // bytes.
  QTest::newRow("new section after a trailing blank line")
      << QByteArray("[a]\r\nx=1\r\n\r\n") << "b" << "y" << "2"
      << QByteArray("[a]\r\nx=1\r\n\r\n[b]\r\ny=2\r\n");
  // Lines already in the file are not converted: only the added line gets CR LF.
  QTest::newRow("other line ends kept, new line CR LF")
      << QByteArray("[a]\nx=1\n[b]\rq=0\r") << "a" << "y" << "2"
      << QByteArray("[a]\nx=1\ny=2\r\n[b]\rq=0\r");
  QTest::newRow("changed line keeps its own line end")
      << QByteArray("[a]\nx=1\n") << "a" << "x" << "2"
      << QByteArray("[a]\nx=2\n");
  QTest::newRow("comments and unknown lines kept byte for byte")
      << QByteArray("; top\r\n[s]\r\nnot a key\r\n  ;x=0\r\n#y=2\r\n"
                    "x=1\r\n\tjunk [x]\r\n")
      << "s" << "x" << "5"
      << QByteArray("; top\r\n[s]\r\nnot a key\r\n  ;x=0\r\n#y=2\r\n"
                    "x=5\r\n\tjunk [x]\r\n");
  // Each CR and each LF becomes a blank of its own, so CR LF gives two: a, two blanks, b, blank,
  // c, blank, d. A raw line break would split the value into a second line.
  QTest::newRow("CR LF inside a value become blanks")
      << QByteArray("[s]\r\nk=1\r\n") << "s" << "k" << "a\r\nb\rc\nd"
      << QByteArray("[s]\r\nk=a  b c d\r\n");
  // It needs no quoting, since reading knows no comment behind a value.
  QTest::newRow("a semicolon in the value is written as it is")
      << QByteArray() << "s" << "k" << "b ;c"
      << QByteArray("[s]\r\nk=b ;c\r\n");
}

void PrivateProfileTest::WriteRules() {
  QFETCH(QByteArray, before);
  QFETCH(QString, section);
  QFETCH(QString, key);
  QFETCH(QString, value);
  QFETCH(QByteArray, after);
  // Null, not merely empty, is what marks the rows that start without a file.
  if (!before.isNull()) QVERIFY(WriteBytes(file_, before));
  // Non-zero is success and 0 is failure, as the lock tests below rely on.
  QVERIFY(WriteIniValue(section.toStdString(), key.toStdString(),
                        value.toStdString(), file_) != 0);
  QCOMPARE(ReadBytes(file_), after);
}

void PrivateProfileTest::WriteCreatesFolder() {
  const std::string nested =
      dir_->filePath("a/b/Zephlow.ini").toStdString();
  // Neither "a" nor "a/b" exists, so the write must make both levels.
  QVERIFY(WriteIniValue("Setting", "Wallpaper", "Y", nested) != 0);
  QCOMPARE(ReadBytes(nested), QByteArray("[Setting]\r\nWallpaper=Y\r\n"));
}

void PrivateProfileTest::WriteReadsBack_data() {
  QTest::addColumn<QString>("written");
  QTest::addColumn<QString>("read");
  QTest::newRow("plain") << "USRT" << "USRT";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("query with = and ?")
      << "getForecast?query=60601" << "getForecast?query=60601";
  QTest::newRow("line break inside") << "a\nb" << "a b";
}

void PrivateProfileTest::WriteReadsBack() {
  QFETCH(QString, written);
  QFETCH(QString, read);
  // An old value is put there first, so the second write takes the path that replaces a key. For
  // the empty row this shows that "old" really goes.
  QVERIFY(WriteIniValue("Stuff", "infile", "old", file_) != 0);
  QVERIFY(WriteIniValue("Stuff", "infile", written.toStdString(), file_) != 0);
  QCOMPARE(QString::fromStdString(ReadIniValue("Stuff", "infile", file_)),
           read);
}

void PrivateProfileTest::RewriteIsStable_data() {
  QTest::addColumn<QByteArray>("before");
  QTest::newRow("no file") << QByteArray();
  QTest::newRow("plain value") << QByteArray("[Stuff]\r\noutfile=old.dat\r\n");
  QTest::newRow("same value") << QByteArray("[Stuff]\r\noutfile= 3566.dat\r\n");
  QTest::newRow("many blanks") << QByteArray("[Stuff]\r\noutfile=      x\r\n");
  QTest::newRow("empty value") << QByteArray("[Stuff]\r\noutfile=\r\n");
}

void PrivateProfileTest::RewriteIsStable() {
  // A value with a leading blank, written once and 1,000 times over
  // whatever stood there: the same bytes.
  QFETCH(QByteArray, before);
  const QByteArray once("[Stuff]\r\noutfile= 3566.dat\r\n");
  if (!before.isNull()) QVERIFY(WriteBytes(file_, before));
  // If each write kept the old leading blank and added its own, the line would grow by one blank a
  // round, which a single write would hardly show.
  for (int i = 0; i < 1000; ++i) {
    QVERIFY(WriteIniValue("Stuff", "outfile", " 3566.dat", file_) != 0);
  }
  QCOMPARE(ReadBytes(file_), once);
  // The blank is in the file but not in what is read, since reading trims the value.
  QCOMPARE(ReadIniValue("Stuff", "outfile", file_), std::string("3566.dat"));
}

void PrivateProfileTest::DownloadWrittenAndReadAreOneKey() {
  QVERIFY(WriteIniValue("Setting", "Download", "N", file_) != 0);
  QCOMPARE(ReadIniValue("Setting", "download", file_), std::string("N"));
  QVERIFY(WriteIniValue("Setting", "download", "Y", file_) != 0);
  QCOMPARE(ReadIniValue("Setting", "Download", file_), std::string("Y"));
  // One line is left, in the spelling of the first write. A second, differently spelled line would
  // go unseen by reads, as the first one wins.
  QCOMPARE(ReadBytes(file_), QByteArray("[Setting]\r\nDownload=Y\r\n"));
}

void PrivateProfileTest::ReadSeesRewriteAtOnce() {
  // Same size, same second: a cache keyed on the time stamp would miss it.
  QVERIFY(WriteBytes(file_, "[Setting]\r\ndownload=N\r\n"));
  // This read is needed: it would fill a cache, if there were one, before the file changes.
  QCOMPARE(ReadIniValue("Setting", "download", file_), std::string("N"));
  QVERIFY(WriteBytes(file_, "[Setting]\r\ndownload=Y\r\n"));
  QCOMPARE(ReadIniValue("Setting", "download", file_), std::string("Y"));
}

void PrivateProfileTest::SnapshotKeepsWhatItRead() {
  const std::string long_value(300, 'v');
  // The file holds a quoted value, one of 300 characters and a second [stuff], so each reading
  // rule has something to act on.
  QVERIFY(WriteBytes(file_, QByteArray("[Stuff]\r\nurl1 = \"/US/IL/\"\r\n"
                                       "infile=") +
                                QByteArray::fromStdString(long_value) +
                                "\r\n[stuff]\r\noutfile=second.dat\r\n"));
  const IniSnapshot snapshot = IniSnapshot::Read(file_);
  QVERIFY(WriteBytes(file_, "[Stuff]\r\nurl1=/changed/\r\n"));
  // As a read of the file then: quotes off, cut to 254, the first section.
  QCOMPARE(snapshot.Value("stuff", "URL1"), std::string("/US/IL/"));
  QCOMPARE(snapshot.Value("Stuff", "infile"), long_value.substr(0, 254));
  // The key stands only in the second [stuff]. The search does not go on to a later section of the
  // same name.
  QCOMPARE(snapshot.Value("Stuff", "outfile"), std::string());
  QCOMPARE(IniSnapshot::Read(file_).Value("Stuff", "url1"),
           std::string("/changed/"));
  // A snapshot of a missing file, and one that read no file at all, answer with empty values
  // instead of failing.
  QCOMPARE(IniSnapshot::Read(dir_->filePath("none.ini").toStdString())
               .Value("Stuff", "url1"),
           std::string());
  QCOMPARE(IniSnapshot().Value("Stuff", "url1"), std::string());
}

void PrivateProfileTest::BareNameResolvesIntoConfigDir() {
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  // Points the configuration folder at the temporary one, so the bare file name cannot reach the
  // settings of the user running the tests.
  qputenv("XDG_CONFIG_HOME", dir_->path().toUtf8());
  QVERIFY(WriteIniValue("Setting", "Download", "N", kProfileFileName) != 0);
  const std::string where = dir_->filePath("zephlow/Zephlow.ini").toStdString();
  // The resolved path is compared as well as the file's bytes, so reader, writer and resolver are
  // shown to agree on one place.
  QCOMPARE(ResolveProfilePath(kProfileFileName), where);
  QCOMPARE(ReadBytes(where), QByteArray("[Setting]\r\nDownload=N\r\n"));
  QCOMPARE(ReadIniValue("Setting", "download", kProfileFileName),
           std::string("N"));
  qputenv("XDG_CONFIG_HOME", saved);
}

void PrivateProfileTest::ReaderNeverSeesTornFile() {
  // The companion's side: another process rewrites the status again and
  // again while we poll it, among keys that must always be there.
  QVERIFY(WriteIniValue("Stuff", "dom1", "www.example.org", file_) != 0);
  QVERIFY(WriteIniValue("Stuff", "url1", "/US/IL/", file_) != 0);
  QVERIFY(WriteIniValue("Setting", "Download", "N", file_) != 0);

  QProcess writer;
  writer.start(QStringLiteral(PROFILE_WRITER_HELPER),
               {"toggle", QString::fromStdString(file_), "5000"});
  QVERIFY(writer.waitForStarted());

  int reads = 0;
  int changes = 0;
  int torn = 0;
  // Matches the value written above, so the first change counted is one made by the writer.
  std::string last = "N";
  QString first_bad;
  // The two processes share nothing but the file: no signal tells this loop when a rewrite is
  // under way.
  while (writer.state() != QProcess::NotRunning) {
    const std::string status = ReadIniValue("Setting", "download", file_);
    const std::string host = ReadIniValue("Stuff", "dom1", file_);
    ++reads;
    // One key that changes and one that never does are checked. Either N or Y is right at any
    // moment, but an empty status or a missing host means that part of the file was not there.
    if ((status != "N" && status != "Y") || host != "www.example.org") {
      if (torn++ == 0) first_bad = QString::fromStdString(status + "|" + host);
    } else if (status != last) {
      ++changes;
      last = status;
    }
    // No event loop runs here, so without this call the process object would not notice that the
    // writer has ended, and the loop would not stop.
    if (reads % 64 == 0) writer.waitForFinished(0);
  }
  QCOMPARE(writer.exitCode(), 0);
  // Compared before the count, so a failure shows the first bad pair of values and not just a
  // number.
  QCOMPARE(first_bad, QString());
  QCOMPARE(torn, 0);
  // The reads really overlapped the rewrites.
  QVERIFY2(reads >= 1000, qPrintable(QString::number(reads)));
  // Seeing few changes would mean that the reads fell between the rewrites, and then the absence
  // of torn reads would prove nothing.
  QVERIFY2(changes >= 10, qPrintable(QString::number(changes)));
  QCOMPARE(ReadIniValue("Stuff", "url1", file_), std::string("/US/IL/"));
}

void PrivateProfileTest::TwoWritersLoseNoUpdate() {
  constexpr int kEach = 400;
  QVERIFY(WriteIniValue("Setting", "Wallpaper", "Y", file_) != 0);
  QProcess first;
  QProcess second;
  // Each process counts up its own key, but both rewrite the same file. If one wrote back a copy
  // read before the other's change, that change would be lost and a count would end below 400.
  first.start(QStringLiteral(PROFILE_WRITER_HELPER),
              {"increment", QString::fromStdString(file_), "first",
               QString::number(kEach)});
  second.start(QStringLiteral(PROFILE_WRITER_HELPER),
               {"increment", QString::fromStdString(file_), "second",
                QString::number(kEach)});
  QVERIFY(first.waitForFinished(60000));
  QVERIFY(second.waitForFinished(60000));
  QCOMPARE(first.exitCode(), 0);
  QCOMPARE(second.exitCode(), 0);
  QCOMPARE(ReadIniValue("Counts", "first", file_), std::to_string(kEach));
  QCOMPARE(ReadIniValue("Counts", "second", file_), std::to_string(kEach));
  // A key that neither process touches must survive all 800 updates.
  QCOMPARE(ReadIniValue("Setting", "Wallpaper", file_), std::string("Y"));
  // No temporary file is left behind beside the settings file.
  const QStringList left = QDir(dir_->path()).entryList(QDir::Files);
  // The lock file is meant to stay. A leftover temporary file would add a third name.
  QCOMPARE(left, QStringList({"Zephlow.ini", "Zephlow.ini.lock"}));
}

void PrivateProfileTest::LockWaitHasABound() {
  // Another process holds the lock far longer than the bound: the write
  // fails once the bound has passed, the file stays as it was, and reads
  // (which take no lock) go on.
  QVERIFY(WriteIniValue("Setting", "Download", "N", file_) != 0);
  const QByteArray before = ReadBytes(file_);
  LockWaitPolicy policy;
  // A tenth of the hold of 3000 ms below, so a write that waited for the release would be clearly
  // too slow.
  policy.bound = std::chrono::milliseconds(300);
  const ScopedLockWait wait(policy);
  LockHolder holder;
  // Returns only once the other process has reported the lock as held, so the write below cannot
  // get in first.
  QVERIFY(holder.Start(file_, 3000));
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(WriteIniValue("Setting", "Download", "Y", file_), 0);
  const qint64 waited = clock.elapsed();
  // The lower limit shows that the write did wait, with 10 ms to spare for timer rounding. The
  // upper one lies well before the release, so the bound ended the wait.
  QVERIFY2(waited >= 290 && waited < 1500, qPrintable(QString::number(waited)));
  QCOMPARE(ReadBytes(file_), before);
  QCOMPARE(ReadIniValue("Setting", "download", file_), std::string("N"));
}

void PrivateProfileTest::LockWaitOutlastsAShortHold() {
  // A lock let go within the bound is waited for, and the write lands.
  QVERIFY(WriteIniValue("Setting", "Download", "N", file_) != 0);
  LockHolder holder;
  // No policy is set here, so this also shows that the default bound is longer than the hold of
  // 200 ms.
  QVERIFY(holder.Start(file_, 200));
  QVERIFY(WriteIniValue("Setting", "Download", "Y", file_) != 0);
  QCOMPARE(ReadIniValue("Setting", "download", file_), std::string("Y"));
}

void PrivateProfileTest::LockWaitEndsWhenGivenUp() {
  // The companion's stop signal: the wait ends at the next try, long before
  // its bound.
  int asked = 0;
  // The two callbacks work together: give_up counts how often it is asked and answers with `stop`,
  // and pause sets `stop` once the count is 3. The first pause after the third question thus makes
  // the next answer true.
  bool stop = false;
  LockWaitPolicy policy;
  policy.bound = std::chrono::milliseconds(5000);
  policy.give_up = [&] {
    ++asked;
    return stop;
  };
  // Stands in for the real pause and returns at once, so the tries follow each other without
  // delay.
  policy.pause = [&](std::chrono::milliseconds) { stop = asked >= 3; };
  const ScopedLockWait wait(policy);
  LockHolder holder;
  // The hold is 10 seconds and the bound 5, so neither can end the wait within the second allowed
  // below. Only give_up can.
  QVERIFY(holder.Start(file_, 10000));
  QElapsedTimer clock;
  clock.start();
  QCOMPARE(WriteIniValue("Setting", "Download", "Y", file_), 0);
  QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
  QVERIFY(asked >= 3);
  // There was no settings file to begin with, and the write that gave up must not have put
  // anything in its place.
  QCOMPARE(ReadBytes(file_), QByteArray());
}

}  // namespace zephlow::platform
