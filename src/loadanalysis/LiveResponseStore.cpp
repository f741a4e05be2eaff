#include "loadanalysis/LiveResponseStore.h"

#include <array>
#include <bit>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "core/LargePages.h"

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
    : kept_(copyOf(other.kept_)), building_(other.building_ ? std::make_unique<Builder>(*other.building_) : nullptr) {}

LiveResponseStore& LiveResponseStore::operator=(const LiveResponseStore& other) {
  if (this != &other) *this = LiveResponseStore(other);
  return *this;
}

namespace {

// Where a list of count items of T goes in a sealed block, from at on (at moved past it).
template <class T>
T* placeIn(std::byte* block, std::size_t& at, std::size_t count) {
  static_assert(std::is_trivially_copyable_v<T>);
  T* place = reinterpret_cast<T*>(block + at);
  at += count * sizeof(T);
  return place;
}

// The list copied to its place in a sealed block: the block is the store's own (or its part of
// an arena's page), written once, here, as it is sealed.
template <class T>
void copyTo(const T* place, const std::vector<T>& values) {
  if (!values.empty()) std::memcpy(const_cast<T*>(place), values.data(), values.size() * sizeof(T));
}

}  // namespace

std::size_t LiveResponseStore::Sealed::bytes() const {
  return std::size_t{counts.numbers} * sizeof(double) + std::size_t{counts.trucks} * sizeof(Truck) +
         std::size_t{counts.lanes} * sizeof(Lane) + std::size_t{counts.entries} * sizeof(Entry) +
         std::size_t{counts.flags} * sizeof(int);
}

LiveResponseStore::View LiveResponseStore::Sealed::view() const {
  static_assert(alignof(Truck) <= alignof(double) && alignof(Lane) <= alignof(double));
  static_assert(alignof(Entry) <= alignof(int) && alignof(int) < alignof(double));
  // The lists of eight-byte alignment first, so that none needs room before it.
  std::byte* at = block();
  std::size_t offset = 0;
  View view;
  view.numbers = placeIn<double>(at, offset, counts.numbers);
  view.trucks = placeIn<Truck>(at, offset, counts.trucks);
  view.lanes = placeIn<Lane>(at, offset, counts.lanes);
  view.entries = placeIn<Entry>(at, offset, counts.entries);
  view.flags = placeIn<int>(at, offset, counts.flags);
  view.numberCount = counts.numbers;
  view.flagCount = counts.flags;
  view.truckCount = counts.trucks;
  view.laneCount = counts.lanes;
  view.entryCount = counts.entries;
  return view;
}

LiveResponseStore::View LiveResponseStore::lists() const {
  if (!building_) return kept_.view();
  const Lists& l = building_->lists;
  return View{l.numbers.data(), l.flags.data(), l.trucks.data(),  l.lanes.data(),  l.entries.data(),
              l.numbers.size(), l.flags.size(), l.trucks.size(), l.lanes.size(), l.entries.size()};
}

