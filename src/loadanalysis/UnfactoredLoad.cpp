#include "loadanalysis/UnfactoredLoad.h"

#include <string>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "loadanalysis/CreepFactor.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "sections/BridgeObject.h"

namespace {

// The six values of the point as the provider answers them; six zeros when nobody answers (the
// request's own initial values), so a missing provider never leaves a result half filled.
std::vector<double> askForces(Transport6DOF& request) {
  request.resetValues();
  documentContext().results().ask(request);
  const SixValues values = request.getPointValues();
  return std::vector<double>(values.begin(), values.end());
}

// A one-point request of a load the structural model solves; the key names the load among those
// of its kind.
std::vector<double> askStructuralModel(BridgePoint* point, int requestLoad, const LoadType* keyedBy) {
  Transport6DOF request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(point);
  request.setLoadType(requestLoad);
  if (keyedBy != nullptr) request.setLoadKey(keyedBy->getLoadTypeIX(), -1);
  return askForces(request);
}

std::vector<double> scaled(const std::vector<double>& values, double factor) {
  std::vector<double> result(values);
  for (double& value : result) value *= factor;
  return result;
}

const LoadManager& openDocumentLoads() {
  const LoadManager* loads = documentContext().loadManager();
  // Results are made for the active loads of a load manager, so one without it is a fault.
  if (loads == nullptr) reportError("Unfactored load results without a load manager", true);
  return *loads;
}

}  // namespace

int UnfactoredLoad::getLoadTypeID() const {
  return load_ != nullptr ? load_->getLoadTypeID() : LoadType::kNoLoad;
}

void UnfactLoadDead::compute() {
  values_ = askStructuralModel(getPoint(), RequestLoad::dead, getLoadType());
}

void UnfactLoadAddedDL::compute() {
  values_ = askStructuralModel(getPoint(), RequestLoad::addedDead, nullptr);
}

void UnfactLoadUser::compute() {
  values_ = askStructuralModel(getPoint(), RequestLoad::userSet, getLoadType());
}

void UnfactLoadTemperature::compute() {
  solvedValues_ = askStructuralModel(getPoint(), RequestLoad::temperature, getLoadType());
  const LoadManager& loads = openDocumentLoads();
  firstValues_ = scaled(solvedValues_, loads.getTemperatureLoad());
  secondValues_ = scaled(solvedValues_, loads.getTemperatureLoad2());
}

void UnfactLoadCreep::compute() {
  values_ = askStructuralModel(getPoint(), RequestLoad::creep, getLoadType());
  const BridgeModel* model = documentContext().bridgeModel();
  const double strain = openDocumentLoads().getCreepLoad();
  const double coefficient = creepExpansionCoefficient(model != nullptr ? model->getModelInput() : nullptr);
  for (double& value : values_) value = value * strain / coefficient;
}

void UnfactLoadPrestress::compute() {
  Transport6DOF request;
  request.setProvider(ProviderKind::prestressLosses);
  request.setPoint(getPoint());
  const BridgeObject* member = getPoint() != nullptr ? getPoint()->getMember() : nullptr;
  // The losses belong to the tendons of the superstructure; a column carries only the secondary
  // effects of the frame.
  if (dynamic_cast<const Span*>(member) != nullptr) {
    request.setLoadType(RequestLoad::prestressBeforeLosses);
    initialValues_ = askForces(request);
    request.setLoadType(RequestLoad::prestressAfterLosses);
    finalValues_ = askForces(request);
  }
  request.setLoadType(RequestLoad::secondaryPrestress);
  secondaryValues_ = askForces(request);
}

void UnfactLoadPrestress::getPhaseValues(char which, std::vector<double>& values) const {
  switch (which) {
    case 'I':
      values = initialValues_;
      break;
    case 'F':
      values = finalValues_;
      break;
    case '2':
      values = secondaryValues_;
      break;
    default:
      break;
  }
}

std::unique_ptr<UnfactoredLoad> createUnfactoredLoad(BridgePoint* point, LoadType* load) {
  switch (load != nullptr ? load->getLoadTypeID() : LoadType::kNoLoad) {
    case LoadType::kDeadLoad:
      return std::make_unique<UnfactLoadDead>(point, load);
    case LoadType::kAddedDeadLoad:
      return std::make_unique<UnfactLoadAddedDL>(point, load);
    case LoadType::kLiveLoad:
      return std::make_unique<UnfactLoadLive>(point, load);
    case LoadType::kPrestress:
      return std::make_unique<UnfactLoadPrestress>(point, load);
    case LoadType::kUserLoad:
      return std::make_unique<UnfactLoadUser>(point, load);
    case LoadType::kTemperature:
      return std::make_unique<UnfactLoadTemperature>(point, load);
    case LoadType::kCreep:
      return std::make_unique<UnfactLoadCreep>(point, load);
    default:
      return nullptr;
  }
}
