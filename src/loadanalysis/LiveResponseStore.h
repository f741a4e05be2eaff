#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class LaneLoad;
class LongTruck;
namespace large_pages {
class BlockArena;
}

// The truck and lane records a live-load result keeps for the report, list by list, kept compact:
// a long bridge keeps millions of them until the analysis is closed. Each record's lists of
// figures are kept once among the equal lists of the store (the other components of a load case
// stand on the same placement and stretches as the first, and the records with and without the
// allowance mostly on the same ones too), nothing of them is kept in a record of its own, and
// sealing gives back the room the store grew into. A list read back is the list added, bit for
// bit.
//
// A store grows in working lists that the thread's next store takes up when it is sealed: many
// stores are filled one after another (one per result point and vehicle), and each is then
// allocated once, at its own size, rather than grown and shrunk again list by list.
class LiveResponseStore {
 public:
  LiveResponseStore();
  ~LiveResponseStore();
  LiveResponseStore(LiveResponseStore&& other) noexcept;
  LiveResponseStore& operator=(LiveResponseStore&& other) noexcept;
  LiveResponseStore(const LiveResponseStore& other);
  LiveResponseStore& operator=(const LiveResponseStore& other);

  // Keeps the two lists under one number, counted from 0. A factored truck record whose
  // responses are, figure for figure and bit for bit, those of the record at its place in the
  // lists added just before times its factor keeps none of its own (add the unfactored lists
  // first).
  std::size_t add(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes);
  // Replaces the caller's lists by those kept under the number; a number never given leaves them
  // as they were.
  void read(std::size_t entry, std::vector<TruckResponse>& trucks, std::vector<LaneResponse>& lanes) const;
  // The values alone of the two lists kept under the number, as read would give them.
  void readValues(std::size_t entry, std::vector<double>& truckValues, std::vector<double>& laneValues) const;
  std::size_t size() const { return lists().entryCount; }
  // Once the last list is added: drops what finds equal lists and the room left over. The lists
  // kept go into a block of the arena where one is given (many stores sealed one after another
  // share its pages), else into a block of their own on the heap.
  void seal(large_pages::BlockArena* arena = nullptr);
  void clear();
  // What the store holds, its own size not counted.
  std::size_t heldBytes() const;

 private:
  struct Slice {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };
  // A list's slice with one of its record's flags in the top bit of its length (a list is
  // shorter than 2^31 figures): a record is its figures and its lists, with no room for flags of
  // its own (a long bridge keeps millions of records).
  struct FlaggedSlice {
    static constexpr std::uint32_t kFlag = std::uint32_t{1} << 31;
    std::uint32_t at = 0;
    std::uint32_t sizeAndFlag = 0;
    FlaggedSlice() = default;
    FlaggedSlice(Slice slice, bool flag) : at(slice.at), sizeAndFlag(slice.size | (flag ? kFlag : 0)) {}
    Slice slice() const { return Slice{at, sizeAndFlag & ~kFlag}; }
    bool flag() const { return (sizeAndFlag & kFlag) != 0; }
  };
  struct Truck {
    LongTruck* truck = nullptr;
    double value = 0.0;
    double factor = 1.0;
    // Flagged with forward.
    FlaggedSlice responses;
    // Flagged with factored.
    FlaggedSlice positions;
    // Flagged where responses are the figures of another record that this one's are, each times
    // factor (a factored record kept beside its unfactored one).
    FlaggedSlice counted;
  };
  struct Lane {
    LaneLoad* lane = nullptr;
    double value = 0.0;
    double factor = 1.0;
    // Flagged with factored.
    FlaggedSlice starts;
    Slice ends;
  };
  struct Entry {
    Slice trucks;
    Slice lanes;
  };

