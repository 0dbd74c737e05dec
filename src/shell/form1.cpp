/*
 * Builds the main window from a table of twip coordinates, keeps the texts its labels show and
 * hides the window to the tray. Each label's text is stored as it was written and converted to the
 * chosen units only on its way to the screen, so changing units starts again from the original and
 * rounding does not add up. Buttons and menu items do no work of their own: they emit
 * CommandChosen with a command and an index, and the listener acts on it. Sizes depend on the
 * build order, because the final window size is read from the menu bar, client area and status bar
 * once all three exist. Each path that would hide the window first asks whether a tray is
 * available, so that it is not left hidden with no icon to bring it back.
 */
#include "shell/form1.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <utility>

#include "platform/accessible_roles.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"
#include "settings/bridge_host.h"
#include "settings/hosts.h"
#include "platform/display_text.h"
#include "shell/main_window_place.h"
#include "shell/shell_icons.h"
#include "units/shown_texts.h"

namespace zephlow::shell {
namespace {

using conditions::Field;
using platform::DesignFont;
using platform::DisplayText;
using platform::FirstLine;
using platform::TwipsRect;
using platform::TwipsToPixels;

// Both widths are in twips. The client area is built at the design width, and ApplyStartUpWidths
// then widens it to the start-up width.
constexpr int kDesignWidth = 4830;
constexpr int kStartUpWidth = 4950;
// The client area holds the labels and cmdMinimize (bottom at 4290) with a
// small margin above the status bar.
constexpr int kClientHeight = 4410;
constexpr int kStatusBarHeight = 285;
// Panel widths in twips. At full width the two take 2505 + 2025 = 4530, which is less than the
// 4830 of the client area, and either may shrink to 1440.
constexpr int kPanel1Width = 2505;
constexpr int kPanel2Width = 2025;
constexpr int kPanelMinWidth = 1440;
// In milliseconds, so Timer1 ticks once a minute.
constexpr int kTimerInterval = 60000;
// What the status-bar panels are, for a screen reader.
constexpr char kPanel1Name[] = "Status";
constexpr char kPanel2Name[] = "Credit";

const QColor kValueBack(0, 64, 0);
const QColor kValueText(0, 255, 0);
const QColor kObservationBack(0, 128, 128);
const QColor kObservationText(255, 255, 192);

// One label's object name, text and place, with the coordinates in twips relative to the client
// area.
struct LabelDesign {
  const char* name;
  const char* caption;  // the caption label's text, or the value's name
  int left, top, width, height;
};

// Caption labels, then their value labels, in rows.
struct RowDesign {
  LabelDesign caption;
  LabelDesign value;
  Field field;
};

// Twelve rows, one for each Field but lblConditions, which BuildLabels makes by itself. A new
// Field needs a row here, because BuildLabels ends by using the label in every slot.
constexpr RowDesign kRows[] = {
    {{"lblSky1", "Sky Conditions:", 360, 495, 1410, 250},
     {"lblSky2", "Sky Conditions", 1755, 495, 2600, 250}, Field::lblSky2},
    {{"lblTemp1", "Temperature:", 360, 800, 1410, 250},
     {"lblTemp2", "Temperature", 1755, 800, 1725, 250}, Field::lblTemp2},
    {{"lblHumid1", "Humidity:", 360, 1095, 1410, 250},
     {"lblHumid2", "Humidity", 1755, 1095, 1590, 250}, Field::lblHumid2},
    {{"lblPress1", "Pressure:", 360, 1390, 1410, 250},
     {"lblPress2", "Pressure", 1755, 1390, 1455, 250}, Field::lblPress2},
    {{"lblWind1", "Wind:", 360, 1695, 885, 255},
     {"lblWind2", "Wind", 1260, 1695, 1545, 255}, Field::lblWind2},
    {{"lblVisible1", "Visibility:", 360, 1995, 885, 255},
     {"lblVisible2", "Visibility", 1260, 1995, 1545, 255}, Field::lblVisible2},
    {{"Label1", "Wind Chill", 3700, 1125, 1000, 255},
     {"lblWindChill", "Wind Chill", 3700, 1395, 1000, 255},
     Field::lblWindChill},
    {{"Label2", "Heat Index", 3700, 1710, 1000, 255},
     {"lblHeatIndex", "Heat Index", 3700, 1980, 1000, 255},
     Field::lblHeatIndex},
    {{"lblSunrise1", "Sunrise:", 360, 2610, 1050, 250},
     {"lblSunrise2", "Sunrise", 1395, 2610, 2085, 250}, Field::lblSunrise2},
    {{"lblSunset1", "Sunset:", 360, 2910, 1050, 250},
     {"lblSunset2", "Sunset", 1395, 2910, 2085, 250}, Field::lblSunset2},
    {{"lblMoonrise1", "Moonrise:", 360, 3210, 1050, 250},
     {"lblMoonrise2", "Moonrise", 1395, 3210, 2085, 250}, Field::lblMoonrise2},
    {{"lblMoonset1", "Moonset:", 360, 3510, 1050, 250},
     {"lblMoonset2", "Moonset", 1395, 3510, 2085, 250}, Field::lblMoonset2},
};

// Sets the colours through the palette. The background colour shows only because
// autoFillBackground is switched on; without it the parent's background would show through.
void Paint(QWidget* widget, const QColor& back, const QColor& text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, back);
  palette.setColor(QPalette::WindowText, text);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// Makes a label at its design place. The caller sets colours and alignment.
QLabel* MakeLabel(QWidget* parent, const LabelDesign& design,
                  const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(design.name));
  label->setGeometry(
      TwipsRect(design.left, design.top, design.width, design.height));
  label->setFont(DesignFont(9.75));
  label->setWordWrap(false);
  // QLabel guesses the format by default, so a text that looks like markup would be drawn as rich
  // text. Plain text shows it exactly as written.
  label->setTextFormat(Qt::PlainText);
  return label;
}

// What a label shows of its written text in `system`; the wind chill and
// the heat index are read against the temperature they come from.
std::string ShownValue(Field field,
                       const std::array<std::string, 13>& written,
                       units::UnitSystem system) {
  // The written texts are indexed by the Field's number; at() throws if the enum outgrows the
  // array.
  const std::string& text = written.at(static_cast<std::size_t>(field));
  const std::string& temperature =
      written.at(static_cast<std::size_t>(Field::lblTemp2));
  switch (field) {
    case Field::lblTemp2:
      return units::ShownTemperature(text, system);
    case Field::lblWind2:
      return units::ShownWind(text, system);
    case Field::lblPress2:
      return units::ShownPressure(text, system);
    case Field::lblVisible2:
      return units::ShownVisibility(text, system);
    case Field::lblWindChill:
    case Field::lblHeatIndex:
      // Passes the temperature as it was written, not as shown, so the result does not depend on
      // which label was refreshed first.
      return units::ShownComfortIndex(text, temperature, system);
    default:
      return text;
  }
}

// A screen reader hears a value with what it is, "Temperature: 72 F
// (22 C)"; an empty label, what it is alone.
QString SpokenName(const char* what, const QString& value) {
  const QString name = QString::fromLatin1(what);
  return value.isEmpty() ? name : name + QStringLiteral(": ") + value;
}

}  // namespace

