// The catalogue's content checked by a route independent of the generator:
// counts, first and last cities and the odd texts typed here, and a digest
// of each city list worked out with standard text tools from the source
// lists (sha256 over the texts, each followed by a line feed; first 16 hex
// digits).
#include <QCryptographicHash>
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "fake_list_control.h"
#include "locations/catalogue.h"
#include "settings/session.h"
#include "test_suites.h"

namespace zephlow::locations {
namespace {

using testing::FakeListControl;

// Checks the location catalogue and the functions that read it against expected values typed into
// the tables below. The helpers turn catalogue views into plain strings, lists of names or a short
// digest, and the slots compare those with the tables. The first group of tests looks at the data
// itself: groups, entries, city lists, region codes and uniqueness. The later ones call
// FillStateList, FillCityList and ZipRegionCode with a local Session and fake list controls, then
// look at what was left in them. Tests share no state, so they can run in any order.
std::string Digest(std::span<const std::string_view> texts) {
  QCryptographicHash hash(QCryptographicHash::Sha256);
  for (std::string_view text : texts) {
    // The view is passed with its explicit length because a string_view need not end in a null
    // character.
    hash.addData(QByteArrayView(text.data(), qsizetype(text.size())));
    // The line feed marks where a text ends, so that moving a letter from one city to the next
    // changes the digest: "ab", "c" and "a", "bc" would otherwise hash alike.
    hash.addData("\n");
  }
  // Sixteen hex digits are the first 8 of the hash's 32 bytes, the same length as the digests in
  // the CityLists table.
  return hash.result().toHex().left(16).toStdString();
}

// Finds a group by its exact name, letter case and blanks included, and gives nullptr when there
// is none. The pointer leads to the element inside what CountryGroups() yields, not to a copy, so
// it relies on that storage outliving the call.
const CountryGroup* Group(std::string_view name) {
  for (const CountryGroup& group : CountryGroups()) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

// Copies the entry names, in catalogue order, into owned strings so that they compare directly
// with a vector of literals.
std::vector<std::string> Names(const CountryGroup& group) {
  std::vector<std::string> names;
  for (const CatalogueEntry& entry : group.entries) {
    names.emplace_back(entry.name);
  }
  return names;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with a partner of the same name ending in _data
// runs once per row that the partner adds, and QFETCH reads the row's columns by name. Because the
// class has Q_OBJECT and lives in a .cpp file, the moc output has to be included at the end.
class CatalogueTest : public QObject {
  Q_OBJECT

 private slots:
  void GroupsInOrder() {
    std::vector<std::string> groups;
    for (const CountryGroup& group : CountryGroups()) {
      groups.emplace_back(group.name);
    }
    // The extra parentheses round the vector are needed: the preprocessor splits macro arguments
    // at commas, and braces do not shield them.
    QCOMPARE(groups, (std::vector<std::string>{"Canada", "Europe",
                                               "South America", "USA"}));
  }

  // Compares the full name lists, so an added, missing or moved entry fails here. The groups are
  // dereferenced without a check, which relies on the three names being present, as GroupsInOrder
  // requires.
  void SecondLevelOfForeignGroups() {
    QCOMPARE(Names(*Group("Canada")),
             (std::vector<std::string>{
                 "Alberta", "British_Columbia", "Manitoba", "New_Brunswick",
                 "Newfoundland", "Northwest_Territory", "Nova_Scotia",
                 "Ontario", "Prince_Edward_Island", "Quebec", "Saskatchewan",
                 "Yukon_Territory"}));
    QCOMPARE(Names(*Group("Europe")),
             (std::vector<std::string>{"France", "Italy", "United_Kingdom"}));
    QCOMPARE(Names(*Group("South America")),
             (std::vector<std::string>{"Peru"}));
  }

  void EntriesWithoutCities_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("entry");
    // These seven of the twelve Canadian entries have no cities; the other five have rows in
    // CityLists.
    for (const char* name : {"Manitoba", "New_Brunswick", "Newfoundland",
                             "Northwest_Territory", "Quebec", "Saskatchewan",
                             "Yukon_Territory"}) {
      QTest::newRow(name) << "Canada" << name;
    }
    QTest::newRow("Italy") << "Europe" << "Italy";
  }
  void EntriesWithoutCities() {
    QFETCH(QString, group);
    QFETCH(QString, entry);
    // Without this flag a name that is missing from the group would skip the whole loop body and
    // pass with nothing checked.
    bool seen = false;
    for (const CatalogueEntry& e : Group(group.toStdString())->entries) {
      if (e.name != entry.toStdString()) continue;
      seen = true;
      QVERIFY(e.region_code.empty());
      QVERIFY(e.cities.empty());
    }
    QVERIFY(seen);
    // The entry exists in its group, yet the lookup by name must not return it, since its city
    // list is empty.
    QCOMPARE(FindEntryWithCities(entry.toStdString()), nullptr);
  }

  // Every one of the 49 city lists: its place in its group, region code,
  // length, first and last city and digest.
  void CityLists_data() {
    // The columns must be declared in the order in which the row values are streamed below, and
    // with the types that QFETCH asks for. The const char* fields of Row end up in the QString
    // columns.
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("digest");
    struct Row {
      const char* group;
      // Zero-based place in the group, counted with the entries that have no cities. Nova_Scotia
      // is therefore 6 and not 2: four entries without cities, Manitoba to Northwest_Territory,
      // stand between it and British_Columbia.
      int position;
      const char* entry;
      const char* code;
      int count;
      const char* first;
      const char* last;
      const char* digest;
    };
    // The texts stand exactly as catalogued, including the final blank of Illinois' "Bloomington "
    // and the cut-short "Wheeler_Army_Airfiel". Changing a city in the catalogue means changing
    // its digest here, and also the count, first or last column and Totals if those are touched.
    const Row rows[] = {
        {"USA", 0, "Alabama", "AL", 8, "Anniston", "Tuscaloosa", "c543df32398ea6cc"},
        {"USA", 1, "Alaska", "AK", 10, "Anchorage", "Yakutat", "ed8f9df582463237"},
        {"USA", 2, "Arizona", "AZ", 10, "Douglas", "Yuma", "b3893426b969c2f6"},
        {"USA", 3, "Arkansas", "AR", 9, "El_Dorado", "Texarkana", "ebc7c58b54d741b7"},
        {"USA", 4, "California", "CA", 40, "Alturas", "Yosemite_Park", "a975a24ed0214086"},
        {"USA", 5, "Colorado", "CO", 17, "Akron", "Trinidad", "766c34bcdf28ab70"},
        {"USA", 6, "District of Columbia", "DC", 1, "Washington", "Washington", "5df80e54958e6751"},
        {"USA", 7, "Florida", "FL", 20, "Apalachicola", "West_Palm_Beach", "ea7cb53afa3277ba"},
        {"USA", 8, "Georgia", "GA", 10, "Albany", "Valdosta", "985a034e535b7fbe"},
        {"USA", 9, "Hawaii", "HI", 8, "Hilo", "Wheeler_Army_Airfiel", "f93e5c6b7b6dd292"},
        {"USA", 10, "Idaho", "ID", 8, "Boise", "Twin_Falls", "f3d7a11881f1810a"},
        {"USA", 11, "Illinois", "IL", 10, "Bloomington ", "Springfield", "2bebcc33bd8e7a8f"},
        {"USA", 12, "Indiana", "IN", 10, "Bloomington", "Terre_Haute", "4b163da74039b039"},
        {"USA", 13, "Kentucky", "KY", 8, "Bowling_Green", "Paducah", "49b599a8210dc829"},
        {"USA", 14, "Lousiana", "LA", 10, "Alexandria", "Shreveport", "c3f22298876ac0bd"},
        {"USA", 15, "Massachusetts", "MA", 6, "Boston", "Worcester", "50bf04f2aed33801"},
        {"USA", 16, "Michigan", "MI", 25, "Alpena", "Traverse_City", "edf38e5dbfae748f"},
        {"USA", 17, "Minnesota", "MN", 17, "Alexandria", "Worthington", "ba74887afd155daf"},
        {"USA", 18, "Mississippi", "MS", 9, "Greenville", "Tupelo", "2aba9c6464df0274"},
        {"USA", 19, "Missouri", "MO", 10, "Cape_Girardeau", "Saint_Louis", "e06c7b96e50f9151"},
        {"USA", 20, "Montana", "MT", 15, "Billings", "West_Yellowstone", "0a84da7fd87bcd5a"},
        {"USA", 21, "Nebraska", "NE", 16, "Ainsworth", "Valentine", "a02507fa904964fe"},
        {"USA", 22, "Nevada", "NV", 8, "Elko", "Winnemucca", "2f23e3f2799852cc"},
        {"USA", 23, "New Jersey", "NJ", 3, "Atlantic_City", "Trenton", "90390d8d51f27289"},
        {"USA", 24, "New York", "NY", 19, "Albany", "Westhampton", "7fe0d4e0804e58ff"},
        {"USA", 25, "North Carolina", "NC", 12, "Asheville", "Wilmington", "674b0bd8d62afda7"},
        {"USA", 26, "North Dakota", "ND", 8, "Bismarck", "Williston", "65aaeae25aec7344"},
        {"USA", 27, "Ohio", "OH", 10, "Akron", "Zanesville", "4bb8507c0fd9202e"},
        {"USA", 28, "Oklahoma", "OK", 8, "Altus", "Tulsa", "78465d657533d6bc"},
        {"USA", 29, "Oregon", "OR", 14, "Astoria", "The_Dalles", "f94c19cbe88b4017"},
        {"USA", 30, "Pennsylvania", "PA", 16, "Allentown", "Williamsport", "7f6e1270b1ba86f4"},
        {"USA", 31, "South Carolina", "SC", 8, "Anderson", "Sumter", "70b83106ae4768c1"},
        {"USA", 32, "South Dakota", "SD", 8, "Aberdeen", "Watertown", "9f55ff3d72c54cb2"},
        {"USA", 33, "Tennessee", "TN", 8, "Bristol", "Nashville", "42c47a3192829abe"},
        {"USA", 34, "Texas", "TX", 34, "Abilene", "Wink", "442f1524adc1255f"},
        {"USA", 35, "Utah", "UT", 8, "Cedar_City", "Wendover", "18802cdf6c8a2ac6"},
        {"USA", 36, "Virginia", "VA", 6, "Charlottesville", "Roanoke", "7e9f9685810b9474"},
        {"USA", 37, "Washington", "WA", 21, "Bellingham", "Yakima", "51a2882762d358f6"},
        {"USA", 38, "West Virginia", "WV", 11, "Beckley", "Wheeling", "8a8c059c142aa7b9"},
        {"USA", 39, "Wisconsin", "WI", 11, "Camp_Douglas", "Rice_Lake", "7f659411442f947e"},
        {"USA", 40, "Wyoming", "WY", 10, "Casper", "Worland", "7ec8660e9ffd79c9"},
        {"Canada", 0, "Alberta", "Canada (O)", 53, "Banff", "Yoho_Park", "841cd0b27f377d76"},
        {"Canada", 1, "British_Columbia", "Canada (O)", 78, "Abbotsford", "Williams_Lake", "a48c6782a1ccce2b"},
        {"Canada", 6, "Nova_Scotia", "Canada (O)", 13, "Amherst", "Yarmouth", "2cc8592c18481c0e"},
        {"Canada", 7, "Ontario", "Canada (O)", 63, "Armstrong", "Windsor", "cbc475189e2ed20f"},
        {"Canada", 8, "Prince_Edward_Island", "Canada (O)", 3, "Charlottetown", "Summerside", "76148f10fa481e22"},
        {"Europe", 0, "France", "France (O)", 71, "Abbeville", "Villacoublay", "3c6506411a1c23b8"},
        {"Europe", 2, "United_Kingdom", "United Kingdom (O)", 51, "Aberdeen", "Yeovilton", "d116f0c29046abdb"},
        {"South America", 0, "Peru", "Peru (O)", 26, "Andahuayla", "Yurimaguas", "c5c776e08a510f24"},
    };
    for (const Row& r : rows) {
      // The entry name doubles as the row name, which works because no two rows share an entry.
      QTest::newRow(r.entry) << r.group << r.position << r.entry << r.code
                             << r.count << r.first << r.last << r.digest;
    }
  }
  void CityLists() {
    QFETCH(QString, group);
    QFETCH(int, position);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, digest);
    const CountryGroup* g = Group(group.toStdString());
    QVERIFY(g != nullptr);
    // A failed check returns from the slot, so the index below is used only when it lies inside
    // the group.
    QVERIFY(position < int(g->entries.size()));
    const CatalogueEntry& e = g->entries[position];
    QCOMPARE(std::string(e.name), entry.toStdString());
    QCOMPARE(std::string(e.region_code), code.toStdString());
    // The count is compared before front() and back() are called. Each row expects at least one
    // city, so an empty list stops here and the two calls have an element to return.
    QCOMPARE(int(e.cities.size()), count);
    QCOMPARE(std::string(e.cities.front()), first.toStdString());
    QCOMPARE(std::string(e.cities.back()), last.toStdString());
    // Count, first and last leave the middle of the list open; the digest covers each text and
    // their order, so swapping two inner cities shows up here.
    QCOMPARE(Digest(e.cities), digest.toStdString());
    // Compares addresses: the lookup must give the very entry held in the group, not an equal
    // copy. This also means that no entry with cities may share its name with an earlier one that
    // the lookup would reach first.
    QCOMPARE(FindEntryWithCities(entry.toStdString()), &e);
  }

  // Adds up the catalogue as a whole, which catches a list that has no row in CityLists. The 49
  // lists are 41 in the USA, 5 in Canada, 2 in Europe and 1 in South America.
  void Totals() {
    int lists = 0;
    int cities = 0;
    for (const CountryGroup& group : CountryGroups()) {
      for (const CatalogueEntry& entry : group.entries) {
        // Entries such as Italy or Quebec have no cities and do not count as lists.
        if (entry.cities.empty()) continue;
        ++lists;
        cities += int(entry.cities.size());
      }
    }
    QCOMPARE(lists, 49);
    // The sum of the count column above: 500 for the USA, 210 for Canada, 71 for France, 51 for
    // the United Kingdom and 26 for Peru.
    QCOMPARE(cities, 858);
    QCOMPARE(int(UsStates().size()), 41);
    int canadian = 0;
    for (const CatalogueEntry& entry : Group("Canada")->entries) {
      canadian += int(entry.cities.size());
    }
    // 53 + 78 + 13 + 63 + 3; the seven entries without cities add nothing.
    QCOMPARE(canadian, 210);
  }

  // Foreign region codes, and only they, hold "(", never first.
  void RegionCodes() {
    // A set, so the code shared by the five Canadian lists is held once and four codes remain at
    // the end.
    std::set<std::string> foreign;
    for (const CountryGroup& group : CountryGroups()) {
      for (const CatalogueEntry& entry : group.entries) {
        // Gives the index of the bracket or npos. In "Peru (O)" it is 5; in "TX" there is none.
        const auto paren = entry.region_code.find('(');
        if (group.name == "USA") {
          QCOMPARE(entry.region_code.size(), std::size_t{2});
          QCOMPARE(paren, std::string_view::npos);
        } else if (!entry.region_code.empty()) {
          // A bracket at index 0 would leave no text in front of it, so both npos and 0 are
          // refused.
          QVERIFY(paren != std::string_view::npos && paren > 0);
          foreign.emplace(entry.region_code);
        }
      }
    }
    QCOMPARE(foreign, (std::set<std::string>{"Canada (O)", "France (O)",
                                              "Peru (O)",
                                              "United Kingdom (O)"}));
  }

  // A place is its region code and city text: unique per code, the five
  // Canadian lists taken together.
  void CitiesUniquePerRegionCode() {
    // The key is the pair, so the same city text may occur under several codes: "London" is listed
    // under KY, Canada (O) and United Kingdom (O). Within Canada (O) the 210 texts of the five
    // lists have to differ from one another.
    std::set<std::pair<std::string, std::string>> seen;
    for (const CountryGroup& group : CountryGroups()) {
      for (const CatalogueEntry& entry : group.entries) {
        for (std::string_view city : entry.cities) {
          // The second member of emplace's result is false when the pair was already in the set,
          // which marks a duplicate.
          const bool inserted =
              seen.emplace(std::string(entry.region_code), std::string(city))
                  .second;
          if (!inserted) {
            // Names the repeated city in the failure message. The length is passed along because
            // the view need not be null-terminated.
            QFAIL(qPrintable(QString::fromUtf8(city.data(), city.size())));
          }
        }
      }
    }
  }

  // The texts that break the habits of the rest, and the places where the
  // lists are not alphabetical.
  void OddTexts_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("city");
    // The row needs a name of its own, since entries such as Hawaii and Ontario appear several
    // times.
    struct Row { const char* name; const char* entry; int index; const char* city; };
    // Indexes are zero-based. Neighbours are listed in pairs where the order is unusual:
    // Houghton_Lake at 8 comes before Houghton at 9, although the shorter name would sort first.
    // Sorting, trimming or replacing blanks in the catalogue would break rows here.
    const Row rows[] = {
        {"Illinois Bloomington with final blank", "Illinois", 0, "Bloomington "},
        {"Indiana Bloomington without it", "Indiana", 0, "Bloomington"},
        {"Broken Bow with a blank", "Nebraska", 2, "Broken Bow"},
        {"cut-short Wheeler", "Hawaii", 7, "Wheeler_Army_Airfiel"},
        {"Lihue before Kaneohe", "Hawaii", 3, "Lihue"},
        {"Kaneohe after Lihue", "Hawaii", 4, "Kaneohe"},
        {"Houghton_Lake before Houghton", "Michigan", 8, "Houghton_Lake"},
        {"Houghton after Houghton_Lake", "Michigan", 9, "Houghton"},
        {"Paris-Orly before Paris", "France", 47, "Paris-Orly"},
        {"Paris after Paris-Orly", "France", 48, "Paris"},
        {"Springfield before Saint_Joseph", "Missouri", 7, "Springfield"},
        {"Lloydminister", "Alberta", 29, "Lloydminister"},
        {"Bogus_Canadian", "Nova_Scotia", 1, "Bogus_Canadian"},
        {"underscore for blank", "Alabama", 6, "Muscle_Shoals"},
        {"hyphen", "California", 2, "Arcata-Eureka"},
        {"apostrophe", "Idaho", 1, "Coeur_D'Alene"},
        {"apostrophe and capital L", "Alberta", 5, "Calgary_Int'L"},
        {"Martha's_Vineyard", "Massachusetts", 2, "Martha's_Vineyard"},
        {"McAlester", "Oklahoma", 4, "McAlester"},
        {"Dallas-Ft_Worth", "Texas", 11, "Dallas-Ft_Worth"},
        {"period", "United_Kingdom", 41, "St._Mawgan"},
        {"final period", "Alberta", 13, "Edmonton_Int."},
        {"Ottawa", "Ontario", 35, "Ottawa_Int'L._Ont."},
        {"Toronto Pearson", "Ontario", 54, "Toronto_Pearson_Int'L._Ont"},
        {"S.E._Shoal", "Ontario", 45, "S.E._Shoal"},
        {"P._Meadows", "British_Columbia", 38, "P._Meadows_Cs_Auto8"},
        {"Bella_Coola_Arpt", "British_Columbia", 3, "Bella_Coola_Arpt"},
        {"Dumont_D'Urville", "France", 21, "Dumont_D'Urville"},
        {"Jackson in Michigan", "Michigan", 12, "Jackson"},
        {"London in Kentucky", "Kentucky", 5, "London"},
        {"London in Ontario", "Ontario", 27, "London"},
        {"London in the United Kingdom", "United_Kingdom", 27, "London"},
        {"Peru in Indiana", "Indiana", 7, "Peru"},
    };
    for (const Row& r : rows) {
      QTest::newRow(r.name) << r.entry << r.index << r.city;
    }
  }
  void OddTexts() {
    QFETCH(QString, entry);
    QFETCH(int, index);
    QFETCH(QString, city);
    const CatalogueEntry* e = FindEntryWithCities(entry.toStdString());
    QVERIFY(e != nullptr);
    // The index is used as it stands, so a row's number must stay below the length of its list, as
    // 54 does in Ontario's 63.
    QCOMPARE(std::string(e->cities[index]), city.toStdString());
  }

