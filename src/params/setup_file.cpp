#include "params/setup_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string_view>

#include "analysis/two_parameter.h"
#include "complex/escape_coloring.h"
#include "core/forwarding_host.h"
#include "core/map_family.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "orbits/function_chooser.h"
#include "params/data_export.h"
#include "params/labels.h"
#include "params/parameters.h"
#include "params/picture_commands.h"
#include "params/value_dialog.h"
#include "window/axes.h"
#include "window/cursor_box.h"
#include "window/scale.h"
#include "window/zoom.h"

namespace kx {

namespace {

constexpr char kFilter[] =
    "Set-Up Files(*.sup;*.asu;*.png;*.csv;*.tsv;*.svg)|*.sup;*.asu;*.png;*.csv;*.tsv;*.svg";

// A number as the debug lines show it: a blank before a non-negative one.
std::string Signed(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%s%.15g", v >= 0 ? " " : "", v);
  return buf;
}

// The written number, or, when reading it back would not give v (a narrow window, a value of
// 10000 and more, one below 1e-20), v with as many digits as it takes, right-aligned in the
// width as NumStr aligns it.
std::string Kept(double v, const std::string& text, int width) {
  double back;
  if (!std::isfinite(v) || (ReadDecimal(text, back, true) && back == v)) return text;
  char buf[40];
  for (int digits = 15; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*G", digits, v);
    if (ReadDecimal(buf, back) && back == v) break;
  }
  const std::string exact = buf;
  return std::string(std::size_t(std::max(width - int(exact.size()), 0)), ' ') + exact;
}

// The set-up text, line by line.
class Lines {
 public:
  explicit Lines(const Model& m) : m_(m) {}
  void Add(const std::string& line) { text_ += line + kCrLf; }
  // The letters' lines: the lead, then NumStr with the letter's width and places.
  void Letters(std::initializer_list<const char*> names) {
    for (const char* name : names) {
      const Parameter& p = *FindParameter(name);
      // The canvas width in use, not the one "User Defd" would choose.
      const double v = std::string_view(name) == "W" ? m_.pic.PicWidthPx : NumberOf(p, m_.p);
      Add(p.setup.lead + Kept(v, NumStr(v, p.setup.width, p.setup.places), p.setup.width));
    }
  }
  std::string text() const { return text_; }

 private:
  const Model& m_;
  std::string text_;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return std::string(s.substr(a, b - a));
}

// A host that shows no alerts: bad lines past the ones reported are only counted.
class Quiet : public ForwardingHost {
 public:
  using ForwardingHost::ForwardingHost;
  void MsgBox(const std::string&) override {}
};

// Choices of the complex-plane pictures that have a key of their own; a file names them only
// when they are not the start-up choice.
struct ChoiceKey {
  const char* key;
  int PlaneState::*field;
  int lo, hi, startUp;
};
constexpr ChoiceKey kChoiceKeys[] = {
    {"MJColoring", &PlaneState::EscapeColoring, 0, kColoringModes - 1, kCounts},
    {"MJSuperSample", &PlaneState::SuperSample, 1, kMostSubSamples, 1},
};

// The forcing letters of the Lyapunov picture; a file names them only when there are some.
constexpr char kSequenceKey[] = "LyapunovSequence";

// Reads the lines of one set-up text into the model.
class Reader {
 public:
  Reader(Model& m, Host& host) : m_(m), host_(host), quiet_(host), before_(m.p), box_(m.win.box) {}

  void Run(std::string_view text) {
    // A file that does not name them colours by counts, one sample a pixel.
    for (const ChoiceKey& c : kChoiceKeys) m_.plane.*c.field = c.startUp;
    m_.ctl(Ctl::txtLyapunovSequence).text.clear();  // and an unforced Lyapunov picture
    while (!text.empty()) {
      const std::size_t end = std::min(text.find('\n'), text.size());
      std::string_view raw = text.substr(0, end);
      text.remove_prefix(std::min(end + 1, text.size()));
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      ++line_;
      Line(Trim(raw));
    }
    CheckWidth("x", "X", &CursorBox::BoxLeft, &CursorBox::BoxRight);
    CheckWidth("y", "Y", &CursorBox::BoxBottom, &CursorBox::BoxTop);
    if (bad_ > kSetUpMessagesShown) {
      ShowMsgBox(m_, host_,
                 "? " + std::to_string(bad_ - kSetUpMessagesShown) +
                     " more bad lines were skipped, the last one at" + AtLine(lastBad_));
    }
  }

