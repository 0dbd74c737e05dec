// The main window as the feature procedures hold it. Features live for the
// whole run, while Form1 is unloaded by "Exit" and loaded again when a child
// window closes; they keep a reference to this stand-in, which forwards to
// whichever Form1 is loaded. With none loaded, writes go nowhere and reads
// give the empty text.
#pragma once

#include <QPointer>
#include <string>

#include "conditions/conditions_view.h"
#include "locations/preset_menu_view.h"
#include "shell/form1.h"

namespace zephlow::shell {

class MainWindowViews : public conditions::ConditionsView,
                        public locations::PresetMenuView {
 public:
  void Attach(Form1* form) { form_ = form; }
  void Detach() { form_ = nullptr; }

  // conditions::ConditionsView
  void SetLabelText(conditions::Field field, const std::string& text) override;
  std::string LabelText(conditions::Field field) const override;
  void SetCaption(const std::string& caption) override;
  void SetStatusLine(const std::string& text) override;
  void Repaint() override;

  // locations::PresetMenuView
  std::string Caption(int index) const override;
  void SetCaption(int index, const std::string& caption) override;
  void SetItemVisible(int index, bool visible) override;
  bool ItemVisible(int index) const override;

 private:
  QPointer<Form1> form_;
};

}  // namespace zephlow::shell
