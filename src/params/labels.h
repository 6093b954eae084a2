// The status labels that show the parameters, one refresher per group of letters.
#pragma once

namespace kx {

struct Model;

void ShowFunctionLabels(Model& m);      // the current function, N, H, A..E
void ShowOrbitDiagramLabels(Model& m);  // d, h, z, H
void ShowWindowSizeLabels(Model& m);    // W, %, altP, F
void ShowBifurcationLabels(Model& m);   // N, T, H, V
void ShowMJLabels(Model& m);            // M, G, j, J, the anchor point and its cycle length
void ShowSeedLabels(Model& m);          // S, beside it and as the orbit page's seed choice
void ShowAllLabels(Model& m);           // every group, the window and the tick spacing

}  // namespace kx
