#pragma once

#include <QObject>

namespace zephlow::forecast::testing {

// ParseForecast over a small zone page in the work directory.
class ForecastParseTest : public QObject {
  Q_OBJECT

 private slots:
  void shows_the_page_data();
  void shows_the_page();
  void missing_file_leaves_the_window();
  void county_comes_back_to_the_prompt_data();
  void county_comes_back_to_the_prompt();
};

}  // namespace zephlow::forecast::testing
