/*
 * Builds the about box as a fixed-size window and fills it during construction. The constructor
 * sets the look, renders the pictures, builds the labels and then runs a load sequence: the memory
 * figures arrive through the MemoryView setters, Label3 gets its caption, and the source credits
 * are fitted into the room Label3 leaves. That order matters, because the setters write through
 * pointers that BuildControls fills in, and the credits are placed by measuring Label3's finished
 * text. The link comes back as a signal and opens the stored address in the browser.
 */
#include "dialogs/about_window.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>
#include <algorithm>
#include <utility>

#include "dialogs/about_texts.h"
#include "dialogs/link_label.h"
#include "dialogs/window_look.h"
#include "platform/dialog_window.h"
#include "platform/twips.h"

namespace zephlow::dialogs {
namespace {

using platform::TwipsRect;

constexpr int kIconPixels = 32;
// The designs' default size; the credits are in the small font.
constexpr double kAboutFontPoints = 8.25;
constexpr double kCreditsFontPoints = 6.75;

QPixmap RenderIcon(const QString& resource, qreal device_pixel_ratio) {
  // The bitmap holds device pixels: at a ratio of 1.5 the side is 48. Setting the ratio after
  // painting makes it take 32 logical pixels on screen, while the painter still works in the
  // bitmap's own pixels.
  const int side = qRound(kIconPixels * device_pixel_ratio);
  QPixmap pixmap(side, side);
  // A new pixmap's contents are undefined until filled.
  pixmap.fill(Qt::transparent);
  QSvgRenderer renderer(resource);
  QPainter painter(&pixmap);
  renderer.render(&painter);
  pixmap.setDevicePixelRatio(device_pixel_ratio);
  return pixmap;
}

// Every label of the box sits on black.
QLabel* MakeBoxLabel(QWidget* parent, const char* name, const QString& text,
                     const QColor& colour, Qt::Alignment alignment) {
  QLabel* label = MakeLabel(parent, name, text, colour);
  SetBackground(label, Qt::black);
  label->setAlignment(alignment | Qt::AlignTop);
  return label;
}

}  // namespace

AboutWindow::AboutWindow(platform::Platform& platform,
                         std::string link_address, QWidget* parent)
    : QWidget(parent),
      platform_(platform),
      link_address_(std::move(link_address)) {
  platform::MarkAsDialog(this);
  setObjectName(QStringLiteral("About"));
  setWindowTitle(QStringLiteral("About Zephlow"));
  // CustomizeWindowHint drops the default title bar set, so the box gets just the hints named
  // here: title, system menu and close, with no minimise or maximise.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  // The window frees itself on close, so it has to be created with new, and a holder needs a
  // pointer that clears itself, as DialogsFeature's QPointer does.
  setAttribute(Qt::WA_DeleteOnClose);
  setFont(platform::DesignFont(kAboutFontPoints));
  SetBackground(this, kDarkBlue);
  setFixedSize(platform::TwipsSize(5730, 3945));

  const qreal ratio = devicePixelRatioF();
  setWindowIcon(QIcon(
      RenderIcon(QStringLiteral(":/dialogs/about_window_icon.svg"), ratio)));
  corner_picture_ =
      RenderIcon(QStringLiteral(":/dialogs/about_corner_picture.svg"), ratio);

  // ShowMemoryStatus below gets this window as its MemoryView. Setter calls made during
  // construction reach the overrides here, since AboutWindow's own constructor body is already
  // running.
  BuildControls();
  // No buttons: Escape closes the box, Enter is the link's.
  platform::BindDialogKeys(this, nullptr, nullptr);

  // Load sequence.
  ShowMemoryStatus(platform_.memory, *this, SystemGroupSeparator());
  label3_->setText(QString::fromStdString(LabelDisplayText(CreditsCaption())));
  label3_->setAccessibleName(label3_->text().simplified());
  PlaceSourceCredits();
}

void AboutWindow::PlaceSourceCredits() {
  // Inside Label3's frame, below its own two lines, which keep their text
  // and place (the line end after the second leaves a blank line between),
  // at the indent a framed label gives its text: half an "x".
  const int indent =
      label3_->indent() >= 0
          ? label3_->indent()
          : (label3_->frameWidth() > 0
                 ? label3_->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                 : 0);
  const QRect inside = label3_->contentsRect().adjusted(indent, 0, 0, 0);
  // heightForWidth counts the frame above and below the text, while contentsRect() starts inside
  // it, so both edges come off: with a frame of 1 and a measured 40, the credits start at 1 + 40 -
  // 2 = 39.
  const int top = label3_->contentsRect().top() +
                  label3_->heightForWidth(label3_->width()) -
                  2 * label3_->frameWidth();
  // QRect::bottom() is the last row inside, hence the + 1: with a bottom of 100 and a top of 39,
  // 62 rows are left. Credits that need more are cut there, and a start past the bottom gives
  // height 0 instead of a negative one.
  const int height =
      std::min(lbl_source_credits_->heightForWidth(inside.width()),
               inside.bottom() + 1 - top);
  lbl_source_credits_->setGeometry(inside.left(), top, inside.width(),
                                   std::max(0, height));
}

void AboutWindow::BuildControls() {
  const Qt::Alignment centred = Qt::AlignHCenter;
  const Qt::Alignment left = Qt::AlignLeft;

  MakeBoxLabel(this, "Label4", QStringLiteral("Your system info:"), kCyan,
               centred)
      ->setGeometry(TwipsRect(1320, 120, 1455, 615));
  MakeBoxLabel(this, "Label1", QStringLiteral("Total Memory:"), kCyan, centred)
      ->setGeometry(TwipsRect(2760, 120, 1455, 255));
  lbl_physical_total_ =
      MakeBoxLabel(this, "lblPhysicalTotal", QString(), kCyan, left);
  lbl_physical_total_->setGeometry(TwipsRect(4200, 120, 1215, 255));
  MakeBoxLabel(this, "Label2", QStringLiteral("Memory Available:"), kCyan,
               centred)
      ->setGeometry(TwipsRect(2760, 480, 1455, 255));
  lbl_physical_avail_ =
      MakeBoxLabel(this, "lblPhysicalavail", QString(), kCyan, left);
  lbl_physical_avail_->setGeometry(TwipsRect(4200, 480, 1215, 255));
  MakeBoxLabel(this, "Label5", QString::fromLatin1(kVersionText), kGreen,
               centred)
      ->setGeometry(TwipsRect(360, 840, 5055, 255));

  label3_ = MakeBoxLabel(this, "Label3", QString(), kCyan, left);
  label3_->setFont(platform::DesignFont(kCreditsFontPoints));
  label3_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label3_->setLineWidth(1);
  {
    QPalette palette = label3_->palette();
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Dark, Qt::gray);
    label3_->setPalette(palette);
  }
  label3_->setGeometry(TwipsRect(360, 1200, 5055, 2010));

