#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "LoadsTestSupport.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "loads/BasicLoad.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportInfluence.h"
#include "model/TransportTmatrix.h"
#include "structural/SplineSpan.h"

using loads_test::expectNear;
using loads_test::PointSource;
using loads_test::TwoSpanBridge;

namespace spline_span_loads_test {

constexpr double kRel = 1.0e-6;
constexpr double kNudge = 1.0e-6;  // the unit-load end offset and the rigid-zone node nudge
constexpr double kL = TwoSpanBridge::kLength;
constexpr double kE = 3600.0 * 144;  // concrete()
// The girder's second moment of area for vertical bending (about local z): b d^3 / 12.
constexpr double kI =
    TwoSpanBridge::kWidth * TwoSpanBridge::kDepth * TwoSpanBridge::kDepth * TwoSpanBridge::kDepth / 12;

std::unique_ptr<SplineModel> newModel() {
  return std::make_unique<SplineModel>(std::make_unique<CountingDriver>());
}

// A span of station length L whose centroid line runs from start in the direction dir (not
// necessarily of unit length: a station d lies at start + d dir).
SpanInput lineSpan(const std::string& name, double length, Point3D start, Point3D dir,
                   const BaseShape* shape) {
  SpanInput span = straightSpan(name, 0.0, length, 0.0, shape);
  span.centroidPoint = [start, dir](double d) {
    return Point3D(start.getX() + d * dir.getX(), start.getY() + d * dir.getY(),
                   start.getZ() + d * dir.getZ());
  };
  return span;
}

BasicLoad pointLoad(int system, int vector, int direction, double magnitude, double at) {
  BasicLoad load;
  load.setLoadType(BasicLoad::POINT);
  load.setLoadSystem(system);
  load.setLoadVector(vector);
  load.setLoadDirection(direction);
  load.setMagnitude(BasicLoad::BEGIN, magnitude);
  load.setDistance(BasicLoad::BEGIN, at);
  return load;
}

BasicLoad distributedLoad(int system, int direction, double begin, double end, double valueBegin,
                          double valueEnd) {
  BasicLoad load;
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setLoadSystem(system);
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(direction);
  load.setDistance(BasicLoad::BEGIN, begin);
  load.setDistance(BasicLoad::END, end);
  load.setMagnitude(BasicLoad::BEGIN, valueBegin);
  load.setMagnitude(BasicLoad::END, valueEnd);
  return load;
}

// ---------------------------------------------------------------------------------------------
// Unit-load cases for influence lines

struct UnitLoadCase {
  const char* name;
  double step;
  double rise;  // slope of the span: element length = station length * sqrt(1 + rise^2)
  std::vector<ResultStation> points;
  std::vector<double> offsets;
};

TEST(SplineSpanUnitLoads, PositionsBracketResultPointsAndNeverExceedTheStep) {
  const double e = kNudge;
  const UnitLoadCase cases[] = {
      {"no result points", 3.0, 0.0, {}, {e, 2.5, 5, 7.5, 10 - e}},
      {"a result point at 5", 3.0, 0.0, {{5.0, 0}}, {e, 2.5, 5 - e, 5, 5 + e, 7.5, 10 - e}},
      {"step longer than the element", 20.0, 0.0, {}, {e, 10 - e}},
      {"step dividing the element exactly", 2.5, 0.0, {}, {e, 2.5, 5, 7.5, 10 - e}},
      {"points at the ends add nothing outside", 3.0, 0.0, {{0.0, 0}, {10.0, 0}}, {e, 2.5, 5, 7.5, 10 - e}},
      {"both sides of a discontinuity bracketed once",
       3.0,
       0.0,
       {{4.0, 1}, {4.0, 2}},
       {e, 2.5, 4 - e, 4, 4 + e, 5, 7.5, 10 - e}},
      {"sloped span: positions along the element's true length", 3.0, 0.1, {}, {e, 2.5, 5, 7.5, 10 - e}},
  };
  for (const UnitLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = makeRectangle(1.0, 1.0);
    FrameInput in;
    in.materials = {loads_test::concrete()};
    SpanInput span = lineSpan("S", 10.0, Point3D(0, 0, 0), Point3D(1.0, c.rise, 0.0), shape.get());
    span.resultPoints = c.points;
    in.spans = {span};
    auto model = newModel();
    model->buildModel(in);
    FE_Analysis& fe = model->getAnalysis();
    fe.createLoadCase(model->getDriver().nextLoadCaseId());  // a case made before keeps its number

    std::vector<int> numbers = {99};
    std::vector<double> positions = {-1.0};
    const double bound = model->getSpans()[0]->boundUnitLoadCases(c.step);
    model->getSpans()[0]->addUnitLoadCases(c.step, numbers, positions);
    EXPECT_GE(bound, static_cast<double>(c.offsets.size()));

    // Appended after what the caller had; stations from the bridge start (a lone span starts it).
    ASSERT_EQ(numbers.size(), c.offsets.size() + 1);
    expectNear(std::vector<double>(positions.begin() + 1, positions.end()), c.offsets, 1e-12);
    ASSERT_EQ(fe.getLoadCases().size(), c.offsets.size() + 1);
    const double stretch = std::sqrt(1.0 + c.rise * c.rise);
    for (std::size_t i = 0; i < c.offsets.size(); ++i) {
      SCOPED_TRACE("offset " + std::to_string(c.offsets[i]));
      EXPECT_EQ(numbers[i + 1], static_cast<int>(i) + 1);
      const FE_LoadCase& loadCase = *fe.getLoadCases()[i + 1];
      ASSERT_EQ(loadCase.getElementLoads().size(), 1u);
      const FE_ElementLoad& load = *loadCase.getElementLoads()[0];
      EXPECT_EQ(load.getLoadType(), FE_ElementLoad::kConcentrated);
      EXPECT_FALSE(load.getLocalFlag());
      EXPECT_NEAR(load.getStartPoint().x, c.offsets[i] * stretch, 1e-12);
      EXPECT_EQ(load.getMagnitudes(), (std::vector<double>{0, -1, 0, 0, 0, 0}));
      ASSERT_EQ(load.getElements().size(), 1u);
      EXPECT_EQ(load.getElements()[0], model->getSpans()[0]->getFrameElements()[0]);
    }
  }
}

TEST(SplineSpanUnitLoads, StepThatIsNotPositiveAndFiniteIsRefusedBeforeAnyCase) {
  TwoSpanBridge bridge;
  // The last one would need more cases than a case number can count.
  for (double step : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(),
                      std::numeric_limits<double>::infinity(), 1.0e-300}) {
    SCOPED_TRACE(step);
    std::vector<int> numbers;
    std::vector<double> positions;
    try {
      bridge.span(0).addUnitLoadCases(step, numbers, positions);
      FAIL() << "accepted";
    } catch (const MsgErrException& e) {
      EXPECT_NE(e.getText().find("InfluenceStep"), std::string::npos) << e.getText();
    }
    EXPECT_TRUE(numbers.empty());
    EXPECT_TRUE(bridge.model->getAnalysis().getLoadCases().empty());
  }
}

