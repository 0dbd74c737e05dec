// The warning mark over a tray picture: drawn in the corner alone, at the
// picture's own pixels whatever the screen's scale, at every size the
// picture has and at the panel sizes.
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QtTest>

#include "alerts/warning_mark.h"
#include "alerts_test_support.h"
#include "platform/icon_registry.h"

using zephlow::platform::IconRegistry;
using zephlow::platform::kMarkShare;
using zephlow::platform::WithMark;

namespace {

bool Amber(QRgb pixel) {
  return qAlpha(pixel) > 200 && qRed(pixel) > 220 && qGreen(pixel) > 140 &&
         qGreen(pixel) < 200 && qBlue(pixel) < 60;
}

// Pixels that differ lie in the lower right corner the mark covers; some
// of them are the mark's amber.
bool MarkedInCornerOnly(const QImage& plain, const QImage& marked) {
  const QImage a = plain.convertToFormat(QImage::Format_ARGB32);
  const QImage b = marked.convertToFormat(QImage::Format_ARGB32);
  if (a.size() != b.size()) return false;
  const int side = qRound(a.width() * kMarkShare);
  bool amber = false;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (x < a.width() - side || y < a.height() - side) return false;
      amber = amber || Amber(b.pixel(x, y));
    }
  }
  return amber;
}

QImage Plain(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(QColor(0, 0, 160));
  return image;
}

}  // namespace

class TrayMarkTest : public QObject {
  Q_OBJECT

 private slots:
  void MarkInTheCorner_data();
  void MarkInTheCorner();
  void MarkedIconAtEverySize();
};

void TrayMarkTest::MarkInTheCorner_data() {
  QTest::addColumn<int>("size");
  QTest::addColumn<qreal>("ratio");
  for (int size : {16, 22, 32, 64}) {
    QTest::addRow("%d px", size) << size << qreal(1.0);
    // A picture of a screen at twice the scale.
    QTest::addRow("%d px at scale 2", size) << size << qreal(2.0);
  }
}

void TrayMarkTest::MarkInTheCorner() {
  QFETCH(int, size);
  QFETCH(qreal, ratio);
  QImage picture = Plain(size);
  picture.setDevicePixelRatio(ratio);
  const QImage marked = WithMark(
      picture, zephlow::alerts::DrawWarningMark(qRound(size * kMarkShare)));
  QVERIFY(MarkedInCornerOnly(Plain(size), marked));
}

void TrayMarkTest::MarkedIconAtEverySize() {
  QIcon icon;
  icon.addPixmap(QPixmap::fromImage(Plain(16)));
  icon.addPixmap(QPixmap::fromImage(Plain(32)));
  IconRegistry& icons = IconRegistry::Instance();
  const auto base = icons.Register(icon, [](int size) { return Plain(size); });
  const auto mark = zephlow::alerts::WarningMarkHandle();
  const auto marked = icons.Marked(base, mark);
  QCOMPARE(icons.Marked(base, mark), marked);  // the same pair, one handle
  for (int size : {16, 32}) {
    QVERIFY2(MarkedInCornerOnly(
                 Plain(size),
                 icons.Icon(marked).pixmap(QSize(size, size), 1.0).toImage()),
             qPrintable(QString::number(size)));
  }
  for (int size : zephlow::platform::kPanelIconSizes) {
    QVERIFY2(
        MarkedInCornerOnly(
            Plain(size),
            icons.PanelIcon(marked).pixmap(QSize(size, size), 1.0).toImage()),
        qPrintable(QString::number(size)));
  }
}

int RunTrayMarkTest(int argc, char** argv) {
  TrayMarkTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tray_mark_test.moc"
