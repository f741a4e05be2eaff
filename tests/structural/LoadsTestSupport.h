#pragma once

// Small real FE models for the span and column load and result tests: bridge model members that
// the result points name, a point source for the transport records, and a two-span continuous
// girder on pinned supports.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "StructuralTestSupport.h"
#include "core/DocumentContext.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/TransportSupport.h"
#include "structural/SplineModel.h"

namespace loads_test {

// Result points of real bridge members, installed as the transport records' point source for
// the life of a test.
class PointSource : public TransportPointSource {
 public:
  PointSource() { context_.set<TransportPointSource>(this); }
  PointSource(const PointSource&) = delete;
  PointSource& operator=(const PointSource&) = delete;

  BridgePoint* add(BridgeObject* member, double distance, int side = 0) {
    auto point = std::make_unique<BridgePoint>();
    point->setMember(member);
    point->setDistance(distance);
    point->setSide(side);
    points_.push_back(std::move(point));
    return points_.back().get();
  }

  std::vector<BridgePoint*> getBridgePoints(const BridgeObject* member, int pointList) const override {
    std::vector<BridgePoint*> list;
    if (pointList != 1) return list;
    for (const auto& p : points_)
      if (!member || p->getMember() == member) list.push_back(p.get());
    return list;
  }
  BridgeObject* getMember(const BridgePoint* point) const override { return point->getMember(); }

 private:
  std::vector<std::unique_ptr<BridgePoint>> points_;
  ScopedDocumentContext context_;
};

// Rigid in translation and torsion, free to rotate in bending: a pinned bearing.
inline FrameSpring pinnedSpring(double k) {
  FrameSpring spring = diagonalSpring(k);
  spring.stiffness[4 * 7] = 0.0;
  spring.stiffness[5 * 7] = 0.0;
  return spring;
}

inline MaterialInput concrete() {
  return MaterialInput{0.15, 3600.0 * 144, 1500.0 * 144, 6.0e-6};
}

inline SubstructureInput pinnedSupport(const std::string& name, int back, int ahead, Point3D at, double k) {
  SubstructureInput sub;
  sub.name = name;
  sub.type = SubstructureInput::SUPPORT;
  sub.spanBack = back;
  sub.spanAhead = ahead;
  sub.location = at;
  sub.connectionBack = {pinnedSpring(k), pinnedSpring(k)};
  sub.connectionAhead = {pinnedSpring(k), pinnedSpring(k)};
  return sub;
}

// Two prismatic spans of length L along global x on the centroid line y = 0, continuous over the
// middle support, on three pinned supports. Result points at both ends and mid-span of each span
// (the span places the end ones just inside the span).
struct TwoSpanBridge {
  static constexpr double kLength = 100.0;
  static constexpr double kSupportStiffness = 1.0e12;
  static constexpr double kWidth = 8.0;
  static constexpr double kDepth = 2.0;

  std::unique_ptr<RectangleShape> deck = makeRectangle(kWidth, kDepth);
  Span first;
  Span second;
  PointSource points;
  std::unique_ptr<SplineModel> model = std::make_unique<SplineModel>(std::make_unique<CountingDriver>());

  explicit TwoSpanBridge(int evenNodes = 4) {
    FrameInput in;
    in.materials = {concrete()};
    const std::vector<ResultStation> stations = {{0.0, 0}, {kLength / 2, 0}, {kLength, 0}};
    for (int s = 0; s < 2; ++s) {
      SpanInput span = straightSpan(s == 0 ? "1" : "2", s * kLength, kLength, 0.0, deck.get());
      span.member = s == 0 ? &first : &second;
      span.evenNodes = evenNodes;
      span.resultPoints = stations;
      in.spans.push_back(span);
    }
    in.substructures.push_back(pinnedSupport("A1", -1, 0, Point3D(0, 0, 0), kSupportStiffness));
    in.substructures.push_back(pinnedSupport("P1", 0, 1, Point3D(kLength, 0, 0), kSupportStiffness));
    in.substructures.push_back(pinnedSupport("A2", 1, -1, Point3D(2 * kLength, 0, 0), kSupportStiffness));
    model->buildModel(in);
    for (Span* span : {&first, &second})
      for (const ResultStation& station : stations) points.add(span, station.distance, station.side);
  }

  SplineSpan& span(int i) const { return *model->getSpans()[static_cast<std::size_t>(i)]; }
  // Point k (0 start, 1 middle, 2 end) of span i.
  BridgePoint* point(int i, int k) const {
    return points.getBridgePoints(i == 0 ? &first : &second, 1)[static_cast<std::size_t>(k)];
  }
};

// Entry by entry within tol, and as many entries.
inline void expectNear(const std::vector<double>& actual, const std::vector<double>& expected, double tol) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "entry " << i;
}

}  // namespace loads_test
