// The model view's drawings: the bridge's members, outlines, labels, cables and finite-element
// model under the display switches, the groups that map back to model objects for double and
// right clicks, coincident node labels, and the orientation symbol.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GraphTestSupport.h"
#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "graphics/Color.h"
#include "graphics/GraphicCircle.h"
#include "graphics/GraphicGroup.h"
#include "graphics/GraphicLine.h"
#include "graphics/GraphicText.h"
#include "graphs/CoordinateDrawing.h"
#include "graphs/ModelDrawing.h"
#include "graphs/ModelViewActions.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/TransportPoint.h"
#include "root/RootParts.h"
#include "support/ProgramGuard.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace {

using graph_test::AnalysedBridge;
using graph_test::Bridge;

class RecordingActions : public ModelViewActions {
 public:
  void editObjectProperties(BridgeObject& object) override { edits.push_back(&object); }
  void showObjectMenu(BridgeObject& object, int x, int y) override { menus.emplace_back(&object, x, y); }
  void refreshModelView() override { ++refreshes; }

  std::vector<BridgeObject*> edits;
  std::vector<std::tuple<BridgeObject*, int, int>> menus;
  int refreshes = 0;
};

const GraphicGroup& groupAt(const std::vector<GraphicElement*>& elements, std::size_t i) {
  return dynamic_cast<const GraphicGroup&>(*elements.at(i));
}

template <class Kind>
std::vector<const Kind*> childrenOf(const GraphicGroup& group) {
  std::vector<const Kind*> found;
  for (const auto& child : group.getChildren())
    if (const auto* made = dynamic_cast<const Kind*>(child.get())) found.push_back(made);
  return found;
}

void switchAll(ModelDrawing& drawing, bool on) {
  drawing.setShowBridgeLabels(on);
  drawing.setShowBridgeMembers(on);
  drawing.setShowSectionOutlines(on);
  drawing.setShowSectionInteriors(on);
  drawing.setShowCables(on);
  drawing.setShowCableLabels(on);
  drawing.setShowFlexureReinforcement(on);
  drawing.setShowFlexureLabels(on);
  drawing.setShowShearReinforcement(on);
  drawing.setShowShearLabels(on);
  drawing.setShowElements(on);
  drawing.setShowElementLabels(on);
  drawing.setShowNodes(on);
  drawing.setShowNodeLabels(on);
}

TEST(ModelDrawingEmptyTest, ADocumentWithoutSpansShowsOnlyTheFixedMessage) {
  ProgramGuard program;
  fillProgramContext(program.context());
  auto manager = std::make_unique<AppManager>();
  manager->reset();
  ModelDrawing drawing;
  const std::vector<GraphicElement*>& elements = *drawing.build();
  ASSERT_EQ(elements.size(), 1u);
  const GraphicGroup& message = groupAt(elements, 0);
  EXPECT_FALSE(message.isWorld());
  EXPECT_FALSE(message.isSelectable());
  EXPECT_EQ(message.getAnchor(), 1);
  const auto texts = childrenOf<GraphicText>(message);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getText(), "Model has not been defined");
  EXPECT_EQ(texts[0]->getTextStyle().getPointSize(), 16);
  EXPECT_EQ(texts[0]->getHorizontalAlignment(), 1);
  EXPECT_EQ(drawing.objectOf(&message), nullptr);
  manager.reset();
  resetUserUnitsCfg();
  unitConverter.reset();
}

class ModelDrawingTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { bridge_ = new AnalysedBridge(Bridge::twoSpans); }
  static void TearDownTestSuite() {
    delete bridge_;
    bridge_ = nullptr;
  }
  static AppManager& manager() { return bridge_->manager(); }
  static BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }

  ModelDrawingTest() { drawing_.setActions(&actions_); }

  // The groups of the last build by the object each shows.
  const GraphicGroup* groupOf(const BridgeObject* object) {
    for (GraphicElement* element : *drawing_.build())
      if (drawing_.objectOf(element) == object) return dynamic_cast<const GraphicGroup*>(element);
    return nullptr;
  }

  static AnalysedBridge* bridge_;
  ModelDrawing drawing_;
  RecordingActions actions_;
};

