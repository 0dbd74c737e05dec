// The request forms and the built-in place tables: a catalogue city in
// both spellings, every zip code found by halves, the numbered stations,
// and a place text fit for every row.
#include "companion/bridge/places/places.h"

#include <QtTest>

#include "companion/bridge/conditions/conditions_file.h"
#include "companion/bridge/places/conditions_query.h"
#include "companion/bridge/places/place_tables.h"
#include "test_suites.h"

namespace bridge = zephlow::companion::bridge;

namespace {

// Drops the header line and cuts the rest at each newline, so "h\na\nb\n" gives "a" and "b", with
// no empty line for the final newline. The views point into the table's own memory, so that text
// must outlive the result.
std::vector<std::string_view> DataLines(std::string_view table) {
  std::vector<std::string_view> lines;
  // Without any newline find returns npos, and npos + 1 wraps to 0: nothing is removed and the
  // whole text counts as data.
  table.remove_prefix(table.find('\n') + 1);
  while (!table.empty()) {
    const std::size_t end = table.find('\n');
    // With end at npos, substr takes all that is left, so a last line without a newline is still
    // kept.
    lines.push_back(table.substr(0, end));
    // Needed to end the loop: npos + 1 is 0, so the remove_prefix below would take nothing off and
    // the same line would be added forever.
    if (end == std::string_view::npos) break;
    table.remove_prefix(end + 1);
  }
  return lines;
}

// The place text as the file's title takes it.
bool FitForTitle(const bridge::Place& place, std::string* why) {
  // The other fields hold fixed values, so from row to row only the place text can change the
  // outcome.
  bridge::ConditionsPage page;
  page.place = place.text;
  page.observed_time = "1:00 PM CST";
  page.observed_date = "January 14, 2026";
  page.sky = "Clear";
  // The reason is set here because a text over kMaxPlace short-circuits the return below:
  // ConditionsFileText is then not called and cannot give one. For a text that fits, the same
  // pointer is handed on to it.
  if (place.text.size() > bridge::kMaxPlace && why) *why = "too long";
  return place.text.size() <= bridge::kMaxPlace &&
         bridge::ConditionsFileText(page, why).has_value();
}

}  // namespace

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table whose rows
// its namesake reads by column name through QFETCH. The class holds no state, so each test can run
// alone. Q_OBJECT in a .cpp file is why the moc output is included at the end.
class PlacesTest : public QObject {
  Q_OBJECT

 private slots:
  void requestForms_data();
  void requestForms();
  void catalogueCities_data();
  void catalogueCities();
  void zipPlaces_data();
  void zipPlaces();
  void everyZipIsFoundByHalves();
  void foreignStations_data();
  void foreignStations();
  void everyRowMakesATitle();
  void csvFields();
};

void PlacesTest::requestForms_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("remote");
  QTest::addColumn<QString>("query");  // "kind:fields", or "-"
  QTest::newRow("US city") << "/US/IL/"
                           << "Chicago.html"
                           << "us:IL/Chicago";
  QTest::newRow("US city with a blank") << "/US/NE/"
                                        << "Broken Bow.html"
                                        << "us:NE/Broken Bow";
  // Must give the same kind of answer as a path that starts with a slash.
  QTest::newRow("a path without its slash") << "US/IL/"
                                            << "Peoria.html"
                                            << "us:IL/Peoria";
  QTest::newRow("zip") << "/cgi-bin/findweather/"
                       << "getForecast?query=35660"
                       << "zip:35660";
  QTest::newRow("foreign") << "/global/stations/"
                           << "71122.html"
                           << "foreign:71122";
  // The path alone does not make a request foreign: the name before .html has to be a station
  // number too.
  QTest::newRow("a foreign city without a number") << "/global/stations/"
                                                   << "n/a.html"
                                                   << "-";
  // Taking off ".html" leaves an empty city, which must be refused rather than looked up.
  QTest::newRow("no city") << "/US/IL/"
                           << ".html"
                           << "-";
  QTest::newRow("no state") << "/US//"
                            << "Chicago.html"
                            << "-";
  // The region is exactly one path segment; "IL/x" must become neither a region nor a region with
  // its tail ignored.
  QTest::newRow("a deeper path") << "/US/IL/x/"
                                 << "Chicago.html"
                                 << "-";
  QTest::newRow("not a page") << "/US/IL/"
                              << "Chicago.txt"
                              << "-";
  QTest::newRow("another path") << "/iwin/IL/"
                                << "zone.html"
                                << "-";
}

