#include "params/plane_orbits.h"

#include "core/model.h"

namespace kx {

// The plane orbits come with the Julia orbits; until then the gesture is reported, not lost.
void ShowPlaneOrbit(Model& m, Host&, double, double) {
  m.w.MissingFeature = "ShowPlaneOrbit";
}

void PlaneOrbitAtCursor(Model& m, Host&) {
  m.w.MissingFeature = "PlaneOrbitAtCursor";
}

}  // namespace kx
