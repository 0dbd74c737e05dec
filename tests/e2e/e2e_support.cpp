/*
 * Drives the program from inside its own process as a user would, with synthetic mouse and key
 * events sent to its widgets, and reads back what it shows. A walk calls ReadyToWalk() first and
 * StartShown() next; the menu, dialog and preset helpers then go through ClickMenuItem() and
 * report trouble by false or null, with a text in `*error`. A modal message box blocks the step
 * that raised it, so a MessageBoxAnswerer has to exist beforehand: its timer closes the box and
 * lets the step go on. The screenshot counter, the answerer's record and the log's mark carry over
 * from one step to the next.
 */
#include "e2e_support.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTcpServer>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include "conditions/condition_icons.h"
#include "platform/icon_registry.h"
#include "shell/app.h"
#include "shell/form1.h"

namespace zephlow::e2e {
namespace {

// Also the least time, roughly, that a message box stays up: one poll notes it and the next one
// answers it.
constexpr int kPollMs = 100;
// Applies to each wait on xwd or convert separately, so one screenshot can block for several times
// this long.
constexpr int kProcessMs = 15000;

// Lets pending paints reach the X server.
void FlushPaints() {
  // Several rounds, because handling one event can post further ones, such as a layout that asks
  // for a repaint. User input stays queued, so a screenshot does not set off a step of its own.
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
  QApplication::sync();
}

// QImage's comparison tells images of different formats apart even where the colours agree, so
// both sides are brought to one format first.
QImage Normalised(const QImage& image) {
  return image.convertToFormat(QImage::Format_ARGB32);
}

}  // namespace

Environment Environment::Read(QString* missing) {
  Environment env;
  QStringList absent;
  auto take = [&absent](const char* name, QString* into) {
    *into = qEnvironmentVariable(name);
    // A variable set to an empty string counts as missing too. Reading goes on after a miss, so
    // the message names every absent variable at once.
    if (into->isEmpty()) absent << QString::fromLatin1(name);
  };
  take("ZEPHLOW_E2E_SITE", &env.site_url);
  take("ZEPHLOW_E2E_REQUEST_LOG", &env.request_log);
  take("ZEPHLOW_E2E_PROGRAM_DIR", &env.program_dir);
  take("ZEPHLOW_E2E_WORK_DIR", &env.work_dir);
  take("ZEPHLOW_E2E_ARTIFACTS", &env.artifacts);
  *missing = absent.join(QStringLiteral(", "));
  return env;
}

bool ReadyToWalk(const QString& runner, Environment* env) {
  QString missing;
  *env = Environment::Read(&missing);
  if (!missing.isEmpty()) {
    // qSkip() is called directly rather than through the QSKIP macro, so leaving is up to the
    // code: hence the false here, and the caller's own return.
    QTest::qSkip(qPrintable("run by " + runner + "; not set: " + missing),
                 __FILE__, __LINE__);
    return false;
  }
  const QString x_server = "needs the X server " + runner + " starts";
  // The conditions are all evaluated while the array is built; the loop then reports just the
  // first that failed, so the order decides which reason is given.
  const std::pair<bool, QString> checks[] = {
      {QGuiApplication::platformName() == QLatin1String("xcb"), x_server},
      {QFile::exists(env->program_dir + "/ZFETCH1.scr"),
       "the companion is not built"},
      {QSystemTrayIcon::isSystemTrayAvailable(), "no tray host"},
      {QDir(env->work_dir).isEmpty(), "the work folder is not empty"}};
  for (const auto& [ok, why] : checks) {
    if (!ok) {
      QTest::qFail(qPrintable(why), __FILE__, __LINE__);
      return false;
    }
  }
  return true;
}

bool Checked(bool ok, const QString& error, std::source_location where) {
  if (!ok) {
    // `where` defaults to the call site, so the failure points at the step in the walk and not at
    // this helper.
    QTest::qFail(qPrintable(error), where.file_name(),
                 static_cast<int>(where.line()));
  }
  return ok;
}

QString ScreenshotFileName(const QString& name) {
  // Numbered, so the folder lists the shots in the order of the walk.
  static int taken = 0;
  QString slug;
  // A run of other characters becomes one hyphen: in "shown - US city" the first space adds "-",
  // the dash and second space add nothing, and the result is "shown-us-city".
  for (const QChar c : name.toLower()) {
    if (c.isLetterOrNumber()) {
      slug += c;
    } else if (!slug.endsWith(QLatin1Char('-'))) {
      slug += QLatin1Char('-');
    }
  }
  while (slug.endsWith(QLatin1Char('-'))) slug.chop(1);
  // Padded to two digits, so names sort in walk order up to 99 shots. The slug holds only letters,
  // digits and hyphens, so it cannot bring in a stray "%" marker.
  return QStringLiteral("%1-%2.png")
      .arg(++taken, 2, 10, QLatin1Char('0'))
      .arg(slug);
}

namespace {

// xwd's dump of the root window as PNG, with `note` on a strip below it.
bool ConvertDump(const QByteArray& dump, const QString& path,
                 const QString& note) {
  QStringList arguments = {QStringLiteral("xwd:-")};
  if (!note.isEmpty()) {
    // ImageMagick reads "%" as an escape and a leading "@" as a file name.
    QString text = note;
    text.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The parentheses build the strip as an image of its own, and -append stacks it under the
    // dump. The space after "label:" keeps a leading "@" from coming first. A note "50%" arrives
    // here as "50%%" and is drawn as "50%".
    arguments +=
        QStringList{"(",       "-size",          "1280x28", "-background",
                    "#303030", "-fill",          "white",   "-pointsize",
                    "16",      "label: " + text, ")",       "-append"};
  }
  arguments << QStringLiteral("png:") + path;
  QProcess convert;
  convert.start(QStringLiteral("convert"), arguments);
  if (!convert.waitForStarted(kProcessMs)) return false;
  convert.write(dump);
  // convert reads the dump until end of input; with the channel left open it would go on waiting
  // and the wait below would time out.
  convert.closeWriteChannel();
  return convert.waitForFinished(kProcessMs) && convert.exitCode() == 0;
}

}  // namespace

bool SaveScreenshot(const QString& dir, const QString& name,
                    const QString& note) {
  if (dir.isEmpty() || name.isEmpty()) return false;
  FlushPaints();
  QDir().mkpath(dir);
  // xwd | convert, with the pipe held here: no shell.
  QProcess xwd;
  xwd.start(QStringLiteral("xwd"),
            {QStringLiteral("-root"), QStringLiteral("-silent")});
  // Also false when xwd cannot be started. The wait keeps reading the output into QProcess's
  // buffer, so a dump larger than the pipe does not stall xwd.
  if (!xwd.waitForFinished(kProcessMs) || xwd.exitCode() != 0) return false;
  const QByteArray dump = xwd.readAllStandardOutput();
  // Named once, ahead of both attempts, so the retry without the note writes to the same path and
  // uses up no second number.
  const QString path = dir + QLatin1Char('/') + ScreenshotFileName(name);
  // Without the note when this ImageMagick cannot draw text.
  return ConvertDump(dump, path, note) || ConvertDump(dump, path, {});
}

MessageBoxAnswerer::MessageBoxAnswerer(QObject* parent) : QObject(parent) {
  timer_.setInterval(kPollMs);
  connect(&timer_, &QTimer::timeout, this, &MessageBoxAnswerer::Poll);
  timer_.start();
  // Boxes are answered from construction on, even before the first Arm(), so the clock must
  // already be running for their times to be valid.
  clock_.start();
}

void MessageBoxAnswerer::Arm(const QString& artifacts, const QString& shot,
                             std::function<QString()> note) {
  seen_.clear();
  // A box that is still open now counts as new: the next poll records it again, under the new
  // arming.
  pending_ = nullptr;
  artifacts_ = artifacts;
  shot_ = shot;
  note_ = std::move(note);
  clock_.restart();
}

QStringList MessageBoxAnswerer::Texts() const {
  QStringList texts;
  for (const Seen& one : seen_) texts << one.text;
  return texts;
}

// Takes two polls per box. A box that opens 40 ms after one poll is recorded about 60 ms later, at
// the next, and gets its OK click some 100 ms after that.
void MessageBoxAnswerer::Poll() {
  // SaveScreenshot() below processes events, so the timer can fire again while this poll is still
  // at work; the second entry must not take the shot or click as well.
  if (busy_) return;
  busy_ = true;
  QMessageBox* open = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    // With several boxes visible the last one listed is taken; the others get their turn on later
    // polls, once it is gone.
    if (box != nullptr && box->isVisible()) open = box;
  }
  if (open == nullptr) {
    pending_ = nullptr;
  } else if (pending_ != open) {
    // Answered on the next poll, so the box is on the screen for the shot.
    pending_ = open;
    // The time is that of the first sighting, so it can trail the box's appearance by up to a poll
    // interval.
    seen_.append({open->text(), clock_.elapsed()});
  } else {
    if (!shot_.isEmpty()) {
      const QString start = note_ ? note_() + QStringLiteral("   ") : QString();
      SaveScreenshot(artifacts_, shot_,
                     start + QStringLiteral("message: \"") + open->text() +
                         QLatin1Char('"'));
      // Cleared after the first box, so later boxes are answered without a shot until the next
      // Arm().
      shot_.clear();
    }
    // Forgotten before the click, so the same box object shown again is recorded as a new one.
    pending_ = nullptr;
    if (QAbstractButton* ok = open->button(QMessageBox::Ok)) {
      ok->click();
    } else {
      open->close();
    }
  }
  busy_ = false;
}

