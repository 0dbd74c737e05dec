/*
 * Sends desktop notifications as blocking, time-limited D-Bus calls and passes a click on one back
 * to a callback. Notify goes through Connected for the bus and the signal subscription, learns
 * from BodyMarkup whether the body must be escaped, then sends text, icon and hints and records
 * the id it gets back. Those ids are the state the methods share: OnActionInvoked ignores a signal
 * whose id is not among them, and Close takes its id out. A failed call is not reported as an
 * error but ends in an empty result or a plain return.
 */
#include "platform/dbus_notifier.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QStringList>
#include <QVariantMap>

#include "platform/display_text.h"

namespace {

constexpr char kService[] = "org.freedesktop.Notifications";
constexpr char kPath[] = "/org/freedesktop/Notifications";
constexpr char kInterface[] = "org.freedesktop.Notifications";
constexpr char kAppName[] = "Zephlow";
constexpr char kDefaultAction[] = "default";
constexpr char kShowLabel[] = "Show";
constexpr int kIconSize = 48;

// The "image-data" hint: (iiibiiay), RGBA bytes.
struct ImageData {
  int width = 0;
  int height = 0;
  int row_stride = 0;
  // ImageDataOf leaves these three defaults alone: they describe Format_RGBA8888, four channels of
  // 8 bits with alpha, and must change together with that format.
  bool has_alpha = true;
  int bits_per_sample = 8;
  int channels = 4;
  QByteArray bytes;
};

}  // namespace

// Has to stand outside any namespace and ahead of the first use of the type in a QVariant, hence
// the break between the two unnamed namespaces.
Q_DECLARE_METATYPE(ImageData)

namespace {

// The order and types of the fields written here make up the D-Bus signature, so reordering them
// changes what the server reads.
QDBusArgument& operator<<(QDBusArgument& argument, const ImageData& image) {
  argument.beginStructure();
  argument << image.width << image.height << image.row_stride << image.has_alpha
           << image.bits_per_sample << image.channels << image.bytes;
  argument.endStructure();
  return argument;
}

// qDBusRegisterMetaType needs this reading direction as well as the writing one; the fields come
// in the same order.
const QDBusArgument& operator>>(const QDBusArgument& argument,
                                ImageData& image) {
  argument.beginStructure();
  argument >> image.width >> image.height >> image.row_stride >>
      image.has_alpha >> image.bits_per_sample >> image.channels >> image.bytes;
  argument.endStructure();
  return argument;
}

// The aspect ratio is kept, so 48 is the longer side: a 96x64 icon becomes 48x32, with a stride of
// 48 * 4 = 192 bytes and 192 * 32 = 6144 bytes in all.
ImageData ImageDataOf(const QImage& icon) {
  const QImage rgba = icon.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio,
                                  Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGBA8888);
  ImageData image;
  image.width = rgba.width();
  image.height = rgba.height();
  image.row_stride = static_cast<int>(rgba.bytesPerLine());
  // This constructor copies the pixels, so they outlive the local `rgba`.
  image.bytes = QByteArray(reinterpret_cast<const char*>(rgba.constBits()),
                           rgba.sizeInBytes());
  return image;
}

QString Escaped(const QString& text) { return text.toHtmlEscaped(); }

}  // namespace

namespace zephlow::platform {

DBusNotifier::DBusNotifier(QDBusConnection connection, QImage icon,
                           QString icon_name)
    : connection_(std::move(connection)),
      icon_(std::move(icon)),
      icon_name_(std::move(icon_name)) {
  // QtDBus can only marshal the image hint once its type is registered, so this comes before any
  // Notify.
  qDBusRegisterMetaType<ImageData>();
}

DBusNotifier::DBusNotifier(QImage icon, QString icon_name)
    : DBusNotifier(QDBusConnection::sessionBus(), std::move(icon),
                   std::move(icon_name)) {}

bool DBusNotifier::Connected() {
  if (!connection_.isConnected()) return false;
  // Subscribes on the first call that finds a bus and tries again later if that failed. The result
  // stays true either way: a notification can be shown without its click being heard.
  if (!signal_connected_) {
    // SLOT names the slot by its text, so a changed signature of OnActionInvoked would fail here
    // at run time, not in the build.
    signal_connected_ = connection_.connect(
        kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
        SLOT(OnActionInvoked(uint, QString)));
  }
  return true;
}

bool DBusNotifier::BodyMarkup() {
  if (body_markup_) return *body_markup_;
  const QDBusMessage reply = connection_.call(
      QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                     QStringLiteral("GetCapabilities")),
      QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage ||
      reply.arguments().isEmpty()) {
    return false;  // asked again next time
  }
  body_markup_ = reply.arguments().first().toStringList().contains(
      QStringLiteral("body-markup"));
  return *body_markup_;
}

std::optional<std::uint32_t> DBusNotifier::Notify(
    const DesktopNotification& notification) {
  if (!Connected()) return std::nullopt;
  QString body = DisplayText(notification.body);
  // A server that reads markup would take "&" or "<" in a headline as
  // markup of its own.
  if (BodyMarkup()) body = Escaped(body);

  QVariantMap hints;
  // The urgency hint is a byte in the protocol; an int in the variant would go out as another
  // D-Bus type.
  hints.insert(QStringLiteral("urgency"),
               QVariant::fromValue(static_cast<uchar>(notification.urgency)));
  hints.insert(QStringLiteral("desktop-entry"),
               QStringLiteral("org.example.zephlow"));
  if (!icon_.isNull()) {
    hints.insert(QStringLiteral("image-data"),
                 QVariant::fromValue(ImageDataOf(icon_)));
  }
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, kInterface, QStringLiteral("Notify"));
  // The arguments follow the order and types of the protocol's Notify, hence the cast to uint.
  // Actions alternate key and label, and the final -1 leaves the display time to the server.
  call << QString::fromLatin1(kAppName)
       << static_cast<uint>(notification.replaces) << icon_name_
       << DisplayText(notification.summary) << body
       << QStringList{QString::fromLatin1(kDefaultAction),
                      QString::fromLatin1(kShowLabel)}
       << hints << -1;
  const QDBusMessage reply =
      connection_.call(call, QDBus::Block, kCallTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage ||
      reply.arguments().isEmpty()) {
    return std::nullopt;
  }
  const uint id = reply.arguments().first().toUInt();
  // The protocol gives out no id 0, and `replaces` uses 0 for a new notification.
  if (id == 0) return std::nullopt;
  // A replacement that keeps its id changes nothing here, as the set holds it once.
  ours_.insert(id);
  return id;
}

void DBusNotifier::Close(std::uint32_t id) {
  if (id == 0 || !Connected()) return;
  QDBusMessage call = QDBusMessage::createMethodCall(
      kService, kPath, kInterface, QStringLiteral("CloseNotification"));
  call << static_cast<uint>(id);
  // The reply is dropped, so an error for a notification that is already gone has no effect.
  connection_.call(call, QDBus::Block, kCallTimeoutMs);
  ours_.remove(id);
}

void DBusNotifier::SetOnShow(std::function<void(std::uint32_t id)> on_show) {
  on_show_ = std::move(on_show);
  // The result is not needed: Notify and Close try the subscription again.
  Connected();
}

void DBusNotifier::OnActionInvoked(uint id, const QString& action) {
  // Every program's notifications raise this signal: only ours count.
  if (action != QLatin1String(kDefaultAction) || !ours_.contains(id)) return;
  if (on_show_) on_show_(id);
}

}  // namespace zephlow::platform