AnalysedBridge* ModelDrawingTest::bridge_ = nullptr;

TEST_F(ModelDrawingTest, ByDefaultMembersOutlinesAndNamesInTheirColours) {
  const std::vector<GraphicElement*> elements = *drawing_.build();
  const struct {
    BridgeObject* object;
    const char* outline;
  } objects[] = {
      {input().getSpan(0), "dark green"},     {input().getSpan(1), "dark green"},
      {input().getBent(0), "dark green"},     {input().getBridgeSupport(0), "black"},
      {input().getBridgeSupport(1), "black"}, {input().getColumn(0), "dark green"},
      {input().getColumn(1), "dark green"},
  };
  // Spans, then bents and supports in the bridge's order, then columns: one group each.
  ASSERT_EQ(elements.size(), std::size(objects));
  for (const auto& expected : objects) {
    SCOPED_TRACE(expected.object->getName());
    const GraphicGroup* group = groupOf(expected.object);
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->isSelectable());
    EXPECT_FALSE(group->getPropagateStyle());
    // Member lines, the name, then the outline lines.
    bool afterLabel = false;
    int members = 0, outlines = 0;
    for (const auto& child : group->getChildren()) {
      if (const auto* text = dynamic_cast<const GraphicText*>(child.get())) {
        EXPECT_EQ(text->getText(), expected.object->getName());
        EXPECT_EQ(text->getTextStyle().getPointSize(), 10);
        afterLabel = true;
      } else if (const auto* line = dynamic_cast<const GraphicLine*>(child.get())) {
        const std::string colour = line->getStyle().getColor().getName();
        if (afterLabel) {
          EXPECT_EQ(colour, expected.outline);
          ++outlines;
        } else {
          EXPECT_EQ(colour, "black");
          ++members;
        }
      } else {
        ADD_FAILURE() << "unexpected element";
      }
    }
    EXPECT_GT(members, 0);
    EXPECT_TRUE(afterLabel);
    if (expected.object->getClassName() == "Span") {
      EXPECT_GT(outlines, 0);
    }
  }
}

TEST_F(ModelDrawingTest, AColumnIsNamedUnderItsFootAndABentAboveItsCapNotAcrossTheirLines) {
  // As a new model view shows it.
  drawing_.setFirstAngle(-30.0);
  drawing_.setSecondAngle(30.0);
  const struct {
    BridgeObject* object;
    bool below;
  } cases[] = {{input().getColumn(0), true}, {input().getColumn(1), true}, {input().getBent(0), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.object->getName());
    const GraphicGroup* group = groupOf(c.object);
    ASSERT_NE(group, nullptr);
    double lowest = 1e300, highest = -1e300;
    for (const GraphicLine* line : childrenOf<GraphicLine>(*group))
      for (const Point2D& end : {line->getSegment().getStart(), line->getSegment().getEnd()}) {
        lowest = std::min(lowest, end.getY());
        highest = std::max(highest, end.getY());
      }
    const auto texts = childrenOf<GraphicText>(*group);
    ASSERT_EQ(texts.size(), 1u);
    const GraphicText& label = *texts[0];
    // Vertical alignment 0 hangs the text below its point, 2 stands it on its point.
    if (c.below) {
      EXPECT_DOUBLE_EQ(label.getReferencePoint().getY(), lowest);
      EXPECT_EQ(label.getVerticalAlignment(), 0);
      // The bent's other columns stand further across the bridge, so the name runs the other way.
      EXPECT_EQ(label.getHorizontalAlignment(), 2);
    } else {
      EXPECT_DOUBLE_EQ(label.getReferencePoint().getY(), highest);
      EXPECT_EQ(label.getVerticalAlignment(), 2);
      EXPECT_EQ(label.getHorizontalAlignment(), 1);
    }
  }
}

// The highest point the lines of the groups reach straight above or below x.
double topOfLinesAt(const std::vector<const GraphicGroup*>& groups, double x) {
  double top = -1e300;
  for (const GraphicGroup* group : groups)
    for (const GraphicLine* line : childrenOf<GraphicLine>(*group)) {
      const Point2D a = line->getSegment().getStart();
      const Point2D b = line->getSegment().getEnd();
      if (x < std::min(a.getX(), b.getX()) || x > std::max(a.getX(), b.getX()) || a.getX() == b.getX()) continue;
      top = std::max(top, a.getY() + (x - a.getX()) * (b.getY() - a.getY()) / (b.getX() - a.getX()));
    }
  return top;
}

