#include "params/batch.h"

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "core/colors.h"
#include "core/controls.h"
#include "core/keys.h"
#include "core/model.h"
#include "core/plot_protocol.h"
#include "params/commands.h"
#include "params/control_table.h"
#include "params/data_export.h"
#include "params/export.h"
#include "params/parameters.h"
#include "params/render.h"
#include "params/render_kinds.h"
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
bool KeyWord(const std::string& k, int& code) {
  static const std::map<std::string, int> named = {
      {"comma", kCommaKey}, {"period", kPeriodKey}, {"left", kLeftKey}, {"up", kUpKey},
      {"right", kRightKey}, {"down", kDownKey},     {"alt", kAltKey}};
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

// A mouse position in canvas pixels that a pointer could report: finite, and no further
// outside the canvas than its own size (a pointer held while dragging leaves the canvas).
bool PointerCanReach(const Model& m, const std::string& canvas, double px, double py) {
  const bool main = canvas == "main";
  const double w = main ? m.pic.PicWidthPx : m.win.scale.SmallScaleWidth;
  const double h = main ? m.pic.PicHeightPx : m.win.scale.SmallScaleWidth;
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

// One script line split into its verb and words, and what its verb may act on.
struct ScriptLine {
  Model& m;
  ScriptHost& host;
  BatchWindow& window;
  const std::string& line;
  const std::string& verb;
  const std::vector<std::string>& args;
  const std::string& lastPlot;
};

// Each verb runs one line and returns its error message, empty when it ran.

// answer TEXT: everything after the verb and one space, queued for the next dialog.
std::string AnswerLine(const ScriptLine& l) {
  const std::size_t at = l.line.find("answer") + 6;
  l.host.QueueAnswer(at < l.line.size() ? l.line.substr(at + 1) : "");
  return "";
}

// click NAME [INDEX] · check NAME [INDEX] 0|1
std::string ClickLine(const ScriptLine& l) {
  const std::vector<std::string>& args = l.args;
  const bool check = l.verb == "check";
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
      check ? SetCheck(l.m, l.host, args[0], index, value) : Click(l.m, l.host, args[0], index);
  return Explain(r, what);
}

// text NAME [INDEX] : TEXT
std::string TextLine(const ScriptLine& l) {
  const std::size_t colon = l.line.find(" : ");
  std::istringstream head(l.line.substr(0, colon));
  std::string name, word;
  int index = -1;
  head >> word >> name;
  if (colon == std::string::npos || name.empty()) return "usage: text NAME [INDEX] : TEXT";
  if (head >> word && !ToInt(word, index)) return "bad index " + word;
  const std::string what = index >= 0 ? ControlKey(name, index) : name;
  return Explain(SetText(l.m, l.host, name, index, l.line.substr(colon + 3)), what);
}

// enter NAME [INDEX]: into the box, Enter, and out of it again.
std::string EnterLine(const ScriptLine& l) {
  const std::vector<std::string>& args = l.args;
  int index = -1;
  if (args.empty() || args.size() > 2) return "usage: enter NAME [INDEX]";
  if (args.size() == 2 && !ToInt(args[1], index)) return "bad index " + args[1];
  const std::string what = index >= 0 ? ControlKey(args[0], index) : args[0];
  CommandResult r = TextFocus(l.m, l.host, args[0], index, true);
  if (r == CommandResult::Done) r = TextKeyPress(l.m, l.host, args[0], index, 13);
  TextFocus(l.m, l.host, args[0], index, false);
  return Explain(r, what);
}

// menu NAME
std::string MenuLine(const ScriptLine& l) {
  if (l.args.size() != 1) return "usage: menu NAME";
  return Explain(Menu(l.m, l.host, l.args[0]), l.args[0]);
}

// key K [shift] [ctrl] [alt] · keydown … · keyup …
std::string KeyLine(const ScriptLine& l) {
  const std::vector<std::string>& args = l.args;
  if (args.empty()) return "usage: " + l.verb + " K [shift] [ctrl] [alt]";
  int code = 0, shift = kNoShift;
  if (!KeyWord(args[0], code)) return "unknown key " + args[0];
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "shift")
      shift |= kShift;
    else if (args[i] == "ctrl")
      shift |= kCtrl;
    else if (args[i] == "alt")
      shift |= kAlt;
    else
      return "unknown modifier " + args[i];
  }
  CommandResult r = CommandResult::Done;
  if (l.verb != "keyup") r = Key(l.m, l.host, true, code, shift);
  if (l.verb != "keydown" && r == CommandResult::Done) r = Key(l.m, l.host, false, code, shift);
  return Explain(r, "key " + args[0]);
}