LiveResponseStore::Sealed LiveResponseStore::copyOf(const Sealed& sealed) {
  Sealed copy;
  const std::size_t bytes = sealed.bytes();
  if (bytes == 0) return copy;
  copy.own = std::make_unique_for_overwrite<std::byte[]>(bytes);
  std::memcpy(copy.own.get(), sealed.block(), bytes);
  copy.counts = sealed.counts;
  return copy;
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

template <class T, class Same>
LiveResponseStore::Found::Slot& LiveResponseStore::Found::find(std::uint64_t hash, const std::vector<T>& pool,
                                                               const T* values, std::size_t count, Same same) {
  if (cells.empty()) grow();
  const std::size_t mask = cells.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(hash) & mask;; i = (i + 1) & mask) {
    Slot& slot = cells[i];
    if (slot.slice.size == 0) return slot;
    if (slot.hash == hash && slot.slice.size == count && same(pool.data() + slot.slice.at, values, count)) return slot;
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
  trucksFound.reset();
  lanesFound.reset();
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
  const View kept = kept_.view();
  lists.numbers.assign(kept.numbers, kept.numbers + kept.numberCount);
  lists.flags.assign(kept.flags, kept.flags + kept.flagCount);
  lists.trucks.assign(kept.trucks, kept.trucks + kept.truckCount);
  lists.lanes.assign(kept.lanes, kept.lanes + kept.laneCount);
  lists.entries.assign(kept.entries, kept.entries + kept.entryCount);
  kept_ = Sealed();
  return *building_;
}

template <class T>
LiveResponseStore::Slice LiveResponseStore::keep(std::vector<T>& pool, Found& found, const std::vector<T>& values) {
  if (values.empty()) return Slice{};
  // A list's length leaves the top bit of its slice free for a flag.
  constexpr std::size_t kLimit = std::numeric_limits<std::uint32_t>::max();
  if (values.size() >= FlaggedSlice::kFlag || pool.size() > kLimit - values.size())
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
  const auto sameBytes = [](const T* kept, const T* items, std::size_t count) {
    return std::memcmp(kept, items, count * sizeof(T)) == 0;
  };
  const Found::Slot& slot = found.find(hash, pool, values.data(), values.size(), sameBytes);
  if (slot.slice.size != 0) return slot.slice;
  const Slice slice{static_cast<std::uint32_t>(pool.size()), static_cast<std::uint32_t>(values.size())};
  pool.insert(pool.end(), values.begin(), values.end());
  found.insert(hash, slice);
  return slice;
}

namespace {

// A record's fields as words, the figures by their bits: equal words, the same record read back
// (0.0 and -0.0 are two records).
constexpr std::size_t kRecordWords = 6;
using RecordWords = std::array<std::uint64_t, kRecordWords>;

std::uint64_t sliceWord(std::uint32_t at, std::uint32_t size) { return static_cast<std::uint64_t>(at) << 32 | size; }

// The words of a record of the truck or lane at item, with its value and factor and its three
// slices with their flags (a lane has two: the third is 0).
RecordWords recordWords(const void* item, double value, double factor, std::uint64_t first, std::uint64_t second,
                        std::uint64_t third) {
  return {reinterpret_cast<std::uintptr_t>(item),
          std::bit_cast<std::uint64_t>(value),
          std::bit_cast<std::uint64_t>(factor),
          first,
          second,
          third};
}

}  // namespace

template <class T>
LiveResponseStore::Slice LiveResponseStore::keepRecords(std::vector<T>& pool, Found& found, std::size_t start) {
  const std::size_t count = pool.size() - start;
  if (count == 0) return Slice{};
  if (pool.size() > std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("Live-load responses: too many records at one result");
  const auto words = [](const T& r) {
    if constexpr (std::is_same_v<T, Truck>)
      return recordWords(r.truck, r.value, r.factor, sliceWord(r.responses.at, r.responses.sizeAndFlag),
                         sliceWord(r.positions.at, r.positions.sizeAndFlag),
                         sliceWord(r.counted.at, r.counted.sizeAndFlag));
    else
      return recordWords(r.lane, r.value, r.factor, sliceWord(r.starts.at, r.starts.sizeAndFlag),
                         sliceWord(r.ends.at, r.ends.size), 0);
  };
  std::uint64_t hash = 14695981039346656037ULL ^ count;
  for (std::size_t i = start; i < pool.size(); ++i)
    for (const std::uint64_t word : words(pool[i])) {
      hash = (hash ^ word) * 1099511628211ULL;
      hash ^= hash >> 29;
    }
  hash ^= hash >> 32;
  const auto sameRecords = [&](const T* kept, const T* items, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
      if (words(kept[i]) != words(items[i])) return false;
    return true;
  };
  const Found::Slot& slot = found.find(hash, pool, pool.data() + start, count, sameRecords);
  if (slot.slice.size != 0) {
    const Slice kept = slot.slice;
    pool.resize(start);
    return kept;
  }
  const Slice slice{static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(count)};
  found.insert(hash, slice);
  return slice;
}

bool LiveResponseStore::scaledBy(const double* unscaled, std::size_t count, double factor,
                                 const std::vector<double>& figures) {
  if (figures.size() != count) return false;
  // Read back as they are made: each figure times the factor, so compared by their bits.
  for (std::size_t i = 0; i < count; ++i)
    if (std::bit_cast<std::uint64_t>(unscaled[i] * factor) != std::bit_cast<std::uint64_t>(figures[i])) return false;
  return true;
}

template <class T>
std::vector<T> LiveResponseStore::listOf(const T* pool, Slice slice) {
  if (slice.size == 0) return {};
  return std::vector<T>(pool + slice.at, pool + slice.at + slice.size);
}

std::size_t LiveResponseStore::add(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  Builder& b = builder();
  Lists& l = b.lists;
  Entry entry;
  // The records added just before, whose responses a factored record's may be, scaled.
  const Slice before = l.entries.empty() ? Slice{} : l.entries.back().trucks;
  const std::size_t firstTruck = l.trucks.size();
  for (std::size_t k = 0; k < trucks.size(); ++k) {
    const TruckResponse& response = trucks[k];
    Truck kept;
    kept.truck = response.truck;
    kept.value = response.value;
    kept.factor = response.factor;
    const Slice unscaled =
        response.factored && k < before.size ? l.trucks[before.at + k].responses.slice() : Slice{};
    const bool scaled = unscaled.size != 0 && !l.trucks[before.at + k].counted.flag() &&
                        scaledBy(l.numbers.data() + unscaled.at, unscaled.size, response.factor, response.axleResponses);
    kept.responses = FlaggedSlice(scaled ? unscaled : keep(l.numbers, b.numbersFound, response.axleResponses),
                                  response.forward);
    kept.positions = FlaggedSlice(keep(l.numbers, b.numbersFound, response.axlePositions), response.factored);
    kept.counted = FlaggedSlice(keep(l.flags, b.flagsFound, response.axleCounted), scaled);
    l.trucks.push_back(kept);
  }
  // The lists of records kept once too: the lanes of a case with the allowance and without are
  // often the same records.
  entry.trucks = keepRecords(l.trucks, b.trucksFound, firstTruck);
  const std::size_t firstLane = l.lanes.size();
  for (const LaneResponse& response : lanes) {
    Lane kept;
    kept.lane = response.lane;
    kept.value = response.value;
    kept.factor = response.factor;
    kept.starts = FlaggedSlice(keep(l.numbers, b.numbersFound, response.regionStarts), response.factored);
    kept.ends = keep(l.numbers, b.numbersFound, response.regionEnds);
    l.lanes.push_back(kept);
  }
  entry.lanes = keepRecords(l.lanes, b.lanesFound, firstLane);
  if (l.entries.size() >= std::numeric_limits<std::uint32_t>::max())
    throw std::length_error("Live-load responses: too many lists at one result");
  l.entries.push_back(entry);
  return l.entries.size() - 1;
}

void LiveResponseStore::read(std::size_t entry, std::vector<TruckResponse>& trucks,
                             std::vector<LaneResponse>& lanes) const {
  const View l = lists();
  if (entry >= l.entryCount) return;
  const Entry& at = l.entries[entry];
  trucks.assign(at.trucks.size, TruckResponse());
  for (std::size_t i = 0; i < at.trucks.size; ++i) {
    const Truck& kept = l.trucks[at.trucks.at + i];
    TruckResponse& response = trucks[i];
    response.truck = kept.truck;
    response.forward = kept.responses.flag();
    response.value = kept.value;
    response.axleResponses = listOf(l.numbers, kept.responses.slice());
    if (kept.counted.flag())
      for (double& figure : response.axleResponses) figure *= kept.factor;
    response.axlePositions = listOf(l.numbers, kept.positions.slice());
    response.axleCounted = listOf(l.flags, kept.counted.slice());
    response.factored = kept.positions.flag();
    response.factor = kept.factor;
  }
  lanes.assign(at.lanes.size, LaneResponse());
  for (std::size_t i = 0; i < at.lanes.size; ++i) {
    const Lane& kept = l.lanes[at.lanes.at + i];
    LaneResponse& response = lanes[i];
    response.lane = kept.lane;
    response.value = kept.value;
    response.regionStarts = listOf(l.numbers, kept.starts.slice());
    response.regionEnds = listOf(l.numbers, kept.ends);
    response.factored = kept.starts.flag();
    response.factor = kept.factor;
  }
}

void LiveResponseStore::readValues(std::size_t entry, std::vector<double>& truckValues,
                                   std::vector<double>& laneValues) const {
  const View l = lists();
  if (entry >= l.entryCount) return;
  const Entry& at = l.entries[entry];
  truckValues.resize(at.trucks.size);
  for (std::size_t i = 0; i < at.trucks.size; ++i) truckValues[i] = l.trucks[at.trucks.at + i].value;
  laneValues.resize(at.lanes.size);
  for (std::size_t i = 0; i < at.lanes.size; ++i) laneValues[i] = l.lanes[at.lanes.at + i].value;
}

void LiveResponseStore::seal(large_pages::BlockArena* arena) {
  if (!building_) return;
  // Each list allocated once at its size; the working lists go to the thread's next store.
  const Lists& l = building_->lists;
  kept_ = Sealed();
  // Each pool's size is below 2^32 as it grows.
  kept_.counts = Counts{static_cast<std::uint32_t>(l.numbers.size()), static_cast<std::uint32_t>(l.flags.size()),
                        static_cast<std::uint32_t>(l.trucks.size()), static_cast<std::uint32_t>(l.lanes.size()),
                        static_cast<std::uint32_t>(l.entries.size())};
  const std::size_t bytes = kept_.bytes();
  if (bytes != 0) {
    if (arena != nullptr) kept_.onPage = arena->take(bytes);
    if (!kept_.onPage) kept_.own = std::make_unique_for_overwrite<std::byte[]>(bytes);
  }
  const View view = kept_.view();
  copyTo(view.numbers, l.numbers);
  copyTo(view.trucks, l.trucks);
  copyTo(view.lanes, l.lanes);
  copyTo(view.entries, l.entries);
  copyTo(view.flags, l.flags);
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
  if (!building_) return kept_.bytes();
  const Lists& l = building_->lists;
  return l.numbers.capacity() * sizeof(double) + l.flags.capacity() * sizeof(int) +
         l.trucks.capacity() * sizeof(Truck) + l.lanes.capacity() * sizeof(Lane) +
         l.entries.capacity() * sizeof(Entry);
}
