/*
 * Answers the tangent and skew springs of a connection according to its type. For SPRING these are
 * the stiffness objects it refers to; for the other types they are internal springs it owns,
 * filled by computeInternalSprings from the type and the rigid values. That step has to follow a
 * change of type, so construction, assignment, setConnectionType and loading run it. Directions
 * come from the owner.
 */
#include "model/ConnectionHorz.h"

#include "core/EnumMapping.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "model/Bent.h"
#include "model/BridgeSupport.h"
#include "model/SpanHinge.h"
#include "model/Substructure.h"

ConnectionHorz::ConnectionHorz() {
  computeInternalSprings();
}

ConnectionHorz::ConnectionHorz(const ConnectionHorz& other)
    : BridgeObject(other),
      owner_(other.owner_),
      connectionType_(other.connectionType_),
      tangentStiffness_(other.tangentStiffness_),
      skewStiffness_(other.skewStiffness_),
      rigidTranslation_(other.rigidTranslation_),
      rigidRotation_(other.rigidRotation_) {
  // The internal springs are held by unique_ptr and are not copied; this connection builds its own
  // from the copied type and rigid values.
  computeInternalSprings();
}

ConnectionHorz& ConnectionHorz::operator=(const ConnectionHorz& other) {
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  owner_ = other.owner_;
  connectionType_ = other.connectionType_;
  tangentStiffness_ = other.tangentStiffness_;
  skewStiffness_ = other.skewStiffness_;
  computeInternalSprings();
  return *this;
}

void ConnectionHorz::setConnectionType(int type) {
  connectionType_ = type;
  // SPRING keeps the stiffness references. Any other type drops them, so going from SPRING to PIN
  // and back leaves both null until they are assigned again.
  if (type == SPRING) return;
  tangentStiffness_ = nullptr;
  skewStiffness_ = nullptr;
  computeInternalSprings();
}

Stiffness* ConnectionHorz::getTangentSpring() const {
  // For SPRING the result is null as long as no stiffness is assigned.
  if (connectionType_ == SPRING) return tangentStiffness_;
  if (!internalTangentSpring_) reportError("Internal spring not computed - ConnHorz", true);
  return internalTangentSpring_.get();
}

Stiffness* ConnectionHorz::getSkewSpring() const {
  if (connectionType_ == SPRING) return skewStiffness_;
  if (!internalSkewSpring_) reportError("Internal spring not computed - ConnHorz", true);
  return internalSkewSpring_.get();
}

int ConnectionHorz::countStiffnessUses(const Stiffness* stiffness) const {
  // References that a document stores with another type do not count, because the getters ignore
  // them. One stiffness used for both springs counts as 2.
  if (connectionType_ != SPRING) return 0;
  return (tangentStiffness_ == stiffness ? 1 : 0) + (skewStiffness_ == stiffness ? 1 : 0);
}

Point3D ConnectionHorz::getDirection(char code) const {
  if (!owner_) return Point3D();
  // A hinge answers through its own getDirection, a bent or support through getAxis; without an
  // owner the result is a default point.
  if (const auto* hinge = dynamic_cast<const SpanHinge*>(owner_)) return hinge->getDirection(code);
  // Only a bent or a support has axes of its own; a bare substructure answers none.
  if (dynamic_cast<const Bent*>(owner_) != nullptr || dynamic_cast<const BridgeSupport*>(owner_) != nullptr)
    return static_cast<const Substructure*>(owner_)->getAxis(code);
  return Point3D();
}

// Existing springs are reused, so a pointer handed out earlier stays valid and shows the new terms
// after a change of type.
void ConnectionHorz::createInternalSprings() {
  if (!internalTangentSpring_) internalTangentSpring_ = std::make_unique<Stiffness>();
  if (!internalSkewSpring_) internalSkewSpring_ = std::make_unique<Stiffness>();
}

void ConnectionHorz::computeInternalSprings() {
  const double t = rigidTranslation_;
  const double r = rigidRotation_;
  double terms[6];
  // Terms 0 to 2 are either rigidTranslation_ or zero, terms 3 to 5 either rigidRotation_ or zero.
  // FIX sets all six and FREE none; PIN keeps 0 to 3, ROLLER 1 to 3, and SLIDER only 1 and 3.
  switch (connectionType_) {
    case FIX:
      terms[0] = t, terms[1] = t, terms[2] = t, terms[3] = r, terms[4] = r, terms[5] = r;
      break;
    case PIN:
      terms[0] = t, terms[1] = t, terms[2] = t, terms[3] = r, terms[4] = 0, terms[5] = 0;
      break;
    case ROLLER:
      terms[0] = 0, terms[1] = t, terms[2] = t, terms[3] = r, terms[4] = 0, terms[5] = 0;
      break;
    case SLIDER:
      terms[0] = 0, terms[1] = t, terms[2] = 0, terms[3] = r, terms[4] = 0, terms[5] = 0;
      break;
    case FREE:
      terms[0] = 0, terms[1] = 0, terms[2] = 0, terms[3] = 0, terms[4] = 0, terms[5] = 0;
      break;
    default:
      // SPRING ends here. Internal springs left from an earlier type keep their terms, which the
      // getters do not read while the type is SPRING.
      return;
  }
  createInternalSprings();
  internalTangentSpring_->setTerm("KF1F1", terms[0]);
  internalTangentSpring_->setTerm("KF2F2", terms[1]);
  internalTangentSpring_->setTerm("KF3F3", terms[2]);
  internalSkewSpring_->setTerm("KM1M1", terms[3]);
  internalSkewSpring_->setTerm("KM2M2", terms[4]);
  internalSkewSpring_->setTerm("KM3M3", terms[5]);
}

void ConnectionHorz::persist(Persistence& persistence) {
  static const EnumMapping types{{FIX, "FIX"},   {PIN, "PIN"},       {ROLLER, "ROLLER"},
                                 {FREE, "FREE"}, {SLIDER, "SLIDER"}, {SPRING, "SPRING"}};
  BridgeObject::persist(persistence);
  persistence.transferReference("OwnerBridgeObject", owner_);
  persistence.transferEnum("ConnectionType", connectionType_, types);
  persistence.transferReference("TangentStiffness", tangentStiffness_);
  persistence.transferReference("SkewStiffness", skewStiffness_);
  // A loaded connection answers the springs of its loaded type at once.
  if (persistence.isLoading()) computeInternalSprings();
}

ReferenceWords ConnectionHorz::referenceWords(const ReferencePlace& place) const {
  return place.owner() == this && place.field() == "OwnerBridgeObject" ? ReferenceWords::kept()
                                                                       : ReferenceWords{};
}
