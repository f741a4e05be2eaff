// The vehicle definitions dialog: the library's vehicles switched on and off, the user's own
// composed of trucks and lanes, and the load-factor rows that OK keeps in step with them.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "DialogFixture.h"
#include "ListLines.h"
#include "dialogs/DlgLoadVehicle.h"
#include "loads/LoadFactors.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"

namespace {

using namespace dialogs_test;
using Vehicle = DlgLoadVehicle;

// Everything OK may write: the vehicles with their flags, and the load-factor rows and factors.
struct LoadState {
  // The pointers are compared by address, so a vehicle replaced by an equal copy counts as
  // different. They are not owned here. The flags and names run parallel to them.
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  // Kept as copies, because a rename inside the same object would not show in the pointers.
  std::vector<std::string> names;
  // The three keys of each load-factor row, one element per row in each vector.
  std::vector<std::string> codes, qualifiers, cases;
  std::vector<std::vector<double>> factors;
  // Compares all members, but not a vehicle's category or entries. Tests that depend on those
  // check them separately.
  bool operator==(const LoadState&) const = default;
};

class LoadVehicleTest : public DialogsTest {
 protected:
  // The base class has to set up first, as the example is opened on its document. The flag is
  // cleared last, so a modified document afterwards is the dialog's doing.
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
    document->SetModifiedFlag(false);
  }
  // Plays one script against a fresh dialog and returns the button that closed it. The script must
  // close the dialog itself, with OK or Cancel.
  int run(std::function<void(Dialog&)> script) {
    scriptModal(Vehicle::kTemplateId, std::move(script));
    DlgLoadVehicle dialog(manager(), notice);
    return dialog.DoModal();
  }
  LoadState state() {
    LoadState now;
    // The library's vehicles come first and the user's follow, so with three library vehicles
    // index 3 is the first user vehicle.
    loads().getVehicles(now.vehicles, now.flags);
    for (const LiveLoadVehicle* vehicle : now.vehicles) now.names.push_back(vehicle->getName());
    const LoadFactors& factors = *loads().getLoadFactors();
    factors.getRowKeys(now.codes, now.qualifiers, now.cases);
    now.factors = factors.getFactors();
    return now;
  }
  // The third keys of the user vehicles' rows, which LRFD names after the vehicles.
  std::vector<std::string> userRowNames() {
    const LoadState now = state();
    const LoadFactors& factors = *loads().getLoadFactors();
    std::vector<std::string> names;
    // The live-load rows keep the order of the vehicles, so the user rows begin after one row for
    // each library vehicle: with three of them, at the first live-load row plus 3.
    const int first = factors.getFirstLiveLoadRow() + loads().getNumSpecVehicles();
    for (int i = 0; i < factors.getNumUserVehicleRows(); ++i) {
      // This is EXPECT because the function returns a value; the ASSERT macros can only be used
      // where the function returns void.
      EXPECT_EQ(now.codes[static_cast<std::size_t>(first + i)], "LL");
      names.push_back(now.cases[static_cast<std::size_t>(first + i)]);
    }
    return names;
  }
  std::string firstTruck() { return manager().getSpecification()->getSpecTrucks().front()->getName(); }
  // User vehicles as a document may hold them, with their rows.
  void storeUserVehicles(std::vector<std::unique_ptr<LiveLoadVehicle>> users) {
    // The existing vehicles are read first and passed back with the new ones, since setVehicles
    // gets the whole list. The users vector owns the new objects and destroys them on return, so
    // tests must fetch their pointers from the loads afterwards and not keep the ones they passed
    // in.
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    for (const auto& user : users) {
      vehicles.push_back(user.get());
      flags.push_back(1);
    }
    loads().setVehicles(vehicles, flags);
    LoadFactors& factors = *loads().getLoadFactors();
    // A row is added before it is named. The index given to setUserVehicleRowName counts the
    // library's vehicles too, so the first user vehicle is 3 + 0 = 3. This relies on the example
    // having three library vehicles.
    for (std::size_t i = 0; i < users.size(); ++i) {
      factors.addUserVehicleRow();
      factors.setUserVehicleRowName(3 + static_cast<int>(i), users[i]->getName());
    }
    // Storing the vehicles is preparation, so its trace is cleared before the dialog runs.
    document->SetModifiedFlag(false);
  }
  // Builds a vehicle with one entry, the first truck and no lane. That is enough for the dialog to
  // accept it, since an entry needs a truck or a lane.
  std::unique_ptr<LiveLoadVehicle> truckVehicle(const std::string& name) {
    auto vehicle = std::make_unique<LiveLoadVehicle>();
    vehicle->setName(name);
    vehicle->addEnvelopeVehicle(manager().getSpecification()->getSpecTrucks().front(), true, nullptr, true,
                                true, false, false, false, false);
    return vehicle;
  }
};

