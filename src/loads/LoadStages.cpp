#include "loads/LoadStages.h"

#include <cstddef>
#include <list>

#include "core/DocumentContext.h"
#include "core/Persistence.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"

namespace {

bool isInitialDeadLoad(const LoadType* loadType) {
  return loadType->getLoadTypeID() == LoadType::kDeadLoad &&
         loadType->getLoadTypeIX() == LoadType::kInitialDeadLoad;
}

}  // namespace

LoadStages::LoadStages() {
  build(documentContext().loadManager());
}

LoadStages::LoadStages(const LoadManager& loads) {
  build(&loads);
}

LoadStages::LoadStages(const LoadStages& other) : AppObject(other) {}

LoadStages& LoadStages::operator=(const LoadStages& other) {
  AppObject::operator=(other);
  return *this;
}

LoadStages::~LoadStages() = default;

void LoadStages::persist(Persistence& persistence) {
  AppObject::persist(persistence);
  persistence.transferOwnedList("LoadStages", loadStages_);
}

LoadStage* LoadStages::getLoadStage(int code) const {
  for (const auto& stage : loadStages_)
    if (stage->getLoadStageID() == code) return stage.get();
  return nullptr;
}

void LoadStages::build(const LoadManager* loads) {
  std::vector<LoadType*> transfer;
  std::vector<LoadType*> final;
  bool hasInitialDeadLoad = false;
  if (loads != nullptr) {
    for (LoadType* loadType : loads->getActiveLoadTypes()) {
      if (loadType == nullptr) continue;
      const bool initial = isInitialDeadLoad(loadType);
      if (initial || loadType->getLoadTypeID() == LoadType::kPrestress) transfer.push_back(loadType);
      if (initial)
        hasInitialDeadLoad = true;
      else
        final.push_back(loadType);
    }
  }
  // The manager adds the initial dead load only while prestress is active: without it the final
  // stages place no limit.
  if (!hasInitialDeadLoad) final.clear();

  loadStages_.clear();
  loadStages_.push_back(std::make_unique<LoadStage>("Stage 1", LoadStage::kStage1));
  loadStages_.back()->setLoadTypeLimits(transfer);
  loadStages_.push_back(std::make_unique<LoadStage>("Final PS Stage", LoadStage::kFinalPSStage));
  loadStages_.back()->setLoadTypeLimits(final);
  loadStages_.push_back(std::make_unique<LoadStage>("Final Stage", LoadStage::kFinalStage));
  loadStages_.back()->setLoadTypeLimits(final);
}
