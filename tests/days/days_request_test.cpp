// The days request of each kind of place, and the place the window names
// before its days have come.
#include <QtTest>

#include "days/days_request.h"
#include "days_test_support.h"

namespace zephlow::days::testing {
namespace {

// A session with only these four fields set. Without `page` it is a session whose conditions page
// has not named a place yet.
settings::Session Place(const std::string& region, const std::string& city,
                        const std::string& zip = "",
                        const std::string& page = "") {
  settings::Session session;
  session.SelectedRegion = region;
  session.SelectedCity = city;
  session.ZipQuery = zip;
  session.PagePlaceText = page;
  return session;
}

class RequestTest : public QObject {
  Q_OBJECT

 private slots:
  void requests_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("path");  // empty: no request
    QTest::newRow("US city") << "IL" << "Chicago" << "" << "/US/IL/Chicago.html/";
    // The underscore stays in the path; only the caption turns it into a blank.
    QTest::newRow("US city with a blank") << "NE" << "Broken_Bow" << ""
                                          << "/US/NE/Broken_Bow.html/";
    // A foreign place is asked for by station number. The name is looked up in the table, so this
    // row and the next, which gives the number itself, end in the same path.
    QTest::newRow("foreign city by name") << "Canada (O)" << "Banff" << ""
                                          << "/global/stations/71122.html/";
    QTest::newRow("foreign city as its number")
        << "Canada (O)" << "71122" << "" << "/global/stations/71122.html/";
    // With no station number there is no path to build, so the result is empty, just as for a city
    // the table lacks.
    QTest::newRow("foreign city without a station")
        << "Canada (O)" << "Bella_Coola_Arpt" << "" << "";
    QTest::newRow("foreign city not in the table") << "France (O)" << "Nowhere"
                                                   << "" << "";
    // The region "." marks a zip code search, and the path is then a query and not a page of a
    // state.
    QTest::newRow("zip code") << "." << "35660" << "35660"
                              << "/cgi-bin/findweather/getForecast?query=35660/";
    QTest::newRow("no region") << "" << "Chicago" << "" << "";
    QTest::newRow("no city") << "IL" << "" << "" << "";
  }
  void requests() {
    QFETCH(QString, region);
    QFETCH(QString, city);
    QFETCH(QString, zip);
    QFETCH(QString, path);
    // The host goes into the request unchanged. The page text is left empty here, so the path has
    // to follow from the region, city and zip code alone.
    const auto request = BuildDaysRequest(
        Place(region.toStdString(), city.toStdString(), zip.toStdString()),
        "days.bridge.invalid");
    QCOMPARE(request.has_value(), !path.isEmpty());
    // Where no request is expected the row ends here, before the empty optional is read.
    if (!request) return;
    QCOMPARE(request->host, std::string("days.bridge.invalid"));
    QCOMPARE(QString::fromStdString(request->path), path);
    QCOMPARE(request->remote_file, std::string("days.json"));
    QCOMPARE(request->local_file, std::string("days.json"));
  }

  void placeCaptions_data() {
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("caption");
    QTest::newRow("the page's place") << "IL" << "Chicago" << ""
                                      << "Chicago, Illinois"
                                      << "Chicago, Illinois";
    // The page still names Chicago while Peoria is chosen. Its text is used only when it fits the
    // chosen city, so the caption is made from the city and the state code.
    QTest::newRow("a page of the place before") << "IL" << "Peoria" << ""
                                                << "Chicago, Illinois"
                                                << "Peoria, IL";
    QTest::newRow("blanks for underscores") << "AL" << "Muscle_Shoals" << ""
                                            << "" << "Muscle Shoals, AL";
    QTest::newRow("foreign, by its station") << "Canada (O)" << "71122" << ""
                                             << "Banff, Canada"
                                             << "Banff, Canada";
    // With no page to go by, the station number leads back to the name in the table.
    QTest::newRow("foreign, no page yet") << "Canada (O)" << "71122" << "" << ""
                                          << "Banff, Canada";
    // A zip code gives no city name to compare with the page, so the page's text is taken as it
    // is.
    QTest::newRow("zip code with its page") << "." << "35660" << "35660"
                                            << "Tuscumbia, Alabama"
                                            << "Tuscumbia, Alabama";
    // Without a page, the code itself is all there is to show.
    QTest::newRow("zip code alone") << "." << "35660" << "35660" << ""
                                    << "35660";
  }
  void placeCaptions() {
    QFETCH(QString, region);
    QFETCH(QString, city);
    QFETCH(QString, zip);
    QFETCH(QString, page);
    QFETCH(QString, caption);
    QCOMPARE(QString::fromStdString(PlaceCaption(
                 Place(region.toStdString(), city.toStdString(),
                       zip.toStdString(), page.toStdString()))),
             caption);
  }
};

}  // namespace

int RunRequestTests(int argc, char** argv) {
  RequestTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::days::testing

#include "days_request_test.moc"
