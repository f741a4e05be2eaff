// The loads of the load model as FE load cases of the structural model.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/OrderedWorkQueue.h"
#include "core/SystemResources.h"
#include "core/TextUtils.h"
#include "fe/FE_Analysis.h"
#include "fe/FE_ElementLoad.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_LoadCase.h"
#include "fe/FE_ResultScratch.h"
#include "fe/FE_SuperLUSolver.h"
#include "fe/FE_Threads.h"
#include "fe/ME_Frame.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/BasicLoadSet.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/Column.h"
#include "model/Span.h"
#include "sections/BridgeObject.h"
#include "structural/FE_DriverInterface.h"
#include "structural/MemberLoads.h"
#include "structural/SplineBent.h"
#include "structural/SplineColumn.h"
#include "structural/SplineModel.h"
#include "structural/SplineSpan.h"
#include "structural/TendonLoadSource.h"

namespace {

using frame_input::refuse;

// A downward force per unit length over the whole length of a member, in global axes.
BasicLoad uniformDownwardLoad(double magnitude) {
  BasicLoad load;
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(BasicLoad::Y);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setMagnitude(BasicLoad::BEGIN, magnitude);
  load.setMagnitude(BasicLoad::END, magnitude);
  load.setDistance(BasicLoad::BEGIN, 0.0);
  load.setDistance(BasicLoad::END, 1.0);
  load.setDistIsRatio(true);
  return load;
}

std::string setName(const BasicLoadSet& set, const std::string& fallback) {
  return set.getName().empty() ? fallback : set.getName();
}

}  // namespace

FE_LoadCase* SplineModel::makeLoadCase(int& number) {
  const std::string name = driver_->nextLoadCaseId();
  const auto parsed = parseIntegerText(name);
  number = parsed ? static_cast<int>(*parsed) : -1;
  return analysis_->createLoadCase(name);
}

void SplineModel::enterKey(int key, int number) {
  caseKeys_.push_back(key);
  caseNumbers_.push_back(number);
}

int SplineModel::findLoadCase(int key) const {
  for (std::size_t i = 0; i < caseKeys_.size(); ++i)
    if (caseKeys_[i] == key) return caseNumbers_[i];
  return -1;
}

int SplineModel::findUserSetCase(int index) const {
  return index >= 0 && index < static_cast<int>(userSetCases_.size())
             ? userSetCases_[static_cast<std::size_t>(index)]
             : -1;
}

int SplineModel::findTendonSetCase(int index) const {
  return index >= 0 && index < static_cast<int>(tendonSetCases_.size())
             ? tendonSetCases_[static_cast<std::size_t>(index)]
             : -1;
}

void SplineModel::applyToAllSpans(FE_LoadCase& loadCase, const BasicLoad& load) {
  for (const auto& span : spans_) span->applyLoad(loadCase, load);
}

void SplineModel::applyLoadSet(const BasicLoadSet& set, FE_LoadCase* loadCase, int* caseNumber,
                               const std::string& filter) {
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) {
    const BasicLoad load = set.getBasicLoad(i);
    if (!filter.empty() && load.getSpecialCode() != filter) continue;
    for (const BridgeObject* object : set.getBridgeObjects(i)) {
      if (object == nullptr) continue;
      // The frame records know their bridge objects by the address of the whole object.
      const void* member = dynamic_cast<const void*>(object);
      SplineSpan* span = dynamic_cast<const Span*>(object) ? findSplineSpan(member) : nullptr;
      SplineColumn* column = dynamic_cast<const Column*>(object) ? findSplineColumn(member) : nullptr;
      const SplineBent* bent = dynamic_cast<const Bent*>(object) ? findSplineBent(member) : nullptr;
      if (!span && !column && !bent) continue;
      if (!loadCase) {
        int number = -1;
        loadCase = makeLoadCase(number);
        if (caseNumber) *caseNumber = number;
      }
      // A load on a bent's cap adds no FE load: the cap is rigid.
      if (span) span->applyLoad(*loadCase, load);
      if (column) column->applyLoad(*loadCase, load);
    }
  }
}

struct SplineModel::LoadPlan {
  const LoadManager* loads = nullptr;
  const DeadLoadSet* dead = nullptr;
  const AddedDeadLoad* added = nullptr;
  bool prestress = false;
  bool temperature = false;
  bool creep = false;
  bool live = false;
  bool user = false;
  double step = 0.0;  // the influence step, read only with live load
  std::vector<BasicLoadSet*> tendonSets;
  std::vector<UserLoadSet*> userSets;

