/*
 * Checks where result points fall along spans and columns, how a point is described in words, how
 * a span is drawn into a transport line and which warnings come out of preparing a bridge for
 * analysis. The tests share the bridge model held by the environment's manager, which the fixture
 * resets first, so spans, shapes and supports must be added before points are computed. The later
 * fixture builds on the first: it sets up one span on two supports, and its tests compare the
 * messages a recording pump has caught with the expected texts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeFrame.h"
#include "model/BridgePoint.h"
#include "model/SpanGeometry.h"
#include "model/TransportLine.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace result_points_test {

// Has to stay far below the 1e-5 by which the end stations are drawn in, or a station lying
// exactly on the span end would pass as well.
constexpr double kTolerance = 1e-9;

class ResultPointsTest : public ModelTest {
 protected:
  // The model pointer is fetched after the reset, so it refers to the model the manager holds now.
  // Some tests call this again in their body to start over; spans, shapes and supports taken
  // before that call belong to the earlier model and must not be carried across it.
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
  }
  BridgeModel& model() { return *model_; }
  BridgeModelInput& input() { return *model_->getModelInput(); }

  // A computed rectangle owned by the model input.
  BaseShape* addRectangle(const std::string& name, double width, double depth) {
    auto shape = std::make_unique<RectangleShape>();
    shape->setName(name);
    shape->setWidth(width);
    shape->setDepth(depth);
    shape->compute();
    // Taken before the move, which leaves shape null. The model input owns the rectangle from then
    // on, so the caller may refer to it but must not delete it.
    BaseShape* made = shape.get();
    input().insertSectionShape(std::move(shape), -1);
    return made;
  }

  BridgeModel* model_ = nullptr;
};

// Stations come out in ascending order with a side code for each: 0 for an ordinary station, 1 and
// 2 for the two stations that share the distance of a hinge. Points that coincide are merged, so
// an even or user point at a hinge leaves just the hinge pair.
TEST_F(ResultPointsTest, SpanStationsFollowEndsHingesUserDistancesAndDivisions) {
  struct Row {
    const char* what;
    double length, rigidBegin, rigidEnd;
    int hinges;
    double hinge1, hinge2;
    std::vector<double> user;
    int even;
    std::vector<double> distances;
    std::vector<int> sides;
  };
  // First and last station lie this far inside the faces of the rigid zones, or inside the span
  // ends where the zones are zero. With length 15 and zones of 1.5 and 3 they stand at 1.5 + e and
  // 15 - 3 - e = 12 - e.
  const double e = 1.0e-5;
  // Even divisions are taken over the full length, rigid zones included, and those outside the
  // clear part drop out: 15 / 10 = 1.5 leaves 3 to 10.5 in the row with rigid zones. With two
  // hinges, 30 / 5 = 6 gives 6, 12, 18 and 24; the user point 6 merges with the first, while 40
  // and -1 are off the span. In the last row the hinge at 30 lies beyond 30 - e and is dropped,
  // and zero divisions leave the two ends.
  const Row rows[] = {
      {"plain",
       30,
       0,
       0,
       0,
       0,
       0,
       {},
       10,
       {e, 3, 6, 9, 12, 15, 18, 21, 24, 27, 30 - e},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"hinge drops the equal even point",
       30,
       0,
       0,
       1,
       12,
       0,
       {},
       10,
       {e, 3, 6, 9, 12, 12, 15, 18, 21, 24, 27, 30 - e},
       {0, 0, 0, 0, 1, 2, 0, 0, 0, 0, 0, 0}},
      {"two hinges in order, user point equal to a division and outside",
       30,
       0,
       0,
       2,
       10,
       20,
       {6, 40, -1, 7.5},
       5,
       {e, 6, 7.5, 10, 10, 12, 18, 20, 20, 24, 30 - e},
       {0, 0, 0, 1, 2, 0, 0, 1, 2, 0, 0}},
      {"rigid zones",
       15,
       1.5,
       3.0,
       0,
       0,
       0,
       {1.0, 1.5 + e},
       10,
       {1.5 + e, 3, 4.5, 6, 7.5, 9, 10.5, 12 - e},
       {0, 0, 0, 0, 0, 0, 0, 0}},
      {"hinge outside the points is ignored", 30, 0, 0, 1, 30, 0, {}, 0, {e, 30 - e}, {0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Span span;
    span.setLength(row.length);
    span.setRigidDimension(0, row.rigidBegin);
    span.setRigidDimension(1, row.rigidEnd);
    SpanHinge h1;
    h1.setDistanceInSpan(row.hinge1);
    span.setHinge(1, h1);
    SpanHinge h2;
    h2.setDistanceInSpan(row.hinge2);
    span.setHinge(2, h2);
    span.setNumHinges(row.hinges);
    span.setUserResultDistances(row.user);
    span.setEvenResults(row.even);
    std::vector<double> distances;
    std::vector<int> sides;
    span.computeResultStations(distances, sides);
    // Fatal on purpose: the loop below indexes the expected lists by the computed size.
    ASSERT_EQ(distances.size(), row.distances.size());
    for (std::size_t i = 0; i < distances.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_NEAR(distances[i], row.distances[i], kTolerance);
      EXPECT_EQ(sides[i], row.sides[i]);
    }
  }
}

// The second argument sets the scope: 0 takes span points alone, 1 adds those of columns, and 2
// gives an empty list. A null member stands for the whole bridge. Ten even divisions without
// hinges make 10 + 1 = 11 points for a span.
TEST_F(ResultPointsTest, PointListsByMember) {
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  model().computeBridgePoints();
  int spanPoints = 0;
  for (Span* span : bridge.spans) {
    const std::vector<BridgePoint*> points = model().getBridgePoints(span, 1);
    EXPECT_EQ(points.size(), 11u);
    EXPECT_EQ(model().getBridgePoints(span, 0), points);
    EXPECT_EQ(span->getBridgePoints(), points);
    for (const BridgePoint* p : points) EXPECT_EQ(p->getMember(), span);
    spanPoints += static_cast<int>(points.size());
  }
  // The number of points in a column is left open, but the total below relies on the bridge having
  // four columns with equally many points.
  const int columnPoints = model().getNumBridgePoints(bridge.columns[0], 1);
  EXPECT_GT(columnPoints, 0);
  EXPECT_TRUE(model().getBridgePoints(bridge.columns[0], 0).empty());
  EXPECT_EQ(model().getNumBridgePoints(nullptr, 0), spanPoints);
  EXPECT_EQ(model().getNumBridgePoints(nullptr, 1), spanPoints + 4 * columnPoints);
  EXPECT_TRUE(model().getBridgePoints(nullptr, 2).empty());

  model().buildFrames();
  ASSERT_EQ(model().getNumFrames(), 1);
  // The three spans form one frame, and its list has to match the span points of the whole bridge,
  // order included; column points do not enter it.
  EXPECT_EQ(model().getBridgePoints(model().getFrames()[0], 1), model().getBridgePoints(nullptr, 0));

  // A span the model does not hold gives an empty list and a count of 0, not an error.
  Span stranger;
  EXPECT_TRUE(model().getBridgePoints(&stranger, 1).empty());
  EXPECT_EQ(model().getNumBridgePoints(&stranger, 1), 0);

  // A second preparation replaces the lists.
  model().computeBridgePoints();
  EXPECT_EQ(model().getNumBridgePoints(nullptr, 0), spanPoints);
}

TEST_F(ResultPointsTest, DescriptionTexts) {
  Span span;
  span.setName("Span 2");
  Bent bent;
  bent.setName("Bent 3");
  Column column;
  column.setName("Left column of the bent");
  column.setBent(&bent);
  // Built with the converter, so the expected texts follow the units and decimals in force.
  const std::string d = unitConverter.formatValue(12.5, unit_key::kMajorLength, false, -1);
  const std::string du = unitConverter.formatValue(12.5, unit_key::kMajorLength, true, -1);
  struct Row {
    BridgeObject* member;
    int side;
    bool shortSide, unit, name;
    int width;
    std::string expected;
  };
  // A width of 0 sets no limit. With 16 characters left for the names, "Bent 3" and the comma with
  // its space take 8, and "Left..." takes 7 of the other 8. With 4 left, "S..." fits exactly.
  // Sides 1 and 2 read as left and right on a span but bottom and top on a column; side 3 adds no
  // mark.
  const Row rows[] = {
      {&span, 0, true, false, false, 0, d},
      {&span, 1, true, false, false, 0, d + " L"},
      {&span, 2, true, false, true, 0, "Span 2  (" + d + " R)"},
      {&span, 1, false, true, true, 0, "Span 2  (" + du + ", Left)"},
      {&column, 1, true, false, false, 0, d + " B"},
      {&column, 2, false, true, true, 0, "Bent 3, Left column of the bent  (" + du + ", Top)"},
      {&span, 3, true, false, false, 0, d},
      // The names share the room the bracket part leaves, the bent the smaller half.
      {&column, 2, true, false, true, static_cast<int>(("  (" + d + " T)").size()) + 16,
       "Bent 3, Left...  (" + d + " T)"},
      {&span, 0, true, false, true, static_cast<int>(("  (" + d + ")").size()) + 4, "S...  (" + d + ")"},
      // No room at all: the names stay whole.
      {&column, 2, true, false, true, 3, "Bent 3, Left column of the bent  (" + d + " T)"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected);
    BridgePoint point;
    point.setMember(row.member);
    point.setDistance(12.5);
    point.setSide(row.side);
    EXPECT_EQ(point.getDescription(row.shortSide, row.unit, row.name, row.width), row.expected);
  }
  // Without a member there is neither a name nor a side mark, although side 2 and the name are
  // asked for. The two spaces before the bracket remain, and the distance is the initial 0.
  BridgePoint loose;
  loose.setSide(2);
  EXPECT_EQ(loose.getDescription(true, false, true, 20),
            "  (" + unitConverter.formatValue(0.0, unit_key::kMajorLength, false, -1) + ")");
}

TEST_F(ResultPointsTest, CentroidLineOfALongSpanHasTenSegments) {
  BaseShape* girder = addRectangle("Girder", 20.0, 6.0);
  Span* span = bridge_test::addSpan(model(), "Long span", 100.0);
  span->setSectionShapes({girder, girder}, {0.0, 100.0});
  // Null neighbours make this a lone span, so the outline further down has a section loop at both
  // ends.
  model().getConnectivity()->connectSpan(span, nullptr, nullptr);

  TransportLine line;
  line.setLineType(0);
  span->fillTransportLine(line);
  ASSERT_EQ(line.getSegmentStarts().size(), 10u);
  EXPECT_EQ(line.getLabelText(), "Long span");
  const double top = spanElevation(*span, 50.0, "top");
  // The rectangle is 6 deep, so its centroid lies 6 / 2 = 3 below the top.
  EXPECT_NEAR(line.getLabelPoint().getY(), top - 3.0, 1e-9);
  for (std::size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    // The alignment runs east from the origin by default.
    EXPECT_NEAR(line.getSegmentEnds()[i].getX() - line.getSegmentStarts()[i].getX(), 10.0, 1e-9);
    if (i > 0) {
      EXPECT_EQ(line.getSegmentStarts()[i], line.getSegmentEnds()[i - 1]);
    }
  }

  // The outline: the section is drawn at both ends of the lone span, joined at every point.
  TransportLine outline;
  outline.setLineType(1);
  span->fillTransportLine(outline);
  const std::size_t loop = girder->getOutlineX(0, 0.0).size();
  // A loop of n points has n - 1 edges, drawn at two ends, and each of its points is joined
  // through ten segments. For n = 5 that would be 2 * 4 + 10 * 5 = 58.
  EXPECT_EQ(outline.getSegmentStarts().size(), 2 * (loop - 1) + 10 * loop);

  TransportLine other;
  // A line type other than the two above draws no segments, yet the label text is still filled in.
  other.setLineType(5);
  span->fillTransportLine(other);
  EXPECT_TRUE(other.getSegmentStarts().empty());
  EXPECT_EQ(other.getLabelText(), "Long span");
}

// The top needs no section, while centroid and bottom do, so asking for them throws. Drawing the
// centroid line of such a span must therefore not let that exception through.
TEST_F(ResultPointsTest, ASpanWithoutSectionsRefusesElevationsBelowTheTop) {
  Span* span = bridge_test::addSpan(model(), "Bare", 30.0);
  model().getConnectivity()->connectSpan(span, nullptr, nullptr);
  EXPECT_NO_THROW(spanElevation(*span, 10.0, "top"));
  EXPECT_THROW(spanElevation(*span, 10.0, "cg"), MsgErrException);
  EXPECT_THROW(spanElevation(*span, 10.0, "bot"), MsgErrException);
  // Still drawn, along the top.
  TransportLine line;
  line.setLineType(0);
  EXPECT_NO_THROW(span->fillTransportLine(line));
  EXPECT_EQ(line.getSegmentStarts().size(), 10u);
}

class PrepareForAnalysisTest : public ResultPointsTest {
 protected:
  // One span between two supports with the given connections; rectangular sections.
  Span* singleSpan(int backType, int aheadType) {
    BaseShape* girder = addRectangle("Girder", 20.0, 6.0);
    Span* span = bridge_test::addSpan(model(), "Span 1", 30.0);
    span->setSectionShapes({girder, girder}, {0.0, 30.0});
    model().getConnectivity()->connectSpan(span, nullptr, nullptr);
    BridgeSupport* a = bridge_test::addSupport(model(), "A");
    BridgeSupport* b = bridge_test::addSupport(model(), "B");
    model().getConnectivity()->connectSubstructure(a, nullptr, span);
    model().getConnectivity()->connectSubstructure(b, span, nullptr);
    ConnectionHorz back;
    back.setConnectionType(backType);
    a->setConnectionBack(back);
    ConnectionHorz ahead;
    ahead.setConnectionType(aheadType);
    // The far support takes its connection through setConnectionBack too; the names back and ahead
    // here mean the two ends of the span.
    b->setConnectionBack(ahead);
    supports_[0] = a;
    supports_[1] = b;
    return span;
  }
  // Null until singleSpan has run; a test uses them to skew a support after the span is built.
  BridgeSupport* supports_[2] = {};
};

// Messages are compared as whole strings, so the line breaks and the blank line at the end count
// as well.
const char* const kNonBox =
    "Superstructure has non-BoxGirder section.\r\n# of lanes is 1 for non-BoxGirder bridge\r\n\r\n";
const char* const kNoRestraint =
    "Support conditions indicate no longitudinal restraint.\r\nBoth span ends are supported on rollers or "
    "are "
    "free.\r\n\r\nConsider changing support conditions to avoid numerical problems.";
const char* const kSkewed =
    "This single span is supported on skewed substructures.\r\n\r\nIt has been demonstrated that skews tend "
    "to "
    "reduce\r\nlongitudinal span moments in single span bridges.\r\nIn some cases, the reduction is "
    "significant.";

// The restraint warning needs both ends on a roller, slider or free connection; one pin or fixed
// end is enough to hold it back. The skew warning is independent of that and needs just one skewed
// support. Messages must arrive in the order section, restraint, skew.
TEST_F(PrepareForAnalysisTest, WarningsWordForWord) {
  struct Row {
    int back, ahead;
    bool skew;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {ConnectionHorz::ROLLER, ConnectionHorz::SLIDER, false, {kNonBox, kNoRestraint}},
      {ConnectionHorz::FREE, ConnectionHorz::ROLLER, true, {kNonBox, kNoRestraint, kSkewed}},
      {ConnectionHorz::PIN, ConnectionHorz::ROLLER, false, {kNonBox}},
      {ConnectionHorz::ROLLER, ConnectionHorz::FIX, true, {kNonBox, kSkewed}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.expected.size());
    // The framework runs the set-up once for a test, not for a row. Without this call the spans of
    // earlier rows would still be in the model and the bridge would no longer be a single span.
    SetUp();
    singleSpan(row.back, row.ahead);
    if (row.skew) supports_[1]->setSkewAngle(unitConverter.toInternalSymbol(20.0, "deg"));
    RecordingPump pump;
    model().prepareForAnalysis();
    EXPECT_EQ(pump.all, row.expected);
    // Points are computed in spite of the warnings: ten divisions give 11.
    EXPECT_EQ(model().getNumBridgePoints(nullptr, 0), 11);
  }
}

// The batch log shows what the window shows: the reader of a batch run learns the same.
TEST_F(PrepareForAnalysisTest, NonBoxWarningOnceAndTheSameInBatchMode) {
  // The warning speaks of the superstructure as a whole, so three spans still give one entry.
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model());
  (void)bridge;
  {
    // Confined to this block, so the pump is gone before the model is reset and the second one is
    // made.
    RecordingPump pump;
    model().prepareForAnalysis();
    EXPECT_EQ(pump.all, std::vector<std::string>{kNonBox});
  }
  SetUp();
  environment().manager().setBatchMode();
  singleSpan(ConnectionHorz::ROLLER, ConnectionHorz::ROLLER);
  supports_[0]->setSkewAngle(unitConverter.toInternalSymbol(20.0, "deg"));
  RecordingPump pump;
  model().prepareForAnalysis();
  EXPECT_EQ(pump.all, (std::vector<std::string>{kNonBox, kNoRestraint, kSkewed}));
  EXPECT_GT(model().getNumBridgePoints(nullptr, 1), 0);
}

}  // namespace result_points_test
