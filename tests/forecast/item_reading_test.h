/*
 * Declares the table-driven test of how ReadItems splits text into items.
 */
#pragma once

#include <QObject>

namespace zephlow::forecast::testing {

class ItemReadingTest : public QObject {
  Q_OBJECT

 private slots:
  void reads_items_data();
  void reads_items();
};

}  // namespace zephlow::forecast::testing