// Folds the parsed kind and its fields into one string, so a single comparison catches both a
// wrong kind and a wrong field. For instance, kUsCity with region IL and city Chicago becomes
// "us:IL/Chicago".
void PlacesTest::requestForms() {
  QFETCH(QString, path);
  QFETCH(QString, remote);
  QFETCH(QString, query);
  const auto parsed =
      bridge::ParseConditionsQuery(path.toStdString(), remote.toStdString());
  // Stays "-" when the parser returns nothing, which is what the refused rows expect.
  QString got = "-";
  if (parsed) {
    // Each kind reads only the fields that belong to it. A new kind needs its own case here, or it
    // would show up as "-" like a refusal.
    switch (parsed->kind) {
      case bridge::PlaceKind::kUsCity:
        got =
            QString::fromStdString("us:" + parsed->region + "/" + parsed->city);
        break;
      case bridge::PlaceKind::kZip:
        got = QString::fromStdString("zip:" + parsed->zip);
        break;
      case bridge::PlaceKind::kForeign:
        got = QString::fromStdString("foreign:" + parsed->station);
        break;
    }
  }
  QCOMPARE(got, query);
}

void PlacesTest::catalogueCities_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("text");  // "" when unknown
  QTest::addColumn<QString>("zone");
  QTest::newRow("plain") << "IL"
                         << "Chicago"
                         << "Chicago, Illinois"
                         << "America/Chicago";
  // The expected text repeats the table's spelling letter for letter, so changing it here alone
  // makes the row fail.
  QTest::newRow("the catalogue's spelling of the state")
      << "LA"
      << "Baton_Rouge"
      << "Baton Rouge, Lousiana"
      << "America/Chicago";
  // Together with the next row this shows that a blank and an underscore match each other in both
  // directions, while the place text always shows the blank.
  QTest::newRow("a blank where the catalogue has _") << "AL"
                                                     << "Muscle Shoals"
                                                     << "Muscle Shoals, Alabama"
                                                     << "America/Chicago";
  QTest::newRow("_ where the catalogue has a blank") << "NE"
                                                     << "Broken_Bow"
                                                     << "Broken Bow, Nebraska"
                                                     << "America/Chicago";
  // The blank at the end belongs to the request and has to match, yet it must not reach the text,
  // where it would stand before the comma.
  QTest::newRow("the catalogue's trailing blank") << "IL"
                                                  << "Bloomington "
                                                  << "Bloomington, Illinois"
                                                  << "America/Chicago";
  QTest::newRow("an apostrophe") << "ID"
                                 << "Coeur_D'Alene"
                                 << "Coeur D'Alene, Idaho"
                                 << "America/Los_Angeles";
  QTest::newRow("a station near a town") << "MN"
                                         << "Twin_Cities"
                                         << "Twin Cities, Minnesota"
                                         << "America/Chicago";
  // The same city name is found under IL above. Region and city form the key together, and the
  // differing time zones show that the right row was taken.
  QTest::newRow("the state decides") << "IN"
                                     << "Bloomington"
                                     << "Bloomington, Indiana"
                                     << "America/Indiana/Indianapolis";
  QTest::newRow("letter case counts") << "IL"
                                      << "chicago"
                                      << ""
                                      << "";
  QTest::newRow("not in that state") << "TX"
                                     << "Chicago"
                                     << ""
                                     << "";
  QTest::newRow("no such region") << "ZZ"
                                  << "Chicago"
                                  << ""
                                  << "";
}

