#include "loads/BasicLoad.h"

#include <algorithm>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"

namespace {

const EnumMapping& loadTypeNames() {
  static const EnumMapping names{{BasicLoad::POINT, "POINT"}, {BasicLoad::DISTRIBUTED, "DISTRIBUTED"}};
  return names;
}

const EnumMapping& loadVectorNames() {
  static const EnumMapping names{{BasicLoad::FORCE, "FORCE"},
                                 {BasicLoad::MOMENT, "MOMENT"},
                                 {BasicLoad::DISPLACEMENT, "DISPLACEMENT"},
                                 {BasicLoad::ROTATION, "ROTATION"}};
  return names;
}

const EnumMapping& loadDirectionNames() {
  static const EnumMapping names{{BasicLoad::X, "X"}, {BasicLoad::Y, "Y"}, {BasicLoad::Z, "Z"}};
  return names;
}

const EnumMapping& loadSystemNames() {
  static const EnumMapping names{{BasicLoad::LOCAL, "LOCAL"}, {BasicLoad::GLOBAL, "GLOBAL"}};
  return names;
}

}  // namespace

void BasicLoad::setMagnitudes(int end, const double (&values)[6]) {
  std::copy(std::begin(values), std::end(values), components(end).begin());
}

void BasicLoad::getMagnitudes(int end, double (&values)[6]) const {
  const Components& source = components(end);
  std::copy(source.begin(), source.end(), std::begin(values));
}

void BasicLoad::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferEnum("LoadType", loadType_, loadTypeNames());
  persistence.transferEnum("LoadVector", loadVector_, loadVectorNames());
  persistence.transferEnum("LoadDirection", loadDirection_, loadDirectionNames());
  persistence.transferEnum("LoadSystem", loadSystem_, loadSystemNames());
  persistence.transferString("SpecialCode", specialCode_);
  persistence.transferBool("SingleDOF", singleDOF_);
  // The load dialogs store a placed load by its one magnitude along one direction; the six
  // components (MagBegArray, MagEndArray) are the program's own for the loads it places itself,
  // which no document holds. Read, they would be analysed while the input summary and the
  // dialogs show MagnitudeBeg and MagnitudeEnd, which the analysis would then ignore.
  if (persistence.isLoading() && !singleDOF_)
    throw PersistenceException(
        "The load \"" + getName() + "\" stores SingleDOF false at line " + std::to_string(persistence.lastLine()) +
        ": its six components (MagBegArray, MagEndArray) would be analysed while its magnitude (MagnitudeBeg) is "
        "shown; a placed load of a document is given by its magnitude along one direction (SingleDOF true)");
  persistence.transferReal("DistanceBeg", distanceBeg_);
  persistence.transferReal("DistanceEnd", distanceEnd_);
  persistence.transferBool("DistIsRatio", distIsRatio_);
  persistence.transferReal("MagnitudeBeg", magnitudeBeg_);
  persistence.transferReal("MagnitudeEnd", magnitudeEnd_);
  persistence.transferRealArray("MagBegArray", endComponents_);
  persistence.transferRealArray("MagEndArray", beginComponents_);
}
