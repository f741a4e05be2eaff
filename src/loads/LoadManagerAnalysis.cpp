#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/GeneralFormat.h"
#include "core/MessagePump.h"
#include "core/OwnedPointers.h"
#include "core/TextUtils.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCombs.h"
#include "loads/LoadManager.h"
#include "loads/LoadStages.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelChecks.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "sections/BridgeObject.h"
#include "spec/Specification.h"

namespace {

const BridgeModel* openModel() {
  return documentContext().bridgeModel();
}

// The superstructure result points, in the order of their list; none without a model.
std::vector<BridgePoint*> superstructurePoints() {
  const BridgeModel* model = openModel();
  return model != nullptr ? model->getBridgePoints(nullptr, 0) : std::vector<BridgePoint*>();
}

bool liesOnSpan(const BridgePoint& point) {
  return dynamic_cast<const Span*>(point.getMember()) != nullptr;
}

// A span's length or a column's height; 0 for any other object.
double memberLength(const BridgeObject* member) {
  if (const auto* span = dynamic_cast<const Span*>(member)) return span->getLength();
  if (const auto* column = dynamic_cast<const Column*>(member)) return column->getHeight();
  return 0.0;
}

// The spans' lengths and the columns' heights together: no load distance, measured from the
// start of the member it is placed on, reaches farther and still bears on the bridge. Unbounded
// without a model.
double bridgeExtent() {
  const BridgeModel* model = openModel();
  const BridgeModelInput* input = model != nullptr ? model->getModelInput() : nullptr;
  if (input == nullptr) return std::numeric_limits<double>::max();
  double extent = 0.0;
  for (int i = 0; i < input->getNumSpans(); ++i)
    if (const Span* span = input->getSpan(i)) extent += std::fabs(span->getLength());
  for (int i = 0; i < input->getNumColumns(); ++i)
    if (const Column* column = input->getColumn(i)) extent += std::fabs(column->getHeight());
  // The model's own checks refuse lengths that are not finite before the loads are looked at.
  return extent > 0.0 && std::isfinite(extent) ? extent : std::numeric_limits<double>::max();
}

// The refusal of the first load of the set whose begin or end distance lies farther from its
// member's start than the bridge is long, or empty. A point load's end distance takes no part.
std::string loadDistanceProblem(const BasicLoadSet& set, const std::string& name, double extent) {
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) {
    const BasicLoad load = set.getBasicLoad(i);
    const bool ratio = load.getDistIsRatio();
    // A ratio reaches farthest on the longest of the load's members.
    double longest = 0.0;
    if (ratio)
      for (const BridgeObject* member : set.getBridgeObjects(i))
        longest = std::max(longest, memberLength(member));
    for (const int end : {BasicLoad::BEGIN, BasicLoad::END}) {
      if (end == BasicLoad::END && load.getLoadType() != BasicLoad::DISTRIBUTED) continue;
      const double distance = load.getDistance(end);
      const double reach = ratio ? distance * longest : distance;
      if (std::isfinite(distance) && std::isfinite(reach) && std::fabs(reach) <= extent) continue;
      const std::string shown = !std::isfinite(distance) ? std::string("not a finite number")
                                : ratio ? formatGeneral(distance + 0.0) + " times the length of its member"
                                        : refusalValueText(distance, "major_length");
      return std::string("The ") +
             (end == BasicLoad::END ? "end distance (DistanceEnd)" : "begin distance (DistanceBeg)") +
             " of load " + std::to_string(i + 1) + " of the load set \"" + name + "\" must lie within " +
             refusalValueText(extent, "major_length") +
             " of its member's start, the length of the bridge's spans and columns together; it is " + shown +
             ".";
    }
  }
  return {};
}

std::string loadSetName(const BasicLoadSet& set, const std::string& fallback) {
  return set.getName().empty() ? fallback : set.getName();
}

}  // namespace

