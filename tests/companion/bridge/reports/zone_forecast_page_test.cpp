// The zone forecast page the bridge writes, read back the way the forecast
// window reads it: the program's own item reading and county search run
// over pages built from the recorded and built source answers.
#include "companion/bridge/reports/zone_forecast_page.h"

#include <QtTest>

#include "companion/bridge/reports/forecast_zones.h"
#include "forecast/item_reading.h"
#include "forecast/report_texts.h"
#include "source_fixtures.h"
#include "test_suites.h"

using namespace zephlow::companion::bridge;

namespace {

// A refused list becomes an empty one, so the tests that use it fail on their expected zones and
// not on an empty optional.
std::vector<ForecastZone> Zones(const char* state) {
  const std::string area = std::string("zones?type=forecast&area=") + state;
  auto zones = ReadForecastZones(ForecastBridgeAnswer("nws/" + area), state);
  return zones.value_or(std::vector<ForecastZone>{});
}

// Follows the path of a recorded product: its JSON gives the text, SplitProduct cuts that into
// heading and segments, and SegmentsOfState picks those of the state. The heading is kept even
// when no segment is left; ZoneForecastPage then drops the office.
OfficeForecast FromProduct(const std::string& product_file,
                           const std::string& state) {
  const auto text = ReadProductText(ForecastBridgeAnswer(product_file));
  const ProductParts parts = SplitProduct(text.value_or(""));
  return {parts.heading, SegmentsOfState(parts, state)};
}

// California: LOX's product and SGX's recorded one, in the page's order.
std::string CaliforniaPage() {
  // The page keeps the order of this list. LOX stands before SGX, as in the list OfficesOf gives
  // for California.
  return ZoneForecastPage(
      "California",
      {FromProduct("nws/products/3f0c2a4e-8d1b-4c6e-9b7a-52e1d0c9f8a3", "CA"),
       FromProduct("nws/products/6192b934-652c-4405-8c02-ff8e3005936c", "CA")});
}

// Arizona: PSR issues no product; its zones' periods stand in.
std::string ArizonaPage() {
  // The office starts with a built heading and no segments. Each zone of the state then adds one
  // segment made from its own forecast periods.
  OfficeForecast office{PeriodsHeading("PSR"), {}};
  for (const ForecastZone& zone : Zones("AZ")) {
    const auto periods = ReadZonePeriods(
        ForecastBridgeAnswer("nws/zones/forecast/" + zone.id + "/forecast"));
    // A zone whose periods cannot be read is passed over, and the page is built from the others.
    if (periods) office.segments.push_back(PeriodsSegment(zone, *periods));
  }
  return ZoneForecastPage("Arizona", {office});
}

// ReadForecast ends each shown line with "\r\n", so the split leaves one empty entry at the end,
// which is removed. Blank lines within the text are kept.
QStringList Lines(const std::string& shown) {
  QStringList lines = QString::fromStdString(shown).split("\r\n");
  if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// QCOMPARE needs the same type on both sides, and the expected codes are written as a QStringList.
QStringList Codes(const std::vector<std::string>& codes) {
  QStringList list;
  for (const std::string& code : codes) list << QString::fromStdString(code);
  return list;
}

}  // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the test named like it. The tests go from the parsing steps to whole pages read back
// through the window's county search.
class ZoneForecastPageTest : public QObject {
  Q_OBJECT

