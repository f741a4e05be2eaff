/*
 * Works out where a span hinge lies and which way its joint line runs. The span turns the hinge
 * into a bridge distance, the bridge geometry turns that into alignment bearings, and the skew,
 * held as an angle or as a compass bearing, leads from the normal to the joint line. The direction
 * across the joint and the axis vectors follow from that line. Code that replaces the connection
 * must name this hinge as its owner again.
 */
#include "model/SpanHinge.h"

#include <cmath>

#include "core/DocumentContext.h"
#include "core/EnumMapping.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "model/BridgeGeometry.h"
#include "model/Span.h"
#include "units/UnitConverter.h"

namespace {

const BridgeGeometry& geometry() {
  return documentContext().get<BridgeGeometry>();
}

// Bearings turn clockwise from north, with north at negative Z and east at positive X: 0 degrees
// gives (0, 0, -1) and 90 degrees gives (1, 0, 0).
Point3D horizontal(double bearing) {
  const double radians = unitConverter.fromInternalSymbol(bearing, "rad");
  return Point3D(std::sin(radians), 0.0, -std::cos(radians));
}

}  // namespace

SpanHinge::SpanHinge() : skewBearing_(std::make_unique<ArchiBearing>()) {
  connection_.setConnectionType(ConnectionHorz::PIN);
  connection_.setOwner(this);
}

// The bearing is copied into an object of its own, while the span pointer is shared: the copy
// names the same span without being registered there.
SpanHinge::SpanHinge(const SpanHinge& other)
    : BridgeObject(other),
      hingeInSpan_(other.hingeInSpan_),
      distanceInSpan_(other.distanceInSpan_),
      skewType_(other.skewType_),
      skewAngle_(other.skewAngle_),
      skewBearing_(std::make_unique<ArchiBearing>(*other.skewBearing_)),
      connection_(other.connection_) {
  connection_.setOwner(this);
}

// Assigns through the existing bearing object, which relies on skewBearing_ being non-null in both
// hinges; the constructors and persist keep it so.
SpanHinge& SpanHinge::operator=(const SpanHinge& other) {
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  hingeInSpan_ = other.hingeInSpan_;
  distanceInSpan_ = other.distanceInSpan_;
  skewType_ = other.skewType_;
  skewAngle_ = other.skewAngle_;
  *skewBearing_ = *other.skewBearing_;
  connection_ = other.connection_;
  connection_.setOwner(this);
  return *this;
}

void SpanHinge::setConnection(const ConnectionHorz& connection) {
  connection_ = connection;
  connection_.setOwner(this);
}

double SpanHinge::bridgeDistance() const {
  if (!hingeInSpan_) reportError("Span hinge is not in a span", true);
  return hingeInSpan_->getHingeBridgeDistance(*this);
}

double SpanHinge::getNormalBearing() const {
  return geometry().getNormalBearing(bridgeDistance());
}

double SpanHinge::getTangentBearing() const {
  return geometry().getTangentBearing(bridgeDistance());
}

double SpanHinge::getSkewLineBearing() const {
  return getSkewLineBearingAt(getNormalBearing());
}

double SpanHinge::getSkewNormalBearing() const {
  return getSkewNormalBearingAt(getNormalBearing());
}

// Works in degrees. For a given bearing of 350 and a normal of 180 the two are 170 apart, so the
// opposite bearing 530 is taken and wrapped to 170.
double SpanHinge::getSkewLineBearingAt(double normalBearing) const {
  const double normal = unitConverter.fromInternalSymbol(normalBearing, "deg");
  double line = 0.0;
  if (skewType_ == BEARING) {
    // A line has two opposite bearings: take the one on the normal's side.
    const double bearing = skewBearing_->getAzimuth();
    // The difference is folded to the short way round: 350 against 10 differs by 340, which is
    // really 20, so 350 is kept.
    double apart = std::fmod(std::fabs(bearing - normal), 360.0);
    if (apart > 180.0) apart = 360.0 - apart;
    line = apart <= 90.0 ? bearing : bearing + 180.0;
    if (line >= 360.0) line -= 360.0;
  } else {
    // A kind other than BEARING is treated as a skew angle. A normal of 350 with a skew of 20
    // gives 370, wrapped to 10; the single correction is enough while the sum is less than one
    // turn out of range.
    line = normal + unitConverter.fromInternalSymbol(skewAngle_, "deg");
    if (line >= 360.0)
      line -= 360.0;
    else if (line < 0.0)
      line += 360.0;
  }
  return unitConverter.toInternalSymbol(line, "deg");
}

// A joint line at 30 degrees gives -60, wrapped to 300.
double SpanHinge::getSkewNormalBearingAt(double normalBearing) const {
  double across = unitConverter.fromInternalSymbol(getSkewLineBearingAt(normalBearing), "deg") - 90.0;
  if (across < 0.0) across += 360.0;
  return unitConverter.toInternalSymbol(across, "deg");
}

Point3D SpanHinge::getDirection(char axis) const {
  switch (axis) {
    case 'X':
      return horizontal(getSkewLineBearing());
    case 'S':
    case 'Z':
      return horizontal(getSkewNormalBearing());
    case 'T':
      return horizontal(getTangentBearing());
    case 'Y':
      return Point3D(0.0, 1.0, 0.0);
    default:
      return Point3D();
  }
}

void SpanHinge::persist(Persistence& persistence) {
  static const EnumMapping kinds{{SKEW, "SKEW"}, {BEARING, "BEARING"}};
  BridgeObject::persist(persistence);
  // Stored as a reference, unlike the bearing and the connection below, which are stored as parts
  // of the hinge.
  persistence.transferReference("HingeInSpan", hingeInSpan_);
  persistence.transferReal("DistanceInSpan", distanceInSpan_);
  persistence.transferEnum("SkewType", skewType_, kinds);
  persistence.transferReal("SkewAngle", skewAngle_);
  persistence.transferOwnedPointer("SkewBearing", skewBearing_);
  // A document that holds no bearing object leaves the hinge with a default one.
  if (!skewBearing_) skewBearing_ = std::make_unique<ArchiBearing>();
  persistence.transferObject("Connection", connection_);
  connection_.setOwner(this);
}

ReferenceWords SpanHinge::referenceWords(const ReferencePlace& place) const {
  return place.owner() == this && place.field() == "HingeInSpan" ? ReferenceWords::kept() : ReferenceWords{};
}

void SpanHinge::postLoad() {
  connection_.setOwner(this);
}
