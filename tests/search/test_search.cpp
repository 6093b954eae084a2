// The searches against periodic points and bifurcation values known from the mathematics of
// x*x + C and C*x*(1 - x), their failure paths, the P-curve slope and the Q-curve table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "core/plot_protocol.h"
#include "core/text_output.h"
#include "core/user_fn.h"
#include "params/commands.h"
#include "search/bifurcation_search.h"
#include "search/find_commands.h"
#include "search/periodic_point.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

class Search : public test::Started {
 protected:
  void SetUp() override {
    m.ctl("txtStatBox").text.clear();
    m.ctl("chkVerbose").value = 0;
    Window(-2.25, 0.375, -2.2, 2.2, 0.5, 0.5);
  }
  void Map(int bif) { m.map.BIF = static_cast<std::int16_t>(bif); }
  void UserMap(const char* text) {
    m.fn.slot[1].FnText = text;
    ASSERT_TRUE(ParseFn(m, host));
    m.map.BIF = 5;
  }
  void Box(double left, double right, double bottom, double top) {
    m.win.box.BoxLeft = left, m.win.box.BoxRight = right;
    m.win.box.BoxBottom = bottom, m.win.box.BoxTop = top;
  }
  const std::string& Stats() { return m.ctl("txtStatBox").text; }
  bool InStats(const std::string& s) { return Stats().find(s) != std::string::npos; }
  // The first line of the statistics box: the newest text.
  std::string TopLine() { return Stats().substr(0, Stats().find("\r\n")); }
};

const double kSqrt5 = std::sqrt(5.0);

