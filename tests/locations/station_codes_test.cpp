// The station tables against the catalogue, against an independent list of
// the numbered foreign stations (data/foreign-stations.csv, gathered from
// public station lists and keyed by number, region and city), and the
// lookup's cases.
#include <QFile>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "locations/catalogue.h"
#include "locations/station_codes.h"
#include "settings/session.h"
#include "test_suites.h"

namespace zephlow::locations {
namespace {

// number, region, city: the first three fields; none of them is quoted.
using StationKey = std::tuple<std::string, std::string, std::string>;

// Row count and key set are returned apart, so a duplicate row shows: it raises *rows while the
// set stays the same size. A file that can't be opened gives an empty set and zero rows; the
// caller's count check then fails.
std::set<StationKey> ReadStationList(int* rows) {
  QFile file(QStringLiteral(ZEPHLOW_LOCATIONS_DATA_DIR "/foreign-stations.csv"));
  std::set<StationKey> keys;
  *rows = 0;
  if (!file.open(QIODevice::ReadOnly)) return keys;
  file.readLine();  // header
  while (!file.atEnd()) {
    // Trimming takes the line end off, which would otherwise stick to the city if that is the last
    // field.
    const QByteArray line = file.readLine().trimmed();
    // An empty line splits into a single empty field, so reading fields[1] from it would run past
    // the list.
    if (line.isEmpty()) continue;
    // A plain split is enough because the three fields used are unquoted. A row must have at least
    // three fields.
    const QList<QByteArray> fields = line.split(',');
    keys.emplace(fields[0].toStdString(), fields[1].toStdString(),
                 fields[2].toStdString());
    ++*rows;
  }
  return keys;
}

// The catalogue's cities under one region code, in catalogue order.
std::vector<std::string> CataloguedCities(std::string_view region) {
  std::vector<std::string> cities;
  for (const CountryGroup& group : CountryGroups()) {
    for (const CatalogueEntry& entry : group.entries) {
      // Several entries can share one region code, as the Canadian provinces do under "Canada
      // (O)", so the loop goes on after a match and joins their cities in order.
      if (entry.region_code != region) continue;
      for (std::string_view city : entry.cities) cities.emplace_back(city);
    }
  }
  return cities;
}

// The length is tested first, so "7005", which has lost its leading zero, fails although each
// character is a digit. The range test on char does not depend on the locale.
bool FiveDigits(std::string_view number) {
  if (number.size() != 5) return false;
  for (char c : number) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

}  // namespace

// The checks build on each other: first the shape of the tables, then their cities against the
// catalogue, then their numbers against the independent list, and last the lookup that reads them.
// A row added to a table has to be matched in the catalogue and, if numbered, in the CSV file, and
// the fixed counts here must follow.
class StationCodesTest : public QObject {
  Q_OBJECT

 private slots:
  void TablesInLookupOrder() {
    std::vector<std::string> codes;
    std::vector<int> sizes;
    for (const StationTable& table : StationTables()) {
      codes.emplace_back(table.region_code);
      sizes.push_back(int(table.rows.size()));
    }
    // Comparing whole vectors pins the order as well as the names, so swapping two tables fails.
    QCOMPARE(codes, (std::vector<std::string>{"Canada (O)", "France (O)",
                                              "United Kingdom (O)",
                                              "Peru (O)"}));
    // The sizes add up to 358: the 357 numbered rows checked further down, and the one row without
    // a number.
    QCOMPARE(sizes, (std::vector<int>{210, 71, 51, 26}));
  }

  // Every catalogue city of a foreign code has exactly one row, in
  // catalogue order (Canada: Alberta, British_Columbia, Nova_Scotia,
  // Ontario, Prince_Edward_Island), and every row is such a city.
  void RowsAreTheCataloguedCities() {
    for (const StationTable& table : StationTables()) {
      std::vector<std::string> keys;
      for (const StationRow& row : table.rows) keys.emplace_back(row.city);
      // One comparison covers a missing city, an extra one, a repeated one and a wrong order.
      // QCOMPARE leaves the function at the first table that differs.
      QCOMPARE(keys, CataloguedCities(table.region_code));
    }
  }

