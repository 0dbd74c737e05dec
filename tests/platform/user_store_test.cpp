// The file that stands for the registry: names without case, exact values,
// whole sections deleted.
#include "user_store_test.h"

#include <QtTest>

#include "platform/user_store.h"
#include "test_files.h"

namespace zephlow::platform {

using testing::ReadBytes;

// Only the path is built here; the file itself is not created, so a test starts without stored
// values.
void UserStoreTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
  path_ = dir_->filePath("user-store.ini").toStdString();
}

void UserStoreTest::cleanup() { dir_.reset(); }

// App, section and key are each saved in one spelling and read in another. The second Save must
// find the existing entry and replace it, or the last Get could still return Chicago.
void UserStoreTest::NamesIgnoreCase() {
  FileUserStore store(path_);
  store.Save("Zephlow", "Locations", "loc0", "Chicago, IL");
  QCOMPARE(store.Get("ZEPHLOW", "locations", "LOC0"),
           std::string("Chicago, IL"));
  store.Save("zephlow", "LOCATIONS", "Loc0", "Dallas, TX");
  QCOMPARE(store.Get("Zephlow", "Locations", "loc0"),
           std::string("Dallas, TX"));
}

// These are values that INI readers commonly alter: they trim outer blanks, strip a pair of
// quotes, or cut at a semicolon or a second equals sign.
void UserStoreTest::ValuesComeBackExactly_data() {
  QTest::addColumn<QString>("value");
  QTest::newRow("caption with comma") << "Muscle Shoals, AL";
  QTest::newRow("blanks at both ends") << "  padded  ";
  QTest::newRow("quoted") << "\"quoted\"";
  QTest::newRow("semicolon and equals") << "a=b ;c";
  QTest::newRow("empty") << "";
}

void UserStoreTest::ValuesComeBackExactly() {
  QFETCH(QString, value);
  FileUserStore store(path_);
  store.Save("Zephlow", "Locations", "County", value.toStdString());
  QCOMPARE(QString::fromStdString(store.Get("Zephlow", "Locations", "County")),
           value);
}

// Covers three kinds of miss: nothing saved yet, a section without the key, and an app without the
// section. Each gives an empty string, so a caller cannot tell a missing value from one saved as
// empty.
void UserStoreTest::MissingValueIsEmpty() {
  FileUserStore store(path_);
  QCOMPARE(store.Get("Zephlow", "Locations", "loc0"), std::string());
  store.Save("Zephlow", "Locations", "loc0", "Chicago, IL");
  QCOMPARE(store.Get("Zephlow", "Locations", "loc1"), std::string());
  QCOMPARE(store.Get("Zephlow", "Other", "loc0"), std::string());
}

void UserStoreTest::DeleteSectionTakesAllItsKeys() {
  FileUserStore store(path_);
  store.Save("Zephlow", "Locations", "loc0", "Chicago, IL");
  store.Save("Zephlow", "Locations", "loc1", "Dallas, TX");
  store.Save("Zephlow", "Locations", "County", "Cook");
  store.Save("Zephlow", "Window", "left", "10");
  // The names differ in case from the saved ones, so deleting has to match them as loosely as Get
  // does.
  store.DeleteSection("zephlow", "LOCATIONS");
  QCOMPARE(store.Get("Zephlow", "Locations", "loc0"), std::string());
  QCOMPARE(store.Get("Zephlow", "Locations", "loc1"), std::string());
  QCOMPARE(store.Get("Zephlow", "Locations", "County"), std::string());
  // The neighbouring section of the same app must survive.
  QCOMPARE(store.Get("Zephlow", "Window", "left"), std::string("10"));
  // Saving again after the delete starts a fresh section.
  store.Save("Zephlow", "Locations", "loc0", "Peoria, IL");
  QCOMPARE(store.Get("Zephlow", "Locations", "loc0"),
           std::string("Peoria, IL"));
  // loc1 was not saved again, so a value here would mean that the delete had only hidden the old
  // keys.
  QCOMPARE(store.Get("Zephlow", "Locations", "loc1"), std::string());
}

// Deletes once with nothing saved and once beside another section. The second time the raw bytes
// are compared, so even a harmless reordering or respacing of the file would fail.
void UserStoreTest::DeleteMissingSectionIsNoError() {
  FileUserStore store(path_);
  store.DeleteSection("Zephlow", "Locations");
  QCOMPARE(store.Get("Zephlow", "Locations", "loc0"), std::string());
  store.Save("Zephlow", "Window", "left", "10");
  const QByteArray before = ReadBytes(path_);
  store.DeleteSection("Zephlow", "Locations");
  QCOMPARE(ReadBytes(path_), before);
}

// Both entries share section and key and differ only in the app. The delete must therefore match
// on the app as well, or "mine" would go with "theirs".
void UserStoreTest::AppsAndSectionsAreApart() {
  FileUserStore store(path_);
  store.Save("Zephlow", "Locations", "loc0", "mine");
  store.Save("Other", "Locations", "loc0", "theirs");
  store.DeleteSection("Other", "Locations");
  QCOMPARE(store.Get("Zephlow", "Locations", "loc0"), std::string("mine"));
  QCOMPARE(store.Get("Other", "Locations", "loc0"), std::string());
}

}  // namespace zephlow::platform