// Points known in closed form, each found to the resolution of the bisection.
TEST_F(Search, PeriodicPointsKnownInClosedForm) {
  struct Case {
    int bif, N;
    double C, lo, hi, expected;
    const char* top;  // the newest line of the report
  };
  const Case cases[] = {
      // the first midpoint -1 lies on the period-2 orbit {0, -1}
      {0, 2, -1, -2, 0, -1, "Point of period 2 exists"},
      {0, 1, -1, -2, 0, (1 - kSqrt5) / 2, "Resolution Reached; Search Stops"},
      // x*x - 2: period-2 orbit x*x + x - 1 = 0
      {0, 2, -2, 0.3, 0.9, (kSqrt5 - 1) / 2, "Resolution Reached; Search Stops"},
      // C*x*(1-x): period 2 at (C + 1 +- sqrt((C + 1)(C - 3))) / (2C); at C = 3.5: 6/7 and 3/7
      {1, 2, 3.5, 0.8, 0.95, 6.0 / 7, "Resolution Reached; Search Stops"},
      {1, 2, 3.5, 0.3, 0.5, 3.0 / 7, "Resolution Reached; Search Stops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Map(c.bif);
    m.p.N = c.N;
    m.p.C = 0.123;
    m.ctl("txtStatBox").text.clear();
    const PeriodicPoint r = FindPeriodicPoint(m, host, c.lo, c.hi, c.C);
    EXPECT_TRUE(r.found);
    EXPECT_NEAR(r.point, c.expected, 2e-12);
    EXPECT_EQ(TopLine(), c.top);
    EXPECT_EQ(m.p.C, 0.123);  // C restored
    EXPECT_TRUE(host.messages.empty());
  }
}

TEST_F(Search, AnExactHitReportsTheOrbitPoint) {
  m.p.N = 2;
  FindPeriodicPoint(m, host, -2, 0, -1);
  const std::string expected = std::string("Point of period 2 exists\r\n") + "right at " +
                               NumStr(-1, 20, 15) + "\r\n for C = " + NumStr(-1, 20, 15) +
                               "\r\n\r\nSEARCH begins:  \r\nC:      " + NumStr(-1, 15, 12) +
                               "\r\nHiX:    " + NumStr(0, 15, 12) + "\r\n iter'd " +
                               NumStr(0, 15, 12) + "\r\nMidX:   ";  // g = 0 at both: no marks
  EXPECT_EQ(Stats().substr(0, expected.size()), expected);
}

TEST_F(Search, PeriodicPointFailures) {
  struct Case {
    const char* fn;  // a user map, or "" for x*x + C
    int N;
    double C, lo, hi;
    const char* message;  // in frmMyMsgBox, or "" for none
    const char* top;      // the newest statistics line, or "" for none
  };
  const Case cases[] = {
      {"", 1, 0, 0, 1e30, " Initial error in finding iterates ", ""},
      // the pole at 0.5 is reached by the second midpoint
      {"X 1 X 0.5 - / +", 1, 0, -1, 1, "error in finding iterates: ", ""},
      {"", 1, -1, 0.5, 1.5, "", "Can't find a point of period 1; Search Stops"},
      // both fixed points inside, but g > 0 at Lo, Mid and Hi
      {"", 1, -1, -3, 1.7, "", "Can't find a point of period 1; Search Stops"},
      // the fixed point exactly at Hi is never the answer
      {"", 1, 2, -1, 1, "", "Can't find a point of period 1; Search Stops"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lo);
    if (*c.fn)
      UserMap(c.fn);
    else
      Map(0);
    m.p.N = c.N;
    m.p.C = 0.5;
    host.messages.clear();
    m.ctl("txtStatBox").text.clear();
    const PeriodicPoint r = FindPeriodicPoint(m, host, c.lo, c.hi, c.C);
    EXPECT_FALSE(r.found);
    EXPECT_EQ(m.p.C, 0.5);
    if (*c.message)
      EXPECT_EQ(host.messages, std::vector<std::string>{c.message});
    else
      EXPECT_TRUE(host.messages.empty());
    if (*c.top) {
      EXPECT_EQ(TopLine(), c.top);
    }
  }
}

TEST_F(Search, TheBoxLeftEdgeIsSearchedFromTheFindPage) {
  m.p.N = 1;
  Box(-1, 0, -2, 0);
  m.ctl.focus = "txtStatBox";
  ASSERT_EQ(Dispatch(m, host, "cmdFind", {4}), CommandResult::Done);
  EXPECT_EQ(TopLine(), "Resolution Reached; Search Stops");
  std::istringstream second(Stats().substr(Stats().find("\r\n") + 2));
  std::string label;
  double point = 0;
  second >> label >> label >> label >> label >> label >> point;  // "Take periodic point to be"
  EXPECT_NEAR(point, (1 - kSqrt5) / 2, 1e-12);
  EXPECT_EQ(m.ctl.focus, "picMainDraw");
  EXPECT_GT(host.repaints, 30);  // the statistics box is shown after every step
  EXPECT_EQ(host.polls, 0);      // no events are served: nothing can change the model
}

// Two fixed points (1 +- sqrt(1 - 4C)) / 2 below C = 1/4, none above.
TEST_F(Search, CountsThePointsOfPrimePeriodOnASegment) {
  m.p.N = 1;
  const double C = 0.2, p1 = (1 - std::sqrt(1 - 4 * C)) / 2, p2 = (1 + std::sqrt(1 - 4 * C)) / 2;
  const PrimeCount two = CountPrimePeriodPoints(m, host, 8, C, 0, 1);
  EXPECT_EQ(two.count, 2);
  EXPECT_TRUE(two.first < p1 && p1 < two.first + 0.125);  // the pair around the lower point
  EXPECT_TRUE(two.second - 0.125 < p2 && p2 < two.second);
  EXPECT_EQ(CountPrimePeriodPoints(m, host, 8, 0.3, 0, 1).count, 0);
  m.p.N = 2;  // the fixed points have period 1, not prime period 2
  EXPECT_EQ(CountPrimePeriodPoints(m, host, 8, C, 0, 1).count, 0);
  EXPECT_EQ(m.p.N, 2);
  EXPECT_EQ(m.lblArray(Lbl::BifN).text, "N: 2");
}

// Bifurcation values known exactly, approached from the side where the points exist.
TEST_F(Search, BifurcationValuesKnownExactly) {
  struct Case {
    int N;
    double left, right, bottom, top, expected;
  };
  const Case cases[] = {
      {1, 0.2, 0.3, 0, 1, 0.25},              // saddle-node of the fixed points
      {3, -1.76, -1.74, -0.25, 0.15, -1.75},  // saddle-node of the period-3 window
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    m.p.N = c.N;
    host.messages.clear();
    m.ctl("txtStatBox").text.clear();
    Box(c.left, c.right, c.bottom, c.top);
    const BifurcationValue r = FindBifurcationValue(m, host);
    ASSERT_TRUE(r.found);
    EXPECT_LE(r.value, c.expected);
    EXPECT_GT(r.value, c.expected - 2e-12);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back().substr(0, 36), "Search Stopped: Resolution Reached. ");
    EXPECT_NE(Stats().find("** START Bif Search **"), std::string::npos);
    EXPECT_EQ(m.win.box.BoxLeft, c.left);  // the box stays
  }
}

