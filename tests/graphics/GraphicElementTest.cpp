/*
 * Exercises what graphic elements have in common, mostly through a line: selection, grips, layers,
 * visibility, copying and geometry. Flags gate selection, selection and the selection mode
 * together decide which grips exist, and draw() sends the element and then its grips to the
 * device, where a recorder keeps the calls for checking. Setup order matters, because
 * setSelected() has no effect until the selectable flag is set. The selection style and the colour
 * scale are static state shared between tests.
 */
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "RecordingDevice.h"
#include "geometry/GeometryMath.h"
#include "graphics/GraphicLayer.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicRectangle.h"

namespace {

class GraphicElementTest : public GraphicsStateTest {
 protected:
  RecordingDevice device;
};

// Bit 2 makes an element selectable and bit 4 puts it in world coordinates, so a new line starts
// at 4 and refuses selection until its flags become 6.
TEST_F(GraphicElementTest, SelectionNeedsTheSelectableFlag) {
  GraphicLine line(Point2D(0, 0), Point2D(10, 0));
  EXPECT_EQ(line.getFlags().getBits(), 4u);
  line.setSelected(true);
  EXPECT_FALSE(line.isSelected());

  line.setFlags(6);
  line.setSelected(true);
  EXPECT_TRUE(line.isSelected());
  line.setFlags(4);
  EXPECT_FALSE(line.isSelected());

  line.setFlags(6);
  line.setSelected(true);
  // Toggling bit 2 turns 6 into 4, which deselects. The second toggle restores 6, but the
  // selection has to be made again.
  line.toggleFlags(2);
  EXPECT_FALSE(line.isSelected());
  line.toggleFlags(2);
  EXPECT_FALSE(line.isSelected()) << "toggling back does not reselect";
}

TEST_F(GraphicElementTest, DeselectingForgetsTheCurrentGrip) {
  GraphicLine line(Point2D(0, 0), Point2D(100, 0));
  line.setDevice(&device);
  line.setFlags(6);
  line.setSelected(true);
  // findGrip() returns the index of the grip it hits and also stores it as the current grip. Index
  // 1 is the line's end point.
  EXPECT_EQ(line.findGrip(Point2D(100, 0)), 1);
  EXPECT_EQ(line.getCurrentGrip(), 1);
  EXPECT_EQ(line.findGrip(Point2D(50, 50)), -1);
  EXPECT_EQ(line.getCurrentGrip(), 1) << "a miss leaves the current grip";
  line.setSelected(false);
  EXPECT_EQ(line.getCurrentGrip(), -1);
}

TEST_F(GraphicElementTest, StartUpModeKeepsTheColourAndShowsBlackSquareGrips) {
  // A side of 5 reaches 2.5 from the centre, so the grip at device (10, 20) runs from (7.5, 17.5)
  // to (12.5, 22.5). Points 0 and 2 are opposite corners.
  GraphicElement::selectionStyle.setGripSize(5);
  GraphicLine line(Point2D(10, -20), Point2D(30, -20),
                   GraphicStyle(Color::blue, LineWeight::medium, LineType::dot));
  line.setDevice(&device);
  line.setFlags(6);
  line.setSelected(true);
  line.draw();

  // The line comes first, then a grip for each end point. The check is fatal because the indexing
  // below would otherwise run past the recorded calls.
  ASSERT_EQ(device.calls.size(), 3u);
  EXPECT_EQ(device.calls[0].kind, "line");
  EXPECT_TRUE(device.calls[0].style.getColor() == Color::blue);
  const Point2D centres[] = {Point2D(10, 20), Point2D(30, 20)};  // y flipped by the mapping
  for (int i = 0; i < 2; ++i) {
    const auto& grip = device.calls[1 + i];
    EXPECT_EQ(grip.kind, "rectangle");
    EXPECT_TRUE(grip.style.getColor() == Color::black);
    EXPECT_FALSE(grip.world) << "grips are drawn in device coordinates";
    EXPECT_EQ(grip.anchor, 0);
    const double cx = centres[i].getX();
    const double cy = centres[i].getY();
    expectNear(grip.points[0], cx - 2.5, cy - 2.5);
    expectNear(grip.points[2], cx + 2.5, cy + 2.5);
  }
}

// Mode 1 keeps the colour of a selected line and adds black grips, mode 0 turns it red without
// grips, and mode 2 turns it red with red grips. Highlighting in modes 0 and 1 makes the line red
// but neither adds grips nor recolours them.
TEST_F(GraphicElementTest, EffectiveColourFollowsModeSelectionAndHighlight) {
  const struct {
    int mode;
    bool selected;
    bool highlighted;
    bool red;
    int grips;
    bool redGrips;
  } cases[] = {
      {1, false, false, false, 0, false}, {1, false, true, true, 0, false},
      {1, true, false, false, 2, false},  {1, true, true, true, 2, false},
      {0, true, false, true, 0, false},   {0, false, true, true, 0, false},
      {2, true, false, true, 2, true},    {2, false, false, false, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " selected " << c.selected << " highlighted "
                                    << c.highlighted);
    GraphicElement::selectionStyle.setMode(c.mode);
    RecordingDevice recorder;
    GraphicLine line(Point2D(0, 0), Point2D(100, 0),
                     GraphicStyle(Color::green, LineWeight::thin, LineType::solid));
    line.setDevice(&recorder);
    line.setFlags(6);
    line.setSelected(c.selected);
    line.setHighlighted(c.highlighted);
    line.draw();
    ASSERT_EQ(recorder.count("line"), 1);
    EXPECT_TRUE(recorder.calls[0].style.getColor() == (c.red ? Color::red : Color::green));
    EXPECT_EQ(recorder.count("rectangle"), c.grips);
    for (const auto* grip : recorder.callsOf("rectangle"))
      EXPECT_TRUE(grip->style.getColor() == (c.redGrips ? Color::red : Color::black));
  }
}

// A red built from 1, 0, 0 while the scale is 255 would hold 1/255 and not equal Color::red, so
// reset() must not depend on the current scale.
TEST_F(GraphicElementTest, SelectionColoursAreFullRedWhateverTheScale) {
  Color::setScale(255.0f);
  GraphicElement::selectionStyle.reset();
  EXPECT_TRUE(GraphicElement::selectionStyle.getSelectionColor() == Color::red);
  EXPECT_TRUE(GraphicElement::selectionStyle.getHighlightColor() == Color::red);
}

TEST_F(GraphicElementTest, LayerReplacesTheStyleAndLendsItsValues) {
  GraphicLayer layer("beams", GraphicStyle(Color::navy, LineWeight::heavy, LineType::dash));
  GraphicText text("A", Point2D(0, 0), 10, 4, 3, 0, 0,
                   GraphicStyle(Color::blue, LineWeight::medium, LineType::dot), &layer);
  EXPECT_TRUE(text.getStyle().getColor() == Color::useLayer);
  EXPECT_TRUE(text.getStyle().getLineWeight() == LineWeight::useLayer);
  EXPECT_TRUE(text.getStyle().getLineType() == LineType::useLayer);
  EXPECT_EQ(text.getLayer(), &layer);

  GraphicStyle effective = text.getEffectiveStyle();
  EXPECT_TRUE(effective.getColor() == Color::navy);
  EXPECT_TRUE(effective.getLineWeight() == LineWeight::heavy);
  EXPECT_TRUE(effective.getLineType() == LineType::dash);

  // Highlighting takes the colour but still the layer's pen.
  text.setHighlighted(true);
  effective = text.getEffectiveStyle();
  EXPECT_TRUE(effective.getColor() == Color::red);
  EXPECT_TRUE(effective.getLineWeight() == LineWeight::heavy);
}

TEST_F(GraphicElementTest, LeavingALayerResolvesOnlyTheUseLayerValues) {
  GraphicLayer layer("l");
  GraphicLine line(Point2D(0, 0), Point2D(1, 1));
  line.setLayer(&layer);
  line.setColor(Color::blue);
  line.setLayer(nullptr);
  EXPECT_TRUE(line.getStyle().getColor() == Color::blue);
  EXPECT_TRUE(line.getStyle().getLineWeight() == LineWeight::thin);
  EXPECT_TRUE(line.getStyle().getLineType() == LineType::solid);

  // Joining again overwrites blue with the use-layer colour, so leaving now gives black: the
  // colour from before is not remembered.
  line.setLayer(&layer);
  line.setLayer(nullptr);
  EXPECT_TRUE(line.getStyle().getColor() == Color::black);
  EXPECT_EQ(line.getLayer(), nullptr);

  // Without a layer the "use layer" values reach the device unchanged.
  line.setStyle(GraphicStyle(Color::useLayer, LineWeight::useLayer, LineType::useLayer));
  EXPECT_TRUE(line.getEffectiveStyle().getColor() == Color::useLayer);
}

// Both lines are selected, so an empty recording shows that hiding suppresses grips as well as the
// line. Hiding a layer leaves the selection intact, and the grips return with it.
TEST_F(GraphicElementTest, HiddenElementsAndHiddenLayersDrawNothing) {
  GraphicLayer layer("l");
  GraphicLine onLayer(Point2D(0, 0), Point2D(100, 0));
  onLayer.setLayer(&layer);
  GraphicLine hidden(Point2D(0, 0), Point2D(100, 0));
  for (GraphicLine* line : {&onLayer, &hidden}) {
    line->setDevice(&device);
    line->setFlags(6);
    line->setSelected(true);
  }
  hidden.setDisplayMode(1);
  layer.setVisible(false);
  onLayer.draw();
  hidden.draw();
  EXPECT_TRUE(device.calls.empty());

  layer.setVisible(true);
  onLayer.draw();
  EXPECT_EQ(device.count("line"), 1);
  EXPECT_EQ(device.count("rectangle"), 2);
}

TEST_F(GraphicElementTest, OverlappingGripsResolveToTheHighestIndex) {
  // Grips of side 8 around (0, 0) and (4, 0) overlap from x = 0 to 4.
  GraphicLine line(Point2D(0, 0), Point2D(4, 0));
  line.setDevice(&device);
  line.setFlags(6);
  EXPECT_EQ(line.findGrip(Point2D(2, 0)), -1) << "not selected";
  EXPECT_FALSE(line.hitsGrip(Point2D(2, 0)));
  line.setSelected(true);

  // Half of side 8 is 4, so grip 0 covers x from -4 to 4 and grip 1 covers 0 to 8, both with y
  // from -4 to 4. Edges count as hits: (-4, 4) gives 0 while -4.01 misses. Both grips cover (2, 0)
  // and the higher index wins; (3, 5) is too far off in y.
  const struct {
    double x, y;
    int grip;
  } cases[] = {{2, 0, 1}, {-4, 4, 0}, {-4.01, 0, -1}, {8, -4, 1}, {3, 5, -1}};
  for (const auto& c : cases) {
    EXPECT_EQ(line.findGrip(Point2D(c.x, c.y)), c.grip) << c.x << ", " << c.y;
    EXPECT_EQ(line.hitsGrip(Point2D(c.x, c.y)), c.grip >= 0) << c.x << ", " << c.y;
  }

  // Mode 0 has no grips, so nothing can be hit although the line is still selected.
  GraphicElement::selectionStyle.setMode(0);
  EXPECT_EQ(line.findGrip(Point2D(2, 0)), -1);
  EXPECT_FALSE(line.hitsGrip(Point2D(2, 0)));
}

// Grip points come from the geometry, but turning them into grips takes a device. Without one
// makeGrips() is empty and both hit tests report a miss.
TEST_F(GraphicElementTest, NoDeviceMeansNoGripsAndNoDrawing) {
  GraphicLine line(Point2D(0, 0), Point2D(4, 0));
  line.setFlags(6);
  line.setSelected(true);
  EXPECT_EQ(line.getGripPoints().size(), 2u) << "a line's grip points need no device";
  EXPECT_TRUE(line.makeGrips().empty());
  EXPECT_FALSE(line.hitsGrip(Point2D(0, 0)));
  EXPECT_EQ(line.findGrip(Point2D(0, 0)), -1);
  line.draw();  // must not crash
}

TEST_F(GraphicElementTest, ScreenElementGripsFollowTheirAnchorCorner) {
  device.scroll = Point2D(50, 0);
  GraphicLine line(Point2D(10, 10), Point2D(20, 10));
  line.setDevice(&device);
  line.setFlags(2);  // selectable, screen coordinates
  line.setAnchor(4);
  line.setSelected(true);
  const auto grips = line.makeGrips();
  ASSERT_EQ(grips.size(), 2u);
  // The cast is unchecked and relies on grips being rectangles. The start (10, 10) lands at device
  // (440, 290), and (442, 291) is within the 4 units that a side of 8 reaches from there.
  const auto& first = static_cast<const GraphicRectangle&>(*grips[0]);
  expectNear(first.getRectangle().getCentre(), 440, 290);
  EXPECT_EQ(grips[0]->getDevice(), &device);
  EXPECT_TRUE(line.hitsGrip(Point2D(442, 291)));
}

TEST_F(GraphicElementTest, CopiesShareDeviceAndLayerButNotGeometryOrState) {
  GraphicLayer layer("l");
  GraphicLine line(Point2D(0, 0), Point2D(4, 0));
  line.setLayer(&layer);
  line.setDevice(&device);
  line.setFlags(7);
  line.setMask(10);
  line.setAnchor(2);
  line.setSelected(true);
  line.setHighlighted(true);

  const std::unique_ptr<GraphicElement> copy = line.clone();
  EXPECT_EQ(copy->getLayer(), &layer);
  EXPECT_EQ(copy->getDevice(), &device);
  EXPECT_EQ(copy->getFlags().getBits(), 7u);
  EXPECT_EQ(copy->getMask().getBits(), 10u);
  EXPECT_EQ(copy->getAnchor(), 2);
  EXPECT_TRUE(copy->isSelected());
  EXPECT_TRUE(copy->isHighlighted());
  EXPECT_TRUE(copy->getStyle() == line.getStyle());

  // The copy's ends move to (5, 5) and (9, 5). The original would move or lose its selection too
  // if the two shared geometry or state.
  copy->translate(5, 5);
  copy->setSelected(false);
  EXPECT_DOUBLE_EQ(line.getSegment().getStart().getX(), 0);
  EXPECT_TRUE(line.isSelected());
  const auto& moved = static_cast<const GraphicLine&>(*copy);
  expectNear(moved.getSegment().getStart(), 5, 5);
  expectNear(moved.getSegment().getEnd(), 9, 5);
}

TEST_F(GraphicElementTest, GeometryOperationsReachTheGeometry) {
  GraphicLine line(Point2D(1, 0), Point2D(3, 0));
  // The start goes from (1, 0) to (2, 1), then (4, 2), and a quarter turn takes it to (-2, 4). The
  // end goes from (3, 0) to (4, 1), (8, 2) and (-2, 8). Scaling before translating would give
  // other values.
  line.translate(Point2D(1, 1));
  line.scale(2, Point2D(0, 0));
  line.rotate(HALF_PI, Point2D(0, 0));
  expectNear(line.getSegment().getStart(), -2, 4);
  expectNear(line.getSegment().getEnd(), -2, 8);
  const BoundingBox2D box = line.getBoundingBox();
  expectNear(box.getMin(), -2, 4);
  expectNear(box.getMax(), -2, 8);
}

}  // namespace
