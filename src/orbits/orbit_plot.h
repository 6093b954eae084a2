// Orbits of a seed, step by step: cobwebs and phase portraits on a graph of f, dots and arcs
// on an orbit or bifurcation diagram. Every iterate goes to the statistics box.
#pragma once

namespace kx {

struct Model;
class Host;

// 0 "Start"/"Next": one step; 1 "Reset": the next step starts a new orbit; 2 "Auto": ten steps.
void cmdStartOrbit_Click(Model& m, Host& host, int index);
// One step on a graph of f (styles 0 and 1) or on a diagram (styles 2 and 3).
void OrbitStepGraph(Model& m, Host& host, bool first);
void OrbitStepDiagram(Model& m, Host& host, bool first);
// The orbit followed so far drawn again from its seed, as many steps as it has taken, each
// step's (k, x, f(x)) going to the host's rows.
void ReplayOrbit(Model& m, Host& host);
// What showing a page does to the orbit: the next step starts afresh, arcs of aspect 1.
void OrbitRestart(Model& m);

void optOrbitOption_Click(Model& m, Host& host, int index);
void optWhichC_Click(Model& m, Host& host, int index);
void optOrbitPlotStyle_Click(Model& m, int index);

}  // namespace kx
