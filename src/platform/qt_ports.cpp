#include "platform/qt_ports.h"

#include <sys/sysinfo.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QImage>
#include <QImageReader>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QStringList>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolTip>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

#include "platform/config_paths.h"
#include "platform/display_text.h"
#include "platform/icon_registry.h"
#include "platform/picture_format.h"
#include "platform/wait_guard.h"
#include "platform/window_placement.h"

namespace zephlow::platform {

void QtSleeper::Sleep(int milliseconds) {
  if (milliseconds < 0) milliseconds = 0;
  if (!QCoreApplication::instance()) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return;
  }
  const QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
  // The timer makes sure an event arrives by the deadline, so waiting for
  // more events cannot overrun it.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  while (!deadline.hasExpired()) {
    if (!wake.isActive()) {
      wake.start(std::max<qint64>(1, deadline.remainingTime()));
    }
    QCoreApplication::processEvents(
        QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
  }
}

QtLockWait::QtLockWait(std::chrono::milliseconds bound) {
  LockWaitPolicy policy;
  policy.bound = bound;
  policy.pause = [](std::chrono::milliseconds duration) {
    const WaitGuard guard;
    QtSleeper().Sleep(static_cast<int>(duration.count()));
  };
  previous_ = SetLockWaitPolicy(std::move(policy));
}

QtLockWait::~QtLockWait() { SetLockWaitPolicy(std::move(previous_)); }

bool QtLauncher::Start(const std::string& program,
                       const std::vector<std::string>& arguments,
                       const std::string& working_directory) {
  QStringList list;
  for (const std::string& argument : arguments) {
    list << QString::fromStdString(argument);
  }
  return QProcess::startDetached(QString::fromStdString(program), list,
                                 QString::fromStdString(working_directory));
}

void QtMessageBoxes::Show(const std::string& text, MessageIcon icon) {
  QMessageBox box(icon == MessageIcon::kWarning ? QMessageBox::Warning
                                                : QMessageBox::Information,
                  QStringLiteral("Zephlow"), QString::fromStdString(text),
                  QMessageBox::Ok);
  box.setObjectName(QStringLiteral("MessageBox"));
  box.setTextFormat(Qt::PlainText);
  box.setAccessibleName(QStringLiteral("Zephlow"));
  box.setAccessibleDescription(QString::fromStdString(text));
  // A box without a parent centres itself over its transient parent.
  SetTransientForMainWindow(&box);
  // A wait shows its limit message under the hourglass; the box itself
  // waits for a click, so it gets the arrow and hands the hourglass back.
  const bool busy = QGuiApplication::overrideCursor() != nullptr;
  if (busy) QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
  box.exec();
  if (busy) QGuiApplication::restoreOverrideCursor();
}

QtCursor::~QtCursor() { SetDefault(); }

void QtCursor::SetHourglass() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  if (overrides_ == 0) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    ++overrides_;
  }
}

void QtCursor::SetDefault() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return;
  while (overrides_ > 0) {
    QGuiApplication::restoreOverrideCursor();
    --overrides_;
  }
}

void QtBrowser::Open(const std::string& address) {
  QDesktopServices::openUrl(
      QUrl(QString::fromStdString(address), QUrl::TolerantMode));
}

int MouseCodeFor(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return kWmLButtonDown;
    case QSystemTrayIcon::DoubleClick:
      return kWmLButtonDblClk;
    case QSystemTrayIcon::Context:
      return kWmRButtonUp;
    default:
      return 0;
  }
}

namespace {

// The window Qt docks into an XEmbed tray host; a StatusNotifierItem host
// has none.
bool IsXEmbedIcon(const QObject* object) {
  return object->inherits("QSystemTrayIconSys");
}

bool XEmbedIconShown() {
  const QWidgetList windows = QApplication::topLevelWidgets();
  return std::any_of(windows.begin(), windows.end(), IsXEmbedIcon);
}

// Two mends to Qt's XEmbed tray icon (a StatusNotifierItem host sends its
// requests over D-Bus and is not affected):
// - Qt reports the right button as a context click when it is pressed; the
//   menu belongs to its release. The press is held back and the release
//   reported instead.
// - Qt shows the tip as rich text when it looks like markup, which turns
//   "<b>Rain</b>" bold and collapses runs of blanks. The tip is shown
//   character for character instead.
class XEmbedIconFilter : public QObject {
 public:
  explicit XEmbedIconFilter(std::function<void()> on_right_release)
      : on_right_release_(std::move(on_right_release)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type == QEvent::ToolTip) {
      if (!IsXEmbedIcon(watched)) return false;
      auto* icon = static_cast<QWidget*>(watched);
      const QString tip = icon->toolTip();
      if (tip.isEmpty()) {
        QToolTip::hideText();
      } else {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                           ExactRichText(tip), icon);
      }
      return true;
    }
    if (type != QEvent::MouseButtonPress &&
        type != QEvent::MouseButtonRelease &&
        type != QEvent::MouseButtonDblClick) {
      return false;
    }
    if (!IsXEmbedIcon(watched)) return false;
    if (static_cast<QMouseEvent*>(event)->button() != Qt::RightButton) {
      return false;
    }
    if (type == QEvent::MouseButtonRelease) on_right_release_();
    return true;
  }

 private:
  std::function<void()> on_right_release_;
};

}  // namespace

QtNotifyArea::QtNotifyArea() = default;

QtNotifyArea::~QtNotifyArea() {
  if (xembed_filter_ && qApp) qApp->removeEventFilter(xembed_filter_.get());
}

void QtNotifyArea::Deliver(int code) {
  if (code != 0 && callback_) callback_(code);
}