QAction* MenuItem(QMainWindow* window, const QString& menu_name,
                  const QString& item_name) {
  auto* menu = window->findChild<QMenu*>(menu_name);
  if (menu == nullptr) return nullptr;
  // Looks at the menu's own entries only, not into submenus. The null for an unknown name may go
  // straight into ClickMenuItem(), which turns it into an error text.
  for (QAction* action : menu->actions()) {
    if (action->objectName() == item_name) return action;
  }
  return nullptr;
}

bool ClickMenuItem(QMainWindow* window, const QString& menu_name, QAction* item,
                   QString* error) {
  auto* menu = window->findChild<QMenu*>(menu_name);
  if (menu == nullptr || item == nullptr) {
    *error = QStringLiteral("no menu %1 or no such item").arg(menu_name);
    return false;
  }
  QMenuBar* bar = window->menuBar();
  const QRect title = bar->actionGeometry(menu->menuAction());
  QTest::mouseClick(bar, Qt::LeftButton, {}, title.center());
  if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000) ||
      !QTest::qWaitForWindowExposed(menu, 5000)) {
    *error = QStringLiteral("menu %1 did not open").arg(menu_name);
    return false;
  }
  // Read only now that the menu is open, since its entries are laid out for display by then.
  const QRect place = menu->actionGeometry(item);
  if (!item->isVisible() || place.isEmpty()) {
    *error = QStringLiteral("item \"%1\" is not shown in %2")
                 .arg(item->text(), menu_name);
    // An open popup would catch the mouse events of the steps that follow.
    menu->close();
    return false;
  }
  QTest::mouseMove(menu, place.center());
  QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
  // True says that the click was sent, not that the handler succeeded; callers look for the window
  // or change they expect.
  return true;
}

