#pragma once

#include <limits>
#include <memory>
#include <vector>

#include "loadanalysis/CompanionResponses.h"
#include "loadanalysis/ExactTruckSearch.h"
#include "loadanalysis/SelectedLine.h"
#include "loadanalysis/TruckSets.h"
#include "loads/LoadAnalysisParts.h"

class SteppedTruckWalk;

// The moving-load engine over the influence lines of one result point: the loader's interface
// answered by the rooms it owns one of each of.
//
// - SelectedLine (SelectedLine.h): the lines, the line selected from them with its weights, and
//   every read the searches make of it (node records, zero runs, jumps, read index, stations,
//   range table), kept for the last few selections.
// - TruckSets (TruckSets.h): the axle sets of the truck as read for one direction of travel.
// - ExactTruckSearch (ExactTruckSearch.h): loadTruck's exact extreme, which finds the placement
//   of the truck's sets whose record scores best, whatever the truck step. Equal extremes:
//   forward first, then the smaller lead position. Its statement of exactness heads its header.
// - SteppedTruckWalk (SteppedTruckWalk.h): placeTruck and placeAxleSet, which walk a truck along
//   the line by the truck step, refining the peaks they pass: the placements the moving-truck view
//   shows one after another. Made at the first walk.
// - CompanionResponses (CompanionResponses.h): the responses of a chosen placement or loading on
//   the other components' lines.
//
// The engine makes the reads each room needs before it hands over (the weights for the reach
// about interior supports handed in, the jump nodes, the range table), and chooses between the
// truck's two directions (InfluenceLoaderEngine.cpp).
class InfluenceLoaderEngine : public InfluenceLoader {
 public:
  // For the stepped walk and the point reads: a position this close to a node stands on it.
  static constexpr double kNodeTolerance = SelectedLine::kNodeTolerance;

  InfluenceLoaderEngine();
  ~InfluenceLoaderEngine() override;
  // A copy is an empty engine: the lines and the selection belong to one user at a time.
  InfluenceLoaderEngine(const InfluenceLoaderEngine&) : InfluenceLoaderEngine() {}
  InfluenceLoaderEngine& operator=(const InfluenceLoaderEngine&) = delete;

  void setSupportPositions(const std::vector<double>& positions) override;
  void setInteriorSupportReach(double halfWidth) override;
  // Clears the lines; the current selection stays to be read (getSelectedPositions...).
  void clearInfluenceLines() override;
  // Clears the lines and the selection with them, copying nothing: for lines that go with the
  // search that viewed them.
  void releaseInfluenceLines() override;
  // Refuses (reportError) lines that do not hold one finite ordinate per position, positions that
  // descend or are not finite, and lines added later over positions of another count.
  void addInfluenceLines(const std::vector<double>& positions,
                         const std::vector<std::vector<double>>& lines) override;
  // The lines where the caller keeps them, checked as addInfluenceLines checks them but not
  // copied: the caller keeps them unchanged until the lines are cleared. Lines added to them
  // later are summed into a copy.
  void viewInfluenceLines(const std::vector<double>& positions,
                          const std::vector<std::vector<double>>& lines) override;
  // Whether the engine searches exactly these lines, viewed where they stand.
  bool viewsLines(const std::vector<double>& positions,
                  const std::vector<std::vector<double>>& lines) const override {
    return line_.viewsLines(positions, lines);
  }
  void selectLine(int component, live_search::LineMode lineMode, live_search::Sense extremeSense) override;
  std::vector<double> getSelectedPositions() const override { return line_.selectedX(); }
  std::vector<double> getSelectedOrdinates() const override { return line_.selectedY(); }
  std::vector<double> getSelectedWeights() const override { return line_.selectedWeights(); }
  // The selected ordinates where they stand.
  const std::vector<double>& selectedOrdinates() const { return line_.selectedY(); }
  // The least and the greatest of the selected ordinates and 0.0, read once per selection.
  void selectedOrdinateRange(double& least, double& greatest) const override {
    line_.selectedOrdinateRange(least, greatest);
  }

  // The walks refuse (reportError naming "TruckStep") a step that is not positive and finite or
  // that would walk more than SteppedTruckWalk::kMaxCoarsePlacements times along the line; they
  // and the searches refuse a truck whose spacings are not finite, before any placement.
  std::vector<TruckResponse> placeAxleSet(LongTruck& truck, int axleSet, double step) override;
  std::vector<TruckResponse> placeTruck(LongTruck& truck, bool forward, double step) override;
  TruckResponse loadTruck(LongTruck& truck) override;
  bool loadTruckBeyond(LongTruck& truck, double bar, TruckResponse& found) override;
  // The extreme placement of the truck driven one way only (forward: as defined), found as
  // loadTruck finds it; the default record when the truck has no placement.
  TruckResponse loadTruckOneWay(LongTruck& truck, bool forward) override;
  TruckResponse loadTruckOnComponent(int component, LongTruck& truck, const TruckResponse& chosen) override;
  LaneResponse loadLane(LaneLoad& lane) override;
  LaneResponse loadLaneOnComponent(int component, LaneLoad& lane, const LaneResponse& chosen) override;

  // ---- The pieces of the search, open to the moving-truck view and to tests.
  live_search::LineMode getLineMode() const { return line_.lineMode(); }
  live_search::Sense getExtremeSense() const { return line_.extremeSense(); }
  // The selected line with its reads, as the searches read it.
  const SelectedLine& selectedLine() const { return line_; }
  // The weighted ordinate of the selected line at x, 0.0 off the line or without the sign
  // sought; searchStart is the located index before and after (negative: from the start).
  double ordinateAt(double x, int& searchStart, int& counted) const {
    return line_.ordinateAt(x, searchStart, counted);
  }
  // One axle set (weights, offsets backwards from its first axle) with its lead axle at x.
  TruckResponse evaluateAxleSet(const std::vector<double>& weights, const std::vector<double>& offsets,
                                double x, std::vector<int>& searchStarts) const {
    return line_.evaluateAxleSet(weights, offsets, x, searchStarts);
  }
  // Sets the selected weights for the truck placed next: 1.0 within the reach handed in of an
  // interior support and 0.0 elsewhere (the low-boy mask), or 1.0 everywhere without a reach.
  void maskNearInteriorSupports() { line_.weighNearInteriorSupports(interiorSupportReach_); }

 protected:
  // Whether a search that sweeps the rear set of a truck over its leads once sweeps only the
  // leads its later sweeps and bounds can ask for (else every lead of the line): the answers are
  // the same either way, to the last bit.
  virtual bool limitsRearSweeps() const { return true; }

 private:
  // loadTruck's search from its checks on, into best_: every placement of either direction
  // scoring at least floor; false where none does.
  bool searchBothWays(LongTruck& truck, double floor);
  // The weights for the truck and the reads the exact search makes: false without a selected line.
  bool prepareSearch();
  SteppedTruckWalk& steppedWalk();

  SelectedLine line_;
  TruckSets sets_;
  ExactTruckSearch search_;
  CompanionResponses companions_;
  // The stepped walk over the selected line and the truck's sets, made at the first walk.
  std::unique_ptr<SteppedTruckWalk> walk_;
  // The half-width about interior supports the trucks placed next see the line within (NaN: all).
  double interiorSupportReach_ = std::numeric_limits<double>::quiet_NaN();
  TruckResponse best_;
};
