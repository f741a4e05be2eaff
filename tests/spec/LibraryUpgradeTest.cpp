#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/PersistTestSupport.h"
#include "core/ProgramVersion.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ProgramGuard.h"
#include "support/SpecificationParts.h"
#include "support/VehicleDocument.h"
#include "units/UnitTestFixture.h"

// Documents written before 0.7.8 carried the specification's trucks and lanes themselves; their
// vehicles refer to those stored objects, which reading makes the library's.

namespace library_upgrade_test {

using V = std::vector<double>;

// Independent constants: internal units are feet and pounds.
constexpr double kKip = 1000.0;
constexpr double kFt = 1.0;
constexpr double kTolerance = 1e-9;

void expectValues(const V& actual, const V& expected, double scale) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i] * scale, kTolerance * std::fabs(expected[i] * scale)) << "entry " << i;
}

// A stored truck of one axle group, enough to tell the stored values from the table's.
struct StoredTruck {
  int id;
  std::string name;
  double weight;
  bool forward = true;
  bool exclusive = false;
};

struct StoredLane {
  int id;
  std::string name;
  double value;
};

std::string idText(int id) {
  std::string digits = std::to_string(id);
  return std::string(8 - digits.size(), '0') + digits;
}

std::string truckItems(const std::vector<StoredTruck>& trucks) {
  std::string text = "<LongTrucks Type='_' Size='" + std::to_string(trucks.size()) + "'>\r\n";
  for (std::size_t i = 0; i < trucks.size(); ++i) {
    const StoredTruck& t = trucks[i];
    const std::string item = "_" + std::to_string(i + 1);
    text += "<" + item + " Type='O' ID='" + idText(t.id) + "' ClassName='LongTruck'>\r\n<Name Type='S'> \"" +
            t.name +
            "\" </Name>\r\n<AxleSets Type='_' Size='1'>\r\n<_1 Type='O' ClassName='AxleSet'>\r\n"
            "<AxleWeights Type='_' Size='1'>\r\n<_1 Type='R'> " +
            std::to_string(t.weight) +
            " </_1>\r\n</AxleWeights>\r\n</_1>\r\n</AxleSets>\r\n<Forward Type='B'> " +
            (t.forward ? "true" : "false") + " </Forward>\r\n<ExclusiveSpan Type='B'> " +
            (t.exclusive ? "true" : "false") + " </ExclusiveSpan>\r\n</" + item + ">\r\n";
  }
  return text + "</LongTrucks>\r\n";
}

std::string laneItems(const std::vector<StoredLane>& lanes) {
  std::string text = "<LaneLoads Type='_' Size='" + std::to_string(lanes.size()) + "'>\r\n";
  for (std::size_t i = 0; i < lanes.size(); ++i) {
    const std::string item = "_" + std::to_string(i + 1);
    text += "<" + item + " Type='O' ID='" + idText(lanes[i].id) +
            "' ClassName='LaneLoad'>\r\n<Name Type='S'> \"" + lanes[i].name +
            "\" </Name>\r\n<LaneLoadValue Type='R'> " + std::to_string(lanes[i].value) +
            " </LaneLoadValue>\r\n</" + item + ">\r\n";
  }
  return text + "</LaneLoads>\r\n";
}

// One vehicle whose entries refer, in the old form, to stored trucks and lanes (0: none).
std::string vehicleItems(const std::vector<std::pair<int, int>>& entries) {
  std::string text =
      "<Vehicles Type='_' Size='1'>\r\n<_1 Type='O' ClassName='LiveLoadVehicle'>\r\n<Name Type='S'> "
      "\"Old\" </Name>\r\n<EnvelopeVehicles Type='_' Size='" +
      std::to_string(entries.size()) + "'>\r\n";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string item = "_" + std::to_string(i + 1);
    text += "<" + item + " Type='O' ClassName='EnvelopeVehicle'>\r\n<LongTruck Type='@'> " +
            idText(entries[i].first) + " </LongTruck>\r\n<LaneLoad Type='@'> " + idText(entries[i].second) +
            " </LaneLoad>\r\n</" + item + ">\r\n";
  }
  return text + "</EnvelopeVehicles>\r\n</_1>\r\n</Vehicles>\r\n";
}

