#include "images/image_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>

#include "images/image_box.h"
#include "images/image_load_sequence.h"
#include "platform/accessible_roles.h"
#include "platform/dialog_window.h"
#include "platform/qt_ports.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"
#include "settings/hosts.h"

namespace zephlow::images {
namespace {

using platform::PixelsToTwips;
using platform::TwipsToPixels;

// The wait band across the top of the window (twips).
constexpr int kWaitBandTop = 360;
constexpr int kWaitBandHeight = 420;
constexpr int kStatusBarHeight = 285;

// How long a window manager gets to answer a maximise, and how often we look.
constexpr int kMaximizeAnswerLimitMs = 500;
constexpr int kMaximizeAnswerStepMs = 10;

QFont WaitBandFont() { return platform::DesignFont(9.75, true); }

// What each window's picture is, for a screen reader.
QString PictureSubject(ImageKind kind) {
  switch (kind) {
    case ImageKind::kInfrared:
      return QStringLiteral("US infrared satellite image");
    case ImageKind::kRadar:
      return QStringLiteral("US radar image");
    case ImageKind::kTopoRadar:
      break;
  }
  return QStringLiteral("US radar image with topography");
}

QRect ScreenRect(const QWidget* widget) {
  const QScreen* screen = widget->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

ImageWindow::ImageWindow(ImageKind kind, std::function<void()> on_closed)
    : QWidget(nullptr),
      kind_(kind),
      on_closed_(std::move(on_closed)),
      box_(new ImageBox(this)),
      wait_label_(new QLabel(this)),
      status_bar_(new QStatusBar(this)),
      status_panel_(new QLabel(status_bar_)) {
  platform::MarkAsFrame(this);
  const ImageWindowDesign& design = DesignOf(kind);
  setObjectName(QString::fromLatin1(design.window_name));
  setAttribute(Qt::WA_DeleteOnClose);
  // Its one action is its close box: Escape does the same.
  platform::BindDialogKeys(this, nullptr, nullptr);
  setWindowTitle(QString::fromLatin1(design.design_caption));
  setFont(platform::DesignFont(8.25));
  if (design.sizable) {
    setWindowFlags(Qt::Window);
  } else {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  }

  box_->SetSubject(PictureSubject(kind));
  setAccessibleDescription(box_->accessibleDescription());
  box_->SetStretch(design.stretch_at_design);
  box_->setGeometry(platform::TwipsRect(0, 0, design.design_width,
                                        design.design_height - 650));

  wait_label_->setObjectName(QStringLiteral("Label1"));
  wait_label_->setText(QString::fromLatin1(kImageWaitLabelText));
  wait_label_->setAlignment(Qt::AlignCenter);
  wait_label_->setFont(WaitBandFont());
  wait_label_->setAutoFillBackground(true);
  QPalette band = wait_label_->palette();
  band.setColor(QPalette::Window, Qt::black);
  band.setColor(QPalette::WindowText, QColor(128, 224, 255));
  wait_label_->setPalette(band);

  status_bar_->setObjectName(QStringLiteral("StatusBar1"));
  status_bar_->setSizeGripEnabled(design.sizable);
  status_panel_->setObjectName(QStringLiteral("StatusBar1Panel1"));
  const QString credit =
      QString::fromStdString(StatusText(kind, settings::ReadHosts()));
  status_panel_->setText(credit);
  status_panel_->setToolTip(QString::fromLatin1(kImageStatusTip));
  status_panel_->setMinimumWidth(TwipsToPixels(1440));
  status_bar_->addWidget(status_panel_, 1);
  status_bar_->setAccessibleName(credit);

  // The picture lies under the bands.
  box_->lower();
  resize(platform::TwipsSize(design.design_width, design.design_height));
  if (!design.sizable) setFixedSize(size());
  PlaceBands();
}

void ImageWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

int ImageWindow::ScreenWidth() const {
  return PixelsToTwips(ScreenRect(this).width());
}

int ImageWindow::ScreenHeight() const {
  return PixelsToTwips(ScreenRect(this).height());
}

void ImageWindow::MoveWindow(int left, int top) {
  move(ScreenRect(this).topLeft() + platform::TwipsPoint(left, top));
}

void ImageWindow::MoveImageBox(int left, int top) {
  box_->move(platform::TwipsPoint(left, top));
}

void ImageWindow::ShowWindow() {
  wait_label_->show();
  show();
  raise();
  activateWindow();
}

void ImageWindow::Maximize() {
  // A fixed border keeps the user from resizing; the program still may.
  setMinimumSize(0, 0);
  setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QScreen* screen = this->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) {
    showMaximized();
    return;
  }
  const QRect work_area = screen->availableGeometry();
  // Without a window manager nobody acts on the maximised state; taking the
  // screen's work area first gives the same picture there. A window manager
  // frames the window and keeps its size from before the maximise for a
  // later restore, so there the window must keep its own size: given the
  // work area, a restore would leave it screen-sized, its title bar off the
  // top of the screen.
  const bool framed = frameGeometry() != geometry();
  if (!framed) setGeometry(work_area);
  showMaximized();
  // A window manager answers the maximise later, and its resize runs the
  // resize rule. Wait for that answer (acting on no input, as a download
  // wait does) so that the picture's own sizes come after it, not before.
  const platform::WaitGuard guard;
  platform::QtSleeper sleeper;
  for (int waited = 0; frameGeometry().size() != work_area.size() &&
                       waited < kMaximizeAnswerLimitMs;
       waited += kMaximizeAnswerStepMs) {
    sleeper.Sleep(kMaximizeAnswerStepMs);
  }
}

bool ImageWindow::IsMinimized() const { return isMinimized(); }

void ImageWindow::HideWaitLabel() { wait_label_->hide(); }

int ImageWindow::WindowWidth() const {
  return PixelsToTwips(frameGeometry().width());
}

int ImageWindow::WindowHeight() const {
  return PixelsToTwips(frameGeometry().height());
}

void ImageWindow::SetImageBoxSize(int width, int height) {
  // A window smaller than its bands leaves the box empty, not negative.
  box_->resize(std::max(0, TwipsToPixels(width)),
               std::max(0, TwipsToPixels(height)));
}

void ImageWindow::SetStretch(bool stretch) { box_->SetStretch(stretch); }

void ImageWindow::SetPicture(const QImage& picture) {
  box_->SetPicture(picture);
  setAccessibleDescription(box_->accessibleDescription());
}

void ImageWindow::RepaintImageBox() { box_->repaint(); }

void ImageWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  RefixBorder();
  PlaceBands();
  ApplyImageResizeRule(kind_, *this);
}

void ImageWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  RefixBorder();
  // Coming back from the task bar is a size change too.
  if (!isMinimized()) ApplyImageResizeRule(kind_, *this);
}

