// One program for the platform tests; each class runs in turn.
#include <QApplication>
#include <QtTest>

#include "autostart_entry_test.h"
#include "image_plugins_test.h"
#include "instance_socket_test.h"
#include "private_profile_test.h"
#include "qt_ports_test.h"
#include "small_helpers_test.h"
#include "user_store_test.h"
#include "window_placement_test.h"

// Runs the test classes one after another with the same arguments. The application object comes
// first, since widgets and pixmaps need it, and each test object is destroyed at the end of its
// block, before the next class starts.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  int failures = 0;
  {
    zephlow::platform::PrivateProfileTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::UserStoreTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::SmallHelpersTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::QtPortsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::AutostartEntryTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::InstanceSocketTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::ImagePluginsTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  {
    zephlow::platform::WindowPlacementTest test;
    failures += QTest::qExec(&test, argc, argv);
  }
  // The sum is not returned itself: an exit status keeps only eight bits, so 256 failures would
  // look like success.
  return failures == 0 ? 0 : 1;
}
