// Form1 as laid out: names, captions, places and sizes from the design's
// twips, colours and fonts, the menu tree, the status bar, and the two view
// interfaces it offers the features.
#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "platform/private_profile.h"
#include "settings/hosts.h"
#include "settings/keys.h"
#include "shell/form1.h"
#include "shell_test_suites.h"

using zephlow::conditions::Field;
using zephlow::shell::Form1;

namespace {

// 15 twips a pixel at 96 DPI (checked in initTestCase).
int Px(int twips) { return qRound(twips / 15.0); }

// The names come back in the order of the actions, so comparing the result with an expected list
// checks order and count as well as membership. An action without an object name would show up as
// an empty string.
QStringList ActionNames(const QList<QAction*>& actions) {
  QStringList names;
  for (const QAction* action : actions) names << action->objectName();
  return names;
}

}  // namespace

// Qt Test runs the private slots as tests and feeds each X() from the rows of its X_data(). Every
// row gets a Form1 of its own, so a test may change texts, item visibility or widths without
// putting them back.
class Form1LayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before all the tests; a skip here skips the whole class, not just one test.
  void initTestCase();
  void init();
  void cleanup();

  void window();
  void labelGeometry_data();
  void labelGeometry();
  void captionLabels_data();
  void captionLabels();
  void valueLabels_data();
  void valueLabels();
  void observationLabel();
  void startUpWidths();
  void minimizeButton();
  void statusBar();
  void hiddenParts();
  void menuBarOrder();
  void menuItems_data();
  void menuItems();
  void menuOrder_data();
  void menuOrder();
  void getStatsDesignState();
  void hiddenGetStatsItemsLeaveTheMenu();
  void menuTitlesAreHeardWithoutBlanks();
  void commandsCarryTheirItem_data();
  void commandsCarryTheirItem();
  void labelShowsFirstLine_data();
  void labelShowsFirstLine();
  void screenReaderHearsValues_data();
  void screenReaderHearsValues();
  void screenReaderHearsStatusLine();
  void creditFollowsTheConditionsHost_data();
  void creditFollowsTheConditionsHost();
  void presetMenuView();
  void caption();

 private:
  // Searches the form's whole object tree for a child with both this type and this name, and gives
  // null if there is none. The type matters, because a menu and its menu action carry the same
  // name: "mnuWarnings" is looked up as a QAction, "mnuHelp" as a QMenu.
  template <typename T>
  T* Find(const char* name) const {
    return form_->findChild<T*>(QString::fromLatin1(name));
  }
  // Owned by the fixture: made in init(), deleted in cleanup(), null in between. Pointers got from
  // Find() die with it.
  Form1* form_ = nullptr;
};

// An inch is 1440 twips, so at 96 pixels an inch a pixel is 1440 / 96 = 15 twips, the divisor in
// Px(). At another density the expected geometry would be wrong although the form was laid out
// correctly.
void Form1LayoutTest::initTestCase() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  QVERIFY(screen != nullptr);
  if (screen->logicalDotsPerInchX() != 96) {
    QSKIP("the twips figures below assume 96 DPI");
  }
}

// The form is built but not shown. A test that needs real layout has to show it first, as
// statusBar() does.
void Form1LayoutTest::init() {
  form_ = new Form1(Form1::NewPichookId(), [] { return true; });
}

// Qt Test calls this after a failed row too, so a check that returns early from a test does not
// leak the form.
void Form1LayoutTest::cleanup() {
  delete form_;
  form_ = nullptr;
}

// The width here is the one before ApplyStartUpWidths(): 4830 twips, or 322 pixels.
// startUpWidths() checks the 330 pixels that follow.
void Form1LayoutTest::window() {
  QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
  QCOMPARE(form_->windowTitle(), QStringLiteral("Zephlow"));
  const Qt::WindowFlags flags = form_->windowFlags();
  QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
  // Fixed border: cannot be resized.
  QCOMPARE(form_->minimumSize(), form_->maximumSize());
  // A palette colour alone paints nothing on a plain widget. The black background needs the
  // auto-fill flag checked next as well.
  QCOMPARE(form_->centralWidget()->palette().color(QPalette::Window),
           QColor(Qt::black));
  QVERIFY(form_->centralWidget()->autoFillBackground());
  // Design width before start-up.
  QCOMPARE(form_->width(), Px(4830));
}

