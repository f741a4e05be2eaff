#include "loadanalysis/FLgroupLL.h"

#include <cstddef>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/DocumentContext.h"
#include "loadanalysis/FactoredLoad.h"
#include "loads/LaneLayout.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"

namespace {

// The specification's standard vehicles share their category's factors; any other vehicle has
// rows of its own, found by its name.
std::string groupKey(const std::string& name, const std::string& category, bool lfd) {
  const char* prefix = lfd ? "LFD " : "LRFD ";
  for (const char* kind : {"Design", "Permit", "Fatigue"})
    if (name == std::string(prefix) + kind + " Vehicle") return category;
  return name;
}

}  // namespace

std::vector<double> shareLanes(double lanes, std::size_t vehicles) {
  std::vector<double> shares(vehicles, 0.0);
  if (vehicles == 0) return shares;
  double remainder = lanes;
  for (std::size_t k = 0; k + 1 < vehicles; ++k) {
    if (remainder > 1.0) {
      shares[k] = 1.0;
      remainder -= 1.0;
    } else {
      shares[k] = remainder;
      remainder = 0.0;
    }
  }
  shares.back() = remainder;
  return shares;
}

FLgroupLL::FLgroupLL(const BridgePoint& point, const LoadComb& combination, const LoadCase& loadCase,
                     std::vector<FactoredLoad*> liveLoads, PointLaneCounts* counts)
    : point_(&point),
      combination_(&combination),
      loadCase_(&loadCase),
      liveLoads_(std::move(liveLoads)),
      counts_(counts != nullptr && counts->point == &point ? counts : nullptr) {
  if (!liveLoads_.empty()) groupAndFactor();
}

void FLgroupLL::groupAndFactor() {
  const LoadManager* loads = documentContext().loadManager();
  const Specification* specification = documentContext().specification();
  const bool lfd = specification != nullptr && specification->getSpecType() == Specification::kLFD;
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  if (loads != nullptr) loads->getVehicles(vehicles, flags);

  struct Entry {
    FactLoadLive* load;
    std::string category;
    std::string key;
  };
  std::vector<Entry> entries;
  for (FactoredLoad* load : liveLoads_) {
    auto* live = dynamic_cast<FactLoadLive*>(load);
    if (live == nullptr) continue;
    const int index = live->getLoadType().getLoadTypeIX();
    const LiveLoadVehicle* vehicle = index >= 0 && static_cast<std::size_t>(index) < vehicles.size()
                                         ? vehicles[static_cast<std::size_t>(index)]
                                         : nullptr;
    const std::string category = vehicle != nullptr ? vehicle->getVehicleCategory() : std::string();
    live->reset();
    entries.push_back({live, category, groupKey(live->getLoadType().getGenericName(), category, lfd)});
  }
  // Permit vehicles are served first, then design, then fatigue; a vehicle of no known category
  // (none is made) comes last rather than being lost.
  std::vector<Entry> ordered;
  for (const char* category : {"PERMIT", "DESIGN", "FATIGUE", ""})
    for (const Entry& entry : entries)
      if (entry.category == category || (*category == '\0' && entry.category != "PERMIT" &&
                                         entry.category != "DESIGN" && entry.category != "FATIGUE"))
        ordered.push_back(entry);
  ordered_.clear();
  for (const Entry& entry : ordered) ordered_.push_back(entry.load);
  if (ordered.empty()) return;

  const std::vector<int> priority = loadCase_->getDOFpriority();
  const std::vector<char> signs = loadCase_->getDOFmaximize();
  const LaneLayout* layout = loads != nullptr ? loads->getLaneLayout() : nullptr;
  // The layout interpolates along the bridge for every question: ask it once per force kind,
  // and once per point where the point's groups share their answers.
  PointLaneCounts own;
  PointLaneCounts& known = counts_ != nullptr ? *counts_ : own;
  auto lanesFor = [&](int component, char sign) {
    if (layout == nullptr) return 1.0;
    auto kind = known.kinds.find({component, sign});
    if (kind == known.kinds.end())
      kind = known.kinds.emplace(std::pair{component, sign}, layout->getForceApplication(*point_, component, sign))
                 .first;
    const std::pair<std::string, std::string> key{ordered.front().category, kind->second};
    const auto found = known.lanes.find(key);
    if (found != known.lanes.end()) return found->second;
    const double lanes = layout->getNumberOfLanes(*point_, key.first, key.second);
    known.lanes.emplace(key, lanes);
    return lanes;
  };
  auto signAt = [&](std::size_t i) { return i < signs.size() ? signs[i] : ' '; };
  lanes_ = priority.empty() ? 0.0 : lanesFor(priority[0], signAt(0));
  // Every case of two or more positions gives its second component the lanes of that
  // component's own force kind: the moment beside the extreme shear, or beside a column's
  // extreme axial force, carries its live load like any other.
  positiveLanes_ = 0.0;
  negativeLanes_ = 0.0;
  if (priority.size() >= 2) {
    positiveLanes_ = lanesFor(priority[1], signAt(1));
    negativeLanes_ = lanesFor(priority[1], '-');
  }

  shares_ = shareLanes(lanes_, ordered.size());
  sum_.assign(priority.size(), 0.0);
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    ordered[k].load->computeCandidate(ordered[k].key, shares_[k], positiveLanes_, negativeLanes_);
    ordered[k].load->addCandidateTo(sum_);
  }
  if (sum_.empty()) return;
  // Strict, unlike a single load: a group that adds nothing does not count.
  const std::size_t c = sum_.size() >= 3 && sum_[0] == 0.0 ? 1 : 0;
  const char sign = signAt(c);
  const bool counts = (sign == '+' && sum_[c] > 0.0) || (sign == '-' && sum_[c] < 0.0);
  if (!counts) return;
  for (const Entry& entry : ordered) entry.load->acceptCandidate();
}