 private slots:
  void ExpandsUgcGroups_data();
  void ExpandsUgcGroups();
  void SplitsRecordedProduct();
  void KeepsOnlySegmentsOfTheState_data();
  void KeepsOnlySegmentsOfTheState();
  void ClosesCutSegment();
  void EndsSegmentsAtTheNextUgcLine_data();
  void EndsSegmentsAtTheNextUgcLine();
  void KeepsSourceTextOffTheItemsItEnds();
  void ReadsZoneList();
  void ZoneCacheRoundTrips();
  void PicksNewestProduct();
  void ReadsEmptyAndBrokenLists();
  void CountySearchFindsCountyOfState_data();
  void CountySearchFindsCountyOfState();
  void CountyMissingFallsBackToWholeState_data();
  void CountyMissingFallsBackToWholeState();
  void JoinsOfficesInOrder();
  void BuildsPeriodsSegments();
  void PeriodsPageServesCountySearch();
};

void ZoneForecastPageTest::ExpandsUgcGroups_data() {
  QTest::addColumn<QString>("group");
  QTest::addColumn<QStringList>("codes");
  // The closing six digits are the expiry, as day, hour and minute in UTC: 251015 is the 25th at
  // 10:15. They must not be read as a zone.
  QTest::newRow("one zone") << "CAZ552-251015-" << QStringList{"CAZ552"};
  // "043>045" includes both ends. The bare 050 after it takes the letters "CAZ" from the code
  // before, so four codes come out.
  QTest::newRow("range and single")
      << "CAZ043>045-050-251015-"
      << QStringList{"CAZ043", "CAZ044", "CAZ045", "CAZ050"};
  // A full code within the group changes the letters for the numbers that follow, so the range
  // gives WAZ codes and not ORZ ones.
  QTest::newRow("two states")
      << "ORZ001-WAZ020>022-251015-"
      << QStringList{"ORZ001", "WAZ020", "WAZ021", "WAZ022"};
  // The line break belongs to the group, and the letters carry over it: 088 on the second line
  // becomes CAZ088.
  QTest::newRow("over two lines") << "CAZ041-087-\n088-251100-"
                                  << QStringList{"CAZ041", "CAZ087", "CAZ088"};
  QTest::newRow("counties")
      << "TXC113-439-251015-" << QStringList{"TXC113", "TXC439"};
  // The expiry ends the group, so CAZ002 behind it is not taken.
  QTest::newRow("nothing after the expiry")
      << "CAZ001-251015-CAZ002-" << QStringList{"CAZ001"};
  // Words joined by hyphens look much like a group but hold no zone code, so the result is empty.
  QTest::newRow("not a group") << "HELLO-WORLD-" << QStringList{};
}

void ZoneForecastPageTest::ExpandsUgcGroups() {
  QFETCH(QString, group);
  QFETCH(QStringList, codes);
  QCOMPARE(Codes(ExpandUgc(group.toStdString())), codes);
}

void ZoneForecastPageTest::SplitsRecordedProduct() {
  const auto text = ReadProductText(ForecastBridgeAnswer(
      "nws/products/6192b934-652c-4405-8c02-ff8e3005936c"));
  QVERIFY(text);
  const ProductParts parts = SplitProduct(*text);
  // The transmission's "000" and the office's city line are gone.
  const std::vector<std::string> heading = {
      "FPUS56 KSGX 241923", "ZFPSGX", "",
      "Zone Forecast Product for Extreme Southwest California",
      "1223 PM PDT Mon Aug 24 2026"};
  // The heading stops before the first UGC line. The lines in front of the product's own header
  // and the office's city line would otherwise reach the page, where the county search could match
  // the city.
  QCOMPARE(parts.heading, heading);
  QCOMPARE(parts.segments.size(), std::size_t{2});
  QCOMPARE(Codes(parts.segments[0].zones), QStringList{"CAZ552"});
  QCOMPARE(Codes(parts.segments[1].zones), QStringList{"CAZ554"});
  const std::string& first = parts.segments[0].text;
  // A segment's text starts with its UGC line, directly followed by the zone name that the county
  // search looks for.
  QVERIFY(first.starts_with("CAZ552-251015-\nOrange County Coastal Areas-\n"));
  // The closing "$$" and its line break belong to the segment, so segments can be joined without
  // adding an end mark.
  QVERIFY(first.ends_with("higher coastal terrain.\n\n$$\n"));
  QVERIFY(parts.segments[1].text.starts_with(
      "CAZ554-251015-\nOrange County Inland Areas-\n"));
}

void ZoneForecastPageTest::KeepsOnlySegmentsOfTheState_data() {
  QTest::addColumn<QString>("state");
  QTest::addColumn<QStringList>("kept");
  QTest::newRow("Oregon") << "OR" << QStringList{"ORZ001-", "ORZ002-WAZ021-"};
  // The segment for ORZ002 and WAZ021 covers both states, so it is kept for Oregon and for
  // Washington alike. The marine segment PZZ210 is kept for neither.
  QTest::newRow("Washington")
      << "WA" << QStringList{"ORZ002-WAZ021-", "WAZ039-"};
  QTest::newRow("neither") << "ID" << QStringList{};
}

void ZoneForecastPageTest::KeepsOnlySegmentsOfTheState() {
  QFETCH(QString, state);
  QFETCH(QStringList, kept);
  // An office forecasting for two states, with a marine segment.
  const std::string product =
      "FPUS56 KPQR 250300\nZFPPQR\n\n"
      "ORZ001-251100-\nNorth Oregon Coast-\n.TONIGHT...Rain.\n$$\n\n"
      "ORZ002-WAZ021-251100-\nLower Columbia-\n.TONIGHT...Rain.\n$$\n\n"
      "WAZ039-251100-\nGreater Vancouver Area-\n.TONIGHT...Rain.\n$$\n\n"
      "PZZ210-251100-\nColumbia River Bar-\n.TONIGHT...Seas 8 ft.\n$$\n";
  QStringList first_lines;
  for (const std::string& segment :
       SegmentsOfState(SplitProduct(product), state.toStdString())) {
    const QString text = QString::fromStdString(segment);
    // Cuts the expiry off the first line. "ORZ002-WAZ021-251100-" has four fields at the hyphens,
    // the last one empty; ending at field -3 leaves "ORZ002-WAZ021", and the hyphen is put back.
    first_lines << text.left(text.indexOf('\n')).section('-', 0, -3) + "-";
  }
  QCOMPARE(first_lines, kept);
}

void ZoneForecastPageTest::ClosesCutSegment() {
  const ProductParts parts =
      SplitProduct("ZFPXXX\n\nCAZ001-251015-\nSomewhere-\n.TONIGHT...Clear.\n");
  QCOMPARE(parts.segments.size(), std::size_t{1});
  // A product that breaks off before its "$$" gets one added. Without it, the next office's text
  // on the page would run on as part of this segment.
  QCOMPARE(parts.segments[0].text,
           std::string("CAZ001-251015-\nSomewhere-\n.TONIGHT...Clear.\n$$\n"));
}

void ZoneForecastPageTest::EndsSegmentsAtTheNextUgcLine_data() {
  QTest::addColumn<QString>("product");
  QTest::addColumn<QString>("state");
  QTest::addColumn<QStringList>("kept");  // each kept segment's first line
  // A copy of a real product whose segments lost their "$$": each segment
  // still ends where the next one's UGC line begins.
  QTest::newRow("no segment closed")
      << "ZFPPQR\n\nWAZ021-150000-\nWillapa Hills-\n.TODAY...Rain.\n\n"
         "ORZ001-150000-\nNorth Oregon Coast-\n.TODAY...Rain.\n\n"
         "ORZ004>006-150000-\nCoast Range-\n.TODAY...Snow.\n"
      << "OR" << QStringList{"ORZ001-150000-", "ORZ004>006-150000-"};
  // The Washington segment in the middle has no "$$". If it ran on to the next one, it would
  // swallow ORZ002, and Oregon would lose that segment.
  QTest::newRow("one of three unclosed")
      << "ZFPPQR\n\nORZ001-150000-\nA-\n.TODAY...Rain.\n$$\n\n"
         "WAZ021-150000-\nB-\n.TODAY...Rain.\n\n"
         "ORZ002-150000-\nC-\n.TODAY...Rain.\n$$\n"
      << "OR" << QStringList{"ORZ001-150000-", "ORZ002-150000-"};
  // Neither segment is closed: the first ends at the UGC line of the second, and the second at the
  // end of the product.
  QTest::newRow("the other state")
      << "ZFPPQR\n\nORZ001-150000-\nA-\n.TODAY...Rain.\n\n"
         "WAZ021-150000-\nB-\n.TODAY...Rain.\n"
      << "WA" << QStringList{"WAZ021-150000-"};
  // The second line, "003-150000-", continues the group. Taken as a new opening, it would split
  // the segment and leave the first part without its forecast.
  QTest::newRow("a group over two lines still one opening")
      << "ZFPPQR\n\nORZ001-002-\n003-150000-\nA-\n.TODAY...Rain.\n$$\n"
      << "OR" << QStringList{"ORZ001-002-"};
}

void ZoneForecastPageTest::EndsSegmentsAtTheNextUgcLine() {
  QFETCH(QString, product);
  QFETCH(QString, state);
  QFETCH(QStringList, kept);
  const ProductParts parts = SplitProduct(product.toStdString());
  const std::vector<std::string> segments =
      SegmentsOfState(parts, state.toStdString());
  QStringList first_lines;
  for (const std::string& segment : segments) {
    first_lines << QString::fromStdString(segment.substr(0, segment.find('\n')));
    // One "$$", its last line, and nothing of another segment.
    const std::vector<std::string> items = zephlow::forecast::ReadItems(segment);
    QCOMPARE(std::count(items.begin(), items.end(), "$$"), 1);
    // The size is checked first because size() - 3 would wrap around for a shorter text, and
    // compare would then throw.
    QVERIFY(segment.size() >= 3 &&
            segment.compare(segment.size() - 3, 3, "$$\n") == 0);
    QCOMPARE(std::count(segment.begin(), segment.end(), '-') > 0, true);
  }
  // Comparing the whole list catches a segment that is missing, doubled, out of order or from the
  // other state.
  QCOMPARE(first_lines, kept);
}

void ZoneForecastPageTest::KeepsSourceTextOffTheItemsItEnds() {
  // Control bytes of every kind, and "$$" lines of the text's own: in the
  // page only the segment ends are lines that read "$$"; a "$$" inside a
  // line is text.
  static const char kProduct[] =
      "\n000\nFPUS56 KPQR 141500\nZFPPQR\x1B[0m\n$$\n\n"
      "ORZ001-150000-, $$\nNorth Oregon Coast-\x07\n\n"
      ".TODAY...Rain\x00 and wind, $$, \"$$\"\r.TONIGHT...Showers\x7F.\n"
      "\xC2\x85  $$  \n"
      "$$\n";
  // The text holds a NUL after "Rain", where a view made from the bare pointer would stop. The
  // length is therefore given, less one for the NUL that ends the literal.
  const ProductParts parts =
      SplitProduct(std::string_view(kProduct, sizeof kProduct - 1));
  // The "000" line and the "$$" line of the heading are gone. From the escape sequence only the
  // ESC byte is removed, so its printable rest, "[0m", stays as text.
  QCOMPARE(parts.heading,
           (std::vector<std::string>{"FPUS56 KPQR 141500", "ZFPPQR[0m"}));
  QCOMPARE(parts.segments.size(), std::size_t{1});
  // The lone CR becomes a line break, so .TONIGHT starts its own line, while NUL, BEL and DEL
  // vanish. The bytes C2 85 are U+0085 in UTF-8, a control character as well; without it that line
  // reads just "$$" between blanks and is dropped. The "$$" after the UGC group shares its line
  // with other text and stays.
  QCOMPARE(parts.segments[0].text,
           std::string("ORZ001-150000-, $$\nNorth Oregon Coast-\n\n"
                       ".TODAY...Rain and wind, $$, \"$$\"\n"
                       ".TONIGHT...Showers.\n$$\n"));

  // A zone's periods: their words cannot end the segment either.
  ForecastZone zone{"ORZ001", "North\x1B Coast, $$", {"PQR"}, ""};
  ZonePeriods periods;
  // The second period is named "$$" to test the label as well as the forecast text.
  periods.periods = {{"Today", "Rain, $$ \x07"}, {"$$", "Showers."}};
  const std::string segment = PeriodsSegment(zone, periods);
  const std::vector<std::string> items = zephlow::forecast::ReadItems(segment);
  QCOMPARE(std::count(items.begin(), items.end(), "$$"), 1);
  // A period's name is written between a dot and three dots, so even the name "$$" gives
  // ".$$...Showers." and not a line that ends the segment. There is no update time here, so no
  // time line follows the zone name.
  QCOMPARE(segment,
           std::string("ORZ001-\nNorth Coast, $$-\n\n.TODAY...Rain, $$ \n"
                       ".$$...Showers.\n$$\n"));
}

void ZoneForecastPageTest::ReadsZoneList() {
  const std::vector<ForecastZone> zones = Zones("CA");
  QStringList ids;
  for (const ForecastZone& zone : zones) ids << QString::fromStdString(zone.id);
  QCOMPARE(ids,
           (QStringList{"CAZ041", "CAZ043", "CAZ087", "CAZ552", "CAZ554"}));
  QCOMPARE(
      zones[0].name,
      std::string("Los Angeles County Coast including Downtown Los Angeles"));
  QCOMPARE(zones[0].offices, std::vector<std::string>{"LOX"});
  QCOMPARE(zones[0].time_zone, std::string("America/Los_Angeles"));
  // Five zones give two offices: each office is listed once, which also means that its product is
  // needed only once.
  QCOMPARE(OfficesOf(zones), (std::vector<std::string>{"LOX", "SGX"}));
  QCOMPARE(MainTimeZone(zones), std::string("America/Los_Angeles"));
  // Asked for another state, the same answer gives no zone.
  QVERIFY(ReadForecastZones(
              ForecastBridgeAnswer("nws/zones?type=forecast&area=CA"), "NV")
              ->empty());
  // An unreadable answer gives no value, whereas the readable one for the wrong state above gives
  // an empty list. Callers can tell a failure from a state without zones.
  QVERIFY(!ReadForecastZones("<html>An error occurred.</html>", "CA"));
  // Valid JSON without a list of features counts as unreadable too.
  QVERIFY(!ReadForecastZones("{\"title\": \"x\"}", "CA"));
  // An entry whose id could not go into an address is left out.
  const auto odd = ReadForecastZones(
      R"({"features": [{"properties": {"id": "CAZ0/1", "state": "CA",
          "name": "x", "cwa": ["SGX"]}}, {"properties": {"id": "CAZ002",
          "state": "CA", "name": "y", "cwa": ["../x"]}}]})",
      "CA");
  // The first entry fails on the slash in its id. The second has a proper id, but its only office
  // is not an office code, so it is left out as well. The answer itself was readable, hence an
  // empty list and not a refusal.
  QVERIFY(odd && odd->empty());
}

