// A started program driven by script lines without Qt: the script host over the scripted host,
// dialogs printed and answered as in batch mode; "shot" has no window to save.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "params/batch.h"
#include "params/script_host.h"
#include "support/window_fixture.h"

namespace kx::test {

class ScriptRun : public Started {
 protected:
  BatchFailure Run(const std::string& lines) {
    std::istringstream in(lines);
    return RunBatch(m, script, window_, in);
  }

  std::vector<std::string> printed;  // every dialog line, in order
  ScriptHost script{host, [this](const std::string& line) { printed.push_back(line); }};

 private:
  struct NoWindow : BatchWindow {
    bool SaveShot(const std::string&) override { return false; }
    void Refresh() override {}
  } window_;
};

}  // namespace kx::test