void PlacesTest::catalogueCities() {
  QFETCH(QString, region);
  QFETCH(QString, city);
  QFETCH(QString, text);
  QFETCH(QString, zone);
  const auto place =
      bridge::FindUsCity(region.toStdString(), city.toStdString());
  // An unknown city becomes a null QString, which compares equal to the empty text of the rows
  // that expect no match.
  QCOMPARE(place ? QString::fromStdString(place->text) : QString(), text);
  // The guard keeps an empty optional from being dereferenced; the empty zone in the unknown rows
  // is therefore never compared.
  if (place) QCOMPARE(QString::fromStdString(place->time_zone), zone);
}

void PlacesTest::zipPlaces_data() {
  QTest::addColumn<QString>("zip");
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("latitude");
  QTest::newRow("Sheffield") << "35660"
                             << "Sheffield, Alabama" << 34.7578;
  // The first and last rows are the ones a search by halves misses when a bound is off by one.
  // This one also shows that a zip is text, since as a number it would lose its leading zeros.
  QTest::newRow("the first row") << "00501"
                                 << "Holtsville, New York" << 40.8154;
  QTest::newRow("the last row") << "99950"
                                << "Ketchikan, Alaska" << 55.3422;
  QTest::newRow("the catalogue's spelling")
      << "70801"
      << "Baton Rouge, Lousiana" << 30.4492;
  QTest::newRow("a state the catalogue lacks") << "66044"
                                               << "Lawrence, Kansas" << 39.0289;
  QTest::newRow("a territory") << "00601"
                               << "Adjuntas, Puerto Rico" << 18.16;
  // The zip itself stands in for the town's name here, and the state still follows it.
  QTest::newRow("a town whose name would end the title")
      << "76085"
      << "76085, Texas" << 32.7676;
  // Sorts before the first row, 00501, as 99999 further down sorts after the last, 99950: the
  // search must end empty-handed at both ends.
  QTest::newRow("unknown") << "00000"
                           << "" << 0.0;
  // The start of the existing zip 35660; a match on a prefix alone would wrongly find Sheffield.
  QTest::newRow("four digits") << "3566"
                               << "" << 0.0;
  QTest::newRow("not digits") << "3566a"
                              << "" << 0.0;
  QTest::newRow("past the last") << "99999"
                                 << "" << 0.0;
}

void PlacesTest::zipPlaces() {
  QFETCH(QString, zip);
  QFETCH(QString, text);
  QFETCH(double, latitude);
  const auto place = bridge::FindZipPlace(zip.toStdString());
  QCOMPARE(place ? QString::fromStdString(place->text) : QString(), text);
  // QCOMPARE on doubles allows a tiny relative difference, so the decimals need not match bit for
  // bit. The 0.0 of the unknown rows is only a filler and is not compared.
  if (place) QCOMPARE(place->latitude, latitude);
}

// Looks up every row of the table by its own zip. A search by halves relies on sorted rows, so a
// row out of order shows up here as a zip that cannot be found.
void PlacesTest::everyZipIsFoundByHalves() {
  const auto lines = DataLines(bridge::UsZipPlacesCsv());
  // Pins the size of the table, so that a shortened or empty one cannot pass by giving the loop
  // less to do. Adding or removing rows means changing this number.
  QCOMPARE(lines.size(), std::size_t{41906});
  for (const std::string_view line : lines) {
    // Relies on each row starting with a bare five-character zip, without quotes around it.
    const std::string_view zip = line.substr(0, 5);
    const auto place = bridge::FindZipPlace(zip);
    QVERIFY2(place.has_value(), std::string(zip).c_str());
    const auto row = bridge::SplitCsvLine(line);
    // Field 5, counted from zero, is the time zone column; comparing it checks the content of the
    // answer and not just that something was found.
    QCOMPARE(place->time_zone, row[5]);
  }
}

