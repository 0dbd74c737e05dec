// Opening an image window, over a fake window: the order of the steps, the
// sizing table, the wallpaper hand-off or deletion, the failure path and the
// resize rule.
#include <QImage>
#include <QTest>

#include "images/image_download.h"
#include "images/image_load_sequence.h"
#include "test_support.h"

namespace zephlow::images::testing {
namespace {

// Runs the image loading sequence against a fake window, then checks what it did to that window,
// the work directory and the fake message, cursor and launcher services. Open is the usual path:
// it gives RunImageLoadSequence a download step that logs itself and calls FetchImage, which the
// companion played by Scratch answers from s.script. Settings and script must therefore be filled
// in before the call, and the recorded state read after it. The window and the download step write
// to one shared step list, so its order shows how they interleave. The resize rule runs inside the
// fake's maximise and is also tested alone.
constexpr char kImageTimeout[] =
    "Error getting image.  Please try again in a few minutes.";
constexpr char kRetrieveFailure[] =
    "Sorry, couldn't retrieve the image.  Please try again in a few minutes.";
constexpr char kLoadFailure[] = "Sorry, couldn't load the image file.";

// A maximised window of 1280 x 1024 pixels at 96 DPI, in twips.
constexpr int kMaxWidth = 19200;
// At 96 DPI a pixel is 1440 / 96 = 15 twips, so 1280 * 15 = 19200 and 1024 * 15 = 15360.
constexpr int kMaxHeight = 15360;

// Records the steps as short words; maximising resizes the window and runs
// the resize rule, as the window system does.
class FakeImageWindow : public ImageWindowView {
 public:
  // The kind must be the one given to the load sequence: Maximize applies the resize rule for
  // kind_, and a mismatch would mix the figures of two windows.
  explicit FakeImageWindow(ImageKind kind) : kind_(kind) {}
  // The step list gets the word alone, so the loading caption and the final one look the same
  // there; tests that care about the text read `caption`.
  void SetCaption(const std::string& text) override {
    caption = text;
    steps.push_back("caption");
  }
  // The screen is as large as the maximised window, so the expected sizes and the expected centre
  // derive from the same two constants.
  int ScreenWidth() const override { return kMaxWidth; }
  int ScreenHeight() const override { return kMaxHeight; }
  void MoveWindow(int l, int t) override {
    left = l;
    top = t;
    steps.push_back("move");
  }
  void MoveImageBox(int l, int t) override {
    box_left = l;
    box_top = t;
    steps.push_back("box at");
  }
  // The label counts as visible from the moment the window shows. That lets loadingCaption see it
  // during the download and shownWindow prove that HideWaitLabel was called later.
  void ShowWindow() override {
    wait_label = true;
    steps.push_back("show");
  }
  // The new size must be stored before the rule runs, since the rule works from the window's size;
  // with the old 5535 x 3000 it would compute a small box. The word goes in first too, so the
  // rule's own "box size" and "repaint box" follow "maximise" in the list.
  void Maximize() override {
    width = kMaxWidth;
    height = kMaxHeight;
    steps.push_back("maximise");
    ApplyImageResizeRule(kind_, *this);
  }
  bool IsMinimized() const override { return minimized; }
  void HideWaitLabel() override {
    wait_label = false;
    steps.push_back("hide label");
  }
  int WindowWidth() const override { return width; }
  int WindowHeight() const override { return height; }
  void SetImageBoxSize(int w, int h) override {
    box_width = w;
    box_height = h;
    steps.push_back("box size");
  }
  // Leaves no step behind, so the expected lists don't mention stretching; tests check the flag
  // itself.
  void SetStretch(bool on) override { stretch = on; }
  void SetPicture(const QImage& image) override {
    picture = image;
    steps.push_back("picture");
  }
  void RepaintImageBox() override { steps.push_back("repaint box"); }

