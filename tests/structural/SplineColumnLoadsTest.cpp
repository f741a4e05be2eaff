/*
 * Checks how a spline column turns bridge loads into element loads on its beams, and how it
 * answers the transport records that ask for results. The tests build a Cantilever, simple enough
 * for the expected values to be worked out by hand. The user load tests stop at the element loads
 * in the load case and need no solution. The result tests apply a load, run the analysis and only
 * then pass a transport record to provideData, which fills it in. The matrix test needs just the
 * built model, since the axes come from geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "LoadsTestSupport.h"
#include "core/MessagePump.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_Node.h"
#include "fe/ME_Frame.h"
#include "loads/BasicLoad.h"
#include "model/Column.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportInfluence.h"
#include "model/TransportTmatrix.h"
#include "structural/SplineColumn.h"

using loads_test::expectNear;
using loads_test::PointSource;

namespace {

constexpr double kH = 10.0;
// Has to stay equal to the modulus in concrete(): the closed-form deflection is computed from this
// constant, while the model takes its own from the material.
constexpr double kE = 3600.0 * 144;  // concrete()
// Stiff enough that the penalty links of the bent cap (1e14) leave the solution accurate to 1e-6.
constexpr double kSide = 4.0;
constexpr double kI = kSide * kSide * kSide * kSide / 12;  // square column
// Relative tolerance. The checks multiply it by the scale of the quantity, such as P for a shear
// and P H for a moment, so the base moment of 20 may be off by 2e-5.
constexpr double kRel = 1.0e-6;
constexpr double kBase = 1.0e12;  // the base spring, in every component

// One vertical column of height 10 standing on a fixed base, in a bent that carries nothing
// else: a cantilever. Two beams of 5; result points at the bottom, the middle node and the top.
struct Cantilever {
  // The section and the member come before the model because members are destroyed in reverse
  // order: the column input holds raw pointers to both, so they have to outlive the model built
  // from it.
  std::unique_ptr<RectangleShape> shape = makeRectangle(kSide, kSide);
  Column member;
  PointSource points;
  std::unique_ptr<SplineModel> model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());

  // The default web vector makes local y equal to global X. With local x up the column, local z =
  // x × y = (0, 0, -1), so a force along global X bends the column about local z.
  explicit Cantilever(Point3D web = Point3D(1, 0, 0)) {
    FrameInput in;
    in.materials = {loads_test::concrete()};
    SubstructureInput bent;
    bent.name = "B";
    bent.type = SubstructureInput::BENT;
    bent.location = Point3D(0, kH, 0);
    ColumnInput column = straightColumn("C", 0.0, 0.0, 0.0, kH, shape.get());
    column.member = &member;
    column.evenNodes = 2;
    column.webVector = web;
    column.baseSpring = diagonalSpring(kBase, Point3D(0, 1, 0), Point3D(0, 0, 1));
    column.resultPoints = {{0.0, 0}, {kH / 2, 0}, {kH, 0}};
    bent.columns = {column};
    in.substructures = {bent};
    model->buildModel(in);
    // The stations are read back from the built column, and the order in which they are added here
    // is the order point(k) relies on: 0 bottom, 1 middle, 2 top.
    for (const ResultStation& station : model->getColumns()[0]->getColumn()->resultPoints)
      points.add(&member, station.distance, station.side);
  }
  SplineColumn& column() const { return *model->getColumns()[0]; }
  // Points come back in the order they were added, so a test may add more points to this member
  // later without moving indices 0 to 2.
  BridgePoint* point(int k) const { return points.getBridgePoints(&member, 1)[static_cast<std::size_t>(k)]; }
  // The results are later asked for by index in order of creation: the first case made here is
  // load case 0, the second is 1.
  FE_LoadCase* newCase() { return model->getAnalysis().createLoadCase(model->getDriver().nextLoadCaseId()); }
};

// Fills in the begin values only, as a point load has one position. The distance is a length from
// the bottom of the column unless the caller switches on setDistIsRatio.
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

// The two distances come first and the two magnitudes after them, the reverse of
// load_test::distributedLoad. All four are doubles, so swapped arguments would still compile.
BasicLoad distributedLoad(int vector, int direction, double begin, double end, double valueBegin,
                          double valueEnd) {
  BasicLoad load;
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setLoadVector(vector);
  load.setLoadDirection(direction);
  load.setDistance(BasicLoad::BEGIN, begin);
  load.setDistance(BasicLoad::END, end);
  load.setMagnitude(BasicLoad::BEGIN, valueBegin);
  load.setMagnitude(BasicLoad::END, valueEnd);
  return load;
}

// ---------------------------------------------------------------------------------------------
// User loads

struct PointLoadCase {
  const char* name;
  BasicLoad load;
  int beam;
  // Distance from the lower end of the beam, not of the column: a load at 6 on the column is at 1
  // on beam 1.
  double x;
  bool local;
  // Three forces followed by three moments, in the axes that the local flag selects.
  std::vector<double> values;
};

// With the single component switched off, the direction X and the magnitude 0 passed to pointLoad
// no longer count. The nines at the end are a marker: a point load has to ignore them, so one of
// them in the result would show that the wrong end was read.
BasicLoad arrayPointLoad() {
  BasicLoad load = pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::X, 0.0, 7.0);
  load.setSingleDOF(false);
  load.setMagnitudes(BasicLoad::BEGIN, BasicLoad::Components{1, 2, 3, 4, 5, 6});
  load.setMagnitudes(BasicLoad::END, BasicLoad::Components{9, 9, 9, 9, 9, 9});
  return load;
}

// A ratio of 0.75 on a height of 10 is a distance of 7.5, which falls on beam 1 at 7.5 - 5 = 2.5.
BasicLoad ratioPointLoad() {
  BasicLoad load = pointLoad(BasicLoad::LOCAL, BasicLoad::FORCE, BasicLoad::Z, 3.0, 0.75);
  load.setDistIsRatio(true);
  return load;
}

TEST(SplineColumnUserLoads, PointLoadGoesToOneBeamWithItsComponent) {
  // An imposed movement is applied as a force large enough to act like a prescribed value: the
  // displacement is multiplied by 1e12 and the rotation by 1e14. A settlement of 0.01 therefore
  // becomes a force of 1e10, and a rotation of 0.002 a moment of 2e11.
  const PointLoadCase cases[] = {
      {"on the node between the beams: the lower beam at its full length",
       pointLoad(BasicLoad::LOCAL, BasicLoad::FORCE, BasicLoad::Y, 2.0, 5.0),
       0,
       5.0,
       true,
       {0, 2, 0, 0, 0, 0}},
      {"at the bottom",
       pointLoad(BasicLoad::GLOBAL, BasicLoad::MOMENT, BasicLoad::Z, 4.0, 0.0),
       0,
       0.0,
       false,
       {0, 0, 0, 0, 0, 4}},
      {"settlement becomes a stiff force",
       pointLoad(BasicLoad::GLOBAL, BasicLoad::DISPLACEMENT, BasicLoad::Y, 0.01, 2.0),
       0,
       2.0,
       false,
       {0, 0.01e12, 0, 0, 0, 0}},
      {"rotation becomes a stiff moment",
       pointLoad(BasicLoad::GLOBAL, BasicLoad::ROTATION, BasicLoad::X, 0.002, 6.0),
       1,
       1.0,
       false,
       {0, 0, 0, 0.002e14, 0, 0}},
      {"six components: the begin values", arrayPointLoad(), 1, 2.0, false, {1, 2, 3, 4, 5, 6}},
      {"distance as a ratio of the height", ratioPointLoad(), 1, 2.5, true, {0, 0, 3, 0, 0, 0}},
  };
  for (const PointLoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh model for each case, so the load case starts without element loads and the count of
    // one below belongs to this load alone.
    Cantilever cantilever;
    FE_LoadCase* loadCase = cantilever.newCase();
    cantilever.column().applyLoad(*loadCase, c.load);
    ASSERT_EQ(loadCase->getElementLoads().size(), 1u);
    const FE_ElementLoad& load = *loadCase->getElementLoads()[0];
    EXPECT_EQ(load.getLoadType(), FE_ElementLoad::kConcentrated);
    EXPECT_EQ(load.getLocalFlag(), c.local);
    ASSERT_EQ(load.getElements().size(), 1u);
    EXPECT_EQ(load.getElements()[0],
              cantilever.column().getFrameElements()[static_cast<std::size_t>(c.beam)]);
    EXPECT_DOUBLE_EQ(load.getStartPoint().x, c.x);
    EXPECT_DOUBLE_EQ(load.getEndPoint().x, c.x);
    // The tolerance is absolute and has to suit the stiff loads as well: doubles near 2e11 are
    // about 3e-5 apart, so a much tighter one could fail on rounding.
    expectNear(load.getMagnitudes(), c.values, 1e-3);
  }
}

struct DistributedCase {
  const char* name;
  BasicLoad load;
  // Per element load: beam, type, start, end, magnitudes.
  struct Piece {
    int beam;
    int type;
    double start, end;
    // Three components at the start of the piece followed by the same three at its end. Whether
    // they are forces or moments depends on the type.
    std::vector<double> values;
  };
  // In the order in which the column adds the element loads, from the lower beam up and force
  // before moment. An empty list means that the load has to add nothing.
  std::vector<Piece> pieces;
};

// An element load holds either forces or moments, so this one load has to become two on the same
// beam. The column distances 6 and 10 are 1 and 5 on beam 1.
BasicLoad sixComponentLoad() {
  BasicLoad load = distributedLoad(BasicLoad::FORCE, BasicLoad::X, 6.0, 10.0, 0.0, 0.0);
  load.setSingleDOF(false);
  load.setMagnitudes(BasicLoad::BEGIN, BasicLoad::Components{1, 0, 0, 0, 0, 2});
  load.setMagnitudes(BasicLoad::END, BasicLoad::Components{3, 0, 0, 0, 0, 6});
  return load;
}

// A piece that ends at a node takes the value interpolated there, and the next piece starts with
// the same value. In the first case the load rises by 3 over a length of 6, so the node at 5 gets
// 1 + 3 × 3 / 6 = 2.5 on both sides.
TEST(SplineColumnUserLoads, DistributedLoadIsSplitOverTheBeams) {
  const int force = FE_ElementLoad::kDistributedForce;
  const int moment = FE_ElementLoad::kDistributedMoment;
  const DistributedCase cases[] = {
      // 1 at 2 rising to 4 at 8: 2.5 at the node.
      {"across the node",
       distributedLoad(BasicLoad::FORCE, BasicLoad::X, 2.0, 8.0, 1.0, 4.0),
       {{0, force, 2, 5, {1, 0, 0, 2.5, 0, 0}}, {1, force, 0, 3, {2.5, 0, 0, 4, 0, 0}}}},
      {"starting at the top of the lower beam: no piece of no length",
       distributedLoad(BasicLoad::FORCE, BasicLoad::Z, 5.0, 8.0, 1.0, 1.0),
       {{1, force, 0, 3, {0, 0, 1, 0, 0, 1}}}},
      {"ending at the bottom of the upper beam",
       distributedLoad(BasicLoad::MOMENT, BasicLoad::Y, 1.0, 5.0, 2.0, 2.0),
       {{0, moment, 1, 5, {0, 2, 0, 0, 2, 0}}}},
      {"six components: a force part and a moment part",
       sixComponentLoad(),
       {{1, force, 1, 5, {1, 0, 0, 3, 0, 0}}, {1, moment, 1, 5, {0, 0, 2, 0, 0, 6}}}},
      {"settlement along a column gives nothing",
       distributedLoad(BasicLoad::DISPLACEMENT, BasicLoad::X, 1, 9, 1, 1),
       {}},
      {"no length, equal values: nothing", distributedLoad(BasicLoad::FORCE, BasicLoad::X, 4, 4, 1, 1), {}},
  };
  for (const DistributedCase& c : cases) {
    SCOPED_TRACE(c.name);
    Cantilever cantilever;
    FE_LoadCase* loadCase = cantilever.newCase();
    cantilever.column().applyLoad(*loadCase, c.load);
    const auto& loads = loadCase->getElementLoads();
    // Stops the test on a mismatch, because the loop indexes the expected pieces by the actual
    // loads and would otherwise run past their end.
    ASSERT_EQ(loads.size(), c.pieces.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
      SCOPED_TRACE(i);
      const auto& piece = c.pieces[i];
      EXPECT_EQ(loads[i]->getElements()[0],
                cantilever.column().getFrameElements()[static_cast<std::size_t>(piece.beam)]);
      EXPECT_EQ(loads[i]->getLoadType(), piece.type);
      EXPECT_FALSE(loads[i]->getLocalFlag());
      EXPECT_DOUBLE_EQ(loads[i]->getStartPoint().x, piece.start);
      EXPECT_DOUBLE_EQ(loads[i]->getEndPoint().x, piece.end);
      expectNear(loads[i]->getMagnitudes(), piece.values, 1e-12);
    }
  }
}

// A load of no length is harmless while its two values agree, but with 1 and 2 at the same
// distance there is no single value to interpolate. Both applyLoad and checkLoad have to raise an
// error that names the column, and checkLoad also names the load it was given.
TEST(SplineColumnUserLoads, DistributedLoadWithDifferentValuesAtOneDistanceIsRefused) {
  Cantilever cantilever;
  FE_LoadCase* loadCase = cantilever.newCase();
  const BasicLoad bad = distributedLoad(BasicLoad::FORCE, BasicLoad::X, 4.0, 4.0, 1.0, 2.0);
  try {
    cantilever.column().applyLoad(*loadCase, bad);
    FAIL() << "accepted";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("column \"C\""), std::string::npos) << e.getText();
    // The user should read about the column and its load, not about the internal routine that
    // could not interpolate.
    EXPECT_EQ(e.getText().find("Math::interpolate"), std::string::npos) << e.getText();
  }
  // The refusal has to leave the load case as it was, with no piece added before the error.
  EXPECT_TRUE(loadCase->getElementLoads().empty());
  try {
    cantilever.column().checkLoad(bad, "Wind");
    FAIL() << "accepted";
  } catch (const MsgErrException& e) {
    EXPECT_NE(e.getText().find("\"Wind\""), std::string::npos) << e.getText();
    EXPECT_NE(e.getText().find("column \"C\""), std::string::npos) << e.getText();
  }
}

// ---------------------------------------------------------------------------------------------
// Results of the cantilever: a horizontal force P at the top gives the shear P and the moment
// P (H - x) along the column, and the top moves P H^3 / (3 EI).

TEST(SplineColumnResults, TopForceGivesTheCantileverForcesAndDeflection) {
  Cantilever cantilever;
  const double P = 2.0;
  FE_LoadCase* loadCase = cantilever.newCase();
  // Along global X, which is the column's local y (its web vector).
  cantilever.column().applyLoad(*loadCase,
                                pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::X, P, kH));
  cantilever.model->getAnalysis().analyze();

  Transport6DOF forces;
  forces.setMember(&cantilever.member, 1);
  forces.setLoadCase(0);
  cantilever.column().provideData(forces);
  // The result points lie on the beams: the bottom one just above the base.
  const double at[3] = {1.0e-6, kH / 2, kH - 1.0e-6};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE("point " + std::to_string(k));
    SixValues values{};
    ASSERT_TRUE(forces.getValues(cantilever.point(k), values));
    // Index 1 is the shear along local y and index 5 the moment about local z. Only their sizes
    // are compared, so the test does not fix a sign convention.
    EXPECT_NEAR(std::fabs(values[1]), P, kRel * P);
    EXPECT_NEAR(std::fabs(values[5]), P * (kH - at[k]), kRel * P * kH);
    EXPECT_NEAR(values[0], 0.0, 1e-9);
    EXPECT_NEAR(values[3], 0.0, 1e-9);
  }

  TransportDisplacement displacement;
  displacement.setMember(&cantilever.member);
  displacement.setLoadCase(0);
  cantilever.column().provideData(displacement);
  ASSERT_EQ(displacement.getDistances(), (std::vector<double>{0, 5, 10}));
  const std::vector<FE_Node*> nodes = cantilever.column().getNodes();
  for (std::size_t i = 0; i < nodes.size(); ++i)
    EXPECT_EQ(displacement.getNodeTexts()[i], nodes[i]->getName());
  EXPECT_EQ(displacement.getLocations()[2].getY(), kH);
  // P x^2 (3H - x) / (6 EI), plus the base spring's give: the base turns P H / k and moves P / k.
  auto deflection = [P](double x) {
    // The base terms cannot be dropped: at the top the rotation adds 2 × 10 / 1e12 × 10 = 2e-10 to
    // a deflection of about 6.0e-5, some 3 parts in a million, which is more than kRel allows.
    return P * x * x * (3 * kH - x) / (6 * kE * kI) + P * kH / kBase * x + P / kBase;
  };
  const double top = deflection(kH);
  // Compares the formula with the textbook value, not with the model. The wider tolerance of 1e-5
  // leaves room for the base spring's share.
  EXPECT_NEAR(top, P * kH * kH * kH / (3 * kE * kI), 1e-5 * top);
  EXPECT_NEAR(displacement.getComponent(0)[2], top, kRel * top);
  EXPECT_NEAR(displacement.getComponent(0)[1], deflection(kH / 2), kRel * top);
}

TEST(SplineColumnResults, InfluenceOrdinatesPerLoadCaseAndNothingForUnknownCases) {
  Cantilever cantilever;
  for (double P : {1.0, 3.0}) {
    FE_LoadCase* loadCase = cantilever.newCase();
    cantilever.column().applyLoad(*loadCase,
                                  pointLoad(BasicLoad::GLOBAL, BasicLoad::FORCE, BasicLoad::X, P, kH));
  }
  cantilever.model->getAnalysis().analyze();

  TransportInfluence request;
  request.setPoint(cantilever.point(1));
  request.setLoadCaseRange(0, 1);
  // One position for each load case in the range: case 0 gives the ordinate at 10 and case 1 the
  // one at 20.
  request.setPositions({10.0, 20.0});
  cantilever.column().provideData(request);
  const std::vector<double> mz = request.getInfluenceLine(5);
  ASSERT_EQ(mz.size(), 2u);
  EXPECT_NEAR(std::fabs(mz[0]), 1.0 * kH / 2, kRel * kH);
  // Compared with the sign kept, so the two ordinates must also point the same way: the moments at
  // mid-height are 5 and 15 in size.
  EXPECT_NEAR(mz[1], 3.0 * mz[0], kRel * kH);

  // A range that starts at no case, and points that are not the column's result points.
  Column other;
  for (BridgePoint* point : {cantilever.point(1), cantilever.points.add(&cantilever.member, 7.0),
                             cantilever.points.add(&other, kH / 2)}) {
    TransportInfluence none;
    none.setPoint(point);
    // Only the valid point gets the bad range. The other two keep a valid one, so their zeros can
    // come only from the point: no result station at 7, and a member that is not this column.
    none.setLoadCaseRange(point == cantilever.point(1) ? -1 : 0, 1);
    none.setPositions({10.0, 20.0});
    cantilever.column().provideData(none);
    EXPECT_EQ(none.getInfluenceLine(5), (std::vector<double>{0.0, 0.0}));
  }

  TransportDisplacement unsolved;
  // Only cases 0 and 1 were created, so index 2 is just past the last one.
  unsolved.setLoadCase(2);
  cantilever.column().provideData(unsolved);
  EXPECT_TRUE(unsolved.getDistances().empty());
}

// ---------------------------------------------------------------------------------------------
// Transformation matrix of a vertical column whose local Y axis (the web) is (sin t, 0, -cos t):
// local x is up, z = x × y = (-cos t, 0, -sin t).

TEST(SplineColumnTmatrix, RowsAreTheColumnAxesAndLocalToGlobalIsTheTranspose) {
  const double t = 0.3;
  const double s = std::sin(t), c = std::cos(t);
  // Stored row by row, each row being a local axis in global components: x = (0, 1, 0), y = (s, 0,
  // -c), z = (-c, 0, -s). The axes are orthonormal, so the inverse l2g is simply the transpose.
  const TransportTmatrix::Matrix g2l = {0, 1, 0, s, 0, -c, -c, 0, -s};
  const TransportTmatrix::Matrix l2g = {0, s, -c, 1, 0, 0, 0, -c, -s};
  const TransportTmatrix::Matrix identity = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  const struct {
    const char* text;
    TransportTmatrix::Matrix expected;
  } cases[] = {{"G>>L", g2l}, {"L>>G", l2g}, {"", identity}};
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    Cantilever cantilever(Point3D(s, 0, -c));
    TransportTmatrix request;
    request.setPoint(cantilever.point(0));
    request.setDirection(row.text);
    cantilever.column().provideData(request);
    for (std::size_t k = 0; k < 9; ++k) EXPECT_NEAR(request.getMatrix()[k], row.expected[k], 1e-12) << k;
  }
  // A point of another member is not the column's to answer.
  Cantilever cantilever;
  Column other;
  TransportTmatrix request;
  request.setPoint(cantilever.points.add(&other, 5.0));
  request.setDirection("G>>L");
  cantilever.column().provideData(request);
  EXPECT_EQ(request.getMatrix(), TransportTmatrix::Matrix{});
}

}  // namespace