namespace {

// A status-bar panel: its design width when there is room, never narrower
// than its minimum, whatever its text.
class StatusPanel : public QLabel {
 public:
  StatusPanel(const QString& text, int width, int minimum, QWidget* parent)
      : QLabel(text, parent), width_(width), minimum_(minimum) {
    // The minimum and maximum bound what the status bar's layout may give the panel, so a long
    // status text is cut off instead of pushing the other panel aside.
    setMinimumWidth(minimum_);
    setMaximumWidth(width_);
  }
  QSize sizeHint() const override {
    return {width_, QLabel::sizeHint().height()};
  }
  // QLabel's own minimum follows its text; this one keeps the width fixed and takes just the
  // height from the font.
  QSize minimumSizeHint() const override {
    return {minimum_, QLabel::minimumSizeHint().height()};
  }

 private:
  int width_;
  int minimum_;
};

}  // namespace

// The counter belongs to the program and not to a window, so a main window loaded again can be
// given an id that no earlier one had.
std::uint32_t Form1::NewPichookId() {
  static std::uint32_t next = 0x5a000001;
  return next++;
}

// An empty tray_available counts as "there is a tray" wherever it is tested. The client area comes
// first because the labels, cmdMinimize and pichook are its children; FitHeight comes last because
// it measures the finished parts.
Form1::Form1(std::uint32_t pichook_id, std::function<bool()> tray_available,
             QWidget* parent)
    : QMainWindow(parent),
      tray_available_(std::move(tray_available)),
      pichook_id_(pichook_id) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Zephlow"));
  // Kept beside the window title because the title is the display form of the caption, which may
  // differ from the string that was set.
  caption_ = "Zephlow";
  setWindowIcon(ProgramIcon());
  // Fixed single border: a minimise button, no maximise button.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(DesignFont(9.75));

  client_ = new QWidget(this);
  client_->setObjectName(QStringLiteral("Form1Client"));
  Paint(client_, Qt::black, kValueText);
  setCentralWidget(client_);
  BuildLabels(client_);

  cmd_minimize_ = new QPushButton(QStringLiteral("&Minimize"), client_);
  cmd_minimize_->setObjectName(QStringLiteral("cmdMinimize"));
  cmd_minimize_->setGeometry(TwipsRect(3645, 3915, 1050, 375));
  cmd_minimize_->setFont(DesignFont(9.75));
  cmd_minimize_->setCursor(MinimizePointer());
  cmd_minimize_->setAccessibleDescription(
      QStringLiteral("Hide the window to the system tray"));
  connect(cmd_minimize_, &QPushButton::clicked, this,
          [this] { emit CommandChosen(Form1Command::kMinimizeButton, 0); });

  // The tray icon's callback window; never shown.
  pichook_ = new QWidget(client_);
  pichook_->setObjectName(QStringLiteral("pichook"));
  pichook_->setGeometry(-100, -100, 1, 1);
  pichook_->hide();

  BuildMenus();
  BuildStatusBar();

  // Runs from construction, whether or not the window is shown. As a child of the form it ends
  // with it, and a newly loaded form starts a fresh minute.
  timer1_ = new QTimer(this);
  timer1_->setObjectName(QStringLiteral("Timer1"));
  timer1_->setInterval(kTimerInterval);
  timer1_->start();

  // Must come before FitHeight, which reads the client area's width and height.
  client_->setFixedSize(platform::TwipsSize(kDesignWidth, kClientHeight));
  FitHeight();
}

