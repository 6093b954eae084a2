// The message windows frmMyMsgBox and frmMyMsgBoxOK as the program shows them: a copy of the
// picture is kept when one opens and put back when it closes, so that a window lying over the
// drawing leaves no trace. The program runs the engine with this host over its own.
#pragma once

#include "core/forwarding_host.h"

namespace kx {

struct Model;

class MessageWindows : public ForwardingHost {
 public:
  MessageWindows(Model& m, Host& inner) : ForwardingHost(inner), m_(m) {}

  void MsgBox(const std::string& text) override;
  bool AskOkCancel(const std::string& text) override;

 private:
  Model& m_;
};

}  // namespace kx