// Period doubling of x*x + C at -3/4: near the triple point rounding makes the count see three
// points, so the bracket stops shrinking; it still holds -3/4 and is below 1e-8 wide.
TEST_F(Search, PeriodDoublingIsBracketedUntilTheCountFails) {
  m.p.N = 2;
  Box(-0.8, -0.7, -1, 0);
  FindBifurcationValue(m, host);
  EXPECT_EQ(host.messages.back(), "Stopping: Suspect resolution problem");
  std::istringstream top(Stats());
  std::string line;
  double left = 0, right = 0;
  while (std::getline(top, line) && (left == 0 || right == 0)) {
    if (line.rfind("C lft:", 0) == 0) left = std::stod(line.substr(6));
    if (line.rfind("C rgt:", 0) == 0) right = std::stod(line.substr(6));
  }
  EXPECT_LT(left, -0.75);
  EXPECT_LE(-0.75, right);
  EXPECT_LT(right - left, 1e-8);
  EXPECT_NE(Stats().find("too many PPoints"), std::string::npos);
}

TEST_F(Search, BifurcationSearchStops) {
  struct Case {
    const char* fn;
    int N;
    double left, right, bottom, top;
    const char* message;  // the last message
    const char* stats;    // a text of the statistics box
  };
  const Case cases[] = {
      // only the upper fixed point crosses the left edge
      {"", 1, 0, 0.3, 0.45, 1.45,
       "? Unable to find 2 or 3 points of prime period 1 in the cursor box!", ""},
      // defined only for C <= 0: no points at any trial right of 0
      {"X X * 0 C - SQRT 0 * +", 1, 0, 2000, -0.4, 1.6,
       "Search Stopped: Too many moves to the Left", "NO PPs: RightC <--"},
      // points at every trial left of 0
      {"X X * 0 C - SQRT 0 * +", 1, -2000, 0, -0.4, 1.6,
       "Search Stopped: Too many moves to the Right", "2PPs:NewX's; LeftC-->"},
      // x^3: three fixed points whatever C is: the bracket never moves
      {"X X * X *", 1, 0, 1, -1.4, 1.6, "Stopping: Suspect resolution problem", "too many PPoints"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    if (*c.fn)
      UserMap(c.fn);
    else
      Map(0);
    m.p.N = c.N;
    host.messages.clear();
    m.ctl("txtStatBox").text.clear();
    Box(c.left, c.right, c.bottom, c.top);
    FindBifurcationValue(m, host);
    ASSERT_FALSE(host.messages.empty());
    EXPECT_EQ(host.messages.back(), c.message);
    if (*c.stats) {
      EXPECT_NE(Stats().find(c.stats), std::string::npos);
    }
  }
  EXPECT_NE(Stats().find("Step #:    51"), std::string::npos);
  EXPECT_EQ(Stats().find("Step #:    52"), std::string::npos);
}

// STOP pressed while a trial is being counted ends the search there; the window was served.
TEST_F(Search, StopDuringACountEndsTheSearch) {
  m.p.N = 1;
  Box(0.2, 0.3, 0, 1);
  host.onPoll = [&](int poll) {
    if (poll == 12) cmdStopPlot_Click(m);  // the left edge takes 9 polls
  };
  const BifurcationValue r = FindBifurcationValue(m, host);
  EXPECT_EQ(r.value, 0);
  EXPECT_NE(Stats().find("Step #:    1"), std::string::npos);
  EXPECT_EQ(Stats().find("Step #:    2"), std::string::npos);
  EXPECT_TRUE(host.messages.empty());
  EXPECT_FALSE(host.plotting);
  EXPECT_TRUE(m.ctl("frmMainForm").enabled);
}

// Verbose: the blue mid-line, the question with its whole text, and the answers ending it.
TEST_F(Search, VerboseStepsAskBeforeGoingOn) {
  UserMap("X X * X *");
  m.p.N = 1;
  m.ctl("chkVerbose").value = 1;
  Box(0, 1, -1.4, 1.6);
  host.answers = {true, false, false, false};  // go on, no zoom; stop, no zoom
  FindBifurcationValue(m, host);
  ASSERT_EQ(host.questions.size(), 4u);
  EXPECT_EQ(host.questions[0],
            "?? Found  3 periodic points...something's WRONG\r\nBlue Line at MID = " +
                NumStr(0.5, 18, 15) + "\r\nsuccessive moves to the right :  0\r\n" +
                "successive moves to the left  :  0\r\nLEFT:  " + NumStr(0, 18, 15) +
                "\r\nRIGHT: " + NumStr(1, 18, 15) + "\r\n\r\nKeep Going?");
  EXPECT_EQ(host.questions[1], "Zoom In?");
  EXPECT_EQ(host.messages,
            (std::vector<std::string>{"Ready to Search Blue MIDline for periodic points...",
                                      "Ready to Search Blue MIDline for periodic points..."}));
  EXPECT_FALSE(host.main.Calls("Line").empty());
  EXPECT_FALSE(host.main.Calls("Rect").empty());
  // The red ticks of the count are drawn in mask mode.
  int ticks = 0;
  for (const std::string& line : host.main.Calls("Line")) {
    if (line.find("#ff0000") == std::string::npos) continue;
    ++ticks;
    EXPECT_NE(line.find(" mask "), std::string::npos) << line;
  }
  EXPECT_GT(ticks, 0);
}

// A one-point trial pushes the next trial two thirds of the way to C right.
TEST_F(Search, OnePointPushesTheNextTrialRight) {
  UserMap("X X * C X * -");  // fixed points 0 and 1 + C: the second leaves the segment
  m.p.N = 1;
  m.ctl("chkVerbose").value = 1;
  Box(0, 2, -0.4, 1.6);
  host.answers = {true, false, false, false};
  FindBifurcationValue(m, host);
  ASSERT_EQ(host.questions.size(), 4u);
  const std::string push = "Only found ONE point of PRIME period N! Push Back tothe RIGHT";
  EXPECT_EQ(host.questions[0].substr(0, push.size()), push);
  EXPECT_NE(host.questions[0].find("Blue Line at MID = " + NumStr(1, 18, 15)), std::string::npos);
  EXPECT_NE(host.questions[2].find("Blue Line at MID = " + NumStr((2 * 2 + 1) / 3.0, 18, 15)),
            std::string::npos);
  EXPECT_NE(host.questions[2].find("LEFT:  " + NumStr(0, 18, 15) + "\r\n"), std::string::npos);
  EXPECT_NE(Stats().find("?1PP!?:RightC ->"), std::string::npos);
}

TEST_F(Search, PCurveSlopeIsTheChordSlope) {
  m.p.N = 1;
  Box(-0.5, -0.25, -1, 0);
  cmdFind_Click(m, host, 1);
  // the fixed point (1 - sqrt(1 - 4C)) / 2 at C = -1/2 and C = -1/4
  const double L = (1 - std::sqrt(3.0)) / 2, R = (1 - std::sqrt(2.0)) / 2;
  const std::string top = Stats().substr(0, Stats().find("\r\n  LHS"));
  ASSERT_EQ(top.substr(0, 13), "avg slope is ");
  EXPECT_NEAR(std::stod(top.substr(13)), 2 * (std::sqrt(3.0) - std::sqrt(2.0)), 1e-11);
  EXPECT_NEAR(std::stod(top.substr(13)), 0.635674, 1e-6);
  const auto after = [&](const std::string& label) {
    return std::stod(Stats().substr(Stats().find(label) + label.size()));
  };
  EXPECT_NEAR(after("  LHS periodic point "), L, 1e-11);
  EXPECT_NEAR(after("  RHS periodic point "), R, 1e-11);
  EXPECT_TRUE(host.messages.empty());

  Box(-0.5, 0.5, -1, 0);  // no fixed point at C = 1/2
  cmdFind_Click(m, host, 1);
  EXPECT_EQ(host.messages, std::vector<std::string>{
                               "wrong numbers of periodic points pass through the left and/or "
                               "right sides of the BOX"});
}

TEST_F(Search, ExplanationsOfTheOtherSlopes) {
  cmdFind_Click(m, host, 2);
  cmdFind_Click(m, host, 3);
  ASSERT_EQ(host.messages.size(), 2u);
  EXPECT_EQ(host.messages[0],
            "The slope of a Q-curve is given in the stats box when the Q-curve is drawn from the "
            "\"Orbit Diagram\" Control Page(orb D).  Set d=1.  Press \"Full Screen\" for the "
            "slope across the whole screen, or \"Box Only\" to get the slope just between the "
            "left and right edges of the Cursor Box");
  EXPECT_EQ(host.messages[1],
            "The slope of f^N is given in the stats box when the function is drawn from the "
            "\"Functions\" Control Page (fns). Press \"Full Screen\" for the slope across the "
            "whole screen, or \"Box Only\" to get the slope just between the left and right "
            "edges of the Cursor Box");
}

// At C = -1 the critical orbit is 0, -1, 0, -1, ...; dQ_k/dC = 2 Q_{k-1} dQ_{k-1}/dC + 1.
TEST_F(Search, QInfoTableAtCMinusOne) {
  m.ctl("txtOutput").text = "old";
  Dispatch(m, host, "cmdGetQInfo", {});
  std::istringstream in(m.ctl("txtOutput").text);
  double dQ = 0;
  for (int k = 1; k <= 16; ++k) {
    SCOPED_TRACE(k);
    const double Q = k % 2 ? -1 : 0;
    dQ = 2 * (k % 2 ? 0 : -1) * dQ + 1;
    int index = 0;
    double q = 9, numeric = 9, exact = 9;
    in >> index >> q >> numeric >> exact;
    EXPECT_EQ(index, k);
    EXPECT_EQ(q, Q);
    EXPECT_EQ(exact, dQ);
    EXPECT_EQ(exact, k % 2 ? 1 : -1);
    EXPECT_NEAR(numeric, dQ, 1e-6);
  }
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 20), "\r\n1   " + NumStr(-1, 14, 11));
  EXPECT_EQ(m.ctl("txtOutput").text.find("old"), std::string::npos);
}