Form1::~Form1() = default;

// Fills value_labels_ and value_names_ for each Field. ShowValue relies on both, so this has to
// run before any text is set.
void Form1::BuildLabels(QWidget* client) {
  // At 5730 twips this label is wider than the client area, so its centred text sits right of the
  // middle until ApplyStartUpWidths cuts it to 4950.
  lbl_conditions_ = MakeLabel(
      client, {"lblConditions", "Observation", 0, 0, 5730, 285}, QString());
  lbl_conditions_->setFont(DesignFont(9.75, true));
  lbl_conditions_->setAlignment(Qt::AlignCenter);
  Paint(lbl_conditions_, kObservationBack, kObservationText);
  value_labels_[static_cast<int>(Field::lblConditions)] = lbl_conditions_;
  value_names_[static_cast<int>(Field::lblConditions)] = "Observation";

  // A caption with the same left edge as its value is a heading above it: Label1 and lblWindChill
  // both start at 3700, so Label1 is centred. lblTemp1 starts at 360 and its value at 1755, so it
  // is left aligned.
  for (const RowDesign& row : kRows) {
    QLabel* caption = MakeLabel(client, row.caption,
                                QString::fromLatin1(row.caption.caption));
    Paint(caption, Qt::black, kValueText);
    // The two headings sit centred over their values; the others lead
    // their row.
    caption->setAlignment(row.caption.left == row.value.left
                              ? Qt::AlignCenter
                              : Qt::AlignLeft | Qt::AlignVCenter);

    QLabel* value = MakeLabel(client, row.value, QString());
    value->setAlignment(Qt::AlignCenter);
    Paint(value, kValueBack, kValueText);
    value_labels_[static_cast<int>(row.field)] = value;
    value_names_[static_cast<int>(row.field)] = row.value.caption;
    // The caption labels its value for a screen reader.
    caption->setBuddy(value);
  }
  // Gives the still empty labels a name to be read out. It runs after the rows because it needs
  // every slot filled.
  for (std::size_t i = 0; i < value_labels_.size(); ++i) {
    value_labels_[i]->setAccessibleName(SpokenName(value_names_[i], QString()));
  }
}