bool PickFromList(QComboBox* combo, const QString& text, QString* error) {
  const int index =
      combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
  if (index < 0) {
    *error = QStringLiteral("%1 does not list \"%2\"")
                 .arg(combo->objectName(), text);
    return false;
  }
  // Set up before the click so the signal cannot be missed. `activated` also fires when the user
  // picks the entry that is already current, which an index-changed signal would not.
  QSignalSpy picked(combo, &QComboBox::activated);
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  if (!QTest::qWaitForWindowExposed(view->window(), 5000)) {
    *error = QStringLiteral("%1 did not drop down").arg(combo->objectName());
    return false;
  }
  // A release that comes too soon after the drop-down opened is taken as
  // the end of the click that opened it.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex entry = combo->model()->index(index, combo->modelColumn(),
                                                  combo->rootModelIndex());
  // An entry further down the list lies outside the viewport until scrolled to, and its rectangle
  // is only clickable afterwards.
  view->scrollTo(entry);
  const QPoint centre = view->visualRect(entry).center();
  QTest::mouseMove(view->viewport(), centre);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
  if (!QTest::qWaitFor([&picked] { return !picked.isEmpty(); }, 3000)) {
    *error = QStringLiteral("clicking \"%1\" in %2 picked nothing")
                 .arg(text, combo->objectName());
    combo->hidePopup();
    return false;
  }
  // Guards against a click that landed on a neighbour: wanting entry 4 and getting 5 fails here
  // instead of letting the walk go on with the wrong place.
  if (picked.first().at(0).toInt() != index) {
    *error = QStringLiteral("%1 picked entry %2, not %3")
                 .arg(combo->objectName())
                 .arg(picked.first().at(0).toInt())
                 .arg(index);
    return false;
  }
  return true;
}