TEST_F(LoadVehicleTest, TheLibraryShowsItsVehiclesAndOnlyTheirActiveFlagCanChange) {
  // The other tests use index 3 for the first user vehicle, so a different library should stop
  // here first.
  ASSERT_EQ(loads().getNumSpecVehicles(), 3);
  const LoadState before = state();
  EXPECT_EQ(run([](Dialog& dialog) {
              EXPECT_EQ(dialog.controlText(Vehicle::kSpecId), "Spec - LRFD");
              EXPECT_TRUE(dialog.isChecked(Vehicle::kSpecId));
              const std::vector<std::string> vehicles = listLines(dialog, Vehicle::kVehicleListId);
              // A failed ASSERT leaves only this script and not the test, but it does keep the
              // next line from reading an empty list.
              ASSERT_EQ(vehicles.size(), 3u);
              EXPECT_EQ(vehicles[0], "LRFD Design Vehicle");
              EXPECT_EQ(dialog.controlText(Vehicle::kNameId), "LRFD Design Vehicle");
              EXPECT_EQ(dialog.controlText(Vehicle::kCategoryId), "Design");
              const std::vector<std::string> entries = listLines(dialog, Vehicle::kEntryListId);
              ASSERT_FALSE(entries.empty());
              EXPECT_EQ(entries[0], "HL-93 Design Truck\t+\tHL-93 Design Lane");
              EXPECT_EQ(dialog.controlText(Vehicle::kTruckId), "HL-93 Design Truck");
              EXPECT_EQ(dialog.controlText(Vehicle::kLaneId), "HL-93 Design Lane");
              for (int id : {Vehicle::kActiveId, Vehicle::kNewId, Vehicle::kCopyId, Vehicle::kSpecId})
                EXPECT_TRUE(enabled(dialog, id)) << id;
              // The user choice is locked because there is no user vehicle to show yet. The fields
              // are locked because a library vehicle can only be switched on or off.
              for (int id : {Vehicle::kUserId, Vehicle::kDeleteId, Vehicle::kNameId, Vehicle::kCategoryId,
                             Vehicle::kTruckId, Vehicle::kLaneId, Vehicle::kEntryNewId, Vehicle::kEntryCopyId,
                             Vehicle::kEntryDeleteId, Vehicle::kTruckImpactId, Vehicle::kLaneImpactId,
                             Vehicle::kNeglectAxlesId, Vehicle::kPosMomId, Vehicle::kNegMomId,
                             Vehicle::kShearId, Vehicle::kIntReacId})
                EXPECT_FALSE(enabled(dialog, id)) << id;
              // The second vehicle of the library: off.
              dialog.chooseEntry(Vehicle::kVehicleListId, 1);
              // Checked before the click, because the click toggles: starting from off it would
              // switch the vehicle on.
              EXPECT_TRUE(dialog.isChecked(Vehicle::kActiveId));
              dialog.clickButton(Vehicle::kActiveId);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // The expected state is the old one with a single flag changed, so the comparison also proves
  // that the names, rows and factors were left alone.
  LoadState expected = before;
  expected.flags[1] = 0;
  EXPECT_EQ(state(), expected);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(LoadVehicleTest, NewMakesAnActiveDesignVehicleOnTheFirstTruck) {
  const std::string truck = firstTruck();
  // New also switches the list from the library to the user's vehicles, which is why one line is
  // expected and not four.
  EXPECT_EQ(run([&truck](Dialog& dialog) {
              dialog.clickButton(Vehicle::kNewId);
              EXPECT_TRUE(dialog.isChecked(Vehicle::kUserId));
              EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId),
                        std::vector<std::string>{"User Vehicle 1"});
              EXPECT_EQ(dialog.controlText(Vehicle::kNameId), "User Vehicle 1");
              EXPECT_EQ(dialog.controlText(Vehicle::kCategoryId), "Design");
              EXPECT_TRUE(dialog.isChecked(Vehicle::kActiveId));
              EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId), std::vector<std::string>{truck});
              EXPECT_EQ(dialog.controlText(Vehicle::kTruckId), truck);
              EXPECT_EQ(dialog.controlText(Vehicle::kLaneId), "(No Lane)");
              for (int id : {Vehicle::kTruckImpactId, Vehicle::kLaneImpactId, Vehicle::kNeglectAxlesId})
                EXPECT_TRUE(dialog.isChecked(id)) << id;
              for (int id : {Vehicle::kPosMomId, Vehicle::kNegMomId, Vehicle::kShearId, Vehicle::kIntReacId})
                EXPECT_FALSE(dialog.isChecked(id)) << id;
              EXPECT_TRUE(enabled(dialog, Vehicle::kEntryCopyId));
              // A vehicle may not lose its last entry, so Delete stays locked while there is only
              // one.
              EXPECT_FALSE(enabled(dialog, Vehicle::kEntryDeleteId));
              // Index 2 is the fatigue category, which is stored as "FATIGUE".
              dialog.chooseEntry(Vehicle::kCategoryId, 2);
              dialog.clickButton(Vehicle::kShearId);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  const LoadState now = state();
  // Three library vehicles and the new one. The check has to stop the test, because index 3 is
  // read next.
  ASSERT_EQ(now.vehicles.size(), 4u);
  const LiveLoadVehicle& made = *now.vehicles[3];
  EXPECT_EQ(made.getName(), "User Vehicle 1");
  EXPECT_EQ(made.getVehicleCategory(), "FATIGUE");
  EXPECT_EQ(now.flags[3], 1);
  ASSERT_EQ(made.getNumEnvelopeVehicles(), 1);
  EXPECT_EQ(made.getLongTruck(0)->getName(), truck);
  EXPECT_EQ(made.getLaneLoad(0), nullptr);
  // Shear was the one effect ticked in the script, and the stored entry answers true here and to
  // the limited application below.
  EXPECT_TRUE(made.getApplyToShear(0));
  EXPECT_TRUE(made.getLimitedApplication(0));
  // OK adds a load-factor row for the new vehicle and names it after the vehicle.
  EXPECT_EQ(userRowNames(), std::vector<std::string>{"User Vehicle 1"});
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(LoadVehicleTest, AnEntryKeepsATruckOrALaneAtAllTimes) {
  const std::string truck = firstTruck();
  EXPECT_EQ(run([&truck, this](Dialog& dialog) {
              dialog.clickButton(Vehicle::kNewId);
              // The "(No Truck)" and "(No Lane)" lines stand last in their lists, after the real
              // choices, so their index is the count less one.
              const int noTruck = dialog.getCount(Vehicle::kTruckId) - 1;
              const int noLane = dialog.getCount(Vehicle::kLaneId) - 1;
              EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId), std::vector<std::string>{truck});
              // Truck only: "(No Truck)" is refused and the list returns to the truck.
              dialog.chooseEntry(Vehicle::kTruckId, noTruck);
              EXPECT_EQ(box.texts,
                        std::vector<std::string>{
                            "Each enveloped vehicle must contain at\r\nleast one truck or a lane at "
                            "all times."});
              // New had chosen the first truck, so the refused choice falls back to index 0.
              EXPECT_EQ(dialog.getCurSel(Vehicle::kTruckId), 0);
              EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId), std::vector<std::string>{truck});
              // With a lane too, "(No Truck)" leaves the lane alone.
              dialog.chooseEntry(Vehicle::kLaneId, 0);
              EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId),
                        std::vector<std::string>{truck + "\t+\tHL-93 Design Lane"});
              dialog.chooseEntry(Vehicle::kTruckId, noTruck);
              // A lane without a truck keeps both tabs but leaves out the plus sign, so the lane
              // stays in its column.
              EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId),
                        std::vector<std::string>{"\t\tHL-93 Design Lane"});
              // The same rule from the other side: the lane is now all the entry has, so removing
              // it is refused and the lane stays selected.
              dialog.chooseEntry(Vehicle::kLaneId, noLane);
              EXPECT_EQ(dialog.getCurSel(Vehicle::kLaneId), 0);
              // The box was not cleared, so the count is the refused truck plus the refused lane.
              EXPECT_EQ(box.texts.size(), 2u);
              // A second entry: Delete is offered, and takes the vehicle back to one.
              dialog.clickButton(Vehicle::kEntryCopyId);
              EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId),
                        (std::vector<std::string>{"\t\tHL-93 Design Lane", "\t\tHL-93 Design Lane"}));
              // The copy made two entries and New makes a third, which becomes the selected one at
              // index 2.
              dialog.clickButton(Vehicle::kEntryNewId);
              EXPECT_EQ(dialog.getCurSel(Vehicle::kEntryListId), 2);
              EXPECT_TRUE(enabled(dialog, Vehicle::kEntryDeleteId));
              // Two deletes take three entries down to one. The first removes the selected new
              // entry with its truck; the two left are equal lane entries, so whichever goes next,
              // a lane alone remains.
              dialog.clickButton(Vehicle::kEntryDeleteId);
              dialog.clickButton(Vehicle::kEntryDeleteId);
              EXPECT_FALSE(enabled(dialog, Vehicle::kEntryDeleteId));
              dialog.clickButton(IDOK);
            }),
            IDOK);
  const LoadState now = state();
  ASSERT_EQ(now.vehicles.size(), 4u);
  ASSERT_EQ(now.vehicles[3]->getNumEnvelopeVehicles(), 1);
  EXPECT_EQ(now.vehicles[3]->getLongTruck(0), nullptr);
  // The pointers are compared, so the entry must refer to the specification's own lane and not to
  // a duplicate.
  EXPECT_EQ(now.vehicles[3]->getLaneLoad(0), manager().getSpecification()->getSpecLanes().front());
}

