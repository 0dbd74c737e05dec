/*
 * Builds the cam chooser window and carries out the single display steps its choice handler asks
 * for through WeatherCamView. A pick in the list calls `on_choice_` with this window, and the
 * handler can read the pick back through CamListText. Places and sizes come in as twips and are
 * turned into pixels here. Closing is refused during a guarded wait; otherwise `on_closed_` runs
 * and the window deletes itself.
 */
#include "images/weather_cam_window.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <algorithm>

#include "images/cam_table.h"
#include "images/image_box.h"
#include "images/weather_cam_procedures.h"
#include "platform/accessible_roles.h"
#include "platform/dialog_window.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"

namespace zephlow::images {
namespace {

using platform::TwipsRect;
using platform::TwipsToPixels;

const QColor kBackground(0, 0, 128);
const QColor kText(128, 224, 255);
const QColor kDescriptionBackground(0, 0, 80);

constexpr int kDesignWidth = 4785;
constexpr int kDesignHeight = 4890;
constexpr int kWaitLabelWidth = 4830;
// The wait text keeps clear of the window's edges (the label itself runs
// past the right one).
constexpr int kWaitTextMargin = 120;
// Room beside an entry's text in the open list: frame and item padding.
constexpr int kEntryMargin = 16;
constexpr char kCamPictureSubject[] = "Weather cam picture";

// A child widget does not paint its own palette background unless autoFillBackground is on, so the
// colour would have no effect without it.
void Colour(QWidget* widget, const QColor& background) {
  widget->setAutoFillBackground(true);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, kText);
  widget->setPalette(palette);
}

}  // namespace

WeatherCamWindow::WeatherCamWindow(
    std::function<void(WeatherCamWindow&)> on_choice,
    std::function<void()> on_closed)
    : QWidget(nullptr),
      on_choice_(std::move(on_choice)),
      on_closed_(std::move(on_closed)),
      instructions_(new QLabel(this)),
      cam_list_(new QComboBox(this)),
      wait_label_(new QLabel(this)),
      box_(new ImageBox(this)),
      description_(new QLabel(this)) {
  platform::MarkAsFrame(this);
  platform::NameByCaptionLabel(cam_list_, instructions_);
  setObjectName(QStringLiteral("Weather_Cam"));
  // An accepted close destroys the window, which also empties any QPointer to it; the next opening
  // then builds a new one with the chooser visible again.
  setAttribute(Qt::WA_DeleteOnClose);
  // Its one action is its close box: Escape does the same.
  platform::BindDialogKeys(this, nullptr, nullptr);
  setWindowTitle(QString::fromLatin1(kCamWindowCaption));
  // CustomizeWindowHint drops the default title bar set, so each wanted part is listed; there is
  // no maximise button among them.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFont(platform::DesignFont(8.25));
  Colour(this, kBackground);
  resize(platform::TwipsSize(kDesignWidth, kDesignHeight));

  // The picture lies under every other control.
  box_->setGeometry(TwipsRect(45, 45, 4740, 3615));
  box_->SetStretch(true);
  box_->SetSubject(QString::fromLatin1(kCamPictureSubject));
  // The text is copied, not linked: it has to be taken after SetSubject, and SetPicture copies it
  // again.
  setAccessibleDescription(box_->accessibleDescription());
  // Siblings stack in creation order, which would put the box over the instructions, the list and
  // the wait label, all made before it.
  box_->lower();

  instructions_->setObjectName(QStringLiteral("lblInstructions"));
  instructions_->setText(QString::fromLatin1(kCamInstructions));
  instructions_->setWordWrap(true);
  instructions_->setFont(platform::DesignFont(9.75, true));
  instructions_->setGeometry(TwipsRect(315, 585, 4200, 645));
  Colour(instructions_, kBackground);

  cam_list_->setObjectName(QStringLiteral("cboCamList"));
  // Editable so that the field can show a prompt that is no entry; NoInsert keeps typed text from
  // becoming one.
  cam_list_->setEditable(true);
  cam_list_->setInsertPolicy(QComboBox::NoInsert);
  cam_list_->move(platform::TwipsPoint(180, 1350));
  cam_list_->resize(TwipsToPixels(4470), cam_list_->sizeHint().height());

  wait_label_->setObjectName(QStringLiteral("Label1"));
  wait_label_->setText(QString::fromLatin1(kCamWaitText));
  wait_label_->setAlignment(Qt::AlignCenter);
  wait_label_->setWordWrap(true);
  wait_label_->setFont(platform::DesignFont(9.75, true));
  wait_label_->setGeometry(TwipsRect(0, 2790, kWaitLabelWidth, 645));
  // The right margin adds the part of the label outside the design width: 120 + 4830 - 4785 = 165
  // twips, so the text stays 120 twips from both edges and is centred in the window.
  wait_label_->setContentsMargins(
      TwipsToPixels(kWaitTextMargin), 0,
      TwipsToPixels(kWaitTextMargin + kWaitLabelWidth - kDesignWidth), 0);
  Colour(wait_label_, kBackground);
  // Without an explicit hide, a child appears together with its parent.
  wait_label_->hide();

  description_->setObjectName(QStringLiteral("lblDescription"));
  description_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  description_->setWordWrap(true);
  description_->setAccessibleName(QStringLiteral("Description"));
  description_->setGeometry(TwipsRect(0, 3690, kDesignWidth, 1185));
  Colour(description_, kDescriptionBackground);

  FillCamList();
  // `activated` reports the user's picks only, so setting the index from code, as FillCamList
  // does, starts no download. The handler runs inside this signal.
  connect(cam_list_, &QComboBox::activated, this, [this](int index) {
    if (index >= 0 && on_choice_) on_choice_(*this);
  });
}

