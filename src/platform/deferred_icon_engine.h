// An icon that is made only when it is first drawn or measured. Qt's
// styles read most of their standard icons from PNG files, and Qt's first
// read of a PNG loads every image-format plugin installed with their
// libraries; a window that merely holds such an icon (the menu bar's
// overflow button) should not pay for that at start.
#pragma once

#include <QIcon>
#include <QIconEngine>
#include <functional>

namespace zephlow::platform {

class DeferredIconEngine : public QIconEngine {
 public:
  using Make = std::function<QIcon()>;

  explicit DeferredIconEngine(Make make);

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
             QIcon::State state) override;
  QSize actualSize(const QSize& size, QIcon::Mode mode,
                   QIcon::State state) override;
  QPixmap pixmap(const QSize& size, QIcon::Mode mode,
                 QIcon::State state) override;
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                       qreal scale) override;
  void addPixmap(const QPixmap& pixmap, QIcon::Mode mode,
                 QIcon::State state) override;
  void addFile(const QString& file_name, const QSize& size, QIcon::Mode mode,
               QIcon::State state) override;
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
  QString iconName() override;
  bool isNull() override;
  QString key() const override;
  QIconEngine* clone() const override;

  // Whether the icon has been made yet.
  bool Made() const { return made_; }

 private:
  QIcon& Icon();

  Make make_;
  QIcon icon_;
  bool made_ = false;
};

}  // namespace zephlow::platform
