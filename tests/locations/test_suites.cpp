/*
 * Keeps the one runner list that registrations fill and main reads.
 */
#include "test_suites.h"

namespace zephlow::locations::testing {

std::vector<SuiteRunner>& Suites() {
  // Created on first use, so static registrations may run in any order.
  static std::vector<SuiteRunner> suites;
  return suites;
}

}  // namespace zephlow::locations::testing
