/*
 * Checks how a truck or lane response starts out, how two truck responses add up and what a load
 * factor changes. The responses are filled by hand with small round numbers, so each expected
 * result can be worked out without an analysis. Addition joins the axle lists and takes the
 * vehicle from the left operand, while factoring scales forces in place and leaves geometry alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "spec/LaneLoad.h"
#include "spec/LaneResponse.h"
#include "spec/LongTruck.h"
#include "spec/TruckResponse.h"

namespace {

using V = std::vector<double>;

TEST(ResponseTest, Defaults) {
  const TruckResponse truck;
  EXPECT_EQ(truck.truck, nullptr);
  EXPECT_TRUE(truck.forward);
  EXPECT_EQ(truck.value, 0.0);
  EXPECT_TRUE(truck.axleResponses.empty() && truck.axlePositions.empty() && truck.axleCounted.empty());
  EXPECT_FALSE(truck.factored);
  EXPECT_EQ(truck.factor, 1.0);
  const LaneResponse lane;
  EXPECT_EQ(lane.lane, nullptr);
  EXPECT_TRUE(lane.regionStarts.empty() && lane.regionEnds.empty());
  EXPECT_FALSE(lane.factored);
  EXPECT_EQ(lane.factor, 1.0);
}

TEST(ResponseTest, SumListsTheLeftAxlesFirst) {
  LongTruck t;
  TruckResponse left;
  left.truck = &t;
  // Set against the default of true, so the sum can only read false by taking the direction from
  // the left operand.
  left.forward = false;
  left.value = 5.0;
  left.axleResponses = {5.0};
  left.axlePositions = {100.0};
  left.axleCounted = {1};
  TruckResponse right;
  right.value = 10.0;
  right.axleResponses = {4.0, 6.0};
  right.axlePositions = {70.0, 66.0};
  right.axleCounted = {1, 0};
  // Factored before the addition: 10 becomes 20 and {4, 6} becomes {8, 12}. The sum then holds 5 +
  // 20 = 25 but reports itself unfactored with factor 1.
  right.applyFactor(2.0);
  const TruckResponse sum = left + right;
  EXPECT_EQ(sum.value, 5.0 + 20.0);
  EXPECT_EQ(sum.axleResponses, (V{5.0, 8.0, 12.0}));
  EXPECT_EQ(sum.axlePositions, (V{100.0, 70.0, 66.0}));
  EXPECT_EQ(sum.axleCounted, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(sum.truck, &t);
  EXPECT_FALSE(sum.forward);
  EXPECT_FALSE(sum.factored);
  EXPECT_EQ(sum.factor, 1.0);
  // The gap between the groups as the reports recover it.
  EXPECT_EQ(sum.axlePositions[0] - sum.axlePositions[1], 30.0);
}

TEST(ResponseTest, FactorsMultiplyAndTheLastIsRecorded) {
  TruckResponse r;
  r.value = 10.0;
  r.axleResponses = {4.0, 6.0};
  r.axlePositions = {0.0, -14.0};
  r.axleCounted = {1, 1};
  r.applyFactor(1.33);
  EXPECT_NEAR(r.value, 13.3, 1e-12);
  EXPECT_NEAR(r.axleResponses[0], 5.32, 1e-12);
  EXPECT_NEAR(r.axleResponses[1], 7.98, 1e-12);
  EXPECT_TRUE(r.factored);
  EXPECT_EQ(r.factor, 1.33);
  EXPECT_EQ(r.axlePositions, (V{0.0, -14.0}));
  // Factors accumulate in the value, 10 to 13.3 to 26.6, but the factor field keeps the last one,
  // 2.0, and not the product 2.66.
  r.applyFactor(2.0);
  EXPECT_NEAR(r.value, 26.6, 1e-12);
  EXPECT_EQ(r.factor, 2.0);
  EXPECT_NEAR(r.value, r.axleResponses[0] + r.axleResponses[1], 1e-12);

  LaneLoad l;
  LaneResponse lane;
  lane.lane = &l;
  lane.value = 10.0;
  lane.regionStarts = {0.0, 50.0};
  lane.regionEnds = {20.0, 80.0};
  lane.applyFactor(1.33);
  EXPECT_NEAR(lane.value, 13.3, 1e-12);
  EXPECT_TRUE(lane.factored);
  EXPECT_EQ(lane.factor, 1.33);
  // Region bounds are positions along the lane, so a factor must not move them.
  EXPECT_EQ(lane.regionStarts, (V{0.0, 50.0}));
  EXPECT_EQ(lane.regionEnds, (V{20.0, 80.0}));
  EXPECT_EQ(lane.lane, &l);
}

}  // namespace