std::string LoadManager::findValueProblem() const {
  const auto shown = [](double value) {
    return std::isfinite(value) ? realToString(value + 0.0) : std::string("not a finite number");
  };
  // A modifier multiplies the factors of the strength combinations and divides those of the
  // minimum ones: at zero or below, the factored results are infinite or of the wrong sign. The
  // design code asks at least 0.95 of each; well above the 1.05 it names for the least ductile,
  // redundant or most important bridge, a value is a slip of the keyboard.
  constexpr double kLeastModifier = 0.95;
  constexpr double kMostModifier = 1.5;
  const struct {
    double value;
    const char* what;
    const char* key;
  } modifiers[] = {{etaDuctility_, "ductility", "EtaDuctility"},
                   {etaRedundancy_, "redundancy", "EtaRedundancy"},
                   {etaImportance_, "importance", "EtaImportance"}};
  for (const auto& modifier : modifiers) {
    const std::string name = std::string("The load modifier for ") + modifier.what + " (" + modifier.key + ")";
    if (!(modifier.value > 0.0) || !std::isfinite(modifier.value))
      return name + " must be positive; it is " + shown(modifier.value) + ".";
    // Under LFD the modifiers take no part: whatever they hold is only kept.
    const Specification* specification = documentContext().specification();
    if (specification != nullptr && specification->getSpecType() != Specification::kLRFD) continue;
    if (modifier.value < kLeastModifier || modifier.value > kMostModifier)
      return name + " must be between " + realToString(kLeastModifier) + " and " + realToString(kMostModifier) +
             "; it is " + shown(modifier.value) + ".";
  }
  // The user's factors are 1 + IM; they act only in the user's mode. Doubling the static load
  // is more than any design code asks.
  if (impactApplication_ == 'U') {
    const struct {
      double value;
      const char* what;
      const char* key;
    } factors[] = {{impactDesign_, "design", "ImpactDesign"},
                   {impactPermit_, "permit", "ImpactPermit"},
                   {impactFatigue_, "fatigue", "ImpactFatigue"}};
    for (const auto& factor : factors)
      if (!(factor.value >= 1.0 && factor.value <= 2.0))
        return std::string("The dynamic load allowance factor for ") + factor.what + " vehicles (" + factor.key +
               ") must be between 1.0 and 2.0 (an allowance of 0 to 100 percent); it is " + shown(factor.value) +
               ".";
  }
  // The loads the analysis applies: of the dead and added dead load sets while those loads are
  // active, and of the active user load sets.
  const double extent = bridgeExtent();
  if (deadLoadSet_ && isLoadTypeActive(LoadType::kDeadLoad, -1))
    if (std::string problem = loadDistanceProblem(*deadLoadSet_, loadSetName(*deadLoadSet_, "Dead Load"), extent);
        !problem.empty())
      return problem;
  if (addedDeadLoad_ && isLoadTypeActive(LoadType::kAddedDeadLoad, -1))
    if (std::string problem =
            loadDistanceProblem(*addedDeadLoad_, loadSetName(*addedDeadLoad_, "Added Dead Load"), extent);
        !problem.empty())
      return problem;
  for (std::size_t i = 0; i < userLoadSets_.size(); ++i) {
    if (!userLoadSets_[i] || !isUserLoadSetActive(static_cast<int>(i))) continue;
    if (std::string problem = loadDistanceProblem(
            *userLoadSets_[i], loadSetName(*userLoadSets_[i], "User Load Set " + std::to_string(i + 1)), extent);
        !problem.empty())
      return problem;
  }
  return {};
}

void LoadManager::buildLoadCombinations() {
  if (const std::string problem = findValueProblem(); !problem.empty()) reportError(problem);
  rebuildLoadCombs();
}

void LoadManager::buildLoadStages() {
  rebuildLoadStages();
}

void LoadManager::rebuildLoadCombs() {
  loadCombs_.reset();
  loadCombs_ = std::make_unique<LoadCombs>(*this);
}

void LoadManager::rebuildLoadStages() {
  loadStages_.reset();
  loadStages_ = std::make_unique<LoadStages>(*this);
}

LoadStage* LoadManager::getLoadStage(int code) const {
  return loadStages_ ? loadStages_->getLoadStage(code) : nullptr;
}

void LoadManager::createUnfactoredLoads() {
  unfactoredLoads_.reset();
  unfactoredLoads_ = documentContext().get<LoadAnalysisFactory>().createUnfactoredLoads();
}