// A span's name on its centre line is crossed by the girder's edges and, below the girder, runs
// into the names of the columns under their feet; an abutment's under its seat is crossed by the
// girder's end. Each stands on the girder's top edge, a span's running the way the edge falls, an
// abutment's off the end of the bridge.
TEST_F(ModelDrawingTest, SpanAndAbutmentNamesStandOnTheGirdersTopEdge) {
  drawing_.setFirstAngle(-30.0);
  drawing_.setSecondAngle(30.0);
  // One build: each look-up of groupOf builds the drawing anew.
  const std::vector<GraphicElement*> elements = *drawing_.build();
  const auto groupIn = [&](const BridgeObject* object) -> const GraphicGroup* {
    for (GraphicElement* element : elements)
      if (drawing_.objectOf(element) == object) return dynamic_cast<const GraphicGroup*>(element);
    return nullptr;
  };
  const GraphicGroup* span1 = groupIn(input().getSpan(0));
  const GraphicGroup* span2 = groupIn(input().getSpan(1));
  ASSERT_NE(span1, nullptr);
  ASSERT_NE(span2, nullptr);
  for (const GraphicGroup* span : {span1, span2}) {
    const auto texts = childrenOf<GraphicText>(*span);
    ASSERT_EQ(texts.size(), 1u);
    const Point2D at = texts[0]->getReferencePoint();
    EXPECT_NEAR(at.getY(), topOfLinesAt({span}, at.getX()), 1e-9);
    EXPECT_GT(texts[0]->getOffset().getY(), 0.0);
    EXPECT_EQ(texts[0]->getVerticalAlignment(), 2);
  }
  // The first abutment at the bridge's left end in this view, the last at its right.
  const struct {
    const BridgeObject* support;
    int alignment;
  } supports[] = {{input().getBridgeSupport(0), 2}, {input().getBridgeSupport(1), 0}};
  for (const auto& c : supports) {
    SCOPED_TRACE(c.support->getName());
    const GraphicGroup* group = groupIn(c.support);
    ASSERT_NE(group, nullptr);
    const auto texts = childrenOf<GraphicText>(*group);
    ASSERT_EQ(texts.size(), 1u);
    const Point2D at = texts[0]->getReferencePoint();
    EXPECT_NEAR(at.getY(), topOfLinesAt({span1, span2}, at.getX()), 1e-9);
    EXPECT_EQ(texts[0]->getVerticalAlignment(), 2);
    EXPECT_EQ(texts[0]->getHorizontalAlignment(), c.alignment);
  }
}

