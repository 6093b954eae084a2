#include "core/map_family.h"

#include <algorithm>

#include "core/model.h"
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

MapStep MapValueAt(Model& m, double x, double C) {
  MapStep s;
  if (m.w.BIF == 5) {
    s.y = EvalFn(m, x, C);
    s.ok = !m.fn.FnError && !IsHuge(s.y);
  } else {
    s.y = BuiltinMap(m.w.BIF, x, C, m.w.Pi);
    s.ok = !IsHuge(s.y) && !fnops::NotFinite(s.y);
  }
  return s;
}

namespace {

// The built-in map k over lanes, with the divergence test folded into ok.
template <int Map>
void BuiltinLanes(const double* C, int count, int n, double Pi, double* y, bool* ok) {
  for (int step = 0; step < n; ++step) {
    for (int i = 0; i < count; ++i) {
      const double v = BuiltinMap(Map, y[i], C[i], Pi);
      ok[i] = ok[i] & !IsHuge(v) & !fnops::NotFinite(v);
      y[i] = v;
    }
  }
}

}  // namespace

void IterateBlock(const Model& m, const double* x, const double* C, int count, int n, double* y,
                  bool* ok) {
  for (int i = 0; i < count; ++i) y[i] = x[i], ok[i] = true;
  const bool builtin = WithBuiltinMap(
      m.w.BIF, [&](auto map) { BuiltinLanes<decltype(map)::value>(C, count, n, m.w.Pi, y, ok); });
  if (builtin) return;
  const FnSlotCode& f = m.fn.slot[m.fn.FnSlot];
  const FnConsts k = FnConstsOf(m);
  double next[kFnLanes];
  bool err[kFnLanes];
  for (int s = 0; s < count; s += kFnLanes) {
    const int len = std::min(kFnLanes, count - s);
    for (int step = 0; step < n; ++step) {
      EvalCodeBatch(f, k, y + s, C + s, len, next, err, nullptr);
      for (int i = 0; i < len; ++i) {
        ok[s + i] = ok[s + i] & !err[i] & !IsHuge(next[i]);
        y[s + i] = next[i];
      }
    }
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
  return m.w.BIF == 5 ? m.fn.slot[1].FnText : NamesOf(m.w.BIF).label;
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