// ---------------------------------------------------------------------------------------------
// Two-span continuous girder, L = 100, EI constant, pinned at x = 0, L, 2L.

// w = 1 downward on both spans: the reactions are 3wL/8 at the ends and 10wL/8 in the middle,
// the moment over the middle support is -wL^2/8 and each span deflects like a propped
// cantilever, v(x) = w x^2 (3L^2 - 5Lx + 2x^2) / (48 EI) with x from the middle support.
struct UniformLoadResult {
  const char* name;
  int span;
  int point;
  double fy;  // after the span's negation
  double mz;
};

TEST(SplineSpanResults, UniformLoadOnTwoSpansGivesTheContinuousBeamForces) {
  TwoSpanBridge bridge;
  FE_Analysis& fe = bridge.model->getAnalysis();
  FE_LoadCase* loadCase = fe.createLoadCase(bridge.model->getDriver().nextLoadCaseId());
  BasicLoad uniform = distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 0.0, 1.0, -1.0, -1.0);
  uniform.setDistIsRatio(true);
  for (int s = 0; s < 2; ++s) bridge.span(s).applyLoad(*loadCase, uniform);
  fe.analyze();

  const double w = 1.0;
  const UniformLoadResult expected[] = {
      {"end support", 0, 0, 3 * w * kL / 8, 0.0},
      {"first mid-span", 0, 1, 3 * w * kL / 8 - w * kL / 2, 3 * w * kL / 8 * kL / 2 - w * kL * kL / 8},
      {"beside the middle support, first span", 0, 2, -5 * w * kL / 8, -w * kL * kL / 8},
      {"beside the middle support, second span", 1, 0, 5 * w * kL / 8, -w * kL * kL / 8},
      {"second mid-span", 1, 1, w * kL / 2 - 3 * w * kL / 8, 3 * w * kL / 8 * kL / 2 - w * kL * kL / 8},
      {"other end support", 1, 2, -3 * w * kL / 8, 0.0},
  };
  Transport6DOF request;
  request.setMember(nullptr, 1);
  request.setLoadCase(0);
  for (int s = 0; s < 2; ++s) bridge.span(s).provideData(request);
  for (const UniformLoadResult& row : expected) {
    SCOPED_TRACE(row.name);
    SixValues values{};
    ASSERT_TRUE(request.getValues(bridge.point(row.span, row.point), values));
    EXPECT_NEAR(values[1], row.fy, kRel * 5 * w * kL / 8);
    EXPECT_NEAR(values[5], row.mz, kRel * w * kL * kL / 8);
    EXPECT_NEAR(values[0], 0.0, 1e-6);
    EXPECT_NEAR(values[3], 0.0, 1e-6);  // no torsion
  }

  TransportDisplacement displacement;
  displacement.setMember(&bridge.first);
  displacement.setLoadCase(0);
  bridge.span(0).provideData(displacement);
  bridge.span(1).provideData(displacement);  // not its member: adds nothing
  const std::vector<FE_Node*> nodes = bridge.span(0).getNodes();
  ASSERT_EQ(displacement.getDistances(), (std::vector<double>{0, 25, 50, 75, 100}));
  ASSERT_EQ(displacement.getNodeTexts().size(), nodes.size());
  const std::vector<double> uy = displacement.getComponent(1);
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    SCOPED_TRACE("station " + std::to_string(displacement.getDistances()[i]));
    EXPECT_EQ(displacement.getNodeTexts()[i], nodes[i]->getName());
    EXPECT_EQ(displacement.getLocations()[i].getX(), nodes[i]->getCoordinates().x);
    const double x = kL - displacement.getDistances()[i];
    const double v = w * x * x * (3 * kL * kL - 5 * kL * x + 2 * x * x) / (48 * kE * kI);
    EXPECT_NEAR(uy[i], -v, kRel * w * std::pow(kL, 4) / (192 * kE * kI));
  }
}

