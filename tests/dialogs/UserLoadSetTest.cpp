// The user load sets: named sets of forces, moments and support settlements placed on spans and
// columns, edited on copies; OK writes the sets, their flags and the load-factor rows, which must
// follow the sets exactly.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <functional>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "app/SpecificationChange.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "dialogs/DlgLoadUser.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/UserLoadSetEditor.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/BasicLoad.h"
#include "loads/LoadFactors.h"
#include "loads/LoadType.h"
#include "loads/UserLoadSet.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Span.h"
#include "model/TransportReac.h"
#include "spec/Specification.h"
#include "support/TempFiles.h"
#include "ui/CheckListBox.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;
using User = DlgLoadUser;
using Field = UserLoadSetEditor::Field;

// The internal force unit is the pound.
constexpr double kKip = 1000.0;

// The lookup result is used unchecked, so id must belong to a control the dialog really has.
bool enabled(const Dialog& dialog, int id) {
  return dialog.GetDlgItem(id)->isEnabled();
}

// The cast is unchecked too. Besides the set and load lists it is used for the component list,
// which componentsOf() casts to CheckListBox. The line must exist, because QListWidget::item()
// returns null for a row out of range.
std::string line(const Dialog& dialog, int listId, int line) {
  return static_cast<QListWidget*>(dialog.GetDlgItem(listId))->item(line)->text().toStdString();
}

CheckListBox& componentsOf(Dialog& dialog) {
  return *static_cast<CheckListBox*>(dialog.GetDlgItem(User::kComponentsId));
}

// Only the name is set. Type, vector, direction and numbers stay at the BasicLoad defaults.
BasicLoad namedLoad(const std::string& name) {
  BasicLoad load;
  load.setName(name);
  return load;
}

// The stored two-span bridge: Span 1 and Span 2 on a bent of two columns between abutments.
class UserLoadSetTest : public DialogsTest {
 protected:
  // The base SetUp runs first because app is needed to open the file. The last assertion guards
  // the indices in the tests: with no stored sets, the first one a test adds is number 0. A fatal
  // failure here keeps the test body from running.
  void SetUp() override {
    DialogsTest::SetUp();
    document = app->OpenDocumentFile(std::string(ORVALE_TEST_DATA_DIR) + "/reports/two-span-bridge.orv");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(loads().getUserLoadSets().empty());
  }

  // Looked up at each call instead of being cached, since some tests replace the document halfway
  // and then need the spans and columns of the new model.
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }

  // Sets of the given names, each holding one load on the first span, and the load-factor rows
  // that go with them.
  void storeSets(const std::vector<std::string>& names, const std::vector<int>& flags = {}) {
    // Sized once and not grown afterwards, so the addresses collected in pointers stay valid while
    // the loop runs.
    std::vector<UserLoadSet> sets(names.size());
    std::vector<UserLoadSet*> pointers;
    for (std::size_t i = 0; i < names.size(); ++i) {
      sets[i].setName(names[i]);
      sets[i].insertPlacedBasicLoad({input().getSpan(0)}, namedLoad("Load 1"), -1);
      pointers.push_back(&sets[i]);
    }
    // The pointers lead to locals that end with this function, while the tests read the stored
    // sets long after it has returned.
    loads().setUserLoadSets(pointers);
    // Flags are matched to sets by position and may be fewer than the names; sets past the end of
    // the list are not touched here. More flags than names would address sets that do not exist.
    for (std::size_t i = 0; i < flags.size(); ++i)
      loads().setUserLoadSetActive(static_cast<int>(i), flags[i] != 0);
    // Has to come after the sets are stored, because the user rows carry the names of those sets.
    loads().getLoadFactors()->buildDefaults();
  }

  // The case names of the user rows, one per row, in row order.
  std::vector<std::string> userRowNames() {
    // getRowKeys fills three parallel lists, one entry per row. Rows of user sets are recognised
    // by the code "USER"; the set's name stands in the qualifier under LFD and in the case
    // otherwise. A set that owns two rows therefore appears twice in the result.
    std::vector<std::string> codes;
    std::vector<std::string> qualifiers;
    std::vector<std::string> cases;
    loads().getLoadFactors()->getRowKeys(codes, qualifiers, cases);
    const bool lfd = manager().getSpecification()->getSpecType() == Specification::kLFD;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < codes.size(); ++i)
      if (codes[i] == "USER") names.push_back(lfd ? qualifiers[i] : cases[i]);
    return names;
  }

  // The script is registered before DoModal because DoModal returns only when the dialog closes.
  // The script must therefore end in a click that closes it, and the result is the id of that
  // button. Set 0 is selected even when there are no sets, which the dialog has to cope with.
  int run(std::function<void(Dialog&)> script) {
    scriptModal(User::kTemplateId, std::move(script));
    DlgLoadUser dialog(manager(), notice);
    dialog.setSelectedLoadSet(0);
    return dialog.DoModal();
  }

  // What the dialog does when the fields are left: the checks, then the store.
  static std::string commit(UserLoadSetEditor& editor) {
    // Works on the editor's copy only; writing to the model is the separate editor.commit(). When
    // a check fails nothing is stored and its message comes back, otherwise the result is "OK".
    // The fields should first be filled by showLoadSet(), or the store writes whatever texts they
    // hold.
    const UserLoadSetEditor::Problem problem = editor.checkFields();
    // The checks as the component list shows them (a copy: the store rewrites the editor's own).
    const std::vector<int> checks = editor.loads().componentChecks;
    if (problem.ok()) editor.storeFields(checks);
    return problem.message;
  }
};

