#include "params/batch.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "analysis/analysis_table.h"
#include "core/colors.h"
#include "core/controls.h"
#include "core/model.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/export.h"
#include "params/parameters.h"
#include "params/script_host.h"
#include "params/setup_file.h"

namespace kx {

namespace {

// A whole word as a number: std::stoi or std::stod, none of it left over.
template <class T, class Read>
bool ToNumber(const std::string& s, T& v, Read read) {
  try {
    std::size_t used = 0;
    v = read(s, &used);
    return used == s.size();
  } catch (...) {
    return false;
  }
}

bool ToInt(const std::string& s, int& v) {
  return ToNumber(s, v, [](const std::string& t, std::size_t* used) { return std::stoi(t, used); });
}

bool ToReal(const std::string& s, double& v) {
  return ToNumber(s, v, [](const std::string& t, std::size_t* used) { return std::stod(t, used); });
}

// The key code of a key word: a letter, a digit, comma, period, an arrow or alt.
bool KeyCode(const std::string& k, int& code) {
  static const std::map<std::string, int> named = {{"comma", 188}, {"period", 190}, {"left", 37},
                                                   {"up", 38},     {"right", 39},   {"down", 40},
                                                   {"alt", 18}};
  if (k.size() == 1 && std::isalpha(static_cast<unsigned char>(k[0]))) {
    code = std::toupper(static_cast<unsigned char>(k[0]));
    return true;
  }
  if (k.size() == 1 && std::isdigit(static_cast<unsigned char>(k[0]))) {
    code = k[0];
    return true;
  }
  const auto it = named.find(k);
  if (it == named.end()) return false;
  code = it->second;
  return true;
}

std::string Explain(CommandResult r, const std::string& what) {
  switch (r) {
    case CommandResult::NoSuchControl:
      return "no control " + what;
    case CommandResult::Disabled:
      return what + " is disabled";
    case CommandResult::NotBuiltYet:
      return what + " is not built yet";
    default:
      return "";
  }
}

// True only once the text has reached the file: a full device fails at the flush.
bool WriteFile(const std::string& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  out.close();
  return !out.fail();
}

// A mouse position in canvas pixels that a pointer could report: finite, and no further
// outside the canvas than its own size (a pointer held while dragging leaves the canvas).
bool PointerCanReach(const Model& m, const std::string& canvas, double px, double py) {
  const bool main = canvas == "main";
  const double w = main ? m.w.PicWidthPx : m.win.scale.SmallScaleWidth;
  const double h = main ? m.w.PicHeightPx : m.win.scale.SmallScaleWidth;
  return px >= -w && px <= 2 * w && py >= -h && py <= 2 * h;  // false for NaN
}

// An answer still waiting after a line would answer some later, unrelated dialog: the error
// of that line, empty when none waits.
std::string UnusedAnswer(ScriptHost& host) {
  if (host.Waiting().empty()) return "";
  const std::string error = "no dialog took the answer \"" + host.Waiting().front() + "\"";
  host.DropAnswers();
  return error;
}

// One script line; the error message, empty when it ran.
std::string RunLine(Model& m, ScriptHost& host, BatchWindow& window, const std::string& line) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);

