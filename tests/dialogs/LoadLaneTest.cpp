// The lane definitions dialog: the specification's lanes read-only beside the user's own, which
// OK merges into the load manager so that the vehicles keep the very lane objects they use.

#include <gtest/gtest.h>

#include <memory>

#include "DialogFixture.h"
#include "ListLines.h"
#include "app/SpecificationChange.h"
#include "dialogs/DlgLoadLane.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"

namespace {

using namespace dialogs_test;
using Lane = DlgLoadLane;

// The internal linear force is lb/ft.
constexpr double kKipPerFoot = 1000.0;

class LoadLaneTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
  }
  // Takes the script first and builds the dialog afterwards, so it opens on the lanes stored at
  // the time of the call. The result of DoModal() tells the test which button closed it.
  int run(std::function<void(Dialog&)> script) {
    scriptModal(Lane::kTemplateId, std::move(script));
    DlgLoadLane dialog(manager(), notice);
    return dialog.DoModal();
  }
  // User lanes "Wide" (0.5 kip/ft) and "Narrow" (0.25 kip/ft); a user vehicle "Convoy" rides on
  // Narrow.
  void storeUserLanes() {
    LaneLoad wide;
    wide.setName("Wide");
    wide.setLaneLoadValue(0.5 * kKipPerFoot);
    LaneLoad narrow;
    narrow.setName("Narrow");
    narrow.setLaneLoadValue(0.25 * kKipPerFoot);
    loads().setUserLanes({&wide, &narrow}, {-1, -1});
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    // The vehicle list is read, extended by one and stored again as a whole, which keeps the
    // example's own vehicles.
    LiveLoadVehicle convoy;
    convoy.setName("Convoy");
    // The vehicle gets the lane object that the load manager hands out, not the local variable
    // above. Whether a lane is in use depends on that object, and the tests compare its address.
    convoy.addEnvelopeVehicle(nullptr, true, loads().getUserLanes()[1], true, true, false, false, false,
                              false);
    vehicles.push_back(&convoy);
    flags.push_back(1);
    loads().setVehicles(vehicles, flags);
    document->SetModifiedFlag(false);
  }
  // Finds the vehicle as the last in the list, where storeUserLanes() puts it, so that function
  // has to run first. The list is read again at each call, because a dialog may have stored it
  // anew in the meantime.
  LiveLoadVehicle& convoy() {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    return *vehicles.back();
  }
  std::vector<std::string> userLaneNames() {
    std::vector<std::string> names;
    for (const LaneLoad* lane : loads().getUserLanes()) names.push_back(lane->getName());
    return names;
  }
};

