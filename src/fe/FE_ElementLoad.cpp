/*
 * Prints member loads and checks the directions given to body loads. A member load prints its
 * targets and axes first, then a part chosen by its type. The direction setters raise FE_Error
 * before they store anything, so a refused direction leaves the old one in place.
 */
#include "fe/FE_ElementLoad.h"

#include <cmath>
#include <ostream>

#include "fe/FE_Error.h"
#include "fe/ME_Element.h"

namespace {

// Entries past the end of m print as 0, so a distributed load given fewer than six magnitudes
// still shows full triples.
void printMagnitudes(std::ostream& os, const std::vector<double>& m, std::size_t from, std::size_t to) {
  for (std::size_t k = from; k < to; ++k) os << "  " << (k < m.size() ? m[k] : 0.0);
}

}  // namespace

void FE_ElementLoad::print(std::ostream& os) const {
  os << "   Element Load applied to "
     << "     Global Element IDs :";
  for (const ME_Element* t : targets_) os << "  " << t->getName();
  os << '\n'
     << "     Element load is specified wrt : "
     << (local_ ? "LOCAL coordinate system" : "GLOBAL coordinate system") << '\n';
  switch (loadType_) {
    case kConcentrated:
      os << "     Element Load Type : CONCENTRATED" << '\n'
         << "     Point of Application : " << start_ << "     Applied Force {Fx, Fy, Fz, Mx, My, Mz} : ";
      printMagnitudes(os, magnitudes_, 0, magnitudes_.size());
      os << '\n' << '\n';
      break;
    case kDistributedForce:
    case kDistributedMoment: {
      const bool force = loadType_ == kDistributedForce;
      const char* label =
          force ? "     with magnitude {wFx, wFy, wFz} : " : "     with magnitude {wMx, wMy, wMz} : ";
      os << (force ? "     Element Load Type : DISTRIBUTED FORCE"
                   : "     Element Load Type : DISTRIBUTED MOMENT")
         << '\n'
         << "     Load begins at : " << start_ << label;
      printMagnitudes(os, magnitudes_, 0, 3);
      os << '\n' << "     Load ends at : " << end_ << label;
      printMagnitudes(os, magnitudes_, 3, 6);
      os << '\n' << '\n';
      break;
    }
    // A load whose type was never set (it starts as 3) prints only its targets and axes.
    default:
      break;
  }
}

std::ostream& operator<<(std::ostream& os, const FE_ElementLoad& load) {
  load.print(os);
  return os;
}

void FE_BodyForce::setDirection(const std::vector<double>& direction) {
  if (direction.size() != 3) throw FE_Error("A body force direction has three components");
  const double length =
      std::sqrt(direction[0] * direction[0] + direction[1] * direction[1] + direction[2] * direction[2]);
  // The negated test also refuses a NaN length, and isfinite refuses components whose squares
  // overflow. The division below then has a usable length: {0, 0, -2} has length 2 and is stored
  // as {0, 0, -1}.
  if (!(length > 0.0) || !std::isfinite(length)) throw FE_Error("A body force needs a nonzero direction");
  direction_ = {direction[0] / length, direction[1] / length, direction[2] / length};
}

void FE_BodyForce::print(std::ostream& os) const {
  os << "     Magnitude of Body Force : " << magnitude_ << '\n' << "     Direction of Body Force : {";
  for (double d : direction_) os << "  " << d;
  os << " }" << '\n' << '\n';
}

void FE_BodyTemperature::setDirection(const std::vector<double>& direction) {
  if (direction.size() != 3) throw FE_Error("A body temperature direction has three components");
  // Kept unscaled, unlike a body force: {0, 0, 2} stays so, and a zero vector is accepted.
  direction_ = direction;
}

void FE_BodyTemperature::print(std::ostream& os) const {
  os << "     Magnitude of Body Temperature : " << magnitude_ << '\n'
     << "     Direction of Body Temperature : {";
  for (double d : direction_) os << "  " << d;
  os << " }" << '\n' << '\n';
}
