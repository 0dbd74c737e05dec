// The real program object over the real ports, for the tests that look at
// it from outside through a desktop's own channels: a StatusNotifierItem
// watcher and an AT-SPI client (tray_hosts_test.py, accessibility_test.py).
//
//   shell_probe --work DIR [--page FILE] [--tip TEXT] [--picture KEY]
//               [--check-xembed-tip] [--place REGION/CITY] [--open ITEM]...
//               [--report FILE] [--cam wait|list] [--menu NAME]
//               [--image FILE] [--cam-picture FILE]
//               [--focus NAME] [--grab DIR] [--palette dark]
//               [--alert LINE]
//
// It starts the program as zephlow does, then
//   --page     parses FILE as a downloaded conditions page (the real parse
//              and comfort indices), so the window shows its values;
//   --tip      sends TEXT as the tray tip, as the parse does;
//   --picture  shows the sky picture KEY in the tray;
//   --alert    marks the tray as an alert in effect does: the warning mark
//              over the picture, LINE below the tip;
//   --place    sets the chosen place, REGION/CITY (IL/Chicago);
//   --open     opens a window by its menu item's name (mnuLocation,
//              mnuPref, mnuAbout, mnuForecastText);
//   --report   shows the forecast and warnings windows holding the text of
//              FILE, as a fetch leaves them;
//   --cam      puts the weather-cam window (opened with --open
//              mnuWeatherCam) in a state: "wait" (its wait text) or
//              "list" (its list dropped down);
//   --image    shows the infrared window holding the picture FILE and the
//              radar window without one, as a download and a failed one
//              leave them;
//   --cam-picture  shows the picture FILE in the weather-cam window
//              (opened with --open mnuWeatherCam) as the cam of its first
//              row;
//   --menu     pops up the main window's menu NAME (mnuOptions, mnuBar);
//   --focus    gives the keyboard focus to the control NAME of the windows
//              just opened, as the Tab key would;
//   --grab     saves a picture of each open window, by its name, in DIR;
//   --palette  "dark": the windows come up on a dark desktop palette (as a
//              dark desktop theme gives it), for looking at them;
//   --check-xembed-tip  hovers the icon docked in an XEmbed tray and checks
//              that the tip shows the tip's characters exactly (with the
//              alert's line below them) and, with --alert, that the icon's
//              window describes the mark to a screen reader; then exits (0
//              when it does).
// Then it prints "ready" and runs until its standard input closes.
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QSocketNotifier>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "alerts/warning_mark.h"
#include "conditions/comfort_indices.h"
#include "conditions/condition_icons.h"
#include "conditions/parse_conditions.h"
#include "forecast/frm_forecast.h"
#include "forecast/frm_warnings.h"
#include "images/image_sources.h"
#include "images/image_window.h"
#include "images/weather_cam_window.h"
#include "platform/app_paths.h"
#include "platform/notify_icon.h"
#include "platform/qt_ports.h"
#include "shell/app.h"
#include "shell/form1.h"

namespace {

using zephlow::platform::NIM_MODIFY;

constexpr char kPageFile[] = "probe-page.dat";

void Say(const QString& line) {
  std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stdout);
  std::fflush(stdout);
}

// What a label shows of its text: rich text as its characters, plain text
// as it stands.
QString ShownCharacters(const QLabel& label) {
  const bool rich =
      label.textFormat() == Qt::RichText ||
      (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text()));
  if (!rich) return label.text();
  QTextDocument document;
  document.setHtml(label.text());
  return document.toPlainText();
}

// A dark desktop theme's colours, Breeze Dark's.
QPalette DarkPalette() {
  QPalette dark;
  const QColor window(42, 46, 50), base(27, 30, 32), text(252, 252, 252);
  const QColor button(49, 54, 59), highlight(61, 174, 233);
  for (const QPalette::ColorGroup group :
       {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    const bool off = group == QPalette::Disabled;
    const QColor shown = off ? QColor(110, 113, 116) : text;
    dark.setColor(group, QPalette::Window, window);
    dark.setColor(group, QPalette::WindowText, shown);
    dark.setColor(group, QPalette::Base, base);
    dark.setColor(group, QPalette::AlternateBase, window);
    dark.setColor(group, QPalette::Text, shown);
    dark.setColor(group, QPalette::Button, button);
    dark.setColor(group, QPalette::ButtonText, shown);
    dark.setColor(group, QPalette::Highlight, highlight);
    dark.setColor(group, QPalette::HighlightedText, text);
    dark.setColor(group, QPalette::ToolTipBase, window);
    dark.setColor(group, QPalette::ToolTipText, text);
    dark.setColor(group, QPalette::PlaceholderText, QColor(161, 169, 177));
    dark.setColor(group, QPalette::Light, QColor(64, 70, 76));
    dark.setColor(group, QPalette::Midlight, QColor(56, 62, 67));
    dark.setColor(group, QPalette::Mid, QColor(37, 41, 44));
    dark.setColor(group, QPalette::Dark, QColor(24, 27, 29));
    dark.setColor(group, QPalette::Shadow, QColor(0, 0, 0));
  }
  return dark;
}

QWidget* TopLevel(const char* class_name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits(class_name) && widget->isVisible()) return widget;
  }
  return nullptr;
}

