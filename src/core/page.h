// The control pages of the main window by name, and the page state. The numbers are the page
// buttons' indexes; number 4 has no page. The page table (frames, captions, menu items) is in
// params/pages.h.
#pragma once

namespace kx {

enum Page : int {
  kFunctionsPage = 0,     // functions and constants
  kWindowPage = 1,        // window ranges and axes
  kBifurcationPage = 2,   // bifurcation diagram
  kOrbitDiagramPage = 3,  // orbit diagram
  kLorenz1Page = 5,       // Lorenz equations (1)
  kLorenz2Page = 6,       // Lorenz (2)
  kNumberLinePage = 7,    // number line
  kMandelbrotPage = 8,    // Mandelbrot and Julia sets
  kOptionsPage = 9,       // options
  kPlotOrbitsPage = 10,   // compute and plot orbits
  kFindPage = 11,         // find good stuff
  kMandelbrot2Page = 12,  // Mandelbrot and Julia sets (2)
  kNoPage = -1,           // a letter whose key leaves the page as it is
};

// Which page is shown and what the page switch left behind.
struct PageState {
  int CurrentPage = 2;           // the control page shown
  bool ForcePageSwitch = false;  // a page button switches even without "Auto Switch"
  bool LinePageFlag = false;     // a diagram page was shown last (not a plane page)
  bool PlanePageFlag = false;    // a Mandelbrot or Julia page is shown
  bool PlaneMouseFlag = false;   // the box keeps its shape for the complex plane
  bool PageChangedFlag = false;
  bool NumberLineActive = false;  // number-line mode, with the window it saved
  double NumberLineEdges[4] = {0, 0, 0, 0};
};

}  // namespace kx
