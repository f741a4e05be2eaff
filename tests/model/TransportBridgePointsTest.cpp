/*
 * Checks which points a transport record picks up from the bridge model of the open document.
 * Setting a member and a list number fills the record through the model's getBridgePoints: list 1
 * covers the whole bridge, list 0 the superstructure, and a null member means no narrowing to one
 * member.
 */
#include <gtest/gtest.h>

#include <vector>

#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "support/ModelEnvironment.h"

namespace {

// The records take their points from the open document's bridge model when no other source is
// installed.
class TransportBridgePointsTest : public ModelTest {
 protected:
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    // The bridge must be complete before the points are computed, since the tests read the points
    // of its spans and columns.
    bridge_ = bridge_test::buildThreeSpanBridge(*model_);
    model_->recomputeMaterials();
    model_->computeBridgePoints();
  }
  BridgeModel* model_ = nullptr;
  bridge_test::ThreeSpanBridge bridge_{};
};

TEST_F(TransportBridgePointsTest, ANullMemberTakesAllOfListOneOrTheSuperstructureOfListZero) {
  const std::vector<BridgePoint*> all = model_->getBridgePoints(nullptr, 1);
  const std::vector<BridgePoint*> superstructure = model_->getBridgePoints(nullptr, 0);
  ASSERT_FALSE(superstructure.empty());
  ASSERT_GT(all.size(), superstructure.size());  // the columns' points come on top
  for (const BridgePoint* point : superstructure) EXPECT_EQ(point->getMember()->getClassName(), "Span");

  Transport6DOF request;
  request.setMember(nullptr, 1);
  // Pointers are compared, so the record has to hand back the model's own points in the model's
  // order.
  EXPECT_EQ(request.getPoints(), all);
  request.setMember(nullptr, 0);
  EXPECT_EQ(request.getPoints(), superstructure);
}

TEST_F(TransportBridgePointsTest, AMemberTakesItsOwnPoints) {
  Transport6DOF request;
  request.setMember(bridge_.columns[0], 1);
  const std::vector<BridgePoint*> points = request.getPoints();
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(points.empty());
  for (const BridgePoint* point : points) EXPECT_EQ(point->getMember(), bridge_.columns[0]);
  request.setMember(bridge_.columns[0], 0);  // columns are not in the superstructure list
  EXPECT_TRUE(request.getPoints().empty());
}

}  // namespace