  // The catalogue key is "Lousiana", and the lookup compares exact text, so the usual spelling
  // finds nothing. Correcting the key alone would break this test, the CityLists row and
  // ZipRegionCodes. Index 14 is the place that CityLists gives it too.
  void OddStateName() {
    const CatalogueEntry* louisiana = FindEntryWithCities("Lousiana");
    QVERIFY(louisiana != nullptr);
    QCOMPARE(std::string(louisiana->region_code), std::string("LA"));
    QCOMPARE(FindEntryWithCities("Louisiana"), nullptr);
    QCOMPARE(std::string(UsStates()[14].name), std::string("Lousiana"));
  }

  // The rows fall into two kinds. A known group fills the list, shows the prompt and leaves the
  // region at "TX"; a text that matches no group empties the list, shows the notice and clears the
  // region. The match is exact, so "usa" and "USA " count as unknown.
  void FillStateList_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("edit_text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("region_after");
    QTest::newRow("USA") << "USA" << "Click here -->" << 41 << "Alabama" << "TX";
    QTest::newRow("Canada") << "Canada" << "Click here -->" << 12 << "Alberta" << "TX";
    QTest::newRow("Europe") << "Europe" << "Click here -->" << 3 << "France" << "TX";
    QTest::newRow("South America")
        << "South America" << "Click here -->" << 1 << "Peru" << "TX";
    QTest::newRow("typed group") << "Asia" << "No states available yet" << 0
                                 << "" << "";
    QTest::newRow("letter case counts")
        << "usa" << "No states available yet" << 0 << "" << "";
    QTest::newRow("trailing blank counts")
        << "USA " << "No states available yet" << 0 << "" << "";
    QTest::newRow("edit text itself")
        << "Click here -->" << "No states available yet" << 0 << "" << "";
  }
  void FillStateList() {
    QFETCH(QString, group);
    QFETCH(QString, edit_text);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, region_after);
    settings::Session session;
    session.SelectedRegion = "TX";
    FakeListControl states;
    // An old entry that must be gone afterwards: one left behind would make the count 42 instead
    // of 41 for the USA.
    states.entries = {"left over"};
    FakeListControl cities;
    cities.entries = {"Abilene"};
    locations::FillStateList(group.toStdString(), states, session);
    QCOMPARE(states.edit_text, edit_text.toStdString());
    QCOMPARE(int(states.entries.size()), count);
    // front() on an empty vector is undefined, so rows that expect no entries skip this
    // comparison.
    if (count > 0) QCOMPARE(states.entries.front(), first.toStdString());
    QCOMPARE(session.SelectedRegion, region_after.toStdString());
    QCOMPARE(cities.entries, std::vector<std::string>{"Abilene"});
  }

