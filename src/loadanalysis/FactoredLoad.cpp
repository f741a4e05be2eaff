/*
 * Turns the unfactored result of one load at a bridge point into factored values, one per position
 * of the load case's priority list, with a label telling how it was done. A load factored by
 * itself reads six component values, settles a qualifier and a direction, looks up the load factor
 * with the qualifier and then scales the values. Live loads go another way: a group has each
 * vehicle compute a candidate, sums the candidates, and has them accepted or leaves the vehicles
 * at their reset state. The choice between the larger and smaller factor rests on whether the load
 * adds to the effect the case maximises. Unfactored results come from the document's load manager,
 * and a missing one counts as zeros.
 */
#include "loadanalysis/FactoredLoad.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadCase.h"
#include "loads/LoadComb.h"
#include "loads/LoadManager.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"
#include "spec/Specification.h"

namespace {

// The blanks belong to the label text: it is joined straight after the direction and straight
// before the qualifier or the lanes.
constexpr const char* kEta = " Eta,  ";
// Assigned from strings, not from literals: the optimiser's overlap warning on literal
// assignment to a member string is a false alarm of this compiler.
const std::string kMax = "MAX";
const std::string kMin = "MIN";
const std::string kTimes = "*";
const std::string kDivided = "/";
const std::string kUnknown = "?";
const std::string kNotCounted = "-";
const std::string kFlexural = "FLEXURAL";

// Without a specification the answer is false, so the loads are then factored the LRFD way.
bool underLFD() {
  const Specification* specification = documentContext().specification();
  return specification != nullptr && specification->getSpecType() == Specification::kLFD;
}

// The lookup knows only point and load type, so combination, case and stage play no part in which
// result is found; prestress picks its stage's phase afterwards. Null without a load manager,
// which the callers read as zeros.
const UnfactoredLoad* unfactoredResult(const FactoredLoad& load) {
  const LoadManager* loads = documentContext().loadManager();
  return loads != nullptr ? loads->getUnfactoredLoad(load.getPoint(), load.getLoadType()) : nullptr;
}

// The unfactored values a compute reads, kept from one compute to the next on the thread so
// that no compute allocates them; a compute reads them before it calls another.
std::vector<double>& unfactoredScratch() {
  thread_local std::vector<double> values;
  return values;
}

// A component outside the list, negative ones included, reads as 0.0, so a priority entry needs no
// check before it is used.
double valueAt(const std::vector<double>& values, int component) {
  return component >= 0 && static_cast<std::size_t>(component) < values.size()
             ? values[static_cast<std::size_t>(component)]
             : 0.0;
}

// addsToExtreme of the values by position, read from the components without making the list.
bool addsByComponents(const std::vector<char>& signs, const std::vector<int>& priority,
                      const std::vector<double>& unfactored) {
  // The list checked here is the priority, since its length decides the rule; the values are
  // always six. With priority {2, 0, 4}, signs {'+', '-', '+'}, u[2] = 0.0 and u[0] = -5, position
  // 1 controls and -5 under '-' adds.
  if (priority.empty()) return false;
  const std::size_t c = priority.size() >= 3 && valueAt(unfactored, priority[0]) == 0.0 ? 1 : 0;
  const char sign = c < signs.size() ? signs[c] : ' ';
  const double value = valueAt(unfactored, priority[c]);
  return (sign == '+' && value >= 0.0) || (sign == '-' && value <= 0.0);
}

}  // namespace

// The same rule as addsByComponents, for values already in priority order; the two must stay in
// step, or live loads and the others would judge the same effect differently. {0.0, -5} has only
// two positions, so the 0.0 controls and adds under '+' or '-'; {0.0, -5, 3} is judged by the -5.
// A position without a sign counts as blank and does not add.
bool addsToExtreme(const std::vector<char>& signs, const std::vector<double>& valuesByPosition) {
  if (valuesByPosition.empty()) return false;
  const std::size_t c = valuesByPosition.size() >= 3 && valuesByPosition[0] == 0.0 ? 1 : 0;
  const char sign = c < signs.size() ? signs[c] : ' ';
  const double value = valuesByPosition[c];
  return (sign == '+' && value >= 0.0) || (sign == '-' && value <= 0.0);
}

// ---- Loads factored by themselves.

const std::vector<double>& FactLoadSingle::unfactoredValues() const {
  std::vector<double>& values = unfactoredScratch();
  // The scratch still holds the last compute's numbers, so it is zeroed before a result that may
  // be missing gets to fill it.
  values.assign(6, 0.0);
  if (const UnfactoredLoad* result = unfactoredResult(*this)) result->getValues(values);
  // Six values, whatever the result holds: a missing or short one reads as zeros.
  values.resize(6, 0.0);
  return values;
}

