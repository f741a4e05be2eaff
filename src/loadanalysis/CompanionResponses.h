#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "spec/LaneResponse.h"
#include "spec/TruckResponse.h"

class LaneLoad;
class LongTruck;
class SelectedLine;

// The responses on the lines of every component of the truck placements and lane loadings
// found on the selection (loadTruckOnComponent, loadLaneOnComponent): the caller asks for
// each other component in turn, for the extreme with the allowance and for the one without
// (mostly the same), so each placement or loading is read on all the lines at its first ask,
// where the search for where each axle and region end stands is made once for all of them,
// and the two read last of each are kept. Each is kept with what it was read from, compared
// bit for bit; they go when the lines change (SelectedLine::forgetSelections) or the selection
// is made anew.
struct ResponsesOnLines {
  static constexpr std::size_t kLines = 6;
  struct TruckOnLines {
    bool valid = false;
    std::vector<double> weights;
    std::vector<double> positions;
    std::vector<int> counted;
    std::size_t responses = 0;
    // Line by line: the axles' responses (responses of them), and their sum.
    std::array<std::vector<double>, kLines> axleResponses;
    std::array<double, kLines> values{};
  };
  struct LaneOnLines {
    bool valid = false;
    double load = 0.0;
    std::vector<double> regionStarts;
    std::vector<double> regionEnds;
    std::array<double, kLines> values{};
  };
  std::array<TruckOnLines, 2> trucksOnLines;
  std::array<LaneOnLines, 2> lanesOnLines;
  // Which of each was read or made last: a new one takes the place of the other.
  std::size_t truckOnLinesLast = 0;
  std::size_t laneOnLinesLast = 0;
  void forget() {
    for (TruckOnLines& kept : trucksOnLines) kept.valid = false;
    for (LaneOnLines& kept : lanesOnLines) kept.valid = false;
  }
};

// The responses of a chosen truck placement or lane loading on the lines of the other components
// of the point (loadTruckOnComponent, loadLaneOnComponent): read from the lines where the selected
// line stands, through the responses kept with the current selection.
class CompanionResponses {
 public:
  TruckResponse truckOnComponent(SelectedLine& selected, int component, const LongTruck& truck,
                                 const TruckResponse& chosen);
  LaneResponse laneOnComponent(SelectedLine& selected, int component, const LaneLoad& lane,
                               const LaneResponse& chosen);

 private:
  // The place in the current selection's responses on the lines of the placement chosen of the
  // axles of these weights, or of the loading chosen of a lane of this load: found kept, else read
  // on every line into the place of the other.
  std::size_t readTruckOnLines(SelectedLine& selected, const std::vector<double>& weights,
                               const TruckResponse& chosen);
  std::size_t readLaneOnLines(SelectedLine& selected, double load, const LaneResponse& chosen);
  // The weights of the axles as placed, for a response asked on another component (kept for its room).
  std::vector<double> weights_;
};
