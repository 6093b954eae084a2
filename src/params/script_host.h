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
  long ShowHelp(const std::string& file) override;
  void BeginPlot() override {}
  void Poll() override {}
  void EndPlot() override {}
  void Pause(double) override {}

 private:
  // The next answer, or "" when none is queued.
  std::string Next();

  Print print_;
  std::deque<std::string> answers_;
};

// A dialog's text on one line: line breaks shown as " | ".
std::string OneLine(const std::string& text);

}  // namespace kx