// The figures are twips, and labelGeometry() turns them into pixels. The row's name is the label's
// object name, so a failure names the label.
void Form1LayoutTest::labelGeometry_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("left");
  QTest::addColumn<int>("top");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("height");
  struct Row {
    const char* name;
    int left, top, width, height;
  };
  // lblConditions is 5730 twips wide, more than the form's own 4830, so at design it runs past the
  // right edge. ApplyStartUpWidths() later cuts it to the width of the form.
  const Row rows[] = {
      {"lblConditions", 0, 0, 5730, 285},
      {"lblSky1", 360, 495, 1410, 250},
      {"lblSky2", 1755, 495, 2600, 250},
      {"lblTemp1", 360, 800, 1410, 250},
      {"lblTemp2", 1755, 800, 1725, 250},
      {"lblHumid1", 360, 1095, 1410, 250},
      {"lblHumid2", 1755, 1095, 1590, 250},
      {"lblPress1", 360, 1390, 1410, 250},
      {"lblPress2", 1755, 1390, 1455, 250},
      {"lblWind1", 360, 1695, 885, 255},
      {"lblWind2", 1260, 1695, 1545, 255},
      {"lblVisible1", 360, 1995, 885, 255},
      {"lblVisible2", 1260, 1995, 1545, 255},
      {"Label1", 3700, 1125, 1000, 255},
      {"lblWindChill", 3700, 1395, 1000, 255},
      {"Label2", 3700, 1710, 1000, 255},
      {"lblHeatIndex", 3700, 1980, 1000, 255},
      {"lblSunrise1", 360, 2610, 1050, 250},
      {"lblSunrise2", 1395, 2610, 2085, 250},
      {"lblSunset1", 360, 2910, 1050, 250},
      {"lblSunset2", 1395, 2910, 2085, 250},
      {"lblMoonrise1", 360, 3210, 1050, 250},
      {"lblMoonrise2", 1395, 3210, 2085, 250},
      {"lblMoonset1", 360, 3510, 1050, 250},
      {"lblMoonset2", 1395, 3510, 2085, 250},
  };
  for (const Row& row : rows) {
    QTest::newRow(row.name) << QString::fromLatin1(row.name) << row.left
                            << row.top << row.width << row.height;
  }
}

// Geometry is relative to the parent, so the figures hold only for direct children of the central
// widget; hence the parent is checked first.
void Form1LayoutTest::labelGeometry() {
  QFETCH(QString, name);
  QFETCH(int, left);
  QFETCH(int, top);
  QFETCH(int, width);
  QFETCH(int, height);
  const auto* label = form_->findChild<QLabel*>(name);
  QVERIFY2(label != nullptr, qPrintable(name));
  QCOMPARE(label->parentWidget(), form_->centralWidget());
  // Each of the four figures is rounded by itself, not the far edges. For lblPress2 the top 1390
  // gives 93 and the height 250 gives 17, so the label ends at 110, while rounding its lower edge,
  // 1640, would give 109.
  QCOMPARE(label->geometry(), QRect(Px(left), Px(top), Px(width), Px(height)));
  QCOMPARE(label->font().pointSizeF(), 9.75);
  QVERIFY(!label->wordWrap());
}

void Form1LayoutTest::captionLabels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("text");
  QTest::newRow("sky") << "lblSky1" << "Sky Conditions:";
  QTest::newRow("temperature") << "lblTemp1" << "Temperature:";
  QTest::newRow("humidity") << "lblHumid1" << "Humidity:";
  QTest::newRow("pressure") << "lblPress1" << "Pressure:";
  QTest::newRow("wind") << "lblWind1" << "Wind:";
  QTest::newRow("visibility") << "lblVisible1" << "Visibility:";
  QTest::newRow("wind chill") << "Label1" << "Wind Chill";
  QTest::newRow("heat index") << "Label2" << "Heat Index";
  QTest::newRow("sunrise") << "lblSunrise1" << "Sunrise:";
  QTest::newRow("sunset") << "lblSunset1" << "Sunset:";
  QTest::newRow("moonrise") << "lblMoonrise1" << "Moonrise:";
  QTest::newRow("moonset") << "lblMoonset1" << "Moonset:";
}

// The captions are fixed texts with their colon, except "Wind Chill" and "Heat Index", which have
// none. Regular weight sets them apart from the bold observation line.
void Form1LayoutTest::captionLabels() {
  QFETCH(QString, name);
  QFETCH(QString, text);
  const auto* label = form_->findChild<QLabel*>(name);
  QVERIFY(label != nullptr);
  QCOMPARE(label->text(), text);
  QVERIFY(!label->font().bold());
}

// The accessible name of an empty value is its caption without the colon. Once a value is set it
// is added behind, as screenReaderHearsValues() checks.
void Form1LayoutTest::valueLabels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("accessible");
  QTest::newRow("sky") << "lblSky2" << "Sky Conditions";
  QTest::newRow("temperature") << "lblTemp2" << "Temperature";
  QTest::newRow("humidity") << "lblHumid2" << "Humidity";
  QTest::newRow("pressure") << "lblPress2" << "Pressure";
  QTest::newRow("wind") << "lblWind2" << "Wind";
  QTest::newRow("visibility") << "lblVisible2" << "Visibility";
  QTest::newRow("wind chill") << "lblWindChill" << "Wind Chill";
  QTest::newRow("heat index") << "lblHeatIndex" << "Heat Index";
  QTest::newRow("sunrise") << "lblSunrise2" << "Sunrise";
  QTest::newRow("sunset") << "lblSunset2" << "Sunset";
  QTest::newRow("moonrise") << "lblMoonrise2" << "Moonrise";
  QTest::newRow("moonset") << "lblMoonset2" << "Moonset";
}

