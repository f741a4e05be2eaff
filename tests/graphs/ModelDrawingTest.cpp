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
#include "graphs/ModelDrawingLabels.h"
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

// The members' names as drawn: each one's box at a scale, from its point, its alignments and its
// size on the screen.
struct DrawnName {
  const BridgeObject* object;
  const GraphicText* text;
};

model_labels::Box boxOf(const GraphicText& text, double scale) {
  const auto [width, height] = model_labels::textSize(text.getText(), text.getTextStyle().getPointSize());
  return model_labels::boxAt(
      model_labels::FixedText{text.getReferencePoint(), width, height, text.getHorizontalAlignment(),
                              text.getVerticalAlignment()},
      scale);
}

// What a build drew, as the names are placed against it: every line (a node's circle as the two
// diagonals of the square around it), the members' names, and the other texts.
void drawn(const ModelDrawing& drawing, const std::vector<GraphicElement*>& elements,
           std::vector<model_labels::Line>& lines, std::vector<DrawnName>& names,
           std::vector<const GraphicText*>& numbers) {
  lines.clear();
  names.clear();
  numbers.clear();
  for (GraphicElement* element : elements) {
    const auto* group = dynamic_cast<const GraphicGroup*>(element);
    ASSERT_NE(group, nullptr);
    const BridgeObject* object = drawing.objectOf(group);
    for (const GraphicLine* line : childrenOf<GraphicLine>(*group))
      lines.push_back({line->getSegment().getStart(), line->getSegment().getEnd()});
    for (const GraphicCircle* node : childrenOf<GraphicCircle>(*group)) {
      const Point2D c = node->getCircle().getCentre();
      const double r = node->getCircle().getRadius();
      lines.push_back({c.offsetBy(-r, -r), c.offsetBy(r, r)});
      lines.push_back({c.offsetBy(-r, r), c.offsetBy(r, -r)});
    }
    for (const GraphicText* text : childrenOf<GraphicText>(*group)) {
      if (object != nullptr && text->getText() == object->getName())
        names.push_back({object, text});
      else
        numbers.push_back(text);
    }
  }
}

// Where the name of each member stands and which way it runs from there, and how many of the names
// meet a line or another name at a scale.
struct NamePlace {
  Point2D at;
  int horizontal, vertical;
  bool operator==(const NamePlace& other) const {
    return at.getX() == other.at.getX() && at.getY() == other.at.getY() && horizontal == other.horizontal &&
           vertical == other.vertical;
  }
};

std::vector<NamePlace> placesOf(const std::vector<DrawnName>& names) {
  std::vector<NamePlace> places;
  for (const DrawnName& name : names)
    places.push_back({name.text->getReferencePoint(), name.text->getHorizontalAlignment(),
                      name.text->getVerticalAlignment()});
  return places;
}

int namesMet(const std::vector<model_labels::Line>& lines, const std::vector<DrawnName>& names,
             double scale) {
  int met = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    const model_labels::Box box = boxOf(*names[i].text, scale);
    bool meets = std::any_of(lines.begin(), lines.end(), [&box](const model_labels::Line& line) {
      return model_labels::lineMeets(line, box);
    });
    for (std::size_t j = 0; j < names.size(); ++j)
      if (j != i && box.meets(boxOf(*names[j].text, scale))) meets = true;
    met += meets ? 1 : 0;
  }
  return met;
}

// The scale at which the lines' extent just fits the smallest picture the names are placed for;
// the window and the printed page draw the model at least that large.
double fittingScale(const std::vector<model_labels::Line>& lines) {
  double left = 1e300, right = -1e300, bottom = 1e300, top = -1e300;
  for (const auto& line : lines)
    for (const Point2D& end : {line.start, line.end}) {
      left = std::min(left, end.getX());
      right = std::max(right, end.getX());
      bottom = std::min(bottom, end.getY());
      top = std::max(top, end.getY());
    }
  return std::min(model_labels::kReferenceWidth / (right - left),
                  model_labels::kReferenceHeight / (top - bottom));
}