TEST_F(LoadLaneTest, ADocumentWithoutUserLanesOpensOnTheLibraryOfItsCode) {
  const struct {
    int specType;
    const char* caption;
    std::vector<std::string> lanes;
  } cases[] = {
      {Specification::kLRFD, "Spec - LRFD", {"HL-93 Design Lane", "HL-93 Contraflexure Lane"}},
      {Specification::kLFD, "Spec - LFD", {"HS 20-44 Lane"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    // The code is changed just where the case asks for another one than the document already has.
    if (c.specType != manager().getSpecification()->getSpecType()) {
      ASSERT_TRUE(changeSpecification(manager(), c.specType, manager().getUserUnitSystem()));
    }
    EXPECT_EQ(run([&c](Dialog& dialog) {
                EXPECT_EQ(dialog.controlText(Lane::kSpecId), c.caption);
                EXPECT_TRUE(dialog.isChecked(Lane::kSpecId));
                EXPECT_EQ(listLines(dialog, Lane::kListId), c.lanes);
                EXPECT_EQ(dialog.getCurSel(Lane::kListId), 0);
                EXPECT_EQ(dialog.controlText(Lane::kNameId), c.lanes.front());
                // There is no user lane to switch to, so that choice is disabled. The fields and
                // Delete are disabled because library lanes are read-only, while New and Copy stay
                // available because they make user lanes.
                EXPECT_FALSE(enabled(dialog, Lane::kUserId));
                for (int id : {Lane::kDeleteId, Lane::kNameId, Lane::kLoadId})
                  EXPECT_FALSE(enabled(dialog, id));
                EXPECT_TRUE(enabled(dialog, Lane::kNewId));
                EXPECT_TRUE(enabled(dialog, Lane::kCopyId));
                // Looking through the library and pressing OK writes nothing.
                dialog.chooseEntry(Lane::kListId, static_cast<int>(c.lanes.size()) - 1);
                EXPECT_EQ(dialog.controlText(Lane::kNameId), c.lanes.back());
                dialog.clickButton(IDOK);
              }),
              IDOK);
    EXPECT_EQ(notice.calls, 0);
    EXPECT_TRUE(loads().getUserLanes().empty());
  }
}

TEST_F(LoadLaneTest, NewMakesAnUnloadedUserLaneAndOkStoresIt) {
  EXPECT_EQ(
      run([](Dialog& dialog) {
        // New switches from the library to the user's lanes, so the list shows just the new lane.
        dialog.clickButton(Lane::kNewId);
        EXPECT_TRUE(dialog.isChecked(Lane::kUserId));
        EXPECT_TRUE(enabled(dialog, Lane::kUserId));
        EXPECT_EQ(listLines(dialog, Lane::kListId), std::vector<std::string>{"User Lane 1"});
        EXPECT_EQ(dialog.controlText(Lane::kNameId), "User Lane 1");
        EXPECT_EQ(dialog.controlText(Lane::kLoadId), "0.00 kip/ft");
        for (int id : {Lane::kDeleteId, Lane::kNameId, Lane::kLoadId}) EXPECT_TRUE(enabled(dialog, id));
        dialog.clickButton(Lane::kNewId);
        EXPECT_EQ(listLines(dialog, Lane::kListId), (std::vector<std::string>{"User Lane 1", "User Lane 2"}));
        EXPECT_EQ(dialog.getCurSel(Lane::kListId), 1);
        // The text is typed into the second lane, and OK has to store it although the selection
        // was not moved first.
        dialog.typeText(Lane::kLoadId, "1.5 kip/ft");
        dialog.clickButton(IDOK);
      }),
      IDOK);
  const std::vector<LaneLoad*> lanes = loads().getUserLanes();
  ASSERT_EQ(lanes.size(), 2u);
  EXPECT_EQ(lanes[0]->getName(), "User Lane 1");
  EXPECT_EQ(lanes[0]->getLaneLoadValue(), 0.0);
  // 1.5 kip/ft is stored as 1500 lb/ft. The first lane keeps 0, so the typed load reached the
  // selected lane alone.
  EXPECT_DOUBLE_EQ(lanes[1]->getLaneLoadValue(), 1.5 * kKipPerFoot);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(LoadLaneTest, CopiesOfTheDesignLaneCarryItsLoadAndAreNamedAgainstTheLibrary) {
  EXPECT_EQ(run([](Dialog& dialog) {
              // The library's name is already taken, so the copy gets a number behind it.
              dialog.clickButton(Lane::kCopyId);
              EXPECT_EQ(dialog.controlText(Lane::kNameId), "HL-93 Design Lane 1");
              EXPECT_EQ(dialog.controlText(Lane::kLoadId), "0.64 kip/ft");
              // Back to the library: the second copy is unique among the library's names only.
              dialog.clickButton(Lane::kSpecId);
              EXPECT_EQ(dialog.controlText(Lane::kNameId), "HL-93 Design Lane");
              dialog.clickButton(Lane::kCopyId);
              // Two user lanes with the same name are accepted, here and by OK.
              EXPECT_EQ(listLines(dialog, Lane::kListId),
                        (std::vector<std::string>{"HL-93 Design Lane 1", "HL-93 Design Lane 1"}));
              dialog.clickButton(IDOK);
            }),
            IDOK);
  const std::vector<LaneLoad*> lanes = loads().getUserLanes();
  ASSERT_EQ(lanes.size(), 2u);
  // AASHTO LRFD 3.6.1.2.4: the design lane load is 0.64 kip/ft.
  for (const LaneLoad* lane : lanes) EXPECT_DOUBLE_EQ(lane->getLaneLoadValue(), 0.64 * kKipPerFoot);
  // The library's own lane is untouched.
  EXPECT_EQ(manager().getSpecification()->getSpecLanes().front()->getName(), "HL-93 Design Lane");
}

TEST_F(LoadLaneTest, ALaneAVehicleUsesIsKeptAndOneMadeHereAlwaysDeletes) {
  storeUserLanes();
  EXPECT_EQ(run([this](Dialog& dialog) {
              dialog.clickButton(Lane::kUserId);
              dialog.chooseEntry(Lane::kListId, 1);
              // Narrow is refused because Convoy rides on it, and the message names that vehicle.
              dialog.clickButton(Lane::kDeleteId);
              EXPECT_EQ(box.texts, std::vector<std::string>{
                                       "This lane is used in a live load vehicle\r\n(Convoy)\r\n\r\nThe lane "
                                       "must be removed from the vehicle\r\nbefore it can be deleted."});
              EXPECT_EQ(listLines(dialog, Lane::kListId), (std::vector<std::string>{"Wide", "Narrow"}));
              // A copy of the used lane was never the vehicle's.
              dialog.clickButton(Lane::kCopyId);
              EXPECT_EQ(dialog.controlText(Lane::kNameId), "Narrow 1");
              // The copy is deleted without a message, so the count of texts stays at 1. The
              // selection then falls back to the last remaining line.
              dialog.clickButton(Lane::kDeleteId);
              EXPECT_EQ(box.texts.size(), 1u);
              EXPECT_EQ(listLines(dialog, Lane::kListId), (std::vector<std::string>{"Wide", "Narrow"}));
              EXPECT_EQ(dialog.getCurSel(Lane::kListId), 1);
              // An unused lane of the document goes.
              dialog.chooseEntry(Lane::kListId, 0);
              dialog.clickButton(Lane::kDeleteId);
              EXPECT_EQ(listLines(dialog, Lane::kListId), std::vector<std::string>{"Narrow"});
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(userLaneNames(), std::vector<std::string>{"Narrow"});
  // Narrow has moved from index 1 to index 0 after Wide was deleted. The vehicle must still point
  // to the very object the load manager lists.
  EXPECT_EQ(convoy().getLaneLoad(0), loads().getUserLanes()[0]);
}

TEST_F(LoadLaneTest, DeletingTheLastUserLaneReturnsToTheLibrary) {
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Lane::kNewId);
              dialog.clickButton(Lane::kDeleteId);
              // Without any user lane left, the dialog returns to the library and locks the user
              // side again.
              EXPECT_TRUE(dialog.isChecked(Lane::kSpecId));
              EXPECT_FALSE(enabled(dialog, Lane::kUserId));
              EXPECT_FALSE(enabled(dialog, Lane::kNameId));
              EXPECT_EQ(listLines(dialog, Lane::kListId),
                        (std::vector<std::string>{"HL-93 Design Lane", "HL-93 Contraflexure Lane"}));
              EXPECT_EQ(dialog.getCurSel(Lane::kListId), 0);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // A lane made and deleted in the same dialog leaves the stored list as it was, so OK finds
  // nothing to write.
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(LoadLaneTest, RenamingAUsedLaneRenamesTheObjectTheVehicleHolds) {
  storeUserLanes();
  // The address is kept from before the dialog. The checks after OK go through it and would miss
  // the new name if the lane had been replaced instead of changed.
  const LaneLoad* held = convoy().getLaneLoad(0);
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Lane::kUserId);
              dialog.chooseEntry(Lane::kListId, 1);
              dialog.typeText(Lane::kNameId, "  Slow Lane ");
              // The line follows the typing, trimmed.
              EXPECT_EQ(listLines(dialog, Lane::kListId), (std::vector<std::string>{"Wide", "Slow Lane"}));
              // A number without a unit is read in the shown unit: 0.3 means 0.3 kip/ft, stored as
              // 300 lb/ft.
              dialog.typeText(Lane::kLoadId, "0.3");
              // Moving up stores the lane and shows Wide.
              dialog.chooseEntry(Lane::kListId, 0);
              EXPECT_EQ(dialog.controlText(Lane::kNameId), "Wide");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(userLaneNames(), (std::vector<std::string>{"Wide", "Slow Lane"}));
  EXPECT_EQ(convoy().getLaneLoad(0), held);
  EXPECT_EQ(held->getName(), "Slow Lane");
  EXPECT_DOUBLE_EQ(held->getLaneLoadValue(), 0.3 * kKipPerFoot);
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(LoadLaneTest, BadLoadsAreRefusedWhereTheyWereTyped) {
  storeUserLanes();
  // The three texts fail in different ways: a negative load, a length instead of a load per
  // length, and a unit without a number. An empty message means that the test asks for some text
  // but not for its wording.
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {{"-0.1 kip/ft", "Lane weight is negative"}, {"2 ft", ""}, {"kip/ft", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    box.texts.clear();
    EXPECT_EQ(run([&c, this](Dialog& dialog) {
                dialog.clickButton(Lane::kUserId);
                dialog.typeText(Lane::kLoadId, c.typed);
                dialog.chooseEntry(Lane::kListId, 1);
                ASSERT_EQ(box.texts.size(), 1u);
                // Conversion errors give the converter's own text.
                if (*c.message != '\0') {
                  EXPECT_EQ(box.texts[0], c.message);
                }
                EXPECT_FALSE(box.texts[0].empty());
                EXPECT_EQ(dialog.getCurSel(Lane::kListId), 0);
                EXPECT_EQ(dialog.controlText(Lane::kNameId), "Wide");
                // OK runs into the same refusal and adds a second message. Cancel still closes the
                // dialog without checking the load.
                dialog.clickButton(IDOK);
                EXPECT_EQ(box.texts.size(), 2u);
                dialog.clickButton(IDCANCEL);
              }),
              IDCANCEL);
  }
  box.texts.clear();
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Lane::kUserId);
              dialog.typeText(Lane::kNameId, "   ");
              // New also has to store the current lane before it adds another, and a name made of
              // blanks counts as empty.
              dialog.clickButton(Lane::kNewId);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Please enter a lane name"});
  EXPECT_EQ(userLaneNames(), (std::vector<std::string>{"Wide", "Narrow"}));
  // Four dialogs with refused input have been cancelled by now, and Wide still has its 500 lb/ft.
  EXPECT_DOUBLE_EQ(loads().getUserLanes()[0]->getLaneLoadValue(), 0.5 * kKipPerFoot);
}

TEST_F(LoadLaneTest, CancelAfterAnyEditChangesNothing) {
  storeUserLanes();
  // These are addresses, so the comparison after Cancel demands the same objects in the same
  // order, not just equal lanes.
  const std::vector<LaneLoad*> before = loads().getUserLanes();
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Lane::kUserId);
              dialog.typeText(Lane::kNameId, "Renamed");
              dialog.typeText(Lane::kLoadId, "9 kip/ft");
              dialog.clickButton(Lane::kNewId);
              // Leaving the new lane stores it in the dialog's own list. All the edits, including
              // the copy that follows, have to vanish with Cancel.
              dialog.chooseEntry(Lane::kListId, 1);
              dialog.clickButton(Lane::kCopyId);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  // Cancel drops the edits without asking.
  EXPECT_TRUE(box.questions.empty());
  EXPECT_EQ(loads().getUserLanes(), before);
  EXPECT_EQ(userLaneNames(), (std::vector<std::string>{"Wide", "Narrow"}));
  EXPECT_DOUBLE_EQ(before[0]->getLaneLoadValue(), 0.5 * kKipPerFoot);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(LoadLaneTest, TheUserLanesOfTheExamplePicture) {
  storeUserLanes();
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(Lane::kUserId);
              dialog.chooseEntry(Lane::kListId, 1);
              // The picture shows the user's side with Narrow selected, and Cancel afterwards
              // keeps the document out of it.
              saveScreenshot(dialog, "load-lane");
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
}

}  // namespace