 private:
  // The key runs to the first blank or tab but never takes the line's last character.
  void Line(const std::string& line) {
    if (line.empty() || line[0] == ';') return;
    std::size_t end = 0;
    while (end + 1 < line.size() && !IsBlank(line[end])) ++end;
    const std::string key = line.substr(0, end), value = Trim(line.substr(end));
    AppendDebug(m_, key + " " + value);
    AppendDebug(m_, "Line " + Signed(line_));
    if (key == "Fn" || key == "F5") return UserFunction(value);
    if (key == "zFn") return CritFunction(value);
    if (key == kSequenceKey) return Sequence(value);
    double v = 0;
    if (Number(value, v)) SetKey(key, v);
  }

  void UserFunction(const std::string& text) {
    if (Accept(kFnChooser, text)) optFunctionNumber_Click(m_, 5);
    ShowFunctionLabels(m_);
  }

  void Sequence(const std::string& text) {
    std::string error;
    if (const std::optional<std::string> letters = ParseSequence(text, error))
      return void(m_.ctl(Ctl::txtLyapunovSequence).text = *letters);
    Report(error + AtLine(line_));
  }

  void CritFunction(const std::string& text) {
    if (Accept(kCritFnForm, text)) m_.ctl(Ctl::chkUseCritFn).value = 1;
    ShowFunctionLabels(m_);
  }

  // The function of a dialog's slot, and the dialog's entry, from the file; a refused one is
  // reported and the previous function stays.
  bool Accept(const char* form, const std::string& text) {
    if (!AcceptFunction(m_, Shown(), form, text)) {
      Report("Bad Postfix Notation Function - " + AtLine(line_));
      return false;
    }
    m_.ctl(DialogOf(form).txtNewFn).text = m_.ctl(DialogOf(form).lblCurrentFn).text;
    return true;
  }

  // The value as a number: "#" and a postfix expression evaluated once, or a decimal number.
  bool Number(const std::string& value, double& v) {
    if (!value.empty() && value[0] == '#') {
      if (EvalExpression(m_, Shown(), value.substr(1), v) == Expression::Value) return true;
      Report("? Can't resolve your expression in File Line " + std::to_string(line_) +
             " to a number. " + kCrLf + "Make sure it's in POSTfix form");
      return false;
    }
    if (ReadDecimal(value, v, true)) return true;
    Report("Bad numeric format - " + AtLine(line_));
    return false;
  }

  void SetKey(const std::string& key, double v) {
    if (key == "BIF") {
      const double n = std::nearbyint(v);
      if (n >= 0 && n <= 5) return optFunctionNumber_Click(m_, int(n));
      return Report("? value must be from 0 to 5 " + AtLine(line_));
    }
    for (const ChoiceKey& c : kChoiceKeys) {
      if (key != c.key) continue;
      const double n = std::nearbyint(v);
      if (n >= c.lo && n <= c.hi) return void(m_.plane.*c.field = int(n));
      return Report("? value must be from " + std::to_string(c.lo) + " to " + std::to_string(c.hi) +
                    " " + AtLine(line_));
    }
    const Parameter* p = SetUpRow(key);
    if (!p) return Report("? Unknown key \"" + Shortened(key) + "\"" + AtLine(line_));
    // The rules between two edges wait for the whole window (CheckWidth).
    const ParamRule::Kind rule = p->rule.kind;
    const bool edge = rule == ParamRule::Below || rule == ParamRule::Above;
    const std::string broken =
        edge ? "" : BrokenFileRule(*p, m_.p, KindOf(*p) == ParamKind::Real ? v : std::nearbyint(v));
    if (!broken.empty() || !SetNumber(*p, m_.p, v)) {
      return Report((broken.empty() ? "? value out of range " : broken) + AtLine(line_));
    }
    const std::string_view name = p->name;
    CursorBox& b = m_.win.box;
    if (name == "x") b.BoxLeft = v;
    if (name == "X") b.BoxRight = v;
    if (name == "y") b.BoxBottom = v;
    if (name == "Y") b.BoxTop = v;
    if (edge) edgeLine_[std::string(name)] = line_;
    if (name == "W") m_.pic.PicWidthPx = m_.p.W;
    if (name == "z") m_.ctl(Ctl::chkUseCritFn).value = 0;
    if (name == "DS" || name == "GDS" || name == "PL") ShowDotSizeLabels(m_);
  }

