// "Graph Details" as the program opens it: the catalogue's tree beside the real graph details
// sheet over the graph manager of the example bridge, and the view settings hooks.

#include <gtest/gtest.h>

#include <QTabWidget>
#include <algorithm>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "app/DocumentView.h"
#include "dialogs/DlgGraphDetails.h"
#include "dialogs/RegisterDialogs.h"
#include "graphs/GraphManager.h"
#include "report/ResultInfo.h"
#include "sections/BridgeObject.h"
#include "sheets/DlgModelSettings.h"
#include "sheets/DlgMovingSettings.h"
#include "ui/CheckListBox.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/CheckTreeRules.h"

namespace {

using namespace dialogs_test;

// Runs the graph details dialog and the two view settings dialogs through a real registry and
// checks what reaches the program. A script is queued with scriptModal before each call that opens
// a dialog; it clicks inside the open dialog and closes it with OK or Cancel. The graph test goes
// through the document command and then reads the graph manager and the update count of the stub
// view. The settings test calls the registry hooks directly and reads the struct passed in.
class StubGraphView : public DocumentView {
 public:
  int getViewCommandId() const override { return DlgGraphDetails::kGraphViewId; }
  void OnUpdate(std::int32_t) override { ++updates; }
  void invalidateView() override { ++updates; }
  // Counts both kinds of refresh together, so a value of 1 after OK means one notification in
  // total, whichever way it came.
  int updates = 0;
};

// Finds a list by its control id: the dialog's child widgets carry the id in decimal as their
// object name, so 1265 is looked up as "1265".
CheckListBox& listOf(Dialog& dialog, int id) {
  auto* list = dialog.findChild<CheckListBox*>(QString::number(id));
  EXPECT_NE(list, nullptr) << id;
  return *list;
}

// Ticks the first "FE Forces" leaf of the tree as a click on its box does.
void tickFEForces(DlgGraphDetails& details) {
  // The editor's items and the tree's rows share one index, which is why the leaf's offset in this
  // vector can be passed to clickCheckBox.
  const std::vector<ResultInfo*>& items = details.editor().items();
  const auto leaf = std::find_if(items.begin(), items.end(), [](const ResultInfo* item) {
    return item->getId() == result_item::kDeadLoadFeForces && !item->hasChildren();
  });
  ASSERT_NE(leaf, items.end());
  details.tree().rules().clickCheckBox(static_cast<int>(leaf - items.begin()));
  // The rules change the check state; the dialog hears of it through this call, which has to
  // follow the click.
  details.OnClickTree();
}

TEST_F(DialogsTest, GraphDetailsChoosesOnTheSheetAndStoresOnlyOnOk) {
  openExample();
  // The real dialog behind the document's command, which refreshes the graph view after OK.
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // The document command finds its dialog through the installed registry, so this must be in place
  // before OnGraphDetails.
  ScopedDialogRegistry installed(registry);
  StubGraphView view;
  document->AddView(view);
  GraphManager& graphs = *manager().getGraphManager();
  const ResultInfo* before = graphs.getSelectedItem();

  scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) {
    auto& details = static_cast<DlgGraphDetails&>(dialog);
    tickFEForces(details);
    listOf(dialog, 1265).clickCheck(0);
    dialog.clickButton(IDCANCEL);
  });
  document->OnGraphDetails();
  EXPECT_EQ(view.updates, 0);
  EXPECT_EQ(graphs.getSelectedItem(), before);

  scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) {
    auto& details = static_cast<DlgGraphDetails&>(dialog);
    // Cancel does not take back the leaf's graph flag, so this click may meet a leaf that is
    // already checked. Unticking it still leaves it the current graph.
    tickFEForces(details);
    // One tab, the six-component page's, over the placeholder.
    const auto tabs = dialog.findChildren<QTabWidget*>();
    ASSERT_EQ(tabs.size(), 1);
    EXPECT_EQ(tabs.front()->count(), 1);
    EXPECT_EQ(tabs.front()->tabText(0).toStdString(), "Graph Attributes");
    CheckListBox& components = listOf(dialog, 1265);
    ASSERT_GE(components.count(), 3);
    // clickCheck toggles, so just the lines found ticked are clicked. Starting from an empty
    // choice makes the single component expected after OK certain.
    for (int line = 0; line < components.count(); ++line)
      if (components.getCheck(line) == 1) components.clickCheck(line);
    components.clickCheck(1);
    listOf(dialog, 1268).clickCheck(5);
    details.tree().expandAll();
    // The tree and both lists show whole rows, none cut through the middle.
    const int treeRow = details.tree().sizeHintForRow(0);
    ASSERT_GT(treeRow, 0);
    // The frame takes its width at the top and at the bottom. With rows of 17, a frame of 1 and a
    // height of 172, the inside is 170, ten whole rows.
    EXPECT_EQ((details.tree().height() - 2 * details.tree().frameWidth()) % treeRow, 0);
    for (const int id : {1265, 1268}) {
      CheckListBox& list = listOf(dialog, id);
      const int row = list.sizeHintForRow(0);
      ASSERT_GT(row, 0);
      EXPECT_EQ((list.height() - 2 * list.frameWidth()) % row, 0) << id;
      EXPECT_GE(list.height(), 2 * row) << id;
    }
    saveScreenshot(dialog, "graph-details-sheet");
    dialog.clickButton(IDOK);
  });
  document->OnGraphDetails();
  EXPECT_EQ(view.updates, 1);
  ASSERT_NE(graphs.getSelectedItem(), nullptr);
  EXPECT_EQ(graphs.getSelectedItem()->getId(), result_item::kDeadLoadFeForces);
  ASSERT_EQ(graphs.getComponents().size(), 1u);
  EXPECT_EQ(graphs.getComponents().front()->getName(), "Span 2");
  EXPECT_EQ(graphs.getDofFlags().at(5), 1);
  // The view is a local of this test while the document belongs to the fixture, so it is detached
  // before it goes out of scope.
  document->RemoveView(view);
}

