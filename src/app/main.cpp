// kestrix: the desktop program; with --batch FILE a script run without a window; with render
// a picture of any size drawn without one.
#include <QApplication>
#include <QSettings>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/render_command.h"
#include "core/model.h"
#include "core/plot_engine.h"
#include "params/batch.h"
#include "params/setup_file.h"
#include "params/startup.h"
#include "ui/main_window.h"
#include "ui/window_settings.h"

namespace {

// Qt takes the desktop's locale for the C library too: numbers would be written (and read) with
// a decimal comma in many countries, and set-up files, statistics and dumps would change with
// it. Numbers are always written with a point.
void PointDecimals() {
  std::setlocale(LC_NUMERIC, "C");
}

// A whole positive number of threads, or nothing.
std::optional<int> ThreadCount(const std::string& text) {
  try {
    std::size_t used = 0;
    const int n = std::stoi(text, &used);
    if (used == text.size() && n >= 1) return n;
  } catch (...) {
  }
  return std::nullopt;
}

// The option, else the setting "threads", else the engine's own choice.
void ChooseThreads(std::optional<int> threads) {
  if (threads) return kx::SetPlotThreads(*threads);
  const QSettings settings("Kestrix", "kestrix");
  if (!settings.contains("threads")) return;
  const std::string saved = settings.value("threads").toString().toStdString();
  if (const std::optional<int> n = ThreadCount(saved)) return kx::SetPlotThreads(*n);
  std::fprintf(stderr, "kestrix: ignoring the setting threads=%s (a number from 1 up)\n",
               saved.c_str());
}

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

// A script, or a render: headless, whatever the desktop.
void Headless() {
  qputenv("QT_QPA_PLATFORM", "offscreen");
}

int RunScript(const std::string& file, const std::string& open) {
  std::ifstream script(file);
  if (!script) {
    std::fprintf(stderr, "kestrix: cannot read the script %s\n", file.c_str());
    return 2;
  }
  kx::Model model;
  kx::MainWindow window(model);
  kx::ScriptHost& host =
      window.UseScript([](const std::string& line) { std::cout << line << std::endl; });
  kx::Form_Load(model, window.host());
  if (!open.empty()) kx::OpenSetUp(model, window.host(), open);
  window.Refresh();
  kx::MainWindowBatch access(window);
  const kx::BatchFailure failure = kx::RunBatch(model, host, access, script);
  if (failure.line != 0) {
    std::fprintf(stderr, "kestrix: %s:%d: %s\n", file.c_str(), failure.line,
                 failure.message.c_str());
    return 1;
  }
  if (host.LimitStops() > 0) {
    std::fprintf(stderr, "kestrix: %s: the time limit stopped %d runs\n", file.c_str(),
                 host.LimitStops());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const kx::CommandLine line = kx::ParseCommandLine(arguments);
  switch (line.mode) {
    case kx::RunMode::Help:
    case kx::RunMode::Version:
      std::fputs(line.text.c_str(), stdout);
      return 0;
    case kx::RunMode::Error:
      std::fputs(line.text.c_str(), stderr);
      return 2;
    default:
      break;
  }
  ChooseThreads(line.threads);
  if (line.mode == kx::RunMode::Batch || line.mode == kx::RunMode::Render) {
    Headless();
    QApplication app(argc, argv);
    PointDecimals();
    if (line.mode == kx::RunMode::Render) return kx::RunRender(line.render);
    return RunScript(line.batch, line.file);
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kestrix: no display found; the window needs a desktop session.\n"
                 "Without one, run a script:  kestrix --batch FILE\n");
    return 1;
  }
  QApplication app(argc, argv);
  PointDecimals();
  kx::Model model;
  kx::MainWindow window(model);
  kx::Form_Load(model, window.host());
  kx::RestoreOptions(model);
  if (!line.file.empty() && kx::OpenSetUp(model, window.host(), line.file))
    kx::AddRecentSetUp(QString::fromStdString(line.file));
  window.Refresh();
  window.FitToContents();
  window.restoreGeometry(kx::SavedGeometry());  // where the window was last time, if anywhere
  window.show();
  const int status = app.exec();
  kx::SaveGeometry(window.saveGeometry());
  kx::SaveOptions(model);
  return status;
}
