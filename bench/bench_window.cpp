// The drawing window's hot paths on real image canvases: the small window's preview, which
// runs on every mouse move, and a clear with axes and labels on the largest canvas.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cmath>

#include "core/map_family.h"
#include "core/model.h"
#include "diagrams/orbit_diagram.h"
#include "orbits/function_graph.h"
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
  p.m.w.BIF = int(state.range(0));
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

// The graph of f^16 across a 2001-pixel window: x*x+C against the user's "1 X X * C + /".
void PlotFunction2001(benchmark::State& state) {
  Program p;
  kx::optWIDTH_Click(p.m, p.host, 4);
  p.m.w.BIF = int(state.range(0));
  p.m.p.C = state.range(0) == 5 ? -0.9 : -1.4;
  p.m.p.N = 16;
  for (auto _ : state) kx::PlotFunction(p.m, p.host, false);
  state.SetLabel(state.range(0) == 5 ? "user function" : "x*x+C");
}

// The full-window orbit diagram at width 2001, h = 1200, d = 120, as the user waits for it.
void OrbitDiagram2001(benchmark::State& state) {
  Program p;
  kx::optWIDTH_Click(p.m, p.host, 4);
  p.m.w.BIF = int(state.range(0));
  if (state.range(0) == 5) p.m.p.x = -3, p.m.p.X = 1;  // where 1/(x*x + C) has orbits
  for (auto _ : state) kx::PlotOrbitDiagram(p.m, p.host, false);
  state.SetLabel(state.range(0) == 5 ? "user function" : "x*x+C");
}

// Reference: the same dots of x*x + C one column at a time, stored straight into a QImage.
void OrbitDiagramBareLoop(benchmark::State& state) {
  Program p;
  kx::optWIDTH_Click(p.m, p.host, 4);
  QImage image(2001, 2001, QImage::Format_RGB32);
  const kx::Model& m = p.m;
  const double step = m.p.H * m.win.scale.xincr;
  for (auto _ : state) {
    for (double C = m.p.x; C <= m.p.X; C += step) {
      const int px = int((C - m.p.x) * m.win.scale.xscale + 0.5);
      double x = m.p.z;
      for (int k = 0; k <= m.p.h + m.p.d && !kx::IsHuge(x); ++k) {
        if (k > m.p.h) {
          const int py = int(std::floor((x - m.p.Y) * m.win.scale.yscale + 0.5));
          if (px >= 0 && px < 2001 && py >= 0 && py < 2001) {
            reinterpret_cast<QRgb*>(image.scanLine(py))[px] = 0xffff0000u;
          }
        }
        x = x * x + C;
      }
    }
    benchmark::DoNotOptimize(image.bits());
  }
}

// What the window does after every user event: re-read the model into all its widgets.
void MainWindowRefresh(benchmark::State& state) {
  kx::Model m;
  kx::MainWindow window(m);
  kx::Form_Load(m, window.host());
  for (auto _ : state) window.Refresh();
}

BENCHMARK(MainWindowRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(OrbitDiagram2001)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(OrbitDiagramBareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(PlotFunction2001)->Arg(0)->Arg(5)->Unit(benchmark::kMillisecond);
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