  // A file may set any value (the dialog's limits are the dialog's), except what would crash,
  // hang or exhaust memory: those letters keep their rule, or one of their own here. A dot size
  // of 0 and no displayed iterates only draw nothing; larger dots than the buttons offer would
  // make every plot crawl, and the other rules keep loops and tables sound.
  static std::string BrokenFileRule(const Parameter& p, const Params& params, double v) {
    static const std::map<std::string_view, ParamRule> kFileRules = {
        {"DS", {ParamRule::Within, nullptr, 0, 25, "? value must be from 0 to 25 "}},
        {"GDS", {ParamRule::Within, nullptr, 0, 25, "? value must be from 0 to 25 "}},
        {"d", {ParamRule::NotNegative, nullptr, 0, 0, "? value can't be negative "}},
    };
    const auto it = kFileRules.find(p.name);
    if (it == kFileRules.end()) return BrokenRule(p, params, v);
    Parameter own = p;
    own.rule = it->second;
    return BrokenRule(own, params, v);
  }

  // The letter whose set-up key this is.
  static const Parameter* SetUpRow(const std::string& key) {
    for (const Parameter& p : ParameterTable()) {
      if (*p.setup.lead && SetupKey(p) == key) return &p;
    }
    return nullptr;
  }

  // A window must keep a finite, positive width; otherwise both edges go back to what they were
  // and the line of the edge read last is reported with its rule.
  void CheckWidth(const char* lo, const char* hi, double CursorBox::*boxLo,
                  double CursorBox::*boxHi) {
    const Parameter &low = *FindParameter(lo), &high = *FindParameter(hi);
    double& a = m_.p.*std::get<double Params::*>(low.field);
    double& b = m_.p.*std::get<double Params::*>(high.field);
    const double width = b - a;
    if (width > 0 && std::isfinite(width)) return;
    const int loLine = edgeLine_[lo], hiLine = edgeLine_[hi];
    const Parameter& last = hiLine > loLine ? high : low;
    const std::string why =
        width > 0 ? "? window is too wide " : BrokenRule(last, m_.p, NumberOf(last, m_.p));
    a = before_.*std::get<double Params::*>(low.field);
    b = before_.*std::get<double Params::*>(high.field);
    m_.win.box.*boxLo = box_.*boxLo;
    m_.win.box.*boxHi = box_.*boxHi;
    Report(why + AtLine(std::max(loLine, hiLine)));
  }

  void Report(const std::string& text) { Report(text, line_); }
  void Report(const std::string& text, int at) {
    ++bad_;
    lastBad_ = at;
    if (bad_ <= kSetUpMessagesShown) ShowMsgBox(m_, host_, text);
  }
  // The compiler's own messages are shown while bad lines are still reported one by one.
  Host& Shown() { return bad_ < kSetUpMessagesShown ? host_ : quiet_; }

  static std::string AtLine(int n) { return AtFileLine(n); }

