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
#include "core/PersistentDataItem.h"
#include "core/TextUtils.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCombs.h"
#include "loads/LoadFactors.h"
#include "loads/LoadManager.h"
#include "loads/LoadStages.h"
#include "loads/LoadType.h"
#include "loads/LoadValueChecks.h"
#include "loads/PlacedLoadBounds.h"
#include "loads/PlacedLoadReach.h"
#include "loads/UserLoadSet.h"
#include "loads/UserVehicleChecks.h"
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
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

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

}  // namespace

// The placed loads' values as the analysis applies them: each load is placed on every member of
// its list separately, from that member's start (where it lands is the reach's rule).
namespace load_value_checks {

// The wearing surface: 35 psf is usual; 100,000 psf would be some 800 ft of soil fill. The widest
// decks carry about 200 ft of roadway.
constexpr double kMostWearingPsf = 1.0e5;
constexpr double kMostWearingWidthFt = 1000.0;

std::string plainNumber(double value) {
  return std::isfinite(value) ? formatGeneral(value + 0.0) : std::string("not a finite number");
}

// The quantity of a magnitude as the structural model reads it: the single component's of its
// vector, or a force or moment of the six.
UnitKey magnitudeQuantity(const BasicLoad& load, bool moment) {
  const bool distributed = load.getLoadType() == BasicLoad::DISTRIBUTED;
  if (load.getSingleDOF()) {
    switch (load.getLoadVector()) {
      case BasicLoad::MOMENT:
        return distributed ? unit_key::kLinearMoment : unit_key::kMoment;
      case BasicLoad::DISPLACEMENT:
        return unit_key::kMinorLength;
      case BasicLoad::ROTATION:
        return unit_key::kAngle;
      default:
        return distributed ? unit_key::kLinearForce : unit_key::kForce;
    }
  }
  if (moment) return distributed ? unit_key::kLinearMoment : unit_key::kMoment;
  return distributed ? unit_key::kLinearForce : unit_key::kForce;
}

double magnitudeBound(UnitKey quantity) {
  return placed_load_bounds::magnitudeBound(quantity);
}

// Whether the values the structural model reads are the same at the load's begin and end.
bool sameAtBothEnds(const BasicLoad& load) {
  if (load.getSingleDOF()) return load.getMagnitude(BasicLoad::BEGIN) == load.getMagnitude(BasicLoad::END);
  BasicLoad::Components begin{};
  BasicLoad::Components end{};
  load.getMagnitudes(BasicLoad::BEGIN, begin);
  load.getMagnitudes(BasicLoad::END, end);
  return begin == end;
}

// The refusal of the first magnitude the structural model reads from the load that lies beyond
// its bound, or of a distributed load of no length that would carry its values nowhere; empty
// when there is none.
std::string magnitudeProblem(const BasicLoad& load, const std::string& owner) {
  const bool distributed = load.getLoadType() == BasicLoad::DISTRIBUTED;
  bool carries = false;
  if (load.getSingleDOF()) {
    const UnitKey quantity = magnitudeQuantity(load, false);
    const double bound = magnitudeBound(quantity);
    for (const int end : {BasicLoad::BEGIN, BasicLoad::END}) {
      if (end == BasicLoad::END && !distributed) continue;
      const double value = load.getMagnitude(end);
      carries = carries || value != 0.0;
      if (std::fabs(value) <= bound) continue;
      return "The " +
             std::string(end == BasicLoad::END ? "end magnitude (MagnitudeEnd)"
                                               : "magnitude (MagnitudeBeg)") +
             " of " + owner + " must be between " + refusalValueText(-bound, quantity) + " and " +
             refusalValueText(bound, quantity) + "; it is " + refusalValueText(value, quantity) + ".";
    }
  } else {
    for (const int end : {BasicLoad::BEGIN, BasicLoad::END}) {
      if (end == BasicLoad::END && !distributed) continue;
      BasicLoad::Components values{};
      load.getMagnitudes(end, values);
      for (std::size_t c = 0; c < values.size(); ++c) {
        carries = carries || values[c] != 0.0;
        const UnitKey quantity = magnitudeQuantity(load, c >= 3);
        const double bound = magnitudeBound(quantity);
        if (std::fabs(values[c]) <= bound) continue;
        // The begin components are kept under "MagEndArray" and the end ones under "MagBegArray".
        return "Component " + std::to_string(c + 1) + " of the " + (end == BasicLoad::END ? "end" : "begin") +
               " magnitudes (" + (end == BasicLoad::END ? "MagBegArray" : "MagEndArray") + ") of " + owner +
               " must be between " + refusalValueText(-bound, quantity) + " and " +
               refusalValueText(bound, quantity) + "; it is " + refusalValueText(values[c], quantity) + ".";
      }
    }
  }
  // Equal ends with values that differ are the structural model's to refuse; equal values over
  // no length would vanish.
  if (distributed && carries && load.getDistance(BasicLoad::BEGIN) == load.getDistance(BasicLoad::END) &&
      sameAtBothEnds(load)) {
    const double at = load.getDistance(BasicLoad::BEGIN);
    return "L" + owner.substr(1) +
           " is a distributed load of no length, which carries nothing: its begin and end distances (DistanceBeg, "
           "DistanceEnd) are both " +
           (load.getDistIsRatio() ? plainNumber(at) : refusalValueText(at, unit_key::kMajorLength)) + ".";
  }
  return {};
}

// The refusal of the first load of the set whose distances or magnitudes the analysis cannot
// apply as written, or empty.
std::string placedLoadProblem(const BasicLoadSet& set, const std::string& name) {
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) {
    const BasicLoad& load = set.basicLoadAt(i);
    const std::string owner = placed_load_reach::loadOwnerText(i, load.getName(), name);
    if (std::string problem = placed_load_reach::reachProblem(load, set.getBridgeObjects(i), owner);
        !problem.empty())
      return problem;
    if (std::string problem = magnitudeProblem(load, owner); !problem.empty()) return problem;
    if (std::string problem = placedLoadRuleProblem(load, owner, documentLines(&load)); !problem.empty())
      return problem;
  }
  return {};
}

