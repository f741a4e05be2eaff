#include "loadanalysis/LiveResponseStore.h"

#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// The working lists given back by sealed stores, for the thread's next stores: a few, as many as
// the thread fills side by side (the vehicles of one point).
constexpr std::size_t kSpareBuilders = 16;

}  // namespace

LiveResponseStore::LiveResponseStore() = default;
LiveResponseStore::~LiveResponseStore() = default;
LiveResponseStore::LiveResponseStore(LiveResponseStore&& other) noexcept = default;
LiveResponseStore& LiveResponseStore::operator=(LiveResponseStore&& other) noexcept = default;

LiveResponseStore::LiveResponseStore(const LiveResponseStore& other)
    : kept_(other.kept_), building_(other.building_ ? std::make_unique<Builder>(*other.building_) : nullptr) {}

LiveResponseStore& LiveResponseStore::operator=(const LiveResponseStore& other) {
  if (this != &other) *this = LiveResponseStore(other);
  return *this;
}

void LiveResponseStore::Found::grow() {
  std::vector<Slot> old(cells.empty() ? std::size_t{64} : 2 * cells.size());
  old.swap(cells);
  std::vector<std::uint32_t> was;
  was.swap(taken);
  for (const std::uint32_t i : was) insert(old[i].hash, old[i].slice);
}

void LiveResponseStore::Found::insert(std::uint64_t hash, Slice slice) {
  if (2 * (taken.size() + 1) > cells.size()) grow();
  const std::size_t mask = cells.size() - 1;
  std::size_t i = static_cast<std::size_t>(hash) & mask;
  while (cells[i].slice.size != 0) i = (i + 1) & mask;
  cells[i] = Slot{hash, slice};
  taken.push_back(static_cast<std::uint32_t>(i));
}

void LiveResponseStore::Found::reset() {
  for (const std::uint32_t i : taken) cells[i] = Slot{};
  taken.clear();
}

template <class T>
LiveResponseStore::Found::Slot& LiveResponseStore::Found::find(std::uint64_t hash, const std::vector<T>& pool,
                                                               const T* values, std::size_t count) {
  if (cells.empty()) grow();
  const std::size_t mask = cells.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
    Slot& slot = cells[i];
    if (slot.slice.size == 0) return slot;
    if (slot.hash == hash && slot.slice.size == count &&
        std::memcmp(pool.data() + slot.slice.at, values, count * sizeof(T)) == 0)
      return slot;
  }
}

void LiveResponseStore::Builder::reset() {
  lists.numbers.clear();
  lists.flags.clear();
  lists.trucks.clear();
  lists.lanes.clear();
  lists.entries.clear();
  numbersFound.reset();
  flagsFound.reset();
}

std::vector<std::unique_ptr<LiveResponseStore::Builder>>& LiveResponseStore::spareBuilders() {
  thread_local std::vector<std::unique_ptr<Builder>> spare;
  return spare;
}

LiveResponseStore::Builder& LiveResponseStore::builder() {
  if (building_) return *building_;
  auto& spare = spareBuilders();
  if (!spare.empty()) {
    building_ = std::move(spare.back());
    spare.pop_back();
  } else {
    building_ = std::make_unique<Builder>();
  }
  // Lists added after sealing follow those kept; equal lists are found among the new ones.
  Lists& lists = building_->lists;
  lists.numbers.assign(kept_.numbers.begin(), kept_.numbers.end());
  lists.flags.assign(kept_.flags.begin(), kept_.flags.end());
  lists.trucks.assign(kept_.trucks.begin(), kept_.trucks.end());
  lists.lanes.assign(kept_.lanes.begin(), kept_.lanes.end());
  lists.entries.assign(kept_.entries.begin(), kept_.entries.end());
  kept_ = Lists();
  return *building_;
}

template <class T>
LiveResponseStore::Slice LiveResponseStore::keep(std::vector<T>& pool, Found& found, const std::vector<T>& values) {
  if (values.empty()) return Slice{};
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  if (values.size() > kLimit || pool.size() > kLimit - values.size())
    throw std::length_error("Live-load responses: too many figures at one result");
  // Equal means equal bytes: a list read back must be the list added, bit for bit (0.0 and -0.0
  // are two lists).
  const std::size_t bytes = values.size() * sizeof(T);
  // Eight bytes at a time: the lists are hashed as often as they are searched for.
  std::uint64_t hash = 14695981039346656037ULL ^ bytes;
  const auto* p = reinterpret_cast<const unsigned char*>(values.data());
  std::size_t i = 0;
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, p + i, 8);
    hash = (hash ^ word) * 1099511628211ULL;
    hash ^= hash >> 29;
  }
  for (; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ULL;
  // The table's slot comes from the low bits: the high ones mixed into them.
  hash ^= hash >> 32;
  const Found::Slot& slot = found.find(hash, pool, values.data(), values.size());
  if (slot.slice.size != 0) return slot.slice;
  const Slice slice{static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(values.size())};
  pool.insert(pool.end(), values.begin(), values.end());
  found.insert(hash, slice);
  return slice;
}