// A unit point load at distance a in the first span gives the moment over the middle support
// M(a) = -a (L^2 - a^2) / (4 L^2); by symmetry a load in the second span at s from its start
// acts like one at L - s in the first.
double middleMomentInfluence(double a) {
  return -a * (kL * kL - a * a) / (4 * kL * kL);
}

TEST(SplineSpanResults, MomentInfluenceLineBesideTheMiddleSupport) {
  TwoSpanBridge bridge;
  std::vector<int> numbers;
  std::vector<double> positions;
  bridge.span(0).addUnitLoadCases(10.0, numbers, positions);
  const std::size_t inFirst = numbers.size();
  bridge.span(1).addUnitLoadCases(10.0, numbers, positions);
  bridge.model->getAnalysis().analyze();

  TransportInfluence request;
  request.setPoint(bridge.point(0, 2));
  request.setLoadCaseRange(numbers.front(), numbers.back());
  request.setPositions(positions);
  bridge.span(1).provideData(request);  // not its point
  EXPECT_EQ(request.getInfluenceLine(5), std::vector<double>(positions.size(), 0.0));
  bridge.span(0).provideData(request);

  const std::vector<double> mz = request.getInfluenceLine(5);
  const double tol = kRel * 9.375;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    SCOPED_TRACE("position " + std::to_string(i) + " at " + std::to_string(positions[i]));
    const double a = i < inFirst ? positions[i] : kL - positions[i];
    EXPECT_NEAR(mz[i], middleMomentInfluence(a), tol);
  }
  // The result point at mid-span brackets a = 50 at 50 - 1e-6.
  const auto at50 = std::find_if(positions.begin(), positions.end(),
                                 [](double p) { return std::fabs(p - (50.0 - kNudge)) < 1e-12; });
  ASSERT_NE(at50, positions.end());
  EXPECT_NEAR(mz[static_cast<std::size_t>(at50 - positions.begin())], -9.375, 1e-5);
}