// Every name of the spans, bents, supports and columns stands clear of every line of the drawing and
// of every other text, in the view a new window opens with and in each preset direction, as opened
// and with the finite elements and nodes numbered, at the scale the model fits the smallest picture
// and at larger ones (a bigger window, a zoom). A column's name hangs below the drawing, a span's, a
// bent's and an abutment's stand above it.
TEST_F(ModelDrawingTest, MembersNamesStandClearOfEveryLineAndOfOneAnother) {
  const struct {
    const char* view;
    double first, second;
  } views[] = {{"new window", -30.0, 30.0},
               {"elevation", 0.0, 0.0},
               {"plan", 0.0, 90.0},
               {"end", -90.0, 0.0},
               {"from below", 40.0, -25.0}};
  for (const auto& view : views) {
    SCOPED_TRACE(view.view);
    drawing_.setFirstAngle(view.first);
    drawing_.setSecondAngle(view.second);
    std::vector<DrawnName> names;
    for (const bool finiteElements : {false, true}) {
      SCOPED_TRACE(finiteElements ? "with the finite elements, nodes and their numbers" : "as opened");
      drawing_.setShowElements(finiteElements);
      drawing_.setShowElementLabels(finiteElements);
      drawing_.setShowNodes(finiteElements);
      drawing_.setShowNodeLabels(finiteElements);
      std::vector<model_labels::Line> lines;
      std::vector<const GraphicText*> numbers;
      ASSERT_NO_FATAL_FAILURE(drawn(drawing_, *drawing_.build(), lines, names, numbers));
      ASSERT_EQ(names.size(), 7u);
      EXPECT_EQ(numbers.empty(), !finiteElements);
      const double fitted = fittingScale(lines);
      for (const double zoom : {1.0, 2.5, 10.0}) {
        SCOPED_TRACE(zoom);
        const double scale = fitted * zoom;
        for (std::size_t i = 0; i < names.size(); ++i) {
          const model_labels::Box box = boxOf(*names[i].text, scale);
          SCOPED_TRACE(names[i].object->getName());
          for (const auto& line : lines)
            EXPECT_FALSE(model_labels::lineMeets(line, box))
                << "(" << line.start.getX() << "," << line.start.getY() << ")-(" << line.end.getX() << ","
                << line.end.getY() << ")";
          for (std::size_t j = i + 1; j < names.size(); ++j)
            EXPECT_FALSE(box.meets(boxOf(*names[j].text, scale))) << names[j].object->getName();
          for (const GraphicText* number : numbers)
            EXPECT_FALSE(box.meets(boxOf(*number, scale))) << number->getText();
        }
      }
    }
    // Seen from a new window's angles or from the side, each kind of name keeps its side; from the
    // bridge's end, from above or below, names go to whichever side is nearer.
    if (view.first != -30.0 && !(view.first == 0.0 && view.second == 0.0)) continue;
    for (const DrawnName& name : names) {
      SCOPED_TRACE(name.object->getName());
      // Vertical alignment 0 hangs the text from its point, 2 stands it on its point.
      EXPECT_EQ(name.text->getVerticalAlignment(), name.object->getClassName() == "Column" ? 0 : 2);
      // An abutment's name runs off the end of the bridge: leftwards at the left end.
      if (name.object == input().getBridgeSupport(0)) {
        EXPECT_EQ(name.text->getHorizontalAlignment(), 2);
      }
      if (name.object == input().getBridgeSupport(1)) {
        EXPECT_EQ(name.text->getHorizontalAlignment(), 0);
      }
    }
  }
}

