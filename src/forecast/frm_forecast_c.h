// The county prompt before a text forecast: an optional county name and a
// Continue button.
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zephlow::forecast {

class frmForecastC : public QWidget {
  Q_OBJECT

 public:
  // `county` is what the box opens with.
  explicit frmForecastC(const std::string& county, QWidget* parent = nullptr);

  // Called with the box's text as typed when Continue is pressed.
  void SetOnContinue(std::function<void(const std::string&)> on_continue);

  QLineEdit* CountyBox() const { return txtCounty_; }
  QPushButton* ContinueButton() const { return cmdContinue_; }

 private:
  QLabel* Label1_ = nullptr;
  QLabel* Label2_ = nullptr;
  QLineEdit* txtCounty_ = nullptr;
  QPushButton* cmdContinue_ = nullptr;
  std::function<void(const std::string&)> on_continue_;
};

}  // namespace zephlow::forecast
