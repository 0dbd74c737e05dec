// The Days Ahead window: the time to build it and paint it for 7 days and
// 48 hours (goal: under 16 ms, one frame), the time to show new days in an
// open window, and the program's resident memory with the window open
// against closed (goal: under 4 MB more). Runs on Qt's offscreen platform
// unless another is set.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "days/days_model.h"
#include "days/frm_days_ahead.h"
#include "platform/fakes.h"
#include "platform/private_profile.h"
#include "settings/keys.h"
#include "shell/app.h"
#include "shell/form1.h"

namespace {

using zephlow::days::DaysModel;
using zephlow::days::frmDaysAhead;

constexpr char kNow[] = "2026-12-21T10:20:00-06:00";

std::string Fixture(const char* name) {
  std::ifstream file(std::string(ZEPHLOW_DAYS_FIXTURES) + "/" + name,
                     std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const DaysModel& Chicago() {
  static const DaysModel model =
      *zephlow::days::ReadDaysFile(Fixture("us-chicago.json")).model;
  return model;
}

qint64 Now() {
  return zephlow::days::ParsePlaceTime(QString::fromLatin1(kNow), 0)->utc_seconds;
}

// Everything the window draws, into an image of its size.
void Paint(QWidget& window, QImage& image) {
  QPainter painter(&image);
  window.render(&painter);
}

void BM_BuildAndPaint(benchmark::State& state) {
  QImage image(QSize(940, 600), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    frmDaysAhead window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window.ShowDays(&Chicago(), Now(), zephlow::units::UnitSystem::kUs,
                    Chicago().place);
    window.resize(image.size());
    Paint(window, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_BuildAndPaint)->Unit(benchmark::kMillisecond);

// New days (a refresh, other units) in a window already open.
void BM_ShowAgainAndPaint(benchmark::State& state) {
  QImage image(QSize(940, 600), QImage::Format_ARGB32_Premultiplied);
  frmDaysAhead window;
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  window.resize(image.size());
  int round = 0;
  for (auto _ : state) {
    window.ShowDays(&Chicago(), Now(),
                    ++round % 2 ? zephlow::units::UnitSystem::kMetric
                                : zephlow::units::UnitSystem::kUs,
                    Chicago().place);
    Paint(window, image);
    benchmark::DoNotOptimize(image.constBits());
  }
}
BENCHMARK(BM_ShowAgainAndPaint)->Unit(benchmark::kMillisecond);

long ResidentKilobytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0;
  long resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Settle() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
  }
}

// The program object over fake ports with its main window up, then
// Forecast > Days Ahead... with a companion that answers at once.
void PrintMemory() {
  QTemporaryDir home;
  qputenv("XDG_CONFIG_HOME", home.path().toLocal8Bit());
  zephlow::platform::FakePlatform fakes(".", home.path().toStdString());
  const std::string days = Fixture("us-chicago.json");
  fakes.launcher.on_start = [&](const auto&) {
    std::ofstream(home.path().toStdString() + "/days.json") << days;
    zephlow::platform::WriteIniValue(zephlow::settings::kSectionSetting,
                                     "download", "Y",
                                     zephlow::settings::kIniFile);
  };
  auto app = std::make_unique<zephlow::shell::App>(fakes.platform, [] {});
  app->Start();
  app->session().SelectedRegion = "IL";
  app->session().SelectedCity = "Chicago";
  Settle();
  const long closed = ResidentKilobytes();

  app->MainWindow()->findChild<QAction*>("mnuDaysAhead")->trigger();
  Settle();
  QWidget* window = nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "frmDaysAhead" && widget->isVisible()) window = widget;
  }
  if (window == nullptr) {
    std::printf("memory: the Days Ahead window did not open\n");
    return;
  }
  window->repaint();
  Settle();
  const long open = ResidentKilobytes();
  const QSize size = window->size();
  window->close();
  Settle();
  const long closed_again = ResidentKilobytes();
  // Of the difference, the window's backing store is width x height x 4
  // bytes; it goes again when the window closes.
  std::printf(
      "resident memory: %ld kB with the main window, %ld kB with Days Ahead "
      "open at %dx%d (%+ld kB, goal under 4096 kB), %ld kB after closing it\n",
      closed, open, size.width(), size.height(), open - closed, closed_again);
  app.reset();
  QDir::setCurrent(QDir::tempPath());
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication application(argc, argv);
  // First, before the benchmarks have drawn anything.
  PrintMemory();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
