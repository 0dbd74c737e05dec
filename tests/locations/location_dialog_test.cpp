// frmLocation on the offscreen platform: its design, the picks, the three
// confirm paths, cancel and the close box, and a second opening.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "combo_pick.h"
#include "location_fakes.h"
#include "locations/location_dialog.h"
#include "platform/fakes.h"
#include "platform/twips.h"
#include "settings/context.h"
#include "settings/hosts.h"
#include "test_suites.h"

namespace zephlow::locations {
namespace {

using testing::FakeActions;
using testing::Pick;
using testing::TempConfig;

// Drives the location dialog through real clicks and key presses and checks what reaches the
// shared session and the fake refresh action. Each test builds a Bench, opens the dialog through
// its controller and finds the widgets by object name. Picks go from country to state to city,
// because each pick fills the list after it. Okay and Cancel then end the dialog, and the tests
// compare the session, the refresh count and the controller's Dialog() pointer. A closed dialog is
// deleted later, so checks on its lifetime first flush the pending deletes.
QStringList Entries(const QComboBox* combo) {
  QStringList entries;
  for (int i = 0; i < combo->count(); ++i) entries << combo->itemText(i);
  return entries;
}

// Runs the pending deleteLater() calls at once. No event loop runs between the statements of a
// test, so without this a QPointer to a closed dialog could still be set.
void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// One dialog with all it depends on. Members are built in declaration order and destroyed in
// reverse: ctx is made from session, fakes and actions, and controller from ctx, so controller
// must stay last.
struct Bench {
  Bench() : controller(ctx) {}
  // Waits until the window is exposed, so that later clicks land on a shown dialog. The result of
  // the wait is dropped: a timeout does not fail the test here.
  frmLocation* Open() {
    controller.Show();
    frmLocation* dialog = controller.Dialog();
    if (dialog) (void)QTest::qWaitForWindowExposed(dialog);
    return dialog;
  }
  template <typename T>
  T* Child(const char* name) {
    // Needs an open dialog, since Dialog() is dereferenced unchecked. findChild gives null when
    // the name or the type does not match.
    return controller.Dialog()->findChild<T*>(QString::fromLatin1(name));
  }
  QComboBox* Country() { return Child<QComboBox>("cboCountry"); }
  QComboBox* State() { return Child<QComboBox>("cboState"); }
  QComboBox* City() { return Child<QComboBox>("Combo1"); }
  QLineEdit* Zip() { return Child<QLineEdit>("txtzipcode"); }
  // The click is delivered synchronously, so the confirm, including the refresh callback, has run
  // when this returns.
  void Okay() { QTest::mouseClick(Child<QPushButton>("cmdOkay"), Qt::LeftButton); }
  void Cancel() {
    QTest::mouseClick(Child<QPushButton>("cmdCancel"), Qt::LeftButton);
  }