std::string oldDocument(const char* type, const std::vector<StoredTruck>& trucks,
                        const std::vector<StoredLane>& lanes, const std::string& vehicles = "") {
  return persist_test::document(
      "<Root Type='O' ClassName='Document'>\r\n"
      "<Specification Type='O' ClassName='Specification'>\r\n<SpecType Type='S'> \"" +
      std::string(type) + "\" </SpecType>\r\n<SpecUnit Type='S'> \"US\" </SpecUnit>\r\n" +
      truckItems(trucks) + laneItems(lanes) + "</Specification>\r\n" + vehicles + "</Root>\r\n");
}

// Only the adoption, into whatever the libraries hold.
struct AdoptionOnly : PersistentObject {
  explicit AdoptionOnly(Specification& s) : spec(s) {}
  void persist(Persistence& persistence) override { spec.upgradeOldLibraries(persistence); }
  std::string getClassName() const override { return "Specification"; }
  Specification& spec;
};

int countTrucks(const Specification& spec, const std::string& name) {
  int count = 0;
  for (const LongTruck* truck : spec.getSpecTrucks()) count += truck->getName() == name ? 1 : 0;
  return count;
}

class LibraryUpgradeTest : public UserUnitsTest {
 protected:
  void SetUp() override {
    UserUnitsTest::SetUp();
    program.parts(parts);
    manager = std::make_unique<AppManager>();
    spec = manager->getSpecification();
  }
  void TearDown() override {
    manager->getProgramVersion()->setFileVersion("");
    manager.reset();
    UserUnitsTest::TearDown();
  }
  SpecificationParts parts;
  ProgramGuard program;
  void read(const char* version, const std::string& text, PersistentObject& into) {
    manager->getProgramVersion()->setFileVersion(version);
    persist_test::loadObject(text, into);
  }

  std::unique_ptr<AppManager> manager;
  Specification* spec = nullptr;
};

