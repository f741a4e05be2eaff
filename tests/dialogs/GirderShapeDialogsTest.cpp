// The box, T and solid box girder shape dialogs in their windows: the sheet embedded and filled
// from the shape, the live check behind the properties, OK with its name and section checks, the
// change test the shapes list relies on, "Cell Areas..." and pictures of the three dialogs.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "dialogs/DlgShapeBoxGSolid.h"
#include "dialogs/DlgShapeBoxGirder.h"
#include "dialogs/DlgShapeTGirder.h"
#include "dialogs/EditorRegistry.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "ui/DlgInformation.h"
#include "ui/PageView.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;

class GirderShapeDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    // Called on the class and not on an object, so the state it clears is shared by dialogs;
    // without the reset a test could depend on the ones run before it.
    BaseDlgShape::resetCrackedShown();
  }
};

TEST_F(GirderShapeDialogsTest, AnUnchangedBoxGirderChecksAndIsNotModified) {
  BoxGirderShape shape;
  shape.setName("Box 1");
  DlgShapeBoxGirder dialog;
  // Index 0 marks the shape's own entry in the list, so "Box 1" does not count as a duplicate of
  // itself.
  dialog.setNameList({"Box 1", "Box 2"}, 0);
  dialog.showShape(shape);
  std::string live;
  // Goes from 0 to 1 inside the script, so the check after DoModal proves that the script ran to
  // that point.
  int refreshesBefore = 0;
  scriptModal(DlgShapeBoxGirder::kTemplateId, [&](Dialog&) {
    live = dialog.checkShape();
    EXPECT_EQ(dialog.getShapeName(), "Box 1");
    EXPECT_EQ(dialog.sheet().getActiveIndex(), 0);
    // The fillet page exists although the first page is active and the script has visited no
    // other.
    EXPECT_TRUE(dialog.boxSheet().filletPage.isCreated());
    refreshesBefore = 1;
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(live, "OK");
  EXPECT_EQ(refreshesBefore, 1);
  EXPECT_TRUE(box.texts.empty());
  EXPECT_FALSE(dialog.isModified());
}

TEST_F(GirderShapeDialogsTest, TypingRefreshesAndOkRefusesWhatDoesNotCheck) {
  BoxGirderShape shape;
  shape.setName("Box 1");
  DlgShapeBoxGirder dialog;
  dialog.setNameList({"Box 1", "Box 2"}, 0);
  dialog.showShape(shape);
  scriptModal(DlgShapeBoxGirder::kTemplateId, [&](Dialog& d) {
    DlpBoxOverall& overall = dialog.boxSheet().overallPage;
    // Slabs as deep as the box: the preview shows why and OK refuses.
    overall.typeText(DlpBoxOverall::IDC_TOP_SLAB, "10 m");
    EXPECT_EQ(dialog.previewMessage(), "Top + bottom slab too great for box depth");
    // This control is off while the section is refused and comes back on once it passes.
    EXPECT_FALSE(d.GetDlgItem(1114)->isEnabled());
    d.clickButton(IDOK);
    ASSERT_EQ(box.texts.size(), 1u);
    EXPECT_EQ(box.texts[0], "Top + bottom slab too great for box depth");
    // Another box girder's name is refused before the section is checked.
    overall.typeText(DlpBoxOverall::IDC_NAME, "Box 2");
    d.clickButton(IDOK);
    // The top slab is still 10 m here, so the section would fail as well; getting the name's
    // message shows which check comes first.
    ASSERT_EQ(box.texts.size(), 2u);
    EXPECT_EQ(box.texts[1], "Box girder name has already been used");
    overall.typeText(DlpBoxOverall::IDC_NAME, "Box 3");
    overall.typeText(DlpBoxOverall::IDC_TOP_SLAB, "200 mm");
    EXPECT_EQ(dialog.previewMessage(), "");
    EXPECT_TRUE(d.GetDlgItem(1114)->isEnabled());
    d.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The last OK adds no message to the two refusals.
  EXPECT_EQ(box.texts.size(), 2u);
  EXPECT_TRUE(dialog.isModified());
  BoxGirderShape stored;
  dialog.storeShape(stored);
  EXPECT_EQ(stored.getName(), "Box 3");
  // 200 mm is 0.2 / 0.3048, about 0.656 ft, and the shape holds feet.
  EXPECT_NEAR(stored.getSlabThick(0), 0.2 / 0.3048, 1e-9);
}

TEST_F(GirderShapeDialogsTest, ATGirderWithoutABottomSlabPassesOkAndKeepsItsHiddenValues) {
  TGirderShape shape;
  shape.setName("T 1");
  // Index 1 is the bottom slab; a thickness of 0 is valid for a T girder.
  shape.setSlabThick(1, 0.0);
  shape.setSlantDimension(1, 0.2);
  DlgShapeTGirder dialog;
  // A box girder may share a T girder's name: the list holds T girders only.
  dialog.setNameList({"T 1", "T 2"}, 0);
  dialog.showShape(shape);
  scriptModal(DlgShapeTGirder::kTemplateId, [&](Dialog& d) {
    EXPECT_EQ(dialog.checkShape(), "OK");
    dialog.tSheet().overallPage.typeText(DlpBoxOverall::IDC_NAME, "Box 1");
    // Leaving the page stores its fields, the hidden slab of 0 included.
    ASSERT_TRUE(dialog.sheet().setActivePage(2));
    d.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(box.texts.empty());
  TGirderShape stored;
  dialog.storeShape(stored);
  EXPECT_EQ(stored.getName(), "Box 1");
  EXPECT_EQ(stored.getSlabThick(1), 0.0);
  // Even a slant rounded to a whole millimetre would be off by at most about 0.00164 ft, which is
  // within 2e-3.
  EXPECT_NEAR(stored.getSlantDimension(1), 0.2, 2e-3);
}

TEST_F(GirderShapeDialogsTest, CellAreasListEachCellAndTheTotal) {
  BoxGirderShape shape;
  shape.setName("Box 1");
  DlgShapeBoxGirder dialog;
  dialog.showShape(shape);
  std::string caption, title, body;
  // This script is set up before the girder dialog runs, because "Cell Areas..." opens the
  // information dialog from within the girder dialog's own script.
  scriptModal(DlgInformation::kTemplateId, [&](Dialog& d) {
    caption = d.windowTitle().toStdString();
    title = d.controlText(DlgInformation::kTitleId);
    body = static_cast<DlgInformation&>(d).bodyText();
    d.clickButton(IDOK);
  });
  scriptModal(DlgShapeBoxGirder::kTemplateId, [&](Dialog& d) {
    d.clickButton(DlgShapeGirder::kCellAreasId);
    d.clickButton(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(caption, "Box Girder Cell Areas");
  EXPECT_EQ(title, "Cell Areas for Box 1");
  // rfind from position 0 can match only at the start, so this tests that the text begins with the
  // first cell.
  EXPECT_EQ(body.rfind("Cell 1:  ", 0), 0u) << body;
  EXPECT_NE(body.find("\r\n\r\nTotal Area:  "), std::string::npos);
}

TEST_F(GirderShapeDialogsTest, TheSolidBoxRetitlesItselfAndHasNoCellAreas) {
  BoxGSolidShape shape;
  shape.setName("Solid 1");
  DlgShapeBoxGSolid dialog;
  dialog.setNameList({"Solid 1", "Solid 2"}, 0);
  dialog.showShape(shape);
  scriptModal(DlgShapeBoxGSolid::kTemplateId, [&](Dialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Box Girder (Solid) Shape");
    EXPECT_FALSE(d.GetDlgItem(DlgShapeGirder::kCellAreasId)->isEnabled());
    EXPECT_EQ(dialog.checkShape(), "OK");
    dialog.solidSheet().solidPage.typeText(DlpBoxSolid::IDC_NAME, "Solid 2");
    d.clickButton(IDOK);
    // Typing the original name back clears the duplicate and also the change: isModified judges
    // the final state, not whether anything was typed.
    dialog.solidSheet().solidPage.typeText(DlpBoxSolid::IDC_NAME, "Solid 1");
    d.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Box girder name has already been used"});
  EXPECT_FALSE(dialog.isModified());
}

// Values finer than the displayed decimals must survive an OK that did not touch them: only an
// edited field takes the typed (and so rounded) value.
TEST_F(GirderShapeDialogsTest, UntouchedFieldsKeepEveryStoredDecimal) {
  BoxGirderShape shape;
  shape.setName("Box 1");
  // The additions are below a millimetre: 0.0012345678 ft is about 0.38 mm, so a text in whole
  // millimetres cannot carry them back.
  shape.setWidth(shape.getWidth() + 0.0012345678);
  shape.setDepth(shape.getDepth() + 0.0023456789);
  shape.setSlabThick(0, shape.getSlabThick(0) + 0.000123456);
  shape.setExteriorWebThick(1, shape.getExteriorWebThick(1) + 0.000345678);
  // The name and topSlab are typed only when they are not empty; modified is the expected answer
  // of the change test.
  struct Case {
    const char* what;
    std::string name;
    std::string topSlab;
    bool modified;
  };
  const std::vector<Case> cases = {
      {"nothing typed", "", "", false},
      {"only the name", "Box 3", "", true},
      {"the top slab typed", "", "200 mm", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DlgShapeBoxGirder dialog;
    dialog.setNameList({"Box 1", "Box 2"}, 0);
    dialog.showShape(shape);
    double liveWidth = 0.0;
    scriptModal(DlgShapeBoxGirder::kTemplateId, [&](Dialog& d) {
      DlpBoxOverall& overall = dialog.boxSheet().overallPage;
      if (!c.name.empty()) overall.typeText(DlpBoxOverall::IDC_NAME, c.name);
      if (!c.topSlab.empty()) overall.typeText(DlpBoxOverall::IDC_TOP_SLAB, c.topSlab);
      EXPECT_EQ(dialog.checkShape(), "OK");
      // Taken while the window is open, to show that the live check works on the full stored width
      // and not on its rounded text.
      liveWidth = dialog.editor().liveReads.dimensions[kGirderWidth].value;
      d.clickButton(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(box.texts.empty());
    EXPECT_EQ(dialog.isModified(), c.modified);
    EXPECT_EQ(liveWidth, shape.getWidth());
    BoxGirderShape stored;
    dialog.storeShape(stored);
    EXPECT_EQ(stored.getName(), c.name.empty() ? "Box 1" : c.name);
    // The exact comparison is intended: a round trip through the text would lose the last digits.
    EXPECT_EQ(stored.getWidth(), shape.getWidth());
    EXPECT_EQ(stored.getDepth(), shape.getDepth());
    EXPECT_EQ(stored.getExteriorWebThick(1), shape.getExteriorWebThick(1));
    // A typed slab takes the value of its text, 200 mm or about 0.656 ft; an untouched one must
    // match exactly.
    if (c.topSlab.empty())
      EXPECT_EQ(stored.getSlabThick(0), shape.getSlabThick(0));
    else
      EXPECT_NEAR(stored.getSlabThick(0), 0.2 / 0.3048, 1e-9);
  }
}

// A solid box whose sides fill its width exactly, in values whose rounded texts add up to more
// than the rounded width: checking the texts would refuse the untouched shape on OK.
TEST_F(GirderShapeDialogsTest, AnUntouchedSolidBoxChecksOnItsStoredValues) {
  // Rounds a value the way a field does, by formatting it and parsing the text back to the
  // internal unit.
  const auto shown = [](double value) {
    return unitConverter.parseValue(unitConverter.formatValue(value, unit_key::kMinorLength, true),
                                    unit_key::kMinorLength);
  };
  // The first side, in steps finer than the displayed decimals, whose texts show the fault.
  double side = 3.0;
  while (!(4.0 * shown(side) > shown(4.0 * side)) && side < 4.0) side += 0.0001;
  // Guards against a search that ended at 4.0 without a hit. With whole millimetres, 3.0004 ft is
  // 914.52 mm and shows as 915; four of them make 3660, while the width of 3658.08 mm shows as
  // 3658.
  ASSERT_GT(4.0 * shown(side), shown(4.0 * side));
  BoxGSolidShape shape;
  shape.setName("Solid 1");
  // Two overhangs and two slants, each as wide as side, add up to this width with nothing to
  // spare.
  shape.setWidth(4.0 * side);
  shape.setDepth(4.0);
  shape.setOverhang(0, side, 0.5, 0.0);
  shape.setOverhang(1, side, 0.5, 0.0);
  shape.setSlantDimension(0, side);
  shape.setSlantDimension(1, side);
  DlgShapeBoxGSolid dialog;
  dialog.setNameList({"Solid 1"}, 0);
  dialog.showShape(shape);
  std::string live;
  scriptModal(DlgShapeBoxGSolid::kTemplateId, [&](Dialog& d) {
    live = dialog.checkShape();
    d.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(live, "OK");
  EXPECT_TRUE(box.texts.empty());
  EXPECT_FALSE(dialog.isModified());
  BoxGSolidShape stored;
  dialog.storeShape(stored);
  EXPECT_EQ(stored.getWidth(), shape.getWidth());
  EXPECT_EQ(stored.getOverhangWidth(1), side);
  EXPECT_EQ(stored.getSlantDimension(0), side);
}

TEST_F(GirderShapeDialogsTest, TheShapesListFindsTheThreeEditors) {
  EditorRegistry<BaseShape> registry;
  registerGirderShapeEditors(registry);
  for (const char* kind : {"BoxGirder", "TGirder", "BoxGSolid"}) EXPECT_TRUE(registry.has(kind)) << kind;
  const std::unique_ptr<ObjectEditorRun<BaseShape>> run = registry.create("TGirder");
  // Stops the test before a null run is used below.
  ASSERT_NE(run, nullptr);
  TGirderShape shape;
  shape.setName("T 9");
  // An empty list and index -1 stand for a shape without an entry of its own.
  run->setNameList({}, -1);
  run->show(shape);
  EXPECT_FALSE(run->isModified());
}

TEST_F(GirderShapeDialogsTest, Screenshots) {
  BoxGirderShape boxShape;
  boxShape.setName("Box Girder 1");
  DlgShapeBoxGirder boxDialog;
  boxDialog.showShape(boxShape);
  // OnInitDialog is called directly instead of DoModal, so no script is needed to end the dialog;
  // the shape is shown first so that the picture holds its values.
  boxDialog.OnInitDialog();
  saveScreenshot(boxDialog, "shape-box-girder");

  TGirderShape tShape;
  tShape.setName("T Girder 1");
  DlgShapeTGirder tDialog;
  tDialog.showShape(tShape);
  tDialog.OnInitDialog();
  saveScreenshot(tDialog, "shape-t-girder");

  BoxGSolidShape solidShape;
  solidShape.setName("Solid Box 1");
  DlgShapeBoxGSolid solidDialog;
  solidDialog.showShape(solidShape);
  solidDialog.OnInitDialog();
  saveScreenshot(solidDialog, "shape-box-girder-solid");
}

}  // namespace