  bool isUserSetActive(std::size_t i) const { return loads->isUserLoadSetActive(static_cast<int>(i)); }
  // The unit load, the dead loads, added dead, temperature and creep.
  int fixedCases() const {
    return 1 + (dead ? (prestress ? 2 : 1) : 0) + (added ? 1 : 0) + (temperature ? 1 : 0) + (creep ? 1 : 0);
  }
  // At most one case per tendon set and per active user set.
  int setCases() const {
    int cases = static_cast<int>(tendonSets.size());
    for (std::size_t i = 0; i < userSets.size(); ++i)
      if (isUserSetActive(i)) ++cases;
    return cases;
  }
};

SplineModel::LoadPlan SplineModel::planLoads() const {
  LoadPlan plan;
  const LoadManager* loads = loads_;
  plan.loads = loads;
  auto active = [loads](int type) { return loads && loads->isLoadTypeActive(type, -1); };
  plan.dead = active(LoadType::kDeadLoad) ? loads->getDeadLoadSet() : nullptr;
  if (plan.dead && !plan.dead->getIncludeSelfWeight() && plan.dead->getNumPlacedBasicLoads() == 0)
    plan.dead = nullptr;
  plan.prestress = active(LoadType::kPrestress);
  plan.added = active(LoadType::kAddedDeadLoad) ? loads->getAddedDeadLoad() : nullptr;
  if (plan.added && !plan.added->getIncludeWearing() && plan.added->getNumPlacedBasicLoads() == 0)
    plan.added = nullptr;
  plan.temperature = active(LoadType::kTemperature) && loads->isTemperatureActive();
  plan.creep = active(LoadType::kCreep) && loads->isCreepActive();
  plan.live = active(LoadType::kLiveLoad);
  if (plan.prestress) plan.tendonSets = documentContext().get<TendonLoadSource>().getTendonLoadSets();
  plan.user = active(LoadType::kUserLoad);
  if (plan.user) plan.userSets = loads->getUserLoadSets();
  plan.step = plan.live && settings_ != nullptr ? settings_->getInfluenceStep() : 0.0;
  return plan;
}

void SplineModel::checkInfluenceStep(double step) const {
  if (!(std::isfinite(step) && step > 0.0))
    refuse("The influence step (\"InfluenceStep\" of the analysis settings) must be a positive length; the influence lines cannot be computed.");
}

SplineModel::AnalysisSize SplineModel::estimateAnalysisSize() const {
  return estimateAnalysisSize(planLoads());
}

