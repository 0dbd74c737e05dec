// About: the about box. Its values are taken once, when it is created.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <string>

#include "dialogs/memory_status.h"
#include "platform/ports.h"

class QLabel;

namespace zephlow::dialogs {

class LinkLabel;

class AboutWindow : public QWidget, public MemoryView {
  Q_OBJECT

 public:
  // `platform` gives the memory figures and the browser; it outlives the
  // window. `link_address` is the page lblwww opens.
  AboutWindow(platform::Platform& platform, std::string link_address,
              QWidget* parent = nullptr);

  void SetPhysicalTotal(const std::string& text) override;
  void SetPhysicalAvail(const std::string& text) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void BuildControls();
  void PlaceSourceCredits();
  void OpenLink();

  platform::Platform& platform_;
  std::string link_address_;
  QPixmap corner_picture_;
  QLabel* lbl_physical_total_ = nullptr;
  QLabel* lbl_physical_avail_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* lbl_source_credits_ = nullptr;
  LinkLabel* lbl_www_ = nullptr;
};

}  // namespace zephlow::dialogs
