// The preferences' load sequence, lists and choice handlers, over a scratch
// settings file and a stand-in Get Stats menu.
#include <QTest>

#include "dialogs/preferences.h"
#include "test_support.h"

namespace zephlow::dialogs::testing {
namespace {

using Captions = std::vector<std::string>;

// A missing key is marked so a row can say "absent".
constexpr char kAbsent[] = "<absent>";

// For a kAbsent row nothing is written, so the fresh scratch file has no such key and the load
// meets a missing value rather than an empty one.
void PutUnlessAbsent(const char* key, const std::string& value) {
  if (value != kAbsent) PutSetting(key, value);
}

}  // namespace

// The slots call the free functions of the preferences directly, without a window. A row seeds a
// key through PutSetting, runs the function under test and reads the file back through Setting. Qt
// Test pairs each slot with the table slot of the same name ending in _data and runs init and
// cleanup around each row, so no row sees keys left by another.
class PreferencesTest : public QObject {
  Q_OBJECT

 private slots:
  // The new fixture has to exist before a row touches the settings, because its constructor
  // redirects the settings path. A folder that could not be made fails here and the row's body is
  // not run.
  void init() {
    config_ = std::make_unique<ScratchConfig>();
    QVERIFY(config_->Valid());
  }
  // Dropping the fixture deletes its folder. XDG_CONFIG_HOME goes on naming the deleted folder
  // until the next init sets it again.
  void cleanup() { config_.reset(); }

  // Loading normalises this key: whatever was stored, the file holds exactly "Y" or "N"
  // afterwards. Only the exact text "Y" counts as yes, so "Yes" loads as false and is replaced by
  // "N".
  void loadWritesTheWallpaperChoiceBack_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("after");
    QTest::newRow("no value") << kAbsent << false << "N";
    QTest::newRow("Y rewritten") << "Y" << true << "Y";
    QTest::newRow("N rewritten") << "N" << false << "N";
    QTest::newRow("lower-case y is not Y") << "y" << false << "N";
    QTest::newRow("Yes is not Y") << "Yes" << false << "N";
  }
  void loadWritesTheWallpaperChoiceBack() {
    QFETCH(QString, stored);
    QFETCH(bool, yes);
    QFETCH(QString, after);
    PutUnlessAbsent(settings::kKeyWallpaper, stored.toStdString());
    // No presets and the default menu, since this key does not depend on either.
    const PreferencesLoad load = LoadPreferences(0, FakePresetMenu());
    QCOMPARE(load.wallpaper_yes, yes);
    QCOMPARE(Setting(settings::kKeyWallpaper), after.toStdString());
  }

