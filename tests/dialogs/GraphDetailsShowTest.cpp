// Graph Details, OK by a click: the graph chosen is shown, its window opened (or brought forward
// over the others) with the new graph, not left for the user to find.

#include <gtest/gtest.h>

#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "app/CommandTable.h"
#include "app/DocumentMenu.h"
#include "app/GraphView.h"
#include "dialogs/DlgGraphDetails.h"
#include "graphs/GraphManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "report/ResultInfo.h"

namespace graph_details_show_test {

ResultInfo* firstGraphItem(ResultInfo* item) {
  if (item == nullptr) return nullptr;
  if (!item->hasChildren()) return item->isGraphItem() ? item : nullptr;
  for (ResultInfo* child : item->getChildren())
    if (ResultInfo* found = firstGraphItem(child)) return found;
  return nullptr;
}

}  // namespace graph_details_show_test

namespace {

using main_window_test::MainWindowTest;

TEST_F(MainWindowTest, GraphDetailsOkShowsTheGraph) {
  ASSERT_NE(frame->openFromWindow(main_window_test::exampleFile()), nullptr);
  manager().runAnalysis();
  ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  ResultInfo* item = graph_details_show_test::firstGraphItem(manager().getResultInfo());
  ASSERT_NE(item, nullptr);
  GraphManager& graphs = *manager().getGraphManager();
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  graphs.setSelectedItem(item);
  graphs.setComponents({input.getSpan(0)});
  graphs.setDofFlags({0, 0, 0, 0, 0, 1});
  // The model view is the one open; no graph window yet.
  ASSERT_EQ(frame->findOpenView(command_ids::viewGraph), nullptr);
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    if (round == 1) {
      ASSERT_TRUE(frame->OnCommand(command_ids::viewModel));
    }
    scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) {
      dialog.show();
      input_events::clickOn(*dialog.GetDlgItem(IDOK));
    });
    ASSERT_TRUE(frame->OnCommand(document_menu::graphDetails));
    auto* shown = dynamic_cast<GraphView*>(frame->getActiveView());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(frame->findOpenView(command_ids::viewGraph), shown);
  }
}

}  // namespace
