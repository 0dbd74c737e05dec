/*
 * Paints a row of day cards and moves the keyboard focus between them. DayTiles makes a fixed set
 * of tiles once, and SetDays fills and shows as many as there are days. A tile does not know its
 * place in the row: it only emits StepRequested, and the row turns that into a neighbour to focus.
 * The size hint and paintEvent add up the same vertical parts, so a change to one must be made in
 * the other.
 */
#include "days/day_tiles.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "days/sky_pictures.h"
#include "platform/twips.h"

namespace zephlow::days {
namespace {

constexpr int kPadding = 6;
constexpr int kGap = 4;
constexpr int kPictureSize = 32;
constexpr int kSkyLines = 2;
constexpr int kNarrowest = 104;
constexpr qreal kCorner = 4;

QFont HeadingFont() { return platform::DesignFont(9.75, true); }
QFont TileFont() { return platform::DesignFont(8.25); }

// Holds a reference, not a copy, so a Row must not outlive the texts it points at; paintEvent uses
// it only on members of texts_.
struct Row {
  const char* caption;
  const QString& value;
};

}  // namespace

DayTile::DayTile(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setFont(TileFont());
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DayTile::SetTexts(const TileTexts& texts) {
  texts_ = texts;
  setAccessibleName(texts.accessible_name);
  setToolTip(texts.accessible_name);
  // Only a repaint is requested, since the size hint depends on the fonts and not on the texts.
  update();
}

QSize DayTile::minimumSizeHint() const {
  const QFontMetrics heading(HeadingFont());
  const QFontMetrics body(font());
  // Follows paintEvent from top to bottom: heading, picture, sky lines, then the four value rows.
  // The vertical size policy is Fixed, so a fifth row added only there would have no room.
  const int height = kPadding + heading.height() + kGap + kPictureSize + kGap +
                     kSkyLines * body.height() + kGap + 4 * body.height() +
                     kPadding;
  // Each caption beside a wide value of its row.
  int widest = 0;
  // Sample rows stand in for the real values, which keeps the width steady from one forecast to
  // the next.
  for (const char* row : {"High  -12 C (10 F)", "Wind  NNW 100 km/h"}) {
    widest = std::max(widest, body.horizontalAdvance(QString::fromLatin1(row)));
  }
  const int width = std::max(kNarrowest, kPadding * 2 + widest);
  return {width, height};
}

QSize DayTile::sizeHint() const { return minimumSizeHint(); }

void DayTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPalette& colours = palette();

  // The card: the text background, edged in the frame colour, or in the
  // highlight while the tile has the focus.
  const QRectF card = QRectF(rect()).adjusted(1, 1, -1, -1);
  QPainterPath outline;
  outline.addRoundedRect(card, kCorner, kCorner);
  painter.fillPath(outline, colours.color(QPalette::Base));
  QPen edge(hasFocus() ? colours.color(QPalette::Highlight)
                       : colours.color(QPalette::Mid));
  // The pen is centred on the outline, so the focus edge of width 2 reaches 1 outward, which is
  // exactly the inset of the card.
  edge.setWidthF(hasFocus() ? 2.0 : 1.0);
  painter.setPen(edge);
  painter.drawPath(outline);

  const int inner_left = kPadding;
  const int inner_width = width() - 2 * kPadding;
  const QColor text = colours.color(QPalette::Text);
  QColor dim = text;
  dim.setAlphaF(0.65);
  int y = kPadding;

  painter.setFont(HeadingFont());
  painter.setPen(text);
  const QFontMetrics heading(painter.font());
  painter.drawText(QRect(inner_left, y, inner_width, heading.height()),
                   Qt::AlignHCenter | Qt::AlignVCenter, texts_.heading);
  y += heading.height() + kGap;

  const QPixmap picture =
      SkyPicture(texts_.picture_key, kPictureSize, devicePixelRatioF());
  // A null picture leaves its space blank; y advances either way, so the rows line up across
  // tiles.
  if (!picture.isNull()) {
    painter.drawPixmap((width() - kPictureSize) / 2, y, picture);
  }
  y += kPictureSize + kGap;

  painter.setFont(font());
  const QFontMetrics body(font());
  const QRect sky(inner_left, y, inner_width, kSkyLines * body.height());
  // Two lines at most; a longer phrase ends in an ellipsis.
  QString sky_text = texts_.sky;
  if (body.boundingRect(sky, Qt::TextWordWrap | Qt::AlignHCenter, sky_text)
          .height() > sky.height()) {
    // The phrase is cut to the width of both lines together, less one average character as an
    // allowance for the wrap.
    sky_text = body.elidedText(sky_text, Qt::ElideRight,
                               inner_width * kSkyLines - body.averageCharWidth());
  }
  painter.drawText(sky, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   sky_text);
  y += sky.height() + kGap;

  const Row rows[] = {{"High", texts_.high},
                      {"Low", texts_.low},
                      {"Precip.", texts_.precip},
                      {"Wind", texts_.wind}};
  for (const Row& row : rows) {
    const QRect line(inner_left, y, inner_width, body.height());
    const QString caption = QString::fromLatin1(row.caption);
    painter.setPen(dim);
    painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, caption);
    // The caption is measured with a trailing space, and the value gets only the remaining width.
    // With an inner width of 92 and a caption taking 30, the value is elided at 62 and cannot run
    // into the caption.
    const int caption_width = body.horizontalAdvance(caption + QLatin1Char(' '));
    painter.setPen(text);
    painter.drawText(
        line.adjusted(caption_width, 0, 0, 0), Qt::AlignRight | Qt::AlignVCenter,
        body.elidedText(row.value.isEmpty() ? QStringLiteral("-") : row.value,
                        Qt::ElideRight, inner_width - caption_width));
    y += body.height();
  }
}

void DayTile::keyPressEvent(QKeyEvent* event) {
  // The arrows are used up here, even at the ends of the row where no move follows. Other keys go
  // to QWidget, which lets them pass on to the parent.
  if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
    emit StepRequested(event->key() == Qt::Key_Left ? -1 : 1);
    return;
  }
  QWidget::keyPressEvent(event);
}

void DayTile::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void DayTile::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

DayTiles::DayTiles(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("DayTiles"));
  setAccessibleName(QStringLiteral("Days ahead"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(kGap + 2);
  // All tiles exist from the start, owned by this widget through Qt's parent link, so tiles_ can
  // be indexed up to kMostTiles whatever the number of days. Each lambda keeps its own i as the
  // place of the sender.
  for (int i = 0; i < kMostTiles; ++i) {
    auto* tile = new DayTile(this);
    tile->setObjectName(QStringLiteral("DayTile%1").arg(i));
    tile->hide();
    connect(tile, &DayTile::StepRequested, this,
            [this, i](int step) { Step(i, step); });
    row->addWidget(tile);
    tiles_.push_back(tile);
  }
}

void DayTiles::SetDays(const std::vector<TileTexts>& days) {
  // Entries beyond the seventh are ignored, and an empty list hides the whole row of tiles.
  shown_ = static_cast<int>(std::min<std::size_t>(days.size(), kMostTiles));
  for (int i = 0; i < kMostTiles; ++i) {
    if (i < shown_) tiles_[i]->SetTexts(days[i]);
    tiles_[i]->setVisible(i < shown_);
  }
}

void DayTiles::Step(int from, int step) {
  const int to = from + step;
  // The focus does not wrap round, and hidden tiles are out of reach: with 4 shown, Right on index
  // 3 asks for 4 and nothing happens.
  if (to < 0 || to >= shown_) return;
  tiles_[to]->setFocus(step < 0 ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

}  // namespace zephlow::days
