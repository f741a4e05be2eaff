/*
 * Checks how a screen device turns graphic elements into pixels, pens, brushes, fonts and text
 * boxes. The drawing tests attach it to a recording context, draw an element and compare the
 * logged primitives, with the tools in force at that moment, against numbers worked out by hand.
 * Pure geometry runs on a bare device, and window-relative geometry on one that takes scroll
 * position and client size from a fake window. World y grows upwards and pixel y downwards, so y
 * changes sign between the two. The colour scale is static state that the fixture sets and resets
 * around each test using it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "RecordingDeviceContext.h"
#include "geometry/GeometryMath.h"
#include "graphics/Color.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"
#include "graphics/GraphicText.h"
#include "ui/MFCScreenDevice.h"
#include "ui/ScrollWindow.h"

namespace {

// Scrolled by 50 in x and not at all in y, with unequal client sides, so a forgotten scroll or
// swapped axes would change the expected numbers.
struct FakeWindow : ScrollWindow {
  QPoint getDeviceScrollPosition() const override { return scroll; }
  QSize getClientSize() const override { return client; }
  QPoint scroll{50, 0};
  QSize client{400, 300};
};

// Colours reach the device in 0..255 once a view is shown; the fixture works in that state.
struct DeviceFixture {
  // The scale is shared by the whole test program, which is why the destructor resets it: without
  // that, later tests would inherit 0..255 colours.
  DeviceFixture() {
    Color::setScale(255.0f);
    device.attach(&dc);
  }
  ~DeviceFixture() { Color::resetScale(); }
  // Declaration order matters here: the context takes the address of the canvas's painter, so the
  // canvas is built first. Destruction runs the other way, so the device goes before the context
  // it is attached to, and the context before its painter.
  Canvas canvas{400, 300};
  RecordingDeviceContext dc{&canvas.painter};
  MFCScreenDevice device;
};

// The typeface comes before the point size here, while the GraphicText constructor takes the size
// first. So text("x", 1, 10, 4) is typeface 1 at 10 points with weight 4.
GraphicText text(const std::string& s, int typeface = 4, int points = 10, int weight = 3) {
  return GraphicText(s, Point2D(0, 0), points, typeface, weight, 0, 0);
}

// Compares the extent of the box rather than its vertices one by one, so the result does not
// depend on which corner the box starts from or which way it winds.
void expectCorners(const Rectangle2D& box, double x0, double y0, double x1, double y1) {
  double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
  for (unsigned i = 0; i < 4; ++i) {
    const Point2D v = box.getVertex(i);
    minX = std::min(minX, v.getX());
    minY = std::min(minY, v.getY());
    maxX = std::max(maxX, v.getX());
    maxY = std::max(maxY, v.getY());
  }
  EXPECT_NEAR(minX, x0, 1e-9);
  EXPECT_NEAR(minY, y0, 1e-9);
  EXPECT_NEAR(maxX, x1, 1e-9);
  EXPECT_NEAR(maxY, y1, 1e-9);
}

}  // namespace

TEST(MFCScreenDevice, SegmentCoordinatesAreTruncated) {
  DeviceFixture f;
  GraphicLine line(Point2D(0, 0), Point2D(1.6, 2.4));
  f.device.drawLine(line, line.getStyle());
  ASSERT_EQ(f.dc.lines.size(), 1u);
  EXPECT_EQ(f.dc.lines[0].from, QPoint(0, 0));
  // The world point (1.6, 2.4) becomes (1.6, -2.4) in pixels and is cut towards zero. Rounding
  // would give x = 2, and rounding down would give y = -3.
  EXPECT_EQ(f.dc.lines[0].to, QPoint(1, -2));
}

TEST(MFCScreenDevice, PenFollowsTheStyleAndIsRestored) {
  DeviceFixture f;
  const GraphicStyle style(Color::gray, LineWeight::heavy, LineType::dash);
  const PenSpec before = f.dc.currentPen();
  f.device.drawSegment(Point2D(0, 0), Point2D(10, 0), false, style, 0);
  ASSERT_EQ(f.dc.lines.size(), 1u);
  EXPECT_EQ(f.dc.lines[0].pen.width, 5);
  EXPECT_EQ(f.dc.lines[0].pen.style, PenSpec::Dash);
  EXPECT_EQ(f.dc.lines[0].pen.color, QColor(127, 127, 127));  // 127.5 truncated
  // The caller's pen must be back after the call, or the next primitive drawn on the same context
  // would inherit the dashed grey one.
  EXPECT_EQ(f.dc.currentPen(), before);
}

TEST(MFCScreenDevice, NothingIsDrawnWithoutAContext) {
  MFCScreenDevice device;
  GraphicLine line(Point2D(0, 0), Point2D(1, 1));
  device.drawLine(line, line.getStyle());  // must not crash
  EXPECT_FALSE(device.selectPenAndBrush(false, line.getStyle()));
  // With neither a context nor a view there is nothing to measure with, and the result is a box
  // with all four corners at the origin.
  const Rectangle2D box = device.getTextBox(text("abc"));
  for (unsigned i = 0; i < 4; ++i) EXPECT_EQ(box.getVertex(i), Point2D(0, 0));
}

TEST(MFCScreenDevice, CirclesAreFilledOnlyWithTheirFlag) {
  DeviceFixture f;
  GraphicCircle outline(7, Point2D(100, 100), GraphicStyle(Color::blue, LineWeight::thin, LineType::solid));
  // Clearing the flags also drops world coordinates, so the centre and the radius are taken as
  // pixels. Both circles use that frame and differ in the filled flag alone.
  outline.setFlags(0);
  GraphicCircle filled(7, Point2D(100, 100), GraphicStyle(Color::blue, LineWeight::thin, LineType::solid));
  filled.setFlags(GraphicElement::filled);
  f.device.drawCircle(outline, outline.getStyle());
  f.device.drawCircle(filled, filled.getStyle());
  ASSERT_EQ(f.dc.ellipses.size(), 2u);
  // Centre 100 minus radius 7 gives 93, and the side is the diameter, 14.
  EXPECT_EQ(f.dc.ellipses[0].rect, QRect(93, 93, 14, 14));
  // The recorder logs an invalid colour when the brush is null, which is how an unfilled ellipse
  // is told from a filled one.
  EXPECT_FALSE(f.dc.ellipses[0].color.isValid());
  EXPECT_EQ(f.dc.ellipses[1].color, QColor(0, 0, 255));
  EXPECT_TRUE(f.dc.currentBrush().null);
}

TEST(MFCScreenDevice, PlusInsideACircleMarker) {
  DeviceFixture f;
  // The bits combine: 8 yields the surrounding circle and 1 the two strokes of the plus. The
  // marker reaches 7 pixels to each side of (100, 50), hence 93 to 107 across and a circle from y
  // = 43.
  GraphicPoint point(Point2D(100, 50), BitMask<unsigned>(8 + 1));
  point.setFlags(0);
  f.device.drawPoint(point, point.getStyle());
  ASSERT_EQ(f.dc.ellipses.size(), 1u);
  EXPECT_EQ(f.dc.ellipses[0].rect, QRect(93, 43, 14, 14));
  ASSERT_EQ(f.dc.lines.size(), 2u);
  EXPECT_EQ(f.dc.lines[0].from, QPoint(93, 50));
  EXPECT_EQ(f.dc.lines[0].to, QPoint(107, 50));
  // The vertical stroke, within the truncation of the rotated end points.
  EXPECT_NEAR(f.dc.lines[1].from.x(), 100, 1);
  EXPECT_NEAR(std::abs(f.dc.lines[1].from.y() - f.dc.lines[1].to.y()), 14, 1);
}

TEST(MFCScreenDevice, FontsFollowTheTextStyle) {
  DeviceFixture f;
  GraphicText courier = text("x", 1, 10, 4);
  const auto font = f.device.createFont(courier, &f.dc);
  ASSERT_TRUE(font.has_value());
  EXPECT_EQ(font->faceName, "Courier New");
  EXPECT_EQ(font->height, -13);
  EXPECT_EQ(font->weight, 700);
  EXPECT_TRUE(font->fixedPitch);
  EXPECT_EQ(f.device.createFont(text("x", 4, 10, 3), &f.dc)->weight, 400);
  EXPECT_EQ(f.device.createFont(text("x", 4, 10, 3), &f.dc)->faceName, "Arial");
  // Without a context no font can be sized, so the result is an empty optional instead of a
  // default font.
  EXPECT_FALSE(f.device.createFont(courier, nullptr).has_value());
}

TEST(MFCScreenDevice, EscapementSignFollowsTheFrame) {
  DeviceFixture f;
  // Escapement is in tenths of a degree, so 90 degrees give 900 or -900. The sign depends on the
  // handedness of the frame: corner 1 has y growing down and turns the other way from the world.
  // Corners 2 and 3 mirror one axis of it, which flips the sign, while corner 4 mirrors both,
  // which flips it twice and ends at -900 again.
  const struct {
    bool world;
    int corner;
    int escapement;
  } cases[] = {{true, 0, 900},  {false, 1, -900}, {false, 0, -900}, {false, 4, -900},
               {false, 2, 900}, {false, 3, 900},  {false, 7, 900}};
  for (const auto& c : cases) {
    GraphicText t = text("x");
    t.setAngle(90);
    // A new text is in world coordinates by default; clearing the flags makes the anchor corner
    // decide the frame.
    if (!c.world) t.setFlags(0);
    t.setAnchor(c.corner);
    EXPECT_EQ(f.device.createFont(t, &f.dc)->escapement, c.escapement) << c.world << " " << c.corner;
  }
}

TEST(MFCScreenDevice, FontCacheKeysOnTheWholeStyle) {
  DeviceFixture f;
  GraphicText plain = text("a");
  GraphicText underlined = text("b");
  TextStyle style = underlined.getTextStyle();
  style.setFlags(TextStyle::underline);
  underlined.setTextStyle(style);
  GraphicText again = text("c");
  const LogicalFont* first = f.device.getFont(plain);
  const LogicalFont* second = f.device.getFont(underlined);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->underline);
  EXPECT_FALSE(first->underline);
  EXPECT_EQ(f.device.getFontCacheSize(), 2u);
  // A different string in the same style finds the existing entry, so the size stays at two.
  f.device.getFont(again);
  EXPECT_EQ(f.device.getFontCacheSize(), 2u);
  // The same style turned in a screen frame needs the opposite escapement: its own font.
  GraphicText turnedWorld = text("d");
  turnedWorld.setAngle(90);
  GraphicText turnedScreen = text("e");
  turnedScreen.setAngle(90);
  turnedScreen.setFlags(0);
  turnedScreen.setAnchor(1);
  EXPECT_EQ(f.device.getFont(turnedWorld)->escapement, 900);
  EXPECT_EQ(f.device.getFont(turnedScreen)->escapement, -900);
  // Detaching the context empties the cache, so font pointers obtained earlier must not be used
  // after this.
  f.device.attach(nullptr);
  EXPECT_EQ(f.device.getFontCacheSize(), 0u);
}

TEST(MFCScreenDevice, CachedFontStaysValidWhileTheCacheGrows) {
  DeviceFixture f;
  const LogicalFont* first = f.device.getFont(text("a", 2, 10));
  ASSERT_NE(first, nullptr);
  const LogicalFont copy = *first;
  // Many more styles, so the cache has to grow well past its first room.
  for (int points = 11; points < 60; ++points) f.device.getFont(text("b", 4, points));
  // The loop adds 49 styles, sizes 11 to 59. Callers hold plain pointers into the cache, so its
  // growth must not move or change the entries already handed out.
  EXPECT_EQ(*first, copy);
  EXPECT_EQ(first->faceName, "Times New Roman");
  EXPECT_EQ(f.device.getFont(text("c", 2, 10)), first);
}

TEST(MFCScreenDevice, BoxesFollowAlignmentAndCorner) {
  MFCScreenDevice device;
  // The codes for h are 0 left, 1 centre, 2 right, and for v 0 top, 1 middle, 2 bottom. The
  // reference point is (10, 20) and the text 40 by 10 throughout. Centred at corner 2, for
  // example, the start moves by half the width to 30, and the box then runs 40 leftwards to -10.
  const struct {
    int h, v, corner;
    double x0, y0, x1, y1;
  } cases[] = {
      {0, 0, 1, 10, 20, 50, 30},   // top-left of the window: right and down
      {1, 0, 2, -10, 20, 30, 30},  // centred at corner 2: shifted +w/2, which is leftwards
      {2, 2, 3, -30, 20, 10, 30},  // right-bottom at corner 3: y grows up
      {1, 1, 4, -10, 15, 30, 25},  // corner 4: both grow the other way
      {1, 1, 1, -10, 15, 30, 25},  // the middle of a y-down frame lies above the box's start
      {1, 1, 0, -10, 15, 30, 25},  // device coordinates are a y-down frame too
      {0, 0, 9, 0, 0, 0, 0},       // no such corner
  };
  for (const auto& c : cases)
    expectCorners(device.buildBox(c.h, c.v, Point2D(10, 20), 40, 10, c.corner, false), c.x0, c.y0, c.x1,
                  c.y1);
}

TEST(MFCScreenDevice, WorldBoxUsesEachAxisScale) {
  MFCScreenDevice device;
  // Unequal scales reveal swapped axes: dividing by the wrong one would give 10 x 5 instead of 20
  // x 2.5.
  device.getCoordinateSystem().setScales(2, 4);
  // 40 x 10 pixels are 20 x 2.5 world units; the box hangs down from a top-left reference.
  expectCorners(device.buildBox(0, 0, Point2D(0, 0), 40, 10, 0, true), 0, -2.5, 20, 0);
}

TEST(MFCScreenDevice, ScreenPointsFromWindowCorners) {
  MFCScreenDevice device;
  FakeWindow window;
  device.setView(&window);
  // Corner 4 measures inwards from the bottom right of the visible area: x = 50 + 400 - 10 = 440
  // and y = 0 + 300 - 10 = 290. Corner 1 adds the scroll alone, giving 60 for x = 10.
  const Point2D d = device.toDevice(Point2D(10, 10), false, 4);
  EXPECT_EQ(d, Point2D(440, 290));
  EXPECT_EQ(device.toWorld(d, false, 4), Point2D(10, 10));
  EXPECT_EQ(device.toDevice(Point2D(10, 10), false, 1), Point2D(60, 10));
  for (int corner : {0, 7}) EXPECT_EQ(device.toDevice(Point2D(3, 4), false, corner), Point2D(3, 4));
  device.getCoordinateSystem().setScale(2);
  // For a world point the corner and the scroll position play no part: (3, 4) at scale 2 gives (6,
  // -8).
  EXPECT_EQ(device.toDevice(Point2D(3, 4), true, 4), Point2D(6, -8));
}

TEST(MFCScreenDevice, MeasuresTextThroughTheWindowOutsideAPaint) {
  MFCScreenDevice device;
  FakeWindow window;
  device.setView(&window);
  GraphicText label("Span 1", Point2D(5, 5), 10, 4, 3, 0, 0);
  label.setFlags(0);
  label.setAnchor(1);
  const Rectangle2D box = device.getTextBox(label);
  // Font metrics differ between machines, so the size has lower bounds only, while the reference
  // corner is exact.
  EXPECT_GT(box.getWidth(), 20);
  EXPECT_GT(box.getHeight(), 8);
  EXPECT_EQ(box.getVertex(0), Point2D(5, 5));
  EXPECT_EQ(device.getContext(), nullptr);
}

TEST(MFCScreenDevice, TextIsWrittenFromItsTopLeftCorner) {
  DeviceFixture f;
  f.device.getCoordinateSystem().setScale(2);
  f.device.getCoordinateSystem().setDeviceOrigin(Point2D(0, 200));
  GraphicText label("Pier", Point2D(10, 20), 10, 4, 3, 0, 2,
                    GraphicStyle(Color::red, LineWeight::thin, LineType::solid));
  label.setTransparent(false);
  const Rectangle2D box = f.device.getTextBox(label);
  f.device.drawText(label, label.getStyle());
  ASSERT_EQ(f.dc.texts.size(), 1u);
  const auto& t = f.dc.texts[0];
  EXPECT_EQ(t.text, "Pier");
  // Bottom-aligned on the reference point: the text's top lies one text height above it.
  EXPECT_EQ(t.at.x(), 20);
  // The reference point maps to x = 10 * 2 = 20 and y = 200 - 20 * 2 = 160. The box is in world
  // units, so its height is multiplied by the scale to get pixels.
  EXPECT_EQ(t.at.y(), 160 - static_cast<int>(std::lround(box.getHeight() * 2)));
  EXPECT_EQ(t.color, QColor(255, 0, 0));
  EXPECT_EQ(t.bkMode, DeviceContext::Opaque);
  EXPECT_EQ(t.font.height, -13);
  // The context is left with its own background mode and font.
  EXPECT_EQ(f.dc.bkMode(), DeviceContext::Opaque);
  EXPECT_EQ(f.dc.currentFont().faceName, "MS Sans Serif");
}
