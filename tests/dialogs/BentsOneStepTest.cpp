// One OK of the Bents dialog is one step of the history, driven in the main window by clicks and
// undone by Ctrl+Z: Bent 2 of the example detached and deleted (a dead load on one of its columns
// and a span losing the column in the same step), and a new bent with its columns. One Ctrl+Z
// brings back everything the OK changed, and a Save As then writes the document as it was read.

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <filesystem>
#include <string>
#include <vector>

#include "AnsweringMenu.h"
#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "app/CommandTable.h"
#include "app/DialogRegistry.h"
#include "core/CommandHistory.h"
#include "dialogs/DlgBent.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "support/TempFiles.h"
#include "ui/BaseDlp.h"

namespace bents_one_step_test {

class BentsOneStepTest : public main_window_test::ExampleCopyTest {
 protected:
  BentsOneStepTest() : ExampleCopyTest("bents-one-step") {}

  CommandHistory& history() { return *manager().getCommandHistory(); }
  DeadLoadSet& dead() { return *manager().getLoadManager()->getDeadLoadSet(); }
  Bent* bentNamed(const std::string& name) {
    for (int i = 0; i < input().getNumBents(); ++i)
      if (input().getBent(i)->getName() == name) return input().getBent(i);
    return nullptr;
  }
  // The substructures along the bridge by name.
  std::string order() {
    std::string text;
    const BridgeConnectivity& links = *manager().getBridgeModel()->getConnectivity();
    for (Substructure* sub = links.getSubAhedOfSub(nullptr); sub; sub = links.getSubAhedOfSub(sub))
      text += (text.empty() ? "" : " ") + sub->getName();
    return text;
  }
  // Opens the copy of the example in the window; withLoad, a dead load "Cap" on the first column
  // of Bent 2 and on Span 1 first. The document is saved as the test found it.
  void openExample(bool withLoad) {
    ASSERT_NE(frame->openFromWindow(copy_), nullptr);
    if (withLoad) {
      Bent* bent = bentNamed("Bent 2");
      ASSERT_NE(bent, nullptr);
      ASSERT_GE(bent->getNumColumns(), 1);
      BasicLoad cap;
      cap.setName("Cap");
      cap.setLoadType(BasicLoad::POINT);
      cap.setLoadDirection(BasicLoad::Y);
      cap.setLoadSystem(BasicLoad::GLOBAL);
      cap.setMagnitude(BasicLoad::BEGIN, -10000.0);
      cap.setDistIsRatio(true);
      cap.setDistance(BasicLoad::BEGIN, 0.5);
      dead().insertPlacedBasicLoad({bent->getColumns().front(), input().getSpan(0)}, cap, -1);
      loadIndex_ = dead().getNumPlacedBasicLoads() - 1;
      ASSERT_TRUE(doc()->DoSave(copy_));
    }
    original_ = test_support::readText(copy_);
    steps_ = history().getCount();
  }
  // The Bents dialog from its menu command, run by the script, ended by a click on OK.
  template <class Script>
  void okInBents(Script script) {
    scriptModal(DlgBent::kTemplateId, [&](Dialog& window) {
      window.show();
      script(window);
      input_events::clickOn(*window.GetDlgItem(IDOK));
    });
    ASSERT_TRUE(frame->OnCommand(DlgBent::kCommandId));
  }

  std::string original_;
  int steps_ = 0;
  int loadIndex_ = -1;
};

TEST_F(BentsOneStepTest, DetachAndDeleteOfALoadedBentAreOneStepThatOneCtrlZTakesBack) {
  openExample(true);
  Bent* bent = bentNamed("Bent 2");
  ASSERT_NE(bent, nullptr);
  Column* column = bent->getColumns().front();
  const std::string orderBefore = order();
  const int bents = input().getNumBents();
  const int columns = input().getNumColumns();
  const int bentColumns = bent->getNumColumns();
  ASSERT_NE(orderBefore.find("Bent 2"), std::string::npos);
  ASSERT_EQ(dead().getBridgeObjects(loadIndex_), (std::vector<BridgeObject*>{column, input().getSpan(0)}));

  okInBents([](Dialog& window) {
    auto& list = *static_cast<QListWidget*>(window.GetDlgItem(DlgBent::kBentListId));
    input_events::clickRow(list, 0);
    ASSERT_EQ(window.controlText(DlgBent::kNameId), "Bent 2");
    ASSERT_EQ(window.controlText(DlgBent::kAttachId), "Detach");
    input_events::clickOn(*window.GetDlgItem(DlgBent::kAttachId));
    ASSERT_EQ(window.controlText(DlgBent::kNameId), "Bent 2");
    input_events::clickOn(*window.GetDlgItem(DlgBent::kDeleteBentId));
  });
  EXPECT_TRUE(services.messages.empty());
  ASSERT_EQ(bentNamed("Bent 2"), nullptr);
  EXPECT_EQ(input().getNumBents(), bents - 1);
  EXPECT_EQ(input().getNumColumns(), columns - bentColumns);
  EXPECT_EQ(order().find("Bent 2"), std::string::npos);
  EXPECT_EQ(dead().getBridgeObjects(loadIndex_), std::vector<BridgeObject*>{input().getSpan(0)});
  // Detach, the column deletes and the bent's delete are one step, named by the delete.
  EXPECT_EQ(history().getCount(), steps_ + 1);
  EXPECT_EQ(history().undoDescription(), "Delete Bent 2");
  EXPECT_TRUE(doc()->IsModified());

  pressUndo();
  EXPECT_EQ(history().getCount(), steps_ + 1);
  EXPECT_FALSE(history().canUndo() && history().undoDescription() == "Delete Bent 2");
  ASSERT_NE(bentNamed("Bent 2"), nullptr);
  EXPECT_EQ(order(), orderBefore);
  EXPECT_EQ(input().getNumColumns(), columns);
  EXPECT_EQ(bentNamed("Bent 2")->getColumns().front(), column);
  EXPECT_EQ(dead().getBridgeObjects(loadIndex_), (std::vector<BridgeObject*>{column, input().getSpan(0)}));
  EXPECT_FALSE(doc()->IsModified());
  EXPECT_EQ(savedAs("after-undo.orv"), original_);
  EXPECT_TRUE(services.messages.empty());
}

TEST_F(BentsOneStepTest, ANewBentWithItsColumnsIsOneStep) {
  openExample(false);
  const int bents = input().getNumBents();
  const int columns = input().getNumColumns();
  okInBents([](Dialog& window) {
    AnsweringMenu menu({DlgBent::kFirstMenuCommand + 1});
    input_events::clickOn(*window.GetDlgItem(DlgBent::kNewBentId));
    ASSERT_EQ(window.controlText(DlgBent::kNameId), "Bent 4");
  });
  ASSERT_NE(bentNamed("Bent 4"), nullptr);
  EXPECT_EQ(bentNamed("Bent 4")->getNumColumns(), 2);
  EXPECT_EQ(input().getNumColumns(), columns + 2);
  EXPECT_EQ(history().getCount(), steps_ + 1);
  EXPECT_EQ(history().undoDescription(), "New Bent 4");

  pressUndo();
  EXPECT_EQ(bentNamed("Bent 4"), nullptr);
  EXPECT_EQ(input().getNumBents(), bents);
  EXPECT_EQ(input().getNumColumns(), columns);
  EXPECT_EQ(savedAs("after-undo.orv"), original_);
}

}  // namespace bents_one_step_test
