/*
 * Checks how a load type gets its display name and its specification code from a type code and an
 * index. Both are worked out at construction from the current load manager and specification, then
 * kept through later changes, copies and documents. The fixture therefore prepares the
 * specification, the vehicles and the user load sets before a test constructs a load type. Storing
 * goes by a name for the type code, and codes without such a name are refused.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActiveLoadFixture.h"
#include "core/PersistTestSupport.h"
#include "core/PersistenceException.h"
#include "loads/LoadType.h"
#include "spec/LiveLoadVehicle.h"

namespace load_type_test {

using ::testing::HasSubstr;

// Load-type codes, defined here as the documents and the load-factor table know them.
enum { DEAD = 0, ADDED = 1, LIVE = 2, PRESTRESS = 3, USER = 4, TEMPERATURE = 5, CREEP = 6 };

// One type code and index with the expected display name and the expected code under each
// specification. An empty string means that no name or code is given.
struct NameCase {
  int code;
  int index;
  const char* genericName;
  const char* lrfdCode;
  const char* lfdCode;
};

// Vehicles and user load sets are looked up in a document with three vehicles and two sets.
const NameCase kNames[] = {
    {DEAD, 0, "Dead Load - Init", "DC", "D"},
    {DEAD, 1, "Dead Load", "DC", "D"},
    {DEAD, -1, "Dead Load", "DC", "D"},
    {ADDED, -1, "Added DL", "DW", "D"},
    {LIVE, -1, "Live Load", "LL", ""},
    {LIVE, 3, "Live Load ??", "LL", "L+I"},
    {LIVE, 9, "Live Load ??", "LL", "L+I"},
    {PRESTRESS, -1, "Prestress", "PS", "PS"},
    {USER, -1, "User Load", "USER", "USER"},
    {USER, 0, "Deck crane", "USER", "USER"},
    {USER, 1, "Barrier", "USER", "USER"},
    {USER, 2, "User Load ??", "USER", "USER"},
    {TEMPERATURE, -1, "Temperature Load", "TU", ""},
    {CREEP, -1, "Creep Load", "CR", ""},
    {7, -1, "", "", ""},
    {-1, 0, "", "", ""},
};

class LoadTypeTest : public ActiveLoadTest {
 protected:
  // Three vehicles under either code: LRFD has three defaults, LFD two and one of the user's.
  void useCode(SpecKind kind) {
    // The new document comes first, since the vehicles and user load sets below are added to its
    // load manager.
    newDocument(kind);
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    // Fills the list up to three, so that indices 0 to 2 name a vehicle under both specifications
    // and 3 is the first that does not.
    if (vehicles.size() < 3) {
      LiveLoadVehicle extra;
      extra.setName("Owner's crane");
      vehicles.push_back(&extra);
      loads().setVehicles(vehicles, {});
    }
    addUserLoadSets({"Deck crane", "Barrier"});
  }
  std::string vehicleName(int index) {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    // The bounds-checked access throws on a bad index, so a wrong test row cannot read past the
    // list.
    return vehicles.at(static_cast<std::size_t>(index))->getName();
  }
};

TEST_F(LoadTypeTest, NamesAndCodesUnderBothSpecifications) {
  for (SpecKind kind : {SpecKind::LrfdUS, SpecKind::Lfd}) {
    SCOPED_TRACE(specKindName(kind));
    useCode(kind);
    for (const NameCase& c : kNames) {
      SCOPED_TRACE(std::to_string(c.code) + ", " + std::to_string(c.index));
      const LoadType load(c.code, c.index);
      EXPECT_EQ(load.getLoadTypeID(), c.code);
      EXPECT_EQ(load.getLoadTypeIX(), c.index);
      EXPECT_EQ(load.getGenericName(), c.genericName);
      // The two specifications can differ for one load: added dead load is DW under LRFD but D
      // under LFD.
      EXPECT_EQ(load.getSpecName(), kind == SpecKind::Lfd ? c.lfdCode : c.lrfdCode);
      EXPECT_EQ(load.getName(), "");
    }
  }
}

TEST_F(LoadTypeTest, LiveLoadsAreNamedAfterTheirVehicleAndCodedByPositionUnderLfd) {
  struct Case {
    int index;
    const char* lfdCode;
  };
  for (SpecKind kind : {SpecKind::LrfdUS, SpecKind::Lfd}) {
    SCOPED_TRACE(specKindName(kind));
    useCode(kind);
    // The second vehicle keeps its name in the list even while it takes no part.
    loads().setVehicleActive(1, false);
    // Under LFD the position decides the code: 0 gives L+IH, 1 gives L+IP and 2 gives L+I. Under
    // LRFD all three give LL.
    for (const Case& c : {Case{0, "L+IH"}, Case{1, "L+IP"}, Case{2, "L+I"}}) {
      SCOPED_TRACE(c.index);
      const LoadType load(LIVE, c.index);
      EXPECT_EQ(load.getGenericName(), vehicleName(c.index));
      EXPECT_EQ(load.getSpecName(), kind == SpecKind::Lfd ? c.lfdCode : "LL");
    }
  }
}

TEST_F(LoadTypeTest, KeepsItsNamesUntilBuiltAgain) {
  useCode(SpecKind::LrfdUS);
  // Both loads are built before the set is renamed and the specification switched, so they must go
  // on showing DC and Deck crane.
  const LoadType dead(DEAD, 1);
  const LoadType user(USER, 0);
  std::vector<UserLoadSet*> sets = loads().getUserLoadSets();
  sets[0]->setName("Renamed");
  Specification& specification = *manager_->getSpecification();
  specification.applyChange(Specification::kLFD, Specification::kUS);
  specification.resetChange();

  EXPECT_EQ(dead.getSpecName(), "DC");
  EXPECT_EQ(user.getGenericName(), "Deck crane");
  // Copying takes over the stored names. Building from the same code and index, as below, looks
  // them up afresh and gives D and Renamed.
  const LoadType copy(dead);
  EXPECT_EQ(copy.getSpecName(), "DC");
  EXPECT_EQ(LoadType(DEAD, 1).getSpecName(), "D");
  EXPECT_EQ(LoadType(USER, 0).getGenericName(), "Renamed");
}

TEST_F(LoadTypeTest, NamesWithoutLoadManagerOrSpecification) {
  // While a new load manager is being built the application has none.
  manager_.reset();
  // With nothing to look up, a live load falls back to the placeholder name and an empty code,
  // while user and initial dead loads still get their fixed texts.
  const LoadType live(LIVE, 0);
  EXPECT_EQ(live.getGenericName(), "Live Load ??");
  EXPECT_EQ(live.getSpecName(), "");
  EXPECT_EQ(LoadType(USER, 0).getSpecName(), "USER");
  EXPECT_EQ(LoadType(DEAD, 0).getGenericName(), "Dead Load - Init");
}

TEST_F(LoadTypeTest, SavesItsCodeByNameAndReadsItsNamesBackAsStored) {
  useCode(SpecKind::LrfdUS);
  LoadType temperature(TEMPERATURE, -1);
  const std::string saved = persist_test::saveObject(temperature);
  EXPECT_THAT(saved, HasSubstr("TEMPERATURE_LOAD"));

  // The names are not recomputed on reading, whatever the document says now.
  useCode(SpecKind::Lfd);
  LoadType loaded;
  // A default-constructed load type has code 7, which belongs to no known type, so the code 5 seen
  // after reading must come from the document.
  EXPECT_EQ(loaded.getLoadTypeID(), 7);
  persist_test::loadObject(saved, loaded);
  EXPECT_EQ(loaded.getLoadTypeID(), TEMPERATURE);
  EXPECT_EQ(loaded.getLoadTypeIX(), -1);
  EXPECT_EQ(loaded.getGenericName(), "Temperature Load");
  // Under the LFD specification now in force a newly built temperature load would have an empty
  // code, so TU can only be the stored one.
  EXPECT_EQ(loaded.getSpecName(), "TU");

  struct Case {
    int code;
    const char* name;
  };
  for (const Case& c : {Case{DEAD, "DEAD_LOAD"}, Case{ADDED, "ADDED_DL"}, Case{LIVE, "LIVE_LOAD"},
                        Case{PRESTRESS, "PRESTRESS"}, Case{USER, "USER_LOAD"}}) {
    SCOPED_TRACE(c.name);
    LoadType load(c.code, 0);
    const std::string text = persist_test::saveObject(load);
    EXPECT_THAT(text, HasSubstr(c.name));
    LoadType back;
    persist_test::loadObject(text, back);
    EXPECT_EQ(back.getLoadTypeID(), c.code);
    EXPECT_EQ(back.getGenericName(), load.getGenericName());
  }
}

TEST_F(LoadTypeTest, CodesWithoutAStoredNameAreRefused) {
  // Creep has a display name but no name for storing, so it fails on saving just as the unknown
  // codes 7 and -1 do.
  for (int code : {static_cast<int>(CREEP), 7, -1}) {
    SCOPED_TRACE(code);
    LoadType load(code, -1);
    try {
      persist_test::saveObject(load);
      ADD_FAILURE() << "saved";
    } catch (const PersistenceException& error) {
      EXPECT_THAT(error.what(), HasSubstr("Enum mapping failure"));
    }
  }
  LoadType temperature(TEMPERATURE, -1);
  std::string text = persist_test::saveObject(temperature);
  // The 16 is the length of TEMPERATURE_LOAD. Swapping the name inside valid text tests the
  // refusal on reading, since a creep load cannot be saved to produce such a document.
  text.replace(text.find("TEMPERATURE_LOAD"), 16, "CREEP_LOAD");
  LoadType loaded;
  EXPECT_THROW(persist_test::loadObject(text, loaded), PersistenceException);
}

}  // namespace load_type_test
