// The options of the bent exports: the bents and cap sections offered, the default cap width in
// the document's unit system, the warning about missing results and the checks at OK.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgBentExport.h"
#include "dialogs/RegisterDialogs.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseShape.h"
#include "sections/SolidShapes.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;

// Both texts are compared whole, so the double spaces after the colon and between the sentences
// count.
constexpr const char* kQuorvinUnfactored =
    "Warning:  Unfactored results have not been generated.  The Quorvin file will not contain load "
    "information.";
constexpr const char* kCavorelPrestress =
    "Warning:  Prestress results have not been generated.  The Cavorel file will be missing some load "
    "information.";

// input() goes through manager() at each call and keeps no pointer, so it can be called before or
// after openExample().
class BentExportTest : public DialogsTest {
 protected:
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
};

TEST_F(BentExportTest, TheExampleOffersItsBentsAndCapSectionsWithTheUnfactoredWarning) {
  openExample();
  // The script is handed over before DoModal() and runs while the dialog is open, so it has to end
  // with a click that closes the dialog. It serves DlgQuorvin here and DlgCavorel below, since
  // both run under this one template id.
  scriptModal(DlgBentExport::kTemplateId, [&](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Bent Information");
    EXPECT_EQ(dialog.controlText(DlgBentExport::kWarningId), kQuorvinUnfactored);
    auto& editor = static_cast<DlgBentExport&>(dialog).editor();
    // The size is asserted before bents()[0] is read. A failed ASSERT inside the script returns
    // from the lambda alone, and the test body carries on.
    ASSERT_EQ(editor.bents().size(), 2u);
    EXPECT_EQ(dialog.getCount(DlgBentExport::kBentId), 2);
    EXPECT_EQ(dialog.getCurSel(DlgBentExport::kBentId), 0);
    EXPECT_EQ(dialog.controlText(DlgBentExport::kBentId), editor.bents()[0]->getName());
    ASSERT_FALSE(editor.capShapes().empty());
    for (const BaseShape* shape : editor.capShapes())
      EXPECT_TRUE(shape->getClassName() == "BoxGirder" || shape->getClassName() == "TGirder" ||
                  shape->getClassName() == "Rectangle" || shape->getClassName() == "ArbitraryShape");
    EXPECT_TRUE(dialog.GetDlgItem(IDOK)->isEnabled());
    // The hidden skew holds 0.
    EXPECT_FALSE(dialog.GetDlgItem(DlgBentExport::kSkewId)->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.controlText(DlgBentExport::kSkewId), "0");
    saveScreenshot(dialog, "bent-information");
    // Row 1 is picked because row 0 is already selected: getBent() can then equal bents()[1] only
    // if the choice was carried over.
    dialog.chooseEntry(DlgBentExport::kBentId, 1);
    // The box starts ticked, so one click clears it and getRemoveCapWeight() answers false below.
    dialog.clickButton(DlgBentExport::kRemoveWeightId);
    dialog.clickButton(IDOK);
  });
  DlgQuorvin dialog(manager());
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.getBent(), dialog.editor().bents()[1]);
  // The script never touches the cap list, so its first shape stands as the answer.
  EXPECT_EQ(dialog.getCapShape(), dialog.editor().capShapes()[0]);
  EXPECT_FALSE(dialog.getRemoveCapWeight());
  EXPECT_EQ(dialog.getSkewAngle(), 0.0);
  // 7.5 ft in a US document.
  EXPECT_NEAR(unitConverter.fromInternalSymbol(dialog.getCapWidth(), "ft"), 7.5, 1e-12);
}

// The warning follows the stage the analysis reached and whether the bridge is prestressed.
TEST_F(BentExportTest, TheWarningNamesTheResultsThatAreMissing) {
  openExample();
  ASSERT_TRUE(manager().getBridgeModel()->hasPrestressCables());
  manager().setStage(AnalysisStage::unfactor);
  // The warning is ready once the dialog is built, so no script or DoModal() is needed. Each check
  // builds a new dialog to pick up the stage just set.
  EXPECT_EQ(DlgCavorel(manager()).editor().warningText(), kCavorelPrestress);
  manager().setStage(AnalysisStage::pjack);
  EXPECT_EQ(DlgCavorel(manager()).editor().warningText(), "");
  manager().resetStatus();
  EXPECT_EQ(DlgQuorvin(manager()).editor().warningText(), kQuorvinUnfactored);
}

TEST_F(BentExportTest, AnAnalysedBridgeWithoutCablesHasNoWarning) {
  // Without openExample() the fixture's own document is used. The stage is the one that gave the
  // prestress warning above, so the missing cables alone account for the empty text.
  ASSERT_FALSE(manager().getBridgeModel()->hasPrestressCables());
  manager().setStage(AnalysisStage::unfactor);
  EXPECT_EQ(DlgCavorel(manager()).editor().warningText(), "");
}

