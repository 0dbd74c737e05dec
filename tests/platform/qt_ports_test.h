/*
 * Declares the QtTest class for the Qt platform ports, whose private slots QtTest calls by name.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zephlow::platform {

class QtPortsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  // Fills the table for the slot of the same name without _data, which then runs once per row.
  void PictureLoaderGoesByContent_data();
  void PictureLoaderGoesByContent();
  void LauncherPassesArgumentsAsTheyAre();
  void LauncherReportsFailure();
  void MessageBoxShowsPlainText_data();
  void MessageBoxShowsPlainText();
  void MessageBoxShowsArrowWhileBusy();
  void CursorIsASettingNotAStack();
  void SleeperRunsTimersAndKeepsTheDeadline();
  void LockWaitKeepsWindowsDrawnAndEnds();
  void TrayActivationCodes_data();
  void TrayActivationCodes();
  void NotifyAreaModifyNeedsAdd();
  void NotifyAreaTipIsTheTipAsWritten();
  void ExactRichTextShowsItsCharacters_data();
  void ExactRichTextShowsItsCharacters();
  void PanelIconIsDrawnAtThePanelSizes();
  void MemoryFiguresAreSane();

 private:
  // Held by pointer so that init can make a new directory for each run and cleanup can delete it,
  // files included, by resetting.
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace zephlow::platform