// The model gives a straight girder as chords between its stations; each straight edge is drawn as
// one line, so that the rounding of each chord's ends to the device's pixels cannot kink it on
// paper. The straight fixture's span: its centre line one line, each outline edge along it one.
TEST_F(ModelDrawingTest, AStraightGirdersEdgesAreOneLineEach) {
  drawing_.setFirstAngle(-30.0);
  drawing_.setSecondAngle(30.0);
  const GraphicGroup* span = groupOf(input().getSpan(0));
  ASSERT_NE(span, nullptr);
  const auto lines = childrenOf<GraphicLine>(*span);
  ASSERT_FALSE(lines.empty());
  // Every line's ends: no two lines meet end to end going on in the same direction.
  for (std::size_t i = 0; i < lines.size(); ++i)
    for (std::size_t j = 0; j < lines.size(); ++j) {
      if (i == j) continue;
      const LineSegment2D& a = lines[i]->getSegment();
      const LineSegment2D& b = lines[j]->getSegment();
      for (const bool flip : {false, true}) {
        const Point2D bStart = flip ? b.getEnd() : b.getStart();
        const Point2D bEnd = flip ? b.getStart() : b.getEnd();
        if (!(a.getEnd().getX() == bStart.getX() && a.getEnd().getY() == bStart.getY())) continue;
        const double ax = a.getEnd().getX() - a.getStart().getX(), ay = a.getEnd().getY() - a.getStart().getY();
        const double bx = bEnd.getX() - bStart.getX(), by = bEnd.getY() - bStart.getY();
        const double cross = ax * by - ay * bx;
        const double dot = ax * bx + ay * by;
        EXPECT_FALSE(dot > 0.0 && std::abs(cross) <= 1e-9 * std::hypot(ax, ay) * std::hypot(bx, by))
            << "lines " << i << " and " << j << " go on straight";
      }
    }
  // The centre line (the member line, drawn first, black) is one line from end to end of the span.
  int black = 0;
  for (const GraphicLine* line : lines)
    if (line->getStyle().getColor().getName() == "black") ++black;
  EXPECT_EQ(black, 1);
  // The section's edges along the span run its whole length.
  const double length = std::hypot(lines[0]->getSegment().getEnd().getX() - lines[0]->getSegment().getStart().getX(),
                                   lines[0]->getSegment().getEnd().getY() - lines[0]->getSegment().getStart().getY());
  int full = 0;
  for (const GraphicLine* line : lines) {
    const LineSegment2D& segment = line->getSegment();
    const double each = std::hypot(segment.getEnd().getX() - segment.getStart().getX(),
                                   segment.getEnd().getY() - segment.getStart().getY());
    if (std::abs(each - length) <= 1e-6 * length) ++full;
  }
  EXPECT_GE(full, 5);
}

TEST_F(ModelDrawingTest, ANameLongerThanThirtyCharactersIsCut) {
  Span& span = *input().getSpan(0);
  const std::string saved = span.getName();
  span.setName("A span with a very long name of forty");
  const GraphicGroup* group = groupOf(&span);
  span.setName(saved);
  ASSERT_NE(group, nullptr);
  const auto texts = childrenOf<GraphicText>(*group);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->getText(), "A span with a very long nam...");
}

TEST_F(ModelDrawingTest, WithOnlyBridgeLabelsEveryObjectStillGetsASelectableGroupWithItsLabel) {
  switchAll(drawing_, false);
  drawing_.setShowBridgeLabels(true);
  const std::vector<GraphicElement*> elements = *drawing_.build();
  ASSERT_EQ(elements.size(), 7u);
  for (GraphicElement* element : elements) {
    const BridgeObject* object = drawing_.objectOf(element);
    ASSERT_NE(object, nullptr);
    const auto& group = dynamic_cast<const GraphicGroup&>(*element);
    EXPECT_TRUE(group.isSelectable());
    ASSERT_EQ(group.getChildCount(), 1);
    const auto texts = childrenOf<GraphicText>(group);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->getText(), object->getName());
  }
  switchAll(drawing_, false);
  EXPECT_TRUE(drawing_.build()->empty());
}

TEST_F(ModelDrawingTest, DoubleAndRightClicksReachTheObjectOfTheGroup) {
  Span& span = *input().getSpan(1);
  GraphicElement* spanGroup = const_cast<GraphicGroup*>(groupOf(&span));
  ASSERT_NE(spanGroup, nullptr);
  drawing_.onDoubleClick(spanGroup);
  drawing_.onContextMenu(spanGroup, Point2D(120.4, 75.6));
  EXPECT_EQ(actions_.edits, std::vector<BridgeObject*>{&span});
  ASSERT_EQ(actions_.menus.size(), 1u);
  EXPECT_EQ(actions_.menus[0], std::make_tuple(static_cast<BridgeObject*>(&span), 120, 76));

  // The finite-element lines of a column belong to the column; the node group to nobody.
  switchAll(drawing_, false);
  drawing_.setShowElements(true);
  drawing_.setShowNodes(true);
  Column& column = *input().getColumn(1);
  const std::vector<GraphicElement*> finiteElements = *drawing_.build();
  GraphicElement* columnElements = nullptr;
  for (GraphicElement* element : finiteElements)
    if (drawing_.objectOf(element) == &column) columnElements = element;
  ASSERT_NE(columnElements, nullptr);
  for (const GraphicLine* line : childrenOf<GraphicLine>(dynamic_cast<GraphicGroup&>(*columnElements))) {
    const std::string colour = line->getStyle().getColor().getName();
    EXPECT_TRUE(colour == "red" || colour == "blue") << colour;
  }
  GraphicElement* nodes = finiteElements.back();
  EXPECT_FALSE(childrenOf<GraphicCircle>(dynamic_cast<GraphicGroup&>(*nodes)).empty());
  EXPECT_FALSE(nodes->isSelectable());
  EXPECT_EQ(drawing_.objectOf(nodes), nullptr);
  actions_.edits.clear();
  actions_.menus.clear();
  drawing_.onDoubleClick(columnElements);
  drawing_.onDoubleClick(nodes);
  drawing_.onContextMenu(nodes, Point2D(1.0, 1.0));
  drawing_.onDoubleClick(nullptr);
  EXPECT_EQ(actions_.edits, std::vector<BridgeObject*>{&column});
  EXPECT_TRUE(actions_.menus.empty());

  // Without the document's actions a click changes nothing.
  ModelDrawing alone;
  alone.build();
  alone.onDoubleClick(alone.build()->front());
}