  TempConfig config;
  settings::Session session;
  platform::FakePlatform fakes;
  FakeActions actions;
  settings::Context ctx{session, fakes.platform, actions};
  LocationDialogController controller;
};

}  // namespace

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name, which then runs once per row.
class LocationDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void Design() {
    Bench b;
    frmLocation* dialog = b.Open();
    QVERIFY(dialog != nullptr);
    QCOMPARE(dialog->objectName(), QString("frmLocation"));
    QCOMPARE(dialog->windowTitle(), QString("Zephlow - Location Preference"));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!dialog->isModal());
    QCOMPARE(dialog->size(), platform::TwipsSize(6330, 4290));
    QCOMPARE(dialog->geometry().topLeft(), platform::TwipsPoint(2355, 1440));
    // Equal minimum and maximum sizes mean that the user can't resize the dialog.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
    QCOMPARE(dialog->palette().color(QPalette::Window), QColor(0, 128, 128));
    QCOMPARE(Entries(b.Country()),
             (QStringList{"Canada", "Europe", "South America", "USA"}));
    // A screen reader hears each list by the caption that labels it, not
    // by its edit text.
    const std::pair<QComboBox*, QString> lists[] = {
        {b.Country(), "Select Country:"},
        {b.State(), "Select state/province:"},
        {b.City(), "Then select a city near you:"}};
    // All three lists start with the same prompt as edit text, which is why the accessible name
    // has to come from the caption: the value alone would not tell them apart.
    for (const auto& [combo, caption] : lists) {
      QCOMPARE(combo->currentText(), QString("Click here -->"));
      QVERIFY(combo->isEditable());
      QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(combo);
      QCOMPARE(heard->text(QAccessible::Name), caption);
      QCOMPARE(heard->text(QAccessible::Value), QString("Click here -->"));
      // Checks the link to the label itself, not just the name: exactly one label relation, and it
      // leads to the caption.
      const auto labels = heard->relations(QAccessible::Label);
      QCOMPARE(labels.size(), 1);
      QCOMPARE(labels.first().first->text(QAccessible::Name), caption);
    }
    // The prompt is edit text and not an entry, so a list that shows it can still have a count of
    // 0.
    QCOMPARE(b.State()->count(), 0);
    QCOMPARE(b.City()->count(), 0);
    QCOMPARE(b.Zip()->text(), QString());
    QCOMPARE(b.Zip()->maxLength(), 5);
    QCOMPARE(b.Child<QLabel>("Label3")->text(), QString("Select Country:"));
    QCOMPARE(b.Child<QLabel>("lblState")->text(),
             QString("Select state/province:"));
    QCOMPARE(b.Child<QLabel>("Label1")->text(),
             QString("Then select a city near you:"));
    QCOMPARE(b.Child<QLabel>("Label4")->text(),
             QString("If you can't find your city, you may enter a zip code "
                     "here and we'll find your city or a city near you:"));
    QCOMPARE(b.Child<QLabel>("lblzipcode")->text(), QString("US Zip:"));
    QCOMPARE(b.Child<QPushButton>("cmdOkay")->text(), QString("&Okay"));
    QCOMPARE(b.Child<QPushButton>("cmdCancel")->text(), QString("&Cancel"));
    for (const char* name : {"Label3", "lblState", "Label1"}) {
      QCOMPARE(b.Child<QLabel>(name)->palette().color(QPalette::WindowText),
               QColor(Qt::white));
    }
    // The notes show every line at the design's size, growing downwards
    // if they must, but not onto the control below them.
    for (const auto& [name, below] : {std::pair{"Label4", "txtzipcode"},
                                      std::pair{"Label2", "Shape2"}}) {
      const QLabel* note = b.Child<QLabel>(name);
      // Lays the text out again with the label's own font, width and alignment. The result may be
      // higher than the rectangle passed in, which is how cut-off lines show up.
      const QRect needed = QFontMetrics(note->font()).boundingRect(
          QRect(QPoint(0, 0), note->size()),
          int(note->alignment()) | Qt::TextWordWrap, note->text());
      QVERIFY2(needed.height() <= note->height(), name);
      // QRect::bottom() is top + height - 1, so a note may touch the control below: a note at 100
      // with height 20 ends at 119 and passes against a control at 120.
      QVERIFY2(note->geometry().bottom() <
                   b.Child<QWidget>(below)->geometry().top(),
               name);
    }
  }

  // Place, size and font size (0: no font to check). The two notes may be
  // taller than their design height (checked in Design).
  void ControlPlaces_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("twips");
    QTest::addColumn<double>("points");
    QTest::newRow("Label3") << "Label3" << QRect(315, 180, 2730, 300) << 9.75;
    QTest::newRow("cboCountry")
        << "cboCountry" << QRect(315, 495, 2760, 360) << 9.75;
    QTest::newRow("lblState")
        << "lblState" << QRect(315, 1125, 2775, 300) << 9.75;
    QTest::newRow("cboState")
        << "cboState" << QRect(315, 1440, 2760, 360) << 9.75;
    QTest::newRow("Label1") << "Label1" << QRect(315, 2160, 2775, 300) << 9.75;
    QTest::newRow("Combo1") << "Combo1" << QRect(315, 2475, 2760, 360) << 9.75;
    // By design this note ends at 315 + 825 = 1140 and txtzipcode starts at 1260, which leaves 120
    // twips for it to grow.
    QTest::newRow("Label4") << "Label4" << QRect(3600, 315, 2625, 825)
                            << 9.75;
    QTest::newRow("lblzipcode")
        << "lblzipcode" << QRect(3600, 1305, 915, 375) << 12.0;
    QTest::newRow("txtzipcode")
        << "txtzipcode" << QRect(4545, 1260, 1455, 420) << 12.0;
    // Ends at 2115 + 870 = 2985 by design, 120 twips above Shape2 at 3105.
    QTest::newRow("Label2") << "Label2" << QRect(3600, 2115, 2625, 870)
                            << 9.75;
    // 30 twips wider than the 6330 of the dialog, so it runs past the right edge.
    QTest::newRow("Shape2") << "Shape2" << QRect(0, 3105, 6360, 195) << 0.0;
    QTest::newRow("cmdCancel")
        << "cmdCancel" << QRect(1575, 3555, 915, 420) << 9.75;
    QTest::newRow("cmdOkay") << "cmdOkay" << QRect(3645, 3555, 1050, 420)
                             << 9.75;
  }
  void ControlPlaces() {
    QFETCH(QString, name);
    QFETCH(QRect, twips);
    QFETCH(double, points);
    Bench b;
    b.Open();
    // Looks up a plain QWidget because the rows name labels, combo boxes, buttons and an edit
    // field alike.
    auto* widget = b.controller.Dialog()->findChild<QWidget*>(name);
    QVERIFY(widget != nullptr);
    QRect design = platform::TwipsRect(twips.x(), twips.y(), twips.width(),
                                       twips.height());
    const bool note = name == "Label4" || name == "Label2";
    // Lets a note be taller but not shorter. With a design height of 55, a widget of 70 raises the
    // expected height to 70, while one of 50 leaves it at 55 and the comparison below fails.
    if (note) design.setHeight(std::max(design.height(), widget->height()));
    QCOMPARE(widget->geometry(), design);
    if (points > 0) QCOMPARE(widget->font().pointSizeF(), points);
  }

  void ContactAddressFromTheSettings() {
    Bench b;
    // Written before Open, so the address is in place when the dialog builds its text.
    platform::WriteIniValue("Hosts", "ContactAddress", "places@zephlow.test",
                            "Zephlow.ini");
    b.Open();
    QVERIFY(b.Child<QLabel>("Label2")->text().contains("places@zephlow.test"));
  }

  void ZipBoxTakesFiveCharacters() {
    Bench b;
    b.Open();
    // Seven keys go in and the last two are dropped, in line with the maximum length of 5.
    QTest::keyClicks(b.Zip(), "3566123");
    QCOMPARE(b.Zip()->text(), QString("35661"));
  }

  void PicksFillTheLists() {
    Bench b;
    b.Open();
    // A failed check inside Pick returns from Pick alone: the test is marked as failed, but the
    // lines after it still run.
    Pick(b.Country(), "USA");
    QCOMPARE(b.State()->count(), 41);
    QCOMPARE(b.State()->currentText(), QString("Click here -->"));
    // A country pick fills the states and leaves the cities empty until a state is picked.
    QCOMPARE(b.City()->count(), 0);
    Pick(b.State(), "Illinois");
    QCOMPARE(b.session.SelectedRegion, std::string("IL"));
    QCOMPARE(b.City()->count(), 10);
    // The trailing space is part of this Illinois entry. Indiana's first city has none, so the
    // last check of this test also shows that the city list was replaced and not kept.
    QCOMPARE(b.City()->itemText(0), QString("Bloomington "));
    QCOMPARE(b.City()->currentText(), QString("Click here -->"));
    // A keyboard pick counts too.
    b.State()->setFocus();
    // Down moves from Illinois to the next entry, Indiana, without opening the list.
    QTest::keyClick(b.State(), Qt::Key_Down);
    QCOMPARE(b.State()->currentText(), QString("Indiana"));
    QCOMPARE(b.session.SelectedRegion, std::string("IN"));
    QCOMPARE(b.City()->itemText(0), QString("Bloomington"));
  }

  // Text typed into a list, even an entry's exact text, fills nothing.
  void TypingFillsNothing() {
    Bench b;
    // A known region to start from: had the typed "Texas" counted as a pick, it would be "TX" at
    // the end.
    b.session.SelectedRegion = "AL";
    b.Open();
    Pick(b.Country(), "USA");
    b.State()->setFocus();
    // Selects the prompt so that the typed text replaces it instead of being added to it.
    b.State()->lineEdit()->selectAll();
    QTest::keyClicks(b.State()->lineEdit(), "Texas");
    // Leaving the field is no pick either (Enter would confirm the dialog).
    QTest::keyClick(b.State()->lineEdit(), Qt::Key_Tab);
    b.Zip()->setFocus();
    QCOMPARE(b.State()->currentText(), QString("Texas"));
    QCOMPARE(b.State()->count(), 41);
    QCOMPARE(b.City()->count(), 0);
    QCOMPARE(b.session.SelectedRegion, std::string("AL"));
    b.Country()->setFocus();
    b.Country()->lineEdit()->selectAll();
    QTest::keyClicks(b.Country()->lineEdit(), "Europe");
    QTest::keyClick(b.Country()->lineEdit(), Qt::Key_Tab);
    b.Zip()->setFocus();
    // Still the 41 entries of the USA, although the country field now reads "Europe".
    QCOMPARE(b.State()->count(), 41);
  }

  // The state of the location when the refresh starts.
  void Confirm_data() {
    // The first four columns are the user's input, where empty means that the step is skipped. The
    // last three are the session fields expected when the refresh starts.
    QTest::addColumn<QString>("group");  // empty: no pick
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("city");
    QTest::addColumn<QString>("zip");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("selected_city");
    QTest::addColumn<QString>("zip_query");
    QTest::newRow("US city") << "USA" << "Alabama" << "Muscle_Shoals" << ""
                             << "AL" << "Muscle_Shoals" << "";
    QTest::newRow("foreign city") << "Canada" << "Alberta" << "Banff" << ""
                                  << "Canada (O)" << "Banff" << "";
    // A zip location has "." as its region and the zip as both city and query.
    QTest::newRow("zip") << "" << "" << "" << "35661" << "." << "35661"
                         << "35661";
    QTest::newRow("zip wins over a city")
        << "USA" << "Texas" << "Waco" << "75001" << "." << "75001" << "75001";
    // One character falls back to the picked city and two are enough for a zip, as the next row
    // shows. Length decides, not digits.
    QTest::newRow("one-character zip is ignored")
        << "USA" << "Texas" << "Waco" << "7" << "TX" << "Waco" << "";
    QTest::newRow("two letters are a zip") << "" << "" << "" << "ab" << "."
                                           << "ab" << "ab";
    // Without a city pick the edit text is taken as it stands, so the prompt itself becomes the
    // selected city.
    QTest::newRow("no city picked") << "USA" << "Texas" << "" << "" << "TX"
                                    << "Click here -->" << "";
    // An entry without cities empties the region, and the message shown in the city list becomes
    // the city.
    QTest::newRow("Italy") << "Europe" << "Italy" << "" << "" << ""
                           << "No cities available yet" << "";
    // The region stays at the "OK" set before opening, but the city and the zip query are still
    // overwritten: "Tulsa" becomes the prompt and "74101" becomes empty.
    QTest::newRow("nothing picked keeps the region")
        << "" << "" << "" << "" << "OK" << "Click here -->" << "";
  }
  void Confirm() {
    QFETCH(QString, group);
    QFETCH(QString, entry);
    QFETCH(QString, city);
    QFETCH(QString, zip);
    QFETCH(QString, region);
    QFETCH(QString, selected_city);
    QFETCH(QString, zip_query);
    Bench b;
    // Old values that differ from nearly all expected ones, so a field that the confirm fails to
    // write is noticed.
    b.session.SelectedRegion = "OK";
    b.session.SelectedCity = "Tulsa";
    b.session.ZipQuery = "74101";
    b.Open();
    if (!group.isEmpty()) Pick(b.Country(), group);
    if (!entry.isEmpty()) Pick(b.State(), entry);
    if (!city.isEmpty()) Pick(b.City(), city);
    if (!zip.isEmpty()) QTest::keyClicks(b.Zip(), zip);

    settings::Session at_refresh;
    bool hidden = false;
    bool hourglass = false;
    // -1 tells a callback that never ran from one that ran before any repaint.
    int repaints_before = -1;
    // Records the state at the moment of the refresh, since the cursor and the dialog have changed
    // again by the time Okay returns. It holds references to locals, so the refresh must happen
    // within this test.
    b.actions.on_refresh = [&] {
      at_refresh = b.session;
      // During the refresh the dialog must still be loaded but no longer visible; a null Dialog()
      // would leave hidden false.
      hidden = b.controller.Dialog() && !b.controller.Dialog()->isVisible();
      hourglass = b.fakes.cursor.hourglass;
      repaints_before = b.actions.repaints;
    };
    // Becomes null when the dialog is deleted, so the end of the test can tell a deleted dialog
    // from one the controller merely let go of.
    QPointer<frmLocation> dialog = b.controller.Dialog();
    b.Okay();
    QCOMPARE(b.actions.refreshes, 1);
    QCOMPARE(at_refresh.SelectedRegion, region.toStdString());
    QCOMPARE(at_refresh.SelectedCity, selected_city.toStdString());
    QCOMPARE(at_refresh.ZipQuery, zip_query.toStdString());
    QVERIFY(hidden);
    QVERIFY(hourglass);
    QCOMPARE(repaints_before, 1);
    QVERIFY(!b.fakes.cursor.hourglass);
    QCOMPARE(b.controller.Dialog(), nullptr);
    FlushDeletes();
    QVERIFY(dialog.isNull());
  }

  // A state pick sets SelectedRegion at once; a cancel puts back the
  // location in force when the dialog opened, so the next timed refresh
  // does not ask for the old city under the new state.
  void CancelRestoresTheLocation_data() {
    QTest::addColumn<bool>("close_box");
    QTest::addColumn<QString>("zip_before");
    QTest::newRow("cmdCancel") << false << "";
    QTest::newRow("close box") << true << "";
    QTest::newRow("cmdCancel, a zip location") << false << "60601";
  }
  void CancelRestoresTheLocation() {
    QFETCH(bool, close_box);
    QFETCH(QString, zip_before);
    Bench b;
    b.session.SelectedRegion = "IL";
    // A zip location holds the zip as its city too, so both fields must come back.
    b.session.SelectedCity = zip_before.isEmpty() ? "Chicago" : "60601";
    b.session.ZipQuery = zip_before.toStdString();
    // A copy, taken before the dialog opens and changes the session.
    const settings::Session before = b.session;
    b.Open();
    Pick(b.Country(), "USA");
    Pick(b.State(), "Texas");
    // Makes sure there is something to undo; otherwise the checks after the cancel would pass
    // without any restore.
    QCOMPARE(b.session.SelectedRegion, std::string("TX"));
    Pick(b.City(), "Waco");
    QTest::keyClicks(b.Zip(), "75001");
    QPointer<frmLocation> dialog = b.controller.Dialog();
    if (close_box) {
      // Takes the window's close path instead of the button's click; both must end with the same
      // session and no refresh.
      dialog->close();
    } else {
      b.Cancel();
    }
    QCOMPARE(b.session.SelectedRegion, before.SelectedRegion);
    QCOMPARE(b.session.SelectedCity, before.SelectedCity);
    QCOMPARE(b.session.ZipQuery, before.ZipQuery);
    QCOMPARE(b.actions.refreshes, 0);
    QCOMPARE(b.controller.Dialog(), nullptr);
    FlushDeletes();
    QVERIFY(dialog.isNull());
  }

  // A place chosen elsewhere while the dialog is open (a Get Stats item)
  // is the one a later cancel keeps.
  void CancelKeepsAPlaceChosenElsewhere_data() {
    QTest::addColumn<bool>("pick_after");  // a state pick after that choice
    QTest::newRow("cancel right after") << false;
    QTest::newRow("a state pick, then cancel") << true;
  }
  void CancelKeepsAPlaceChosenElsewhere() {
    QFETCH(bool, pick_after);
    Bench b;
    b.session.SelectedRegion = "IL";
    b.session.SelectedCity = "Chicago";
    b.Open();
    Pick(b.Country(), "USA");
    Pick(b.State(), "Texas");
    // Writes the session directly, as a choice made outside the dialog would. The dialog opened
    // with IL and has since set TX, so NE is a value it did not write.
    b.session.SelectedRegion = "NE";
    b.session.SelectedCity = "Broken_Bow";
    // Overwrites NE in the session with Idaho's region. The cancel must then go back to NE and
    // Broken_Bow, not to IL and Chicago from the opening.
    if (pick_after) Pick(b.State(), "Idaho");
    b.Cancel();
    QCOMPARE(b.session.SelectedRegion, std::string("NE"));
    QCOMPARE(b.session.SelectedCity, std::string("Broken_Bow"));
  }

  void SecondOpeningStartsEmpty() {
    Bench b;
    b.Open();
    Pick(b.Country(), "USA");
    Pick(b.State(), "Texas");
    Pick(b.City(), "Waco");
    QTest::keyClicks(b.Zip(), "75");
    b.Cancel();
    // Removes the first dialog completely, so what the second opening shows can't come from its
    // widgets.
    FlushDeletes();
    b.Open();
    QCOMPARE(b.Country()->currentText(), QString("Click here -->"));
    QCOMPARE(b.Country()->count(), 4);
    QCOMPARE(b.State()->count(), 0);
    QCOMPARE(b.State()->currentText(), QString("Click here -->"));
    QCOMPARE(b.City()->count(), 0);
    QCOMPARE(b.City()->currentText(), QString("Click here -->"));
    QCOMPARE(b.Zip()->text(), QString());
  }

  void ShowRaisesTheOpenDialog() {
    Bench b;
    frmLocation* first = b.Open();
    Pick(b.Country(), "USA");
    // The same pointer and the 41 states still listed show that a second Show neither builds a new
    // dialog nor resets the picks.
    b.controller.Show();
    QCOMPARE(b.controller.Dialog(), first);
    QCOMPARE(b.State()->count(), 41);
  }

  // A state without cities leaves no region: the refresh shows "Please
  // select your location..." and asks for the dialog, which is still
  // loaded but hidden. It stays open so the user can choose; a second Okay
  // with a city refreshes and closes it, a cancel puts back the place from
  // before.
  void RefreshAskingForTheDialogKeepsItOpen_data() {
    QTest::addColumn<bool>("then_cancel");
    QTest::newRow("then a city") << false;
    QTest::newRow("then cancel") << true;
  }
  void RefreshAskingForTheDialogKeepsItOpen() {
    QFETCH(bool, then_cancel);
    Bench b;
    b.session.SelectedRegion = "IL";
    b.session.SelectedCity = "Chicago";
    // Calls Show from within the refresh, while Okay is still being handled. The dialog must
    // notice this and not close once the refresh returns.
    b.actions.on_refresh = [&] {
      if (b.session.SelectedRegion.empty()) b.controller.Show();
    };
    b.Open();
    Pick(b.Country(), "Canada");
    Pick(b.State(), "Manitoba");
    QCOMPARE(b.City()->currentText(), QString("No cities available yet"));
    QPointer<frmLocation> dialog = b.controller.Dialog();
    b.Okay();
    // Flushed before the checks, so a delete that was wrongly scheduled would already have taken
    // effect.
    FlushDeletes();
    QCOMPARE(b.actions.refreshes, 1);
    QCOMPARE(b.session.SelectedRegion, std::string());
    QVERIFY(!dialog.isNull());
    QCOMPARE(b.controller.Dialog(), dialog.data());
    QVERIFY(dialog->isVisible());
    QVERIFY(!b.fakes.cursor.hourglass);
    // As the user left it.
    QCOMPARE(b.State()->currentText(), QString("Manitoba"));

    if (then_cancel) {
      b.Cancel();
      // The first Okay left the region empty, yet the cancel returns to the place from the
      // opening, and the refresh count stays at 1.
      QCOMPARE(b.session.SelectedRegion, std::string("IL"));
      QCOMPARE(b.session.SelectedCity, std::string("Chicago"));
      QCOMPARE(b.actions.refreshes, 1);
    } else {
      // No new country pick is needed, because the state list still holds Canada's entries.
      Pick(b.State(), "Alberta");
      Pick(b.City(), "Banff");
      // The region is now set, so the callback does not call Show and the dialog closes as usual.
      b.Okay();
      QCOMPARE(b.actions.refreshes, 2);
      QCOMPARE(b.session.SelectedRegion, std::string("Canada (O)"));
      QCOMPARE(b.session.SelectedCity, std::string("Banff"));
    }
    QCOMPARE(b.controller.Dialog(), nullptr);
    FlushDeletes();
    QVERIFY(dialog.isNull());
  }
};

ZEPHLOW_LOCATIONS_SUITE(LocationDialogTest);

}  // namespace zephlow::locations

#include "location_dialog_test.moc"
