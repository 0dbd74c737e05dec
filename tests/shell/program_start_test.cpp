// The program's start seen from outside: what it loads, and one Zephlow per
// user and display between real processes, a first one killed included.
#include <unistd.h>

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/instance_socket.h"
#include "shell_test_suites.h"

// Runs the built programs as child processes and judges them by their output, their exit codes and
// whether their socket answers. QtTest calls init before each test and cleanup after it, so a
// socket left by one test is never met by the next. Start points the child at the folders under
// dir_, and SocketPath looks in that same runtime folder, so the two must agree on folder and
// display.
class ProgramStartTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void startLoadsNoImagePluginNorNetwork();
  void secondStartStandsBack();
  void killedFirstDoesNotBlockTheNextStart();

 private:
  // A program of the build on the offscreen platform, in folders of the
  // test's own, as if on display :77.
  void Start(QProcess& process, const char* program);
  std::string SocketPath() const;
  bool Listening() const {
    // Only "raise" means anything to it.
    return zephlow::platform::SendToInstance(SocketPath(), "ping\n");
  }

  std::unique_ptr<QTemporaryDir> dir_;
};

void ProgramStartTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  for (const char* sub : {"config", "cache", "state", "data", "runtime"}) {
    QVERIFY(QDir(dir_->path()).mkpath(QLatin1String(sub)));
  }
  // The XDG rules want the runtime folder open to its owner alone, mode 0700.
  QVERIFY(QFile::setPermissions(dir_->filePath(QStringLiteral("runtime")),
                                QFileDevice::ReadOwner |
                                    QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner));
}

// The test's QProcess locals are gone by now, and their destructors kill a child still running, so
// the folder is not removed under a live program.
void ProgramStartTest::cleanup() { dir_.reset(); }

void ProgramStartTest::Start(QProcess& process, const char* program) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":77"));
  // Start copies the whole environment of the caller, so a Wayland session's display would reach
  // the child beside :77.
  env.remove(QStringLiteral("WAYLAND_DISPLAY"));
  const std::pair<const char*, const char*> folders[] = {
      {"XDG_CONFIG_HOME", "config"},
      {"XDG_CACHE_HOME", "cache"},
      {"XDG_STATE_HOME", "state"},
      {"XDG_DATA_HOME", "data"},
      {"XDG_RUNTIME_DIR", "runtime"}};
  for (const auto& [name, sub] : folders) {
    env.insert(QLatin1String(name), dir_->filePath(QLatin1String(sub)));
  }
  process.setProcessEnvironment(env);
  // Only the error output goes to the test's own; standard output stays readable for the probe's
  // lines.
  process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  process.start(QLatin1String(program), {});
  QVERIFY(process.waitForStarted(10000));
}

std::string ProgramStartTest::SocketPath() const {
  // User 1000 on display :77 gives runtime/zephlow-1000-_77.
  return dir_
      ->filePath(QStringLiteral("runtime/zephlow-%1-_77").arg(::getuid()))
      .toStdString();
}

void ProgramStartTest::startLoadsNoImagePluginNorNetwork() {
  QProcess probe;
  Start(probe, START_PROBE);
  QVERIFY(probe.waitForFinished(30000));
  QCOMPARE(probe.exitCode(), 0);
  const QStringList lines =
      QString::fromLocal8Bit(probe.readAllStandardOutput())
          .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 2);
  // An image plugin is loaded when a picture is first read, not before.
  QCOMPARE(lines[0], QStringLiteral("plugins: "));
  const QStringList qt = lines[1].mid(4).split(QLatin1Char(' '));
  // Shows that the list was really read; an empty one would pass the network check below.
  QVERIFY2(qt.contains(QStringLiteral("libQt6Widgets")), qPrintable(lines[1]));
  QVERIFY2(!qt.contains(QStringLiteral("libQt6Network")), qPrintable(lines[1]));
}

void ProgramStartTest::secondStartStandsBack() {
  QProcess first;
  Start(first, ZEPHLOW_PROGRAM);
  // Without this wait the two starts would race, and either could become the one that stays.
  QTRY_VERIFY_WITH_TIMEOUT(Listening(), 20000);

  QProcess second;
  Start(second, ZEPHLOW_PROGRAM);
  QVERIFY(second.waitForFinished(10000));
  QCOMPARE(second.exitStatus(), QProcess::NormalExit);
  QCOMPARE(second.exitCode(), 0);
  QCOMPARE(first.state(), QProcess::Running);
  QVERIFY(Listening());

  // Asks by SIGTERM; the test wants an end within ten seconds, whatever the exit code.
  first.terminate();
  QVERIFY(first.waitForFinished(10000));
}

void ProgramStartTest::killedFirstDoesNotBlockTheNextStart() {
  QProcess first;
  Start(first, ZEPHLOW_PROGRAM);
  QTRY_VERIFY_WITH_TIMEOUT(Listening(), 20000);
  // SIGKILL cannot be caught, so the program gets no chance to remove its socket.
  first.kill();
  QVERIFY(first.waitForFinished(10000));
  // What it leaves: a socket nobody receives on.
  QVERIFY(QFileInfo::exists(QString::fromStdString(SocketPath())));
  QVERIFY(!Listening());

  QProcess next;
  Start(next, ZEPHLOW_PROGRAM);
  // The path is the one that just went unanswered, so an answer now comes from the new process.
  QTRY_VERIFY_WITH_TIMEOUT(Listening(), 20000);
  QCOMPARE(next.state(), QProcess::Running);

  // A third start shows that the successor holds the place as fully as a first one does.
  QProcess after;
  Start(after, ZEPHLOW_PROGRAM);
  QVERIFY(after.waitForFinished(10000));
  QCOMPARE(after.exitCode(), 0);
  QCOMPARE(next.state(), QProcess::Running);

  next.terminate();
  QVERIFY(next.waitForFinished(10000));
}

int RunProgramStartTests(int argc, char** argv) {
  ProgramStartTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "program_start_test.moc"
