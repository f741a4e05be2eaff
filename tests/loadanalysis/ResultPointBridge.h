#pragma once

// A bridge that is only what the unfactored results walk: spans, bents with columns and
// abutments linked in order, and result points of the test's choosing on every span and column.

#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"

namespace result_bridge {

struct Bridge {
  std::vector<Span*> spans;
  // The substructure between span i and span i + 1: a bent, or null where it is an abutment.
  std::vector<Bent*> bents;
  // Per bent, its columns; per column, its points bottom first.
  std::vector<std::vector<Column*>> columns;
  std::vector<std::vector<BridgePoint*>> columnPoints;
  std::vector<BridgePoint*> spanPoints;
};

// Points at the distances along the member; the model's list 1 takes them, span points go into
// list 0 as well.
inline std::vector<BridgePoint*> addPoints(BridgeModel& model, BridgeObject* member, int count, bool span) {
  std::vector<BridgePoint*> points;
  for (int i = 0; i < count; ++i) {
    auto* point = new BridgePoint();
    point->setMember(member);
    point->setDistance(10.0 * i);
    points.push_back(point);
  }
  model.registerBridgePoints(points, member, 1);
  if (span) model.registerBridgePoints(points, member, 0);
  return points;
}

// Spans with the given numbers of points; between span i and i + 1 a bent of columnsPerBent[i]
// columns (an abutment where the entry is negative or missing), abutments at both ends. Column
// points come after every span point in list 1.
inline Bridge buildBridge(BridgeModel& model, const std::vector<int>& pointsPerSpan,
                          const std::vector<int>& columnsPerBent, int pointsPerColumn) {
  using namespace bridge_test;
  Bridge bridge;
  BridgeConnectivity& links = *model.getConnectivity();
  for (std::size_t i = 0; i < pointsPerSpan.size(); ++i) {
    Span* span = addSpan(model, "Span " + std::to_string(i + 1), 100.0);
    links.connectSpan(span, bridge.spans.empty() ? nullptr : bridge.spans.back(), nullptr);
    bridge.spans.push_back(span);
  }
  links.connectSubstructure(addSupport(model, "Abutment 1"), nullptr, bridge.spans.front());
  for (std::size_t i = 0; i + 1 < bridge.spans.size(); ++i) {
    const std::string name = "Bent " + std::to_string(i + 2);
    if (i >= columnsPerBent.size() || columnsPerBent[i] < 0) {
      links.connectSubstructure(addSupport(model, "Abutment " + std::to_string(i + 2)), bridge.spans[i],
                                bridge.spans[i + 1]);
      bridge.bents.push_back(nullptr);
      bridge.columns.emplace_back();
      continue;
    }
    Bent* bent = addBent(model, name);
    links.connectSubstructure(bent, bridge.spans[i], bridge.spans[i + 1]);
    bridge.bents.push_back(bent);
    bridge.columns.emplace_back();
    for (int c = 0; c < columnsPerBent[i]; ++c)
      bridge.columns.back().push_back(
          addColumn(model, bent, name + " column " + std::to_string(c + 1), 4.0 * c, nullptr));
  }
  links.connectSubstructure(addSupport(model, "Abutment end"), bridge.spans.back(), nullptr);

  for (std::size_t i = 0; i < bridge.spans.size(); ++i) {
    const std::vector<BridgePoint*> points = addPoints(model, bridge.spans[i], pointsPerSpan[i], true);
    bridge.spanPoints.insert(bridge.spanPoints.end(), points.begin(), points.end());
  }
  for (const auto& columns : bridge.columns)
    for (Column* column : columns)
      bridge.columnPoints.push_back(addPoints(model, column, pointsPerColumn, false));
  return bridge;
}

}  // namespace result_bridge
