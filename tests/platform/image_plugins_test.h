#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>

namespace zephlow::platform {

// What makes Qt load its image-format plugins: a picture read loads the
// reader of its own format only, told by its first bytes; the style's
// standard icons are made when first drawn, not with their widgets.
class ImagePluginsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void PictureFormatBySignature_data();
  void PictureFormatBySignature();
  void PictureLoadsOnlyItsReader_data();
  void PictureLoadsOnlyItsReader();
  void MenuBarLoadsNoPlugin();
  void DeferredIconIsMadeWhenFirstUsed();
  void DeferredIconDrawsAsItsIcon_data();
  void DeferredIconDrawsAsItsIcon();
  void StandardIconsAreTheBaseStyles();

 private:
  std::unique_ptr<QTemporaryDir> dir_;
};

}  // namespace zephlow::platform
