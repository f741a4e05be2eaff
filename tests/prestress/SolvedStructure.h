#pragma once

// The document's structural model built and solved with the tendons' load sets (and the dead
// load where asked), every other load type off: for the tests that read the prestress through a
// real finite-element solution.

#include <vector>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "structural/SplineModel.h"
#include "structural/StructuralModel.h"
#include "structural/TendonLoadSource.h"

namespace prestress_test {

// The tendons' load sets a test made itself, handed to the structural model.
class TendonSets : public TendonLoadSource {
 public:
  std::vector<BasicLoadSet*> getTendonLoadSets() override { return sets; }
  std::vector<BasicLoadSet*> sets;
};

// Builds and solves the model; the document's stage is the solved one afterwards.
inline void solveStructure(AppManager& manager, BridgeModel* model, bool deadLoad) {
  LoadManager* loads = manager.getLoadManager();
  loads->setLoadTypeActive(0, deadLoad);
  loads->setLoadTypeActive(1, false);
  SplineModel& structure = manager.makeSplineModel();
  model->prepareForAnalysis();
  loads->buildActiveLoadTypes();
  structure.buildModel(StructuralSources{model, loads, manager.getAppSettings()});
  structure.solve();
  manager.setStage(AnalysisStage::fe);
}

}  // namespace prestress_test