// These are the labels as built, before any SetLabelText(): no text, but already named, coloured
// and centred.
void Form1LayoutTest::valueLabels() {
  QFETCH(QString, name);
  QFETCH(QString, accessible);
  const auto* label = form_->findChild<QLabel*>(name);
  QVERIFY(label != nullptr);
  QCOMPARE(label->text(), QString());
  QCOMPARE(label->accessibleName(), accessible);
  QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 64, 0));
  QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 255, 0));
  // Without this flag the dark green would stay in the palette and the black of the central widget
  // would show through.
  QVERIFY(label->autoFillBackground());
  QCOMPARE(label->alignment(), Qt::AlignCenter);
}

void Form1LayoutTest::observationLabel() {
  const auto* label = Find<QLabel>("lblConditions");
  QVERIFY(label != nullptr);
  QVERIFY(label->font().bold());
  QCOMPARE(label->accessibleName(), QStringLiteral("Observation"));
  QCOMPARE(label->palette().color(QPalette::Window), QColor(0, 128, 128));
  QCOMPARE(label->palette().color(QPalette::WindowText),
           QColor(255, 255, 192));
  QCOMPARE(label->alignment(), Qt::AlignCenter);
}

// Start-up does three things at once: it widens the form from 322 to 330 pixels, fits the
// observation line to it, and empties the wind chill and heat index.
void Form1LayoutTest::startUpWidths() {
  // Both labels are empty in a new form, so they get a text first. Otherwise the checks that
  // start-up clears them would pass even if it did nothing.
  form_->SetLabelText(Field::lblWindChill, "31");
  form_->SetLabelText(Field::lblHeatIndex, "95");
  form_->ApplyStartUpWidths();
  QCOMPARE(form_->width(), Px(4950));
  QCOMPARE(form_->centralWidget()->width(), Px(4950));
  QCOMPARE(Find<QLabel>("lblConditions")->width(), Px(4950));
  QCOMPARE(form_->LabelText(Field::lblWindChill), std::string());
  QCOMPARE(form_->LabelText(Field::lblHeatIndex), std::string());
  // Minimum and maximum must move together with the new width. If one kept its old value, the
  // border would no longer be fixed, or the width would be held back.
  QCOMPARE(form_->minimumSize(), form_->maximumSize());
  // The whole menu bar still fits on one line.
  QCOMPARE(form_->menuBar()->heightForWidth(form_->width()),
           form_->menuBar()->sizeHint().height());
}

// In pixels the button is at 243, 261 and measures 70 by 25, so its right edge, 313, stays inside
// even the narrower design width of 322.
void Form1LayoutTest::minimizeButton() {
  const auto* button = Find<QPushButton>("cmdMinimize");
  QVERIFY(button != nullptr);
  QCOMPARE(button->text(), QStringLiteral("&Minimize"));
  QCOMPARE(button->geometry(),
           QRect(Px(3645), Px(3915), Px(1050), Px(375)));
  QCOMPARE(button->font().pointSizeF(), 9.75);
  // Qt reports this shape for a cursor made from a picture. The check tells that the button has
  // its own cursor, not which picture it shows.
  QCOMPARE(button->cursor().shape(), Qt::BitmapCursor);
  // The button lies wholly inside the client area, above the status bar.
  QVERIFY(form_->centralWidget()->rect().contains(button->geometry()));
}

