#pragma once

#include <QObject>

namespace zephlow::forecast::testing {

// The pages the fixture service hands out: each state's zone forecast has
// the county sections the end-to-end runs ask for, and its warnings page
// reads into a report.
class FixturePagesTest : public QObject {
  Q_OBJECT

 private slots:
  void county_sections_data();
  void county_sections();
  void warnings_pages_data();
  void warnings_pages();
};

}  // namespace zephlow::forecast::testing
