/*
 * Runs the program's dialogs without a window. Each dialog prints one line through print_ and
 * takes its answer from the front of answers_. NextOk only consumes an "ok" or "cancel" at the
 * head of the queue, while the other dialogs take any answer, with an empty one meaning cancel.
 * BeginPlot, Poll and EndPlot enforce the time limit set by SetLimit. OneLine and Printable
 * prepare text for those lines.
 */
#include "params/script_host.h"

#include <cstdio>
#include <filesystem>

#include "params/control_table.h"

namespace kx {

std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // CRLF counts as one break, so "a\r\nb" becomes "a | b". A lone CR or LF each become " | ".
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      out += " | ";
    else
      out += text[i];
  }
  return out;
}

namespace {

// The length of the UTF-8 sequence that starts at text[i], 0 when none does.
std::size_t Utf8Length(const std::string& text, std::size_t i) {
  const auto b = static_cast<unsigned char>(text[i]);
  // The lead byte gives the length: F0–F4 four, E0–EF three, C2–DF two, and 80–C1 none. Bytes F5
  // and above fall into the three-byte case and are rejected on the next line.
  const std::size_t n = b >= 0xf0 && b <= 0xf4 ? 4 : b >= 0xe0 ? 3 : b >= 0xc2 && b < 0xe0 ? 2 : 0;
  if (b >= 0xf5 || n == 0 || i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    // Each following byte must have the form 10xxxxxx, or the sequence is rejected.
    if ((static_cast<unsigned char>(text[i + k]) & 0xc0) != 0x80) return 0;
  }
  return n;
}

}  // namespace

std::string Printable(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    if (b >= 0x20 && b < 0x7f) {
      out += text[i++];
      continue;
    }
    // A valid multi-byte sequence is copied whole. Otherwise only the one byte is escaped, so a
    // tab becomes "\x09" and a lone 0xff becomes "\xff".
    if (const std::size_t n = b >= 0x80 ? Utf8Length(text, i) : 0; n > 0) {
      out += text.substr(i, n);
      i += n;
      continue;
    }
    static const char kHex[] = "0123456789abcdef";
    out += "\\x";
    // The high nibble comes first, then the low one.
    out += kHex[b >> 4];
    out += kHex[b & 15];
    ++i;
  }
  return out;
}

void ScriptHost::SetLimit(double seconds, std::function<void()> stop) {
  // A limit of zero or below turns the check off, because Poll returns at once.
  limit_ = seconds;
  stop_ = std::move(stop);
}

void ScriptHost::BeginPlot() {
  inPlot_ = true;
  // Clearing stopped_ lets each new plot be stopped once.
  stopped_ = false;
  started_ = Now();
}

void ScriptHost::Poll() {
  // Fires only inside a plot, only once per BeginPlot, and only when the elapsed time strictly
  // exceeds the limit.
  if (limit_ <= 0 || !inPlot_ || stopped_ || Now() - started_ <= limit_) return;
  stopped_ = true;
  ++limitStops_;
  char seconds[32];
  std::snprintf(seconds, sizeof seconds, "%g", limit_);
  print_(std::string("[Limit] stopped: the work ran longer than ") + seconds + " seconds");
  if (stop_) stop_();
}

std::string ScriptHost::Next() {
  // An empty queue gives "", which the dialogs treat as cancel.
  if (answers_.empty()) return "";
  std::string a = answers_.front();
  answers_.pop_front();
  return a;
}

void ScriptHost::MsgBox(const std::string& text) {
  print_("[Alert] " + OneLine(text));
}

bool ScriptHost::NextOk() {
  // Any other answer at the head stays queued for a later dialog. With the queue ["x"] this
  // returns true and "x" remains.
  if (!answers_.empty() && (answers_.front() == "ok" || answers_.front() == "cancel")) {
    return Next() == "ok";
  }
  return true;
}

bool ScriptHost::AskOkCancel(const std::string& text) {
  const bool ok = NextOk();
  print_("[Information] " + OneLine(text) + (ok ? " -> OK" : " -> Cancel"));
  return ok;
}

std::string ScriptHost::InputBox(const std::string& title, const std::string& prompt) {
  std::string a = Next();  // nothing queued: cancelled
  // An explicit "cancel" and an empty queue both return "".
  if (a == "cancel") a.clear();
  print_("[" + title + "] " + OneLine(prompt) + " -> \"" + a + "\"");
  return a;
}

void ScriptHost::ShowForm(const std::string& name) {
  const FormSpec* form = FindForm(name);
  // An unknown form name prints nothing.
  if (!form) return;  // a window not built yet
  print_(std::string("[") + form->title + "] opened");
}

ValueEntry ScriptHost::GetValue(const std::string& prompt) {
  ValueEntry e;  // nothing queued: cancelled
  std::string shown = "Cancel";
  if (!answers_.empty()) {
    const std::string a = Next();
    // "enter 3.5" gives Enter with text "3.5", and "enter" alone gives Enter with empty text. Any
    // other answer, such as "2", gives OK with that text.
    if (a == "cancel")
      e.how = DialogClose::Cancel;
    else if (a == "escape")
      e.how = DialogClose::Escape;
    else if (a == "ok")
      e.how = DialogClose::Ok;
    else if (a.rfind("enter", 0) == 0)
      e = {a.size() > 6 ? a.substr(6) : "", DialogClose::Enter};
    else
      e = {a, DialogClose::Ok};
    shown = e.how == DialogClose::Enter    ? "Enter \"" + e.text + "\""
            : e.how == DialogClose::Ok     ? "OK \"" + e.text + "\""
            : e.how == DialogClose::Escape ? "Escape"
                                           : "Cancel";
  }
  print_("[Enter New Value] " + OneLine(prompt) + " -> " + shown);
  return e;
}

// The icon is ignored; the dialog prints one line.
void ScriptHost::StdMsgBox(const std::string& title, const std::string& text, MsgIcon) {
  print_("[" + title + "] " + OneLine(text));
}

bool ScriptHost::StdMsgBoxOkCancel(const std::string& title, const std::string& text, MsgIcon) {
  const bool ok = NextOk();
  print_("[" + title + "] " + OneLine(text) + (ok ? " -> OK" : " -> Cancel"));
  return ok;
}

std::string ScriptHost::FileName(const std::string& title, const std::string& filter) {
  std::string a = Next();  // nothing queued: cancelled
  if (a == "cancel") a.clear();
  print_("[" + title + "] " + filter + " -> \"" + a + "\"");
  return a;
}

std::string ScriptHost::OpenFileName(const std::string& filter) {
  return FileName("Open", filter);
}

std::string ScriptHost::SaveFileName(const std::string& filter) {
  return FileName("Save As", filter);
}

long ScriptHost::ShowHelp(const std::string& file) {
  std::error_code error;
  // A filesystem error counts as not found, and the result is then 0.
  const bool found = std::filesystem::exists(file, error);
  print_("[Help] " + file + (found ? "" : " (not found)"));
  return found ? 1 : 0;
}

}  // namespace kx
