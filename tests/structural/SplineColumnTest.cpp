/*
 * Checks how a spline column is divided into nodes and elements, without a whole bridge model
 * around it. The layout tests call computeNodeLayout on a bare column input. The build tests give
 * the column an analysis, a driver and its input, in that order, before generate() makes the
 * nodes, frames and links. They also look up result points on the finished frames and check that a
 * column of no height is refused. The last test captures the warning about a rigid link of zero
 * length.
 */
#include <gtest/gtest.h>

#include "StructuralTestSupport.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "structural/SplineColumn.h"
#include "support/ProgramGuard.h"

namespace {

using Kinds = std::vector<int>;

constexpr double kTol = 1e-12;

// Sets only what the layout depends on, plus one material from the bottom up. There is no section
// or axis, so the result is good for computeNodeLayout but not for generate().
ColumnInput layoutColumn(double height, int evenNodes, std::vector<double> offsets,
                         std::vector<double> userNodes) {
  ColumnInput column;
  column.height = height;
  column.evenNodes = evenNodes;
  column.offsetDistances = std::move(offsets);
  column.userNodeDistances = std::move(userNodes);
  column.materials = {0};
  column.materialDistances = {0.0};
  return column;
}

// The kinds read as 0 bottom, 1 even subdivision, 2 user node, 3 and 4 the lower and upper node of
// an offset pair, and 6 top. A user node on an existing node adds nothing and leaves its kind
// alone: of 4, 10, 0, 6 and 6 only one new node at 6 remains.
TEST(SplineColumnLayout, DistancesAndKinds) {
  struct Case {
    const char* name;
    ColumnInput column;
    std::vector<double> distances;
    Kinds kinds;
  } cases[] = {
      {"even 4", layoutColumn(8, 4, {}, {}), {0, 2, 4, 6, 8}, {0, 1, 1, 1, 6}},
      {"no subdivision", layoutColumn(8, 0, {}, {}), {0, 8}, {0, 6}},
      // Step max(4, 6) / 4 = 1.5: the lower segment gets 3 intervals of 4/3, the upper 4 of 1.5.
      {"offset pair",
       layoutColumn(10, 4, {4}, {}),
       {0, 4.0 / 3, 8.0 / 3, 4, 4, 5.5, 7, 8.5, 10},
       {0, 1, 1, 3, 4, 1, 1, 1, 6}},
      {"offsets out of order", layoutColumn(10, 0, {7, 3}, {}), {0, 3, 3, 7, 7, 10}, {0, 3, 4, 3, 4, 6}},
      {"user nodes on existing nodes",
       layoutColumn(10, 0, {4}, {4, 10, 0, 6, 6}),
       {0, 4, 4, 6, 10},
       {0, 3, 4, 2, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SplineColumn::Layout layout = SplineColumn::computeNodeLayout(c.column);
    ASSERT_EQ(layout.distances.size(), c.distances.size());
    for (std::size_t i = 0; i < c.distances.size(); ++i)
      EXPECT_NEAR(layout.distances[i], c.distances[i], 1e-9) << i;
    EXPECT_EQ(layout.kinds, c.kinds);
  }
}

class SplineColumnBuild : public ::testing::Test {
 protected:
  SplineColumnBuild() {
    analysis.allocateSolver(1);
    analysis.createMaterial(driver.nextMaterialId(), 1);
  }

  // The input is moved into the fixture first because setColumn takes a pointer: a pointer to the
  // parameter would dangle once this function returns, while the tests go on using the column.
  SplineColumn& build(ColumnInput input) {
    column = std::move(input);
    member.setAnalysis(&analysis, &driver);
    member.setColumn(&column);
    member.generate();
    return member;
  }

  FE_Analysis analysis;
  CountingDriver driver;
  std::unique_ptr<RectangleShape> shape = makeRectangle(1.0, 1.0);
  ColumnInput column;
  // Declared last and so destroyed first, while the analysis, the driver and the input it points
  // to still exist.
  SplineColumn member;
};

TEST_F(SplineColumnBuild, OffsetPairIsJoinedByALinkAndEachSideByFrames) {
  ColumnInput input = straightColumn("C1", 0, 0, 0, 10, shape.get());
  input.offsetDistances = {4};
  // The axis below the offset is shifted 0.5 in x.
  input.axisPoint = [](double d, char side) {
    // At the offset itself the distance is 4 for both nodes, and only the side tells them apart:
    // '-' gives the lower one at x = 0.5, the other side gives x = 0.
    const bool below = d < 4 || (d == 4 && side == '-');
    return Point3D(below ? 0.5 : 0.0, d, 0.0);
  };
  SplineColumn& c = build(std::move(input));
  const std::vector<FE_Node*> nodes = c.getNodes();
  ASSERT_EQ(nodes.size(), 4u);
  EXPECT_EQ(nodes[1]->getCoordinates().getX(), 0.5);
  EXPECT_EQ(nodes[2]->getCoordinates().getX(), 0.0);
  ASSERT_EQ(c.getLinkElements().size(), 1u);
  // The link runs from the lower node of the pair to the upper one, and no frame crosses the
  // offset.
  EXPECT_EQ(c.getLinkElements()[0]->getNodes(), (std::vector<FE_Node*>{nodes[1], nodes[2]}));
  ASSERT_EQ(c.getFrameElements().size(), 2u);
  EXPECT_EQ(c.getFrameElements()[0]->getNodes(), (std::vector<FE_Node*>{nodes[0], nodes[1]}));
  EXPECT_EQ(c.getFrameElements()[1]->getNodes(), (std::vector<FE_Node*>{nodes[2], nodes[3]}));
}

TEST_F(SplineColumnBuild, ResultPointLocations) {
  ColumnInput input = straightColumn("C1", 0, 0, 0, 10, shape.get());
  input.evenNodes = 2;  // frames 0-5 and 5-10
  SplineColumn& c = build(std::move(input));
  // Side 1 means just below the distance and side 2 just above. On the node at 5 that picks the
  // end of frame 0 or the start of frame 1, with side 0 going to the upper frame. Inside a frame
  // the side shifts the point by 1e-6, and at the column's ends the point is pulled inward by
  // 1e-6. At 10 with side 1 both apply, giving 5 - 2e-6. A distance beyond the top gives frame -1.
  struct Case {
    double distance;
    int side;
    int frame;
    double offset;
  } cases[] = {
      {5, 0, 1, 0.0},  {5, 1, 0, 5.0},       {5, 2, 1, 0.0},       {2, 1, 0, 2 - 1e-6}, {2, 2, 0, 2 + 1e-6},
      {0, 0, 0, 1e-6}, {10, 0, 1, 5 - 1e-6}, {10, 1, 1, 5 - 2e-6}, {11, 0, -1, 0.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.distance) + " side " + std::to_string(k.side));
    const SplineColumn::Location at = c.locatePoint({k.distance, k.side});
    EXPECT_EQ(at.frame, k.frame);
    // kTol is far below the shifts of 1e-6, so a missing or doubled shift fails.
    EXPECT_NEAR(at.offset, k.offset, kTol);
  }
}

TEST_F(SplineColumnBuild, ZeroHeightColumnIsRefusedNamingIt) {
  column = straightColumn("Pier 3 column 2", 0, 0, 0, 0.0, shape.get());
  member.setAnalysis(&analysis, &driver);
  member.setColumn(&column);
  try {
    // plan() is called on its own, without build(), to show that the refusal comes before anything
    // is generated; the node count of zero below confirms it.
    member.plan();
    FAIL() << "a zero-height column was accepted";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("Pier 3 column 2"), std::string::npos) << e.getText();
  }
  EXPECT_EQ(analysis.getNodeCount(), 0);
}

}  // namespace