// The wearing surface's weight per area in the document's pressure unit, as the input summary
// prints it, with the digits that show it.
std::string pressureText(double value) {
  if (!std::isfinite(value)) return "not a finite number";
  const bool si = documentContext().userUnitSystem() == 0;
  // The conversion passes through pascals, past the range of the numbers for the largest values:
  // it is made on the value scaled down by a power of two, which the linear conversion keeps exact.
  const double shown =
      std::ldexp(unitConverter.fromInternalSymbol(std::ldexp(value, -64), si ? "kpa" : "psf"), 64);
  return formatGeneral(shown + 0.0) + (si ? " kPa" : " psf");
}

std::string wearingProblem(const AddedDeadLoad& set) {
  const std::string owner = " of the added dead load";
  const FieldLineOf lineOf = documentLines(&set);
  const double load = set.getWearingLoad();
  const double width = set.getWearingWidth();
  const double mostLoad = unitConverter.toInternalSymbol(kMostWearingPsf, "psf");
  if (!(load >= 0.0 && load <= mostLoad))
    return "The wearing surface load (" + keyAtLine("WearingLoad", lineOf) + ")" + owner +
           " must be between " + pressureText(0.0) + " and " + pressureText(mostLoad) + "; it is " +
           pressureText(load) + ".";
  if (!(width >= 0.0 && width <= kMostWearingWidthFt))
    return "The wearing surface width (" + keyAtLine("WearingWidth", lineOf) + ")" + owner +
           " must be between " + refusalValueText(0.0, unit_key::kMajorLength) + " and " +
           refusalValueText(kMostWearingWidthFt, unit_key::kMajorLength) + "; it is " +
           refusalValueText(width, unit_key::kMajorLength) + ".";
  return {};
}