  // Unlike the wallpaper choice, this key is only read on load. A code that is not matched exactly
  // shows the prompt and stays in the file as it was, so "usi" is neither corrected nor cleared.
  void loadShowsTheAutoWallpaperWithoutWriting_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no value") << kAbsent << kClickForList;
    QTest::newRow("USI") << "USI" << kInfraredEntry;
    QTest::newRow("USR") << "USR" << kRadarEntry;
    QTest::newRow("USRT") << "USRT" << kTopoRadarEntry;
    // "N" is what picking "None" stores, yet the next load shows the prompt and not "None".
    QTest::newRow("N keeps the prompt") << "N" << kClickForList;
    QTest::newRow("lower-case code") << "usi" << kClickForList;
    QTest::newRow("unknown code") << "XYZ" << kClickForList;
  }
  void loadShowsTheAutoWallpaperWithoutWriting() {
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    PutUnlessAbsent(settings::kKeyAutoWallpaper, stored.toStdString());
    const PreferencesLoad load = LoadPreferences(0, FakePresetMenu());
    QCOMPARE(load.wallpaper_text, shown.toStdString());
    // The four items are the same for each row; the stored code affects only the text shown.
    const Captions items = {kInfraredEntry, kRadarEntry, kTopoRadarEntry,
                            kNoneEntry};
    QCOMPARE(load.wallpaper_items, items);
    // Setting gives an empty string for a missing key, so the absent row expects "" and not the
    // marker.
    const std::string untouched = stored == kAbsent ? "" : stored.toStdString();
    QCOMPARE(Setting(settings::kKeyAutoWallpaper), untouched);
  }

  // The list is the first preset_count captions of the menu followed by "None". The count decides
  // the length, not how many captions the menu holds.
  void loadBuildsTheStartupList_data() {
    QTest::addColumn<int>("preset_count");
    QTest::addColumn<Captions>("menu");
    QTest::addColumn<Captions>("items");
    QTest::newRow("no presets") << 0 << Captions{} << Captions{"None"};
    QTest::newRow("two presets")
        << 2 << Captions{"Muscle_Shoals, AL", "Broken Bow, NE"}
        << Captions{"Muscle_Shoals, AL", "Broken Bow, NE", "None"};
    // With a count of 1 only item 0 is taken, although item 1 already has a caption.
    QTest::newRow("saved since start-up is not listed")
        << 1 << Captions{"Muscle_Shoals, AL", "Broken Bow, NE"}
        << Captions{"Muscle_Shoals, AL", "None"};
    // Clearing replaces the captions but leaves the count at 3, so the placeholder and the blanks
    // are copied into the list as they stand.
    QTest::newRow("after clear all locations")
        << 3 << Captions{"(none selected)", " ", " "}
        << Captions{"(none selected)", " ", " ", "None"};
  }
  void loadBuildsTheStartupList() {
    QFETCH(int, preset_count);
    QFETCH(Captions, menu);
    QFETCH(Captions, items);
    const PreferencesLoad load = LoadPreferences(preset_count,
                                                 FakePresetMenu(menu));
    QCOMPARE(load.startup_items, items);
    // The text is the prompt in each row; the load does not show which location is stored.
    QCOMPARE(load.startup_text, std::string(kClickForList));
  }

  // The upper end of the list: 21 presets plus "None" make 22 items, so the last preset is at
  // index 20 and "None" at index 21.
  void fullMenuListsAllTwentyOne() {
    Captions menu;
    for (int i = 0; i < locations::kPresetSlots; ++i)
      menu.push_back("City" + std::to_string(i) + ", AL");
    const Captions items = StartupListItems(21, FakePresetMenu(menu));
    QCOMPARE(items.size(), std::size_t{22});
    QCOMPARE(items[20], std::string("City20, AL"));
    QCOMPARE(items[21], std::string(kNoneEntry));
  }

  void wallpaperButtonsWrite_data() {
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("stored");
    QTest::newRow("Yes") << true << "Y";
    QTest::newRow("No") << false << "N";
  }
  void wallpaperButtonsWrite() {
    QFETCH(bool, yes);
    QFETCH(QString, stored);
    // Seeds the opposite value, so a handler that wrote nothing would fail the comparison.
    PutSetting(settings::kKeyWallpaper, yes ? "N" : "Y");
    ChooseWallpaperHandOff(yes);
    QCOMPARE(Setting(settings::kKeyWallpaper), stored.toStdString());
  }

  // Picking an entry stores its short code. Text that matches no picture entry, the prompt
  // included, stores "N"; the key is not left empty.
  void wallpaperListWritesItsCode_data() {
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("code");
    QTest::newRow("infrared") << kInfraredEntry << "USI";
    QTest::newRow("radar") << kRadarEntry << "USR";
    QTest::newRow("topography") << kTopoRadarEntry << "USRT";
    QTest::newRow("None is N, not empty") << kNoneEntry << "N";
    QTest::newRow("the prompt") << kClickForList << "N";
    QTest::newRow("other case") << "us radar image" << "N";
  }
  void wallpaperListWritesItsCode() {
    QFETCH(QString, chosen);
    QFETCH(QString, code);
    // No row expects "before", so the comparison passes only if the handler wrote the key.
    PutSetting(settings::kKeyAutoWallpaper, "before");
    ChooseAutoWallpaper(chosen.toStdString());
    QCOMPARE(Setting(settings::kKeyAutoWallpaper), code.toStdString());
  }

  // The choice arrives as a caption and is stored as the index of the menu item bearing it, in
  // decimal. When no item matches, the key is emptied.
  void startupListWritesTheIndex_data() {
    QTest::addColumn<int>("preset_count");
    QTest::addColumn<Captions>("menu");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("stored");
    const Captions three = {"Muscle_Shoals, AL", "Broken Bow, NE",
                            "Paris, France (O)"};
    QTest::newRow("first") << 3 << three << "Muscle_Shoals, AL" << "0";
    QTest::newRow("third") << 3 << three << "Paris, France (O)" << "2";
    QTest::newRow("None empties") << 3 << three << kNoneEntry << "";
    QTest::newRow("prompt empties") << 3 << three << kClickForList << "";
    // The search runs upward from item 0 and stops at the first match, so a pick of the second
    // "Broken Bow, NE" at index 2 is stored as 0.
    QTest::newRow("same caption twice gives the first")
        << 3 << Captions{"Broken Bow, NE", "Salem, OR", "Broken Bow, NE"}
        << "Broken Bow, NE" << "0";
    QTest::newRow("captions compare exactly")
        << 3 << three << "broken bow, ne" << "";
    // The bound is inclusive: a count of 2 searches items 0, 1 and 2, and finds Paris at 2.
    QTest::newRow("search includes the item after the loaded ones")
        << 2 << three << "Paris, France (O)" << "2";
    // A count of 1 searches items 0 and 1 only, so Paris at 2 is out of reach and the key is
    // emptied.
    QTest::newRow("but stops there")
        << 1 << three << "Paris, France (O)" << "";
    QTest::newRow("cleared menu: placeholder item")
        << 2 << Captions{"(none selected)", " "} << "(none selected)" << "0";
    // Placeholders get no special treatment; a single blank matches item 1 like any other caption.
    QTest::newRow("cleared menu: blank item")
        << 2 << Captions{"(none selected)", " "} << " " << "1";
    // The pick comes from a list built earlier, while the search reads the menu as it is now.
    QTest::newRow("caption gone since the dialog opened")
        << 2 << Captions{"(none selected)", " "} << "Salem, OR" << "";
  }
  void startupListWritesTheIndex() {
    QFETCH(int, preset_count);
    QFETCH(Captions, menu);
    QFETCH(QString, chosen);
    QFETCH(QString, stored);
    // A stored index that no row expects, so the rows that empty the key show that the old value
    // was really replaced.
    PutSetting(settings::kKeyStartupLoc, "7");
    ChooseStartupLocation(chosen.toStdString(), preset_count,
                          FakePresetMenu(menu));
    QCOMPARE(Setting(settings::kKeyStartupLoc), stored.toStdString());
  }

  // With all 21 slots loaded the search bound would be item 21, one past
  // the menu.
  void fullMenuWithNoMatchStaysInside() {
    // The wanted caption is in the last slot alone, so finding it at index 20 shows that the
    // search reaches the end of the menu.
    Captions menu(locations::kPresetSlots, "Salem, OR");
    menu.back() = "Broken Bow, NE";
    const FakePresetMenu full(menu);
    QCOMPARE(StartupLocValue("Broken Bow, NE", 21, full), std::string("20"));
    // A caption that is nowhere forces the whole search. FakePresetMenu reads through at(), so
    // asking for item 21 would throw and fail the test.
    QCOMPARE(StartupLocValue("Nowhere, ZZ", 21, full), std::string());
  }

 private:
  std::unique_ptr<ScratchConfig> config_;
};

int RunPreferencesTests(int argc, char** argv) {
  PreferencesTest suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace zephlow::dialogs::testing

#include "preferences_test.moc"
