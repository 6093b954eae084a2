// The periodic-point search: bisection on the sign of f^N(x) - x between two heights at one C,
// each step reported in the statistics box.
#pragma once

namespace kx {

struct Model;
class Host;

struct PeriodicPoint {
  double point = 0;
  bool found = false;  // a point whose period divides N, found to the resolution 1e-12
};

// Searches x in [Lo, Hi] at parameter C for f_C^N(x) = x. C is set for the search and restored
// after it. Overflow or an evaluation error is reported in frmMyMsgBox; a bracket without a sign
// change is reported in the statistics box. Not found in all those cases.
PeriodicPoint FindPeriodicPoint(Model& m, Host& host, double Lo, double Hi, double C);

}  // namespace kx
