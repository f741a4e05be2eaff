/*
 * Checks how a group owns its children and keeps them in step with itself. A child takes over the
 * group's state when it is added, and later setters on the group are passed on to the children.
 * Style and the filled flag are the exceptions, since they follow only while propagation is on;
 * the mask stays with the group. Hit tests and the bounding box are combined from the children,
 * while grips belong to the group as a whole. Tests keep raw pointers to children, which are valid
 * as long as the group lives.
 */
#include <gtest/gtest.h>

#include "GraphicsTestSupport.h"
#include "RecordingDevice.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLayer.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicPoint.h"
#include "graphics/GraphicRectangle.h"

namespace {

class GraphicGroupTest : public GraphicsStateTest {
 protected:
  RecordingDevice device;

  // Adds a child and returns a non-owning pointer to it.
  template <typename Element>
  static Element* addTo(GraphicGroup& group, std::unique_ptr<Element> child) {
    // The pointer has to be taken before the move, which leaves the unique_ptr null. The concrete
    // type is kept so that tests can call members the base class lacks.
    Element* raw = child.get();
    group.add(std::move(child));
    return raw;
  }

  static std::unique_ptr<GraphicLine> line(double x0, double y0, double x1, double y1,
                                           const GraphicStyle& style = GraphicStyle()) {
    return std::make_unique<GraphicLine>(Point2D(x0, y0), Point2D(x1, y1), style);
  }
};

TEST_F(GraphicGroupTest, EmptyGroupHasNoExtentAndDrawsNothing) {
  GraphicGroup group;
  group.setDevice(&device);
  EXPECT_EQ(group.distanceTo(Point2D(0, 0)), 9999999.0);
  EXPECT_FALSE(group.containsPoint(Point2D(0, 0)));
  const BoundingBox2D box = group.getBoundingBox();
  EXPECT_FALSE(box.hasMin());
  EXPECT_FALSE(box.hasMax());
  group.draw();
  EXPECT_TRUE(device.calls.empty());

  // Even selected it has no box to put grips on.
  group.setFlags(6);
  group.setSelected(true);
  group.draw();
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(GraphicGroupTest, HitTestsCombineTheChildren) {
  GraphicGroup group;
  group.add(line(0, 5, 10, 5));
  group.add(line(0, 2, 10, 2));
  group.add(std::make_unique<GraphicRectangle>(Point2D(20, 0), Point2D(30, 10)));
  EXPECT_EQ(group.add(std::make_unique<GraphicCircle>(1, Point2D(50, 50))), 4);
  // From (5, 0) the lines are 5 and 2 away and the rectangle 15, so the nearest child decides and
  // not the first. The box maximum of 51 below is the circle's centre 50 plus its radius 1, and
  // add() returned 4 because it reports the new child count.
  EXPECT_DOUBLE_EQ(group.distanceTo(Point2D(5, 0)), 2);
  EXPECT_TRUE(group.containsPoint(Point2D(25, 5)));
  EXPECT_FALSE(group.containsPoint(Point2D(5, 5))) << "lines contain nothing";
  const BoundingBox2D box = group.getBoundingBox();
  expectNear(box.getMin(), 0, 0);
  expectNear(box.getMax(), 51, 51);
}

TEST_F(GraphicGroupTest, NullChildIsIgnored) {
  GraphicGroup group;
  group.add(line(0, 0, 1, 1));
  EXPECT_EQ(group.add(nullptr), 1);
  EXPECT_EQ(group.getChildCount(), 1);
  // Every operation that walks the children must still work.
  group.setDevice(&device);
  group.setColor(Color::blue);
  EXPECT_DOUBLE_EQ(group.distanceTo(Point2D(0, 0)), 0.0);
  EXPECT_TRUE(group.clone() != nullptr);
}

TEST_F(GraphicGroupTest, AdoptionCopiesTheGroupsState) {
  GraphicLayer layer("l", GraphicStyle(Color::navy, LineWeight::medium, LineType::dot));
  GraphicGroup group(false);
  group.setDevice(&device);
  // The selectable bit has to be in place before setSelected(true) below, or there would be no
  // selection for the child to take over.
  group.setFlags(2 | 1);  // selectable, filled, screen coordinates
  group.setAnchor(3);
  group.setSelected(true);
  group.setDisplayMode(1);
  group.setHighlighted(true);
  group.setLayer(&layer);

  // The child is added last, so what it shows was copied on adoption and not sent by a setter. The
  // layer is imposed even though propagation is off, which replaces the circle's blue with the
  // use-layer colour. Its own grips are switched off because the group shows grips for its
  // children.
  auto* child =
      addTo(group, std::make_unique<GraphicCircle>(
                       1, Point2D(0, 0), GraphicStyle(Color::blue, LineWeight::thin, LineType::solid)));
  EXPECT_EQ(child->getFlags().getBits(), 2u) << "world and selectable follow; filled only with propagation";
  EXPECT_EQ(child->getAnchor(), 3);
  EXPECT_EQ(child->getDevice(), &device);
  EXPECT_TRUE(child->isSelected());
  EXPECT_EQ(child->getDisplayMode(), 1);
  EXPECT_TRUE(child->isHighlighted());
  EXPECT_EQ(child->getLayer(), &layer);
  EXPECT_TRUE(child->getStyle().getColor() == Color::useLayer);
  EXPECT_FALSE(child->areGripsEnabled());
  EXPECT_TRUE(child->getGripPoints().empty());
}

TEST_F(GraphicGroupTest, AdoptionWithoutLayerResolvesUseLayerValues) {
  GraphicLayer layer("l");
  GraphicGroup group(false);
  auto child = line(0, 0, 1, 1, GraphicStyle(Color::magenta, LineWeight::heavy, LineType::dash));
  child->setLayer(&layer);
  // The child gave up magenta, heavy and dash when it joined the layer. Adoption by a group
  // without a layer takes it off again, and the use-layer values resolve to the default style, not
  // to the earlier one.
  auto* raw = addTo(group, std::move(child));
  EXPECT_EQ(raw->getLayer(), nullptr);
  EXPECT_TRUE(raw->getStyle() == GraphicStyle());
}

TEST_F(GraphicGroupTest, FlagsFollowTheGroup) {
  GraphicGroup group;
  group.setFlags(4);  // world, not selectable
  auto child = line(0, 0, 1, 1);
  child->setFlags(6);
  auto* a = addTo(group, std::move(child));
  EXPECT_EQ(a->getFlags().getBits(), 4u);
  auto* b = addTo(group, line(0, 0, 2, 2));

  group.setFlags(6);
  for (auto* c : {a, b}) EXPECT_EQ(c->getFlags().getBits(), 6u);

  // Bits the group does not manage are left alone.
  a->toggleFlags(16);
  group.setFlags(2);
  EXPECT_EQ(a->getFlags().getBits(), 16u | 2u);
  EXPECT_EQ(b->getFlags().getBits(), 2u);
}

TEST_F(GraphicGroupTest, FilledFlagFollowsOnlyWithPropagation) {
  for (bool propagate : {true, false}) {
    SCOPED_TRACE(propagate);
    GraphicGroup group(propagate);
    auto* child = addTo(group, std::make_unique<GraphicCircle>(1, Point2D(0, 0)));
    group.setFlags(5);
    EXPECT_EQ(child->isFilled(), propagate);
  }
}

// A new group starts at 4. Without propagation a toggle of exactly 1 is held back from the
// children, but a toggle of 3 is passed on whole, so the filled bit goes along with the selectable
// one. Toggling 4 clears the world bit on both sides and leaves 0.
TEST_F(GraphicGroupTest, ToggleFlagsByOneSparesChildrenWithoutPropagation) {
  const struct {
    bool propagate;
    unsigned toggle;
    unsigned group;
    unsigned child;
  } cases[] = {
      {false, 1, 4 | 1, 4},      // the group's filled flag only
      {false, 3, 4 | 3, 4 | 3},  // selectable and filled both toggle on the children
      {true, 1, 4 | 1, 4 | 1},
      {false, 4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.propagate << " " << c.toggle);
    GraphicGroup group(c.propagate);
    auto* child = addTo(group, line(0, 0, 1, 1));
    group.toggleFlags(c.toggle);
    EXPECT_EQ(group.getFlags().getBits(), c.group);
    EXPECT_EQ(child->getFlags().getBits(), c.child);
  }
}

TEST_F(GraphicGroupTest, StylePropagation) {
  const GraphicStyle red(Color::red, LineWeight::thin, LineType::solid);
  for (bool propagate : {true, false}) {
    SCOPED_TRACE(propagate);
    GraphicGroup group(propagate);
    auto* a = addTo(group, line(0, 0, 1, 1, red));
    auto* b = addTo(group, line(0, 0, 2, 2, red));
    // Comparing a comparison with the propagate value covers both outcomes: with propagation the
    // red child turns black like the group, without it the child stays red.
    EXPECT_EQ(a->getStyle().getColor() == Color::black, propagate) << "adoption gives the group's style";

    group.setColor(Color::blue);
    group.setLineWeight(LineWeight::veryHeavy);
    group.setLineType(LineType::dashDotDot);
    for (auto* c : {a, b}) {
      EXPECT_EQ(c->getStyle().getColor() == Color::blue, propagate);
      EXPECT_EQ(c->getStyle().getLineWeight() == LineWeight::veryHeavy, propagate);
      EXPECT_EQ(c->getStyle().getLineType() == LineType::dashDotDot, propagate);
    }
  }

  GraphicGroup later(false);
  auto* child = addTo(later, line(0, 0, 1, 1, red));
  later.setColor(Color::green);
  EXPECT_TRUE(child->getStyle().getColor() == Color::red);
  // Switching propagation on pushes the group's present style to the children at once, so the
  // green set earlier arrives without another setter call.
  later.setPropagateStyle(true);
  EXPECT_TRUE(child->getStyle().getColor() == Color::green);
}

TEST_F(GraphicGroupTest, StateChangesReachEveryChild) {
  GraphicGroup group;
  group.setFlags(6);
  auto* a = addTo(group, line(0, 0, 1, 0));
  auto* b = addTo(group, line(0, 1, 1, 1));
  GraphicLayer layer("l");

  group.setDevice(&device);
  group.setAnchor(2);
  group.setSelected(true);
  group.setHighlighted(true);
  group.setDisplayMode(1);
  group.setLayer(&layer);
  group.setMask(8);
  group.translate(1, 2);
  group.translate(Point2D(1, 0));
  group.scale(2, Point2D(0, 0));
  for (auto* c : {a, b}) {
    EXPECT_EQ(c->getDevice(), &device);
    EXPECT_EQ(c->getAnchor(), 2);
    EXPECT_TRUE(c->isSelected());
    EXPECT_TRUE(c->isHighlighted());
    EXPECT_EQ(c->getDisplayMode(), 1);
    EXPECT_EQ(c->getLayer(), &layer);
    EXPECT_EQ(c->getMask().getBits(), 0u) << "the mask is the group's own";
  }
  // The start (0, 0) moves by (1, 2) and (1, 0) to (2, 2), and doubling gives (4, 4). The end (1,
  // 1) of the other line goes to (3, 3) and then (6, 6).
  expectNear(a->getSegment().getStart(), 4, 4);
  expectNear(b->getSegment().getEnd(), 6, 6);
}

TEST_F(GraphicGroupTest, SelectedGroupShowsEightGripsOnItsBoxOnly) {
  GraphicGroup group;
  group.setFlags(6);
  group.setDevice(&device);
  group.add(line(10, -10, 30, -10));
  group.add(std::make_unique<GraphicPoint>(Point2D(20, -30), 0));
  group.setSelected(true);
  group.draw();

  EXPECT_EQ(device.count("line"), 1);
  EXPECT_EQ(device.count("point"), 1);
  const auto grips = device.callsOf("rectangle");
  ASSERT_EQ(grips.size(), 8u) << "no grips of the children";
  // Box (10, -30)..(30, -10) in world, (10, 10)..(30, 30) on the device.
  const Point2D expected[] = {Point2D(10, 30), Point2D(20, 30), Point2D(30, 30), Point2D(30, 20),
                              Point2D(30, 10), Point2D(20, 10), Point2D(10, 10), Point2D(10, 20)};
  // Grips start at the box's minimum corner in world coordinates and run counter-clockwise,
  // alternating corners and edge midpoints. The y flip puts that first corner at device (10, 30).
  // Index 4 is the maximum corner, world (30, -10), which findGrip() below hits at device (30,
  // 10), so it takes device coordinates.
  for (int i = 0; i < 8; ++i) {
    const Point2D centre = grips[i]->points[0].midpoint(grips[i]->points[2]);
    expectNear(centre, expected[i].getX(), expected[i].getY());
  }
  EXPECT_EQ(group.findGrip(Point2D(30, 10)), 4);
}

TEST_F(GraphicGroupTest, ChildrenDrawWithTheirOwnEffectiveStyle) {
  GraphicGroup group(false);
  group.setDevice(&device);
  group.add(line(0, 0, 1, 0, GraphicStyle(Color::cyan, LineWeight::thin, LineType::solid)));
  group.add(line(0, 1, 1, 1, GraphicStyle(Color::yellow, LineWeight::thin, LineType::solid)));
  // The green passed to render() does not reach the children: they draw in cyan and yellow, in the
  // order they were added.
  group.render(GraphicStyle(Color::green, LineWeight::thin, LineType::solid));
  ASSERT_EQ(device.count("line"), 2);
  EXPECT_TRUE(device.calls[0].style.getColor() == Color::cyan);
  EXPECT_TRUE(device.calls[1].style.getColor() == Color::yellow);

  device.calls.clear();
  // Highlighting reaches the children even with style propagation off, so their own colours give
  // way to red.
  group.setHighlighted(true);
  group.draw();
  for (const auto& call : device.calls) EXPECT_TRUE(call.style.getColor() == Color::red);

  device.calls.clear();
  group.setDisplayMode(1);
  group.draw();
  EXPECT_TRUE(device.calls.empty());
}

TEST_F(GraphicGroupTest, CloneCopiesChildrenIndependently) {
  GraphicGroup group;
  group.setFlags(6);
  group.setDevice(&device);
  auto* original = addTo(group, line(0, 0, 1, 0));
  auto* nested = addTo(group, std::make_unique<GraphicGroup>());
  nested->add(line(5, 5, 6, 6));

  std::unique_ptr<GraphicElement> copy = group.clone();
  // This reference points into the object that copy owns and must not be used after copy.reset()
  // below.
  auto& copied = static_cast<GraphicGroup&>(*copy);
  ASSERT_EQ(copied.getChildCount(), 2);
  EXPECT_NE(copied.getChildren()[0].get(), original);
  EXPECT_TRUE(copied.getPropagateStyle());
  EXPECT_EQ(copied.getChildren()[0]->getDevice(), &device);
  EXPECT_FALSE(copied.getChildren()[0]->areGripsEnabled());
  EXPECT_EQ(static_cast<const GraphicGroup&>(*copied.getChildren()[1]).getChildCount(), 1);

  copied.translate(10, 0);
  // Destroying the copy must leave the original's children alive, the nested group's included. The
  // distance of 0 at (5, 5) shows that the nested line neither moved by 10 nor vanished.
  copy.reset();
  expectNear(original->getSegment().getStart(), 0, 0);
  EXPECT_EQ(nested->getChildCount(), 1);
  EXPECT_DOUBLE_EQ(group.distanceTo(Point2D(5, 5)), 0);
}

}  // namespace
