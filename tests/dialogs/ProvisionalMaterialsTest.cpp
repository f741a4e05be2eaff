// The reinforcement dialogs on a model without a steel: the default steel they offer enters the
// document only with an edit that is stored. Cancel (Esc) leaves the document as it was: no
// material, no undo step, no modified mark, the analysis kept.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "app/DialogRegistry.h"
#include "core/CommandHistory.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/DlgReinfGroup.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ReinfFlex.h"
#include "model/ReinfShear.h"
#include "sections/BaseMaterial.h"
#include "sections/SteelMaterial.h"

namespace {

using namespace dialogs_test;

class ProvisionalMaterialsTest : public DialogsTest {
 protected:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  std::vector<std::string> materialNames() {
    std::vector<std::string> names;
    for (int i = 0; i < input().getNumMaterials(); ++i) names.push_back(input().getMaterial(i)->getName());
    return names;
  }
  int groups(int command) {
    return command == DlgReinfRow::kCommandId ? input().getNumReinforcementFlexure()
                                              : input().getNumReinforcementShear();
  }
};

const struct {
  const char* what;
  int command;
  int templateId;
  const char* step;
} kDialogs[] = {
    {"flexural reinforcement", DlgReinfRow::kCommandId, DlgReinfRow::kTemplateId, "New "},
    {"shear reinforcement", DlgReinfStirrup::kCommandId, DlgReinfStirrup::kTemplateId, "New "},
};

TEST_F(ProvisionalMaterialsTest, CancelLeavesTheDocumentAsItWasThoughTheDialogOfferedASteel) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  ScopedDialogRegistry installed(registry);
  const std::vector<std::string> before = materialNames();
  ASSERT_EQ(std::find(before.begin(), before.end(), "Steel 1"), before.end());
  manager().setStage(AnalysisStage::specCheck);
  for (const auto& d : kDialogs) {
    SCOPED_TRACE(d.what);
    std::vector<std::string> offered;
    scriptModal(d.templateId, [&](Dialog& window) {
      offered = materialNames();
      window.show();
      input_events::typeKey(window, Qt::Key_Escape);
      EXPECT_FALSE(window.isVisible());
    });
    EXPECT_EQ(registry.open(d.command, 0, -1), DialogRegistry::kCancel);
    EXPECT_NE(std::find(offered.begin(), offered.end(), "Steel 1"), offered.end());
    EXPECT_EQ(materialNames(), before);
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(manager().getCommandHistory()->canUndo());
    EXPECT_TRUE(manager().stageReached(AnalysisStage::specCheck));
  }
}

TEST_F(ProvisionalMaterialsTest, ANewGroupStoredByOkBringsItsSteelInTheSameUndoStep) {
  for (const auto& d : kDialogs) {
    SCOPED_TRACE(d.what);
    openExample();
    DialogRegistry registry;
    registerDialogs(registry, *app);
    ScopedDialogRegistry installed(registry);
    const std::vector<std::string> before = materialNames();
    const int groupsBefore = groups(d.command);
    scriptModal(d.templateId, [&](Dialog& window) {
      window.show();
      QWidget* add = window.GetDlgItem(DlgReinfRow::kNewGroupId);
      ASSERT_NE(add, nullptr);
      input_events::clickOn(*add);
      QWidget* ok = window.GetDlgItem(IDOK);
      ASSERT_NE(ok, nullptr);
      input_events::clickOn(*ok);
    });
    EXPECT_EQ(registry.open(d.command, 0, -1), DialogRegistry::kOk);
    ASSERT_EQ(groups(d.command), groupsBefore + 1);
    const std::vector<std::string> after = materialNames();
    ASSERT_EQ(after.size(), before.size() + 1);
    EXPECT_EQ(after.back(), "Steel 1");
    EXPECT_TRUE(document->IsModified());
    // The steel comes in the group's own step: one undo leaves the model as it was.
    const std::list<Command*> steps = manager().getCommandHistory()->undoList();
    ASSERT_EQ(steps.size(), 1u);
    // Named after the group, the edit asked for ("New Group 5" on the example), not the steel.
    EXPECT_EQ(steps.front()->getDescription().rfind(d.step, 0), 0u) << steps.front()->getDescription();
    EXPECT_EQ(steps.front()->getDescription().find("Steel"), std::string::npos);
    document->undoCommands(1);
    EXPECT_EQ(materialNames(), before);
    EXPECT_EQ(groups(d.command), groupsBefore);
    EXPECT_FALSE(document->IsModified());
    // Redone, the one step brings the steel and the group again, the group on the steel.
    document->redoCommands(1);
    ASSERT_EQ(groups(d.command), groupsBefore + 1);
    EXPECT_EQ(materialNames(), after);
    document->undoCommands(1);
    EXPECT_FALSE(document->IsModified());
    clearModalScripts();
  }
}

// A new document with only a steel: every model dialog from the menu offers the materials the
// model lacks (a missing concrete first, ahead of the steel there is), and Esc leaves the
// document without them.
TEST_F(ProvisionalMaterialsTest, EveryModelDialogOffersWhatTheModelLacksAndEscTakesItBack) {
  auto steel = std::make_unique<SteelMaterial>();
  steel->setName("Grade 60");
  input().insertMaterial(std::move(steel), -1);
  DialogRegistry registry;
  registerDialogs(registry, *app);
  ScopedDialogRegistry installed(registry);
  const struct {
    const char* what;
    int command;
    int templateId;
    std::vector<std::string> offered;
  } dialogs[] = {
      {"spans", DlgSpan::kCommandId, DlgSpan::kTemplateId, {"Concrete 1", "Grade 60"}},
      {"bents", DlgBent::kCommandId, DlgBent::kTemplateId, {"Concrete 1", "Grade 60"}},
      {"column types", DlgColumnType::kCommandId, DlgColumnType::kTemplateId, {"Concrete 1", "Grade 60"}},
      {"prestress cables",
       DlgPrestressCable::kCommandId,
       DlgPrestressCable::kTemplateId,
       {"Concrete 1", "Grade 60", "Prestress 1"}},
      {"flexural reinforcement",
       DlgReinfRow::kCommandId,
       DlgReinfRow::kTemplateId,
       {"Concrete 1", "Grade 60"}},
      {"shear reinforcement",
       DlgReinfStirrup::kCommandId,
       DlgReinfStirrup::kTemplateId,
       {"Concrete 1", "Grade 60"}},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.what);
    std::vector<std::string> offered;
    scriptModal(d.templateId, [&](Dialog& window) {
      offered = materialNames();
      window.show();
      input_events::typeKey(window, Qt::Key_Escape);
    });
    EXPECT_EQ(registry.open(d.command, 0, -1), DialogRegistry::kCancel);
    EXPECT_EQ(offered, d.offered);
    EXPECT_EQ(materialNames(), std::vector<std::string>{"Grade 60"});
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(manager().getCommandHistory()->canUndo());
    clearModalScripts();
  }
}

}  // namespace