  // An entry with cities sets the region to its own code; an entry without cities and a text that
  // is no entry at all give the same result, an empty list and an empty region. "United Kingdom"
  // with a blank misses because the entry is spelled with an underscore, while its region code has
  // the blank.
  void FillCityList_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("edit_text");
    QTest::addColumn<QString>("region");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::newRow("Italy") << "Italy" << "No cities available yet" << "" << 0 << "";
    QTest::newRow("Manitoba") << "Manitoba" << "No cities available yet" << "" << 0 << "";
    QTest::newRow("Yukon_Territory")
        << "Yukon_Territory" << "No cities available yet" << "" << 0 << "";
    QTest::newRow("District of Columbia")
        << "District of Columbia" << "Click here -->" << "DC" << 1 << "Washington";
    QTest::newRow("Illinois") << "Illinois" << "Click here -->" << "IL" << 10
                              << "Bloomington ";
    QTest::newRow("Indiana") << "Indiana" << "Click here -->" << "IN" << 10
                             << "Bloomington";
    QTest::newRow("Prince_Edward_Island")
        << "Prince_Edward_Island" << "Click here -->" << "Canada (O)" << 3
        << "Charlottetown";
    QTest::newRow("United_Kingdom") << "United_Kingdom" << "Click here -->"
                                    << "United Kingdom (O)" << 51 << "Aberdeen";
    QTest::newRow("Peru") << "Peru" << "Click here -->" << "Peru (O)" << 26
                          << "Andahuayla";
    QTest::newRow("written with blank")
        << "United Kingdom" << "No cities available yet" << "" << 0 << "";
    QTest::newRow("lower case") << "texas" << "No cities available yet" << ""
                                << 0 << "";
    QTest::newRow("a group name") << "Canada" << "No cities available yet" << ""
                                  << 0 << "";
    QTest::newRow("edit text itself")
        << "Click here -->" << "No cities available yet" << "" << 0 << "";
  }
  void FillCityList() {
    QFETCH(QString, entry);
    QFETCH(QString, edit_text);
    QFETCH(QString, region);
    QFETCH(int, count);
    QFETCH(QString, first);
    settings::Session session;
    // The session starts with a region, so a row expecting "" shows that the old code is really
    // cleared and not just left unset.
    session.SelectedRegion = "TX";
    session.SelectedCity = "Waco";
    FakeListControl cities;
    cities.entries = {"Abilene", "Alice"};
    locations::FillCityList(entry.toStdString(), cities, session);
    QCOMPARE(cities.edit_text, edit_text.toStdString());
    QCOMPARE(int(cities.entries.size()), count);
    if (count > 0) QCOMPARE(cities.entries.front(), first.toStdString());
    QCOMPARE(session.SelectedRegion, region.toStdString());
    // Filling the list does not choose a city: the earlier SelectedCity stays, even when the new
    // list does not contain it.
    QCOMPARE(session.SelectedCity, std::string("Waco"));
  }

  // Fills the same control twice under one shared region code. The second list must replace the
  // first, giving 13 entries and not 63 + 13 = 76, even though the code does not change between
  // the two calls.
  void OntarioThenNovaScotia() {
    settings::Session session;
    FakeListControl cities;
    locations::FillCityList("Ontario", cities, session);
    QCOMPARE(session.SelectedRegion, std::string("Canada (O)"));
    QCOMPARE(cities.entries.size(), std::size_t{63});
    locations::FillCityList("Nova_Scotia", cities, session);
    QCOMPARE(session.SelectedRegion, std::string("Canada (O)"));
    QCOMPARE(cities.entries.size(), std::size_t{13});
    QCOMPARE(cities.entries.front(), std::string("Amherst"));
  }

  // A new group leaves the city list and the code of the last state alone
  // until a state is picked.
  void NewGroupKeepsCitiesAndRegion() {
    settings::Session session;
    FakeListControl states;
    FakeListControl cities;
    locations::FillStateList("USA", states, session);
    locations::FillCityList("Texas", cities, session);
    // Europe is a known group, so the region set by the Texas call must survive; an unknown group
    // would have cleared it, as the FillStateList rows show.
    locations::FillStateList("Europe", states, session);
    QCOMPARE(session.SelectedRegion, std::string("TX"));
    QCOMPARE(cities.entries.size(), std::size_t{34});
    // The state list itself is replaced: the 41 states give way to three entries.
    QCOMPARE(states.entries,
             (std::vector<std::string>{"France", "Italy", "United_Kingdom"}));
  }

  // ZipRegionCode does not answer for each entry that has a code. Alberta, Peru and United_Kingdom
  // give theirs, while Ontario, British_Columbia and France give an empty string although
  // CityLists holds codes for them. Swapping in a plain FindEntryWithCities lookup would therefore
  // fail these rows.
  void ZipRegionCodes_data() {
    QTest::addColumn<QString>("state_part");
    QTest::addColumn<QString>("code");
    QTest::newRow("Alabama") << "Alabama" << "AL";
    QTest::newRow("Lousiana as catalogued") << "Lousiana" << "LA";
    QTest::newRow("Louisiana as spelled elsewhere") << "Louisiana" << "";
    QTest::newRow("District of Columbia") << "District of Columbia" << "DC";
    QTest::newRow("Wyoming") << "Wyoming" << "WY";
    QTest::newRow("Alberta") << "Alberta" << "Canada (O)";
    QTest::newRow("Peru") << "Peru" << "Peru (O)";
    QTest::newRow("United_Kingdom") << "United_Kingdom" << "United Kingdom (O)";
    QTest::newRow("United Kingdom with blank") << "United Kingdom" << "";
    QTest::newRow("Ontario not looked up") << "Ontario" << "";
    QTest::newRow("British_Columbia not looked up") << "British_Columbia" << "";
    QTest::newRow("France not looked up") << "France" << "";
    QTest::newRow("lower case") << "alabama" << "";
    QTest::newRow("abbreviation") << "AL" << "";
    // Iowa is not among the 41 catalogued states, so it gives an empty string just like an unknown
    // text.
    QTest::newRow("state not catalogued") << "Iowa" << "";
    QTest::newRow("empty") << "" << "";
  }
  void ZipRegionCodes() {
    QFETCH(QString, state_part);
    QFETCH(QString, code);
    QCOMPARE(ZipRegionCode(state_part.toStdString()), code.toStdString());
  }
};

ZEPHLOW_LOCATIONS_SUITE(CatalogueTest);

}  // namespace zephlow::locations

#include "catalogue_test.moc"