  // Everything a store keeps, as the working lists of a store being filled.
  struct Lists {
    std::vector<double> numbers;
    std::vector<int> flags;
    std::vector<Truck> trucks;
    std::vector<Lane> lanes;
    std::vector<Entry> entries;
  };
  // The same lists as read: the working ones, or a sealed store's.
  struct View {
    const double* numbers = nullptr;
    const int* flags = nullptr;
    const Truck* trucks = nullptr;
    const Lane* lanes = nullptr;
    const Entry* entries = nullptr;
    std::size_t numberCount = 0;
    std::size_t flagCount = 0;
    std::size_t truckCount = 0;
    std::size_t laneCount = 0;
    std::size_t entryCount = 0;
  };
  // How many items of each list a sealed store keeps.
  struct Counts {
    std::uint32_t numbers = 0;
    std::uint32_t flags = 0;
    std::uint32_t trucks = 0;
    std::uint32_t lanes = 0;
    std::uint32_t entries = 0;
  };
  // A sealed store's lists in one block of their exact size, the lists of eight-byte alignment
  // first: one block per store where there were five, and no room between them; their places
  // follow from their counts. The block is the store's own on the heap, or one of many on a page
  // of an arena, which it keeps while it lives.
  struct Sealed {
    std::unique_ptr<std::byte[]> own;
    std::shared_ptr<std::byte> onPage;
    Counts counts;
    Sealed() = default;
    // Moved from, a store holds nothing.
    Sealed(Sealed&& other) noexcept
        : own(std::move(other.own)), onPage(std::move(other.onPage)), counts(std::exchange(other.counts, {})) {}
    Sealed& operator=(Sealed&& other) noexcept {
      own = std::move(other.own);
      onPage = std::move(other.onPage);
      counts = std::exchange(other.counts, {});
      return *this;
    }
    std::byte* block() const { return own ? own.get() : onPage.get(); }
    std::size_t bytes() const;
    // The lists where they lie in the block.
    View view() const;
  };
  // The lists kept so far, found by the hash of their bytes until sealed: open addressing over a
  // table of a power of two slots, at most half full (an empty slot has no figures: empty lists
  // are not kept), with the slots taken noted, so that the table is emptied without a pass over
  // it.
  struct Found {
    struct Slot {
      std::uint64_t hash = 0;
      Slice slice;
    };
    std::vector<Slot> cells;
    std::vector<std::uint32_t> taken;
    // The slot of the list of these items in pool (equal by same(kept, items, count)), or the empty
    // slot where it would go.
    template <class T, class Same>
    Slot& find(std::uint64_t hash, const std::vector<T>& pool, const T* values, std::size_t count, Same same);
    void insert(std::uint64_t hash, Slice slice);
    void grow();
    void reset();
  };
  // The working lists of a store being filled, and the tables that find equal lists in them.
  struct Builder {
    Lists lists;
    Found numbersFound;
    Found flagsFound;
    Found trucksFound;
    Found lanesFound;
    void reset();
  };
  template <class T>
  static Slice keep(std::vector<T>& pool, Found& found, const std::vector<T>& values);
  // The records of one list, added to the end of pool from start on: kept there, or, where an equal
  // list of records is kept already, taken off again for that one.
  template <class T>
  static Slice keepRecords(std::vector<T>& pool, Found& found, std::size_t start);
  template <class T>
  static std::vector<T> listOf(const T* pool, Slice slice);
  // Whether figures are the count figures from unscaled each times factor, bit for bit.
  static bool scaledBy(const double* unscaled, std::size_t count, double factor, const std::vector<double>& figures);
  // The lists as they stand: the working ones while the store is filled, else the sealed ones.
  View lists() const;
  // A copy of the sealed lists in a block of its own.
  static Sealed copyOf(const Sealed& sealed);
  // The working lists, taken up (the thread's spare ones, or new) with what the store keeps.
  Builder& builder();
  // The working lists sealed stores of this thread gave back.
  static std::vector<std::unique_ptr<Builder>>& spareBuilders();

  Sealed kept_;
  std::unique_ptr<Builder> building_;
};
