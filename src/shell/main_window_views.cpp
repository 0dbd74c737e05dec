/*
 * Passes every call of the two view interfaces on to the attached Form1, testing form_ first. The
 * QPointer turns null on Detach and also by itself when the Form1 is destroyed, so a feature may
 * call at any moment. Nothing written without a window is kept, so it must be written again after
 * the next Attach.
 */
#include "shell/main_window_views.h"

namespace zephlow::shell {

void MainWindowViews::SetLabelText(conditions::Field field,
                                   const std::string& text) {
  if (form_) form_->SetLabelText(field, text);
}

std::string MainWindowViews::LabelText(conditions::Field field) const {
  return form_ ? form_->LabelText(field) : std::string();
}

void MainWindowViews::SetCaption(const std::string& caption) {
  if (form_) form_->SetCaption(caption);
}

void MainWindowViews::SetStatusLine(const std::string& text) {
  if (form_) form_->SetStatusLine(text);
}

void MainWindowViews::Repaint() {
  if (form_) form_->Repaint();
}

std::string MainWindowViews::Caption(int index) const {
  return form_ ? form_->Caption(index) : std::string();
}

void MainWindowViews::SetCaption(int index, const std::string& caption) {
  if (form_) form_->SetCaption(index, caption);
}

void MainWindowViews::SetItemVisible(int index, bool visible) {
  if (form_) form_->SetItemVisible(index, visible);
}

// False also stands for no window, so it does not prove that a loaded menu hides the item.
bool MainWindowViews::ItemVisible(int index) const {
  return form_ ? form_->ItemVisible(index) : false;
}

}  // namespace zephlow::shell