// The action is a child of the menu, so it stays alive when SetItemVisible takes it out of the
// menu's list. The index is captured by value and matters to the preset items, which share one
// command.
QAction* Form1::AddItem(QMenu* menu, const char* name, const char* caption,
                        Form1Command command, int index) {
  auto* action = new QAction(QString::fromLatin1(caption), menu);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this,
          [this, command, index] { emit CommandChosen(command, index); });
  menu->addAction(action);
  return action;
}

// The order of the calls here is the order of titles in the bar and of items in each menu.
void Form1::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("Form1MenuBar"));
  // Menus and the status bar use the system font size of the era, 8 points.
  bar->setFont(DesignFont(8));

  // The drop-down menus are windows of their own: they take no font from
  // the window, so each is given the bar's.
  auto add_menu = [this, bar](const char* name, const char* title) {
    auto* menu = new QMenu(QString::fromLatin1(title), this);
    menu->setFont(bar->font());
    menu->setObjectName(QString::fromLatin1(name));
    // The title in the bar is the menu's own action, a separate object from the menu, so it needs
    // the name as well.
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    bar->addMenu(menu);
    return menu;
  };

  QMenu* options = add_menu("mnuOptions", "&Options");
  AddItem(options, "mnuLocation", "&Choose Location...",
          Form1Command::kChooseLocation);
  AddItem(options, "mnuPref", "&Preferences", Form1Command::kPreferences);
  options->addSeparator()->setObjectName(QStringLiteral("mnusepar1"));
  AddItem(options, "mnuAbout", "&About...", Form1Command::kAbout);
  AddItem(options, "mnuminimize", "&Minimize to tray",
          Form1Command::kMinimizeToTray);

  // The tray's menu: never in the bar.
  tray_menu_ = new QMenu(QStringLiteral("PopupMenu"), this);
  tray_menu_->setFont(bar->font());
  tray_menu_->setObjectName(QStringLiteral("mnuBar"));
  tray_menu_->menuAction()->setObjectName(QStringLiteral("mnuBar"));
  AddItem(tray_menu_, "mnuAbouti", "About Zephlow...",
          Form1Command::kAboutFromTray);
  AddItem(tray_menu_, "mnuRestore", "Restore Window", Form1Command::kRestore);
  AddItem(tray_menu_, "mnuMain", "Exit", Form1Command::kExit);

  QMenu* stats = add_menu("mnuGetStats", "&Get Stats");
  stats_menu_ = stats;
  // An action is made for every preset slot now, and later calls only rename, show or hide it. Its
  // index is also kept as a property, so the slot can be read from the action itself.
  for (int i = 0; i < locations::kPresetSlots; ++i) {
    QAction* item = AddItem(stats, "mnuViewstats", "",
                            Form1Command::kViewStats, i);
    item->setProperty("index", i);
    viewstats_[i] = item;
  }
  // Kept in a member because SetItemVisible inserts before it when no later slot is in the menu.
  stats_separator_ = stats->addSeparator();
  stats_separator_->setObjectName(QStringLiteral("mnuSepStats"));
  viewstats_[0]->setText(QStringLiteral("(none selected)"));
  // Item text and stored caption are set together, as SetCaption does, so that Caption(0) agrees
  // with the menu.
  viewstats_captions_[0] = "(none selected)";
  for (int i = 1; i < locations::kPresetSlots; ++i) SetItemVisible(i, false);
  AddItem(stats, "mnuClearLocations", "Clear all locations",
          Form1Command::kClearLocations);

  QMenu* images = add_menu("mnuSatellites", "&Images");
  AddItem(images, "mnuInfrared", "US &Infrared Satellite Image",
          Form1Command::kInfrared);
  AddItem(images, "mnuUSRadar", "US &Radar Image", Form1Command::kUsRadar);
  AddItem(images, "mnuTAMUradar", "US Radar with &Topography",
          Form1Command::kTopoRadar);
  AddItem(images, "mnuWeatherCam", "&Weather Cams...",
          Form1Command::kWeatherCam);

  QMenu* forecast = add_menu("mnuForecast", "&Forecast");
  AddItem(forecast, "mnuForecastHtml", "&HTML version",
          Form1Command::kForecastHtml);
  AddItem(forecast, "mnuForecastText", "&TEXT version",
          Form1Command::kForecastText);
  forecast->addSeparator()->setObjectName(QStringLiteral("mnuSepDays"));
  AddItem(forecast, "mnuDaysAhead", "&Days Ahead...", Form1Command::kDaysAhead);

  // A title that is itself the command.
  auto* warnings = new QAction(QStringLiteral("&Warnings "), this);
  warnings->setObjectName(QStringLiteral("mnuWarnings"));
  connect(warnings, &QAction::triggered, this,
          [this] { emit CommandChosen(Form1Command::kWarnings, 0); });
  bar->addAction(warnings);

  QMenu* help = add_menu("mnuHelp", "&Help");
  // The menu has no items, so its title is shown but cannot be opened.
  help->menuAction()->setEnabled(false);

  // A screen reader hears a title without the blanks its caption keeps.
  for (QAction* title : bar->actions()) {
    // Of the titles above only "&Warnings " has a blank to trim, so it alone gets a separate
    // spoken name.
    if (title->text() != title->text().trimmed()) {
      platform::SetMenuTitleAccessibleName(
          title, platform::SpokenCaption(title->text()));
    }
  }
}