void ZoneForecastPageTest::ZoneCacheRoundTrips() {
  const std::vector<ForecastZone> zones = Zones("CA");
  const std::time_t fetched = 1787599380;
  const std::string entry = ZonesCacheText(zones, fetched);
  // One second before the limit is the greatest age still accepted; at exactly kZoneCacheSeconds
  // the entry is refused, as tested below.
  const auto back = ReadZonesCacheText(entry, fetched + kZoneCacheSeconds - 1);
  QVERIFY(back);
  QCOMPARE(back->size(), zones.size());
  // Each field must come back as written, since a page built from the cache depends on ids, names,
  // offices and clocks just as one built from a fresh answer.
  for (std::size_t i = 0; i < zones.size(); ++i) {
    QCOMPARE((*back)[i].id, zones[i].id);
    QCOMPARE((*back)[i].name, zones[i].name);
    QCOMPARE((*back)[i].offices, zones[i].offices);
    QCOMPARE((*back)[i].time_zone, zones[i].time_zone);
  }
  // Four weeks on, or written later than now, it is asked for again.
  QVERIFY(!ReadZonesCacheText(entry, fetched + kZoneCacheSeconds));
  // An entry from the future, as after the clock was set back, would otherwise stay valid for too
  // long.
  QVERIFY(!ReadZonesCacheText(entry, fetched - 1));
  QVERIFY(!ReadZonesCacheText("", fetched));
  // The time in this text equals fetched, so its age is 0 and only the empty zone list can be the
  // reason for the refusal. The same holds for the bad zone id below.
  QVERIFY(
      !ReadZonesCacheText(R"({"fetched": 1787599380, "zones": []})", fetched));
  QVERIFY(!ReadZonesCacheText(
      R"({"fetched": 1787599380, "zones": [{"id": "nonsense"}]})", fetched));
}

