/*
 * Runs the forecast and warnings downloads, and the menu checks ahead of them, against fakes for
 * the launcher, the sleeper, the messages and the window. Most tests are driven by a table whose
 * first column picks the report, so one test body covers both procedures through two small
 * dispatchers. Each test builds its own Scratch, scripts the companion or the session in it, makes
 * the call and then reads the outcome back from the fakes. The script has to be in place before
 * the call, because the fetch runs through its whole wait before it returns. Sleeps are counted,
 * not measured.
 */
#include "fetch_test.h"

#include "forecast/forecast_procedures.h"
#include "forecast/warnings_procedures.h"
#include "forecast_test_support.h"
#include "platform/file_ops.h"

namespace zephlow::forecast::testing {
// Chooses the procedure pair a data row exercises. It stands outside the unnamed namespace because
// the metatype declaration below has to name it from global scope.
enum class Report { kForecast, kWarnings };
}  // namespace zephlow::forecast::testing
// Qt needs this at global scope, so the namespace closes before it and reopens after it. Without
// it the Report columns could not be stored in or fetched from the test tables.
Q_DECLARE_METATYPE(zephlow::forecast::testing::Report)

namespace zephlow::forecast::testing {
namespace {

void Fetch(Report report, settings::Context& ctx, ReportView& view) {
  if (report == Report::kForecast) {
    FetchForecast(ctx, view);
  } else {
    FetchWarnings(ctx, view);
  }
}

std::optional<Notice> Check(Report report, settings::Context& ctx) {
  return report == Report::kForecast ? CheckForecastChoice(ctx)
                                     : CheckWarningsChoice(ctx);
}

// The warnings text starts with this heading whether or not a page arrives, so both the success
// rows and the failed waits compare against it.
const QString kHeading = QString(24, ' ') +
                         "W A R N I N G S   and   A D V I S O R I E S \r\n";

}  // namespace

// The request is four lines, each ended by CR LF: host, directory, page and the local file name.
// That last name must equal the downloaded_file column, since the scripted companion delivers its
// page under it.
void FetchTest::request_for_texas_data() {
  QTest::addColumn<Report>("report");
  QTest::addColumn<QString>("request");
  QTest::addColumn<QString>("downloaded_file");
  QTest::addColumn<QString>("download_caption");
  QTest::addColumn<QString>("final_caption");
  QTest::addColumn<QString>("text");

  // The companion's page is "A", "B", "HIGH 75"; the expected text lacks the first two lines and
  // ends the third with CR LF in place of LF.
  QTest::newRow("forecast")
      << Report::kForecast
      << "http://127.0.0.1:8321\r\n/iwin/TX/\r\nzone.html\r\nzone.dat\r\n"
      << "zone.dat" << "Text Forecast for Dallas, TX"
      << "Zephlow - Text Forecast for Dallas, TX" << "HIGH 75\r\n";
  // The same page as for the forecast, but the surviving line is framed by the heading and a
  // closing line.
  QTest::newRow("warnings")
      << Report::kWarnings
      << "http://127.0.0.1:8321\r\n/iwin/TX/\r\nallwarnings.html\r\n"
         "allwarnings.dat\r\n"
      << "allwarnings.dat" << "Warnings and Advisories for TX"
      << "Zephlow - NWS Warnings and Advisories for TX"
      << kHeading + "HIGH 75\r\n--- End of Warnings --\r\n";
}

void FetchTest::request_for_texas() {
  QFETCH(Report, report);
  QFETCH(QString, request);
  QFETCH(QString, downloaded_file);
  QFETCH(QString, download_caption);
  QFETCH(QString, final_caption);
  QFETCH(QString, text);

  Scratch scratch;
  FakeReportView view;
  // Must be set before the fetch: the caption at launch is compared below, and by the time the
  // fetch returns the final caption has replaced it.
  scratch.view_for_start = &view;
  // The final 1 makes the companion finish at the first poll, which is why exactly one sleep of
  // 1500 ms is expected further down.
  scratch.PlayCompanion(downloaded_file.toStdString(), "A\nB\nHIGH 75\n", 1);

  Fetch(report, scratch.ctx, view);

  QCOMPARE(QString::fromStdString(scratch.request_seen), request);
  QCOMPARE(QString::fromStdString(scratch.caption_at_start), download_caption);
  // The status reads "N" when the companion is launched and "Y" once the wait is over; the wait
  // depends on seeing that change.
  QCOMPARE(scratch.status_at_start, std::string("N"));
  const auto& calls = scratch.fakes().launcher.calls;
  QCOMPARE(calls.size(), std::size_t{1});
  QCOMPARE(calls[0].program,
           scratch.fakes().platform.program_dir + "/ZFETCH1.scr");
  QCOMPARE(calls[0].working_directory, scratch.fakes().platform.work_dir);

  QCOMPARE(scratch.fakes().sleeper.total_milliseconds, 1500LL);
  QCOMPARE(QString::fromStdString(scratch.session.DownloadedFile),
           downloaded_file);
  QCOMPARE(scratch.session.FetchStatus, std::string("Y"));
  // Both the request file and the downloaded page must be gone after a successful fetch.
  QVERIFY(!platform::FileExists(scratch.WorkFile("urlg.dat")));
  QVERIFY(!platform::FileExists(scratch.WorkFile(downloaded_file.toStdString())));
  QCOMPARE(scratch.actions.minimises, 1);
  QCOMPARE(QString::fromStdString(view.caption), final_caption);
  QCOMPARE(QString::fromStdString(view.text), text);
  QVERIFY(scratch.fakes().messages.shown.empty());
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

// The limit is tested from both sides. Done at poll 200 means 200 sleeps, or 300,000 ms, and the
// page is parsed; done at poll 201 means 201 sleeps and the error message, although the page has
// arrived by then.
void FetchTest::wait_ends_data() {
  QTest::addColumn<Report>("report");
  QTest::addColumn<bool>("starts");
  QTest::addColumn<int>("done_at_poll");
  QTest::addColumn<QString>("early_letter");  // written at the first poll
  QTest::addColumn<int>("sleeps");
  QTest::addColumn<bool>("parsed");
  QTest::addColumn<QString>("message");

  const QString forecast_error =
      "Error getting forecast.  Please try again in a few minutes.";
  const QString warnings_error =
      "Error getting Warning data.  Please try again in a few minutes.";
  QTest::newRow("forecast done at the 200th read")
      << Report::kForecast << true << 200 << "" << 200 << true << "";
  QTest::newRow("forecast done only at the 201st read")
      << Report::kForecast << true << 201 << "" << 201 << false
      << forecast_error;
  // The companion's "C" or "X" is its last word: the wait ends at once,
  // with the message of the limit, and nothing is parsed.
  QTest::newRow("forecast: error ends the wait")
      << Report::kForecast << true << 5 << "X" << 1 << false << forecast_error;
  QTest::newRow("forecast: not connected ends the wait")
      << Report::kForecast << true << 5 << "C" << 1 << false << forecast_error;
  // A failed launch does not shorten the wait: all 201 sleeps pass before the message. The 0 names
  // no poll, as polls are counted from 1.
  QTest::newRow("forecast companion never starts")
      << Report::kForecast << false << 0 << "" << 201 << false
      << forecast_error;
  QTest::newRow("warnings done at the 200th read")
      << Report::kWarnings << true << 200 << "" << 200 << true << "";
  QTest::newRow("warnings done only at the 201st read")
      << Report::kWarnings << true << 201 << "" << 201 << false
      << warnings_error;
  QTest::newRow("warnings: not connected ends the wait")
      << Report::kWarnings << true << 3 << "C" << 1 << false << warnings_error;
  QTest::newRow("warnings: error ends the wait")
      << Report::kWarnings << true << 3 << "X" << 1 << false << warnings_error;
}

void FetchTest::wait_ends() {
  QFETCH(Report, report);
  QFETCH(bool, starts);
  QFETCH(int, done_at_poll);
  QFETCH(QString, early_letter);
  QFETCH(int, sleeps);
  QFETCH(bool, parsed);
  QFETCH(QString, message);

  Scratch scratch;
  FakeReportView view;
  // Seeds old text so that a failed fetch which left the window untouched would be noticed.
  view.text = "EARLIER\r\n";
  const std::string local =
      report == Report::kForecast ? "zone.dat" : "allwarnings.dat";
  scratch.PlayCompanion(local, "A\nB\nSUNNY\n", done_at_poll);
  // The launcher reports failure, and its start hook is dropped so that nothing plays the
  // companion's part at launch.
  if (!starts) {
    scratch.fakes().launcher.succeed = false;
    scratch.fakes().launcher.on_start = nullptr;
  }
  if (!early_letter.isEmpty()) {
    // Takes a copy of the scripted hook before replacing it, and the new hook holds that copy by
    // value. Calling on_sleep itself from inside the new hook would recurse without end.
    auto done = scratch.fakes().sleeper.on_sleep;
    scratch.fakes().sleeper.on_sleep = [&, done](int n) {
      // The letter is written before the scripted step runs. With "X" at poll 1 and completion set
      // for poll 5, the fetch must stop after one sleep and never reach the page.
      if (n == 1) scratch.SetStatus(early_letter.toStdString());
      done(n);
    };
  }

  Fetch(report, scratch.ctx, view);

  QCOMPARE(scratch.fakes().sleeper.sleeps, sleeps);
  QCOMPARE(scratch.fakes().sleeper.total_milliseconds, 1500LL * sleeps);
  QVERIFY(!platform::FileExists(scratch.WorkFile("urlg.dat")));
  QVERIFY(!scratch.fakes().cursor.hourglass);
  // The minimise action belongs to the parsed path only; a failed wait must not trigger it.
  QCOMPARE(scratch.actions.minimises, parsed ? 1 : 0);
  if (message.isEmpty()) {
    QVERIFY(scratch.fakes().messages.shown.empty());
  } else {
    QCOMPARE(scratch.fakes().messages.shown.size(), std::size_t{1});
    QCOMPARE(QString::fromStdString(scratch.fakes().messages.shown[0].first),
             message);
    QCOMPARE(scratch.fakes().messages.shown[0].second,
             platform::MessageIcon::kInformation);
  }
  if (parsed) return;
  // No parse: the download caption stays, the text shows no page, not even
  // the earlier one.
  if (report == Report::kForecast) {
    QCOMPARE(view.caption, std::string("Text Forecast for Dallas, TX"));
    QCOMPARE(view.text, std::string());
  } else {
    QCOMPARE(view.caption, std::string("Warnings and Advisories for TX"));
    QCOMPARE(QString::fromStdString(view.text), kHeading);
  }
}

// A second forecast while the window shows the first replaces it.
void FetchTest::second_forecast_replaces_the_first() {
  Scratch scratch;
  scratch.PlayCompanion("zone.dat", "A\nB\nHIGH 75\n", 1);
  FakeReportView view;

  FetchForecast(scratch.ctx, view);
  QCOMPARE(view.text, std::string("HIGH 75\r\n"));
  // Clears the first run's answer, so that the second fetch has to wait for its own.
  scratch.SetStatus("N");
  FetchForecast(scratch.ctx, view);

  // Both runs deliver the same page, so appending instead of replacing would show "HIGH 75" twice.
  QCOMPARE(view.text, std::string("HIGH 75\r\n"));
  QCOMPARE(scratch.fakes().launcher.calls.size(), std::size_t{2});
}

// The rows also fix the order of the checks: with region and city both empty, the message is the
// one about the location, not the city. A foreign region or a foreign main caption is enough on
// its own, as the rows pair each with an otherwise harmless value.
void FetchTest::menu_checks_data() {
  QTest::addColumn<Report>("report");
  QTest::addColumn<QString>("region");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("main_caption");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("warning_icon");

  const QString no_city =
      "You haven't selected a city location for weather conditions.  Please "
      "select one (under Options).";
  QTest::newRow("forecast, no place")
      << Report::kForecast << "" << "" << "Zephlow"
      << "A location has not been selected. You will need to select a "
         "location (under Options) or view current stats before viewing "
         "forecasts."
      << true;
  QTest::newRow("forecast, no city")
      << Report::kForecast << "TX" << "" << "Zephlow" << no_city << true;
  QTest::newRow("forecast, foreign region")
      << Report::kForecast << "Canada (O)" << "Calgary" << "Zephlow"
      << "Sorry, forecast data not yet available for foreign cities."
      << false;
  QTest::newRow("forecast, foreign caption with a US state")
      << Report::kForecast << "TX" << "Dallas"
      << "Zephlow - Calgary (Canada)"
      << "Sorry, forecast data not yet available for foreign cities."
      << false;
  // An empty message stands for no notice at all; the icon value is then a filler that is not
  // compared.
  QTest::newRow("forecast, US place")
      << Report::kForecast << "TX" << "Dallas" << "Zephlow - Dallas, Texas"
      << "" << false;
  QTest::newRow("warnings, no place")
      << Report::kWarnings << "" << "Dallas" << "Zephlow"
      << "A location has not been selected. You will need to select a "
         "location (under Options) or view current stats before viewing "
         "Warnings."
      << true;
  QTest::newRow("warnings, no city")
      << Report::kWarnings << "TX" << "" << "Zephlow" << no_city << true;
  QTest::newRow("warnings, foreign region")
      << Report::kWarnings << "Peru (O)" << "Lima" << "Zephlow"
      << "Sorry, weather Warning data not yet available for foreign cities."
      << false;
  QTest::newRow("warnings, foreign caption with a US state")
      << Report::kWarnings << "TX" << "Dallas" << "Zephlow - Lima (Peru)"
      << "Sorry, weather Warning data not yet available for foreign cities."
      << false;
}

void FetchTest::menu_checks() {
  QFETCH(Report, report);
  QFETCH(QString, region);
  QFETCH(QString, city);
  QFETCH(QString, main_caption);
  QFETCH(QString, message);
  QFETCH(bool, warning_icon);

  Scratch scratch;
  scratch.session.SelectedRegion = region.toStdString();
  scratch.session.SelectedCity = city.toStdString();
  scratch.actions.caption = main_caption.toStdString();

  const std::optional<Notice> notice = Check(report, scratch.ctx);

  if (message.isEmpty()) {
    QVERIFY(!notice);
    return;
  }
  // QVERIFY leaves the slot on failure, so the notice is not dereferenced below when it is empty.
  QVERIFY(notice);
  QCOMPARE(QString::fromStdString(notice->text), message);
  QCOMPARE(notice->icon, warning_icon ? platform::MessageIcon::kWarning
                                      : platform::MessageIcon::kInformation);
}

void FetchTest::no_place_unloads_the_window_data() {
  QTest::addColumn<Report>("report");
  QTest::newRow("forecast") << Report::kForecast;
  QTest::newRow("warnings") << Report::kWarnings;
}

void FetchTest::no_place_unloads_the_window() {
  QFETCH(Report, report);
  Scratch scratch;
  // Only the city is cleared. The fetch must make the check itself, show one warning, unload the
  // window once and start no companion, even when no menu check ran first.
  scratch.session.SelectedCity.clear();
  FakeReportView view;

  Fetch(report, scratch.ctx, view);

  QCOMPARE(view.unloads, 1);
  QCOMPARE(scratch.fakes().messages.shown.size(), std::size_t{1});
  QCOMPARE(scratch.fakes().messages.shown[0].second,
           platform::MessageIcon::kWarning);
  QVERIFY(scratch.fakes().launcher.calls.empty());
}

}  // namespace zephlow::forecast::testing
