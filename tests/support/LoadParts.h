#pragma once

// The parts of a program that stops at the load model: the bridge model's parts and the
// document's load manager, which answers for its load requests. The analyses that read the loads
// (the load analysis, prestress, checks and reports) are absent: the load manager then makes its
// analysis objects through the context's inert factory, and the structural model finds no
// tendon loads.

#include "core/ResultRouter.h"
#include "loads/LoadManager.h"
#include "support/ModelParts.h"

class LoadParts : public ModelParts {
 public:
  using ModelParts::applySpecificationChange;
  using ModelParts::destroy;
  using ModelParts::persistentOf;
  using ModelParts::registerAnswers;
  using ModelParts::upgradeAfterLoad;

  LoadManager* createLoadManager() override { return new LoadManager(); }
  void destroy(LoadManager* loads) override { delete loads; }
  PersistentObject& persistentOf(LoadManager& loads) override { return loads; }
  void applySpecificationChange(LoadManager& loads) override { loads.applySpecificationChange(); }
  void upgradeAfterLoad(LoadManager& loads) override { loads.upgradeAfterLoad(); }
  void registerAnswers(ResultRouter& router, LoadManager& loads) override { loads.answerRequests(router); }
};