void ZoneForecastPageTest::PicksNewestProduct() {
  const ProductList sgx = ReadProductList(
      ForecastBridgeAnswer("nws/products/types/ZFP/locations/SGX"));
  // ok says that the list could be read, and newest says whether it holds a product. The two are
  // checked apart because an office may have none.
  QVERIFY(sgx.ok);
  QVERIFY(sgx.newest);
  QCOMPARE(sgx.newest->id, std::string("6192b934-652c-4405-8c02-ff8e3005936c"));
  // Newest by its time, whatever the order of the list.
  const ProductList reversed = ReadProductList(R"({"@graph": [
      {"id": "aaaa-1", "issuanceTime": "2026-08-24T09:02:00+00:00"},
      {"id": "bbbb-2", "issuanceTime": "2026-08-24T19:23:00+00:00"},
      {"id": "../../x", "issuanceTime": "2026-08-25T00:00:00+00:00"}]})");
  QVERIFY(reversed.newest);
  // The third entry has the latest time, but its id is not usable in an address, so it is passed
  // over. Of the other two, 19:23 is later than 09:02, although it stands second.
  QCOMPARE(reversed.newest->id, std::string("bbbb-2"));
}

void ZoneForecastPageTest::ReadsEmptyAndBrokenLists() {
  const ProductList none = ReadProductList(
      ForecastBridgeAnswer("nws/products/types/ZFP/locations/PSR"));
  // PSR's list is readable but empty: ok without a newest product. This is the case in which the
  // zones' periods stand in, as in ArizonaPage.
  QVERIFY(none.ok);
  QVERIFY(!none.newest);
  QVERIFY(!ReadProductList("").ok);
  // The zone list is valid JSON but not a product list, so it counts as broken and not as an
  // office without products.
  QVERIFY(
      !ReadProductList(ForecastBridgeAnswer("nws/zones?type=forecast&area=CA"))
           .ok);
  // A product without its text gives no value, so it cannot pass for an empty forecast.
  QVERIFY(!ReadProductText(R"({"id": "x"})"));
}

