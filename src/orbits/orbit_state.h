// The orbit being followed step by step, and the settings of the function graph.
#pragma once

namespace kx {

struct OrbitState {
  bool OrbitFirstStep = true;         // the next step starts a new orbit
  bool OrbitStopped = false;          // the orbit blew up: no more steps until a reset
  int OrbitCount = 0;                 // index of the last iterate
  double OrbitPrevX = 0, OrbitX = 0;  // on a graph
  double OrbitDiagX = 0;              // on a diagram
  double LambdaSum = 0;               // sum of ln|f'| over the steps taken
  bool LambdaValid = true;            // every step so far had a slope
  float ArcAspect = 1.0f;             // vertical-to-horizontal ratio of the next arcs
  int OrbitPlotStyle = 3;             // 0 cobweb, 1 phase portrait, 2 dots, 3 dots with arcs
};

struct GraphSettings {
  double ExaggerationK = 0;
  int FnColorScheme = 0;  // 0 black, 1 orbit-diagram colour, 2 by N, 3 red
  int YXColorChoice = 1;  // 0 blue, 1 grey, 2 black, 3 orbit-diagram colour
  int LineYX = 1;         // 0 no diagonal, 1 pen DS, 2 pen GDS
};

}  // namespace kx
