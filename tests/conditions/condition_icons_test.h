/*
 * Declares Qt Test cases for the sky pictures; each slot ending in _data supplies the rows its
 * namesake is run with.
 */
#pragma once

#include <QObject>

namespace zephlow::conditions {

class ConditionIconsTest : public QObject {
  Q_OBJECT

 private slots:
  void ShowsKnownKeys_data();
  void ShowsKnownKeys();
  void IgnoresUnknownKeys_data();
  void IgnoresUnknownKeys();
  void SameKeyTwiceSendsTheSameIconAgain();
  void PicturesHaveTheirSizesAndColours_data();
  void PicturesHaveTheirSizesAndColours();
  void PicturesDifferAtSixteenPixels();
};

}  // namespace zephlow::conditions
