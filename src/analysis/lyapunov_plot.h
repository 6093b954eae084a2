// lambda(C) across the window: the curve, the line lambda = 0, the statistics, the table for
// export; and the colours the orbit diagram gives its columns by the sign of lambda.
#pragma once

#include <string>
#include <vector>

#include "core/colors.h"

namespace kx {

struct Model;
class Host;

inline constexpr Rgb kLyapunovCurveColor = RGB(255, 140, 0);
inline constexpr Rgb kLyapunovZeroColor = RGB(128, 128, 128);
inline constexpr double kNeutralLyapunov = 0.01;  // |lambda| up to this colours a column grey

// The colour chkColorByLyapunov gives a column: blue where lambda < 0, red where lambda > 0,
// grey where |lambda| <= 0.01; fallback where there is no lambda (NaN).
Rgb LyapunovColor(double lambda, Rgb fallback);

// The statistics of a curve: the range of lambda, the columns where it is -infinity, and every
// pair of neighbouring columns between which it changes sign. C and lambda run in parallel;
// NaN marks a column without a value, and breaks no pair. One text, lines joined by CR LF.
std::string LyapunovReport(const std::vector<double>& C, const std::vector<double>& lambda);

// Where lambda changes sign: the pairs (C[i], C[j]) of neighbouring columns with a value,
// lambda < 0 on one side and >= 0 on the other.
std::vector<std::pair<double, double>> LyapunovSignChanges(const std::vector<double>& C,
                                                           const std::vector<double>& lambda);

// Draws lambda against C for every column of the window (step H * xincr), on the plot engine.
// Unless stopped, writes the report to the statistics box and keeps C,lambda for export.
void PlotLyapunov(Model& m, Host& host);
void cmdLyapunov_Click(Model& m, Host& host);

}  // namespace kx
