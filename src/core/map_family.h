// The family of real maps x -> f_C(x), chosen by BIF, and the divergence test.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "core/simd.h"
#include "core/user_fn.h"

namespace kx {

struct Model;

inline constexpr int kMapCount = 6;  // BIF 0..4 built in, 5 the user's function in slot 1

// The map in use and the constants its steps need.
struct MapChoice {
  std::int16_t BIF = 0;  // current map: 0..4 built-in, 5 the user's function
  double Pi = 0;         // 4 atan(1), set by SetDefaults
  double SavedC = 0;     // C kept by SaveC while a command moves it
};

struct MapStep {
  double y = 0;
  bool ok = false;  // false when |y| > kHuge, y is not finite, or the user function failed
};

struct IterateResult {
  double x = 0;  // the last good iterate
  bool ok = false;
  int steps = 0;  // good steps taken
};

// True exactly when |v| > kHuge.
inline bool IsHuge(double v) {
  return v > kHuge || v < -kHuge;
}

// f_C(x) of a built-in map (bif 0..4), in the formula's own order of operations.
inline double BuiltinMap(int bif, double x, double C, double Pi) {
  switch (bif) {
    case 0:
      return x * x + C;
    case 1:
      return (C * x) * (1 - x);
    case 2:
      return C * std::sin(x);
    case 3:
      return C * std::cos(x);
    default:
      return C * std::sin((Pi + Pi) * x) + x;
  }
}

// A map of the family as a type: MapId<0>..MapId<4> the built-in maps, MapId<5> the user's.
template <int Map>
using MapId = std::integral_constant<int, Map>;

// Calls body(MapId<bif>{}), any bif outside 0..4 taken as 5. Kept inline, and body is a lambda
// marked KX_INLINE, so each map's steps are compiled straight into the caller: inside a
// DispatchIsa body, into each instruction set's instance.
template <class F>
[[gnu::always_inline]] inline decltype(auto) DispatchMap(int bif, F&& body) {
  switch (bif) {
    case 0:
      return body(MapId<0>{});
    case 1:
      return body(MapId<1>{});
    case 2:
      return body(MapId<2>{});
    case 3:
      return body(MapId<3>{});
    case 4:
      return body(MapId<4>{});
    default:
      return body(MapId<5>{});
  }
}

// One step of the current map at the current C. For BIF = 5 it evaluates slot FnSlot.
MapStep MapValue(Model& m, double x);
// True when one step of the current map may take very long (the user's function with a series
// token): single steps then run under the stop window.
bool MapCanRunLong(const Model& m);
// The same step with another value of C.
MapStep MapValueAt(Model& m, double x, double C);
// The slope df/dx of that step at (x, C): exact (the built-in map's derivative, or dual numbers
// through the user's function); not ok where the step fails or the derivative does not exist.
MapStep MapSlopeAt(const Model& m, double x, double C);
// f^n at count points (x[i], C[i]) at once: y[i] the n-th iterate with exactly the bits
// IterateN gives it, or NaN when a step failed (a good iterate is never NaN). Reads the model
// only, so blocks may run on several threads.
void IterateBlock(const Model& m, const double* x, const double* C, int count, int n, double* y);
// Up to n steps from x, stopping at the first step that is not ok.
IterateResult IterateN(Model& m, double x, int n);
// The status-label text of the current map (for BIF = 5 the text of slot 1).
std::string CurrentFnName(const Model& m);

// The captions of map bif: status label, chooser option, set-up file comment. bif 5 has the
// fixed chooser caption; its label and comment are the function's text.
const char* MapLabel(int bif);
const char* MapChooserCaption(int bif);
const char* MapSetupComment(int bif);

}  // namespace kx
