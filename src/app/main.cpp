// kestrix: the desktop program, or with --batch FILE a script run without a window.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/model.h"
#include "params/startup.h"
#include "ui/plain_window.h"
#include "ui/qt_host.h"

namespace {

bool HasDisplay() {
  for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    const char* v = std::getenv(var);
    if (v && *v) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--batch") == 0) {
    std::fprintf(stderr, "kestrix: batch mode is not available in this build yet.\n");
    return 2;
  }
  if (!HasDisplay()) {
    std::fprintf(stderr,
                 "kestrix: no display found; the window needs a desktop session.\n"
                 "Without one, run a script:  kestrix --batch FILE\n");
    return 1;
  }
  QApplication app(argc, argv);
  kx::Model model;
  kx::PlainWindow window(model);
  kx::Form_Load(model, window.host());
  window.Refresh();
  window.show();
  return app.exec();
}
