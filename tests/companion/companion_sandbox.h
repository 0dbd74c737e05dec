// A throw-away home for one run of the real ZFETCH1.scr: a work directory
// (its current directory), config, cache and data folders it is pointed
// at, and a bin folder for stand-in programs. Also what the tests that run
// it against the fixture server share: the server's request log and a
// loopback port nobody listens on.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace zephlow::testing {

struct CompanionRun {
  bool finished = false;
  int exit_code = -1;
  QByteArray out;
  QByteArray err;
};

class CompanionSandbox {
 public:
  CompanionSandbox() {
    const QDir root(temp_.path());
    for (const char* sub : {"work", "config/zephlow", "cache", "bin"}) {
      root.mkpath(sub);
    }
  }

  bool IsValid() const { return temp_.isValid(); }
  QString Root() const { return QDir(temp_.path()).canonicalPath(); }
  QString Work() const { return Root() + "/work"; }
  QString Bin() const { return Root() + "/bin"; }
  QString IniPath() const { return Root() + "/config/zephlow/Zephlow.ini"; }
  QString LogPath() const { return Root() + "/cache/zephlow/companion.log"; }
  QString Data() const { return Root() + "/data"; }

  static bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    return file.write(bytes) == bytes.size();
  }
  static QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  bool WriteIni(const QByteArray& text) const { return WriteBytes(IniPath(), text); }
  QByteArray Ini() const { return ReadBytes(IniPath()); }
  bool WriteWork(const QString& name, const QByteArray& bytes) const {
    return WriteBytes(Work() + "/" + name, bytes);
  }

  // Everything in the work directory, hidden names included.
  QStringList WorkEntries() const {
    return QDir(Work()).entryList(QDir::AllEntries | QDir::Hidden |
                                      QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
  }

  // The environment of a run: the sandbox's folders, no proxy, quiet, and
  // PATH as given (the caller's own when empty).
  QProcessEnvironment Environment(const QString& path = QString()) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "ALL_PROXY", "all_proxy",
                             "no_proxy", "NO_PROXY", "XDG_CURRENT_DESKTOP",
                             "ZEPHLOW_COMPANION_VERBOSE"}) {
      env.remove(name);
    }
    env.insert("HOME", Root());
    env.insert("XDG_CONFIG_HOME", Root() + "/config");
    env.insert("XDG_CACHE_HOME", Root() + "/cache");
    env.insert("XDG_DATA_HOME", Data());
    if (!path.isEmpty()) env.insert("PATH", path);
    return env;
  }

  // Starts `program arguments` in the work directory, for a test that
  // watches it run; false when it did not start.
  bool Start(QProcess& process, const QString& program,
             const QStringList& arguments,
             const QProcessEnvironment& env) const {
    process.setWorkingDirectory(Work());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    return process.waitForStarted(5000);
  }

  // Runs `program arguments` in the work directory and waits for it.
  CompanionRun Run(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& env, int timeout_ms = 30000) const {
    QProcess process;
    CompanionRun run;
    if (!Start(process, program, arguments, env)) return run;
    run.finished = process.waitForFinished(timeout_ms);
    if (!run.finished) {
      process.kill();
      process.waitForFinished(2000);
    }
    run.exit_code = process.exitStatus() == QProcess::NormalExit
                        ? process.exitCode()
                        : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
  }

 private:
  QTemporaryDir temp_;
};

// The request lines a fixture server wrote to its --log file.
class ServedRequests {
 public:
  explicit ServedRequests(QString log) : log_(std::move(log)) {}

  const QString& Path() const { return log_; }
  // Every line as logged, the headers asked for (" | Name: value") too.
  QStringList Lines() const {
    return QString::fromUtf8(CompanionSandbox::ReadBytes(log_))
        .split('\n', Qt::SkipEmptyParts);
  }
  // The requests ("GET /target") logged since the last call, without
  // their headers.
  QStringList New() {
    const QStringList all = Lines();
    QStringList fresh;
    for (int i = seen_; i < all.size(); ++i) {
      fresh << all[i].section(" | ", 0, 0);
    }
    seen_ = static_cast<int>(all.size());
    return fresh;
  }

 private:
  QString log_;
  int seen_ = 0;
};

// A loopback port nobody listens on (bound, then let go).
inline int ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
    port = ntohs(address.sin_port);
  }
  ::close(fd);
  return port;
}

}  // namespace zephlow::testing
