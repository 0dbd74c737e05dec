// The weather cams: the table to the letter, the cam request with its host
// prefix, the cam wait with its own success path, and the choice handler.
#include <QImage>
#include <QTest>

#include "images/cam_table.h"
#include "images/weather_cam_procedures.h"
#include "platform/qt_ports.h"
#include "settings/hosts.h"
#include "test_support.h"

namespace zephlow::images::testing {
namespace {

// Checks the cam table, the cam request with its wait, and the choice handler, without a real
// window or network. A test fills a Scratch with settings and a script of what the companion
// answers and stores, then builds a FakeCamWindow whose list text names a cam. FetchCamImage or
// HandleCamChoice runs on the two, and the test compares what the fakes recorded: messages,
// sleeps, captions, files and wallpaper calls. Settings and script have to be in place before that
// call, because the whole wait runs inside it. RunCamTests hands the test object to Qt.
constexpr char kImageTimeout[] =
    "Error getting image.  Please try again in a few minutes.";
// Shown when no picture could be loaded. After a failed wait it follows kImageTimeout; after a "Y"
// with unusable content it stands alone.
constexpr char kRetrieveFailure[] =
    "Sorry, couldn't retrieve the image.  Please try again in a few minutes.";

// Stands in for the cam window and records what the code under test does to it. Setters store
// their values and the counters count calls, so a test can inspect the result after the handler
// has returned, even when the handler closed the window.
class FakeCamWindow : public WeatherCamView {
 public:
  // The text given here decides which cam is looked up, as CamListText returns it unchanged. In
  // the initialiser the inner name is the parameter and the outer one the member.
  explicit FakeCamWindow(std::string list_text) : list_text(std::move(list_text)) {}
  std::string CamListText() const override { return list_text; }
  // Keeps the last caption and the full sequence, because the "retrieving" caption is overwritten
  // before the fetch ends and could not be checked otherwise.
  void SetCaption(const std::string& text) override {
    caption = text;
    captions.push_back(text);
  }
  void SetDescription(const std::string& text) override { description = text; }
  void ShowDescription() override { description_visible = true; }
  // Nothing in the fake turns the chooser back on, so a chooser still visible at the end proves
  // that this was not called.
  void HideChooser() override { chooser_visible = false; }
  void ShowWaitLabel(int l, int t, int h) override {
    wait_left = l;
    wait_top = t;
    wait_height = h;
    wait_visible = true;
  }
  // Leaves the recorded position alone, so the label's place can still be checked after it was
  // hidden.
  void HideWaitLabel() override { wait_visible = false; }
  void MoveImageBox(int l, int t) override {
    box_left = l;
    box_top = t;
  }
  // Equals the box's starting left edge plus its starting width, 45 + 4740 = 4785. Once the box
  // moves to 0 it has to grow to 4785 to reach the same right edge.
  int WindowWidth() const override { return 4785; }
  void SetImageBoxWidth(int w) override { box_width = w; }
  void SetPicture(const QImage& image) override { picture = image; }
  // Counted rather than flagged, because the wait test expects one repaint for each poll.
  void Repaint() override { ++repaints; }
  // Counts without destroying anything; a test expecting 1 would also notice a second close.
  void Close() override { ++closes; }

  std::string list_text;
  std::string caption, description;
  std::vector<std::string> captions;
  bool chooser_visible = true, wait_visible = false,
       description_visible = false;
  // Starts at -1 because 0 is an expected left position; a label that was not placed would
  // otherwise pass.
  int wait_left = -1, wait_top = -1, wait_height = -1;
  // The box starts away from the corner, so the checks for 0, 0 and for width 4785 fail unless it
  // was really moved and widened.
  int box_left = 45, box_top = 45, box_width = 4740;
  int repaints = 0, closes = 0;
  QImage picture;
};

// Qt finds the tests through the private slots. A slot ending in _data runs before its namesake
// and supplies rows, and the test then runs once per row. Tests that need settings, files or fakes
// build their own Scratch, so they pass no recorded state to one another.
class CamTest : public QObject {
  Q_OBJECT

