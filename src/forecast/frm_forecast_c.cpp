/*
 * Builds a small fixed-size dialog that asks for a county and passes the answer to a callback. The
 * constructor lays out the controls and wires the button; the owner then sets the callback through
 * SetOnContinue. Pressing Continue does not close the dialog: hiding and closing it is left to the
 * callback's owner.
 */
#include "forecast/frm_forecast_c.h"

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "forecast/button_cursors.h"
#include "platform/dialog_window.h"
#include "platform/twips.h"
#include "platform/wait_guard.h"

namespace zephlow::forecast {
namespace {

// Changes one role in a copy of the widget's palette and sets it back, so earlier colours stay;
// Label1 relies on this, being coloured twice.
void Colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(role, colour);
  widget->setPalette(palette);
}

}  // namespace

frmForecastC::frmForecastC(const std::string& county, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  platform::MarkAsDialog(this);
  setObjectName(QStringLiteral("frmForecastC"));
  // Closing deletes the object, so a holder needs a pointer that notices this, such as QPointer.
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(QStringLiteral("Zephlow - County Forecast"));
  setFont(platform::DesignFont(8.25));
  Colour(this, QPalette::Window, QColor(0, 0, 192));
  setAutoFillBackground(true);

  Label1_ = new QLabel(
      QStringLiteral("If you enter a county name, I can take you directly to "
                     "the local forecast, otherwise, simply press the Continue "
                     "button to see the Zone forecast."),
      this);
  Label1_->setObjectName(QStringLiteral("Label1"));
  Label1_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  Label1_->setWordWrap(true);
  // A label normally lets its parent show through; without this the darker blue set next would not
  // be painted.
  Label1_->setAutoFillBackground(true);
  Colour(Label1_, QPalette::Window, QColor(0, 0, 128));
  Colour(Label1_, QPalette::WindowText, QColor(192, 255, 255));
  // As wide as the window itself, 3705 twips, so the dark band runs from edge to edge.
  Label1_->setGeometry(platform::TwipsRect(0, 0, 3705, 690));

  Label2_ = new QLabel(QStringLiteral("County:"), this);
  Label2_->setObjectName(QStringLiteral("Label2"));
  Label2_->setFont(platform::DesignFont(12));
  Colour(Label2_, QPalette::WindowText, QColor(0, 255, 255));
  Label2_->setGeometry(platform::TwipsRect(90, 900, 915, 285));

  txtCounty_ = new QLineEdit(QString::fromStdString(county), this);
  txtCounty_->setObjectName(QStringLiteral("txtCounty"));
  txtCounty_->setAccessibleName(QStringLiteral("County"));
  txtCounty_->setGeometry(platform::TwipsRect(1035, 855, 2445, 375));
  Label2_->setBuddy(txtCounty_);

  cmdContinue_ = new QPushButton(QStringLiteral("&Continue"), this);
  cmdContinue_->setObjectName(QStringLiteral("cmdContinue"));
  cmdContinue_->setAccessibleName(QStringLiteral("Continue"));
  cmdContinue_->setGeometry(platform::TwipsRect(1260, 1620, 1275, 375));
  cmdContinue_->setCursor(ContinueButtonCursor());
  connect(cmdContinue_, &QPushButton::clicked, this, [this] {
    // A press is dropped while a wait is running, so a second download cannot start inside the
    // first, and also while no callback is set. An empty box is still passed on, as an empty
    // string.
    if (platform::WaitGuard::Active() || !on_continue_) return;
    on_continue_(txtCounty_->text().toStdString());
  });

  // Escape closes the prompt; Enter continues.
  platform::BindDialogKeys(this, cmdContinue_, nullptr);

  // Opens where the forecast window will, so the answer comes up in the
  // place of the question.
  setGeometry(platform::TwipsRect(1590, 1500, 3705, 2235));
  // Its controls stand in fixed places; a sizable border would only add
  // the window system's resize handle below them.
  setFixedSize(size());
  // Typing goes straight into the box, without a click first.
  txtCounty_->setFocus();
}

void frmForecastC::SetOnContinue(
    std::function<void(const std::string&)> on_continue) {
  // Replaces any earlier callback; an empty function makes Continue do nothing.
  on_continue_ = std::move(on_continue);
}

}  // namespace zephlow::forecast
