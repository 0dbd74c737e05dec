// The sky pictures in the tray: which key shows what, and the pictures
// themselves (sizes, palettes, and that no two look alike).
#include "condition_icons_test.h"

#include <QImage>
#include <QSet>
#include <QtTest>

#include "conditions/condition_icons.h"
#include "conditions_test_support.h"
#include "platform/icon_registry.h"

namespace zephlow::conditions {
namespace {

// Plays the program's own icon, which the "reset" key brings back. The tests compare the number
// and never look up a picture for it.
constexpr platform::IconHandle kProgramIcon = 4242;

// Gives -1 for a key without a picture, "reset" among them. The result serves as an index below,
// so the keys passed in have to be in ConditionPictures().
int PictureIndex(const QString& key) {
  const auto& pictures = ConditionPictures();
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    if (key == pictures[i].key) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

void ConditionIconsTest::ShowsKnownKeys_data() {
  QTest::addColumn<QString>("key");
  // Eleven sky and network pictures, and "reset", which has no picture of its own.
  for (const char* key : {"network", "reset", "cloud", "mcloudy", "pcloudy",
                          "scatter", "haze", "mist", "rain", "bolt", "sun",
                          "snow"}) {
    QTest::newRow(key) << key;
  }
}

// The icon changes and the record goes out whole: the tip and the other
// fields as the tray icon was added.
void ConditionIconsTest::ShowsKnownKeys() {
  QFETCH(QString, key);
  testing::Scratch scratch;
  // Doubled blanks, a double ampersand and a blank at the end, so that any trimming or unescaping
  // of the tip would show.
  platform::SetTipText(scratch.record(), "72 F  && Clear ");
  scratch.record().hWnd = 99;
  const ConditionIcons icons(kProgramIcon);

  ShowConditionIcon(key.toStdString(), scratch.tray(), icons);

  const auto& sent = scratch.fakes().notify.sent;
  QCOMPARE(sent.size(), std::size_t{1});
  QCOMPARE(sent[0].first, platform::NIM_MODIFY);
  const platform::TrayIconData& record = sent[0].second;
  // The icon is changed in the caller's record too, not just in the message sent, so a later
  // message built from that record keeps it.
  QCOMPARE(record.hIcon, scratch.record().hIcon);
  QCOMPARE(platform::TipText(record), std::string("72 F  && Clear "));
  QCOMPARE(record.hWnd, 99u);
  // This field and the two below are not set in this test: they come from the Scratch record and
  // must arrive unchanged.
  QCOMPARE(record.uID, 1u);
  QCOMPARE(record.uFlags, 7u);
  QCOMPARE(record.uCallbackMessage, 512u);
  if (key == "reset") {
    QCOMPARE(record.hIcon, kProgramIcon);
  } else {
    QVERIFY(record.hIcon != 0);
    QVERIFY(record.hIcon != kProgramIcon);
    // The handle has to lead to a real picture in the registry, not merely be a non-zero number.
    QVERIFY(!platform::IconRegistry::Instance().Icon(record.hIcon).isNull());
  }
}

void ConditionIconsTest::IgnoresUnknownKeys_data() {
  QTest::addColumn<QString>("key");
  // Keys are matched exactly: letter case counts and blanks are not trimmed.
  QTest::newRow("letter case differs") << "Sun";
  QTest::newRow("capitals") << "SNOW";
  QTest::newRow("blank after") << "sun ";
  QTest::newRow("empty") << "";
  QTest::newRow("misspelt") << "clouds";
}

void ConditionIconsTest::IgnoresUnknownKeys() {
  QFETCH(QString, key);
  testing::Scratch scratch;
  const ConditionIcons icons(kProgramIcon);
  // Starts from a real icon, so that a fall back to the program icon or to no icon would be
  // noticed.
  scratch.record().hIcon = icons.Handle("network").value();

  ShowConditionIcon(key.toStdString(), scratch.tray(), icons);

  // An unknown key sends nothing at all, not even a message that repeats the present icon.
  QVERIFY(scratch.fakes().notify.sent.empty());
  QCOMPARE(scratch.record().hIcon, icons.Handle("network").value());
}

void ConditionIconsTest::SameKeyTwiceSendsTheSameIconAgain() {
  testing::Scratch scratch;
  const ConditionIcons icons(kProgramIcon);
  ShowConditionIcon("rain", scratch.tray(), icons);
  ShowConditionIcon("rain", scratch.tray(), icons);
  const auto& sent = scratch.fakes().notify.sent;
  // The second call is not suppressed as a repeat. Both messages carry the same handle, so a key
  // does not get a new icon each time it is shown.
  QCOMPARE(sent.size(), std::size_t{2});
  QCOMPARE(sent[0].second.hIcon, sent[1].second.hIcon);
  QCOMPARE(sent[1].second.hIcon, icons.Handle("rain").value());
}

void ConditionIconsTest::PicturesHaveTheirSizesAndColours_data() {
  QTest::addColumn<QString>("key");
  QTest::addColumn<QList<int>>("sizes");
  // An upper limit for the opaque colours of one image, not an exact count.
  QTest::addColumn<int>("colours");
  QTest::newRow("network") << "network" << QList<int>{16, 32, 48} << 256;
  QTest::newRow("cloud") << "cloud" << QList<int>{16, 32} << 16;
  QTest::newRow("mcloudy") << "mcloudy" << QList<int>{32} << 256;
  QTest::newRow("pcloudy") << "pcloudy" << QList<int>{31} << 256;
  QTest::newRow("scatter") << "scatter" << QList<int>{32} << 256;
  QTest::newRow("haze") << "haze" << QList<int>{32} << 256;
  QTest::newRow("mist") << "mist" << QList<int>{32} << 256;
  QTest::newRow("rain") << "rain" << QList<int>{16, 32} << 16;
  QTest::newRow("bolt") << "bolt" << QList<int>{16, 32} << 16;
  QTest::newRow("sun") << "sun" << QList<int>{32} << 16;
  QTest::newRow("snow") << "snow" << QList<int>{16, 32} << 16;
}

void ConditionIconsTest::PicturesHaveTheirSizesAndColours() {
  QFETCH(QString, key);
  QFETCH(QList<int>, sizes);
  QFETCH(int, colours);

  const ConditionIcons icons(kProgramIcon);
  QList<int> available;
  for (const QSize& size : icons.Icon(key.toStdString()).availableSizes()) {
    QCOMPARE(size.width(), size.height());
    available << size.width();
  }
  // The expected lists are in ascending order, while availableSizes() promises no order.
  std::sort(available.begin(), available.end());
  QCOMPARE(available, sizes);

  const ConditionPicture& picture = ConditionPictures()[PictureIndex(key)];
  for (int size : sizes) {
    // Drawn at each of the picture's own sizes, since a colour too many or a soft edge could sit
    // in just one of them.
    const QImage image = RenderConditionPicture(picture, size);
    QSet<QRgb> opaque;
    int see_through = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb pixel = image.pixel(x, y);
        if (qAlpha(pixel) == 0) {
          ++see_through;
        } else {
          QCOMPARE(qAlpha(pixel), 255);  // a one-bit mask
          opaque.insert(pixel);
        }
      }
    }
    QVERIFY2(opaque.size() <= colours, qPrintable(key));
    // A picture, not an empty or a one-colour shape (scatter is a square
    // of sky, the only one without a see-through part).
    QVERIFY(opaque.size() >= 2);
    if (key != "scatter") QVERIFY(see_through > 0);
  }
}

// At the tray's 16 pixels no two pictures may look alike: each differs
// from every other in at least a fifth of its pixels.
void ConditionIconsTest::PicturesDifferAtSixteenPixels() {
  const auto& pictures = ConditionPictures();
  std::vector<QImage> small;
  for (const ConditionPicture& picture : pictures) {
    // Some pictures have no 16 pixel version of their own, such as sun with 32 alone; they are
    // compared as rendered at that size.
    small.push_back(RenderConditionPicture(picture, 16));
  }
  for (std::size_t a = 0; a < small.size(); ++a) {
    // Starting after a compares each pair once and never a picture with itself.
    for (std::size_t b = a + 1; b < small.size(); ++b) {
      int differing = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // The whole pixel is compared, alpha included, so a see-through pixel against an opaque
          // one counts as a difference.
          if (small[a].pixel(x, y) != small[b].pixel(x, y)) ++differing;
        }
      }
      // Whole-number division: 256 / 5 gives 51, so 51 differing pixels pass and 50 fail.
      QVERIFY2(differing >= 16 * 16 / 5,
               qPrintable(QString("%1 and %2 differ in %3 pixels")
                              .arg(pictures[a].key, pictures[b].key)
                              .arg(differing)));
    }
  }
}

}  // namespace zephlow::conditions
