// Every zip code the companion answers, kept in Get Stats and chosen from
// it again: the companion's own page for the zip (its place text, as its
// zip table gives it) read by the program's parse, saved as a preset, and
// recalled, must ask for that zip once more, never for a location.
#include <QTest>
#include <string>
#include <vector>

#include "companion/bridge/conditions/conditions_file.h"
#include "companion/bridge/places/place_tables.h"
#include "companion/bridge/places/places.h"
#include "conditions/parse_conditions.h"
#include "conditions/request_conditions.h"
#include "location_fakes.h"
#include "locations/preset_caption.h"
#include "locations/presets.h"
#include "platform/fakes.h"
#include "settings/context.h"
#include "test_suites.h"

namespace zephlow::locations {
namespace {

namespace bridge = companion::bridge;

// The page's values but the place, as the companion writes them.
bridge::ConditionsPage PageAt(const std::string& place) {
  return {place,           "3:50 PM CDT",   "June 12, 1998",
          "72 F (22 C)",   "45%",           "NW at 12 mph",
          "30.02 in",      "Partly Cloudy", "10 miles",
          "5:15 AM (CDT)", "8:27 PM (CDT)", "10:48 PM (CDT)",
          "8:31 AM (CDT)", "Waning Gibbous"};
}

std::vector<std::string> TableZips() {
  std::vector<std::string> zips;
  const std::string_view table = bridge::UsZipPlacesCsv();
  std::size_t start = table.find('\n') + 1;  // past the header
  while (start < table.size()) {
    std::size_t end = table.find('\n', start);
    if (end == std::string_view::npos) end = table.size();
    const std::string_view line = table.substr(start, end - start);
    if (!line.empty()) zips.emplace_back(line.substr(0, line.find(',')));
    start = end + 1;
  }
  return zips;
}

}  // namespace

class ZipPlacesTest : public QObject {
  Q_OBJECT

 private slots:
  void EveryAnsweredZipComesBackFromGetStats() {
    testing::TempConfig config;
    config.SetDownloadStatus("Y");
    settings::Session session;
    platform::FakePlatform fakes;
    testing::FakeActions actions;
    testing::FakePresetMenu menu;
    settings::Context ctx{session, fakes.platform, actions};

    const std::vector<std::string> zips = TableZips();
    // The table's size as its README gives it.
    QCOMPARE(zips.size(), std::size_t{41906});
    int answered = 0;
    int without_region = 0;
    for (const std::string& zip : zips) {
      const auto place = bridge::FindZipPlace(zip);
      QVERIFY2(place.has_value(), zip.c_str());
      std::string problem;
      const auto file = bridge::ConditionsFileText(PageAt(place->text), &problem);
      if (!file) continue;  // the companion answers no page for it
      ++answered;
      const conditions::ParseResult read = conditions::ParseConditionsBlock(*file);

      // As the location dialog leaves a typed zip code, then the parse.
      session.ZipQuery = zip;
      session.SelectedCity = zip;
      session.SelectedRegion = ".";
      session.PagePlaceText = read.place_text;
      SavePresetLocation(ctx, menu);
      const std::string caption = menu.Caption(0);
      QVERIFY2(menu.visible[0] && caption.rfind(zip + " - ", 0) == 0,
               (zip + ": " + caption).c_str());
      // The next timed refresh fetches it again.
      QVERIFY2(!session.SelectedRegion.empty(), caption.c_str());
      if (caption.back() == ' ') ++without_region;

      session = settings::Session{};
      const int refreshes = actions.refreshes;
      SelectPresetLocation(0, ctx, menu);
      QCOMPARE(actions.refreshes, refreshes + 1);
      QVERIFY2(session.ZipQuery == zip && session.SelectedCity == zip &&
                   !session.SelectedRegion.empty(),
               (caption + " -> " + session.ZipQuery + ", " +
                session.SelectedRegion)
                   .c_str());
      QVERIFY2(conditions::ChooseRequestForm(session) ==
                   conditions::RequestForm::kZip,
               caption.c_str());
      ClearPresetLocations(ctx, menu);
    }
    QCOMPARE(answered, int(zips.size()));
    QCOMPARE(fakes.messages.shown.size(), std::size_t{0});
    QCOMPARE(actions.dialog_requests, 0);
    // The states and territories the catalogue lacks are among them.
    QVERIFY2(without_region > 0, qPrintable(QString::number(without_region)));
  }
};

ZEPHLOW_LOCATIONS_SUITE(ZipPlacesTest);

}  // namespace zephlow::locations

#include "zip_places_test.moc"