 private slots:
  // The expected texts are written out here instead of being read from CamTable, so an accidental
  // edit of the table shows up. Values are streamed in the order of the columns, and the types
  // must match those in QFETCH.
  void table_data() {
    // Counted from 1, as FindCamRow and CamAt do; 0 is left free to mean that no cam matched.
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("list_name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("file");
  QTest::newRow("row 01") << 1
      << QStringLiteral("Alaska - Anchorage")
      << QStringLiteral("Weather Cam - Anchorage, Alaska")
      << QStringLiteral("This is a live shot looking east on 4th Avenue at G Street in Anchorage, Alaska (The Busy Corner) from high atop the historic Alaska Building.")
      << QStringLiteral("/") << QStringLiteral("recent0.jpg");
  QTest::newRow("row 02") << 2
      << QStringLiteral("Arizona - Phoenix")
      << QStringLiteral("Weather Cam - Phoenix, Arizona")
      << QStringLiteral("Along Indian School Road")
      << QStringLiteral("/Images/Cameras/") << QStringLiteral("camera80.jpg");
  QTest::newRow("row 03") << 3
      << QStringLiteral("Arkansas - Little Rock")
      << QStringLiteral("Weather Cam - Little Rock, Arkansas")
      << QStringLiteral("This is a picture taken by the KATV WeatherCam on top of the Excelsior Hotel in downtown Little Rock.")
      << QStringLiteral("/weather/") << QStringLiteral("wxcam.jpg");
  QTest::newRow("row 04") << 4
      << QStringLiteral("California - Hollywood")
      << QStringLiteral("Weather Cam - Hollywood, California")
      << QStringLiteral("View of the hollywood sign.")
      << QStringLiteral("/hollywood/images/") << QStringLiteral("hollysm.jpg");
  QTest::newRow("row 05") << 5
      << QStringLiteral("California - LA")
      << QStringLiteral("Weather Cam - LA, California")
      << QStringLiteral("Downtown skyline.")
      << QStringLiteral("/") << QStringLiteral("LA-cam3.jpg");
  // The caption says "South Lake Tahoe" where the list says "Lake Tahoe (South)", so a caption
  // cannot be derived from the list name. The description is empty on purpose and is tested again
  // in emptyDescriptions.
  QTest::newRow("row 06") << 6
      << QStringLiteral("California - Lake Tahoe (South)")
      << QStringLiteral("Weather Cam - South Lake Tahoe, California")
      << QStringLiteral("")
      << QStringLiteral("/cams/tahoe/QuickEdit/text_1/text_1/data/image/image_17189/data/") << QStringLiteral("image_17189_m.jpg");
  // Texts are compared character for character, so the two full stops at the end belong to the
  // expected value.
  QTest::newRow("row 07") << 7
      << QStringLiteral("California - Lake Tahoe (Sugarpine Point State Park)")
      << QStringLiteral("Weather Cam - Lake Tahoe, California (Sugarpine Point State Park)")
      << QStringLiteral("The camera is located in Sugar Pine Point State Park about 10 miles south of Tahoe City on Highway 89. The camera is looking south towards Heavenly Valley and Stateline Nevada..")
      << QStringLiteral("/sierradsp/") << QStringLiteral("sugarpine.jpg");
  QTest::newRow("row 08") << 8
      << QStringLiteral("California - San Francisco (ABC)")
      << QStringLiteral("Weather Cam - San Francisco, California (ABC)")
      << QStringLiteral("From atop the ABC Broadcast Center, overlooking the San Francisco waterfront. Our RoofCam is moveable, so check back often, you'll never know what you 'll see next!")
      << QStringLiteral("/news/images/") << QStringLiteral("roof_cam.jpg");
  QTest::newRow("row 09") << 9
      << QStringLiteral("California - San Francisco (Clocktower)")
      << QStringLiteral("Weather Cam - San Francisco, California (view from Clocktower)")
      << QStringLiteral("Bank of America and KGO TV present a live view from the Clocktower next to the Bay Bridge, in the heart of 'Multimedia Gulch.'")
      << QStringLiteral("/images/") << QStringLiteral("tower.jpg");
  QTest::newRow("row 10") << 10
      << QStringLiteral("California - Yosemite National Park, Half Dome")
      << QStringLiteral("Weather Cam - California - Yosemite National Park, Half Dome")
      << QStringLiteral("Half Dome is Yosemite Valley's most distinctive and dramatic landmark. It towers 4,400+ feet over the valley below, topping out at 8,842 feet above sea level. Sunrise to sunset, the lighting is always dramatic on this massive and sheer granite face.")
      << QStringLiteral("/domeview/") << QStringLiteral("capture.jpg");
  // The blank at the end of the description counts in the comparison too.
  QTest::newRow("row 11") << 11
      << QStringLiteral("Canada - Alberta - Banff (Sulphur Mtn)")
      << QStringLiteral("Weather Cam - Banff, Canada (Sulphur Mtn)")
      << QStringLiteral("The Eye on Banff shows the Town of Banff, With Cascade Mountain providing the backdrop. The time shown on the clock is Mountain Standard Time (GMT -07:00). ")
      << QStringLiteral("/cam/images/") << QStringLiteral("fullsize.jpg");
  QTest::newRow("row 12") << 12
      << QStringLiteral("Canada - Alberta - Banff (Banff Centre for the Arts)")
      << QStringLiteral("Weather Cam - Banff, Canada (Banff Centre for the Arts)")
      << QStringLiteral("This view is from the Jean and Peter Lougheed Building on the campus of the Banff Centre for the Arts in Banff, Alberta, Canada.  The camera looks northwest toward Mount Norquay.")
      << QStringLiteral("/BanffCam/") << QStringLiteral("banffcam.jpeg");
  // The file name has no extension, which makes this the row that forces the picture loader to go
  // by content.
  QTest::newRow("row 13") << 13
      << QStringLiteral("Canada - Alberta - Calgary (Calgary River Valley)")
      << QStringLiteral("Weather Cam - Calgary, Canada (Calgary River Valley)")
      << QStringLiteral("Facing North over the centre Street Bridge from the TELUS tower")
      << QStringLiteral("/alberta/cgi-bin/webcam.cgi?picture=") << QStringLiteral("calgary");
  // Rows 14 to 16 share the path "/slopecam/" and differ in the file; slopeCamsShareOneHost checks
  // that they also agree on the host.
  QTest::newRow("row 14") << 14
      << QStringLiteral("Colorado - Aspen (Copper Mtn)")
      << QStringLiteral("Weather Cam - Aspen, Colorado (Copper Mtn)")
      << QStringLiteral("Copper Mountain Live webcam images 6:30 am - 3:30 pm daily, updated every 10 minutes!")
      << QStringLiteral("/slopecam/") << QStringLiteral("copper1.jpg");
  QTest::newRow("row 15") << 15
      << QStringLiteral("Colorado - Aspen (Eldora Mtn Resort)")
      << QStringLiteral("Weather Cam - Aspen, Colorado (Eldora Mtn Resort)")
      << QStringLiteral("Eldora Mountain Resore webcam images 6:30 am - 3:30 pm daily, updated every 20 minutes!")
      << QStringLiteral("/slopecam/") << QStringLiteral("eldora.jpg");
  QTest::newRow("row 16") << 16
      << QStringLiteral("Colorado - Aspen (MJ Resort)")
      << QStringLiteral("Weather Cam - Aspen, Colorado (MJ Resort)")
      << QStringLiteral("Mary Jane's Parsenn Bowl webcam images 6:30 am - 3:30 pm daily, updated every 20 minutes!")
      << QStringLiteral("/slopecam/") << QStringLiteral("wp.jpg");
  QTest::newRow("row 17") << 17
      << QStringLiteral("Colorado - Pikes Peak")
      << QStringLiteral("Weather Cam - Pikes Peak, Colorado")
      << QStringLiteral("The video camera is mounted on the roof of the Softronics headquarters in Colorado Springs and runs during daylight hours.")
      << QStringLiteral("/peak_cam/") << QStringLiteral("cam.jpg");
  QTest::newRow("row 18") << 18
      << QStringLiteral("Florida - NASA/Kennedy Space Center - Launch Complex 39-B")
      << QStringLiteral("Weather Cam - NASA/Kennedy Space Center - Launch Complex 39-B, Florida")
      << QStringLiteral("")
      << QStringLiteral("/shuttle/countdown/video/") << QStringLiteral("chan6.gif");
  QTest::newRow("row 19") << 19
      << QStringLiteral("Hawaii - Maui")
      << QStringLiteral("Weather Cam - Maui, Hawaii")
      << QStringLiteral("The camera is located at Buzz's Wharf Restaurant.")
      << QStringLiteral("/~seahorse/") << QStringLiteral("m6.jpg");
  QTest::newRow("row 20") << 20
      << QStringLiteral("Hawaii - Island of O'ahu")
      << QStringLiteral("Weather Cam - Hawaii - Island of O'ahu")
      << QStringLiteral("A still image snapshot of the surf at Sunset Beach, on the Island of O'ahu, is taken hourly from 6am to 6pm.")
      << QStringLiteral("/pub/videocam/sunset/") << QStringLiteral("last.md.jpeg");
  // This list name has a comma where its neighbours have " - ". Since the lookup is exact, the
  // comma must stay in step with the chooser's text.
  QTest::newRow("row 21") << 21
      << QStringLiteral("Missouri, St. Louis")
      << QStringLiteral("Weather Cam - St. Louis, Missouri")
      << QStringLiteral("What you're seeing is downtown St. Louis, looking east. That's the old Courthouse in the foreground; it's been here since the early 1800's. Behind the Courthouse is the 630 foot high Gateway arch.")
      << QStringLiteral("/archcam/images/") << QStringLiteral("arch_backup.jpg");
  QTest::newRow("row 22") << 22
      << QStringLiteral("Texas - Austin")
      << QStringLiteral("Weather Cam - Austin, Texas")
      << QStringLiteral("The image above is a high perspective view of Downtown Austin.")
      << QStringLiteral("/images/") << QStringLiteral("skycam.jpg");
  QTest::newRow("row 23") << 23
      << QStringLiteral("Texas - College Station - A&M")
      << QStringLiteral("Weather Cam - College Station - A&M")
      << QStringLiteral("This is a picture taken at Texas College Station - A&M .")
      << QStringLiteral("/webcam/") << QStringLiteral("view.gif");
  QTest::newRow("row 24") << 24
      << QStringLiteral("Texas - Dallas")
      << QStringLiteral("Weather Cam - Dallas, Texas")
      << QStringLiteral("The image above is a live view of downtown Dallas, Texas, looking northeast from the second floor of the WFAA-TV studios.  The tall building in the center of the picture (lit up with an 'X' pattern at night) is Renaissance Tower. ")
      << QStringLiteral("/graphics/") << QStringLiteral("view11.jpg");
  QTest::newRow("row 25") << 25
      << QStringLiteral("Utah - Alta")
      << QStringLiteral("Weather Cam - Alta, Utah")
      << QStringLiteral("")
      << QStringLiteral("/wxlab/images/cameras/alts/") << QStringLiteral("current.gif");
  }
  // Checks one row in both directions: the number leads to the expected fields, and the list name
  // leads back to the number. Two cams with the same list name would fail the second check for at
  // least one of them.
  void table() {
    QFETCH(int, row);
    QFETCH(QString, list_name);
    QFETCH(QString, caption);
    QFETCH(QString, description);
    QFETCH(QString, path);
    QFETCH(QString, file);
    // QCOMPARE leaves the function on failure, so a table of the wrong size is reported before it
    // is indexed. The size is compared with kCamCount, not with the rows above, so a new cam needs
    // a row there to have its texts checked.
    QCOMPARE(CamTable().size(), std::size_t{kCamCount});
    // Turns the row number into an index: row 1 reads element 0 and row 25 reads element 24.
    const CamRow& cam = CamTable()[row - 1];
    QCOMPARE(QString::fromLatin1(cam.list_name), list_name);
    QCOMPARE(QString::fromLatin1(cam.caption), caption);
    QCOMPARE(QString::fromLatin1(cam.description), description);
    QCOMPARE(QString::fromLatin1(cam.path), path);
    QCOMPARE(QString::fromLatin1(cam.file), file);
    QCOMPARE(FindCamRow(list_name.toStdString()), row);
    // No guessed third-party host: the bridge answers every row.
    QCOMPARE(std::string(cam.default_host), std::string("cams.bridge.invalid"));
  }

  // Apart from the prompt and the empty text, these are near misses that would match if the lookup
  // ignored case, trimmed blanks or dropped punctuation.
  void lookupIsExact_data() {
    QTest::addColumn<QString>("text");
    // The chooser's text before a cam is picked, so it has to count as no choice.
    QTest::newRow("prompt") << "Click the down arrow ->";
    QTest::newRow("other case") << "alaska - anchorage";
    QTest::newRow("trailing blank") << "Alaska - Anchorage ";
    QTest::newRow("St. Louis without its comma") << "Missouri St. Louis";
    QTest::newRow("empty") << "";
  }
  void lookupIsExact() {
    QFETCH(QString, text);
    // 0 cannot be mistaken for a cam, because row numbers start at 1.
    QCOMPARE(FindCamRow(text.toStdString()), 0);
  }

  void slopeCamsShareOneHost() {
    // One side is made a std::string so that the characters are compared, not the addresses of two
    // literals. The two checks together also tie row 14 to row 16.
    QCOMPARE(std::string(CamAt(14).default_host), CamAt(15).default_host);
    QCOMPARE(std::string(CamAt(15).default_host), CamAt(16).default_host);
  }

  // The request file of a cam: "webcam.http" glued to the host, then path,
  // file and local file.
  void requestFile_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("own_host");
    QTest::addColumn<QString>("shared_host");
    QTest::addColumn<QByteArray>("expected");
    // Both hosts are set here and the expected request holds "cams.test", which shows that a cam's
    // own host wins over the shared one.
    QTest::newRow("calgary, its own host")
        << 13 << "cams.test" << "other.test"
        << QByteArray("webcam.httpcams.test\r\n"
                      "/alberta/cgi-bin/webcam.cgi?picture=\r\n"
                      "calgary\r\ncalgary\r\n");
    // With no own host for row 25, the request falls back to the shared host, port included.
    QTest::newRow("alta, the shared host")
        << 25 << "" << "127.0.0.1:8080"
        << QByteArray("webcam.http127.0.0.1:8080\r\n"
                      "/wxlab/images/cameras/alts/\r\n"
                      "current.gif\r\ncurrent.gif\r\n");
  }
  void requestFile() {
    QFETCH(int, row);
    QFETCH(QString, own_host);
    QFETCH(QString, shared_host);
    QFETCH(QByteArray, expected);
    Scratch s;
    // An empty column means the key is not written at all, which is not the same as writing an
    // empty value. For row 13 the key is "CamHost13".
    if (!own_host.isEmpty()) {
      Scratch::SetHost("CamHost" + std::to_string(row), own_host.toStdString());
    }
    Scratch::SetHost(settings::kHostCam, shared_host.toStdString());
    FakeCamWindow window(CamAt(row).list_name);
    // Success is required although the script keeps its default, so that default must describe a
    // companion that answers in time.
    QVERIFY(FetchCamImage(s.ctx, window));
    // Compares the content Scratch kept, because a successful wait removes the request file
    // itself.
    QCOMPARE(s.request_file, expected);
    QCOMPARE(s.session.DownloadedFile, std::string(CamAt(row).file));
  }