// mouse down|move|up main|small|escape|trapped BUTTON SHIFT PX PY
std::string MouseLine(const ScriptLine& l) {
  const std::vector<std::string>& args = l.args;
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
                               : PointerCanReach(l.m, args[1], px, py);
  if (!reaches)
    return "mouse position " + args[4] + " " + args[5] + " is not on or near the canvas";
  const std::string canvas = canvases.at(args[1]);
  return Explain(Mouse(l.m, l.host, canvas, actions.at(args[0]), button, shift, px, py),
                 "mouse " + args[0] + " " + args[1]);
}

// save FILE (what "Save It" saves) · shot FILE (the whole window)
std::string SaveLine(const ScriptLine& l) {
  if (l.args.size() != 1) return "usage: " + l.verb + " FILE";
  if (l.verb == "save") {
    const std::string error = SaveItAs(l.m, l.host, l.args[0]);
    return error.empty() ? "" : OneLine(error);
  }
  return l.window.SaveShot(l.args[0]) ? "" : "cannot write " + l.args[0];
}

// limit SECONDS: STOP pressed after that long in a plot, 0 for never.
std::string LimitLine(const ScriptLine& l) {
  double seconds = 0;
  if (l.args.size() != 1 || !ToReal(l.args[0], seconds) || !(seconds >= 0) ||
      !std::isfinite(seconds))
    return "usage: limit SECONDS (a number of seconds, 0: no limit)";
  Model& m = l.m;
  l.host.SetLimit(seconds, [&m] { cmdStopPlot_Click(m); });
  return "";
}

// render W H FILE: the last picture drawn, drawn again at W x H pixels into FILE.
std::string RenderLine(const ScriptLine& l) {
  const std::vector<std::string>& args = l.args;
  int w = 0, h = 0;
  if (args.size() != 3 || !ToInt(args[0], w) || !ToInt(args[1], h) || w < 2 || h < 2 ||
      w > kMostRenderPixels || h > kMostRenderPixels || !IsPngName(args[2])) {
    return "usage: render W H FILE.png (W and H 2 to " + std::to_string(kMostRenderPixels) + ")";
  }
  if (l.lastPlot.empty()) return "render: no picture drawn yet to render";
  BatchWindow& window = l.window;
  const PictureBands open = [&](const std::string& file, int width, int height,
                                const std::string& setUp) {
    return window.PictureBands(file, width, height, setUp);
  };
  const std::string failed = RenderPicture(l.m, l.host, l.lastPlot, w, h, args[2], open);
  return failed.empty() ? "" : "render: " + failed;
}

// export FILE: the last picture's numbers (.csv, .tsv) or drawing (.svg, .pdf), with its
// set-up.
std::string ExportLine(const ScriptLine& l) {
  if (l.args.size() != 1) return "usage: export FILE.csv|.tsv|.svg|.pdf";
  const std::string error = ExportPicture(l.m, l.host, l.args[0]);
  return error.empty() ? "" : OneLine(error);
}

// dump stats|debug|labels|state FILE
std::string DumpLine(const ScriptLine& l) {
  const std::vector<std::string>& args = l.args;
  const Model& m = l.m;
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
  return WriteFileReplacing(args[1], text) ? "" : "cannot write " + args[1];
}

using VerbRunner = std::string (*)(const ScriptLine&);

