#include "loads/BasicLoad.h"

#include <algorithm>

#include "core/EnumMapping.h"
#include "core/Persistence.h"
#include "core/PersistenceException.h"
#include "loads/LoadValueChecks.h"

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
  const bool loading = persistence.isLoading();
  load_value_checks::PlacedLoadLines lines;
  const auto noteLine = [&](int& line) {
    if (loading) line = persistence.lastLine();
  };
  persistence.transferEnum("LoadType", loadType_, loadTypeNames());
  noteLine(lines.loadType);
  persistence.transferEnum("LoadVector", loadVector_, loadVectorNames());
  persistence.transferEnum("LoadDirection", loadDirection_, loadDirectionNames());
  persistence.transferEnum("LoadSystem", loadSystem_, loadSystemNames());
  noteLine(lines.loadSystem);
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
  const std::string owner = "the load \"" + getName() + "\"";
  load_value_checks::transferReal(persistence, "DistanceBeg", distanceBeg_, owner);
  noteLine(lines.distanceBeg);
  load_value_checks::transferReal(persistence, "DistanceEnd", distanceEnd_, owner);
  noteLine(lines.distanceEnd);
  persistence.transferBool("DistIsRatio", distIsRatio_);
  load_value_checks::transferReal(persistence, "MagnitudeBeg", magnitudeBeg_, owner);
  load_value_checks::transferReal(persistence, "MagnitudeEnd", magnitudeEnd_, owner);
  persistence.transferRealArray("MagBegArray", endComponents_);
  persistence.transferRealArray("MagEndArray", beginComponents_);
  // A settlement away from a support, or a distributed load that ends before it starts, is
  // refused in the user load dialog's words: analysed, the first gave shears of millions of kips
  // and the second was applied as if its ends were swapped.
  if (loading)
    if (std::string problem = load_value_checks::placedLoadRuleProblem(*this, owner, lines); !problem.empty())
      throw PersistenceException(problem);
}