// A line longer than the blocks the rows are read in, and a range that runs past the solved
// cases: every ordinate is the load case's own force at the point, to the bit, with the shear's
// sign as the point reads it; the unsolved positions stay zero. So whether the rows are read in
// place or some of them from the analysis's scratch file (blocks before, across and after its
// cases), and whatever the storage of an earlier answer, handed over, held.
TEST(SplineSpanResults, LongInfluenceLinesReadEveryCaseAsItsOwnForces) {
  for (const bool scratch : {false, true}) {
    SCOPED_TRACE(scratch ? "some rows in a scratch file" : "every row in memory");
    TwoSpanBridge bridge;
    std::vector<int> numbers;
    std::vector<double> positions;
    bridge.span(0).addUnitLoadCases(0.04, numbers, positions);
    bridge.span(1).addUnitLoadCases(0.04, numbers, positions);
    ASSERT_GT(numbers.size(), 4000u);
    FE_Analysis& fe = bridge.model->getAnalysis();
    if (scratch) {
      fe.setCasesReadAtResultants(numbers[1500], 1000);
      fe.setResultantMemoryBytes(0);
    }
    fe.analyze();
    constexpr int kUnsolved = 3;
    for (int p = 0; p < kUnsolved; ++p) positions.push_back(2 * kL + p);

    for (const auto& [span, index] : {std::pair{0, 2}, std::pair{1, 0}}) {
      SCOPED_TRACE("span " + std::to_string(span) + " point " + std::to_string(index));
      BridgePoint* point = bridge.point(span, index);
      TransportInfluence request;
      request.recycle(std::vector<double>(positions.size(), 9.0),
                      std::vector<std::vector<double>>(6, std::vector<double>(positions.size(), 9.0)));
      request.setPoint(point);
      request.setLoadCaseRange(numbers.front(), numbers.back() + kUnsolved);
      request.setPositions(positions);
      bridge.span(span).provideData(request);
      const std::vector<std::vector<double>> lines = request.getInfluenceLines();
      ASSERT_EQ(lines.size(), 6u);
      for (std::size_t i = 0; i < numbers.size(); ++i) {
        Transport6DOF forces;
        forces.setPoint(point);
        forces.setLoadCase(numbers[i]);
        bridge.span(span).provideData(forces);
        const SixValues own = forces.getPointValues();
        for (std::size_t k = 0; k < 6; ++k)
          ASSERT_EQ(lines[k][i], own[k]) << "position " << i << " component " << k;
      }
      for (std::size_t k = 0; k < 6; ++k)
        EXPECT_EQ(std::vector<double>(lines[k].end() - kUnsolved, lines[k].end()),
                  std::vector<double>(kUnsolved, 0.0));
    }
  }
}

TEST(SplineSpanResults, PointLoadAtMidSpanMatchesTheInfluenceOrdinate) {
  TwoSpanBridge bridge;
  FE_Analysis& fe = bridge.model->getAnalysis();
  FE_LoadCase* loadCase = fe.createLoadCase(bridge.model->getDriver().nextLoadCaseId());
  bridge.span(0).applyLoad(*loadCase,
                           pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, -1.0, 50.0));
  // 50 is the node between the second and third frame element: the load goes once, to the
  // end of the earlier one.
  ASSERT_EQ(loadCase->getElementLoads().size(), 1u);
  EXPECT_EQ(loadCase->getElementLoads()[0]->getElements()[0], bridge.span(0).getFrameElements()[1]);
  EXPECT_DOUBLE_EQ(loadCase->getElementLoads()[0]->getStartPoint().x, 25.0);
  fe.analyze();
  Transport6DOF request;
  request.setPoint(bridge.point(0, 2));
  request.setLoadCase(0);
  bridge.span(0).provideData(request);
  EXPECT_NEAR(request.getPointValues()[5], -3.0 * kL / 32, kRel * 9.375);
}

// ---------------------------------------------------------------------------------------------
// Requests the span must not answer

TEST(SplineSpanResults, LoadCaseThatNamesNoSolvedCaseFillsNothing) {
  TwoSpanBridge bridge;
  FE_Analysis& fe = bridge.model->getAnalysis();
  FE_LoadCase* loadCase = fe.createLoadCase(bridge.model->getDriver().nextLoadCaseId());
  bridge.span(0).applyLoad(*loadCase,
                           pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, -1.0, 40.0));
  fe.analyze();
  const SixValues marker = {7, 7, 7, 7, 7, 7};
  for (int loadCaseNumber : {-1, 1, 99}) {
    SCOPED_TRACE(loadCaseNumber);
    TransportDisplacement displacement;
    displacement.setLoadCase(loadCaseNumber);
    bridge.span(0).provideData(displacement);
    EXPECT_TRUE(displacement.getDistances().empty());
    EXPECT_TRUE(displacement.getComponent(0).empty());

    Transport6DOF forces;
    forces.setMember(&bridge.first, 1);
    for (BridgePoint* p : forces.getPoints()) forces.setValues(p, marker);
    forces.setLoadCase(loadCaseNumber);
    bridge.span(0).provideData(forces);
    EXPECT_EQ(forces.getComponent(5), std::vector<double>(3, 7.0));

    TransportInfluence influence;
    influence.setPoint(bridge.point(0, 1));
    influence.setLoadCaseRange(loadCaseNumber, loadCaseNumber);
    influence.setPositions({1.0});
    bridge.span(0).provideData(influence);
    EXPECT_EQ(influence.getInfluenceLine(1), std::vector<double>{0.0});
  }
}