// A bridge's air and deck temperatures lie within about -70 and 150 degrees Fahrenheit, and the
// uniform rise or fall a design code asks of a structure is well under a hundred degrees: each of
// the three temperatures the analysis and the input summary take (the median and the median
// raised and lowered) lies within some hundreds of degrees of the freezing point.
constexpr double kLeastTemperatureF = -200.0;
constexpr double kMostTemperatureF = 300.0;

// The refusal of the first temperature of the temperature load outside those bounds, or empty.
// The rise and the fall are stored as differences from the median; their temperatures are the
// ones the user typed and the input summary prints.
// The fall's results are the rise's scaled by their ratio: a rise of a few hundred digits' fraction
// of a degree makes that ratio infinite. Without a rise the fall stands alone (the factoring says
// so), though the dialog asks for a rise.
constexpr double kLeastRise = 0.001;
const char* const kLeastRiseWords = "Temperature Rise must be at least a thousandth of a degree";

std::string temperatureRiseWords(double rise) {
  if (!(rise > 0.0)) return "Temperature Rise be positive";
  if (rise < kLeastRise) return kLeastRiseWords;
  return {};
}

std::string temperatureProblem(double median, double rise, double fall, const FieldLineOf& lineOf) {
  const auto line = [&lineOf](const char* key) { return lineOf ? lineOf(key) : 0; };
  if (rise != 0.0 && std::fabs(rise) < kLeastRise)
    return documentRefusal(kLeastRiseWords, "TemperatureLoad", "the temperature load",
                           line("TemperatureLoad"), plainNumber(rise));
  // The median is checked first: beyond it, the rise or the fall is the value to mend.
  const struct {
    double value;
    std::string what;
  } temperatures[] = {{median, "median temperature (" + keyAtLine("TemperatureLoad1", lineOf) + ")"},
                      {median + rise, "upper temperature (the median TemperatureLoad1 raised by " +
                                          keyAtLine("TemperatureLoad", lineOf) + ")"},
                      {median + fall, "lower temperature (the median TemperatureLoad1 lowered by " +
                                          keyAtLine("TemperatureLoad2", lineOf) + ")"}};
  // A rise or fall below the least normal number divides the fall's results into infinities; the
  // document is refused such a number as it is read, in the same words.
  const struct {
    double value;
    const char* key;
  } stored[] = {{median, "TemperatureLoad1"}, {rise, "TemperatureLoad"}, {fall, "TemperatureLoad2"}};
  for (const auto& value : stored)
    if (isSubnormal(value.value))
      return documentRefusal(subnormalWords(), value.key, "the temperature load", line(value.key),
                             PersistentDataItem::realText(value.value));
  for (const auto& temperature : temperatures) {
    if (temperature.value >= kLeastTemperatureF && temperature.value <= kMostTemperatureF) continue;
    return "The " + temperature.what + " of the temperature load must be between " +
           refusalValueText(kLeastTemperatureF, unit_key::kTemperature) + " and " +
           refusalValueText(kMostTemperatureF, unit_key::kTemperature) + "; it is " +
           refusalValueText(temperature.value, unit_key::kTemperature) + ".";
  }
  return {};
}

// Creep and shrinkage shorten concrete by some thousandths at most (shrinkage alone a few ten
// thousandths); a strain of a hundredth, either way, is no concrete's.
constexpr double kMostCreepStrain = 0.01;

std::string creepProblem(double strain, const FieldLineOf& lineOf) {
  if (isSubnormal(strain))
    return documentRefusal(subnormalWords(), "CreepLoad", "the creep and shrinkage load",
                           lineOf ? lineOf("CreepLoad") : 0, PersistentDataItem::realText(strain));
  if (std::fabs(strain) <= kMostCreepStrain) return {};
  return "The creep and shrinkage strain (" + keyAtLine("CreepLoad", lineOf) +
         ") of the creep and shrinkage load must be between " + formatGeneral(-kMostCreepStrain) + " and " +
         formatGeneral(kMostCreepStrain) + " in/in; it is " + plainNumber(strain) +
         (std::isfinite(strain) ? " in/in." : ".");
}

