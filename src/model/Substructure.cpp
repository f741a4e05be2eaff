/*
 * Works out the direction and place of a support line. The open model gives the alignment bearings
 * at the substructure, and the skew, an angle or a compass bearing, turns the normal into the real
 * line; axes, the cross direction and points along the line build on that. The substructure also
 * holds the connections back and ahead, and must be set as their owner again after each copy or
 * load.
 */
#include "model/Substructure.h"

#include <cmath>

#include "core/DocumentContext.h"
#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "model/BridgeModel.h"
#include "units/UnitConverter.h"

namespace {

double toDegrees(double internalAngle) {
  return unitConverter.fromInternalSymbol(internalAngle, "deg");
}

double fromDegrees(double degrees) {
  return unitConverter.toInternalSymbol(degrees, "deg");
}

// Into [0, 360).
double wrapAzimuth(double degrees) {
  // Corrects by one turn at most, so the input must lie from -360 up to but not including 720.
  if (degrees >= 360.0) return degrees - 360.0;
  if (degrees < 0.0) return degrees + 360.0;
  return degrees;
}

// Into (-180, 180].
double wrapTurn(double degrees) {
  // fmod keeps the sign, so both ends need a check: 350 becomes -10, -190 becomes 170, and -180
  // becomes 180.
  double turn = std::fmod(degrees, 360.0);
  if (turn > 180.0) turn -= 360.0;
  if (turn <= -180.0) turn += 360.0;
  return turn;
}

}  // namespace

Point3D azimuthVector(double azimuth) {
  const double t = unitConverter.fromInternalSymbol(azimuth, "rad");
  return Point3D(std::sin(t), 0.0, -std::cos(t));
}

Substructure::Substructure() : skewBearing_(std::make_unique<ArchiBearing>()) {
  connectionBack_.setConnectionType(ConnectionHorz::FIX);
  connectionAhed_.setConnectionType(ConnectionHorz::FIX);
  attachConnections();
}

// The bearing is copied into an object of its own, so changing the copy leaves the source alone.
Substructure::Substructure(const Substructure& other)
    : BridgeObject(other),
      skewType_(other.skewType_),
      skewAngle_(other.skewAngle_),
      skewBearing_(std::make_unique<ArchiBearing>(*other.skewBearing_)),
      jointed_(other.jointed_),
      connectionBack_(other.connectionBack_),
      connectionAhed_(other.connectionAhed_) {
  attachConnections();
}

Substructure& Substructure::operator=(const Substructure& other) {
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  skewType_ = other.skewType_;
  skewAngle_ = other.skewAngle_;
  *skewBearing_ = *other.skewBearing_;
  jointed_ = other.jointed_;
  connectionBack_ = other.connectionBack_;
  connectionAhed_ = other.connectionAhed_;
  attachConnections();
  return *this;
}

void Substructure::attachConnections() {
  connectionBack_.setOwner(this);
  connectionAhed_.setOwner(this);
}

void Substructure::setConnectionBack(const ConnectionHorz& connection) {
  connectionBack_ = connection;
  connectionBack_.setOwner(this);
}

void Substructure::setConnectionAhed(const ConnectionHorz& connection) {
  connectionAhed_ = connection;
  connectionAhed_.setOwner(this);
}

double Substructure::getNormalAzimuth() const {
  const BridgeModel* model = documentContext().bridgeModel();
  // Without a model, the new model's alignment: running east, its normal south.
  return model ? model->getNormalBearing(model->getSubstructureDistance(this)) : fromDegrees(180.0);
}

double Substructure::getTangentAzimuth() const {
  const BridgeModel* model = documentContext().bridgeModel();
  return model ? model->getTangentBearing(model->getSubstructureDistance(this)) : fromDegrees(90.0);
}

// For a normal of 180 and a bearing of 10 the turn is -170, which names the same line as a skew of
// 10. The result lies within 90 degrees either way.
double Substructure::getEffectiveSkew() const {
  if (skewType_ == SKEW) return skewAngle_;
  const double a = toDegrees(getNormalAzimuth());
  double b = skewBearing_->getAzimuth();
  if (b >= 360.0) b -= 360.0;
  double turn = wrapTurn(b - a);
  // A bearing outside the half circle around the normal names the same line the other way.
  if (turn > 90.0) turn -= 180.0;
  if (turn < -90.0) turn += 180.0;
  return fromDegrees(turn);
}

