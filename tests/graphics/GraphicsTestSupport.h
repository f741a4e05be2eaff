#pragma once

#include <gtest/gtest.h>

#include "geometry/Point2D.h"
#include "graphics/Color.h"
#include "graphics/GraphicElement.h"
#include "graphics/GraphicPoint.h"

// Puts the process-wide graphics state (colour scale, selection style, marker size) back to
// its start-up values around every test, so no test depends on another's settings.
class GraphicsStateTest : public ::testing::Test {
 protected:
  void SetUp() override { resetAll(); }
  void TearDown() override { resetAll(); }

  static void resetAll() {
    Color::resetScale();
    GraphicElement::selectionStyle.reset();
    GraphicPoint::resetMarkerSize();
  }
};

inline void expectNear(const Point2D& actual, double x, double y, double tolerance = 1e-9) {
  EXPECT_NEAR(actual.getX(), x, tolerance);
  EXPECT_NEAR(actual.getY(), y, tolerance);
}
