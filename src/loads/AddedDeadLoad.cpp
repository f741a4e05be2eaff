#include "loads/AddedDeadLoad.h"

#include "core/Persistence.h"
#include "loads/LoadValueChecks.h"
#include "sections/ModelDefaults.h"

AddedDeadLoad::AddedDeadLoad()
    : wearingLoad_(defaultValue("1675.0 Pa", "35.0 psf")), wearingWidth_(defaultValue("12 m", "40.0 ft")) {}

void AddedDeadLoad::persist(Persistence& persistence) {
  BasicLoadSet::persist(persistence);
  persistence.transferBool("IncludeWearing", includeWearing_);
  // No weight or width of a wearing surface is nearer 0 than the least normal number.
  load_value_checks::transferReal(persistence, "WearingLoad", wearingLoad_, "the added dead load");
  load_value_checks::transferReal(persistence, "WearingWidth", wearingWidth_, "the added dead load");
}
