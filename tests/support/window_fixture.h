// A started program on a scripted host: the model after Form_Load.
#pragma once

#include <gtest/gtest.h>

#include "core/model.h"
#include "params/startup.h"
#include "support/scripted_host.h"

namespace kx::test {

class Started : public ::testing::Test {
 protected:
  Started() { Form_Load(m, host); }
  // A name the window does not have is a fault wherever the engine asks for it.
  void TearDown() override { EXPECT_EQ(m.ctl.refused, std::vector<std::string>{}); }

  // Sets the window edges and tick spacings as a typed value would, then rescales.
  void Window(double x, double X, double y, double Y, double xTick, double yTick);

  Model m;
  ScriptedHost host;
};

}  // namespace kx::test