TEST_F(LoadVehicleTest, ACopyOfALibraryVehicleRidesOnTheSameTrucksAndLanes) {
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  loads().getVehicles(vehicles, flags);
  // The reference is taken before the dialog runs and read again after OK, so the test also
  // depends on OK leaving the library's vehicle objects in place.
  const LiveLoadVehicle& design = *vehicles[0];
  EXPECT_EQ(run([](Dialog& dialog) {
              // The dialog opens on the first library vehicle, so that is the one copied. The copy
              // gets a number after its name and, unlike its source, can be edited.
              dialog.clickButton(Vehicle::kCopyId);
              EXPECT_TRUE(dialog.isChecked(Vehicle::kUserId));
              EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId),
                        std::vector<std::string>{"LRFD Design Vehicle 1"});
              EXPECT_TRUE(enabled(dialog, Vehicle::kTruckId));
              dialog.clickButton(IDOK);
            }),
            IDOK);
  const LoadState now = state();
  ASSERT_EQ(now.vehicles.size(), 4u);
  const LiveLoadVehicle& copy = *now.vehicles[3];
  EXPECT_EQ(copy.getName(), "LRFD Design Vehicle 1");
  EXPECT_EQ(copy.getVehicleCategory(), design.getVehicleCategory());
  ASSERT_EQ(copy.getNumEnvelopeVehicles(), design.getNumEnvelopeVehicles());
  for (int j = 0; j < copy.getNumEnvelopeVehicles(); ++j) {
    // Trucks and lanes are compared by address: a copy shares those of the specification and
    // duplicates only the entries that refer to them.
    EXPECT_EQ(copy.getLongTruck(j), design.getLongTruck(j));
    EXPECT_EQ(copy.getLaneLoad(j), design.getLaneLoad(j));
    EXPECT_EQ(copy.getApplyToNegMom(j), design.getApplyToNegMom(j));
  }
  EXPECT_EQ(userRowNames(), std::vector<std::string>{"LRFD Design Vehicle 1"});
}