// Needs the client area to exist already only for FitHeight's later sum; the panels themselves
// take their sizes from the constants.
void Form1::BuildStatusBar() {
  status_bar_ = new QStatusBar(this);
  status_bar_->setObjectName(QStringLiteral("StatusBar1"));
  // The window has a fixed size, so there is nothing for a grip to drag.
  status_bar_->setSizeGripEnabled(false);
  status_bar_->setFixedHeight(TwipsToPixels(kStatusBarHeight));
  status_bar_->setFont(DesignFont(8));
  setStatusBar(status_bar_);

  auto make_panel = [this](const char* name, const QString& text,
                           const QString& tip, const char* accessible,
                           int width) {
    auto* panel = new StatusPanel(text, TwipsToPixels(width),
                                  TwipsToPixels(kPanelMinWidth), status_bar_);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setTextFormat(Qt::PlainText);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setToolTip(tip);
    panel->setAccessibleName(SpokenName(accessible, text));
    status_bar_->addWidget(panel);
    return panel;
  };
  status_line_ = "Thank you for using Zephlow...";
  panel1_ = make_panel("Panel1", QString::fromStdString(status_line_),
                       QStringLiteral("Cool, huh?"), kPanel1Name, kPanel1Width);
  // The demo's hosts serve sample pages from this computer: say so. The
  // bridge's values come from the weather service or, where it has none,
  // from Open-Meteo, whose terms ask to be named beside them.
  const settings::Hosts hosts = settings::ReadHosts();
  // Sample data is tested first, so a demo is labelled as one whatever its conditions host is. The
  // hosts are read as the window is built, and the credit is chosen from them then.
  const QString credit =
      hosts.SampleData ? QStringLiteral("Sample data - demo")
      : settings::IsBridgeHost(hosts.ConditionsHost)
          ? QStringLiteral("NWS, Open-Meteo.com")
          : QStringLiteral("Weather from the NWS");
  panel2_ = make_panel("Panel2", credit, QStringLiteral("Cool, eh?"),
                       kPanel2Name, kPanel2Width);
}

// The menu bar is asked for its height at this width because it wraps to a second row when its
// titles do not fit. Call this again after any change to the client area's size, since the window
// is fixed and will not follow by itself.
void Form1::FitHeight() {
  const int width = client_->width();
  const int height = menuBar()->heightForWidth(width) + client_->height() +
                     status_bar_->height();
  setFixedSize(width, height);
}