// Hovers the docked icon and reads the tip that comes up.
int CheckXEmbedTip(const QString& tip, const QString& description) {
  QWidget* icon = TopLevel("QSystemTrayIconSys");
  if (icon == nullptr) {
    Say(QStringLiteral("no icon docked in an XEmbed tray"));
    return 1;
  }
  if (icon->accessibleDescription() != description) {
    Say(QStringLiteral("the icon describes itself as [%1]")
            .arg(icon->accessibleDescription()));
    return 1;
  }
  const QPoint inside(icon->width() / 2, icon->height() / 2);
  QHelpEvent hover(QEvent::ToolTip, inside, icon->mapToGlobal(inside));
  QApplication::sendEvent(icon, &hover);
  const auto* shown = qobject_cast<QLabel*>(TopLevel("QTipLabel"));
  if (shown == nullptr) {
    Say(QStringLiteral("no tip came up"));
    return 1;
  }
  const QString characters = ShownCharacters(*shown);
  Say(QStringLiteral("xembed tip shows [%1]").arg(characters));
  // A plain label draws CR LF as one line end and a lone CR as a blank.
  QString expected = tip;
  expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  expected.replace(QLatin1Char('\r'), QLatin1Char(' '));
  return characters == expected ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Zephlow"));

  QCommandLineParser parser;
  const QCommandLineOption work(QStringLiteral("work"), "work folder", "DIR");
  const QCommandLineOption page(QStringLiteral("page"), "conditions page",
                                "FILE");
  const QCommandLineOption tip(QStringLiteral("tip"), "tray tip", "TEXT");
  const QCommandLineOption picture(QStringLiteral("picture"), "sky picture",
                                   "KEY");
  const QCommandLineOption open(QStringLiteral("open"), "menu item", "NAME");
  const QCommandLineOption xembed_tip(QStringLiteral("check-xembed-tip"),
                                      "check the tip");
  const QCommandLineOption place(QStringLiteral("place"), "chosen place",
                                 "REGION/CITY");
  const QCommandLineOption focus(QStringLiteral("focus"), "control", "NAME");
  const QCommandLineOption grab(QStringLiteral("grab"), "pictures", "DIR");
  const QCommandLineOption report(QStringLiteral("report"), "text", "FILE");
  const QCommandLineOption cam(QStringLiteral("cam"), "cam state", "STATE");
  const QCommandLineOption menu(QStringLiteral("menu"), "menu", "NAME");
  const QCommandLineOption image(QStringLiteral("image"), "picture", "FILE");
  const QCommandLineOption cam_picture(QStringLiteral("cam-picture"),
                                       "picture", "FILE");
  const QCommandLineOption palette(QStringLiteral("palette"), "palette",
                                   "NAME");
  const QCommandLineOption alert(QStringLiteral("alert"), "alert line", "LINE");
  parser.addOptions({work, page, tip, picture, open, xembed_tip, place, focus,
                     grab, report, cam, menu, image, cam_picture, palette,
                     alert});
  parser.process(application);
  if (parser.value(palette) == QLatin1String("dark")) {
    QApplication::setPalette(DarkPalette());
  }

  const QString work_dir = QDir(parser.value(work)).absolutePath();
  zephlow::platform::RealPlatform platform(zephlow::platform::ProgramDir(),
                                           work_dir.toStdString());
  zephlow::shell::App app(platform.platform);
  app.Start();
  zephlow::shell::Form1* form = app.MainWindow();

  zephlow::conditions::ConditionIcons icons(app.ProgramIconHandle());
  if (parser.isSet(page)) {
    QFile::remove(QDir(work_dir).filePath(kPageFile));
    if (!QFile::copy(parser.value(page), QDir(work_dir).filePath(kPageFile))) {
      Say(QStringLiteral("cannot copy the page"));
      return 1;
    }
    app.session().DownloadedFile = kPageFile;
    zephlow::conditions::ParseConditions(app.context(), *form, app.Tray(),
                                         icons);
    zephlow::conditions::ComputeHeatIndex(*form);
    zephlow::conditions::ComputeWindChill(*form);
  }
  if (parser.isSet(tip)) {
    zephlow::platform::SetTipText(app.Tray().record,
                                  parser.value(tip).toStdString());
    app.Tray().area.Shell_NotifyIconA(NIM_MODIFY, app.Tray().record);
  }
  if (parser.isSet(picture)) {
    zephlow::conditions::ShowConditionIcon(parser.value(picture).toStdString(),
                                           app.Tray(), icons);
  }
  QString description;
  if (parser.isSet(alert)) {
    // As the alerts feature marks the tray while an alert is in effect.
    description = "Weather alert in effect: " + parser.value(alert);
    app.Tray().area.SetOverlay({zephlow::alerts::WarningMarkHandle(),
                                description.toStdString(),
                                parser.value(alert).toStdString()});
  }
  if (parser.isSet(place)) {
    const QStringList parts = parser.value(place).split(QLatin1Char('/'));
    app.session().SelectedRegion = parts.value(0).toStdString();
    app.session().SelectedCity = parts.value(1).toStdString();
  }
  for (const QString& name : parser.values(open)) {
    auto* item = form->findChild<QAction*>(name);
    if (item == nullptr) {
      Say(QStringLiteral("no menu item ") + name);
      return 1;
    }
    item->trigger();
  }
  if (parser.isSet(report)) {
    QFile file(parser.value(report));
    if (!file.open(QIODevice::ReadOnly)) {
      Say(QStringLiteral("cannot read the report"));
      return 1;
    }
    const std::string text = file.readAll().toStdString();
    for (zephlow::forecast::TextReportWindow* window :
         std::initializer_list<zephlow::forecast::TextReportWindow*>{
             new zephlow::forecast::frmForecast(),
             new zephlow::forecast::frmWarnings()}) {
      window->SetText(text);
      window->show();
    }
  }
  if (parser.isSet(cam)) {
    auto* window = qobject_cast<zephlow::images::WeatherCamWindow*>(
        TopLevel("zephlow::images::WeatherCamWindow"));
    if (window == nullptr) {
      Say(QStringLiteral("no weather-cam window"));
      return 1;
    }
    if (parser.value(cam) == QLatin1String("wait")) {
      // As the fetch shows it.
      window->HideChooser();
      window->ShowWaitLabel(0, 990, 1680);
      window->SetCaption("Weather Cam - retrieving latest image...");
    } else {
      QTimer::singleShot(100, [window] { window->CamList()->showPopup(); });
    }
  }
  if (parser.isSet(image)) {
    using zephlow::images::DesignOf;
    using zephlow::images::ImageKind;
    const QImage shown(parser.value(image));
    if (shown.isNull()) {
      Say(QStringLiteral("cannot read the picture"));
      return 1;
    }
    auto* infrared = new zephlow::images::ImageWindow(ImageKind::kInfrared, {});
    infrared->ShowWindow();
    infrared->HideWaitLabel();
    infrared->SetPicture(shown);
    infrared->SetCaption(DesignOf(ImageKind::kInfrared).shown_caption);
    auto* radar = new zephlow::images::ImageWindow(ImageKind::kRadar, {});
    radar->ShowWindow();
    radar->SetCaption(DesignOf(ImageKind::kRadar).loading_caption);
  }
  if (parser.isSet(cam_picture)) {
    auto* window = qobject_cast<zephlow::images::WeatherCamWindow*>(
        TopLevel("zephlow::images::WeatherCamWindow"));
    const QImage shown(parser.value(cam_picture));
    if (window == nullptr || shown.isNull()) {
      Say(QStringLiteral("no weather-cam window or picture"));
      return 1;
    }
    window->CamList()->setCurrentIndex(0);
    window->HideChooser();
    window->SetPicture(shown);
  }
  if (parser.isSet(menu)) {
    auto* popup = form->findChild<QMenu*>(parser.value(menu));
    if (popup == nullptr) {
      Say(QStringLiteral("no menu ") + parser.value(menu));
      return 1;
    }
    QTimer::singleShot(100, [popup, form] {
      popup->popup(form->mapToGlobal(QPoint(0, form->menuBar()->height())));
    });
  }
  if (parser.isSet(focus)) {
    QTimer::singleShot(300, [name = parser.value(focus)] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* control = window->findChild<QWidget*>(name);
        if (control == nullptr || !window->isVisible()) continue;
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        window->setAttribute(Qt::WA_KeyboardFocusChange);
        control->setFocus(Qt::TabFocusReason);
      }
    });
  }
  if (parser.isSet(grab)) {
    QTimer::singleShot(700, [folder = QDir(parser.value(grab))] {
      for (QWidget* window : QApplication::topLevelWidgets()) {
        QString name = window->objectName();
        if (window == QApplication::activePopupWidget()) {
          name = QStringLiteral("popup");
        }
        if (!window->isVisible() || name.isEmpty()) continue;
        window->grab().save(folder.filePath(name + ".png"));
      }
      Say(QStringLiteral("grabbed"));
    });
  }
  if (parser.isSet(xembed_tip)) {
    QApplication::processEvents();
    const QString shown_tip =
        parser.isSet(alert) ? parser.value(tip) + "\n" + parser.value(alert)
                            : parser.value(tip);
    return CheckXEmbedTip(shown_tip, description);
  }

  QSocketNotifier input(fileno(stdin), QSocketNotifier::Read);
  QObject::connect(&input, &QSocketNotifier::activated, [&input] {
    char buffer[256];
    if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
      input.setEnabled(false);
      QApplication::quit();
    }
  });
  QTimer::singleShot(0, [] { Say(QStringLiteral("ready")); });
  return QApplication::exec();
}
