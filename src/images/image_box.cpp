/*
 * Paints one picture and keeps what a screen reader says about it in step. The setters store their
 * value, then rebuild the accessible description, request a repaint or do both; painting works
 * from the stored picture and stretch flag.
 */
#include "images/image_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include "images/picture_description.h"

namespace zephlow::images {
namespace {

// Qt may ask about objects of other classes too; null leaves those to other factories.
QAccessibleInterface* ImageFactory(const QString& /*class_name*/,
                                   QObject* object) {
  auto* box = qobject_cast<ImageBox*>(object);
  return box != nullptr ? new QAccessibleWidget(box, QAccessible::Graphic)
                        : nullptr;
}

}  // namespace

// A 640 by 480 picture in a 300 by 300 box becomes 300 by 225, its top at (300 - 225) / 2 = 37 in
// whole pixels.
QRect FittedPictureRect(const QSize& picture, const QSize& box) {
  if (picture.isEmpty() || box.isEmpty()) return {};
  const QSize fitted = picture.scaled(box, Qt::KeepAspectRatio);
  return QRect(QPoint((box.width() - fitted.width()) / 2,
                      (box.height() - fitted.height()) / 2),
               fitted);
}

ImageBox::ImageBox(QWidget* parent) : QWidget(parent) {
  // The factory serves the whole application, so the static installs it with the first box only.
  static const bool installed = [] {
    QAccessible::installFactory(ImageFactory);
    return true;
  }();
  (void)installed;
  setObjectName(QStringLiteral("Image1"));
  // The picture is only shown; clicks on it belong to the window.
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageBox::SetSubject(const QString& subject) {
  subject_ = subject;
  setAccessibleName(subject);
  Describe();
}

void ImageBox::SetPicture(const QImage& picture) {
  SetPicture(picture, QDateTime::currentDateTime());
}

void ImageBox::SetPicture(const QImage& picture, const QDateTime& arrived) {
  picture_ = picture;
  // Clearing the picture also drops its time, so the description can't keep a stale one.
  arrived_ = picture.isNull() ? QDateTime() : arrived;
  Describe();
  update();
}

void ImageBox::Describe() {
  setAccessibleDescription(PictureDescription(subject_, arrived_));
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
    // A picture larger than the box is cut off at the right and bottom.
    painter.drawImage(QPoint(0, 0), picture_);
  }
}

}  // namespace zephlow::images
