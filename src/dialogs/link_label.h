// A label that acts as a link: a click, or Enter or Space when it has the
// keyboard focus, emits activated(). A screen reader finds a link (role
// "link", named by its text) whose press action does the same.
#pragma once

#include <QLabel>

namespace zephlow::dialogs {

class LinkLabel : public QLabel {
  Q_OBJECT

 public:
  explicit LinkLabel(QWidget* parent = nullptr);

  // What a click does.
  void Activate() { emit activated(); }

 signals:
  void activated();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Shows the keyboard focus, which a plain label never does.
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zephlow::dialogs