  void KeysAndNumbersUniquePerTable() {
    for (const StationTable& table : StationTables()) {
      // The sets start empty for each table, since a city name may occur in two of them: London is
      // in both Canada and the United Kingdom.
      std::set<std::string_view> keys;
      std::set<std::string_view> numbers;
      for (const StationRow& row : table.rows) {
        // insert().second is false when the key is already there, which makes it the duplicate
        // test; the message names the city.
        QVERIFY2(keys.insert(row.city).second, row.city.data());
        // An empty number means there is none, so it must not take part in the uniqueness check.
        if (!row.number.empty()) {
          QVERIFY2(numbers.insert(row.number).second, row.number.data());
        }
      }
    }
  }

  void NumbersFiveDigitsButOne() {
    // Rows without a number are gathered instead of failing at once, so the comparison at the end
    // shows the full list of them.
    std::vector<std::string> without_number;
    for (const StationTable& table : StationTables()) {
      for (const StationRow& row : table.rows) {
        if (row.number.empty()) {
          without_number.emplace_back(row.city);
        } else {
          QVERIFY2(FiveDigits(row.number), row.city.data());
        }
      }
    }
    QCOMPARE(without_number, std::vector<std::string>{"Bella_Coola_Arpt"});
  }

  // Each numbered row is in the independent list under its number, region
  // and city, and the list holds nothing else: its 357 rows are our 357
  // numbered rows.
  void RowsMatchIndependentStationList() {
    int list_rows = 0;
    const std::set<StationKey> listed = ReadStationList(&list_rows);
    // Checked before the set is used, this catches an unreadable file (0 rows) as well as a row
    // added or lost.
    QCOMPARE(list_rows, 357);
    std::set<StationKey> ours;
    for (const StationTable& table : StationTables()) {
      for (const StationRow& row : table.rows) {
        if (row.number.empty()) continue;
        const StationKey key{std::string(row.number),
                             std::string(table.region_code),
                             std::string(row.city)};
        // This is the direction from table to list. The message gives city and number, such as
        // "Banff 71122", so the failing row can be found.
        QVERIFY2(listed.count(key) == 1,
                 qPrintable(QString::fromStdString(std::get<2>(key) + " " +
                                                   std::get<0>(key))));
        ours.insert(key);
      }
    }
    // With 357 list rows as well, equal sets below also mean that the list has no repeated row.
    QCOMPARE(int(ours.size()), 357);
    // This covers the other direction: a list entry that no table row has makes the sets differ.
    QCOMPARE(ours, listed);
  }

