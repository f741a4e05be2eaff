// Every dialog and every page of its sheets, opened on the bundled example as a user first meets
// it: no text is cut off by its control (labels, buttons, fields, list columns, grid cells, tab
// bars), measured by the window layer with the fonts the window draws with.

#include <gtest/gtest.h>

#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgAbout.h"
#include "dialogs/DlgAlignmentHorz.h"
#include "dialogs/DlgAlignmentVert.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgBentExport.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/DlgColumnsInBent.h"
#include "dialogs/DlgConnectMember.h"
#include "dialogs/DlgControl.h"
#include "dialogs/DlgCrackedFactors.h"
#include "dialogs/DlgGeneralInfo.h"
#include "dialogs/DlgGraphDetails.h"
#include "dialogs/DlgLoadAddedDL.h"
#include "dialogs/DlgLoadControl.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadDead.h"
#include "dialogs/DlgLoadFactor.h"
#include "dialogs/DlgLoadImpact.h"
#include "dialogs/DlgLoadLane.h"
#include "dialogs/DlgLoadNumLane.h"
#include "dialogs/DlgLoadTemperature.h"
#include "dialogs/DlgLoadTruck.h"
#include "dialogs/DlgLoadUser.h"
#include "dialogs/DlgLoadVehicle.h"
#include "dialogs/DlgLongRun.h"
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgMaterialEditors.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"
#include "dialogs/DlgReportDetails.h"
#include "dialogs/DlgSAP.h"
#include "dialogs/DlgShape.h"
#include "dialogs/DlgShapeArbitrary.h"
#include "dialogs/DlgShapeBoxGSolid.h"
#include "dialogs/DlgShapeBoxGirder.h"
#include "dialogs/DlgShapeSolid.h"
#include "dialogs/DlgShapeTGirder.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/DlgSpecification.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/DlgSupport.h"
#include "dialogs/EditorRegistry.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "sections/MaterialFactory.h"
#include "sections/ShapeFactory.h"
#include "sheets/DlgModelSettings.h"
#include "sheets/DlgMovingSettings.h"
#include "ui/ClippedTexts.h"

namespace {

using namespace dialogs_test;

// What is cut off in the dialog on every page of every sheet it holds, each page as it is first
// shown; the first page is left active again.
std::string clippedOnEveryPage(Dialog& dialog) {
  // The page in front is measured here together with whatever stands outside the tabs, so the loop
  // below leaves that page out.
  dialog.show();
  std::string found = describeClippedTexts(findClippedTexts(dialog));
  // findChildren searches the whole widget tree, so a tab bar lying deep inside the dialog is
  // walked as well; a dialog without tabs skips the loop and returns the first measurement alone.
  for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
    const int first = tabs->currentIndex();
    for (int page = 0; page < tabs->count(); ++page) {
      if (page == first) continue;
      tabs->setCurrentIndex(page);
      // A page may refuse to come to the front. Measuring then would credit the texts of the old
      // page to this one, so the refusal itself goes into the result and makes the caller's
      // comparison with "" fail.
      if (tabs->currentIndex() != page) {
        found += "page \"" + tabs->tabText(page).toStdString() + "\" cannot be shown\n";
        continue;
      }
      // Each find is described by itself, so that the page's title stands in front of every entry
      // and a failure names the tab to open.
      for (const ClippedText& clipped : findClippedTexts(dialog))
        found += "page \"" + tabs->tabText(page).toStdString() + "\": " + describeClippedTexts({clipped});
    }
    tabs->setCurrentIndex(first);
  }
  // Empty means nothing was cut off and each page could be shown; the callers compare with "" so
  // that a failure prints the whole list.
  return found;
}

// Brings dialogs up in three ways and passes each to clippedOnEveryPage: checkCommand through the
// registry, as a menu command would, checkEditors through the editor registries, and checkDialog
// for dialogs the test builds itself. The first two run modally and need a script queued
// beforehand; the third runs no modal loop.
class TextFitTest : public DialogsTest {
 protected:
  void SetUp() override {
    // The base comes first: openExample and registerDialogs work with the application it sets up.
    DialogsTest::SetUp();
    openExample();
    registerDialogs(registry, *app);
  }
  void TearDown() override {
    // The editor registries are reached through free functions and are not members of the fixture,
    // so editors left in them would still be there for the next test. They are emptied before the
    // base takes the application down.
    shapeEditors().clear();
    materialEditors().clear();
    DialogsTest::TearDown();
  }