// The panels' limits are checked on the form as built, their real widths only once it is shown. In
// pixels the limits are 96 to 167 for panel 1 and 96 to 135 for panel 2.
void Form1LayoutTest::statusBar() {
  const QStatusBar* bar = form_->statusBar();
  QCOMPARE(bar->objectName(), QStringLiteral("StatusBar1"));
  QCOMPARE(bar->height(), Px(285));
  const auto* panel1 = bar->findChild<QLabel*>(QStringLiteral("Panel1"));
  const auto* panel2 = bar->findChild<QLabel*>(QStringLiteral("Panel2"));
  QVERIFY(panel1 != nullptr);
  QVERIFY(panel2 != nullptr);
  QCOMPARE(panel1->text(), QStringLiteral("Thank you for using Zephlow..."));
  // The text of panel 2 depends on the configured conditions host, so here it need only be there.
  // creditFollowsTheConditionsHost() checks the wording.
  QVERIFY(!panel2->text().isEmpty());
  QCOMPARE(panel1->toolTip(), QStringLiteral("Cool, huh?"));
  QCOMPARE(panel2->toolTip(), QStringLiteral("Cool, eh?"));
  QCOMPARE(panel1->maximumWidth(), Px(2505));
  QCOMPARE(panel2->maximumWidth(), Px(2025));
  QCOMPARE(panel1->minimumWidth(), Px(1440));
  QCOMPARE(panel2->minimumWidth(), Px(1440));
  // The start-up width has to be set before the form is shown and measured. Both panels at their
  // maximum take 167 + 135 = 302 pixels, which the 330 of the widened form can hold.
  form_->ApplyStartUpWidths();
  form_->show();
  // Until the window is exposed the layout may not have run, and the panel widths read below would
  // mean nothing.
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  QCOMPARE(panel1->width(), Px(2505));
  QCOMPARE(panel2->width(), Px(2025));
  // Panel 2 starts after panel 1, left to right.
  QVERIFY(panel2->x() >= panel1->x() + panel1->width());

  // As with the value labels, the panel shows the first line only, while StatusLine() gives back
  // the whole text with its line break.
  form_->SetStatusLine("Retrieving data...\nsecond line");
  QCOMPARE(panel1->text(), QStringLiteral("Retrieving data..."));
  QCOMPARE(form_->StatusLine(), std::string("Retrieving data...\nsecond line"));
}

// The parts of the form that work without being seen: a hidden child widget with its id, and a
// timer.
void Form1LayoutTest::hiddenParts() {
  const auto* pichook = Find<QWidget>("pichook");
  QVERIFY(pichook != nullptr);
  // isHidden() and not !isVisible(): the form itself is not shown here, so no child is visible and
  // that check would prove nothing.
  QVERIFY(pichook->isHidden());
  QVERIFY(form_->PichookId() != 0);
  // Ids must differ from form to form, so a fresh one may not equal the one this form was given in
  // init().
  QVERIFY(Form1::NewPichookId() != form_->PichookId());

  const auto* timer = Find<QTimer>("Timer1");
  QVERIFY(timer != nullptr);
  // In milliseconds, so once a minute. The timer already runs when the constructor returns;
  // nothing else has to start it.
  QCOMPARE(timer->interval(), 60000);
  QVERIFY(timer->isActive());
}

// The actions in the bar are the menus' own actions and carry the menus' names, which is why
// ActionNames() can compare them with menu names.
void Form1LayoutTest::menuBarOrder() {
  const QStringList expected = {"mnuOptions",    "mnuGetStats", "mnuSatellites",
                                "mnuForecast",   "mnuWarnings", "mnuHelp"};
  QCOMPARE(ActionNames(form_->menuBar()->actions()), expected);
  const auto* help = Find<QMenu>("mnuHelp");
  QVERIFY(help != nullptr);
  // Help is a title without items. It stands in the bar disabled, so it cannot open an empty menu.
  QVERIFY(!help->menuAction()->isEnabled());
  QVERIFY(help->actions().isEmpty());
  // The tray menu never shows in the bar.
  QVERIFY(!form_->menuBar()->actions().contains(
      form_->TrayMenu()->menuAction()));
}

// Captions are compared in full, with the "&" that marks the access key, the dots, and the blank
// at the end of "&Warnings ". Items of the tray menu, such as mnuRestore, have no access key.
void Form1LayoutTest::menuItems_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("caption");
  QTest::newRow("Options") << "mnuOptions" << "&Options";
  QTest::newRow("Choose Location") << "mnuLocation" << "&Choose Location...";
  QTest::newRow("Preferences") << "mnuPref" << "&Preferences";
  QTest::newRow("About") << "mnuAbout" << "&About...";
  QTest::newRow("Minimize to tray") << "mnuminimize" << "&Minimize to tray";
  QTest::newRow("PopupMenu") << "mnuBar" << "PopupMenu";
  QTest::newRow("About Zephlow") << "mnuAbouti" << "About Zephlow...";
  QTest::newRow("Restore Window") << "mnuRestore" << "Restore Window";
  QTest::newRow("Exit") << "mnuMain" << "Exit";
  QTest::newRow("Get Stats") << "mnuGetStats" << "&Get Stats";
  QTest::newRow("Clear all locations") << "mnuClearLocations"
                                       << "Clear all locations";
  QTest::newRow("Images") << "mnuSatellites" << "&Images";
  QTest::newRow("Infrared") << "mnuInfrared" << "US &Infrared Satellite Image";
  QTest::newRow("Radar") << "mnuUSRadar" << "US &Radar Image";
  QTest::newRow("Topography") << "mnuTAMUradar" << "US Radar with &Topography";
  QTest::newRow("Weather Cams") << "mnuWeatherCam" << "&Weather Cams...";
  QTest::newRow("Forecast") << "mnuForecast" << "&Forecast";
  QTest::newRow("HTML") << "mnuForecastHtml" << "&HTML version";
  QTest::newRow("TEXT") << "mnuForecastText" << "&TEXT version";
  QTest::newRow("Days Ahead") << "mnuDaysAhead" << "&Days Ahead...";
  QTest::newRow("Warnings") << "mnuWarnings" << "&Warnings ";
  QTest::newRow("Help") << "mnuHelp" << "&Help";
}

