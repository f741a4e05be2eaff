// The user's trucks and lanes as a document may hold them: what the editors refuse (a negative
// weight, spacing or lane load) and what no vehicle can mean (1e308 lb, which went through the
// envelopes as infinities and printed 309-digit spacings) are refused before the analysis, naming
// the vehicle and the field; the heaviest and longest real vehicles pass.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActiveLoadFixture.h"
#include "loads/LoadManager.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

namespace {

// Internal units are pounds and feet.
constexpr double kKip = 1000.0;

class UserVehicleCheckTest : public ActiveLoadTest {
 protected:
  // 8 / 32 / 32 kip at 14 ft, with the rear spacing varying from 14 to 30 ft when asked.
  static LongTruck truck(double front, double spacing, double rear, double least = 14.0, double most = 30.0) {
    LongTruck made;
    made.setName("Dump");
    made.addAxleSet({front * kKip, 32.0 * kKip}, {spacing}, 0.0, 0.0);
    made.addAxleSet({rear * kKip}, {}, least, most);
    return made;
  }
  void use(LongTruck made, double laneLoad = 640.0) {
    LaneLoad lane;
    lane.setName("Lane 640");
    lane.setLaneLoadValue(laneLoad);
    loads().setUserTrucks({&made}, {-1});
    loads().setUserLanes({&lane}, {-1});
  }
};

TEST_F(UserVehicleCheckTest, ValuesTheEditorsRefuseOrNoVehicleCanMeanAreRefusedNamingVehicleAndField) {
  const struct {
    const char* name;
    LongTruck truck;
    double laneLoad;
    std::string message;
  } cases[] = {
      {"axle of 1e308 lb", truck(1e308 / kKip, 14.0, 32.0), 640.0,
       "The weight of axle 1 (AxleWeights) of axle group 1 of the user truck \"Dump\" must be between 0.0 kip and "
       "1e+09 kip; it is 1e+305 kip."},
      {"negative axle", truck(-8.0, 14.0, 32.0), 640.0,
       "The weight of axle 1 (AxleWeights) of axle group 1 of the user truck \"Dump\" must not be negative; it is "
       "-8.0 kip."},
      {"spacing of 1e308 ft", truck(8.0, 1e308, 32.0), 640.0,
       "The spacing after axle 1 (AxleSpacings) of axle group 1 of the user truck \"Dump\" must be between 0.00 ft "
       "and 1000000.00 ft; it is 1e+308 ft."},
      {"negative spacing", truck(8.0, -14.0, 32.0), 640.0,
       "The spacing after axle 1 (AxleSpacings) of axle group 1 of the user truck \"Dump\" must not be negative; it "
       "is -14.00 ft."},
      {"negative variable spacing", truck(8.0, 14.0, 32.0, -1.0), 640.0,
       "The least variable spacing (MinSpacings) between axle groups 1 and 2 of the user truck \"Dump\" must not be "
       "negative; it is -1.00 ft."},
      {"variable spacing of 1e308 ft", truck(8.0, 14.0, 32.0, 14.0, 1e308), 640.0,
       "The largest variable spacing (MaxSpacings) between axle groups 1 and 2 of the user truck \"Dump\" must be "
       "between 0.00 ft and 1000000.00 ft; it is 1e+308 ft."},
      {"largest spacing under the least", truck(8.0, 14.0, 32.0, 30.0, 14.0), 640.0,
       "The largest variable spacing (MaxSpacings) between axle groups 1 and 2 of the user truck \"Dump\" must not "
       "be less than the least (30.00 ft); it is 14.00 ft."},
      {"negative lane", truck(8.0, 14.0, 32.0), -640.0,
       "The load (LaneLoadValue) of the user lane \"Lane 640\" must not be negative; it is -0.64 kip/ft."},
      // Below the least normal number: the stored values, whatever the unit.
      {"spacing of 1e-320 ft", truck(8.0, 1e-320, 32.0), 640.0,
       "The spacing after axle 1 (AxleSpacings) of axle group 1 of the user truck \"Dump\" must be 0 or at "
       "least 2.2250738585072e-308 in size; it is 9.99988867182683e-321."},
      {"lane of 5e-324", truck(8.0, 14.0, 32.0), 5e-324,
       "The load (LaneLoadValue) of the user lane \"Lane 640\" must be 0 or at least 2.2250738585072e-308 in "
       "size; it is 4.94065645841247e-324."},
      {"lane of 1e308", truck(8.0, 14.0, 32.0), 1e308,
       "The load (LaneLoadValue) of the user lane \"Lane 640\" must be between 0.00 kip/ft and 1e+09 kip/ft; it is "
       "1e+305 kip/ft."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.truck, c.laneLoad);
    EXPECT_EQ(loads().findValueProblem(), c.message);
  }
}

TEST_F(UserVehicleCheckTest, RealVehiclesAtTheirExtremesPass) {
  // A 1,000 kip crawler axle, a spacing without upper bound, nothing at all on a lane.
  use(truck(1000.0, 0.0, 32.0, 14.0, LongTruck::kUnboundedSpacing), 0.0);
  EXPECT_EQ(loads().findValueProblem(), "");
  use(truck(8.0, 14.0, 32.0, 14.0, 14.0), 1e9 * kKip);
  EXPECT_EQ(loads().findValueProblem(), "");
}

}  // namespace
