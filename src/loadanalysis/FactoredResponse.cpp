/*
 * Builds the factored loads of one combination at a point, has them factored and adds them up. The
 * load types come from the combination, cut down to those the stage allows; the live ones are
 * factored together as a group, the others one by one, and the total is summed last. Loads and
 * their type codes sit in two lists with the same index, so groups are picked by code without
 * touching the loads. Copies take the total but get fresh loads, which need a compute before their
 * own values mean anything.
 */
#include "loadanalysis/FactoredResponse.h"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "loadanalysis/FLgroupLL.h"
#include "loadanalysis/FactoredLoad.h"
#include "loads/LoadComb.h"
#include "loads/LoadStage.h"
#include "loads/LoadType.h"

namespace {

// The sum keeps its length: extra values are dropped, and a load with no values yet adds nothing.
void addInto(std::vector<double>& sum, const std::vector<double>& values) {
  for (std::size_t i = 0; i < values.size() && i < sum.size(); ++i) sum[i] += values[i];
}

}  // namespace

FactoredResponse::FactoredResponse(const BridgePoint& point, const LoadComb& combination,
                                   const LoadCase& loadCase, const LoadStage& stage)
    : point_(&point), combination_(&combination), loadCase_(&loadCase), stage_(&stage) {}

FactoredResponse::~FactoredResponse() {
  while (!loads_.empty()) loads_.pop_back();
}

FactoredResponse::FactoredResponse(const FactoredResponse& other)
    : point_(other.point_),
      combination_(other.combination_),
      loadCase_(other.loadCase_),
      stage_(other.stage_),
      total_(other.total_) {
  copyLoadsOf(other);
}

FactoredResponse& FactoredResponse::operator=(const FactoredResponse& other) {
  // Needed because the loads are cleared before the other's are cloned; assigning a response to
  // itself would lose them.
  if (this == &other) return *this;
  loads_.clear();
  codes_.clear();
  point_ = other.point_;
  combination_ = other.combination_;
  loadCase_ = other.loadCase_;
  stage_ = other.stage_;
  total_ = other.total_;
  copyLoadsOf(other);
  return *this;
}

void FactoredResponse::copyLoadsOf(const FactoredResponse& other) {
  for (const auto& load : other.loads_)
    if (load) addLoad(cloneFactoredLoad(*load));
}

void FactoredResponse::addLoad(std::unique_ptr<FactoredLoad> load) {
  // The code is read before the pointer is moved from. Loads must be added only here, so that both
  // lists stay in step.
  codes_.push_back(load->getLoadType().getLoadTypeID());
  loads_.push_back(std::move(load));
}

// The groups overlap (prestress is in both kPermanent and kDeadAddedPrestress), so their sums
// cannot simply be added up. User loads are in neither of those two, and an unknown group takes
// nothing.
bool FactoredResponse::inGroup(int group, int code) {
  switch (group) {
    case kPermanent:
      return code == LoadType::kDeadLoad || code == LoadType::kAddedDeadLoad ||
             code == LoadType::kPrestress || code == LoadType::kTemperature || code == LoadType::kCreep;
    case kDeadAddedPrestress:
      return code == LoadType::kDeadLoad || code == LoadType::kAddedDeadLoad || code == LoadType::kPrestress;
    case kLive:
      return code == LoadType::kLiveLoad;
    case kExternal:
      return code != LoadType::kDeadLoad && code != LoadType::kPrestress;
    case kAllLoads:
      return true;
    case kAllButCreep:
      return code != LoadType::kCreep;
    case kDead:
      return code == LoadType::kDeadLoad;
    default:
      return false;
  }
}

void FactoredResponse::compute(PointLaneCounts* counts, LiveEnvelopeSums* envelopes) {
  std::vector<LoadType*> admitted = combination_->getLoadTypes();
  // An empty limit list admits the whole combination. Otherwise the result holds what both lists
  // name, in the stage's order: a combination {A, B, C} with limits {C, D, A} gives {C, A}.
  const std::vector<LoadType*> limits = stage_->getLoadTypeLimits();
  if (!limits.empty()) {
    std::vector<LoadType*> kept;
    for (LoadType* load : limits)
      if (std::find(admitted.begin(), admitted.end(), load) != admitted.end()) kept.push_back(load);
    admitted = std::move(kept);
  }
  loads_.clear();
  codes_.clear();
  loads_.reserve(admitted.size());
  codes_.reserve(admitted.size());
  for (const LoadType* load : admitted) {
    if (load == nullptr) continue;
    // A load of no known kind has nothing to factor it: it is left out.
    if (std::unique_ptr<FactoredLoad> factored =
            createFactoredLoad(*point_, *combination_, *loadCase_, *stage_, *load))
      addLoad(std::move(factored));
  }
  factorLiveLoads(counts, envelopes);
  for (std::size_t i = 0; i < loads_.size(); ++i)
    if (codes_[i] != LoadType::kLiveLoad) loads_[i]->compute();
  sumTotal();
}

// Other loads keep their values, and the total is summed anew so the old share of the changed
// loads drops out. Live loads are factored without shared counts or envelopes, so they see the
// present results.
void FactoredResponse::recomputeLoadType(int code) {
  if (code == LoadType::kLiveLoad) {
    factorLiveLoads();
  } else {
    for (std::size_t i = 0; i < loads_.size(); ++i)
      if (codes_[i] == code) loads_[i]->compute();
  }
  sumTotal();
}

void FactoredResponse::factorLiveLoads(PointLaneCounts* counts, LiveEnvelopeSums* envelopes) {
  std::vector<FactoredLoad*> live;
  for (std::size_t i = 0; i < loads_.size(); ++i)
    if (codes_[i] == LoadType::kLiveLoad) live.push_back(loads_[i].get());
  if (live.empty()) return;
  auto share = [&](LiveEnvelopeSums* sums) {
    for (FactoredLoad* load : live)
      if (auto* vehicle = dynamic_cast<FactLoadLive*>(load)) vehicle->useEnvelopeSums(sums);
  };
  share(envelopes);
  // Constructing the group does the factoring and writes into the loads, so the object itself is
  // not used again. The envelope pointers are set before it and cleared after it, since the loads
  // live on when the shared sums are gone.
  FLgroupLL group(*point_, *combination_, *loadCase_, live, counts);
  share(nullptr);
}

void FactoredResponse::sumTotal() {
  if (loads_.empty()) return;
  // The first load's values set the length of the total, so the loads must have been factored
  // before this is called.
  total_ = loads_.front()->values();
  for (std::size_t i = 1; i < loads_.size(); ++i) addInto(total_, loads_[i]->values());
}

// The pointers hold only until the next compute or assignment, which throw the loads away and make
// new ones.
std::vector<FactoredLoad*> FactoredResponse::getFactoredLoads(int group) const {
  std::vector<FactoredLoad*> out;
  for (std::size_t i = 0; i < loads_.size(); ++i)
    if (inGroup(group, codes_[i])) out.push_back(loads_[i].get());
  return out;
}

std::vector<double> FactoredResponse::getGroupValues(int group) const {
  // The stored total is returned, not a new sum, so on a fresh copy this group still answers while
  // the others give zeros.
  if (group == kAllLoads) return total_;
  std::vector<double> sum(total_.size(), 0.0);
  for (std::size_t i = 0; i < loads_.size(); ++i)
    if (inGroup(group, codes_[i])) addInto(sum, loads_[i]->values());
  return sum;
}
