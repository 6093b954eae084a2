#include "core/map_family.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/map_derivatives.h"
#include "core/model.h"
#include "core/simd.h"
#include "core/user_fn_dual.h"
#include "core/user_fn_ops.h"

namespace kx {

namespace {

struct MapNames {
  const char* label;
  const char* chooser;
  const char* setup;
};

constexpr MapNames kNames[kMapCount] = {
    {"X * X + C", "X*X+C", "x^2+C"},
    {"C * X * (1 - X)", "C*X*(1-X)", "CX(1-X)"},
    {"C * sin(X)", "C * sin(X)", "C sin (X)"},
    {"C * cos(X)", "C * cos(X)", "C cos(X)"},
    {"X + C*sin(2 pi X)", "X + C sin(2 pi X)", "X + C sin (2 pi X)"},
    {"", "User Defined Function :", ""},
};

const MapNames& NamesOf(int bif) {
  return kNames[bif >= 0 && bif < kMapCount ? bif : 0];
}

}  // namespace

MapStep MapValue(Model& m, double x) {
  return MapValueAt(m, x, m.p.C);
}

bool MapCanRunLong(const Model& m) {
  return m.map.BIF == 5 && HasSeries(m.fn.slot[m.fn.FnSlot]);
}

MapStep MapValueAt(Model& m, double x, double C) {
  MapStep s;
  if (m.map.BIF == 5) {
    s.y = EvalFn(m, x, C);
    s.ok = !m.fn.FnError && !IsHuge(s.y);
  } else {
    s.y = BuiltinMap(m.map.BIF, x, C, m.map.Pi);
    s.ok = !IsHuge(s.y) && !fnops::NotFinite(s.y);
  }
  return s;
}

MapStep MapSlopeAt(const Model& m, double x, double C) {
  MapStep s;
  if (m.map.BIF == 5) {
    bool err = false;
    const Dual d = EvalCodeDual(m.fn.slot[m.fn.FnSlot], FnConstsOf(m), {x, 1}, {C, 0}, err);
    s.y = d.d;
    s.ok = !err && !IsHuge(d.v) && !fnops::NotFinite(d.d);
  } else {
    s.y = BuiltinMapDx(m.map.BIF, x, C, m.map.Pi);
    s.ok = !fnops::NotFinite(s.y);
  }
  return s;
}

namespace {

constexpr double kFailed = std::numeric_limits<double>::quiet_NaN();

// f^n of a block of up to kFnLanes points of built-in map Map, into y (NaN where a step
// failed). The lanes live in local arrays of a fixed length, and their flags are as wide as the
// values and combined with &, so that the loops vectorise.
template <int Map>
[[gnu::always_inline]] inline void BuiltinLanes(const double* x, const double* C, int count, int n,
                                                double Pi, double* y) {
  double yl[kFnLanes], cl[kFnLanes];
  std::int64_t okl[kFnLanes];
  for (int i = 0; i < kFnLanes; ++i) {  // unused lanes: any value will do
    const bool used = i < count;
    yl[i] = used ? x[i] : 0.0;
    cl[i] = used ? C[i] : 0.0;
    okl[i] = used;
  }
  bool bare = false;
  if constexpr (Map == 0) {
    // x*x + C: an iterate beyond kHuge stays beyond it (and infinite stays infinite) while
    // |C| <= kHuge, so the test after the last step tells whether any step failed.
    std::int64_t small = 1;
    for (int i = 0; i < kFnLanes; ++i) small &= std::int64_t(std::fabs(cl[i]) <= kHuge);
    bare = small;
  }
  if (bare) {
    for (int step = 0; step < n; ++step) {
      for (int i = 0; i < kFnLanes; ++i) yl[i] = yl[i] * yl[i] + cl[i];
    }
    for (int i = 0; i < kFnLanes; ++i) {
      okl[i] &= std::int64_t(std::fabs(yl[i]) <= kHuge) & std::int64_t(yl[i] - yl[i] == 0);
    }
  } else {
    for (int step = 0; step < n; ++step) {
      for (int i = 0; i < kFnLanes; ++i) {
        const double v = BuiltinMap(Map, yl[i], cl[i], Pi);
        okl[i] &= std::int64_t(!(v > kHuge)) & std::int64_t(!(v < -kHuge)) &
                  std::int64_t(v - v == 0);  // not huge, and finite
        yl[i] = v;
      }
    }
  }
  for (int i = 0; i < count; ++i) y[i] = okl[i] ? yl[i] : kFailed;
}

// One instance per instruction set, with the map steps inlined into each.
void BuiltinBlock(int bif, const double* x, const double* C, int count, int n, double Pi,
                  double* y) {
  DispatchIsa([&](auto) KX_INLINE {
    DispatchMap(bif, [&](auto map) KX_INLINE {
      constexpr int kMap = decltype(map)::value;
      if constexpr (kMap <= 4) BuiltinLanes<kMap>(x, C, count, n, Pi, y);
    });
  });
}

}  // namespace

void IterateBlock(const Model& m, const double* x, const double* C, int count, int n, double* y) {
  const bool builtin = m.map.BIF >= 0 && m.map.BIF <= 4;
  for (int s = 0; s < count; s += kFnLanes) {
    const int len = std::min(kFnLanes, count - s);
    if (builtin) {
      BuiltinBlock(m.map.BIF, x + s, C + s, len, n, m.map.Pi, y + s);
      continue;
    }
    // A whole block of lanes, in place; the lanes past the points start at 0 and are not wanted.
    double row[kFnLanes] = {}, Cs[kFnLanes] = {};
    std::int64_t good[kFnLanes] = {};
    std::copy(x + s, x + s + len, row);
    std::copy(C + s, C + s + len, Cs);
    std::fill(good, good + len, 1);
    IterateCode(m.fn.slot[m.fn.FnSlot], FnConstsOf(m), Cs, n, row, 0, good, nullptr);
    for (int i = 0; i < len; ++i) y[s + i] = good[i] ? row[i] : kFailed;
  }
}

IterateResult IterateN(Model& m, double x, int n) {
  IterateResult r{x, true, 0};
  for (; r.steps < n; ++r.steps) {
    const MapStep s = MapValue(m, r.x);
    if (!s.ok) {
      r.ok = false;
      break;
    }
    r.x = s.y;
  }
  return r;
}

std::string CurrentFnName(const Model& m) {
  return m.map.BIF == 5 ? m.fn.slot[1].FnText : NamesOf(m.map.BIF).label;
}

const char* MapLabel(int bif) {
  return NamesOf(bif).label;
}
const char* MapChooserCaption(int bif) {
  return NamesOf(bif).chooser;
}
const char* MapSetupComment(int bif) {
  return NamesOf(bif).setup;
}

}  // namespace kx
