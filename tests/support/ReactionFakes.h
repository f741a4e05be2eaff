#pragma once

// Reaction objects that answer what a test sets, for the writers that read a bent's unfactored
// reactions through reaction requests: summed end vectors for the loads of single value sets,
// and, for a vehicle, a table of truck and lane values per end, envelope entry and column load
// case. FakeReactionProvider answers the load manager's reaction requests with them while it
// lives (on top of the load-analysis harness' scripted providers).

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loadanalysis/ColumnEnd.h"
#include "loadanalysis/UnfactoredReac.h"
#include "model/TransportReac.h"

namespace reaction_fakes {

class FixedReactions : public UnfactoredReac {
 public:
  FixedReactions(Bent* bent, std::vector<double> bottom, std::vector<double> top)
      : UnfactoredReac(bent, nullptr), bottom_(std::move(bottom)), top_(std::move(top)) {}
  void getReactions(ColumnEnd end, std::vector<double>& reactions) const override {
    reactions = end == ColumnEnd::Top ? top_ : bottom_;
  }

 private:
  std::vector<double> bottom_;
  std::vector<double> top_;
};

// Truck and lane values of one entry for one case at one end, one per priority position.
struct EntryValues {
  std::vector<double> truck;
  std::vector<double> lane;
};

class TableLiveReactions : public UnfactReacLive {
 public:
  explicit TableLiveReactions(Bent* bent) : UnfactReacLive(bent, nullptr) {}

  void set(ColumnEnd end, int entry, const LoadCase* loadCase, EntryValues values) {
    table_[std::tuple{end, entry, loadCase}] = std::move(values);
  }
  // Every case and both ends of the entry.
  void setAll(int entry, const std::vector<const LoadCase*>& cases, const EntryValues& values) {
    for (const LoadCase* c : cases)
      for (const ColumnEnd end : kColumnEnds) set(end, entry, c, values);
  }

  void getColumnReactions(ColumnEnd end, int entry, const LoadCase& loadCase,
                          std::vector<TruckResponse>& trucks,
                          std::vector<LaneResponse>& lanes) const override {
    const auto found = table_.find(std::tuple{end, entry, &loadCase});
    if (found == table_.end()) return;
    trucks.assign(found->second.truck.size(), TruckResponse{});
    for (std::size_t i = 0; i < trucks.size(); ++i) trucks[i].value = found->second.truck[i];
    lanes.assign(found->second.lane.size(), LaneResponse{});
    for (std::size_t i = 0; i < lanes.size(); ++i) lanes[i].value = found->second.lane[i];
  }

 private:
  std::map<std::tuple<ColumnEnd, int, const LoadCase*>, EntryValues> table_;
};

// Answers reaction requests (request kind and index, as TransportReac numbers them) with the
// objects set here; null for any other. Withdraws its answer when it goes.
class FakeReactionProvider {
 public:
  FakeReactionProvider() {
    documentContext().results().answer<TransportReac>(
        ProviderKind::loadManager, [this](TransportReac& request) {
          asked_.push_back({request.getLoadType(), request.getLoadIndex()});
          const auto found = objects_.find({request.getLoadType(), request.getLoadIndex()});
          request.setReactions(found != objects_.end() ? found->second.get() : nullptr);
        });
  }
  ~FakeReactionProvider() { documentContext().results().withdraw(ProviderKind::loadManager); }
  FakeReactionProvider(const FakeReactionProvider&) = delete;
  FakeReactionProvider& operator=(const FakeReactionProvider&) = delete;

  FixedReactions& setFixed(int kind, int index, Bent* bent, std::vector<double> bottom,
                           std::vector<double> top) {
    auto made = std::make_unique<FixedReactions>(bent, std::move(bottom), std::move(top));
    FixedReactions& fixed = *made;
    objects_[{kind, index}] = std::move(made);
    return fixed;
  }
  TableLiveReactions& setLive(int vehicleIndex, Bent* bent) {
    auto made = std::make_unique<TableLiveReactions>(bent);
    TableLiveReactions& live = *made;
    objects_[{4, vehicleIndex}] = std::move(made);
    return live;
  }
  const std::vector<std::pair<int, int>>& asked() const { return asked_; }

 private:
  std::map<std::pair<int, int>, std::unique_ptr<UnfactoredReac>> objects_;
  std::vector<std::pair<int, int>> asked_;
};

}  // namespace reaction_fakes