void FactLoadSingle::chooseByValues(const std::vector<double>& unfactored) {
  const bool adds = addsByComponents(getLoadCase().dofMaximize(), getLoadCase().dofPriority(), unfactored);
  qualifier_ = adds ? kMax : kMin;
  direction_ = adds ? kTimes : kDivided;
}

// Reads lfd_, so beginCompute must come first. Under LRFD a case qualifier other than "MAX" or
// "MIN" is replaced by the choice from the values; under LFD it is kept as it stands and becomes
// the lookup key.
void FactLoadSingle::chooseAsDeadLoad(const std::vector<double>& unfactored) {
  qualifier_ = getLoadCase().dlQualifier();
  direction_ = kUnknown;
  if (lfd_) {
    direction_ = kTimes;
    if (qualifier_.empty()) qualifier_ = kFlexural;
    return;
  }
  if (qualifier_ == "MAX")
    direction_ = kTimes;
  else if (qualifier_ == "MIN")
    direction_ = kDivided;
  else
    chooseByValues(unfactored);
}

// The direction must be settled before this call. With factor 1.25, value 100 and eta 1.05, "*"
// gives 131.25; with factor 0.9, "/" gives 0.9 x 100 / 1.05, about 85.7. The result takes the
// length of the priority list, not the six components.
void FactLoadSingle::applyFactor(double factor, const std::vector<double>& unfactored) {
  const double eta = getLoadComb().getCombinationFactor();
  const std::vector<int>& priority = getLoadCase().dofPriority();
  const bool divided = direction_ == kDivided;
  values_.resize(priority.size());
  for (std::size_t i = 0; i < priority.size(); ++i) {
    const double u = valueAt(unfactored, priority[i]);
    values_[i] = divided ? factor * u / eta : factor * u * eta;
  }
}

// The kind of specification is kept in lfd_ because getLabel may be asked much later and must
// describe the factoring that was done, not the specification then in force.
void FactLoadSingle::beginCompute() {
  lfd_ = underLFD();
  computed_ = true;
}

std::string FactLoadSingle::deadLoadLabel() const {
  std::string label;
  if (!lfd_) label.append(direction_).append(kEta);
  label.append(qualifier_).append(" Factor");
  return label;
}

// Dead load, added dead load, creep and temperature share the one rule.
std::string FactLoadSingle::getLabel() const {
  return computed_ ? deadLoadLabel() : std::string();
}

std::string FactLoadUser::getLabel() const {
  if (!computed_) return std::string();
  return lfd_ ? std::string("Standard Factoring") : deadLoadLabel();
}

std::string FactLoadPrestress::getLabel() const {
  if (!computed_) return std::string();
  if (lfd_) return phaseName_;
  std::string label;
  label.append(direction_).append(kEta).append(qualifier_).append(" Factor, ").append(phaseName_);
  return label;
}

// The order matters: beginCompute sets lfd_ for the choice, and the choice sets the qualifier that
// keys the factor. The reference u points into the thread's scratch, so no other load may be
// computed before applyFactor has read it.
void FactLoadDead::compute() {
  beginCompute();
  const std::vector<double>& u = unfactoredValues();
  chooseAsDeadLoad(u);
  applyFactor(getLoadComb().getLoadFactor(&getLoadType(), qualifier_, ""), u);
}

void FactLoadAddedDL::compute() {
  beginCompute();
  const std::vector<double>& u = unfactoredValues();
  chooseAsDeadLoad(u);
  applyFactor(getLoadComb().getLoadFactor(&getLoadType(), qualifier_, ""), u);
}

void FactLoadCreepLoad::compute() {
  beginCompute();
  const std::vector<double>& u = unfactoredValues();
  chooseAsDeadLoad(u);
  applyFactor(getLoadComb().getLoadFactor(&getLoadType(), qualifier_, ""), u);
}

