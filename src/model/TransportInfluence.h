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

  // Stores the positions and resets the six lines to zeros of the same length.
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
  // another.
  void setOrdinateRows(int index, int count, const double* rows);
  std::vector<double> getInfluenceLine(int component) const {
    return componentOf("TransportInfluence", lines_, component);
  }
  std::vector<std::vector<double>> getInfluenceLines() const { return lines_; }
  std::vector<double> getPositions() const { return positions_; }
  std::size_t positionCount() const { return positions_.size(); }
  // The answer handed over without a copy; the record keeps no lines and no positions after.
  std::vector<std::vector<double>> takeInfluenceLines() { return std::move(lines_); }
  std::vector<double> takePositions() { return std::move(positions_); }

 private:
  BridgePoint* point_ = nullptr;
  int firstLoadCase_ = -1;
  int lastLoadCase_ = -1;
  std::vector<double> positions_;
  std::vector<std::vector<double>> lines_;
  std::vector<double> sparePositions_;
  std::vector<std::vector<double>> spareLines_;
};
