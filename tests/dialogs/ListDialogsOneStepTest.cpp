// One OK of a list dialog is one step of the history, whatever the user did in it: in the main
// window, on a copy of the example, each list dialog gets two edits by clicks on its own buttons
// (and the editors they open), then OK; the history holds one new step named after the first
// edit, and one Ctrl+Z brings back the document as it was read, byte for byte.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AnsweringMenu.h"
#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "app/CommandTable.h"
#include "core/CommandHistory.h"
#include "dialogs/BaseDlgShape.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgMaterialEditors.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/DlgReinfGroup.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgShape.h"
#include "dialogs/DlgShapeSolid.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/DlgSupport.h"
#include "support/TempFiles.h"
#include "ui/BaseDlp.h"
#include "ui/MessageBoxService.h"

namespace list_dialogs_one_step_test {

class ListDialogsOneStepTest : public main_window_test::ExampleCopyTest {
 protected:
  ListDialogsOneStepTest() : ExampleCopyTest("list-dialogs-one-step") {}
  void SetUp() override {
    ExampleCopyTest::SetUp();
    BaseDlgShape::resetCrackedShown();
  }
  void TearDown() override {
    BaseDlgShape::resetCrackedShown();
    ExampleCopyTest::TearDown();
  }

  CommandHistory& history() { return *manager().getCommandHistory(); }
};

// An editor opened by the list dialog, OK by a click as soon as it shows.
void okWhenShown(int templateId) {
  scriptModal(templateId, [](Dialog& editor) {
    editor.show();
    input_events::clickOn(*editor.GetDlgItem(IDOK));
  });
}

TEST_F(ListDialogsOneStepTest, TwoEditsAndOkAreOneStepThatOneCtrlZTakesBack) {
  struct Case {
    const char* what;
    int command;
    int templateId;
    // The two edits, clicked in the open dialog.
    std::function<void(Dialog&)> edits;
    const char* step;
  };
  const Case cases[] = {
      {"Cross Sections: New > Rectangle, New > Circle", DlgShape::kCommandId, DlgShape::kTemplateId,
       [](Dialog& window) {
         AnsweringMenu menu({32930, 32931});
         okWhenShown(DlgShapeRectangle::kTemplateId);
         input_events::clickOn(*window.GetDlgItem(DlgShape::kNewId));
         okWhenShown(DlgShapeCircle::kTemplateId);
         input_events::clickOn(*window.GetDlgItem(DlgShape::kNewId));
       },
       "New Rectangle 1"},
      {"Materials: New > Steel, New > Prestress Steel", DlgMaterial::kCommandId, DlgMaterial::kTemplateId,
       [](Dialog& window) {
         AnsweringMenu menu({32946, 32947});
         okWhenShown(DlgMaterialSteel::kTemplateId);
         input_events::clickOn(*window.GetDlgItem(DlgMaterial::kNewId));
         okWhenShown(DlgMaterialPrestress::kTemplateId);
         input_events::clickOn(*window.GetDlgItem(DlgMaterial::kNewId));
       },
       "New Steel 1"},
      {"Prestress Cable Paths: Delete, Delete", DlgPrestressCable::kCommandId, DlgPrestressCable::kTemplateId,
       [](Dialog& window) {
         auto& list = *static_cast<QListWidget*>(window.GetDlgItem(DlgPrestressCable::kCableListId));
         ASSERT_EQ(list.count(), 2);
         input_events::clickRow(list, 0);
         input_events::clickOn(*window.GetDlgItem(DlgPrestressCable::kDeleteId));
         input_events::clickOn(*window.GetDlgItem(DlgPrestressCable::kDeleteId));
       },
       "Delete Frame 1 cable"},
      {"Stiffness Coefficients: New, New", DlgStiffness::kCommandId, DlgStiffness::kTemplateId,
       [](Dialog& window) {
         input_events::clickOn(*window.GetDlgItem(DlgStiffness::kNewId));
         input_events::clickOn(*window.GetDlgItem(DlgStiffness::kNewId));
       },
       "New "},
      {"Column Types: New, New", DlgColumnType::kCommandId, DlgColumnType::kTemplateId,
       [](Dialog& window) {
         input_events::clickOn(*window.GetDlgItem(DlgColumnType::kNewId));
         input_events::clickOn(*window.GetDlgItem(DlgColumnType::kNewId));
       },
       "New "},
      {"Supports: New, New", DlgSupport::kCommandId, DlgSupport::kTemplateId,
       [](Dialog& window) {
         input_events::clickOn(*window.GetDlgItem(DlgSupport::kNewId));
         input_events::clickOn(*window.GetDlgItem(DlgSupport::kNewId));
       },
       "New "},
      {"Flexural Reinforcement: New, New", DlgReinfRow::kCommandId, DlgReinfRow::kTemplateId,
       [](Dialog& window) {
         input_events::clickOn(*window.GetDlgItem(DlgReinfRow::kNewGroupId));
         input_events::clickOn(*window.GetDlgItem(DlgReinfRow::kNewGroupId));
       },
       "New Group "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(frame->openFromWindow(copy_), nullptr);
    const std::string original = test_support::readText(copy_);
    const int steps = history().getCount();
    scriptModal(c.templateId, [&](Dialog& window) {
      window.show();
      c.edits(window);
      input_events::clickOn(*window.GetDlgItem(IDOK));
      if (window.isVisible()) {
        ADD_FAILURE() << "OK refused";
        input_events::clickOn(*window.GetDlgItem(IDCANCEL));
      }
    });
    ASSERT_TRUE(frame->OnCommand(c.command));
    EXPECT_TRUE(services.messages.empty()) << services.messages.front();
    EXPECT_EQ(history().getCount(), steps + 1);
    EXPECT_EQ(history().undoDescription().rfind(c.step, 0), 0u) << history().undoDescription();
    EXPECT_TRUE(doc()->IsModified());

    pressUndo();
    for (const std::string& message : services.messages) ADD_FAILURE() << message;
    EXPECT_FALSE(history().canUndo());
    EXPECT_FALSE(doc()->IsModified());
    // Compared whole, printed only by its first difference.
    const std::string back = savedAs("after-undo.orv");
    const auto differ = std::mismatch(back.begin(), back.end(), original.begin(), original.end());
    EXPECT_TRUE(back == original) << "first difference at " << (differ.first - back.begin()) << ": "
                                  << std::string(differ.first, back.end()).substr(0, 200);
    // Closed for the next dialog's fresh copy (saved, so nothing is asked).
    ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
    ASSERT_EQ(doc(), nullptr);
  }
}

}  // namespace list_dialogs_one_step_test
