/*
 * Declares the Qt Test slots for the heat index, the wind chill and their number rules; each _data
 * slot supplies its namesake's rows.
 */
#pragma once

#include <QObject>

namespace zephlow::conditions {

class ComfortIndicesTest : public QObject {
  Q_OBJECT

 private slots:
  void LeadingNumbers_data();
  void LeadingNumbers();
  void NumberTexts_data();
  void NumberTexts();
  void WindChill_data();
  void WindChill();
  void HeatIndex_data();
  void HeatIndex();
  void HeatIndexKeepsALabelThatHoldsAValue_data();
  void HeatIndexKeepsALabelThatHoldsAValue();
};

}  // namespace zephlow::conditions
