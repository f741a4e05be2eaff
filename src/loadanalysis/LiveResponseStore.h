#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class LaneLoad;
class LongTruck;

// The truck and lane records a live-load result keeps for the report, list by list, kept compact:
// a long bridge keeps millions of them until the analysis is closed. Each record's lists of
// figures are kept once among the equal lists of the store (the other components of a load case
// stand on the same placement and stretches as the first, and the records with and without the
// allowance mostly on the same ones too), nothing of them is kept in a record of its own, and
// sealing gives back the room the store grew into. A list read back is the list added, bit for
// bit.
class LiveResponseStore {
 public:
  // Keeps the two lists under one number, counted from 0.
  std::size_t add(const std::vector<TruckResponse>& trucks, const std::vector<LaneResponse>& lanes);
  // Replaces the caller's lists by those kept under the number; a number never given leaves them
  // as they were.
  void read(std::size_t entry, std::vector<TruckResponse>& trucks, std::vector<LaneResponse>& lanes) const;
  // The values alone of the two lists kept under the number, as read would give them.
  void readValues(std::size_t entry, std::vector<double>& truckValues, std::vector<double>& laneValues) const;
  std::size_t size() const { return entries_.size(); }
  // Once the last list is added: drops what finds equal lists and the room left over.
  void seal();
  void clear();
  // What the store holds, its own size not counted.
  std::size_t heldBytes() const;

 private:
  struct Slice {
    std::uint32_t at = 0;
    std::uint32_t size = 0;
  };
  struct Truck {
    LongTruck* truck = nullptr;
    double value = 0.0;
    double factor = 1.0;
    Slice responses;
    Slice positions;
    Slice counted;
    bool forward = true;
    bool factored = false;
  };
  struct Lane {
    LaneLoad* lane = nullptr;
    double value = 0.0;
    double factor = 1.0;
    Slice starts;
    Slice ends;
    bool factored = false;
  };
  struct Entry {
    Slice trucks;
    Slice lanes;
  };

  template <class T>
  static Slice keep(std::vector<T>& pool, std::unordered_multimap<std::uint64_t, Slice>& found,
                    const std::vector<T>& values);
  template <class T>
  static std::vector<T> listOf(const std::vector<T>& pool, Slice slice);

  std::vector<double> numbers_;
  std::vector<int> flags_;
  std::vector<Truck> trucks_;
  std::vector<Lane> lanes_;
  std::vector<Entry> entries_;
  // The lists kept so far by the hash of their bytes, until sealed.
  std::unordered_multimap<std::uint64_t, Slice> numbersFound_;
  std::unordered_multimap<std::uint64_t, Slice> flagsFound_;
};