SplineModel::AnalysisSize SplineModel::estimateAnalysisSize(const LoadPlan& plan) const {
  AnalysisSize size;
  double influenceCases = 0.0;
  if (plan.live)
    for (const auto& span : spans_) influenceCases += span->boundUnitLoadCases(plan.step);
  size.cases = static_cast<double>(plan.fixedCases() + plan.setCases()) + influenceCases;

  // Meshing puts a node at each change of section inside a frame: at most one fewer than its
  // sections, one more element each.
  double nodes = static_cast<double>(analysis_->getNodeCount());
  double elements = 0.0;
  for (const auto& meta : analysis_->getMesh().getMetaElements()) {
    const auto* frame = dynamic_cast<const ME_Frame*>(meta.get());
    const double inner = frame ? std::max(0, frame->getSectionCount() - 1) : 0.0;
    nodes += inner;
    elements += 1.0 + inner;
  }
  size.equations = 6.0 * nodes;

  auto countRequests = [](const std::vector<FE_ElementResultant*>& requests) {
    return static_cast<double>(std::count_if(requests.begin(), requests.end(), [](auto* r) { return r; }));
  };
  for (const auto& span : spans_) size.resultPoints += countRequests(span->getResultants());
  for (const auto& column : columns_) size.resultPoints += countRequests(column->getResultants());

  constexpr double kDouble = sizeof(double);
  // The solution store keeps the rows of the load cases other than the unit loads walking the
  // bridge; those are solved in blocks of scratch rows, one block per thread, and read at the
  // result points as each block is solved.
  const double scratchCases =
      std::min(influenceCases, static_cast<double>(FE_SuperLUSolver::kSolveBlock) * usableCores());
  size.solutionBytes = (size.cases - influenceCases + scratchCases) * size.equations * kDouble;
  size.resultantBytes = size.resultPoints * size.cases * 6.0 * kDouble;
  // Above a size the unit loads' resultants are kept in a scratch file, not in memory. The count
  // of unit loads is a bound: the solve may find fewer and keep them in memory, at most up to
  // the size at which it would use the file, which is what memory is counted for then.
  if (plan.live && FE_Analysis::resultantsInScratch(size.resultPoints, influenceCases)) {
    size.scratchBytes = size.resultPoints * influenceCases * 6.0 * kDouble;
    size.resultantBytes -= size.scratchBytes;
    size.resultantBytes += std::min(size.scratchBytes, static_cast<double>(FE_Analysis::kResultantMemoryBytes));
    // A file on a file system held in memory (a TMPDIR on tmpfs) takes memory as the rows would.
    size.scratchInMemory = isMemoryFileSystem(FE_ResultScratch::directory());
  }
  // The live loads keep a place's influence lines (a point's six lines and their positions) while
  // its vehicles are searched, and let them go when its searches end. A place is held per worker,
  // or one at a time on a single thread: a result point, or a bent with both ends of its columns
  // and the set the engine sums an end's columns into.
  double bentSets = 0.0;
  for (const auto& bent : bents_) {
    const SubstructureInput* in = bent->getBent();
    if (in == nullptr) continue;
    const auto searched = static_cast<double>(std::count_if(in->columns.begin(), in->columns.end(),
                                                            [](const ColumnInput& c) { return !c.resultPoints.empty(); }));
    bentSets = std::max(bentSets, 2.0 * searched + (searched > 1.0 ? 1.0 : 0.0));
  }
  const unsigned workers = OrderedWorkQueue::defaultWorkerCount();
  const double held = static_cast<double>(std::max(workers, 1u));
  const double lineSets = std::max(std::min(size.resultPoints, held),
                                   std::min(static_cast<double>(bents_.size()), held) * bentSets);
  size.lineCacheBytes = lineSets * influenceCases * 7.0 * kDouble;
  // One search runs per worker (one on a single thread), each over one point's lines at a time.
  if (plan.live && size.resultPoints > 0.0) {
    const double searches = workers > 0 ? std::min(size.resultPoints, static_cast<double>(workers)) : 1.0;
    size.searchBytes = searches * influenceCases * kSearchBytesPerUnitLoad;
  }
  // Each node's 6 x 6 block on the diagonal, two off it per two-node element; each factor entry
  // is a value and an index.
  const double stiffnessEntries = 36.0 * nodes + 72.0 * elements;
  size.factorBytes = kFactorFill * stiffnessEntries * (kDouble + sizeof(int));
  // What the stages after the solve keep, by the measured figures the constants state: each
  // unit load's own objects and the live searches' data per unit load, and per result point its
  // envelopes, factored loads, checks and report lines.
  size.caseBytes = kBytesPerUnitLoad * influenceCases;
  const bool tendons = plan.prestress && !plan.tendonSets.empty();
  size.stageBytes = (kBytesPerResultPoint + (tendons ? kBytesPerPrestressedPoint : 0.0)) * size.resultPoints;
  if (tendons) {
    const auto sets = static_cast<double>(
        std::count_if(plan.tendonSets.begin(), plan.tendonSets.end(), [](const BasicLoadSet* set) { return set; }));
    size.stageBytes += kBytesPerTendonSetPoint * sets * size.resultPoints;
  }
  return size;
}

double SplineModel::machineAnalysisBytes() {
  // The machine's memory, the process's memory group (and its parents) and its address-space
  // limit, whichever is lowest.
  const double ceiling = readMemoryCeiling().bytes();
  if (!(ceiling > 0.0)) return kFallbackAnalysisBytes;
  return kMemoryShare * ceiling;
}

double SplineModel::getAnalysisByteLimit() const {
  return analysisByteLimit_ > 0.0 ? analysisByteLimit_ : machineAnalysisBytes();
}

namespace {

// What makes an analysis smaller, closing the refusals of one too large.
const std::string kReduceHint =
    "Reduce the even result points (\"EvenResults\") or the even nodes (\"EvenNodes\") of the spans and columns, or increase the influence step (\"InfluenceStep\" of the analysis settings).";

// "the 12 MB it allows" (and `where`) as a refusal names the limit; under a megabyte, what left
// so little: the address-space limit when its room is what holds (`ceilingHolds`), otherwise the
// limit in kilobytes.
std::string allowanceText(double limit, bool ceilingHolds, const std::string& where = {}, int decimals = 0) {
  if (limit >= 1048576.0) return "the " + formatReal(limit / 1048576.0, decimals) + " MB it allows" + where;
  // Less than a megabyte is left when the process's own address-space limit is hardly more than
  // the program already takes: "0 MB" would hide why, the limit itself says it.
  if (ceilingHolds) {
    const MemoryCeiling ceiling = readMemoryCeiling();
#if defined(__unix__) || defined(__APPLE__)
    struct rlimit addressSpace {};
    if (ceiling.addressSpaceBytes > 0.0 && ceiling.addressSpaceBytes <= ceiling.bytes() &&
        getrlimit(RLIMIT_AS, &addressSpace) == 0 && addressSpace.rlim_cur != RLIM_INFINITY)
      return "the memory left under the process's address-space limit of " +
             formatReal(static_cast<double>(addressSpace.rlim_cur) / 1048576.0, 0) +
             " MB, which the program itself already takes with its libraries and threads";
#endif
  }
  return "the " + formatReal(limit / 1024.0, 0) + " kB it allows" + where;
}

}  // namespace

