#include <gtest/gtest.h>

#include <cmath>

#include "core/DocumentContext.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeModel.h"
#include "model/ModelSpanOrder.h"
#include "model/ReinfFlexRow.h"
#include "model/TransportLine.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double kM = 1.0 / 0.3048;

class ModelSpanOrderTest : public ModelTest {};

TEST_F(ModelSpanOrderTest, RowsWalkTheModelsSpans) {
  BridgeModel model;
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model);
  ModelSpanOrder order(model);
  ScopedDocumentContext context;
  context.set<SpanOrder>(&order);
  EXPECT_EQ(order.getFirstSpan(), bridge.spans[0]);
  EXPECT_EQ(order.getLastSpan(), bridge.spans[2]);
  EXPECT_EQ(order.getSpanAhedOfSpan(bridge.spans[0]), bridge.spans[1]);
  EXPECT_EQ(order.getSpanBackOfSpan(bridge.spans[0]), nullptr);

  // 2 m behind the middle span: 28 m into the first; 10 m long, so 2 m into the middle one.
  ReinfFlexRow row;
  row.setSpan(bridge.spans[1]);
  row.setStartDistance(-2 * kM);
  const ReinforcementStart start = row.getStartLocation();
  EXPECT_EQ(start.span, bridge.spans[0]);
  EXPECT_NEAR(start.start, 28 * kM, 1e-9);
  EXPECT_NEAR(row.getDistanceAlong(bridge.spans[1], 1 * kM, '0'), 3 * kM, 1e-9);
  EXPECT_TRUE(row.containsPoint(bridge.spans[1], 8 * kM, '-'));
  EXPECT_FALSE(row.containsPoint(bridge.spans[1], 8 * kM, '+'));

  // Directions are unit vectors, V up and N horizontal, square to the tangent.
  const Point3D v = order.getSpanDirection(bridge.spans[1], "V", 5.0);
  const Point3D n = order.getSpanDirection(bridge.spans[1], "N", 5.0);
  const Point3D t = order.getSpanDirection(bridge.spans[1], "T", 5.0);
  EXPECT_EQ(v, Point3D(0.0, 1.0, 0.0));
  EXPECT_NEAR(n.getY(), 0.0, 1e-15);
  EXPECT_NEAR(n.getX() * n.getX() + n.getZ() * n.getZ(), 1.0, 1e-12);
  EXPECT_NEAR(n.getX() * t.getX() + n.getZ() * t.getZ(), 0.0, 1e-12);

  // Drawn across the span boundary, bundles stay parallel to the centre line.
  TransportLine line;
  row.fillTransportLine(line);
  ASSERT_FALSE(line.getSegmentStarts().empty());
  const Point3D from = line.getSegmentStarts().front();
  const Point3D centre = order.getSpanPoint(bridge.spans[0], 28 * kM);
  // The girder is 2 m deep: the bottom bars lie cover + d/2 above its bottom face, 1 m below.
  EXPECT_NEAR(from.getY() - centre.getY(), 0.050 * kM + 0.028702 * kM / 2 - 1 * kM, 1e-9);
  EXPECT_NEAR(std::hypot(from.getX() - centre.getX(), from.getZ() - centre.getZ()),
              std::fabs(row.getRowPositionsParallel(0, true).front()), 1e-9);
}

}  // namespace