  if (verb == "answer") {
    const std::size_t at = line.find("answer") + 6;
    host.QueueAnswer(at < line.size() ? line.substr(at + 1) : "");
    return "";
  }
  if (verb == "click" || verb == "check") {
    const bool check = verb == "check";
    const std::size_t need = check ? 2 : 1;
    if (args.size() < need || args.size() > need + 1) {
      return check ? "usage: check NAME [INDEX] 0|1" : "usage: click NAME [INDEX]";
    }
    int index = -1, value = 0;
    if (args.size() == need + 1 && !ToInt(args[1], index)) return "bad index " + args[1];
    if (check && (!ToInt(args.back(), value) || (value != 0 && value != 1)))
      return "check takes 0 or 1";
    const std::string what = index >= 0 ? ControlKey(args[0], index) : args[0];
    const CommandResult r =
        check ? SetCheck(m, host, args[0], index, value) : Click(m, host, args[0], index);
    return Explain(r, what);
  }
  if (verb == "text") {  // text NAME [INDEX] : TEXT
    const std::size_t colon = line.find(" : ");
    std::istringstream head(line.substr(0, colon));
    std::string name, word;
    int index = -1;
    head >> word >> name;
    if (colon == std::string::npos || name.empty()) return "usage: text NAME [INDEX] : TEXT";
    if (head >> word && !ToInt(word, index)) return "bad index " + word;
    const std::string what = index >= 0 ? ControlKey(name, index) : name;
    return Explain(SetText(m, host, name, index, line.substr(colon + 3)), what);
  }
  if (verb == "enter") {  // enter NAME [INDEX]: into the box, Enter, and out of it again
    int index = -1;
    if (args.empty() || args.size() > 2) return "usage: enter NAME [INDEX]";
    if (args.size() == 2 && !ToInt(args[1], index)) return "bad index " + args[1];
    const std::string what = index >= 0 ? ControlKey(args[0], index) : args[0];
    CommandResult r = TextFocus(m, host, args[0], index, true);
    if (r == CommandResult::Done) r = TextKeyPress(m, host, args[0], index, 13);
    TextFocus(m, host, args[0], index, false);
    return Explain(r, what);
  }
  if (verb == "menu") {
    if (args.size() != 1) return "usage: menu NAME";
    return Explain(Menu(m, host, args[0]), args[0]);
  }
  if (verb == "key" || verb == "keydown" || verb == "keyup") {
    if (args.empty()) return "usage: " + verb + " K [shift] [ctrl] [alt]";
    int code = 0, shift = 0;
    if (!KeyCode(args[0], code)) return "unknown key " + args[0];
    for (std::size_t i = 1; i < args.size(); ++i) {
      if (args[i] == "shift")
        shift |= 1;
      else if (args[i] == "ctrl")
        shift |= 2;
      else if (args[i] == "alt")
        shift |= 4;
      else
        return "unknown modifier " + args[i];
    }
    CommandResult r = CommandResult::Done;
    if (verb != "keyup") r = Key(m, host, true, code, shift);
    if (verb != "keydown" && r == CommandResult::Done) r = Key(m, host, false, code, shift);
    return Explain(r, "key " + args[0]);
  }
  if (verb == "mouse") {
    static const std::map<std::string, MouseAction> actions = {
        {"down", MouseAction::Down}, {"move", MouseAction::Move}, {"up", MouseAction::Up}};
    int button = 0, shift = 0;
    double px = 0, py = 0;
    // The palette previews of frmMJColorSchemes: kPaletteSize units across, four bands down.
    static const std::map<std::string, std::string> canvases = {
        {"main", Ctl::picMainDraw.text},
        {"small", Ctl::picSmallOne.text},
        {"escape", Ctl::frmMJColorSchemes::picEscape.text},
        {"trapped", Ctl::frmMJColorSchemes::picTRAPPED.text}};
    if (args.size() != 6 || !actions.count(args[0]) || !ToInt(args[2], button) ||
        !ToInt(args[3], shift) || !ToReal(args[4], px) || !ToReal(args[5], py) ||
        !canvases.count(args[1])) {
      return "usage: mouse down|move|up main|small|escape|trapped BUTTON SHIFT PX PY";
    }
    const bool preview = args[1] == "escape" || args[1] == "trapped";
    const bool reaches = preview ? px >= 0 && px < kPaletteSize && py >= 0 && py < 4
                                 : PointerCanReach(m, args[1], px, py);
    if (!reaches)
      return "mouse position " + args[4] + " " + args[5] + " is not on or near the canvas";
    const std::string canvas = canvases.at(args[1]);
    return Explain(Mouse(m, host, canvas, actions.at(args[0]), button, shift, px, py),
                   "mouse " + args[0] + " " + args[1]);
  }
  if (verb == "save" || verb == "shot") {
    if (args.size() != 1) return "usage: " + verb + " FILE";
    if (verb == "save") {  // with its set-up, as "Save It" saves it
      const std::string failed = SavePictureWithSetUp(m, host, args[0]);
      return failed.empty() ? "" : "cannot write " + failed;
    }
    return window.SaveShot(args[0]) ? "" : "cannot write " + args[0];
  }
  if (verb == "export") {  // the numbers of the last analysis, with the set-up as comments
    if (args.size() != 1) return "usage: export FILE.csv";
    std::string error;
    return WriteAnalysisCsv(m.analysis.last, SetUpText(m), args[0], error) ? "" : error;
  }
  if (verb == "dump") {
    if (args.size() != 2) return "usage: dump stats|debug|labels|state FILE";
    std::string text;
    if (args[0] == "stats")
      text = m.ctl.Find(Ctl::txtStatBox) ? m.ctl.Find(Ctl::txtStatBox)->text : "";
    else if (args[0] == "debug")
      text = m.ctl.Find(Ctl::txtOutput) ? m.ctl.Find(Ctl::txtOutput)->text : "";
    else if (args[0] == "labels")
      text = DumpLabels(m);
    else if (args[0] == "state")
      text = DumpState(m);
    else
      return "usage: dump stats|debug|labels|state FILE";
    return WriteFile(args[1], text) ? "" : "cannot write " + args[1];
  }
  return "unknown command " + verb;
}

}  // namespace

