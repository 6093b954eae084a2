#include "params/script_host.h"

#include <filesystem>

#include "params/control_table.h"

namespace kx {

std::string OneLine(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (text[i] == '\n' || text[i] == '\r')
      out += " | ";
    else
      out += text[i];
  }
  return out;
}

std::string ScriptHost::Next() {
  if (answers_.empty()) return "";
  std::string a = answers_.front();
  answers_.pop_front();
  return a;
}

void ScriptHost::MsgBox(const std::string& text) {
  print_("[Alert] " + OneLine(text));
}

bool ScriptHost::NextOk() {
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
  if (a == "cancel") a.clear();
  print_("[" + title + "] " + OneLine(prompt) + " -> \"" + a + "\"");
  return a;
}

void ScriptHost::ShowForm(const std::string& name) {
  const FormSpec* form = FindForm(name);
  if (!form) return;  // a window not built yet
  print_(std::string("[") + form->title + "] opened");
}

ValueEntry ScriptHost::GetValue(const std::string& prompt) {
  ValueEntry e;  // nothing queued: cancelled
  std::string shown = "Cancel";
  if (!answers_.empty()) {
    const std::string a = Next();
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
  const bool found = std::filesystem::exists(file, error);
  print_("[Help] " + file + (found ? "" : " (not found)"));
  return found ? 1 : 0;
}

}  // namespace kx
