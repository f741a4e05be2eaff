/*
 * Stores the self-weight flag after the base list, whose records must already be read when an old
 * document's loads get their code.
 */
#include "loads/DeadLoadSet.h"

#include "core/Persistence.h"
#include "spec/Specification.h"

void DeadLoadSet::persist(Persistence& persistence) {
  BasicLoadSet::persist(persistence);
  persistence.transferBool("IncludeSelfWeight", includeSelfWeight_);
  if (persistence.isLoading() && Specification::isFileOlderThan("1.3.0")) {
    for (PlacedBasicLoad& record : placedLoads()) record.getBasicLoad().setSpecialCode(kInitialDeadLoadCode);
  }
}