  Model& m_;
  Host& host_;
  Quiet quiet_;
  const Params before_;
  const CursorBox box_;
  std::map<std::string, int> edgeLine_;  // the line each window edge was read from
  int line_ = 0, bad_ = 0, lastBad_ = 0;
};

// The lines of choices a file names only when they are not the start-up ones.
void AddOwnChoices(const Model& m, Lines& out) {
  const bool ownChoices =
      std::any_of(std::begin(kChoiceKeys), std::end(kChoiceKeys),
                  [&](const ChoiceKey& c) { return m.plane.*c.field != c.startUp; });
  if (ownChoices) {
    out.Add(
        "; Mandelbrot/Julia: escaped points colored by 0 counts, 1 smooth, 2 histogram, "
        "3 distance; samples a pixel each way");
    for (const ChoiceKey& c : kChoiceKeys)
      out.Add(c.key + std::string(" ") + Signed(m.plane.*c.field));
    out.Add("");
  }
  const Control* sequence = m.ctl.Find(Ctl::txtLyapunovSequence);
  if (sequence && !sequence->text.empty()) {
    out.Add("; Lyapunov picture forced by the letters (A: r_A, B: r_B each step)");
    out.Add(kSequenceKey + std::string(" ") + sequence->text);
    out.Add("");
  }
}

}  // namespace

std::string SetUpText(const Model& m) {
  const Params& p = m.p;
  Lines out(m);
  out.Add("; region of plane represented by left, right, bottom, and top of drawing window:");
  out.Letters({"x", "X", "y", "Y"});
  out.Add("");
  out.Add("; built in constants A-E. C is THE C of f(x)=x^2+C eg. ");
  out.Letters({"A", "B", "C", "D", "E"});
  out.Add("");
  if (m.map.BIF >= 0 && m.map.BIF <= 4) {
    out.Add("; Used the built-in function #" + Signed(m.map.BIF) + "   " +
            MapSetupComment(m.map.BIF));
    out.Add("BIF " + Signed(m.map.BIF));
  } else {
    out.Add("; Used User-Function (In POSTFIX notation): ");
    out.Add("Fn   " + m.fn.slot[m.fn.FnSlot].FnText);
  }
  out.Add("");
  out.Add("; Horizontal and Vertical grid-mark spacing: ");
  out.Letters({"(", ")"});
  out.Add("");
  out.Add("; Width of Draw Window in Pixels; Height as a Percentage of Width: ");
  out.Letters({"W", "%"});
  out.Add("");
  out.Add("; Actual size in inches the drawing will later be reproduced at, and ");
  out.Add("; the font size in points characters should be on that drawing ");
  out.Letters({"altP", "F"});
  out.Add("");
  out.Add(
      "; Drawing Dot Size (in Pixels), Grid-Dot-Thickness, dec.places on grid labels used at "
      "Save-File: ");
  out.Letters({"DS", "GDS", "PL"});
  out.Add("");
  out.Add("; Last Dot Sizes used to draw....");
  out.Add(";    BifurDgm\t" + NumStr(m.run.LastDotSizeBifurDgm, 4, 0));
  out.Add(";    OrbitDgm\t" + NumStr(m.run.LastDotSizeOrbitDgm, 4, 0));
  out.Add(";    Function\t" + NumStr(m.run.LastDotSizeFunction, 4, 0));
  out.Add(";    ClearScr\t" + NumStr(m.run.LastDotSizeClear, 4, 0));
  out.Add("");
  out.Add("; Horizontal, Vertical search factors");
  out.Letters({"H", "V"});
  out.Add(";   FYI: (deltaC)\t" + ReportNum((p.X - p.x) / m.pic.PicWidthPx * p.H));
  out.Add(";        (deltaX)\t" + ReportNum((p.Y - p.y) / m.pic.PicHeightPx * p.V));
  out.Add("");
  out.Add("; Period (number of iterates of f to plot)");
  out.Letters({"N"});
  out.Add("");
  out.Add("; hidden, then subsequent number displayed, of iterates in Orbit diagram & seed used");
  out.Letters({"h", "d", "z"});
  out.Add("; crit pt function (if preceeded by \"; \" it was NOT used) ");
  const Control* useCrit = m.ctl.Find(Ctl::chkUseCritFn);
  out.Add((useCrit && useCrit->value == 1 ? "" : "; ") + std::string("zFn ") + m.fn.slot[3].FnText);
  out.Add("");
  AddOwnChoices(m, out);
  out.Add("; REMEMBER: choose    Colors       Scheme     auto redraw ON, ");
  return out.text();
}

namespace {

// text complete in a file beside name; that file's name, nothing when it cannot be written.
std::optional<std::string> WriteAside(const std::string& name, const std::string& text) {
  const std::string temp = name + ".kestrix-tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    std::error_code error;
    std::filesystem::remove(temp, error);
    return std::nullopt;
  }
  return temp;
}

bool PutInPlace(const std::string& aside, const std::string& name) {
  std::error_code error;
  std::filesystem::rename(aside, name, error);
  if (!error) return true;
  std::filesystem::remove(aside, error);
  return false;
}

}  // namespace

std::optional<std::string> WriteSetUpAside(const Model& m, const std::string& name) {
  return WriteAside(name, SetUpText(m));
}

bool PutSetUpInPlace(Model& m, const std::string& aside, const std::string& name) {
  if (!PutInPlace(aside, name)) return false;
  RememberDataFolder(m, name);
  return true;
}