void Form1LayoutTest::menuItems() {
  QFETCH(QString, name);
  QFETCH(QString, caption);
  const QList<QAction*> found = form_->findChildren<QAction*>(name);
  // Checked before first() is called below, which must not be used on an empty list.
  QVERIFY2(!found.isEmpty(), qPrintable(name));
  QCOMPARE(found.first()->text(), caption);
}

// Separators are listed too, by their own object names, so one that is moved or dropped fails the
// row like any other item.
void Form1LayoutTest::menuOrder_data() {
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QStringList>("items");
  QTest::newRow("Options") << "mnuOptions"
                           << QStringList{"mnuLocation", "mnuPref", "mnusepar1",
                                          "mnuAbout", "mnuminimize"};
  QTest::newRow("PopupMenu") << "mnuBar"
                             << QStringList{"mnuAbouti", "mnuRestore", "mnuMain"};
  // Items 1 to 20 are hidden at design: they stand outside the menu until
  // shown (getStatsDesignState, hiddenGetStatsItemsLeaveTheMenu).
  QTest::newRow("Get Stats")
      << "mnuGetStats"
      << QStringList{"mnuViewstats", "mnuSepStats", "mnuClearLocations"};
  QTest::newRow("Images") << "mnuSatellites"
                          << QStringList{"mnuInfrared", "mnuUSRadar",
                                         "mnuTAMUradar", "mnuWeatherCam"};
  QTest::newRow("Forecast") << "mnuForecast"
                            << QStringList{"mnuForecastHtml", "mnuForecastText",
                                           "mnuSepDays", "mnuDaysAhead"};
}

void Form1LayoutTest::menuOrder() {
  QFETCH(QString, menu);
  QFETCH(QStringList, items);
  const auto* found = form_->findChild<QMenu*>(menu);
  QVERIFY(found != nullptr);
  QCOMPARE(ActionNames(found->actions()), items);
}

// Get Stats has 21 items, 0 to 20. Item 0 holds the place for an empty list and is the only one
// shown; the others have neither text nor visibility. An action's visibility is its own flag, so
// the form need not be shown for this.
void Form1LayoutTest::getStatsDesignState() {
  QCOMPARE(form_->ViewstatsItem(0)->text(), QStringLiteral("(none selected)"));
  QVERIFY(form_->ViewstatsItem(0)->isVisible());
  for (int i = 1; i <= 20; ++i) {
    QCOMPARE(form_->ViewstatsItem(i)->text(), QString());
    QVERIFY2(!form_->ViewstatsItem(i)->isVisible(), qPrintable(QString::number(i)));
  }
  QVERIFY(Find<QAction>("mnuSepStats")->isSeparator());
  QVERIFY(Find<QAction>("mnusepar1")->isSeparator());
  QVERIFY(Find<QAction>("mnuSepDays")->isSeparator());
}

// The menu, and so a screen reader's list of its items, holds the shown
// Get Stats items only, in their order, however they were shown.
void Form1LayoutTest::hiddenGetStatsItemsLeaveTheMenu() {
  auto* stats = Find<QMenu>("mnuGetStats");
  // The Get Stats items share the object name "mnuViewstats" and differ by their "index" property,
  // so they are listed by number and the rest by name.
  const auto standing = [stats] {
    QStringList items;
    for (QAction* action : stats->actions()) {
      items << (action->objectName() == QLatin1String("mnuViewstats")
                    ? QString::number(action->property("index").toInt())
                    : action->objectName());
    }
    return items;
  };
  // Reads the same menu through the accessibility interface, as a screen reader would. A separator
  // counts as a child there and is heard as an empty name.
  const auto heard = [stats] {
    QStringList names;
    QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(stats);
    for (int i = 0; i < menu->childCount(); ++i) {
      names << menu->child(i)->text(QAccessible::Name);
    }
    return names;
  };
  QCOMPARE(standing(),
           (QStringList{"0", "mnuSepStats", "mnuClearLocations"}));
  QCOMPARE(heard(),
           (QStringList{"(none selected)", "", "Clear all locations"}));

  // Works through the interface the locations feature gets, so the test covers the calls that
  // feature can make.
  zephlow::locations::PresetMenuView& menu = *form_;
  // Deliberately out of order: item 3 comes last and must land between 2 and 5, not at the end. A
  // menu that simply appended what is shown would list 5, 2, 20, 3.
  for (const int index : {5, 2, 20, 3}) {
    menu.SetCaption(index, "Place " + std::to_string(index));
    menu.SetItemVisible(index, true);
  }
  menu.SetItemVisible(3, true);  // shown twice, standing once
  QCOMPARE(standing(), (QStringList{"0", "2", "3", "5", "20", "mnuSepStats",
                                    "mnuClearLocations"}));
  QCOMPARE(heard(), (QStringList{"(none selected)", "Place 2", "Place 3",
                                 "Place 5", "Place 20", "",
                                 "Clear all locations"}));

  // Takes out one item from the middle and the first one. The neighbours must close up and keep
  // their order.
  menu.SetItemVisible(3, false);
  menu.SetItemVisible(0, false);
  QCOMPARE(standing(),
           (QStringList{"2", "5", "20", "mnuSepStats", "mnuClearLocations"}));
  QVERIFY(!menu.ItemVisible(3));
  QVERIFY(!form_->ViewstatsItem(0)->isVisible());
  // Item 0 must return to the top, in front of item 2, although it is shown after the others.
  menu.SetItemVisible(0, true);
  QCOMPARE(standing().first(), QStringLiteral("0"));
}