// A window drawing the model smaller than the names were placed for has them placed anew for its
// scale, clear of every line and of one another there (where the build's places are crossed); at
// or above the build's scale they stand exactly where the build put them. Nothing is placed again
// while the scale stays.
TEST_F(ModelDrawingTest, NamesArePlacedAnewBelowTheBuildsScaleAndStandAsBuiltAboveIt) {
  drawing_.setFirstAngle(-30.0);
  drawing_.setSecondAngle(30.0);
  std::vector<model_labels::Line> lines;
  std::vector<DrawnName> names;
  std::vector<const GraphicText*> numbers;
  ASSERT_NO_FATAL_FAILURE(drawn(drawing_, *drawing_.build(), lines, names, numbers));
  ASSERT_EQ(names.size(), 7u);
  const double built = drawing_.getNamesScale();
  ASSERT_GT(built, 0.0);
  const std::vector<NamePlace> asBuilt = placesOf(names);
  EXPECT_EQ(namesMet(lines, names, built), 0);
  // The build's places at a third of its scale: crossed or run into each other.
  EXPECT_GT(namesMet(lines, names, built / 3.0), 0);

  for (const double scale : {built, 4.0 * built, 0.0, -1.0, std::nan("")}) {
    SCOPED_TRACE(scale);
    EXPECT_FALSE(drawing_.placeNamesForScale(scale));
    EXPECT_EQ(drawing_.getNamesScale(), built);
    EXPECT_TRUE(placesOf(names) == asBuilt);
  }
  for (const double part : {0.8, 0.5, 1.0 / 3.0}) {
    const double scale = built * part;
    SCOPED_TRACE(part);
    EXPECT_TRUE(drawing_.placeNamesForScale(scale));
    EXPECT_EQ(drawing_.getNamesScale(), scale);
    EXPECT_FALSE(drawing_.placeNamesForScale(scale));
    EXPECT_EQ(namesMet(lines, names, scale), 0);
    // And at every larger scale, up to the build's and past it.
    EXPECT_EQ(namesMet(lines, names, 0.5 * (scale + built)), 0);
    EXPECT_EQ(namesMet(lines, names, 3.0 * built), 0);
  }
  EXPECT_TRUE(drawing_.placeNamesForScale(1.5 * built));
  EXPECT_EQ(drawing_.getNamesScale(), built);
  EXPECT_TRUE(placesOf(names) == asBuilt);
}

