/*
 * Holds the table of parameter letters and the functions that work on one row: lookup by name, the
 * rule check for a new value, the label refresh after a change, and reading, storing and dumping a
 * value through the row's member pointer. The variant alternative in each row's field decides its
 * kind, so KindOf, NumberOf, SetNumber and DumpValue dispatch on that alternative and never on the
 * letter. Rules that compare with another window edge hold that edge as a member pointer, so
 * BrokenRule reads its value from the Params passed in at check time.
 */
#include "params/parameters.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <type_traits>

#include "core/model.h"
#include "params/labels.h"
#include "window/axes.h"

namespace kx {

namespace {

using R = ParamRule;
// Top for Within rules that have no real upper bound; only values above the int range fail its
// test.
constexpr int kNoTop = std::numeric_limits<int>::max();

// Below and Above keep the compared edge as a member pointer and leave lo and hi at 0.
constexpr R Below(double Params::*edge, const char* message) {
  return {R::Below, edge, 0, 0, message};
}
constexpr R Above(double Params::*edge, const char* message) {
  return {R::Above, edge, 0, 0, message};
}
// Within rules compare with the two ints and carry no edge pointer.
constexpr R Within(int lo, int hi, const char* message) {
  return {R::Within, nullptr, lo, hi, message};
}
constexpr R kPositive = {R::Positive, nullptr, 0, 0, "? value must be positive "};
// The default ParamRule has kind None and message "", so BrokenRule always passes these letters.
constexpr R kNoRule = {};
constexpr R kAtLeast1 = Within(1, kNoTop, "? value must be at least 1 ");
constexpr R kDotSize = Within(kMinDotSize, kMaxDotSize, "? value must be from 1 to 25 ");

constexpr TickAxis kNoTick = TickAxis::None;
// An empty lead marks a letter the set-up file leaves out; SetupKey turns it into "".
constexpr SetupFormat kNotInFile = {};
// Reals take a 12-character field with 8 places and whole numbers a 3-character field with none;
// rows with other needs spell their format out.
constexpr SetupFormat Real12(const char* lead) {
  return {lead, 12, 8};
}
constexpr SetupFormat Whole3(const char* lead) {
  return {lead, 3, 0};
}

// Short names for the label bits so the rows stay short; a letter in several groups ORs them, e.g.
// H gives 4 | 16 | 2 = 22, which refreshes the orbit-diagram, bifurcation and function labels.
constexpr unsigned kOrbitDgm = kOrbitDiagramLabels, kBif = kBifurcationLabels,
                   kFn = kFunctionLabels, kSize = kWindowSizeLabels;

// KindOf casts the variant index straight to ParamKind, so the enum must list kinds in the
// variant's order; this checks that Byte is alternative 2 at compile time.
static_assert(std::is_same_v<std::variant_alternative_t<int(ParamKind::Byte), ParamField>,
                             std::uint8_t Params::*>,
              "ParamKind follows the order of ParamField");

// The state dump writes the rows in this order. The window edges have no labels of their own
// to refresh: the key that changes one starts a new zoom history, which shows the window.
const Parameter kParameters[] = {
    {"x", &Params::x, "left edge of window", Below(&Params::X, "? value must be < X "), kNoTick,
     kWindowPage, false, kNoLabels, Real12("x ")},
    {"X", &Params::X, "right edge of window", Above(&Params::x, "? value must be > x "), kNoTick,
     kWindowPage, false, kNoLabels, Real12("X ")},
    {"y", &Params::y, "bottom edge of window", Below(&Params::Y, "? value must be < Y "), kNoTick,
     kWindowPage, false, kNoLabels, Real12("y ")},
    {"Y", &Params::Y, "top edge of window", Above(&Params::y, "? value must be > y "), kNoTick,
     kWindowPage, false, kNoLabels, Real12("Y ")},
    {"(", &Params::xTICK, "x-tick mark interval", kPositive, TickAxis::X, kWindowPage, false,
     kTickSpacingLabels, Real12("( ")},
    {")", &Params::yTICK, "y-tick mark interval", kPositive, TickAxis::Y, kWindowPage, false,
     kTickSpacingLabels, Real12(") ")},
    {"A", &Params::A, "A-value used in Current Fn", kNoRule, kNoTick, kFunctionsPage, false, kFn,
     Real12("A ")},
    {"B", &Params::B, "B-value used in Current Fn", kNoRule, kNoTick, kFunctionsPage, false, kFn,
     Real12("B ")},
    {"C",
     &Params::C,
     "C-value used in Current Fn",
     kNoRule,
     kNoTick,
     kFunctionsPage,
     false,
     kFn,
     {"C ", 16, 12}},
    {"D", &Params::D, "D-value used in Current Fn", kNoRule, kNoTick, kFunctionsPage, false, kFn,
     Real12("D ")},
    {"E", &Params::E, "E-value used in Current Fn", kNoRule, kNoTick, kFunctionsPage, true, kFn,
     Real12("E ")},
    {"N", &Params::N, "period for bifurcation diagram",
     Within(1, 128, "? value must be from 1 to 128 "), kNoTick, kNoPage, false, kBif | kFn,
     Whole3("N ")},
    {"T", &Params::T, "transients for bifurcation diagram",
     Within(1, 20, "? value must be from 1 to 20 "), kNoTick, kNoPage, false, kBif, kNotInFile},
    {"h", &Params::h, "number of hidden iterates", Within(0, kNoTop, "? value can't be negative "),
     kNoTick, kOrbitDiagramPage, false, kOrbitDgm, Whole3("h ")},
    {"d", &Params::d, "number of displayed iterates", kAtLeast1, kNoTick, kOrbitDiagramPage, false,
     kOrbitDgm, Whole3("d ")},
    {"z",
     &Params::z,
     "initial pt (seed) for orbit diagram",
     kNoRule,
     kNoTick,
     kOrbitDiagramPage,
     false,
     kOrbitDgm,
     {"z ", 15, 12}},
    {"S", &Params::S, "orbit Starting value", kNoRule, kNoTick, kPlotOrbitsPage, false, kNoLabels,
     kNotInFile},  // its label is set when a value is accepted
    {"P", &Params::P, "phase portrait pattern", kNoRule, kNoTick, kNoPage, false, kNoLabels,
     kNotInFile},  // likewise
    {"H", &Params::H, "horizontal inter-pixel increment", kPositive, kNoTick, kNoPage, false,
     kOrbitDgm | kBif | kFn, Real12("H ")},
    {"V", &Params::V, "vertical inter-pixel increment", kPositive, kNoTick, kBifurcationPage, false,
     kOrbitDgm | kBif, Real12("V ")},
    // The set-up file writes the canvas width in use under W, not the letter's own value.
    {"W",
     &Params::W,
     "User-defined Width (in pixels) of main drawing window",
     Within(200, 8000, "? value must be from 200 to 8000 "),
     kNoTick,
     kOptionsPage,
     false,
     kSize,
     {"W ", 5, 0}},
    {"%",
     &Params::Pct,
     "Height of main drawing window as a percentage of its width",
     Within(50, 200, "? value must be from 50 to 200 "),
     kNoTick,
     kOptionsPage,
     false,
     kSize,
     {"% ", 5, 1}},
    {"F", &Params::F, "Font size in Points (eg 10 or 12)",
     Within(2, 100, "? value must be from 2 to 100 "), kNoTick, kOptionsPage, false, kSize,
     Whole3("F    ")},
    {"altP",
     &Params::altP,
     "In inches, the horizontal size the picture should be when you resize it later in a drawing "
     "program. Keep at 0 for fonts to look right ON SCREEN!",
     {R::NotNegative, nullptr, 0, 0, "? value must be nonnegative "},
     kNoTick,
     kOptionsPage,
     false,
     kSize,
     {"altP ", 8, 4}},
    {"M", &Params::M, "Maximum iterations allowed", kAtLeast1, kNoTick, kMandelbrotPage, true,
     kMJLabels, kNotInFile},
    {"G", &Params::G, "Gridsize: Plot every \"G\" pixels in each direction", kAtLeast1, kNoTick,
     kMandelbrotPage, true, kMJLabels, kNotInFile},
    {"j", &Params::j, "real part of C", kNoRule, kNoTick, kNoPage, false, kMJLabels, kNotInFile},
    {"J", &Params::J, "imaginary part of C", kNoRule, kNoTick, kNoPage, false, kMJLabels,
     kNotInFile},
    // Changed by their buttons only, which refresh their own labels and keep these ranges.
    {"DS", &Params::DS, "", kDotSize, kNoTick, kNoPage, false, kNoLabels, Whole3("DS  ")},
    {"GDS", &Params::GDS, "", kDotSize, kNoTick, kOptionsPage, false, kNoLabels, Whole3("GDS ")},
    {"PL", &Params::PL, "", Within(0, kMaxPlaces, "? value must be from 0 to 12 "), kNoTick,
     kOptionsPage, false, kNoLabels, Whole3("PL  ")},
};

// v rounded (halves to even) into field when it fits its type.
template <class T>
bool StoreWhole(T& field, double v) {
  // With the default rounding mode, nearbyint rounds halves to even: 2.5 gives 2 and 3.5 gives 4.
  const double n = std::nearbyint(v);
  // The test is negated so a NaN fails both comparisons and is refused; for a uint8_t field, -1 or
  // 256 return false and leave the field as it was.
  if (!(n >= std::numeric_limits<T>::min() && n <= std::numeric_limits<T>::max())) return false;
  // The conversion is exact because n is whole and inside the type's range.
  field = T(n);
  return true;
}

}  // namespace

// A view of the static table in dump order; it stays valid for the whole run.
std::span<const Parameter> ParameterTable() {
  return kParameters;
}

// Linear scan with exact, case-sensitive comparison, so "x" and "X" find different rows; the
// table's names are all distinct.
const Parameter* FindParameter(const std::string& name) {
  for (const Parameter& p : kParameters) {
    if (name == p.name) return &p;
  }
  return nullptr;
}

// Relies on the static_assert above for the order of ParamKind.
ParamKind KindOf(const Parameter& p) {
  return ParamKind(p.field.index());
}

// Cuts the lead at its first blank: "F    " gives "F", "altP " gives "altP"; an empty lead has no
// blank, so substr(0, npos) returns "".
std::string SetupKey(const Parameter& p) {
  const std::string lead = p.setup.lead;
  return lead.substr(0, lead.find(' '));
}

// Checks the value as typed, before any rounding: 128.4 passes Within(1, 128) and is later stored
// as 128, while 0.6 fails although it would round to 1. Below and Above read the other edge now,
// e.g. x = 3 while X = 2 returns "? value must be < X ". A NaN fails every rule except None, since
// each comparison is false.
std::string BrokenRule(const Parameter& p, const Params& params, double v) {
  const ParamRule& r = p.rule;
  bool ok = true;
  switch (r.kind) {
    case ParamRule::None:
      break;
    case ParamRule::Below:
      ok = v < params.*r.other;
      break;
    case ParamRule::Above:
      ok = v > params.*r.other;
      break;
    case ParamRule::Positive:
      ok = v > 0;
      break;
    case ParamRule::NotNegative:
      ok = v >= 0;
      break;
    case ParamRule::Within:
      ok = r.lo <= v && v <= r.hi;
      break;
  }
  // A broken rule returns its message, which can itself be "" for a rule built without one.
  return ok ? "" : r.message;
}

// Each bit is tested on its own, so a combined mask runs several refreshers, always in this fixed
// order; N's 16 | 2 = 18 runs the bifurcation labels, then the function labels.
void RefreshLabels(Model& m, unsigned labels) {
  if (labels & kTickSpacingLabels) ShowTickSpacing(m);
  if (labels & kOrbitDiagramLabels) ShowOrbitDiagramLabels(m);
  if (labels & kBifurcationLabels) ShowBifurcationLabels(m);
  if (labels & kFunctionLabels) ShowFunctionLabels(m);
  if (labels & kWindowSizeLabels) ShowWindowSizeLabels(m);
  if (labels & kMJLabels) ShowMJLabels(m);
}

// A visitor with one overload for each field alternative; whole and byte values widen to double
// exactly, and the text alternative gives 0.
double NumberOf(const Parameter& p, const Params& params) {
  struct Number {
    const Params& params;
    double operator()(double Params::*f) const { return params.*f; }
    double operator()(int Params::*f) const { return params.*f; }
    double operator()(std::uint8_t Params::*f) const { return params.*f; }
    double operator()(std::string Params::*) const { return 0; }
  };
  return std::visit(Number{params}, p.field);
}

// Applies no rule of its own: a real is stored as given, whole and byte letters are rounded and
// range-checked by StoreWhole, and a text letter returns false without a store.
bool SetNumber(const Parameter& p, Params& params, double v) {
  switch (KindOf(p)) {
    case ParamKind::Real:
      params.*std::get<double Params::*>(p.field) = v;
      return true;
    case ParamKind::Integer:
      return StoreWhole(params.*std::get<int Params::*>(p.field), v);
    case ParamKind::Byte:
      return StoreWhole(params.*std::get<std::uint8_t Params::*>(p.field), v);
    default:
      return false;
  }
}

// Seventeen significant digits are enough to read any double back exactly, e.g. 0.1 is written as
// 0.10000000000000001.
std::string DumpReal(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// A byte value goes through the int overload of to_string, so it is written as a number, not as a
// character; text is written as it stands.
std::string DumpValue(const Parameter& p, const Params& params) {
  struct Text {
    const Params& params;
    std::string operator()(double Params::*f) const { return DumpReal(params.*f); }
    std::string operator()(int Params::*f) const { return std::to_string(params.*f); }
    std::string operator()(std::uint8_t Params::*f) const { return std::to_string(params.*f); }
    std::string operator()(std::string Params::*f) const { return params.*f; }
  };
  return std::visit(Text{params}, p.field);
}

}  // namespace kx
