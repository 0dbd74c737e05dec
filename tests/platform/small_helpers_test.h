#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zephlow::platform {

// The tip field, the file helpers, the XDG paths, the work directory and
// the wait guard.
class SmallHelpersTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void TipField_data();
  void TipField();
  void ShorterTipLeavesNothingBehind();
  void FileLengthAndExists();
  void DeleteFileMissingIsFine();
  void WriteFileAtomicallyReplaces();
  void XdgDirectories_data();
  void XdgDirectories();
  void ResolveProfilePathKeepsPaths();
  void WorkDirOnlyInABuildTree();
  void WaitGuardNests();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace zephlow::platform