// In the view a new window opens with, the bridge rises to the right: a column's name would read
// as its neighbour's if it stood nearer to the neighbour than to its own foot; each bent's two
// names keep to their own columns.
TEST_F(ModelDrawingTest, AColumnsNameIsNearerToItsOwnFootThanToTheOtherColumns) {
  drawing_.setFirstAngle(-30.0);
  drawing_.setSecondAngle(30.0);
  const std::vector<GraphicElement*> elements = *drawing_.build();
  std::vector<model_labels::Line> lines;
  for (GraphicElement* element : elements)
    for (const GraphicLine* line : childrenOf<GraphicLine>(dynamic_cast<const GraphicGroup&>(*element)))
      lines.push_back({line->getSegment().getStart(), line->getSegment().getEnd()});
  const double scale = fittingScale(lines);
  // Each column's foot: its lowest drawn point.
  std::vector<std::pair<const GraphicText*, Point2D>> columns;
  for (int i = 0; i < 2; ++i) {
    const GraphicGroup* group = nullptr;
    for (GraphicElement* element : elements)
      if (drawing_.objectOf(element) == input().getColumn(i))
        group = dynamic_cast<const GraphicGroup*>(element);
    ASSERT_NE(group, nullptr);
    Point2D foot(0.0, 1e300);
    for (const GraphicLine* line : childrenOf<GraphicLine>(*group))
      for (const Point2D& end : {line->getSegment().getStart(), line->getSegment().getEnd()})
        if (end.getY() < foot.getY()) foot = end;
    const auto texts = childrenOf<GraphicText>(*group);
    ASSERT_EQ(texts.size(), 1u);
    columns.emplace_back(texts[0], foot);
  }
  const auto distance = [scale](const GraphicText& text, const Point2D& p) {
    const model_labels::Box box = boxOf(text, scale);
    const double dx = std::max({box.left - p.getX(), 0.0, p.getX() - box.right});
    const double dy = std::max({box.bottom - p.getY(), 0.0, p.getY() - box.top});
    return std::hypot(dx, dy);
  };
  for (std::size_t i = 0; i < columns.size(); ++i) {
    SCOPED_TRACE(i);
    const std::size_t other = 1 - i;
    EXPECT_LT(distance(*columns[i].first, columns[i].second),
              distance(*columns[i].first, columns[other].second));
    // Below its own foot, a few names' heights at most.
    EXPECT_LE(boxOf(*columns[i].first, scale).top, columns[i].second.getY());
    EXPECT_LT(distance(*columns[i].first, columns[i].second), 60.0 / scale);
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

// The label that shows `text`, alone or with the arms it shares its place with ("N / S").
const GraphicText* labelOf(const GraphicGroup& group, const std::string& text) {
  for (const GraphicText* label : childrenOf<GraphicText>(group)) {
    const std::string& shown = label->getText();
    for (std::size_t start = 0;;) {
      const std::size_t end = shown.find(" / ", start);
      if (shown.substr(start, end == std::string::npos ? std::string::npos : end - start) == text) return label;
      if (end == std::string::npos) break;
      start = end + 3;
    }
  }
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
  // Seen from the side, north and south point at and away from the viewer: one label for both.
  EXPECT_EQ(order, "LTLTLTLLT");
  EXPECT_NE(labelOf(compass, "N"), nullptr);
  EXPECT_EQ(labelOf(compass, "N"), labelOf(compass, "S"));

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
      // Arms seen end on share one label, a line under the centre.
      {0, 0, "E", 30, 0}, {0, 0, "W", -30, 0}, {0, 0, "up", 0, 30}, {0, 0, "N", 0, -12},
      {0, 0, "S", 0, -12}, {90, 0, "N", 30, 0}, {90, 0, "E", 0, -12}, {90, 0, "S", -30, 0},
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

// In every view, the letters of the compass and of the axes stand apart: arms seen end on share one
// label ("E / W") instead of printing one letter over the other.
TEST(CoordinateDrawingTest, NoTwoLettersPrintOnOnePlace) {
  const struct {
    double first, second;
    const char* together;  // the label two arms share, or empty
  } views[] = {{0, 0, "N / S"}, {90, 0, "E / W"}, {-90, 0, "E / W"}, {0, 90, ""}, {30, 30, ""},
               {-25, 10, ""},   {180, 0, "N / S"}};
  for (const auto& view : views) {
    for (const bool compass : {true, false}) {
      SCOPED_TRACE(std::to_string(view.first) + ", " + std::to_string(view.second) + (compass ? " compass" : " axes"));
      CoordinateDrawing symbol;
      if (!compass) symbol.onDoubleClick(nullptr);
      symbol.setFirstAngle(view.first);
      symbol.setSecondAngle(view.second);
      const GraphicGroup& group = groupAt(*symbol.build(), 0);
      const auto labels = childrenOf<GraphicText>(group);
      std::string letters;
      for (std::size_t i = 0; i < labels.size(); ++i) {
        letters += labels[i]->getText() + ";";
        for (std::size_t j = 0; j < i; ++j) {
          const double dx = labels[i]->getPosition().getX() - labels[j]->getPosition().getX();
          const double dy = labels[i]->getPosition().getY() - labels[j]->getPosition().getY();
          EXPECT_GE(std::max(std::fabs(dx), std::fabs(dy)), CoordinateDrawing::kCoincident)
              << labels[i]->getText() << " on " << labels[j]->getText();
        }
      }
      // Every arm keeps its letter.
      for (const char* letter : compass ? std::vector<const char*>{"E", "W", "N", "S", "up"}
                                        : std::vector<const char*>{"X", "Y", "Z"})
        EXPECT_NE(labelOf(group, letter), nullptr) << letter << " in " << letters;
      if (compass && view.together[0] != '\0') {
        EXPECT_NE(letters.find(view.together), std::string::npos) << letters;
      }
    }
  }
}

}  // namespace