void SplineModel::checkAnalysisSize(const LoadPlan& plan) const {
  const AnalysisSize size = estimateAnalysisSize(plan);
  const double total = size.totalBytes();
  const double limit = getAnalysisByteLimit();
  auto megabytes = [](double bytes, int decimals = 0) { return formatReal(bytes / 1048576.0, decimals) + " MB"; };
  // An amount just over the allowance would print as the allowance itself ("25 MB, more than the
  // 25 MB it allows"): both get the decimals that tell them apart.
  auto decimalsApart = [](double bytes, double allowed) {
    int decimals = 0;
    while (decimals < 6 && formatReal(bytes / 1048576.0, decimals) == formatReal(allowed / 1048576.0, decimals))
      ++decimals;
    return decimals;
  };
  if (size.scratchBytes > 0.0) {
    // The scratch file takes its whole size at once; a disk it would fill is refused as memory is.
    // A file many times the memory allowed would be read back from the disk, point after point,
    // not from the page cache.
    const double free = FE_ResultScratch::freeBytes();
    const bool diskHolds = free >= 0.0 && free < kScratchShare * limit;
    const double allowed = diskHolds ? free : kScratchShare * limit;
    const int apart = decimalsApart(size.scratchBytes, allowed);
    if (size.scratchBytes > allowed)
      refuse("The analysis would keep " + megabytes(size.scratchBytes, apart) + " of results at " +
             formatReal(size.resultPoints, 0) + " result points in a scratch file in " +
             FE_ResultScratch::directory() + ", more than " +
             allowanceText(allowed, !diskHolds && !(analysisByteLimit_ > 0.0), " there", apart) + ". " + kReduceHint);
  }
  if (total <= limit) return;
  const int apart = decimalsApart(total, limit);
  refuse("The analysis would keep " + megabytes(total, apart) + ", more than " +
         allowanceText(limit, !(analysisByteLimit_ > 0.0), {}, apart) + ": " +
         megabytes(size.resultantBytes + size.lineCacheBytes + size.searchBytes + size.stageBytes +
                   (size.scratchInMemory ? size.scratchBytes : 0.0)) +
         " for the results at " + formatReal(size.resultPoints, 0) + " result points, " +
         megabytes(size.solutionBytes + size.caseBytes) + " for the solution of about " + formatReal(size.cases, 0) +
         " load cases of " + formatReal(size.equations, 0) + " equations and " + megabytes(size.factorBytes) +
         " for the solver. " + kReduceHint);
}

void SplineModel::checkLoadSet(const BasicLoadSet& set, const std::string& name) const {
  for (int i = 0; i < set.getNumPlacedBasicLoads(); ++i) {
    const BasicLoad load = set.getBasicLoad(i);
    if (!member_loads::hasNoLengthButTwoValues(load)) continue;
    for (const BridgeObject* object : set.getBridgeObjects(i)) {
      if (object == nullptr) continue;
      // The member that would take the load refuses it.
      const void* member = dynamic_cast<const void*>(object);
      if (const SplineSpan* span = findSplineSpan(member)) span->checkLoad(load, name, i + 1);
      if (const SplineColumn* column = findSplineColumn(member)) column->checkLoad(load, name, i + 1);
    }
  }
}