  // Writes no host setting, so the host has to come from the table. A host key already present in
  // the settings would change the result.
  void requestFileWithDefaultHost() {
    Scratch s;
    FakeCamWindow window(CamAt(1).list_name);
    FetchCamImage(s.ctx, window);
    // The first operand has to be a QByteArray, since two plain character pointers cannot be
    // added. Row 1 has the path "/", hence the line with a single slash.
    QCOMPARE(s.request_file,
             QByteArray("webcam.http") + CamAt(1).default_host +
                 "\r\n/\r\nrecent0.jpg\r\nrecent0.jpg\r\n");
  }

  // The cam wait: 1500 ms polls, up to 201 reads, the last never tested;
  // "C" and "X" end it at once with the message of the limit.
  void camWait_data() {
    QTest::addColumn<QString>("status");
    // Reads count from 1, and each is preceded by one sleep, so an answer at read 3 costs 3
    // sleeps.
    QTest::addColumn<int>("at_read");
    QTest::addColumn<bool>("done");
    QTest::addColumn<int>("expected_sleeps");
    QTest::newRow("Y at the first read") << "Y" << 1 << true << 1;
    // The last read that can still succeed: 200 polls of 1500 ms make 300000 ms, or five minutes.
    QTest::newRow("Y at the 200th read") << "Y" << 200 << true << 200;
    // One read later the same answer is too late: the 201st sleep is spent, but the fetch reports
    // failure.
    QTest::newRow("Y first at the 201st read") << "Y" << 201 << false << 201;
    QTest::newRow("C ends it") << "C" << 1 << false << 1;
    QTest::newRow("X ends it") << "X" << 3 << false << 3;
    // "N" means not finished yet, so it uses up all 201 reads just as silence would.
    QTest::newRow("N keeps it going") << "N" << 1 << false << 201;
  }
  // Runs FetchCamImage alone, without the choice handler, to see what the wait itself leaves
  // behind in each outcome.
  void camWait() {
    QFETCH(QString, status);
    QFETCH(int, at_read);
    QFETCH(bool, done);
    QFETCH(int, expected_sleeps);
    Scratch s;
    // The two empty fields mean that the companion stores no file. The "Y" rows still expect true,
    // so the fetch judges by the status alone and leaves checking the picture to its caller.
    s.script = {at_read, status.toStdString(), {}, {}};
    FakeCamWindow window(CamAt(2).list_name);
    QCOMPARE(FetchCamImage(s.ctx, window), done);
    QCOMPARE(s.fake.sleeper.sleeps, expected_sleeps);
    // For the longest wait this is 201 * 1500 = 301500 ms. Checking the total as well as the count
    // catches a changed interval.
    QCOMPARE(s.fake.sleeper.total_milliseconds, 1500LL * expected_sleeps);
    QCOMPARE(window.repaints, expected_sleeps);
    // Only success minimises the main window, removes the request file and
    // gives the pointer back.
    QCOMPARE(s.actions.minimizes, done ? 1 : 0);
    QCOMPARE(s.WorkFileExists(settings::kRequestFile), !done);
    // After a failed wait the hourglass is still on. HandleCamChoice has to clear it, and the
    // choice test checks that for failures as well.
    QCOMPARE(s.fake.cursor.hourglass, !done);
    const auto messages = done ? std::vector<std::string>{}
                               : std::vector<std::string>{kImageTimeout};
    QCOMPARE(s.fake.messages.Texts(), messages);
  }