void FactLoadTemperatureLoad::compute() {
  beginCompute();
  const std::vector<double>& u = unfactoredValues();
  // Called for the direction alone: the qualifier it picks is overwritten below, where the member
  // serves as the key for both lookups and is left at "MIN".
  chooseAsDeadLoad(u);
  qualifier_ = kMax;
  const double most = getLoadComb().getLoadFactor(&getLoadType(), qualifier_, "");
  qualifier_ = kMin;
  const double least = getLoadComb().getLoadFactor(&getLoadType(), qualifier_, "");
  // Without a first temperature the second has nothing to scale: it counts as none (the
  // analysis says so once), so no infinity reaches a value.
  const LoadManager* loads = documentContext().loadManager();
  const double first = loads != nullptr ? loads->getTemperatureLoad() : 0.0;
  const double ratio = first != 0.0 ? loads->getTemperatureLoad2() / first : 0.0;
  // With temperatures 40 and -30 the ratio is -0.75. For factors 1.2 and 0.5 the scaled ones are
  // -0.9 and -0.375, so "*" takes 1.2 and "/" takes -0.9: the second temperature can turn the sign
  // of the effect.
  const double factor = direction_ == "/" ? std::min({least, ratio * most, ratio * least})
                                          : std::max({most, ratio * most, ratio * least});
  applyFactor(factor, u);
}

void FactLoadUser::compute() {
  beginCompute();
  const std::vector<double>& u = unfactoredValues();
  const std::string name = getLoadType().getGenericName();
  double factor = 0.0;
  // The name changes its place in the lookup: under LFD it is the middle key itself, while under
  // LRFD the middle key is "MAX" or "MIN" and the name comes third. The qualifier is cleared under
  // LFD so that none is left from an earlier compute.
  if (lfd_) {
    qualifier_.clear();
    direction_ = kTimes;
    factor = getLoadComb().getLoadFactor(&getLoadType(), name, "");
  } else {
    chooseByValues(u);
    factor = getLoadComb().getLoadFactor(&getLoadType(), qualifier_, name);
  }
  applyFactor(factor, u);
}

void FactLoadPrestress::compute() {
  beginCompute();
  char phase = '2';
  switch (getLoadStage().getLoadStageID()) {
    case LoadStage::kStage1:
      phase = 'I';
      phaseName_ = "Before Losses";
      break;
    case LoadStage::kFinalPSStage:
      phase = 'F';
      phaseName_ = "After Losses";
      break;
    default:
      phaseName_ = "Secondary";
      break;
  }
  // Read here and not through unfactoredValues, because the values depend on the phase. The cast
  // gives null for a missing result as well as for one of another kind, and the zeros then stand.
  std::vector<double>& u = unfactoredScratch();
  u.assign(6, 0.0);
  if (const auto* result = dynamic_cast<const UnfactLoadPrestress*>(unfactoredResult(*this)))
    result->getPhaseValues(phase, u);
  u.resize(6, 0.0);
  // Under LFD the factor is looked up with an empty qualifier; under LRFD chooseByValues fills it
  // again with "MAX" or "MIN".
  qualifier_.clear();
  if (lfd_)
    direction_ = kTimes;
  else
    chooseByValues(u);
  applyFactor(getLoadComb().getLoadFactor(&getLoadType(), qualifier_, ""), u);
}

// ---- One vehicle of a live-load group.

namespace {

// Truck and lane together at every position of the load's case; a vehicle without an envelope
// (a cancelled run) reads as zeros.
std::vector<double> envelopeSumsOf(const FactoredLoad& load) {
  const std::size_t positions = load.getLoadCase().dofPriority().size();
  std::vector<double> envelope(positions, 0.0);
  if (const auto* live = dynamic_cast<const UnfactLoadLive*>(unfactoredResult(load))) {
    std::vector<double> trucks;
    std::vector<double> lanes;
    live->getEnvelopeValues(load.getLoadCase(), true, trucks, lanes);
    for (std::size_t i = 0; i < positions; ++i)
      envelope[i] = (i < trucks.size() ? trucks[i] : 0.0) + (i < lanes.size() ? lanes[i] : 0.0);
  }
  return envelope;
}

}  // namespace

const std::vector<double>& LiveEnvelopeSums::of(const FactoredLoad& load) {
  // The key holds addresses and leaves out combination and stage, since envelopeSumsOf reads
  // neither; that lets several responses at a point share one entry. A reference handed out stays
  // good while others are added, as a map does not move its entries.
  const auto key = std::tuple{&load.getPoint(), &load.getLoadType(), &load.getLoadCase()};
  auto found = sums_.find(key);
  if (found == sums_.end()) found = sums_.emplace(key, envelopeSumsOf(load)).first;
  return found->second;
}

// The zeros have the full length of the priority list, so a vehicle that does not count still fits
// into the response's total.
void FactLoadLive::reset() {
  values_.assign(getLoadCase().dofPriority().size(), 0.0);
  label_ = kNoContribution;
}