  // A child of Label3, so its geometry is in Label3's coordinates and it is drawn on top of it. It
  // gets its place later, once Label3 has its caption.
  lbl_source_credits_ =
      MakeBoxLabel(label3_, "lblSourceCredits",
                   QString::fromLatin1(kSourceCreditsText), kCyan, left);
  lbl_source_credits_->setFont(label3_->font());
  lbl_source_credits_->setAccessibleName(
      lbl_source_credits_->text().simplified());

  lbl_www_ = new LinkLabel(this);
  lbl_www_->setObjectName(QStringLiteral("lblwww"));
  lbl_www_->setTextFormat(Qt::PlainText);
  lbl_www_->setWordWrap(true);
  lbl_www_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  lbl_www_->setText(QString::fromStdString(LinkCaption(link_address_)));
  lbl_www_->setAccessibleDescription(
      QStringLiteral("Opens the page in your web browser"));
  SetBackground(lbl_www_, Qt::black);
  {
    QPalette palette = lbl_www_->palette();
    palette.setColor(QPalette::WindowText, kRed);
    lbl_www_->setPalette(palette);
    QFont font = lbl_www_->font();
    font.setUnderline(true);
    lbl_www_->setFont(font);
  }
  lbl_www_->setGeometry(TwipsRect(360, 3375, 5055, 330));
  connect(lbl_www_, &LinkLabel::activated, this, &AboutWindow::OpenLink);
}

void AboutWindow::SetPhysicalTotal(const std::string& text) {
  lbl_physical_total_->setText(QString::fromStdString(text));
  // The figure's caption is a separate label, so the name repeats it: a screen reader gets "Total
  // Memory: 0K" instead of a bare "0K".
  lbl_physical_total_->setAccessibleName(QStringLiteral("Total Memory: ") +
                                         lbl_physical_total_->text());
}

void AboutWindow::SetPhysicalAvail(const std::string& text) {
  lbl_physical_avail_->setText(QString::fromStdString(text));
  lbl_physical_avail_->setAccessibleName(QStringLiteral("Memory Available: ") +
                                         lbl_physical_avail_->text());
}

void AboutWindow::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.drawPixmap(0, 0, corner_picture_);
}

// Uses the stored address, not the label's text, which has fixed words in front of it.
void AboutWindow::OpenLink() {
  // The result is not examined.
  platform_.browser.Open(link_address_);
}

}  // namespace zephlow::dialogs
