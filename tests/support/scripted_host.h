// A host for engine tests: records every message, runs a clock the test moves, and lets a test
// act at a chosen Poll (for instance press STOP).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/host.h"
#include "support/recording_canvas.h"

namespace kx::test {

class ScriptedHost : public Host {
 public:
  std::vector<std::string> messages;   // every frmMyMsgBox text, in order
  std::vector<std::string> boxes;      // every standard message box as "[title] text"
  std::vector<std::string> prompts;    // every value dialog's prompt
  std::vector<std::string> questions;  // every frmMyMsgBoxOK text
  std::deque<ValueEntry> entries;      // answers for the value dialogs; none left: Cancel
  std::deque<bool> answers;            // answers for the questions; none left: OK
  RecordingCanvas main{481, 481}, small{150, 150}, copy{481, 481}, copyTemp{481, 481},
      snoop{480, 480};
  double now = 1000;       // seconds; tests advance it
  double tickPerPoll = 0;  // seconds the clock moves at every Poll
  double tickPerNow = 0;   // seconds the clock moves whenever it is read
  int polls = 0, repaints = 0;
  bool plotting = false;
  std::function<void(int poll)> onPoll;  // runs inside Poll, as the interface would
  ScreenFacts screen{1920, 96};

  void MsgBox(const std::string& text) override { messages.push_back(text); }
  bool AskOkCancel(const std::string& text) override {
    questions.push_back(text);
    return NextAnswer();
  }
  ValueEntry GetValue(const std::string& prompt) override {
    prompts.push_back(prompt);
    if (entries.empty()) return {};
    ValueEntry e = entries.front();
    entries.pop_front();
    return e;
  }
  // Queues typed text closed with OK.
  void Type(const std::string& text, DialogClose how = DialogClose::Ok) {
    entries.push_back({text, how});
  }
  void StdMsgBox(const std::string& title, const std::string& text, MsgIcon) override {
    std::string box = "[";  // appended piece by piece: GCC 12 warns wrongly on a + chain here
    box += title;
    box += "] ";
    box += text;
    boxes.push_back(box);
  }
  // Recorded like a standard box, answered like a question.
  bool StdMsgBoxOkCancel(const std::string& title, const std::string& text, MsgIcon i) override {
    StdMsgBox(title, text, i);
    return NextAnswer();
  }
  std::deque<std::string> files;     // answers for the file dialogs; none left: cancelled
  std::vector<std::string> filters;  // every file dialog's filter, "open " or "save " first
  std::string OpenFileName(const std::string& filter) override { return File("open " + filter); }
  std::string SaveFileName(const std::string& filter) override { return File("save " + filter); }
  // Pictures "saved": the name, its format and the set-up kept inside a PNG.
  struct Picture {
    PictureFormat format;
    std::string setUp;
  };
  std::map<std::string, Picture> pictures;
  bool picturesFail = false;  // every save fails
  bool SavePicture(const std::string& file, PictureFormat format,
                   const std::string& setUp) override {
    if (picturesFail) return false;
    pictures[file] = {format, format == PictureFormat::Png ? setUp : ""};
    return true;
  }
  std::optional<std::string> PictureSetUp(const std::string& file) override {
    const auto it = pictures.find(file);
    if (it == pictures.end() || it->second.setUp.empty()) return std::nullopt;
    return it->second.setUp;
  }
  Canvas& GetCanvas(CanvasId id) override {
    switch (id) {
      case CanvasId::Main:
        return main;
      case CanvasId::Small:
        return small;
      case CanvasId::Copy:
        return copy;
      case CanvasId::CopyTemp:
        return copyTemp;
      default:
        return snoop;
    }
  }
  void BeginPlot() override { plotting = true; }
  void Poll() override {
    ++polls;
    now += tickPerPoll;
    if (onPoll) onPoll(polls);
  }
  void EndPlot() override { plotting = false; }
  double Now() override { return now += tickPerNow; }
  ScreenFacts Screen() override { return screen; }
  std::string AppFolder() override { return "/opt/kestrix"; }
  void Repaint() override { ++repaints; }
  std::deque<std::string> inputs;  // answers for input boxes; none left: cancelled
  std::string InputBox(const std::string&, const std::string&) override {
    if (inputs.empty()) return "";
    std::string a = inputs.front();
    inputs.pop_front();
    return a;
  }
  std::vector<std::string> forms;
  std::function<void(const std::string&)> onForm;  // what the user does while it is open
  void ShowForm(const std::string& name) override {
    forms.push_back(name);
    if (onForm) onForm(name);
  }
  double paused = 0;
  void Pause(double seconds) override { paused += seconds; }
  std::vector<std::string> helpOpened;
  long ShowHelp(const std::string& file) override {
    helpOpened.push_back(file);
    return 1;
  }
  long MainWindowHandle() override { return 42; }

 private:
  bool NextAnswer() {
    if (answers.empty()) return true;
    const bool a = answers.front();
    answers.pop_front();
    return a;
  }
  std::string File(const std::string& filter) {
    filters.push_back(filter);
    if (files.empty()) return "";
    std::string a = files.front();
    files.pop_front();
    return a;
  }
};

}  // namespace kx::test
