#include "days/frm_days_ahead.h"

#include <algorithm>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "days/chart_geometry.h"
#include "days/day_tiles.h"
#include "days/days_accessibility.h"
#include "days/days_chart.h"
#include "days/days_texts.h"
#include "days/tile_strip.h"
#include "platform/accessible_roles.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"
#include "platform/window_placement.h"

namespace zephlow::days {
namespace {

constexpr int kMargin = 8;

QLabel* StatusPanel(const char* name, QStatusBar* bar, int stretch) {
  auto* panel = new QLabel(bar);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setTextFormat(Qt::PlainText);
  bar->addWidget(panel, stretch);
  return panel;
}

// A screen reader hears what the panel is with its text ("Source:
// National Weather Service"); `what` empty where the text says it.
void SetPanel(QLabel* panel, const char* what, const QString& text) {
  panel->setText(text);
  const QString name = QString::fromLatin1(what);
  if (name.isEmpty()) {
    panel->setAccessibleName(text);
  } else {
    panel->setAccessibleName(text.isEmpty() ? name : name + QStringLiteral(": ") + text);
  }
}

}  // namespace

frmDaysAhead::frmDaysAhead(QWidget* parent)
    : QWidget(parent, Qt::Window) {
  InstallDaysAccessibility();
  platform::MarkAsFrame(this);
  setObjectName(QStringLiteral("frmDaysAhead"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(WindowCaption({}));
  setFont(platform::DesignFont(8.25));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* body = new QVBoxLayout;
  body->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  body->setSpacing(kMargin);
  column->addLayout(body, 1);

  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("lblNote"));
  note_->setTextFormat(Qt::PlainText);
  note_->setWordWrap(true);
  note_->setFont(platform::DesignFont(9.75, true));
  note_->hide();
  body->addWidget(note_);

  tiles_ = new DayTiles;
  strip_ = new TileStrip(tiles_, this);
  body->addWidget(strip_);

  tabs_ = new QTabWidget(this);
  tabs_->setObjectName(QStringLiteral("tabHours"));
  tabs_->setAccessibleName(QStringLiteral("Next 48 hours"));
  chart_ = new DaysChart(tabs_);
  tabs_->addTab(chart_, QStringLiteral("C&hart"));
  // The table is made when its tab is first shown: item views cost more
  // memory than the whole rest of the window.
  table_page_ = new QWidget(tabs_);
  table_page_->setObjectName(QStringLiteral("tabHourlyValues"));
  new QVBoxLayout(table_page_);
  table_page_->layout()->setContentsMargins(0, 0, 0, 0);
  tabs_->addTab(table_page_, QStringLiteral("Hourly &values"));
  connect(tabs_, &QTabWidget::currentChanged, this, [this](int index) {
    if (tabs_->widget(index) == table_page_) HourTable();
  });
  body->addWidget(tabs_, 1);

  status_bar_ = new QStatusBar(this);
  status_bar_->setObjectName(QStringLiteral("StatusBar1"));
  status_bar_->setSizeGripEnabled(true);
  source_ = StatusPanel("Panel1", status_bar_, 1);
  issued_ = StatusPanel("Panel2", status_bar_, 1);
  SetPanel(source_, "Source", {});
  SetPanel(issued_, "", {});
  column->addWidget(status_bar_);

  // Escape closes the window wherever the focus is in it.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, [this] {
    if (!platform::WaitGuard::Active()) close();
  });

  resize(sizeHint());
}

void frmDaysAhead::SetOnClose(std::function<void()> on_close) {
  on_close_ = std::move(on_close);
}