void ZoneForecastPageTest::CountySearchFindsCountyOfState_data() {
  QTest::addColumn<QString>("county");
  // The shown text begins at the zone name that matched, not at the UGC line above it, so the
  // expected first line is a name.
  QTest::addColumn<QString>("first");
  QTest::addColumn<QString>("tonight");
  QTest::newRow("Orange, SGX's recorded product")
      << "Orange"
      << "Orange County Coastal Areas-"
      << ".TONIGHT...Mostly clear this evening...becoming partly cloudy.";
  // The county is typed in small letters here, while the page has "Los Angeles".
  QTest::newRow("letter case ignored, LOX")
      << "los angeles"
      << "Los Angeles County Coast including Downtown Los Angeles-"
      << ".TONIGHT...Night and morning low clouds and fog. Lows 66 to 71.";
  QTest::newRow("second zone of a range segment")
      << "Santa Barbara"
      << "Santa Barbara County Southwestern Coast-"
      << ".TONIGHT...Night and morning low clouds and fog. Lows 60 to 64.";
}

void ZoneForecastPageTest::CountySearchFindsCountyOfState() {
  QFETCH(QString, county);
  QFETCH(QString, first);
  QFETCH(QString, tonight);
  const auto items = zephlow::forecast::ReadItems(CaliforniaPage());
  // The last argument selects the county search; with false, the whole state is shown.
  const auto reading =
      zephlow::forecast::ReadForecast(items, county.toStdString(), true);
  QVERIFY(reading.county_found);
  const QStringList shown = Lines(reading.text);
  QCOMPARE(shown.first(), first);
  QCOMPARE(shown.last(), QString("$$"));
  QVERIFY(shown.contains(tonight));
  // The text must stop at the "$$" of the county's own segment. A second one would mean that it
  // ran on into the next segment.
  QCOMPARE(shown.count("$$"), 1);
}