void LoadManager::computeUnfactoredLoads() {
  if (unfactoredLoads_) unfactoredLoads_->compute();
}

void LoadManager::recomputeUnfactoredPrestress() {
  if (unfactoredLoads_) unfactoredLoads_->recomputeLoadType(LoadType::kPrestress);
}

int LoadManager::countUnfactoredSteps() const {
  return unfactoredLoads_ ? unfactoredLoads_->countProgressSteps() : 0;
}

UnfactoredLoad* LoadManager::getUnfactoredLoad(const BridgePoint& point, const LoadType& load) const {
  return unfactoredLoads_ ? unfactoredLoads_->findLoadResult(&point, &load) : nullptr;
}

void LoadManager::factorLoads() {
  // The second temperature scales the first one's results; without a first there is no scale,
  // and the factoring leaves the second out rather than divide by zero. Said once per factoring.
  if (temperatureLoad_ == 0.0) {
    for (const LoadType* load : getActiveLoadTypes()) {
      if (load->getLoadTypeID() != LoadType::kTemperature) continue;
      reportMessage("Temperature load is 0.0: the second temperature load is ignored in the factored loads.");
      break;
    }
  }
  const std::vector<BridgePoint*> points = superstructurePoints();
  spanResponses_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    const BridgePoint& point = *points[i];
    // With its unit: a bare station in a log or the status bar cannot be read back to the bridge.
    advanceProgress("Factoring Loads  (" + point.getDescription(true, true, true, 30) + ")...");
    // A cancelled analysis stops before the factored stage; what was factored is not used.
    if (cancelRequested()) return;
    if (!liesOnSpan(point)) continue;
    std::unique_ptr<CombRespSpan> response =
        documentContext().get<LoadAnalysisFactory>().createCombRespSpan(point);
    if (!response) continue;
    response->compute();
    spanResponses_.set(i, std::move(response));
  }
}

void LoadManager::setUpPjackDesign() {
  const std::vector<BridgePoint*> points = superstructurePoints();
  advanceProgress("Setting up Pjack design...");
  pjackResponses_.resize(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) {
    std::unique_ptr<CombRespPjack> response =
        documentContext().get<LoadAnalysisFactory>().createCombRespPjack(*points[i]);
    if (!response) continue;
    response->compute();
    pjackResponses_.set(i, std::move(response));
  }
}

void LoadManager::recomputePjackPrestress() {
  for (const auto& response : pjackResponses_.items())
    if (response) response->recomputeLoadType(LoadType::kPrestress);
}

void LoadManager::computeCamberAndHingeCurl() {
  while (!cambers_.empty()) cambers_.pop_back();
  while (!hingeCurls_.empty()) hingeCurls_.pop_back();

  const BridgeModel* model = openModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  if (links == nullptr) return;
  LoadAnalysisFactory& factory = documentContext().get<LoadAnalysisFactory>();
  auto addCamber = [&](BridgeObject* member) {
    std::unique_ptr<Camber> camber = factory.createCamber(member);
    if (!camber) return;
    camber->compute();
    cambers_.push_back(std::move(camber));
  };

  for (Span* span : links->spansInOrder()) {
    addCamber(span);
    if (span->getNumHinges() == 0) continue;
    std::unique_ptr<HingeCurl> curl = factory.createHingeCurl(span);
    if (!curl) continue;
    curl->compute();
    hingeCurls_.push_back(std::move(curl));
  }
  for (Substructure* sub : links->substructuresInOrder()) {
    if (sub->getSubstructureType() != 1) continue;
    auto* bent = dynamic_cast<Bent*>(sub);
    if (bent == nullptr) continue;
    for (Column* column : bent->getColumns())
      if (column != nullptr) addCamber(column);
  }
}

std::vector<CombRespSpan*> LoadManager::getSpanResponses() const {
  return spanResponses_.pointers();
}

std::vector<CombRespPjack*> LoadManager::getPjackResponses() const {
  return pjackResponses_.pointers();
}

std::vector<Camber*> LoadManager::getCambers() const {
  return pointersOf(cambers_);
}

std::vector<HingeCurl*> LoadManager::getHingeCurls() const {
  return pointersOf(hingeCurls_);
}
