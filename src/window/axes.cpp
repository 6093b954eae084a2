#include "window/axes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "core/host.h"
#include "core/model.h"
#include "core/text_output.h"
#include "window/cursor_box.h"
#include "window/picture_copies.h"
#include "window/scale.h"
#include "window/zoom.h"

namespace kx {

double FirstGridLine(double edge, double tick) {
  const double q = edge / tick;
  double t = edge - tick * (q - std::trunc(q));
  if (edge > 0 || t == edge) t = t + tick;
  return t;
}

std::uint8_t TidyPlaces(double tick) {
  tick = std::fabs(tick);
  if (!(tick > 0) || !std::isfinite(tick)) return 0;
  // At most three significant digits of the spacing, and no more than the labels can show.
  const int most = std::clamp(2 - int(std::floor(std::log10(tick))), 0, 12);
  int p = 0;
  for (double scaled = tick; p < most; ++p, scaled *= 10) {
    if (std::fabs(scaled - std::nearbyint(scaled)) <= 1e-9 * std::max(1.0, scaled)) break;
  }
  return std::uint8_t(p);
}

namespace {

// How the grid is drawn: pen widths of the lines and of the axes, colours for the background,
// and the chkLabelAxes and chkTidyLabels choices.
struct GridStyle {
  int g, a;  // GDS, and GDS + 2 for the axes
  std::uint8_t places;
  Rgb gridColor, labelColor;
  bool labels, skipRightmost, bounce, tidy;
};

struct AxisLabel {
  std::string text;
  double w, h;  // in whole pixels
};

// A grid value within 1e-9 of a spacing of zero is zero: accumulated sums leave noise such as
// -2.2e-16 where the axis is.
double Shown(double value, double tick) {
  return std::fabs(value) < 1e-9 * std::fabs(tick) ? 0 : value;
}

AxisLabel MeasureLabel(Canvas& c, const GridStyle& st, double value, double tick) {
  const double v = Shown(value, tick);
  AxisLabel l{st.tidy ? NumStr(v, 1, TidyPlaces(tick)) : NumStr(v, std::uint8_t(st.places + 3), st.places),
              0, 0};
  l.w = std::nearbyint(c.TextWidth(l.text));
  l.h = std::nearbyint(c.TextHeight(l.text));
  return l;
}

void PrintLabel(Canvas& c, const GridStyle& st, const AxisLabel& l, double col, double row) {
  c.SetForeColor(st.labelColor);
  c.SetCurrentXY(col, row);
  c.Print(l.text);
}

// Positions accumulate by repeated addition; a spacing too small to move them ends the loop.
// Tidy labels keep a gap of a blank's width from the last label of their row.
void DrawVerticalLines(Model& m, Canvas& c, const GridStyle& st) {
  int b = 0;
  double rowEnd[2] = {-1e300, -1e300};  // right edge of the last label in each row
  const double gap = st.tidy ? c.TextWidth(" ") : 0;
  for (double t = FirstGridLine(m.p.x, m.p.xTICK); t < m.p.X; t = t + m.p.xTICK) {
    c.SetPenWidth(std::fabs(t) < 1e-7 ? st.a : st.g);
    c.SetForeColor(st.gridColor);
    const double col = ColOf(m, t);
    c.Line(col, m.pic.PicHeightPx - 1, col, 0, st.gridColor);
    if (st.labels) {
      const AxisLabel l = MeasureLabel(c, st, t, m.p.xTICK);
      const double left = col - l.w / 2;
      const bool fits = !st.tidy || (left >= rowEnd[b] + gap && left >= 0 &&
                                     left + l.w <= m.pic.PicWidthPx);
      if (!(st.skipRightmost && t >= m.p.X - m.p.xTICK) && fits) {
        PrintLabel(c, st, l, left, m.pic.PicHeightPx - (b + 1) * l.h);
        rowEnd[b] = left + l.w;
      }
    }
    b = 1 - b;
    if (!st.bounce) b = 0;
    if (t + m.p.xTICK == t) break;
  }
}

void DrawHorizontalLines(Model& m, Canvas& c, const GridStyle& st) {
  double lastTop = 1e300;  // top row of the label printed last (labels go upwards)
  for (double s = FirstGridLine(m.p.y, m.p.yTICK); s < m.p.Y; s = s + m.p.yTICK) {
    if (std::fabs(s) < 1e-7) {
      if (m.p.Y - m.p.y > 0.1) s = 0;
      c.SetPenWidth(st.a);
    } else {
      c.SetPenWidth(st.g);
    }
    c.SetForeColor(st.gridColor);
    const double row = RowOf(m, s);
    c.Line(0, row, ColOf(m, m.p.X), row, st.gridColor);
    if (st.labels) {
      const AxisLabel l = MeasureLabel(c, st, s, m.p.yTICK);
      const double top = row - 0.4 * l.h;
      const bool fits =
          !st.tidy || (top + l.h <= lastTop && top >= 0 && top + l.h <= m.pic.PicHeightPx);
      if (fits) {
        PrintLabel(c, st, l, m.pic.PicWidthPx - l.w - 5, top);
        lastTop = top;
      }
    }
    if (s + m.p.yTICK == s) break;
  }
}

}  // namespace

void AxesAndGrid(Model& m, Host& host) {
  Canvas& c = host.GetCanvas(CanvasId::Main);
  const bool black = m.pic.BackColor == 0;
  GridStyle st;
  st.g = m.p.GDS, st.a = m.p.GDS + 2, st.places = m.p.PL;
  st.gridColor = black ? RGB(50, 50, 50) : RGB(150, 150, 150);
  st.labelColor = black ? RGB(150, 150, 150) : RGB(50, 50, 50);
  c.SetDrawMode(DrawMode::CopyPen);
  CheckTickSpacing(m, host);

  st.labels = m.ctl(Ctl::chkLabelAxes, 0).value == 1;
  st.skipRightmost = m.ctl(Ctl::chkLabelAxes, 1).value == 1;
  st.bounce = m.ctl(Ctl::chkLabelAxes, 2).value == 1;
  st.tidy = m.ctl(Ctl::chkTidyLabels).value == 1;
  DrawVerticalLines(m, c, st);
  DrawHorizontalLines(m, c, st);
  c.SetPenWidth(m.p.DS);
}

void CheckTickSpacing(Model& m, Host& host) {
  const double spaces = m.win.axes.TickSpaces, most = m.win.axes.MaxGridLines;
  auto guard = [&](double range, double& tick, const char* axis) {
    const double n = range / tick;
    if (!(n > most || n < 0.5)) return;
    tick = range / spaces;
    ShowTickSpacing(m);
    host.StdMsgBox("Too many grid lines!",
                   std::string("(Your ") + axis + "-tick spacing has been readjusted for " +
                       NumStr(spaces, 1, 0) + " spaces)",
                   MsgIcon::Exclamation);
    StoreTicks(m);
  };
  guard(m.p.Y - m.p.y, m.p.yTICK, "y");
  guard(m.p.X - m.p.x, m.p.xTICK, "x");
}

void ShowTickSpacing(Model& m) {
  m.lblArray(Lbl::xTick).text =
      "(: " + NumStr(m.p.xTICK, 15, 8) + " " + NumStr((m.p.X - m.p.x) / m.p.xTICK, 2, 1);
  m.lblArray(Lbl::yTick).text =
      "): " + NumStr(m.p.yTICK, 15, 8) + " " + NumStr((m.p.Y - m.p.y) / m.p.yTICK, 2, 1);
  m.lblArray(Lbl::TickSpaces).text = NumStr(m.win.axes.TickSpaces, 1, 0) + " spaces";
}

void ShowWindowRanges(Model& m) {
  m.lblArray(Lbl::x).text = " x: " + NumStr(m.p.x, 14, 8);
  m.lblArray(Lbl::X).text = "X: " + NumStr(m.p.X, 14, 8);
  m.lblArray(Lbl::y).text = " y: " + NumStr(m.p.y, 14, 8);
  m.lblArray(Lbl::Y).text = "Y: " + NumStr(m.p.Y, 14, 8);
}

void cmdPlotAxes_Click(Model& m, Host& host) {
  DrawBetweenOverlays(m, host, [&] {
    AxesAndGrid(m, host);
    host.GetCanvas(CanvasId::Main).SetCurrentXY(0, 0);
  });
}

void cmdMoreTicks_Click(Model& m) {
  if (m.win.axes.TickSpaces < 20) m.win.axes.TickSpaces += 1;
  ShowTickSpacing(m);
}

void cmdFewerTicks_Click(Model& m) {
  if (m.win.axes.TickSpaces > 1) m.win.axes.TickSpaces -= 1;
  ShowTickSpacing(m);
}

void cmdTryThisSpacing_Click(Model& m, Host& host) {
  m.p.yTICK = (m.p.Y - m.p.y) / m.win.axes.TickSpaces;
  m.p.xTICK = (m.p.X - m.p.x) / m.win.axes.TickSpaces;
  StoreTicks(m);
  ShowTickSpacing(m);
  ClearItAll(m, host, 1);
}

}  // namespace kx
