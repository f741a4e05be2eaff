/*
 * Holds what cross-section shapes share: four property factors, the gross properties, the outline
 * loops and the flag that says whether the last two may be read. A concrete compute calls
 * invalidate, stores or keeps its properties, appends its loops and ends with setComputed. Readers
 * check the flag first and get copies, with the factors applied only on request, so changing a
 * factor needs no recompute.
 */
#include "sections/BaseShape.h"

#include <cstddef>
#include <typeinfo>
#include <utility>

#include "core/Math.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

// Only the factors are transferred here; a concrete shape adds its own keys after this call and
// recomputes at the end of a load.
void BaseShape::persist(Persistence& persistence) {
  BridgeObject::persist(persistence);
  persistence.transferReal("FactorA", factorA_);
  persistence.transferReal("FactorIx", factorIx_);
  persistence.transferReal("FactorIy", factorIy_);
  persistence.transferReal("FactorT", factorT_);
}

void BaseShape::copyFrom(const BaseShape& other) {
  BridgeObject::operator=(other);
  factorA_ = other.factorA_;
  factorIx_ = other.factorIx_;
  factorIy_ = other.factorIy_;
  factorT_ = other.factorT_;
  properties_ = other.properties_;
  outlineX_ = other.outlineX_;
  outlineY_ = other.outlineY_;
  computed_ = other.computed_;
}

// Compares the exact dynamic class, which makes the static_cast in the overrides valid; they call
// this first for that reason.
bool BaseShape::equals(const BaseShape& other) const {
  return typeid(*this) == typeid(other);
}

// The loops must be emptied because addOutline appends, and a second compute would otherwise leave
// two sets. The property record is left in place, since ArbitraryShape keeps its inputs there.
void BaseShape::invalidate() {
  bumpModelRevision();
  outlineX_.clear();
  outlineY_.clear();
  computed_ = false;
}

std::unique_ptr<BaseShape> BaseShape::createInterpolated(const BaseShape&, double, double, double) const {
  return nullptr;
}

bool BaseShape::canInterpolateWith(const BaseShape&) const {
  return false;
}

void BaseShape::requireComputed() const {
  if (!computed_) reportError("Base shape data is not computed", true);
}

SectionProperties BaseShape::getSectionProperties(bool applyFactors) const {
  requireComputed();
  // Works on a copy, so the stored record stays gross: an Ixx of 10 with a factor of 0.5 reads as
  // 5 every time. The centroid distances are never factored.
  SectionProperties result = properties_;
  if (applyFactors) {
    result.Area *= factorA_;
    result.Ixx *= factorIx_;
    result.Iyy *= factorIy_;
    result.Torsion *= factorT_;
  }
  return result;
}

double BaseShape::getFactor(const std::string& name) const {
  if (name == "A") return factorA_;
  if (name == "Ix") return factorIx_;
  if (name == "Iy") return factorIy_;
  if (name == "T") return factorT_;
  return 0.0;
}

void BaseShape::setFactor(const std::string& name, double value) {
  // The revision moves on even when the name matches no factor.
  bumpModelRevision();
  if (name == "A") factorA_ = value;
  if (name == "Ix") factorIx_ = value;
  if (name == "Iy") factorIy_ = value;
  if (name == "T") factorT_ = value;
}

bool BaseShape::hasFactors() const {
  return factorA_ != 1.0 || factorIx_ != 1.0 || factorIy_ != 1.0 || factorT_ != 1.0;
}

// Writes the factors without touching the revision; the interpolating shapes call compute
// afterwards, which does.
void BaseShape::interpolateFactors(const BaseShape& a, const BaseShape& b, double x1, double x2, double x) {
  factorA_ = Math::interpolate(x1, x2, a.factorA_, b.factorA_, x);
  factorIx_ = Math::interpolate(x1, x2, a.factorIx_, b.factorIx_, x);
  factorIy_ = Math::interpolate(x1, x2, a.factorIy_, b.factorIy_, x);
  factorT_ = Math::interpolate(x1, x2, a.factorT_, b.factorT_, x);
}

int BaseShape::getNumOutlines() const {
  requireComputed();
  return static_cast<int>(outlineX_.size());
}

namespace {
// Valid indexes run from 0 to the loop count less one. A loop {0, 2} with offset 1.5 comes back as
// {1.5, 3.5}, and the stored loop is unchanged.
std::vector<double> offsetLoop(const std::vector<std::vector<double>>& loops, int index, double offset) {
  if (index < 0 || static_cast<std::size_t>(index) >= loops.size())
    reportError("Shape outline index out of range", true);
  std::vector<double> loop = loops[static_cast<std::size_t>(index)];
  if (offset != 0.0)
    for (double& value : loop) value += offset;
  return loop;
}
}  // namespace

std::vector<double> BaseShape::getOutlineX(int index, double offset) const {
  requireComputed();
  return offsetLoop(outlineX_, index, offset);
}

std::vector<double> BaseShape::getOutlineY(int index, double offset) const {
  requireComputed();
  return offsetLoop(outlineY_, index, offset);
}

// Pushes to both lists together so that one index names the same loop in each; x and y must be
// equally long, which is not checked here.
void BaseShape::addOutline(std::vector<double> x, std::vector<double> y) {
  outlineX_.push_back(std::move(x));
  outlineY_.push_back(std::move(y));
}

// Both bounds are inclusive.
void BaseShape::checkLoadedCount(const char* key, int value, int minimum, int maximum) {
  if (value < minimum || value > maximum)
    throw PersistenceException(std::string("Value out of range for ") + key + " (" + std::to_string(value) +
                               ")");
}
