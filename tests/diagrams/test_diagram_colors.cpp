/*
 * Checks the colour selection form on a started window. It covers the default swatches and
 * background, and how a black background turns a black swatch white and back again. It also covers
 * the grey shade, which moves in steps of 10 and stops at 10 and 250, and the Colors button, which
 * opens the form only on certain pages.
 */
#include <gtest/gtest.h>

#include "diagrams/diagram_colors.h"
#include "params/commands.h"
#include "support/window_fixture.h"

namespace kx {
namespace {

using Colors = test::Started;

TEST_F(Colors, StartUpChoices) {
  EXPECT_EQ(m.colors.LM1Color, RGB(0, 0, 255));
  EXPECT_EQ(m.colors.M1to0Color, RGB(128, 128, 255));
  EXPECT_EQ(m.colors.ZeroToP1Color, RGB(255, 255, 0));
  EXPECT_EQ(m.colors.GP1Color, RGB(255, 0, 0));
  EXPECT_EQ(m.colors.ODColor, RGB(255, 0, 0));
  EXPECT_EQ(m.pic.BackColor, RGB(255, 255, 255));
  EXPECT_EQ(m.ctl("frmSelectColors.lblShade").text, "Grey Value: 130");
  EXPECT_EQ(m.ctl("frmSelectColors.optODColor", 6).backColor, long(RGB(180, 180, 180)));
}

TEST_F(Colors, BackgroundKeepsColoursVisible) {
  Click(m, host, "frmSelectColors.optLM1color", 0);  // black
  EXPECT_EQ(m.ctl("txtOutput").text.substr(0, 14), "COLOR!! < -1\r\n");
  // Index 0 sets the picture background to black, so any swatch matching it is switched to white
  // to stay visible.
  optBackground_Click(m, host, 0);
  EXPECT_EQ(m.pic.BackColor, 0u);
  EXPECT_EQ(m.colors.LM1Color, RGB(255, 255, 255));  // black on black became white
  EXPECT_EQ(m.colors.GP1Color, RGB(255, 0, 0));
  optBackground_Click(m, host, 1);
  EXPECT_EQ(m.colors.LM1Color, RGB(0, 0, 0));  // exactly white: black again
  Click(m, host, "frmSelectColors.optODColor", 0);
  EXPECT_EQ(m.colors.ODColor, RGB(0, 0, 0));
}

TEST_F(Colors, GreyLevels) {
  Click(m, host, "frmSelectColors.optGP1Color", 6);  // the grey swatch
  EXPECT_EQ(m.colors.GP1Color, RGB(130, 130, 130));
  cmdShade_Click(m, 1);
  // Index 1 raises the grey level by 10 and recolours the swatch that uses grey at once.
  EXPECT_EQ(m.colors.GP1Color, RGB(140, 140, 140));  // at once
  EXPECT_EQ(m.colors.LM1Color, RGB(0, 0, 255));      // another swatch: only the swatch
  EXPECT_EQ(m.ctl("frmSelectColors.optLM1color", 6).backColor, long(RGB(140, 140, 140)));
  // Thirty steps of 10 from 140 would pass 250, so this shows the level stops there.
  for (int i = 0; i < 30; ++i) cmdShade_Click(m, 1);
  EXPECT_EQ(m.colors.greyA, 250);
  // Thirty steps down from 250 would pass zero; the level stops at 10.
  for (int i = 0; i < 30; ++i) cmdShade_Click(m, 0);
  EXPECT_EQ(m.colors.greyA, 10);
  EXPECT_EQ(m.ctl("frmSelectColors.lblShade").text, "Grey Value: 10");
  Click(m, host, "frmSelectColors.optODColor", 6);
  cmdShadeORB_Click(m, 1);
  EXPECT_EQ(m.colors.ODColor, RGB(190, 190, 190));
}

TEST_F(Colors, TheColorsButtonByPage) {
  // Page 9 is not one of the four pages listed in the message, so the form must not open.
  Click(m, host, "cmdPageChoice", 9);
  host.messages.clear();
  Click(m, host, "cmdShowSelectColors", -1);
  EXPECT_TRUE(host.forms.empty());
  EXPECT_EQ(host.messages,
            std::vector<std::string>{"To Select Colors: You need to be on one of these pages: "
                                     "Bifurcation, Orbit, Function, or Mandelbrot Set"});
  Click(m, host, "cmdPageChoice", 2);
  // While the form is shown, the hook picks a black background, so closing it must clear the
  // picture once in black.
  host.onForm = [&](const std::string&) { Click(m, host, "frmSelectColors.optBackground", 0); };
  host.main.calls.clear();
  Click(m, host, "cmdShowSelectColors", -1);
  EXPECT_EQ(host.forms, std::vector<std::string>{"frmSelectColors"});
  EXPECT_EQ(host.main.Calls("Cls").size(), 1u);  // the background changed: cleared
  EXPECT_EQ(host.main.Calls("Cls")[0].substr(0, 11), "Cls #000000");
}

}  // namespace
}  // namespace kx