TEST_F(ModelDrawingTest, CoincidentNodesShareTheFirstNodesLabel) {
  // The finite-element model answers four nodes, three of them at one position.
  ResultRouter& router = manager().context().results();
  router.answer<TransportPoint>(ProviderKind::structuralModel, [](TransportPoint& request) {
    if (request.getPointSet() != 0) return;
    for (const auto& [x, text] : std::vector<std::pair<double, const char*>>{
             {0.0, "label1"}, {5.0, "label2"}, {0.0, "label3"}, {-0.0, "label4"}}) {
      request.addLocation(Point3D(x, 2.0, 0.0));
      request.addText(text);
    }
  });
  switchAll(drawing_, false);
  drawing_.setShowNodeLabels(true);
  const std::vector<GraphicElement*> elements = *drawing_.build();
  // The real answers again.
  manager().setStage(manager().getStage());
  ASSERT_EQ(elements.size(), 1u);
  const auto texts = childrenOf<GraphicText>(groupAt(elements, 0));
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0]->getText(), "label1, label3, label4");
  EXPECT_EQ(texts[1]->getText(), "label2");
  EXPECT_EQ(texts[0]->getStyle().getColor().getName(), "dark green");
  EXPECT_TRUE(childrenOf<GraphicCircle>(groupAt(elements, 0)).empty());
}

TEST_F(ModelDrawingTest, EightCablesTakeTheColoursInTurn) {
  for (int i = 0; i < 8; ++i) report_fixtures::addCables(manager(), false, 1);
  drawing_.setShowCables(true);
  std::vector<std::string> colours;
  for (int i = 0; i < 8; ++i) {
    const GraphicGroup* group = groupOf(input().getPrestressCable(i));
    ASSERT_NE(group, nullptr) << i;
    const auto lines = childrenOf<GraphicLine>(*group);
    ASSERT_FALSE(lines.empty());
    colours.push_back(lines.front()->getStyle().getColor().getName());
  }
  while (input().getNumPrestressCables() > 0) input().removePrestressCable(0);
  EXPECT_EQ(colours, (std::vector<std::string>{"magenta", "green", "dark red", "aqua", "purple",
                                               "dark yellow", "navy", "magenta"}));
}

TEST(ModelDrawingColourTest, CableRowAndStirrupColoursByIndex) {
  const std::vector<std::string> cables{"magenta", "green",       "dark red", "aqua",
                                        "purple",  "dark yellow", "navy",     "magenta"};
  const std::vector<std::string> rows{"purple", "dark yellow", "navy", "magenta",
                                      "green",  "dark red",    "aqua", "purple"};
  const std::vector<std::string> stirrups{"dark red", "aqua",    "purple", "dark yellow",
                                          "navy",     "magenta", "green",  "dark red"};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(ModelDrawing::cableColor(i).getName(), cables[i]);
    EXPECT_EQ(ModelDrawing::flexureColor(i).getName(), rows[i]);
    EXPECT_EQ(ModelDrawing::shearColor(i).getName(), stirrups[i]);
  }
}

