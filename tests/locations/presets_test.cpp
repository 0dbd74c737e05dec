// Preset captions both ways, and the four Get Stats procedures over a fake
// store and menu.
#include <QTest>
#include <string>
#include <vector>

#include "location_fakes.h"
#include "locations/preset_caption.h"
#include "locations/presets.h"
#include "locations/station_codes.h"
#include "platform/fakes.h"
#include "settings/context.h"
#include "test_suites.h"

namespace zephlow::locations {
namespace {

using testing::FakeActions;
using testing::FakePresetMenu;
using testing::TempConfig;

// A key that isn't there reads back as an empty string, which the tests use to show that no preset
// was added at that index.
std::string Stored(platform::UserStore& store, int index) {
  return store.Get("Zephlow", "Locations", "loc" + std::to_string(index));
}

// Writes straight to the store, past SavePresetLocation and its checks, so a test can set up
// states that saving would not produce, such as a gap in the numbering or a one-character value.
void Store(platform::FakeUserStore& store, int index, const std::string& v) {
  store.Save("Zephlow", "Locations", "loc" + std::to_string(index), v);
}

// A test bench: session, fakes, menu and a context over them.
struct Bench {
  // SavePresetLocation saves nothing unless the download status is "Y", so the bench starts as if
  // a fetch had just succeeded. The member config is built before this body runs, so the status
  // lands in the private folder it has set up.
  Bench() { config.SetDownloadStatus("Y"); }
  // The zip is cleared because a zip of two or more characters left from an earlier step would
  // turn the next caption into a zip caption. The page's place text is left alone, since a US
  // caption is made from city and region.
  void SetUs(const std::string& city, const std::string& region) {
    session.ZipQuery.clear();
    session.SelectedCity = city;
    session.SelectedRegion = region;
  }
  void Save() { SavePresetLocation(ctx, menu); }

