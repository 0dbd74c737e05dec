// One Zephlow per user: a later start finds the first and asks it to come
// forward; a socket left by a crashed run does not block the next start.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QtTest>
#include <unistd.h>

#include "shell/single_instance.h"
#include "shell_test_suites.h"

using zephlow::shell::SingleInstance;

class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void nameIsPerUser();
  void secondStartAsksFirstToComeForward();
  void leftOverSocketDoesNotBlockStart();

 private:
  static QString UniqueName(const char* what) {
    return QStringLiteral("zephlow-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(what));
  }
};

void SingleInstanceTest::nameIsPerUser() {
  QCOMPARE(zephlow::shell::InstanceNameForUser(),
           QStringLiteral("zephlow-") + QString::number(::getuid()));
}

void SingleInstanceTest::secondStartAsksFirstToComeForward() {
  const QString name = UniqueName("second");
  SingleInstance first(name);
  int forwarded = 0;
  first.SetOnBringForward([&forwarded] { ++forwarded; });
  QVERIFY(first.Claim());
  QCOMPARE(forwarded, 0);

  SingleInstance second(name);
  QVERIFY(!second.Claim());
  QTRY_COMPARE_WITH_TIMEOUT(forwarded, 1, 2000);

  SingleInstance third(name);
  QVERIFY(!third.Claim());
  QTRY_COMPARE_WITH_TIMEOUT(forwarded, 2, 2000);
}

void SingleInstanceTest::leftOverSocketDoesNotBlockStart() {
  const QString name = UniqueName("stale");
  // What a run that was killed leaves behind: the socket's file, nobody
  // listening.
  const QString path = QDir::tempPath() + QLatin1Char('/') + name;
  {
    QFile stale(path);
    QVERIFY(stale.open(QIODevice::WriteOnly));
  }
  SingleInstance first(name);
  QVERIFY(first.Claim());
  int forwarded = 0;
  first.SetOnBringForward([&forwarded] { ++forwarded; });
  SingleInstance second(name);
  QVERIFY(!second.Claim());
  QTRY_COMPARE_WITH_TIMEOUT(forwarded, 1, 2000);
}

int RunSingleInstanceTests(int argc, char** argv) {
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
