// The dead load and added dead load dialogs: loads placed on spans and columns, typed as positive
// numbers and stored acting downward, the case flags, and what OK and Cancel write.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "DialogFixture.h"
#include "app/SpecificationChange.h"
#include "dialogs/DlgLoadAddedDL.h"
#include "dialogs/DlgLoadDead.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/Span.h"
#include "spec/Specification.h"
#include "ui/CheckListBox.h"
#include "units/UnitCatalogue.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"
#include "units/UnitKeys.h"

namespace dead_load_test {

using namespace dialogs_test;
using Dead = DlgDeadLoadBase;

// The id has to name a button that the dialog really has: the cast is unchecked and an absent
// control comes back as null.
bool isChecked(const Dialog& dialog, int id) {
  return static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
}

CheckListBox& componentsOf(Dialog& dialog) {
  return *static_cast<CheckListBox*>(dialog.GetDlgItem(Dead::kComponentsId));
}

// 1 kip = 1000 lb; the internal force unit is the pound.
constexpr double kKip = 1000.0;

// Gives each test a known start: a dead load set with self weight and no placed loads, and an
// added dead load that is only the wearing surface. The added dead load tests build on the same
// state.
class DeadLoadTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // The example is opened first, because the sets stored below take the place of its own.
    openExample();
    DeadLoadSet empty;
    // Self weight alone satisfies the check on an active case, so a test may press OK without
    // placing a load.
    empty.setIncludeSelfWeight(true);
    loads().setDeadLoadSet(empty);
    // The example's wearing surface (35 psf over 40 ft) without its unnamed barrier load.
    AddedDeadLoad wearing = *loads().getAddedDeadLoad();
    wearing.clearPlacedBasicLoads();
    loads().setAddedDeadLoad(wearing);
  }
  // The change outlasts the call: whatever the test does afterwards, the next table row included,
  // runs in these units.
  void useSi() {
    manager().setUnitsCfg(*app->getSIUnits());
    manager().setUserUnitSystem(0);
  }
  // Fetched anew on each call, so a check after a run sees what OK wrote.
  const DeadLoadSet& stored() { return *loads().getDeadLoadSet(); }
  // A dead load set of named point loads on span 1.
  void storeNamed(const std::vector<std::string>& names) {
    DeadLoadSet set;
    for (const std::string& name : names) {
      BasicLoad load;
      load.setName(name);
      // An index of -1 appends, which keeps the loads in the order of the names; tests rely on
      // that when they pick a load by its index.
      set.insertPlacedBasicLoad({manager().getBridgeModel()->getModelInput()->getSpan(0)}, load, -1);
    }
    loads().setDeadLoadSet(set);
  }
  // The script plays while DoModal runs and must end with a click that closes the dialog; the
  // result is that button's id.
  int runDead(std::function<void(Dialog&)> script) {
    scriptModal(DlgLoadDead::kTemplateId, std::move(script));
    DlgLoadDead dialog(manager(), notice);
    return dialog.DoModal();
  }
};

TEST_F(DeadLoadTest, TheComponentsAreTheSpansThenTheColumnsWithTheirBents) {
  PlacedLoadEditor editor(manager().getBridgeModel()->getModelInput());
  const std::vector<std::string> lines = editor.componentLines();
  // Guards the indexed reads below, which would otherwise run past the end of a short list.
  ASSERT_GE(lines.size(), 4u);
  const BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  ASSERT_EQ(static_cast<int>(lines.size()), input.getNumSpans() + input.getNumColumns());
  EXPECT_EQ(lines[0], input.getSpan(0)->getName());
  const Column& column = *input.getColumn(0);
  // The first column stands right after the last span, so its index equals the number of spans.
  EXPECT_EQ(lines[static_cast<std::size_t>(input.getNumSpans())],
            column.getName() + " in " + column.getBent()->getName());
  // An editor without a model input offers no components instead of failing.
  EXPECT_TRUE(PlacedLoadEditor(nullptr).componentLines().empty());
}

