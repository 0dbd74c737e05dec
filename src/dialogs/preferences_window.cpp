/*
 * Shows the preferences and passes each choice on at once, so closing the window saves nothing.
 * The constructor builds the controls in three groups, connects them, and ends with Load, which
 * sets the stored state without firing the write handlers. From then on a pick or click goes
 * straight to a function in preferences.h, to the units setting or to the desktop's autostart
 * folder; the units and warnings choices are also signalled to the owner. The items of the
 * wallpaper and start-up lists carry their original bytes beside the displayed text, so a pick can
 * be compared with the menu's captions.
 */
#include "dialogs/preferences_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QStringDecoder>

#include "dialogs/preferences.h"
#include "dialogs/window_look.h"
#include "platform/accessible_roles.h"
#include "platform/autostart_entry.h"
#include "platform/dialog_window.h"
#include "platform/twips.h"

namespace zephlow::dialogs {
namespace {

using platform::TwipsRect;

// Beyond the design, each option takes a row of its own below Done: the
// start at login, the last place, the units and the warnings.
constexpr int kOwnRowTwips = 390;
// Has to match the rows used with OwnRowTop, 0 to 3, since the window's height comes from it: 4110
// + 4 * 390 = 5670 twips. A row added without raising it would fall outside the fixed size.
constexpr int kOwnRows = 4;
constexpr int kFirstOwnRowTop = 4110;

constexpr int OwnRowTop(int row) { return kFirstOwnRowTop + row * kOwnRowTwips; }

constexpr char kLabel1Text[] =
    "When you view the (satellite) images, you can have it automatically "
    "saved as your wallpaper/desktop image.  Would you like this?";
constexpr char kLabel2Text[] =
    "Zephlow automatically updates the weather stats, but if you would like "
    "your wallpaper/desktop image to automatically update, you may choose "
    "from these.  Otherwise, select \"none\".";
constexpr char kLabel4Text[] =
    "Choose the location you would like as the default start-up location.  "
    "(This will be the location info Zephlow automatically gets when it "
    "starts).  If the location box below is empty, you will need to select "
    "some locations first (in other window).";

QComboBox* MakeList(QWidget* parent, const char* name, QLabel* caption) {
  auto* combo = new QComboBox(parent);
  platform::NameByCaptionLabel(combo, caption);
  combo->setObjectName(QString::fromLatin1(name));
  // Editable so that the box can show the prompt, which is not one of the items.
  combo->setEditable(true);
  // Typing into the box neither adds items nor completes them; only a pick
  // from the list is a choice.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // Comes after setEditable(true), which creates the line edit along with a default completer; a
  // combo box without a line edit ignores this call.
  combo->setCompleter(nullptr);
  return combo;
}

// UTF-8 when the bytes are valid UTF-8, otherwise Latin-1, as the Get Stats
// menu shows a caption.
QString Shown(const std::string& text) {
  // Stateless makes a sequence cut off at the end count as an error instead of being held for a
  // next call.
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // decode() returns a lazy object; storing it as a QString runs the decoding, and hasError()
  // tells something only after that. A lone byte E9 is not valid UTF-8, so it is shown as the
  // Latin-1 "é".
  const QString decoded = decoder.decode(QByteArrayView(text));
  if (!decoder.hasError()) return decoded;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Each item keeps its own bytes, so a pick is compared with the menu's
// captions as they are, not as they were shown.
void Fill(QComboBox* combo, const std::vector<std::string>& items,
          const std::string& text) {
  const QSignalBlocker quiet(combo);
  combo->clear();
  for (const std::string& item : items)
    combo->addItem(Shown(item), QByteArray::fromStdString(item));
  // Adding to an empty combo box selects the first item, so the selection is cleared again. The
  // prompt goes in last, because a change of index rewrites the edit text.
  combo->setCurrentIndex(-1);
  combo->setEditText(Shown(text));
}

std::string Picked(const QComboBox* combo, int index) {
  return combo->itemData(index).toByteArray().toStdString();
}

}  // namespace

PreferencesWindow::PreferencesWindow(const settings::Session& session,
                                     const locations::PresetMenuView& menu,
                                     platform::Platform& platform,
                                     QWidget* parent)
    : QWidget(parent), session_(session), menu_(menu), platform_(platform) {
  platform::MarkAsDialog(this);
  setObjectName(QStringLiteral("frmPref"));
  setWindowTitle(QStringLiteral("Preferences"));
  // A dialog, so that the window system keeps it with the main window.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(platform::DesignFont(kDialogFontPoints));
  SetBackground(this, kTeal);
  // The design's 5940 x 4110, and the rows of the options beyond it. Its
  // controls stand in fixed places: a fixed size, so that the window
  // system draws no resize handle along the bottom.
  setFixedSize(
      platform::TwipsSize(5940, kFirstOwnRowTop + kOwnRows * kOwnRowTwips));
  // Load needs the controls and BindDialogKeys needs cmd_done_, so the builders run before both.
  BuildControls();
  BuildStartAtLogin();
  BuildOwnOptions();
  // Done is both its confirm and its cancel: every choice is written as
  // it is made.
  platform::BindDialogKeys(this, cmd_done_, cmd_done_);
  Load();
}

void PreferencesWindow::BuildControls() {
  label1_ = MakeLabel(this, "Label1", kLabel1Text, Qt::white);
  label1_->setGeometry(TwipsRect(120, 120, 5700, 495));

  // Both buttons have the window as parent, which makes them exclusive: checking one unchecks the
  // other.
  radio_no_ = new QRadioButton(QStringLiteral("No"), this);
  radio_no_->setObjectName(QStringLiteral("RadioNo"));
  // Read alone, "No" does not say what it answers, as the question stands in Label1.
  radio_no_->setAccessibleName(
      QStringLiteral("No, do not keep viewed images as wallpaper"));
  radio_no_->setGeometry(TwipsRect(1680, 660, 1095, 285));
  radio_yes_ = new QRadioButton(QStringLiteral("Yes"), this);
  radio_yes_->setObjectName(QStringLiteral("RadioYes"));
  radio_yes_->setAccessibleName(
      QStringLiteral("Yes, keep viewed images as wallpaper"));
  radio_yes_->setGeometry(TwipsRect(3180, 660, 1095, 285));
  for (QRadioButton* radio : {radio_no_, radio_yes_}) {
    QPalette palette = radio->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    radio->setPalette(palette);
  }

  label2_ = MakeLabel(this, "Label2", kLabel2Text, Qt::white);
  label2_->setGeometry(TwipsRect(120, 1035, 5700, 660));

  label3_ = MakeLabel(this, "Label3", "Wallpaper to update:", Qt::white);
  label3_->setGeometry(TwipsRect(120, 1830, 1815, 255));
  combo1_ = MakeList(this, "Combo1", label3_);
  combo1_->setGeometry(TwipsRect(1980, 1785, 3840, 330));

  label4_ = MakeLabel(this, "Label4", kLabel4Text, Qt::white);
  label4_->setGeometry(TwipsRect(120, 2250, 5700, 900));

  label5_ = MakeLabel(this, "Label5", "Start-up location:", Qt::white);
  label5_->setGeometry(TwipsRect(120, 3270, 1815, 255));
  cbo_startup_ = MakeList(this, "cbo_startup", label5_);
  cbo_startup_->setGeometry(TwipsRect(1980, 3225, 3840, 330));

  cmd_done_ = new QPushButton(QStringLiteral("&Done"), this);
  cmd_done_->setObjectName(QStringLiteral("cmdDone"));
  cmd_done_->setGeometry(TwipsRect(2370, 3660, 1200, 345));

  // A change of answer toggles both buttons, so each handler acts on being checked alone and one
  // write results.
  connect(radio_yes_, &QRadioButton::toggled, this, [](bool checked) {
    if (checked) ChooseWallpaperHandOff(true);
  });
  connect(radio_no_, &QRadioButton::toggled, this, [](bool checked) {
    if (checked) ChooseWallpaperHandOff(false);
  });
  // activated comes from the user's picks, not from setCurrentIndex or setEditText, so filling the
  // list writes nothing.
  connect(combo1_, &QComboBox::activated, this, [this](int index) {
    ChooseAutoWallpaper(Picked(combo1_, index));
  });
  // The pick is looked up again by caption, with the count and menu of this moment. If "B" was
  // second when the window opened and has since moved to the front, "0" is written, not "1".
  connect(cbo_startup_, &QComboBox::activated, this, [this](int index) {
    ChooseStartupLocation(Picked(cbo_startup_, index), session_.PresetCount,
                          menu_);
  });
  connect(cmd_done_, &QPushButton::clicked, this, &QWidget::close);
}

void PreferencesWindow::BuildStartAtLogin() {
  chk_start_at_login_ =
      new QCheckBox(QStringLiteral("Start Zephlow when I log in"), this);
  chk_start_at_login_->setObjectName(QStringLiteral("chkStartAtLogin"));
  chk_start_at_login_->setGeometry(TwipsRect(120, OwnRowTop(0), 5700, 285));
  QPalette palette = chk_start_at_login_->palette();
  palette.setColor(QPalette::WindowText, Qt::white);
  chk_start_at_login_->setPalette(palette);
  // Only a click is a choice; the state shown at opening writes nothing.
  connect(chk_start_at_login_, &QCheckBox::clicked, this,
          &PreferencesWindow::ChooseStartAtLogin);
}

void PreferencesWindow::BuildOwnOptions() {
  const auto white_text = [](QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
  };
  chk_start_last_place_ =
      new QCheckBox(QStringLiteral("Start with the last place I chose"), this);
  chk_start_last_place_->setObjectName(QStringLiteral("chkStartLastPlace"));
  chk_start_last_place_->setGeometry(TwipsRect(120, OwnRowTop(1), 5700, 285));
  chk_start_last_place_->setToolTip(QStringLiteral(
      "When no start-up location is chosen above, Zephlow starts with the "
      "place you looked at last."));
  white_text(chk_start_last_place_);
  connect(chk_start_last_place_, &QCheckBox::clicked, this,
          [](bool on) { ChooseStartWithLastPlace(on); });

  lbl_units_ = MakeLabel(this, "lblUnits", "Units:", Qt::white);
  // The label sits 45 twips below the list's top, the same offset as 1830 against 1785 for the
  // wallpaper list.
  lbl_units_->setGeometry(TwipsRect(120, OwnRowTop(2) + 45, 1815, 255));
  cbo_units_ = new QComboBox(this);
  platform::NameByCaptionLabel(cbo_units_, lbl_units_);
  cbo_units_->setObjectName(QStringLiteral("cboUnits"));
  cbo_units_->setGeometry(TwipsRect(1980, OwnRowTop(2), 3840, 330));
  // The enum value travels with the item, so the handler and Load do not depend on the order of
  // the choices.
  for (const units::UnitChoice& choice : units::kUnitChoices)
    cbo_units_->addItem(QString::fromLatin1(choice.caption),
                        static_cast<int>(choice.system));
  connect(cbo_units_, &QComboBox::activated, this, [this](int index) {
    const auto system =
        static_cast<units::UnitSystem>(cbo_units_->itemData(index).toInt());
    // No signal when WriteUnitSystem returns false, so a listener is told just of a choice that
    // was written.
    if (units::WriteUnitSystem(system)) emit unitsChosen(system);
  });

  chk_warn_me_ = new QCheckBox(
      QStringLiteral("Tell me about new warnings for my place"), this);
  chk_warn_me_->setObjectName(QStringLiteral("chkWarnMe"));
  chk_warn_me_->setGeometry(TwipsRect(120, OwnRowTop(3), 5700, 285));
  chk_warn_me_->setToolTip(QStringLiteral(
      "For US places: the National Weather Service's alerts for the place "
      "you chose, as a desktop notification."));
  white_text(chk_warn_me_);
  connect(chk_warn_me_, &QCheckBox::clicked, this, [this](bool on) {
    // Writing comes before the signal, so a listener that reads the setting does so after the
    // write.
    ChooseTellMe(on);
    emit tellMeChosen(on);
  });
}

void PreferencesWindow::ChooseStartAtLogin(bool on) {
  std::string error;
  const std::string program =
      platform_.program_dir + "/" + platform::kProgramFileName;
  if (platform::SetAutostart(platform_.autostart_dir, on, program, &error)) {
    return;
  }
  // The box shows what the desktop will do at the next login.
  const QSignalBlocker quiet(chk_start_at_login_);
  // Read back instead of set to the opposite of `on`, so the box is right even if the failed call
  // changed something.
  chk_start_at_login_->setChecked(
      platform::AutostartEnabled(platform_.autostart_dir));
  platform_.messages.Show(
      (on ? "Zephlow could not be set to start when you log in: "
          : "Zephlow could not be kept from starting when you log in: ") +
          error,
      platform::MessageIcon::kInformation);
}

void PreferencesWindow::Load() {
  // LoadPreferences has already written the option button's value back;
  // checking it here must not write again.
  const PreferencesLoad load = LoadPreferences(session_.PresetCount, menu_);
  {
    // Checking one button can uncheck the other, and both emit toggled, so both are silenced.
    const QSignalBlocker quiet_yes(radio_yes_);
    const QSignalBlocker quiet_no(radio_no_);
    (load.wallpaper_yes ? radio_yes_ : radio_no_)->setChecked(true);
  }
  Fill(combo1_, load.wallpaper_items, load.wallpaper_text);
  Fill(cbo_startup_, load.startup_items, load.startup_text);
  // Read from the desktop's own folder, never from "Zephlow.ini".
  chk_start_at_login_->setEnabled(!platform_.autostart_dir.empty());
  // The empty-folder test comes first, so AutostartEnabled is not asked without a folder. This and
  // the two check boxes below need no blocker: setChecked does not emit clicked, which is what
  // their handlers listen to.
  chk_start_at_login_->setChecked(
      !platform_.autostart_dir.empty() &&
      platform::AutostartEnabled(platform_.autostart_dir));
  chk_start_last_place_->setChecked(ReadStartWithLastPlace());
  {
    const QSignalBlocker quiet(cbo_units_);
    // A system missing from the choices gives -1 from findData, and the list then shows no
    // selection.
    cbo_units_->setCurrentIndex(
        cbo_units_->findData(static_cast<int>(units::ReadUnitSystem())));
  }
  chk_warn_me_->setChecked(ReadTellMe());
}

}  // namespace zephlow::dialogs