TEST_F(LibraryUpgradeTest, StoredTrucksAndLanesBecomeTheLibraryObjectsRefilledFromTheTable) {
  const std::string text = oldDocument(
      "LRFD",
      {{1, "HL-93 Design Truck", 1.0, false}, {2, "DV P15", 2.0, false}, {3, "DV P13 Long Deck", 13000.0}},
      {{4, "HL-93 Design Lane", 1.0}, {5, "Old Lane", 5.0}}, vehicleItems({{1, 4}, {2, 0}, {3, 5}}));
  SpecVehiclesDocument doc(*spec);
  read("0.7.7", text, doc);
  ASSERT_EQ(doc.vehicles.size(), 1u);
  const LiveLoadVehicle& vehicle = *doc.vehicles[0];
  ASSERT_EQ(vehicle.getNumEnvelopeVehicles(), 3);

  // The design truck: the stored object the vehicle refers to, with the table's axles and the
  // table's direction (the stored copy ran the other way).
  LongTruck* design = spec->findTruck("HL-93 Design Truck");
  ASSERT_NE(design, nullptr);
  EXPECT_EQ(vehicle.getLongTruck(0), design);
  EXPECT_TRUE(design->isForward());
  EXPECT_EQ(countTrucks(*spec, "HL-93 Design Truck"), 1);
  expectValues(design->getAxleWeights(0), {8.0, 32.0, 32.0}, kKip);
  EXPECT_NEAR(design->getMinSpacing(1), 14.0 * kFt, kTolerance);
  EXPECT_NEAR(design->getMaxSpacing(1), 30.0 * kFt, kTolerance);

  // "DV P15" is today's long-deck truck.
  LongTruck* longDeck = spec->findTruck("DV P15 Long Deck");
  ASSERT_NE(longDeck, nullptr);
  EXPECT_EQ(vehicle.getLongTruck(1), longDeck);
  EXPECT_TRUE(longDeck->isForward());
  EXPECT_EQ(spec->findTruck("DV P15"), nullptr);
  EXPECT_EQ(countTrucks(*spec, "DV P15 Long Deck"), 1);
  expectValues(longDeck->getAxleWeights(1), {26.0, 54.0, 54.0, 54.0}, kKip);
  expectValues(longDeck->getAxleWeights(2), {54.0, 54.0, 54.0, 54.0}, kKip);
  EXPECT_NEAR(longDeck->getMinSpacing(1), 18.0 * kFt, kTolerance);
  EXPECT_NEAR(longDeck->getMaxSpacing(1), 60.0 * kFt, kTolerance);

  // A truck no row names survives the rebuild with what was stored.
  LongTruck* old = spec->findTruck("DV P13 Long Deck");
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(vehicle.getLongTruck(2), old);
  expectValues(old->getAxleWeights(0), {13000.0}, 1.0);
  EXPECT_TRUE(spec->isSpecTruck(old));

  LaneLoad* lane = spec->findLane("HL-93 Design Lane");
  ASSERT_NE(lane, nullptr);
  EXPECT_EQ(vehicle.getLaneLoad(0), lane);
  EXPECT_NEAR(lane->getLaneLoadValue(), 0.64 * kKip / kFt, kTolerance);
  LaneLoad* oldLane = spec->findLane("Old Lane");
  ASSERT_NE(oldLane, nullptr);
  EXPECT_EQ(vehicle.getLaneLoad(2), oldLane);
  EXPECT_DOUBLE_EQ(oldLane->getLaneLoadValue(), 5.0);

  // Every other row of the table is there once, besides the one adopted truck no row names.
  const Specification fresh;
  EXPECT_EQ(spec->getSpecTrucks().size(), fresh.getSpecTrucks().size() + 1);
  EXPECT_EQ(spec->getSpecLanes().size(), fresh.getSpecLanes().size() + 1);
}

// A library truck's save names it only, and the save's reader takes the table's truck: whatever
// flags the stored copy had, the first read gives the table's, as the read of its save does. A
// stored truck no row names is saved whole and keeps its own.
TEST_F(LibraryUpgradeTest, StoredLibraryTrucksTakeTheTablesFlags) {
  for (const int type : {Specification::kLRFD, Specification::kLFD}) {
    const char* const code = type == Specification::kLRFD ? "LRFD" : "LFD";
    SCOPED_TRACE(code);
    Specification table;
    table.markChangePending(type != table.getSpecType());
    table.applyChange(type, Specification::kUS);
    std::vector<StoredTruck> stored;
    int id = 0;
    for (const LongTruck* truck : table.getSpecTrucks())
      stored.push_back({++id, truck->getName(), 1.0, !truck->isForward(), !truck->isExclusiveSpan()});
    stored.push_back({++id, "Mine", 1.0, false, true});
    SpecVehiclesDocument doc(*spec);
    read("0.7.7", oldDocument(code, stored, {}), doc);
    ASSERT_EQ(spec->getSpecType(), type);
    for (const LongTruck* row : table.getSpecTrucks()) {
      SCOPED_TRACE(row->getName());
      const LongTruck* truck = spec->findTruck(row->getName());
      ASSERT_NE(truck, nullptr);
      EXPECT_EQ(truck->isForward(), row->isForward());
      EXPECT_EQ(truck->isExclusiveSpan(), row->isExclusiveSpan());
      EXPECT_EQ(truck->getAxleWeights(0), row->getAxleWeights(0));
      EXPECT_EQ(truck->getAxlePositions(0), row->getAxlePositions(0));
    }
    const LongTruck* mine = spec->findTruck("Mine");
    ASSERT_NE(mine, nullptr);
    EXPECT_FALSE(mine->isForward());
    EXPECT_TRUE(mine->isExclusiveSpan());
  }
}