  // Opens the dialog through the user's command and checks it; cancels it.
  void checkCommand(const std::string& name, int commandId, int templateId, int first = 0, int second = -1) {
    SCOPED_TRACE(name);
    // The expectations live inside the script. If the command opened nothing they would never run
    // and the test would pass without measuring anything; this flag turns that case into a
    // failure.
    bool opened = false;
    // Queued before the command is sent, because open returns only once the modal dialog has
    // closed. The script has to end with Cancel: that closes the dialog and keeps the example
    // unchanged for the dialogs after it.
    scriptModal(templateId, [&](Dialog& dialog) {
      opened = true;
      EXPECT_EQ(clippedOnEveryPage(dialog), "") << name;
      dialog.clickButton(IDCANCEL);
    });
    registry.open(commandId, first, second);
    EXPECT_TRUE(opened) << name << " did not open";
    // If the dialog did not open, its script is still waiting and could answer a later dialog with
    // the same template.
    clearModalScripts();
  }

  // For a dialog that the caller has built and that no command opens here. Without DoModal nobody
  // else starts it, so OnInitDialog is called by hand to fill the fields before they are measured.
  void checkDialog(const std::string& name, Dialog& dialog) {
    SCOPED_TRACE(name);
    dialog.OnInitDialog();
    EXPECT_EQ(clippedOnEveryPage(dialog), "") << name;
  }

  // The editor of each kind, showing a new object of the kind.
  template <class Object>
  void checkEditors(EditorRegistry<Object>& editors, PersistentObject::Factory& factory,
                    const std::vector<std::pair<std::string, int>>& kinds) {
    for (const auto& [kind, templateId] : kinds) {
      SCOPED_TRACE(kind);
      // The caller of create owns the new object. It is held here until the end of the round, so
      // it outlives the editor run that shows it.
      std::unique_ptr<PersistentObject> made(factory.create(kind));
      auto* object = dynamic_cast<Object*>(made.get());
      // A null object means the factory made nothing for this kind or something of another base
      // class. ASSERT leaves only this helper, so the remaining kinds are skipped while the
      // calling test goes on.
      ASSERT_NE(object, nullptr) << kind;
      object->setName("New " + kind);
      const std::unique_ptr<ObjectEditorRun<Object>> run = editors.create(kind);
      ASSERT_NE(run, nullptr) << kind;
      // No other names are handed over, as the object belongs to no list of the model. Names and
      // object have to be set before run, which opens the editor modally.
      run->setNameList({}, -1);
      run->show(*object);
      bool opened = false;
      scriptModal(templateId, [&](Dialog& dialog) {
        opened = true;
        EXPECT_EQ(clippedOnEveryPage(dialog), "") << kind;
        dialog.clickButton(IDCANCEL);
      });
      run->run();
      EXPECT_TRUE(opened) << kind;
      clearModalScripts();
    }
  }

  // The number of the unit system (0 for SI, 1 for US) and the table of units are two separate
  // settings; changing one without the other would leave the dialogs with a mixed state.
  void useUnits(bool si) {
    manager().setUserUnitSystem(si ? 0 : 1);
    manager().setUnitsCfg(si ? *app->getSIUnits() : *app->getUSUnits());
  }

  // Filled once in SetUp and used by checkCommand for each command of the test.
  DialogRegistry registry;
};

