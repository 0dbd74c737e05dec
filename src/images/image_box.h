// Image1: shows a picture, stretched over the box when stretching is on,
// at its own size from the top-left corner otherwise.
#pragma once

#include <QImage>
#include <QWidget>

namespace zephlow::images {

class ImageBox : public QWidget {
  Q_OBJECT

 public:
  explicit ImageBox(QWidget* parent = nullptr);
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return picture_; }
  void SetStretch(bool stretch);
  bool Stretch() const { return stretch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
  bool stretch_ = false;
};

}  // namespace zephlow::images
