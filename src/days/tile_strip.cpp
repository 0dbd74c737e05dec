#include "days/tile_strip.h"

#include <QApplication>
#include <QResizeEvent>
#include <QScrollBar>

namespace zephlow::days {

TileStrip::TileStrip(QWidget* tiles, QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("scrDays"));
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The tiles are drawn on the window's own background.
  viewport()->setAutoFillBackground(false);
  setWidget(tiles);
  tiles->setAutoFillBackground(false);
  // Days shown or hidden change the tiles' size: the strip follows.
  tiles->installEventFilter(this);
  // Focus moves among the tiles, never to the strip itself.
  setFocusPolicy(Qt::NoFocus);
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) {
            if (now != nullptr && widget() != nullptr &&
                widget()->isAncestorOf(now)) {
              Reveal(now);
            }
          });
  FitHeight();
}

QSize TileStrip::sizeHint() const {
  const QSize tiles = widget() != nullptr ? widget()->sizeHint() : QSize();
  return {tiles.width(), minimumHeight()};
}

QSize TileStrip::minimumSizeHint() const {
  // About a tile and a half at the least; the rest is reached by
  // scrolling.
  const QSize tiles =
      widget() != nullptr ? widget()->minimumSizeHint() : QSize();
  return {tiles.width() / 5, minimumHeight()};
}

void TileStrip::Reveal(QWidget* child) { ensureWidgetVisible(child, 0, 0); }

void TileStrip::resizeEvent(QResizeEvent* event) {
  QScrollArea::resizeEvent(event);
  FitHeight();
}

bool TileStrip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == widget() && event->type() == QEvent::LayoutRequest) {
    FitHeight();
    updateGeometry();
  }
  return QScrollArea::eventFilter(watched, event);
}

void TileStrip::FitHeight() {
  if (widget() == nullptr) return;
  const QSize tiles = widget()->minimumSizeHint();
  const bool scrolls = width() < tiles.width();
  const int height =
      tiles.height() +
      (scrolls ? horizontalScrollBar()->sizeHint().height() : 0);
  if (height != minimumHeight() || height != maximumHeight()) {
    setFixedHeight(height);
  }
}

}  // namespace zephlow::days
