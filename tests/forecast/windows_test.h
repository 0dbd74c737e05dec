#pragma once

#include <QObject>

namespace zephlow::forecast::testing {

// The three windows as laid out, and the menu handlers driving them with a
// fake companion serving the fixture pages.
class WindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void prompt_layout();
  void report_layouts_data();
  void report_layouts();
  void text_box_shows_page_bytes_data();
  void text_box_shows_page_bytes();
  void text_box_follows_the_window();
  void text_box_size_rule_data();
  void text_box_size_rule();
  void county_forecast_end_to_end();
  void whole_forecast_end_to_end();
  void prompt_offers_the_stored_county();
  void menu_check_opens_nothing();
  void warnings_end_to_end();
  void closing_during_the_wait_is_refused();
  void html_version_opens_the_home_page();
};

}  // namespace zephlow::forecast::testing
