#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "loadanalysis/LiveSearchInputs.h"
#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class LiveLoadVehicle;

// What a vehicle's entries found on a load case's first component, kept for the result points
// searched after it. Many points of a bridge have the same line for a component, bit for bit (the
// axial force along a span, the columns of a bent), and what the entries find depends on nothing
// else: the line and the positions it stands on, the supports, the vehicle, the component and the
// sign sought, the point's flags and the dynamic load allowance.
// A later search with all of these equal (the figures compared bit for bit, not by a hash alone)
// takes the records from here instead of moving the vehicle along the line again: the same
// records it would have found. The memo keeps the last few lines only, so that it holds little
// whatever the bridge and its step. Shared by the worker threads of one analysis: each call locks it.
class LiveCaseMemo {
 public:
  // The controlling truck and lane with the allowance and without.
  struct Found {
    TruckResponse truck;
    LaneResponse lane;
    TruckResponse truckBare;
    LaneResponse laneBare;
  };
  // Figures the memo holds once for every line that stands on them (the positions of the lines,
  // the supports: one of each for a bridge), compared by identity once taken from share().
  using Figures = std::shared_ptr<const std::vector<double>>;
  // The case searched on a line: the vehicle, the component and sign sought, the point's flags and
  // the dynamic load allowance.
  struct Case {
    const LiveLoadVehicle* vehicle = nullptr;
    int component = 0;
    char sign = 0;
    live_search::PointFlags flags;
    double impactFactor = 1.0;
    // Equal in every field, the allowance bit for bit.
    bool sameAs(const Case& other) const;
  };
  // Where a point's line was last found among the lines kept: a later case of the point on the
  // same line finds it there without comparing the line again, while that place still holds it.
  struct Place {
    std::size_t slot = 0;
    // The kept line's own number (0: none found yet); a place taken by another line has another.
    std::uint64_t line = 0;
  };
  // What the records depend on: the case and the line; the line is read only during the call.
  struct Key : Case {
    // From share().
    Figures supports;
    Figures positions;
    const std::vector<double>* line = nullptr;
    // hashOf(*line).
    std::uint64_t lineHash = 0;
    // Where given, where the line was found before for the same point (the caller's, kept from
    // one case to the next while the line is the same vector of the same point).
    Place* place = nullptr;
  };

  // How many distinct lines are kept, the latest used, and how many bytes of their figures at most
  // (fewer lines where they are long). Lines longer than kLongestLine (a fine influence step, where
  // the engine's own tables are large and set the analysis's peak of memory) are not kept at all.
  static constexpr std::size_t kLines = 16;
  static constexpr std::size_t kLineBytes = std::size_t{1} << 20;
  static constexpr std::size_t kLongestLine = kLineBytes / 16;

  // The memo's own copy of figures equal to these bit for bit: the same copy for equal figures
  // while the memo holds it, so that a point's positions and supports are compared once.
  Figures share(const std::vector<double>& figures);
  // Copies the records kept for the key into found; false where none are.
  bool find(const Key& key, Found& found);
  void keep(const Key& key, const Found& found);
  // A hash of the line's bytes: equal lines, equal hashes.
  static std::uint64_t hashOf(const std::vector<double>& line);
  // How many lines are kept now.
  std::size_t lineCount() const;

 private:
  struct Records {
    Case searched;
    Found found;
  };
  struct Line {
    std::uint64_t hash = 0;
    std::uint64_t lastUse = 0;
    // Counted from 1 as lines are taken in; 0 for a place left empty.
    std::uint64_t number = 0;
    Figures positions;
    Figures supports;
    std::vector<double> ordinates;
    // The first recordCount are the line's; those after them are left from a line the place held
    // before, kept for their room: a new line's records are copied into them.
    std::vector<Records> records;
    std::size_t recordCount = 0;
  };
  // The kept line equal to the key's (null: none), from the key's place where it still holds it.
  Line* lineOf(const Key& key);
  // A place for a new line: an empty one, a new one while fewer than kLines are kept, else the
  // one used longest ago, whose figures' room the new line reuses.
  Line& freePlace(std::size_t bytes);

  mutable std::mutex mutex_;
  std::vector<Line> lines_;
  // The figures shared, the latest last; a few at most.
  std::vector<Figures> shared_;
  static constexpr std::size_t kShared = 8;
  // The bytes of the ordinates kept.
  std::size_t lineBytes_ = 0;
  std::uint64_t uses_ = 0;
  std::uint64_t lineNumbers_ = 0;
};
