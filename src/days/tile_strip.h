// The row of day tiles inside a strip that scrolls sideways when the
// window is narrower than the seven tiles (a small screen at 2x), so the
// window always fits the screen. As wide as the tiles when there is room;
// a scroll bar below them only when they do not fit.
#pragma once

#include <QScrollArea>

namespace zephlow::days {

class TileStrip : public QScrollArea {
  Q_OBJECT

 public:
  // Takes `tiles` as its widget.
  explicit TileStrip(QWidget* tiles, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // Scrolls `child` of the tiles into view (a tile that took the focus).
  void Reveal(QWidget* child);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The height of the tiles, and of the scroll bar when it shows.
  void FitHeight();
};

}  // namespace zephlow::days
