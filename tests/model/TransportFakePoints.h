#pragma once

// A small bridge's point lists for the transport records: two spans and a column, each with its
// result points, installed as the records' point source for the life of a test. The records only
// compare and hand back the pointers, so plain bridge objects and points stand in for the model's.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/DocumentContext.h"
#include "model/BridgePoint.h"
#include "model/TransportSupport.h"
#include "sections/BridgeObject.h"

namespace transport_test {

class FakeBridge : public TransportPointSource {
 public:
  // Span A carries points 0-4, span B 5-8, the column 9-11. List 1 holds every point, list 0
  // the superstructure (span) points only.
  static constexpr int kPoints = 12;

  FakeBridge() {
    for (int i = 0; i < kPoints; ++i) {
      BridgeObject* member = i < 5 ? spanA() : i < 9 ? spanB() : column();
      members_[point(i)] = member;
      list1_.push_back(point(i));
      if (member != column()) list0_.push_back(point(i));
    }
    context_.set<TransportPointSource>(this);
  }
  FakeBridge(const FakeBridge&) = delete;
  FakeBridge& operator=(const FakeBridge&) = delete;

  BridgeObject* spanA() { return object(0); }
  BridgeObject* spanB() { return object(1); }
  BridgeObject* column() { return object(2); }
  // A member that has no points.
  BridgeObject* emptyMember() { return object(3); }
  BridgePoint* point(int i) { return &points_[i]; }
  // A point that belongs to no list.
  BridgePoint* strayPoint() { return &points_[kPoints]; }

  std::vector<BridgePoint*> points(int first, int last) {
    std::vector<BridgePoint*> range;
    for (int i = first; i <= last; ++i) range.push_back(point(i));
    return range;
  }

  std::vector<BridgePoint*> getBridgePoints(const BridgeObject* member, int pointList) const override {
    if (pointList != 0 && pointList != 1) return {};
    const std::vector<BridgePoint*>& list = pointList == 1 ? list1_ : list0_;
    if (member == nullptr) return list;
    std::vector<BridgePoint*> selected;
    for (BridgePoint* p : list)
      if (members_.at(p) == member) selected.push_back(p);
    return selected;
  }
  BridgeObject* getMember(const BridgePoint* point) const override {
    const auto found = members_.find(point);
    return found == members_.end() ? nullptr : found->second;
  }

 private:
  BridgeObject* object(int i) { return &objects_[i]; }

  BridgePoint points_[kPoints + 1];
  BridgeObject objects_[4];
  std::map<const BridgePoint*, BridgeObject*> members_;
  std::vector<BridgePoint*> list1_;
  std::vector<BridgePoint*> list0_;
  ScopedDocumentContext context_;
};

}  // namespace transport_test
