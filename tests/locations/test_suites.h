/*
 * Lets each suite enter a runner into one shared list during static initialisation, before main
 * walks that list. The order of suites from different source files is therefore not fixed.
 */
#pragma once

#include <functional>
#include <vector>

namespace zephlow::locations::testing {

using SuiteRunner = std::function<int(int argc, char** argv)>;

// Every suite registers itself here (see ZEPHLOW_LOCATIONS_SUITE).
std::vector<SuiteRunner>& Suites();

struct SuiteRegistration {
  explicit SuiteRegistration(SuiteRunner run) {
    Suites().push_back(std::move(run));
  }
};

}  // namespace zephlow::locations::testing

// The suite object is built inside the runner, so it is created after main's QApplication and gone
// before the next suite. The macro needs QTest at the place of use and an unqualified class name,
// which becomes part of a variable name.
#define ZEPHLOW_LOCATIONS_SUITE(Class)                                  \
  static const ::zephlow::locations::testing::SuiteRegistration        \
      kRegister##Class([](int argc, char** argv) {                      \
        Class suite;                                                    \
        return QTest::qExec(&suite, argc, argv);                        \
      })
