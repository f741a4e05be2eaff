#include <gtest/gtest.h>

#include <cmath>

#include "model/AlignmentHorz.h"
#include "model/BridgeBuilder.h"
#include "model/GeneralDataMisc.h"
#include "model/SpanHinge.h"
#include "structural/BridgeFrameReader.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

// A unit vector of azimuth a (clockwise from north), north being -Z and east +X.
Point3D azimuth(double degrees) {
  const double a = degrees * M_PI / 180.0;
  return Point3D(std::sin(a), 0.0, -std::cos(a));
}

void expectDirection(const Point3D& actual, const Point3D& expected) {
  EXPECT_NEAR(actual.getX(), expected.getX(), 1e-12);
  EXPECT_NEAR(actual.getY(), expected.getY(), 1e-12);
  EXPECT_NEAR(actual.getZ(), expected.getZ(), 1e-12);
}

// The three-span bridge on an alignment bearing N 60 E (tangent 60, normal 150) with a bent skewed
// 20 degrees (line 170, square to it 80), an abutment on the bearing N 10 E (reversed onto the
// normal's side: line 190, square 100), a joint in the middle span skewed -30 (line 120, across
// 30) and a column turned 15 on the skewed bent. Every direction is worked out by hand from these
// azimuths.
class ConnectionSpringAxesTest : public ::testing::Test {
 protected:
  ConnectionSpringAxesTest() : environment(ModelEnvironment::kUS, SpecKind::LrfdUS) {
    environment.manager().reset();
    model = environment.manager().getBridgeModel();
    bridge = bridge_test::buildThreeSpanBridge(*model);
    model->recomputeMaterials();
    ArchiBearing alignment;
    alignment.setBearing("N 60 00 00 E");
    model->getModelInput()->getAlignmentHorz()->setReferenceBearing(alignment);
    model->getModelInput()->getAlignmentHorz()->compute();
    bridge.bents[0]->setSkewAngle(deg(20.0));
    bridge.abutments[1]->setSkewType(Substructure::BEARING);
    ArchiBearing line;
    line.setBearing("N 10 00 00 E");
    bridge.abutments[1]->setSkewBearing(line);
    bridge.columns[0]->setRotation(deg(15.0));
    SpanHinge joint;
    joint.setDistanceInSpan(bridge.spans[1]->getLength() / 3.0);
    joint.setSkewAngle(deg(-30.0));
    bridge.spans[1]->setHinge(1, joint);
    bridge.spans[1]->setNumHinges(1);
  }

  static double deg(double degrees) { return unitConverter.toInternalSymbol(degrees, "deg"); }

  ModelEnvironment environment;
  BridgeModel* model = nullptr;
  bridge_test::ThreeSpanBridge bridge{};
};

// Straight skew data turn the second spring square to the support line or joint and take the
// column base on the real bent line; otherwise the second spring follows the tangent and the
// base the line square to the alignment.
TEST_F(ConnectionSpringAxesTest, SpringsTakeTheAxesOfTheirHolders) {
  const Point3D up(0.0, 1.0, 0.0);
  const struct {
    int straight;
    double bentSkew, abutmentSkew, jointSkew;  // azimuths of the second springs
    double columnWeb;                          // azimuth of the base spring's second axis
  } rows[] = {
      {1, 80.0, 100.0, 30.0, 275.0},
      {0, 60.0, 60.0, 60.0, 255.0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.straight);
    model->getModelInput()->getGeneralDataMisc()->setSpecStraight(row.straight);
    const FrameInput frame = readBridgeFrame(*model);
    ASSERT_EQ(frame.substructures.size(), 4u);
    ASSERT_EQ(frame.spans.size(), 3u);
    ASSERT_EQ(frame.spans[1].hingeSprings.size(), 1u);
    const struct {
      const char* what;
      const std::array<FrameSpring, 2>& springs;
      double skew;
    } holders[] = {
        {"bent, back", frame.substructures[1].connectionBack, row.bentSkew},
        {"bent, ahead", frame.substructures[1].connectionAhead, row.bentSkew},
        {"abutment", frame.substructures[3].connectionBack, row.abutmentSkew},
        {"joint", frame.spans[1].hingeSprings[0], row.jointSkew},
    };
    for (const auto& holder : holders) {
      SCOPED_TRACE(holder.what);
      expectDirection(holder.springs[0].axis1, azimuth(60.0));
      expectDirection(holder.springs[0].axis2, up);
      expectDirection(holder.springs[1].axis1, azimuth(holder.skew));
      expectDirection(holder.springs[1].axis2, up);
    }
    ASSERT_EQ(frame.substructures[1].columns.size(), 2u);
    const FrameSpring& base = frame.substructures[1].columns[0].baseSpring;
    expectDirection(base.axis1, up);
    expectDirection(base.axis2, azimuth(row.columnWeb));
  }
}

}  // namespace