void WeatherCamWindow::FillCamList() {
  for (const CamRow& cam : CamTable()) {
    cam_list_->addItem(QString::fromLatin1(cam.list_name));
  }
  // The first entry added to an empty combo box becomes current. Index -1 undoes that and clears
  // the edit field, so the prompt must be set afterwards.
  cam_list_->setCurrentIndex(-1);
  cam_list_->setEditText(QString::fromLatin1(kCamListPrompt));
  // The open list is as wide as its longest entry, so every name shows
  // whole.
  QAbstractItemView* view = cam_list_->view();
  int widest = 0;
  for (int i = 0; i < cam_list_->count(); ++i) {
    widest = std::max(
        widest, view->fontMetrics().horizontalAdvance(cam_list_->itemText(i)));
  }
  // The scroll bar's width is added so that it does not cover the names: a widest name of 150
  // pixels and a 14-pixel bar give 150 + 16 + 14 = 180.
  view->setMinimumWidth(widest + kEntryMargin +
                        view->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
}

// Returns the edit field's text, which can also be the prompt or something typed, so callers must
// expect text that names no cam.
std::string WeatherCamWindow::CamListText() const {
  return cam_list_->currentText().toStdString();
}

void WeatherCamWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

void WeatherCamWindow::SetDescription(const std::string& text) {
  const QString shown = QString::fromStdString(text);
  description_->setText(shown);
  // A screen reader hears the description, not only that there is one.
  description_->setAccessibleName(
      shown.isEmpty() ? QStringLiteral("Description")
                      : QStringLiteral("Description: ") + shown);
}

void WeatherCamWindow::ShowDescription() { description_->show(); }

// Hides without clearing: SetPicture still reads the chosen name from the list.
void WeatherCamWindow::HideChooser() {
  instructions_->hide();
  cam_list_->hide();
}

void WeatherCamWindow::ShowWaitLabel(int left, int top, int height) {
  // The width is not a parameter because the margins set in the constructor are worked out for
  // exactly this one.
  wait_label_->setGeometry(TwipsRect(left, top, kWaitLabelWidth, height));
  wait_label_->show();
}

void WeatherCamWindow::HideWaitLabel() { wait_label_->hide(); }

void WeatherCamWindow::MoveImageBox(int left, int top) {
  box_->move(platform::TwipsPoint(left, top));
}

int WeatherCamWindow::WindowWidth() const {
  // frameGeometry includes the window frame, so the result is larger than the client area wherever
  // the platform draws one.
  return platform::PixelsToTwips(frameGeometry().width());
}

void WeatherCamWindow::SetImageBoxWidth(int width) {
  // Keeps the present height in pixels, so it is not rounded again through twips.
  box_->resize(TwipsToPixels(width), box_->height());
}

void WeatherCamWindow::SetPicture(const QImage& picture) {
  // Named by the cam it shows: the list keeps the pick.
  const QString cam = cam_list_->currentText();
  // A result of 0 means the text names no cam; the subject then stays general instead of quoting
  // the prompt or typed text.
  box_->SetSubject(FindCamRow(cam.toStdString()) == 0
                       ? QString::fromLatin1(kCamPictureSubject)
                       : QString::fromLatin1(kCamPictureSubject) +
                             QStringLiteral(" of ") + cam);
  box_->SetPicture(picture);
  // Comes last, because the box's description depends on both the subject and the picture just
  // set.
  setAccessibleDescription(box_->accessibleDescription());
}

// repaint() draws at once, where update() would wait for the event loop.
void WeatherCamWindow::Repaint() { repaint(); }

// Goes through closeEvent, so it too is refused while a wait is active. Once accepted, deletion is
// deferred to the event loop, so a choice handler that closes the window can still return through
// it.
void WeatherCamWindow::Close() { close(); }

void WeatherCamWindow::closeEvent(QCloseEvent* event) {
  // Closing mid-download would pull the window from under its wait.
  if (platform::WaitGuard::Active()) {
    // An ignored event leaves the window open, and returning here keeps `on_closed_` from bringing
    // the main window back too early.
    event->ignore();
    return;
  }
  // Runs while this window still exists; an empty callback is allowed.
  if (on_closed_) on_closed_();
  event->accept();
}

}  // namespace zephlow::images