TEST(SplineSpanResults, PointsOfOtherMembersAreLeftUntouched) {
  TwoSpanBridge bridge;
  FE_Analysis& fe = bridge.model->getAnalysis();
  FE_LoadCase* loadCase = fe.createLoadCase(bridge.model->getDriver().nextLoadCaseId());
  bridge.span(1).applyLoad(*loadCase,
                           pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, -1.0, 40.0));
  fe.analyze();
  const SixValues marker = {7, 7, 7, 7, 7, 7};
  Span stranger;
  BridgePoint* strayPoint = bridge.points.add(&stranger, 50.0);  // same distance, other member
  Transport6DOF forces;
  forces.setMember(nullptr, 1);
  for (BridgePoint* p : forces.getPoints()) forces.setValues(p, marker);
  forces.setLoadCase(0);
  bridge.span(0).provideData(forces);
  SixValues values{};
  for (int k = 0; k < 3; ++k) {
    ASSERT_TRUE(forces.getValues(bridge.point(0, k), values));
    EXPECT_NE(values, marker) << "own point " << k;
    ASSERT_TRUE(forces.getValues(bridge.point(1, k), values));
    EXPECT_EQ(values, marker) << "point " << k << " of the second span";
  }
  ASSERT_TRUE(forces.getValues(strayPoint, values));
  EXPECT_EQ(values, marker);

  TransportTmatrix matrix;
  matrix.setPoint(bridge.point(1, 1));
  matrix.setDirection("G>>L");
  bridge.span(0).provideData(matrix);
  EXPECT_EQ(matrix.getMatrix(), TransportTmatrix::Matrix{});

  // A request without a member is answered by every member for its own nodes.
  TransportDisplacement displacement;
  displacement.setLoadCase(0);
  bridge.span(0).provideData(displacement);
  bridge.span(1).provideData(displacement);
  EXPECT_EQ(displacement.getNodeTexts().size(),
            bridge.span(0).getNodes().size() + bridge.span(1).getNodes().size());
}

// The spans share one record for the whole bridge. Whatever order the points come in and the
// spans ask in, and however often, each point gets what a request for it alone gets; a point
// object other than the model's own at a span's station is answered as well. The same record,
// sent again for other points, is answered for those.
TEST(SplineSpanResults, AWholeBridgeRequestGivesEveryPointItsOwnAnswer) {
  TwoSpanBridge bridge;
  FE_Analysis& fe = bridge.model->getAnalysis();
  FE_LoadCase* loadCase = fe.createLoadCase(bridge.model->getDriver().nextLoadCaseId());
  for (int s = 0; s < 2; ++s)
    bridge.span(s).applyLoad(*loadCase,
                             pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, -1.0, 30.0 + 20 * s));
  fe.analyze();
  // Stand-ins after the second span's points: back on the first span, then the second.
  bridge.points.add(&bridge.first, kL / 2);
  bridge.points.add(&bridge.second, kL);
  auto alone = [&](BridgePoint* point) {
    Transport6DOF one;
    one.setPoint(point);
    one.setLoadCase(0);
    for (int s = 0; s < 2; ++s) bridge.span(s).provideData(one);
    return one.getPointValues();
  };
  Transport6DOF all;
  all.setMember(nullptr, 1);
  all.setLoadCase(0);
  ASSERT_EQ(all.getPoints().size(), 8u);
  for (int s : {1, 0, 1, 0}) bridge.span(s).provideData(all);
  for (BridgePoint* point : all.getPoints()) {
    SCOPED_TRACE(std::to_string(point->getMember() == &bridge.first ? 1 : 2) + " at " +
                 std::to_string(point->getDistance()));
    SixValues values{};
    ASSERT_TRUE(all.getValues(point, values));
    EXPECT_EQ(values, alone(point));
    EXPECT_NE(values[5], 0.0);
  }

  all.setMember(&bridge.second, 1);
  all.setLoadCase(0);
  bridge.span(0).provideData(all);
  EXPECT_EQ(all.getComponent(5), std::vector<double>(4, 0.0));
  bridge.span(1).provideData(all);
  for (BridgePoint* point : all.getPoints()) {
    SixValues values{};
    ASSERT_TRUE(all.getValues(point, values));
    EXPECT_EQ(values, alone(point)) << point->getDistance();
  }
}

