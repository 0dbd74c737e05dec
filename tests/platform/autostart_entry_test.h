#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zephlow::platform {

// The login's autostart entry: its Exec quoting, on and off, and what
// counts as switched off.
class AutostartEntryTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void ExecNamesTheProgram_data();
  void ExecNamesTheProgram();
  void OnAndOff();
  void SwitchedOffEntries_data();
  void SwitchedOffEntries();
  void FailuresAreReported();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace zephlow::platform
