/*
 * Checks the joint line of a hinge: how a skew angle or a fixed bearing is combined with the
 * normal of the alignment, and which direction vectors follow from it. A hinge asks its span for
 * the distance along the bridge, and the span asks the geometry installed in the document context,
 * which the fixture replaces by one with fixed answers. Further tests cover copying, the factory
 * and saving. Angles are written in degrees here but passed to the hinge in radians.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "model/BridgeGeometry.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "model/SpanHingeFactory.h"
#include "support/ModelEnvironment.h"

namespace span_hinge_test {

constexpr double kPi = 3.14159265358979323846;

// Bearings are held in the internal angle unit, the radian.
double deg(double degrees) {
  return degrees * kPi / 180.0;
}
double inDegrees(double radians) {
  return radians * 180.0 / kPi;
}

// Takes quadrant notation: "S 45 00 00 W" starts at south and turns 45 degrees towards west, which
// is azimuth 180 + 45 = 225.
ArchiBearing bearing(const std::string& text) {
  ArchiBearing b;
  b.setBearing(text);
  return b;
}

// A bridge whose alignment runs on fixed bearings and whose spans all begin at one distance.
class FixedGeometry : public BridgeGeometry {
 public:
  double getSpanBeginDistance(const Span*) const override { return spanBegin; }
  double getTangentBearing(double distance) const override {
    // Recorded so that a test can tell which bridge distance the hinge worked out, since the
    // answer itself does not depend on it.
    asked = distance;
    return tangent;
  }
  double getNormalBearing(double distance) const override {
    asked = distance;
    return normal;
  }

  double spanBegin = 0.0;
  double tangent = 0.0;
  double normal = deg(90.0);
  // Mutable because the const queries write to it. The -1 stands for not asked yet.
  mutable double asked = -1.0;
};

class SpanHingeTest : public ModelTest {
 protected:
  SpanHingeTest() { context_.set<BridgeGeometry>(&geometry_); }

  // Declared before the context, which holds a pointer to it: members are destroyed in reverse
  // order, so the geometry outlives the context.
  FixedGeometry geometry_;
  ScopedDocumentContext context_;
};

// Azimuths are read in degrees, whereas the skew angle and the line bearings are in radians. With
// zero skew the joint lies on the normal, so 37 degrees comes back unchanged.
TEST_F(SpanHingeTest, NewHingeIsAPinOnTheNormal) {
  SpanHinge hinge;
  EXPECT_EQ(hinge.getClassName(), "SpanHinge");
  EXPECT_EQ(hinge.getHingeInSpan(), nullptr);
  EXPECT_EQ(hinge.getSkewType(), SpanHinge::SKEW);
  EXPECT_EQ(hinge.getSkewAngle(), 0.0);
  EXPECT_EQ(hinge.getSkewBearing().getAzimuth(), 90.0);
  EXPECT_EQ(hinge.getConnection().getConnectionType(), ConnectionHorz::PIN);
  EXPECT_EQ(hinge.getConnection().getOwner(), &hinge);
  EXPECT_NEAR(hinge.getSkewLineBearingAt(deg(37.0)), deg(37.0), 1e-12);
}

// A skew is added to the normal and brought into 0 to 360: 350 + 20 gives 10, and 10 - 25 gives
// 345. A fixed bearing names a line, which has two bearings 180 apart; the one within 90 degrees
// of the normal is taken, and exactly 90 either way leaves it as given.
TEST_F(SpanHingeTest, JointLineFromTheNormal) {
  const struct {
    int type;
    double normal;      // degrees
    double skew;        // degrees, SKEW
    const char* joint;  // BEARING
    double line;        // degrees
  } cases[] = {
      {SpanHinge::SKEW, 30.0, 0.0, "", 30.0},
      {SpanHinge::SKEW, 350.0, 20.0, "", 10.0},
      {SpanHinge::SKEW, 10.0, -25.0, "", 345.0},
      {SpanHinge::SKEW, 100.0, -15.5, "", 84.5},
      {SpanHinge::BEARING, 30.0, 0.0, "N 45 00 00 E", 45.0},
      {SpanHinge::BEARING, 30.0, 0.0, "S 45 00 00 W", 45.0},    // 225: the opposite bearing
      {SpanHinge::BEARING, 30.0, 0.0, "S 60 00 00 E", 120.0},   // exactly 90 away: kept
      {SpanHinge::BEARING, 30.0, 0.0, "N 60 00 00 W", 300.0},   // 90 away the other way round
      {SpanHinge::BEARING, 350.0, 0.0, "N 20 00 00 E", 20.0},   // the window wraps at north
      {SpanHinge::BEARING, 10.0, 0.0, "S 30 00 00 E", 330.0},   // 150 flips to 330
      {SpanHinge::BEARING, 180.0, 0.0, "N 80 00 00 W", 100.0},  // 280 flips to 100
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.normal) + " " + c.joint);
    SpanHinge hinge;
    hinge.setSkewType(c.type);
    hinge.setSkewAngle(deg(c.skew));
    if (c.type == SpanHinge::BEARING) hinge.setSkewBearing(bearing(c.joint));
    const double line = hinge.getSkewLineBearingAt(deg(c.normal));
    EXPECT_NEAR(inDegrees(line), c.line, 1e-9);
    const double across = inDegrees(hinge.getSkewNormalBearingAt(deg(c.normal)));
    // The bearing across the joint is 90 less than the joint line, wrapped at north: 84.5 becomes
    // 354.5.
    EXPECT_NEAR(across, c.line >= 90.0 ? c.line - 90.0 : c.line + 270.0, 1e-9);
  }
}

TEST_F(SpanHingeTest, BearingsAndAxesAtTheHingeThroughTheModel) {
  Span span;
  SpanHinge* hinge = span.getHinge(1);
  hinge->setDistanceInSpan(12.0);
  geometry_.spanBegin = 100.0;
  geometry_.tangent = deg(0.0);
  geometry_.normal = deg(90.0);
  EXPECT_NEAR(hinge->getNormalBearing(), deg(90.0), 1e-15);
  // The span begins at 100 and the hinge lies 12 into it, so the geometry is asked at 112.
  EXPECT_EQ(geometry_.asked, 112.0);
  EXPECT_EQ(span.getHingeBridgeDistance(*hinge), 112.0);

  hinge->setSkewAngle(deg(30.0));  // joint line 120, across it 30
  // A bearing b becomes the vector (sin b, 0, -cos b), so north is -Z and east is +X. X runs along
  // the joint, S and Z across it, T along the alignment and Y upwards. A letter outside these
  // gives a zero vector, not an error.
  const struct {
    char axis;
    double x, y, z;
  } cases[] = {
      {'X', std::sin(deg(120.0)), 0.0, -std::cos(deg(120.0))},
      {'S', std::sin(deg(30.0)), 0.0, -std::cos(deg(30.0))},
      {'Z', std::sin(deg(30.0)), 0.0, -std::cos(deg(30.0))},
      {'T', 0.0, 0.0, -1.0},
      {'Y', 0.0, 1.0, 0.0},
      {'Q', 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    const Point3D d = hinge->getDirection(c.axis);
    EXPECT_NEAR(d.getX(), c.x, 1e-12);
    EXPECT_NEAR(d.getY(), c.y, 1e-12);
    EXPECT_NEAR(d.getZ(), c.z, 1e-12);
  }
  EXPECT_NEAR(hinge->getTangentBearing(), 0.0, 1e-15);
  EXPECT_NEAR(hinge->getSkewLineBearing(), deg(120.0), 1e-12);
}

TEST_F(SpanHingeTest, BearingsNeedASpanAndAModel) {
  SpanHinge loose;
  EXPECT_THROW(loose.getNormalBearing(), MsgErrException);
  Span span;
  // With the geometry taken out of the context, a bearing cannot be answered and throws, even
  // though this hinge has a span.
  context_.set<BridgeGeometry>(nullptr);
  EXPECT_THROW(span.getHinge(2)->getTangentBearing(), MsgErrException);
  // Without a model the span stands alone and begins at 0.
  EXPECT_EQ(span.getBridgeDistance(7.5), 7.5);
  context_.set<BridgeGeometry>(&geometry_);
  geometry_.spanBegin = 40.0;
  EXPECT_EQ(span.getBridgeDistance(7.5), 47.5);
}

// The connection points back to the hinge that holds it, so a plain memberwise copy would leave
// the copy's connection owned by the source. Each way of copying has to set the owner anew, while
// the span is carried over as it is.
TEST_F(SpanHingeTest, CopiesOwnTheirBearingAndConnection) {
  Span span;
  SpanHinge source;
  source.setName("H1");
  source.setHingeInSpan(&span);
  source.setDistanceInSpan(5.0);
  source.setSkewType(SpanHinge::BEARING);
  source.setSkewBearing(bearing("N 10 00 00 E"));
  ConnectionHorz roller;
  roller.setConnectionType(ConnectionHorz::ROLLER);
  source.setConnection(roller);
  // The connection passed in was a local one; the stored one must name the hinge as its owner.
  EXPECT_EQ(source.getConnection().getOwner(), &source);

  SpanHinge copy(source);
  EXPECT_EQ(copy.getName(), "H1");
  EXPECT_EQ(copy.getHingeInSpan(), &span);
  EXPECT_EQ(copy.getConnection().getOwner(), &copy);
  EXPECT_EQ(copy.getConnection().getConnectionType(), ConnectionHorz::ROLLER);
  // A bearing shared between the two would show up here as 20 in the source.
  copy.setSkewBearing(bearing("N 20 00 00 E"));
  EXPECT_EQ(source.getSkewBearing().getAzimuth(), 10.0);

  SpanHinge assigned;
  assigned = source;
  EXPECT_EQ(assigned.getConnection().getOwner(), &assigned);
  EXPECT_EQ(assigned.getHingeInSpan(), &span);
  EXPECT_EQ(assigned.getSkewBearing().getAzimuth(), 10.0);
  assigned.setSkewBearing(bearing("N 30 00 00 E"));
  EXPECT_EQ(source.getSkewBearing().getAzimuth(), 10.0);

  std::unique_ptr<SpanHinge> clone(source.clone());
  EXPECT_EQ(clone->getConnection().getOwner(), clone.get());
  EXPECT_EQ(clone->getDistanceInSpan(), 5.0);
}

// The name is ignored, even an empty one or that of another class. The caller owns the result.
TEST_F(SpanHingeTest, FactoryMakesAHingeOfAnyName) {
  SpanHingeFactory factory;
  for (const char* name : {"SpanHinge", "", "Span"}) {
    std::unique_ptr<PersistentObject> made(factory.create(name));
    ASSERT_NE(dynamic_cast<SpanHinge*>(made.get()), nullptr) << name;
  }
}

TEST_F(SpanHingeTest, SaveLoadSaveKeepsTheBytesInBothUnitSystems) {
  for (int system : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(system);
    // Chosen before the hinge is made, so that both the object and its document use this unit
    // system.
    use(system, system == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    SpanHinge hinge;
    hinge.setName("Joint");
    hinge.setDistanceInSpan(17.25);
    hinge.setSkewType(SpanHinge::BEARING);
    hinge.setSkewAngle(deg(12.0));
    hinge.setSkewBearing(bearing("S 12 30 00 W"));
    ConnectionHorz slider;
    slider.setConnectionType(ConnectionHorz::SLIDER);
    hinge.setConnection(slider);
    const std::string document = expectStableRoundTrip(hinge);
    // The skew type is stored as a word, not as its number.
    EXPECT_NE(document.find("\"BEARING\""), std::string::npos);

    SpanHinge loaded;
    persist_test::loadObject(document, loaded);
    // Here the azimuth is 180 + 12.5 = 192.5 degrees, and it must come back exactly.
    EXPECT_EQ(loaded.getSkewBearing().getAzimuth(), hinge.getSkewBearing().getAzimuth());
    EXPECT_EQ(loaded.getConnection().getConnectionType(), ConnectionHorz::SLIDER);
    EXPECT_EQ(loaded.getConnection().getOwner(), &loaded);
    EXPECT_EQ(loaded.getDistanceInSpan(), 17.25);
  }
}

}  // namespace span_hinge_test
