// A throw-away home for one run of the real ZFETCH1.scr: a work directory
// (its current directory), config, cache and data folders it is pointed
// at, and a bin folder for stand-in programs.
#pragma once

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

  // The environment of a run: the sandbox's folders, no proxy, and PATH
  // as given (the caller's own when empty).
  QProcessEnvironment Environment(const QString& path = QString()) const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY",
                             "HTTPS_PROXY", "ALL_PROXY", "all_proxy",
                             "no_proxy", "NO_PROXY", "XDG_CURRENT_DESKTOP"}) {
      env.remove(name);
    }
    env.insert("HOME", Root());
    env.insert("XDG_CONFIG_HOME", Root() + "/config");
    env.insert("XDG_CACHE_HOME", Root() + "/cache");
    env.insert("XDG_DATA_HOME", Data());
    if (!path.isEmpty()) env.insert("PATH", path);
    return env;
  }

  // Runs `program arguments` in the work directory and waits for it.
  CompanionRun Run(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& env, int timeout_ms = 30000) const {
    QProcess process;
    process.setWorkingDirectory(Work());
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    CompanionRun run;
    if (!process.waitForStarted(5000)) return run;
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

}  // namespace zephlow::testing