  ImageKind kind_;
  std::vector<std::string> steps;
  std::string caption;
  // The box is expected at (0, 0), so the fields start at -1: a MoveImageBox call that never came
  // can't pass for the right position.
  int left = -1, top = -1, box_left = -1, box_top = -1;
  // The size before maximising. It differs from kMaxWidth x kMaxHeight, which lets failurePath
  // tell by the width whether Maximize ran.
  int width = 5535, height = 3000;
  int box_width = 0, box_height = 0;
  bool wait_label = false, stretch = false, minimized = false;
  QImage picture;
};

struct Opened {
  ImageLoadOutcome outcome;
};

// Runs one whole load with a real FetchImage. The callback holds references to `s` and `window`
// and logs "download" before it fetches, so the word marks the start of the download whatever the
// fetch then returns.
Opened Open(Scratch& s, ImageKind kind, FakeImageWindow& window) {
  const ImageLoadOutcome outcome =
      RunImageLoadSequence(s.ctx, kind, window, [&s, &window, kind] {
        window.steps.push_back("download");
        FetchImage(s.ctx, kind, {});
      });
  return {outcome};
}

// Qt Test runs each private slot as a test and takes its rows from the slot of the same name
// ending in _data. The test body starts again for each row with its own Scratch and window, so no
// file, setting or step carries over. Q_OBJECT in a .cpp file needs the .moc include at the end.
class ImageLoadSequenceTest : public QObject {
  Q_OBJECT

 private slots:
  // The three kinds share the steps in `head` and `tail` and differ between them. The infrared
  // window hides its label before the maximise and repaints once more after the rule's own
  // repaint; the other two hide the label after the maximise. Kinds travel as int and are cast
  // back in the test.
  void stepsInOrder_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    const QStringList head{"caption", "move", "box at", "show", "download"};
    // The picture is set before the box gets its after-load size, and the final caption comes
    // last, so a window still showing the loading caption has not finished.
    const QStringList tail{"picture", "box size", "caption"};
    // The resize rule runs inside the maximise: box size, repaint.
    QTest::newRow("Satellite2 hides the label first")
        << int(ImageKind::kInfrared)
        << head + QStringList{"hide label", "maximise", "box size",
                              "repaint box", "repaint box"} +
               tail;
    QTest::newRow("Satellite3 maximises first")
        << int(ImageKind::kRadar)
        << head + QStringList{"maximise", "box size", "repaint box",
                              "hide label"} +
               tail;
    QTest::newRow("Satellite1 maximises first")
        << int(ImageKind::kTopoRadar)
        << head + QStringList{"maximise", "box size", "repaint box",
                              "hide label"} +
               tail;
  }
  void stepsInOrder() {
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    Scratch s;
    // The fixture has the same name as the kind's source file. The played companion copies it and
    // writes "Y" at the first sleep, so the wait ends without a message.
    s.script = {1, "Y", QString::fromLatin1(
                            SourceOf(static_cast<ImageKind>(kind)).file),
                {}};
    FakeImageWindow window(static_cast<ImageKind>(kind));
    QCOMPARE(Open(s, static_cast<ImageKind>(kind), window).outcome,
             ImageLoadOutcome::kShown);
    QStringList steps;
    // Converted to a QStringList so that QCOMPARE can compare it with the row and name the first
    // entry that differs.
    for (const auto& step : window.steps) steps << QString::fromStdString(step);
    QCOMPARE(steps, expected);
  }

