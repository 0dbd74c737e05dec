#include "images/image_box.h"

#include <QPainter>

namespace zephlow::images {

QRect FittedPictureRect(const QSize& picture, const QSize& box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  const QSize fitted = picture.scaled(box, Qt::KeepAspectRatio);
  return QRect(QPoint((box.width() - fitted.width()) / 2,
                      (box.height() - fitted.height()) / 2),
               fitted);
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Image1"));
  // The picture is only shown; clicks on it belong to the window.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  update();
}

void ImageBox::SetStretch(bool stretch) {
  if (stretch_ == stretch) return;
  stretch_ = stretch;
  update();
}

void ImageBox::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  if (stretch_) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(FittedPictureRect(picture_.size(), size()), picture_);
  } else {
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

}  // namespace zephlow::images