// ---------------------------------------------------------------------------------------------
// Transformation matrices

struct TmatrixCase {
  const char* name;
  Point3D direction;  // of the span's centroid line, unit length
  std::string text;
  TransportTmatrix::Matrix expected;
};

TEST(SplineSpanTmatrix, RowsAreTheLocalAxesAndLocalToGlobalIsTheTranspose) {
  const double r = std::sqrt(101.0);
  const Point3D rising(10 / r, 1 / r, 0);
  const TransportTmatrix::Matrix identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const TmatrixCase cases[] = {
      {"rising 1 in 10, G>>L", rising, "G>>L", {10 / r, 1 / r, 0, -1 / r, 10 / r, 0, 0, 0, 1}},
      {"rising 1 in 10, L>>G", rising, "L>>G", {10 / r, -1 / r, 0, 1 / r, 10 / r, 0, 0, 0, 1}},
      {"rising 1 in 10, other text", rising, "L<<G", identity},
      {"level along X, G>>L", Point3D(1, 0, 0), "G>>L", identity},
      {"level along X, L>>G", Point3D(1, 0, 0), "L>>G", identity},
      // Along global Z the local z axis points to -X.
      {"level along Z, G>>L", Point3D(0, 0, 1), "G>>L", {0, 0, 1, 0, 1, 0, -1, 0, 0}},
  };
  for (const TmatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto shape = makeRectangle(1.0, 1.0);
    Span member;
    PointSource points;
    FrameInput in;
    in.materials = {loads_test::concrete()};
    SpanInput span = lineSpan("S", 20.0, Point3D(3, 4, 5), c.direction, shape.get());
    span.member = &member;
    in.spans = {span};
    auto model = newModel();
    model->buildModel(in);
    TransportTmatrix request;
    request.setPoint(points.add(&member, 5.0));
    request.setDirection(c.text);
    model->getSpans()[0]->provideData(request);
    const TransportTmatrix::Matrix m = request.getMatrix();
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(m[k], c.expected[k], 1e-12) << "entry " << k;
  }
}

TEST(SplineSpanTmatrix, GlobalToLocalTimesLocalToGlobalIsTheIdentity) {
  auto shape = makeRectangle(1.0, 1.0);
  Span member;
  PointSource points;
  FrameInput in;
  in.materials = {loads_test::concrete()};
  const double n = std::sqrt(4.0 + 1.0 + 9.0);
  in.spans = {lineSpan("S", 20.0, Point3D(0, 0, 0), Point3D(2 / n, 1 / n, -3 / n), shape.get())};
  in.spans[0].member = &member;
  auto model = newModel();
  model->buildModel(in);
  TransportTmatrix::Matrix m[2];
  const char* texts[2] = {"G>>L", "L>>G"};
  for (int t = 0; t < 2; ++t) {
    TransportTmatrix request;
    request.setPoint(points.add(&member, 12.0));
    request.setDirection(texts[t]);
    model->getSpans()[0]->provideData(request);
    m[t] = request.getMatrix();
  }
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += m[0][3 * i + k] * m[1][3 * k + j];
      EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
  // G>>L turns the global axis of the span into local x.
  const double along[3] = {2 / n, 1 / n, -3 / n};
  for (int i = 0; i < 3; ++i) {
    double local = 0.0;
    for (int k = 0; k < 3; ++k) local += m[0][3 * i + k] * along[k];
    EXPECT_NEAR(local, i == 0 ? 1.0 : 0.0, 1e-12);
  }
}

// ---------------------------------------------------------------------------------------------
// User loads

std::vector<double> magnitudesOf(const FE_ElementLoad& load) {
  return load.getMagnitudes();
}

// A span of 30 with rigid zones of 2 at the start and 3 at the end, modelled as links, along
// the given direction; one frame between the zones.
struct RigidZoneSpan {
  std::unique_ptr<RectangleShape> shape = makeRectangle(1.0, 1.0);
  std::unique_ptr<SplineModel> model = newModel();
  FE_LoadCase* loadCase = nullptr;