TEST_F(BentExportTest, OnlySolidRoundShapesOfferNoCapAndOkIsDisabled) {
  openExample();
  // The example's shapes are held aside while the model shows only a circle and an octagon.
  std::vector<std::unique_ptr<BaseShape>> aside;
  while (input().getNumSectionShapes() > 0) aside.push_back(input().removeSectionShape(0));
  input().insertSectionShape(std::make_unique<CircleShape>(), -1);
  input().insertSectionShape(std::make_unique<OctagonShape>(), -1);
  scriptModal(DlgBentExport::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.getCount(DlgBentExport::kCapShapeId), 0);
    EXPECT_FALSE(dialog.GetDlgItem(IDOK)->isEnabled());
    // OK is disabled with no cap shape to choose, which leaves Cancel as the way out.
    dialog.clickButton(IDCANCEL);
  });
  DlgCavorel dialog(manager());
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(dialog.getCapShape(), nullptr);
  while (input().getNumSectionShapes() > 0) input().removeSectionShape(0);
  // The shapes were moved out, not copied, so the same objects return, in the order they were
  // taken.
  for (auto& shape : aside) input().insertSectionShape(std::move(shape), -1);
}

TEST_F(BentExportTest, TheCapWidthStartsInTheDocumentsUnitSystemAndMustBePositive) {
  openExample();
  // The units are set before any dialog is built, because the default width is already in the
  // editor before DoModal().
  manager().setUnitsCfg(*app->getSIUnits());
  manager().setUserUnitSystem(0);
  // A null message marks the input that OK accepts. Text that is no number gets the same message
  // as zero, and the bare "1.8" is read in the document's unit, giving 1.8 m.
  const struct {
    const char* typed;
    const char* message;
  } cases[] = {{"0", "Cap width must be positive"},
               {"wide", "Cap width must be positive"},
               {"-1 m", "Cap width must be positive"},
               {"1.8", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // Emptied for each case, so that the comparison below sees this case's message alone.
    box.texts.clear();
    scriptModal(DlgBentExport::kTemplateId, [&](Dialog& dialog) {
      EXPECT_EQ(dialog.controlText(DlgBentExport::kCapWidthId),
                unitConverter.formatValue(unitConverter.parseValue("2.3 m"), unit_key::kMajorLength));
      dialog.typeText(DlgBentExport::kCapWidthId, c.typed);
      dialog.clickButton(IDOK);
      // A refused OK leaves the dialog open, so the script cancels it and DoModal() returns
      // IDCANCEL.
      if (c.message) dialog.clickButton(IDCANCEL);
    });
    DlgCavorel dialog(manager());
    EXPECT_NEAR(unitConverter.fromInternalSymbol(dialog.editor().capWidth, "m"), 2.3, 1e-12);
    if (c.message) {
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
      EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
    } else {
      EXPECT_EQ(dialog.DoModal(), IDOK);
      EXPECT_NEAR(unitConverter.fromInternalSymbol(dialog.getCapWidth(), "m"), 1.8, 1e-12);
    }
  }
}

// With several failures the last one is reported.
TEST_F(BentExportTest, TheLastFailingCheckIsTheOneReported) {
  openExample();
  BentExportEditor editor(manager(), "Cavorel");
  editor.capWidth = 1.0;
  // The checks run in the order bent, shape, width, a later failure replacing an earlier one: (-1,
  // 0) reports the bent, (-1, 99) the shape, and (0, -1) with width 0 the width.
  EXPECT_EQ(editor.check(-1, 0), "Invalid bent");
  EXPECT_EQ(editor.check(-1, 99), "Invalid shape");
  editor.capWidth = 0.0;
  EXPECT_EQ(editor.check(0, -1), "Cap width must be positive");
  editor.capWidth = 1.0;
  EXPECT_EQ(editor.check(1, 0), "OK");
}

TEST_F(BentExportTest, TheExportHookAnswersTheChoice) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  scriptModal(DlgBentExport::kTemplateId, [](Dialog& dialog) {
    // Finding the program's name is enough to show that the enum value opened the matching dialog.
    EXPECT_NE(dialog.controlText(DlgBentExport::kWarningId).find("Cavorel"), std::string::npos);
    dialog.clickButton(IDOK);
  });
  DialogRegistry::BentExportChoice choice;
  ASSERT_TRUE(registry.askBentExportChoice(DialogRegistry::BentProgram::cavorel, choice));
  EXPECT_NE(choice.bent, nullptr);
  EXPECT_NE(choice.capSection, nullptr);
  // Nobody clicked the box here, so its ticked start comes through as true.
  EXPECT_TRUE(choice.removeCapWeight);
  EXPECT_EQ(choice.skewAngle, 0.0);
  // Each opening needs its own script; cancelling this one makes the hook answer false.
  scriptModal(DlgBentExport::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDCANCEL); });
  EXPECT_FALSE(registry.askBentExportChoice(DialogRegistry::BentProgram::quorvin, choice));
}

}  // namespace