void ZoneForecastPageTest::CountyMissingFallsBackToWholeState_data() {
  QTest::addColumn<QString>("county");
  // No zone name on the page contains "Kern", so nothing may be found.
  QTest::newRow("a county of no segment") << "Kern";
  // The recorded product's "National Weather Service San Diego CA" would
  // have caught this and shown an Orange County segment.
  QTest::newRow("the office's city") << "San Diego";
  // The name belongs to a marine zone of the office's product. Its segment is not one of
  // California's, so it never reaches the page.
  QTest::newRow("a marine zone's name") << "Point Mugu";
}

void ZoneForecastPageTest::CountyMissingFallsBackToWholeState() {
  QFETCH(QString, county);
  const auto items = zephlow::forecast::ReadItems(CaliforniaPage());
  // Done in two steps: the county search reports that nothing was found, and a second reading
  // without it gives the whole state.
  QVERIFY(!zephlow::forecast::ReadForecast(items, county.toStdString(), true)
               .county_found);
  const QStringList whole = Lines(
      zephlow::forecast::ReadForecast(items, county.toStdString(), false).text);
  // Four segments stand on the page: CAZ041 and CAZ087-088 from LOX, then CAZ552 and CAZ554 from
  // SGX.
  QCOMPARE(whole.count("$$"), 4);
  // The text starts with the first office's heading, as the page's two head lines are not shown.
  QCOMPARE(whole.first(), QString("FPUS56 KLOX 242110"));
  QCOMPARE(whole.last(), QString("$$"));
}

