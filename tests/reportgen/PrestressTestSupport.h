#pragma once

// What the prestress report tests share: a tendon laid into the report bridges, the change of the
// document's specification before the analysis, and the tables of a chapter by their titles.

#include <memory>
#include <string>
#include <vector>

#include "AnalysisReportSupport.h"
#include "core/AppManager.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "sections/PrestressMaterial.h"
#include "spec/Specification.h"
#include "units/UnitsCfg.h"

namespace prestress_test {

struct Tendon {
  std::string name = "A";
  int first = 1;  // the spans it runs through, counted from 1
  int last = 1;
  double from = 0.0;  // into its first span (XLT)
  // 0.5 ft below the centroid of the 6 x 4 ft girder, or draped from 2 ft below the top at its
  // ends to 3.5 ft at mid-span.
  bool draped = false;
  int stressingEnd = PrestressCable::BEGIN;
  double wobble = 0.0002;  // per ft
  double anchorSet = 0.0;  // ft
  bool design = false;
};

// 270 ksi low-relaxation strand (the model's first, made once), no curvature friction, 1000 kip.
inline PrestressCable& addTendon(AppManager& manager, const Tendon& tendon) {
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  PrestressMaterial* steel = nullptr;
  for (int i = 0; i < input.getNumMaterials() && steel == nullptr; ++i)
    steel = dynamic_cast<PrestressMaterial*>(input.getMaterial(i));
  if (steel == nullptr) {
    auto strand = std::make_unique<PrestressMaterial>();
    strand->setName("Strand");
    strand->compute();
    steel = strand.get();
    input.insertMaterial(std::move(strand), -1);
  }
  auto cable = std::make_unique<PrestressCable>();
  cable->setName(tendon.name);
  cable->setMaterial(steel);
  cable->setPjack(1.0e6);
  cable->setDesignForPjack(tendon.design);
  cable->setWobble(tendon.wobble);
  cable->setFrictionCoef(0.0);
  cable->setAnchorSet(tendon.anchorSet);
  cable->setStressingEnd(tendon.stressingEnd);
  std::vector<ParabolicPath> paths;
  for (int s = tendon.first; s <= tendon.last; ++s) {
    ParabolicPath path;
    path.setSpan(input.getSpan(s - 1));
    path.setSpanType(tendon.first == tendon.last ? ParabolicPath::SINGLE
                     : s == tendon.first         ? ParabolicPath::BEGIN
                     : s == tendon.last          ? ParabolicPath::END
                                                 : ParabolicPath::MIDDLE);
    path.setKnownSlope(ParabolicPath::NYN);
    if (s == tendon.first) path.setXLT(tendon.from);
    path.setYLT(tendon.draped ? 2.0 : 2.5);
    path.setYLP(tendon.draped ? 3.5 : 2.5);
    path.setYRT(tendon.draped ? 2.0 : 2.5);
    paths.push_back(path);
  }
  cable->setCablePaths(paths);
  PrestressCable& made = *cable;
  input.insertPrestressCable(std::move(cable), -1);
  return made;
}

// The document's specification and units changed as the dialog does, before the analysis: the
// model and the loads prepare (the vehicles note their trucks by name), the code changes (the
// truck library is rebuilt), then they follow. The vehicles are switched off, since the prestress
// tables need none.
inline void useSpecification(AppManager& manager, int type, int units) {
  manager.setUnitsCfg(UnitsCfg(units));
  manager.setUserUnitSystem(units);
  Specification& specification = *manager.getSpecification();
  specification.markChangePending(true);
  manager.applySpecificationChange();
  specification.applyChange(type, units);
  manager.applySpecificationChange();
  specification.resetChange();
  LoadManager& loads = *manager.getLoadManager();
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  loads.getVehicles(vehicles, active);
  for (std::size_t i = 0; i < vehicles.size(); ++i) loads.setVehicleActive(static_cast<int>(i), false);
}

// The chapter's tables whose titles begin with the text, in order.
inline std::vector<const ReportTable*> titledFrom(const ReportChapter& chapter, const std::string& prefix) {
  std::vector<const ReportTable*> found;
  for (const ReportTable* table : report_reading::tablesOf(chapter))
    if (report_reading::titleOf(*table).rfind(prefix, 0) == 0) found.push_back(table);
  return found;
}

}  // namespace prestress_test
