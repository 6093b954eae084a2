// A host for engine tests: records every message, runs a clock the test moves, and lets a test
// act at a chosen Poll (for instance press STOP).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/host.h"

namespace kx::test {

class ScriptedHost : public Host {
 public:
  std::vector<std::string> messages;  // every frmMyMsgBox text, in order
  double now = 1000;                  // seconds; tests advance it
  double tickPerPoll = 0;             // seconds the clock moves at every Poll
  int polls = 0, repaints = 0;
  bool plotting = false;
  std::function<void(int poll)> onPoll;  // runs inside Poll, as the interface would
  ScreenFacts screen{1920, 96};

  void MsgBox(const std::string& text) override { messages.push_back(text); }
  void BeginPlot() override { plotting = true; }
  void Poll() override {
    ++polls;
    now += tickPerPoll;
    if (onPoll) onPoll(polls);
  }
  void EndPlot() override { plotting = false; }
  double Now() override { return now; }
  ScreenFacts Screen() override { return screen; }
  std::string AppFolder() override { return "/opt/kestrix"; }
  void Repaint() override { ++repaints; }
};

}  // namespace kx::test