// Fraction 0 gives the normal and 1 the real line. With a normal of 180 and a skew of 10, fraction
// 0.5 gives 185.
double Substructure::getDirection(double fraction) const {
  const double a = toDegrees(getNormalAzimuth());
  if (skewType_ == SKEW) return fromDegrees(wrapAzimuth(a + fraction * toDegrees(skewAngle_)));
  // The full line is taken from the bearing itself, reversed if it points away from the normal:
  // bearing 10 against normal 180 gives 190.
  if (fraction == 1.0) {
    double b = skewBearing_->getAzimuth();
    if (b >= 360.0) b -= 360.0;
    const bool reversed = std::fabs(wrapTurn(b - a)) > 90.0;
    double d = reversed ? b + 180.0 : b;
    if (d >= 360.0) d -= 360.0;
    return fromDegrees(d);
  }
  // Between the normal and the real line by the short turn, so fraction 0 is the normal itself.
  return fromDegrees(wrapAzimuth(a + fraction * toDegrees(getEffectiveSkew())));
}

// A line at 30 degrees gives -60, wrapped to 300.
double Substructure::getCrossDirection() const {
  double d = toDegrees(getDirection(1.0)) - 90.0;
  if (d < 0.0) d += 360.0;
  return fromDegrees(d);
}

Point3D Substructure::getAxis(char axis) const {
  switch (axis) {
    case 'X':
      return azimuthVector(getDirection(1.0));
    case 'Y':
      return Point3D(0.0, 1.0, 0.0);
    case 'Z':
    case 'S':
      return azimuthVector(getCrossDirection());
    case 'T':
      return azimuthVector(getTangentAzimuth());
    default:
      return Point3D();
  }
}

Point3D Substructure::getLocation() const {
  const BridgeModel* model = documentContext().bridgeModel();
  return model ? model->getSubstructurePoint(this) : Point3D();
}

// The connection ahead counts only when the substructure is jointed, although it is kept and
// stored either way.
int Substructure::countStiffnessUses(const Stiffness* stiffness) const {
  int count = connectionBack_.countStiffnessUses(stiffness);
  if (jointed_) count += connectionAhed_.countStiffnessUses(stiffness);
  return count;
}

void Substructure::persist(Persistence& persistence) {
  static const EnumMapping skewTypes{{SKEW, "SKEW"}, {BEARING, "BEARING"}};
  BridgeObject::persist(persistence);
  persistence.transferEnum("SkewType", skewType_, skewTypes);
  persistence.transferReal("SkewAngle", skewAngle_);
  persistence.transferOwnedPointer("SkewBearing", skewBearing_);
  // The other methods use the bearing without a null check, so a document that holds none leaves a
  // default one.
  if (!skewBearing_) skewBearing_ = std::make_unique<ArchiBearing>();
  persistence.transferBool("Jointed", jointed_);
  persistence.transferObject("ConnectionBack", connectionBack_);
  persistence.transferObject("ConnectionAhed", connectionAhed_);
  if (persistence.isLoading()) attachConnections();
}

// Sets the owners once more after loading, so that this substructure has the last word on them.
void Substructure::postLoad() {
  attachConnections();
}

// The offset is measured along the real line. For any fraction but 1 it is shortened by the cosine
// of the skew: with 60 degrees of skew and fraction 0, an offset of 10 moves the point 5 along the
// normal. The height of the reference is kept.
Point3D pointAlongLine(const Point3D& reference, const Substructure& substructure, double offset,
                       double fraction) {
  if (fraction != 1.0)
    offset *= std::cos(unitConverter.fromInternalSymbol(substructure.getEffectiveSkew(), "rad"));
  const Point3D direction = azimuthVector(substructure.getDirection(fraction));
  Point3D point = reference;
  point.setX(point.getX() + offset * direction.getX());
  point.setZ(point.getZ() + offset * direction.getZ());
  return point;
}
