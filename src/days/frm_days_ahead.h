// The Days Ahead window: a note line for what went wrong, seven day tiles,
// the 48-hour chart and its table of hourly values on two tabs, and a
// status bar with the data's source and issue time. It shows what it is
// handed (days_feature.h fetches), in the desktop's palette.
#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "days/days_model.h"
#include "units/units.h"

class QLabel;
class QStatusBar;
class QTabWidget;
class QTableWidget;

namespace zephlow::days {

class DayTiles;
class DaysChart;
class TileStrip;

class frmDaysAhead : public QWidget {
  Q_OBJECT

 public:
  explicit frmDaysAhead(QWidget* parent = nullptr);

  // Runs once, just before the window goes, however it is closed.
  void SetOnClose(std::function<void()> on_close);

  // The days of `model` (none: empty) in the units of `system`, the chart
  // from the hour holding `now_utc`; the caption names `place`.
  void ShowDays(const DaysModel* model, qint64 now_utc,
                units::UnitSystem system, const QString& place);
  // The note above the tiles; hidden when empty.
  void SetNote(const QString& note);
  // Draws now: the window is shown between the steps of a blocking fetch.
  void Repaint();

  DayTiles* Tiles() const { return tiles_; }
  DaysChart* Chart() const { return chart_; }
  // The hourly table, made on first use (its tab shown).
  QTableWidget* HourTable();
  QLabel* Note() const { return note_; }
  QLabel* SourcePanel() const { return source_; }
  QLabel* IssuedPanel() const { return issued_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Room for every tile now shown, as far as the screen has it; beyond
  // that the tiles scroll.
  void WidenForTiles();
  void FillTable();

  QLabel* note_ = nullptr;
  DayTiles* tiles_ = nullptr;
  TileStrip* strip_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  DaysChart* chart_ = nullptr;
  QWidget* table_page_ = nullptr;
  QTableWidget* table_ = nullptr;
  std::vector<Hour> table_hours_;
  units::UnitSystem system_ = units::UnitSystem::kUs;
  QStatusBar* status_bar_ = nullptr;
  QLabel* source_ = nullptr;
  QLabel* issued_ = nullptr;
  std::function<void()> on_close_;
  bool closed_ = false;
  bool placed_ = false;
  bool tiles_focused_ = false;
};

}  // namespace zephlow::days