// The titles keep their captions ("&Warnings " with its blank) and are
// heard by their names alone.
void Form1LayoutTest::menuTitlesAreHeardWithoutBlanks() {
  // The bar's children are the six titles. Index, parent and role are checked for each, since a
  // screen reader uses them to find its way from a title to the bar and back.
  QAccessibleInterface* bar =
      QAccessible::queryAccessibleInterface(form_->menuBar());
  QVERIFY(bar != nullptr);
  QStringList names;
  for (int i = 0; i < bar->childCount(); ++i) {
    names << bar->child(i)->text(QAccessible::Name);
    // indexOfChild() must undo child(). If the two disagreed, a reader could announce the wrong
    // position for a title.
    QCOMPARE(bar->indexOfChild(bar->child(i)), i);
    QCOMPARE(bar->child(i)->parent(), bar);
    QCOMPARE(bar->child(i)->role(), QAccessible::MenuItem);
  }
  QCOMPARE(names, (QStringList{"Options", "Get Stats", "Images", "Forecast",
                               "Warnings", "Help"}));
  auto* warnings = Find<QAction>("mnuWarnings");
  QCOMPARE(warnings->text(), QStringLiteral("&Warnings "));

  // Its press is the title's command; its place is the title's.
  QAccessibleInterface* title = QAccessible::queryAccessibleInterface(warnings);
  // The spy must be connected before the press, or the signal would be missed.
  QSignalSpy chosen(form_, &Form1::CommandChosen);
  title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QCOMPARE(chosen.count(), 1);
  // Sizes only: the accessible rectangle is in screen coordinates, while actionGeometry() counts
  // from the menu bar's corner.
  QCOMPARE(title->rect().size(),
           form_->menuBar()->actionGeometry(warnings).size());
  // The shortcut follows from the "&W" in the caption. It is compared in native text because its
  // spelling depends on the platform.
  QCOMPARE(title->text(QAccessible::Accelerator),
           QKeySequence(Qt::ALT | Qt::Key_W).toString(QKeySequence::NativeText));
}

// The commands are stored as int, so the column needs no type registered for test data. The rows
// are a selection from the bar's menus and the tray menu.
void Form1LayoutTest::commandsCarryTheirItem_data() {
  using zephlow::shell::Form1Command;
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("command");
  QTest::newRow("mnuLocation") << "mnuLocation"
                               << int(Form1Command::kChooseLocation);
  QTest::newRow("mnuAbouti") << "mnuAbouti" << int(Form1Command::kAboutFromTray);
  QTest::newRow("mnuMain") << "mnuMain" << int(Form1Command::kExit);
  QTest::newRow("mnuTAMUradar") << "mnuTAMUradar"
                                << int(Form1Command::kTopoRadar);
  QTest::newRow("mnuWarnings") << "mnuWarnings" << int(Form1Command::kWarnings);
  QTest::newRow("mnuDaysAhead") << "mnuDaysAhead"
                                << int(Form1Command::kDaysAhead);
  QTest::newRow("mnuClearLocations") << "mnuClearLocations"
                                     << int(Form1Command::kClearLocations);
}

// One trigger must give exactly one CommandChosen. Its first argument is the command, its second
// the index of a Get Stats item.
void Form1LayoutTest::commandsCarryTheirItem() {
  QFETCH(QString, name);
  QFETCH(int, command);
  QSignalSpy spy(form_, &Form1::CommandChosen);
  form_->findChild<QAction*>(name)->trigger();
  QCOMPARE(spy.count(), 1);
  QCOMPARE(int(spy.at(0).at(0).value<zephlow::shell::Form1Command>()),
           command);

  // Each Get Stats item reports its own index.
  spy.clear();
  // Item 13 is hidden and outside the menu at this point, yet triggering it must still report 13.
  form_->ViewstatsItem(13)->trigger();
  QCOMPARE(spy.count(), 1);
  QCOMPARE(spy.at(0).at(1).toInt(), 13);
}

