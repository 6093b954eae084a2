/*
 * Asks for one parameter value through the host's value dialog and checks it before anything
 * changes. gGetVal, gGetValLong and gGetValString give RunDialog a check that writes into a local
 * copy, and the caller's value is set only when that check passes, so a cancelled or refused entry
 * leaves it as it was. A real value may be typed as "#" plus a postfix expression, which
 * EvalExpression compiles into function slot 2 and evaluates. The result is then tested against
 * the letter's table rule and the window rule, and tick letters go through the grid-line test.
 */
#include "params/value_dialog.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/host.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/plot_engine.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "params/parameters.h"
#include "window/scale.h"

namespace kx {

namespace {

const std::string kTryAgain = std::string(kCrLf) + "Try again.";

// The grid-line test of a tick spacing: too many lines give a tenth of the range instead.
void GridLineTest(Model& m, Host& host, TickAxis axis, double& value) {
  const bool x = axis == TickAxis::X;
  const double range = x ? m.p.X - m.p.x : m.p.Y - m.p.y;
  const double lines = range / value;
  // Example: x from -2 to 2 with a spacing of 0.001 gives 4000 lines; above MaxGridLines the
  // spacing becomes 4 / TickSpaces, so 0.4 with TickSpaces at 10. The lowered value is kept, not
  // refused.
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

// For the edge letters x, X, y and Y: why the window with v as that edge could not be drawn.
std::string BrokenWindow(const Model& m, const std::string& letter, double v) {
  // Works on copies of the four edges, so only the named one takes v and m stays as it was; the
  // window is judged as it would be after the change.
  double x = m.p.x, X = m.p.X, y = m.p.y, Y = m.p.Y;
  double* edge = letter == "x"   ? &x
                 : letter == "X" ? &X
                 : letter == "y" ? &y
                 : letter == "Y" ? &Y
                                 : nullptr;
  // A letter that is not an edge has no window rule, and the empty text means it passes.
  if (!edge) return "";
  *edge = v;
  return WindowProblem(m, x, X, y, Y);
}

// The message of the letter's broken rule; empty when v passes or the letter has no rule.
std::string Broken(const Model& m, const std::string& letter, double v) {
  const Parameter* p = FindParameter(letter);
  const std::string broken = p ? BrokenRule(*p, m.p, v) : "";
  // The row's own rule comes first; only a value that passes it is tested against the window, so
  // at most one message comes back.
  return broken.empty() ? BrokenWindow(m, letter, v) : broken;
}

// The dialog flow shared by the three kinds: OK with an empty entry and Escape or Cancel give
// nothing; OK and Enter run the kind's check.
template <class Check>
bool RunDialog(Host& host, const std::string& letter, const std::string& current, Check check) {
  const ValueEntry e = host.GetValue(PromptLabel(letter, current));
  switch (e.how) {
    case DialogClose::Ok:
      // OK on an empty box counts as cancel, while Enter hands even empty text to the check, which
      // decides.
      return !e.text.empty() && check(e.text);
    case DialogClose::Enter:
      return check(e.text);
    default:
      return false;
  }
}

}  // namespace

std::string PromptOf(const std::string& letter) {
  const Parameter* p = FindParameter(letter);
  return p ? p->prompt : "";
}

std::string PromptLabel(const std::string& letter, const std::string& current) {
  return "New value for " + letter + " ?" + " (" + PromptOf(letter) + ")" + kCrLf + "(currently " +
         current + ")";
}

Expression EvalExpression(Model& m, Host& host, const std::string& postfix, double& value) {
  // Slot 2 takes the expression so slot 1's function text stays as it is; FnSlot goes back to 1 on
  // every path once compiling is done.
  m.fn.FnSlot = 2;
  m.fn.slot[2].FnText = postfix;
  const bool compiled = ParseFn(m, host);
  bool stopped = false;
  double v = 0;
  if (compiled) {
    BeginPlot(m, host);
    // RunStoppable reports false when STOP ended the evaluation; v then keeps 0 and is never
    // handed back.
    stopped = !RunStoppable(m, host, [&] { v = EvalFn(m, 1, 1); });
    EndPlot(m, host, PlotKind::Other);
  }
  m.fn.FnSlot = 1;
  if (stopped) return Expression::Stopped;
  // A result that is not a number would poison the parameter: refused like a bad expression.
  if (!compiled || !std::isfinite(v)) return Expression::NotANumber;
  value = v;
  return Expression::Value;
}

bool CheckValidity(Model& m, Host& host, const std::string& letter, const std::string& text,
                   double& value) {
  double v = 0;
  // A leading "#" sends the rest of the text to EvalExpression; anything else must read as a plain
  // decimal.
  if (!text.empty() && text[0] == '#') {
    const Expression e = EvalExpression(m, host, text.substr(1), v);
    if (e == Expression::Stopped) {
      ShowMsgBox(m, host, "? STOP ended the expression before it had a value." + kTryAgain);
      return false;
    }
    if (e == Expression::NotANumber) {
      ShowMsgBox(m, host,
                 std::string("? Can't resolve your expression to a number. ") + kCrLf +
                     "Make sure it's in POSTfix form");
      return false;
    }
  } else if (!ReadDecimal(text, v, true)) {
    ShowMsgBox(m, host, "Bad numeric format - " + kTryAgain);
    return false;
  }
  const std::string broken = Broken(m, letter, v);
  if (!broken.empty()) {
    ShowMsgBox(m, host, broken + kTryAgain);
    return false;
  }
  const Parameter* p = FindParameter(letter);
  // Only rows with a tick axis get the grid-line test, which may lower v with a message but never
  // refuses it.
  if (p && p->tick != TickAxis::None) GridLineTest(m, host, p->tick, v);
  value = v;
  return true;
}

bool CheckValidityLong(Model& m, Host& host, const std::string& letter, const std::string& text,
                       int& value) {
  double v = 0;
  // Any number that rounds (halves to even) to a 32-bit integer, 2147483647 included.
  const bool read = ReadDecimal(text, v, true);
  // Examples: 12.5 gives 12 and 13.5 gives 14; 2147483647.4 gives 2147483647 and passes, while
  // 2147483648 fails the range test.
  const double whole = std::nearbyint(v);
  const bool fits = read && whole >= std::numeric_limits<std::int32_t>::min() &&
                    whole <= std::numeric_limits<std::int32_t>::max();
  if (!fits) {
    host.StdMsgBox("Data entry error", "Bad numeric format - " + kTryAgain, MsgIcon::Exclamation);
    return false;
  }
  const int n = int(whole);
  const std::string broken = Broken(m, letter, n);
  if (!broken.empty()) {
    ShowMsgBox(m, host, broken + kTryAgain);
    return false;
  }
  value = n;
  return true;
}

bool CheckValidityString(const std::string& text, std::string& value) {
  // Only an empty entry is refused; any other text is kept as typed, with no table rule checked.
  if (text.empty()) return false;
  value = text;
  return true;
}

bool gGetVal(Model& m, Host& host, double& value, const std::string& letter) {
  double v = value;
  const bool ok = RunDialog(host, letter, ShortNum(value), [&](const std::string& t) {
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

bool AskParameter(Model& m, Host& host, const Parameter& p) {
  switch (KindOf(p)) {
    case ParamKind::Real:
      // The row's field is a member pointer held in a variant; KindOf picks the alternative, and
      // std::get throws std::bad_variant_access if the two disagree.
      return gGetVal(m, host, m.p.*std::get<double Params::*>(p.field), p.name);
    case ParamKind::Integer:
      return gGetValLong(m, host, m.p.*std::get<int Params::*>(p.field), p.name);
    case ParamKind::Text:
      return gGetValString(m, host, m.p.*std::get<std::string Params::*>(p.field), p.name);
    default:
      return false;  // dot sizes and places have buttons, not a dialog
  }
}

}  // namespace kx