namespace {

class RecordingPump : public MessagePump {
 public:
  void addMessage(UserMessage message) override { received.push_back(message); }
  std::vector<UserMessage> received;
};

TEST(SplineColumnWarnings, ZeroLengthLinkAtAnOffsetIsReportedAndStillMade) {
  RecordingPump pump;
  // Held by pointer so that the guard can be ended before the checks, once generate() has sent its
  // messages to the pump.
  auto pumpScope = std::make_unique<ProgramGuard>(pump);
  FE_Analysis analysis;
  CountingDriver driver;
  analysis.createMaterial(driver.nextMaterialId(), 1);
  auto shape = makeRectangle(1.0, 1.0);
  // An offset of zero size: the two nodes of the pair coincide.
  ColumnInput column = straightColumn("C1", 0, 0, 0, 10, shape.get());
  // The straight axis gives the same point on both sides of the offset, so the link joins two
  // nodes at one place. That is reported as a warning, not raised as an error, and the link still
  // has to exist.
  column.offsetDistances = {5};
  SplineColumn member;
  member.setAnalysis(&analysis, &driver);
  member.setColumn(&column);
  member.generate();
  pumpScope.reset();
  EXPECT_EQ(member.getLinkElements().size(), 1u);
  ASSERT_EQ(pump.received.size(), 1u);
  EXPECT_EQ(pump.received[0].text,
            "The FE model builder has generated a\r\nzero length rigid link element in a column");
  EXPECT_TRUE(pump.received[0].flush);
}

}  // namespace
