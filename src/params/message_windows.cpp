/*
 * Calls CopyPicture before the forwarded message window opens and RestorePicture after it closes,
 * for both the plain and the OK/Cancel windows.
 */
#include "params/message_windows.h"

#include "core/model.h"
#include "window/picture_copies.h"

namespace kx {

void MessageWindows::MsgBox(const std::string& text) {
  CopyPicture(m_, *this);
  ForwardingHost::MsgBox(text);
  RestorePicture(m_, *this);
}

bool MessageWindows::AskOkCancel(const std::string& text) {
  CopyPicture(m_, *this);
  const bool ok = ForwardingHost::AskOkCancel(text);
  RestorePicture(m_, *this);
  return ok;
}

}  // namespace kx
