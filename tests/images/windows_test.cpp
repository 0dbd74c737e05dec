// The real windows on the offscreen platform: names and texts of their
// controls, and the Images menu handlers of ImagesFeature.
#include <QAccessible>
#include <QComboBox>
#include <QRegularExpression>
#include <QTimeZone>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "images/image_box.h"
#include "images/cam_table.h"
#include "images/image_window.h"
#include "images/picture_description.h"
#include "images/images_feature.h"
#include "images/weather_cam_window.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"
#include "test_support.h"

namespace zephlow::images::testing {
namespace {

// Returns null for a wrong name as well as for a wrong type, without a message, so a test that
// first looks for a control wraps the result in QVERIFY.
template <typename T>
T* Child(QWidget* window, const char* name) {
  return window->findChild<T*>(QString::fromLatin1(name));
}

// Deferred deletes of closed windows.
void Settle() {
  // The deletes are sent explicitly because processEvents() alone does not run them from here; the
  // call after it delivers what those deletes and the closing left in the queue.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

// The Images menu item of `kind`, as the user chooses it.
void ShowWindowOf(ImagesFeature& feature, ImageKind kind) {
  // No default branch, so a compiler that checks enum switches can point here when a kind is
  // added.
  switch (kind) {
    case ImageKind::kInfrared:
      feature.ShowInfraredWindow();
      break;
    case ImageKind::kRadar:
      feature.ShowRadarWindow();
      break;
    case ImageKind::kTopoRadar:
      feature.ShowTopoRadarWindow();
      break;
  }
}

// QTest runs each private slot as a test and pairs it with the slot of the same name ending in
// _data. The class is declared in a .cpp file, so its meta-object code comes in through the
// windows_test.moc include at the end; without that the file does not link. Tests that download
// build their own Scratch, so no counter or setting carries over.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The kind travels as an int and is cast back in the test. The panel texts differ in small ways
  // that count: a leading blank on two of them, a capital in the radar's "Image", and no full stop
  // after the radar's credit.
  void imageWindowDesign_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("panel");
    QTest::newRow("infrared") << int(ImageKind::kInfrared) << "Satellite2"
                              << "Satellite Image"
                              << " Weather image courtesy of Purdue University.";
    QTest::newRow("radar") << int(ImageKind::kRadar) << "Satellite3"
                           << "Radar Image"
                           << "Weather Image courtesy of Texas A&M Meteorology";
    QTest::newRow("topo radar")
        << int(ImageKind::kTopoRadar) << "Satellite1" << "Satellite Image"
        << " Weather image courtesy of Texas A&M Meteorology.";
  }
  void imageWindowDesign() {
    QFETCH(int, kind);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, panel);
    // The design's credits belong to hosts of one's own.
    const Scratch scratch;
    // The hosts are written before the window is built, because the credit in its status bar
    // depends on them. Topo radar has no host of its own here: its row gets the Texas A&M credit
    // from the radar host.
    Scratch::SetHost(settings::kHostInfrared, "http://127.0.0.1:8080");
    Scratch::SetHost(settings::kHostRadar, "images.example.org");
    ImageWindow window(static_cast<ImageKind>(kind), {});
    QCOMPARE(window.objectName(), name);
    QCOMPARE(window.windowTitle(), caption);
    QVERIFY(Child<ImageBox>(&window, "Image1"));
    auto* label = Child<QLabel>(&window, "Label1");
    QVERIFY(label);
    QCOMPARE(label->text(),
             QStringLiteral("Please wait while the image is being downloaded..."));
    // The band's words fit across the window, none cut off at its edges.
    QCOMPARE(label->width(), window.width());
    // The text is measured in the label's own font against the area inside its margins, so a
    // larger font or a longer text fails here before it is clipped on screen.
    QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
            label->contentsRect().width());
    auto* bar = Child<QStatusBar>(&window, "StatusBar1");
    QVERIFY(bar);
    auto* panel_label = Child<QLabel>(bar, "StatusBar1Panel1");
    QVERIFY(panel_label);
    QCOMPARE(panel_label->text(), panel);
    QCOMPARE(panel_label->toolTip(), QStringLiteral("Cool, huh?"));
  }

  // Each row sets both hosts, including the one that should have no effect, and expects either the
  // public source's credit or the one from the design.
  void statusCreditNamesTheSource_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("infrared_host");  // "" the default
    QTest::addColumn<QString>("radar_host");
    QTest::addColumn<QString>("panel");
    const QString goes =
        " Weather image courtesy of NOAA/NESDIS, GOES-19 (GOES-East).";
    QTest::newRow("infrared, default host")
        << int(ImageKind::kInfrared) << "" << "" << goes;
    // Scheme, capitals and the closing slash must not matter when the host is compared: this
    // address still counts as the default source.
    QTest::newRow("infrared, the bridge host in capitals")
        << int(ImageKind::kInfrared) << "https://INFRARED.bridge.invalid/"
        << "" << goes;
    QTest::newRow("infrared, own host")
        << int(ImageKind::kInfrared) << "http://127.0.0.1:8080" << ""
        << " Weather image courtesy of Purdue University.";
    // The infrared window looks at its own host only; a changed radar host leaves its credit
    // alone.
    QTest::newRow("infrared, own radar host does not matter")
        << int(ImageKind::kInfrared) << "" << "http://127.0.0.1:8080" << goes;
    QTest::newRow("radar, default host")
        << int(ImageKind::kRadar) << "" << ""
        << "Weather Image courtesy of NOAA/NWS RIDGE radar";
    QTest::newRow("radar, own host")
        << int(ImageKind::kRadar) << "" << "images.example.org"
        << "Weather Image courtesy of Texas A&M Meteorology";
    QTest::newRow("topo radar, default host")
        << int(ImageKind::kTopoRadar) << "" << ""
        << " Weather image courtesy of NOAA/NWS RIDGE radar.";
    // The radar host also decides the topo credit, though with this window's own wording: leading
    // blank and closing full stop.
    QTest::newRow("topo radar, own host")
        << int(ImageKind::kTopoRadar) << "" << "http://127.0.0.1:9000"
        << " Weather image courtesy of Texas A&M Meteorology.";
  }
  void statusCreditNamesTheSource() {
    QFETCH(int, kind);
    QFETCH(QString, infrared_host);
    QFETCH(QString, radar_host);
    QFETCH(QString, panel);
    const Scratch scratch;
    // Both are written even when empty, so the row's "" is what the settings file really holds.
    Scratch::SetHost(settings::kHostInfrared, infrared_host.toStdString());
    Scratch::SetHost(settings::kHostRadar, radar_host.toStdString());
    ImageWindow window(static_cast<ImageKind>(kind), {});
    auto* bar = Child<QStatusBar>(&window, "StatusBar1");
    QVERIFY(bar);
    QCOMPARE(Child<QLabel>(bar, "StatusBar1Panel1")->text(), panel);
    // The bar carries the credit as its accessible name too, so a screen reader gets the same text
    // as the panel.
    QCOMPARE(bar->accessibleName(), panel);
  }

  // The scale is the smaller of the two ratios, and the spare space is split evenly, with
  // fractions dropped. For the satellite (1000 - 833) / 2 = 83.5 gives a left edge of 83; for the
  // radar (600 - 470) / 2 = 65 gives the top edge.
  void stretchedPictureKeepsItsProportions_data() {
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<QRect>("drawn");
    // Today's pictures: the satellite's 1250 x 750 in a wide box touches
    // top and bottom (500 * 1250 / 750 = 833 wide); the radar's
    // 3400 x 1600 touches the sides (1000 * 1600 / 3400 = 470 high).
    QTest::newRow("satellite in a wide box")
        << QSize(1250, 750) << QSize(1000, 500) << QRect(83, 0, 833, 500);
    QTest::newRow("radar in a tall box")
        << QSize(3400, 1600) << QSize(1000, 600) << QRect(0, 65, 1000, 470);
    QTest::newRow("same proportions fill the box")
        << QSize(400, 300) << QSize(800, 600) << QRect(0, 0, 800, 600);
    // Pictures are enlarged as well: 100 x 50 grows four times to 400 x 200, and (400 - 200) / 2 =
    // 100 centres it.
    QTest::newRow("a small picture grows")
        << QSize(100, 50) << QSize(400, 400) << QRect(0, 100, 400, 200);
    // QSize() is invalid, not merely zero. This and the empty box below must give an empty
    // rectangle, with no division by a zero side.
    QTest::newRow("no picture") << QSize() << QSize(400, 400) << QRect();
    QTest::newRow("no box") << QSize(100, 50) << QSize(0, 0) << QRect();
  }
  void stretchedPictureKeepsItsProportions() {
    QFETCH(QSize, picture);
    QFETCH(QSize, box);
    QFETCH(QRect, drawn);
    QCOMPARE(FittedPictureRect(picture, box), drawn);
  }

  void imageBoxDrawsThePictureInItsProportions() {
    // A 2:1 picture, left half red, right half blue, in a square box: a
    // band of the window's background above and below, the halves
    // side by side, nothing squeezed.
    QImage picture(200, 100, QImage::Format_RGB32);
    // The red fill covers everything; the loop then turns the columns from 100 on blue.
    picture.fill(Qt::red);
    for (int y = 0; y < 100; ++y)
      for (int x = 100; x < 200; ++x) picture.setPixel(x, y, qRgb(0, 0, 255));
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    // Green occurs nowhere in the picture, so a green pixel proves that the box left the spot
    // unpainted and the parent shows through.
    palette.setColor(QPalette::Window, Qt::green);
    window.setPalette(palette);
    window.resize(200, 200);
    ImageBox box(&window);
    box.setGeometry(0, 0, 200, 200);
    box.SetPicture(picture);
    box.SetStretch(true);
    // grab() renders the widget and its children into a picture, so the window never has to be
    // shown.
    const QImage shown = window.grab().toImage();
    // The picture fills the width at 200 x 100 and so covers rows 50 to 149. Rows 20 and 180 lie
    // in the bands, and row 100 crosses both halves.
    QCOMPARE(shown.pixelColor(100, 20), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(100, 180), QColor(Qt::green));
    QCOMPARE(shown.pixelColor(40, 100), QColor(Qt::red));
    QCOMPARE(shown.pixelColor(160, 100), QColor(Qt::blue));
    // Not stretched: the picture at its own size in the top-left corner.
    box.SetStretch(false);
    const QImage own = window.grab().toImage();
    // At its own size the picture covers rows 0 to 99: (150, 20) is in its blue half, and (100,
    // 150) lies below it.
    QCOMPARE(own.pixelColor(150, 20), QColor(Qt::blue));
    QCOMPARE(own.pixelColor(100, 150), QColor(Qt::green));
  }

  // A close that comes during a download would pull the window from under
  // its wait: it is refused until the wait has ended.
  void closeRefusedDuringAWait() {
    // Both windows count their accepted closes here, so 0 after the refusals shows that the closed
    // callbacks did not run either.
    int closed = 0;
    ImageWindow image(ImageKind::kRadar, [&] { ++closed; });
    WeatherCamWindow cam([](WeatherCamWindow&) {}, [&] { ++closed; });
    image.show();
    cam.show();
    {
      // The guard stands for a running download and holds until the end of this block. The closes
      // after the block are accepted only because it is gone by then.
      const platform::WaitGuard waiting;
      QVERIFY(!image.close());
      QVERIFY(!cam.close());
    }
    QCOMPARE(closed, 0);
    QVERIFY(image.close());
    QVERIFY(cam.close());
    QCOMPARE(closed, 2);
  }

  void fixedBorderOnlyForInfrared() {
    ImageWindow infrared(ImageKind::kInfrared, {});
    // Equal minimum and maximum sizes are what keeps the user from resizing the window.
    QCOMPARE(infrared.minimumSize(), infrared.maximumSize());
    QVERIFY(!(infrared.windowFlags() & Qt::WindowMinimizeButtonHint));
    ImageWindow radar(ImageKind::kRadar, {});
    // Inequality is enough here: it shows that the radar window is not pinned to a single size,
    // whatever its limits are.
    QVERIFY(radar.minimumSize() != radar.maximumSize());
  }

  // Built with empty callbacks, which is enough for looking at the controls, since nothing is
  // picked or closed by the user here.
  void camWindowDesign() {
    WeatherCamWindow window({}, {});
    QCOMPARE(window.objectName(), QStringLiteral("Weather_Cam"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Weather Cam"));
    QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
    auto* list = Child<QComboBox>(&window, "cboCamList");
    QVERIFY(list);
    QCOMPARE(list->currentText(), QStringLiteral("Click the down arrow ->"));
    // The count equals the number of cams and row 0 is already a place, so the hint text takes up
    // no row. Rows therefore match the cam table, and the samples at 0, 20 and 24 catch a shift.
    QCOMPARE(list->count(), kCamCount);
    QCOMPARE(list->itemText(0), QStringLiteral("Alaska - Anchorage"));
    QCOMPARE(list->itemText(20), QStringLiteral("Missouri, St. Louis"));
    QCOMPARE(list->itemText(24), QStringLiteral("Utah - Alta"));
    QCOMPARE(Child<QLabel>(&window, "lblInstructions")->text(),
             QStringLiteral(
                 "Please select from the following locations: (more to come)"));
    auto* wait = Child<QLabel>(&window, "Label1");
    QCOMPARE(wait->text(),
             QStringLiteral("Downloading current Weather Cam...please wait..."));
    // isHidden() and not !isVisible(): the window itself was never shown, so every child is
    // invisible, but only one hidden on purpose reports isHidden().
    QVERIFY(wait->isHidden());
    QVERIFY(Child<QLabel>(&window, "lblDescription"));
    auto* box = Child<ImageBox>(&window, "Image1");
    QVERIFY(box);
    // At 15 twips a pixel this is a box of 316 x 241 at (3, 3).
    QCOMPARE(box->geometry(), platform::TwipsRect(45, 45, 4740, 3615));
    QVERIFY(box->Stretch());
  }

  // Opening runs the download; opening again only brings the window
  // forward; both minimise the main window; closing restores it.
  void imageMenuItem() {
    Scratch s;
    // Status "Y" arrives at the second sleep, so the wait has to go round at least once before the
    // picture is there.
    s.script = {2, "Y", QStringLiteral("MDR.GIF"), {}};
    ImagesFeature feature(s.ctx);
    feature.ShowRadarWindow();
    ImageWindow* window = feature.Window(ImageKind::kRadar);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowTitle(), QStringLiteral("Zephlow - Latest Radar Image"));
    // The size of the picture in the box shows that the fixture was loaded, not merely that the
    // window opened.
    QCOMPARE(window->Box()->Picture().size(), QSize(320, 200));
    QVERIFY(Child<QLabel>(window, "Label1")->isHidden());
    QCOMPARE(s.actions.minimizes, 1);
    QCOMPARE(s.downloads, 1);

    feature.ShowRadarWindow();
    // The same pointer and an unchanged download count show that the open window was reused, while
    // minimizes rises to 2 because the main window goes down on each choice.
    QCOMPARE(feature.Window(ImageKind::kRadar), window);
    QCOMPARE(s.downloads, 1);
    QCOMPARE(s.actions.minimizes, 2);

    window->close();
    // Checked before Settle(): the restore belongs to the close itself and does not wait for the
    // window's deletion.
    QCOMPARE(s.actions.restores, 1);
    Settle();
    QVERIFY(!feature.Window(ImageKind::kRadar));

    feature.ShowRadarWindow();  // a new opening downloads a new copy
    QCOMPARE(s.downloads, 2);
  }

  // The real window after its load: the picture box takes the after-load
  // figures of the maximised window's outer size, over the resize figures
  // that the maximise itself ran.
  void shownBoxSize_data() {
    // The offsets are twips taken off the width after the load; the height loses the same 650 in
    // every window.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("width_offset");
    QTest::newRow("Satellite2") << int(ImageKind::kInfrared) << "sat_ir_us.gif"
                                << 0;
    QTest::newRow("Satellite3") << int(ImageKind::kRadar) << "MDR.GIF" << 1;
    QTest::newRow("Satellite1") << int(ImageKind::kTopoRadar)
                                << "MDRTOPO.GIF" << 0;
  }
  void shownBoxSize() {
    QFETCH(int, kind);
    QFETCH(QString, fixture);
    QFETCH(int, width_offset);
    const auto image_kind = static_cast<ImageKind>(kind);
    Scratch s;
    s.script = {1, "Y", fixture, {}};
    ImagesFeature feature(s.ctx);
    ShowWindowOf(feature, image_kind);
    ImageWindow* window = feature.Window(image_kind);
    QVERIFY(window);
    QVERIFY(window->isMaximized());
    const QSize outer = window->frameGeometry().size();
    // The subtraction is done in twips and converted back afterwards, since 650 twips are no whole
    // number of pixels. At 15 twips a pixel, an outer height of 600 gives 9000 - 650 = 8350 twips,
    // about 556.7 pixels.
    const QSize expected(
        platform::TwipsToPixels(platform::PixelsToTwips(outer.width()) -
                                width_offset),
        platform::TwipsToPixels(platform::PixelsToTwips(outer.height()) - 650));
    QCOMPARE(window->Box()->size(), expected);
    // Besides the size, the load moves the box to the corner and turns stretching on, so that the
    // picture follows the larger window.
    QCOMPARE(window->Box()->pos(), QPoint(0, 0));
    QVERIFY(window->Box()->Stretch());
  }

  // Minimising leaves the picture box alone; coming back applies the
  // resize figures (here the radar window's: width - 10, height - 650).
  void minimiseThenRestore() {
    Scratch s;
    s.script = {1, "Y", QStringLiteral("MDR.GIF"), {}};
    ImagesFeature feature(s.ctx);
    feature.ShowRadarWindow();
    ImageWindow* window = feature.Window(ImageKind::kRadar);
    QVERIFY(window);
    // 10 x 10 is a size that the window's rules would not give, so any resize during minimising
    // would show at once.
    window->Box()->resize(10, 10);
    window->showMinimized();
    QVERIFY(window->isMinimized());
    QCOMPARE(window->Box()->size(), QSize(10, 10));
    window->showMaximized();
    const QSize outer = window->frameGeometry().size();
    // The width loses 10 twips here but only 1 right after a load, so this checks the resize rule
    // and not a repeat of the load's.
    QCOMPARE(window->Box()->size(),
             QSize(platform::TwipsToPixels(
                       platform::PixelsToTwips(outer.width()) - 10),
                   platform::TwipsToPixels(
                       platform::PixelsToTwips(outer.height()) - 650)));
  }

  // Restoring a maximised image window gives back its design size, its
  // top-left corner at the centre of the screen where the load put it, and
  // not a screen-sized window; a fixed border is fixed again.
  void restoreAfterMaximise_data() {
    // At 15 twips a pixel the designs are 369 x 200 and 379 x 237. The last column says whether
    // the window has to be pinned to that size again.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QSize>("design");
    QTest::addColumn<bool>("fixed");
    QTest::newRow("Satellite2") << int(ImageKind::kInfrared) << "sat_ir_us.gif"
                                << platform::TwipsSize(5535, 3000) << true;
    QTest::newRow("Satellite3") << int(ImageKind::kRadar) << "MDR.GIF"
                                << platform::TwipsSize(5685, 3555) << false;
    QTest::newRow("Satellite1") << int(ImageKind::kTopoRadar)
                                << "MDRTOPO.GIF"
                                << platform::TwipsSize(5535, 3000) << false;
  }
  void restoreAfterMaximise() {
    QFETCH(int, kind);
    QFETCH(QString, fixture);
    QFETCH(QSize, design);
    QFETCH(bool, fixed);
    const auto image_kind = static_cast<ImageKind>(kind);
    Scratch s;
    s.script = {1, "Y", fixture, {}};
    ImagesFeature feature(s.ctx);
    ShowWindowOf(feature, image_kind);
    ImageWindow* window = feature.Window(image_kind);
    QVERIFY(window);
    QVERIFY(window->isMaximized());
    // The fixed limits have to give way while the window is maximised and return here; events are
    // run so that the new size and position have taken effect before they are read.
    window->showNormal();
    QCoreApplication::processEvents();
    const QRect screen = window->screen()->geometry();
    QCOMPARE(window->size(), design);
    // The corner, not the window's middle, sits at the screen's centre: on a screen 800 pixels
    // wide, 12000 / 2 = 6000 twips puts the left edge at 400.
    QCOMPARE(window->pos(),
             platform::TwipsPoint(platform::PixelsToTwips(screen.width()) / 2,
                                  platform::PixelsToTwips(screen.height()) / 2));
    // The infrared window's fixed border holds again.
    QCOMPARE(window->minimumSize() == design && window->maximumSize() == design,
             fixed);
  }

  // The refresh cycle's fetch neither opens a closed window nor changes an
  // open one.
  void wallpaperFetchTouchesNoWindow() {
    Scratch s;
    ImagesFeature feature(s.ctx);
    // This session flag marks a fetch as part of the refresh cycle; with it set, the download runs
    // and the file is kept, but no window is touched.
    s.session.AutoWallpaperPass = "Y";
    s.script = {1, "Y", QStringLiteral("MDRTOPO.GIF"), {}};
    feature.FetchTopoRadarImage();
    QCOMPARE(s.session.DownloadedFile, std::string("MDRTOPO.GIF"));
    QVERIFY(s.WorkFileExists("MDRTOPO.GIF"));
    QVERIFY(!feature.Window(ImageKind::kTopoRadar));
    QCOMPARE(s.actions.minimizes, 0);

    // The flag has to be cleared first, as the next step needs an ordinary opening from the menu.
    s.session.AutoWallpaperPass.clear();
    s.script = {1, "Y", QStringLiteral("MDR.GIF"), {}};
    feature.ShowRadarWindow();
    ImageWindow* window = feature.Window(ImageKind::kRadar);
    const QString caption = window->windowTitle();
    s.session.AutoWallpaperPass = "Y";
    // A different picture is served than the one on show, for a fetch that must leave the open
    // window's caption as it was.
    s.script = {1, "Y", QStringLiteral("MDRTOPO.GIF"), {}};
    feature.FetchRadarImage();
    QCOMPARE(window->windowTitle(), caption);
    // The 1 comes from ShowRadarWindow(); the fetch after it added nothing.
    QCOMPARE(s.actions.minimizes, 1);
  }

  // Goes from opening the window through picking a cam to closing it. Unlike the image windows,
  // this one minimises the main window only when a cam is picked.
  void camMenuItem() {
    Scratch s;
    ImagesFeature feature(s.ctx);
    feature.ShowWeatherCams();
    WeatherCamWindow* window = feature.CamWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    feature.ShowWeatherCams();
    QCOMPARE(feature.CamWindow(), window);
    QCOMPARE(s.actions.minimizes, 0);

    s.script = {2, "Y", QStringLiteral("calgary"), {}};
    QComboBox* list = window->CamList();
    // The row is looked up by its text, so the test does not depend on the place's position in the
    // list.
    const int row = list->findText(
        QStringLiteral("Canada - Alberta - Calgary (Calgary River Valley)"));
    list->setCurrentIndex(row);
    // setCurrentIndex() does not emit activated(), which stands for a choice by the user, so the
    // signal is sent by hand to start the download.
    emit list->activated(row);
    QCOMPARE(window->windowTitle(),
             QStringLiteral("Weather Cam - Calgary, Canada (Calgary River Valley)"));
    QCOMPARE(Child<QLabel>(window, "lblDescription")->text(),
             QStringLiteral(
                 "Facing North over the centre Street Bridge from the TELUS tower"));
    // A screen reader hears the description itself.
    QCOMPARE(Child<QLabel>(window, "lblDescription")->accessibleName(),
             QStringLiteral("Description: Facing North over the centre Street "
                            "Bridge from the TELUS tower"));
    // Once a picture is shown, the list and its caption make way for it, so a window serves for
    // one pick.
    QVERIFY(list->isHidden());
    QVERIFY(Child<QLabel>(window, "lblInstructions")->isHidden());
    QCOMPARE(window->Box()->Picture().size(), QSize(240, 180));
    // At (0, 0), as wide as the window, still 3615 twips high.
    QCOMPARE(window->Box()->geometry(),
             QRect(0, 0,
                   platform::TwipsToPixels(platform::PixelsToTwips(
                       window->frameGeometry().width())),
                   platform::TwipsToPixels(3615)));
    QCOMPARE(s.actions.minimizes, 1);

    window->close();
    QCOMPARE(s.actions.restores, 1);
    Settle();
    QVERIFY(!feature.CamWindow());
  }

  // The failure path closes the cam window, which brings the main window
  // back.
  void camFailureClosesTheWindow() {
    Scratch s;
    // The download itself succeeds with "Y", but the bytes cannot be read as a picture, so the
    // failure comes from loading the file and not from the wait.
    s.script = {1, "Y", {}, QByteArray("not a picture")};
    ImagesFeature feature(s.ctx);
    feature.ShowWeatherCams();
    QComboBox* list = feature.CamWindow()->CamList();
    list->setCurrentIndex(3);
    // The window closes itself inside this call. Its deletion is deferred, so `list` stays valid
    // until Settle() runs and must not be used afterwards.
    emit list->activated(3);
    QCOMPARE(s.actions.restores, 1);
    Settle();
    QVERIFY(!feature.CamWindow());
  }

  // What a screen reader hears of a picture: its subject and the time it
  // came on the clock of the place where it is shown, or that none is.
  void pictureDescription_data() {
    // The clock is read in the zone that the time carries, with that zone's short name behind it.
    // 15:50 in Chicago is 3:50 PM CST in January, whereas July gives CDT.
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QDateTime>("arrived");
    QTest::addColumn<QString>("heard");
    const QTimeZone chicago("America/Chicago");
    QTest::newRow("afternoon, winter")
        << "US infrared satellite image"
        << QDateTime(QDate(2024, 1, 15), QTime(15, 50), chicago)
        << "US infrared satellite image, 3:50 PM CST";
    QTest::newRow("morning, summer")
        << "US radar image"
        << QDateTime(QDate(2024, 7, 4), QTime(9, 5), chicago)
        << "US radar image, 9:05 AM CDT";
    // On the 12-hour clock, hour 0 is written as 12 AM and hour 12 as 12 PM; this row and the next
    // cover the two.
    QTest::newRow("midnight, UTC")
        << "US radar image"
        << QDateTime(QDate(2024, 7, 4), QTime(0, 0), QTimeZone::utc())
        << "US radar image, 12:00 AM UTC";
    QTest::newRow("noon") << "Weather cam picture of Utah - Alta"
                          << QDateTime(QDate(2024, 3, 1), QTime(12, 0),
                                       QTimeZone("America/Denver"))
                          << "Weather cam picture of Utah - Alta, 12:00 PM MST";
    // An invalid time stands for "no picture yet" and turns the clock part into "none shown".
    QTest::newRow("none") << "US radar image" << QDateTime()
                          << "US radar image, none shown";
  }
  void pictureDescription() {
    QFETCH(QString, subject);
    QFETCH(QDateTime, arrived);
    QFETCH(QString, heard);
    QCOMPARE(PictureDescription(subject, arrived), heard);
  }

  // The box is an image named by its subject; its description follows
  // its picture, and the image windows and the cam window carry it too.
  void picturesAreDescribed() {
    // Starts with a lone box, then checks that both kinds of window pass on the description of the
    // box they hold.
    ImageBox box;
    box.SetSubject(QStringLiteral("US radar image"));
    QCOMPARE(box.accessibleName(), QStringLiteral("US radar image"));
    QCOMPARE(box.accessibleDescription(),
             QStringLiteral("US radar image, none shown"));
    QAccessibleInterface* image = QAccessible::queryAccessibleInterface(&box);
    // The role makes a screen reader announce the box as an image instead of a plain widget.
    QCOMPARE(image->role(), QAccessible::Graphic);
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QDateTime arrived(QDate(2024, 1, 15), QTime(15, 50),
                            QTimeZone("America/Chicago"));
    box.SetPicture(picture, arrived);
    QCOMPARE(box.accessibleDescription(),
             QStringLiteral("US radar image, 3:50 PM CST"));
    // A null picture outweighs the valid time handed in with it: the description returns to "none
    // shown".
    box.SetPicture(QImage(), arrived);
    QCOMPARE(box.accessibleDescription(),
             QStringLiteral("US radar image, none shown"));

    // The windows' SetPicture() is given no time and uses the moment of the call, so only the form
    // can be checked, such as ", 3:50 PM", and not the value.
    const QRegularExpression now(QStringLiteral(", \\d{1,2}:\\d{2} [AP]M"));
    ImageWindow infrared(ImageKind::kInfrared, {});
    QCOMPARE(infrared.accessibleDescription(),
             QStringLiteral("US infrared satellite image, none shown"));
    infrared.SetPicture(picture);
    QVERIFY2(infrared.accessibleDescription().startsWith(
                 QStringLiteral("US infrared satellite image, ")) &&
                 now.match(infrared.accessibleDescription()).hasMatch(),
             qPrintable(infrared.accessibleDescription()));
    QCOMPARE(infrared.Box()->accessibleDescription(),
             infrared.accessibleDescription());
    ImageWindow topo(ImageKind::kTopoRadar, {});
    QCOMPARE(topo.accessibleDescription(),
             QStringLiteral("US radar image with topography, none shown"));

    WeatherCamWindow cams({}, {});
    // Before a cam is chosen there is no place to name, so the subject is the general one.
    QCOMPARE(cams.accessibleDescription(),
             QStringLiteral("Weather cam picture, none shown"));
    // Row 24 is Utah - Alta, as camWindowDesign checks. Setting the row without activated() starts
    // no download, yet the next picture takes its subject from it.
    cams.CamList()->setCurrentIndex(24);
    cams.SetPicture(picture);
    QVERIFY2(cams.accessibleDescription().startsWith(
                 QStringLiteral("Weather cam picture of Utah - Alta, ")),
             qPrintable(cams.accessibleDescription()));
  }

  // Both kinds of window are frames named by their captions.
  void windowsAreFrames() {
    ImageWindow radar(ImageKind::kRadar, {});
    WeatherCamWindow cams({}, {});
    // The list is spelled out as QWidget* because the two windows have different types, from which
    // no common element type would be deduced.
    for (QWidget* window : std::initializer_list<QWidget*>{&radar, &cams}) {
      QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(window);
      QCOMPARE(frame->role(), QAccessible::Window);
      QCOMPARE(frame->text(QAccessible::Name), window->windowTitle());
    }
    // Changing the caption later has to change the accessible name as well, so the name cannot be
    // a copy made when the window was built.
    radar.SetCaption("Zephlow - Radar Image");
    QCOMPARE(QAccessible::queryAccessibleInterface(&radar)->text(
                 QAccessible::Name),
             QStringLiteral("Zephlow - Radar Image"));
    // The cam list is named by its caption, which labels it.
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(cams.CamList());
    QCOMPARE(list->text(QAccessible::Name),
             QStringLiteral(
                 "Please select from the following locations: (more to come)"));
    QCOMPARE(list->text(QAccessible::Value),
             QStringLiteral("Click the down arrow ->"));
    // One related object under Label: the name reaches the list through its connection to the
    // caption label, not just through a text of the same wording.
    QCOMPARE(list->relations(QAccessible::Label).size(), 1);
  }
};

}  // namespace

// Expects the application object to exist already, since the tests create widgets. The result is
// QTest's exit value, 0 when every test passed and the number of failures otherwise.
int RunWindowTests(int argc, char** argv) {
  WindowTest test;
  return QTest::qExec(&test, argc, argv);
}

}  // namespace zephlow::images::testing

#include "windows_test.moc"