  void fetchSetsTheWindowUp() {
    Scratch s;
    FakeCamWindow window(CamAt(11).list_name);
    std::string caption_at_start;
    // Takes the caption at the moment the companion starts, which proves the order: the cam's own
    // caption is set before the launch. Assigning the hook replaces the one already there, so no
    // scripted answer is played, and the result of the fetch is not checked.
    s.fake.launcher.on_start = [&](const auto&) {
      caption_at_start = window.caption;
    };
    FetchCamImage(s.ctx, window);
    // The first caption announces the retrieval; by the launch it has given way to the cam's
    // caption, so it can be found only in the history.
    QCOMPARE(window.captions.front(), "Weather Cam - retrieving latest image...");
    QCOMPARE(caption_at_start, "Weather Cam - Banff, Canada (Sulphur Mtn)");
    QCOMPARE(window.description, std::string(CamAt(11).description));
    QVERIFY(!window.chooser_visible);
    QCOMPARE(window.wait_left, 0);
    QCOMPARE(window.wait_top, 990);
    QCOMPARE(window.wait_height, 1680);
  }

  // The choice handler end to end over the fake window.
  void choice_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("wallpaper");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("status_read");
    // Stored as int so that the enum needs no registration with Qt's meta-type system.
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<int>("minimizes");
    QTest::addColumn<bool>("file_left");
    QTest::addColumn<bool>("handed_on");
    QTest::newRow("jpeg, wallpaper Y keeps and hands on")
        << 1 << "Y" << "recent0.jpg" << 3 << int(CamChoiceOutcome::kShown)
        << QStringList{} << 1 << true << true;
    // The picture is shown and then its file is deleted, because with "N" nothing else needs it.
    QTest::newRow("gif, wallpaper N deletes")
        << 18 << "N" << "chan6.gif" << 3 << int(CamChoiceOutcome::kShown)
        << QStringList{} << 1 << false << false;
    // An empty wallpaper column leaves the setting unwritten, which must act like "N": the file
    // goes and no wallpaper call is made.
    QTest::newRow("calgary without extension, by content")
        << 13 << "" << "calgary" << 3 << int(CamChoiceOutcome::kShown)
        << QStringList{} << 1 << false << false;
    // "Y" at read 201 misses the limit, so the time-out message appears and the main window is not
    // minimised. The file has arrived all the same, and the outcome follows the loaded picture,
    // not the wait.
    QTest::newRow("late Y: time-out, then the picture shows")
        << 1 << "N" << "recent0.jpg" << 201 << int(CamChoiceOutcome::kShown)
        << QStringList{kImageTimeout} << 0 << false << false;
    // Read 0 means that the companion gives no answer. Wallpaper is "Y" here to show that a
    // failure hands nothing on.
    QTest::newRow("no file: time-out, failure, window closes")
        << 25 << "Y" << "" << 0 << int(CamChoiceOutcome::kFailed)
        << QStringList{kImageTimeout, kRetrieveFailure} << 0 << false << false;
  }
  void choice() {
    QFETCH(int, row);
    QFETCH(QString, wallpaper);
    QFETCH(QString, fixture);
    QFETCH(int, status_read);
    QFETCH(int, outcome);
    QFETCH(QStringList, messages);
    QFETCH(int, minimizes);
    QFETCH(bool, file_left);
    QFETCH(bool, handed_on);
    const std::string file = CamAt(row).file;
    // The real loader: it has to tell the format from the bytes.
    platform::QtPictureLoader loader;
    Scratch s;
    // Rebuilds the platform from the same fakes, exchanging just the picture loader. The fields
    // are filled by position, so their order must follow the struct.
    platform::Platform platform{s.fake.sleeper,  s.fake.launcher,
                                s.fake.messages, s.fake.cursor,
                                s.fake.browser,  s.fake.store,
                                s.fake.notify,   s.fake.memory,
                                loader,          s.fake.platform.program_dir,
                                s.work_dir};
    // The handler must get this context and not s.ctx, or the real loader would not be used.
    // Session and actions are still those of Scratch, so the checks through s see what happened.
    settings::Context ctx{s.session, platform, s.actions};
    if (!wallpaper.isEmpty()) {
      Scratch::SetSetting(settings::kKeyWallpaper, wallpaper.toStdString());
    }
    s.script = {status_read, "Y", fixture, {}};
    FakeCamWindow window(CamAt(row).list_name);
    QCOMPARE(int(HandleCamChoice(ctx, window)), outcome);

    QStringList shown;
    for (const auto& text : s.fake.messages.Texts()) {
      shown << QString::fromStdString(text);
    }
    QCOMPARE(shown, messages);
    QCOMPARE(s.actions.minimizes, minimizes);
    QCOMPARE(s.WorkFileExists(file), file_left);
    // The outer list holds the calls and the inner one the arguments: one call with the file name,
    // or no call.
    const auto calls = handed_on
                           ? std::vector<std::vector<std::string>>{{file}}
                           : std::vector<std::vector<std::string>>{};
    QCOMPARE(s.WallpaperCalls(), calls);
    // These checks stand before the branch because success and failure must both end with the
    // pointer restored, the wait label gone, the description visible and the box in the corner.
    QVERIFY(!s.fake.cursor.hourglass);
    QVERIFY(!window.wait_visible);
    QVERIFY(window.description_visible);
    QCOMPARE(window.box_left, 0);
    QCOMPARE(window.box_top, 0);
    if (outcome == int(CamChoiceOutcome::kShown)) {
      // A real size shows that the bytes were decoded, including the file without an extension.
      QCOMPARE(window.picture.size(), QSize(240, 180));
      QCOMPARE(window.box_width, 4785);
      QCOMPARE(window.closes, 0);
      QCOMPARE(window.caption, std::string(CamAt(row).caption));
    } else {
      QVERIFY(window.picture.isNull());
      QCOMPARE(window.closes, 1);
    }
  }

