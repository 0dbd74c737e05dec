// One program for the conditions tests; each class runs in turn. The sky
// pictures need a GUI application (offscreen is enough).
#include <QGuiApplication>
#include <QtTest>

#include "comfort_indices_test.h"
#include "condition_icons_test.h"
#include "parse_conditions_test.h"
#include "refresh_cycle_test.h"
#include "request_conditions_test.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  int failures = 0;
  {
    zephlow::conditions::ParseConditionsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::conditions::RequestConditionsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::conditions::ComfortIndicesTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::conditions::ConditionIconsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::conditions::RefreshCycleTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  return failures == 0 ? 0 : 1;
}
