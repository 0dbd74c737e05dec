// Image1: shows a picture, stretched over the box when stretching is on,
// at its own size from the top-left corner otherwise. Stretched, it keeps
// its proportions: as large as the box allows, centred, the rest of the
// box left to the window's background. A screen reader finds an image
// named by what it shows, described with the time its picture came
// (picture_description.h).
#pragma once

#include <QDateTime>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QWidget>

namespace zephlow::images {

// Where a stretched picture of `picture`'s size lies in a box of `box`'s
// size: scaled to touch two opposite edges, proportions kept, centred.
// Empty when either size is empty.
QRect FittedPictureRect(const QSize& picture, const QSize& box);

class ImageBox : public QWidget {
  Q_OBJECT

 public:
  explicit ImageBox(QWidget* parent = nullptr);
  // What its pictures are ("US infrared satellite image").
  void SetSubject(const QString& subject);
  // The picture, come now or at `arrived`; a null picture is none.
  void SetPicture(const QImage& picture);
  void SetPicture(const QImage& picture, const QDateTime& arrived);
  const QImage& Picture() const { return picture_; }
  void SetStretch(bool stretch);
  bool Stretch() const { return stretch_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Describe();

  QImage picture_;
  QString subject_;
  QDateTime arrived_;
  bool stretch_ = false;
};

}  // namespace zephlow::images