QWidget* VisibleWindow(const QString& name) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == name && widget->isVisible()) return widget;
  }
  return nullptr;
}

QStringList RequestLog::All() const {
  QFile file(path_);
  // A log that cannot be opened reads as no lines, so Mark() then sets the mark to 0.
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines =
      QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  // Splitting "a\nb\n" gives "a", "b" and an empty tail; without dropping the tail, Mark() would
  // count 3 and SinceMark() would miss the next request.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// The mark is a line count, so it relies on the log only growing: marked at 12 lines, a log of 15
// yields the last 3.
void RequestLog::Mark() { marked_ = static_cast<int>(All().size()); }

QStringList RequestLog::SinceMark() const { return All().mid(marked_); }

std::string ShownPicture(const platform::TrayIconData& record,
                         platform::IconHandle program_icon) {
  // The program's own icon is known by its handle; the condition pictures are recognised by
  // drawing each one afresh and comparing pixels.
  if (record.hIcon == program_icon) return "program";
  const QIcon shown = platform::IconRegistry::Instance().Icon(record.hIcon);
  for (const conditions::ConditionPicture& picture :
       conditions::ConditionPictures()) {
    // Both images are made at this one size, since a pixel comparison needs equal dimensions.
    const int size = picture.sizes[0];
    const QImage want =
        Normalised(conditions::RenderConditionPicture(picture, size));
    const QImage got = Normalised(shown.pixmap(QSize(size, size)).toImage());
    if (got == want) return picture.key;
  }
  return {};
}

QString UnusedLoopbackUrl() {
  QTcpServer probe;
  // Port 0 lets the system choose a free port. It has to be read before close(), after which the
  // server no longer reports one.
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

bool ChooseLocation(QMainWindow* window, const QString& country,
                    const QString& state, const QString& city,
                    const QString& zip, const std::function<void()>& before_okay,
                    QString* error) {
  if (!ClickMenuItem(window, "mnuOptions",
                     MenuItem(window, "mnuOptions", "mnuLocation"), error)) {
    return false;
  }
  // The dialog is deleted when it unloads, and the QPointer turning null is how the wait after
  // Okay notices.
  QPointer<QWidget> dialog;
  if (!QTest::qWaitFor([&] { return (dialog = VisibleWindow("frmLocation")); },
                       5000) ||
      !QTest::qWaitForWindowExposed(dialog)) {
    *error = "the location dialog did not open";
    return false;
  }
  // A zip code takes precedence: `country`, `state` and `city` are then not used at all.
  if (!zip.isEmpty()) {
    auto* box = dialog->findChild<QLineEdit*>("txtzipcode");
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClicks(box, zip);
  } else {
    for (const auto& [list, text] :
         {std::pair{"cboCountry", country}, std::pair{"cboState", state},
          std::pair{"Combo1", city}}) {
      if (!PickFromList(dialog->findChild<QComboBox*>(list), text, error)) {
        return false;
      }
    }
  }
  // Runs with the fields filled in and the dialog still up, the moment to arm the answerer so that
  // it records only what Okay brings.
  if (before_okay) before_okay();
  QTest::mouseClick(dialog->findChild<QPushButton*>("cmdOkay"), Qt::LeftButton);
  // Okay runs the whole refresh, then unloads the dialog.
  if (!QTest::qWaitFor([&] { return dialog.isNull(); }, 5000)) {
    *error = "the location dialog stayed loaded";
    return false;
  }
  return true;
}

QWidget* FetchTextForecast(QMainWindow* window,
                           const std::optional<QString>& county, int wait_ms,
                           QString* error) {
  if (!ClickMenuItem(window, "mnuForecast",
                     MenuItem(window, "mnuForecast", "mnuForecastText"),
                     error)) {
    return nullptr;
  }
  QPointer<QWidget> prompt;
  if (!QTest::qWaitFor([&] { return (prompt = VisibleWindow("frmForecastC")); },
                       5000) ||
      !QTest::qWaitForWindowExposed(prompt)) {
    *error = "the county prompt did not open";
    return nullptr;
  }
  // No value and an empty string differ: the first leaves the box untouched, the second clears it
  // and types nothing.
  if (county) {
    auto* box = prompt->findChild<QLineEdit*>("txtCounty");
    QTest::mouseClick(box, Qt::LeftButton);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, *county);
  }
  // Continue runs the download and the reading, then unloads the prompt.
  QTest::mouseClick(prompt->findChild<QPushButton*>("cmdContinue"),
                    Qt::LeftButton);
  // The download runs inside the click, so `wait_ms` starts counting only once that click has
  // returned.
  if (!QTest::qWaitFor([&] { return prompt.isNull(); }, wait_ms)) {
    *error = "the county prompt stayed loaded";
    return nullptr;
  }
  // Null here comes without an error text, as the prompt went away but no forecast window is
  // visible. Callers need to look at both the result and `*error`.
  return VisibleWindow("frmForecast");
}

QWidget* ShowFromMenu(QMainWindow* window, const QString& menu_name,
                      const QString& item, const QString& window_name,
                      QString* error) {
  if (!ClickMenuItem(window, menu_name, MenuItem(window, menu_name, item),
                     error)) {
    return nullptr;
  }
  QWidget* shown = nullptr;
  if (!QTest::qWaitFor(
          [&] { return (shown = VisibleWindow(window_name)) != nullptr; },
          5000)) {
    *error = QStringLiteral("the window %1 did not open").arg(window_name);
  }
  // After a timeout the last poll has left this null, so unlike FetchTextForecast() a null from
  // here comes with an error text.
  return shown;
}

const QStringList& ValueLabels() {
  static const QStringList names = {
      "lblConditions", "lblSky2",      "lblTemp2",    "lblHumid2",
      "lblPress2",     "lblWind2",     "lblVisible2", "lblSunrise2",
      "lblSunset2",    "lblMoonrise2", "lblMoonset2", "lblHeatIndex",
      "lblWindChill"};
  return names;
}

QString LabelShown(const QWidget* window, const QString& name) {
  auto* label = window->findChild<QLabel*>(name);
  // A missing label yields a text such as "<no lblTemp2>", so a failed comparison names the label
  // instead of crashing on null.
  return label ? label->text() : QStringLiteral("<no %1>").arg(name);
}

QStringList PresetCaptions(const shell::Form1* window) {
  QStringList captions;
  for (int i = 0; i < locations::kPresetSlots; ++i) {
    // Hidden slots are left out, so positions in the list are not slot numbers: with slots 0 and 2
    // visible, slot 2's caption is at index 1.
    QAction* item = window->ViewstatsItem(i);
    if (item->isVisible()) captions << item->text();
  }
  return captions;
}

bool RecallPreset(shell::Form1* window, const QString& caption,
                  QString* error) {
  for (int i = 0; i < locations::kPresetSlots; ++i) {
    QAction* item = window->ViewstatsItem(i);
    // Hidden items are passed over even if their caption fits, and of two visible items with the
    // same caption the first is clicked.
    if (item->isVisible() && item->text() == caption) {
      return ClickMenuItem(window, "mnuGetStats", item, error);
    }
  }
  *error = "no Get Stats item \"" + caption + "\"";
  return false;
}

bool StartShown(shell::App& app, std::source_location where) {
  app.Start();
  if (app.MainWindow() == nullptr) {
    return Checked(false, "the program has no main window", where);
  }
  // `where` is handed on explicitly; left to its default, Checked() would report this line instead
  // of the caller's.
  return Checked(QTest::qWaitForWindowExposed(app.MainWindow()),
                 "its main window is not shown", where);
}

QString TrayTip(const shell::App& app) {
  return QString::fromStdString(platform::TipText(app.TrayRecord()));
}

std::string TrayPicture(const shell::App& app) {
  return ShownPicture(app.TrayRecord(), app.ProgramIconHandle());
}

QString HoveredTrayTip() {
  const auto top_level = [](const char* class_name) -> QWidget* {
    // These are private Qt classes with no public header, so they are matched by class name
    // through the meta-object.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->inherits(class_name) && widget->isVisible()) return widget;
    }
    return nullptr;
  };
  // The window Qt docks into an XEmbed tray.
  QWidget* icon = top_level("QSystemTrayIconSys");
  if (icon == nullptr) return {};
  const QPoint inside(icon->width() / 2, icon->height() / 2);
  QHelpEvent hover(QEvent::ToolTip, inside, icon->mapToGlobal(inside));
  // The tooltip event is sent directly, which brings up the tip without waiting for a real pointer
  // to rest on the icon.
  QApplication::sendEvent(icon, &hover);
  const auto* tip = qobject_cast<QLabel*>(top_level("QTipLabel"));
  if (tip == nullptr) return {};
  // Follows QLabel's own rule for telling markup from plain text. Markup is rendered first, so
  // "a<br>b" is returned as two lines, as a person reads it.
  const bool rich =
      tip->textFormat() == Qt::RichText ||
      (tip->textFormat() == Qt::AutoText && Qt::mightBeRichText(tip->text()));
  if (!rich) return tip->text();
  QTextDocument document;
  document.setHtml(tip->text());
  return document.toPlainText();
}

void HideTrayTip() { QToolTip::hideText(); }

QString CaptionAndTip(const shell::App& app) {
  if (app.MainWindow() == nullptr) return {};
  // The tip the docked icon holds, which is what the tray shows (the
  // record's tip in other units); the record's where none is docked.
  QString tip = TrayTip(app);
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->inherits("QSystemTrayIconSys")) tip = widget->toolTip();
  }
  // Both values go into one arg() call, so a "%2" inside the caption is not taken for the tip's
  // place.
  return QStringLiteral("caption: \"%1\"   tray tip: \"%2\"")
      .arg(app.MainWindow()->windowTitle(), tip);
}

QStringList FilesIn(const QString& dir) {
  // Gives bare names without the folder and leaves out subfolders; a folder that does not exist
  // gives an empty list.
  return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

}  // namespace zephlow::e2e