TEST(ModelDrawingProjectionTest, TheCubesCornersFollowTheViewAngles) {
  ModelDrawing drawing;
  drawing.setFirstAngle(30.0);
  drawing.setSecondAngle(20.0);
  const double pi = std::acos(-1.0);
  const double h = 30.0 * pi / 180.0, v = 20.0 * pi / 180.0;
  for (int corner = 0; corner < 8; ++corner) {
    const double x = (corner & 1) ? 10.0 : 0.0, y = (corner & 2) ? 10.0 : 0.0, z = (corner & 4) ? 10.0 : 0.0;
    SCOPED_TRACE(corner);
    const double across = std::sin(h) * x + std::cos(h) * z;
    const Point2D projected = drawing.project(Point3D(x, y, z));
    EXPECT_NEAR(projected.getX(), std::cos(h) * x - std::sin(h) * z, 1e-12);
    EXPECT_NEAR(projected.getY(), std::cos(v) * y - std::sin(v) * across, 1e-12);
  }
}

const GraphicText* labelOf(const GraphicGroup& group, const std::string& text) {
  for (const GraphicText* label : childrenOf<GraphicText>(group))
    if (label->getText() == text) return label;
  return nullptr;
}

TEST(CoordinateDrawingTest, ClicksSwitchBetweenCompassAndAxes) {
  RecordingActions actions;
  CoordinateDrawing symbol;
  symbol.setActions(&actions);
  EXPECT_TRUE(symbol.isCompass());
  const GraphicGroup& compass = groupAt(*symbol.build(), 0);
  EXPECT_TRUE(compass.isSelectable());
  EXPECT_FALSE(compass.isWorld());
  EXPECT_EQ(compass.getAnchor(), 3);
  std::string order;
  for (const auto& child : compass.getChildren())
    order += dynamic_cast<GraphicText*>(child.get()) ? 'T' : 'L';
  EXPECT_EQ(order, "LTLTLTLTLT");

  symbol.onDoubleClick(nullptr);
  EXPECT_FALSE(symbol.isCompass());
  EXPECT_EQ(actions.refreshes, 1);
  const GraphicGroup& axes = groupAt(*symbol.build(), 0);
  order.clear();
  std::string names;
  for (const auto& child : axes.getChildren()) {
    const auto* text = dynamic_cast<GraphicText*>(child.get());
    order += text ? 'T' : 'L';
    if (text) names += text->getText();
  }
  EXPECT_EQ(order, std::string(12, 'L') + "TTT");
  EXPECT_EQ(names, "XYZ");

  symbol.onContextMenu(nullptr, Point2D(3.0, 4.0));
  EXPECT_TRUE(symbol.isCompass());
  EXPECT_EQ(actions.refreshes, 2);
  CoordinateDrawing alone;
  alone.onDoubleClick(nullptr);
  EXPECT_FALSE(alone.isCompass());
}

TEST(CoordinateDrawingTest, TheCompassTurnsWithTheViewAndHangsFortyFromTheCorner) {
  const struct {
    double first, second;
    const char* label;
    double x, y;  // from the centre
  } cases[] = {
      {0, 0, "E", 30, 0}, {0, 0, "W", -30, 0}, {0, 0, "up", 0, 30}, {0, 0, "N", 0, 0},
      {0, 0, "S", 0, 0},  {90, 0, "N", 30, 0}, {90, 0, "E", 0, 0},  {90, 0, "S", -30, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.label) + " at " + std::to_string(c.first));
    CoordinateDrawing symbol;
    symbol.setFirstAngle(c.first);
    symbol.setSecondAngle(c.second);
    const GraphicGroup& compass = groupAt(*symbol.build(), 0);
    const GraphicText* label = labelOf(compass, c.label);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->getPosition().getX(), 40.0 + c.x, 1e-9);
    EXPECT_NEAR(label->getPosition().getY(), 40.0 + c.y, 1e-9);
    EXPECT_EQ(label->getTextStyle().getPointSize(), 8);
    // Every arm starts at the projected centre, moved by (40, 40).
    const auto lines = childrenOf<GraphicLine>(compass);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_NEAR(lines[0]->getSegment().getStart().getX(), 40.0, 1e-9);
    EXPECT_NEAR(lines[0]->getSegment().getStart().getY(), 40.0, 1e-9);
  }
}

}  // namespace