  // `before` is the StationCode held ahead of the call. Where it is filled, the row shows whether
  // the lookup overwrites it: a known foreign region always replaces it in these rows, an unknown
  // region leaves it alone.
  void Lookup_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("code");
    QTest::newRow("Banff") << "Canada (O)" << "Banff" << "" << "71122";
    QTest::newRow("Charlottetown, Prince_Edward_Island")
        << "Canada (O)" << "Charlottetown" << "" << "71706";
    // Numbers are text throughout; as an integer 07005 would become 7005 and name no station.
    QTest::newRow("Abbeville keeps its leading zero")
        << "France (O)" << "Abbeville" << "" << "07005";
    QTest::newRow("Dumont_D'Urville, Antarctic block")
        << "France (O)" << "Dumont_D'Urville" << "" << "89642";
    QTest::newRow("Portland, United Kingdom")
        << "United Kingdom (O)" << "Portland" << "" << "03858";
    // The old 71122 must not survive a failed search in a known table, or the next request would
    // fetch Banff for Portland.
    QTest::newRow("Portland is no Canadian row")
        << "Canada (O)" << "Portland" << "71122" << "n/a";
    QTest::newRow("London in Ontario")
        << "Canada (O)" << "London" << "" << "71623";
    QTest::newRow("London in the United Kingdom")
        << "United Kingdom (O)" << "London" << "" << "03772";
    // The row is found but its number is empty, so the result is empty and not "n/a", which stands
    // for a city that was not found.
    QTest::newRow("Bella_Coola_Arpt has no number")
        << "Canada (O)" << "Bella_Coola_Arpt" << "71122" << "";
    QTest::newRow("Peru lower case") << "Peru (O)" << "peru" << "" << "n/a";
    // Cities match on the whole text: "Lima" is no match for "Lima-Callao", even as its beginning.
    QTest::newRow("Lima is not a catalogue text")
        << "Peru (O)" << "Lima" << "" << "n/a";
    QTest::newRow("Lima-Callao") << "Peru (O)" << "Lima-Callao" << "" << "84628";
    QTest::newRow("city with blanks for underscores")
        << "France (O)" << "Cap Cepet" << "" << "n/a";
    QTest::newRow("empty city") << "Canada (O)" << "" << "71122" << "n/a";
    QTest::newRow("unknown foreign code keeps the old value")
        << "Alberta (O)" << "Banff" << "71122" << "71122";
    // Banff is a real city of the Canadian table, so the missing blank in the region is what
    // prevents the match.
    QTest::newRow("code without blank keeps the old value")
        << "Canada(O)" << "Banff" << "07005" << "07005";
    QTest::newRow("US code keeps the old value")
        << "AL" << "Mobile" << "n/a" << "n/a";
    // After a foreign request SelectedCity holds the number.
    QTest::newRow("a number of the table stands for itself")
        << "Canada (O)" << "71122" << "" << "71122";
    // 71122 is Banff's number in the Canadian table; numbers are searched within the selected
    // region's table alone.
    QTest::newRow("a number of another table is n/a")
        << "France (O)" << "71122" << "" << "n/a";
    // Five digits are not enough for a number to stand for itself: it must be in the table.
    QTest::newRow("a five-digit text that is no station")
        << "Peru (O)" << "84000" << "" << "n/a";
  }
  void Lookup() {
    QFETCH(QString, region);
    QFETCH(QString, city);
    QFETCH(QString, before);
    QFETCH(QString, code);
    settings::Session session;
    session.SelectedRegion = region.toStdString();
    session.SelectedCity = city.toStdString();
    session.StationCode = before.toStdString();
    LookupStationCode(session);
    QCOMPARE(session.StationCode, code.toStdString());
    // Region and city are inputs, so the lookup must leave both as they were and change
    // StationCode alone.
    QCOMPARE(session.SelectedRegion, region.toStdString());
    QCOMPARE(session.SelectedCity, city.toStdString());
  }

  // The request puts the number into SelectedCity; the timed refreshes
  // that follow look it up again and must keep asking for that station.
  void RepeatedForeignRequestKeepsItsStation_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("code");
    QTest::newRow("Banff") << "Canada (O)" << "Banff" << "71122";
    QTest::newRow("Abbeville") << "France (O)" << "Abbeville" << "07005";
    QTest::newRow("St._Mawgan") << "United Kingdom (O)" << "St._Mawgan" << "03817";
    QTest::newRow("Yurimaguas") << "Peru (O)" << "Yurimaguas" << "84425";
  }
  void RepeatedForeignRequestKeepsItsStation() {
    QFETCH(QString, region);
    QFETCH(QString, city);
    QFETCH(QString, code);
    settings::Session session;
    session.SelectedRegion = region.toStdString();
    session.SelectedCity = city.toStdString();
    // The first pass finds the city by name, the later two find it by its own number. For
    // Abbeville the city goes from "Abbeville" to "07005" and must stay there.
    for (int refresh = 0; refresh < 3; ++refresh) {
      LookupStationCode(session);
      // This stands in for the request, which leaves the number where the name was.
      session.SelectedCity = session.StationCode;
      QCOMPARE(session.StationCode, code.toStdString());
    }
  }
};

// Enters the suite in the shared list during static initialisation, so main needs no mention of
// it.
ZEPHLOW_LOCATIONS_SUITE(StationCodesTest);

}  // namespace zephlow::locations

#include "station_codes_test.moc"
