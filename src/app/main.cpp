// kestrix: the desktop program, or with --batch FILE a script run without a window.
#include <QApplication>
#include <QSettings>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "core/model.h"
#include "core/plot_engine.h"
#include "params/batch.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace {

// Qt takes the desktop's locale for the C library too: numbers would be written (and read) with
// a decimal comma in many countries, and set-up files, statistics and dumps would change with
// it. Numbers are always written with a point.
void PointDecimals() {
  std::setlocale(LC_NUMERIC, "C");
}

constexpr char kUsage[] =
    "usage: kestrix [--threads N] [--batch FILE]\n"
    "  --threads N   worker threads for plots, N >= 1 (1: serial); kept as the setting\n"
    "                \"threads\" when given there instead\n"
    "  --batch FILE  run the script FILE without showing a window\n";

struct Options {
  std::optional<int> threads;
  std::optional<std::string> batch;
};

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

// The command line; nothing when it has an unknown option or a bad value.
std::optional<Options> Parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return std::nullopt;  // both options take a value
    const std::string value = argv[++i];
    if (arg == "--threads" && !o.threads) {
      o.threads = ThreadCount(value);
      if (!o.threads) return std::nullopt;
    } else if (arg == "--batch" && !o.batch) {
      o.batch = value;
    } else {
      return std::nullopt;
    }
  }
  return o;
}

// The option, else the setting "threads", else the engine's own choice.
void ChooseThreads(const Options& o) {
  if (o.threads) return kx::SetPlotThreads(*o.threads);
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

int RunScript(int argc, char** argv, const std::string& file) {
  std::ifstream script(file);
  if (!script) {
    std::fprintf(stderr, "kestrix: cannot read the script %s\n", file.c_str());
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");  // headless, whatever the desktop
  QApplication app(argc, argv);
  PointDecimals();
  kx::Model model;
  kx::MainWindow window(model);
  kx::ScriptHost& host =
      window.UseScript([](const std::string& line) { std::cout << line << std::endl; });
  kx::Form_Load(model, window.host());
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
  const std::optional<Options> options = Parse(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  ChooseThreads(*options);
  if (options->batch) return RunScript(argc, argv, *options->batch);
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
  window.Refresh();
  window.FitToContents();
  window.show();
  return app.exec();
}
