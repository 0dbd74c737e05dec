#pragma once

#include <QObject>

namespace zephlow::forecast::testing {

// FetchForecast and FetchWarnings against a fake companion, and the checks
// of the two menu choices.
class FetchTest : public QObject {
  Q_OBJECT

 private slots:
  void request_for_texas_data();
  void request_for_texas();
  void wait_ends_data();
  void wait_ends();
  void second_forecast_replaces_the_first();
  void menu_checks_data();
  void menu_checks();
  void no_place_unloads_the_window_data();
  void no_place_unloads_the_window();
};

}  // namespace zephlow::forecast::testing