QLabel* Form1::LabelFor(Field field) const {
  return value_labels_.at(static_cast<int>(field));
}

// The text is stored before it is shown, because ShowValue reads the stored one. Outside US units,
// writing the temperature therefore refreshes three labels: its own and the two indices, in
// whichever order the three arrive.
void Form1::SetLabelText(Field field, const std::string& text) {
  value_texts_.at(static_cast<std::size_t>(field)) = text;
  ShowValue(field);
  // The indices may show the temperature's own Celsius figure.
  if (field == Field::lblTemp2 && unit_system_ != units::UnitSystem::kUs) {
    ShowValue(Field::lblWindChill);
    ShowValue(Field::lblHeatIndex);
  }
}

// Converts the whole stored text, then shows the first line of the result. The spoken name is
// rebuilt from the same shown text, so a screen reader and the eye get the same units.
void Form1::ShowValue(Field field) {
  const auto index = static_cast<std::size_t>(field);
  const QString shown =
      DisplayText(FirstLine(ShownValue(field, value_texts_, unit_system_)));
  QLabel* label = LabelFor(field);
  label->setText(shown);
  label->setAccessibleName(SpokenName(value_names_.at(index), shown));
}

void Form1::SetUnitSystem(units::UnitSystem system) {
  // Nothing to redo when the system is unchanged.
  if (system == unit_system_) return;
  // Set before the loop, since ShowValue reads it for each label.
  unit_system_ = system;
  for (std::size_t i = 0; i < value_texts_.size(); ++i) {
    ShowValue(static_cast<Field>(i));
  }
}

// Returns the text as written, neither converted nor cut to its first line, so callers see the
// same value in any unit system.
std::string Form1::LabelText(Field field) const {
  return value_texts_.at(static_cast<int>(field));
}

void Form1::SetCaption(const std::string& caption) {
  caption_ = caption;
  setWindowTitle(DisplayText(caption));
}

// The whole text is kept in status_line_; the panel shows and speaks its first line.
void Form1::SetStatusLine(const std::string& text) {
  status_line_ = text;
  const QString shown = DisplayText(FirstLine(text));
  panel1_->setText(shown);
  panel1_->setAccessibleName(SpokenName(kPanel1Name, shown));
}

// Does nothing while the window is hidden. repaint() draws before it returns, whereas update()
// would wait for an event loop that a blocking refresh is not running.
void Form1::Repaint() {
  // Called between the steps of a blocking refresh: draw now.
  if (isVisible()) repaint();
}

// The caption of a preset slot, read from the stored copy and not from the menu item, whose text
// is the display form. An index out of range throws.
std::string Form1::Caption(int index) const {
  return viewstats_captions_.at(index);
}

void Form1::SetCaption(int index, const std::string& caption) {
  viewstats_captions_.at(index) = caption;
  viewstats_.at(index)->setText(DisplayText(caption));
}

// Showing an item also puts it back in the menu, and hiding one takes it out, so the menu's list
// holds just the visible slots. Setting the same state twice changes nothing.
void Form1::SetItemVisible(int index, bool visible) {
  QAction* item = viewstats_.at(index);
  item->setVisible(visible);
  const bool in_menu = stats_menu_->actions().contains(item);
  if (!visible) {
    // Only takes the action out of the list; it is not deleted and can be inserted again.
    if (in_menu) stats_menu_->removeAction(item);
    return;
  }
  if (in_menu) return;
  // Finds the next higher slot that is in the menu, so the slots stay in index order whatever
  // order they are shown in. With slots 0 and 3 standing, showing 1 finds 3 and goes before it;
  // with no later slot standing, the item goes before the separator.
  QAction* before = stats_separator_;
  const QList<QAction*> standing = stats_menu_->actions();
  for (int next = index + 1; next < locations::kPresetSlots; ++next) {
    if (standing.contains(viewstats_[next])) {
      before = viewstats_[next];
      break;
    }
  }
  stats_menu_->insertAction(before, item);
}