  // Members are built in the order written. This one comes first because its constructor sets
  // XDG_CONFIG_HOME, and whatever is built or written after it should see the test's own folder.
  TempConfig config;
  settings::Session session;
  platform::FakePlatform fakes;
  FakeActions actions;
  FakePresetMenu menu;
  // Stays last: it is put together from session, fakes and actions, which must exist by then.
  // Changes made through it show up in the session member, and the tests rely on that.
  settings::Context ctx{session, fakes.platform, actions};
};

}  // namespace

// Qt Test runs the private slots as tests, and a slot named with "_data" supplies the rows for the
// slot of the same name without it. The class sits in a .cpp file, so the .moc include at the end
// is needed to compile its meta-object code.
class PresetsTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows cover three shapes of caption: "city, code" for the US, "place, region (O)" for
  // foreign cities, and "zip - place, code" for zips. The column is_zip says whether zip_region is
  // set at all, which differs from being set but empty.
  void BuildCaption_data() {
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("is_zip");
    QTest::addColumn<QString>("zip_region");
    QTest::newRow("US") << "" << "AL" << "Muscle_Shoals" << "Muscle Shoals, Alabama"
                        << "Muscle_Shoals, AL" << false << "";
    QTest::newRow("US city typed with a blank")
        << "" << "NE" << "Broken Bow" << "" << "Broken Bow, NE" << false << "";
    // A zip counts from two characters on, so "5" is passed over and the caption comes from city
    // and region.
    QTest::newRow("one-character zip is no zip")
        << "5" << "IL" << "Chicago" << "Chicago, Illinois" << "Chicago, IL"
        << false << "";
    // A region is foreign when "(" comes after its first character. In "(O)" it is the first, so
    // the city name is used and not the page's place text.
    QTest::newRow("region starting with ( is US")
        << "" << "(O)" << "Banff" << "Banff, Canada" << "Banff, (O)" << false
        << "";
    // The selected city is a station number here, so the readable name has to come from the page:
    // "Banff, Canada" is cut at the comma and joined to the region, giving "Banff, Canada (O)".
    QTest::newRow("foreign") << "" << "Canada (O)" << "71122" << "Banff, Canada"
                             << "Banff, Canada (O)" << false << "";
    QTest::newRow("foreign United Kingdom")
        << "" << "United Kingdom (O)" << "03817" << "St. Mawgan, United Kingdom"
        << "St. Mawgan, United Kingdom (O)" << false << "";
    // "." is the placeholder region held while a zip is selected. The state comes from the page
    // instead: "Alabama" is turned into "AL", which goes into the caption and into zip_region.
    QTest::newRow("zip") << "35661" << "." << "35661" << "Muscle Shoals, Alabama"
                         << "35661 - Muscle Shoals, AL" << true << "AL";
    // The state part is matched as the catalogue spells it, and the blanks around it do no harm.
    // Tidying this text would take away what the row checks.
    QTest::newRow("zip with the catalogue's spelling")
        << "70112" << "." << "70112" << "New Orleans,  Lousiana "
        << "70112 - New Orleans, LA" << true << "LA";
    // Iowa gives no code, so the caption ends in a comma and a blank, and zip_region is set but
    // empty. RecalledZipWithUnknownStateStillHasARegion covers reading such a caption back.
    QTest::newRow("zip state part unknown")
        << "50301" << "." << "50301" << "Des Moines, Iowa"
        << "50301 - Des Moines, " << true << "";
    QTest::newRow("zip place without comma")
        << "35661" << "." << "35661" << "Muscle Shoals" << "35661 - Muscle Shoals, "
        << true << "";
    // A Canadian province gives the foreign region "Canada (O)" rather than a two-letter code. The
    // result has both a zip prefix and a "(", and RecallCaption shows how that is read back.
    QTest::newRow("zip of Alberta") << "T1L" << "." << "T1L" << "Banff, Alberta"
                                    << "T1L - Banff, Canada (O)" << true
                                    << "Canada (O)";
    // The length alone makes "ab" a zip; digits are not required when a caption is built.
    QTest::newRow("zip of letters") << "ab" << "." << "ab" << "Alba, Texas"
                                    << "ab - Alba, TX" << true << "TX";
  }
  void BuildCaption() {
    QFETCH(QString, zip);
    QFETCH(QString, region);
    QFETCH(QString, city);
    QFETCH(QString, place);
    QFETCH(QString, caption);
    QFETCH(bool, is_zip);
    QFETCH(QString, zip_region);
    settings::Session session;
    session.ZipQuery = zip.toStdString();
    session.SelectedRegion = region.toStdString();
    session.SelectedCity = city.toStdString();
    session.PagePlaceText = place.toStdString();
    const PresetCaption built = BuildPresetCaption(session);
    QCOMPARE(built.caption, caption.toStdString());
    // A failed QCOMPARE returns from the test, so the next line cannot dereference an empty
    // optional.
    QCOMPARE(built.zip_region.has_value(), is_zip);
    if (is_zip) QCOMPARE(*built.zip_region, zip_region.toStdString());
  }