TEST_F(LoadVehicleTest, WithoutAnyVehicleOkStillCloses) {
  loads().removeSpecificationVehicles();
  ASSERT_EQ(loads().getNumSpecVehicles(), 0);
  EXPECT_EQ(
      run([](Dialog& dialog) {
        // An empty list shows a placeholder line, so its line count is one and not zero. Copy and
        // the active box are locked, as there is no vehicle for them to act on.
        EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId), std::vector<std::string>{"No vehicles yet"});
        EXPECT_EQ(listLines(dialog, Vehicle::kEntryListId), std::vector<std::string>{"No live loads yet"});
        EXPECT_FALSE(enabled(dialog, Vehicle::kCopyId));
        EXPECT_FALSE(enabled(dialog, Vehicle::kActiveId));
        dialog.clickButton(IDOK);
      }),
      IDOK);
  // No vehicle is a valid state: the rule about a truck or a lane must not be applied when nothing
  // is selected.
  EXPECT_TRUE(box.texts.empty());
  EXPECT_EQ(notice.calls, 0);
}

TEST_F(LoadVehicleTest, NewThenDeleteBeforeOkLeavesEverythingAsItWas) {
  const LoadState before = state();
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Vehicle::kNewId);
              dialog.clickButton(Vehicle::kDeleteId);
              // Deleting the only user vehicle sends the dialog back to the library and locks the
              // user choice again.
              EXPECT_TRUE(dialog.isChecked(Vehicle::kSpecId));
              EXPECT_FALSE(enabled(dialog, Vehicle::kUserId));
              EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId).size(), 3u);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // The two clicks cancel out, so OK must find no difference: no notice, no modified document and
  // no row left behind.
  EXPECT_EQ(state(), before);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(LoadVehicleTest, DeletingTheSecondOfThreeUserVehiclesRemovesItsRow) {
  EXPECT_EQ(run([](Dialog& dialog) {
              for (const char* name : {"Alpha", "Bravo", "Charlie"}) {
                dialog.clickButton(Vehicle::kNewId);
                // The typed name belongs to the vehicle just made and has to survive the next
                // click on New, which moves the selection on.
                dialog.typeText(Vehicle::kNameId, name);
              }
              EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId),
                        (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // The factors below are written by position, so the order of the rows has to be certain first.
  ASSERT_EQ(userRowNames(), (std::vector<std::string>{"Alpha", "Bravo", "Charlie"}));
  // Each user row gets its own factor in the first combination, so the row that goes is known.
  LoadFactors& factors = *loads().getLoadFactors();
  const std::size_t first = static_cast<std::size_t>(factors.getFirstLiveLoadRow() + 3);
  std::vector<std::vector<double>> table = factors.getFactors();
  // Alpha gets 1.0, Bravo 2.0 and Charlie 3.0. The first index is the combination and the second
  // the row.
  for (std::size_t i = 0; i < 3; ++i) table[0][first + i] = 1.0 + static_cast<double>(i);
  // The table is a local copy, so the edited factors take effect only when it is set back.
  factors.setFactors(table);
  const int rowsBefore = factors.getNumRows();

  EXPECT_EQ(
      run([](Dialog& dialog) {
        // The dialog opens on the library even though user vehicles exist, so the user's list has
        // to be chosen first.
        dialog.clickButton(Vehicle::kUserId);
        dialog.chooseEntry(Vehicle::kVehicleListId, 1);
        dialog.clickButton(Vehicle::kDeleteId);
        EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId), (std::vector<std::string>{"Alpha", "Charlie"}));
        // Charlie moves up from index 2 to the place of the deleted vehicle, and the selection
        // stays at 1. The name typed next therefore goes to Charlie.
        EXPECT_EQ(dialog.getCurSel(Vehicle::kVehicleListId), 1);
        // Renamed after the delete: the rows follow the vehicles that are left.
        dialog.typeText(Vehicle::kNameId, "Charlie Two");
        dialog.clickButton(IDOK);
      }),
      IDOK);
  EXPECT_EQ(factors.getNumRows(), rowsBefore - 1);
  EXPECT_EQ(userRowNames(), (std::vector<std::string>{"Alpha", "Charlie Two"}));
  // Bravo's 2.0 is gone and Charlie's 3.0 has moved up to second + 0 of the remaining pair.
  // Dropping the last row instead would leave 1.0 and 2.0 under the right names, which the names
  // alone would not show.
  EXPECT_EQ(factors.getFactors()[0][first], 1.0);
  EXPECT_EQ(factors.getFactors()[0][first + 1], 3.0);
}

TEST_F(LoadVehicleTest, AVehicleWithoutEntriesOrWithAnEmptyEntryCannotBeSelected) {
  auto empty = std::make_unique<LiveLoadVehicle>();
  empty->setName("Empty");
  auto hollow = std::make_unique<LiveLoadVehicle>();
  hollow->setName("Hollow");
  // This entry exists but has neither truck nor lane, so it breaks a different rule from the
  // vehicle that has no entries at all.
  hollow->addEnvelopeVehicle(nullptr, true, nullptr, true, true, false, false, false, false);
  std::vector<std::unique_ptr<LiveLoadVehicle>> users;
  users.push_back(truckVehicle("Plain"));
  users.push_back(std::move(empty));
  users.push_back(std::move(hollow));
  storeUserVehicles(std::move(users));
  const LoadState before = state();
  EXPECT_EQ(run([this](Dialog& dialog) {
              dialog.clickButton(Vehicle::kUserId);
              for (int line : {1, 2}) {
                dialog.chooseEntry(Vehicle::kVehicleListId, line);
                EXPECT_EQ(dialog.getCurSel(Vehicle::kVehicleListId), 0);
                EXPECT_EQ(dialog.controlText(Vehicle::kNameId), "Plain");
              }
              // A name of blanks counts as no name. New checks the current vehicle before it adds
              // another, so the list stays at three lines.
              dialog.typeText(Vehicle::kNameId, " ");
              dialog.clickButton(Vehicle::kNewId);
              EXPECT_EQ(listLines(dialog, Vehicle::kVehicleListId).size(), 3u);
              // Cancel closes the dialog even while the name on display is one that New has
              // refused.
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(box.texts,
            (std::vector<std::string>{"The vehicle must contain at least one truck or a lane",
                                      "Each enveloped vehicle must contain at least one truck or a lane",
                                      "Please enter a vehicle name"}));
  EXPECT_EQ(state(), before);
}

TEST_F(LoadVehicleTest, CancelAfterAnyEditChangesNothing) {
  std::vector<std::unique_ptr<LiveLoadVehicle>> users;
  users.push_back(truckVehicle("Plain"));
  users.push_back(truckVehicle("Other"));
  storeUserVehicles(std::move(users));
  const LoadState before = state();
  // A copy of the text, so that a rename inside the stored vehicle could not change the expected
  // value with it.
  const std::string name = before.vehicles[3]->getName();
  EXPECT_EQ(run([](Dialog& dialog) {
              // The first click on the active box acts on a library vehicle; the one after
              // switching to the user's list acts on a user vehicle.
              dialog.clickButton(Vehicle::kActiveId);
              dialog.clickButton(Vehicle::kUserId);
              dialog.typeText(Vehicle::kNameId, "Renamed");
              dialog.clickButton(Vehicle::kActiveId);
              dialog.chooseEntry(Vehicle::kLaneId, 0);
              dialog.clickButton(Vehicle::kEntryNewId);
              dialog.clickButton(Vehicle::kCopyId);
              dialog.chooseEntry(Vehicle::kVehicleListId, 1);
              dialog.clickButton(Vehicle::kDeleteId);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(state(), before);
  EXPECT_EQ(before.vehicles[3]->getName(), name);
  // The state does not include entries, so these lines check that the lane and the second entry
  // added in the script did not reach the stored vehicle.
  EXPECT_EQ(before.vehicles[3]->getNumEnvelopeVehicles(), 1);
  EXPECT_EQ(before.vehicles[3]->getLaneLoad(0), nullptr);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(LoadVehicleTest, EveryOneFieldDifferenceCountsAsAChange) {
  std::vector<std::unique_ptr<LiveLoadVehicle>> users;
  users.push_back(truckVehicle("Plain"));
  storeUserVehicles(std::move(users));
  using Values = LoadVehicleEditor::EntryValues;
  // Each row changes one thing from the starting vehicle, which has the first truck and no lane:
  // truck 0 becomes 1, and no lane becomes lane 0. The check boxes are flipped, so those rows do
  // not depend on how the boxes start.
  const struct {
    const char* what;
    std::function<void(LoadVehicleEditor&, Values&)> change;
  } cases[] = {
      {"library flag",
       [](LoadVehicleEditor& e, Values&) {
         // Only a library vehicle's flag is meant here, so the editor is first switched back from
         // the user's vehicles.
         e.chooseLibrary(0);
         e.setSelectedActive(false);
       }},
      {"user flag", [](LoadVehicleEditor& e, Values&) { e.setSelectedActive(false); }},
      {"name", [](LoadVehicleEditor& e, Values&) { e.name = "Plain 2"; }},
      {"category", [](LoadVehicleEditor& e, Values&) { e.categoryIndex = 1; }},
      {"truck", [](LoadVehicleEditor&, Values& v) { v.truck = 1; }},
      {"lane", [](LoadVehicleEditor&, Values& v) { v.lane = 0; }},
      {"truck impact", [](LoadVehicleEditor&, Values& v) { v.impactOnTruck = !v.impactOnTruck; }},
      {"lane impact", [](LoadVehicleEditor&, Values& v) { v.impactOnLane = !v.impactOnLane; }},
      {"neglect axles", [](LoadVehicleEditor&, Values& v) { v.neglectAxles = !v.neglectAxles; }},
      {"positive moment", [](LoadVehicleEditor&, Values& v) { v.posMom = !v.posMom; }},
      {"negative moment", [](LoadVehicleEditor&, Values& v) { v.negMom = !v.negMom; }},
      {"shear", [](LoadVehicleEditor&, Values& v) { v.shear = !v.shear; }},
      {"interior reactions", [](LoadVehicleEditor&, Values& v) { v.intReac = !v.intReac; }},
  };
  // Builds a new editor for each case, so changes do not add up, and nothing is written to the
  // loads. It follows the dialog's order: show the vehicle, read its entry, edit, store the fields
  // and then ask whether anything changed.
  const auto edited = [this](const std::function<void(LoadVehicleEditor&, Values&)>& change) {
    LoadVehicleEditor editor(manager(), notice);
    editor.chooseLibrary(1);
    editor.showVehicle();
    Values values = editor.entryValues(0);
    // An empty function stands for no edit and is skipped, since calling it would throw.
    if (change) change(editor, values);
    // The library row has left the user's list by now, and its vehicle has no fields to store.
    if (editor.showsUser()) editor.storeFields(values);
    return editor.isModified();
  };
  // The baseline: storing the fields just as they were read is not a change. Without this, an
  // editor that always reported a change would pass every row below.
  EXPECT_FALSE(edited(nullptr));
  for (const auto& c : cases) EXPECT_TRUE(edited(c.change)) << c.what;
}

TEST_F(LoadVehicleTest, AUserVehicleOfTheExamplePicture) {
  // Sets up a vehicle with two equal entries, each a truck with a lane, for the screenshot. Cancel
  // then drops it, so nothing is stored.
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Vehicle::kNewId);
              dialog.chooseEntry(Vehicle::kLaneId, 0);
              dialog.clickButton(Vehicle::kEntryCopyId);
              saveScreenshot(dialog, "load-vehicle");
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
}

}  // namespace