void QtNotifyArea::Apply(const TrayIconData& record) {
  last_record_ = record;
  if (record.uFlags & kNifIcon) {
    IconRegistry& icons = IconRegistry::Instance();
    const IconHandle shown =
        overlay_.mark != 0 && record.hIcon != 0
            ? icons.Marked(record.hIcon, overlay_.mark)
            : record.hIcon;
    icon_->setIcon(status_notifier_ ? icons.PanelIcon(shown)
                                    : icons.Icon(shown));
  }
  if (record.uFlags & kNifTip) {
    // The tip as it stands; the XEmbed filter keeps Qt from reading it as
    // markup, and a StatusNotifierItem host gets it as its plain title.
    QString tip = DisplayText(TipText(record));
    if (!overlay_.tip_line.empty()) {
      tip += QLatin1Char('\n') + DisplayText(overlay_.tip_line);
    }
    icon_->setToolTip(tip);
  }
  Describe();
}

void QtNotifyArea::Describe() {
  // The docked window of an XEmbed tray is what a screen reader finds.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (IsXEmbedIcon(window)) {
      window->setAccessibleDescription(DisplayText(overlay_.description));
    }
  }
}

bool QtNotifyArea::Shell_NotifyIconA(NotifyMessage message,
                                     const TrayIconData& record) {
  switch (message) {
    case NIM_ADD: {
      if (icon_) return false;  // one icon per record, as the shell keeps it
      icon_ = std::make_unique<QSystemTrayIcon>();
      QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                       [this](QSystemTrayIcon::ActivationReason reason) {
                         Deliver(MouseCodeFor(reason));
                       });
      if (!xembed_filter_ && qApp) {
        xembed_filter_ = std::make_unique<XEmbedIconFilter>(
            [this] { Deliver(kWmRButtonUp); });
        qApp->installEventFilter(xembed_filter_.get());
      }
      // Qt exports the menu over D-Bus when the host is a StatusNotifierItem
      // host; under XEmbed it stays the shell's own.
      if (menu_) icon_->setContextMenu(menu_);
      status_notifier_ = false;
      Apply(record);
      icon_->show();
      // Qt has chosen its way to the tray by now: a docked window for an
      // XEmbed host, D-Bus for a StatusNotifierItem host. The choice holds
      // for the life of the icon.
      const bool available = Available();
      status_notifier_ = available && !XEmbedIconShown();
      if (status_notifier_) Apply(record);
      // The docked window exists only now.
      if (!status_notifier_) Describe();
      // Without a tray host the icon is kept but nobody shows it.
      return available;
    }
    case NIM_MODIFY:
      if (!icon_) return false;
      Apply(record);
      return true;
    case NIM_DELETE:
      if (!icon_) return false;
      icon_->hide();
      status_notifier_ = false;
      // The icon may be the sender of the click that led here.
      icon_.release()->deleteLater();
      return true;
  }
  return false;
}

bool QtNotifyArea::Available() const {
  return QSystemTrayIcon::isSystemTrayAvailable();
}

void QtNotifyArea::SetCallback(std::function<void(int code)> callback) {
  callback_ = std::move(callback);
}

void QtNotifyArea::SetMenu(QMenu* menu) {
  menu_ = menu;
  if (icon_) icon_->setContextMenu(menu);
}

bool QtNotifyArea::StatusNotifierHost() const { return status_notifier_; }

void QtNotifyArea::SetOverlay(const TrayOverlay& overlay) {
  overlay_ = overlay;
  if (icon_) Apply(last_record_);
}

MemoryFigures QtMemoryStatus::Query() {
  MemoryFigures figures;
  std::ifstream meminfo("/proc/meminfo");
  std::string line;
  bool have_total = false;
  bool have_available = false;
  while (std::getline(meminfo, line)) {
    std::istringstream fields(line);
    std::string name;
    std::uint64_t kilobytes = 0;
    if (!(fields >> name >> kilobytes)) continue;
    if (name == "MemTotal:") {
      figures.total_physical_bytes = kilobytes * 1024;
      have_total = true;
    } else if (name == "MemAvailable:") {
      figures.available_physical_bytes = kilobytes * 1024;
      have_available = true;
    }
  }
  if (have_total && have_available) return figures;
  struct sysinfo info {};
  if (::sysinfo(&info) == 0) {
    const std::uint64_t unit = info.mem_unit ? info.mem_unit : 1;
    if (!have_total) figures.total_physical_bytes = info.totalram * unit;
    if (!have_available) {
      figures.available_physical_bytes =
          (static_cast<std::uint64_t>(info.freeram) + info.bufferram) * unit;
    }
  }
  return figures;
}

bool QtPictureLoader::Load(const std::string& path, QImage* picture) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = file.peek(kPictureSignatureBytes);
  const char* format =
      PictureFormatOf(std::string_view(head.constData(), head.size()));
  if (format == nullptr) return false;
  // Left to itself QImageReader would ask every installed plugin whether
  // it reads the file, loading them all and their libraries.
  QImageReader reader(&file, format);
  reader.setAutoDetectImageFormat(false);
  QImage image = reader.read();
  if (image.isNull()) return false;
  if (picture) *picture = std::move(image);
  return true;
}

RealPlatform::RealPlatform(std::string program_dir, std::string work_dir)
    : store(UserStorePath()),
      platform{sleeper, launcher, messages, cursor,   browser,
               store,   notify,   memory,   pictures, std::move(program_dir),
               std::move(work_dir), AutostartDir(), StateDir()} {}

}  // namespace zephlow::platform
