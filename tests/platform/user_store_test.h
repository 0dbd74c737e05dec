/*
 * Declares the Qt Test slots for the file-backed user store; init gives each run a new temporary
 * directory and a store path inside it, and cleanup removes them.
 */
#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <string>

namespace zephlow::platform {

class UserStoreTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void NamesIgnoreCase();
  void ValuesComeBackExactly_data();
  void ValuesComeBackExactly();
  void MissingValueIsEmpty();
  void DeleteSectionTakesAllItsKeys();
  void DeleteMissingSectionIsNoError();
  void AppsAndSectionsAreApart();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
  std::string path_;
};

}  // namespace zephlow::platform
