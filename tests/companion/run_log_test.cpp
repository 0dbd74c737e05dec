// The run log under many companions at once (a user may start two copies,
// Zephlow starts one per refresh): whoever moves a full log aside, the
// previous log is never lost, and no run's line goes missing.
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "companion/run_log.h"
#include "companion_sandbox.h"
#include "test_suites.h"

using zephlow::testing::CompanionSandbox;

class RunLogTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void concurrentRotationKeepsThePreviousLog();

 private:
  QTemporaryDir cache_;
  QByteArray saved_cache_home_;
};

void RunLogTest::initTestCase() {
  QVERIFY(cache_.isValid());
  saved_cache_home_ = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", cache_.path().toLocal8Bit());
  QCOMPARE(QString::fromStdString(zephlow::companion::RunLogPath()),
           cache_.path() + "/zephlow/companion.log");
}

void RunLogTest::cleanupTestCase() {
  if (saved_cache_home_.isEmpty()) {
    qunsetenv("XDG_CACHE_HOME");
  } else {
    qputenv("XDG_CACHE_HOME", saved_cache_home_);
  }
}

void RunLogTest::concurrentRotationKeepsThePreviousLog() {
  const QString log = QString::fromStdString(zephlow::companion::RunLogPath());
  QVERIFY(QDir().mkpath(QFileInfo(log).path()));
  constexpr int kRounds = 60;
  constexpr int kRuns = 12;
  // A log one byte short of full: every run's line makes it move aside.
  const QByteArray previous(zephlow::companion::kMaxLogBytes - 1, 'o');
  for (int round = 0; round < kRounds; ++round) {
    QFile::remove(log + ".1");
    QVERIFY(CompanionSandbox::WriteBytes(log, previous));
    int start[2];
    QVERIFY(::pipe(start) == 0);
    std::vector<pid_t> runs;
    for (int run = 0; run < kRuns; ++run) {
      const pid_t pid = ::fork();
      QVERIFY(pid >= 0);
      if (pid == 0) {
        // All wait for the pipe to close, then append at once.
        ::close(start[1]);
        char byte;
        (void)::read(start[0], &byte, 1);
        zephlow::companion::AppendRunLog("run " + std::to_string(run));
        ::_exit(0);
      }
      runs.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    for (const pid_t pid : runs) {
      int status = 0;
      QCOMPARE(::waitpid(pid, &status, 0), pid);
      QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const QByteArray older = CompanionSandbox::ReadBytes(log + ".1");
    QVERIFY2(older == previous,
             qPrintable(QString("round %1: companion.log.1 holds %2 bytes")
                            .arg(round)
                            .arg(older.size())));
    const QByteArray current = CompanionSandbox::ReadBytes(log);
    for (int run = 0; run < kRuns; ++run) {
      QVERIFY2(current.contains(" run " + QByteArray::number(run) + "\n"),
               qPrintable(QString("round %1: the line of run %2 is lost")
                              .arg(round)
                              .arg(run)));
    }
  }
}

int RunRunLogTest(int argc, char** argv) {
  RunLogTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "run_log_test.moc"