// A new set comes with a load, and a load needs a component to stand on. A bridge without spans
// and columns must therefore refuse the set itself, with an empty log to show that nothing was
// done.
TEST_F(UserLoadSetTest, WithoutComponentsNothingCanBePlaced) {
  ASSERT_TRUE(app->OnFileNew());
  // The fixture's pointer has to follow the new document, or it would still refer to the two-span
  // bridge.
  document = app->getActiveDocument();
  UserLoadSetEditor editor(manager(), notice);
  EXPECT_TRUE(editor.loads().componentLines().empty());
  EXPECT_FALSE(editor.newSet());
  EXPECT_EQ(editor.setCount(), 0);
  EXPECT_TRUE(editor.log().empty());

  EXPECT_EQ(run([this](Dialog& dialog) {
              EXPECT_EQ(dialog.windowTitle().toStdString(), "User Defined Load Sets");
              EXPECT_EQ(line(dialog, User::kSetListId, 0), "No load sets yet");
              EXPECT_EQ(line(dialog, User::kLoadListId, 0), "No loads yet");
              EXPECT_EQ(line(dialog, User::kComponentsId, 0), "No components");
              EXPECT_FALSE(enabled(dialog, User::kComponentsId));
              EXPECT_FALSE(enabled(dialog, User::kSetListId));
              EXPECT_FALSE(enabled(dialog, User::kNewLoadId));
              dialog.clickButton(User::kNewSetId);
              EXPECT_EQ(box.texts, std::vector<std::string>{PlacedLoadEditor::noComponentMessage()});
              // The one line is the placeholder "No load sets yet"; an added set would have
              // replaced it. As nothing was stored, the Cancel that follows closes without a
              // question.
              EXPECT_EQ(dialog.getCount(User::kSetListId), 1);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(box.questions.empty());
}

// The first load of a set and a later load start from different defaults: X in the local system
// against Y in the global one. The test pins both in the editor and then checks that passing
// through the dialog's controls does not turn the first into the second.
TEST_F(UserLoadSetTest, NewSetHoldsALocalForceOnTheFirstComponentAndNewLoadAGlobalOne) {
  UserLoadSetEditor editor(manager(), notice);
  ASSERT_EQ(editor.loads().componentLines(),
            (std::vector<std::string>{"Span 1", "Span 2", "Column 1 in Bent 2", "Column 2 in Bent 2"}));
  ASSERT_TRUE(editor.newSet());
  ASSERT_EQ(editor.setCount(), 1);
  EXPECT_EQ(editor.set(0).getName(), "Load Set 1");
  EXPECT_EQ(editor.flag(0), 1);
  EXPECT_EQ(editor.selectedSet, 0);
  // An added set is logged as -1, while a deletion logs the index that was removed. New followed
  // by delete of the third set thus gives {-1, 2}.
  EXPECT_EQ(editor.log(), std::vector<int>{-1});
  ASSERT_EQ(editor.set(0).getNumPlacedBasicLoads(), 1);
  const BasicLoad first = editor.set(0).getBasicLoad(0);
  EXPECT_EQ(first.getName(), "Load 1");
  EXPECT_EQ(first.getLoadType(), BasicLoad::POINT);
  EXPECT_EQ(first.getLoadVector(), BasicLoad::FORCE);
  EXPECT_EQ(first.getLoadDirection(), BasicLoad::X);
  EXPECT_EQ(first.getLoadSystem(), BasicLoad::LOCAL);
  EXPECT_EQ(first.getMagnitude(BasicLoad::BEGIN), 0.0);
  EXPECT_EQ(first.getDistance(BasicLoad::BEGIN), 0.0);
  EXPECT_FALSE(first.getDistIsRatio());
  // Placement is by pointer to the model's own span, so the comparison is one of identity and not
  // of names.
  EXPECT_EQ(editor.set(0).getBridgeObjects(0), std::vector<BridgeObject*>{input().getSpan(0)});

  ASSERT_TRUE(editor.newLoad());
  ASSERT_EQ(editor.set(0).getNumPlacedBasicLoads(), 2);
  const BasicLoad second = editor.set(0).getBasicLoad(1);
  EXPECT_EQ(second.getName(), "Load 2");
  EXPECT_EQ(second.getLoadDirection(), BasicLoad::Y);
  EXPECT_EQ(second.getLoadSystem(), BasicLoad::GLOBAL);
  EXPECT_EQ(editor.loads().currentIndex, 1);

  // The dialog shows the new set's load as it is and keeps it in the local X direction.
  EXPECT_EQ(run([](Dialog& dialog) {
              // The editor above was not committed, so the dialog starts from an empty list and
              // its new set is called "Load Set 1" again.
              dialog.clickButton(User::kNewSetId);
              EXPECT_EQ(line(dialog, User::kSetListId, 0), "Load Set 1");
              EXPECT_TRUE(static_cast<QAbstractButton*>(dialog.GetDlgItem(User::kActiveId))->isChecked());
              EXPECT_EQ(dialog.controlText(User::kLoadNameId), "Load 1");
              EXPECT_EQ(dialog.controlText(User::kDirectionId), "X");
              EXPECT_EQ(dialog.controlText(User::kSystemId), "Local");
              EXPECT_EQ(componentsOf(dialog).getCheck(0), 1);
              EXPECT_EQ(componentsOf(dialog).getCheck(1), 0);
              // OK reads the load back from the controls, so a direction or system shown wrongly
              // would end up in the stored set checked below.
              dialog.clickButton(IDOK);
            }),
            IDOK);
  ASSERT_EQ(loads().getUserLoadSets().size(), 1u);
  EXPECT_EQ(loads().getUserLoadSets()[0]->getBasicLoad(0).getLoadDirection(), BasicLoad::X);
  EXPECT_TRUE(loads().isUserLoadSetActive(0));
}

// A set keeps at least one load. The rule is held twice: deleteLoad() refuses, and the control
// state disables the button.
TEST_F(UserLoadSetTest, TheLastLoadOfASetStays) {
  UserLoadSetEditor editor(manager(), notice);
  ASSERT_TRUE(editor.newSet());
  EXPECT_FALSE(editor.deleteLoad());
  EXPECT_EQ(editor.set(0).getNumPlacedBasicLoads(), 1);
  // After the first argument come the selected load, the number of loads, the type, the vector and
  // the ratio mode. One load gives no delete; in the next call load 1 of 2 does.
  EXPECT_FALSE(editor.controlState(0, 0, 1, 0, 0, false).loadDelete);
  ASSERT_TRUE(editor.newLoad());
  EXPECT_TRUE(editor.controlState(0, 1, 2, 0, 0, false).loadDelete);
  EXPECT_TRUE(editor.deleteLoad());
  EXPECT_EQ(editor.loads().currentIndex, 0) << "the selection beyond the end moves to the last load";

  // This answer is for the final Cancel, which asks because the new set and load were already
  // stored in the editor's copy.
  box.answers = {MessageBoxService::answerYes};
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(User::kNewSetId);
              EXPECT_FALSE(enabled(dialog, User::kDeleteLoadId));
              // Clicking the disabled button must have no effect, so the count stays at 1.
              dialog.clickButton(User::kDeleteLoadId);
              EXPECT_EQ(dialog.getCount(User::kLoadListId), 1);
              dialog.clickButton(User::kNewLoadId);
              EXPECT_TRUE(enabled(dialog, User::kDeleteLoadId));
              EXPECT_EQ(dialog.getCurSel(User::kLoadListId), 1);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
}

TEST_F(UserLoadSetTest, TheControlsFollowTheSelectionTheTypeAndTheRatioMode) {
  storeSets({"Wind"});
  const UserLoadSetEditor editor(manager(), notice);
  // Type 0 is concentrated and 1 is distributed. The type picks "Load" or "Start" for the first
  // fields, the ratio mode picks "Distance" or "Ratio". The end caption follows the ratio mode
  // even for a concentrated load, whose end fields are disabled.
  const struct {
    int type;
    bool ratio;
    const char* startMagnitude;
    const char* startDistance;
    const char* endDistance;
  } captions[] = {{0, false, "Load Magnitude", "Load Distance", "End Distance"},
                  {0, true, "Load Magnitude", "Load Ratio", "End Ratio"},
                  {1, false, "Start Magnitude", "Start Distance", "End Distance"},
                  {1, true, "Start Magnitude", "Start Ratio", "End Ratio"}};
  for (const auto& c : captions) {
    SCOPED_TRACE(c.startDistance);
    const UserLoadSetEditor::ControlState state = editor.controlState(0, 0, 1, c.type, 0, c.ratio);
    EXPECT_EQ(state.startMagnitudeCaption, c.startMagnitude);
    EXPECT_EQ(state.startDistanceCaption, c.startDistance);
    EXPECT_EQ(state.endDistanceCaption, c.endDistance);
    EXPECT_EQ(state.endFields, c.type == 1);
    EXPECT_TRUE(state.typeRatioSystem);
  }
  // No load selected: the set stays editable, the load's fields do not.
  const UserLoadSetEditor::ControlState none = editor.controlState(0, -1, 1, 1, 0, false);
  EXPECT_TRUE(none.setFields);
  // The call passes type 1, which alone would open the end fields. With load index -1 the missing
  // selection wins.
  EXPECT_FALSE(none.loadFields || none.components || none.endFields || none.typeRatioSystem);
  // A settlement keeps its vector and direction open, nothing that would unmake it.
  const UserLoadSetEditor::ControlState rotation = editor.controlState(0, 0, 1, 0, 3, true);
  // Vector 3 is a rotation. Type, ratio mode and system are locked because a settlement fixes them
  // to concentrated, ratio and global.
  EXPECT_TRUE(rotation.loadFields);
  EXPECT_FALSE(rotation.typeRatioSystem);
}

// Choosing vector 2 (displacement) or 3 (rotation) forces the other choices at once: concentrated,
// global, distances as ratios, and Y or Z as the direction. The checks then accept only a ratio of
// 0 or 1, the two ends of the member.
TEST_F(UserLoadSetTest, ASettlementIsAConcentratedGlobalLoadAtAnEndOfItsMember) {
  UserLoadSetEditor editor(manager(), notice);
  ASSERT_TRUE(editor.newSet());
  editor.showLoadSet();
  PlacedLoadEditor& load = editor.loads();
  // Set to distributed beforehand, so that the 0 expected below proves that the vector change
  // reset it.
  load.loadTypeIndex = 1;
  ASSERT_TRUE(editor.changeLoadVector(3));
  // Choosing the vector that is already set reports no change, hence false.
  EXPECT_FALSE(editor.changeLoadVector(3));
  EXPECT_EQ(load.loadTypeIndex, 0);
  EXPECT_EQ(load.loadDirection, BasicLoad::Z);
  EXPECT_EQ(load.loadSystem, BasicLoad::GLOBAL);
  EXPECT_TRUE(load.distIsRatio);
  // The unit key decides how the magnitude text is read and written: an angle for a rotation, a
  // small length for a displacement. A text left over from the other vector would be read in the
  // wrong unit.
  EXPECT_EQ(load.magnitudeKey(), unit_key::kAngle);
  ASSERT_TRUE(editor.changeLoadVector(2));
  EXPECT_EQ(load.loadDirection, BasicLoad::Y);
  EXPECT_EQ(load.magnitudeKey(), unit_key::kMinorLength);
  // As the dialog does: the choice is stored at once and shown again, the force's texts read as
  // lengths (none) now.
  const std::vector<int> checks = load.componentChecks;
  editor.storeFields(checks);
  editor.showLoadSet();
  EXPECT_EQ(load.startMagnitude, unitConverter.formatValue(0.0, unit_key::kMinorLength));
  EXPECT_EQ(editor.set(0).getBasicLoad(0).getLoadVector(), BasicLoad::DISPLACEMENT);

  const struct {
    const char* start;
    std::string message;
  } starts[] = {{"0", "OK"}, {"1.0", "OK"}, {"0.5", UserLoadSetEditor::settlementMessage()}};
  for (const auto& c : starts) {
    SCOPED_TRACE(c.start);
    // The other fields stay valid throughout, so only the start ratio decides: 0 and 1.0 pass, 0.5
    // lies inside the member and is refused.
    load.startDistance = c.start;
    EXPECT_EQ(editor.checkFields().message, c.message);
  }
  // A distributed settlement is refused before anything else of the load is read.
  load.startDistance = "0";
  load.loadTypeIndex = 1;
  // The unreadable magnitude is there to prove the order. If it were read first, the problem would
  // name the magnitude and not the type.
  load.startMagnitude = "abc";
  EXPECT_EQ(editor.checkFields().message, "Distributed settlement is not permitted");
  EXPECT_EQ(editor.checkFields().field, Field::loadType);

  // These fragments hold the message to its exact characters, spacing included, so rewording the
  // text fails here.
  EXPECT_NE(UserLoadSetEditor::settlementMessage().find("Coordinates System and(2) At the beginning"),
            std::string::npos);
  EXPECT_NE(UserLoadSetEditor::settlementMessage().find("applied:   (1)"), std::string::npos);
}

TEST_F(UserLoadSetTest, SwitchingForceAndMomentKeepsTheInternalNumber) {
  UserLoadSetEditor editor(manager(), notice);
  PlacedLoadEditor& load = editor.loads();
  load.loadTypeIndex = 1;
  load.startMagnitude = "2 kip/ft";
  load.endMagnitude = "-3 kip/ft";
  // Taken before the switch as the reference value; after it the same text field holds a moment
  // and no longer parses as a linear force.
  const double start = unitConverter.parseValue(load.startMagnitude, unit_key::kLinearForce);
  ASSERT_TRUE(editor.changeLoadVector(1));
  EXPECT_EQ(load.startMagnitude, "2.00 kip·ft/ft");
  EXPECT_EQ(load.endMagnitude, "-3.00 kip·ft/ft");
  EXPECT_DOUBLE_EQ(unitConverter.parseValue(load.startMagnitude, unit_key::kLinearMoment), start);
  ASSERT_TRUE(editor.changeLoadVector(0));
  EXPECT_EQ(load.startMagnitude, unitConverter.formatValue(start, unit_key::kLinearForce));
  EXPECT_EQ(load.endMagnitude, unitConverter.formatValue(-3.0 * kKip, unit_key::kLinearForce));
  // And a concentrated moment made distributed keeps its number per length.
  ASSERT_TRUE(editor.changeLoadVector(1));
  // Type 0 is concentrated, so the 2000 held per length is now read as a plain moment of 2000.
  ASSERT_TRUE(editor.changeLoadType(0));
  EXPECT_DOUBLE_EQ(unitConverter.parseValue(load.startMagnitude, unit_key::kMoment), start);

  // The dialog stores the switch at once and shows what it stored.
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(User::kNewSetId);
              dialog.chooseEntry(User::kTypeId, 1);
              dialog.typeText(User::kStartMagnitudeId, "2 kip/ft");
              dialog.typeText(User::kEndMagnitudeId, "2.5 kip/ft");
              // Needed for the store: a distributed load must end beyond its start, and the new
              // load starts at 0. Without it the checks would refuse the load.
              dialog.typeText(User::kEndDistanceId, "10 ft");
              dialog.chooseEntry(User::kVectorId, 1);
              EXPECT_EQ(dialog.controlText(User::kStartMagnitudeId), "2.00 kip\u00b7ft/ft");
              EXPECT_EQ(dialog.controlText(User::kEndMagnitudeId), "2.50 kip\u00b7ft/ft");
              dialog.chooseEntry(User::kVectorId, 0);
              EXPECT_EQ(dialog.controlText(User::kStartMagnitudeId), "2.00 kip/ft");
              EXPECT_EQ(dialog.controlText(User::kEndMagnitudeId), "2.50 kip/ft");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // Back and forth leaves the number unchanged: 2 kip/ft is stored as 2000.
  EXPECT_DOUBLE_EQ(loads().getUserLoadSets()[0]->getBasicLoad(0).getMagnitude(BasicLoad::BEGIN), 2.0 * kKip);
}

// Each case spoils one thing, or two to show which is reported first, and names the message and
// the field expected. The field matters as much as the text, since it tells which entry failed.
TEST_F(UserLoadSetTest, TheExchangeRefusesInItsOrder) {
  UserLoadSetEditor editor(manager(), notice);
  ASSERT_TRUE(editor.newSet());
  editor.showLoadSet();
  const std::string ok = "OK";
  // An empty message means that some refusal is expected but its wording is not pinned.
  // Field::none marks the cases that must pass.
  const struct {
    const char* what;
    std::function<void(UserLoadSetEditor&)> change;
    std::string message;
    Field field;
  } cases[] = {
      {"unchanged", [](UserLoadSetEditor&) {}, ok, Field::none},
      {"blank set name", [](UserLoadSetEditor& e) { e.setName = "  "; }, "Please enter a load set name",
       Field::setName},
      {"blank load name", [](UserLoadSetEditor& e) { e.loads().loadName = " "; }, "Please enter a load name",
       Field::loadName},
      {"negative magnitude", [](UserLoadSetEditor& e) { e.loads().startMagnitude = "-5 kip"; }, ok,
       Field::none},
      {"a length as a force", [](UserLoadSetEditor& e) { e.loads().endMagnitude = "3 ft"; }, "",
       Field::endMagnitude},
      {"ratio not a number",
       [](UserLoadSetEditor& e) {
         // In ratio mode a distance is a plain number without a unit, and trailing characters make
         // it invalid.
         e.loads().distIsRatio = true;
         e.loads().startDistance = "0.5x";
       },
       "Invalid number", Field::startDistance},
      {"ratio above 1",
       [](UserLoadSetEditor& e) {
         e.loads().distIsRatio = true;
         // The start is given a valid ratio so that the check gets past it and reports the end.
         e.loads().startDistance = "0";
         e.loads().endDistance = "1.5";
       },
       "Load location ratio must be between 0 and 1", Field::endDistance},
      {"negative start", [](UserLoadSetEditor& e) { e.loads().startDistance = "-1 ft"; },
       "Load distance is negative", Field::startDistance},
      {"negative end of a point load", [](UserLoadSetEditor& e) { e.loads().endDistance = "-1 ft"; },
       "Ending load distance is negative", Field::endDistance},
      {"distributed, equal ends",
       [](UserLoadSetEditor& e) {
         // The end must be strictly greater than the start, so 10 ft to 10 ft is refused for a
         // distributed load. The next case shows that a concentrated load may have the same pair.
         e.changeLoadType(1);
         e.loads().startDistance = e.loads().endDistance = "10 ft";
       },
       "End load distance must be greater than start distance", Field::endDistance},
      {"concentrated, equal ends",
       [](UserLoadSetEditor& e) { e.loads().startDistance = e.loads().endDistance = "10 ft"; }, ok,
       Field::none},
      {"both names blank: the set's first",
       [](UserLoadSetEditor& e) {
         e.setName = "";
         e.loads().loadName = "";
       },
       "Please enter a load set name", Field::setName},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Refills the fields from the stored set, so the spoiled texts of the case before do not leak
    // into this one. Cases that pass are stored, however: after "negative magnitude" the later
    // ones start from -5 kip.
    editor.showLoadSet();
    c.change(editor);
    // Taken before the store, so that the problem describes the fields exactly as the case left
    // them.
    const UserLoadSetEditor::Problem problem = editor.checkFields();
    if (c.field == Field::none) {
      EXPECT_EQ(commit(editor), "OK") << "what passes is stored";
    }
    if (c.message.empty())
      EXPECT_NE(problem.message, "OK");
    else
      EXPECT_EQ(problem.message, c.message);
    EXPECT_EQ(problem.field, c.field);
  }
  // A refused load is not stored; an accepted negative magnitude is stored as typed.
  editor.showLoadSet();
  editor.loads().startMagnitude = "-5 kip";
  EXPECT_EQ(commit(editor), "OK");
  EXPECT_DOUBLE_EQ(editor.set(0).getBasicLoad(0).getMagnitude(BasicLoad::BEGIN), -5.0 * kKip);
}

// The name of a copy does not come from its source but from the lowest free "Load Set" number.
// With 2 and 3 taken the first copy gets 1, and the second, with 1 to 3 taken, gets 4.
TEST_F(UserLoadSetTest, ACopyTakesTheFirstFreeNumberAndKeepsTheFlag) {
  storeSets({"Load Set 2", "Load Set 3"}, {0, 1});
  UserLoadSetEditor editor(manager(), notice);
  editor.selectedSet = 0;
  editor.copySet();
  ASSERT_EQ(editor.setCount(), 3);
  EXPECT_EQ(editor.set(2).getName(), "Load Set 1");
  // The copied set was inactive, and so is the copy; a set made by newSet() would start with 1.
  EXPECT_EQ(editor.flag(2), 0);
  EXPECT_EQ(editor.selectedSet, 2);
  // The selection and the shown set both move to the copy, so the next copySet() copies the copy.
  EXPECT_EQ(editor.shownSet, 2);
  EXPECT_EQ(editor.set(2).getNumPlacedBasicLoads(), 1);
  EXPECT_EQ(editor.set(2).getBridgeObjects(0), std::vector<BridgeObject*>{input().getSpan(0)});
  editor.copySet();
  EXPECT_EQ(editor.set(3).getName(), "Load Set 4");
  // A copy is logged like a new set, as -1.
  EXPECT_EQ(editor.log(), (std::vector<int>{-1, -1}));
}

TEST_F(UserLoadSetTest, OkRemovesTheRowsOfADeletedSetAndNamesTheRestAfterTheirSets) {
  ASSERT_EQ(manager().getSpecification()->getSpecType(), Specification::kLRFD);
  // The first pass relies on the stored bridge being LRFD, asserted above, and changes nothing.
  // The second converts the same model to LFD, where storeSets() replaces the sets left by the
  // first.
  for (int spec : {Specification::kLRFD, Specification::kLFD}) {
    SCOPED_TRACE(spec);
    const bool lfd = spec == Specification::kLFD;
    if (lfd) {
      ASSERT_TRUE(changeSpecification(manager(), spec, manager().getUserUnitSystem()));
    }
    storeSets({"Wind", "Ice", "Settle"});
    // LRFD keeps two load-factor rows per set, next to each other, and LFD keeps one. {"Wind",
    // "Ice"} becomes Wind, Wind, Ice, Ice under LRFD.
    const auto twice = [lfd](std::vector<std::string> names) {
      if (lfd) return names;
      std::vector<std::string> rows;
      for (const std::string& name : names) rows.insert(rows.end(), {name, name});
      return rows;
    };
    ASSERT_EQ(userRowNames(), twice({"Wind", "Ice", "Settle"}));
    // The count is compared relatively, because the first pass has already raised it when the
    // second begins.
    const int callsBefore = notice.calls;

    UserLoadSetEditor editor(manager(), notice);
    editor.selectedSet = 1;
    editor.deleteSet();
    // The index stays at 1 but now means "Settle", which moved up from 2.
    EXPECT_EQ(editor.selectedSet, 1);
    editor.selectedSet = 0;
    editor.showLoadSet();
    // Selection, fields and shown set are all put on set 0 before the name is changed, so that the
    // store renames "Wind" and not the set that was selected after the deletion.
    editor.shownSet = 0;
    editor.setName = "Wind 2";
    EXPECT_EQ(commit(editor), "OK");
    // The commit() in the line above stored the fields in the editor's copy; this one writes the
    // copy to the model and its rows.
    ASSERT_TRUE(editor.commit());
    // Deleting the middle set and renaming another in one go is the hard case: "Settle" must keep
    // its rows although its index changed from 2 to 1.
    EXPECT_EQ(userRowNames(), twice({"Wind 2", "Settle"}));
    EXPECT_EQ(notice.calls, callsBefore + 1);
    EXPECT_FALSE(editor.commit()) << "what was written is not written again";
  }
}

TEST_F(UserLoadSetTest, NewThenDeleteBeforeOkLeavesEverythingAsItWas) {
  storeSets({"Wind", "Ice"});
  std::vector<std::string> rowsBefore = userRowNames();
  // Cleared after the setup, so that a flag set at the end could only come from the editor.
  document->SetModifiedFlag(false);
  UserLoadSetEditor editor(manager(), notice);
  ASSERT_TRUE(editor.newSet());
  EXPECT_TRUE(editor.isModified());
  editor.deleteSet();
  EXPECT_EQ(editor.log(), (std::vector<int>{-1, 2}));
  // The log holds two entries, yet the editor is unmodified: the test is whether the sets differ
  // from the stored ones, not whether something was done.
  EXPECT_FALSE(editor.isModified());
  EXPECT_FALSE(editor.commit());
  EXPECT_EQ(userRowNames(), rowsBefore);
  EXPECT_EQ(loads().getUserLoadSets().size(), 2u);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());

  // Deleting every set leaves no selection.
  UserLoadSetEditor all(manager(), notice);
  all.selectedSet = 1;
  all.deleteSet();
  // Deleting the last of two moves the selection back to 0; deleting the only one left gives -1.
  EXPECT_EQ(all.selectedSet, 0);
  all.deleteSet();
  EXPECT_EQ(all.selectedSet, -1);
  EXPECT_EQ(all.setCount(), 0);
}

// isModified() decides whether OK writes at all, so a field missing from its comparison would lose
// the user's edit silently. A new field of a set or load needs a row here.
TEST_F(UserLoadSetTest, EveryFieldOfASetOrLoadCountsAsAChange) {
  UserLoadSet stored;
  stored.setName("Wind");
  BasicLoad load = namedLoad("Gust");
  load.setLoadType(BasicLoad::DISTRIBUTED);
  load.setMagnitude(BasicLoad::BEGIN, 2.0 * kKip);
  load.setMagnitude(BasicLoad::END, 4.0 * kKip);
  load.setDistance(BasicLoad::END, 10.0);
  stored.insertPlacedBasicLoad({input().getSpan(0)}, load, -1);
  loads().setUserLoadSets({&stored});

  using Change = std::function<void(BasicLoad&)>;
  // Each change must differ from the value stored above, some only slightly: 2000 becomes 2001,
  // 4000 becomes 3999 and 10 becomes 10.5.
  const struct {
    const char* what;
    Change change;
  } loadChanges[] = {
      {"name", [](BasicLoad& l) { l.setName("Gust 2"); }},
      {"type", [](BasicLoad& l) { l.setLoadType(BasicLoad::POINT); }},
      {"vector", [](BasicLoad& l) { l.setLoadVector(BasicLoad::MOMENT); }},
      {"direction", [](BasicLoad& l) { l.setLoadDirection(BasicLoad::Z); }},
      {"system", [](BasicLoad& l) { l.setLoadSystem(BasicLoad::GLOBAL); }},
      {"start magnitude", [](BasicLoad& l) { l.setMagnitude(BasicLoad::BEGIN, 2001.0); }},
      {"end magnitude", [](BasicLoad& l) { l.setMagnitude(BasicLoad::END, 3999.0); }},
      {"start distance", [](BasicLoad& l) { l.setDistance(BasicLoad::BEGIN, 0.5); }},
      {"end distance", [](BasicLoad& l) { l.setDistance(BasicLoad::END, 10.5); }},
      {"ratio", [](BasicLoad& l) { l.setDistIsRatio(true); }},
  };
  for (const auto& c : loadChanges) {
    SCOPED_TRACE(c.what);
    // A fresh editor for each change, so that one difference cannot hide that the next goes
    // unnoticed. It must be unmodified before the change.
    UserLoadSetEditor editor(manager(), notice);
    EXPECT_FALSE(editor.isModified());
    BasicLoad changed = editor.set(0).getBasicLoad(0);
    c.change(changed);
    // The changed load is a local copy, so it has to be put back into the set, on the same
    // objects, before the editor can see it.
    editor.set(0).replacePlacedBasicLoad(editor.set(0).getBridgeObjects(0), changed, 0);
    EXPECT_TRUE(editor.isModified());
  }
  {
    SCOPED_TRACE("object list");
    UserLoadSetEditor editor(manager(), notice);
    // The load itself is the same; only its place moves from the first span to the second.
    editor.set(0).replacePlacedBasicLoad({input().getSpan(1)}, editor.set(0).getBasicLoad(0), 0);
    EXPECT_TRUE(editor.isModified());
  }
  {
    SCOPED_TRACE("set name");
    UserLoadSetEditor editor(manager(), notice);
    editor.set(0).setName("Wind 2");
    EXPECT_TRUE(editor.isModified());
  }
  {
    SCOPED_TRACE("flag, and a store of the shown fields that changes nothing else");
    UserLoadSetEditor editor(manager(), notice);
    editor.showLoadSet();
    EXPECT_EQ(editor.activeCheck, 1);
    EXPECT_EQ(commit(editor), "OK");
    // The store parses the numbers back from the shown texts, so this also proves that the values
    // survive formatting: 2000 and 4000 come back unchanged.
    EXPECT_FALSE(editor.isModified());
    editor.activeCheck = 0;
    EXPECT_EQ(commit(editor), "OK");
    EXPECT_TRUE(editor.isModified());
  }
}

// Two questions are kept apart: OK writes only if the sets differ from the stored ones, and Cancel
// asks only if something has been stored in the editor's copy.
TEST_F(UserLoadSetTest, OkWithoutAChangeWritesNothingAndCancelAsksOnlyAfterAStore) {
  storeSets({"Wind"});
  document->SetModifiedFlag(false);
  EXPECT_EQ(run([](Dialog& dialog) { dialog.clickButton(IDOK); }), IDOK);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());

  // Typing alone stores nothing: Cancel closes at once.
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.typeText(User::kSetNameId, "Storm");
              // The list follows the typing straight away, though the name has not been stored.
              EXPECT_EQ(line(dialog, User::kSetListId, 0), "Storm");
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_TRUE(box.questions.empty());

  // After a store Cancel asks; No keeps the dialog, Yes leaves without writing.
  box.answers = {MessageBoxService::answerNo, MessageBoxService::answerYes};
  EXPECT_EQ(run([this](Dialog& dialog) {
              dialog.clickButton(User::kNewSetId);
              dialog.clickButton(IDCANCEL);
              // "Wind" and the new set.
              EXPECT_EQ(dialog.getCount(User::kSetListId), 2) << "No keeps the dialog and its work";
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(box.questions, std::vector<std::string>(2, "Cancel:  Exit this window and lose your changes?"));
  EXPECT_EQ(loads().getUserLoadSets().size(), 1u);
  EXPECT_EQ(notice.calls, 0);
}

// Leaving a set or load runs the checks first. If they fail, the list has already moved, so the
// selection must be put back on the entry that failed, with its fields still shown for correction.
TEST_F(UserLoadSetTest, ARefusedSelectionChangeReturnsToTheSetOrLoadThatFailed) {
  storeSets({"Wind", "Ice"});
  EXPECT_EQ(run([this](Dialog& dialog) {
              EXPECT_EQ(dialog.getCurSel(User::kSetListId), 0);
              dialog.typeText(User::kSetNameId, "");
              dialog.chooseEntry(User::kSetListId, 1);
              EXPECT_EQ(box.texts, std::vector<std::string>{"Please enter a load set name"});
              EXPECT_EQ(dialog.getCurSel(User::kSetListId), 0);
              // The blank name has to be repaired before going on, or it would still be the first
              // thing refused.
              dialog.typeText(User::kSetNameId, "Wind");
              dialog.clickButton(User::kNewLoadId);
              dialog.typeText(User::kStartMagnitudeId, "abc");
              dialog.chooseEntry(User::kLoadListId, 0);
              // Only the number of messages is checked, as the wording for an unreadable magnitude
              // is not pinned here.
              EXPECT_EQ(box.texts.size(), 2u);
              EXPECT_EQ(dialog.getCurSel(User::kLoadListId), 1);
              EXPECT_EQ(dialog.controlText(User::kLoadNameId), "Load 2");
              dialog.typeText(User::kStartMagnitudeId, "-4 kip");
              // With a valid magnitude the same kind of move succeeds, and leaving the set is what
              // stores the -4 kip in load 1 of "Wind".
              dialog.chooseEntry(User::kSetListId, 1);
              EXPECT_EQ(dialog.controlText(User::kSetNameId), "Ice");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  ASSERT_EQ(loads().getUserLoadSets()[0]->getNumPlacedBasicLoads(), 2);
  EXPECT_DOUBLE_EQ(loads().getUserLoadSets()[0]->getBasicLoad(1).getMagnitude(BasicLoad::BEGIN), -4.0 * kKip);
}

// The settlement rules seen through the controls: the choice of vector sets and locks the others,
// and an inner ratio keeps the dialog open until it is corrected.
TEST_F(UserLoadSetTest, ASettlementLoadPicture) {
  storeSets({"Wind"});
  EXPECT_EQ(run([this](Dialog& dialog) {
              dialog.clickButton(User::kNewLoadId);
              dialog.typeText(User::kLoadNameId, "Settle");
              EXPECT_EQ(line(dialog, User::kLoadListId, 1), "Settle");
              dialog.chooseEntry(User::kVectorId, 2);
              EXPECT_EQ(dialog.controlText(User::kTypeId), "Concentrated");
              EXPECT_EQ(dialog.controlText(User::kDirectionId), "Y");
              EXPECT_EQ(dialog.controlText(User::kSystemId), "Global");
              for (int id : {User::kTypeId, User::kRatioId, User::kSystemId, User::kEndMagnitudeId})
                EXPECT_FALSE(enabled(dialog, id)) << id;
              EXPECT_TRUE(enabled(dialog, User::kDirectionId));
              EXPECT_EQ(dialog.controlText(User::kStartDistanceCaptionId), "Load Ratio");
              dialog.typeText(User::kStartMagnitudeId, "-0.5 in");
              dialog.typeText(User::kStartDistanceId, "0.5");
              componentsOf(dialog).clickCheck(0);
              componentsOf(dialog).clickCheck(2);
              // Refused because 0.5 is not an end of the member, so the dialog stays open and the
              // second OK closes it.
              dialog.clickButton(IDOK);
              EXPECT_EQ(box.texts, std::vector<std::string>{UserLoadSetEditor::settlementMessage()});
              dialog.typeText(User::kStartDistanceId, "1.0");
              saveScreenshot(dialog, "user-load-sets");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  const UserLoadSet& set = *loads().getUserLoadSets()[0];
  ASSERT_EQ(set.getNumPlacedBasicLoads(), 2);
  const BasicLoad load = set.getBasicLoad(1);
  EXPECT_EQ(load.getName(), "Settle");
  EXPECT_EQ(load.getLoadVector(), BasicLoad::DISPLACEMENT);
  EXPECT_TRUE(load.getDistIsRatio());
  EXPECT_DOUBLE_EQ(load.getDistance(BasicLoad::BEGIN), 1.0);
  EXPECT_DOUBLE_EQ(load.getMagnitude(BasicLoad::BEGIN),
                   unitConverter.parseValue("-0.5 in", unit_key::kMinorLength));
  EXPECT_EQ(set.getBridgeObjects(1), (std::vector<BridgeObject*>{input().getColumn(0)}));
}

// Follows one set all the way: typed in the dialog, saved, read into another document, analysed,
// and asked for as a reaction under its own case.
TEST_F(UserLoadSetTest, ASavedSetReloadsIdenticalAndLoadsTheSolvedBridgeAsItsOwnCase) {
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(User::kNewSetId);
              dialog.typeText(User::kSetNameId, "Deck");
              dialog.chooseEntry(User::kTypeId, 1);
              dialog.chooseEntry(User::kSystemId, 1);
              dialog.chooseEntry(User::kDirectionId, 1);
              // Switches to ratios, so that 0 to 1 covers the full length of each span, whatever
              // its length in feet.
              dialog.clickButton(User::kRatioId);
              dialog.typeText(User::kStartMagnitudeId, "-2 kip/ft");
              dialog.typeText(User::kEndMagnitudeId, "-2 kip/ft");
              dialog.typeText(User::kStartDistanceId, "0");
              dialog.typeText(User::kEndDistanceId, "1");
              // Span 1 is checked from the start, so this makes it both spans, the two objects
              // asserted below.
              componentsOf(dialog).clickCheck(1);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  ASSERT_EQ(loads().getUserLoadSets().size(), 1u);
  // A copy by value, because the document that holds the set is replaced before the comparison.
  const UserLoadSet saved = *loads().getUserLoadSets()[0];
  ASSERT_EQ(saved.getBridgeObjects(0).size(), 2u);

  test_support::TempFile file("user-loads.orv");
  ASSERT_TRUE(document->OnSaveDocument(file.path()));
  document = app->OpenDocumentFile(file.path());
  ASSERT_NE(document, nullptr);
  ASSERT_EQ(loads().getUserLoadSets().size(), 1u);
  const UserLoadSet& read = *loads().getUserLoadSets()[0];
  EXPECT_EQ(read.getName(), "Deck");
  EXPECT_TRUE(loads().isUserLoadSetActive(0));
  // The same loads on the spans of the same names.
  UserLoadSet expected = saved;
  // The saved copy still points to the spans of the earlier document. They are exchanged for those
  // of the reopened one, since the same bridge read again has different objects.
  expected.replacePlacedBasicLoad({input().getSpan(0), input().getSpan(1)}, saved.getBasicLoad(0), 0);
  EXPECT_TRUE(PlacedLoadEditor::sameLoads(read, expected));

  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  bool found = false;
  // The set must show up among the active load types under its own name, which also depends on its
  // active flag having survived the file.
  for (const LoadType* load : loads().getActiveLoadTypes())
    if (load->getLoadTypeID() == LoadType::kUserLoad && load->getGenericName() == "Deck") found = true;
  EXPECT_TRUE(found);
  // The bent carries a share of the 400 kip on the deck, in compression.
  Bent* bent = input().getBent(0);
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(bent);
  // The index is that of the user set, here the only one.
  request.setLoad(ReactionLoad::user, 0);
  ASSERT_TRUE(documentContext().results().ask(request));
  ASSERT_NE(request.getReactions(), nullptr);
  std::vector<double> bottom;
  request.getReactions()->getReactions(ColumnEnd::Bottom, bottom);
  ASSERT_EQ(bottom.size(), 6u);
  // A wide bracket and not an exact value: the bent takes more than 100 kip but less than the
  // whole 400 kip, and the negative sign is compression.
  EXPECT_LT(bottom[0], -100.0 * kKip);
  EXPECT_GT(bottom[0], -400.0 * kKip);
}

// The other tests build the dialog themselves through run(), which selects set 0. Here the
// registered command has to do both.
TEST_F(UserLoadSetTest, TheCommandOpensTheDialogOnTheFirstSet) {
  storeSets({"Wind", "Ice"});
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // Guards against an empty success: if the dialog did not open, the expectations inside the
  // script would not run at all.
  bool opened = false;
  scriptModal(User::kTemplateId, [&opened](Dialog& dialog) {
    opened = true;
    EXPECT_EQ(dialog.getCurSel(User::kSetListId), 0);
    EXPECT_EQ(dialog.controlText(User::kSetNameId), "Wind");
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(registry.open(User::kCommandId), DialogRegistry::kOk);
  EXPECT_TRUE(opened);
}

}  // namespace
