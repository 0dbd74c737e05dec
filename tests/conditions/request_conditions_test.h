/*
 * Declares the Qt Test slots for the conditions request; a _data slot supplies the rows for its
 * namesake test.
 */
#pragma once

#include <QObject>

namespace zephlow::conditions {

class RequestConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  void Forms_data();
  void Forms();
  void PlainLocalFileNames_data();
  void PlainLocalFileNames();
  void HandsOverInOrder();
  void WaitOutcomes_data();
  void WaitOutcomes();
  void NoLocation_data();
  void NoLocation();
};

}  // namespace zephlow::conditions