template <class T>
std::vector<T> LiveResponseStore::listOf(const std::vector<T>& pool, Slice slice) {
  return std::vector<T>(pool.begin() + slice.at, pool.begin() + slice.at + slice.size);
}

std::size_t LiveResponseStore::add(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  Builder& b = builder();
  Lists& l = b.lists;
  Entry entry;
  entry.trucks = Slice{static_cast<std::uint32_t>(l.trucks.size()), static_cast<std::uint32_t>(trucks.size())};
  for (const TruckResponse& response : trucks) {
    Truck kept;
    kept.truck = response.truck;
    kept.value = response.value;
    kept.factor = response.factor;
    kept.responses = keep(l.numbers, b.numbersFound, response.axleResponses);
    kept.positions = keep(l.numbers, b.numbersFound, response.axlePositions);
    kept.counted = keep(l.flags, b.flagsFound, response.axleCounted);
    kept.forward = response.forward;
    kept.factored = response.factored;
    l.trucks.push_back(kept);
  }
  entry.lanes = Slice{static_cast<std::uint32_t>(l.lanes.size()), static_cast<std::uint32_t>(lanes.size())};
  for (const LaneResponse& response : lanes) {
    Lane kept;
    kept.lane = response.lane;
    kept.value = response.value;
    kept.factor = response.factor;
    kept.starts = keep(l.numbers, b.numbersFound, response.regionStarts);
    kept.ends = keep(l.numbers, b.numbersFound, response.regionEnds);
    kept.factored = response.factored;
    l.lanes.push_back(kept);
  }
  l.entries.push_back(entry);
  return l.entries.size() - 1;
}

void LiveResponseStore::read(std::size_t entry, std::vector<TruckResponse>& trucks,
                             std::vector<LaneResponse>& lanes) const {
  const Lists& l = lists();
  if (entry >= l.entries.size()) return;
  const Entry& at = l.entries[entry];
  trucks.assign(at.trucks.size, TruckResponse());
  for (std::size_t i = 0; i < at.trucks.size; ++i) {
    const Truck& kept = l.trucks[at.trucks.at + i];
    TruckResponse& response = trucks[i];
    response.truck = kept.truck;
    response.forward = kept.forward;
    response.value = kept.value;
    response.axleResponses = listOf(l.numbers, kept.responses);
    response.axlePositions = listOf(l.numbers, kept.positions);
    response.axleCounted = listOf(l.flags, kept.counted);
    response.factored = kept.factored;
    response.factor = kept.factor;
  }
  lanes.assign(at.lanes.size, LaneResponse());
  for (std::size_t i = 0; i < at.lanes.size; ++i) {
    const Lane& kept = l.lanes[at.lanes.at + i];
    LaneResponse& response = lanes[i];
    response.lane = kept.lane;
    response.value = kept.value;
    response.regionStarts = listOf(l.numbers, kept.starts);
    response.regionEnds = listOf(l.numbers, kept.ends);
    response.factored = kept.factored;
    response.factor = kept.factor;
  }
}

void LiveResponseStore::readValues(std::size_t entry, std::vector<double>& truckValues,
                                   std::vector<double>& laneValues) const {
  const Lists& l = lists();
  if (entry >= l.entries.size()) return;
  const Entry& at = l.entries[entry];
  truckValues.resize(at.trucks.size);
  for (std::size_t i = 0; i < at.trucks.size; ++i) truckValues[i] = l.trucks[at.trucks.at + i].value;
  laneValues.resize(at.lanes.size);
  for (std::size_t i = 0; i < at.lanes.size; ++i) laneValues[i] = l.lanes[at.lanes.at + i].value;
}

void LiveResponseStore::seal() {
  if (!building_) return;
  // Each list allocated once at its size; the working lists go to the thread's next store.
  const Lists& l = building_->lists;
  kept_.numbers = std::vector<double>(l.numbers.begin(), l.numbers.end());
  kept_.flags = std::vector<int>(l.flags.begin(), l.flags.end());
  kept_.trucks = std::vector<Truck>(l.trucks.begin(), l.trucks.end());
  kept_.lanes = std::vector<Lane>(l.lanes.begin(), l.lanes.end());
  kept_.entries = std::vector<Entry>(l.entries.begin(), l.entries.end());
  building_->reset();
  auto& spare = spareBuilders();
  if (spare.size() < kSpareBuilders) spare.push_back(std::move(building_));
  building_.reset();
}

void LiveResponseStore::clear() {
  LiveResponseStore empty;
  std::swap(*this, empty);
}

std::size_t LiveResponseStore::heldBytes() const {
  const Lists& l = lists();
  return l.numbers.capacity() * sizeof(double) + l.flags.capacity() * sizeof(int) +
         l.trucks.capacity() * sizeof(Truck) + l.lanes.capacity() * sizeof(Lane) +
         l.entries.capacity() * sizeof(Entry);
}