void ZoneForecastPageTest::JoinsOfficesInOrder() {
  const std::string page = CaliforniaPage();
  // The two plain head lines the window skips, then the offices one by
  // one; no markup anywhere.
  QVERIFY(page.starts_with(
      "Zone Forecasts for California\n"
      "Source: api.weather.gov\n"
      "FPUS56 KLOX 242110\nZFPLOX\n"));
  QVERIFY(page.find('<') == std::string::npos);
  const auto items = zephlow::forecast::ReadItems(page);
  // Items 0 and 1 are the head lines. With one line more or fewer there, the window would show a
  // head line or lose the start of the first heading.
  QCOMPARE(items[2], std::string("FPUS56 KLOX 242110"));
  const std::size_t lox = page.find("ZFPLOX");
  // The line break in front makes the search match only at the start of a line, where a segment
  // opens.
  const std::size_t los_angeles = page.find("\nCAZ041-251100-\n");
  const std::size_t santa_barbara = page.find("\nCAZ087-088-251100-\n");
  const std::size_t sgx = page.find("ZFPSGX");
  const std::size_t orange_coast = page.find("\nCAZ552-251015-\n");
  const std::size_t orange_inland = page.find("\nCAZ554-251015-\n");
  // A text that is not found has the position npos, the largest value, so it breaks the chain at
  // its next comparison. Only the last position has none after it and needs its own check.
  QVERIFY(lox < los_angeles && los_angeles < santa_barbara &&
          santa_barbara < sgx && sgx < orange_coast &&
          orange_coast < orange_inland && orange_inland != std::string::npos);
  QVERIFY(page.find("PZZ655") == std::string::npos);
  // The city line is taken out of each product's heading. With it on the page, a search for "San
  // Diego" would find the office and not a county.
  QVERIFY(page.find("National Weather Service") == std::string::npos);
  // An office without a segment of the state is left out altogether.
  QCOMPARE(ZoneForecastPage("Nevada", {{{"ZFPVEF"}, {}}}),
           std::string("Zone Forecasts for Nevada\n"
                       "Source: api.weather.gov\n"));
}

