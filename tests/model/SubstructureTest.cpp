/*
 * Checks the geometry, bookkeeping and drawn lines of bents and supports. The direction of a
 * support line comes from the alignment's normal and a skew or bearing, weighted by a fraction;
 * points, column axes, the cross direction and the symbols all follow from it. In the model's
 * coordinates x points east, y up and z south, so azimuth a is the vector (sin a, 0, -cos a).
 * Tests that need a bent inside a bridge add it to the model fetched in SetUp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/BridgeSupport.h"
#include "model/SubstructureFactory.h"
#include "model/TransportLine.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace substructure_test {

constexpr double kTolerance = 1e-9;
// Internal angles: converted through the degree so the tests do not assume the internal unit.
double deg(double degrees) {
  return unitConverter.toInternalSymbol(degrees, "deg");
}
double inDegrees(double internal) {
  return unitConverter.fromInternalSymbol(internal, "deg");
}

// A bridge whose model is the open document's, so substructures find their geometry.
class SubstructureTest : public ModelTest {
 protected:
  void SetUp() override {
    // Reset comes first, so that the pointer fetched next is the model of the fresh document and
    // not one left from an earlier test.
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
  }
  BridgeModel& model() { return *model_; }

  BridgeModel* model_ = nullptr;
};

// The text is a quadrant bearing in degrees, minutes and seconds: "N 30 00 00 E" is azimuth 30, "S
// 30 00 00 E" is azimuth 150.
ArchiBearing bearing(const std::string& text) {
  ArchiBearing b;
  b.setBearing(text);
  return b;
}

void expectPoint(const Point3D& actual, double x, double y, double z) {
  EXPECT_NEAR(actual.getX(), x, kTolerance);
  EXPECT_NEAR(actual.getY(), y, kTolerance);
  EXPECT_NEAR(actual.getZ(), z, kTolerance);
}

TEST_F(SubstructureTest, DirectionOfSkewAndBearingLinesAgainstTheDefaultNormal) {
  // The default alignment runs east: the normal points south, azimuth 180.
  struct Row {
    const char* what;
    int type;
    double skew;
    const char* bearingText;
    // 0 gives the line square to the alignment, 1 the full skew. Between them the angle is scaled:
    // half of skew 20 gives 180 + 10 = 190.
    double fraction;
    // A bearing has two ends, and the one within 90 degrees of the normal is used. N 30 E lies 150
    // from 180, so it turns to 210. N 90 E lies exactly 90 away and stays, while N 89 E lies 91
    // away and becomes 269.
    double expected;
  };
  const Row rows[] = {
      {"square skew line", Substructure::SKEW, 0.0, "", 1.0, 180.0},
      {"skew 20", Substructure::SKEW, 20.0, "", 1.0, 200.0},
      {"skew 20 half way", Substructure::SKEW, 20.0, "", 0.5, 190.0},
      {"skew 20 square", Substructure::SKEW, 20.0, "", 0.0, 180.0},
      {"skew -200 wraps", Substructure::SKEW, 200.0, "", 1.0, 20.0},
      {"N 30 E reversed", Substructure::BEARING, 0.0, "N 30 00 00 E", 1.0, 210.0},
      {"N 30 E square", Substructure::BEARING, 0.0, "N 30 00 00 E", 0.0, 180.0},
      {"S 30 E not reversed", Substructure::BEARING, 0.0, "S 30 00 00 E", 1.0, 150.0},
      {"S 30 E square", Substructure::BEARING, 0.0, "S 30 00 00 E", 0.0, 180.0},
      {"due east: 90 from the normal, kept", Substructure::BEARING, 0.0, "N 90 00 00 E", 1.0, 90.0},
      {"one degree more: reversed", Substructure::BEARING, 0.0, "N 89 00 00 E", 1.0, 269.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Bent bent;
    bent.setSkewType(row.type);
    bent.setSkewAngle(deg(row.skew));
    if (row.bearingText[0]) bent.setSkewBearing(bearing(row.bearingText));
    // The normal belongs to the alignment, so neither skew nor bearing may turn it.
    EXPECT_NEAR(inDegrees(bent.getNormalAzimuth()), 180.0, kTolerance);
    EXPECT_NEAR(inDegrees(bent.getDirection(row.fraction)), row.expected, 1e-9);
  }
}

TEST_F(SubstructureTest, ColumnOnAReversedBearingProjectsOntoTheSquareLineBySkew) {
  Bent& bent = *bridge_test::addBent(model(), "B");
  bent.setSkewType(Substructure::BEARING);
  bent.setSkewBearing(bearing("N 30 00 00 E"));
  EXPECT_NEAR(inDegrees(bent.getDirection(1.0)), 210.0, kTolerance);
  // The skew is measured from the normal to the reversed line, 210 - 180 = 30, and not from the
  // bearing's own azimuth of 30.
  EXPECT_NEAR(inDegrees(bent.getEffectiveSkew()), 30.0, kTolerance);
  // Square line: 10 cos 30 south of the reference point (the origin without spans).
  expectPoint(bent.getPointAt(10.0, 0.0), 0.0, 0.0, 10.0 * std::cos(M_PI / 6.0));
  // Real line: 10 along azimuth 210 (south-west).
  expectPoint(bent.getPointAt(10.0, 1.0), -5.0, 0.0, 10.0 * std::cos(M_PI / 6.0));
}

TEST_F(SubstructureTest, ColumnAxesFollowTheBentLine) {
  Bent& bent = *bridge_test::addBent(model(), "B");
  bent.setSkewType(Substructure::BEARING);
  bent.setSkewBearing(bearing("S 30 00 00 E"));
  Column column;
  // The axes are derived from the bent's line, so the column needs its bent before they are asked
  // for.
  column.setBent(&bent);
  const double c = std::sqrt(3.0) / 2.0;
  // Z runs along the bent line at azimuth 150: (sin 150, 0, -cos 150) = (0.5, 0, c). Y is 90
  // further, at azimuth 240, which gives (-c, 0, 0.5), and X points up.
  expectPoint(column.getAxis('Z', 1.0), 0.5, 0.0, c);
  expectPoint(column.getAxis('Y', 1.0), -c, 0.0, 0.5);
  expectPoint(column.getAxis('X', 1.0), 0.0, 1.0, 0.0);
  // A rotation of 90 turns Z onto the old Y.
  column.setRotation(deg(90.0));
  expectPoint(column.getAxis('Z', 1.0), -c, 0.0, 0.5);
}

TEST_F(SubstructureTest, SubstructureAxesAndCrossDirection) {
  Bent bent;  // SKEW 0: along the normal (south)
  // Here X runs along the line and Y points up, unlike a column, whose X points up and whose Z
  // follows the line.
  expectPoint(bent.getAxis('X'), 0.0, 0.0, 1.0);
  expectPoint(bent.getAxis('Y'), 0.0, 1.0, 0.0);
  // Square to the line: azimuth 90, east, the alignment's own direction.
  EXPECT_NEAR(inDegrees(bent.getCrossDirection()), 90.0, kTolerance);
  expectPoint(bent.getAxis('Z'), 1.0, 0.0, 0.0);
  // S and T answer the same cross direction as Z.
  expectPoint(bent.getAxis('S'), 1.0, 0.0, 0.0);
  expectPoint(bent.getAxis('T'), 1.0, 0.0, 0.0);
  // A letter without an axis yields the zero vector instead of an error, so a caller must not
  // expect unit length for every letter.
  expectPoint(bent.getAxis('Q'), 0.0, 0.0, 0.0);
}

TEST_F(SubstructureTest, ColumnsKeepTheirOrderAlongTheBent) {
  Bent bent;
  std::vector<std::unique_ptr<Column>> columns;
  for (double d : {5.0, -2.0, 5.0, 0.0}) {
    columns.push_back(std::make_unique<Column>());
    // The distance is set before the column is added, because it decides the column's place in the
    // list.
    columns.back()->setBentDistance(d);
    // The 99 lies far past the end of the list and does not affect the order: the columns still
    // come out sorted by distance.
    bent.addColumn(columns.back().get(), 99);
  }
  EXPECT_EQ(bent.getColumnDistances(), (std::vector<double>{-2.0, 0.0, 5.0, 5.0}));
  // Equal distances keep their insertion order.
  EXPECT_EQ(bent.getColumnIndex(columns[0].get()), 2);
  EXPECT_EQ(bent.getColumnIndex(columns[2].get()), 3);
  // These two change ends: the distances by insertion are now 5, 7, 5 and -5, which sortColumns
  // has to bring back into order.
  columns[1]->setBentDistance(7.0);
  columns[3]->setBentDistance(-5.0);
  bent.sortColumns();
  EXPECT_EQ(bent.getColumnDistances(), (std::vector<double>{-5.0, 5.0, 5.0, 7.0}));
  bent.removeColumn(columns[0].get());
  // A removed column is reported as -1. The object itself lives on in the test's vector, so its
  // pointer can still be asked about.
  EXPECT_EQ(bent.getColumnIndex(columns[0].get()), -1);
  EXPECT_EQ(bent.getNumColumns(), 3);
}

TEST_F(SubstructureTest, StiffnessCountsOnlyConnectionsInUse) {
  Stiffness stiffness;
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  // The same stiffness fills both slots, and each slot counts, so one spring connection in use
  // adds 2.
  spring.setTangentStiffness(&stiffness);
  spring.setSkewStiffness(&stiffness);
  BridgeSupport support;
  support.setConnectionAhed(spring);
  // Without a joint the ahead connection is not in use, although it is stored and holds the
  // stiffness twice.
  EXPECT_EQ(support.countStiffnessUses(&stiffness), 0);
  support.setJointed(true);
  EXPECT_EQ(support.countStiffnessUses(&stiffness), 2);
  // The back connection now adds its own two uses to the two ahead.
  support.setConnectionBack(spring);
  EXPECT_EQ(support.countStiffnessUses(&stiffness), 4);
}

TEST_F(SubstructureTest, DefaultsCopiesAndFactory) {
  BridgeSupport support;
  EXPECT_EQ(support.getConnectionBack().getConnectionType(), ConnectionHorz::ROLLER);
  EXPECT_EQ(support.getConnectionAhed().getConnectionType(), ConnectionHorz::ROLLER);
  EXPECT_EQ(support.getSubstructureType(), 2);
  // The azimuth is in plain degrees, so it is compared without inDegrees.
  EXPECT_EQ(support.getSkewBearing().getAzimuth(), 90.0);
  Bent bent;
  EXPECT_EQ(bent.getConnectionBack().getConnectionType(), ConnectionHorz::FIX);
  EXPECT_EQ(bent.getSubstructureType(), 1);

  bent.setSkewBearing(bearing("N 10 00 00 W"));
  std::unique_ptr<Bent> copy(bent.clone());
  bent.setSkewBearing(bearing("N 20 00 00 W"));
  // N 10 W is 360 - 10 = 350. The source moved on to N 20 W after the clone was made, so the clone
  // must hold a bearing of its own.
  EXPECT_EQ(copy->getSkewBearing().getAzimuth(), 350.0);
  // The clone's connection has to name the clone as owner; a pointer copied as it stood would
  // still lead to the source.
  EXPECT_EQ(copy->getConnectionBack().getOwner(), copy.get());

  SubstructureFactory factory;
  std::unique_ptr<PersistentObject> made(factory.create("Bent"));
  EXPECT_NE(dynamic_cast<Bent*>(made.get()), nullptr);
  made.reset(factory.create("Support"));
  EXPECT_NE(dynamic_cast<BridgeSupport*>(made.get()), nullptr);
  // The factory knows supports as "Support" and not by their class name, and it is strict about
  // case. An unknown name gives nullptr, so callers must check the result.
  EXPECT_EQ(factory.create("BridgeSupport"), nullptr);
  EXPECT_EQ(factory.create("bent"), nullptr);
}

// Support symbols stand square to the support line around its reference point.
TEST_F(SubstructureTest, SupportSymbolsPerConnectionType) {
  struct Row {
    int type;
    std::size_t segments;
  };
  // Symbol segments plus the ground line and its six strokes.
  const Row rows[] = {{ConnectionHorz::FIX, 6 + 7},    {ConnectionHorz::PIN, 2 + 7},
                      {ConnectionHorz::ROLLER, 7 + 7}, {ConnectionHorz::FREE, 3 + 7},
                      {ConnectionHorz::SLIDER, 3 + 7}, {ConnectionHorz::SPRING, 5 + 7}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    BridgeSupport support;
    support.setName("A1");
    ConnectionHorz connection;
    connection.setConnectionType(row.type);
    support.setConnectionBack(connection);
    // A support draws the same number of segments for each of these line types, whereas a bent
    // draws only for type 0.
    for (int lineType : {0, 1, 2}) {
      TransportLine line;
      line.setLineType(lineType);
      support.fillTransportLine(line);
      EXPECT_EQ(line.getSegmentStarts().size(), row.segments);
      EXPECT_EQ(line.getLabelText(), "A1");
    }
  }
}

TEST_F(SubstructureTest, JointedSupportDrawsTwoSymbolsOnALongerGround) {
  BridgeSupport support;
  support.setJointed(true);
  // Only the ahead side is set. The back side keeps its default ROLLER, and its symbol is drawn
  // first.
  ConnectionHorz pin;
  pin.setConnectionType(ConnectionHorz::PIN);
  support.setConnectionAhed(pin);
  TransportLine line;
  line.setLineType(0);
  support.fillTransportLine(line);
  // ROLLER 7 + PIN 2 + ground 1 + twelve strokes; without spans the symbol size is 1.
  ASSERT_EQ(line.getSegmentStarts().size(), 7u + 2u + 1u + 12u);
  // The support line runs south; across it (u) is west to east... u along the cross direction
  // (azimuth 90, east): the ground runs from x = -1.5 to 1.5 at y = -1.
  const Point3D groundStart = line.getSegmentStarts()[9];
  // Index 9 follows from the drawing order: the back symbol takes 0 to 6, the ahead symbol 7 and
  // 8, then comes the ground, then the strokes from 10 to 21. Another order would break these
  // indices.
  const Point3D groundEnd = line.getSegmentEnds()[9];
  expectPoint(groundStart, -1.5, -1.0, 0.0);
  expectPoint(groundEnd, 1.5, -1.0, 0.0);
  // The PIN apex stands 3/4 east of the reference point.
  expectPoint(line.getSegmentEnds()[7], 0.75, 0.0, 0.0);
  // The label sits centred, a quarter of the symbol size below the ground line at y = -1.
  expectPoint(line.getLabelPoint(), 0.0, -1.25, 0.0);
}

TEST_F(SubstructureTest, BentCapLineAndColumnLinesOnlyForCentreLines) {
  Bent& bent = *bridge_test::addBent(model(), "B7");
  Column right;
  right.setBent(&bent);
  // The bent runs south from the origin, so a distance of 4 along it appears as z = 4 with x = 0.
  right.setBentDistance(4.0);
  right.setTopElevation(30.0);
  Column further;
  further.setBent(&bent);
  further.setBentDistance(6.0);
  further.setTopElevation(31.0);
  bent.addColumn(&right);
  bent.addColumn(&further);
  TransportLine line;
  line.setLineType(0);
  bent.fillTransportLine(line);
  // All columns on one side: the cap still starts at the reference point.
  ASSERT_EQ(line.getSegmentStarts().size(), 3u);
  expectPoint(line.getSegmentStarts()[0], 0.0, 0.0, 0.0);
  // The cap reaches to the furthest column, at 6.
  expectPoint(line.getSegmentEnds()[0], 0.0, 0.0, 6.0);
  // A column line runs from its top elevation, 30, down to y = 0 at the column's own distance.
  expectPoint(line.getSegmentStarts()[1], 0.0, 30.0, 4.0);
  expectPoint(line.getSegmentEnds()[1], 0.0, 0.0, 4.0);
  EXPECT_EQ(line.getLabelText(), "B7");
  // The label stands at the middle of the cap: (0 + 6) / 2 = 3.
  expectPoint(line.getLabelPoint(), 0.0, 0.0, 3.0);
  for (int lineType : {1, 2}) {
    TransportLine outline;
    outline.setLineType(lineType);
    bent.fillTransportLine(outline);
    EXPECT_TRUE(outline.getSegmentStarts().empty());
  }
}

}  // namespace substructure_test
