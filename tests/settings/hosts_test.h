/*
 * Declares the Qt test class for host settings, whose init and cleanup give each test its own
 * settings directory.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zephlow::settings {

class HostsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void DefaultsWithoutAFile();
  void HostsSectionPointsElsewhere();
  void CamHost_data();
  void CamHost();
  void BridgeHosts_data();
  void BridgeHosts();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  // XDG_CONFIG_HOME as it was before init; null if unset.
  QByteArray saved_config_;
};

}  // namespace zephlow::settings
