#include "platform/deferred_icon_engine.h"

#include <QPainter>
#include <utility>

namespace zephlow::platform {

DeferredIconEngine::DeferredIconEngine(Make make) : make_(std::move(make)) {}

QIcon& DeferredIconEngine::Icon() {
  if (!made_) {
    made_ = true;
    if (make_) icon_ = make_();
    make_ = nullptr;
  }
  return icon_;
}

// QIcon hands an engine logical sizes at a device pixel ratio of 1 and
// device sizes with the ratio beside them otherwise; each call below asks
// the made icon for exactly what its own engine would have been asked.

void DeferredIconEngine::paint(QPainter* painter, const QRect& rect,
                               QIcon::Mode mode, QIcon::State state) {
  Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QSize DeferredIconEngine::actualSize(const QSize& size, QIcon::Mode mode,
                                     QIcon::State state) {
  // A pixmap engine's actual size is that of the pixmap it gives.
  return Icon().pixmap(size, 1.0, mode, state).size();
}

QPixmap DeferredIconEngine::pixmap(const QSize& size, QIcon::Mode mode,
                                   QIcon::State state) {
  return Icon().pixmap(size, 1.0, mode, state);
}

QPixmap DeferredIconEngine::scaledPixmap(const QSize& size, QIcon::Mode mode,
                                         QIcon::State state, qreal scale) {
  if (!(scale > 1.0)) return pixmap(size, mode, state);
  QPixmap made = Icon().pixmap(size / scale, scale, mode, state);
  made.setDevicePixelRatio(1.0);
  return made;
}

void DeferredIconEngine::addPixmap(const QPixmap& pixmap, QIcon::Mode mode,
                                   QIcon::State state) {
  Icon().addPixmap(pixmap, mode, state);
}

void DeferredIconEngine::addFile(const QString& file_name, const QSize& size,
                                 QIcon::Mode mode, QIcon::State state) {
  Icon().addFile(file_name, size, mode, state);
}

QList<QSize> DeferredIconEngine::availableSizes(QIcon::Mode mode,
                                                QIcon::State state) {
  return Icon().availableSizes(mode, state);
}

QString DeferredIconEngine::iconName() { return Icon().name(); }

bool DeferredIconEngine::isNull() { return Icon().isNull(); }

QString DeferredIconEngine::key() const {
  return QStringLiteral("DeferredIconEngine");
}

QIconEngine* DeferredIconEngine::clone() const {
  // A clone is about to be changed: it gets an icon of its own (QIcon
  // copies on write), or makes one when this has not yet.
  return new DeferredIconEngine(*this);
}

}  // namespace zephlow::platform
