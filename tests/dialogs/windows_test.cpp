// frmPref and About as the shell opens them through DialogsFeature, on the
// offscreen platform with fake ports.
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include "dialogs/dialogs_feature.h"
#include "dialogs/preferences_window.h"
#include "platform/autostart_entry.h"
#include "platform/config_paths.h"
#include "platform/fakes.h"
#include "platform/twips.h"
#include "settings/hosts.h"
#include "settings/session.h"
#include "test_support.h"

namespace zephlow::dialogs::testing {
namespace {

// Opens the preferences and about windows through DialogsFeature and checks what they show, what
// they write to the settings file and what they hand to the fake ports. Before each test init()
// builds a scratch configuration, fakes, a menu and the feature; a test then sets its starting
// values, opens a window and finds it and its controls by object name. Closed windows are deleted
// through Qt's event queue, so a test that reopens one calls FlushDeletes() first. init() stores
// this address and the about tests expect it back.
constexpr char kLinkAddress[] = "http://127.0.0.1:9/zephlow/";

// Gives null both when no visible window has the name and when several do, so one QVERIFY on the
// result also catches a window opened twice.
QWidget* OpenWindow(const char* name) {
  QWidget* found = nullptr;
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(name) && widget->isVisible()) {
      found = widget;
      ++count;
    }
  }
  return count == 1 ? found : nullptr;
}

// Counts hidden windows too, unlike OpenWindow(). A closed window is counted until it is really
// deleted, so FlushDeletes() has to come before a check for 0.
int OpenCount(const char* name) {
  int count = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == QLatin1String(name)) ++count;
  }
  return count;
}

// deleteLater() only queues an event, and a test slot does not return to an event loop that would
// handle it. Naming the event type carries out the queued deletes now, for every receiver.
void FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The raw bytes are compared, so even a reordered or rewritten line counts as a change. A file
// that cannot be opened gives an empty array.
QByteArray SettingsFileBytes() {
  QFile file(QString::fromStdString(
      platform::ResolveProfilePath(settings::kIniFile)));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On the box itself: a click beside its words does nothing.
void ClickCheckBox(QCheckBox* box) {
  // 6 px from the left edge at half height falls on the box and not on its label.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// Lists the entries alone. A prompt such as "Click here for list ->", which shows while nothing is
// picked, is not an item and does not appear here.
QStringList Items(const QComboBox* combo) {
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  return items;
}

// Every control inside the window, none over another (the about box's
// design lets two labels touch by a pixel), and every label's wrapped text
// within its height.
void CheckLayout(QWidget* window) {
  // Direct children only: a label nested in another, such as lblSourceCredits inside Label3, would
  // otherwise count as overlapping its parent.
  const QList<QWidget*> controls =
      window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* control : controls) {
    const QString name = control->objectName();
    // A failed check leaves this helper, not the test that called it. The failure is recorded, but
    // the caller goes on with its next line.
    QVERIFY2(window->rect().contains(control->geometry()), qPrintable(name));
    for (QWidget* other : controls) {
      if (other == control) continue;
      const QRect shared = control->geometry() & other->geometry();
      // A shared strip one pixel wide or high is let through: 80 by 1 passes, 80 by 2 fails.
      QVERIFY2(shared.isEmpty() || shared.width() <= 1 || shared.height() <= 1,
               qPrintable(name + " overlaps " + other->objectName()));
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
      // frameWidth() is the frame on one side, so top and bottom together take two.
      const int frame = 2 * label->frameWidth();
      const int needed = label->heightForWidth(label->width());
      QVERIFY2(needed <= label->height() + frame,
               qPrintable(name + " needs " + QString::number(needed) +
                          " px, has " + QString::number(label->height())));
    }
  }
}

}  // namespace