void ZoneForecastPageTest::BuildsPeriodsSegments() {
  const std::vector<ForecastZone> zones = Zones("AZ");
  QCOMPARE(zones.size(), std::size_t{2});
  // The answer is read as a whole first; PeriodsSegment then adds the zone's id and name, which it
  // takes from the zone list.
  const auto periods = ReadZonePeriods(
      ForecastBridgeAnswer("nws/zones/forecast/AZZ537/forecast"));
  QVERIFY(periods);
  // updated 20:31 UTC is 1:31 PM on Phoenix's clock (MST all year).
  QCOMPARE(PeriodsSegment(zones[0], *periods),
           std::string("AZZ537-\nCentral Phoenix-\n"
                       "131 PM MST Mon Aug 24 2026\n\n"
                       ".TONIGHT...Mostly clear, with a low around 88. South "
                       "wind 5 to 10 mph.\n"
                       ".TUESDAY...Sunny and hot, with a high near 111. "
                       "Southwest wind 5 to 10 mph.\n"
                       ".TUESDAY NIGHT...Mostly clear, with a low around 89.\n"
                       "$$\n"));
  // The properties alone (the JSON-LD form) read the same; line breaks in
  // a text become blanks; periods without text are left out.
  const auto bare = ReadZonePeriods(R"({"updated": "nonsense", "periods": [
      {"name": "Tonight", "detailedForecast": "Clear.\nLow 80."},
      {"name": "Tuesday", "detailedForecast": ""}]})");
  // An update time that cannot be read does not spoil the answer, because the periods are still
  // usable.
  QVERIFY(bare);
  // The unreadable time leaves no line behind, so the blank line follows the zone name directly.
  // The break after "Clear." becomes a blank, which keeps the forecast on one line, and Tuesday
  // without text is gone.
  QCOMPARE(PeriodsSegment(zones[1], *bare),
           std::string("AZZ544-\nSouthwest Maricopa County-\n\n"
                       ".TONIGHT...Clear. Low 80.\n$$\n"));
  // Without periods there is no segment text at all, not a zone name with an empty forecast under
  // it.
  QCOMPARE(PeriodsSegment(zones[1], ZonePeriods{}), std::string());
  // An answer without a list of periods is refused, even though its properties are there.
  QVERIFY(!ReadZonePeriods(R"({"properties": {"updated": "x"}})"));
}

void ZoneForecastPageTest::PeriodsPageServesCountySearch() {
  const auto items = zephlow::forecast::ReadItems(ArizonaPage());
  // The page built from periods has the same layout as one from products, a UGC line, a name line
  // and a final "$$", so the same search works on it. The small "m" again tests that letter case
  // is ignored.
  const auto found = zephlow::forecast::ReadForecast(items, "maricopa", true);
  QVERIFY(found.county_found);
  const QStringList shown = Lines(found.text);
  QCOMPARE(shown.first(), QString("Southwest Maricopa County-"));
  QCOMPARE(shown.last(), QString("$$"));
  // Each line whole, its commas kept.
  QVERIFY(shown.contains(".TUESDAY...Sunny and hot, with a high near 113. "
                         "West wind around 10 mph."));
  // Pima is in no zone name of this page, so the search must report that it found nothing.
  QVERIFY(!zephlow::forecast::ReadForecast(items, "Pima", true).county_found);
  const QStringList whole =
      Lines(zephlow::forecast::ReadForecast(items, "", false).text);
  // After the two skipped head lines comes the text of PeriodsHeading, two lines and a blank one,
  // and then the UGC line of the first zone. That line has no expiry, since the periods give none.
  QCOMPARE(
      whole.mid(0, 4),
      (QStringList{"Zone forecasts of weather service office PSR",
                   "from the forecast periods of each zone", "", "AZZ537-"}));
}

// The return value is qExec's number of failed tests, so the caller can tell from 0 that all
// passed.
int RunZoneForecastPageTest(int argc, char** argv) {
  ZoneForecastPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "zone_forecast_page_test.moc"
