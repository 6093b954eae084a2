// The parameter table: one row for every parameter letter with everything the program knows
// about it. The value dialog, the letter keys, the state dump and the set-up file read it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "core/page.h"
#include "core/params.h"

namespace kx {

struct Model;

enum class ParamKind { Real, Integer, Byte, Text };

// Where a letter's value lives; its kind follows from it.
using ParamField =
    std::variant<double Params::*, int Params::*, std::uint8_t Params::*, std::string Params::*>;

// The rule a typed value must pass. A set-up file value passes it too, except Below and Above,
// which wait until the whole window is read.
struct ParamRule {
  enum Kind { None, Below, Above, Positive, NotNegative, Within } kind = None;
  double Params::*other = nullptr;  // Below, Above: the edge compared with
  int lo = 0, hi = 0;               // Within: lo <= value <= hi
  const char* message = "";         // shown, with "Try again.", when the rule is broken
};

// The status labels showing a letter: refreshers to call after it changed, as bits.
enum LabelGroup : unsigned {
  kNoLabels = 0,
  kTickSpacingLabels = 1,  // ShowTickSpacing
  kFunctionLabels = 2,     // ShowFunctionLabels
  kOrbitDiagramLabels = 4,
  kWindowSizeLabels = 8,
  kBifurcationLabels = 16,
  kMJLabels = 32,
};

// A tick spacing passes the grid-line test of its axis after its rule.
enum class TickAxis { None, X, Y };

// How the set-up file writes a letter: the lead (key and blanks), then NumStr(value, width,
// places). An empty lead: not in the file.
struct SetupFormat {
  const char* lead = "";
  std::uint8_t width = 0, places = 0;
};

struct Parameter {
  const char* name;  // the letter as the dialog, the keys and the state dump name it
  ParamField field;
  const char* prompt;  // the value dialog's description, "" for letters it never asks for
  ParamRule rule;
  TickAxis tick;
  Page page;          // the page a letter key shows first; kNoPage: the page stays
  bool onPlanePages;  // shown on the plane pages too: no switch while one of them is shown
  unsigned labels;    // LabelGroup bits
  SetupFormat setup;
};

// Every letter, in the order of the state dump.
std::span<const Parameter> ParameterTable();
// The row of a letter (case matters); nullptr for a name that is not a letter.
const Parameter* FindParameter(const std::string& name);

ParamKind KindOf(const Parameter& p);
// The set-up file's key: the lead without its blanks; "" when the letter is not in the file.
std::string SetupKey(const Parameter& p);
// The broken rule's message for value v, "" when v passes.
std::string BrokenRule(const Parameter& p, const Params& params, double v);
// Runs the label refreshers of the groups in labels.
void RefreshLabels(Model& m, unsigned labels);
// The value of a number letter (not P) as a real.
double NumberOf(const Parameter& p, const Params& params);
// Stores v into a number letter, rounded to the nearest whole number (halves to even) for whole
// number letters; false, storing nothing, when the result does not fit the letter's type.
bool SetNumber(const Parameter& p, Params& params, double v);
// The value as the state dump writes it.
std::string DumpValue(const Parameter& p, const Params& params);
// A real as the state dump writes it: 17 significant digits.
std::string DumpReal(double v);

}  // namespace kx
