// The bifurcation-value search: bisection in C between a left edge crossed by two (or three)
// points of prime period N and a right edge crossed by none, counting the points on a vertical
// segment that shrinks around the surviving pair.
#pragma once

namespace kx {

struct Model;
class Host;

struct PrimeCount {
  double first = 0;   // the lower sample of the first pair accepted
  double second = 0;  // the upper sample of the second (or third) pair accepted
  int count = 0;
};

// Points of prime period N on the segment lo..hi at parameter C: the sample pairs
// (lo - dy, lo), (lo, lo + dy), ... up to hi, dy = (hi - lo) * V / divisor, each pair tested by
// sign changes as the bifurcation diagram tests it (prime period N; with T > 0 the test without
// "new algorithm"). Runs as a plot: STOP ends it early. N, C and the page's N labels are restored;
// with "Verbose" and divisor < 10 every sample gets a red tick.
PrimeCount CountPrimePeriodPoints(Model& m, Host& host, double divisor, double C, double lo,
                                  double hi);

struct BifurcationValue {
  double value = 0;  // C left when the search reached its resolution
  bool found = false;
};

// Searches the cursor box for the C where two points of prime period N are born or vanish,
// reporting every step in the statistics box; with "Verbose" every step is drawn and the user is
// asked whether to go on and whether to zoom in. Messages go to frmMyMsgBox.
BifurcationValue FindBifurcationValue(Model& m, Host& host);

}  // namespace kx