// One suite object serves the whole run, so its members would carry values from test to test; Qt
// Test calls init() before and cleanup() after each test, and again for each data row.
class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    // The scratch configuration comes first, because the line that stores the link below must
    // write into it.
    config_ = std::make_unique<ScratchConfig>();
    QVERIFY(config_->Valid());
    platform::WriteIniValue(settings::kSectionHosts, settings::kHostAboutLink,
                            kLinkAddress, settings::kIniFile);
    fakes_ = std::make_unique<platform::FakePlatform>();
    // session_ is a plain member and outlives a test, so changes such as a different PresetCount
    // are wiped here.
    session_ = settings::Session();
    ctx_ = std::make_unique<settings::Context>(
        settings::Context{session_, fakes_->platform, actions_});
    // The first and third captions are the same on purpose: preferencesPicksAreWrittenAtOnce()
    // picks the third and expects the first one's index.
    menu_ = FakePresetMenu({"Muscle_Shoals, AL", "Broken Bow, NE",
                            "Muscle_Shoals, AL", "Salem, OR"});
    // The menu has four captions, but the start-up list must offer just the first three and
    // "None".
    session_.PresetCount = 3;  // "Salem, OR" was saved since start-up
    feature_ = std::make_unique<DialogsFeature>(*ctx_, menu_);
  }
  void cleanup() {
    // The feature goes first and its queued deletes are carried out while the fakes, the context
    // and the scratch configuration still exist; the configuration is dropped last.
    feature_.reset();
    FlushDeletes();
    config_.reset();
  }

  void preferencesShowsItsControls() {
    feature_->ShowPreferences();
    QWidget* window = OpenWindow("frmPref");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("Preferences"));
    QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));

    auto* label3 = window->findChild<QLabel*>("Label3");
    auto* label5 = window->findChild<QLabel*>("Label5");
    auto* no = window->findChild<QRadioButton*>("RadioNo");
    auto* yes = window->findChild<QRadioButton*>("RadioYes");
    auto* done = window->findChild<QPushButton*>("cmdDone");
    auto* combo1 = window->findChild<QComboBox*>("Combo1");
    auto* startup = window->findChild<QComboBox*>("cbo_startup");
    for (const char* name : {"Label1", "Label2", "Label4"})
      QVERIFY2(window->findChild<QLabel*>(name), name);
    // The pointers are checked together before their first use, so a renamed control fails here
    // instead of crashing the test.
    QVERIFY(label3 && label5 && no && yes && done && combo1 && startup);
    QCOMPARE(label3->text(), QStringLiteral("Wallpaper to update:"));
    QCOMPARE(label5->text(), QStringLiteral("Start-up location:"));
    QCOMPARE(no->text(), QStringLiteral("No"));
    QCOMPARE(yes->text(), QStringLiteral("Yes"));
    QCOMPARE(done->text(), QStringLiteral("&Done"));
    QVERIFY(no->x() < yes->x());
    QCOMPARE(no->y(), yes->y());

    // Nothing is stored yet, so both lists show the prompt instead of an entry.
    QCOMPARE(combo1->currentText(), QStringLiteral("Click here for list ->"));
    QCOMPARE(Items(combo1),
             QStringList({"US Infrared Satellite Image", "US Radar Image",
                          "US Radar with Topography Image", "None"}));
    QCOMPARE(startup->currentText(), QStringLiteral("Click here for list ->"));
    QCOMPARE(Items(startup),
             QStringList({"Muscle_Shoals, AL", "Broken Bow, NE",
                          "Muscle_Shoals, AL", "None"}));
    CheckLayout(window);

    // The start-at-login box sits below the design's controls, which keep
    // their places; with no autostart folder it is there but cannot be
    // used.
    auto* login = window->findChild<QCheckBox*>("chkStartAtLogin");
    QVERIFY(login);
    QCOMPARE(login->text(), QStringLiteral("Start Zephlow when I log in"));
    // The places are given in twips, 1440 to the inch: at 96 dpi 15 twips make a pixel, and 1200
    // by 345 twips are 80 by 23 px.
    QCOMPARE(done->geometry(), platform::TwipsRect(2370, 3660, 1200, 345));
    QCOMPARE(startup->geometry(), platform::TwipsRect(1980, 3225, 3840, 330));
    // These rows lie below the design's controls. A control added to the window must either end
    // above the login box or be named here.
    const QStringList own_rows = {"chkStartAtLogin", "chkStartLastPlace",
                                  "lblUnits", "cboUnits", "chkWarnMe"};
    for (QWidget* control : window->findChildren<QWidget*>(
             QString(), Qt::FindDirectChildrenOnly)) {
      // QRect's bottom() is the last row inside the rectangle, so "less than" lets two controls
      // stand directly against each other.
      if (!own_rows.contains(control->objectName()))
        QVERIFY2(control->geometry().bottom() < login->y(),
                 qPrintable(control->objectName()));
    }
    QVERIFY(!login->isEnabled());
    QVERIFY(!login->isChecked());

    // The options beyond the design follow it a row each, inside the
    // window, each with its default.
    auto* last_place = window->findChild<QCheckBox*>("chkStartLastPlace");
    auto* units = window->findChild<QComboBox*>("cboUnits");
    auto* warn_me = window->findChild<QCheckBox*>("chkWarnMe");
    QVERIFY(last_place && units && warn_me);
    QVERIFY(login->geometry().bottom() < last_place->y());
    QVERIFY(last_place->geometry().bottom() < units->y());
    QVERIFY(units->geometry().bottom() < warn_me->y());
    QVERIFY(warn_me->geometry().bottom() < window->height());
    // The order matters to other tests, which choose by index: 0 is US, 1 is Metric, 2 is UK.
    QCOMPARE(Items(units),
             QStringList({"US (F, mph, inches, miles)",
                          "Metric (C, km/h, hPa, km)",
                          "UK (C, mph, hPa, miles)"}));
    QCOMPARE(units->currentText(), QStringLiteral("US (F, mph, inches, miles)"));
    QVERIFY(!last_place->isChecked());
    QVERIFY(!warn_me->isChecked());
  }

  void preferencesOwnOptionsAreWrittenInTheirOwnSections() {
    const auto read = [](const char* section, const char* key) {
      return platform::ReadIniValue(section, key, settings::kIniFile);
    };
    feature_->ShowPreferences();
    auto* window = qobject_cast<PreferencesWindow*>(OpenWindow("frmPref"));
    QVERIFY(window);
    auto* last_place = window->findChild<QCheckBox*>("chkStartLastPlace");
    auto* units = window->findChild<QComboBox*>("cboUnits");
    auto* warn_me = window->findChild<QCheckBox*>("chkWarnMe");
    QVERIFY(last_place && units && warn_me);
    // The spies are made after the window has opened, so the counts cover the user's choices and
    // not signals sent while it was being filled.
    QSignalSpy units_chosen(window, &PreferencesWindow::unitsChosen);
    QSignalSpy tell_me_chosen(window, &PreferencesWindow::tellMeChosen);
    last_place->click();
    warn_me->click();
    units->setCurrentIndex(1);
    // setCurrentIndex() does not send activated(), which Qt keeps for choices made by the user, so
    // the test sends it itself.
    emit units->activated(1);
    QCOMPARE(read("Startup", "LastPlace"), std::string("1"));
    QCOMPARE(read("Warnings", "TellMe"), std::string("1"));
    QCOMPARE(read("Display", "Units"), std::string("Metric"));
    QCOMPARE(units_chosen.count(), 1);
    QCOMPARE(tell_me_chosen.count(), 1);
    // Setting() is what the tests read "Wallpaper" and the other older choices with. The units
    // must not turn up there, only under "Display".
    QCOMPARE(Setting("Units"), std::string());
    window->close();
    FlushDeletes();

    // A window opened afterwards shows the stored choices.
    feature_->ShowPreferences();
    QWidget* again = OpenWindow("frmPref");
    QVERIFY(again);
    QVERIFY(again->findChild<QCheckBox*>("chkStartLastPlace")->isChecked());
    QVERIFY(again->findChild<QCheckBox*>("chkWarnMe")->isChecked());
    QCOMPARE(again->findChild<QComboBox*>("cboUnits")->currentText(),
             QStringLiteral("Metric (C, km/h, hPa, km)"));
  }

  void preferencesStartAtLoginWritesTheAutostartEntry() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    const std::string autostart = home.filePath("autostart").toStdString();
    // The folder and the program's place are set before the window opens, since the box is enabled
    // or disabled by what the window finds then.
    fakes_->platform.autostart_dir = autostart;
    fakes_->platform.program_dir = "/opt/zephlow";
    const std::string entry = autostart + "/zephlow.desktop";

    feature_->ShowPreferences();
    QWidget* window = OpenWindow("frmPref");
    QVERIFY(window);
    auto* login = window->findChild<QCheckBox*>("chkStartAtLogin");
    QVERIFY(login && login->isEnabled() && !login->isChecked());
    // Opening wrote "Wallpaper"; the box writes nothing into the file.
    const QByteArray settings = SettingsFileBytes();

    ClickCheckBox(login);
    QVERIFY(login->isChecked());
    QVERIFY(platform::AutostartEnabled(autostart));
    QFile written(QString::fromStdString(entry));
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The line breaks on both sides demand the whole line: a longer path or added arguments would
    // not match. The command is the program folder with "/zephlow" added.
    QVERIFY(written.readAll().contains("\nExec=/opt/zephlow/zephlow\n"));
    QCOMPARE(SettingsFileBytes(), settings);

    // The next opening shows what the folder holds.
    QTest::mouseClick(window->findChild<QPushButton*>("cmdDone"),
                      Qt::LeftButton);
    FlushDeletes();
    feature_->ShowPreferences();
    window = OpenWindow("frmPref");
    QVERIFY(window);
    login = window->findChild<QCheckBox*>("chkStartAtLogin");
    // The settings file was not changed by the click, so this tick can only come from the
    // autostart folder.
    QVERIFY(login->isChecked());

    ClickCheckBox(login);
    QVERIFY(!login->isChecked());
    // Clearing the box removes the entry file; it is not left behind in a switched-off form.
    QVERIFY(!QFile::exists(QString::fromStdString(entry)));
    QCOMPARE(SettingsFileBytes(), settings);
    QVERIFY(fakes_->messages.shown.empty());
  }

  void preferencesStartAtLoginSaysWhatFailed() {
    QTemporaryDir home;
    QVERIFY(home.isValid());
    // An ordinary file stands where a folder is needed, so nothing can be created beneath it,
    // whatever rights the test runs with.
    QFile blocker(home.filePath("config"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    fakes_->platform.autostart_dir = blocker.fileName().toStdString() + "/autostart";
    fakes_->platform.program_dir = "/opt/zephlow";

    feature_->ShowPreferences();
    QWidget* window = OpenWindow("frmPref");
    QVERIFY(window);
    auto* login = window->findChild<QCheckBox*>("chkStartAtLogin");
    ClickCheckBox(login);
    // The box goes back to unticked, so it shows what is really set up and not what was asked for.
    QVERIFY(!login->isChecked());
    QCOMPARE(fakes_->messages.shown.size(), std::size_t{1});
    // Only the beginning is compared; what follows the colon is left open.
    QVERIFY(QString::fromStdString(fakes_->messages.shown[0].first)
                .startsWith("Zephlow could not be set to start when you log in: "));
  }

  void preferencesPicksAreWrittenAtOnce() {
    // Stored before opening, so the window has to turn the code "USR" back into its caption, "US
    // Radar Image".
    PutSetting(settings::kKeyAutoWallpaper, "USR");
    feature_->ShowPreferences();
    QWidget* window = OpenWindow("frmPref");
    QVERIFY(window);
    auto* combo1 = window->findChild<QComboBox*>("Combo1");
    auto* startup = window->findChild<QComboBox*>("cbo_startup");
    auto* yes = window->findChild<QRadioButton*>("RadioYes");
    QCOMPARE(combo1->currentText(), QStringLiteral("US Radar Image"));
    // This key was not stored before; opening the window wrote its default, "N".
    QCOMPARE(Setting(settings::kKeyWallpaper), std::string("N"));

    QTest::mouseClick(yes, Qt::LeftButton);
    QCOMPARE(Setting(settings::kKeyWallpaper), std::string("Y"));

    combo1->setFocus();
    // Down lands on index 0 and not on the entry after "US Radar Image": the stored choice is
    // shown as the list's text without being its current item.
    QTest::keyClick(combo1, Qt::Key_Down);  // the first item
    QCOMPARE(Setting(settings::kKeyAutoWallpaper), std::string("USI"));
    emit combo1->activated(3);  // "None"
    QCOMPARE(Setting(settings::kKeyAutoWallpaper), std::string("N"));

    // The third entry repeats the first caption: the first index is kept.
    emit startup->activated(2);
    QCOMPARE(Setting(settings::kKeyStartupLoc), std::string("0"));
    emit startup->activated(1);
    QCOMPARE(Setting(settings::kKeyStartupLoc), std::string("1"));
    // "None" is stored as an empty value here, but as "N" for the wallpaper. A start-up location
    // is otherwise stored as a zero-based index, so "0" is the first place and not "none".
    emit startup->activated(3);  // "None"
    QCOMPARE(Setting(settings::kKeyStartupLoc), std::string());
  }

  // A foreign preset's caption is the page's place text, which an old page
  // may give in Latin-1; the menu shows it either way, and so must the
  // list, and picking it must find the item again.
  void preferencesStartupPickKeepsTheCaption_data() {
    QTest::addColumn<QByteArray>("caption");
    // The literal is split because a hex escape takes in every hex digit that follows, and the "a"
    // of "al" is one: written together it would be read as a single, too large number.
    QTest::newRow("latin-1") << QByteArray("Montr\xe9" "al, Canada (O)");
    QTest::newRow("utf-8") << QByteArray("Montr\xc3\xa9" "al, Canada (O)");
  }
  void preferencesStartupPickKeepsTheCaption() {
    QFETCH(QByteArray, caption);
    // This test needs its own menu and feature. The menu is declared first, so it is destroyed
    // after the feature that was given it.
    const FakePresetMenu menu({"Salem, OR", caption.toStdString()});
    // The count must match this menu's two captions; init() had set it to 3.
    session_.PresetCount = 2;
    DialogsFeature feature(*ctx_, menu);
    feature.ShowPreferences();
    QWidget* window = OpenWindow("frmPref");
    QVERIFY(window);
    auto* startup = window->findChild<QComboBox*>("cbo_startup");
    // Both byte forms must end up as the same Unicode text.
    QCOMPARE(startup->itemText(1), QStringLiteral("Montr\u00e9al, Canada (O)"));
    emit startup->activated(1);
    QCOMPARE(Setting(settings::kKeyStartupLoc), std::string("1"));
  }

  void preferencesOpensOnceAndReloadsAfterDone() {
    PutSetting(settings::kKeyWallpaper, "Y");
    feature_->ShowPreferences();
    QWidget* first = OpenWindow("frmPref");
    QVERIFY(first);
    QVERIFY(first->findChild<QRadioButton*>("RadioYes")->isChecked());

    PutSetting(settings::kKeyWallpaper, "N");
    // A second request while the window is open must not make another window or load the settings
    // again: "Yes" stays ticked although "N" is stored by now, and the stored "N" is not
    // overwritten.
    feature_->ShowPreferences();
    QCOMPARE(OpenCount("frmPref"), 1);
    QCOMPARE(OpenWindow("frmPref"), first);
    QVERIFY(first->findChild<QRadioButton*>("RadioYes")->isChecked());
    QCOMPARE(Setting(settings::kKeyWallpaper), std::string("N"));

    QTest::mouseClick(first->findChild<QPushButton*>("cmdDone"),
                      Qt::LeftButton);
    // Until the closed window is really deleted it would still be counted, and the next
    // ShowPreferences() is expected to build a new one.
    FlushDeletes();
    QCOMPARE(OpenCount("frmPref"), 0);

    feature_->ShowPreferences();
    QWidget* second = OpenWindow("frmPref");
    QVERIFY(second);
    QVERIFY(second->findChild<QRadioButton*>("RadioNo")->isChecked());
  }

  void aboutShowsMemoryCreditsAndLink() {
    // The expected figures have a dot between the thousands, so under another locale the test is
    // skipped and not failed.
    if (QLocale::system().groupSeparator() != QLatin1String("."))
      QSKIP("needs LC_ALL=de_DE.UTF-8, which the ctest entry sets");
    // 64 MiB are 67,108,864 bytes, or 65,536 K.
    fakes_->memory.figures.total_physical_bytes = 64ull * 1024 * 1024;
    // One byte short of 1 MiB is 1023.999 K. The expected 1.023K shows that the division cuts off
    // and does not round up.
    fakes_->memory.figures.available_physical_bytes = 1024ull * 1024 - 1;
    feature_->ShowAbout();
    QWidget* window = OpenWindow("About");
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), QStringLiteral("About Zephlow"));
    QVERIFY(!window->windowIcon().isNull());

    auto text = [window](const char* name) {
      // A label that is not found gives a text that makes the comparison fail legibly, instead of
      // a null pointer being used.
      auto* label = window->findChild<QLabel*>(name);
      return label ? label->text() : QStringLiteral("<missing>");
    };
    QCOMPARE(text("Label4"), QStringLiteral("Your system info:"));
    QCOMPARE(text("Label1"), QStringLiteral("Total Memory:"));
    QCOMPARE(text("Label2"), QStringLiteral("Memory Available:"));
    QCOMPARE(text("Label5"), QStringLiteral("Zephlow - Vs. 1.08"));
    QCOMPARE(text("lblPhysicalTotal"), QStringLiteral("65.536K"));
    QCOMPARE(text("lblPhysicalavail"), QStringLiteral("1.023K"));
    QVERIFY(text("Label3").contains(QStringLiteral("Texas A&M Meteorology.")));
    // The ampersand must show once. A doubled one is the form used where a single "&" would mark a
    // shortcut key, and it must not reach the reader.
    QVERIFY(!text("Label3").contains(QStringLiteral("&&")));
    QCOMPARE(text("lblwww"),
             QStringLiteral("Click here to go to ") + kLinkAddress);
    CheckLayout(window);

    QTest::mouseClick(window->findChild<QLabel*>("lblwww"), Qt::LeftButton);
    QCOMPARE(fakes_->browser.opened, std::vector<std::string>{kLinkAddress});
    // The link also answers to the keyboard, and the total of two shows that the key opened the
    // page once.
    QTest::keyClick(window->findChild<QLabel*>("lblwww"), Qt::Key_Return);
    QCOMPARE(fakes_->browser.opened.size(), std::size_t{2});
  }

  // A screen reader finds the link as a link, named by its text, and its
  // press opens the page as a click does.
  void aboutLinkIsALink() {
    feature_->ShowAbout();
    QWidget* window = OpenWindow("About");
    QVERIFY(window);
    auto* link = window->findChild<QLabel*>("lblwww");
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(link);
    QCOMPARE(iface->role(), QAccessible::Link);
    QCOMPARE(iface->text(QAccessible::Name), link->text());
    QVERIFY(iface->state().focusable);
    QVERIFY(iface->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::pressAction()));
    // The press goes through the accessibility interface, as a screen reader sends it, with no
    // mouse or key event involved.
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(fakes_->browser.opened, std::vector<std::string>{kLinkAddress});
    QTest::keyClick(link, Qt::Key_Space);
    QCOMPARE(fakes_->browser.opened.size(), std::size_t{2});
    window->close();
  }

  // Each list is named by the caption that labels it; its text stays its
  // value.
  void preferencesListsAreNamedByTheirCaptions() {
    feature_->ShowPreferences();
    QWidget* window = OpenWindow("frmPref");
    QVERIFY(window);
    const std::pair<const char*, const char*> lists[] = {
        {"Combo1", "Wallpaper to update:"},
        {"cbo_startup", "Start-up location:"},
        {"cboUnits", "Units:"}};
    for (const auto& [name, caption] : lists) {
      auto* combo = window->findChild<QComboBox*>(name);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo);
      QCOMPARE(iface->role(), QAccessible::ComboBox);
      QCOMPARE(iface->text(QAccessible::Name), QString::fromLatin1(caption));
      QCOMPARE(iface->text(QAccessible::Value), combo->currentText());
      // Asks which objects label this list. There must be exactly one, and its own name must be
      // the caption, so the name and the label shown beside the list agree.
      const auto labels = iface->relations(QAccessible::Label);
      QCOMPARE(labels.size(), 1);
      QCOMPARE(labels.first().first->text(QAccessible::Name),
               QString::fromLatin1(caption));
    }
    // A list one cannot type into tells its choice by the selected entry
    // of its list, which follows the choice.
    auto* units = window->findChild<QComboBox*>("cboUnits");
    QVERIFY(!units->isEditable());
    // The list starts on entry 0, so it goes to 2 first: a selection that did not follow would be
    // caught there, and going back shows that the old entry is let go.
    for (const int choice : {2, 0}) {
      units->setCurrentIndex(choice);
      const QModelIndexList selected =
          units->view()->selectionModel()->selectedIndexes();
      QCOMPARE(selected.size(), 1);
      QCOMPARE(selected.first().data().toString(), units->itemText(choice));
    }
    window->close();
  }

  void aboutNamesTodaysSources() {
    feature_->ShowAbout();
    QWidget* window = OpenWindow("About");
    QVERIFY(window);
    auto* label3 = window->findChild<QLabel*>("Label3");
    auto* sources = window->findChild<QLabel*>("lblSourceCredits");
    QVERIFY(label3 && sources);
    // The design's two lines stay as they are...
    QCOMPARE(label3->text(),
             QStringLiteral(
                 " Data: courtesy the National Weather Service and Weather "
                 "Underground.\n"
                 " Weather images: courtesy of Purdue University and Texas "
                 "A&M Meteorology.\n"));
    // ...and today's sources follow, as their terms ask to be named.
    for (const char* name : {"National Weather Service", "NOAA",
                             "Weather data by Open-Meteo.com", "GeoNames"}) {
      QVERIFY2(sources->text().contains(QLatin1String(name)), name);
    }
    // simplified() turns line breaks and runs of spaces into single spaces, so the name is spoken
    // as one running text.
    QCOMPARE(sources->accessibleName(), sources->text().simplified());
    // Inside Label3's frame, below its lines, all of it shown.
    window->show();
    // The geometry checks below need the sizes of a window that is laid out and on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The credits are a child of Label3, so their geometry is in Label3's coordinates and can be
    // compared with its contentsRect() directly.
    QCOMPARE(sources->parentWidget(), label3);
    QVERIFY(label3->contentsRect().contains(sources->geometry()));
    // The height Qt gives for a width includes the frame above and below; without it, the height
    // of the design's own lines is left.
    const int design_lines =
        label3->heightForWidth(label3->width()) - 2 * label3->frameWidth();
    QVERIFY2(sources->y() >= label3->contentsRect().top() + design_lines,
             qPrintable(QString::number(sources->y())));
    QVERIFY(sources->heightForWidth(sources->width()) <= sources->height());
  }

  void aboutKeepsItsFirstValuesUntilClosed() {
    // 8 GiB are 8,388,608 K and the 1 GiB set later 1,048,576 K. Comparing just the first digit
    // keeps this test free of the locale's thousands separator.
    fakes_->memory.figures.total_physical_bytes = 8ull << 30;
    feature_->ShowAbout();
    QWidget* first = OpenWindow("About");
    QVERIFY(first);
    const QString shown = first->findChild<QLabel*>("lblPhysicalTotal")->text();
    QVERIFY(shown.startsWith(QStringLiteral("8")));

    fakes_->memory.figures.total_physical_bytes = 1ull << 30;
    feature_->ShowAbout();  // as from the tray's "About Zephlow..."
    QCOMPARE(OpenCount("About"), 1);
    // The port already reports the smaller figure, so the old text shows that the open window was
    // brought back and not filled again.
    QCOMPARE(first->findChild<QLabel*>("lblPhysicalTotal")->text(), shown);

    first->close();
    // Without this the closed window would still exist, and the check for 0 would fail.
    FlushDeletes();
    QCOMPARE(OpenCount("About"), 0);
    feature_->ShowAbout();
    QWidget* second = OpenWindow("About");
    QVERIFY(second);
    QVERIFY(second->findChild<QLabel*>("lblPhysicalTotal")
                ->text()
                .startsWith(QStringLiteral("1")));
  }

 private:
  // Members are destroyed from last to first, so feature_ goes before the context, the menu and
  // the fakes it was built on. Keep it declared after them.
  std::unique_ptr<ScratchConfig> config_;
  std::unique_ptr<platform::FakePlatform> fakes_;
  settings::Session session_;
  NoActions actions_;
  FakePresetMenu menu_;
  std::unique_ptr<settings::Context> ctx_;
  std::unique_ptr<DialogsFeature> feature_;
};

// Needs the QApplication that main() makes first. The result is 0 only if no test failed.
int RunWindowTests(int argc, char** argv) {
  WindowTest suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace zephlow::dialogs::testing

#include "windows_test.moc"
