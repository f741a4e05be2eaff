#include "loads/AddedDeadLoad.h"

#include "core/Persistence.h"
#include "sections/ModelDefaults.h"

AddedDeadLoad::AddedDeadLoad()
    : wearingLoad_(defaultValue("1675.0 Pa", "35.0 psf")), wearingWidth_(defaultValue("12 m", "40.0 ft")) {}

void AddedDeadLoad::persist(Persistence& persistence) {
  BasicLoadSet::persist(persistence);
  persistence.transferBool("IncludeWearing", includeWearing_);
  persistence.transferReal("WearingLoad", wearingLoad_);
  persistence.transferReal("WearingWidth", wearingWidth_);
}
