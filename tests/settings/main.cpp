// One program for the settings tests; each class runs in turn.
#include <QCoreApplication>
#include <QtTest>

#include "companion_exchange_test.h"
#include "hosts_test.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int failures = 0;
  {
    zephlow::settings::CompanionExchangeTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::settings::HostsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