BatchFailure RunBatch(Model& m, ScriptHost& host, BatchWindow& window, std::istream& script) {
  std::string line;
  int number = 0;
  while (std::getline(script, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error = RunLine(m, host, window, line.substr(first));
    window.Refresh();
    if (error.empty() && line.compare(first, 6, "answer") != 0) error = UnusedAnswer(host);
    if (!error.empty()) {
      host.DropAnswers();  // they belong to this script only
      return {number, error};
    }
    if (m.w.ExitRequested) break;
  }
  if (script.bad()) return {number + 1, "cannot read the script"};
  if (std::string error = UnusedAnswer(host); !error.empty()) return {number, error};
  return {};
}

std::string DumpLabels(const Model& m) {
  std::map<std::string, ControlKind> kinds;
  for (const ControlSpec& c : ControlTable()) kinds[KeyOf(c)] = c.kind;
  std::string out;
  for (const auto& [key, c] : m.ctl.items) {
    const auto it = kinds.find(key);
    const bool valued = it != kinds.end() &&
                        (it->second == ControlKind::Check || it->second == ControlKind::Option);
    out += key + "\t" + (valued ? std::to_string(c.value) : OneLine(c.text)) + "\n";
  }
  return out;
}

std::string DumpState(const Model& m) {
  const Scale& s = m.win.scale;
  const CursorBox& b = m.win.box;
  std::string out;
  for (const Parameter& p : ParameterTable())
    out += std::string(p.name) + "\t" + DumpValue(p, m.p) + "\n";
  const std::pair<const char*, std::string> working[] = {
      {"BIF", std::to_string(m.w.BIF)},
      {"FnSlot", std::to_string(m.fn.FnSlot)},
      {"CurrentPage", std::to_string(m.w.CurrentPage)},
      {"PicWidthPx", std::to_string(m.w.PicWidthPx)},
      {"PicHeightPx", std::to_string(m.w.PicHeightPx)},
      {"gBigPicture", std::to_string(s.gBigPicture)},
      {"xincr", DumpReal(s.xincr)},
      {"yincr", DumpReal(s.yincr)},
      {"PrecStepX", DumpReal(s.PrecStepX)},
      {"PrecStepY", DumpReal(s.PrecStepY)},
      {"BoxLeft", DumpReal(b.BoxLeft)},
      {"BoxRight", DumpReal(b.BoxRight)},
      {"BoxTop", DumpReal(b.BoxTop)},
      {"BoxBottom", DumpReal(b.BoxBottom)},
      {"PrecCursorX", DumpReal(b.PrecCursorX)},
      {"PrecCursorY", DumpReal(b.PrecCursorY)},
      {"ZoomLevel", std::to_string(m.win.zoom.ZoomLevel)},
      {"ZoomMaxLevel", std::to_string(m.win.zoom.ZoomMaxLevel)},
      {"TickSpaces", DumpReal(m.win.axes.TickSpaces)},
      {"TwoWindowMode", std::to_string(m.win.small.TwoWindowMode)},
      {"PerLblDotSize", std::to_string(m.w.PerLblDotSize)},
      {"MJFunction", std::to_string(m.plane.MJFunction)},
      {"MJWhichSet", std::to_string(m.plane.MJWhichSet)},
      {"FnText1", m.fn.slot[1].FnText},
      {"FnText3", m.fn.slot[3].FnText},
  };
  for (const auto& [name, value] : working) out += std::string(name) + "\t" + value + "\n";
  return out;
}

}  // namespace kx
