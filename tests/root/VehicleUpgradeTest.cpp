/*
 * Drives the load manager's vehicle upgrade and compares the resulting entries, active flags and
 * user notices with exact expectations. The shared fixture builds a document for one design code,
 * fills or adds vehicles, sets the file version and then runs the upgrade, while a recording pump
 * collects the notices. The version has to be in place before the upgrade runs, because the same
 * entries give different results for different versions. Later tests read document text through
 * the persistence layer, and a derived fixture opens whole files, then saves and reopens them to
 * see that a repaired document needs no second repair.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LoadDocumentSupport.h"
#include "core/PersistenceException.h"
#include "loads/LoadManager.h"
#include "root/DocumentFile.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "support/ModelEnvironment.h"
#include "support/TempFiles.h"
#include "support/VehicleDocument.h"

// Vehicles of documents older than 0.7.11 repaired after reading, on state built in code: the
// file version is what the reader would have set.

namespace {

// The notices are compared as whole strings, so every line break, the CRLF pairs included, has to
// match what the upgrade sends.
const std::string kRepaired =
    "A vehicle was found with no trucks and no lanes.\r\nOrvale is adding the DV P15 Long Deck truck to\r\n"
    "this vehicle.\r\n\r\nPlease check the live load vehicles to ensure\r\nthe data is correct.";
const std::string kMadeInactive =
    "A vehicle was found with no trucks and no lanes.\r\nOrvale has made this vehicle inactive.\r\n\r\n"
    "Please check the live load vehicles to ensure\r\nthe data is correct.";
const std::string kLanesRemoved =
    "Lanes were found in the permit vehicle,\r\nand will be removed by Orvale.\r\n\r\nPlease check the live "
    "load vehicles to\r\nensure the data is correct.";

// Expected once for each of the 0.7.7 files opened below and not for the 0.7.9 file, whose only
// notice is the vehicle repair.
const std::string kResetLoadFactors =
    "This input file was created by Orvale version 0.7.8 or\r\nearlier.  Orvale no longer supports files "
    "this old.\r\n\r\nTo ensure that load factors are accurate, enter the\r\nload factor window and reset "
    "the "
    "factors to the\r\nspecification values.";

// The order matters: longDecks(n) takes the first n names. "DV P15 Long Deck" is left out on
// purpose, since it is the truck that replaces these and must survive the upgrade.
const char* const kLongDecks[] = {"DV P13 Long Deck", "DV P11 Long Deck", "DV P9 Long Deck",
                                  "DV P7 Long Deck", "DV P5 Long Deck"};

// One entry as the tests see it: the truck's name (empty: none) and whether it has a lane.
using Entry = std::pair<std::string, bool>;
using Entries = std::vector<Entry>;

// Holds what the vehicles under test point to, a lane and made-up trucks, so that these objects
// live as long as the test body that uses them.
class VehicleUpgradeTest : public LoadDocumentTest {
 protected:
  // A new document of the code in US units, its libraries holding that code's objects only.
  void newDocument(int type) {
    // Units are set before the specification is changed, and the change is marked pending only
    // when the code differs from the current one. The manager is reset last, after the code has
    // been applied, because the tests then expect that code's standard vehicles, such as "LRFD
    // Permit Vehicle" at index 1.
    AppManager& manager = environment().manager();
    manager.setUnitsCfg(UnitsCfg(ModelEnvironment::kUS));
    manager.setUserUnitSystem(ModelEnvironment::kUS);
    Specification& spec = *manager.getSpecification();
    spec.markChangePending(type != spec.getSpecType());
    spec.applyChange(type, Specification::kUS);
    spec.resetChange();
    manager.reset();
  }
  // The version is kept by the environment and not by the fixture, so it is cleared here;
  // otherwise the last version a test set would still be there after the test.
  void TearDown() override { environment().setFileVersion(""); }

  // The checked at() turns a wrong index into an exception instead of a read past the list. The
  // reference is to the manager's own vehicle, so changes made through it are what the upgrade
  // sees.
  LiveLoadVehicle& vehicle(int index) { return *vehicles().at(static_cast<std::size_t>(index)); }

  // The library's truck of the name, or one of the test's: the upgrade compares names only.
  LongTruck* truck(const std::string& name) {
    // An empty name gives a null truck, which is how an Entry describes a vehicle entry without
    // one.
    if (name.empty()) return nullptr;
    if (LongTruck* library = spec().findTruck(name)) return library;
    // A made-up truck is reused when its name comes up again, so two entries of one name share one
    // address, as they would with a library truck.
    for (const auto& own : trucks_)
      if (own->getName() == name) return own.get();
    // Owning through unique_ptr keeps each truck's address fixed when the vector grows; vehicles
    // filled earlier hold these raw pointers.
    trucks_.push_back(std::make_unique<LongTruck>());
    trucks_.back()->setName(name);
    return trucks_.back().get();
  }
  // Replaces all entries. Impact on the lane is passed as true for every entry, whereas the
  // replacement entry must have it false, so an old entry that was merely renamed would fail
  // expectReplacementEntry.
  void fill(LiveLoadVehicle& target, const Entries& entries) {
    target.clearEnvelopeVehicles();
    for (const Entry& e : entries)
      target.addEnvelopeVehicle(truck(e.first), true, e.second ? &lane_ : nullptr, true, true, false, false,
                                false, false);
  }
  // Appends a copy of the vehicle as a user vehicle; returns its index.
  int addUserVehicle(const LiveLoadVehicle& added, bool active = true) {
    // The manager takes the full list with a parallel list of flags, so both are read, extended by
    // one and handed back together. With the three standard LRFD vehicles the first user vehicle
    // gets index 3; with the two of LFD it gets index 2.
    std::vector<LiveLoadVehicle*> list = vehicles();
    std::vector<int> activeFlags = vehicleFlags();
    // The list holds pointers to non-const vehicles while the argument is const, hence the local
    // copy. It ends with this method, so callers reach the added vehicle through the returned
    // index and not through this object.
    LiveLoadVehicle copy(added);
    list.push_back(&copy);
    activeFlags.push_back(active ? 1 : 0);
    loads().setVehicles(list, activeFlags);
    return static_cast<int>(list.size()) - 1;
  }
  // Builds the vehicle from its parts and passes it to the overload above. An empty entry list is
  // allowed and gives a vehicle with no entries at all, which differs from one entry without truck
  // and lane.
  int addUserVehicle(const std::string& name, const std::string& category, const Entries& entries,
                     bool active = true) {
    LiveLoadVehicle added;
    added.setName(name);
    added.setVehicleCategory(category);
    fill(added, entries);
    return addUserVehicle(added, active);
  }
  // Reduces a vehicle to names and lane presence in entry order, so one comparison covers count,
  // order and content. A missing truck becomes the empty name, the reverse of what truck() does.
  static Entries summary(const LiveLoadVehicle& v) {
    Entries list;
    for (int n = 0; n < v.getNumEnvelopeVehicles(); ++n)
      list.emplace_back(v.getLongTruck(n) ? v.getLongTruck(n)->getName() : "", v.getLaneLoad(n) != nullptr);
    return list;
  }
  // Runs the vehicle step alone, without the rest of the after-read work that afterLoad() or
  // upgradeAfterLoad() would bring in.
  void upgrade(const char* version) {
    environment().setFileVersion(version);
    loads().upgradeVehicles();
  }
  // Today's permit entry: the long-deck truck of the library alone.
  void expectReplacementEntry(const LiveLoadVehicle& v) {
    // The fatal check guards the reads of entry 0 below. It leaves only this helper, so the
    // calling test goes on with its remaining checks.
    ASSERT_EQ(v.getNumEnvelopeVehicles(), 1);
    EXPECT_EQ(v.getLongTruck(0), spec().findTruck("DV P15 Long Deck"));
    // Needed beside the equality above: if the library had no such truck, both sides would be null
    // and the comparison would still pass.
    EXPECT_NE(v.getLongTruck(0), nullptr);
    EXPECT_EQ(v.getEnvelopeVehicle(0)->getSpecTruck(), "DV P15 Long Deck");
    EXPECT_TRUE(v.getImpactOnTruck(0));
    EXPECT_EQ(v.getLaneLoad(0), nullptr);
    EXPECT_FALSE(v.getImpactOnLane(0));
    EXPECT_TRUE(v.getNeglectAxles(0));
    EXPECT_FALSE(v.getLimitedApplication(0));
  }

  // Collects the notices in the order they are sent. Tests that build several documents clear it
  // after set-up, so that each case is compared with its own notices only.
  RecordingPump pump;
  // One lane serves all entries that need one; the tests look at whether an entry has a lane or at
  // its address, not at its load.
  LaneLoad lane_;
  std::vector<std::unique_ptr<LongTruck>> trucks_;
};

// The count may be at most five, the length of the name table. For example, longDecks(3) gives
// P13, P11 and P9, each without a lane.
Entries longDecks(int count) {
  Entries list;
  for (int i = 0; i < count; ++i) list.emplace_back(kLongDecks[i], false);
  return list;
}

// Before 0.7.8, entries on the five old long-deck trucks are dropped. The exact set of five on the
// standard permit vehicle is exchanged silently; when another selection of them leaves a vehicle
// empty, the general repair fills it and sends the notice.
TEST_F(VehicleUpgradeTest, OldLRFDPermitVehicles) {
  struct Case {
    const char* what;
    const char* version;
    // Chooses between a new user vehicle that carries the standard vehicle's name and category,
    // and new entries for the standard vehicle itself. The name alone must not win the silent
    // exchange.
    bool userVehicle;
    Entries entries;
    Entries expected;  // empty: today's permit entry
    // Whether the repair notice is expected, exactly once; otherwise the pump has to be empty.
    bool notice;
  };
  // The sixth entry has a lane but no truck. After the five are dropped it remains, so the vehicle
  // is not empty, gets no replacement truck and causes no notice.
  Entries fiveWithLane = longDecks(5);
  fiveWithLane.emplace_back("", true);
  // A lane on the third entry breaks the match with the standard set. The entry is still dropped
  // together with its lane, and the emptied vehicle goes through the repair with its notice.
  Entries laneOnOne = longDecks(5);
  laneOnOne[2].second = true;
  // Three names to drop, followed by two to keep. The expected result holds the last two in their
  // old order, with the design truck's lane still in place.
  Entries mixed = longDecks(3);
  mixed.emplace_back("HL-93 Design Truck", true);
  mixed.emplace_back("DV P15 Long Deck", false);
  // The pair 0.7.7 and 0.7.8 marks the limit of this step: the same five entries are exchanged in
  // the first and left as they are in the second, where they are not empty either.
  const Case cases[] = {
      {"the five long-deck trucks", "0.7.7", false, longDecks(5), {}, false},
      {"a sixth entry with a lane", "0.7.7", false, fiveWithLane, {{"", true}}, false},
      {"four long-deck trucks", "0.7.7", false, longDecks(4), {}, true},
      {"a lane on a long-deck entry", "0.7.7", false, laneOnOne, {}, true},
      {"a user vehicle", "0.0.0", true, longDecks(5), {}, true},
      {"other trucks stay",
       "0.7.7",
       false,
       mixed,
       {{"HL-93 Design Truck", true}, {"DV P15 Long Deck", false}},
       false},
      {"version 0.7.8", "0.7.8", false, longDecks(5), longDecks(5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newDocument(Specification::kLRFD);
    // Cleared after the document is built, so that notices from set-up or from the previous case
    // do not count.
    pump.all.clear();
    int index = 1;
    ASSERT_EQ(vehicle(index).getName(), "LRFD Permit Vehicle");
    if (c.userVehicle)
      index = addUserVehicle("LRFD Permit Vehicle", "PERMIT", c.entries);
    else
      fill(vehicle(index), c.entries);
    // Taken after a user vehicle may have been added, so the later comparison covers its flag too;
    // giving a vehicle the new truck must not switch anything on or off.
    const std::vector<int> before = vehicleFlags();

    upgrade(c.version);
    // An empty expected list is the mark for the replacement entry and not for a vehicle without
    // entries.
    if (c.expected.empty())
      expectReplacementEntry(vehicle(index));
    else
      EXPECT_EQ(summary(vehicle(index)), c.expected);
    EXPECT_EQ(pump.all, c.notice ? std::vector<std::string>{kRepaired} : std::vector<std::string>{});
    EXPECT_EQ(vehicleFlags(), before);
    // A user vehicle with the standard name still counts as a user vehicle, so the number of
    // standard ones stays at three.
    EXPECT_EQ(loads().getNumSpecVehicles(), 3);
  }
}

// Goes through the application's after-read step, as a document read does.
TEST_F(VehicleUpgradeTest, VehiclesWithoutTruckAndLaneGetTheLongDeckTruckAndOneNotice) {
  // The limit lies between 0.7.10 and 0.7.11. Parts have to be compared as numbers: as plain text,
  // "0.7.9" would sort after "0.7.11" and its vehicles would be left alone.
  const std::pair<const char*, bool> versions[] = {
      {"0.7.9", true}, {"0.7.10", true}, {"0.7.11", false}, {"1.3.0", false}};
  for (const auto& [version, old] : versions) {
    SCOPED_TRACE(version);
    newDocument(Specification::kLRFD);
    pump.all.clear();
    fill(vehicle(0), {{"", false}});  // the design vehicle: the category plays no part
    const int emptyEntry = addUserVehicle("Empty entry", "DESIGN", {{"", false}});
    // Has no entries and is inactive. It receives the truck like the others but must stay
    // inactive, which the comparison of flags below checks.
    const int noEntries = addUserVehicle("No entries", "FATIGUE", {}, false);
    // Empty entries stand on both sides of the truck, so removing them has to cope with a first
    // and a last entry and with the shift in positions between them.
    const int kept =
        addUserVehicle("Kept", "DESIGN", {{"", false}, {"HL-93 Design Truck", false}, {"", false}});
    const std::vector<int> before = vehicleFlags();

    environment().setFileVersion(version);
    environment().manager().afterLoad();
    // With three standard vehicles, the added ones have the indices 3, 4 and 5. The loop covers 0,
    // 3 and 4, the vehicles with nothing to load; number 5 keeps its truck and is checked
    // separately.
    for (int index : {0, emptyEntry, noEntries}) {
      SCOPED_TRACE(index);
      if (old)
        expectReplacementEntry(vehicle(index));
      else
        EXPECT_EQ(vehicle(index).getNumEnvelopeVehicles(), index == noEntries ? 0 : 1);
    }
    // An old document loses the empty entries even where the vehicle itself needs no repair; from
    // 0.7.11 on all three entries stay as stored.
    const Entries keptAfter = old ? Entries{{"HL-93 Design Truck", false}}
                                  : Entries{{"", false}, {"HL-93 Design Truck", false}, {"", false}};
    EXPECT_EQ(summary(vehicle(kept)), keptAfter);
    // Three vehicles are repaired but one notice is expected, since the whole vector is compared
    // and not just searched.
    EXPECT_EQ(pump.all, old ? std::vector<std::string>{kRepaired} : std::vector<std::string>{});
    EXPECT_EQ(vehicleFlags(), before);
    EXPECT_EQ(loads().getNumSpecVehicles(), 3);
  }
}

// The LFD library has no long-deck permit truck: an empty vehicle stays empty, and is switched
// off rather than given an entry that loads nothing.
TEST_F(VehicleUpgradeTest, AnLFDVehicleLeftEmptyIsMadeInactive) {
  struct Case {
    const char* version;
    Entries entries;
  };
  // Two ways to an empty vehicle: an entry that held nothing from the start, and entries whose
  // trucks the step for versions before 0.7.8 removes.
  const Case cases[] = {{"0.7.9", {{"", false}}},
                        {"0.7.7", {{"DV P9 Long Deck", false}, {"DV P5 Long Deck", false}}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version);
    newDocument(Specification::kLFD);
    // The condition the whole test rests on. If the library had this truck, the vehicles would be
    // given it and would stay active.
    ASSERT_EQ(spec().findTruck("DV P15 Long Deck"), nullptr);
    pump.all.clear();
    const int first = addUserVehicle("First", "PERMIT", c.entries);
    const int kept = addUserVehicle("Kept", "DESIGN", {{"HS 20-44", false}});
    const int second = addUserVehicle("Second", "PERMIT", c.entries);
    // All vehicles start active. Only the two that end up empty change, so the flags of the
    // standard vehicles and of the one between them are checked as well.
    std::vector<int> expectedFlags = vehicleFlags();
    expectedFlags[static_cast<std::size_t>(first)] = 0;
    expectedFlags[static_cast<std::size_t>(second)] = 0;

    upgrade(c.version);
    EXPECT_EQ(vehicle(first).getNumEnvelopeVehicles(), 0);
    EXPECT_EQ(vehicle(second).getNumEnvelopeVehicles(), 0);
    // The extra parentheses are needed because the preprocessor does not treat braces as grouping;
    // without them the comma inside would split the macro's argument.
    EXPECT_EQ(summary(vehicle(kept)), (Entries{{"HS 20-44", false}}));
    EXPECT_EQ(vehicleFlags(), expectedFlags);
    EXPECT_EQ(pump.all, std::vector<std::string>{kMadeInactive});
    // Two standard vehicles and three added ones: an empty vehicle is switched off but not
    // deleted, so the indices of the others hold.
    EXPECT_EQ(vehicles().size(), 5u);
  }
}

// The repair looks at the vehicle as a whole: its category, its version and all five trucks must
// fit before any lane is taken away. One foreign truck or another category leaves everything
// unchanged.
TEST_F(VehicleUpgradeTest, LanesLeaveTheLFDPermitVehicle) {
  struct Case {
    const char* what;
    const char* version;
    // Positions of the entries that get a lane; {0, 3} gives one to the first and the fourth, and
    // an empty list to none.
    std::vector<int> lanes;
    const char* lastTruck;
    const char* category;
    bool repaired;
  };
  const Case cases[] = {
      {"lanes on two entries", "0.7.10", {0, 3}, "DV P5", "PERMIT", true},
      {"no lane", "0.7.10", {}, "DV P5", "PERMIT", false},
      {"version 0.7.11", "0.7.11", {0}, "DV P5", "PERMIT", false},
      {"a truck that is no permit truck", "0.7.10", {0}, "HS 20-44", "PERMIT", false},
      {"another category", "0.7.10", {0}, "DV P5", "DESIGN", false},
  };
  const char* const permits[] = {"DV P13", "DV P11", "DV P9", "DV P7"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newDocument(Specification::kLFD);
    pump.all.clear();
    // This reference is used again after the upgrade, so the checks below read the same object
    // that was filled here.
    LiveLoadVehicle& permit = vehicle(1);
    ASSERT_EQ(permit.getName(), "LFD Permit Vehicle");
    permit.setVehicleCategory(c.category);
    permit.clearEnvelopeVehicles();
    for (int n = 0; n < 5; ++n) {
      const bool withLane = std::find(c.lanes.begin(), c.lanes.end(), n) != c.lanes.end();
      // Flags that differ from entry to entry, to see each kept where it belongs.
      permit.addEnvelopeVehicle(truck(n < 4 ? permits[n] : c.lastTruck), n % 2 == 0,
                                withLane ? &lane_ : nullptr, n % 3 == 0, n == 1, n == 0, false, n == 3,
                                false);
    }
    // A copy made before the upgrade, as the reference to the vehicle itself would show the new
    // state on both sides of each comparison.
    LiveLoadVehicle before(permit);

    upgrade(c.version);
    ASSERT_EQ(permit.getNumEnvelopeVehicles(), 5);
    for (int n = 0; n < 5; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(permit.getLongTruck(n), before.getLongTruck(n));
      EXPECT_EQ(permit.getImpactOnTruck(n), before.getImpactOnTruck(n));
      // The impact flag for the lane is kept even where the lane is removed: entries 0 and 3 still
      // have it set afterwards.
      EXPECT_EQ(permit.getImpactOnLane(n), before.getImpactOnLane(n));
      EXPECT_EQ(permit.getNeglectAxles(n), before.getNeglectAxles(n));
      EXPECT_EQ(permit.getLaneLoad(n), c.repaired ? nullptr : before.getLaneLoad(n));
      // Only entry 0 starts with limited application set, so that is where the repair shows: true
      // becomes false there, while in the cases without repair it stays true.
      EXPECT_EQ(permit.getLimitedApplication(n), c.repaired ? false : before.getLimitedApplication(n));
    }
    EXPECT_EQ(pump.all, c.repaired ? std::vector<std::string>{kLanesRemoved} : std::vector<std::string>{});
  }
}

// The fatigue truck alone, with no lane and no limited application, has to count impact on the
// truck, none on the lane, and no neglected axles. Any other combination is left as it was found.
TEST_F(VehicleUpgradeTest, TheLRFDFatigueVehicleGetsItsFlags) {
  struct Case {
    const char* what;
    const char* version;
    const char* truck;
    // The same order as the values in the table below, which are assigned by position. The first
    // three flags are the ones the repair may change; the lane and the limited flag decide whether
    // it applies.
    bool impactOnTruck, impactOnLane, neglectAxles, lane, limited;
    bool repaired;
  };
  // For example, "every flag set" starts with true, true, true and must end with true, false,
  // false. "with a lane" starts with false, true, true and must keep just that, because its lane
  // rules the repair out.
  const Case cases[] = {
      {"no impact on the truck", "0.7.10", "HL-93 Fatigue Truck", false, false, false, false, false, true},
      {"every flag set", "0.7.10", "HL-93 Fatigue Truck", true, true, true, false, false, true},
      {"axles neglected", "0.7.7", "HL-93 Fatigue Truck", true, false, true, false, false, true},
      {"already right", "0.7.10", "HL-93 Fatigue Truck", true, false, false, false, false, false},
      {"with a lane", "0.7.10", "HL-93 Fatigue Truck", false, true, true, true, false, false},
      {"limited", "0.7.10", "HL-93 Fatigue Truck", false, true, true, false, true, false},
      {"another truck", "0.7.10", "HL-93 Design Truck", false, true, true, false, false, false},
      {"version 0.7.11", "0.7.11", "HL-93 Fatigue Truck", false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    newDocument(Specification::kLRFD);
    pump.all.clear();
    LiveLoadVehicle& fatigue = vehicle(2);
    ASSERT_EQ(fatigue.getName(), "LRFD Fatigue Vehicle");
    fatigue.clearEnvelopeVehicles();
    fatigue.addEnvelopeVehicle(truck(c.truck), c.impactOnTruck, c.lane ? &lane_ : nullptr, c.impactOnLane,
                               c.neglectAxles, c.limited, false, false, false);
    LiveLoadVehicle before(fatigue);

    upgrade(c.version);
    ASSERT_EQ(fatigue.getNumEnvelopeVehicles(), 1);
    EXPECT_EQ(fatigue.getLongTruck(0), before.getLongTruck(0));
    EXPECT_EQ(fatigue.getLaneLoad(0), before.getLaneLoad(0));
    EXPECT_EQ(fatigue.getImpactOnTruck(0), c.repaired ? true : c.impactOnTruck);
    EXPECT_EQ(fatigue.getImpactOnLane(0), c.repaired ? false : c.impactOnLane);
    EXPECT_EQ(fatigue.getNeglectAxles(0), c.repaired ? false : c.neglectAxles);
    EXPECT_EQ(fatigue.getLimitedApplication(0), c.limited);
    // Checked for every case, repaired or not: setting these flags is done without telling the
    // user.
    EXPECT_TRUE(pump.all.empty());
  }
}

// The specification clears and rebuilds its libraries when a document is read. Vehicles the
// document does not replace find their standard trucks and lanes again by name; a name the
// rebuilt library lacks leaves the entry without that object but keeps the name.
TEST_F(VehicleUpgradeTest, VehiclesFindTheirLibraryObjectsAgainAfterARead) {
  newDocument(Specification::kLRFD);
  // Reads a minimal specification, just a code and a unit, into the live object. This is what
  // makes it rebuild its libraries while the manager's vehicles still exist.
  auto readSpecification = [this](const char* type) {
    environment().setFileVersion("1.3.0");
    persist_test::loadObject(persist_test::document("<Root Type='O' ClassName='Specification'>\r\n<SpecType "
                                                    "Type='S'> \"" +
                                                    std::string(type) +
                                                    "\" </SpecType>\r\n<SpecUnit Type='S'> \"US\" "
                                                    "</SpecUnit>\r\n</Root>\r\n"),
                             spec());
  };
  // The same code as before, so every standard name exists again; what differs is the set of
  // objects the names have to be resolved to.
  readSpecification("LRFD");
  loads().upgradeAfterLoad();
  // Counts the entries with a truck name, since the checks inside the loop would pass without
  // comparing anything if all names were empty.
  int named = 0;
  for (const LiveLoadVehicle* v : vehicles()) {
    SCOPED_TRACE(v->getName());
    for (int n = 0; n < v->getNumEnvelopeVehicles(); ++n) {
      const EnvelopeVehicle& entry = *v->getEnvelopeVehicle(n);
      if (!entry.getSpecTruck().empty()) {
        ++named;
        EXPECT_EQ(entry.getLongTruck(), spec().findTruck(entry.getSpecTruck()));
        EXPECT_NE(entry.getLongTruck(), nullptr);
      }
      if (!entry.getSpecLane().empty()) {
        EXPECT_EQ(entry.getLaneLoad(), spec().findLane(entry.getSpecLane()));
        EXPECT_NE(entry.getLaneLoad(), nullptr);
      }
    }
  }
  EXPECT_EQ(named, 6);  // four design entries, the permit truck, the fatigue truck

  // Now the libraries are rebuilt for another code, which lacks the LRFD names, while the vehicles
  // are still the LRFD ones.
  readSpecification("LFD");
  loads().upgradeAfterLoad();
  const LiveLoadVehicle& design = vehicle(0);
  EXPECT_EQ(design.getLongTruck(0), nullptr);
  EXPECT_EQ(design.getLaneLoad(0), nullptr);
  EXPECT_EQ(design.getEnvelopeVehicle(0)->getSpecTruck(), "HL-93 Design Truck");
  EXPECT_EQ(design.getEnvelopeVehicle(0)->getSpecLane(), "HL-93 Design Lane");
  // The load manager's step says nothing about the missing objects. The notice comes from the
  // specification's own step, called next, and has to quote the truck by name.
  EXPECT_TRUE(pump.all.empty());
  spec().upgradeAfterLoad();
  ASSERT_EQ(pump.all.size(), 1u);
  EXPECT_NE(pump.all[0].find("\"HL-93 Design Truck\""), std::string::npos) << pump.all[0];
}

// A document of 0.7.7 whose specification stores the named trucks and lanes, with identifiers
// 1, 2, ... in that order, trucks first, and one vehicle whose entries refer to them by
// identifier (0: none).
std::string oldDocument(const char* type, const std::vector<std::string>& trucks,
                        const std::vector<std::string>& lanes,
                        const std::vector<std::pair<int, int>>& entries) {
  // Pads to eight digits, so 1 becomes 00000001 and 0 becomes eight zeros, the reference to
  // nothing. The number must not have more than eight digits.
  auto id = [](int n) {
    const std::string digits = std::to_string(n);
    return std::string(8 - digits.size(), '0') + digits;
  };
  std::string text =
      "<Root Type='O' ClassName='Document'>\r\n<Specification Type='O' ClassName='Specification'>\r\n"
      "<SpecType Type='S'> \"" +
      std::string(type) + "\" </SpecType>\r\n<SpecUnit Type='S'> \"US\" </SpecUnit>\r\n";
  // One counter runs through both lists. With two trucks and two lanes the trucks get 1 and 2 and
  // the lanes 3 and 4, while the element names start again at _1 in each list.
  int next = 1;
  text += "<LongTrucks Type='_' Size='" + std::to_string(trucks.size()) + "'>\r\n";
  // Each truck has a single axle weight of 7, and each lane below a load of 9, so a test can tell
  // an object taken from the document by its value.
  for (std::size_t i = 0; i < trucks.size(); ++i)
    text += "<_" + std::to_string(i + 1) + " Type='O' ID='" + id(next++) +
            "' ClassName='LongTruck'><Name Type='S'> \"" + trucks[i] +
            "\" </Name><AxleSets Type='_' Size='1'><_1 Type='O' ClassName='AxleSet'><AxleWeights Type='_' "
            "Size='1'><_1 Type='R'> 7 </_1></AxleWeights></_1></AxleSets></_" +
            std::to_string(i + 1) + ">\r\n";
  text += "</LongTrucks>\r\n<LaneLoads Type='_' Size='" + std::to_string(lanes.size()) + "'>\r\n";
  for (std::size_t i = 0; i < lanes.size(); ++i)
    text += "<_" + std::to_string(i + 1) + " Type='O' ID='" + id(next++) +
            "' ClassName='LaneLoad'><Name Type='S'> \"" + lanes[i] +
            "\" </Name><LaneLoadValue Type='R'> 9 </LaneLoadValue></_" + std::to_string(i + 1) + ">\r\n";
  text +=
      "</LaneLoads>\r\n</Specification>\r\n<Vehicles Type='_' Size='1'>\r\n<_1 Type='O' "
      "ClassName='LiveLoadVehicle'>\r\n<Name Type='S'> \"Mine\" </Name>\r\n<EnvelopeVehicles Type='_' "
      "Size='" +
      std::to_string(entries.size()) + "'>\r\n";
  // Entries carry references and no library names, which is the state the upgrade has to work
  // from. A pair {1, 0} is an entry with the first truck and no lane.
  for (std::size_t i = 0; i < entries.size(); ++i)
    text += "<_" + std::to_string(i + 1) + " Type='O' ClassName='EnvelopeVehicle'><LongTruck Type='@'> " +
            id(entries[i].first) + " </LongTruck><LaneLoad Type='@'> " + id(entries[i].second) +
            " </LaneLoad></_" + std::to_string(i + 1) + ">\r\n";
  text += "</EnvelopeVehicles>\r\n</_1>\r\n</Vehicles>\r\n</Root>\r\n";
  return persist_test::document(text);
}

// A user vehicle of a document older than 0.7.8 refers to library trucks and lanes without their
// names; unless the upgrade names them, the next save refers to objects the document does not
// store.
TEST_F(VehicleUpgradeTest, UserVehiclesOfOldDocumentsNameTheirLibraryObjects) {
  newDocument(Specification::kLRFD);
  SpecVehiclesDocument doc(spec());
  // Set before the text is read, as reading a real file would have set it, and still in force when
  // the upgrade runs below.
  environment().setFileVersion("0.7.7");
  persist_test::loadObject(oldDocument("LRFD", {"HL-93 Design Truck"}, {"HL-93 Design Lane"}, {{1, 2}}), doc);
  ASSERT_EQ(doc.vehicles.size(), 1u);
  ASSERT_EQ(doc.vehicles[0]->getEnvelopeVehicle(0)->getSpecTruck(), "");
  // Shows the starting condition: before the upgrade the entry refers to a truck and a lane that
  // this save does not include, and the save is refused.
  EXPECT_THROW(persist_test::saveObject(*doc.vehicles[0]), PersistenceException);
  const int index = addUserVehicle(*doc.vehicles[0]);

  loads().upgradeAfterLoad();
  const LiveLoadVehicle& mine = vehicle(index);
  EXPECT_EQ(mine.getLongTruck(0), spec().findTruck("HL-93 Design Truck"));
  EXPECT_EQ(mine.getEnvelopeVehicle(0)->getSpecTruck(), "HL-93 Design Truck");
  EXPECT_EQ(mine.getEnvelopeVehicle(0)->getSpecLane(), "HL-93 Design Lane");
  // Both objects are in today's library, so naming them is enough and no user copy may be made.
  EXPECT_TRUE(loads().getUserTrucks().empty());
  LiveLoadVehicle copy(mine);
  std::string saved;
  ASSERT_NO_THROW(saved = persist_test::saveObject(copy));
  // With the names in place neither a truck nor a lane element is written, so nothing in the saved
  // vehicle depends on an identifier.
  EXPECT_EQ(saved.find("<LongTruck"), std::string::npos) << saved;
  EXPECT_EQ(saved.find("<LaneLoad"), std::string::npos) << saved;
}

// Stored trucks and lanes that no row of today's tables names stay in the library only while the
// document is open; the vehicles that use them get user copies, which a save stores in full.
TEST_F(VehicleUpgradeTest, StoredTrucksAndLanesNoTableNamesBecomeUserObjects) {
  newDocument(Specification::kLFD);
  SpecVehiclesDocument doc(spec());
  environment().setFileVersion("0.7.7");
  // By the numbering of oldDocument, "DV P15" is 1, "HS 20-44" is 2, "Old Lane" is 3 and "HS 20-44
  // Lane" is 4. Entry 0 thus uses two names no table has, entry 1 two that it has, and entry 2 the
  // first truck again without a lane.
  persist_test::loadObject(
      oldDocument("LFD", {"DV P15", "HS 20-44"}, {"Old Lane", "HS 20-44 Lane"}, {{1, 3}, {2, 4}, {1, 0}}),
      doc);
  ASSERT_EQ(doc.vehicles.size(), 1u);
  const int index = addUserVehicle(*doc.vehicles[0]);

  loads().upgradeAfterLoad();
  const LiveLoadVehicle& mine = vehicle(index);
  ASSERT_EQ(loads().getUserTrucks().size(), 1u);
  ASSERT_EQ(loads().getUserLanes().size(), 1u);
  LongTruck* userTruck = loads().getUserTrucks()[0];
  LaneLoad* userLane = loads().getUserLanes()[0];
  EXPECT_EQ(userTruck->getName(), "DV P15");
  // The weight of 7 and the lane load of 9 below come from the document, which shows that the
  // copies carry the stored data and not only the name.
  EXPECT_EQ(userTruck->getAxleWeights(0), std::vector<double>{7.0});
  EXPECT_EQ(userLane->getName(), "Old Lane");
  EXPECT_DOUBLE_EQ(userLane->getLaneLoadValue(), 9.0);
  EXPECT_EQ(mine.getLongTruck(0), userTruck);
  EXPECT_EQ(mine.getLaneLoad(0), userLane);
  EXPECT_EQ(mine.getLongTruck(2), userTruck);  // one copy for every entry of the truck
  // A user copy must have no library name; otherwise the next read would look for it in a library
  // that no longer has it.
  EXPECT_EQ(mine.getEnvelopeVehicle(0)->getSpecTruck(), "");
  EXPECT_EQ(mine.getEnvelopeVehicle(0)->getSpecLane(), "");
  // Rows of the table stay the library's, refilled.
  EXPECT_EQ(mine.getLongTruck(1), spec().findTruck("HS 20-44"));
  EXPECT_EQ(mine.getLaneLoad(1), spec().findLane("HS 20-44 Lane"));
  EXPECT_EQ(mine.getEnvelopeVehicle(1)->getSpecTruck(), "HS 20-44");
  // The library keeps the adopted object while the document is open.
  EXPECT_TRUE(spec().isSpecTruck(spec().findTruck("DV P15")));
}

// Whole documents, read the way the program opens a file.
class VehicleUpgradeDocumentTest : public VehicleUpgradeTest {
 protected:
  // The manager is reset first, so nothing of the previous document can be mistaken for something
  // the file supplied.
  void open(const std::string& file) {
    environment().manager().reset();
    loadDocument(environment().manager(), file);
  }
  static std::string data(const char* file) { return std::string(ORVALE_TEST_DATA_DIR) + "/" + file; }
  // Counts exact matches, which lets a test require one notice among several without depending on
  // their order.
  int count(const std::string& notice) const {
    return static_cast<int>(std::count(pump.all.begin(), pump.all.end(), notice));
  }
  // Everything a vehicle list says, one text per vehicle.
  std::vector<std::string> snapshot() {
    // Records whether each truck and lane belongs to the library or the user, because two objects
    // of one name would otherwise look alike. An entry with the library's "DV P5", no lane and
    // only the first flag set reads "|DV P5(spec),-10000000".
    std::vector<std::string> texts;
    const std::vector<int> active = vehicleFlags();
    int i = 0;
    for (const LiveLoadVehicle* v : vehicles()) {
      std::string text = v->getName() + "|" + v->getVehicleCategory() + "|" + std::to_string(active[i++]);
      for (int n = 0; n < v->getNumEnvelopeVehicles(); ++n) {
        const LongTruck* t = v->getLongTruck(n);
        const LaneLoad* l = v->getLaneLoad(n);
        text += "|" + (t ? t->getName() + (spec().isSpecTruck(t) ? "(spec)" : "(user)") : "-") + "," +
                (l ? l->getName() + (spec().isSpecLane(l) ? "(spec)" : "(user)") : "-");
        for (bool flag : {v->getImpactOnTruck(n), v->getImpactOnLane(n), v->getNeglectAxles(n),
                          v->getLimitedApplication(n), v->getApplyToPosMom(n), v->getApplyToNegMom(n),
                          v->getApplyToShear(n), v->getApplyToIntReac(n)})
          text += flag ? "1" : "0";
      }
      texts.push_back(text);
    }
    return texts;
  }
  // Saves the document, reads it back and expects the same vehicles and no notice.
  void expectSavesAndReloads() {
    // Taken before the save, together with the number of user trucks; the reload resets the
    // manager, so neither could be read from it afterwards.
    const std::vector<std::string> before = snapshot();
    const std::size_t userTrucks = loads().getUserTrucks().size();
    saveDocument(environment().manager(), path);
    const std::string text = test_support::readText(path);
    // The library lists must not be in the file. The reopened vehicles therefore have to find
    // their standard objects by name, which is what the snapshot then proves.
    EXPECT_EQ(text.find("<LongTrucks"), std::string::npos);
    EXPECT_EQ(text.find("<LaneLoads"), std::string::npos);
    // Drops the notices of the first open; any that appear from here on mean that the saved
    // document was repaired a second time.
    pump.all.clear();
    open(path);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(loads().getUserTrucks().size(), userTrucks);
    // The streamed text is evaluated only when the check fails, and then there is a first notice
    // to show.
    EXPECT_TRUE(pump.all.empty()) << pump.all.front();
    std::remove(path.c_str());
  }
  // Shared by the save, the reopening and the removal of the file.
  std::string path = test_support::tempPath("upgraded.orv");
};

TEST_F(VehicleUpgradeDocumentTest, AnLRFDDocumentOf077IsRepairedAndSavesAndReloads) {
  open(data("upgrade-0.7.7-lrfd.orv"));
  ASSERT_EQ(vehicles().size(), 5u);
  EXPECT_EQ(loads().getNumSpecVehicles(), 3);
  EXPECT_EQ(vehicleFlags(), (std::vector<int>{1, 1, 1, 1, 1}));

  // The stored design truck and lane are the library's, refilled from the table (the truck runs
  // front first as the table's does, though its stored copy ran the other way).
  LongTruck* design = spec().findTruck("HL-93 Design Truck");
  ASSERT_NE(design, nullptr);
  EXPECT_TRUE(design->isForward());
  const LiveLoadVehicle& designVehicle = vehicle(0);
  EXPECT_EQ(designVehicle.getVehicleCategory(), "DESIGN");
  EXPECT_EQ(designVehicle.getLongTruck(0), design);
  EXPECT_EQ(designVehicle.getLaneLoad(0), spec().findLane("HL-93 Design Lane"));

  // The standard permit vehicle is exchanged silently, while vehicle 4 further down needs the
  // general repair; that is why the repair notice is expected once.
  expectReplacementEntry(vehicle(1));
  const LiveLoadVehicle& fatigue = vehicle(2);
  EXPECT_EQ(fatigue.getLongTruck(0), spec().findTruck("HL-93 Fatigue Truck"));
  EXPECT_TRUE(fatigue.getImpactOnTruck(0));
  EXPECT_FALSE(fatigue.getImpactOnLane(0));
  EXPECT_FALSE(fatigue.getNeglectAxles(0));

  // The user's vehicle on library trucks: named, so that a save keeps them.
  const LiveLoadVehicle& user = vehicle(3);
  ASSERT_EQ(user.getNumEnvelopeVehicles(), 2);
  EXPECT_EQ(user.getLongTruck(0), design);
  EXPECT_EQ(user.getEnvelopeVehicle(0)->getSpecTruck(), "HL-93 Design Truck");
  EXPECT_EQ(user.getEnvelopeVehicle(0)->getSpecLane(), "HL-93 Design Lane");
  EXPECT_TRUE(user.getApplyToPosMom(0));
  EXPECT_EQ(user.getLongTruck(1), spec().findTruck("DV P15 Long Deck"));
  EXPECT_TRUE(user.getLongTruck(1)->isForward());  // the stored "DV P15", stored reversed
  EXPECT_EQ(user.getEnvelopeVehicle(1)->getSpecTruck(), "DV P15 Long Deck");

  expectReplacementEntry(vehicle(4));
  // In an LRFD document the old names leave the library altogether, unlike in the LFD document of
  // the next test, where a stored one can still be found.
  for (const char* name : kLongDecks) EXPECT_EQ(spec().findTruck(name), nullptr) << name;
  EXPECT_TRUE(loads().getUserTrucks().empty());
  EXPECT_EQ(count(kRepaired), 1);
  EXPECT_EQ(count(kMadeInactive), 0);
  EXPECT_EQ(count(kLanesRemoved), 0);
  EXPECT_EQ(count(kResetLoadFactors), 1);
  // The total rules out any further notice that the four counts above do not name.
  EXPECT_EQ(pump.all.size(), 2u);

  expectSavesAndReloads();
}

TEST_F(VehicleUpgradeDocumentTest, AnLFDDocumentOf077IsRepairedAndSavesAndReloads) {
  open(data("upgrade-0.7.7-lfd.orv"));
  ASSERT_EQ(vehicles().size(), 3u);
  // This file has a single standard vehicle, the permit vehicle at index 0; the other two are the
  // user's.
  EXPECT_EQ(loads().getNumSpecVehicles(), 1);

  const LiveLoadVehicle& permit = vehicle(0);
  const char* const permits[] = {"DV P13", "DV P11", "DV P9", "DV P7", "DV P5"};
  ASSERT_EQ(permit.getNumEnvelopeVehicles(), 5);
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(permit.getLongTruck(n), spec().findTruck(permits[n]));
    EXPECT_EQ(permit.getLaneLoad(n), nullptr);
    EXPECT_FALSE(permit.getLimitedApplication(n));
    EXPECT_TRUE(permit.getImpactOnLane(n));
  }
  EXPECT_EQ(count(kLanesRemoved), 1);

  // Its only entry was on a long-deck truck: empty, inactive, told so.
  EXPECT_EQ(vehicle(1).getNumEnvelopeVehicles(), 0);
  // Only the vehicle left without entries is switched off, and the one after it keeps both its
  // place and its flag.
  EXPECT_EQ(vehicleFlags(), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(count(kMadeInactive), 1);
  EXPECT_EQ(count(kRepaired), 0);
  EXPECT_EQ(count(kResetLoadFactors), 1);
  EXPECT_EQ(pump.all.size(), 3u);

  // The LFD library keeps the stored trucks its table does not name; the vehicle on one of
  // them has its own copy.
  EXPECT_NE(spec().findTruck("DV P9 Long Deck"), nullptr);
  EXPECT_NE(spec().findTruck("DV P15"), nullptr);
  const LiveLoadVehicle& user = vehicle(2);
  ASSERT_EQ(user.getNumEnvelopeVehicles(), 1);
  ASSERT_NE(user.getLongTruck(0), nullptr);
  EXPECT_EQ(user.getLongTruck(0)->getName(), "DV P15");
  // The weight stored in the file, so the user's copy was made from the document's truck.
  EXPECT_EQ(user.getLongTruck(0)->getAxleWeights(0), std::vector<double>{2.0});
  EXPECT_FALSE(spec().isSpecTruck(user.getLongTruck(0)));

  expectSavesAndReloads();
}

TEST_F(VehicleUpgradeDocumentTest, EmptyVehiclesOfA079DocumentAreRepairedOnce) {
  open(data("upgrade-0.7.9-lrfd.orv"));
  ASSERT_EQ(vehicles().size(), 4u);
  const LiveLoadVehicle& fatigue = vehicle(0);
  EXPECT_EQ(fatigue.getLongTruck(0), spec().findTruck("HL-93 Fatigue Truck"));
  EXPECT_TRUE(fatigue.getImpactOnTruck(0));
  EXPECT_FALSE(fatigue.getImpactOnLane(0));
  EXPECT_FALSE(fatigue.getNeglectAxles(0));
  expectReplacementEntry(vehicle(1));
  expectReplacementEntry(vehicle(2));
  EXPECT_EQ(summary(vehicle(3)), (Entries{{"HL-93 Design Truck", false}}));
  // Vehicle 2 was repaired and is inactive all the same: supplying the truck does not switch a
  // vehicle on.
  EXPECT_EQ(vehicleFlags(), (std::vector<int>{1, 1, 0, 1}));
  EXPECT_EQ(pump.all, std::vector<std::string>{kRepaired});

  expectSavesAndReloads();
}

// A document that stores no vehicles keeps those of the freshly built manager, made before the
// specification was read and rebuilt its libraries under them.
TEST_F(VehicleUpgradeDocumentTest, VehiclesADocumentDoesNotStoreFindTheRebuiltLibrary) {
  newDocument(Specification::kLRFD);
  // States the version, the code and the unit and has no vehicle list, so the manager's own three
  // vehicles remain after the read.
  test_support::writeText(path, persist_test::document(R"(<AppManager Type='O' ClassName='AppManager'>
<OrvaleVersion Type='S'> "1.3.0" </OrvaleVersion>
<Specification Type='O' ClassName='Specification'>
<SpecType Type='S'> "LRFD" </SpecType>
<SpecUnit Type='S'> "US" </SpecUnit>
</Specification>
</AppManager>
)"));
  open(path);
  const std::vector<LiveLoadVehicle*> list = vehicles();
  ASSERT_EQ(list.size(), 3u);
  for (const LiveLoadVehicle* v : list) {
    SCOPED_TRACE(v->getName());
    for (int n = 0; n < v->getNumEnvelopeVehicles(); ++n) {
      // Compares addresses, so an entry still pointing at a truck from before the rebuild fails
      // even if the names agree.
      EXPECT_EQ(v->getLongTruck(n), spec().findTruck(v->getEnvelopeVehicle(n)->getSpecTruck()));
      EXPECT_TRUE(v->getLongTruck(n) == nullptr || spec().isSpecTruck(v->getLongTruck(n)));
      EXPECT_TRUE(v->getLaneLoad(n) == nullptr || spec().isSpecLane(v->getLaneLoad(n)));
    }
  }
  // The loop above accepts null for entries that name nothing; this makes sure that at least the
  // design vehicle really found its truck.
  EXPECT_NE(vehicle(0).getLongTruck(0), nullptr);
  EXPECT_TRUE(pump.all.empty());
  std::remove(path.c_str());
}

}  // namespace
