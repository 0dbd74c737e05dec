/*
 * Checks when Qt loads image-format plugins and that icons made late look the same as icons made
 * at once. The plugin checks run a helper program and compare its whole printed output, because a
 * plugin loaded by an earlier test would still be in this process. The format, icon and style
 * checks run in this process and compare pixels, sizes and null states with a plain reference.
 */
#include "image_plugins_test.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QStyleOption>
#include <QtTest>

#include "platform/deferred_icon_engine.h"
#include "platform/focus_ring_style.h"
#include "platform/picture_format.h"
#include "test_files.h"

namespace zephlow::platform {

namespace {

using testing::Encoded;
using testing::kGif;

// What the helper printed, one line a string; empty when it failed.
QStringList RunHelper(const QStringList& arguments) {
  // A start that fails, a run of over 20 seconds and a non-zero exit code end in an empty list.
  // The callers expect two lines, so this fails their comparison.
  QProcess helper;
  helper.start(QStringLiteral(IMAGE_PLUGINS_HELPER), arguments);
  if (!helper.waitForFinished(20000) || helper.exitCode() != 0) return {};
  // The output ends in a line break, and skipping empty parts drops the piece after it. The line
  // "plugins: " with no names stays, since its trailing blank makes it non-empty.
  return QString::fromLocal8Bit(helper.readAllStandardOutput())
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QPixmap Filled(int side, Qt::GlobalColor colour) {
  QPixmap pixmap(side, side);
  pixmap.fill(colour);
  return pixmap;
}

// Two sizes in two colours, so a wrong choice of size shows.
QIcon TwoSizes() {
  QIcon icon;
  icon.addPixmap(Filled(16, Qt::red));
  icon.addPixmap(Filled(32, Qt::blue));
  return icon;
}

}  // namespace

void ImagePluginsTest::init() {
  // Qt Test calls this before each data row too, so a picture written for one row is not there for
  // the next.
  dir_ = std::make_unique<QTemporaryDir>();
  QVERIFY(dir_->isValid());
}

void ImagePluginsTest::cleanup() { dir_.reset(); }

void ImagePluginsTest::PictureFormatBySignature_data() {
  QTest::addColumn<QByteArray>("head");
  QTest::addColumn<QString>("format");
  const QByteArray png("\x89PNG\r\n\x1A\n", 8);
  QTest::newRow("GIF89a") << QByteArray("GIF89a\x01\x00") << "gif";
  QTest::newRow("GIF87a") << QByteArray("GIF87a") << "gif";
  QTest::newRow("GIF cut short") << QByteArray("GIF89") << "";
  // The array is built from a C string and so ends before the first zero byte: the function gets
  // the four bytes FF D8 FF E0.
  QTest::newRow("JPEG") << QByteArray("\xFF\xD8\xFF\xE0\x00\x10JF") << "jpeg";
  QTest::newRow("JPEG cut short") << QByteArray("\xFF\xD8") << "";
  QTest::newRow("PNG") << png << "png";
  // Seven of the signature's eight bytes: a matching start is not enough.
  QTest::newRow("PNG cut short") << png.left(7) << "";
  // CR has become LF, as a text-mode transfer does it. The length is still eight, so the bytes
  // themselves must be compared.
  QTest::newRow("PNG with a text line end")
      << QByteArray("\x89PNG\n\n\x1A\n") << "";
  QTest::newRow("error page") << QByteArray("<html><b") << "";
  QTest::newRow("BMP, not read")
      << QByteArray("BM\x36\x00\x00\x00\x00\x00") << "";
  QTest::newRow("empty") << QByteArray() << "";
}

void ImagePluginsTest::PictureFormatBySignature() {
  QFETCH(QByteArray, head);
  QFETCH(QString, format);
  // A null result becomes the empty string, which the rows use for "no format".
  const char* found =
      PictureFormatOf(std::string_view(head.constData(), head.size()));
  QCOMPARE(QString::fromLatin1(found ? found : ""), format);
}

void ImagePluginsTest::PictureLoadsOnlyItsReader_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("outcome");
  QTest::addColumn<QString>("plugins");
  QTest::newRow("GIF") << "MDR.GIF" << kGif << "loaded 1x1"
                       << "libqgif.so";
  // Name and content disagree here: only the JPEG plugin may appear, so the extension must not
  // choose the reader.
  QTest::newRow("JPEG named .gif")
      << "sat_ir_us.gif" << Encoded("JPG") << "loaded 4x3"
      << "libqjpeg.so";
  QTest::newRow("PNG, Qt's own reader")
      << "calgary" << Encoded("PNG") << "loaded 4x3"
      << "";
  QTest::newRow("error page")
      << "chan6.gif" << QByteArray("<html><body>404</body></html>")
      << "not loaded"
      << "";
  // Qt reads BMP without a plugin, so "not loaded" has to come from the picture loader's own
  // refusal.
  QTest::newRow("BMP") << "cam.bmp" << Encoded("BMP") << "not loaded"
                       << "";
}

void ImagePluginsTest::PictureLoadsOnlyItsReader() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(QString, outcome);
  QFETCH(QString, plugins);
  const QString path = dir_->filePath(name);
  QVERIFY(testing::WriteBytes(path.toStdString(), bytes));
  // Both lines are compared at once, so a picture that loads correctly but brings in a second
  // plugin still fails.
  QCOMPARE(RunHelper({QStringLiteral("picture"), path}),
           (QStringList{outcome, QStringLiteral("plugins: ") + plugins}));
}

