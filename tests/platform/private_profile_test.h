/*
 * Declares a Qt Test class whose private slots QTest finds and runs by name; a slot ending in
 * _data fills the rows for the test of the same name.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace zephlow::platform {

class PrivateProfileTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void ReadRules_data();
  void ReadRules();
  void ReadMissingFile();
  void ReadLength_data();
  void ReadLength();
  void WriteRules_data();
  void WriteRules();
  void WriteCreatesFolder();
  void WriteReadsBack_data();
  void WriteReadsBack();
  void RewriteIsStable_data();
  void RewriteIsStable();
  void DownloadWrittenAndReadAreOneKey();
  void ReadSeesRewriteAtOnce();
  void SnapshotKeepsWhatItRead();
  void BareNameResolvesIntoConfigDir();
  void ReaderNeverSeesTornFile();
  void TwoWritersLoseNoUpdate();
  void LockWaitHasABound();
  void LockWaitOutlastsAShortHold();
  void LockWaitEndsWhenGivenUp();

 private:
  // QTemporaryDir deletes its folder when destroyed, so files below it last only as long as this
  // object.
  std::unique_ptr<QTemporaryDir> dir_;
  std::string file_;
};

}  // namespace zephlow::platform
