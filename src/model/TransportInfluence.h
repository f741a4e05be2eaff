#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/DataTransport.h"
#include "model/TransportSupport.h"

class BridgePoint;

// The six influence lines of one point (ProviderKind::structuralModel): one ordinate per unit-load position
// for each component, and the range of finite-element load cases of those positions.
class TransportInfluence : public DataTransport {
 public:
  std::string getClassName() const override { return "TransportInfluence"; }

  void setPoint(BridgePoint* point) { point_ = point; }
  BridgePoint* getPoint() const { return point_; }
  void setLoadCaseRange(int first, int last) {
    firstLoadCase_ = first;
    lastLoadCase_ = last;
  }
  void getLoadCaseRange(int& first, int& last) const {
    first = firstLoadCase_;
    last = lastLoadCase_;
  }

  // Stores the positions and starts the six lines over at the same length: every ordinate reads
  // zero until set.
  void setPositions(const std::vector<double>& positions);
  // Storage of an earlier answer that is done with, for setPositions to fill instead of taking
  // new memory: a point's lines are large, and asked for point after point.
  void recycle(std::vector<double> positions, std::vector<std::vector<double>> lines) {
    sparePositions_ = std::move(positions);
    spareLines_ = std::move(lines);
  }
  // Line k receives value k at the position index; an index outside the positions raises
  // std::out_of_range.
  void setOrdinates(int index, const SixValues& values);
  // setOrdinates for count positions from index on, rows holding their six values one after
  // another; the line of component `negated` (none when outside 0 to 5) receives them negated.
  void setOrdinateRows(int index, int count, const double* rows, int negated = -1);
  std::vector<double> getInfluenceLine(int component) const;
  std::vector<std::vector<double>> getInfluenceLines() const;
  std::vector<double> getPositions() const { return positions_; }
  std::size_t positionCount() const { return positions_.size(); }
  // The answer handed over without a copy; the record keeps no lines and no positions after.
  std::vector<std::vector<double>> takeInfluenceLines();
  std::vector<double> takePositions() { return std::move(positions_); }

 private:
  BridgePoint* point_ = nullptr;
  int firstLoadCase_ = -1;
  int lastLoadCase_ = -1;
  std::vector<double> positions_;
  // Every line holds its answer at the positions before settled_; past it, what recycled storage
  // held until it is written over or zeroed on the way out.
  void settleTo(std::size_t index);
  void zeroUnsettled(std::vector<double>& line) const;

  std::vector<std::vector<double>> lines_;
  std::size_t settled_ = 0;
  std::vector<double> sparePositions_;
  std::vector<std::vector<double>> spareLines_;
};