// The input is raw bytes because one row is not valid UTF-8. A lone CR, a lone LF and the pair all
// end the first line, and a break at the very start leaves nothing to show.
void Form1LayoutTest::labelShowsFirstLine_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("shown");
  QTest::newRow("one line") << QByteArray("Partly Cloudy") << "Partly Cloudy";
  QTest::newRow("CR LF") << QByteArray("29.92 in\r\nrising") << "29.92 in";
  QTest::newRow("LF") << QByteArray("6:42 AM\nSunset") << "6:42 AM";
  QTest::newRow("CR") << QByteArray("NW 5\rmph") << "NW 5";
  QTest::newRow("break first") << QByteArray("\n72") << "";
  // The same degree sign in two encodings: the single byte B0 is Latin-1, the pair C2 B0 is UTF-8.
  // Both must show as one U+00B0, so the label has to tell the encodings apart.
  QTest::newRow("latin-1 degree") << QByteArray("72\xb0 F") << "72\u00b0 F";
  QTest::newRow("utf-8 degree") << QByteArray("72\xc2\xb0 F") << "72\u00b0 F";
}

// What is shown and what is kept differ: "29.92 in\r\nrising" shows "29.92 in", but LabelText()
// returns every byte as written, including a Latin-1 degree sign.
void Form1LayoutTest::labelShowsFirstLine() {
  QFETCH(QByteArray, text);
  QFETCH(QString, shown);
  const std::string written = text.toStdString();
  form_->SetLabelText(Field::lblPress2, written);
  QCOMPARE(Find<QLabel>("lblPress2")->text(), shown);
  // The label keeps the whole text for the indices that read it back.
  QCOMPARE(form_->LabelText(Field::lblPress2), written);
}

// The heard name is caption, colon, first line: the "Humidity" after the break in the temperature
// row is left out. Wind chill gets its colon although its caption label has none.
void Form1LayoutTest::screenReaderHearsValues_data() {
  QTest::addColumn<int>("field");
  QTest::addColumn<QString>("value");
  QTest::addColumn<QString>("caption");  // the label that names it, if any
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("heard");
  QTest::newRow("temperature")
      << int(Field::lblTemp2) << "lblTemp2" << "lblTemp1"
      << QByteArray("72 F (22 C)\r\nHumidity") << "Temperature: 72 F (22 C)";
  QTest::newRow("sky") << int(Field::lblSky2) << "lblSky2" << "lblSky1"
                       << QByteArray("Partly Cloudy")
                       << "Sky Conditions: Partly Cloudy";
  QTest::newRow("wind chill") << int(Field::lblWindChill) << "lblWindChill"
                              << "Label1" << QByteArray("66 F")
                              << "Wind Chill: 66 F";
  QTest::newRow("heat index") << int(Field::lblHeatIndex) << "lblHeatIndex"
                              << "Label2" << QByteArray("n/a F")
                              << "Heat Index: n/a F";
  QTest::newRow("moonset") << int(Field::lblMoonset2) << "lblMoonset2"
                           << "lblMoonset1" << QByteArray("8:31 AM (CDT)")
                           << "Moonset: 8:31 AM (CDT)";
  QTest::newRow("observation line")
      << int(Field::lblConditions) << "lblConditions" << ""
      << QByteArray("Conditions at 3:50 PM CDT")
      << "Observation: Conditions at 3:50 PM CDT";
  // An emptied value falls back to the bare name, with no colon left hanging.
  QTest::newRow("emptied") << int(Field::lblHumid2) << "lblHumid2"
                           << "lblHumid1" << QByteArray("") << "Humidity";
}

void Form1LayoutTest::screenReaderHearsValues() {
  QFETCH(int, field);
  QFETCH(QString, value);
  QFETCH(QString, caption);
  QFETCH(QByteArray, text);
  QFETCH(QString, heard);
  auto* label = form_->findChild<QLabel*>(value);
  QVERIFY(label != nullptr);
  // An earlier value is written first, so the name must be replaced and not added to. In the
  // "emptied" row it also shows that the old value is no longer heard.
  form_->SetLabelText(static_cast<Field>(field), "earlier value");
  form_->SetLabelText(static_cast<Field>(field), text.toStdString());
  QCOMPARE(label->accessibleName(), heard);
  if (!caption.isEmpty()) {
    // The caption labels its value (a labelled-by relation).
    QCOMPARE(form_->findChild<QLabel*>(caption)->buddy(), label);
  }
}

// The name has to follow the text on each change. If it were set once at construction, a reader
// would go on announcing the thank-you line.
void Form1LayoutTest::screenReaderHearsStatusLine() {
  auto* panel1 = Find<QLabel>("Panel1");
  QCOMPARE(panel1->accessibleName(),
           QStringLiteral("Status: Thank you for using Zephlow..."));
  form_->SetStatusLine("...parsing data...");
  QCOMPARE(panel1->accessibleName(),
           QStringLiteral("Status: ...parsing data..."));
  QVERIFY(Find<QLabel>("Panel2")->accessibleName().startsWith("Credit: "));
}