void FactLoadLive::computeCandidate(const std::string& groupKey, double share, double positiveLanes,
                                    double negativeLanes) {
  const bool lfd = underLFD();
  // An empty group key means the vehicle's own generic name. As with user loads, the key goes
  // second under LFD and third under LRFD.
  const std::string key = groupKey.empty() ? getLoadType().getGenericName() : groupKey;
  const double factor = lfd ? getLoadComb().getLoadFactor(&getLoadType(), key, "")
                            : getLoadComb().getLoadFactor(&getLoadType(), "", key);
  const double eta = getLoadComb().getCombinationFactor();
  const std::size_t positions = getLoadCase().dofPriority().size();

  // Holds the sums when no shared store is set; it is declared outside the expression because
  // envelope refers to it for the rest of the method.
  std::vector<double> own;
  const std::vector<double>& envelope =
      envelopeSums_ != nullptr ? envelopeSums_->of(*this) : (own = envelopeSumsOf(*this));

  // The candidate is first set to one that does not count, so the early return below leaves zeros
  // that add nothing to the group's sum. Only candidate fields are written: values and label stay
  // as they were until acceptCandidate.
  candidateValues_.assign(positions, 0.0);
  candidateDirection_ = kNotCounted;
  candidateLanesText_.clear();
  candidateLabel_ = kNoContribution;
  if (!addsToExtreme(getLoadCase().dofMaximize(), envelope)) return;
  candidateDirection_ = kTimes;

  // The second position's lanes are those of its own force kind, by the sign of its value.
  const double secondLanes = positions > 1 && envelope[1] < 0.0 ? negativeLanes : positiveLanes;
  // With factor 1.75, eta 1.0, envelope {100, -40}, share 2, 3 positive lanes and 1 negative, the
  // values are 350 and -70: the second position takes the negative lanes in place of the share,
  // not on top of it.
  for (std::size_t i = 0; i < positions; ++i)
    candidateValues_[i] = factor * envelope[i] * eta * (i == 1 ? secondLanes : share);
  std::string lanesText = formatReal(share, 3);
  if (positions > 1) lanesText.append(kDivided).append(formatReal(secondLanes, 3));
  candidateLanesText_ = lanesText;
  candidateLabel_ =
      lfd ? candidateLanesText_ + " lanes" : std::string("*") + kEta + candidateLanesText_ + " lanes";
}

void FactLoadLive::addCandidateTo(std::vector<double>& sum) const {
  for (std::size_t i = 0; i < candidateValues_.size() && i < sum.size(); ++i) sum[i] += candidateValues_[i];
}

// Copies rather than moves, so the candidate can still be asked for afterwards.
void FactLoadLive::acceptCandidate() {
  direction_ = candidateDirection_;
  lanesText_ = candidateLanesText_;
  label_ = candidateLabel_;
  values_ = candidateValues_;
}

// ---- Making them.

std::unique_ptr<FactoredLoad> createFactoredLoad(const BridgePoint& point, const LoadComb& combination,
                                                 const LoadCase& loadCase, const LoadStage& stage,
                                                 const LoadType& loadType) {
  // The type code alone picks the class. A null result must be checked before use, as
  // FactoredResponse::compute does.
  switch (loadType.getLoadTypeID()) {
    case LoadType::kDeadLoad:
      return std::make_unique<FactLoadDead>(point, combination, loadCase, stage, loadType);
    case LoadType::kAddedDeadLoad:
      return std::make_unique<FactLoadAddedDL>(point, combination, loadCase, stage, loadType);
    case LoadType::kLiveLoad:
      return std::make_unique<FactLoadLive>(point, combination, loadCase, stage, loadType);
    case LoadType::kPrestress:
      return std::make_unique<FactLoadPrestress>(point, combination, loadCase, stage, loadType);
    case LoadType::kUserLoad:
      return std::make_unique<FactLoadUser>(point, combination, loadCase, stage, loadType);
    case LoadType::kTemperature:
      return std::make_unique<FactLoadTemperatureLoad>(point, combination, loadCase, stage, loadType);
    case LoadType::kCreep:
      return std::make_unique<FactLoadCreepLoad>(point, combination, loadCase, stage, loadType);
    default:
      return nullptr;
  }
}

// Goes through the factory again, so what was set on the load itself, such as a live load's
// pointer to shared envelope sums, is not carried over either.
std::unique_ptr<FactoredLoad> cloneFactoredLoad(const FactoredLoad& load) {
  return createFactoredLoad(load.getPoint(), load.getLoadComb(), load.getLoadCase(), load.getLoadStage(),
                            load.getLoadType());
}