void SplineModel::applyLoads() {
  caseKeys_.clear();
  caseNumbers_.clear();
  influencePositions_.clear();
  userSetCases_.clear();
  tendonSetCases_.clear();

  // What the loads will make, read and checked before the first case is made.
  const LoadPlan plan = planLoads();
  const LoadManager* loads = plan.loads;
  const DeadLoadSet* dead = plan.dead;
  const AddedDeadLoad* added = plan.added;
  const bool prestress = plan.prestress;
  const bool live = plan.live;
  const bool user = plan.user;
  const double step = plan.step;
  const std::vector<BasicLoadSet*>& tendonSets = plan.tendonSets;
  const std::vector<UserLoadSet*>& userSets = plan.userSets;
  if (live) checkInfluenceStep(step);
  checkAnalysisSize(plan);
  if (dead) checkLoadSet(*dead, setName(*dead, "Dead Load"));
  if (added) checkLoadSet(*added, setName(*added, "Added Dead Load"));
  for (std::size_t i = 0; i < tendonSets.size(); ++i)
    if (tendonSets[i])
      checkLoadSet(*tendonSets[i], setName(*tendonSets[i], "Tendon " + std::to_string(i + 1)));
  for (std::size_t i = 0; i < userSets.size(); ++i)
    if (userSets[i] && plan.isUserSetActive(i))
      checkLoadSet(*userSets[i], setName(*userSets[i], "User Load Set " + std::to_string(i + 1)));

  int number = -1;
  FE_LoadCase* unit = makeLoadCase(number);
  applyToAllSpans(*unit, uniformDownwardLoad(-1.0));
  enterKey(UNIT_LOAD, number);

  if (dead) {
    const int cases = prestress ? 2 : 1;
    int numbers[2] = {-1, -1};
    for (int c = 0; c < cases; ++c) {
      FE_LoadCase* loadCase = makeLoadCase(numbers[c]);
      if (dead->getIncludeSelfWeight()) {
        FE_BodyForce* weight = loadCase->addBodyForce();
        weight->setMagnitude(1.0);
        weight->setDirection({0.0, -1.0, 0.0});
      }
      applyLoadSet(*dead, loadCase, nullptr, c == 0 ? std::string() : DeadLoadSet::kInitialDeadLoadCode);
    }
    enterKey(DEAD_LOAD, numbers[0]);
    if (cases == 2) enterKey(INITIAL_DEAD_LOAD, numbers[1]);
  }

  if (added) {
    FE_LoadCase* loadCase = makeLoadCase(number);
    if (added->getIncludeWearing())
      applyToAllSpans(*loadCase, uniformDownwardLoad(-(added->getWearingLoad() * added->getWearingWidth())));
    applyLoadSet(*added, loadCase, nullptr, std::string());
    enterKey(ADDED_DEAD_LOAD, number);
  }

  // A unit temperature change; the load model's temperatures scale its results. Temperature
  // expands each member by its own coefficient; creep and shrinkage is one strain in every
  // member, so its case strains them all by the one coefficient its readers divide the strain
  // by (where every concrete has that coefficient, the same case as a plain unit temperature).
  for (const auto& [applied, key] :
       {std::pair{plan.temperature, int{TEMPERATURE}}, std::pair{plan.creep, int{CREEP}}}) {
    if (!applied) continue;
    FE_LoadCase* loadCase = makeLoadCase(number);
    FE_BodyTemperature* temperature = loadCase->addBodyTemperature();
    temperature->setMagnitude(1.0);
    if (key == CREEP && input_ != nullptr) temperature->setCommonCoeff(input_->creepCoeff);
    enterKey(key, number);
  }

  if (live) {
    int first = -1;
    int last = -1;
    for (const auto& span : spans_) {
      std::vector<int> numbers;
      span->addUnitLoadCases(step, numbers, influencePositions_);
      if (numbers.empty()) continue;
      if (first < 0) first = numbers.front();
      last = numbers.back();
    }
    enterKey(FIRST_INFLUENCE, first);
    enterKey(LAST_INFLUENCE, last);
  }

  // Each set without a case of its own gets one at its first load that reaches a member.
  auto applySets = [this](const auto& sets, std::vector<int>& table, auto isApplied, int firstKey,
                          int lastKey) {
    table.assign(sets.size(), -1);
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < sets.size(); ++i) {
      if (!sets[i] || !isApplied(i)) continue;
      int made = -1;
      applyLoadSet(*sets[i], nullptr, &made, std::string());
      table[i] = made;
      if (made < 0) continue;
      if (first < 0) first = made;
      last = made;
    }
    enterKey(firstKey, first);
    enterKey(lastKey, last);
  };
  if (prestress)
    applySets(
        tendonSets, tendonSetCases_, [](std::size_t) { return true; }, FIRST_PRESTRESS, LAST_PRESTRESS);
  if (user)
    applySets(
        userSets, userSetCases_,
        [loads](std::size_t i) { return loads->isUserLoadSetActive(static_cast<int>(i)); }, FIRST_USER,
        LAST_USER);
}