// The widest decks carry some sixteen lanes, eight each way; a user's count past twenty is no
// bridge's and would multiply its live-load results without bound.
constexpr double kMostLanes = 20.0;

std::string laneCountProblem(double lanes, bool superstructure, int distribution, int entry) {
  if (lanes <= kMostLanes) return {};
  return "The number of lanes (NumLanes) of entry " + std::to_string(entry) +
         (entry == 1 ? " (the bridge begin)" : "") + " of lane distribution " + std::to_string(distribution) +
         " of the " + (superstructure ? "superstructure (SuperLayout)" : "substructure (SubstLayout)") +
         " must be at most " + formatGeneral(kMostLanes) + "; it is " + plainNumber(lanes) + ".";
}

}  // namespace load_value_checks

namespace {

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
  // Every value below was read by the manager itself: a refusal names the line that holds it.
  const load_value_checks::FieldLineOf lineOf = load_value_checks::documentLines(this);
  using load_value_checks::keyAtLine;
  for (const auto& modifier : modifiers) {
    const std::string name =
        std::string("The load modifier for ") + modifier.what + " (" + keyAtLine(modifier.key, lineOf) + ")";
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
        return std::string("The dynamic load allowance factor for ") + factor.what + " vehicles (" +
               keyAtLine(factor.key, lineOf) +
               ") must be between 1.0 and 2.0 (an allowance of 0 to 100 percent); it is " +
               shown(factor.value) + ".";
  }
  // The temperature and creep loads take their values only while they are switched on.
  if (isLoadTypeActive(LoadType::kTemperature, -1))
    if (std::string problem = load_value_checks::temperatureProblem(temperatureLoad1_, temperatureLoad_,
                                                                    temperatureLoad2_, lineOf);
        !problem.empty())
      return problem;
  if (isLoadTypeActive(LoadType::kCreep, -1))
    if (std::string problem = load_value_checks::creepProblem(creepLoad_, lineOf); !problem.empty())
      return problem;
  // The user's lane counts multiply the live-load results wherever their distributions serve;
  // their objects and distances say where.
  if (laneLayout_)
    if (std::string problem = load_value_checks::laneLayoutProblem(*laneLayout_); !problem.empty())
      return problem;
  // The factors multiply every result they combine.
  if (loadFactors_)
    if (std::string problem = load_value_checks::loadFactorTableProblem(
            *loadFactors_, load_value_checks::documentLines(loadFactors_.get()));
        !problem.empty())
      return problem;
  // The loads the analysis applies: of the dead and added dead load sets while those loads are
  // active (with the wearing surface when it is applied), and of the active user load sets.
  using load_value_checks::placedLoadProblem;
  if (deadLoadSet_ && isLoadTypeActive(LoadType::kDeadLoad, -1))
    if (std::string problem = placedLoadProblem(*deadLoadSet_, loadSetName(*deadLoadSet_, "Dead Load"));
        !problem.empty())
      return problem;
  if (addedDeadLoad_ && isLoadTypeActive(LoadType::kAddedDeadLoad, -1)) {
    if (addedDeadLoad_->getIncludeWearing())
      if (std::string problem = load_value_checks::wearingProblem(*addedDeadLoad_); !problem.empty())
        return problem;
    if (std::string problem =
            placedLoadProblem(*addedDeadLoad_, loadSetName(*addedDeadLoad_, "Added Dead Load"));
        !problem.empty())
      return problem;
  }
  for (std::size_t i = 0; i < userLoadSets_.size(); ++i) {
    if (!userLoadSets_[i] || !isUserLoadSetActive(static_cast<int>(i))) continue;
    if (std::string problem = placedLoadProblem(
            *userLoadSets_[i], loadSetName(*userLoadSets_[i], "User Load Set " + std::to_string(i + 1)));
        !problem.empty())
      return problem;
  }
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> active;
  getVehicles(vehicles, active);
  if (std::string problem = user_vehicle_checks::emptyTruckProblem(vehicles, active); !problem.empty())
    return problem;
  return user_vehicle_checks::vehicleProblem(getUserTrucks(), getUserLanes(), true);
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
