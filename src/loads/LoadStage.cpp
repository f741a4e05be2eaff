#include "loads/LoadStage.h"

#include "core/Persistence.h"
#include "loads/LoadType.h"

namespace {

const EnumMapping& stageNames() {
  static const EnumMapping mapping{{LoadStage::kStage1, "STAGE_1"},
                                   {LoadStage::kFinalPSStage, "STAGE_F_PS"},
                                   {LoadStage::kFinalStage, "STAGE_FINAL"}};
  return mapping;
}

}  // namespace

void LoadStage::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferString("LoadStageName", loadStageName_);
  persistence.transferEnum("LoadStageID", loadStageID_, stageNames());
  persistence.transferReferenceList("LoadTypeLimits", loadTypeLimits_);
}