// The script verbs and what runs each.
const std::map<std::string, VerbRunner>& Verbs() {
  static const std::map<std::string, VerbRunner> verbs = {
      {"answer", AnswerLine}, {"click", ClickLine},   {"check", ClickLine}, {"text", TextLine},
      {"enter", EnterLine},   {"menu", MenuLine},     {"key", KeyLine},     {"keydown", KeyLine},
      {"keyup", KeyLine},     {"mouse", MouseLine},   {"save", SaveLine},   {"shot", SaveLine},
      {"limit", LimitLine},   {"render", RenderLine}, {"dump", DumpLine},
      {"export", ExportLine}};
  return verbs;
}

// One script line; the error message, empty when it ran.
std::string RunLine(Model& m, ScriptHost& host, BatchWindow& window, const std::string& line,
                    const std::string& lastPlot) {
  std::istringstream in(line);
  std::string verb;
  in >> verb;
  std::vector<std::string> args;
  for (std::string a; in >> a;) args.push_back(a);
  const auto it = Verbs().find(verb);
  if (it == Verbs().end()) return "unknown command " + verb;
  return it->second(ScriptLine{m, host, window, line, verb, args, lastPlot});
}

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";  // UTF-8's, which some editors write first

// The next line of the script without its line break, at most kMaxScriptLine bytes of it
// (a script without line breaks, /dev/zero say, would otherwise fill the memory). False at the
// end of the script; tooLong when the line goes on past the limit.
bool NextLine(std::istream& script, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  char ch;
  bool any = false;
  while (script.get(ch)) {
    any = true;
    if (ch == '\n') return true;
    if (line.size() == kMaxScriptLine) {
      tooLong = true;
      return true;
    }
    line += ch;
  }
  return any;
}

}  // namespace

BatchFailure RunBatch(Model& m, ScriptHost& host, BatchWindow& window, std::istream& script) {
  std::string line;
  int number = 0;
  std::string lastPlot;  // the last button that drew a whole picture
  for (bool tooLong; NextLine(script, line, tooLong);) {
    ++number;
    if (number == 1 && line.rfind(kByteOrderMark, 0) == 0) line.erase(0, 3);
    if (line.find('\0') != std::string::npos) {
      host.DropAnswers();
      return {number, "a NUL byte in the line"};
    }
    if (tooLong) {
      host.DropAnswers();
      return {number, "line " + std::to_string(number) + " is longer than " +
                          std::to_string(kMaxScriptLine) + " bytes"};
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    std::string error = RunLine(m, host, window, line.substr(first), lastPlot);
    if (IsPlotCommand(m.session.LastCommand)) lastPlot = m.session.LastCommand;
    window.Refresh();
    if (error.empty() && line.compare(first, 6, "answer") != 0) error = UnusedAnswer(host);
    if (!error.empty()) {
      host.DropAnswers();  // they belong to this script only
      return {number, Printable(error)};
    }
    if (m.session.ExitRequested) break;
  }
  if (script.bad()) return {number + 1, "cannot read the script"};
  if (std::string error = UnusedAnswer(host); !error.empty()) return {number, Printable(error)};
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
      {"BIF", std::to_string(m.map.BIF)},
      {"FnSlot", std::to_string(m.fn.FnSlot)},
      {"CurrentPage", std::to_string(m.page.CurrentPage)},
      {"PicWidthPx", std::to_string(m.pic.PicWidthPx)},
      {"PicHeightPx", std::to_string(m.pic.PicHeightPx)},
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
      {"PerLblDotSize", std::to_string(m.labelStyle.PerLblDotSize)},
      {"MJFunction", std::to_string(m.plane.MJFunction)},
      {"MJWhichSet", std::to_string(m.plane.MJWhichSet)},
      {"FnText1", m.fn.slot[1].FnText},
      {"FnText3", m.fn.slot[3].FnText},
  };
  for (const auto& [name, value] : working) out += std::string(name) + "\t" + value + "\n";
  return out;
}

}  // namespace kx
