// The location chooser frmLocation: three cascading lists (country group,
// state/province/country, city) or a zip code. Modeless and built afresh
// at each opening; both buttons unload it.
//
// A pick in cboCountry fills cboState (FillStateList); a pick in cboState
// fills Combo1 and sets SelectedRegion at once (FillCityList). Typing into
// a list fills nothing. cmdOkay writes the location state
// (ApplyLocationChoice), hides the dialog, runs the refresh and unloads the
// dialog, unless the refresh asked for it again (no usable location): then
// it stays open for the user to choose. Cancel and the close box put back
// the location that was in force before the dialog changed it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <string>

#include "settings/context.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace zephlow::locations {

// The text of Label2: the note that asks for missing places, with the
// contact address.
std::string ContactNoteText(const std::string& contact_address);

class frmLocation : public QWidget {
  Q_OBJECT

 public:
  explicit frmLocation(settings::Context& ctx, QWidget* parent = nullptr);
  ~frmLocation() override;

 signals:
  // The dialog closed (a button or the close box) and is being deleted.
  void Unloaded();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void OnCountryPicked();
  void OnStatePicked();
  void OnOkay();

  // SelectedRegion, SelectedCity and ZipQuery.
  struct Location {
    std::string region;
    std::string city;
    std::string zip;
    bool operator==(const Location&) const = default;
  };
  Location Current() const;
  // A location chosen elsewhere while the dialog is open (a Get Stats item)
  // becomes the one a cancel keeps.
  void NoteOutsideChange();
  void NoteOwnChange() { left_ = Current(); }

  settings::Context& ctx_;
  Location in_force_;  // what a cancel puts back
  Location left_;      // as the dialog's own last change left it
  bool confirmed_ = false;
  QComboBox* cbo_country_ = nullptr;
  QComboBox* cbo_state_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLineEdit* txt_zipcode_ = nullptr;
  QPushButton* cmd_okay_ = nullptr;
  QPushButton* cmd_cancel_ = nullptr;
};

// Opens frmLocation: a new one when none is open, else brings the open
// one forward. The shell's "&Choose Location..." and
// AppActions::ShowLocationDialog() both come here.
class LocationDialogController {
 public:
  explicit LocationDialogController(settings::Context& ctx);
  ~LocationDialogController();
  LocationDialogController(const LocationDialogController&) = delete;
  LocationDialogController& operator=(const LocationDialogController&) = delete;

  void Show();
  // The open dialog, or null.
  frmLocation* Dialog() const { return dialog_; }

 private:
  settings::Context& ctx_;
  QPointer<frmLocation> dialog_;
};

}  // namespace zephlow::locations