TEST_F(LibraryUpgradeTest, AnLFDDocumentKeepsItsPermitTruckName) {
  SpecVehiclesDocument doc(*spec);
  read("0.7.7", oldDocument("LFD", {{1, "DV P15", 2.0}, {2, "DV P9 Long Deck", 9000.0}}, {}), doc);
  EXPECT_EQ(spec->getSpecType(), Specification::kLFD);
  LongTruck* permit = spec->findTruck("DV P15");
  ASSERT_NE(permit, nullptr);
  expectValues(permit->getAxleWeights(0), {2.0}, 1.0);
  EXPECT_EQ(spec->findTruck("DV P15 Long Deck"), nullptr);
  ASSERT_NE(spec->findTruck("DV P9 Long Deck"), nullptr);
  // The LFD table's own trucks are all there.
  ASSERT_NE(spec->findTruck("HS 20-44"), nullptr);
  ASSERT_NE(spec->findLane("HS 20-44 Lane"), nullptr);
}

TEST_F(LibraryUpgradeTest, DocumentsFrom078OnNeverReadTheStoredLists) {
  for (const char* version : {"0.7.8", "1.3.0"}) {
    SCOPED_TRACE(version);
    SpecVehiclesDocument doc(*spec);
    read(version,
         oldDocument("LRFD", {{1, "HL-93 Design Truck", 1.0, false}, {2, "Mine", 2.0}}, {{3, "L", 1.0}}),
         doc);
    EXPECT_EQ(spec->findTruck("Mine"), nullptr);
    EXPECT_EQ(spec->findLane("L"), nullptr);
    ASSERT_NE(spec->findTruck("HL-93 Design Truck"), nullptr);
    EXPECT_TRUE(spec->findTruck("HL-93 Design Truck")->isForward());
  }
}

// Adopting into a library that already holds objects: an object of a stored name is replaced
// in its place, the others are appended in their stored order.
TEST_F(LibraryUpgradeTest, AdoptionReplacesInPlaceAndAppendsTheRest) {
  // The replaced truck is deleted: only the names of the former objects may be read afterwards.
  const std::vector<LongTruck*> before = spec->getSpecTrucks();
  std::vector<std::string> namesBefore;
  for (const LongTruck* truck : before) namesBefore.push_back(truck->getName());
  const int tandemIndex = 1;
  ASSERT_EQ(namesBefore[tandemIndex], "HL-93 Design Tandem");
  AdoptionOnly adoption(*spec);
  read("0.7.7",
       persist_test::document(
           "<Root Type='O' ClassName='Specification'>\r\n" +
           truckItems({{1, "Mine", 1.0}, {2, "HL-93 Design Tandem", 2.0, false}, {3, "Also", 3.0}}) +
           laneItems({{4, "HL-93 Design Lane", 4.0}}) + "</Root>\r\n"),
       adoption);
  const std::vector<LongTruck*> after = spec->getSpecTrucks();
  ASSERT_EQ(after.size(), before.size() + 2);
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(after[i]->getName(), namesBefore[i]);
    if (static_cast<int>(i) != tandemIndex) {
      EXPECT_EQ(after[i], before[i]);
    }
  }
  EXPECT_FALSE(after[tandemIndex]->isForward());
  expectValues(after[tandemIndex]->getAxleWeights(0), {2.0}, 1.0);
  EXPECT_EQ(after[before.size()]->getName(), "Mine");
  EXPECT_EQ(after[before.size() + 1]->getName(), "Also");
  EXPECT_DOUBLE_EQ(spec->findLane("HL-93 Design Lane")->getLaneLoadValue(), 4.0);
  EXPECT_EQ(countTrucks(*spec, "HL-93 Design Tandem"), 1);
}

}  // namespace library_upgrade_test
