/*
 * Declares the Qt Test slots for parsing a conditions page and applying it. Qt runs a slot ending
 * in _data first, to build the rows for its namesake test.
 */
#pragma once

#include <QObject>

namespace zephlow::conditions {

class ParseConditionsTest : public QObject {
  Q_OBJECT

 private slots:
  void ParsesFixturePages_data();
  void ParsesFixturePages();
  void CutsRunToTheNextMarkersPosition();
  void SkyKeys_data();
  void SkyKeys();
  void AppliesPageToWindowTrayAndSession();
  void MessageStandsOverTheValuesReadBeforeIt_data();
  void MessageStandsOverTheValuesReadBeforeIt();
  void ClearsValueLabelsButKeepsObservationLine();
  void SkyTextWithoutKeyLeavesTrayPicture();
  void CleanUp_data();
  void CleanUp();
};

}  // namespace zephlow::conditions
