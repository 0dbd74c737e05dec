// The row of day tiles: one focusable tile a day, drawn with QPainter from
// its TileTexts, named in full for a screen reader (a list of list items).
// Tab reaches each tile; Left and Right move between them.
#pragma once

#include <QWidget>
#include <vector>

#include "days/days_texts.h"

namespace zephlow::days {

class DayTile : public QWidget {
  Q_OBJECT

 public:
  explicit DayTile(QWidget* parent = nullptr);

  void SetTexts(const TileTexts& texts);
  const TileTexts& Texts() const { return texts_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  // Left (-1) or Right (+1) was pressed on the tile.
  void StepRequested(int step);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TileTexts texts_;
};

class DayTiles : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kMostTiles = 7;

  explicit DayTiles(QWidget* parent = nullptr);

  // One tile per entry, the rest hidden.
  void SetDays(const std::vector<TileTexts>& days);
  int Count() const { return shown_; }
  DayTile* Tile(int index) const { return tiles_.at(index); }

 private:
  void Step(int from, int step);

  std::vector<DayTile*> tiles_;
  int shown_ = 0;
};

}  // namespace zephlow::days
