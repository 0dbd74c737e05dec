// A second process holding the settings-file lock, as a hung or stopped
// writer would.
#pragma once

#include <QProcess>
#include <QString>
#include <string>

namespace zephlow::platform::testing {

class LockHolder {
 public:
  // Holds `file`.lock for `milliseconds`; false when it did not get it.
  bool Start(const std::string& file, int milliseconds) {
    process_.start(QStringLiteral(PROFILE_WRITER_HELPER),
                   {"hold", QString::fromStdString(file),
                    QString::number(milliseconds)});
    if (!process_.waitForStarted(5000)) return false;
    while (!process_.canReadLine()) {
      if (!process_.waitForReadyRead(5000)) return false;
    }
    return process_.readLine() == "held\n";
  }
  ~LockHolder() {
    process_.kill();
    process_.waitForFinished(5000);
  }

 private:
  QProcess process_;
};

}  // namespace zephlow::platform::testing
