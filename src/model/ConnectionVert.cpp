/*
 * Ties a column to the ground by handing out one Stiffness, either the user's set or a spring
 * built here from the connection type. Construction, copying, assignment, a change of type and
 * loading all go through computeInternalSpring, so getSpring only picks a pointer and computes
 * nothing. The owner and the user's stiffness are plain pointers that this class does not delete;
 * the internal spring belongs to the connection alone.
 */
#include "model/ConnectionVert.h"

#include "core/EnumMapping.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/ReferenceWords.h"
#include "model/Column.h"

ConnectionVert::ConnectionVert() {
  computeInternalSpring();
}

// The internal spring sits in a unique_ptr and cannot be shared, so the copy builds its own from
// the copied type and rigid values.
ConnectionVert::ConnectionVert(const ConnectionVert& other)
    : BridgeObject(other),
      owner_(other.owner_),
      connectionType_(other.connectionType_),
      stiffness_(other.stiffness_),
      rigidTranslation_(other.rigidTranslation_),
      rigidRotation_(other.rigidRotation_) {
  computeInternalSpring();
}

ConnectionVert& ConnectionVert::operator=(const ConnectionVert& other) {
  if (this == &other) return *this;
  BridgeObject::operator=(other);
  owner_ = other.owner_;
  connectionType_ = other.connectionType_;
  stiffness_ = other.stiffness_;
  computeInternalSpring();
  return *this;
}

void ConnectionVert::setConnectionType(int type) {
  connectionType_ = type;
  if (type == SPRING) return;
  stiffness_ = nullptr;
  computeInternalSpring();
}

Stiffness* ConnectionVert::getSpring() const {
  if (connectionType_ == SPRING) return stiffness_;
  if (!internalSpring_) reportError("Internal spring not computed - ConnVert", true);
  return internalSpring_.get();
}

bool ConnectionVert::usesStiffness(const Stiffness* stiffness) const {
  return connectionType_ == SPRING && stiffness_ == stiffness;
}

// A null owner fails the cast just as an owner of another class does, so both give the zero
// vector.
Point3D ConnectionVert::getDirection(char code, double skewFraction) const {
  const auto* column = dynamic_cast<const Column*>(owner_);
  return column ? column->getAxis(code, skewFraction) : Point3D();
}

// An existing spring is kept and its terms overwritten, so a pointer from getSpring survives a
// recomputation.
void ConnectionVert::createInternalSpring() {
  if (!internalSpring_) internalSpring_ = std::make_unique<Stiffness>();
}

// Terms 0 to 2 are translations, 3 to 5 rotations. ROLLER, for example, holds KF1F1 and KF3F3 at
// 1.0e12 and leaves the other four at 0.
void ConnectionVert::computeInternalSpring() {
  const double t = rigidTranslation_;
  const double r = rigidRotation_;
  double terms[6];
  switch (connectionType_) {
    case FIX:
      terms[0] = t, terms[1] = t, terms[2] = t, terms[3] = r, terms[4] = r, terms[5] = r;
      break;
    case PIN:
      terms[0] = t, terms[1] = t, terms[2] = t, terms[3] = 0, terms[4] = 0, terms[5] = 0;
      break;
    case PIN_WALL:
      terms[0] = t, terms[1] = t, terms[2] = t, terms[3] = r, terms[4] = r, terms[5] = 0;
      break;
    case ROLLER:
      terms[0] = t, terms[1] = 0, terms[2] = t, terms[3] = 0, terms[4] = 0, terms[5] = 0;
      break;
    case FREE:
      terms[0] = 0, terms[1] = 0, terms[2] = 0, terms[3] = 0, terms[4] = 0, terms[5] = 0;
      break;
    // SPRING ends here: no internal spring is made, and one left from an earlier type stays
    // unchanged.
    default:
      return;
  }
  createInternalSpring();
  const char* keys[6] = {"KF1F1", "KF2F2", "KF3F3", "KM1M1", "KM2M2", "KM3M3"};
  for (int i = 0; i < 6; ++i) internalSpring_->setTerm(keys[i], terms[i]);
}

void ConnectionVert::persist(Persistence& persistence) {
  static const EnumMapping types{{FIX, "FIX"},   {PIN, "PIN"},       {PIN_WALL, "PIN_WALL"},
                                 {FREE, "FREE"}, {SPRING, "SPRING"}, {ROLLER, "ROLLER"}};
  BridgeObject::persist(persistence);
  persistence.transferReference("OwnerBridgeObject", owner_);
  persistence.transferEnum("ConnectionType", connectionType_, types);
  persistence.transferReference("Stiffness", stiffness_);
  // A loaded connection answers the spring of its loaded type at once.
  if (persistence.isLoading()) computeInternalSpring();
}

// The test on place.owner() limits the answer to this object's own owner field; its "Stiffness"
// reference gets the default words.
ReferenceWords ConnectionVert::referenceWords(const ReferencePlace& place) const {
  return place.owner() == this && place.field() == "OwnerBridgeObject" ? ReferenceWords::kept()
                                                                       : ReferenceWords{};
}
