/*
 * Checks that a socket path has one owner at a time: the first to claim it receives messages, and
 * later claimants deliver theirs and stand back. Most tests let several InstanceSocket objects
 * compete for the one path in a fresh folder, while one forks a process and kills it to get real
 * leftovers. The socket file and the ".lock" file beside it are checked after both a clean end and
 * a kill. The choice of socket folder is tested apart, by changing environment variables and
 * restoring them before any comparison.
 */
#include "instance_socket_test.h"

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QtTest>
#include <cstring>
#include <string>
#include <vector>

#include "platform/instance_socket.h"
#include "test_files.h"

namespace zephlow::platform {

using Claim = InstanceSocket::Claim;
using Messages = std::vector<std::string>;

namespace {

bool IsSocket(const std::string& path) {
  // lstat does not follow links, so a symbolic link to a socket does not count. A missing file
  // gives false.
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// A socket bound at `path` and closed without removing it, as a run that
// died leaves it: the file is there, nobody receives.
bool LeaveDeadSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The address starts zeroed and one byte is held back, so the path stays terminated. A path too
  // long is cut, and the check of the full path at the end then returns false.
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool bound =
      ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  ::close(fd);
  // Closing a bound Unix socket does not remove its file, which is what makes the leftover.
  return bound && IsSocket(path);
}

// Waits up to two seconds for the messages of `socket`.
Messages ReceiveSoon(InstanceSocket& socket, std::size_t count) {
  Messages got;
  // 200 tries with 10 ms between them make the two seconds. On a timeout the messages so far are
  // returned, so a comparison shows what is missing.
  for (int i = 0; i < 200 && got.size() < count; ++i) {
    // A batch is taken whole, so more than `count` messages can come back, and a surplus one makes
    // the caller's comparison fail.
    for (std::string& message : socket.Receive()) got.push_back(message);
    if (got.size() < count) ::usleep(10000);
  }
  return got;
}

}  // namespace

void InstanceSocketTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void InstanceSocketTest::cleanup() { dir_.reset(); }

std::string InstanceSocketTest::Path() const {
  // Each claimant in a test must use this same path, as the path is what they compete for.
  return dir_->filePath(QStringLiteral("zephlow-1000-_0")).toStdString();
}

void InstanceSocketTest::SecondStartReachesTheFirst() {
  InstanceSocket first(Path());
  QCOMPARE(first.ClaimOrSend("raise\n"), Claim::kFirst);
  QVERIFY(first.Descriptor() >= 0);
  QVERIFY(first.Receive().empty());
  // Claiming again is no second start.
  QCOMPARE(first.ClaimOrSend("raise\n"), Claim::kFirst);

  InstanceSocket second(Path());
  // The losing claim is also the delivery: no separate send follows, yet the first receives the
  // message below.
  QCOMPARE(second.ClaimOrSend("raise\n"), Claim::kOtherRunning);
  QCOMPARE(second.Descriptor(), -1);
  InstanceSocket third(Path());
  QCOMPARE(third.ClaimOrSend("raise\n"), Claim::kOtherRunning);
  // One message from each later start, and none from the first's own repeated claim.
  QCOMPARE(ReceiveSoon(first, 2), (Messages{"raise\n", "raise\n"}));

  // Only this user may send: the socket is no one else's to write to.
  struct stat info {};
  QCOMPARE(::lstat(Path().c_str(), &info), 0);
  // The mask drops the file-type bits that st_mode also carries, leaving the permissions.
  QCOMPARE(info.st_mode & 0777, mode_t{0600});
}

void InstanceSocketTest::LeftoversOfADeadRunDoNotBlock_data() {
  // The test reads these words by their start and end: "socket and lock" plants both files, "file"
  // only a plain one.
  QTest::addColumn<QString>("left");
  QTest::newRow("socket nobody receives on") << "socket";
  QTest::newRow("plain file at the socket's name") << "file";
  QTest::newRow("socket and its lock file") << "socket and lock";
}

void InstanceSocketTest::LeftoversOfADeadRunDoNotBlock() {
  QFETCH(QString, left);
  if (left.startsWith(QLatin1String("socket"))) {
    QVERIFY(LeaveDeadSocket(Path()));
  } else {
    QVERIFY(testing::WriteBytes(Path(), "left over"));
  }
  if (left.endsWith(QLatin1String("lock"))) {
    QVERIFY(testing::WriteBytes(Path() + ".lock", ""));
  }
  InstanceSocket first(Path());
  QCOMPARE(first.ClaimOrSend("raise\n"), Claim::kFirst);
  QVERIFY(first.Descriptor() >= 0);
  // In the plain-file row this shows that the file was replaced by a socket, not just tolerated.
  QVERIFY(IsSocket(Path()));
  InstanceSocket second(Path());
  QCOMPARE(second.ClaimOrSend("raise\n"), Claim::kOtherRunning);
  QCOMPARE(ReceiveSoon(first, 1), Messages{"raise\n"});
}

void InstanceSocketTest::KilledFirstLeavesTheNameFree() {
  // The pipe tells the parent when the child has claimed the path. Without it the parent could
  // claim first.
  int ready[2];
  QCOMPARE(::pipe(ready), 0);
  const std::string path = Path();
  const pid_t child = ::fork();
  QVERIFY(child >= 0);
  if (child == 0) {
    // Plain POSIX only in here: the first start, until it is killed.
    InstanceSocket first(path);
    const char said =
        first.ClaimOrSend("raise\n") == Claim::kFirst && first.Descriptor() >= 0
            ? 'y'
            : 'n';
    (void)::write(ready[1], &said, 1);
    // The child must never return from here, or it would run the remaining tests a second time.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char said = 0;
  // Blocks until the child has reported. The parent has closed its own write end, so a child that
  // dies early gives 0 bytes here instead of an endless wait.
  QCOMPARE(::read(ready[0], &said, 1), ssize_t{1});
  ::close(ready[0]);
  QCOMPARE(said, 'y');

  {
    // While it runs, a start reaches it and stands back.
    InstanceSocket second(path);
    // The child never reads its socket, so standing back cannot depend on the first one answering.
    QCOMPARE(second.ClaimOrSend("raise\n"), Claim::kOtherRunning);
  }
  // SIGKILL cannot be caught, so no destructor of the child runs and nothing is tidied up.
  QCOMPARE(::kill(child, SIGKILL), 0);
  int status = 0;
  // Once the child is reaped its descriptors are closed. Claiming before that could still find it
  // alive.
  QCOMPARE(::waitpid(child, &status, 0), child);
  // What SIGKILL leaves: the socket's file and the lock's.
  QVERIFY(IsSocket(path));
  QVERIFY(QFile::exists(QString::fromStdString(path + ".lock")));

  InstanceSocket next(path);
  QCOMPARE(next.ClaimOrSend("raise\n"), Claim::kFirst);
  QVERIFY(next.Descriptor() >= 0);
  InstanceSocket after(path);
  QCOMPARE(after.ClaimOrSend("raise\n"), Claim::kOtherRunning);
  // Only the message of `after` arrives: the one sent to the killed process is gone with it.
  QCOMPARE(ReceiveSoon(next, 1), Messages{"raise\n"});
}

void InstanceSocketTest::EndedFirstLeavesNothingBehind() {
  {
    // The block ends the first instance through its destructor, which must remove both files,
    // unlike the kill.
    InstanceSocket first(Path());
    QCOMPARE(first.ClaimOrSend("raise\n"), Claim::kFirst);
  }
  QVERIFY(!QFile::exists(QString::fromStdString(Path())));
  QVERIFY(!QFile::exists(QString::fromStdString(Path() + ".lock")));
  InstanceSocket next(Path());
  QCOMPARE(next.ClaimOrSend("raise\n"), Claim::kFirst);
  // Nothing for the socket of one that ended.
  QVERIFY(!SendToInstance(Path() + "-gone", "raise\n"));
}

void InstanceSocketTest::SocketFolder_data() {
  QTest::addColumn<QString>("runtime");  // "dir", "missing" or "" (unset)
  QTest::addColumn<QString>("temp");
  QTest::addColumn<QString>("expected");  // "runtime", "temp" or "/tmp"
  QTest::newRow("runtime folder") << "dir"
                                  << "dir"
                                  << "runtime";
  QTest::newRow("runtime folder missing") << "missing"
                                          << "dir"
                                          << "temp";
  QTest::newRow("no runtime folder") << ""
                                     << "dir"
                                     << "temp";
  QTest::newRow("neither") << ""
                           << ""
                           << "/tmp";
  QTest::newRow("temp folder missing") << ""
                                       << "missing"
                                       << "/tmp";
}

void InstanceSocketTest::SocketFolder() {
  QFETCH(QString, runtime);
  QFETCH(QString, temp);
  QFETCH(QString, expected);
  const QByteArray saved_runtime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray saved_temp = qgetenv("TMPDIR");
  // An unset variable and an empty one both read as an empty array, so whether each was set is
  // kept separately.
  const bool had_runtime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
  const bool had_temp = qEnvironmentVariableIsSet("TMPDIR");
  const QString runtime_dir = dir_->filePath(QStringLiteral("runtime"));
  const QString temp_dir = dir_->filePath(QStringLiteral("temp"));
  QVERIFY(QDir().mkpath(runtime_dir));
  QVERIFY(QDir().mkpath(temp_dir));
  const auto set = [this](const char* name, const QString& how,
                          const QString& folder) {
    if (how.isEmpty()) {
      qunsetenv(name);
    } else {
      // "dir" gives the folder made above. The other word gives "absent", a path that is never
      // created.
      qputenv(name, (how == QLatin1String("dir")
                         ? folder
                         : dir_->filePath(QStringLiteral("absent")))
                        .toLocal8Bit());
    }
  };
  set("XDG_RUNTIME_DIR", runtime, runtime_dir);
  set("TMPDIR", temp, temp_dir);
  // Only the result is taken while the variables are changed. A failing QCOMPARE returns at once,
  // so comparing before the restore would leave later tests with this row's environment.
  const std::string folder = InstanceSocketDir();
  if (had_runtime)
    qputenv("XDG_RUNTIME_DIR", saved_runtime);
  else
    qunsetenv("XDG_RUNTIME_DIR");
  if (had_temp)
    qputenv("TMPDIR", saved_temp);
  else
    qunsetenv("TMPDIR");
  // "/tmp" is not a word for a folder here but the expected path itself.
  const QString want = expected == QLatin1String("runtime") ? runtime_dir
                       : expected == QLatin1String("temp")  ? temp_dir
                                                            : expected;
  QCOMPARE(QString::fromStdString(folder), want);
}

}  // namespace zephlow::platform
