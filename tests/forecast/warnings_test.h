#pragma once

#include <QObject>

namespace zephlow::forecast::testing {

// ParseWarnings over small pages, and a second request starting over.
class WarningsTest : public QObject {
  Q_OBJECT

 private slots:
  void heading_keeps_its_blanks();
  void shows_the_page_data();
  void shows_the_page();
  void no_state_gives_its_message();
  void second_request_starts_over();
};

}  // namespace zephlow::forecast::testing
