// A Host that passes every call to another one: the base of the hosts that change a few of its
// calls (the message windows keeping the picture, the script host answering dialogs).
#pragma once

#include "core/host.h"

namespace kx {

// Every Host member is overridden, including those with defaults, so SaveDrawing,
// PictureToClipboard and Rows reach the inner host's versions rather than Host's fallbacks.
class ForwardingHost : public Host {
 public:
  // Holds a pointer, not a copy: the inner host must outlive this one or be replaced through Over
  // first.
  explicit ForwardingHost(Host& inner) : inner_(&inner) {}

  // The host the calls go to from now on.
  void Over(Host& inner) { inner_ = &inner; }
  // Lets a subclass call the inner host's version of a call that it overrides.
  Host& inner() { return *inner_; }

  void MsgBox(const std::string& text) override { inner_->MsgBox(text); }
  bool AskOkCancel(const std::string& text) override { return inner_->AskOkCancel(text); }
  std::string InputBox(const std::string& title, const std::string& prompt) override {
    return inner_->InputBox(title, prompt);
  }
  void ShowForm(const std::string& name) override { inner_->ShowForm(name); }
  ValueEntry GetValue(const std::string& prompt) override { return inner_->GetValue(prompt); }
  void StdMsgBox(const std::string& title, const std::string& text, MsgIcon icon) override {
    inner_->StdMsgBox(title, text, icon);
  }
  bool StdMsgBoxOkCancel(const std::string& title, const std::string& text, MsgIcon icon) override {
    return inner_->StdMsgBoxOkCancel(title, text, icon);
  }
  std::string OpenFileName(const std::string& filter) override {
    return inner_->OpenFileName(filter);
  }
  std::string SaveFileName(const std::string& filter) override {
    return inner_->SaveFileName(filter);
  }
  bool SavePicture(const std::string& file, PictureFormat format,
                   const std::string& setUp) override {
    return inner_->SavePicture(file, format, setUp);
  }
  bool SaveDrawing(const std::string& file, const std::string& setUp) override {
    return inner_->SaveDrawing(file, setUp);
  }
  bool PictureToClipboard() override { return inner_->PictureToClipboard(); }
  std::optional<std::string> PictureSetUp(const std::string& file) override {
    return inner_->PictureSetUp(file);
  }
  // Forwarding Rows means a plot run behind this host still hands its numbers to the inner host's
  // export, if the inner host has one.
  DataRows* Rows() override { return inner_->Rows(); }
  Canvas& GetCanvas(CanvasId id) override { return inner_->GetCanvas(id); }
  void BeginPlot() override { inner_->BeginPlot(); }
  void Poll() override { inner_->Poll(); }
  void EndPlot() override { inner_->EndPlot(); }
  double Now() override { return inner_->Now(); }
  ScreenFacts Screen() override { return inner_->Screen(); }
  std::string AppFolder() override { return inner_->AppFolder(); }
  long ShowHelp(const std::string& file) override { return inner_->ShowHelp(file); }
  long MainWindowHandle() override { return inner_->MainWindowHandle(); }
  void Pause(double seconds) override { inner_->Pause(seconds); }
  void Repaint() override { inner_->Repaint(); }

 private:
  // Never null, since it is set only from references.
  Host* inner_;
};

}  // namespace kx
