// Load Control: the lines it lists, the two checks before a dead load case can be active, and the
// commit of every line with one notification when any flag changed.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "dialogs/DlgLoadControl.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/UserLoadSet.h"
#include "spec/LiveLoadVehicle.h"
#include "ui/CheckListBox.h"

namespace {

using namespace dialogs_test;

// The tests compare this text whole, with the editor's answer as well as with the message box, so
// the line break must stay \r\n.
constexpr const char* kDeadMessage =
    "A dead load must be defined before\r\nthe dead load case can be activated.";
constexpr const char* kAddedMessage =
    "An additional dead load must be defined before\r\nthe additional dead load case can be activated.";

// The helpers read the dialog's lines and the stored flags in one and the same order. A test can
// therefore compare the two vectors directly, and a line number in the list is also an index into
// storedFlags().
class LoadControlTest : public DialogsTest {
 protected:
  std::vector<std::string> lines(const Dialog& dialog) const {
    std::vector<std::string> texts;
    const auto& list = static_cast<const DlgLoadControl&>(dialog).list();
    for (int i = 0; i < list.count(); ++i) texts.push_back(list.item(i)->text().toStdString());
    return texts;
  }
  std::vector<int> checks(const DlgLoadControl& dialog) const {
    std::vector<int> states;
    for (int i = 0; i < dialog.list().count(); ++i) states.push_back(dialog.list().getCheck(i));
    return states;
  }
  // Changes one flag in a copy of each stored set and stores the copy again, so whatever else the
  // sets hold is kept. Neither flag adds or removes a placed load, which counts separately in the
  // checks.
  void setDeadLoads(bool selfWeight, bool wearing) {
    DeadLoadSet dead(*loads().getDeadLoadSet());
    dead.setIncludeSelfWeight(selfWeight);
    loads().setDeadLoadSet(dead);
    AddedDeadLoad added(*loads().getAddedDeadLoad());
    added.setIncludeWearing(wearing);
    loads().setAddedDeadLoad(added);
  }
  // Every flag the dialog can write, in its line order.
  std::vector<int> storedFlags() {
    // The four single loads come first, as in the list. The index -1 is the one the editor's
    // entries carry for loads that exist once.
    std::vector<int> flags = {loads().isLoadTypeActive(0, -1), loads().isLoadTypeActive(1, -1),
                              loads().isTemperatureActive(), loads().isCreepActive()};
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    // A vehicle's flag is brought to 0 or 1, so that the comparison with the check states does not
    // depend on which non-zero number is stored.
    for (int flag : active) flags.push_back(flag != 0);
    for (std::size_t i = 0; i < loads().getUserLoadSets().size(); ++i)
      flags.push_back(loads().isUserLoadSetActive(static_cast<int>(i)));
    return flags;
  }
};

TEST_F(LoadControlTest, TheExampleListsTheFourLoadsThenEveryVehicleAndUserLoadSetWithTheirFlags) {
  openExample();
  UserLoadSet wind;
  wind.setName("Wind");
  loads().setUserLoadSets({&wind});
  // One user load set and one vehicle are switched off, so the expected flags are mixed. With
  // equal flags everywhere, a swapped or wrongly filled line could pass unseen.
  loads().setUserLoadSetActive(0, false);
  loads().setVehicleActive(1, false);
  const std::vector<int> flags = storedFlags();

  // The script is handed over before the dialog exists and runs inside DoModal() further down. It
  // has to press a button itself, since that press ends the modal loop.
  scriptModal(DlgLoadControl::kTemplateId, [&](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Load Control");
    const std::vector<std::string> texts = lines(dialog);
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 4),
              (std::vector<std::string>{"Dead Load", "Additional Dead Load", "Temperature Load",
                                        "Creep and Shrinkage Load"}));
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> active;
    loads().getVehicles(vehicles, active);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(texts[4 + i], "Live Load Vehicle - " + vehicles[i]->getName());
    EXPECT_EQ(texts[7], "User Load - Wind");
    EXPECT_EQ(checks(static_cast<DlgLoadControl&>(dialog)), flags);
    saveScreenshot(dialog, "load-control");
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadControl dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(LoadControlTest, WithoutVehiclesAndUserLoadSetsExactlyTheFourSingleLoadsAreListed) {
  loads().removeSpecificationVehicles();
  // DoModal() is not called here: building the dialog is enough to fill the editor's entries.
  DlgLoadControl dialog(manager(), notice);
  ASSERT_EQ(dialog.editor().entries().size(), 4u);
  for (const auto& entry : dialog.editor().entries()) EXPECT_EQ(entry.index, -1);
  EXPECT_EQ(dialog.editor().entries()[3].loadType, 6);
}

// A dead load case needs self weight or a placed load; an added dead load a wearing surface or a
// placed load. Only checked lines are checked, the first failing one answers, nothing is written.
TEST_F(LoadControlTest, TheDeadLoadChecksAnswerTheFirstCheckedLineThatHasNothingToApply) {
  const struct {
    bool selfWeight, wearing;
    int dead, added;
    const char* expected;
  } cases[] = {
      {false, false, 1, 1, kDeadMessage},  // both undefined: only the dead-load message
      {false, false, 0, 1, kAddedMessage}, {false, false, 0, 0, "OK"}, {true, false, 1, 0, "OK"},
      {true, false, 1, 1, kAddedMessage},  {false, true, 0, 1, "OK"},  {true, true, 1, 1, "OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selfWeight << c.wearing << c.dead << c.added);
    setDeadLoads(c.selfWeight, c.wearing);
    // The editor is built after the sets are stored, so a case holds whether they are read on
    // construction or during the check.
    LoadControlEditor editor(loads(), notice);
    EXPECT_EQ(editor.check({c.dead, c.added, 1, 1}), c.expected);
  }
}

TEST_F(LoadControlTest, APlacedLoadIsEnoughForTheDeadLoadCase) {
  // With both flags off, the placed load inserted below is the one thing that can let the dead
  // load pass.
  setDeadLoads(false, false);
  DeadLoadSet dead(*loads().getDeadLoadSet());
  dead.insertPlacedBasicLoad({}, BasicLoad(), -1);
  loads().setDeadLoadSet(dead);
  LoadControlEditor editor(loads(), notice);
  EXPECT_EQ(editor.check({1, 0, 0, 0}), "OK");
}

TEST_F(LoadControlTest, AFailedCheckWritesNoFlagAndKeepsTheDialogOpen) {
  setDeadLoads(false, false);
  loads().setLoadTypeActive(0, true);
  loads().setTemperatureActive(false);
  scriptModal(DlgLoadControl::kTemplateId, [&](Dialog& dialog) {
    auto& list = static_cast<DlgLoadControl&>(dialog).list();
    list.clickCheck(2);  // temperature, below the failing line: still not written
    // setCheck() gives a known state whatever was stored before, while clickCheck() toggles like
    // the user's click.
    list.setCheck(0, 1);
    list.setCheck(1, 1);
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts, std::vector<std::string>{kDeadMessage});
    EXPECT_FALSE(loads().isTemperatureActive());
    EXPECT_EQ(notice.calls, 0);
    // Still open: with the dead load unchecked the added dead load answers next.
    list.clickCheck(0);
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts.back(), kAddedMessage);
    // The line above the failing one is not written either.
    EXPECT_TRUE(loads().isLoadTypeActive(0, -1));
    list.clickCheck(1);
    EXPECT_EQ(list.getCheck(1), 0);
    dialog.clickButton(IDOK);
  });
  DlgLoadControl dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(loads().isTemperatureActive());
  EXPECT_FALSE(loads().isLoadTypeActive(0, -1));
  // Dead load went from on to off and temperature from off to on, yet there is one notification.
  // The two refused presses added none.
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(LoadControlTest, OkWithoutAChangeKeepsTheResultsAndAChangeNotifiesOnce) {
  openExample();
  // A started analysis and a cleared modified flag are the state that a real change has to
  // overturn. Without them the checks after the first OK would prove nothing.
  manager().setStage(AnalysisStage::started);
  document->SetModifiedFlag(false);
  const std::vector<int> before = storedFlags();
  scriptModal(DlgLoadControl::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  DlgLoadControl unchanged(manager(), notice);
  EXPECT_EQ(unchanged.DoModal(), IDOK);
  EXPECT_EQ(storedFlags(), before);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_EQ(manager().getStage(), AnalysisStage::started);
  EXPECT_FALSE(document->IsModified());

  // Toggling a vehicle and the creep load writes exactly those.
  scriptModal(DlgLoadControl::kTemplateId, [](Dialog& dialog) {
    auto& list = static_cast<DlgLoadControl&>(dialog).list();
    list.clickCheck(3);
    list.clickCheck(5);
    dialog.clickButton(IDOK);
  });
  DlgLoadControl toggled(manager(), notice);
  EXPECT_EQ(toggled.DoModal(), IDOK);
  std::vector<int> expected = before;
  // The clicked line numbers serve as indexes here. Comparing the full vector also shows that no
  // other flag moved.
  expected[3] = !expected[3];
  expected[5] = !expected[5];
  EXPECT_EQ(storedFlags(), expected);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_EQ(manager().getStage(), AnalysisStage::pending);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(LoadControlTest, CancelAfterTogglingChangesNothing) {
  openExample();
  document->SetModifiedFlag(false);
  const std::vector<int> before = storedFlags();
  scriptModal(DlgLoadControl::kTemplateId, [](Dialog& dialog) {
    auto& list = static_cast<DlgLoadControl&>(dialog).list();
    // Toggling every line makes a stray write to any flag visible after Cancel.
    for (int line = 0; line < list.count(); ++line) list.clickCheck(line);
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadControl dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(storedFlags(), before);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

}  // namespace