void DropSetUpAside(const std::string& aside) {
  std::error_code error;
  std::filesystem::remove(aside, error);
}

bool WriteSetUpFile(Model& m, const std::string& name) {
  const std::optional<std::string> aside = WriteSetUpAside(m, name);
  return aside && PutSetUpInPlace(m, *aside, name);
}

bool WriteFileReplacing(const std::string& file, const std::string& text) {
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    out.close();
    return !out.fail();
  }
  const std::optional<std::string> aside = WriteAside(file, text);
  return aside && PutInPlace(*aside, file);
}

void ApplySetUpLines(Model& m, Host& host, const std::string& text) {
  Reader(m, host).Run(text);
}

void ReadSetUp(Model& m, Host& host, const std::string& text) {
  ApplySetUpLines(m, host, text);
  if (m.ctl(Ctl::optWIDTH, 7).value != 1) {
    optWIDTH_Click(m, host, 7);
  } else {
    ResizeDrawWindow(m, host);
  }
  CheckTickSpacing(m, host);
  Zoom(m, host, 3);
  ShowFunctionLabels(m);
  StoreTicks(m);
  ShowOrbitDiagramLabels(m);
  ShowBifurcationLabels(m);
  ShowWindowSizeLabels(m);
}

std::optional<std::string> LoadSetUp(Host& host, const std::string& file, std::string& error) {
  std::optional<std::string> text;
  const ExportKind kind = ExportKindOf(file);
  if (IsPngName(file)) {
    text = host.PictureSetUp(file);
    if (!text) error = "? No set-up inside the picture " + file;
  } else if (kind == ExportKind::Csv || kind == ExportKind::Tsv || kind == ExportKind::Svg) {
    // An export keeps its set-up near its start (the "#" lines, the SVG's metadata).
    text = ReadLimited(file, error);
    if (text) text = kind == ExportKind::Svg ? SetUpOfSvg(*text) : SetUpOfData(*text);
    if (!text && error.empty()) error = "? No set-up inside " + file;
  } else {
    text = ReadLimited(file, error);
  }
  if (text && text->size() > kSetUpMaxBytes) {
    error = "? " + file + " is too big for a set-up file";
    text.reset();
  }
  return text;
}

std::optional<std::string> ReadLimited(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  std::string text(kSetUpMaxBytes + 1, '\0');
  in.read(text.data(), std::streamsize(text.size()));
  if (!in && !in.eof()) {
    error = "? Can't read the file " + file;
    return std::nullopt;
  }
  text.resize(std::size_t(in.gcount()));
  return text;
}

void cmdReadFile_Click(Model& m, Host& host) {
  AppendDebug(m, "UBX " + Signed(m.win.box.BoxLeft));
  DrawTheBox(m, host, 0);
  DrawPrecCursor(m, host, 0);
  AppendDebug(m, "UBX " + Signed(m.win.box.BoxLeft));
  const std::string name = host.OpenFileName(kFilter);
  if (name.empty()) AppendDebug(m, "canceled!");
  if (name.empty() || !OpenSetUp(m, host, name)) {
    DrawTheBox(m, host, 2);
    DrawPrecCursor(m, host, 2);
  }
}

bool OpenSetUp(Model& m, Host& host, const std::string& name) {
  std::string error;
  const std::optional<std::string> text = LoadSetUp(host, name, error);
  if (!text) {
    if (!error.empty()) ShowMsgBox(m, host, error);
    return false;
  }
  AppendDebug(m, name);
  AppendDebug(m, "reading file: ");
  RememberDataFolder(m, name);
  ReadSetUp(m, host, *text);
  return true;
}

std::string AtFileLine(int n) {
  return std::string(kCrLf) + "File Line " + std::to_string(n);
}

std::string Shortened(const std::string& text) {
  constexpr std::size_t kLongest = 40;
  return text.size() <= kLongest ? text : text.substr(0, kLongest) + "...";
}

bool IsPngName(const std::string& file) {
  std::string ext = std::filesystem::path(file).extension().string();
  for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
  return ext == ".png";
}

void RememberDataFolder(Model& m, const std::string& file) {
  m.session.DataFolder = std::filesystem::path(file).parent_path().string();
  m.session.LastSetUpFile = file;
}

}  // namespace kx
