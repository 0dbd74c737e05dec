// The about box's memory text and the procedure that fills its two labels.
#include <QTest>
#include <cstdint>

#include "dialogs/memory_status.h"
#include "platform/fakes.h"
#include "test_support.h"

namespace zephlow::dialogs::testing {
namespace {

// The ull suffix makes the products 64 bits wide; 4 * kGigabyte is one more than a 32-bit number
// can hold.
constexpr std::uint64_t kMegabyte = 1024ull * 1024;
constexpr std::uint64_t kGigabyte = 1024ull * kMegabyte;

// Keeps the last text set for each label, so the two can be checked apart.
class RecordingMemoryView : public MemoryView {
 public:
  void SetPhysicalTotal(const std::string& text) override { total = text; }
  void SetPhysicalAvail(const std::string& text) override { avail = text; }
  std::string total;
  std::string avail;
};

}  // namespace

class MemoryTest : public QObject {
  Q_OBJECT

 private slots:
  // Bytes are divided by 1024 with the remainder dropped, then the digits are grouped in threes
  // from the right. For one byte under a megabyte, 1048575 / 1024 gives 1023, shown as 1,023K.
  void memoryText_data() {
    QTest::addColumn<quint64>("bytes");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("64 MB") << quint64{64 * kMegabyte} << "," << "65,536K";
    QTest::newRow("one byte under a megabyte")
        << quint64{kMegabyte - 1} << "," << "1,023K";
    QTest::newRow("remainder dropped, not rounded")
        << quint64{2047} << "," << "1K";
    QTest::newRow("under a kilobyte") << quint64{1023} << "," << "0K";
    QTest::newRow("nothing") << quint64{0} << "," << "0K";
    QTest::newRow("three digits, no separator")
        << quint64{999 * 1024} << "," << "999K";
    QTest::newRow("four digits") << quint64{1000 * 1024} << "," << "1,000K";
    // 2 to the 32nd bytes: cut to 32 bits, this would read 0K.
    QTest::newRow("4 GB, past 32 bits")
        << quint64{4 * kGigabyte} << "," << "4,194,304K";
    QTest::newRow("64 GB") << quint64{64 * kGigabyte} << ","
                           << "67,108,864K";
    QTest::newRow("2 TB, more digits than the pattern")
        << quint64{2048 * kGigabyte} << "," << "2,147,483,648K";
    // The highest 64-bit count comes to 2 to the 54th less one kilobytes and takes five
    // separators.
    QTest::newRow("largest count")
        << quint64{UINT64_MAX} << ","
        << "18,014,398,509,481,983K";
    QTest::newRow("dot separator") << quint64{64 * kMegabyte} << "."
                                   << "65.536K";
    // This separator takes three bytes in UTF-8, so it has to be passed as a string; treating it
    // as a single char would break the text.
    QTest::newRow("narrow no-break space")
        << quint64{4 * kGigabyte} << QString(QChar(0x202F))
        << QString("4") + QChar(0x202F) + "194" + QChar(0x202F) + "304K";
    QTest::newRow("no separator") << quint64{64 * kMegabyte} << ""
                                  << "65536K";
  }
  void memoryText() {
    QFETCH(quint64, bytes);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(MemoryText(bytes, separator.toStdString())),
             text);
  }

  void showMemoryStatusFillsBothLabels() {
    platform::FakeMemoryStatus memory;
    // The two figures differ, so swapped labels would fail. 16 GB is 16777216 kilobytes, and the
    // dot has to reach both texts.
    memory.figures.total_physical_bytes = 16 * kGigabyte;
    memory.figures.available_physical_bytes = kMegabyte - 1;
    RecordingMemoryView view;
    ShowMemoryStatus(memory, view, ".");
    QCOMPARE(view.total, std::string("16.777.216K"));
    QCOMPARE(view.avail, std::string("1.023K"));
  }
};

int RunMemoryTests(int argc, char** argv) {
  MemoryTest suite;
  return QTest::qExec(&suite, argc, argv);
}

}  // namespace zephlow::dialogs::testing

#include "memory_test.moc"
