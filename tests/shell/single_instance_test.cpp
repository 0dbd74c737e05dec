// One Zephlow per user: a later start finds the first and asks it to come
// forward; a socket left by a crashed run does not block the next start.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <unistd.h>

#include "shell/single_instance.h"
#include "shell_test_suites.h"

using zephlow::shell::SingleInstance;

// Each test builds several SingleInstance objects in one process; they stand in for separate
// starts because they share one name. The first to claim it wins, and a later Claim() returns
// false and raises the winner's bring-forward callback.
class SingleInstanceTest : public QObject {
  Q_OBJECT

 private slots:
  void nameIsPerUserAndDisplay_data();
  void nameIsPerUserAndDisplay();
  void secondStartAsksFirstToComeForward();
  void leftOverSocketDoesNotBlockStart();

 private:
  // The process id keeps test runs side by side apart, and `what` keeps the tests of one run
  // apart: process 4321 with "stale" gives zephlow-test-4321-stale.
  static QString UniqueName(const char* what) {
    return QStringLiteral("zephlow-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(QLatin1String(what));
  }
};

void SingleInstanceTest::nameIsPerUserAndDisplay_data() {
  QTest::addColumn<uint>("user");
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("name");
  QTest::newRow("no display") << 1000u << "" << "zephlow-1000";
  QTest::newRow("X display") << 1000u << ":0" << "zephlow-1000-_0";
  QTest::newRow("X screen") << 0u << ":12.0" << "zephlow-0-_12.0";
  // Slash, colon and hyphen in the display each become an underscore, while the dot in ":12.0"
  // stays.
  QTest::newRow("remote X") << 1000u << "host/unix:10" << "zephlow-1000-host_unix_10";
  QTest::newRow("wayland") << 1000u << "wayland-0" << "zephlow-1000-wayland_0";
}

void SingleInstanceTest::nameIsPerUserAndDisplay() {
  QFETCH(uint, user);
  QFETCH(QString, display);
  QFETCH(QString, name);
  QCOMPARE(zephlow::shell::InstanceName(user, display), name);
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
  // The wait runs the event loop, which lets `first`, living in this same thread, hear of the
  // refused claim.
  QTRY_COMPARE_WITH_TIMEOUT(forwarded, 1, 2000);

  // A third start shows that the refused second one did not take the name away from the first.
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
  // A true Claim() alone would not show that `first` can be reached, so a second start has to get
  // through to it.
  SingleInstance second(name);
  QVERIFY(!second.Claim());
  QTRY_COMPARE_WITH_TIMEOUT(forwarded, 1, 2000);
}

int RunSingleInstanceTests(int argc, char** argv) {
  SingleInstanceTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "single_instance_test.moc"
