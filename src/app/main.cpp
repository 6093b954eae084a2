// kestrix: the desktop program, or with --batch FILE a script run without a window.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

#include "core/model.h"
#include "params/batch.h"
#include "params/startup.h"
#include "ui/main_window.h"

namespace {

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

int RunScript(int argc, char** argv, const char* file) {
  std::ifstream script(file);
  if (!script) {
    std::fprintf(stderr, "kestrix: cannot read the script %s\n", file);
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", "offscreen");  // headless, whatever the desktop
  QApplication app(argc, argv);
  kx::Model model;
  kx::MainWindow window(model);
  kx::DialogScript dialogs;
  dialogs.print = [](const std::string& line) { std::cout << line << std::endl; };
  window.host().SetScript(&dialogs);
  kx::Form_Load(model, window.host());
  window.Refresh();
  kx::MainWindowBatch access(window, dialogs);
  const kx::BatchFailure failure = kx::RunBatch(model, window.host(), access, script);
  if (failure.line != 0) {
    std::fprintf(stderr, "kestrix: %s:%d: %s\n", file, failure.line, failure.message.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--batch") == 0) {
    if (argc != 3) {
      std::fprintf(stderr, "usage: kestrix --batch FILE\n");
      return 2;
    }
    return RunScript(argc, argv, argv[2]);
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kestrix: no display found; the window needs a desktop session.\n"
                 "Without one, run a script:  kestrix --batch FILE\n");
    return 1;
  }
  QApplication app(argc, argv);
  kx::Model model;
  kx::MainWindow window(model);
  kx::Form_Load(model, window.host());
  window.Refresh();
  window.show();
  return app.exec();
}