TEST_F(DialogsTest, TheViewSettingsHooksHandTheValuesBackOnlyOnOk) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  DialogRegistry::ModelViewSettings model;
  model.switches[ModelSettingsEditor::IDC_MEMBERS] = true;
  model.angleStep = 15.0;
  model.horizontalAngle = 30.0;
  scriptModal(DlgModelSettings::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDCANCEL); });
  EXPECT_FALSE(registry.askModelViewSettings(model));
  scriptModal(DlgModelSettings::kTemplateId, [](Dialog& dialog) {
    dialog.typeText(DlgModelSettings::IDC_HORIZONTAL, "-45");
    dialog.clickButton(IDOK);
  });
  ASSERT_TRUE(registry.askModelViewSettings(model));
  EXPECT_EQ(model.horizontalAngle, -45.0);
  EXPECT_TRUE(model.switches.at(ModelSettingsEditor::IDC_MEMBERS));
  // The test never set this switch, so it must come back off, while the member switch set above
  // survives the round trip.
  EXPECT_FALSE(model.feSwitches.at(ModelSettingsEditor::IDC_NODES));

  DialogRegistry::MovingTruckSettings truck;
  truck.truckStep = 2.0;
  truck.signFilter = '-';
  scriptModal(DlgMovingSettings::kTemplateId, [](Dialog& dialog) {
    dialog.clickButton(DlgMovingSettings::IDC_MOMENT_Z);
    dialog.clickButton(IDOK);
  });
  ASSERT_TRUE(registry.askMovingTruckSettings(truck));
  // The moment Z button is the sixth component counted from zero, hence 5. The sign filter and the
  // step were not touched in the dialog and return as given.
  EXPECT_EQ(truck.component, 5);
  EXPECT_EQ(truck.signFilter, '-');
  EXPECT_EQ(truck.axleFilter, 'X');
  EXPECT_DOUBLE_EQ(truck.truckStep, 2.0);
  EXPECT_NE(truck.truck, nullptr);
}

}  // namespace
