// The reinforcement dialogs on the example, which has no steel: New and OK make one undo step, the
// group with the steel it takes, and one click on Undo takes both back, leaving the document as it
// was read (no new material, no "*" in the title).

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QToolBar>
#include <QToolButton>
#include <list>
#include <string>
#include <vector>

#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "app/CommandTable.h"
#include "core/CommandHistory.h"
#include "dialogs/DlgReinfGroup.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseMaterial.h"
#include "ui/MessageBoxService.h"

namespace reinforcement_undo_test {

class ReinforcementUndoTest : public main_window_test::MainWindowTest {
 protected:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  std::vector<std::string> materialNames() {
    std::vector<std::string> names;
    for (int i = 0; i < input().getNumMaterials(); ++i) names.push_back(input().getMaterial(i)->getName());
    return names;
  }
  // The Undo button of the toolbar, clicked as a person clicks it.
  void clickUndo() {
    rest();
    QToolButton* button = nullptr;
    for (QToolBar* bar : frame->findChildren<QToolBar*>())
      for (QAction* action : bar->actions())
        if (action->data().toInt() == command_ids::toolbarUndo && bar->isVisible())
          button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
    ASSERT_NE(button, nullptr);
    // The button's own part, left of the arrow that opens the history.
    const QPoint at(button->width() / 4, button->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(button->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(button->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
  }
};

}  // namespace reinforcement_undo_test

namespace {

using reinforcement_undo_test::ReinforcementUndoTest;

TEST_F(ReinforcementUndoTest, NewAndOkOnANewDocumentIsOneUndoStep) {
  const struct {
    const char* what;
    int command;
    int templateId;
    const char* step;
  } dialogs[] = {
      {"flexural reinforcement", DlgReinfRow::kCommandId, DlgReinfRow::kTemplateId, "New Group "},
      {"shear reinforcement", DlgReinfStirrup::kCommandId, DlgReinfStirrup::kTemplateId,
       "New Stirrup Group "},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.what);
    ASSERT_NE(frame->openFromWindow(main_window_test::exampleFile()), nullptr);
    const int flexural = input().getNumReinforcementFlexure();
    const int shear = input().getNumReinforcementShear();
    const std::vector<std::string> before = materialNames();
    ASSERT_FALSE(doc()->IsModified());
    scriptModal(d.templateId, [&](Dialog& window) {
      window.show();
      input_events::clickOn(*window.GetDlgItem(DlgReinfRow::kNewGroupId));
      input_events::clickOn(*window.GetDlgItem(IDOK));
    });
    ASSERT_TRUE(frame->OnCommand(d.command));
    rest();
    const std::list<Command*> steps = manager().getCommandHistory()->undoList();
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(steps.front()->getDescription().rfind(d.step, 0), 0u) << steps.front()->getDescription();
    ASSERT_EQ(materialNames().size(), before.size() + 1);
    EXPECT_EQ(materialNames().back(), "Steel 1");
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_NE(frame->windowTitle().indexOf('*'), -1) << frame->windowTitle().toStdString();

    clickUndo();
    rest();
    EXPECT_FALSE(manager().getCommandHistory()->canUndo());
    EXPECT_EQ(materialNames(), before);
    EXPECT_EQ(input().getNumReinforcementFlexure(), flexural);
    EXPECT_EQ(input().getNumReinforcementShear(), shear);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(frame->windowTitle().indexOf('*'), -1) << frame->windowTitle().toStdString();
    // Redo brings both again, in the one step.
    ASSERT_TRUE(manager().getCommandHistory()->canRedo());
    doc()->redoCommands(1);
    EXPECT_GT(materialNames().size(), before.size());
    EXPECT_EQ(input().getNumReinforcementFlexure() + input().getNumReinforcementShear(),
              flexural + shear + 1);
    // Closed without saving, for the next dialog's new document.
    services.answers.push_back(MessageBoxService::answerNo);
    ASSERT_TRUE(frame->OnCommand(command_ids::fileClose));
    ASSERT_EQ(doc(), nullptr);
  }
}

}  // namespace