void ImagePluginsTest::MenuBarLoadsNoPlugin() {
  // A menu bar makes its overflow button with the style's icon, which Qt
  // reads from a PNG file.
  QCOMPARE(RunHelper({QStringLiteral("menu-bar")}),
           (QStringList{QStringLiteral("menu bar made"),
                        QStringLiteral("plugins: ")}));
}

void ImagePluginsTest::DeferredIconIsMadeWhenFirstUsed() {
  int made = 0;
  // The icon owns the engine. The lambda counts its calls, which shows when the real icon is made.
  const QIcon icon(new DeferredIconEngine([&made] {
    ++made;
    return QIcon(Filled(16, Qt::red));
  }));
  // The copy shares the engine, so drawing through it makes the icon for both, and `made` stays at
  // 1 afterwards.
  QIcon copy = icon;
  QCOMPARE(made, 0);
  QCOMPARE(copy.pixmap(16).toImage(), Filled(16, Qt::red).toImage());
  QCOMPARE(made, 1);
  QVERIFY(!icon.isNull());
  // Asking for 48 gives 16, as an icon is not scaled up beyond its largest pixmap.
  QCOMPARE(icon.actualSize(QSize(48, 48)), QSize(16, 16));
  QCOMPARE(made, 1);

  // A copy that is changed has an icon of its own.
  copy.addPixmap(Filled(32, Qt::blue));
  // Adding to the copy must not reach the shared engine: the first icon keeps one size, the copy
  // has 16 and 32.
  QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
  QCOMPARE(copy.availableSizes().size(), 2);

  // An icon function with nothing to give must leave the outer icon null too, so that tests with
  // isNull() still work.
  const QIcon nothing(new DeferredIconEngine([] { return QIcon(); }));
  QVERIFY(nothing.isNull());
}

void ImagePluginsTest::DeferredIconDrawsAsItsIcon_data() {
  QTest::addColumn<int>("side");
  QTest::addColumn<qreal>("ratio");
  for (const qreal ratio : {1.0, 1.5, 2.0}) {
    // Sides between and beyond the stored 16 and 32 are included, so scaling is compared as well
    // as exact hits.
    for (const int side : {12, 16, 24, 32, 48}) {
      QTest::addRow("%d px at %.1fx", side, ratio) << side << ratio;
    }
  }
}

void ImagePluginsTest::DeferredIconDrawsAsItsIcon() {
  QFETCH(int, side);
  QFETCH(qreal, ratio);
  const QIcon plain = TwoSizes();
  const QIcon deferred(new DeferredIconEngine(&TwoSizes));
  const QSize size(side, side);
  const QPixmap want = plain.pixmap(size, ratio);
  const QPixmap got = deferred.pixmap(size, ratio);
  QCOMPARE(got.size(), want.size());
  QCOMPARE(got.devicePixelRatio(), want.devicePixelRatio());
  QCOMPARE(got.toImage(), want.toImage());
  QCOMPARE(deferred.actualSize(size), plain.actualSize(size));
  QCOMPARE(deferred.availableSizes(), plain.availableSizes());
  for (const QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled}) {
    QCOMPARE(deferred.pixmap(size, ratio, mode).toImage(),
             plain.pixmap(size, ratio, mode).toImage());
  }

  // Painted on a surface of that ratio, in a cell of that size.
  const auto painted = [&](const QIcon& icon) {
    // A margin of 4 on each side shows painting outside the cell. Side 16 at ratio 2.0 gives an
    // image of 24 * 2 = 48 pixels a side.
    QImage image(QSize(side + 8, side + 8) * ratio,
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QPainter painter(&image);
    icon.paint(&painter, QRect(4, 4, side, side));
    // Painting ends before the image is returned, so no painter is still active on it.
    painter.end();
    return image;
  };
  QCOMPARE(painted(deferred), painted(plain));
}

void ImagePluginsTest::StandardIconsAreTheBaseStyles() {
  FocusRingStyle style(QStringLiteral("Fusion"));
  QStyleOption right_to_left;
  right_to_left.direction = Qt::RightToLeft;
  for (const QStyle::StandardPixmap icon :
       {QStyle::SP_ToolBarHorizontalExtensionButton,
        QStyle::SP_MessageBoxWarning, QStyle::SP_DialogOkButton,
        QStyle::SP_ArrowBack}) {
    // Both a null option and a right-to-left one are tried, since some standard icons, such as the
    // back arrow, depend on direction.
    for (const QStyleOption* option :
         {static_cast<QStyleOption*>(nullptr), &right_to_left}) {
      const QIcon ours = style.standardIcon(icon, option);
      const QIcon base = style.baseStyle()->standardIcon(icon, option);
      QCOMPARE(ours.isNull(), base.isNull());
      QCOMPARE(ours.availableSizes(), base.availableSizes());
      QCOMPARE(ours.pixmap(32).toImage(), base.pixmap(32).toImage());
    }
  }
}

}  // namespace zephlow::platform