// The host is matched by name, whatever its scheme, port, closing slash or capitals. It must match
// as a whole: "evilbridge.invalid" shares only an ending with the default, and the last row only a
// beginning, so both get the plain credit.
void Form1LayoutTest::creditFollowsTheConditionsHost_data() {
  QTest::addColumn<QString>("host");  // [Hosts] ConditionsHost, "" none
  QTest::addColumn<QString>("credit");
  const QString bridged = QStringLiteral("NWS, Open-Meteo.com");
  const QString own = QStringLiteral("Weather from the NWS");
  QTest::newRow("the default") << "" << bridged;
  QTest::newRow("named as the default") << "conditions.bridge.invalid"
                                        << bridged;
  // The companion bridges these as well (its own table of bridge hosts).
  QTest::newRow("with a scheme and a slash")
      << "https://conditions.bridge.invalid/" << bridged;
  QTest::newRow("in capitals") << "CONDITIONS.BRIDGE.INVALID" << bridged;
  QTest::newRow("with a port") << "conditions.bridge.invalid:443" << bridged;
  QTest::newRow("a host of one's own") << "http://127.0.0.1:8080" << own;
  QTest::newRow("a look-alike") << "evilbridge.invalid" << own;
  QTest::newRow("under a real domain")
      << "conditions.bridge.invalid.example.com" << own;
}

// Builds a form of its own, because init() made form_ before this row's host was written.
void Form1LayoutTest::creditFollowsTheConditionsHost() {
  QFETCH(QString, host);
  QFETCH(QString, credit);
  QTemporaryDir config;
  QVERIFY(config.isValid());
  // A null result means the variable was not set at all, as opposed to set but empty. The two are
  // told apart when it is restored.
  const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
  // Points the settings at an empty temporary folder, so the row neither reads nor changes the
  // user's own. It must come before both the write and the form.
  qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
  // An empty host writes nothing, so the default row tests a missing setting and not an empty one.
  if (!host.isEmpty()) {
    zephlow::platform::WriteIniValue(zephlow::settings::kSectionHosts,
                                     zephlow::settings::kHostConditions,
                                     host.toStdString(),
                                     zephlow::settings::kIniFile);
  }
  const Form1 form(Form1::NewPichookId(), [] { return true; });
  // Restored before the checks, because a failing check returns at once and would leave later
  // tests with a deleted folder. The form must therefore have read its host while it was being
  // built.
  if (saved.isNull()) qunsetenv("XDG_CONFIG_HOME");
  else qputenv("XDG_CONFIG_HOME", saved);
  const auto* panel2 = form.findChild<QLabel*>(QStringLiteral("Panel2"));
  QVERIFY(panel2 != nullptr);
  QCOMPARE(panel2->text(), credit);
}

// Uses 0 and 20, the two ends of the index range. Captions go through unchanged: the underscore in
// "Muscle_Shoals, AL" stays.
void Form1LayoutTest::presetMenuView() {
  zephlow::locations::PresetMenuView& menu = *form_;
  QCOMPARE(menu.Caption(0), std::string("(none selected)"));
  QVERIFY(menu.ItemVisible(0));
  QVERIFY(!menu.ItemVisible(20));
  menu.SetCaption(20, "Muscle_Shoals, AL");
  menu.SetItemVisible(20, true);
  QCOMPARE(menu.Caption(20), std::string("Muscle_Shoals, AL"));
  QCOMPARE(form_->ViewstatsItem(20)->text(), QStringLiteral("Muscle_Shoals, AL"));
  QVERIFY(menu.ItemVisible(20));
  // A single blank is a caption like any other and is not trimmed. Hiding the item leaves the
  // caption as it was, so the two are set separately.
  menu.SetCaption(20, " ");
  menu.SetItemVisible(20, false);
  QCOMPARE(menu.Caption(20), std::string(" "));
  QVERIFY(!form_->ViewstatsItem(20)->isVisible());
}

// The caption is set once and read back both ways, as the window's title in Qt and as the
// std::string the features use.
void Form1LayoutTest::caption() {
  form_->SetCaption("Zephlow - Muscle Shoals, Alabama");
  QCOMPARE(form_->windowTitle(),
           QStringLiteral("Zephlow - Muscle Shoals, Alabama"));
  QCOMPARE(form_->WindowCaption(),
           std::string("Zephlow - Muscle Shoals, Alabama"));
}

// Returns the number of failed tests, 0 if all passed. A QApplication must exist before the call:
// qExec() makes none, and the tests create widgets.
int RunForm1LayoutTests(int argc, char** argv) {
  Form1LayoutTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "form1_layout_test.moc"
