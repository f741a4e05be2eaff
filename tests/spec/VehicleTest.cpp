/*
 * Tests live load vehicles: the limits and index checks of their envelope entries, the default
 * vehicles a design specification supplies, and saving and loading under several file versions.
 * The fixture builds a fresh manager for each test and borrows its specification, whose library
 * trucks and lanes the entries point to. A round trip fills a LoadDocument, saves it to text and
 * reads the text into a second LoadDocument under a chosen version. That version is state of the
 * manager and outlasts the read, so a test that saves again sets it back first. Library loads are
 * stored by name and user loads by reference, so the tests compare pointers as well as names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "core/PersistTestSupport.h"
#include "core/ProgramVersion.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "support/ProgramGuard.h"
#include "support/SpecificationParts.h"
#include "units/UnitTestFixture.h"

namespace {

using V = std::vector<double>;

// What the load manager stores: user trucks and lanes in full, then the vehicles that use them.
struct LoadDocument : PersistentObject {
  void persist(Persistence& persistence) override {
    // The factories are locals handed over by address, so they serve only the transfers of this
    // one call.
    LongTruckFactory truckFactory;
    LaneLoadFactory laneFactory;
    VehicleFactory vehicleFactory;
    persistence.transferOwnedList("UserTrucks", trucks, &truckFactory);
    persistence.transferOwnedList("UserLanes", lanes, &laneFactory);
    persistence.transferOwnedList("Vehicles", vehicles, &vehicleFactory);
  }
  // The vehicles hold plain pointers into the two lists above them. Members are destroyed in
  // reverse order, so the vehicles go before the trucks and lanes they point to; keep this order
  // of declaration.
  std::vector<std::unique_ptr<LongTruck>> trucks;
  std::vector<std::unique_ptr<LaneLoad>> lanes;
  std::vector<std::unique_ptr<LiveLoadVehicle>> vehicles;
};

// Keeps the text of each message in order of arrival, so that a test can tell whether a read
// reported something as a message rather than by an exception.
struct RecordingPump : MessagePump {
  void addMessage(UserMessage message) override { texts.push_back(message.text); }
  std::vector<std::string> texts;
};

class VehicleTest : public UserUnitsTest {
 protected:
  void SetUp() override {
    UserUnitsTest::SetUp();
    // The parts are registered with the program before the manager is constructed, so they are in
    // place while it sets itself up.
    program.parts(parts);
    manager = std::make_unique<AppManager>();
    // Borrowed from the manager and valid only until TearDown resets it. A change of specification
    // works on this same object, so the pointer stays usable afterwards, while library trucks and
    // lanes are looked up anew.
    spec = manager->getSpecification();
  }
  void TearDown() override {
    // The manager goes before the base fixture is torn down, the reverse of the order in SetUp.
    manager.reset();
    UserUnitsTest::TearDown();
  }
  // Reads the document as if a program of the given version had written it: the version is set
  // first because the reader chooses its rules by it. It is not set back here, even when the load
  // throws.
  void readAs(const char* version, const std::string& document, LoadDocument& into) {
    manager->getProgramVersion()->setFileVersion(version);
    persist_test::loadObject(document, into, "Loads");
  }
  // Carries out a whole change of specification in the three steps it takes. The pending mark is
  // true only when the type really differs from the current one, so it has to be worked out before
  // applyChange replaces that type.
  static void change(Specification& s, int type, int units) {
    s.markChangePending(type != s.getSpecType());
    s.applyChange(type, units);
    s.resetChange();
  }

  // Declared before the guard that is given a reference to them, so they outlive it.
  SpecificationParts parts;
  ProgramGuard program;
  std::unique_ptr<AppManager> manager;
  Specification* spec = nullptr;
};

TEST_F(VehicleTest, NewVehicleAndDefaultEntry) {
  LiveLoadVehicle vehicle;
  EXPECT_EQ(vehicle.getVehicleCategory(), "DESIGN");
  EXPECT_EQ(vehicle.getNumEnvelopeVehicles(), 0);
  const EnvelopeVehicle entry;
  EXPECT_TRUE(entry.getImpactOnTruck());
  EXPECT_TRUE(entry.getImpactOnLane());
  EXPECT_TRUE(entry.getNeglectAxles());
  EXPECT_EQ(entry.getLongTruck(), nullptr);
  EXPECT_EQ(entry.getLaneLoad(), nullptr);
  EXPECT_FALSE(entry.getLimitedApplication());
  // The factory returns a raw pointer that the caller owns. The name asked for does not matter: it
  // makes a LiveLoadVehicle even for an unknown one.
  std::unique_ptr<PersistentObject> made(VehicleFactory().create("Whatever"));
  EXPECT_EQ(made->getClassName(), "LiveLoadVehicle");
}

TEST_F(VehicleTest, LimitsFollowTheFourFlagsAndIndexesStayInside) {
  LiveLoadVehicle vehicle;
  LongTruck truck;
  // The last four flags say which results the entry is limited to. Here the seventh and ninth
  // arguments are true and the eighth is false, which gives negative moment and interior reaction
  // but not shear. One such flag is enough to make the entry a limited one.
  vehicle.addEnvelopeVehicle(&truck, true, nullptr, true, true, false, true, false, true);
  EXPECT_TRUE(vehicle.getLimitedApplication(0));
  EXPECT_TRUE(vehicle.getApplyToNegMom(0));
  EXPECT_TRUE(vehicle.getApplyToIntReac(0));
  EXPECT_FALSE(vehicle.getApplyToShear(0));
  // With the four flags false the entry is no longer limited: the limited state follows the flags
  // and is not a setting of its own.
  vehicle.setEnvelopeVehicle(0, &truck, false, nullptr, true, false, false, false, false, false);
  EXPECT_FALSE(vehicle.getLimitedApplication(0));
  EXPECT_FALSE(vehicle.getImpactOnTruck(0));
  // Outside the list: nothing read, nothing changed.
  EXPECT_EQ(vehicle.getLongTruck(1), nullptr);
  EXPECT_EQ(vehicle.getLongTruck(-1), nullptr);
  EXPECT_FALSE(vehicle.getImpactOnLane(5));
  EXPECT_EQ(vehicle.getEnvelopeVehicle(1), nullptr);
  // Setting past the end does not grow the list: index 3 of a list of one is ignored, as is the
  // removal of index 2, and the count stays 1.
  vehicle.setEnvelopeVehicle(3, nullptr, true, nullptr, true, true, true, true, true, true);
  vehicle.removeEnvelopeVehicle(2);
  EXPECT_EQ(vehicle.getNumEnvelopeVehicles(), 1);
  vehicle.removeEnvelopeVehicle(0);
  EXPECT_EQ(vehicle.getNumEnvelopeVehicles(), 0);
}

TEST_F(VehicleTest, LRFDDefaultVehicles) {
  const auto vehicles = spec->getDefaultVehicles();
  // An assertion that stops the test, because the loop below indexes three vehicles.
  ASSERT_EQ(vehicles.size(), 3u);
  struct Expected {
    const char* name;
    const char* category;
    int entries;
  };
  const Expected expected[] = {{"LRFD Design Vehicle", "DESIGN", 4},
                               {"LRFD Permit Vehicle", "PERMIT", 1},
                               {"LRFD Fatigue Vehicle", "FATIGUE", 1}};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(vehicles[i]->getName(), expected[i].name);
    EXPECT_EQ(vehicles[i]->getVehicleCategory(), expected[i].category);
    EXPECT_EQ(vehicles[i]->getNumEnvelopeVehicles(), expected[i].entries);
  }
  const LiveLoadVehicle& design = *vehicles[0];
  // Pointers are compared, not names: a default vehicle must refer to the library's own object,
  // not to a copy of it.
  EXPECT_EQ(design.getLongTruck(0), spec->findTruck("HL-93 Design Truck"));
  EXPECT_EQ(design.getLaneLoad(0), spec->findLane("HL-93 Design Lane"));
  EXPECT_EQ(design.getLongTruck(2), spec->findTruck("HL-93 Contraflexure"));
  EXPECT_EQ(design.getLaneLoad(2), spec->findLane("HL-93 Contraflexure Lane"));
  EXPECT_EQ(design.getLongTruck(3), spec->findTruck("HL-93 Low Boy"));
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(design.getImpactOnTruck(i));
    EXPECT_FALSE(design.getImpactOnLane(i));
    EXPECT_TRUE(design.getNeglectAxles(i));
    // Entries 0 and 1 apply to every result; entries 2 and 3, the contraflexure and low boy loads,
    // count only for negative moment and interior reaction.
    const bool limited = i >= 2;
    EXPECT_EQ(design.getLimitedApplication(i), limited);
    EXPECT_EQ(design.getApplyToNegMom(i), limited);
    EXPECT_EQ(design.getApplyToIntReac(i), limited);
    EXPECT_FALSE(design.getApplyToPosMom(i));
    EXPECT_FALSE(design.getApplyToShear(i));
    // An entry with a library truck also carries that truck's name, which is what a saved document
    // refers to.
    EXPECT_EQ(design.getEnvelopeVehicle(i)->getSpecTruck(), design.getLongTruck(i)->getName());
  }
  EXPECT_EQ(vehicles[1]->getLongTruck(0), spec->findTruck("DV P15 Long Deck"));
  EXPECT_EQ(vehicles[1]->getLaneLoad(0), nullptr);
  EXPECT_TRUE(vehicles[1]->getNeglectAxles(0));
  EXPECT_EQ(vehicles[2]->getLongTruck(0), spec->findTruck("HL-93 Fatigue Truck"));
  EXPECT_FALSE(vehicles[2]->getNeglectAxles(0));
  EXPECT_TRUE(vehicles[2]->getImpactOnTruck(0));
  EXPECT_FALSE(vehicles[2]->getImpactOnLane(0));
}

TEST_F(VehicleTest, LFDDefaultVehicles) {
  // The fixture starts under LRFD, so the change must come before the default vehicles are asked
  // for.
  change(*spec, Specification::kLFD, Specification::kUS);
  const auto vehicles = spec->getDefaultVehicles();
  ASSERT_EQ(vehicles.size(), 2u);
  const LiveLoadVehicle& design = *vehicles[0];
  EXPECT_EQ(design.getName(), "LFD Design Vehicle");
  EXPECT_EQ(design.getNumEnvelopeVehicles(), 6);
  // Entry 2 is a lane without a truck, so code that walks the entries must allow for a null truck.
  EXPECT_EQ(design.getLongTruck(2), nullptr);
  EXPECT_EQ(design.getLaneLoad(2), spec->findLane("HS 20-44 Lane"));
  EXPECT_EQ(design.getLongTruck(4), spec->findTruck("HS 20-44 Moment Rider (-)"));
  // Entries 0 to 2 are unrestricted, and each of the last three serves a single result: 3 positive
  // moment, 4 negative moment, 5 shear.
  const bool posMom[] = {false, false, false, true, false, false};
  const bool negMom[] = {false, false, false, false, true, false};
  const bool shear[] = {false, false, false, false, false, true};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(design.getImpactOnTruck(i));
    EXPECT_TRUE(design.getImpactOnLane(i));
    EXPECT_FALSE(design.getNeglectAxles(i));
    EXPECT_EQ(design.getApplyToPosMom(i), posMom[i]);
    EXPECT_EQ(design.getApplyToNegMom(i), negMom[i]);
    EXPECT_EQ(design.getApplyToShear(i), shear[i]);
    EXPECT_FALSE(design.getApplyToIntReac(i));
  }
  const LiveLoadVehicle& permit = *vehicles[1];
  EXPECT_EQ(permit.getName(), "LFD Permit Vehicle");
  EXPECT_EQ(permit.getVehicleCategory(), "PERMIT");
  const char* permits[] = {"DV P13", "DV P11", "DV P9", "DV P7", "DV P5"};
  ASSERT_EQ(permit.getNumEnvelopeVehicles(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(permit.getLongTruck(i), spec->findTruck(permits[i])) << permits[i];
  // A specification type may have no default vehicles; the list is then empty.
  change(*spec, 4, Specification::kUS);
  EXPECT_TRUE(spec->getDefaultVehicles().empty());
}

// A library truck goes by name, a user lane by reference.
TEST_F(VehicleTest, LibraryTruckAndUserLaneSaveAndLoad) {
  LoadDocument doc;
  doc.lanes.push_back(std::make_unique<LaneLoad>());
  doc.lanes[0]->setName("HL-93 Design Lane");  // a user lane with a library name stays a user lane
  doc.lanes[0]->setLaneLoadValue(500.0);
  doc.vehicles.push_back(std::make_unique<LiveLoadVehicle>());
  LiveLoadVehicle& vehicle = *doc.vehicles[0];
  vehicle.addEnvelopeVehicle(spec->findTruck("HL-93 Design Truck"), true, doc.lanes[0].get(), false, true,
                             false, false, true, false);
  // The name is recorded as the entry is added, before anything is saved. Whether a load belongs
  // to the library is decided by the object itself, so a lane that only shares a library name does
  // not count.
  EXPECT_EQ(vehicle.getEnvelopeVehicle(0)->getSpecTruck(), "HL-93 Design Truck");
  EXPECT_EQ(vehicle.getEnvelopeVehicle(0)->getSpecLane(), "");

  const std::string document = persist_test::saveObject(doc, "Loads");
  const std::size_t entry = document.find("<EnvelopeVehicles");
  ASSERT_NE(entry, std::string::npos) << document;
  // The search starts at the entry because the user lanes are written in full before the vehicles,
  // and a match there would say nothing about how the entry refers to its lane.
  const std::string entryText = document.substr(entry);
  EXPECT_NE(entryText.find("<SpecTruck"), std::string::npos);
  EXPECT_NE(entryText.find("<SpecLane"), std::string::npos);
  EXPECT_NE(entryText.find("<LaneLoad"), std::string::npos);
  EXPECT_EQ(entryText.find("<LongTruck"), std::string::npos) << entryText;

  LoadDocument loaded;
  readAs("1.8.3", document, loaded);
  ASSERT_EQ(loaded.vehicles.size(), 1u);
  EXPECT_EQ(loaded.vehicles[0]->getLongTruck(0), spec->findTruck("HL-93 Design Truck"));
  // The reference must lead to the lane read with this document, not to the one in the document
  // that was saved.
  EXPECT_EQ(loaded.vehicles[0]->getLaneLoad(0), loaded.lanes[0].get());
  EXPECT_TRUE(loaded.vehicles[0]->getApplyToShear(0));
  EXPECT_FALSE(loaded.vehicles[0]->getImpactOnLane(0));
}

TEST_F(VehicleTest, UserTruckSurvivesSaveAndLoad) {
  LoadDocument doc;
  doc.trucks.push_back(std::make_unique<LongTruck>());
  doc.trucks[0]->setName("Mine");
  doc.trucks[0]->addAxleSet(V{10.0, 20.0}, V{12.0}, 0.0, 0.0);
  doc.vehicles.push_back(std::make_unique<LiveLoadVehicle>());
  doc.vehicles[0]->setName("User vehicle");
  doc.vehicles[0]->setVehicleCategory("PERMIT");
  doc.vehicles[0]->addEnvelopeVehicle(doc.trucks[0].get(), true, nullptr, true, false, false, false, false,
                                      false);
  LoadDocument loaded;
  readAs("1.8.3", persist_test::saveObject(doc, "Loads"), loaded);
  ASSERT_EQ(loaded.trucks.size(), 1u);
  ASSERT_EQ(loaded.vehicles.size(), 1u);
  EXPECT_EQ(loaded.vehicles[0]->getName(), "User vehicle");
  EXPECT_EQ(loaded.vehicles[0]->getVehicleCategory(), "PERMIT");
  // The user truck has no library name to be found by, so the link rests on the reference and must
  // end at the newly read truck.
  EXPECT_EQ(loaded.vehicles[0]->getLongTruck(0), loaded.trucks[0].get());
  EXPECT_EQ(loaded.vehicles[0]->getLaneLoad(0), nullptr);
  EXPECT_EQ(loaded.vehicles[0]->getEnvelopeVehicle(0)->getSpecTruck(), "");
}

// A standard name the library lacks would leave the entry without its load: reading refuses it,
// naming the vehicle, the entry, the key and the names the library has.
TEST_F(VehicleTest, MissingStandardNamesAreRefused) {
  LoadDocument doc;
  doc.vehicles.push_back(std::make_unique<LiveLoadVehicle>());
  doc.vehicles[0]->setName("Design");
  doc.vehicles[0]->addEnvelopeVehicle(spec->findTruck("HL-93 Design Truck"), true,
                                      spec->findLane("HL-93 Design Lane"), true, true, false, false, false, false);
  const std::string document = persist_test::saveObject(doc, "Loads");
  // The document was saved with LRFD names. After the change the library holds the LFD trucks, so
  // the stored names can no longer be found.
  change(*spec, Specification::kLFD, Specification::kUS);
  RecordingPump pump;
  ProgramGuard pumpScope(pump);
  LoadDocument loaded;
  try {
    readAs("1.8.3", document, loaded);
    // Reached only when the read goes through, which fails the test; without it a missing
    // exception would pass unnoticed.
    ADD_FAILURE() << "read";
  } catch (const PersistenceException& e) {
    const std::string text = e.what();
    // Entries are numbered from 1 in the message, so index 0 appears as _1.
    EXPECT_THAT(text, ::testing::HasSubstr("the vehicle \"Design\", entry _1 of its EnvelopeVehicles (line "));
    EXPECT_THAT(text, ::testing::HasSubstr(": its SpecTruck at line "));
    EXPECT_THAT(text, ::testing::HasSubstr("names no standard truck of the design specification (\"HL-93 Design "
                                           "Truck\"); the standard trucks are \""));
    // The list of known trucks comes from the specification now in force, so its first LFD truck
    // must appear in the text.
    EXPECT_THAT(text, ::testing::HasSubstr("\"" + spec->getSpecTrucks().front()->getName() + "\""));
  }
  // The refusal travels in the exception alone; nothing is sent to the message pump as well.
  EXPECT_TRUE(pump.texts.empty());
  manager->getProgramVersion()->setFileVersion("");
}

TEST_F(VehicleTest, CategoriesOfOlderDocuments) {
  struct Case {
    const char* version;
    const char* name;
    const char* stored;
    const char* expected;
  };
  // In version 0.7.0 a standard vehicle name decides the category whatever was stored: "LFD Permit
  // Vehicle" with "DESIGN" reads as "PERMIT". Another name keeps its stored word, so "Mine" stays
  // "PER". In 0.9.0 the abbreviations are expanded, "FAT" to "FATIGUE". A null expectation means
  // that the read must be refused.
  const Case cases[] = {
      {"0.7.0", "LFD Permit Vehicle", "DESIGN", "PERMIT"},
      {"0.7.0", "LRFD Fatigue Vehicle", "X", "FATIGUE"},
      {"0.7.0", "LRFD Design Vehicle", "PER", "DESIGN"},
      {"0.7.0", "Mine", "PER", "PER"},
      {"0.9.0", "Mine", "FAT", "FATIGUE"},
      {"0.9.0", "Mine", "DES", "DESIGN"},
      {"0.9.0", "LFD Permit Vehicle", "PER", "PERMIT"},
      {"1.0.0", "Mine", "PERMIT", "PERMIT"},
      // Any other category would be grouped with none of the three: refused from 0.7.1 on, and
      // the abbreviations from 1.0.0 on, which never wrote them.
      {"0.9.0", "Mine", "Other", nullptr},
      {"1.0.0", "Mine", "FAT", nullptr},
      {"1.8.3", "Mine", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.version) + " " + c.name + " " + c.stored);
    LoadDocument doc;
    doc.vehicles.push_back(std::make_unique<LiveLoadVehicle>());
    doc.vehicles[0]->setName(c.name);
    doc.vehicles[0]->setVehicleCategory(c.stored);
    // The previous round left its version in the manager, so it is set back before this round
    // saves.
    manager->getProgramVersion()->setFileVersion("");
    const std::string document = persist_test::saveObject(doc, "Loads");
    LoadDocument loaded;
    if (c.expected == nullptr) {
      try {
        readAs(c.version, document, loaded);
        ADD_FAILURE() << "read";
      } catch (const PersistenceException& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("the value of VehicleCategory is not a known word (\"" +
                                                   std::string(c.stored) + "\")"));
      }
      // A refused read leaves no vehicle to check, so the comparison below is skipped.
      continue;
    }
    readAs(c.version, document, loaded);
    EXPECT_EQ(loaded.vehicles[0]->getVehicleCategory(), c.expected);
  }
  manager->getProgramVersion()->setFileVersion("");
}

// Documents older than 0.7.8 refer to trucks by reference; the names follow from identity.
TEST_F(VehicleTest, OldDocumentsReadReferencesAndUpgradeNames) {
  LoadDocument doc;
  doc.trucks.push_back(std::make_unique<LongTruck>());
  doc.trucks[0]->setName("Stored");
  doc.trucks[0]->addAxleSet(V{10.0}, V{}, 0.0, 0.0);
  doc.vehicles.push_back(std::make_unique<LiveLoadVehicle>());
  doc.vehicles[0]->addEnvelopeVehicle(doc.trucks[0].get(), true, nullptr, true, true, false, false, false,
                                      false);
  LoadDocument loaded;
  // The version given lies before 0.7.8, so the truck must be found through its reference even
  // though the document was written just now.
  readAs("0.7.6", persist_test::saveObject(doc, "Loads"), loaded);
  LiveLoadVehicle& vehicle = *loaded.vehicles[0];
  EXPECT_EQ(vehicle.getLongTruck(0), loaded.trucks[0].get());
  EXPECT_EQ(vehicle.getEnvelopeVehicle(0)->getSpecTruck(), "");
  // The upgrade looks at which object the entry points to. A truck from the document is not one of
  // the library's, so the entry keeps its reference and gains no standard name.
  vehicle.upgradeSpecNames();
  EXPECT_EQ(vehicle.getEnvelopeVehicle(0)->getSpecTruck(), "");  // not a library truck

  // An entry whose truck is a library object gets its name.
  LiveLoadVehicle copy;
  copy.addEnvelopeVehicle(spec->findTruck("HL-93 Design Tandem"), true, nullptr, true, true, false, false,
                          false, false);
  copy.upgradeSpecNames();
  EXPECT_EQ(copy.getEnvelopeVehicle(0)->getSpecTruck(), "HL-93 Design Tandem");
  manager->getProgramVersion()->setFileVersion("");
}

}  // namespace
