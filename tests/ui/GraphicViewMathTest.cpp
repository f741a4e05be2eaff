#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "geometry/BoundingBox2D.h"
#include "graphics/DeviceCoordinateSystem.h"
#include "ui/GraphicViewMath.h"

namespace {

constexpr double kMargin = 0.05;

TEST(GraphicViewMath, FitScaleFillsTheTighterAxisWithTheMargins) {
  const struct {
    double clientW, clientH, w, h, scale;
  } cases[] = {
      // 100 x 50 with 5 % on each side is 110 x 55: 600 / 110 across, 300 / 55 down.
      {600, 300, 100, 50, 600.0 / 110.0},
      {600, 600, 100, 50, 600.0 / 110.0},
      {600, 300, 50, 100, 300.0 / 110.0},
      // Enormous extents stop at the smallest scale.
      {600, 300, 1e12, 1e12, 0.00001},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    EXPECT_NEAR(fitScale(c.clientW, c.clientH, c.w, c.h, kMargin, kMargin), c.scale, 1e-12 * c.scale);
  }
  // A point has no size, so there is no scale to fit.
  EXPECT_FALSE(std::isfinite(fitScale(600, 300, 0, 0, kMargin, kMargin)));
}

TEST(GraphicViewMath, TheCanvasIsTheExtentsWithMarginsInWholePixels) {
  DeviceCoordinateSystem system;
  system.setScale(2.0);
  BoundingBox2D extents;
  extents.extend(Point2D(10.0, 20.0));
  extents.extend(Point2D(110.0, 70.0));
  const CanvasExtent canvas = canvasExtentOf(extents, system, kMargin, kMargin);
  // (100 + 2 * 5) * 2 and (50 + 2 * 2.5) * 2.
  EXPECT_EQ(canvas.width, 220.0);
  EXPECT_EQ(canvas.height, 110.0);
  EXPECT_EQ(canvas.centre, Point2D(60.0, 45.0));

  const CanvasExtent none = canvasExtentOf(BoundingBox2D(), system, kMargin, kMargin);
  EXPECT_EQ(none.width, 0.0);
  EXPECT_EQ(none.height, 0.0);
  EXPECT_EQ(none.corner, Point2D(0.0, 0.0));
}

TEST(GraphicViewMath, CanvasLengthsSaturateAndTheRangeIsStrict) {
  EXPECT_EQ(canvasLength(1145.9), 1145);
  EXPECT_EQ(canvasLength(1e300), INT_MAX);
  EXPECT_EQ(canvasLength(std::nan("")), INT_MAX);
  EXPECT_TRUE(isCanvasSizeAllowed(21, 21, 20, 1000));
  EXPECT_FALSE(isCanvasSizeAllowed(20, 500, 20, 1000));
  EXPECT_FALSE(isCanvasSizeAllowed(500, 1000, 20, 1000));
}

TEST(GraphicViewMath, AZoomWindowFillsTheClientOnItsTighterAxis) {
  // A 100 x 50 band in a 600 x 300 client: 6 across, 6 down; a 100 x 100 band: 3 down.
  EXPECT_EQ(zoomWindowFactor(600, 300, 10, 10, 110, 60), 6.0);
  EXPECT_EQ(zoomWindowFactor(600, 300, 110, 110, 10, 10), 3.0);
}

TEST(GraphicViewMath, CentringPutsTheWorldPointInTheMiddleOfTheClient) {
  DeviceCoordinateSystem system;
  system.setScale(2.0);
  const Point2D world(50.0, -25.0);
  const Point2D scroll = scrollCentring(world, system, 600, 300);
  const Point2D device = system.toDevice(world);
  EXPECT_EQ(scroll.getX() + 300, std::round(device.getX()));
  EXPECT_EQ(scroll.getY() + 150, std::round(device.getY()));

  // A canvas centred on a point has that point at its device middle.
  system.setWorldOrigin(centredWorldOrigin(400, 200, world, system));
  const Point2D middle = system.toDevice(world);
  EXPECT_NEAR(middle.getX(), 200.0, 1e-9);
  EXPECT_NEAR(middle.getY(), 100.0, 1e-9);
}

}  // namespace
