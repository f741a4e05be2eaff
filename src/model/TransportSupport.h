#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class BridgeObject;
class BridgePoint;

// What every result record shares: the six values of one point (three along local axes 1, 2, 3,
// then three about them), the way the records reach the bridge model's point lists, and the
// point lookup of the records that answer point by point.

using SixValues = std::array<double, 6>;

// Where the records take the point lists of a request from (BridgeModel::getBridgePoints) and the
// member of a single point (BridgePoint::getMember), so they need no bridge to be built: once
// the model has result points its answers are installed here; tests install a fake. Without a
// source every list is empty and a point has no member.
class TransportPointSource {
 public:
  static constexpr const char* kServiceName = "transport point source";

  virtual ~TransportPointSource() = default;
  // Points of list 1 (spans and columns) or 0 (superstructure only), in the list's order: every
  // point for a null member, the points of every span of a frame or cable, else those of the one
  // span or column; empty for any other list.
  virtual std::vector<BridgePoint*> getBridgePoints(const BridgeObject* member, int pointList) const = 0;
  virtual BridgeObject* getMember(const BridgePoint* point) const = 0;
};

// Not owned; null removes the source.
void installTransportPointSource(const TransportPointSource* source);
const TransportPointSource* getTransportPointSource();

std::vector<BridgePoint*> transportPointsOf(const BridgeObject* member, int pointList);
BridgeObject* transportMemberOf(const BridgePoint* point);

// Raises std::out_of_range naming the record when index lies outside 0 to size - 1, so no getter
// reads past a vector.
void checkTransportIndex(const char* record, const char* what, int index, std::size_t size);

// The points of a request with the index of each pointer. Lookups compare pointers and answer
// the first index holding one, in constant time, so a provider that answers every point of a
// long list stays linear.
class TransportPointIndex {
 public:
  static constexpr int kNotFound = -1;

  TransportPointIndex() = default;
  explicit TransportPointIndex(std::vector<BridgePoint*> points) { assign(std::move(points)); }

  void assign(std::vector<BridgePoint*> points);
  void clear() { assign({}); }
  const std::vector<BridgePoint*>& points() const { return points_; }
  std::size_t size() const { return points_.size(); }
  bool empty() const { return points_.empty(); }
  // First index holding the point, or kNotFound.
  int find(const BridgePoint* point) const;

 private:
  std::vector<BridgePoint*> points_;
  std::unordered_map<const BridgePoint*, std::size_t> first_;
};

// Six component vectors of n zeros each.
std::vector<std::vector<double>> zeroComponents(std::size_t n);
// Copy of component k (0 to 5) of a record that keeps one vector per component; empty while the
// record has not been sized (no result). Any other k raises std::out_of_range.
std::vector<double> componentOf(const char* record, const std::vector<std::vector<double>>& components,
                                int k);
// Value k (0 to 5) of every row, in row order; any other k raises std::out_of_range.
std::vector<double> columnOf(const char* record, const std::vector<SixValues>& rows, int k);
