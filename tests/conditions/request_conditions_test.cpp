// The conditions request: its three forms and their files, what is in
// place when the companion starts, and how the wait ends.
#include "request_conditions_test.h"

#include <QtTest>

#include "conditions/condition_icons.h"
#include "conditions/request_conditions.h"
#include "conditions_test_support.h"
#include "settings/hosts.h"

namespace zephlow::conditions {
namespace {

using testing::Scratch;

// One text serves both a reported error and a wait that runs out; the two blanks after the full
// stop belong to it.
const char kDataError[] =
    "Error getting data.  Please try again in a few minutes.";

QString Stuff(const char* key) {
  return QString::fromStdString(Scratch::Ini("Stuff", key));
}

}  // namespace

// `remote` and `local` are the values expected in infile and outfile. `city_after` differs from
// `city` where the request replaces the name with a station number.
void RequestConditionsTest::Forms_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("zip");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("remote");
  QTest::addColumn<QString>("local");
  QTest::addColumn<QString>("city_after");

  QTest::newRow("US city") << "IL" << "Chicago" << "" << "/US/IL/"
                           << "Chicago.html" << "Chicago.dat" << "Chicago";
  QTest::newRow("US city with blanks as _")
      << "NY" << "New_York" << "" << "/US/NY/" << "New_York.html"
      << "New_York.dat" << "New_York";
  // A foreign city is looked up by name: Banff gives 71122, which names both files and takes the
  // city's place in the session.
  QTest::newRow("foreign city") << "Canada (O)" << "Banff" << ""
                                << "/global/stations/" << "71122.html"
                                << "71122.dat" << "71122";
  // Station numbers are text; as an integer 07005 would lose its zero and name another file.
  QTest::newRow("foreign city, leading zero")
      << "France (O)" << "Abbeville" << "" << "/global/stations/"
      << "07005.html" << "07005.dat" << "07005";
  // The timed refresh asks again with the station number in SelectedCity.
  QTest::newRow("foreign city asked again")
      << "Canada (O)" << "71122" << "" << "/global/stations/" << "71122.html"
      << "71122.dat" << "71122";
  QTest::newRow("foreign city with an empty station number")
      << "Canada (O)" << "Bella_Coola_Arpt" << "" << "/global/stations/"
      << ".html" << ".dat" << "";
  // "n/a" would otherwise name a file in a folder "n".
  QTest::newRow("foreign city without a station")
      << "Canada (O)" << "Portland" << "" << "/global/stations/"
      << "n/a.html" << "n_a.dat" << "n/a";
  QTest::newRow("zip code") << "." << "35661" << "35661"
                            << "/cgi-bin/findweather/"
                            << "getForecast?query=35661" << "35661.dat"
                            << "35661";
  // Too short for a zip request, the query is ignored and region and city decide.
  QTest::newRow("one-character zip is not a zip request")
      << "AL" << "Muscle_Shoals" << "3" << "/US/AL/" << "Muscle_Shoals.html"
      << "Muscle_Shoals.dat" << "Muscle_Shoals";
  // The foreign mark counts after a region's name, as in Canada (O); with nothing before it the
  // region goes into the path unchanged.
  QTest::newRow("region beginning with ( is a US region")
      << "(O)" << "Banff" << "" << "/US/(O)/" << "Banff.html" << "Banff.dat"
      << "Banff";
  // The remote name keeps the query as typed and the local one is made plain: the two leading dots
  // and the slash after them become ___, the next two dots stay, and the second slash becomes _.
  QTest::newRow("typed zip that climbs out of the folder")
      << "." << "../../x" << "../../x" << "/cgi-bin/findweather/"
      << "getForecast?query=../../x" << "___.._x.dat" << "../../x";
  // The settings file trims values: the companion must be handed the very
  // name the parse looks for.
  QTest::newRow("typed zip with a leading blank")
      << "." << " 3566" << " 3566" << "/cgi-bin/findweather/"
      << "getForecast?query= 3566" << "_3566.dat" << " 3566";
  QTest::newRow("typed zip with a line break")
      << "." << "356\n61" << "356\n61" << "/cgi-bin/findweather/"
      << "getForecast?query=356\n61" << "356_61.dat" << "356\n61";
}

void RequestConditionsTest::Forms() {
  QFETCH(QString, region);
  QFETCH(QString, city);
  QFETCH(QString, zip);
  QFETCH(QString, path);
  QFETCH(QString, remote);
  QFETCH(QString, local);
  QFETCH(QString, city_after);

  Scratch scratch;
  settings::Session& session = scratch.session();
  session.SelectedRegion = region.toStdString();
  session.SelectedCity = city.toStdString();
  session.ZipQuery = zip.toStdString();
  // Answering at the start puts the Y in place before the first poll, so the wait ends at its
  // first read.
  scratch.fakes().launcher.on_start = [](const auto&) {
    Scratch::CompanionWrites("Y");
  };
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  RequestConditions(scratch.context(), view, scratch.tray(), icons);

  QCOMPARE(Stuff("dom1"),
           QString::fromStdString(settings::ReadHosts().ConditionsHost));
  QCOMPARE(Stuff("url1"), path);
  // A value read back from the settings file has no line breaks in it.
  if (!remote.contains('\n')) QCOMPARE(Stuff("infile"), remote);
  QCOMPARE(Stuff("outfile"), local);
  QCOMPARE(QString::fromStdString(session.DownloadedFile), local);
  QCOMPARE(QString::fromStdString(session.SelectedCity), city_after);
  QCOMPARE(QString::fromStdString(session.FetchStatus), "Y");
}

