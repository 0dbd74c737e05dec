#include "locations/location_dialog.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <algorithm>

#include "locations/catalogue.h"
#include "locations/location_choice.h"
#include "platform/accessible_roles.h"
#include "platform/dialog_window.h"
#include "platform/twips.h"
#include "platform/window_placement.h"
#include "settings/hosts.h"

namespace zephlow::locations {
namespace {

using platform::DesignFont;
using platform::TwipsRect;

const QColor kTeal(0, 128, 128);
const QColor kWhite(255, 255, 255);
// A shape's default fill.
const QColor kBarColour(0, 0, 0);

constexpr int kLeft = 2355;
constexpr int kTop = 1440;
constexpr int kClientWidth = 6330;
constexpr int kClientHeight = 4290;
constexpr int kZipLength = 5;
// Room beside an entry's text in the open list: frame and item padding.
constexpr int kEntryMargin = 16;

// A combo box as the catalogue fills it. Appending to an empty Qt combo
// makes its first entry current and shows it in the edit field; the list
// keeps the edit text it was given instead ("Click here -->"). The open
// list is widened to its longest entry, so names such as
// "Edmonton_Municipal_Alta." show whole.
class ComboListControl : public ListControl {
 public:
  explicit ComboListControl(QComboBox* combo) : combo_(combo) {}
  void Clear() override {
    combo_->clear();
    combo_->clearEditText();
    combo_->view()->setMinimumWidth(0);
  }
  void SetEditText(const std::string& text) override {
    combo_->setEditText(QString::fromStdString(text));
  }
  void Append(const std::string& text) override {
    const QString entry = QString::fromStdString(text);
    const QString edit_text = combo_->currentText();
    const bool first = combo_->count() == 0;
    combo_->addItem(entry);
    if (first) {
      combo_->setCurrentIndex(-1);
      combo_->setEditText(edit_text);
    }
    QAbstractItemView* view = combo_->view();
    const int wanted =
        view->fontMetrics().horizontalAdvance(entry) + kEntryMargin +
        view->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (wanted > view->minimumWidth()) view->setMinimumWidth(wanted);
  }

 private:
  QComboBox* combo_;
};

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text,
                  QRect geometry, Qt::Alignment alignment, double points) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setGeometry(geometry);
  label->setAlignment(alignment);
  label->setWordWrap(true);
  label->setFont(DesignFont(points));
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, kWhite);
  label->setPalette(palette);
  return label;
}

// A note's lines stand a little taller in the stand-in face than in the
// design's: the note grows downwards to show them all, into the gap the
// design leaves below it (above the zip box, above the bar).
void GrowToText(QLabel* label) {
  const QRect needed = label->fontMetrics().boundingRect(
      QRect(QPoint(0, 0), label->size()),
      int(label->alignment()) | Qt::TextWordWrap, label->text());
  label->resize(label->width(), std::max(label->height(), needed.height()));
}

// An editable drop-down whose entries come only from the catalogue: no
// completion, no insertion of typed text, and typing never counts as a
// pick (Qt would treat leaving the field with an entry's text as one).
QComboBox* MakeCombo(QWidget* parent, const char* name, QLabel* caption,
                     QRect geometry) {
  auto* combo = new QComboBox(parent);
  platform::NameByCaptionLabel(combo, caption);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setEditable(true);
  combo->setInsertPolicy(QComboBox::NoInsert);
  combo->setCompleter(nullptr);
  combo->setMaxVisibleItems(16);
  combo->setGeometry(geometry);
  combo->setFont(DesignFont());
  QObject::disconnect(combo->lineEdit(), &QLineEdit::editingFinished, combo,
                      nullptr);
  combo->setEditText(QString::fromLatin1(kClickHereText));
  return combo;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* text,
                        QRect geometry) {
  auto* button = new QPushButton(QString::fromLatin1(text), parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  button->setFont(DesignFont());
  button->setAutoDefault(false);
  return button;
}

}  // namespace

std::string ContactNoteText(const std::string& contact_address) {
  return "If your state or city is not listed, please write to " +
         contact_address + " so that it can be added.";
}

frmLocation::frmLocation(settings::Context& ctx, QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      ctx_(ctx) {
  platform::MarkAsDialog(this);
  setObjectName(QStringLiteral("frmLocation"));
  setWindowTitle(QStringLiteral("Zephlow - Location Preference"));
  setAutoFillBackground(true);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kTeal);
  setPalette(palette);
  setFont(DesignFont());
  setGeometry(TwipsRect(kLeft, kTop, kClientWidth, kClientHeight));
  setFixedSize(size());
  BuildControls();
  in_force_ = left_ = Current();
  platform::BindDialogKeys(this, cmd_okay_, cmd_cancel_);

  // Dialog load: the country groups, in catalogue order.
  for (const CountryGroup& group : CountryGroups()) {
    cbo_country_->addItem(QString::fromUtf8(group.name.data(),
                                            qsizetype(group.name.size())));
  }
  cbo_country_->setCurrentIndex(-1);
  cbo_country_->setEditText(QString::fromLatin1(kClickHereText));
}

frmLocation::~frmLocation() = default;

