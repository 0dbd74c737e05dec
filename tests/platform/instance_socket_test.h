#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zephlow::platform {

// One running copy per name: a later start reaches the first, and whatever
// a first that died left behind blocks no new start.
class InstanceSocketTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void SecondStartReachesTheFirst();
  void LeftoversOfADeadRunDoNotBlock_data();
  void LeftoversOfADeadRunDoNotBlock();
  void KilledFirstLeavesTheNameFree();
  void EndedFirstLeavesNothingBehind();
  void SocketFolder_data();
  void SocketFolder();

 private:
  std::string Path() const;
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace zephlow::platform
