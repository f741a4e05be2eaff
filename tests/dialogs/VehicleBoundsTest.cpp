// The truck and lane dialogs refuse at OK, by keys and clicks, what the analysis refuses of a user
// vehicle: a weight or lane load past a billion kips, a spacing past a million feet. Each typed
// value is also put into a truck or lane and given to the analysis's own check, which must agree
// with the dialog. A truck or lane read with such a value is refused when OK would write it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "dialogs/DlgLoadLane.h"
#include "dialogs/DlgLoadTruck.h"
#include "loads/UserVehicleChecks.h"
#include "spec/LaneLoad.h"
#include "spec/LongTruck.h"

namespace vehicle_bounds_test {

using namespace dialogs_test;

// Internal units: pounds, feet, pounds per foot.
constexpr double kKip = 1000.0;

using input_events::typeInto;

// "Three": 8, 32 and 32 kip at 14 ft.
LongTruck threeAxles(const std::string& name = "Three", double secondWeight = 32.0 * kKip) {
  LongTruck truck;
  truck.setName(name);
  truck.addAxleSet({8.0 * kKip, secondWeight, 32.0 * kKip}, {14.0, 14.0}, 0.0, 0.0);
  return truck;
}

class VehicleBoundsTest : public DialogsTest {
 protected:
  void setUserTrucks(std::vector<LongTruck> trucks) {
    std::vector<LongTruck*> pointers;
    for (LongTruck& truck : trucks) pointers.push_back(&truck);
    loads().setUserTrucks(pointers, std::vector<int>(pointers.size(), -1));
    document->SetModifiedFlag(false);
  }
  void setUserLanes(std::vector<LaneLoad> lanes) {
    std::vector<LaneLoad*> pointers;
    for (LaneLoad& lane : lanes) pointers.push_back(&lane);
    loads().setUserLanes(pointers, std::vector<int>(pointers.size(), -1));
    document->SetModifiedFlag(false);
  }
};

// Typed into the first axle of "Three" (with "varies to" ticked for the maximum): what the dialog
// says at OK, and whether the analysis refuses the same truck.
TEST_F(VehicleBoundsTest, TheTruckDialogRefusesWhatTheAnalysisRefusesNamingTheField) {
  const struct {
    const char* field;
    const char* typed;
    // The truck the analysis would get.
    double weight, spacing, maxSpacing;
    const char* refusal;  // empty: accepted
  } cases[] = {
      {"weight", "1000000001", 1.000000001e12, 14.0, 0.0,
       "Axle weight must be at most 1000000000.000 kip; it is 1000000001.000 kip."},
      // Past the bound by less than the field's last decimal: told apart by more decimals.
      {"weight", "1000000000.004", 1.000000000004e12, 14.0, 0.0,
       "Axle weight must be at most 1000000000.000 kip; it is 1000000000.004 kip."},
      // The bound typed is the bound, whatever the conversion from kips adds to it.
      {"weight", "1000000000", 1.0e12, 14.0, 0.0, ""},
      {"spacing", "1000000.5", 8.0 * kKip, 1000000.5, 0.0,
       "Axle spacing must be at most 1000000.00 ft; it is 1000000.50 ft."},
      {"spacing", "1000000", 8.0 * kKip, 1.0e6, 0.0, ""},
      {"maximum", "2000000", 8.0 * kKip, 14.0, 2.0e6,
       "Max spacing must be at most 1000000.00 ft; it is 2000000.00 ft."},
      {"maximum", "1000000", 8.0 * kKip, 14.0, 1.0e6, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    setUserTrucks({threeAxles()});
    box.texts.clear();
    const std::string field = c.field;
    const int result = runToOk<DlgLoadTruck>(DlgLoadTruck::kTemplateId, [&](Dialog& window) {
      input_events::clickOn(*window.GetDlgItem(DlgLoadTruck::IDC_USER));
      if (field == "maximum") {
        input_events::clickOn(*window.GetDlgItem(DlgLoadTruck::IDC_VARIES));
        ASSERT_TRUE(window.isChecked(DlgLoadTruck::IDC_VARIES));
      }
      const int id = field == "weight"    ? DlgLoadTruck::IDC_WEIGHT
                     : field == "spacing" ? DlgLoadTruck::IDC_SPACING
                                          : DlgLoadTruck::IDC_MAX_SPACING;
      typeInto(*window.GetDlgItem(id), c.typed);
    });
    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    // The analysis's own check of the truck the dialog was given.
    LongTruck truck;
    truck.setName("Three");
    if (field == "maximum") {
      truck.addAxleSet({c.weight}, {}, 0.0, 0.0);
      truck.addAxleSet({32.0 * kKip, 32.0 * kKip}, {14.0}, c.spacing, c.maxSpacing);
    } else {
      truck.addAxleSet({c.weight, 32.0 * kKip, 32.0 * kKip}, {c.spacing, 14.0}, 0.0, 0.0);
    }
    EXPECT_EQ(user_vehicle_checks::vehicleProblem({&truck}, {}).empty(), !refused);
    // What the dialog let through is what the document holds.
    const LongTruck& stored = *loads().getUserTrucks().front();
    if (field == "weight") {
      EXPECT_EQ(stored.getAxleWeights(0).front(), refused ? 8.0 * kKip : c.weight);
    }
  }
}

TEST_F(VehicleBoundsTest, TheLaneDialogRefusesWhatTheAnalysisRefusesNamingTheField) {
  const struct {
    const char* typed;
    double load;
    const char* refusal;
  } cases[] = {
      {"1000000001", 1.000000001e12, "Lane load must be at most 1000000000.000 kip/ft; it is 1000000001.000 kip/ft."},
      {"1000000000", 1.0e12, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    LaneLoad lane;
    lane.setName("Crowd");
    lane.setLaneLoadValue(0.64 * kKip);
    setUserLanes({lane});
    box.texts.clear();
    const int result = runToOk<DlgLoadLane>(DlgLoadLane::kTemplateId, [&](Dialog& window) {
      input_events::clickOn(*window.GetDlgItem(DlgLoadLane::kUserId));
      ASSERT_EQ(window.controlText(DlgLoadLane::kNameId), "Crowd");
      typeInto(*window.GetDlgItem(DlgLoadLane::kLoadId), c.typed);
    });
    const bool refused = *c.refusal != '\0';
    EXPECT_EQ(result, refused ? IDCANCEL : IDOK);
    EXPECT_EQ(box.texts, refused ? std::vector<std::string>{c.refusal} : std::vector<std::string>{});
    lane.setLaneLoadValue(c.load);
    EXPECT_EQ(user_vehicle_checks::vehicleProblem({}, {&lane}).empty(), !refused);
    EXPECT_EQ(loads().getUserLanes().front()->getLaneLoadValue(), refused ? 0.64 * kKip : c.load);
  }
}

// A document read with a truck or lane out of bounds: OK untouched writes nothing and passes; an
// edit of another one would write it, and is refused naming it, as the analysis would.
TEST_F(VehicleBoundsTest, AVehicleReadOutOfBoundsIsRefusedWhenOkWouldWriteIt) {
  setUserTrucks({threeAxles("Light"), threeAxles("Heavy", 2.0e12)});
  const std::string heavy = user_vehicle_checks::vehicleProblem(loads().getUserTrucks(), {});
  ASSERT_FALSE(heavy.empty());
  EXPECT_NE(heavy.find("axle 2"), std::string::npos) << heavy;
  EXPECT_NE(heavy.find("\"Heavy\""), std::string::npos) << heavy;
  EXPECT_EQ(runToOk<DlgLoadTruck>(DlgLoadTruck::kTemplateId, [](Dialog&) {}), IDOK);
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(runToOk<DlgLoadTruck>(DlgLoadTruck::kTemplateId,
                                  [](Dialog& window) {
                                    input_events::clickOn(*window.GetDlgItem(DlgLoadTruck::IDC_USER));
                                    ASSERT_EQ(window.controlText(DlgLoadTruck::IDC_NAME), "Light");
                                    typeInto(*window.GetDlgItem(DlgLoadTruck::IDC_NAME), "Lighter");
                                  }),
            IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{heavy});
  EXPECT_EQ(loads().getUserTrucks().front()->getName(), "Light");
  EXPECT_FALSE(document->IsModified());

  box.texts.clear();
  LaneLoad crowd, flood;
  crowd.setName("Crowd");
  crowd.setLaneLoadValue(0.64 * kKip);
  flood.setName("Flood");
  flood.setLaneLoadValue(-640.0);
  setUserLanes({crowd, flood});
  const std::string negative = user_vehicle_checks::vehicleProblem({}, loads().getUserLanes());
  ASSERT_FALSE(negative.empty());
  EXPECT_NE(negative.find("\"Flood\""), std::string::npos) << negative;
  EXPECT_EQ(runToOk<DlgLoadLane>(DlgLoadLane::kTemplateId, [](Dialog&) {}), IDOK);
  EXPECT_EQ(runToOk<DlgLoadLane>(DlgLoadLane::kTemplateId,
                                 [](Dialog& window) {
                                   input_events::clickOn(*window.GetDlgItem(DlgLoadLane::kUserId));
                                   typeInto(*window.GetDlgItem(DlgLoadLane::kLoadId), "0.7");
                                 }),
            IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{negative});
  EXPECT_EQ(loads().getUserLanes().front()->getLaneLoadValue(), 0.64 * kKip);
}

}  // namespace vehicle_bounds_test