void frmLocation::BuildControls() {
  const auto centred = Qt::AlignHCenter | Qt::AlignVCenter;
  auto* label3 = MakeLabel(this, "Label3", QStringLiteral("Select Country:"),
                           TwipsRect(315, 180, 2730, 300), centred, 9.75);
  cbo_country_ =
      MakeCombo(this, "cboCountry", label3, TwipsRect(315, 495, 2760, 360));

  auto* lbl_state =
      MakeLabel(this, "lblState", QStringLiteral("Select state/province:"),
                TwipsRect(315, 1125, 2775, 300), centred, 9.75);
  cbo_state_ =
      MakeCombo(this, "cboState", lbl_state, TwipsRect(315, 1440, 2760, 360));

  auto* label1 =
      MakeLabel(this, "Label1", QStringLiteral("Then select a city near you:"),
                TwipsRect(315, 2160, 2775, 300), centred, 9.75);
  combo1_ = MakeCombo(this, "Combo1", label1, TwipsRect(315, 2475, 2760, 360));

  auto* label4 = MakeLabel(this, "Label4",
            QStringLiteral("If you can't find your city, you may enter a zip "
                           "code here and we'll find your city or a city near "
                           "you:"),
            TwipsRect(3600, 315, 2625, 825), Qt::AlignLeft | Qt::AlignTop,
            9.75);
  GrowToText(label4);

  auto* lbl_zipcode = MakeLabel(this, "lblzipcode", QStringLiteral("US Zip:"),
                                TwipsRect(3600, 1305, 915, 375), centred, 12);
  txt_zipcode_ = new QLineEdit(this);
  txt_zipcode_->setObjectName(QStringLiteral("txtzipcode"));
  txt_zipcode_->setAccessibleName(QStringLiteral("US Zip"));
  txt_zipcode_->setGeometry(TwipsRect(4545, 1260, 1455, 420));
  txt_zipcode_->setFont(DesignFont(12));
  txt_zipcode_->setMaxLength(kZipLength);
  lbl_zipcode->setBuddy(txt_zipcode_);

  auto* label2 = MakeLabel(
      this, "Label2",
      QString::fromStdString(
          ContactNoteText(settings::ReadHosts().ContactAddress)),
      TwipsRect(3600, 2115, 2625, 870), centred, 9.75);
  GrowToText(label2);

  auto* shape2 = new QFrame(this);
  shape2->setObjectName(QStringLiteral("Shape2"));
  shape2->setAccessibleName(QStringLiteral("Divider"));
  shape2->setGeometry(TwipsRect(0, 3105, 6360, 195));
  shape2->setAutoFillBackground(true);
  QPalette bar = shape2->palette();
  bar.setColor(QPalette::Window, kBarColour);
  shape2->setPalette(bar);

  cmd_cancel_ = MakeButton(this, "cmdCancel", "&Cancel",
                           TwipsRect(1575, 3555, 915, 420));
  cmd_okay_ = MakeButton(this, "cmdOkay", "&Okay",
                         TwipsRect(3645, 3555, 1050, 420));

  setTabOrder(cbo_country_, cbo_state_);
  setTabOrder(cbo_state_, combo1_);
  setTabOrder(combo1_, txt_zipcode_);
  setTabOrder(txt_zipcode_, cmd_okay_);
  setTabOrder(cmd_okay_, cmd_cancel_);

  connect(cbo_country_, &QComboBox::activated, this,
          &frmLocation::OnCountryPicked);
  connect(cbo_state_, &QComboBox::activated, this,
          &frmLocation::OnStatePicked);
  connect(cmd_okay_, &QPushButton::clicked, this, &frmLocation::OnOkay);
  connect(cmd_cancel_, &QPushButton::clicked, this, &QWidget::close);
}

frmLocation::Location frmLocation::Current() const {
  const settings::Session& session = ctx_.session;
  return {session.SelectedRegion, session.SelectedCity, session.ZipQuery};
}

void frmLocation::NoteOutsideChange() {
  if (Current() != left_) in_force_ = left_ = Current();
}

void frmLocation::OnCountryPicked() {
  NoteOutsideChange();
  ComboListControl states(cbo_state_);
  FillStateList(cbo_country_->currentText().toStdString(), states,
                ctx_.session);
  NoteOwnChange();
}

void frmLocation::OnStatePicked() {
  NoteOutsideChange();
  ComboListControl cities(combo1_);
  FillCityList(cbo_state_->currentText().toStdString(), cities, ctx_.session);
  NoteOwnChange();
}

void frmLocation::OnOkay() {
  QPointer<frmLocation> self(this);
  NoteOutsideChange();
  ctx_.platform.cursor.SetHourglass();
  ApplyLocationChoice(txt_zipcode_->text().toStdString(),
                      combo1_->currentText().toStdString(), ctx_.session);
  hide();
  ctx_.actions.RepaintMainWindow();
  ctx_.actions.RefreshConditions();
  ctx_.platform.cursor.SetDefault();
  if (!self) return;
  // The refresh found no usable location and asked for this dialog again
  // (after its "Please select your location..."): it stays open so that
  // the user can do what the message asks; a cancel still goes back.
  if (isVisible()) {
    NoteOwnChange();
    return;
  }
  confirmed_ = true;
  close();
}

void frmLocation::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  if (!event->isAccepted()) return;
  if (!confirmed_) {
    // Cancel: the state pick and an Okay that led nowhere are undone, so
    // the next timed refresh asks for the place in force before.
    NoteOutsideChange();
    settings::Session& session = ctx_.session;
    session.SelectedRegion = in_force_.region;
    session.SelectedCity = in_force_.city;
    session.ZipQuery = in_force_.zip;
  }
  emit Unloaded();
}

LocationDialogController::LocationDialogController(settings::Context& ctx)
    : ctx_(ctx) {}

LocationDialogController::~LocationDialogController() { delete dialog_; }

void LocationDialogController::Show() {
  if (!dialog_) {
    auto* dialog = new frmLocation(ctx_);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    platform::PlaceOverMainWindow(dialog);
    dialog_ = dialog;
    QObject::connect(dialog, &frmLocation::Unloaded, dialog, [this, dialog] {
      if (dialog_ == dialog) dialog_ = nullptr;
    });
  }
  dialog_->show();
  dialog_->raise();
  dialog_->activateWindow();
}

}  // namespace zephlow::locations