  explicit RigidZoneSpan(Point3D direction, int evenNodes = 0) {
    FrameInput in;
    in.materials = {loads_test::concrete()};
    SpanInput span = lineSpan("R", 30.0, Point3D(0, 0, 0), direction, shape.get());
    span.rigidBegin = 2.0;
    span.rigidEnd = 3.0;
    span.rigidAsLink = true;
    span.evenNodes = evenNodes;
    in.spans = {span};
    model->buildModel(in);
    loadCase = model->getAnalysis().createLoadCase(model->getDriver().nextLoadCaseId());
  }
  SplineSpan& span() const { return *model->getSpans()[0]; }
};

struct RigidZoneCase {
  const char* name;
  Point3D direction;
  BasicLoad load;
  bool local;
  std::vector<double> values;  // of the one concentrated load at the start of the first frame
};

TEST(SplineSpanUserLoads, LoadInTheStartRigidZoneReachesTheFrameWithItsMoment) {
  const double d = 2.0 + kNudge;  // link length: the frame starts just inside the rigid zone
  const RigidZoneCase cases[] = {
      // Along global Z the vertical is local y; the link lies along local x, so the lever
      // gives bending about local z and no torsion.
      {"vertical local load, span along Z",
       Point3D(0, 0, 1),
       pointLoad(BasicLoad::LOCAL, BasicLoad::FORCE, BasicLoad::Y, -10.0, 1.0),
       true,
       {0, -10, 0, 0, 0, 10 * d * 0.5}},
      // The same load given globally: the moment about global -X is the same bending.
      {"vertical global load, span along Z",
       Point3D(0, 0, 1),
       pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, -10.0, 1.0),
       false,
       {0, -10, 0, -10 * d * 0.5, 0, 0}},
      {"load at the span start, span along X",
       Point3D(1, 0, 0),
       pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, -1.0, 0.0),
       false,
       {0, -1, 0, 0, 0, d}},
      // Triangular load from -6 at 0 to 0 at 2: resultant -6, moment about the frame start
      // = integral of (2 - x)(6 - 3x) dx over 0..2 = 8 (its centroid lies 4/3 from the frame).
      {"triangular load over the rigid zone",
       Point3D(1, 0, 0),
       distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 0.0, 2.0, -6.0, 0.0),
       false,
       {0, -6, 0, 0, 0, 8 * d / 2}},
  };
  for (const RigidZoneCase& c : cases) {
    SCOPED_TRACE(c.name);
    RigidZoneSpan span(c.direction);
    span.span().applyLoad(*span.loadCase, c.load);
    ASSERT_EQ(span.loadCase->getElementLoads().size(), 1u);
    const FE_ElementLoad& load = *span.loadCase->getElementLoads()[0];
    EXPECT_EQ(load.getLoadType(), FE_ElementLoad::kConcentrated);
    EXPECT_EQ(load.getLocalFlag(), c.local);
    EXPECT_EQ(load.getElements()[0], span.span().getFrameElements()[0]);
    EXPECT_EQ(load.getStartPoint().x, 0.0);
    expectNear(magnitudesOf(load), c.values, 1e-9);
  }
}

TEST(SplineSpanUserLoads, FullLengthLoadCoversEveryFrameAndBothRigidZones) {
  RigidZoneSpan span(Point3D(1, 0, 0), 5);
  BasicLoad uniform = distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 0.0, 30.0, -1.0, -1.0);
  span.span().applyLoad(*span.loadCase, uniform);
  const std::vector<ME_Frame*> frames = span.span().getFrameElements();
  const auto& loads = span.loadCase->getElementLoads();
  ASSERT_EQ(loads.size(), frames.size() + 2);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i));
    EXPECT_EQ(loads[i]->getLoadType(), FE_ElementLoad::kDistributedForce);
    EXPECT_EQ(loads[i]->getElements()[0], frames[i]);
    EXPECT_EQ(loads[i]->getStartPoint().x, 0.0);
    EXPECT_NEAR(loads[i]->getEndPoint().x, frames[i]->getLength(), 1e-9);
  }
  // Start zone 0..2: resultant -2, moment 2 x 1 about the frame start. End zone 27..30:
  // resultant -3, moment -3 x 1.5 about the frame end.
  const FE_ElementLoad& start = *loads[frames.size()];
  EXPECT_EQ(start.getElements()[0], frames.front());
  EXPECT_EQ(start.getStartPoint().x, 0.0);
  expectNear(start.getMagnitudes(), {0, -2, 0, 0, 0, 2 * (2 + kNudge) / 2}, 1e-9);
  const FE_ElementLoad& end = *loads[frames.size() + 1];
  EXPECT_EQ(end.getElements()[0], frames.back());
  EXPECT_NEAR(end.getStartPoint().x, frames.back()->getLength(), 1e-9);
  expectNear(end.getMagnitudes(), {0, -3, 0, 0, 0, -4.5 * (3 + kNudge) / 3}, 1e-9);
}