void ImageWindow::RefixBorder() {
  // Maximize lifts a fixed border for the program's own maximise; back in
  // the normal state at its design size, the window is fixed again. A
  // window manager may report the state before or after the size, so both
  // events look; fixing before the size arrived would resize the window
  // where it stands, at the top-left corner of the screen.
  const ImageWindowDesign& design = DesignOf(kind_);
  const QSize design_size =
      platform::TwipsSize(design.design_width, design.design_height);
  if (design.sizable || minimumSize() == maximumSize() ||
      (windowState() & (Qt::WindowMinimized | Qt::WindowMaximized |
                        Qt::WindowFullScreen)) ||
      size() != design_size) {
    return;
  }
  setFixedSize(design_size);
}

void ImageWindow::closeEvent(QCloseEvent* event) {
  // Closing mid-download would pull the window from under its wait.
  if (platform::WaitGuard::Active()) {
    event->ignore();
    return;
  }
  if (on_closed_) on_closed_();
  event->accept();
}

void ImageWindow::PlaceBands() {
  const int bar_height = TwipsToPixels(kStatusBarHeight);
  status_bar_->setGeometry(0, height() - bar_height, width(), bar_height);
  status_bar_->raise();
  wait_label_->setGeometry(0, TwipsToPixels(kWaitBandTop), width(),
                           TwipsToPixels(kWaitBandHeight));
  wait_label_->raise();
}

}  // namespace zephlow::images