void frmDaysAhead::ShowDays(const DaysModel* model, qint64 now_utc,
                            units::UnitSystem system, const QString& place) {
  setWindowTitle(WindowCaption(place));
  std::vector<TileTexts> tiles;
  std::vector<Hour> hours;
  ChartData chart_data;
  if (model != nullptr) {
    for (const Day& day : model->days) tiles.push_back(DayTileTexts(day, system));
    hours = ChartHours(model->hours, now_utc);
    chart_data = ChartDataFor(*model, now_utc, system);
  }
  tiles_->SetDays(tiles);
  if (isVisible()) WidenForTiles();
  // The window's first days take the focus, so a screen reader reads today
  // at once; the fetch held off the keys until now, so the focus was not
  // anywhere the user had put it.
  if (!tiles.empty() && !tiles_focused_) {
    tiles_focused_ = true;
    tiles_->Tile(0)->setFocus(Qt::OtherFocusReason);
  }
  table_hours_ = hours;
  system_ = system;
  if (table_ != nullptr) FillTable();
  chart_->SetHours(std::move(hours), std::move(chart_data), system);
  SetPanel(source_, "Source", model ? SourceCredit(model->source) : QString());
  SetPanel(issued_, "", model ? IssuedText(model->issued) : QString());
}

QTableWidget* frmDaysAhead::HourTable() {
  if (table_ != nullptr) return table_;
  table_ = new QTableWidget(0, 5, table_page_);
  table_->setObjectName(QStringLiteral("tblHours"));
  table_->setAccessibleName(QStringLiteral("Hourly values"));
  table_->setHorizontalHeaderLabels(
      {QStringLiteral("Hour"), QStringLiteral("Temperature"),
       QStringLiteral("Precipitation"), QStringLiteral("Sky"),
       QStringLiteral("Wind")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->verticalHeader()->hide();
  // Rows of one line, the columns sharing the width.
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  table_->setTabKeyNavigation(false);
  table_page_->layout()->addWidget(table_);
  FillTable();
  return table_;
}

void frmDaysAhead::FillTable() {
  const std::vector<Hour>& hours = table_hours_;
  table_->setRowCount(static_cast<int>(hours.size()));
  for (int row = 0; row < static_cast<int>(hours.size()); ++row) {
    const HourCells cells = HourTableCells(hours[row], system_);
    const QString values[] = {cells.time, cells.temperature, cells.precip,
                              cells.sky, cells.wind};
    for (int column = 0; column < 5; ++column) {
      auto* item = new QTableWidgetItem(values[column]);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      table_->setItem(row, column, item);
    }
  }
}

void frmDaysAhead::SetNote(const QString& note) {
  note_->setText(note);
  note_->setAccessibleName(note);
  note_->setVisible(!note.isEmpty());
}

void frmDaysAhead::Repaint() {
  if (isVisible()) repaint();
}

void frmDaysAhead::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (placed_) return;
  placed_ = true;
  // The first time, over the main window, or in the middle of the screen
  // without one.
  const QScreen* screen = this->screen();
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // Room for the tiles now shown, and a chart worth reading.
  resize(size().expandedTo(sizeHint()).expandedTo(QSize(0, 600)));
  QSize size = frameGeometry().size().boundedTo(area.size());
  resize(size - (frameGeometry().size() - this->size()));
  if (platform::MainWindow() != nullptr) {
    platform::PlaceOverMainWindow(this);
    return;
  }
  move(area.x() + (area.width() - size.width()) / 2,
       area.y() + (area.height() - size.height()) / 2);
}

void frmDaysAhead::WidenForTiles() {
  // Grown by what the strip lacks of the tiles' width.
  const int wanted = width() + strip_->sizeHint().width() - strip_->width();
  if (width() >= wanted) return;
  const QScreen* screen = this->screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const int frame = frameGeometry().width() - width();
  const int fitted = std::min(wanted, area.width() - frame);
  if (fitted <= width()) return;
  resize(fitted, height());
  // Kept on the screen where it grew past its right edge.
  const int right = x() + fitted + frame;
  if (right > area.x() + area.width()) {
    move(std::max(area.x(), area.x() + area.width() - fitted - frame), y());
  }
}

void frmDaysAhead::closeEvent(QCloseEvent* event) {
  // Closing mid-fetch would pull the window from under the wait.
  if (platform::WaitGuard::Active()) {
    event->ignore();
    return;
  }
  event->accept();
  if (closed_) return;
  closed_ = true;
  if (on_close_) on_close_();
}

}  // namespace zephlow::days
