#include "loadanalysis/LiveResponseStore.h"

#include <cstring>
#include <limits>
#include <stdexcept>

template <class T>
LiveResponseStore::Slice LiveResponseStore::keep(std::vector<T>& pool,
                                                 std::unordered_multimap<std::uint64_t, Slice>& found,
                                                 const std::vector<T>& values) {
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
  const auto [first, last] = found.equal_range(hash);
  for (auto it = first; it != last; ++it) {
    const Slice slice = it->second;
    if (slice.size == values.size() && std::memcmp(pool.data() + slice.at, values.data(), bytes) == 0) return slice;
  }
  const Slice slice{static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(values.size())};
  pool.insert(pool.end(), values.begin(), values.end());
  found.emplace(hash, slice);
  return slice;
}

template <class T>
std::vector<T> LiveResponseStore::listOf(const std::vector<T>& pool, Slice slice) {
  return std::vector<T>(pool.begin() + slice.at, pool.begin() + slice.at + slice.size);
}

std::size_t LiveResponseStore::add(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  Entry entry;
  entry.trucks = Slice{static_cast<std::uint32_t>(trucks_.size()), static_cast<std::uint32_t>(trucks.size())};
  for (const TruckResponse& response : trucks) {
    Truck kept;
    kept.truck = response.truck;
    kept.value = response.value;
    kept.factor = response.factor;
    kept.responses = keep(numbers_, numbersFound_, response.axleResponses);
    kept.positions = keep(numbers_, numbersFound_, response.axlePositions);
    kept.counted = keep(flags_, flagsFound_, response.axleCounted);
    kept.forward = response.forward;
    kept.factored = response.factored;
    trucks_.push_back(kept);
  }
  entry.lanes = Slice{static_cast<std::uint32_t>(lanes_.size()), static_cast<std::uint32_t>(lanes.size())};
  for (const LaneResponse& response : lanes) {
    Lane kept;
    kept.lane = response.lane;
    kept.value = response.value;
    kept.factor = response.factor;
    kept.starts = keep(numbers_, numbersFound_, response.regionStarts);
    kept.ends = keep(numbers_, numbersFound_, response.regionEnds);
    kept.factored = response.factored;
    lanes_.push_back(kept);
  }
  entries_.push_back(entry);
  return entries_.size() - 1;
}

void LiveResponseStore::read(std::size_t entry, std::vector<TruckResponse>& trucks,
                             std::vector<LaneResponse>& lanes) const {
  if (entry >= entries_.size()) return;
  const Entry& at = entries_[entry];
  trucks.assign(at.trucks.size, TruckResponse());
  for (std::size_t i = 0; i < at.trucks.size; ++i) {
    const Truck& kept = trucks_[at.trucks.at + i];
    TruckResponse& response = trucks[i];
    response.truck = kept.truck;
    response.forward = kept.forward;
    response.value = kept.value;
    response.axleResponses = listOf(numbers_, kept.responses);
    response.axlePositions = listOf(numbers_, kept.positions);
    response.axleCounted = listOf(flags_, kept.counted);
    response.factored = kept.factored;
    response.factor = kept.factor;
  }
  lanes.assign(at.lanes.size, LaneResponse());
  for (std::size_t i = 0; i < at.lanes.size; ++i) {
    const Lane& kept = lanes_[at.lanes.at + i];
    LaneResponse& response = lanes[i];
    response.lane = kept.lane;
    response.value = kept.value;
    response.regionStarts = listOf(numbers_, kept.starts);
    response.regionEnds = listOf(numbers_, kept.ends);
    response.factored = kept.factored;
    response.factor = kept.factor;
  }
}

void LiveResponseStore::readValues(std::size_t entry, std::vector<double>& truckValues,
                                   std::vector<double>& laneValues) const {
  if (entry >= entries_.size()) return;
  const Entry& at = entries_[entry];
  truckValues.resize(at.trucks.size);
  for (std::size_t i = 0; i < at.trucks.size; ++i) truckValues[i] = trucks_[at.trucks.at + i].value;
  laneValues.resize(at.lanes.size);
  for (std::size_t i = 0; i < at.lanes.size; ++i) laneValues[i] = lanes_[at.lanes.at + i].value;
}

void LiveResponseStore::seal() {
  std::unordered_multimap<std::uint64_t, Slice>().swap(numbersFound_);
  std::unordered_multimap<std::uint64_t, Slice>().swap(flagsFound_);
  numbers_.shrink_to_fit();
  flags_.shrink_to_fit();
  trucks_.shrink_to_fit();
  lanes_.shrink_to_fit();
  entries_.shrink_to_fit();
}

void LiveResponseStore::clear() {
  LiveResponseStore empty;
  std::swap(*this, empty);
}

std::size_t LiveResponseStore::heldBytes() const {
  return numbers_.capacity() * sizeof(double) + flags_.capacity() * sizeof(int) +
         trucks_.capacity() * sizeof(Truck) + lanes_.capacity() * sizeof(Lane) + entries_.capacity() * sizeof(Entry);
}