  // Captions, the corner at the screen's centre, and the after-load sizes
  // replacing the resize sizes of the maximise.
  void shownWindow_data() {
    // The height is 15360 - 650 = 14710 under both sets of figures, so the width tells them apart.
    // The resize rule takes 80 twips off for infrared, giving 19120, and 10 off for radar, giving
    // 19190; after the load 19200 and 19199 are expected.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("box_width");
    QTest::addColumn<int>("box_height");
    QTest::newRow("Satellite2")
        << int(ImageKind::kInfrared)
        << "Zephlow - Current Infrared Satellite Image" << kMaxWidth
        << kMaxHeight - 650;
    QTest::newRow("Satellite3")
        << int(ImageKind::kRadar) << "Zephlow - Latest Radar Image"
        << kMaxWidth - 1 << kMaxHeight - 650;
    QTest::newRow("Satellite1")
        << int(ImageKind::kTopoRadar) << "Zephlow - Current Radar Image"
        << kMaxWidth << kMaxHeight - 650;
  }
  void shownWindow() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    QFETCH(int, box_width);
    QFETCH(int, box_height);
    const auto image_kind = static_cast<ImageKind>(kind);
    Scratch s;
    // The answer comes at sleep 2, so the wait has to go round again after a first sleep that
    // changed nothing.
    s.script = {2, "Y", QString::fromLatin1(SourceOf(image_kind).file), {}};
    FakeImageWindow window(image_kind);
    QCOMPARE(Open(s, image_kind, window).outcome, ImageLoadOutcome::kShown);
    QCOMPARE(window.caption, caption.toStdString());
    // In numbers, left is 19200 / 2 = 9600 and top is 15360 / 2 = 7680.
    QCOMPARE(window.left, kMaxWidth / 2);
    QCOMPARE(window.top, kMaxHeight / 2);
    QCOMPARE(window.box_left, 0);
    QCOMPARE(window.box_top, 0);
    QCOMPARE(window.box_width, box_width);
    QCOMPARE(window.box_height, box_height);
    QVERIFY(window.stretch);
    QVERIFY(!window.wait_label);
    QCOMPARE(window.picture.size(), QSize(320, 200));
    // A load that succeeds shows no message at all, and the hourglass must be off again by the
    // time the sequence returns.
    QVERIFY(s.fake.messages.shown.empty());
    QVERIFY(!s.fake.cursor.hourglass);
  }