void PlacesTest::foreignStations_data() {
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("icao");
  QTest::newRow("Canada") << "71122"
                          << "Banff, Canada"
                          << "CWBA";
  QTest::newRow("a dot kept") << "71418"
                              << "St. Paul Isl, Canada"
                              << "CWEF";
  QTest::newRow("France, leading zero") << "07149"
                                        << "Paris-Orly, France"
                                        << "LFPO";
  // A station may lack the identifier and still be found: the text is filled and only icao is
  // empty, unlike the unknown rows, where both are.
  QTest::newRow("no ICAO identifier") << "03063"
                                      << "Aviemore, United Kingdom"
                                      << "";
  QTest::newRow("words") << "03204"
                         << "Isle Of Man, United Kingdom"
                         << "EGNS";
  QTest::newRow("Peru") << "84628"
                        << "Lima-Callao, Peru"
                        << "SPIM";
  // Four digits must find nothing: the lookup may not fill in a leading zero or settle for a near
  // match.
  QTest::newRow("the zero counts") << "7122"
                                   << ""
                                   << "";
  QTest::newRow("unknown") << "99999"
                           << ""
                           << "";
  QTest::newRow("empty") << ""
                         << ""
                         << "";
}

void PlacesTest::foreignStations() {
  QFETCH(QString, number);
  QFETCH(QString, text);
  QFETCH(QString, icao);
  const auto place = bridge::FindForeignStation(number.toStdString());
  QCOMPARE(place ? QString::fromStdString(place->text) : QString(), text);
  if (place) QCOMPARE(QString::fromStdString(place->icao), icao);
}

// Sends each row of all three tables through its finder and then through FitForTitle, so a table
// edit that yields an unusable title fails here and names the place.
void PlacesTest::everyRowMakesATitle() {
  std::string why;
  int catalogue = 0;
  for (const std::string_view line :
       DataLines(bridge::UsCataloguePlacesCsv())) {
    const auto row = bridge::SplitCsvLine(line);
    // Field 0 is the region and field 2 the city, passed exactly as the table spells them,
    // underscores and trailing blanks included.
    const auto place = bridge::FindUsCity(row[0], row[2]);
    QVERIFY2(place.has_value(), std::string(line).c_str());
    QVERIFY2(FitForTitle(*place, &why), (place->text + ": " + why).c_str());
    ++catalogue;
  }
  // A failed QVERIFY2 leaves the function at once, so this line is reached only when every row
  // passed. The count then proves that the table had its full 500 rows.
  QCOMPARE(catalogue, 500);
  int foreign = 0;
  for (const std::string_view line : DataLines(bridge::ForeignStationsCsv())) {
    const auto row = bridge::SplitCsvLine(line);
    const auto place = bridge::FindForeignStation(row[0]);
    QVERIFY2(place.has_value(), std::string(line).c_str());
    QVERIFY2(FitForTitle(*place, &why), (place->text + ": " + why).c_str());
    ++foreign;
  }
  QCOMPARE(foreign, 357);
  for (const std::string_view line : DataLines(bridge::UsZipPlacesCsv())) {
    const auto place = bridge::FindZipPlace(line.substr(0, 5));
    // A cut place text is allowed; a misleading one is not.
    bridge::Place cut = *place;
    // The check matters because resize also lengthens: a shorter text would be filled up to
    // kMaxPlace with NUL characters.
    if (cut.text.size() > bridge::kMaxPlace) cut.text.resize(bridge::kMaxPlace);
    QVERIFY2(FitForTitle(cut, &why), (place->text + ": " + why).c_str());
  }
}

void PlacesTest::csvFields() {
  // A comma inside quotes belongs to the field and the quotes are dropped, so this line gives six
  // fields, not seven. The parentheses around the expected vector keep the preprocessor from
  // taking the commas in its braces as separators of macro arguments.
  QCOMPARE(
      bridge::SplitCsvLine(
          R"(71933,Canada (O),Fort_Chipewyan,CYPY,"Fort Chipewyan, Alta.",x)"),
      (std::vector<std::string>{"71933", "Canada (O)", "Fort_Chipewyan", "CYPY",
                                "Fort Chipewyan, Alta.", "x"}));
  // A doubled quote inside a quoted field stands for one quote, and a comma at the end of the line
  // opens one more, empty field: three in all.
  QCOMPARE(bridge::SplitCsvLine(R"(a,"say ""hi""",)"),
           (std::vector<std::string>{"a", "say \"hi\"", ""}));
}

// qExec returns the number of failed tests, which main adds to its total.
int RunPlacesTest(int argc, char** argv) {
  PlacesTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "places_test.moc"