TEST_F(Search, ArcSine) {
  const double pi = std::acos(-1.0);
  struct Case {
    double x, expected;
  };
  for (const Case c : {Case{0, 0}, Case{0.5, pi / 6}, Case{-0.5, -pi / 6},
                       Case{std::sqrt(0.5), pi / 4}, Case{1, 0}, Case{-2, 0}})
    EXPECT_NEAR(ArcSine(c.x), c.expected, 1e-15) << c.x;
}

TEST_F(Search, ReferenceLinesOnlyInsideTheWindow) {
  Window(-2, 2, -1, 1, 0.5, 0.5);
  struct Case {
    const char* command;
    double C, S;
    bool drawn;
  };
  const Case cases[] = {{"cmdShowC", 0, 0, true},   {"cmdShowC", 2, 0, false},
                        {"cmdShowC", -3, 0, false}, {"cmdShowS", 0, 0.5, true},
                        {"cmdShowS", 0, 1, false},  {"cmdShowS", 0, -1.5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    host.main.calls.clear();
    m.p.C = c.C, m.p.S = c.S;
    m.ctl.focus = "txtStatBox";
    Dispatch(m, host, c.command, {});
    EXPECT_EQ(m.ctl.focus, "picMainDraw");
    const auto lines = host.main.Calls("Line");
    ASSERT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("#ffff00") != std::string::npos; }) == 1,
              c.drawn);
  }
}

TEST_F(Search, SpecialDrawsFiveCurves) {
  host.main.calls.clear();
  Dispatch(m, host, "cmdSpecial", {});
  const auto dots = host.main.Calls("Dot ");
  const long perCurve = long(std::floor(20 / m.win.scale.xincr)) + 1;
  EXPECT_NEAR(double(dots.size()), 5.0 * perCurve, 5);
  EXPECT_EQ(m.ctl.focus, "picMainDraw");
}

}  // namespace
}  // namespace kx