// The rule these rows pin down: leading dots, leading and trailing blanks, slashes and control
// characters each become one underscore, so the length stays the same, while dots and blanks
// inside a name are kept.
void RequestConditionsTest::PlainLocalFileNames_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("plain");
  QTest::newRow("catalogue city") << "Muscle_Shoals" << "Muscle_Shoals";
  QTest::newRow("dots inside stay") << "St._Paul_Isl" << "St._Paul_Isl";
  QTest::newRow("parent folder") << ".." << "__";
  QTest::newRow("hidden name") << ".profile" << "_profile";
  QTest::newRow("slashes") << "a/b/c" << "a_b_c";
  QTest::newRow("absolute path") << "/etc/passwd" << "_etc_passwd";
  QTest::newRow("tab and delete") << "a\tb\x7f" << "a_b_";
  QTest::newRow("zip typed with a leading blank") << " 3566" << "_3566";
  QTest::newRow("catalogue city with a trailing blank") << "Bloomington "
                                                        << "Bloomington_";
  QTest::newRow("blanks at both ends, one inside") << "  a b  " << "__a b__";
  QTest::newRow("blanks only") << "   " << "___";
  QTest::newRow("empty stays empty") << "" << "";
}

void RequestConditionsTest::PlainLocalFileNames() {
  QFETCH(QString, name);
  QFETCH(QString, plain);
  QCOMPARE(QString::fromStdString(PlainLocalFileName(name.toStdString())),
           plain);
}

// When the companion starts, "Download" reads "N", the four keys are
// written, no stale request file is left for it to serve, the tray shows
// the download picture and the pointer is the hourglass.
void RequestConditionsTest::HandsOverInOrder() {
  Scratch scratch;
  scratch.session().SelectedRegion = "IL";
  scratch.session().SelectedCity = "Chicago";
  // Unless the request sets the key back to N before the start, its first poll could take this old
  // Y for the new answer.
  Scratch::CompanionWrites("Y");  // left from an earlier download
  scratch.PutWorkFile("urlg.dat", "host\r\n/cam/\r\ncam.jpg\r\ncam.jpg\r\n");
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  // Checks inside the hook prove nothing if the hook is never called, so this flag is tested at
  // the end. A failing check returns from the lambda alone and leaves out the Y, after which the
  // wait runs to its limit.
  bool checked = false;
  scratch.fakes().launcher.on_start = [&](const platform::FakeLauncher::Call&) {
    checked = true;
    QCOMPARE(Scratch::Ini("Setting", "download"), std::string("N"));
    QCOMPARE(Stuff("outfile"), QString("Chicago.dat"));
    // Looked at inside the hook because a removal after the start would come too late.
    QVERIFY(!scratch.WorkFileExists("urlg.dat"));
    // Keeps back() below from being called on an empty list.
    QVERIFY(!scratch.fakes().notify.sent.empty());
    QCOMPARE(scratch.fakes().notify.sent.back().second.hIcon,
             icons.Handle("network").value());
    QVERIFY(scratch.fakes().cursor.hourglass);
    QCOMPARE(view.status_lines,
             std::vector<std::string>{"...getting latest weather stats..."});
    Scratch::CompanionWrites("Y");
  };

  RequestConditions(scratch.context(), view, scratch.tray(), icons);

  QVERIFY(checked);
  const auto& calls = scratch.fakes().launcher.calls;
  QCOMPARE(calls.size(), std::size_t{1});
  // The companion is started from the program folder but runs in the work folder, where the page
  // file is looked for.
  QCOMPARE(calls[0].program,
           scratch.fakes().platform.program_dir + "/ZFETCH1.scr");
  // The empty argument list is what sets this start apart from the wallpaper hand-off.
  QVERIFY(calls[0].arguments.empty());
  QCOMPARE(calls[0].working_directory, scratch.fakes().platform.work_dir);
}

