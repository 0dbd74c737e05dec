/*
 * Declares the Qt Test slots for the refresh cycle and its timer. Qt calls a slot ending in _data
 * before the test of the same name, which then runs once for each row and reads it with QFETCH.
 */
#pragma once

#include <QObject>

namespace zephlow::conditions {

class RefreshCycleTest : public QObject {
  Q_OBJECT

 private slots:
  void NoLocationAsksForOne_data();
  void NoLocationAsksForOne();
  void FailuresChangeOnlyTheCaption_data();
  void FailuresChangeOnlyTheCaption();
  void SuccessFillsWindowAndTray();
  void NoTemperatureNoIndices_data();
  void NoTemperatureNoIndices();
  void CaptionComesBackWithTheConnection();
  void ForeignCityWithoutStationSkipsTheParse();
  void AutoWallpaper_data();
  void AutoWallpaper();
  void TimerRefreshesEvery36thTick_data();
  void TimerRefreshesEvery36thTick();
  void TimerDropsTicksDuringAWait();
  void UnsetLocationIsAskedForEvery36Minutes();
  void MessageLeftOpenDoesNotStackRefreshes();
};

}  // namespace zephlow::conditions
