/*
 * Reads the numbers of the data file into the Lorenz state, fits a natural cubic spline through
 * them at unit spacing, and draws them; it also draws the model signal of "Guess!". ReadDataFile
 * wraps ReadSamples, showing a failure in the message window and noting a cut-short file in the
 * statistics. PlotRawData runs BuildSpline after a successful read, because SplineValue reads
 * SplineM together with SampleValues and SampleLast. The click handlers run each plot between the
 * picture's overlays.
 */
#include "lorenz/state_recovery.h"

#include <cmath>
#include <cstdlib>

#include "core/file_pieces.h"
#include "core/host.h"
#include "core/model.h"
#include "core/numbers.h"
#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "window/picture_copies.h"
#include "window/scale.h"

namespace kx {

// Values gather in a local table and are copied into the state only when no item was bad, so a
// failed read leaves the earlier samples in place.
bool ReadSamples(LorenzState& s, const std::string& file, std::string& error, bool& truncated) {
  constexpr std::size_t kLongest = 64;
  truncated = false;
  std::array<double, kMaxSamples> values{};
  int last = -1;
  bool bad = false;
  auto take = [&](const std::string& item, int line) {
    double v;
    if (item.size() > kLongest || !ReadDecimal(item, v)) {
      error = "? Not a number: \"" + item.substr(0, 40) + (item.size() > kLongest ? "..." : "") +
              "\" in " + file + kCrLf + "File Line " + std::to_string(line);
      bad = true;
      return false;
    }
    // last is 500 once index 500 is filled; the 502nd value sets truncated instead of being
    // stored.
    if (last + 1 == kMaxSamples) {
      truncated = true;  // the table is full: the rest of the file stays unread
      return false;
    }
    values[++last] = v;
    return true;
  };
  // A bad item does not count as a failure to read the file; it is reported through bad just
  // below.
  if (!ReadItems(file, kLongest, take)) {
    error = "? Can't read the data file " + file;
    return false;
  }
  if (bad) return false;
  s.SampleValues = values;
  s.SampleLast = std::int16_t(last);
  return true;
}

bool ReadDataFile(Model& m, Host& host) {
  const std::string file = DataFile(m, kLorenzDataFile);
  std::string error;
  bool truncated = false;
  if (!ReadSamples(m.lorenz, file, error, truncated)) {
    ShowMsgBox(m, host, error);
    return false;
  }
  if (truncated) {
    AppendStats(
        m, "only the first " + std::to_string(kMaxSamples) + " values of " + file + " are used");
  }
  return true;
}

// Solves M[i-1] + 4 M[i] + M[i+1] = 6 (y[i+1] - 2 y[i] + y[i-1]) for i = 1..n-1 by forward
// elimination into diag and rhs, then back substitution, with M[0] = M[n] = 0. diag starts at 4
// and stays above 3, so no pivot is near zero. Example: samples 0, 1, 0 give d = 6, -6, rhs[1] =
// -12, M[1] = -3.
void BuildSpline(LorenzState& s) {
  const int n = s.SampleLast;
  const auto& y = s.SampleValues;
  auto& M = s.SplineM;
  auto& diag = s.SplineDiag;
  auto& rhs = s.SplineRhs;
  M.fill(0);
  // SplineM stays all zero here, so SplineValue reduces to straight-line interpolation between the
  // samples.
  if (n < 2) return;  // one segment or none: a straight line
  std::array<double, kMaxSamples> d{};
  for (int i = 0; i < n; ++i) d[i] = 6 * (y[i + 1] - y[i]);
  diag[1] = 4;
  rhs[1] = d[1] - d[0];
  for (int i = 2; i <= n - 1; ++i) {
    diag[i] = 4 - 1 / diag[i - 1];
    rhs[i] = (d[i] - d[i - 1]) - rhs[i - 1] / diag[i - 1];
  }
  M[n] = 0;
  M[0] = 0;
  for (int i = n - 1; i >= 1; --i) M[i] = (rhs[i] - M[i + 1]) / diag[i];
}

// a and b weigh the left and right sample and sum to 1; at t = i it returns y[i]. Example with
// samples 0, 1, 0 and M[1] = -3: t = 0.5 gives -0.0625 + 0.75 = 0.6875.
double SplineValue(const LorenzState& s, double t) {
  const int n = s.SampleLast;
  // The negated test also sends a NaN t to 0.
  if (!(t >= 0 && t < n)) return 0;
  const int i = int(t);
  const auto& y = s.SampleValues;
  const auto& M = s.SplineM;
  const double a = (i + 1) - t, b = t - i;
  return b * b * b * M[i + 1] / 6 + a * a * a * M[i] / 6 + (y[i + 1] - M[i + 1] / 6) * b +
         (y[i] - M[i] / 6) * a;
}

void PlotRawData(Model& m, Host& host) {
  const double dT = m.lorenz.field[kSRdT];
  if (!(dT > 0)) {
    ShowMsgBox(m, host, std::string("? St Rcvry dT must be > 0") + kCrLf + "Try again.");
    return;
  }
  if (!ReadDataFile(m, host)) return;
  LorenzState& L = m.lorenz;
  BuildSpline(L);
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  // Sample i is drawn at x = i, the same unit spacing the spline uses.
  for (int i = 2; i <= L.SampleLast; ++i) {
    c.Line(ColOf(m, i - 1), RowOf(m, L.SampleValues[i - 1]), ColOf(m, i),
           RowOf(m, L.SampleValues[i]), RGB(0, 0, 0));
  }
  BeginPlot(m, host);
  const double right = m.p.X;
  // Each step draws a grey chord from t - dT to t. Where t lies outside 0..SampleLast, the chord
  // follows y = 0. STOP and polling are checked once per step.
  for (double t = m.p.x; t < right && !m.run.gStopPlot; t += dT) {
    c.Line(ColOf(m, t - dT), RowOf(m, SplineValue(L, t - dT)), ColOf(m, t),
           RowOf(m, SplineValue(L, t)), RGB(200, 200, 200));
    host.Poll();
  }
  EndPlot(m, host, PlotKind::Other);
}

// s is the local time within the current lobe and advances alongside t. The signal swings around
// 10 with an amplitude growing as e^(0.2 s); the plot ends once it reaches 40.
void LorenzGuess(Model& m, Host& host) {
  const auto& f = m.lorenz.field;
  const double h = f[kStepSize], end = f[kEndTime];
  if (!(h > 0)) {
    ShowMsgBox(m, host, std::string("? step size must be > 0") + kCrLf + "Try again.");
    return;
  }
  Canvas& c = host.GetCanvas(CanvasId::Main);
  c.SetDrawMode(DrawMode::CopyPen);
  c.SetPenWidth(m.p.DS);
  BeginPlot(m, host);
  double s = 0, sign = 1;
  for (double t = f[kStartTime]; t <= end && !m.run.gStopPlot; t += h, s += h) {
    double value = std::exp(0.2 * s) * std::sin(5 * s) + 10;
    if (value >= 40) break;
    if (value < 0) {
      // The swing went through zero: the other lobe, its local time starting from the depth
      // of the overshoot.
      sign = -sign;
      // Example: a value of -2 restarts at s = 0.2, which gives e^0.04 sin 1 + 10 ≈ 10.88, drawn
      // with the new sign.
      s = -value / 10;
      value = std::exp(0.2 * s) * std::sin(5 * s) + 10;
    }
    c.Dot(ColOf(m, t), RowOf(m, sign * value), RGB(0, 0, 255));
    PlotProgress(m, t, f[kStartTime], end);
    host.Poll();
  }
  EndPlot(m, host, PlotKind::Other);
}

void cmdLorenzGuess_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { LorenzGuess(m, host); });
}

void cmdPlotRaw2DData_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] { PlotRawData(m, host); });
}

}  // namespace kx
