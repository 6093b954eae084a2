// The drawing window's hot paths on real image canvases: the small window's preview, which
// runs on every mouse move, and a clear with axes and labels on the largest canvas.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/model.h"
#include "params/startup.h"
#include "ui/image_host.h"
#include "ui/main_window.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/small_window.h"

namespace {

struct Program {
  kx::Model m;
  kx::test::ImageHost host;
  Program() { kx::Form_Load(m, host); }
};

// Two-window mode: the small window is 481 pixels; N + T = 16 iterates per column.
void SmallPreviewTwoWindows(benchmark::State& state) {
  Program p;
  kx::cmdTwoVsOneWindow_Click(p.m, p.host);
  p.m.p.N = 16;
  p.m.p.T = 0;
  p.m.map.BIF = int(state.range(0));
  for (auto _ : state) kx::SmallPreview(p.m, p.host, -1.4, 0.3);
  state.SetLabel(state.range(0) == 5 ? "user function" : "x*x+C");
}

// A full clear of a 2561-pixel canvas with grid, axes and labels, and the copy it keeps.
void ClearItAll2561(benchmark::State& state) {
  Program p;
  kx::optWIDTH_Click(p.m, p.host, 5);
  for (auto _ : state) kx::ClearItAll(p.m, p.host, 1);
}

// Reference: filling the same image once, what any clear must at least cost.
void FillReference2561(benchmark::State& state) {
  kx::ImageCanvas c(2561, 2561);
  for (auto _ : state) c.Cls();
}

// What the window does after every user event: re-read the model into all its widgets.
void MainWindowRefresh(benchmark::State& state) {
  kx::Model m;
  kx::MainWindow window(m);
  kx::Form_Load(m, window.host());
  for (auto _ : state) window.Refresh();
}

BENCHMARK(MainWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(SmallPreviewTwoWindows)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ClearItAll2561)->Unit(benchmark::kMillisecond);
BENCHMARK(FillReference2561)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);  // fonts for the labels, widgets for the window
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
