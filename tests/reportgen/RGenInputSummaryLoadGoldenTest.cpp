/*
 * Fills a two-span bridge with loads, generates the input summary chapter and compares its load
 * sections with one golden for SI and LRFD and one for US units and LFD. fillLoads sends
 * everything through the fixture's load manager, and loadSections cuts the dump from the dead load
 * to the end of the chapter. The US test switches units and resets the document before filling it,
 * so its model starts from the US defaults.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "loads/UserLoadSet.h"
#include "model/BridgeBuilder.h"
#include "reportgen/InputSummaryFixture.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/GoldenFile.h"
#include "support/ReportDump.h"

namespace {

// Every kind of load of a two-span bridge on one bent: placed dead and added dead loads, the
// wearing surface, temperature, creep, user factors of the dynamic load allowance, lane counts,
// a user truck of two axle sets, a user lane, two user vehicles and a user load set of every load
// type. The goldens hold the load sections only, from the blank lines before the dead load.
class RGenInputSummaryLoadGoldenTest : public InputSummaryTest {
 protected:
  // Makes a load in global axes from 5 m to 25 m. Point loads pass 0 as their end magnitude, and a
  // caller that needs other axes or distances changes the result afterwards.
  static BasicLoad load(const std::string& name, int type, int vector, double begin, double end,
                        int direction) {
    BasicLoad made;
    made.setName(name);
    made.setLoadType(type);
    made.setLoadVector(vector);
    made.setLoadSystem(BasicLoad::GLOBAL);
    made.setLoadDirection(direction);
    made.setMagnitude(BasicLoad::BEGIN, begin);
    made.setMagnitude(BasicLoad::END, end);
    made.setDistance(BasicLoad::BEGIN, internal(5.0, "m"));
    made.setDistance(BasicLoad::END, internal(25.0, "m"));
    return made;
  }

  void fillLoads() {
    defaultSettings();
    std::vector<Span*> spans = addSpans(2);
    addBent(spans[0], spans[1], true);
    Bent* bent = input().getBent(0);

    // A copy of the current set is edited and handed back; until setDeadLoadSet is called the
    // manager still has the old one. The added dead load below works the same way.
    DeadLoadSet dead = *loads().getDeadLoadSet();
    dead.setIncludeSelfWeight(true);
    BasicLoad initial = load("Deck forms", BasicLoad::DISTRIBUTED, BasicLoad::FORCE, internal(-4.5, "kN/m"),
                             internal(-4.5, "kN/m"), BasicLoad::Y);
    // Marks this load as part of the initial dead load; the diaphragm load goes without the code,
    // so both states appear in the table.
    initial.setSpecialCode("initialDL");
    dead.insertPlacedBasicLoad({spans[0], spans[1]}, initial, -1);
    dead.insertPlacedBasicLoad(
        {spans[1]},
        load("Diaphragm", BasicLoad::POINT, BasicLoad::FORCE, internal(-80.0, "kN"), 0.0, BasicLoad::Y), -1);
    loads().setDeadLoadSet(dead);
    AddedDeadLoad added = *loads().getAddedDeadLoad();
    added.setIncludeWearing(true);
    added.setWearingLoad(internal(1.68, "kpa"));
    added.setWearingWidth(internal(11.5, "m"));
    added.insertPlacedBasicLoad({spans[0], spans[1]},
                                load("Barriers", BasicLoad::DISTRIBUTED, BasicLoad::FORCE,
                                     internal(-9.0, "kN/m"), internal(-9.0, "kN/m"), BasicLoad::Y),
                                -1);
    loads().setAddedDeadLoad(added);
    // Type 0 is the dead load and type 1 the added dead load.
    loads().setLoadTypeActive(0, true);
    loads().setLoadTypeActive(1, true);
    loads().setTemperatureActive(true);
    // The first value is the rise above the medium temperature in the second, the third is the
    // fall below it: 60 + 35 = 95 and 60 - 35 = 25 degrees Fahrenheit. They are given without a
    // unit conversion.
    loads().setTemperatureLoad(35.0);
    loads().setTemperatureLoad1(60.0);
    loads().setTemperatureLoad2(-35.0);
    loads().setCreepActive(true);
    loads().setCreepLoad(-0.0004);
    // The three factors are printed for the mode 'U', in the order design, permit, fatigue.
    loads().setImpactApplication('U');
    loads().setImpactFactors(1.33, 1.2, 1.15);
    loads().setSingleLane(0);

    LaneDistrib design;
    design.vehicleCategories = {"DESIGN"};
    design.forceApplications = {"M+", "M-"};
    // An entry without a bridge object stands for the beginning of the bridge. The next one
    // changes the count from 2 to 3 lanes at 10 m into the second span.
    LaneLayInfo begin;
    begin.numLanes = 2.0;
    LaneLayInfo second;
    second.bridgeObject = spans[1];
    second.distance = internal(10.0, "m");
    second.numLanes = 3.0;
    design.entries = {begin, second};
    // Has neither vehicle categories nor force effects, which the report takes as applying to all
    // of them.
    LaneDistrib atBent;
    LaneLayInfo bentEntry;
    bentEntry.bridgeObject = bent;
    bentEntry.numLanes = 2.5;
    atBent.entries = {begin, bentEntry};
    loads().getLaneLayout()->setDistributions("super", {design});
    loads().getLaneLayout()->setDistributions("sub", {atBent});

    LongTruck truck;
    truck.setName("Heavy haul");
    // An axle set takes one spacing fewer than it has weights. The last two arguments are the
    // smallest and largest gap between sets: zero for the first set, 6 m to 12 m for the second.
    truck.addAxleSet({internal(60.0, "kN"), internal(120.0, "kN")}, {internal(3.6, "m")}, 0.0, 0.0);
    truck.addAxleSet({internal(100.0, "kN"), internal(100.0, "kN"), internal(100.0, "kN")},
                     {internal(1.5, "m"), internal(1.5, "m")}, internal(6.0, "m"), internal(12.0, "m"));
    loads().setUserTrucks({&truck}, {-1});
    LaneLoad lane;
    lane.setName("Site lane");
    lane.setLaneLoadValue(internal(12.0, "kN/m"));
    loads().setUserLanes({&lane}, {-1});
    // The vehicles must refer to the manager's own truck and lane, since the locals above end with
    // this function and the chapter is generated later.
    LongTruck* ownTruck = loads().getUserTrucks().at(0);
    LaneLoad* ownLane = loads().getUserLanes().at(0);
    // Comes from the specification in force, so the two tests may show different library trucks.
    LongTruck* libraryTruck = manager().getSpecification()->getSpecTrucks().at(0);

    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    // The present vehicles and their flags are read first and handed back together with the two
    // new ones, so that those already there stay. The two lists run in parallel, one flag per
    // vehicle: 1 for active, 0 for not active.
    loads().getVehicles(vehicles, flags);
    LiveLoadVehicle haul;
    haul.setName("Heavy haul permit");
    haul.setVehicleCategory("PERMIT");
    haul.addEnvelopeVehicle(ownTruck, true, nullptr, false, true, false, false, false, false);
    haul.addEnvelopeVehicle(ownTruck, true, ownLane, false, false, false, true, false, true);
    LiveLoadVehicle mixed;
    mixed.setName("Library truck on the site lane");
    mixed.setVehicleCategory("DESIGN");
    mixed.addEnvelopeVehicle(libraryTruck, true, ownLane, true, false, true, false, true, false);
    vehicles.push_back(&haul);
    vehicles.push_back(&mixed);
    flags.push_back(1);
    flags.push_back(0);
    loads().setVehicles(vehicles, flags);

    // The loads run through the vectors FORCE, MOMENT, DISPLACEMENT and ROTATION, each with a
    // magnitude in its own unit: kN, kN·m, mm and degrees. The displacement and the rotation are
    // placed on the bent, the others on spans.
    UserLoadSet jacking;
    jacking.setName("Construction stage loads");
    jacking.insertPlacedBasicLoad(
        {spans[0]},
        load("Crane", BasicLoad::POINT, BasicLoad::FORCE, internal(-150.0, "kN"), 0.0, BasicLoad::Y), -1);
    jacking.insertPlacedBasicLoad(
        {spans[0]},
        load("Torque", BasicLoad::POINT, BasicLoad::MOMENT, internal(40.0, "kN·m"), 0.0, BasicLoad::X), -1);
    jacking.insertPlacedBasicLoad({bent},
                                  load("Settlement", BasicLoad::POINT, BasicLoad::DISPLACEMENT,
                                       internal(-25.0, "mm"), 0.0, BasicLoad::Y),
                                  -1);
    jacking.insertPlacedBasicLoad(
        {bent},
        load("Footing tilt", BasicLoad::POINT, BasicLoad::ROTATION, internal(0.1, "deg"), 0.0, BasicLoad::Z),
        -1);
    BasicLoad wind = load("Wind on girder", BasicLoad::DISTRIBUTED, BasicLoad::FORCE, internal(2.0, "kN/m"),
                          internal(3.0, "kN/m"), BasicLoad::Z);
    // Overrides what load() has set: local axes, and distances from 0 to 1 as ratios of the member
    // length instead of 5 m and 25 m. The magnitude grows from 2 to 3 kN/m along the load.
    wind.setLoadSystem(BasicLoad::LOCAL);
    wind.setDistIsRatio(true);
    wind.setDistance(BasicLoad::BEGIN, 0.0);
    wind.setDistance(BasicLoad::END, 1.0);
    jacking.insertPlacedBasicLoad({spans[0], spans[1]}, wind, -1);
    jacking.insertPlacedBasicLoad({spans[1]},
                                  load("Twist", BasicLoad::DISTRIBUTED, BasicLoad::MOMENT,
                                       internal(5.0, "kN·m/m"), internal(5.0, "kN·m/m"), BasicLoad::X),
                                  -1);
    loads().setUserLoadSets({&jacking});
  }

  static std::string loadSections(const ReportChapter& chapter) {
    const std::vector<ReportElement*> children = chapter.getChildren();
    // The size of the list also stands for "not found": it ends the loop at the first match, and
    // without a match it makes the result an empty string.
    std::size_t first = children.size();
    for (std::size_t i = 0; i < children.size() && first == children.size(); ++i) {
      const auto* table = dynamic_cast<const ReportTable*>(children[i]);
      // The dead load heading is the title of a table and not a text of its own, so the search has
      // to look inside the tables. The comparison is for the whole title, so "Added Dead Load"
      // does not match.
      const auto* title = table != nullptr ? dynamic_cast<const ReportText*>(table->getTitle()) : nullptr;
      // Steps back to the blank lines ahead of the table.
      if (title != nullptr && title->getText() == "Dead Load") first = i - 1;
    }
    std::string out;
    for (std::size_t i = first; i < children.size(); ++i) out += test_support::reportDump(*children[i]);
    return out;
  }
};

TEST_F(RGenInputSummaryLoadGoldenTest, SiLrfdDocument) {
  fillLoads();
  const std::unique_ptr<ReportChapter> chapter = generate();
  EXPECT_TRUE(
      test_support::matchesGoldenFile("input-summary-loads-si-lrfd-dump.txt", loadSections(*chapter)));
}

TEST_F(RGenInputSummaryLoadGoldenTest, UsLfdDocument) {
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  // The reset must come before fillLoads, because it starts a new document, and after use, so that
  // the new document takes the US defaults.
  manager().reset();
  fillLoads();
  const std::unique_ptr<ReportChapter> chapter = generate();
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-loads-us-lfd-dump.txt", loadSections(*chapter)));
}

}  // namespace
