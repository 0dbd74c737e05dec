/*
 * Declares the Qt Test slots for the exchange with the companion. The temporary directory holds
 * both the redirected settings and the work folder, and saved_config_ carries the caller's
 * XDG_CONFIG_HOME from init to cleanup.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace zephlow::settings {

class CompanionExchangeTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void WaitRows_data();
  void WaitRows();
  void WaitHoldsTheGuardAndTheHourglass();
  void WaitWithoutRepaint();
  void ConditionsRequestKeys();
  void PendingMarkIsTheStatusKey();
  void UnmarkedRequestIsNotWaitedFor();
  void RequestFileBytes_data();
  void RequestFileBytes();
  void StartCompanionCall();
  void WallpaperHandOff();
  void CheckFileHasData_data();
  void CheckFileHasData();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  QByteArray saved_config_;
  std::string work_dir_;
};

}  // namespace zephlow::settings