bool Form1::ItemVisible(int index) const {
  return viewstats_.at(index)->isVisible();
}

// Widens the client area from 4830 to 4950 twips and trims the observation label to match, which
// puts its text in the middle. It also clears the stored wind chill and heat index, not just their
// labels. FitHeight then gives the window its new fixed size.
void Form1::ApplyStartUpWidths() {
  client_->setFixedWidth(TwipsToPixels(kStartUpWidth));
  lbl_conditions_->resize(TwipsToPixels(kStartUpWidth),
                          lbl_conditions_->height());
  SetLabelText(Field::lblHeatIndex, "");
  SetLabelText(Field::lblWindChill, "");
  FitHeight();
}

// Shown first, because the frame around the window has no known size until the window system has
// it. The whole screen is used, task bar included: on a 1920 wide screen starting at x = 0, a 340
// wide frame goes to (1920 - 340) / 2 = 790. With no screen at all the window stays where it was
// put.
void Form1::ShowCentred() {
  show();
  const QScreen* screen = this->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QRect area = screen->geometry();
    const QRect frame = frameGeometry();
    move(area.x() + (area.width() - frame.width()) / 2,
         area.y() + (area.height() - frame.height()) / 2);
  }
  repaint();
}

// As in ShowCentred, the window is shown before its frame is measured. The places offered exclude
// task bars and docks, unlike the full screen area used for centring.
void Form1::ShowAt(const QPoint& frame_top_left) {
  show();
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) {
    screens << screen->availableGeometry();
  }
  move(KeptOnScreen(frame_top_left, frameGeometry().size(), screens));
  repaint();
}

// With no tray the window is minimised instead, and showMinimized() puts it on the task bar even
// if it was hidden before.
void Form1::HideToTray() {
  if (tray_available_ && !tray_available_()) {
    showMinimized();
    return;
  }
  hide();
}

// Handles both a hidden and a minimised window. A window hidden by changeEvent still carries the
// minimised state, so that is cleared before showing; raising and activating then bring it in
// front of other windows.
void Form1::RestoreNormal() {
  setWindowState(windowState() & ~Qt::WindowMinimized);
  showNormal();
  raise();
  activateWindow();
}

void Form1::MinimizeToTray() {
  // Minimised means hidden to the tray. Hide at once rather than wait for the
  // window manager to report the new state: without one it never comes.
  if (!tray_available_ || tray_available_()) {
    hide();
    return;
  }
  // Changes only the state, so unlike HideToTray this does not bring up a window that is hidden.
  setWindowState(windowState() | Qt::WindowMinimized);
}

// Blocks in the menu's own event loop until the menu closes; ShowTrayMenu opens the same menu and
// returns at once.
void Form1::PopupTrayMenu(const QPoint& global_position) {
  tray_menu_->exec(global_position);
}

void Form1::ShowTrayMenu(const QPoint& global_position) {
  tray_menu_->popup(global_position);
}

// Catches a minimise that comes from the title bar or the window system and not through
// MinimizeToTray. The visibility test skips a window that is already hidden.
void Form1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // A minimised main window lives in the tray only, never on the task bar;
  // but with no tray to come back from, it stays on the task bar.
  if (event->type() == QEvent::WindowStateChange && isMinimized() &&
      isVisible() && (!tray_available_ || tray_available_())) {
    hide();
  }
}

// Moves made while hidden or minimised are not reported, so such places are not taken for the
// user's. ShowCentred and ShowAt move the window after showing it, so their moves can be reported
// too.
void Form1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  if (isVisible() && !isMinimized()) emit Moved();
}

void Form1::closeEvent(QCloseEvent* event) {
  // The window system's close still comes through during a companion wait;
  // unloading then would pull the window, its views and the tray icon from
  // under the wait that repaints them. Refused until the wait has ended.
  if (platform::WaitGuard::Active()) {
    // The request is dropped, not postponed: no CloseRequested is sent, and the window has to be
    // closed again after the wait.
    event->ignore();
    return;
  }
  // Sent before the event is accepted, so directly connected slots run while the window is still
  // open and its position can be read.
  emit CloseRequested();
  event->accept();
}

}  // namespace zephlow::shell
