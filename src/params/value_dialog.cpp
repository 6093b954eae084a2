#include "params/value_dialog.h"

#include <cmath>
#include <limits>
#include <map>

#include "core/host.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/text_output.h"
#include "core/user_fn.h"

namespace kx {

namespace {

const std::string kTryAgain = std::string(kCrLf) + "Try again.";

const std::map<std::string, std::string>& Prompts() {
  static const std::map<std::string, std::string> table = {
      {"x", "left edge of window"},
      {"X", "right edge of window"},
      {"y", "bottom edge of window"},
      {"Y", "top edge of window"},
      {"(", "x-tick mark interval"},
      {")", "y-tick mark interval"},
      {"A", "A-value used in Current Fn"},
      {"B", "B-value used in Current Fn"},
      {"C", "C-value used in Current Fn"},
      {"D", "D-value used in Current Fn"},
      {"E", "E-value used in Current Fn"},
      {"j", "real part of C"},
      {"J", "imaginary part of C"},
      {"z", "initial pt (seed) for orbit diagram"},
      {"S", "orbit Starting value"},
      {"H", "horizontal inter-pixel increment"},
      {"V", "vertical inter-pixel increment"},
      {"altP",
       "In inches, the horizontal size the picture should be when you resize it later in a "
       "drawing program. Keep at 0 for fonts to look right ON SCREEN!"},
      {"h", "number of hidden iterates"},
      {"d", "number of displayed iterates"},
      {"N", "period for bifurcation diagram"},
      {"T", "transients for bifurcation diagram"},
      {"M", "Maximum iterations allowed"},
      {"G", "Gridsize: Plot every \"G\" pixels in each direction"},
      {"W", "User-defined Width (in pixels) of main drawing window"},
      {"%", "Height of main drawing window as a percentage of its width"},
      {"F", "Font size in Points (eg 10 or 12)"},
      {"P", "phase portrait pattern"},
  };
  return table;
}

// The grid-line test of a tick spacing: too many lines give a tenth of the range instead.
void GridLineTest(Model& m, Host& host, const std::string& letter, double& value) {
  const bool x = letter == "(";
  const double range = x ? m.p.X - m.p.x : m.p.Y - m.p.y;
  const double lines = range / value;
  if (lines <= m.win.axes.MaxGridLines) return;
  const double spaces = m.win.axes.TickSpaces;
  value = range / spaces;
  const std::string count = NumStr(lines, 1, 0), n = NumStr(spaces, 1, 0);
  const std::string text =
      x ? "Your x-tick spacing value would produce too many vertical grid lines (" + count + ")" +
              kCrLf + "We will reset it for  " + n + "  lines"
        : "Your y-tick spacing value would produce too many vertical grid lines (" + count + ")" +
              kCrLf + "We will  reset it for" + n + " lines";
  host.StdMsgBox("Too many grid lines!", text, MsgIcon::Exclamation);
}

// The rule of a real letter: the message when value breaks it, empty when it passes.
std::string RealRule(const Model& m, const std::string& letter, double v) {
  if (letter == "x" && !(v < m.p.X)) return "? value must be < X ";
  if (letter == "X" && !(v > m.p.x)) return "? value must be > x ";
  if (letter == "y" && !(v < m.p.Y)) return "? value must be < Y ";
  if (letter == "Y" && !(v > m.p.y)) return "? value must be > y ";
  if ((letter == "(" || letter == ")" || letter == "H" || letter == "V") && !(v > 0))
    return "? value must be positive ";
  if (letter == "altP" && !(v >= 0)) return "? value must be nonnegative ";
  return "";
}

std::string IntegerRule(const std::string& letter, int v) {
  auto within = [&](int lo, int hi) { return lo <= v && v <= hi; };
  if (letter == "F" && !within(2, 100)) return "? value must be from 2 to 100 ";
  if (letter == "W" && !within(200, 8000)) return "? value must be from 200 to 8000 ";
  if (letter == "h" && v < 0) return "? value can't be negative ";
  if ((letter == "d" || letter == "M" || letter == "G") && v < 1)
    return "? value must be at least 1 ";
  if (letter == "%" && !within(50, 200)) return "? value must be from 50 to 200 ";
  if (letter == "N" && !within(1, 128)) return "? value must be from 1 to 128 ";
  if (letter == "T" && !within(1, 20)) return "? value must be from 1 to 20 ";
  return "";
}

// The dialog flow shared by the three kinds: OK with an empty entry and Escape or Cancel give
// nothing; OK and Enter run the kind's check.
template <class Check>
bool RunDialog(Host& host, const std::string& letter, const std::string& current, Check check) {
  const ValueEntry e = host.GetValue(PromptLabel(letter, current));
  switch (e.how) {
    case DialogClose::Ok:
      return !e.text.empty() && check(e.text);
    case DialogClose::Enter:
      return check(e.text);
    default:
      return false;
  }
}

}  // namespace

std::string PromptOf(const std::string& letter) {
  const auto it = Prompts().find(letter);
  return it == Prompts().end() ? "" : it->second;
}

std::string PromptLabel(const std::string& letter, const std::string& current) {
  return "New value for " + letter + " ?" + " (" + PromptOf(letter) + ")" + kCrLf + "(currently " +
         current + ")";
}

bool CheckValidity(Model& m, Host& host, const std::string& letter, const std::string& text,
                   double& value) {
  double v = 0;
  if (!text.empty() && text[0] == '#') {
    m.fn.FnSlot = 2;
    m.fn.slot[2].FnText = text.substr(1);
    const bool compiled = ParseFn(m, host);
    if (compiled) v = EvalFn(m, 1, 1);
    m.fn.FnSlot = 1;
    // A result that is not a number would poison the parameter: refused like a bad expression.
    if (!compiled || !std::isfinite(v)) {
      ShowMsgBox(m, host,
                 std::string("? Can't resolve your expression to a number. ") + kCrLf +
                     "Make sure it's in POSTfix form");
      return false;
    }
  } else if (!ReadDecimal(text, v, true)) {
    ShowMsgBox(m, host, "Bad numeric format - " + kTryAgain);
    return false;
  }
  const std::string broken = RealRule(m, letter, v);
  if (!broken.empty()) {
    ShowMsgBox(m, host, broken + kTryAgain);
    return false;
  }
  if (letter == "(" || letter == ")") GridLineTest(m, host, letter, v);
  value = v;
  return true;
}

bool CheckValidityLong(Model& m, Host& host, const std::string& letter, const std::string& text,
                       int& value) {
  double v = 0;
  const bool fits = ReadDecimal(text, v, true) && std::fabs(v) < 2147483647.0;
  if (!fits) {
    host.StdMsgBox("Data entry error", "Bad numeric format - " + kTryAgain, MsgIcon::Exclamation);
    return false;
  }
  const int n = int(std::nearbyint(v));
  const std::string broken = IntegerRule(letter, n);
  if (!broken.empty()) {
    ShowMsgBox(m, host, broken + kTryAgain);
    return false;
  }
  value = n;
  return true;
}

bool CheckValidityString(const std::string& text, std::string& value) {
  if (text.empty()) return false;
  value = text;
  return true;
}

bool gGetVal(Model& m, Host& host, double& value, const std::string& letter) {
  double v = value;
  const bool ok = RunDialog(host, letter, NumStr(value, 20, 16), [&](const std::string& t) {
    return CheckValidity(m, host, letter, t, v);
  });
  if (ok) value = v;
  return ok;
}

bool gGetValLong(Model& m, Host& host, int& value, const std::string& letter) {
  int v = value;
  const bool ok = RunDialog(host, letter, NumStr(value, 1, 0), [&](const std::string& t) {
    return CheckValidityLong(m, host, letter, t, v);
  });
  if (ok) value = v;
  return ok;
}

bool gGetValString(Model&, Host& host, std::string& value, const std::string& letter) {
  std::string v = value;
  const bool ok = RunDialog(host, letter, value,
                            [&](const std::string& t) { return CheckValidityString(t, v); });
  if (ok) value = v;
  return ok;
}

}  // namespace kx