// New fills the lowest gap and does not count on from the highest number: Load 1 and Load 3 give
// Load 2, and Load 2 alone gives Load 1.
TEST_F(DeadLoadTest, NewLoadsTakeTheFirstFreeNumberAndCopiesTheirBaseName) {
  const struct {
    std::vector<std::string> present;
    const char* made;
  } cases[] = {{{}, "Load 1"}, {{"Load 1", "Load 3"}, "Load 2"}, {{"Load 2"}, "Load 1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.made);
    storeNamed(c.present);
    // A copy: the editor changes the set it is handed, and nothing reaches the stored one here.
    DeadLoadSet set = stored();
    PlacedLoadEditor editor(manager().getBridgeModel()->getModelInput());
    ASSERT_TRUE(editor.newLoad(set));
    EXPECT_EQ(set.getBasicLoad(set.getNumPlacedBasicLoads() - 1).getName(), c.made);
    // The new load is appended and becomes the current one, so the checks below read it through
    // currentIndex.
    EXPECT_EQ(editor.currentIndex, set.getNumPlacedBasicLoads() - 1);
    // On the first component alone, a downward global force.
    EXPECT_EQ(set.getBridgeObjects(editor.currentIndex),
              std::vector<BridgeObject*>{editor.components().front()});
    const BasicLoad made = set.getBasicLoad(editor.currentIndex);
    EXPECT_EQ(made.getLoadVector(), BasicLoad::FORCE);
    EXPECT_EQ(made.getLoadDirection(), BasicLoad::Y);
    EXPECT_EQ(made.getLoadSystem(), BasicLoad::GLOBAL);
  }
  // Copies strip the number: "Load 2" copied next to Load 1 and Load 2 gives Load 3; a name that
  // is only a number copies as "Type n".
  storeNamed({"Load 1", "Load 2", "12"});
  DeadLoadSet set = stored();
  PlacedLoadEditor editor(manager().getBridgeModel()->getModelInput());
  // copyLoad takes the load at currentIndex as its source. The index is set again before the
  // second copy, so that it starts from "12" at index 2 whatever the first copy selected.
  editor.currentIndex = 1;
  editor.copyLoad(set);
  EXPECT_EQ(set.getBasicLoad(3).getName(), "Load 3");
  editor.currentIndex = 2;
  editor.copyLoad(set);
  EXPECT_EQ(set.getBasicLoad(4).getName(), "Type 1");
  // Without components New does nothing.
  PlacedLoadEditor none(nullptr);
  EXPECT_FALSE(none.newLoad(set));
  // Three stored loads and two copies make five; the refused New added none.
  EXPECT_EQ(set.getNumPlacedBasicLoads(), 5);
}

// The checks answer "OK" or the message to show. Both ends of the ratio range are legal or refused
// by value: 1.0 passes and 1.2 fails, while -0.2 gets the negative distance text, so the sign is
// judged before the range. The ratio switch leaves the magnitude check alone, which accepts 1.2.
TEST_F(DeadLoadTest, TheExchangeChecksEachFieldWithItsMessage) {
  PlacedLoadEditor editor(manager().getBridgeModel()->getModelInput());
  const std::string ratioMessage = "Load location ratio must be between 0 and 1";
  const struct {
    bool ratio;
    const char* text;
    std::string magnitude;
    std::string distance;
  } cases[] = {
      {false, "0", "OK", "OK"},
      {false, "-1", "Magnitude is negative", "Load distance is negative"},
      {true, "1.0", "OK", "OK"},
      {true, "1.2", "OK", ratioMessage},
      {true, "-0.2", "Magnitude is negative", "Load distance is negative"},
      {true, "abc", "", "Invalid number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.text) + (c.ratio ? " as a ratio" : ""));
    editor.distIsRatio = c.ratio;
    // A blank magnitude means the row makes no claim about it: for "abc" only the fact that it is
    // refused is checked, further down.
    if (!c.magnitude.empty()) {
      EXPECT_EQ(editor.checkMagnitude(c.text), c.magnitude);
    }
    EXPECT_EQ(editor.checkDistance(c.text, "Load distance is negative"), c.distance);
  }
  // A force in a length field: the converter's own text.
  editor.distIsRatio = false;
  const std::string message = editor.checkDistance("2.5 kip", "Load distance is negative");
  EXPECT_NE(message, "OK");
  EXPECT_NE(message, "Load distance is negative");
  EXPECT_NE(editor.checkMagnitude("abc"), "OK");
  // The text for a negative distance comes from the caller, so the start and end fields can each
  // report their own.
  EXPECT_EQ(editor.checkDistance("-3", "Ending load distance is negative"),
            "Ending load distance is negative");
  editor.loadName = "   ";
  EXPECT_EQ(editor.checkName(), "Please enter a load name");
  editor.loadName = "  Barrier ";
  // checkName also trims the name in place, so the editor holds "Barrier" afterwards. Blanks alone
  // count as no name.
  EXPECT_EQ(editor.checkName(), "OK");
  EXPECT_EQ(editor.loadName, "Barrier");

  // Equal distances: refused for a distributed load only.
  editor.distIsRatio = false;
  editor.startDistance = editor.endDistance = "10 ft";
  editor.loadTypeIndex = 0;
  EXPECT_EQ(editor.checkEndAfterStart(), "OK");
  editor.loadTypeIndex = 1;
  EXPECT_EQ(editor.checkEndAfterStart(), "End load distance must be greater than start distance");
  // The end has to be strictly greater: 10.5 ft after 10 ft passes where 10 ft did not.
  editor.endDistance = "10.5 ft";
  EXPECT_EQ(editor.checkEndAfterStart(), "OK");
}

// Only the unit changes with the type, not the number behind it. 2.5 kip is 2500 lb and becomes
// 2500 lb/ft, shown as 2.50 kip/ft. In SI the same rule looks odd: 10 kN becomes 10 kN per foot,
// and divided by 0.3048 m that is 32.81 kN/m.
TEST_F(DeadLoadTest, ChangingTheTypeKeepsTheInternalNumber) {
  const struct {
    bool si;
    const char* force;
    const char* asLinear;
  } cases[] = {{false, "2.5 kip", "2.50 kip/ft"}, {true, "10 kN", "32.81 kN/m"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.force);
    // The units stay switched for the rest of the test, so the row in kip has to come first.
    if (c.si) useSi();
    PlacedLoadEditor editor(manager().getBridgeModel()->getModelInput());
    // Parsed and formatted again so that the start text has the converter's own form; the round
    // trip back to a force is compared with it as text.
    editor.startMagnitude = unitConverter.formatValue(unitConverter.parseValue(c.force, unit_key::kForce), unit_key::kForce);
    editor.endMagnitude = editor.startMagnitude;
    const std::string first = editor.startMagnitude;
    // Choosing the type that is already set reports no change.
    EXPECT_FALSE(editor.changeLoadType(0));
    ASSERT_TRUE(editor.changeLoadType(1));
    EXPECT_EQ(editor.startMagnitude, c.asLinear);
    EXPECT_EQ(editor.endMagnitude, c.asLinear);
    ASSERT_TRUE(editor.changeLoadType(0));
    EXPECT_EQ(editor.startMagnitude, first);
  }
}

TEST_F(DeadLoadTest, AConcentratedLoadTypedInKipIsStoredDownwardInPoundsAndShownAgain) {
  EXPECT_EQ(runDead([](Dialog& dialog) {
              EXPECT_EQ(dialog.windowTitle().toStdString(), "Dead Load");
              EXPECT_EQ(dialog.controlText(Dead::kNoteId),
                        "Note:  Dead Loads are factored by the DC load factor");
              // An empty set still shows one line, so the count alone does not prove a load. The
              // disabled list and magnitude field tell the difference.
              EXPECT_EQ(dialog.getCount(Dead::kLoadListId), 1);
              EXPECT_FALSE(dialog.GetDlgItem(Dead::kLoadListId)->isEnabled());
              EXPECT_FALSE(dialog.GetDlgItem(Dead::kStartMagnitudeId)->isEnabled());
              dialog.clickButton(Dead::kNewId);
              EXPECT_EQ(dialog.controlText(Dead::kNameId), "Load 1");
              EXPECT_TRUE(dialog.GetDlgItem(Dead::kStartMagnitudeId)->isEnabled());
              // A new load is concentrated: it has one magnitude, so the end field is off and the
              // caption does not say "Start".
              EXPECT_FALSE(dialog.GetDlgItem(Dead::kEndMagnitudeId)->isEnabled());
              EXPECT_EQ(dialog.controlText(Dead::kStartMagnitudeCaptionId), "Load Magnitude");
              EXPECT_EQ(componentsOf(dialog).getCheck(0), 1);
              dialog.typeText(Dead::kStartMagnitudeId, "2.5 kip");
              dialog.typeText(Dead::kStartDistanceId, "12 ft");
              // A new load is no initial dead load until it is checked as one.
              EXPECT_FALSE(isChecked(dialog, Dead::kInitialDeadLoadId));
              dialog.clickButton(Dead::kInitialDeadLoadId);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  ASSERT_EQ(stored().getNumPlacedBasicLoads(), 1);
  const BasicLoad load = stored().getBasicLoad(0);
  EXPECT_EQ(load.getName(), "Load 1");
  EXPECT_DOUBLE_EQ(load.getMagnitude(BasicLoad::BEGIN), -2.5 * kKip);
  EXPECT_DOUBLE_EQ(load.getDistance(BasicLoad::BEGIN), 12.0);
  // The ticked box is kept as this special code on the load.
  EXPECT_EQ(load.getSpecialCode(), "initialDL");
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());

  EXPECT_EQ(runDead([](Dialog& dialog) {
              EXPECT_EQ(dialog.controlText(Dead::kStartMagnitudeId), "2.5 kip");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 1) << "OK without a change writes nothing";
}

// A load left on no member would leave the bridge at Analyze without a word: OK refuses it,
// naming the load, and keeps the dialog open until it is placed again.
TEST_F(DeadLoadTest, AnInvalidLoadStaysSelectedAndOkRefusesALoadOnNothing) {
  storeNamed({"Load 1", "Load 2"});
  EXPECT_EQ(runDead([this](Dialog& dialog) {
              dialog.typeText(Dead::kStartMagnitudeId, "-1");
              dialog.chooseEntry(Dead::kLoadListId, 1);
              EXPECT_EQ(box.texts, std::vector<std::string>{"Magnitude is negative"});
              EXPECT_EQ(dialog.getCurSel(Dead::kLoadListId), 0);
              EXPECT_EQ(dialog.controlText(Dead::kNameId), "Load 1");
              dialog.typeText(Dead::kStartMagnitudeId, "0");
              // Unticks the only member. Leaving the load is still allowed in that state; the
              // missing member is checked at OK.
              componentsOf(dialog).clickCheck(0);
              dialog.chooseEntry(Dead::kLoadListId, 1);
              EXPECT_EQ(dialog.controlText(Dead::kNameId), "Load 2");
              dialog.clickButton(IDOK);
              ASSERT_EQ(box.texts.size(), 2u);
              EXPECT_EQ(box.texts.back(),
                        "Load 1 \"Load 1\" of the load set \"Dead Load\" stands on no span or column: its member list "
                        "(BridgeObjects) is empty. Tick the spans or columns that carry it.");
              // The ticks belong to the load on show, which is Load 2 at this point, so Load 1 has
              // to be chosen before its span is ticked again.
              dialog.chooseEntry(Dead::kLoadListId, 0);
              componentsOf(dialog).clickCheck(0);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // The count has not grown since the refusal, so the second OK went through without a message.
  EXPECT_EQ(box.texts.size(), 2u);
  EXPECT_EQ(stored().getBridgeObjects(0).size(), 1u);
  EXPECT_EQ(stored().getBridgeObjects(1).size(), 1u);
}

TEST_F(DeadLoadTest, AnActiveCaseNeedsSelfWeightOrALoad) {
  EXPECT_EQ(runDead([this](Dialog& dialog) {
              dialog.clickButton(Dead::kActiveId);
              // Clicked a second time only if the first click cleared it, so the box ends up
              // ticked from either state.
              if (!isChecked(dialog, Dead::kActiveId)) dialog.clickButton(Dead::kActiveId);
              if (isChecked(dialog, DlgLoadDead::kSelfWeightId))
                dialog.clickButton(DlgLoadDead::kSelfWeightId);
              dialog.clickButton(IDOK);
              EXPECT_EQ(box.texts, std::vector<std::string>{
                                       "A dead load must be defined for\r\nthis load case to be active."});
              // Self weight is enough for an active case; no load needs to be placed.
              dialog.clickButton(DlgLoadDead::kSelfWeightId);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_TRUE(stored().getIncludeSelfWeight());
  EXPECT_TRUE(loads().isLoadTypeActive(0, -1));
}

TEST_F(DeadLoadTest, CancelAsksOnlyWhenTheWorkingSetChanged) {
  EXPECT_EQ(runDead([this](Dialog& dialog) {
              // An edit of the shown fields is not stored until another load is chosen.
              dialog.typeText(Dead::kStartMagnitudeId, "3 kip");
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(box.questions.empty());

  // After New the set differs: Cancel asks, and No keeps the dialog and its work.
  box.answers = {MessageBoxService::answerNo};
  EXPECT_EQ(runDead([this](Dialog& dialog) {
              dialog.clickButton(Dead::kNewId);
              dialog.clickButton(IDCANCEL);
              EXPECT_EQ(box.questions,
                        std::vector<std::string>{"Cancel:  Exit this window and lose your changes?"});
              // Works only because No left the dialog open; the load made by New is then written
              // with one notice.
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(stored().getNumPlacedBasicLoads(), 1);
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(DeadLoadTest, WithoutComponentsNewExplainsAndLfdShowsNoNote) {
  // The unit system in use is passed on, so only the specification changes. The note about the DC
  // factor, which the dialog shows in the example as opened, is empty under LFD.
  ASSERT_TRUE(changeSpecification(manager(), Specification::kLFD, manager().getUserUnitSystem()));
  DeadLoadEditor editor(manager(), notice, DeadLoadEditor::Kind::dead);
  EXPECT_EQ(editor.note(), "");
  EXPECT_EQ(PlacedLoadEditor::noComponentMessage(),
            "At least one bridge component must be\r\ndefined before choosing this option.\r\n\r\n"
            "Create a span, bent or column before\r\nattempting to place loads.");
  // An empty entry counts as the ratio 0, while one with a number is kept as it is.
  EXPECT_EQ(PlacedLoadEditor::ratioEntry(""), "0");
  EXPECT_EQ(PlacedLoadEditor::ratioEntry("0.25"), "0.25");
}

TEST_F(DeadLoadTest, ADistributedLoadOnTwoSpansPicture) {
  EXPECT_EQ(runDead([](Dialog& dialog) {
              dialog.clickButton(Dead::kNewId);
              dialog.typeText(Dead::kNameId, "Barrier");
              // The type comes before the values: it turns the end fields on and makes the
              // magnitudes forces per length.
              dialog.chooseEntry(Dead::kTypeId, 1);
              EXPECT_EQ(dialog.controlText(Dead::kStartMagnitudeCaptionId), "Start Magnitude");
              EXPECT_TRUE(dialog.GetDlgItem(Dead::kEndDistanceId)->isEnabled());
              dialog.typeText(Dead::kStartMagnitudeId, "0.5 kip/ft");
              dialog.typeText(Dead::kEndMagnitudeId, "0.5 kip/ft");
              // Ratio is switched on before the distances are typed, so that 1 is checked as the
              // end of the range 0 to 1 and not as a length.
              dialog.clickButton(Dead::kRatioId);
              EXPECT_EQ(dialog.controlText(Dead::kEndDistanceCaptionId), "End Ratio");
              dialog.typeText(Dead::kStartDistanceId, "0");
              dialog.typeText(Dead::kEndDistanceId, "1");
              // New already ticked the first component, so this click makes two. The list still
              // has one line, because it counts loads and not the members they stand on.
              componentsOf(dialog).clickCheck(1);
              EXPECT_EQ(dialog.getCount(Dead::kLoadListId), 1);
              saveScreenshot(dialog, "dead-load");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  const BasicLoad load = stored().getBasicLoad(0);
  EXPECT_EQ(load.getName(), "Barrier");
  EXPECT_EQ(load.getLoadType(), BasicLoad::DISTRIBUTED);
  EXPECT_TRUE(load.getDistIsRatio());
  EXPECT_DOUBLE_EQ(load.getDistance(BasicLoad::END), 1.0);
  // 0.5 kip/ft is 500 lb/ft, stored negative because it acts downward.
  EXPECT_DOUBLE_EQ(load.getMagnitude(BasicLoad::END), -500.0);
  EXPECT_EQ(stored().getBridgeObjects(0).size(), 2u);
}

// ---- Added dead load

class AddedDeadLoadTest : public DeadLoadTest {
 protected:
  const AddedDeadLoad& added() { return *loads().getAddedDeadLoad(); }
  int runAdded(std::function<void(Dialog&)> script) {
    scriptModal(DlgLoadAddedDL::kTemplateId, std::move(script));
    DlgLoadAddedDL dialog(manager(), notice);
    return dialog.DoModal();
  }
  // Changes the stress unit in a copy of the current units and hands it back, so the other
  // quantities keep theirs.
  void setUserStressUnit(const UnitOfMeasure& unit) {
    UnitsCfg units = *manager().getUnitsCfg();
    units.setUnit(UnitQuantity::stress, &unit);
    manager().setUnitsCfg(units);
  }
};

// The dialog shows the wearing load in its own unit and gives the user's stress unit back on
// closing. The first run checks this for OK and the second for Cancel.
TEST_F(AddedDeadLoadTest, TheWearingSurfaceShowsInPsfOrKpaWhileTheDialogLives) {
  // The example's wearing surface: 35 psf over 40 ft.
  setUserStressUnit(unitCatalogue().ksi);
  EXPECT_EQ(runAdded([](Dialog& dialog) {
              EXPECT_EQ(dialog.windowTitle().toStdString(), "Additional Dead Load");
              EXPECT_EQ(dialog.controlText(DlgLoadAddedDL::kWearingLoadId), "35.00 psf");
              // Typed without a unit, the number is read as psf. Read in the user's ksi it would
              // be 144000 times as large.
              dialog.typeText(DlgLoadAddedDL::kWearingLoadId, "25");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_DOUBLE_EQ(added().getWearingLoad(), 25.0);
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kStress), "ksi");

  useSi();
  // Has to follow useSi, which replaces the whole units configuration and the stress unit with it.
  setUserStressUnit(unitCatalogue().megapascal);
  EXPECT_EQ(runAdded([](Dialog& dialog) {
              EXPECT_NE(dialog.controlText(DlgLoadAddedDL::kWearingLoadId).find(" kPa"), std::string::npos);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(unitConverter.getUserUnitSymbol(unit_key::kStress), "MPa");
}

TEST_F(AddedDeadLoadTest, TheWidthIsCheckedEvenWithTheWearingSurfaceOff) {
  EXPECT_EQ(runAdded([this](Dialog& dialog) {
              if (isChecked(dialog, DlgLoadAddedDL::kWearingId))
                dialog.clickButton(DlgLoadAddedDL::kWearingId);
              EXPECT_FALSE(dialog.GetDlgItem(DlgLoadAddedDL::kDeckWidthId)->isEnabled());
              // The field is disabled, yet its text is still checked at OK.
              dialog.typeText(DlgLoadAddedDL::kDeckWidthId, "-2");
              dialog.clickButton(IDOK);
              EXPECT_EQ(box.texts, std::vector<std::string>{"Bridge width is negative"});
              dialog.typeText(DlgLoadAddedDL::kDeckWidthId, "40");
              // Active, wearing off, no loads: refused.
              dialog.clickButton(IDOK);
              EXPECT_EQ(box.texts.back(),
                        "An additional dead load must be defined for\r\nthis load case to be active.");
              // The wearing surface alone makes the active case valid again, without any placed
              // load.
              dialog.clickButton(DlgLoadAddedDL::kWearingId);
              dialog.clickButton(IDOK);
            }),
            IDOK);
}

TEST_F(AddedDeadLoadTest, ToggleOnlyTheWearingSurface) {
  // An inactive case may be empty.
  loads().setLoadTypeActive(1, false);
  // OK stores the toggle and writes; Cancel closes without a question since nothing was stored.
  EXPECT_EQ(runAdded([this](Dialog& dialog) {
              // The toggle is held by the dialog until OK, so after Cancel the stored set still
              // includes the wearing surface.
              dialog.clickButton(DlgLoadAddedDL::kWearingId);
              dialog.clickButton(IDCANCEL);
              EXPECT_TRUE(box.questions.empty());
            }),
            IDCANCEL);
  EXPECT_TRUE(added().getIncludeWearing());
  EXPECT_EQ(notice.calls, 0);
  EXPECT_EQ(runAdded([](Dialog& dialog) {
              dialog.clickButton(DlgLoadAddedDL::kWearingId);
              EXPECT_FALSE(dialog.GetDlgItem(DlgLoadAddedDL::kWearingLoadId)->isEnabled());
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_FALSE(added().getIncludeWearing());
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(AddedDeadLoadTest, AStoredLoadLosesItsSpecialCode) {
  AddedDeadLoad set = added();
  BasicLoad load;
  load.setName("Rail");
  load.setSpecialCode("initialDL");
  // Put into the set directly, since this dialog has no box with which to give a load the code.
  set.insertPlacedBasicLoad({manager().getBridgeModel()->getModelInput()->getSpan(0)}, load, -1);
  loads().setAddedDeadLoad(set);
  EXPECT_EQ(runAdded([](Dialog& dialog) {
              EXPECT_EQ(dialog.GetDlgItem(DlgDeadLoadBase::kInitialDeadLoadId), nullptr);
              dialog.clickButton(Dead::kNewId);
              dialog.chooseEntry(Dead::kTypeId, 1);
              dialog.typeText(Dead::kStartMagnitudeId, "0.2 kip/ft");
              dialog.typeText(Dead::kEndMagnitudeId, "0.2 kip/ft");
              // A distributed load needs an end beyond its start, so the end distance has to be
              // typed before OK.
              dialog.typeText(Dead::kEndDistanceId, "50 ft");
              componentsOf(dialog).clickCheck(1);
              saveScreenshot(dialog, "added-dead-load");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  ASSERT_EQ(added().getNumPlacedBasicLoads(), 2);
  // The script never edits Rail, yet its code is gone: OK clears it for the loads already there as
  // well as for the new one.
  EXPECT_EQ(added().getBasicLoad(0).getSpecialCode(), "");
  EXPECT_EQ(added().getBasicLoad(1).getSpecialCode(), "");
  EXPECT_EQ(added().getBridgeObjects(1).size(), 2u);
}

}  // namespace dead_load_test
