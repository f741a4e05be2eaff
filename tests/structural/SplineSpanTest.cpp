/*
 * Checks how a span is turned into finite elements, in two stages. The layout tests call static
 * functions on plain input and compare the resulting stations and their kind codes, first before
 * and then after curved frames are split. The build tests use a fixture that hands one analysis,
 * one driver and one span to a member, generates nodes and elements, and inspects links, hinge
 * springs, frames, materials, sections and result points. Input helpers feed both stages, and the
 * fixture's build call must come before the generated elements are queried.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "StructuralTestSupport.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_Material.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"
#include "structural/SplineSpan.h"

namespace spline_span_test {

using Kinds = std::vector<int>;
using Stations = std::vector<double>;

// Tight enough to tell the 1e-6 node and result-point offsets apart from the unshifted positions.
// Interpolated or integrated values get 1e-9 instead.
constexpr double kTol = 1e-12;

// One row of the layout table: the fields down to userNodes are input, while stations and kinds
// are the expected output, index for index. Hinge and user distances need not be sorted or unique.
struct LayoutCase {
  const char* name;
  double length;
  int evenNodes;
  double rigidBegin, rigidEnd;
  bool asLink;
  std::vector<double> hinges;
  std::vector<double> userNodes;
  Stations stations;
  // Integer kind codes, as the rows show: 0 and 9 are the span ends, 2 an even subdivision, 3 a
  // user node, 5 and 6 the two nodes of a hinge, 1 and 8 the inner ends of the rigid zones. A
  // material change gives 7.
  Kinds kinds;
};

SpanInput layoutSpan(const LayoutCase& c) {
  SpanInput span;
  span.length = c.length;
  span.evenNodes = c.evenNodes;
  span.rigidBegin = c.rigidBegin;
  span.rigidEnd = c.rigidEnd;
  span.rigidAsLink = c.asLink;
  span.hingeDistances = c.hinges;
  span.userNodeDistances = c.userNodes;
  // A single material from distance 0 keeps material-change stations out of every row.
  span.materials = {0};
  span.materialDistances = {0.0};
  return span;
}

// Each row isolates one merging rule. Rigid lengths 1 and 2 on a span of 30 add stations 1 and 28,
// but only when modelled as links. Hinges at 0, 30, 0.5 and 29 vanish because they lie on an end
// or inside a rigid zone. Hinges given as 20, 10 come out sorted, each doubling its station. A
// user node at 10 that meets an even node yields one station, and kind 3 wins over 2.
TEST(SplineSpanLayout, StationsAndKinds) {
  const LayoutCase cases[] = {
      {"even 10",
       30,
       10,
       0,
       0,
       false,
       {},
       {},
       {0, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30},
       {0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 9}},
      {"no subdivision", 30, 0, 0, 0, false, {}, {}, {0, 30}, {0, 9}},
      // Segments 20 and 10, target 5: 4 intervals and 2 intervals.
      {"hinge at 20", 30, 4, 0, 0, false, {20}, {}, {0, 5, 10, 15, 20, 20, 25, 30}, {0, 2, 2, 2, 5, 6, 2, 9}},
      {"rigid zones not as links", 30, 0, 1.0, 2.0, false, {}, {}, {0, 30}, {0, 9}},
      {"rigid zones as links", 30, 0, 1.0, 2.0, true, {}, {}, {0, 1, 28, 30}, {0, 1, 8, 9}},
      {"hinges at the ends and in a rigid zone",
       30,
       0,
       1.0,
       2.0,
       true,
       {0, 30, 0.5, 29},
       {},
       {0, 1, 28, 30},
       {0, 1, 8, 9}},
      {"two hinges", 30, 0, 0, 0, false, {10, 20}, {}, {0, 10, 10, 20, 20, 30}, {0, 5, 6, 5, 6, 9}},
      {"hinges listed out of order",
       30,
       0,
       0,
       0,
       false,
       {20, 10},
       {},
       {0, 10, 10, 20, 20, 30},
       {0, 5, 6, 5, 6, 9}},
      {"duplicate and end user nodes",
       30,
       0,
       0,
       0,
       false,
       {},
       {10, 10, 0, 30, 7},
       {0, 7, 10, 30},
       {0, 3, 3, 9}},
      {"user node on an even node", 30, 3, 0, 0, false, {}, {10}, {0, 10, 20, 30}, {0, 3, 2, 9}},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    const SplineSpan::Layout layout = SplineSpan::computeNodeLayout(layoutSpan(c));
    // Must stop the test on a mismatch, since the loop below indexes both lists by the expected
    // size.
    ASSERT_EQ(layout.stations.size(), c.stations.size());
    for (std::size_t i = 0; i < c.stations.size(); ++i)
      EXPECT_NEAR(layout.stations[i], c.stations[i], 1e-9) << i;
    EXPECT_EQ(layout.kinds, c.kinds);
  }
}

TEST(SplineSpanLayout, MaterialChangeIsAStation) {
  SpanInput span;
  span.length = 30;
  // Index 0 holds from 0 to 15 and index 1 from 15 to 30. The repeated distance marks the jump,
  // yet it produces a single station, unlike a hinge.
  span.materials = {0, 0, 1, 1};
  span.materialDistances = {0, 15, 15, 30};
  const SplineSpan::Layout layout = SplineSpan::computeNodeLayout(span);
  EXPECT_EQ(layout.stations, (Stations{0, 15, 30}));
  EXPECT_EQ(layout.kinds, (Kinds{0, 7, 9}));
  // The same distance twice with the same material is no change.
  span.materials = {0, 0, 0, 0};
  EXPECT_EQ(SplineSpan::computeNodeLayout(span).stations, (Stations{0, 30}));
}

// A span along a circle of the radius in plan (x east, z south), starting at the origin heading
// east; a radius of 0 makes it straight, and a grade lifts it along its length.
SpanInput arcSpan(double length, int evenNodes, double radius, double grade = 0.0,
                  std::vector<double> hinges = {}) {
  SpanInput span;
  span.length = length;
  span.evenNodes = evenNodes;
  span.hingeDistances = std::move(hinges);
  span.materials = {0};
  span.materialDistances = {0.0};
  // Radius and grade are captured by value because the function object outlives this call. The
  // zero-radius branch avoids dividing by zero. On a curve, d is arc length in plan, so the
  // heading turns by d / radius.
  span.centroidPoint = [radius, grade](double d) {
    if (radius == 0.0) return Point3D(d, 100.0 + grade * d, 0.0);
    const double a = d / radius;
    return Point3D(radius * std::sin(a), 100.0 + grade * d, radius * (1.0 - std::cos(a)));
  };
  return span;
}

TEST(SplineSpanLayout, ACurvedSpansFramesAreSplitUntilNoneTurnsMoreThanTheLimit) {
  struct Case {
    const char* name;
    double radius;
    double length;
    int evenNodes;
    int frames;  // after splitting: each of the evenNodes frames into ceil(turn / limit) pieces
  };
  // A tenth of a degree in radians, about 0.001745. At radius 600, a frame of 13.123 turns
  // 0.02187, or 12.53 limits, so it needs 13 pieces and ten frames become 130. At radius 2000, a
  // frame of 25 turns 7.16 limits, giving 8 pieces and 32 frames. A frame of 1 at radius 600 stays
  // below one limit and is left whole.
  const double limit = 0.1 * std::acos(-1.0) / 180.0;
  const Case cases[] = {
      {"R 600 ft, 10 frames of 13.12 ft", 600.0, 131.23, 10,
       10 * static_cast<int>(std::ceil(13.123 / 600.0 / limit))},
      {"R 2000 ft", 2000.0, 100.0, 4, 4 * static_cast<int>(std::ceil(25.0 / 2000.0 / limit))},
      {"a frame already short enough", 600.0, 5.0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SpanInput span = arcSpan(c.length, c.evenNodes, c.radius);
    const SplineSpan::Layout layout =
        SplineSpan::refineCurvedFrames(span, SplineSpan::computeNodeLayout(span));
    ASSERT_EQ(layout.stations.size(), static_cast<std::size_t>(c.frames) + 1);
    EXPECT_EQ(layout.kinds.front(), SplineSpan::START);
    EXPECT_EQ(layout.kinds.back(), SplineSpan::END);
    // The hinge list runs parallel to the stations, with -1 where a node belongs to no hinge.
    // Splitting has to extend it along with the other two lists.
    EXPECT_EQ(layout.hinges, std::vector<int>(layout.stations.size(), -1));
    for (std::size_t i = 1; i < layout.stations.size(); ++i) {
      ASSERT_LT(layout.stations[i - 1], layout.stations[i]);
      // A circle's turn between two stations is their distance over the radius.
      const double turn = (layout.stations[i] - layout.stations[i - 1]) / c.radius;
      EXPECT_NEAR(SplineSpan::chordTurn(span, layout.stations[i - 1], layout.stations[i]), turn, 1e-9);
      // The slack absorbs rounding when a piece lands right on the limit.
      EXPECT_LE(turn, limit * (1.0 + 1e-9));
    }
  }
}

// A straight span keeps its layout to the last bit, on a grade too, and a hinge's pair of nodes
// is never split: its frames on either side are.
TEST(SplineSpanLayout, AStraightSpanKeepsItsNodesAndAHingeStaysOnePairOfNodes) {
  for (const double grade : {0.0, 0.05}) {
    SCOPED_TRACE(grade);
    const SpanInput span = arcSpan(131.23, 10, 0.0, grade, {40.0});
    const SplineSpan::Layout layout = SplineSpan::computeNodeLayout(span);
    const SplineSpan::Layout kept = SplineSpan::refineCurvedFrames(span, layout);
    // Compared with exact equality, so even a recomputed station that differs by rounding would
    // fail.
    EXPECT_EQ(kept.stations, layout.stations);
    EXPECT_EQ(kept.kinds, layout.kinds);
    EXPECT_EQ(kept.hinges, layout.hinges);
    EXPECT_EQ(SplineSpan::chordTurn(span, 0.0, 131.23), 0.0);
  }
  const SpanInput curved = arcSpan(100.0, 2, 600.0, 0.0, {40.0});
  const SplineSpan::Layout layout =
      SplineSpan::refineCurvedFrames(curved, SplineSpan::computeNodeLayout(curved));
  int pairs = 0;
  for (std::size_t i = 1; i < layout.stations.size(); ++i)
    if (layout.kinds[i - 1] == SplineSpan::HINGE_START && layout.kinds[i] == SplineSpan::HINGE_END) {
      ++pairs;
      EXPECT_EQ(layout.stations[i - 1], 40.0);
      EXPECT_EQ(layout.stations[i], 40.0);
      // The value is the hinge's index in the input's hinge distances, here the first and only
      // one.
      EXPECT_EQ(layout.hinges[i], 0);
    }
  EXPECT_EQ(pairs, 1);
  // A loose lower bound: the whole turn of 100 / 600 is about 95.5 limits, so at least 96 frames
  // are needed.
  EXPECT_GT(layout.stations.size(), 50u);
}

// Members are destroyed in reverse order of declaration, so the member declared last goes first,
// while the analysis, driver, shape and span it was given by address still exist. Keep it last.
class SplineSpanBuild : public ::testing::Test {
 protected:
  SplineSpanBuild() {
    analysis.allocateSolver(1);
    analysis.createMaterial(driver.nextMaterialId(), 1);
    analysis.createMaterial(driver.nextMaterialId(), 1);
  }

  SplineSpan& build(SpanInput input) {
    // The input is moved into the fixture because the member receives a pointer to it, and the
    // parameter dies when this function returns.
    span = std::move(input);
    member.setAnalysis(&analysis, &driver);
    member.setSpan(&span);
    member.generate();
    return member;
  }

  FE_Analysis analysis;
  CountingDriver driver;
  std::unique_ptr<RectangleShape> shape = makeRectangle(2.0, 1.0);
  SpanInput span;
  SplineSpan member;
};

// Four nodes carry three elements in a chain: link, frame, link. The inner nodes are shifted by
// 1e-6 towards the middle of the span, a shift that the layout stations 1 and 28 do not contain.
TEST_F(SplineSpanBuild, RigidZonesBecomeLinksAndTheirNodesSitJustInside) {
  SpanInput input = straightSpan("1", 0.0, 30.0, 0.0, shape.get());
  input.rigidBegin = 1.0;
  input.rigidEnd = 2.0;
  input.rigidAsLink = true;
  SplineSpan& s = build(std::move(input));
  const std::vector<FE_Node*> nodes = s.getNodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_NEAR(nodes[1]->getCoordinates().getX(), 1.0 + 1.0e-6, kTol);
  EXPECT_NEAR(nodes[2]->getCoordinates().getX(), 28.0 - 1.0e-6, kTol);
  ASSERT_EQ(s.getLinkElements().size(), 2u);
  EXPECT_EQ(s.getLinkElements()[0]->getNodes(), (std::vector<FE_Node*>{nodes[0], nodes[1]}));
  EXPECT_EQ(s.getLinkElements()[1]->getNodes(), (std::vector<FE_Node*>{nodes[2], nodes[3]}));
  ASSERT_EQ(s.getFrameElements().size(), 1u);
  EXPECT_EQ(s.getFrameElements()[0]->getNodes(), (std::vector<FE_Node*>{nodes[1], nodes[2]}));
}

TEST_F(SplineSpanBuild, HingeGetsTwoSpringsFromTheEndSideNodeAndNoFrameAcross) {
  SpanInput input = straightSpan("1", 0.0, 30.0, 0.0, shape.get());
  input.hingeDistances = {20.0};
  FrameSpring tangent = diagonalSpring(11.0);
  FrameSpring skew = diagonalSpring(22.0, Point3D(0, 0, 1));
  // The outer list has one entry per hinge distance, the inner one an entry per spring. The
  // distinct stiffnesses 11 and 22 reveal whether the springs keep their order.
  input.hingeSprings = {{tangent, skew}};
  SplineSpan& s = build(std::move(input));
  const std::vector<FE_Node*> nodes = s.getNodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(s.getFrameElements().size(), 2u);
  const std::vector<ME_Element*> springs = s.getHingeSprings();
  ASSERT_EQ(springs.size(), 2u);
  // Nodes 1 and 2 share station 20. Each spring runs from node 2, on the far side, back to node 1;
  // swapping them would reverse the spring's direction.
  for (ME_Element* spring : springs)
    EXPECT_EQ(spring->getNodes(), (std::vector<FE_Node*>{nodes[2], nodes[1]}));
  EXPECT_EQ(static_cast<ME_Spring*>(springs[0])->getStiffness().at(0, 0), 11.0);
  EXPECT_EQ(static_cast<ME_Spring*>(springs[1])->getStiffness().at(0, 0), 22.0);
}

TEST_F(SplineSpanBuild, MaterialJustAfterTheFrameStartGoverns) {
  SpanInput input = straightSpan("1", 0.0, 30.0, 0.0, shape.get());
  input.materials = {0, 0, 1, 1};
  // Distance 15 carries both materials, so a lookup exactly there is ambiguous. The second frame
  // starts at 15 and must get the later one.
  input.materialDistances = {0, 15, 15, 30};
  SplineSpan& s = build(std::move(input));
  const std::vector<ME_Frame*> frames = s.getFrameElements();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]->getMaterial(), analysis.getMaterial("0"));
  EXPECT_EQ(frames[1]->getMaterial(), analysis.getMaterial("1"));
}

TEST_F(SplineSpanBuild, PrismaticFramesTakeTheShapeAndTaperedOnesTheAverage) {
  // 2 x 1 rectangle: A = 2, I about the horizontal axis = 2 * 1^3 / 12.
  SplineSpan& s = build(straightSpan("1", 0.0, 30.0, 0.0, shape.get()));
  const auto* section =
      static_cast<const FE_CrossSectionBeam*>(s.getFrameElements()[0]->getCrossSections().at(0));
  EXPECT_NEAR(section->getArea(), 2.0, kTol);
  EXPECT_NEAR(section->getIZZ(), 2.0 / 12.0, kTol);
  // The other axis swaps the roles of the sides: 1 * 2^3 / 12 = 8 / 12.
  EXPECT_NEAR(section->getIYY(), 8.0 / 12.0, kTol);
}

TEST_F(SplineSpanBuild, TaperedFrameTakesTheAverageOverItsLength) {
  // Width 2 to 4 over the span, depth 1: the area is linear, 2 + 2 d / 30. A frame from 0 to 15
  // averages 2.5; the section at 7.5 along the second frame (station 22.5) is 3.5.
  auto wide = makeRectangle(4.0, 1.0);
  SpanInput input = straightSpan("1", 0.0, 30.0, 0.0, shape.get());
  input.sectionShapes = {shape.get(), wide.get()};
  input.evenNodes = 2;
  SplineSpan& s = build(std::move(input));
  const auto* first =
      static_cast<const FE_CrossSectionBeam*>(s.getFrameElements()[0]->getCrossSections().at(0));
  EXPECT_NEAR(first->getArea(), 2.5, 1e-9);
  FE_CrossSectionBeam at;
  // The offset counts from the start of the given frame, not of the span, and the result is
  // written into the caller's section.
  s.computeSectionAt(s.getFrameElements()[1], 7.5, &at);
  EXPECT_NEAR(at.getArea(), 3.5, 1e-9);
}

TEST_F(SplineSpanBuild, ZeroLengthBeamIsRefusedNamingTheSpan) {
  SpanInput input = straightSpan("Span 2", 0.0, 30.0, 0.0, shape.get());
  // Every distance maps to the same point, so the geometry has no length although the span still
  // states 30.
  input.centroidPoint = [](double) { return Point3D(1, 2, 3); };
  span = std::move(input);
  member.setAnalysis(&analysis, &driver);
  member.setSpan(&span);
  try {
    // Planning is called directly, without generating, to show that the error is raised before any
    // node enters the analysis.
    member.plan();
    FAIL() << "a zero-length beam was accepted";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("Span 2"), std::string::npos) << e.getText();
  }
  EXPECT_EQ(analysis.getNodeCount(), 0);
}

// Side 1 looks just before the distance, side 2 just after, and side 0 at it. Inside a frame the
// sides differ by 1e-6; at a joint they pick the neighbouring frame with an unshifted offset.
// Points at the span ends move 1e-6 inwards, and one beyond the end gives frame -1.
TEST_F(SplineSpanBuild, ResultPointsAtASharedStationAndAtTheEnds) {
  SpanInput input = straightSpan("1", 0.0, 30.0, 0.0, shape.get());
  input.evenNodes = 3;  // frames 0-10, 10-20, 20-30
  SplineSpan& s = build(std::move(input));
  struct Case {
    double distance;
    int side;
    int frame;
    double offset;
  } cases[] = {
      // At the joint itself: the minus side ends the first frame, the plus side starts the next.
      {10.0, 0, 1, 0.0}, {10.0, 1, 0, 10.0},        {10.0, 2, 1, 0.0},
      {15.0, 0, 1, 5.0}, {15.0, 1, 1, 5.0 - 1e-6},  {15.0, 2, 1, 5.0 + 1e-6},
      {0.0, 0, 0, 1e-6}, {30.0, 0, 2, 10.0 - 1e-6}, {31.0, 0, -1, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.distance) + " side " + std::to_string(c.side));
    const SplineSpan::Location at = s.locatePoint({c.distance, c.side});
    EXPECT_EQ(at.frame, c.frame);
    EXPECT_NEAR(at.offset, c.offset, kTol);
  }
}

TEST_F(SplineSpanBuild, ResultPointsBecomeResultantRequestsAtTrueLength) {
  SpanInput input = straightSpan("1", 0.0, 30.0, 0.0, shape.get());
  input.evenNodes = 2;
  // A sloped centroid line: 15 along the span is 25 along the member (3-4-5).
  input.centroidPoint = [](double d) { return Point3D(d, d * 4.0 / 3.0, 0.0); };
  // The slope stretches lengths by 5 / 3, so 7.5 becomes 12.5. The second point lies on the joint,
  // and side 1 assigns it to the end of the first frame, at 25.
  input.resultPoints = {{7.5, 0}, {15.0, 1}};
  SplineSpan& s = build(std::move(input));
  ASSERT_EQ(s.getResultants().size(), 2u);
  EXPECT_NEAR(s.getResultOffsets()[0], 12.5, 1e-9);
  EXPECT_NEAR(s.getResultOffsets()[1], 25.0, 1e-9);
  EXPECT_EQ(s.getResultants()[1]->getMeta(), s.getFrameElements()[0]);
}

}  // namespace spline_span_test