  // A download that succeeds with something that is not a picture: the main
  // window was minimised already, the file is removed, the window closes.
  void successfulDownloadOfNoPicture() {
    Scratch s;
    // The last field supplies raw bytes in place of a fixture, so a file does arrive but cannot be
    // decoded.
    s.script = {1, "Y", {}, QByteArray("<html>busy</html>")};
    FakeCamWindow window(CamAt(22).list_name);
    QCOMPARE(HandleCamChoice(s.ctx, window), CamChoiceOutcome::kFailed);
    QCOMPARE(s.actions.minimizes, 1);
    // The wait itself succeeded, so the time-out message must not appear before this one.
    QCOMPARE(s.fake.messages.Texts(),
             std::vector<std::string>{kRetrieveFailure});
    QVERIFY(!s.WorkFileExists("skycam.jpg"));
    QCOMPARE(window.closes, 1);
  }

  // An earlier copy under the same name is not shown when the new download
  // fails: it is removed before the request, so the failure path runs.
  void olderFileIsNotShownWhenDownloadFails_data() {
    QTest::addColumn<QString>("status");
    QTest::newRow("not connected") << "C";
    QTest::newRow("error") << "X";
  }
  void olderFileIsNotShownWhenDownloadFails() {
    QFETCH(QString, status);
    Scratch s;
    // With "Y" an old picture taken for the new one would be kept and handed on, which the last
    // two checks would catch.
    Scratch::SetSetting(settings::kKeyWallpaper, "Y");
    // Puts a valid picture under the very name row 1 downloads to, so a handler that merely looked
    // for the file would show it.
    s.CopyFixture(QStringLiteral("recent0.jpg"), "recent0.jpg");
    s.script = {1, status.toStdString(), {}, {}};
    FakeCamWindow window(CamAt(1).list_name);
    QCOMPARE(HandleCamChoice(s.ctx, window), CamChoiceOutcome::kFailed);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    QCOMPARE(s.fake.messages.Texts(),
             (std::vector<std::string>{kImageTimeout, kRetrieveFailure}));
    QVERIFY(window.picture.isNull());
    QCOMPARE(window.closes, 1);
    QCOMPARE(s.fake.sleeper.sleeps, 1);
    QVERIFY(!s.WorkFileExists("recent0.jpg"));
    QVERIFY(s.WallpaperCalls().empty());
  }

