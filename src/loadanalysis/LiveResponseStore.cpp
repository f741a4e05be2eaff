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

template <class T>
const T* copyInto(std::byte* block, std::size_t& at, const T* values, std::size_t count) {
  T* place = placeIn<T>(block, at, count);
  if (count != 0) std::memcpy(place, values, count * sizeof(T));
  return place;
}

}  // namespace

LiveResponseStore::View LiveResponseStore::lists() const {
  if (!building_) return kept_.view;
  const Lists& l = building_->lists;
  return View{l.numbers.data(), l.flags.data(), l.trucks.data(),  l.lanes.data(),  l.entries.data(),
              l.numbers.size(), l.flags.size(), l.trucks.size(), l.lanes.size(), l.entries.size()};
}

LiveResponseStore::Sealed LiveResponseStore::copyOf(const Sealed& sealed) {
  Sealed copy;
  if (sealed.bytes == 0) return copy;
  copy.own = std::make_unique_for_overwrite<std::byte[]>(sealed.bytes);
  copy.bytes = sealed.bytes;
  std::memcpy(copy.own.get(), sealed.block(), sealed.bytes);
  // The same places in the copy's block.
  const auto moved = [&](const auto* p) {
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(p)>>;
    return reinterpret_cast<const T*>(copy.own.get() + (reinterpret_cast<const std::byte*>(p) - sealed.block()));
  };
  copy.view = sealed.view;
  copy.view.numbers = moved(sealed.view.numbers);
  copy.view.flags = moved(sealed.view.flags);
  copy.view.trucks = moved(sealed.view.trucks);
  copy.view.lanes = moved(sealed.view.lanes);
  copy.view.entries = moved(sealed.view.entries);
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
  const View& kept = kept_.view;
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
// (0.0 and -0.0 are two records). Padding is no part of them.
constexpr std::size_t kRecordWords = 7;
using RecordWords = std::array<std::uint64_t, kRecordWords>;

template <class Slice>
std::uint64_t sliceWord(Slice slice) {
  return static_cast<std::uint64_t>(slice.at) << 32 | slice.size;
}

// The words of a record of the truck or lane at item, with its value and factor, its three
// slices (a lane has two: the third is 0) and its flags.
RecordWords recordWords(const void* item, double value, double factor, std::uint64_t first, std::uint64_t second,
                        std::uint64_t third, std::uint64_t flags) {
  return {reinterpret_cast<std::uintptr_t>(item),
          std::bit_cast<std::uint64_t>(value),
          std::bit_cast<std::uint64_t>(factor),
          first,
          second,
          third,
          flags};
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
      return recordWords(r.truck, r.value, r.factor, sliceWord(r.responses), sliceWord(r.positions),
                         sliceWord(r.counted), static_cast<std::uint64_t>(r.forward) | std::uint64_t{r.factored} << 1);
    else
      return recordWords(r.lane, r.value, r.factor, sliceWord(r.starts), sliceWord(r.ends), 0, r.factored);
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

template <class T>
std::vector<T> LiveResponseStore::listOf(const T* pool, Slice slice) {
  if (slice.size == 0) return {};
  return std::vector<T>(pool + slice.at, pool + slice.at + slice.size);
}

std::size_t LiveResponseStore::add(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes) {
  Builder& b = builder();
  Lists& l = b.lists;
  Entry entry;
  const std::size_t firstTruck = l.trucks.size();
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
  // The lists of records kept once too: the lanes of a case with the allowance and without are
  // often the same records.
  entry.trucks = keepRecords(l.trucks, b.trucksFound, firstTruck);
  const std::size_t firstLane = l.lanes.size();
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
  entry.lanes = keepRecords(l.lanes, b.lanesFound, firstLane);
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
  static_assert(alignof(Truck) <= alignof(double) && alignof(Lane) <= alignof(double));
  static_assert(alignof(Entry) <= alignof(int) && alignof(int) < alignof(double));
  const std::size_t bytes = l.numbers.size() * sizeof(double) + l.trucks.size() * sizeof(Truck) +
                            l.lanes.size() * sizeof(Lane) + l.entries.size() * sizeof(Entry) +
                            l.flags.size() * sizeof(int);
  kept_ = Sealed();
  std::byte* block = nullptr;
  if (bytes != 0) {
    if (arena != nullptr) block = (kept_.onPage = arena->take(bytes)).get();
    if (block == nullptr) block = (kept_.own = std::make_unique_for_overwrite<std::byte[]>(bytes)).get();
    kept_.bytes = bytes;
  }
  std::size_t at = 0;
  View& view = kept_.view;
  // The lists of eight-byte alignment first, so that none needs room before it.
  view.numbers = copyInto(block, at, l.numbers.data(), l.numbers.size());
  view.trucks = copyInto(block, at, l.trucks.data(), l.trucks.size());
  view.lanes = copyInto(block, at, l.lanes.data(), l.lanes.size());
  view.entries = copyInto(block, at, l.entries.data(), l.entries.size());
  view.flags = copyInto(block, at, l.flags.data(), l.flags.size());
  view.numberCount = l.numbers.size();
  view.flagCount = l.flags.size();
  view.truckCount = l.trucks.size();
  view.laneCount = l.lanes.size();
  view.entryCount = l.entries.size();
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
  if (!building_) return kept_.bytes;
  const Lists& l = building_->lists;
  return l.numbers.capacity() * sizeof(double) + l.flags.capacity() * sizeof(int) +
         l.trucks.capacity() * sizeof(Truck) + l.lanes.capacity() * sizeof(Lane) +
         l.entries.capacity() * sizeof(Entry);
}