// The wait sleeps a second, then reads the status. Y, C and X end it at once; a value such as N or
// Q goes on being polled. A Y up to the 30th read is in time, and the 31st sleep brings the
// message even if a Y arrives then.
void RequestConditionsTest::WaitOutcomes_data() {
  QTest::addColumn<QString>("status");  // what the companion writes
  QTest::addColumn<int>("after_sleep"); // 0: never
  QTest::addColumn<bool>("starts");     // whether the companion can start
  QTest::addColumn<int>("sleeps");
  QTest::addColumn<bool>("message");
  QTest::addColumn<QString>("fetch_status");

  QTest::newRow("done at the first read") << "Y" << 1 << true << 1 << false
                                          << "Y";
  QTest::newRow("done at the 30th read") << "Y" << 30 << true << 30 << false
                                         << "Y";
  QTest::newRow("done only at the 31st read: message, status kept")
      << "Y" << 31 << true << 31 << true << "Y";
  QTest::newRow("not connected at once: silent") << "C" << 1 << true << 1
                                                 << false << "C";
  QTest::newRow("error") << "X" << 3 << true << 3 << true << "X";
  QTest::newRow("other status keeps waiting") << "Q" << 1 << true << 31
                                              << true << "Q";
  // N is the value the request wrote itself before the start.
  QTest::newRow("never answers") << "" << 0 << true << 31 << true << "N";
  // A failed start does not shorten the wait: the full 31 sleeps pass before the message.
  QTest::newRow("companion does not start") << "" << 0 << false << 31 << true
                                            << "N";
}

void RequestConditionsTest::WaitOutcomes() {
  QFETCH(QString, status);
  QFETCH(int, after_sleep);
  QFETCH(bool, starts);
  QFETCH(int, sleeps);
  QFETCH(bool, message);
  QFETCH(QString, fetch_status);

  Scratch scratch;
  scratch.session().SelectedRegion = "IL";
  scratch.session().SelectedCity = "Chicago";
  scratch.fakes().launcher.succeed = starts;
  scratch.fakes().sleeper.on_sleep = [&](int sleep_number) {
    // Sleeps are numbered from 1, so a row with 0 never writes an answer.
    if (sleep_number == after_sleep) {
      Scratch::CompanionWrites(status.toStdString());
    }
  };
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  RequestConditions(scratch.context(), view, scratch.tray(), icons);

  QCOMPARE(scratch.fakes().sleeper.sleeps, sleeps);
  // One second for each sleep, so a wait that runs out takes 31000 ms.
  QCOMPARE(scratch.fakes().sleeper.total_milliseconds, sleeps * 1000LL);
  // One repaint per sleep keeps the window drawn while the wait holds up the caller.
  QCOMPARE(view.repaints, sleeps);
  const std::vector<std::string> expected_messages =
      message ? std::vector<std::string>{kDataError}
              : std::vector<std::string>{};
  QCOMPARE(scratch.fakes().messages.Texts(), expected_messages);
  if (message) {
    QCOMPARE(scratch.fakes().messages.shown[0].second,
             platform::MessageIcon::kInformation);
  }
  QCOMPARE(QString::fromStdString(scratch.session().FetchStatus),
           fetch_status);
  // The closing line and the normal pointer come back however the wait ended.
  QCOMPARE(view.status_lines.back(),
           std::string("Thank you for using Zephlow..."));
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

// The region is checked first: with both missing, it is the region's message that appears.
void RequestConditionsTest::NoLocation_data() {
  QTest::addColumn<QString>("region");
  QTest::addColumn<QString>("city");
  QTest::addColumn<QString>("message");
  QTest::newRow("no region") << "" << "Chicago"
                             << "Please select your location for weather "
                                "conditions.";
  QTest::newRow("no region and no city")
      << "" << "" << "Please select your location for weather conditions.";
  QTest::newRow("no city") << "IL" << ""
                           << "You haven't selected a city location for "
                              "weather conditions.";
}

void RequestConditionsTest::NoLocation() {
  QFETCH(QString, region);
  QFETCH(QString, city);
  QFETCH(QString, message);

  Scratch scratch;
  scratch.session().SelectedRegion = region.toStdString();
  scratch.session().SelectedCity = city.toStdString();
  // A Y from an earlier request must not survive, or the caller could take this one for a success.
  scratch.session().FetchStatus = "Y";
  const ConditionIcons icons(7);
  testing::FakeConditionsView view;

  RequestConditions(scratch.context(), view, scratch.tray(), icons);

  QCOMPARE(scratch.fakes().messages.Texts(),
           std::vector<std::string>{message.toStdString()});
  QCOMPARE(scratch.actions().location_dialogs, 1);
  QVERIFY(scratch.fakes().launcher.calls.empty());
  QVERIFY(scratch.fakes().notify.sent.empty());
  // The key is empty rather than N, so the request gave up before it reset the download status.
  QCOMPARE(Scratch::Ini("Setting", "download"), std::string());
  QCOMPARE(Stuff("outfile"), QString());
  QCOMPARE(scratch.session().FetchStatus, std::string());
  // Giving up still ends the status display: the first line is put up before the request stops, so
  // the closing one has to follow.
  QCOMPARE(view.status_lines,
           (std::vector<std::string>{"...getting latest weather stats...",
                                     "Thank you for using Zephlow..."}));
  QVERIFY(!scratch.fakes().cursor.hourglass);
}

}  // namespace zephlow::conditions
