/*
 * Checks the mapping between world coordinates, whose y axis points up, and device coordinates,
 * whose y axis points down. Scales and origins are set on a system and then used by toDevice and
 * toWorld, which must undo each other. Scale and zoom changes take effect per axis, and only for
 * positive values. The static corner functions convert between device points and points measured
 * inwards from a chosen window corner, without using any system's scales.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/DeviceCoordinateSystem.h"

namespace {

void expectPoint(const Point2D& actual, double x, double y) {
  EXPECT_DOUBLE_EQ(actual.getX(), x);
  EXPECT_DOUBLE_EQ(actual.getY(), y);
}

TEST(DeviceCoordinateSystemTest, NewSystemFlipsY) {
  const DeviceCoordinateSystem dcs;
  expectPoint(dcs.toDevice(Point2D(3, 4)), 3, -4);
  expectPoint(dcs.toWorld(Point2D(3, -4)), 3, 4);
}

TEST(DeviceCoordinateSystemTest, ScalesAndOriginsRoundTrip) {
  DeviceCoordinateSystem dcs;
  dcs.setScale(2);
  dcs.setWorldOrigin(Point2D(10, 20));
  // x is (15 - 10)·2 = 10, and y is -(18 - 20)·2 = 4 because of the flip.
  expectPoint(dcs.toDevice(Point2D(15, 18)), 10, 4);
  expectPoint(dcs.toWorld(Point2D(10, 4)), 15, 18);

  dcs.setScales(4, 0.5);
  dcs.setDeviceOrigin(Point2D(100, 200));
  // The device origin is added after scaling: (11 - 10)·4 + 100 = 104 and 200 - (22 - 20)·0.5 =
  // 199.
  expectPoint(dcs.toDevice(Point2D(11, 22)), 104, 199);
  expectPoint(dcs.toWorld(Point2D(104, 199)), 11, 22);
}

TEST(DeviceCoordinateSystemTest, NonPositiveScalesAreIgnoredPerAxis) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double sx, sy;
    double expectX, expectY;
  } cases[] = {
      {0, 0, 2, 3}, {-1, -1, 2, 3}, {3, -1, 3, 3}, {-1, 5, 2, 5}, {nan, nan, 2, 3}, {7, 8, 7, 8},
  };
  for (const auto& c : cases) {
    DeviceCoordinateSystem dcs;
    // Gives both axes a known scale, so a refused value shows up as 2 or 3 left in place. NaN is
    // refused as well, since it is not greater than zero.
    dcs.setScales(2, 3);
    dcs.setScales(c.sx, c.sy);
    EXPECT_EQ(dcs.getXScale(), c.expectX) << c.sx << ", " << c.sy;
    EXPECT_EQ(dcs.getYScale(), c.expectY) << c.sx << ", " << c.sy;
  }
}

TEST(DeviceCoordinateSystemTest, ZoomMultipliesEachPositiveAxis) {
  const struct {
    double fx, fy;
    double expectX, expectY;
  } cases[] = {
      {1.25, 1.25, 5, 5}, {0, 0, 4, 4}, {2, 0, 8, 4}, {-1, 0.5, 4, 2}, {-2, -2, 4, 4},
  };
  for (const auto& c : cases) {
    DeviceCoordinateSystem dcs;
    dcs.setScale(4);
    // Factors multiply the scale of 4; a factor of zero or less leaves its axis alone, so (-1,
    // 0.5) gives 4 and 2.
    dcs.zoomBy(c.fx, c.fy);
    EXPECT_EQ(dcs.getXScale(), c.expectX) << c.fx << ", " << c.fy;
    EXPECT_EQ(dcs.getYScale(), c.expectY) << c.fx << ", " << c.fy;
  }
  DeviceCoordinateSystem one;
  one.setScale(4);
  one.zoomBy(1.25);
  EXPECT_EQ(one.getXScale(), 5);
  EXPECT_EQ(one.getYScale(), 5);
}

TEST(DeviceCoordinateSystemTest, EqualityIsExact) {
  DeviceCoordinateSystem a;
  a.setScales(3, 2);
  a.setWorldOrigin(Point2D(1, 2));
  a.setDeviceOrigin(Point2D(5, 6));
  DeviceCoordinateSystem b = a;
  EXPECT_TRUE(a == b);
  // nextafter moves the value by the smallest possible step, so any tolerance in the comparison
  // would make this check fail.
  b.setWorldOrigin(Point2D(1, std::nextafter(2.0, 3.0)));
  EXPECT_FALSE(a == b);
  b = a;
  b.setDeviceOrigin(Point2D(std::nextafter(5.0, 0.0), 6));
  EXPECT_FALSE(a == b);
  b = a;
  b.setXScale(3.0000001);
  EXPECT_FALSE(a == b);
}

TEST(DeviceCoordinateSystemTest, WindowCornersMapBothWays) {
  // Client 400 x 300, scrolled by (50, 20).
  const Point2D scroll(50, 20);
  // Corners 1 to 4 add the scroll offset, and the right and bottom ones also measure back from the
  // client size: 400 + 50 - 10 = 440. Other codes pass the point through, without scroll.
  const struct {
    int corner;
    double dx, dy;
  } cases[] = {
      {1, 10 + 50, 10 + 20},        // top-left: right and down
      {2, 400 + 50 - 10, 10 + 20},  // top-right: left and down
      {3, 10 + 50, 300 + 20 - 10},  // bottom-left: right and up
      {4, 400 + 50 - 10, 300 + 20 - 10},
      {0, 10, 10},  // already a device point
      {7, 10, 10},
      {-1, 10, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.corner);
    const Point2D device =
        DeviceCoordinateSystem::screenToDevice(Point2D(10, 10), c.corner, scroll, 400, 300);
    expectPoint(device, c.dx, c.dy);
    expectPoint(DeviceCoordinateSystem::deviceToScreen(device, c.corner, scroll, 400, 300), 10, 10);
  }
}

TEST(DeviceCoordinateSystemTest, CornerFourExample) {
  // The origin of corner 4 is the client size plus the scroll, (450, 300). Going 10 inwards on
  // both axes gives (440, 290).
  const Point2D origin = DeviceCoordinateSystem::cornerOrigin(4, Point2D(50, 0), 400, 300);
  expectPoint(DeviceCoordinateSystem::cornerToDevice(Point2D(10, 10), origin, 4), 440, 290);
  expectPoint(DeviceCoordinateSystem::deviceToCorner(Point2D(440, 290), origin, 4), 10, 10);
}

}  // namespace
