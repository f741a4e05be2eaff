/*
 * Checks how lines, rectangles, circles, points and texts answer picking queries, report grips,
 * copy themselves and draw. Drawing goes through a device that only records the calls it receives,
 * so the tests can count and inspect them. A device is attached with setDevice; without one,
 * render does nothing, and a text has neither extent nor grips. Its coordinate system also
 * converts pixel sizes into world units, which is why changing its scale alters the grips of a
 * point and the box of a text. Clones must keep their settings and own their geometry.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GraphicsTestSupport.h"
#include "RecordingDevice.h"
#include "geometry/GeometryMath.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicText.h"

namespace {

// Each test gets a fresh recording device, so recorded calls and changes to its coordinate system
// do not carry over.
class GraphicElementKindsTest : public GraphicsStateTest {
 protected:
  RecordingDevice device;
};

void expectPoints(const std::vector<Point2D>& actual, const std::vector<Point2D>& expected,
                  double tolerance = 1e-9) {
  // A fatal check leaves only this helper, not the calling test, but it keeps the loop from
  // reading past the shorter list. Order matters in the comparison.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    expectNear(actual[i], expected[i].getX(), expected[i].getY(), tolerance);
  }
}

TEST_F(GraphicElementKindsTest, LineIsPickedByDistanceOnly) {
  GraphicLine line(Point2D(0, 0), Point2D(10, 0));
  // A line encloses no area, so even a point on it is not contained; picking has to go by
  // distance.
  EXPECT_FALSE(line.containsPoint(Point2D(5, 0)));
  EXPECT_DOUBLE_EQ(line.distanceTo(Point2D(5, 3)), 3);
  // Measured to the segment and not to its infinite extension: the nearest point to (15, 3) is the
  // end (10, 0), giving √(25 + 9).
  EXPECT_DOUBLE_EQ(line.distanceTo(Point2D(15, 3)), std::sqrt(34.0));
}

TEST_F(GraphicElementKindsTest, LineGripsAreItsEndsUntilDisabled) {
  GraphicLine line(Point2D(1, 2), Point2D(3, 4));
  expectPoints(line.getGripPoints(), {Point2D(1, 2), Point2D(3, 4)});
  line.setGripsEnabled(false);
  EXPECT_TRUE(line.getGripPoints().empty());
}

TEST_F(GraphicElementKindsTest, RectangleGripsAreCornersAndEdgeMidpoints) {
  GraphicRectangle rectangle(Point2D(0, 0), Point2D(4, 2));
  // Starts at the lower-left corner and goes counter-clockwise, alternating corners and edge
  // midpoints.
  expectPoints(rectangle.getGripPoints(), {Point2D(0, 0), Point2D(2, 0), Point2D(4, 0), Point2D(4, 1),
                                           Point2D(4, 2), Point2D(2, 2), Point2D(0, 2), Point2D(0, 1)});
  EXPECT_TRUE(rectangle.containsPoint(Point2D(4, 1)));
  EXPECT_FALSE(rectangle.containsPoint(Point2D(4.5, 1)));
  EXPECT_DOUBLE_EQ(rectangle.distanceTo(Point2D(6, 1)), 2);
}

TEST_F(GraphicElementKindsTest, CircleGripsAreAtTheFourQuarters) {
  GraphicCircle circle(2, Point2D(1, 1));
  expectPoints(circle.getGripPoints(), {Point2D(3, 1), Point2D(1, 3), Point2D(-1, 1), Point2D(1, -1)}, 1e-12);
  EXPECT_TRUE(circle.containsPoint(Point2D(3, 1)));
  EXPECT_DOUBLE_EQ(circle.distanceTo(Point2D(1, 1)), 2);
}

TEST_F(GraphicElementKindsTest, EachKindDrawsThroughItsOwnDeviceOperation) {
  GraphicLine line(Point2D(0, 0), Point2D(1, 1));
  GraphicRectangle rectangle(Point2D(0, 0), Point2D(1, 1));
  GraphicCircle circle(1, Point2D(0, 0));
  GraphicPoint point(Point2D(0, 0), 0);
  GraphicText text("t", Point2D(0, 0), 10, 4, 3, 0, 0);
  const struct {
    GraphicElement* element;
    const char* kind;
  } cases[] = {
      {&line, "line"}, {&rectangle, "rectangle"}, {&circle, "circle"}, {&point, "point"}, {&text, "text"}};
  const GraphicStyle style(Color::cyan, LineWeight::heavy, LineType::dashDot);
  for (const auto& c : cases) {
    c.element->render(style);  // no device yet: nothing happens
    c.element->setDevice(&device);
    // Drops anything recorded so far, so exactly one call must come from the render that follows.
    device.calls.clear();
    c.element->render(style);
    ASSERT_EQ(device.calls.size(), 1u) << c.kind;
    EXPECT_EQ(device.calls[0].kind, c.kind);
    // The device must receive the very element that was rendered, not a copy.
    EXPECT_EQ(device.calls[0].element, c.element);
    EXPECT_TRUE(device.calls[0].style == style) << c.kind;
  }
}

TEST_F(GraphicElementKindsTest, CloneKeepsKindGeometryAndOwnFields) {
  GraphicText text("label", Point2D(3, 4), 12, 1, 6, 2, 1);
  text.setOffset(Point2D(1, -1));
  text.setTransparent(false);
  text.setAngle(30);
  const auto copy = text.clone();
  const auto* copied = dynamic_cast<const GraphicText*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->getText(), "label");
  // A pointer copied member by member would still refer to the original's position and dangle once
  // that text is gone.
  EXPECT_EQ(copied->getGeometry(), &copied->getPosition()) << "the copy points at its own geometry";
  // The reference point is position plus offset: (3 + 1, 4 - 1).
  expectNear(copied->getReferencePoint(), 4, 3);
  EXPECT_TRUE(copied->getTextStyle() == text.getTextStyle());
  EXPECT_EQ(copied->getHorizontalAlignment(), 2);
  EXPECT_EQ(copied->getVerticalAlignment(), 1);
  EXPECT_FALSE(copied->isTransparent());

  GraphicPoint point(1, 2, 9);
  point.setGripsEnabled(false);
  const auto pointCopy = point.clone();
  EXPECT_EQ(static_cast<const GraphicPoint&>(*pointCopy).getMarker().getBits(), 9u);
  EXPECT_FALSE(pointCopy->areGripsEnabled());

  GraphicCircle circle(2, Point2D(1, 1));
  circle.setFlags(5);
  const auto circleCopy = circle.clone();
  // Moves only the copy; the original circle has to stay at (1, 1).
  circleCopy->translate(1, 0);
  EXPECT_EQ(circleCopy->getFlags().getBits(), 5u);
  expectNear(static_cast<const GraphicCircle&>(*circleCopy).getCircle().getCentre(), 2, 1);
  expectNear(circle.getCircle().getCentre(), 1, 1);
}

TEST_F(GraphicElementKindsTest, PointConstructorsKeepTheMarker) {
  EXPECT_EQ(GraphicPoint(1.5, 2.5, 33).getMarker().getBits(), 33u);
  const GraphicPoint point(Point2D(1.5, 2.5), 64);
  EXPECT_EQ(point.getMarker().getBits(), 64u);
  expectNear(point.getPosition(), 1.5, 2.5);
  EXPECT_FALSE(point.containsPoint(Point2D(1.5, 2.5)));
  EXPECT_DOUBLE_EQ(point.distanceTo(Point2D(4.5, 6.5)), 5);
}

TEST_F(GraphicElementKindsTest, PointGripsMarkAThirtyPixelSquare) {
  GraphicPoint screen(Point2D(100, 100), 0);
  EXPECT_TRUE(screen.getGripPoints().empty()) << "needs a device";
  screen.setDevice(&device);
  screen.setFlags(2);
  // Half of the thirty pixels on each side of 100 gives 85 and 115.
  expectPoints(screen.getGripPoints(),
               {Point2D(85, 85), Point2D(100, 85), Point2D(115, 85), Point2D(115, 100), Point2D(115, 115),
                Point2D(100, 115), Point2D(85, 115), Point2D(85, 100)});

  // A world point at scale 2: the square is 15 world units wide, whatever the mapping's origin.
  device.getCoordinateSystem().setScale(2);
  device.getCoordinateSystem().setWorldOrigin(Point2D(-40, 7));
  GraphicPoint world(Point2D(10, 20), 0);
  world.setDevice(&device);
  const auto grips = world.getGripPoints();
  ASSERT_EQ(grips.size(), 8u);
  // At scale 2 the half side of 15 pixels becomes 7.5 world units, so the first grip is at (10 -
  // 7.5, 20 - 7.5). The world origin drops out because only a size is converted, not a position.
  expectNear(grips[0], 2.5, 12.5);
  expectNear(grips[4], 17.5, 27.5);
}

TEST_F(GraphicElementKindsTest, PointMarkerCodesDrawTheirFigures) {
  // Each of the low seven bits adds its own figure, and they combine freely: 9 is 1 + 8, a circle
  // and two lines. 127 sets all seven and gives two circles, two rectangles and five lines, while
  // 128 lies outside them and adds nothing.
  const struct {
    unsigned code;
    int circles, rectangles, lines;
  } cases[] = {
      {0, 0, 0, 0},  {1, 1, 0, 0},  {2, 0, 1, 0}, {4, 1, 0, 0},   {8, 0, 0, 2},   {16, 0, 0, 2},
      {32, 0, 0, 1}, {64, 0, 1, 0}, {9, 1, 0, 2}, {128, 0, 0, 0}, {127, 2, 2, 5},
  };
  for (const auto& c : cases) {
    // A new recorder per row keeps the counts from adding up across codes.
    RecordingDevice recorder;
    GraphicPoint point(Point2D(1, 1), c.code);
    point.setDevice(&recorder);
    point.setFlags(6);
    point.setSelected(true);
    point.draw();
    EXPECT_EQ(recorder.count("point"), 1) << c.code;
    EXPECT_EQ(recorder.count("circle"), c.circles) << c.code;
    // Eight grips of the selected point are rectangles too.
    EXPECT_EQ(recorder.count("rectangle"), c.rectangles + 8) << c.code;
    EXPECT_EQ(recorder.count("line"), c.lines) << c.code;
  }
}

TEST_F(GraphicElementKindsTest, MarkerGeometryAroundTheDevicePosition) {
  // This size is static and so shared by all points; the coordinates expected below follow from
  // the value 3.
  GraphicPoint::markerSize = 3;
  const Point2D at(50, 40);
  const GraphicStyle style(Color::purple, LineWeight::thin, LineType::solid);
  const auto markers = GraphicPoint::makeMarkers(0x7F, at, style);
  // Seven bits give nine figures, because the plus and the cross take two lines each.
  ASSERT_EQ(markers.size(), 9u);
  for (const auto& marker : markers) {
    EXPECT_FALSE(marker->isWorld());
    EXPECT_EQ(marker->getAnchor(), 0);
    EXPECT_TRUE(marker->getStyle() == style);
  }
  const auto& outline = static_cast<const GraphicCircle&>(*markers[0]);
  EXPECT_DOUBLE_EQ(outline.getCircle().getRadius(), 3);
  EXPECT_FALSE(outline.isFilled());
  const auto& square = static_cast<const GraphicRectangle&>(*markers[1]);
  expectNear(square.getRectangle().getVertex(0), 47, 37);
  expectNear(square.getRectangle().getVertex(2), 53, 43);
  const auto& dot = static_cast<const GraphicCircle&>(*markers[2]);
  EXPECT_DOUBLE_EQ(dot.getCircle().getRadius(), 1.5);
  EXPECT_TRUE(dot.isFilled());
  const auto segment = [&](int i) { return static_cast<const GraphicLine&>(*markers[i]).getSegment(); };
  expectNear(segment(3).getStart(), 47, 40);  // plus, horizontal
  expectNear(segment(3).getEnd(), 53, 40);
  expectNear(segment(4).getStart(), 50, 37);  // plus, vertical
  expectNear(segment(4).getEnd(), 50, 43);
  // The arms of the cross also end 3 pixels from the centre, so each coordinate differs by 3/√2,
  // about 2.12.
  const double d = 3 / std::sqrt(2.0);
  expectNear(segment(5).getStart(), 50 - d, 40 - d);  // cross
  expectNear(segment(6).getStart(), 50 + d, 40 - d);
  expectNear(segment(7).getStart(), 50, 40);  // tick, upwards on the screen
  expectNear(segment(7).getEnd(), 50, 37);
  const auto& diamond = static_cast<const GraphicRectangle&>(*markers[8]);
  // The diamond is the 6 x 6 square turned by 45 degrees. Its corner is half a diagonal from the
  // centre, 3√2 or about 4.24 pixels, and lies above it because device y grows downwards.
  expectNear(diamond.getRectangle().getVertex(0), 50, 40 - 3 * std::sqrt(2.0));
}

TEST_F(GraphicElementKindsTest, NewTextDefaults) {
  // After the position come point size, typeface, weight, horizontal alignment and vertical
  // alignment. All five are plain numbers, so swapping two of them would still compile.
  const GraphicText text("abc", Point2D(1, 2), 10, 4, 3, 0, 0);
  EXPECT_TRUE(text.isTransparent());
  EXPECT_TRUE(text.getBackgroundColor() == Color::white);
  expectNear(text.getOffset(), 0, 0);
  expectNear(text.getReferencePoint(), 1, 2);
  EXPECT_EQ(text.getTextStyle().getTypeface(), 4);
  EXPECT_EQ(text.getTextStyle().getPointSize(), 10);
  EXPECT_EQ(text.getTextStyle().getWeight(), 3);
  EXPECT_EQ(text.getTextStyle().getFlags().getBits(), 0u);
  EXPECT_EQ(text.getTextStyle().getAngle(), 0.0);
  EXPECT_EQ(text.getGripCount(), 8);
  EXPECT_EQ(text.getFlags().getBits(), 4u);
}

TEST_F(GraphicElementKindsTest, TextSettersReachTheTextStyle) {
  GraphicText text("abc", Point2D(1, 2), 10, 4, 3, 0, 0);
  text.setPointSize(16);
  text.setHorizontalAlignment(1);
  text.setVerticalAlignment(2);
  text.setOffset(Point2D(0.5, -0.5));
  EXPECT_EQ(text.getTextStyle().getPointSize(), 16);
  EXPECT_EQ(text.getHorizontalAlignment(), 1);
  EXPECT_EQ(text.getVerticalAlignment(), 2);
  expectNear(text.getReferencePoint(), 1.5, 1.5);
  text.setTextStyle(TextStyle(2, 8, 6, TextStyle::underline));
  EXPECT_EQ(text.getTextStyle().getTypeface(), 2);
  EXPECT_TRUE(text.getTextStyle().isUnderline());
}

TEST_F(GraphicElementKindsTest, TextAngleIsNormalisedAndNonFiniteAnglesAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  // The setter takes degrees and the style stores radians. For 1e300 the expected value reduces
  // the angle while still in degrees, because fmod is exact, whereas converting first would round
  // by far more than a full turn.
  const struct {
    double degrees;
    double radians;
  } cases[] = {
      {0, 0},
      {90, HALF_PI},
      {-90, THREE_HALVES_PI},
      {360, 0},
      {720 + 45, QUARTER_PI},
      {-720, 0},
      {-1e-300, 0},  // rounds up to a full turn, which is no turn
      {1e300, std::fmod(1e300, 360.0) * DEG_TO_RAD},
  };
  for (const auto& c : cases) {
    GraphicText text("a", Point2D(), 10, 4, 3, 0, 0);
    text.setAngle(c.degrees);
    const double angle = text.getTextStyle().getAngle();
    EXPECT_NEAR(angle, c.radians, 1e-12) << c.degrees;
    EXPECT_GE(angle, 0.0) << c.degrees;
    EXPECT_LT(angle, TWO_PI) << c.degrees;
  }
  GraphicText text("a", Point2D(), 10, 4, 3, 0, 0);
  text.setAngle(30);
  // A NaN or infinite angle is ignored and the earlier 30 degrees stay; unlike normalizeAngle, the
  // setter does not throw.
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    text.setAngle(bad);
    EXPECT_NEAR(text.getTextStyle().getAngle(), 30 * DEG_TO_RAD, 1e-15) << bad;
  }
}

TEST_F(GraphicElementKindsTest, TextWithoutDeviceHasNoExtent) {
  GraphicText text("abc", Point2D(0, 0), 10, 4, 3, 0, 0);
  EXPECT_FALSE(text.containsPoint(Point2D(0, 0)));
  // Infinity is farther than any finite distance, so a text that cannot be measured loses every
  // comparison for the nearest element.
  EXPECT_EQ(text.distanceTo(Point2D(0, 0)), std::numeric_limits<double>::infinity());
  const BoundingBox2D box = text.getBoundingBox();
  EXPECT_FALSE(box.hasMin());
  EXPECT_FALSE(box.hasMax());
  EXPECT_TRUE(text.getGripPoints().empty());
}

TEST_F(GraphicElementKindsTest, TextIsMeasuredByItsDeviceEveryTime) {
  // Three characters of 6 pixels, 10 high; scale 2 pixels per unit: 9 x 5 world units hanging
  // below the top-left reference point.
  device.getCoordinateSystem().setScale(2);
  GraphicText text("abc", Point2D(10, 20), 10, 4, 3, 0, 0);
  text.setDevice(&device);
  EXPECT_TRUE(text.containsPoint(Point2D(15, 18)));
  EXPECT_FALSE(text.containsPoint(Point2D(15, 21)));
  // The text spans y from 15 to 20, so a point at y = 28 is 8 above its top edge.
  EXPECT_DOUBLE_EQ(text.distanceTo(Point2D(15, 28)), 8);
  BoundingBox2D box = text.getBoundingBox();
  expectNear(box.getMin(), 10, 15);
  expectNear(box.getMax(), 19, 20);
  const auto grips = text.getGripPoints();
  ASSERT_EQ(grips.size(), 8u);
  expectNear(grips[0], 10, 15);
  expectNear(grips[4], 19, 20);

  // Zooming changes the measured extent: nothing is cached.
  device.getCoordinateSystem().setScale(1);
  box = text.getBoundingBox();
  // At scale 1 the same 18 x 10 pixels cover 18 x 10 world units, so the box now reaches from (10,
  // 10) to (28, 20) with the top-left point unchanged.
  expectNear(box.getMin(), 10, 10);
  expectNear(box.getMax(), 28, 20);

  // Moving a text moves its position; rotating it turns the position, not the letters.
  text.rotate(HALF_PI, Point2D(0, 0));
  // A quarter turn about the origin takes (x, y) to (-y, x), so (10, 20) becomes (-20, 10).
  expectNear(text.getPosition(), -20, 10);
  EXPECT_EQ(text.getTextStyle().getAngle(), 0.0);
}

}  // namespace
