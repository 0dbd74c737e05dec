/*
 * Shows a report in a read-only text box above a Close button, styled by the design passed in.
 * Procedures fill it through the caption and text methods, while each show or resize fits the box
 * to the window's outer size. Closing runs through closeEvent, which refuses during a wait unless
 * Unload asked for it, and calls the owner's callback once.
 */
#include "forecast/text_report_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QTextCursor>
#include <algorithm>

#include "forecast/button_cursors.h"
#include "platform/accessible_roles.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"

namespace zephlow::forecast {
namespace {

using platform::TwipsToPixels;

// The classic sizable border (4 pixels a side) and title bar (18 pixels).
constexpr int kClassicFrameWidthTwips = 120;
// At 15 twips a pixel this is 26 pixels: the 18 of the title bar and 4 for each of the top and
// bottom borders.
constexpr int kClassicFrameHeightTwips = 390;

// Pages are mostly ASCII; a page that is not valid UTF-8 is read as
// Latin-1 rather than shown with replacement marks.
QString ToDisplay(const std::string& text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Drops only the CR of a CR LF pair; a CR alone stays.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      continue;
    shown += text[i];
  }
  // Stateless makes a character cut off at the end count as an error at once. Each call is decoded
  // by itself, so text appended in pieces must be split between characters, or that piece is read
  // as Latin-1.
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The decoder does its work on conversion to QString. With auto here, hasError would be asked
  // before anything was decoded.
  QString decoded = utf8(QByteArrayView(shown.data(), shown.size()));
  if (!utf8.hasError()) return decoded;
  return QString::fromLatin1(shown.data(), static_cast<qsizetype>(shown.size()));
}

}  // namespace

// The width taken off equals the classic side borders, so the box fills the inside. The height
// also leaves room for the button: 4680 inside plus 390 of frame less 1000 is 4070 twips, above
// the button's top at 4230. The result never goes below zero.
QSize ReportTextBoxSize(QSize outer_pixels) {
  return QSize(std::max(0, outer_pixels.width() - TwipsToPixels(120)),
               std::max(0, outer_pixels.height() - TwipsToPixels(1000)));
}

TextReportWindow::TextReportWindow(const ReportWindowDesign& design,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint) {
  platform::MarkAsFrame(this);
  setObjectName(QString::fromLatin1(design.window_name));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QString::fromLatin1(design.caption));
  setFont(platform::DesignFont(8.25));
  QPalette window_palette = palette();
  window_palette.setColor(QPalette::Window, design.background);
  setPalette(window_palette);
  setAutoFillBackground(true);

  text_box_ = new QPlainTextEdit(this);
  text_box_->setObjectName(QString::fromLatin1(design.text_box_name));
  text_box_->setAccessibleName(
      QString::fromLatin1(design.text_box_accessible_name));
  text_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  text_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  text_box_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // A report to read: selectable and copyable, not editable, so the box
  // always shows what the procedures put there.
  text_box_->setReadOnly(true);
  // Must follow setReadOnly, which sets these flags itself and would leave out selection by
  // keyboard.
  text_box_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                     Qt::TextSelectableByKeyboard);
  if (design.text_background) {
    QPalette box_palette = text_box_->palette();
    box_palette.setColor(QPalette::Base, *design.text_background);
    text_box_->setPalette(box_palette);
  }
  text_box_->setGeometry(platform::TwipsRect(0, 0, 6675, 4155));

  close_button_ = new QPushButton(QStringLiteral("&Close"), this);
  close_button_->setObjectName(QStringLiteral("cmdClose"));
  close_button_->setAccessibleName(QStringLiteral("Close"));
  close_button_->setGeometry(platform::TwipsRect(5220, 4230, 1005, 375));
  close_button_->setDefault(true);
  close_button_->setCursor(CloseButtonCursor());
  connect(close_button_, &QPushButton::clicked, this, [this] {
    if (!platform::WaitGuard::Active()) close();
  });

  const QPoint place = platform::TwipsPoint(design.inside_place_twips.x(),
                                            design.inside_place_twips.y());
  setGeometry(QRect(place, platform::TwipsSize(6690, 4680)));
}

void TextReportWindow::SetOnClose(std::function<void()> on_close) {
  on_close_ = std::move(on_close);
}

void TextReportWindow::SetCaption(const std::string& caption) {
  setWindowTitle(QString::fromStdString(caption));
}

std::string TextReportWindow::Caption() const {
  return windowTitle().toStdString();
}

void TextReportWindow::SetText(const std::string& text) {
  text_box_->setPlainText(ToDisplay(text));
}

void TextReportWindow::AppendText(const std::string& text) {
  // Inserts at the very end without starting a new paragraph, so text continues the last line
  // unless it brings its own line end. The separate cursor leaves a reader's selection from being
  // replaced.
  if (text.empty()) return;
  QTextCursor end(text_box_->document());
  end.movePosition(QTextCursor::End);
  end.insertText(ToDisplay(text));
}

// Paints at once, where update() would wait for the event loop.
void TextReportWindow::Repaint() { repaint(); }

void TextReportWindow::Unload() {
  // Set before close(), so closeEvent lets this through even during a wait.
  unloading_ = true;
  close();
}

QSize TextReportWindow::OuterSize() const {
  const QSize frame = frameGeometry().size();
  // Until the window system has added a frame, both sizes are equal; the classic frame is then
  // added as an estimate.
  if (frame != size()) return frame;
  return size() + QSize(TwipsToPixels(kClassicFrameWidthTwips),
                        TwipsToPixels(kClassicFrameHeightTwips));
}

void TextReportWindow::FitTextBox() {
  // A minimised window keeps the box at its last size.
  if (isMinimized()) return;
  text_box_->resize(ReportTextBoxSize(OuterSize()));
}

void TextReportWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitTextBox();
}

void TextReportWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitTextBox();
}

void TextReportWindow::closeEvent(QCloseEvent* event) {
  // Closing mid-download would pull the window from under the wait.
  if (platform::WaitGuard::Active() && !unloading_) {
    event->ignore();
    return;
  }
  event->accept();
  // A second close event can come before the deferred deletion; the flag keeps the callback from
  // running twice.
  if (closed_) return;
  closed_ = true;
  if (on_close_) on_close_();
}

void TextReportWindow::keyPressEvent(QKeyEvent* event) {
  // Outside a QDialog, a default button does not answer Enter by itself, so the keys are handled
  // here. Going through click() keeps the button's wait check.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Escape) {
    close_button_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zephlow::forecast