  void emptyDescriptions_data() {
    QTest::addColumn<int>("row");
    QTest::newRow("South Lake Tahoe") << 6;
    QTest::newRow("Launch Complex 39-B") << 18;
    QTest::newRow("Alta") << 25;
  }
  void emptyDescriptions() {
    QFETCH(int, row);
    Scratch s;
    // One fixture serves all three cams; the picture is beside the point as long as the handler
    // runs through.
    s.script = {1, "Y", QStringLiteral("chan6.gif"), {}};
    FakeCamWindow window(CamAt(row).list_name);
    // Without this the check would pass on the fake's initial empty string, even if the
    // description was not set at all.
    window.description = "left over";
    HandleCamChoice(s.ctx, window);
    QCOMPARE(window.description, std::string());
  }

  // Text that matches no cam must leave everything as it was: no companion is started and the
  // chooser stays, so the user can still pick.
  void unknownTextDoesNothing() {
    Scratch s;
    FakeCamWindow window("Click the down arrow ->");
    QCOMPARE(HandleCamChoice(s.ctx, window), CamChoiceOutcome::kIgnored);
    QVERIFY(s.fake.launcher.calls.empty());
    QVERIFY(window.chooser_visible);
  }
};

}  // namespace

// Lives outside the unnamed namespace so that other source files can call it. The result is that
// of qExec, 0 when all tests passed, and the arguments let Qt's own options through.
int RunCamTests(int argc, char** argv) {
  CamTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::images::testing

#include "cam_test.moc"