  void loadingCaption_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Satellite2")
        << int(ImageKind::kInfrared)
        << "Infrared - retrieving latest Infrared Satellite image...";
    QTest::newRow("Satellite3")
        << int(ImageKind::kRadar)
        << "Radar Image - retrieving latest radar image...";
    QTest::newRow("Satellite1")
        << int(ImageKind::kTopoRadar)
        << "TAMU Radar - retrieving latest Radar image...";
  }
  void loadingCaption() {
    QFETCH(int, kind);
    QFETCH(QString, caption);
    const auto image_kind = static_cast<ImageKind>(kind);
    Scratch s;
    FakeImageWindow window(image_kind);
    std::string while_waiting;
    bool label_while_waiting = false;
    // The callback stands in for the download and fetches nothing. It copies the caption and the
    // label state while the sequence waits, because a later step may replace either one.
    RunImageLoadSequence(s.ctx, image_kind, window, [&] {
      while_waiting = window.caption;
      label_while_waiting = window.wait_label;
    });
    QCOMPARE(while_waiting, caption.toStdString());
    QVERIFY(label_while_waiting);
  }

  // Wallpaper "Y" keeps the file and hands it on; anything else deletes it.
  void wallpaperHandOff_data() {
    QTest::addColumn<QString>("wallpaper");
    QTest::addColumn<bool>("handed_on");
    // The comparison is exact: "y" and "Yes" count as no, just like a setting that was never
    // written.
    QTest::newRow("Y") << "Y" << true;
    QTest::newRow("N") << "N" << false;
    QTest::newRow("never set") << "" << false;
    QTest::newRow("lower-case y") << "y" << false;
    QTest::newRow("Yes") << "Yes" << false;
  }
  void wallpaperHandOff() {
    QFETCH(QString, wallpaper);
    QFETCH(bool, handed_on);
    Scratch s;
    // The empty row writes nothing, so it tests a missing key and not a key with an empty value.
    // The write has to follow the Scratch constructor, which first points XDG_CONFIG_HOME at the
    // scratch folder.
    if (!wallpaper.isEmpty()) {
      Scratch::SetSetting(settings::kKeyWallpaper, wallpaper.toStdString());
    }
    s.script = {1, "Y", QStringLiteral("MDR.GIF"), {}};
    FakeImageWindow window(ImageKind::kRadar);
    QCOMPARE(Open(s, ImageKind::kRadar, window).outcome,
             ImageLoadOutcome::kShown);
    // The picture stays valid even in the rows where its file is deleted, so the load must be
    // complete before the deletion.
    QVERIFY(!window.picture.isNull());
    QCOMPARE(s.WorkFileExists("MDR.GIF"), handed_on);
    // A hand-off is one launch whose single argument is the bare file name, without the work
    // directory. The companion's own launch has no arguments and is left out by WallpaperCalls.
    const auto expected =
        handed_on ? std::vector<std::vector<std::string>>{{"MDR.GIF"}}
                  : std::vector<std::vector<std::string>>{};
    QCOMPARE(s.WallpaperCalls(), expected);
  }

  // A "Y" that only the 101st read sees: the time-out message, and then
  // the image shows all the same.
  void lateAnswerStillShows() {
    // Sleeps 1 to 100 bring no answer and "Y" is written at sleep 101. The outcome is still
    // kShown, so the time-out message alone doesn't make the load fail, and no window failure
    // message may follow it.
    Scratch s;
    s.script = {101, "Y", QStringLiteral("sat_ir_us.gif"), {}};
    FakeImageWindow window(ImageKind::kInfrared);
    QCOMPARE(Open(s, ImageKind::kInfrared, window).outcome,
             ImageLoadOutcome::kShown);
    QCOMPARE(s.fake.messages.Texts(), std::vector<std::string>{kImageTimeout});
    QCOMPARE(window.caption, "Zephlow - Current Infrared Satellite Image");
    QVERIFY(!window.picture.isNull());
  }

  // What the companion leaves and the message of each window; a file with
  // data is deleted, a missing or empty one left alone.
  void failurePath_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QByteArray>("bytes");
    // Needed next to `bytes` because an empty array has two meanings here: no file at all, or a
    // file of zero length.
    QTest::addColumn<bool>("leave_file");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("file_left");
    // "C" and "X" end the wait at once with its message, as the limit does.
    QTest::newRow("Satellite2, not connected, no file")
        << int(ImageKind::kInfrared) << "C" << QByteArray() << false
        << QStringList{kImageTimeout, kRetrieveFailure} << false;
    QTest::newRow("Satellite3, not connected, no file")
        << int(ImageKind::kRadar) << "C" << QByteArray() << false
        << QStringList{kImageTimeout, kLoadFailure} << false;
    QTest::newRow("Satellite3, error, no file")
        << int(ImageKind::kRadar) << "X" << QByteArray() << false
        << QStringList{kImageTimeout, kLoadFailure} << false;
    QTest::newRow("Satellite1, time-out, no file")
        << int(ImageKind::kTopoRadar) << "N" << QByteArray() << false
        << QStringList{kImageTimeout, kRetrieveFailure} << false;
    // With "Y" the wait ends without its message, so the window's own text is the only one. The
    // radar window says kLoadFailure where the other two say kRetrieveFailure.
    QTest::newRow("Satellite3, not a picture")
        << int(ImageKind::kRadar) << "Y"
        << QByteArray("<html>404 Not Found</html>") << true
        << QStringList{kLoadFailure} << false;
    QTest::newRow("Satellite1, empty file")
        << int(ImageKind::kTopoRadar) << "Y" << QByteArray() << true
        << QStringList{kRetrieveFailure} << true;
  }
  void failurePath() {
    QFETCH(int, kind);
    QFETCH(QString, status);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, leave_file);
    QFETCH(QStringList, messages);
    QFETCH(bool, file_left);
    const auto image_kind = static_cast<ImageKind>(kind);
    const std::string file = SourceOf(image_kind).file;
    Scratch s;
    // Wallpaper is switched on so that the empty WallpaperCalls below can be put down to the
    // failed load and not to the setting.
    Scratch::SetSetting(settings::kKeyWallpaper, "Y");
    s.script = {2, status.toStdString(), {}, {}};
    // Left unset, `bytes` makes the companion write no file, since the fixture name is empty too.
    // Set to an empty array, it creates a file of zero bytes.
    if (leave_file) s.script.bytes = bytes;
    FakeImageWindow window(image_kind);
    QCOMPARE(Open(s, image_kind, window).outcome, ImageLoadOutcome::kFailed);

    QStringList shown;
    for (const auto& text : s.fake.messages.Texts()) {
      shown << QString::fromStdString(text);
    }
    QCOMPARE(shown, messages);
    QCOMPARE(s.WorkFileExists(file), file_left);
    // Left as far as it got: maximised, no picture, label hidden, loading
    // caption; nothing handed to the wallpaper setter.
    QVERIFY(window.picture.isNull());
    QVERIFY(!window.wait_label);
    // The fake starts 5535 wide, so 19200 here shows that the maximise came before the failure.
    QCOMPARE(window.width, kMaxWidth);
    QCOMPARE(window.caption, std::string(DesignOf(image_kind).loading_caption));
    QVERIFY(s.WallpaperCalls().empty());
    QVERIFY(!s.fake.cursor.hourglass);
  }

  // A failed download while an earlier copy of the same name is still there
  // (kept as wallpaper): the copy is not shown as the latest image; the
  // wait's message and the window's failure message come instead, and the
  // stale copy is gone.
  void olderFileIsNotShownWhenDownloadFails_data() {
    QTest::addColumn<QString>("status");
    QTest::newRow("not connected") << "C";
    QTest::newRow("error") << "X";
    QTest::newRow("no answer") << "N";
  }
  void olderFileIsNotShownWhenDownloadFails() {
    QFETCH(QString, status);
    Scratch s;
    Scratch::SetSetting(settings::kKeyWallpaper, "Y");
    // This copy is in place before the load, and the script names neither fixture nor bytes, so
    // the companion never replaces it. If the sequence looked only for a file of the right name,
    // it would show this one.
    s.CopyFixture(QStringLiteral("MDR.GIF"), "MDR.GIF");
    s.script = {1, status.toStdString(), {}, {}};
    FakeImageWindow window(ImageKind::kRadar);
    QCOMPARE(Open(s, ImageKind::kRadar, window).outcome,
             ImageLoadOutcome::kFailed);
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument
    // in two.
    QCOMPARE(s.fake.messages.Texts(),
             (std::vector<std::string>{kImageTimeout, kLoadFailure}));
    QVERIFY(window.picture.isNull());
    QCOMPARE(window.caption,
             std::string(DesignOf(ImageKind::kRadar).loading_caption));
    // The file goes even though Wallpaper is "Y", the setting that keeps it after a load that
    // succeeds.
    QVERIFY(!s.WorkFileExists("MDR.GIF"));
    QVERIFY(s.WallpaperCalls().empty());
  }

  // Infrared and topo radar take 80 twips off the width, 9000 - 80 = 8920, and radar takes 10,
  // 9000 - 10 = 8990. The height is 6000 - 650 = 5350 for the three of them.
  void resizeRule_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<int>("box_width");
    QTest::addColumn<int>("box_height");
    // A window of 9000 x 6000 twips; the box starts at 1 x 1.
    QTest::newRow("Satellite2") << int(ImageKind::kInfrared) << false << 8920
                                << 5350;
    QTest::newRow("Satellite3") << int(ImageKind::kRadar) << false << 8990
                                << 5350;
    QTest::newRow("Satellite1") << int(ImageKind::kTopoRadar) << false << 8920
                                << 5350;
    QTest::newRow("minimised keeps the box") << int(ImageKind::kRadar) << true
                                             << 1 << 1;
  }
  void resizeRule() {
    QFETCH(int, kind);
    QFETCH(bool, minimized);
    QFETCH(int, box_width);
    QFETCH(int, box_height);
    FakeImageWindow window(static_cast<ImageKind>(kind));
    window.width = 9000;
    window.height = 6000;
    // No row that applies the rule expects 1 x 1, so this start value shows whether the rule
    // touched the box. The rule is called directly here, so size and minimised state must be set
    // first.
    window.box_width = window.box_height = 1;
    window.minimized = minimized;
    ApplyImageResizeRule(static_cast<ImageKind>(kind), window);
    QCOMPARE(window.box_width, box_width);
    QCOMPARE(window.box_height, box_height);
    // A minimised window leaves the rule before it switches stretching on, so the flag keeps its
    // initial false.
    QCOMPARE(window.stretch, !minimized);
  }
};

}  // namespace

// Returns what qExec returns: 0 when the tests pass, otherwise a non-zero count of failures.
int RunImageLoadSequenceTests(int argc, char** argv) {
  ImageLoadSequenceTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::images::testing

#include "image_load_sequence_test.moc"