TEST_F(TextFitTest, TheCommandsDialogsShowEveryTextWhole) {
  const struct {
    const char* name;
    int command;
    int templateId;
    // Both numbers go to registry.open unchanged. They are 0 and -1 except for Spans, which opens
    // with 1, and Prestress Cable Paths, whose second number is 0.
    int first;
    int second;
  } dialogs[] = {
      {"General Information", DlgGeneralInfo::kCommandId, DlgGeneralInfo::kTemplateId, 0, -1},
      {"Horizontal Alignment", DlgAlignmentHorz::kCommandId, DlgAlignmentHorz::kTemplateId, 0, -1},
      {"Vertical Alignment", DlgAlignmentVert::kCommandId, DlgAlignmentVert::kTemplateId, 0, -1},
      {"Shapes", DlgShape::kCommandId, DlgShape::kTemplateId, 0, -1},
      {"Materials", DlgMaterial::kCommandId, DlgMaterial::kTemplateId, 0, -1},
      {"Stiffness", DlgStiffness::kCommandId, DlgStiffness::kTemplateId, 0, -1},
      {"Spans", DlgSpan::kCommandId, DlgSpan::kTemplateId, 1, -1},
      {"Column Types", DlgColumnType::kCommandId, DlgColumnType::kTemplateId, 0, -1},
      {"Bents", DlgBent::kCommandId, DlgBent::kTemplateId, 0, -1},
      {"Supports", DlgSupport::kCommandId, DlgSupport::kTemplateId, 0, -1},
      {"Prestress Cable Paths", DlgPrestressCable::kCommandId, DlgPrestressCable::kTemplateId, 0, 0},
      {"Flexural Reinforcement", DlgReinfRow::kCommandId, DlgReinfRow::kTemplateId, 0, -1},
      {"Shear Reinforcement", DlgReinfStirrup::kCommandId, DlgReinfStirrup::kTemplateId, 0, -1},
      {"Design Specification", DlgSpecification::kCommandId, DlgSpecification::kTemplateId, 0, -1},
      {"Internal Control Settings", DlgControl::kCommandId, DlgControl::kTemplateId, 0, -1},
      {"Load Control", DlgLoadControl::kCommandId, DlgLoadControl::kTemplateId, 0, -1},
      {"Load Factors", DlgLoadFactor::kCommandId, DlgLoadFactor::kTemplateId, 0, -1},
      {"Dead Load", DlgLoadDead::kCommandId, DlgLoadDead::kTemplateId, 0, -1},
      {"Added Dead Load", DlgLoadAddedDL::kCommandId, DlgLoadAddedDL::kTemplateId, 0, -1},
      {"Temperature Load", DlgLoadTemperature::kCommandId, DlgLoadTemperature::kTemplateId, 0, -1},
      {"Creep and Shrinkage Load", DlgLoadCreep::kCommandId, DlgLoadCreep::kTemplateId, 0, -1},
      {"Dynamic Load Allowance", DlgLoadImpact::kCommandId, DlgLoadImpact::kTemplateId, 0, -1},
      {"Number of Lanes", DlgLoadNumLane::kCommandId, DlgLoadNumLane::kTemplateId, 0, -1},
      {"Trucks", DlgLoadTruck::kCommandId, DlgLoadTruck::kTemplateId, 0, -1},
      {"Lanes", DlgLoadLane::kCommandId, DlgLoadLane::kTemplateId, 0, -1},
      {"Vehicles", DlgLoadVehicle::kCommandId, DlgLoadVehicle::kTemplateId, 0, -1},
      {"User Load Sets", DlgLoadUser::kCommandId, DlgLoadUser::kTemplateId, 0, -1},
      {"Report Details", DlgReportDetails::kCommandId, DlgReportDetails::kTemplateId, 0, -1},
      {"Graph Details", DlgGraphDetails::kCommandId, DlgGraphDetails::kTemplateId, 0, -1},
  };
  // The example in its own units, then shown in SI units, whose texts run longer ("kN·m/rad").
  for (const bool si : {false, true}) {
    SCOPED_TRACE(si ? "SI" : "US");
    useUnits(si);
    // The 29 dialogs are opened in both unit systems, 58 openings in all; the two traces together
    // tell which system and which dialog a failure belongs to.
    for (const auto& d : dialogs) checkCommand(d.name, d.command, d.templateId, d.first, d.second);
  }
}

TEST_F(TextFitTest, TheShapeAndMaterialEditorsShowEveryTextWhole) {
  // SI alone is tried here, the system with the longer texts.
  useUnits(true);
  ShapeFactory shapes;
  // Pairs the kind's name, which both the factory and the editor registry look up, with the
  // template its editor must open. A wrong template leaves the script unused and fails as not
  // opened.
  checkEditors<BaseShape>(shapeEditors(), shapes,
                          {{"Rectangle", DlgShapeRectangle::kTemplateId},
                           {"Circle", DlgShapeCircle::kTemplateId},
                           {"Oblong", DlgShapeOblong::kTemplateId},
                           {"Octagon", DlgShapeOctagon::kTemplateId},
                           {"Hexagon", DlgShapeHexagon::kTemplateId},
                           {"ArbitraryShape", DlgShapeArbitrary::kTemplateId},
                           {"BoxGirder", DlgShapeBoxGirder::kTemplateId},
                           {"TGirder", DlgShapeTGirder::kTemplateId},
                           {"BoxGSolid", DlgShapeBoxGSolid::kTemplateId}});
  MaterialFactory materials;
  checkEditors<BaseMaterial>(materialEditors(), materials,
                             {{"Concrete", DlgMaterialConcrete::kTemplateId},
                              {"Steel", DlgMaterialSteel::kTemplateId},
                              {"Prestress", DlgMaterialPrestress::kTemplateId},
                              {"ArbitraryMaterial", DlgMaterialArbitrary::kTemplateId}});
}

TEST_F(TextFitTest, TheSmallDialogsShowEveryTextWhole) {
  // These dialogs are built directly, with the manager passed to those that need the model. Each
  // stays shown after its check until the test ends, and the units are those the example came
  // with.
  DlgAbout about;
  checkDialog("About", about);
  DlgColumnsInBent columns;
  checkDialog("Columns in Bent", columns);
  DlgSelection selection;
  checkDialog("Selection", selection);
  DlgConnectMember connect;
  checkDialog("Connect Member", connect);
  DlgCrackedFactors cracked;
  checkDialog("Cracked Factors", cracked);
  DlgLongRun longRun;
  checkDialog("Long Run", longRun);
  DlgSAP sap;
  checkDialog("SAP Information", sap);
  DlgCavorel cavorel(manager());
  checkDialog("Cavorel Bent Export", cavorel);
  DlgQuorvin quorvin(manager());
  checkDialog("Quorvin Bent Export", quorvin);
  DlgModelSettings modelView(manager());
  checkDialog("Model View Settings", modelView);
  DlgMovingSettings movingTruck(manager());
  checkDialog("Moving Truck Settings", movingTruck);
}

}  // namespace
