// Script mode over any Host: every dialog is written as one line, its title in brackets and its
// line breaks shown as " | ", and answered from the queue of "answer" lines; nothing is shown
// and nobody waits. The plot protocol and pauses are skipped: there is no STOP to press.
// Canvases, the clock and the screen are the inner host's.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "core/forwarding_host.h"

namespace kx {

class ScriptHost : public ForwardingHost {
 public:
  using Print = std::function<void(const std::string& line)>;
  ScriptHost(Host& inner, Print print) : ForwardingHost(inner), print_(std::move(print)) {}

  // For the next dialog: typed text, "ok", "cancel", "escape", "enter [TEXT]", a file name.
  void QueueAnswer(const std::string& answer) { answers_.push_back(answer); }
  // The answers no dialog has taken yet, oldest first.
  const std::deque<std::string>& Waiting() const { return answers_; }
  void DropAnswers() { answers_.clear(); }

  // With nothing queued an alert and a question are closed with OK, and a value, input or
  // file dialog is cancelled.
  void MsgBox(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;
  std::string InputBox(const std::string& title, const std::string& prompt) override;
  // The dialog's controls are clicked by the lines that follow.
  void ShowForm(const std::string& name) override;
  ValueEntry GetValue(const std::string& prompt) override;
  void StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) override;
  bool StdMsgBoxOkCancel(const std::string& title, const std::string& text, MsgIcon icon) override;
  // A file dialog takes a queued file name; "cancel" or nothing queued cancels it.
  std::string OpenFileName(const std::string& filter) override;
  std::string SaveFileName(const std::string& filter) override;
  long ShowHelp(const std::string& file) override;
  // "limit SECONDS": from now on a plot, search or expression that runs longer than seconds
  // is stopped by stop() (what STOP does), once, with a line saying so. 0: no limit.
  void SetLimit(double seconds, std::function<void()> stop);
  // How many times the limit stopped work.
  int LimitStops() const { return limitStops_; }

  void BeginPlot() override;
  void Poll() override;
  void EndPlot() override { inPlot_ = false; }
  void Pause(double) override {}
  // Nobody watches the window of a script: labels are read when the script asks.
  void Repaint() override {}

 private:
  // The next answer, or "" when none is queued.
  std::string Next();
  // "ok" or "cancel" when one of them is next in the queue; otherwise OK.
  bool NextOk();
  std::string FileName(const std::string& title, const std::string& filter);

  Print print_;
  std::deque<std::string> answers_;
  double limit_ = 0, started_ = 0;
  std::function<void()> stop_;
  bool inPlot_ = false, stopped_ = false;
  int limitStops_ = 0;
};

// A dialog's text on one line: line breaks shown as " | ".
std::string OneLine(const std::string& text);
// Text safe to print: control bytes and bytes that are not UTF-8 written as \xNN.
std::string Printable(const std::string& text);

}  // namespace kx