TEST(SplineSpanUserLoads, DistributedLoadIsSplitWithInterpolatedValues) {
  TwoSpanBridge bridge;  // frames of 25
  FE_LoadCase* loadCase = bridge.model->getAnalysis().createLoadCase("x");
  // From 10 to 60, -1 rising linearly to -6: pieces 10..25, 25..50, 50..60.
  bridge.span(0).applyLoad(*loadCase,
                           distributedLoad(BasicLoad::LOCAL, BasicLoad::Y, 10.0, 60.0, -1.0, -6.0));
  const auto& loads = loadCase->getElementLoads();
  ASSERT_EQ(loads.size(), 3u);
  const double starts[3] = {10, 0, 0};
  const double ends[3] = {25, 25, 10};
  const double values[4] = {-1.0, -2.5, -5.0, -6.0};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(loads[i]->getLocalFlag());
    EXPECT_EQ(loads[i]->getElements()[0], bridge.span(0).getFrameElements()[i]);
    EXPECT_DOUBLE_EQ(loads[i]->getStartPoint().x, starts[i]);
    EXPECT_DOUBLE_EQ(loads[i]->getEndPoint().x, ends[i]);
    expectNear(loads[i]->getMagnitudes(), {0, values[i], 0, 0, values[i + 1], 0}, 1e-12);
  }
}

TEST(SplineSpanUserLoads, LoadGivenFromItsEndIsTheSameLoad) {
  TwoSpanBridge bridge;
  FE_Analysis& fe = bridge.model->getAnalysis();
  FE_LoadCase* forward = fe.createLoadCase("f");
  FE_LoadCase* backward = fe.createLoadCase("b");
  bridge.span(0).applyLoad(*forward,
                           distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 20.0, 80.0, -5.0, -2.0));
  bridge.span(0).applyLoad(*backward,
                           distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 80.0, 20.0, -2.0, -5.0));
  ASSERT_EQ(forward->getElementLoads().size(), backward->getElementLoads().size());
  for (std::size_t i = 0; i < forward->getElementLoads().size(); ++i) {
    const FE_ElementLoad& f = *forward->getElementLoads()[i];
    const FE_ElementLoad& b = *backward->getElementLoads()[i];
    EXPECT_EQ(f.getStartPoint().x, b.getStartPoint().x);
    EXPECT_EQ(f.getEndPoint().x, b.getEndPoint().x);
    EXPECT_EQ(f.getMagnitudes(), b.getMagnitudes());
  }
}

TEST(SplineSpanUserLoads, DistributedLoadOfNoLengthAddsNothingOrIsRefused) {
  TwoSpanBridge bridge;
  FE_LoadCase* loadCase = bridge.model->getAnalysis().createLoadCase("x");
  // Equal values: no load at all, also where it touches the end of a frame.
  for (double at : {30.0, 25.0, 0.0}) {
    bridge.span(0).applyLoad(*loadCase, distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, at, at, -2.0, -2.0));
    EXPECT_TRUE(loadCase->getElementLoads().empty()) << at;
  }
  // A load ending where a frame starts gives the later frame no piece.
  bridge.span(0).applyLoad(*loadCase,
                           distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 10.0, 25.0, -2.0, -2.0));
  ASSERT_EQ(loadCase->getElementLoads().size(), 1u);

  // Different values at one distance describe no load: a clear error, nothing added.
  const BasicLoad bad = distributedLoad(BasicLoad::GLOBAL, BasicLoad::Y, 30.0, 30.0, -2.0, -3.0);
  try {
    bridge.span(0).applyLoad(*loadCase, bad);
    FAIL() << "accepted";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("span \"1\""), std::string::npos) << e.getText();
    EXPECT_EQ(e.getText().find("Math::interpolate"), std::string::npos) << e.getText();
  }
  EXPECT_EQ(loadCase->getElementLoads().size(), 1u);
  try {
    bridge.span(1).checkLoad(bad, "Deck repairs");
    FAIL() << "accepted";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("\"Deck repairs\""), std::string::npos) << e.getText();
    EXPECT_NE(e.getText().find("span \"2\""), std::string::npos) << e.getText();
  }
  EXPECT_NO_THROW(
      bridge.span(0).checkLoad(pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::Y, 1, 3), "s"));
}

}  // namespace spline_span_loads_test