  // Recall works from the caption text alone, so these rows fix how the parts are told apart.
  // Several captions do not come back as the location they were built from, and the expected
  // values record that.
  void RecallCaption_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("region");
    // Blanks in a city become "_", the form used in station tables and page names.
    QTest::newRow("Broken Bow, NE") << "Broken Bow, NE" << "" << "Broken_Bow" << "NE";
    QTest::newRow("US") << "Muscle_Shoals, AL" << "" << "Muscle_Shoals" << "AL";
    // The blank before the comma belongs to the city and turns into "_" like the others. Trimming
    // it would give "Bloomington", a different name.
    QTest::newRow("Bloomington with its final blank")
        << "Bloomington , IL" << "" << "Bloomington_" << "IL";
    // The zip goes into both ZipQuery and SelectedCity, the same state a freshly chosen zip has in
    // the save tests below.
    QTest::newRow("zip") << "35661 - Muscle Shoals, AL" << "35661" << "35661" << "AL";
    QTest::newRow("zip state unknown")
        << "50301 - Des Moines, " << "50301" << "50301" << ".";
    // The caption does not start with a number, so it is read as a city. Everything before the
    // comma, dash included, becomes "ab_-_Alba".
    QTest::newRow("two-character zip")
        << "ab - Alba, TX" << "" << "ab_-_Alba" << "TX";
    // Once the start looks numeric, a fixed five characters are taken as the zip. For "12 - Place,
    // AL" those are "12 - ", blanks and dash included.
    QTest::newRow("short numeric zip takes 5 characters")
        << "12 - Place, AL" << "12 - " << "12 - " << "AL";
    // The "(" is decisive: with one in the caption the leading digits are not taken as a zip, and
    // the text before the comma becomes the city.
    QTest::newRow("zip caption with ( is read as a city")
        << "12345 - Banff, Canada (O)" << "" << "12345_-_Banff" << "Canada (O)";
    QTest::newRow("foreign") << "Banff, Canada (O)" << "" << "Banff" << "Canada (O)";
    QTest::newRow("foreign with periods")
        << "St. Paul Isl, Canada (O)" << "" << "St._Paul_Isl" << "Canada (O)";
    QTest::newRow("foreign United Kingdom")
        << "London, United Kingdom (O)" << "" << "London" << "United Kingdom (O)";
    // With no comma to split at, the whole caption becomes the city and the region stays empty.
    QTest::newRow("foreign without comma") << "Banff (O)" << "" << "Banff_(O)" << "";
    // The region is read from two characters past the comma, where the code stands in a caption
    // built by the program. Without the blank, the "I" of "IL" is skipped and "L" remains.
    QTest::newRow("no blank after the comma") << "Chicago,IL" << "" << "Chicago"
                                              << "L";
    // Two characters past the comma leaves "  IL  ", and trimming that gives "IL".
    QTest::newRow("blanks around the region")
        << "Chicago,   IL  " << "" << "Chicago" << "IL";
  }
  void RecallCaption() {
    QFETCH(QString, caption);
    QFETCH(QString, zip);
    QFETCH(QString, city);
    QFETCH(QString, region);
    const RecalledLocation recalled = RecallPresetCaption(caption.toStdString());
    QCOMPARE(recalled.ZipQuery, zip.toStdString());
    QCOMPARE(recalled.SelectedCity, city.toStdString());
    QCOMPARE(recalled.SelectedRegion, region.toStdString());
  }

  // Every numbered foreign city, saved from a page whose place text has the
  // fixed shape (docs/conditions-file.md) and recalled, looks up its own
  // station again.
  void ForeignCaptionsFindTheirStationAgain() {
    int checked = 0;
    for (const StationTable& table : StationTables()) {
      std::string country(table.region_code);
      // Cuts the four characters of " (O)", so "Canada (O)" becomes "Canada". This relies on the
      // region codes in the tables ending that way.
      country.resize(country.size() - std::string(" (O)").size());
      for (const StationRow& row : table.rows) {
        // A row without a station number has nothing to be looked up again, so it is left out of
        // the count as well.
        if (row.number.empty()) continue;
        std::string place(row.city);
        for (char& c : place) {
          // The page writes blanks where the table has "_". Recall puts the "_" back, and that is
          // what makes the comparison with row.city below hold.
          if (c == '_') c = ' ';
        }
        settings::Session session;
        session.SelectedRegion = std::string(table.region_code);
        session.SelectedCity = std::string(row.number);
        session.PagePlaceText = place + ", " + country;
        // The companion cuts a longer place text, which would no longer
        // read back as the city.
        QVERIFY2(session.PagePlaceText.size() <= 48, row.city.data());
        const RecalledLocation recalled =
            RecallPresetCaption(BuildPresetCaption(session).caption);
        QCOMPARE(recalled.SelectedCity, std::string(row.city));
        QCOMPARE(recalled.SelectedRegion, std::string(table.region_code));
        // The lookup goes by region and city name, so two rows of one table with the same name but
        // different numbers would fail here.
        QCOMPARE(FindStationCode(recalled.SelectedRegion, recalled.SelectedCity),
                 std::optional<std::string>(std::string(row.number)));
        ++checked;
      }
    }
    // Guards against a loop that passes because it checked nothing. Adding or removing a numbered
    // station means changing this count.
    QCOMPARE(checked, 357);
  }

  void Load_data() {
    QTest::addColumn<QStringList>("stored");  // loc0, loc1, ...; "-" missing
    QTest::addColumn<int>("count");
    QTest::newRow("clean start") << QStringList{} << 0;
    QTest::newRow("three") << QStringList{"Chicago, IL", "Banff, Canada (O)",
                                          "35661 - Muscle Shoals, AL"}
                           << 3;
    QTest::newRow("gap ends the list")
        << QStringList{"Chicago, IL", "Waco, TX", "-", "Tulsa, OK"} << 2;
    // A value of one character counts as missing, so "Tulsa, OK" behind it is not reached.
    QTest::newRow("one character ends the list")
        << QStringList{"Chicago, IL", "x", "Tulsa, OK"} << 1;
    QTest::newRow("two characters are a preset")
        << QStringList{"ab", "cd"} << 2;
    QStringList full;
    // Offers loc0 to loc21, one more than is taken. Loading must stop after loc20, which makes 21.
    for (int i = 0; i < 22; ++i) full << QString("City%1, TX").arg(i);
    QTest::newRow("21 at most") << full << 21;
  }
  void Load() {
    QFETCH(QStringList, stored);
    QFETCH(int, count);
    Bench b;
    for (int i = 0; i < stored.size(); ++i) {
      if (stored[i] != "-") Store(b.fakes.store, i, stored[i].toStdString());
    }
    LoadPresetLocations(b.session, b.fakes.store, b.menu);
    QCOMPARE(b.session.PresetCount, count);
    for (int i = 0; i < count; ++i) {
      QCOMPARE(b.menu.captions[i], stored[i].toStdString());
      QVERIFY(b.menu.visible[i]);
    }
    if (count == 0) {
      QCOMPARE(b.menu.captions[0], std::string("(none selected)"));
      QVERIFY(b.menu.visible[0]);
    }
    // Item 0 is visible even with no presets, because it then shows "(none selected)". The check
    // for hidden items therefore starts at 1 when count is 0, and at count otherwise.
    for (int i = std::max(count, 1); i < kPresetSlots; ++i) {
      QVERIFY(!b.menu.visible[i]);
    }
  }

  void FirstSaveAfterCleanStart() {
    Bench b;
    LoadPresetLocations(b.session, b.fakes.store, b.menu);
    b.SetUs("Chicago", "IL");
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 0), std::string("Chicago, IL"));
    // The first preset replaces "(none selected)" in item 0 instead of being added after it.
    QCOMPARE(b.menu.captions[0], std::string("Chicago, IL"));
    QVERIFY(b.menu.visible[0]);
    QVERIFY(!b.menu.visible[1]);
    // PresetCount holds what loading found. Saving does not raise it, so it cannot be used as the
    // number of presets now in the store.
    QCOMPARE(b.session.PresetCount, 0);
  }

  void SavesOnlyAfterSuccess_data() {
    QTest::addColumn<QString>("status");
    QTest::newRow("pending") << "N";
    QTest::newRow("not connected") << "C";
    QTest::newRow("error") << "X";
    QTest::newRow("never set") << "";
    QTest::newRow("lower case y") << "y";
  }
  // A zip location is used because a save would leave three traces: a stored value, a menu
  // caption, and the region changed from "." to "AL". All three are checked for absence.
  void SavesOnlyAfterSuccess() {
    QFETCH(QString, status);
    Bench b;
    b.config.SetDownloadStatus(status.toStdString());
    b.session.ZipQuery = "35661";
    b.session.SelectedCity = "35661";
    b.session.SelectedRegion = ".";
    b.session.PagePlaceText = "Muscle Shoals, Alabama";
    b.Save();
    QVERIFY(b.fakes.store.values.empty());
    QCOMPARE(b.menu.captions[0], std::string("(none selected)"));
    QCOMPARE(b.session.SelectedRegion, std::string("."));
  }

  void AlreadyAPreset_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("same caption") << "Chicago, IL";
    // A stored caption that differs just by a trailing " (O)" counts as the same place.
    QTest::newRow("same caption with (O)") << "Chicago, IL (O)";
  }
  // The match sits at loc1 behind a different preset, so the search has to go past loc0. Index 2
  // is where a new preset would have landed.
  void AlreadyAPreset() {
    QFETCH(QString, stored);
    Bench b;
    Store(b.fakes.store, 0, "Waco, TX");
    Store(b.fakes.store, 1, stored.toStdString());
    b.SetUs("Chicago", "IL");
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 2), std::string());
    QCOMPARE(b.menu.captions[2], std::string());
  }

  void SameForeignLocationAgainAddsNothing() {
    Bench b;
    b.session.SelectedRegion = "Canada (O)";
    b.session.SelectedCity = "71122";
    b.session.PagePlaceText = "Banff, Canada";
    b.Save();
    // The selected city is still the number 71122, yet the caption built from the page is the same
    // as before, so the second save finds it in the store.
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 0), std::string("Banff, Canada (O)"));
    QCOMPARE(Stored(b.fakes.store, 1), std::string());
  }

  // Typed with a blank, saved as typed; recalled with "_", saved again.
  void BrokenBowBecomesTwoPresets() {
    Bench b;
    b.SetUs("Broken Bow", "NE");
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 0), std::string("Broken Bow, NE"));
    // Takes the place of the app's refresh, after which the location is saved. It is set after the
    // first save and runs inside SelectPresetLocation.
    b.actions.on_refresh = [&] { b.Save(); };
    SelectPresetLocation(0, b.ctx, b.menu);
    QCOMPARE(b.session.SelectedCity, std::string("Broken_Bow"));
    QCOMPARE(b.session.SelectedRegion, std::string("NE"));
    // "Broken_Bow, NE" and "Broken Bow, NE" are compared as plain text and differ, so the recalled
    // city takes a second slot.
    QCOMPARE(Stored(b.fakes.store, 1), std::string("Broken_Bow, NE"));
    QCOMPARE(b.menu.captions[1], std::string("Broken_Bow, NE"));
  }

  void ZipSaveSetsTheRegion_data() {
    QTest::addColumn<QString>("place");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("region");
    QTest::newRow("known state") << "Muscle Shoals, Alabama"
                                 << "35661 - Muscle Shoals, AL" << "AL";
    // The caption keeps the empty region code; the place keeps a region
    // (the placeholder), so the next refresh fetches it again rather than
    // asking for a location.
    QTest::newRow("unknown state") << "Des Moines, Iowa"
                                   << "35661 - Des Moines, " << ".";
    QTest::newRow("no state part") << "Des Moines"
                                   << "35661 - Des Moines, " << ".";
  }
  void ZipSaveSetsTheRegion() {
    QFETCH(QString, place);
    QFETCH(QString, caption);
    QFETCH(QString, region);
    Bench b;
    b.session.ZipQuery = "35661";
    b.session.SelectedCity = "35661";
    b.session.SelectedRegion = ".";
    b.session.PagePlaceText = place.toStdString();
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 0), caption.toStdString());
    // The state code found while building the caption replaces the placeholder, but an empty one
    // does not: "Alabama" leaves "AL", "Iowa" leaves ".".
    QCOMPARE(b.session.SelectedRegion, region.toStdString());
  }

  // A zip caption without a region code (saved as above) recalled: the
  // placeholder ".", so the zip is fetched again rather than the user asked
  // for a location.
  void RecalledZipWithUnknownStateStillHasARegion() {
    Bench b;
    // The caption is put in the menu alone and the store stays empty, so this also shows that
    // selecting reads the menu item and not the store.
    b.menu.captions[0] = "35661 - Des Moines, ";
    SelectPresetLocation(0, b.ctx, b.menu);
    QCOMPARE(b.session.ZipQuery, std::string("35661"));
    QCOMPARE(b.session.SelectedRegion, std::string("."));
    QCOMPARE(b.actions.refreshes, 1);
  }

  void TwentyFirstAndTwentySecond() {
    Bench b;
    // Fills loc0 to loc19 without loading them. PresetCount is still 0, so the free slot must be
    // found by looking through the store.
    for (int i = 0; i < 20; ++i) {
      Store(b.fakes.store, i, "City" + std::to_string(i) + ", TX");
    }
    b.SetUs("Waco", "TX");
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 20), std::string("Waco, TX"));
    QCOMPARE(b.menu.captions[20], std::string("Waco, TX"));
    QVERIFY(b.menu.visible[20]);
    QVERIFY(b.fakes.messages.shown.empty());

    b.SetUs("Tyler", "TX");
    b.Save();
    QCOMPARE(b.fakes.messages.Texts(),
             std::vector<std::string>{
                 "Sorry, you can only save 20 preset locations. Please use "
                 "the Clear option under Get_Stats to clear the locations and "
                 "start over."});
    QCOMPARE(b.fakes.messages.shown[0].second,
             platform::MessageIcon::kInformation);
    // The refused save wrote nothing: the store still holds loc0 to loc20.
    QCOMPARE(b.fakes.store.values.size(), std::size_t{21});

    // Already there: no message even with the store full.
    b.SetUs("Waco", "TX");
    // The search for an equal caption has to come before the check for a free slot, or this save
    // would show the message a second time.
    b.Save();
    QCOMPARE(b.fakes.messages.shown.size(), std::size_t{1});
  }

  // Loading and saving judge a one-character value differently. Loading ends the list there and
  // counts 0, while saving treats loc0 as occupied and moves on to loc1. The menu item follows the
  // store index, so item 0 keeps its text.
  void OneCharacterValueIsTaken() {
    Bench b;
    Store(b.fakes.store, 0, "x");
    LoadPresetLocations(b.session, b.fakes.store, b.menu);
    QCOMPARE(b.session.PresetCount, 0);
    b.SetUs("Chicago", "IL");
    b.Save();
    QCOMPARE(Stored(b.fakes.store, 0), std::string("x"));
    QCOMPARE(Stored(b.fakes.store, 1), std::string("Chicago, IL"));
    QCOMPARE(b.menu.captions[0], std::string("(none selected)"));
    QCOMPARE(b.menu.captions[1], std::string("Chicago, IL"));
    QVERIFY(b.menu.visible[1]);
  }

  void SelectNoneSelected() {
    Bench b;
    b.SetUs("Chicago", "IL");
    // An odd value that would show if the call touched the session before it noticed that no
    // preset was chosen.
    b.session.ZipQuery = "6";
    SelectPresetLocation(0, b.ctx, b.menu);
    QCOMPARE(b.fakes.messages.Texts(),
             std::vector<std::string>{
                 "Please select your location (under Options on the menu bar)"});
    QCOMPARE(b.fakes.messages.shown[0].second,
             platform::MessageIcon::kInformation);
    QCOMPARE(b.actions.refreshes, 0);
    QCOMPARE(b.session.SelectedCity, std::string("Chicago"));
    QCOMPARE(b.session.ZipQuery, std::string("6"));
  }

  void SelectSetsStateThenRefreshes() {
    Bench b;
    b.session.ZipQuery = "35661";
    b.menu.captions[3] = "Broken Bow, NE";
    std::string seen_city, seen_region, seen_zip;
    // Copies the session at the moment of the refresh. Checking afterwards would not tell whether
    // the location was set before the refresh or after it.
    b.actions.on_refresh = [&] {
      seen_city = b.session.SelectedCity;
      seen_region = b.session.SelectedRegion;
      seen_zip = b.session.ZipQuery;
    };
    SelectPresetLocation(3, b.ctx, b.menu);
    QCOMPARE(b.actions.refreshes, 1);
    QCOMPARE(seen_city, std::string("Broken_Bow"));
    QCOMPARE(seen_region, std::string("NE"));
    // The old zip must be gone by then: with "35661" still there the location would count as a zip
    // and not as Broken Bow. The refresh count is checked first, since seen_zip also starts out
    // empty.
    QCOMPARE(seen_zip, std::string());
  }

  void SelectOutsideTheMenuDoesNothing() {
    Bench b;
    // One past the last item, then one before the first. The fake menu throws on an index outside
    // its array, so the range has to be checked before the menu is asked.
    SelectPresetLocation(21, b.ctx, b.menu);
    SelectPresetLocation(-1, b.ctx, b.menu);
    QCOMPARE(b.actions.refreshes, 0);
    QVERIFY(b.fakes.messages.shown.empty());
  }

  // Whether the stored section is deleted depends on loc0 holding at least two characters. In the
  // other two rows loc1 holds a preset and the section still stays.
  void Clear_data() {
    QTest::addColumn<QString>("loc0");  // "-" for missing
    QTest::addColumn<bool>("deleted");
    QTest::newRow("with loc0") << "Chicago, IL" << true;
    QTest::newRow("loc0 missing") << "-" << false;
    QTest::newRow("loc0 one character") << "x" << false;
  }
  void Clear() {
    QFETCH(QString, loc0);
    QFETCH(bool, deleted);
    Bench b;
    if (loc0 != "-") Store(b.fakes.store, 0, loc0.toStdString());
    Store(b.fakes.store, 1, "Waco, TX");
    // A key in the same section that is not a preset. It shows that clearing removes the section
    // as a whole and not the loc keys one by one.
    b.fakes.store.Save("Zephlow", "Locations", "County", "Cook");
    LoadPresetLocations(b.session, b.fakes.store, b.menu);
    const int count = b.session.PresetCount;
    // Menu items 0 to 2 filled, as after two saves since start-up.
    b.menu.captions = {};
    b.menu.captions[0] = "Chicago, IL";
    b.menu.captions[1] = "Waco, TX";
    b.menu.captions[2] = "Tulsa, OK";
    // Item 3 is left empty on purpose, which puts a gap between the filled items and this one.
    b.menu.captions[4] = "Left alone, XX";
    for (int i : {0, 1, 2, 4}) b.menu.visible[i] = true;

    ClearPresetLocations(b.ctx, b.menu);

    QCOMPARE(b.fakes.store.sections_deleted, deleted ? 1 : 0);
    QCOMPARE(b.fakes.store.Get("Zephlow", "Locations", "County"),
             std::string(deleted ? "" : "Cook"));
    QCOMPARE(b.menu.captions[0], std::string("(none selected)"));
    QVERIFY(b.menu.visible[0]);
    for (int i : {1, 2}) {
      // Cleared items get a single blank, not an empty caption. The menu is reset the same way in
      // all three rows, whether or not the store was deleted.
      QCOMPARE(b.menu.captions[i], std::string(" "));
      QVERIFY(!b.menu.visible[i]);
    }
    // The reset stops at the first item without a caption.
    QCOMPARE(b.menu.captions[4], std::string("Left alone, XX"));
    QCOMPARE(b.session.PresetCount, count);
  }

  void SaveAfterClearStartsAtLoc0() {
    Bench b;
    Store(b.fakes.store, 0, "Waco, TX");
    Store(b.fakes.store, 1, "Tyler, TX");
    LoadPresetLocations(b.session, b.fakes.store, b.menu);
    QCOMPARE(b.session.PresetCount, 2);
    ClearPresetLocations(b.ctx, b.menu);
    b.SetUs("Chicago", "IL");
    b.Save();
    // The count is still 2 from loading, yet the preset goes to loc0, because the free slot is
    // found in the emptied store.
    QCOMPARE(Stored(b.fakes.store, 0), std::string("Chicago, IL"));
    QCOMPARE(b.menu.captions[0], std::string("Chicago, IL"));
    QCOMPARE(b.menu.captions[1], std::string(" "));
    QVERIFY(!b.menu.visible[1]);
    QCOMPARE(b.session.PresetCount, 2);
  }

  // Choose Banff, fetch it (the request turns the city into its station
  // number, the page names "Banff, Canada"), restart, and recall it from
  // Get Stats: the same station is asked for, and the timed refreshes
  // after it keep asking for it.
  void ForeignPresetAfterRestartRequestsTheSameStation() {
    TempConfig config;
    config.SetDownloadStatus("Y");
    platform::FakeUserStore store;  // outlives the two runs
    std::vector<std::string> requested;

    // One run of the program: session, fakes, actions and menu are new, as after a restart. Just
    // the stored values are copied in at the start and back out at the end.
    auto run = [&](auto&& choose) {
      settings::Session session;
      platform::FakePlatform fakes;
      fakes.store.values = store.values;
      FakeActions actions;
      FakePresetMenu menu;
      settings::Context ctx{session, fakes.platform, actions};
      actions.on_refresh = [&] {
        // The same test for a foreign place as the captions use: no zip of two or more characters,
        // and a "(" in the region.
        if (session.ZipQuery.size() < 2 &&
            session.SelectedRegion.find('(') != std::string::npos) {
          LookupStationCode(session);
          // From here on the session holds "71122" and not "Banff". Later refreshes look up that
          // number again and must get the same number back.
          session.SelectedCity = session.StationCode;
        }
        requested.push_back(session.SelectedCity);
        session.PagePlaceText = "Banff, Canada";
        // Saving after the fetch means a recalled preset is offered to the store again at each
        // refresh, so the check for an equal caption matters here.
        SavePresetLocation(ctx, menu);
      };
      LoadPresetLocations(session, fakes.store, menu);
      choose(session, ctx, menu, actions);
      store.values = fakes.store.values;
    };

    run([](settings::Session& session, settings::Context&, FakePresetMenu&,
           FakeActions& actions) {
      session.SelectedRegion = "Canada (O)";  // the Alberta pick
      session.SelectedCity = "Banff";
      actions.RefreshConditions();
    });
    QCOMPARE(Stored(store, 0), std::string("Banff, Canada (O)"));

    run([](settings::Session& session, settings::Context& ctx,
           FakePresetMenu& menu, FakeActions& actions) {
      QCOMPARE(session.PresetCount, 1);
      QCOMPARE(menu.captions[0], std::string("Banff, Canada (O)"));
      // Selecting causes the first refresh of this run. The two calls after it start from a city
      // that is already a number.
      SelectPresetLocation(0, ctx, menu);
      actions.RefreshConditions();  // the 36-minute timer
      actions.RefreshConditions();
      QCOMPARE(Stored(ctx.platform.store, 1), std::string());
    });
    // One request from the first run and three from the second. A name instead of a number, or a
    // different number, would mean the recalled caption lost its station.
    QCOMPARE(requested, (std::vector<std::string>{"71122", "71122", "71122",
                                                  "71122"}));
  }
};

ZEPHLOW_LOCATIONS_SUITE(PresetsTest);

}  // namespace zephlow::locations

#include "presets_test.moc"
