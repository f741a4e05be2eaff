// OK on a dialog left untouched changes nothing: values the dialog shows rounded keep their stored
// numbers, nothing is notified and the document's modified mark stays as it was. A field the user
// did type in is still read and stored.

#include <gtest/gtest.h>

#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "core/TextUtils.h"
#include "dialogs/AlignmentHorzEditor.h"
#include "dialogs/AlignmentVertEditor.h"
#include "dialogs/BentsEditor.h"
#include "dialogs/DlgAlignmentHorz.h"
#include "dialogs/DlgAlignmentVert.h"
#include "dialogs/DlgBent.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/DlgControl.h"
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
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgMaterialEditors.h"
#include "dialogs/DlgPrestressCable.h"
#include "dialogs/DlgReinfRow.h"
#include "dialogs/DlgReinfStirrup.h"
#include "dialogs/DlgReportDetails.h"
#include "dialogs/DlgShape.h"
#include "dialogs/DlgShapeArbitrary.h"
#include "dialogs/DlgShapeBoxGirder.h"
#include "dialogs/DlgShapeSolid.h"
#include "dialogs/DlgShapeTGirder.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/DlgSpecification.h"
#include "dialogs/DlgStiffness.h"
#include "dialogs/DlgSupport.h"
#include "dialogs/MaterialEditors.h"
#include "dialogs/PlacedLoadEditor.h"
#include "dialogs/RegisterDialogs.h"
#include "dialogs/SolidShapeEditors.h"
#include "dialogs/StiffnessEditor.h"
#include "loads/AddedDeadLoad.h"
#include "loads/BasicLoad.h"
#include "loads/DeadLoadSet.h"
#include "loads/UserLoadSet.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/GeneralID.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Stiffness.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "sheets/DlpColumn.h"
#include "sheets/DlpGeneralID.h"
#include "spec/LaneLoad.h"
#include "support/TempFiles.h"
#include "ui/PageSheet.h"
#include "ui/PageView.h"
#include "ui/PropertySheet.h"

namespace {

using namespace dialogs_test;
using Dead = DlgDeadLoadBase;

// Internal units: the pound, the foot, the degree Fahrenheit.
constexpr double kPsfPerKpa = 1000.0 / 47.88025898033584;

// Builds a force along the global Y axis in internal units: pounds for a point load, pounds per
// foot for a distributed one. With ratio set, from and to are shares of the span (1/3 is a third
// of the way), otherwise feet. Point loads here pass 0 for both end values.
BasicLoad placedLoad(const std::string& name, int type, double begin, double end, double from, double to,
                     bool ratio) {
  BasicLoad load;
  load.setName(name);
  load.setLoadType(type);
  load.setLoadVector(BasicLoad::FORCE);
  load.setLoadDirection(BasicLoad::Y);
  load.setLoadSystem(BasicLoad::GLOBAL);
  load.setMagnitude(BasicLoad::BEGIN, begin);
  load.setMagnitude(BasicLoad::END, end);
  load.setDistance(BasicLoad::BEGIN, from);
  load.setDistance(BasicLoad::END, to);
  load.setDistIsRatio(ratio);
  return load;
}

// The tests share one pattern: store numbers finer than the fields can show, call startClean, run
// the dialog by script, then compare the document. Kept numbers are compared with EXPECT_EQ, since
// a number that went through its rounded text would differ only slightly; typed ones are mostly
// allowed the rounding of a conversion.
class UntouchedOkTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
  }
  // Stays in force for the rest of the test; nothing here switches back. The table and the system
  // number have to be set together.
  void useSi() {
    manager().setUnitsCfg(*app->getSIUnits());
    manager().setUserUnitSystem(0);
  }
  // The model keeps the span; the tests only name it as the place of a load. The index counts from
  // zero.
  Span* span(int index) { return manager().getBridgeModel()->getModelInput()->getSpan(index); }
  // The settings above are the test's own, not a user's edit.
  void startClean() {
    // Has to come after the last change a test makes itself and before the dialog runs; otherwise
    // expectUntouched would count the preparation as an edit.
    document->SetModifiedFlag(false);
    notice.calls = 0;
  }
  template <class Dlg>
  int run(int templateId, std::function<void(Dialog&)> script) {
    // The script waits under the template id, so the id must belong to Dlg. It is queued first
    // because DoModal returns only when the script has closed the dialog.
    scriptModal(templateId, std::move(script));
    // The dialog reports its edits to notice, whose count expectUntouched reads. It is gone when
    // run returns, so the tests look at the document afterwards and not at the fields.
    Dlg dialog(manager(), notice);
    return dialog.DoModal();
  }
  // Each load of the list shown in turn (which stores the one left), then OK.
  static std::function<void(Dialog&)> visitLoadsThenOk(int listId) {
    // The id is captured by value, because the script runs after this function has returned.
    return [listId](Dialog& dialog) {
      for (int i = 0; i < dialog.getCount(listId); ++i) dialog.chooseEntry(listId, i);
      // Going back to the first entry leaves the last one, so that the last load too is stored by
      // being left and not just by OK.
      dialog.chooseEntry(listId, 0);
      dialog.clickButton(IDOK);
    };
  }
  void expectUntouched() {
    // Two separate signs are checked: a dialog could notify without marking the document, or mark
    // it without notifying.
    EXPECT_EQ(notice.calls, 0);
    EXPECT_FALSE(document->IsModified());
  }
};

TEST_F(UntouchedOkTest, DeadLoadsKeepTheirStoredNumbers) {
  // A copy, not a pointer into the document: the set stored there is replaced below, while this
  // one must stay as the reference.
  const DeadLoadSet example = *loads().getDeadLoadSet();
  // Load numbers below count on this: the example's load is 0, "Fine point" becomes 1 and "Fine
  // line" 2, as -1 adds at the end.
  ASSERT_EQ(example.getNumPlacedBasicLoads(), 1);
  // The example's own point load, then loads finer than the fields show: 2.345 kip shows as
  // "2.3 kip", a ratio of 1/3 as "0.3333", 12.3456789 ft with the length's decimals.
  DeadLoadSet fine = example;
  fine.insertPlacedBasicLoad(
      {span(0)}, placedLoad("Fine point", BasicLoad::POINT, -2345.0, 0.0, 1.0 / 3.0, 0.0, true), -1);
  // Every number of this load is finer than its field: magnitudes that differ at the two ends, a
  // start of 1/7 ft (0.142857...) and an end of 12.3456789 ft. They are distances in feet, not
  // ratios.
  fine.insertPlacedBasicLoad(
      {span(1)},
      placedLoad("Fine line", BasicLoad::DISTRIBUTED, -123.0, -654.321, 1.0 / 7.0, 12.3456789, false), -1);
  for (const DeadLoadSet& set : {example, fine}) {
    SCOPED_TRACE(set.getNumPlacedBasicLoads());
    loads().setDeadLoadSet(set);
    startClean();
    // ASSERT, since after a dialog that did not close with OK the comparisons below would pass
    // without having proved anything.
    ASSERT_EQ(run<DlgLoadDead>(DlgLoadDead::kTemplateId, visitLoadsThenOk(Dead::kLoadListId)), IDOK);
    EXPECT_TRUE(PlacedLoadEditor::sameLoads(*loads().getDeadLoadSet(), set));
    // The example's 30 kip point load is load 0 in both sets. Checking its number directly does
    // not depend on sameLoads.
    EXPECT_EQ(loads().getDeadLoadSet()->getBasicLoad(0).getMagnitude(BasicLoad::BEGIN), -30000.0);
    expectUntouched();
  }
  // A field the user typed in is read; the others of the same load keep their numbers.
  ASSERT_EQ(run<DlgLoadDead>(DlgLoadDead::kTemplateId,
                             [](Dialog& dialog) {
                               // The finer set is still in the document from the last round, so
                               // entry 2 is "Fine line".
                               dialog.chooseEntry(Dead::kLoadListId, 2);
                               dialog.typeText(Dead::kStartMagnitudeId, "0.2 kip/ft");
                               dialog.clickButton(IDOK);
                             }),
            IDOK);
  const BasicLoad edited = loads().getDeadLoadSet()->getBasicLoad(2);
  // 0.2 kip/ft is 200 lb/ft. The field takes a positive load and the document keeps it negative,
  // as with the example's own -30000 lb.
  EXPECT_DOUBLE_EQ(edited.getMagnitude(BasicLoad::BEGIN), -200.0);
  EXPECT_EQ(edited.getMagnitude(BasicLoad::END), -654.321);
  EXPECT_EQ(edited.getDistance(BasicLoad::BEGIN), 1.0 / 7.0);
  EXPECT_EQ(edited.getDistance(BasicLoad::END), 12.3456789);
  // Load 1 was not the one edited; its 1/3 must have survived the OK that stored the whole set.
  EXPECT_EQ(loads().getDeadLoadSet()->getBasicLoad(1).getDistance(BasicLoad::BEGIN), 1.0 / 3.0);
  // One OK with one changed field is one notice, however many loads the set holds.
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(UntouchedOkTest, AddedDeadLoadsAndTheWearingSurfaceKeepTheirStoredNumbers) {
  const AddedDeadLoad example = *loads().getAddedDeadLoad();
  AddedDeadLoad fine = example;
  // 35/3 is 11.666... psf, which no rounded text gives back; the width of 40.123456 ft likewise
  // has more decimals than a field would show.
  fine.setWearingLoad(35.0 / 3.0);
  fine.setWearingWidth(40.123456);
  fine.insertPlacedBasicLoad({span(2)},
                             placedLoad("Fine", BasicLoad::DISTRIBUTED, -123.0, -123.0, 0.0, 1.0, true), -1);
  // The example's 35 psf reads "1.676 kPa" in SI, a number that comes back as 35.004 psf.
  for (const bool si : {false, true}) {
    for (const AddedDeadLoad& set : {example, fine}) {
      SCOPED_TRACE(std::string(si ? "SI " : "US ") + std::to_string(set.getNumPlacedBasicLoads()));
      // US units are tried first because useSi is not undone. The typed step after the loops
      // relies on SI still being in force.
      if (si) useSi();
      // Stored anew for each round, so that a number lost in one round cannot carry over into the
      // next.
      loads().setAddedDeadLoad(set);
      startClean();
      ASSERT_EQ(run<DlgLoadAddedDL>(DlgLoadAddedDL::kTemplateId, visitLoadsThenOk(Dead::kLoadListId)), IDOK);
      const AddedDeadLoad& stored = *loads().getAddedDeadLoad();
      EXPECT_TRUE(PlacedLoadEditor::sameLoads(stored, set));
      EXPECT_EQ(stored.getWearingLoad(), set.getWearingLoad());
      EXPECT_EQ(stored.getWearingWidth(), set.getWearingWidth());
      // The first load is the example's in both sets, so the same number is expected in all four
      // rounds.
      EXPECT_EQ(stored.getBasicLoad(0).getMagnitude(BasicLoad::BEGIN), -800.0);
      expectUntouched();
    }
  }
  // Typed: the SI wearing surface is read in kPa.
  ASSERT_EQ(run<DlgLoadAddedDL>(DlgLoadAddedDL::kTemplateId,
                                [](Dialog& dialog) {
                                  dialog.typeText(DlgLoadAddedDL::kWearingLoadId, "2 kPa");
                                  dialog.clickButton(IDOK);
                                }),
            IDOK);
  // 2 kPa is 2 x 20.8854 = 41.771 psf. The conversion may round in its last digits, hence the
  // small tolerance.
  EXPECT_NEAR(loads().getAddedDeadLoad()->getWearingLoad(), 2.0 * kPsfPerKpa, 1e-9);
  // The finer set was the last one stored, so its width must be kept although the load beside it
  // was typed.
  EXPECT_EQ(loads().getAddedDeadLoad()->getWearingWidth(), 40.123456);
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(UntouchedOkTest, UserLoadsKeepTheirStoredNumbers) {
  UserLoadSet set;
  set.setName("Fine set");
  // -2.345 kip/ft shows as "-2.35 kip/ft"; a moment of 1/3 kip-ft and a settlement of 0.01 ft.
  set.insertPlacedBasicLoad({span(0)},
                            placedLoad("Line", BasicLoad::DISTRIBUTED, -2345.0, -2345.0, 0.0, 1.0, true), -1);
  // placedLoad makes a force along global Y; the next three lines turn it into a moment about the
  // span's own Z axis. It is 333.33 lb-ft, placed 3.33 ft along the span.
  BasicLoad moment = placedLoad("Moment", BasicLoad::POINT, 1000.0 / 3.0, 0.0, 10.0 / 3.0, 0.0, false);
  moment.setLoadVector(BasicLoad::MOMENT);
  moment.setLoadDirection(BasicLoad::Z);
  moment.setLoadSystem(BasicLoad::LOCAL);
  set.insertPlacedBasicLoad({span(1)}, moment, -1);
  // Differs from the first set in its name alone, which lets both stored sets be compared with the
  // same reference below.
  UserLoadSet second = set;
  second.setName("Second set");
  loads().setUserLoadSets({&set, &second});
  startClean();
  ASSERT_EQ(run<DlgLoadUser>(DlgLoadUser::kTemplateId,
                             [](Dialog& dialog) {
                               // The sets are taken from the last to the first, so OK comes while
                               // the last load of the first set is on show. That load is stored by
                               // OK, the others by being left.
                               for (int s = dialog.getCount(DlgLoadUser::kSetListId) - 1; s >= 0; --s) {
                                 dialog.chooseEntry(DlgLoadUser::kSetListId, s);
                                 // The count is read for each set, because the load list holds the
                                 // loads of the set chosen just before.
                                 for (int i = 0; i < dialog.getCount(DlgLoadUser::kLoadListId); ++i)
                                   dialog.chooseEntry(DlgLoadUser::kLoadListId, i);
                               }
                               dialog.clickButton(IDOK);
                             }),
            IDOK);
  // Checked before the loop, which would pass without comparing anything if the sets had been
  // lost.
  ASSERT_EQ(loads().getUserLoadSets().size(), 2u);
  for (const UserLoadSet* stored : loads().getUserLoadSets())
    EXPECT_TRUE(PlacedLoadEditor::sameLoads(*stored, set));
  expectUntouched();
}

TEST_F(UntouchedOkTest, UserLanesKeepTheirLoads) {
  // 0.645 kip/ft shows as "0.65 kip/ft"; a vehicle riding on the lane would be re-made from it.
  LaneLoad fine;
  fine.setName("Fine");
  fine.setLaneLoadValue(645.0);
  LaneLoad third;
  // 1000/3 is 333.333... lb/ft, a number without an exact decimal text, next to 645, which is
  // exact but shown with too few digits.
  third.setName("Third");
  third.setLaneLoadValue(1000.0 / 3.0);
  loads().setUserLanes({&fine, &third}, {-1, -1});
  startClean();
  ASSERT_EQ(run<DlgLoadLane>(DlgLoadLane::kTemplateId,
                             [](Dialog& dialog) {
                               // The user lanes have to be put in the list first; entries 0 and 1
                               // are then the two lanes made above.
                               dialog.clickButton(DlgLoadLane::kUserId);
                               // Lane 1 is left by choosing lane 0, and lane 0 is on show at OK,
                               // so both ways of storing a lane are taken.
                               dialog.chooseEntry(DlgLoadLane::kListId, 1);
                               dialog.chooseEntry(DlgLoadLane::kListId, 0);
                               dialog.clickButton(IDOK);
                             }),
            IDOK);
  ASSERT_EQ(loads().getUserLanes().size(), 2u);
  EXPECT_EQ(loads().getUserLanes()[0]->getLaneLoadValue(), 645.0);
  EXPECT_EQ(loads().getUserLanes()[1]->getLaneLoadValue(), 1000.0 / 3.0);
  expectUntouched();
}

// The factor fields hold 15 digits: 4/3 shows as 1.33333333333333, which reads back as another
// number.
TEST_F(UntouchedOkTest, DynamicLoadAllowanceFactorsKeepTheirStoredNumbers) {
  loads().setImpactApplication('U');
  // 0.1 + 0.2 is 0.30000000000000004 in binary, while its 15 digits read 0.3, which is a different
  // number. 1.25 is exact and would survive the round trip through the text.
  loads().setImpactFactors(4.0 / 3.0, 1.25, 0.1 + 0.2);
  startClean();
  ASSERT_EQ(run<DlgLoadImpact>(DlgLoadImpact::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); }),
            IDOK);
  double design = 0.0, permit = 0.0, fatigue = 0.0;
  loads().getImpactFactors(design, permit, fatigue);
  // Exact equality is the point here: a factor read back from its text would differ from 4/3 only
  // after the fifteenth digit, and a tolerance would hide that.
  EXPECT_EQ(design, 4.0 / 3.0);
  EXPECT_EQ(permit, 1.25);
  EXPECT_EQ(fatigue, 0.1 + 0.2);
  expectUntouched();
  // A typed factor is read; the others keep their numbers.
  ASSERT_EQ(run<DlgLoadImpact>(DlgLoadImpact::kTemplateId,
                               [](Dialog& dialog) {
                                 dialog.typeText(DlgLoadImpact::kPermitId, "1.3");
                                 dialog.clickButton(IDOK);
                               }),
            IDOK);
  loads().getImpactFactors(design, permit, fatigue);
  EXPECT_EQ(design, 4.0 / 3.0);
  // Exact as well, since the typed text and the literal stand for the same decimal number.
  EXPECT_EQ(permit, 1.3);
  EXPECT_EQ(fatigue, 0.1 + 0.2);
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(UntouchedOkTest, LoadModifiersKeepTheirStoredNumbers) {
  // 1/0.95 is 1.0526315... and 1 + 1/30 is 1.0333..., neither of which can be written in full;
  // 1.05 is the plain number between them.
  loads().setEtaFactors(1.0 / 0.95, 1.05, 1.0 + 1.0 / 30.0);
  startClean();
  ASSERT_EQ(
      run<DlgSpecification>(DlgSpecification::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); }),
      IDOK);
  double ductility = 0.0, redundancy = 0.0, importance = 0.0;
  loads().getEtaFactors(ductility, redundancy, importance);
  // The three modifiers are read together and each is compared with the expression that set it, so
  // mixing up two of them fails too.
  EXPECT_EQ(ductility, 1.0 / 0.95);
  EXPECT_EQ(redundancy, 1.05);
  EXPECT_EQ(importance, 1.0 + 1.0 / 30.0);
  expectUntouched();
}

// A field the user typed in is read; every field still showing its first text keeps the stored
// number, unrounded by the field.
TEST_F(UntouchedOkTest, AnEditStoresTheTypedFieldAndKeepsTheOthersUnrounded) {
  {
    SCOPED_TRACE("rectangle");
    // The three blocks work on the editors without opening a dialog: the editor is shown an
    // object, its texts are changed as a user's typing would change them, and the result is stored
    // into another object.
    RectangleShape shape;
    shape.setName("Pier");
    shape.setWidth(2.0 / 3.0);
    shape.setDepth(1.23456789);
    RectangleShapeEditor editor;
    editor.showShape(shape);
    // The texts as first shown are taken over as the content of the fields, which makes each field
    // untouched. Changing text 0, the name, then leaves width and depth still equal to their first
    // text.
    editor.boundTexts = editor.shownTexts;
    editor.boundTexts[0] = "Pier B";
    // Starts as a copy of the shape, so a field the editor passes over keeps its full number here:
    // 0.666... stays and does not become the rounded text.
    RectangleShape stored(shape);
    editor.storeShape(stored);
    EXPECT_EQ(stored.getName(), "Pier B");
    EXPECT_EQ(stored.getWidth(), 2.0 / 3.0);
    EXPECT_EQ(stored.getDepth(), 1.23456789);
  }
  {
    SCOPED_TRACE("concrete");
    // f'c of 4000.1234 psi and f'ci of 3000.5678 psi (internal psf), shown with the stress decimals.
    ConcreteMaterial concrete;
    concrete.setName("Deck");
    // Strengths are kept in pounds per square foot, and 1 psi is 144 psf: 4000.1234 psi is stored
    // as 576017.7696.
    concrete.setFprimeC(4000.1234 * 144.0);
    concrete.setFci(3000.5678 * 144.0);
    concrete.setTemperatureCoeff(6.123456789e-6);
    concrete.compute();
    ConcreteMaterialEditor editor;
    editor.showMaterial(concrete);
    // Only two texts are replaced; the others remain as showMaterial left them and so count as
    // untouched.
    editor.boundTexts[MaterialEditor::kName] = "Deck B";
    editor.boundConcrete[ConcreteMaterialEditor::kFci] = "3.5 ksi";
    ConcreteMaterial stored(concrete);
    editor.storeMaterial(stored);
    EXPECT_EQ(stored.getName(), "Deck B");
    EXPECT_EQ(stored.getFprimeC(), 4000.1234 * 144.0);
    // 3.5 ksi is 3500 psi, or 504000 psf. Being typed it goes through a conversion, so it is
    // compared to within rounding, unlike the kept strength above.
    EXPECT_DOUBLE_EQ(stored.getFci(), 3500.0 * 144.0);
    EXPECT_EQ(stored.getTemperatureCoeff(), 6.123456789e-6);
    EXPECT_EQ(stored.getPoissonsRatio(), concrete.getPoissonsRatio());
  }
  {
    SCOPED_TRACE("stiffness");
    BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
    ASSERT_GT(input.getNumStiffnesses(), 0);
    // One third of 1000 lb/ft has no exact text. The term is set in the model before the editor
    // loads its fields from it.
    input.getStiffness(0)->setTerm("KF2F2", 1000.0 / 3.0);
    CommandRecorder sink(document);
    StiffnessEditor editor(input, sink);
    editor.loadFields(0);
    editor.editedName = "Pad B";
    editor.editedTexts[0] = "6 kip/ft";
    // A new stiffness, not a copy as in the blocks above: the exact KF2F2 can only have come from
    // the editor, which must take it from the stored object and not from the text.
    Stiffness stored;
    editor.storeFieldsInto(stored);
    EXPECT_EQ(stored.getTerm("KF2F2"), 1000.0 / 3.0);
    // The first text belongs to KF1F1: 6 kip/ft is 6000 lb/ft.
    EXPECT_DOUBLE_EQ(stored.getTerm("KF1F1"), 6000.0);
  }
}

// Renaming a bent and its column keeps the bent's skew and the column's distance, rotation and
// bottom elevation as stored, though their fields show them rounded (the example's columns take
// their top from the bent).
TEST_F(UntouchedOkTest, RenamingABentAndItsColumnKeepsTheirNumbers) {
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  ASSERT_GT(input.getNumBents(), 0);
  Bent& bent = *input.getBent(0);
  ASSERT_FALSE(bent.getColumns().empty());
  Column& column = *bent.getColumns().front();
  // The additions are too small for the fields to show, about 0.00000003 on the angles and 0.00003
  // ft on the lengths. The fields look as they did for the example while the stored numbers no
  // longer match their texts.
  const double skew = bent.getSkewAngle() + 1.0 / 3.0 * 1e-7;
  const double distance = column.getBentDistance() + 1.0 / 3.0 * 1e-4;
  const double rotation = column.getRotation() + 1.0 / 3.0 * 1e-7;
  const double bottom = column.getBotElevation() - 1.0 / 3.0 * 1e-4;
  bent.setSkewAngle(skew);
  column.setBentDistance(distance);
  column.setRotation(rotation);
  column.setBotElevation(bottom);
  // The recorder stands in the dialog's sink and works on the open document: the checks below find
  // the new names in the model.
  CommandRecorder sink(document);
  scriptModal(DlgBent::kTemplateId, [](Dialog& dialog) {
    // The template id guarantees the type, so the cast is valid; the column's label lies on a page
    // of the sheet inside the editor and cannot be reached by an id of the dialog.
    BentsEditor& editor = static_cast<DlgBent&>(dialog).editor();
    dialog.typeText(DlgBent::kNameId, "Renamed bent");
    // The columns page is brought to the front before its label is typed. Leaving the first page
    // also saves it, so the bent's skew passes through that step as well.
    editor.sheet().setActivePage(editor.sheet().columnsPageIndex);
    editor.sheet().columnPage.typeText(DlpColumn::IDC_LABEL, "Renamed column");
    dialog.clickButton(IDOK);
  });
  DlgBent dialog(manager(), sink);
  // Set before DoModal: the dialog opens on the first bent and its first column, the two whose
  // numbers were changed above.
  dialog.setInitialSelection(0, 0);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Fetched again from the model after OK, so that the checks do not rest on the references taken
  // before the edit.
  const Bent& stored = *input.getBent(0);
  const Column& storedColumn = *stored.getColumns().front();
  EXPECT_EQ(stored.getName(), "Renamed bent");
  EXPECT_EQ(stored.getSkewAngle(), skew);
  EXPECT_EQ(storedColumn.getName(), "Renamed column");
  EXPECT_EQ(storedColumn.getBentDistance(), distance);
  EXPECT_EQ(storedColumn.getRotation(), rotation);
  EXPECT_EQ(storedColumn.getBotElevation(), bottom);
}

// Renaming a column type keeps its offsets and its node and result distances as stored.
TEST_F(UntouchedOkTest, RenamingAColumnTypeKeepsItsDistances) {
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  ASSERT_GT(input.getNumColumnTypes(), 0);
  ColumnType& type = *input.getColumnType(0);
  // Thirds and sevenths have no exact decimal text, so a list read back from its fields could not
  // equal the one set here.
  const std::vector<double> results{10.0 / 3.0, 20.0 / 3.0};
  const std::vector<double> nodes{5.0 / 7.0};
  const std::vector<Point3D> offsets{Point3D(0.0, 1.0 / 3.0, 0.0), Point3D(10.0 / 3.0, 2.0 / 3.0, 0.0)};
  type.setResultDistances(results);
  type.setNodeDistances(nodes);
  type.setOffsets(offsets);
  CommandRecorder sink(document);
  scriptModal(DlgColumnType::kTemplateId, [](Dialog& dialog) {
    dialog.typeText(DlgColumnType::kNameId, "Renamed type");
    dialog.clickButton(IDOK);
  });
  DlgColumnType dialog(manager(), sink);
  dialog.setCurrentColumnType(0);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const ColumnType& stored = *input.getColumnType(0);
  EXPECT_EQ(stored.getName(), "Renamed type");
  // Comparing the vectors covers their length, their order and each number exactly.
  EXPECT_EQ(stored.getResultDistances(), results);
  EXPECT_EQ(stored.getNodeDistances(), nodes);
  // The loop below indexes both lists by the same number, so a stored list that came out shorter
  // must end the test first.
  ASSERT_EQ(stored.getOffsets().size(), offsets.size());
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_EQ(stored.getOffsets()[i].getX(), offsets[i].getX());
    EXPECT_EQ(stored.getOffsets()[i].getY(), offsets[i].getY());
  }
}

// Renaming a cable keeps its P-jack and its path's heights as stored. The example's second cable
// lies on span 3 alone.
TEST_F(UntouchedOkTest, RenamingACableKeepsItsNumbers) {
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  ASSERT_GT(input.getNumPrestressCables(), 1);
  PrestressCable& cable = *input.getPrestressCable(1);
  // A copy of the paths is changed and handed back with setCablePaths below; altering the copy
  // alone would leave the cable as it was.
  std::vector<ParabolicPath> paths = cable.getCablePaths();
  // The low point is read from and checked on path 0, which is the only one of this cable.
  ASSERT_EQ(paths.size(), 1u);
  const double low = paths[0].getYLP() + 1.0 / 3.0 * 1e-4;
  const double pjack = cable.getPjack() + 1.0 / 3.0;
  paths[0].setYLP(low);
  cable.setCablePaths(paths);
  cable.setPjack(pjack);
  CommandRecorder sink(document);
  scriptModal(DlgPrestressCable::kTemplateId, [](Dialog& dialog) {
    dialog.typeText(DlgPrestressCable::kNameId, "Renamed cable");
    dialog.clickButton(IDOK);
  });
  DlgPrestressCable dialog(*manager().getBridgeModel(), sink);
  // Cable 1, the second, is the one whose numbers were changed; it has to be chosen before the
  // dialog opens.
  dialog.setCurrentCable(1);
  const int answer = dialog.DoModal();
  // A refusal would show up as a message box. Its text is reported before the ASSERT below ends
  // the test, so the failure gives the reason and not merely a wrong answer.
  EXPECT_TRUE(box.texts.empty()) << (box.texts.empty() ? "" : box.texts.front());
  ASSERT_EQ(answer, IDOK);
  const PrestressCable& stored = *input.getPrestressCable(1);
  EXPECT_EQ(stored.getName(), "Renamed cable");
  EXPECT_EQ(stored.getPjack(), pjack);
  ASSERT_EQ(stored.getCablePaths().size(), 1u);
  EXPECT_EQ(stored.getCablePaths()[0].getYLP(), low);
}

// An edit of one coordinate keeps the other coordinate, the reference station and the bridge's
// begin station as stored, though their fields show them rounded.
TEST_F(UntouchedOkTest, AnAlignmentEditKeepsTheFieldsLeftAsShown) {
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  AlignmentHorz* alignment = input.getAlignmentHorz();
  ASSERT_NE(alignment, nullptr);
  ASSERT_NE(input.getBridgeBeginStation(), nullptr);
  // Coordinates are stored under their direction letter. The alignment is asked for its
  // north-south letter, so the test holds whichever of the two it uses.
  const char north = alignment->getNSdir();
  const double first = 1000.0 / 3.0;
  alignment->setCoordinate(north, first);
  ArchiStation reference;
  reference.setStation(100.0 / 7.0, true);
  alignment->setReferenceStation(reference);
  const double begin = 50.0 / 3.0;
  // The begin station belongs to the bridge and not to the alignment, yet the same edit can write
  // it, so it is given a fine number and checked on its own.
  input.getBridgeBeginStation()->setStation(begin, true);
  // The editor is made only now, since its working texts come from the model; made earlier, it
  // would hold the old numbers.
  AlignmentHorzEditor editor(input);
  editor.working.secondCoordinate = "250 ft";
  CommandRecorder sink(document);
  std::string error;
  // On failure the commit explains itself in error, which the assertion prints.
  ASSERT_TRUE(editor.commitAlignment(editor.working, sink, error)) << error;
  // The whole edit must reach the sink as a single command, not one for each field.
  ASSERT_EQ(sink.handed.size(), 1u);
  const AlignmentHorz& stored = *input.getAlignmentHorz();
  EXPECT_EQ(stored.getCoordinate(stored.getNSdir()), first);
  // The second coordinate is the east-west one. It was typed, so only this number may differ from
  // before.
  EXPECT_DOUBLE_EQ(stored.getCoordinate(stored.getEWdir()), 250.0);
  EXPECT_EQ(stored.getReferenceStation().getStationValue(), reference.getStationValue());
  EXPECT_EQ(input.getBridgeBeginStation()->getStationValue(), begin);
}

// The profile too: an edit of the elevation keeps the slope and the reference station as stored.
TEST_F(UntouchedOkTest, AProfileEditKeepsTheFieldsLeftAsShown) {
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  // Without a profile in the model there would be nothing to edit, so an empty one is put in place
  // first.
  if (input.getAlignmentVert() == nullptr) input.setAlignmentVert(std::make_unique<AlignmentVert>());
  AlignmentVert& profile = *input.getAlignmentVert();
  // A slope of 0.00666..., which its field can only show rounded.
  const double slope = 0.02 / 3.0;
  profile.setRefSlope(slope);
  ArchiStation reference;
  reference.setStation(100.0 / 7.0, true);
  profile.setReferenceStation(reference);
  input.getBridgeBeginStation()->setStation(50.0 / 3.0, true);
  AlignmentVertEditor editor(input);
  editor.working.elevation = "120 ft";
  CommandRecorder sink(document);
  std::string error;
  ASSERT_TRUE(editor.commitAlignment(editor.working, sink, error)) << error;
  ASSERT_EQ(sink.handed.size(), 1u);
  const AlignmentVert& stored = *input.getAlignmentVert();
  // The typed elevation is in feet, the internal unit, and arrives as 120 without a conversion
  // factor.
  EXPECT_DOUBLE_EQ(stored.getRefElev(), 120.0);
  EXPECT_EQ(stored.getRefSlope(), slope);
  EXPECT_EQ(stored.getReferenceStation().getStationValue(), reference.getStationValue());
  EXPECT_EQ(input.getBridgeBeginStation()->getStationValue(), 50.0 / 3.0);
}

// Temperatures are readings on a scale: 80 °F is (80 - 32) x 5/9 = 26.7 °C, 45 °F is 7.2 °C and
// 10 °F is -12.2 °C. The rise and the fall are differences of two readings.
TEST_F(UntouchedOkTest, SiTemperaturesAreConvertedWithTheOffsetAndKeptWhenUntouched) {
  useSi();
  startClean();
  ASSERT_EQ(
      run<DlgLoadTemperature>(DlgLoadTemperature::kTemplateId,
                              [](Dialog& dialog) {
                                EXPECT_EQ(dialog.controlText(DlgLoadTemperature::kHighId), "26.7 \u00b0C");
                                EXPECT_EQ(dialog.controlText(DlgLoadTemperature::kMedianId), "7.2 \u00b0C");
                                EXPECT_EQ(dialog.controlText(DlgLoadTemperature::kLowId), "-12.2 \u00b0C");
                                // Two clicks switch the load on and off again. The box has been
                                // touched but ends as it began, and this must not count as an
                                // edit.
                                dialog.clickButton(DlgLoadTemperature::kActiveId);
                                dialog.clickButton(DlgLoadTemperature::kActiveId);
                                dialog.clickButton(IDOK);
                              }),
      IDOK);
  // The dialog shows three readings, but the document holds a median and two differences: 45 + 35
  // = 80 for the high and 45 - 35 = 10 for the low. Going through the shown 26.7 °C would give
  // 80.06 °F and a rise of 35.06.
  EXPECT_EQ(loads().getTemperatureLoad(), 35.0);
  EXPECT_EQ(loads().getTemperatureLoad1(), 45.0);
  EXPECT_EQ(loads().getTemperatureLoad2(), -35.0);
  // The pump collects the warnings; a rise of exactly 35 degrees F must not cause one.
  EXPECT_TRUE(pump.shown.empty());
  expectUntouched();

  // Temperatures finer than the fields, left alone, stay. A typed median of 10 °C is 50 °F; the
  // untouched high and low keep their stored readings (80.3733 °F and 9.7067 °F), so the rise
  // drops under 35 (warned).
  loads().setTemperatureLoad1(45.04);
  loads().setTemperatureLoad(35.0 + 1.0 / 3.0);
  loads().setTemperatureLoad2(-35.0 - 1.0 / 3.0);
  startClean();
  ASSERT_EQ(run<DlgLoadTemperature>(DlgLoadTemperature::kTemplateId,
                                    [](Dialog& dialog) { dialog.clickButton(IDOK); }),
            IDOK);
  EXPECT_EQ(loads().getTemperatureLoad1(), 45.04);
  EXPECT_EQ(loads().getTemperatureLoad(), 35.0 + 1.0 / 3.0);
  EXPECT_EQ(loads().getTemperatureLoad2(), -35.0 - 1.0 / 3.0);
  EXPECT_TRUE(pump.shown.empty());
  expectUntouched();
  ASSERT_EQ(run<DlgLoadTemperature>(DlgLoadTemperature::kTemplateId,
                                    [](Dialog& dialog) {
                                      // Typed without a unit, the number is taken in the unit of
                                      // the field, degrees Celsius here.
                                      dialog.typeText(DlgLoadTemperature::kMedianId, "10");
                                      dialog.clickButton(IDOK);
                                    }),
            IDOK);
  EXPECT_NEAR(loads().getTemperatureLoad1(), 50.0, 1e-12);
  // The high stays at 80.3733, so the rise becomes 80.3733 - 50 = 30.3733 and the fall 9.7067 - 50
  // = -40.2933. Keeping the old differences instead would have moved the high and low along with
  // the median.
  EXPECT_NEAR(loads().getTemperatureLoad(), 45.04 + 35.0 + 1.0 / 3.0 - 50.0, 1e-12);
  EXPECT_NEAR(loads().getTemperatureLoad2(), 45.04 - 35.0 - 1.0 / 3.0 - 50.0, 1e-12);
  EXPECT_EQ(notice.calls, 1);
  // Exactly one warning, for the rise of 30.37; the fall of 40.29 brings none.
  EXPECT_EQ(pump.shown, std::vector<std::string>{"Temperature Rise is less than 35 degree F.\r\n"});
}

// A typed high of 30 °C is 86 °F: with the median of 45 °F the rise is 41.
TEST_F(UntouchedOkTest, ATypedSiTemperatureIsReadWithTheOffset) {
  useSi();
  ASSERT_EQ(run<DlgLoadTemperature>(DlgLoadTemperature::kTemplateId,
                                    [](Dialog& dialog) {
                                      dialog.typeText(DlgLoadTemperature::kHighId, "30");
                                      // One field is typed with its unit and the other without;
                                      // both must be read in Celsius. -20 °C is -4 °F, which lies
                                      // 49 below the median.
                                      dialog.typeText(DlgLoadTemperature::kLowId, "-20 \u00b0C");
                                      dialog.clickButton(IDOK);
                                    }),
            IDOK);
  EXPECT_NEAR(loads().getTemperatureLoad(), 41.0, 1e-12);
  // The median was not typed and stays exact, although both differences around it were worked out
  // anew.
  EXPECT_EQ(loads().getTemperatureLoad1(), 45.0);
  EXPECT_NEAR(loads().getTemperatureLoad2(), -4.0 - 45.0, 1e-12);
  // A rise of 41 is above the limit of 35, so no warning is due.
  EXPECT_TRUE(pump.shown.empty());
}

// The location lists are placeholders: a county or district they lack shows as its own entry and
// stays through an edit of another field, until the user picks another.
TEST_F(UntouchedOkTest, ACountyTheListLacksIsShownAndKept) {
  GeneralID& general = *manager().getBridgeModel()->getModelInput()->getGeneralID();
  // A copy is changed and set back as a whole, which leaves the other parts of the location as the
  // example has them.
  BridgeLocation location = general.getLocation();
  location.County = "07 Somewhere";
  location.District = "District 4";
  general.setLocation(location);
  startClean();
  scriptModal(DlgGeneralInfo::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  {
    // Built here and not through run, because the page is still read after DoModal; the dialog has
    // to be alive for that.
    DlgGeneralInfo dialog(manager(), notice);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    DlpGeneralID& page = dialog.editor().sheet.identificationPage;
    const int county = page.getCurSel(DlpGeneralID::IDC_COUNTY);
    // A negative index would mean that no entry is selected, and getEntry below needs a real one.
    ASSERT_GE(county, 0);
    EXPECT_EQ(page.getEntry(DlpGeneralID::IDC_COUNTY, county), "07 Somewhere");
    const int district = page.getCurSel(DlpGeneralID::IDC_DISTRICT);
    ASSERT_GE(district, 0);
    EXPECT_EQ(page.getEntry(DlpGeneralID::IDC_DISTRICT, district), "District 4");
  }
  expectUntouched();

  scriptModal(DlgGeneralInfo::kTemplateId, [](Dialog& dialog) {
    auto& page = static_cast<DlgGeneralInfo&>(dialog).editor().sheet.identificationPage;
    page.setText(DlpGeneralID::IDC_NAME, "Renamed bridge");
    dialog.clickButton(IDOK);
  });
  DlgGeneralInfo renamed(manager(), notice);
  ASSERT_EQ(renamed.DoModal(), IDOK);
  // Read through the reference taken at the start, so the edit must have reached that same object.
  EXPECT_EQ(general.getIdentity().Name, "Renamed bridge");
  EXPECT_EQ(general.getLocation().County, "07 Somewhere");
  EXPECT_EQ(general.getLocation().District, "District 4");
  EXPECT_EQ(notice.calls, 1);

  scriptModal(DlgGeneralInfo::kTemplateId, [](Dialog& dialog) {
    auto& page = static_cast<DlgGeneralInfo&>(dialog).editor().sheet.identificationPage;
    // Entry 6, counted from zero, is the list's seventh county. The entry added for the unknown
    // county must therefore not stand ahead of it.
    page.pickEntry(DlpGeneralID::IDC_COUNTY, 6);
    dialog.clickButton(IDOK);
  });
  DlgGeneralInfo picked(manager(), notice);
  ASSERT_EQ(picked.DoModal(), IDOK);
  EXPECT_EQ(general.getLocation().County, "07  County 7");
  // Picking a county replaces the county alone; the district, unknown to its list as well, stays.
  EXPECT_EQ(general.getLocation().District, "District 4");
}

}  // namespace

namespace {

using namespace dialogs_test;

// Every page of every sheet the dialog holds, once each, so that each page loads its values and
// saves them when it is left.
void visitPages(Dialog& dialog) {
  // Sheets come in two forms: a SheetView is a widget that holds its PageSheet, while a
  // PropertySheet is itself the widget. Both are walked alike, and other widgets are passed over.
  for (QWidget* child : dialog.findChildren<QWidget*>()) {
    if (auto* view = dynamic_cast<SheetView*>(child)) {
      PageSheet& sheet = view->sheet();
      for (int page = 0; page < sheet.getPageCount(); ++page) sheet.setActivePage(page);
      // Going back to the first page leaves the last one, so its values are saved too.
      sheet.setActivePage(0);
    } else if (auto* sheet = dynamic_cast<PropertySheet*>(child)) {
      for (int page = 0; page < sheet->getPageCount(); ++page) sheet->setActivePage(page);
      sheet->setActivePage(0);
    }
  }
}

// The main list's objects shown one by one with all their pages, each stored again when left.
void visitObjects(Dialog& dialog, int listId) {
  // The object on show at opening is walked before any choice is made. This also covers dialogs
  // whose main list is empty, for which the loop below does nothing.
  visitPages(dialog);
  for (int line = 0; line < dialog.getCount(listId); ++line) {
    dialog.chooseEntry(listId, line);
    visitPages(dialog);
  }
  // Leaves the last object so that it is stored as well. The guard keeps an empty list from being
  // asked for an entry it does not have.
  if (dialog.getCount(listId) > 0) dialog.chooseEntry(listId, 0);
}

// One list id and one button id serve all the dialogs of the walk, which is what lets visitObjects
// and editEach work without knowing the dialog.
constexpr int kMainListId = 1050;
constexpr int kEditId = 1076;

// Adds the walk to the fixture; the two tests below run it on different documents and differ in
// how strictly they compare afterwards.
class EveryDialogTest : public UntouchedOkTest {
 protected:
  // Every dialog of the menus opened through the shell's registry on the open document, each of
  // its objects and pages shown, the shape and material editors opened on each entry, and OK
  // pressed without touching a field; after each, the document must be as it was.
  void walk();
};

// Works on whatever document is open. It checks with EXPECT inside the loop, so one dialog that
// fails does not keep the others from being tried.
void EveryDialogTest::walk() {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // Declared after the registry it refers to, and so destroyed before it.
  ScopedDialogRegistry installed(registry);
  // The editors the shape and material lists open on their Edit button.
  const std::vector<int> editorTemplates = {
      DlgMaterialConcrete::kTemplateId,  DlgMaterialSteel::kTemplateId,  DlgMaterialPrestress::kTemplateId,
      DlgMaterialArbitrary::kTemplateId, DlgShapeRectangle::kTemplateId, DlgShapeCircle::kTemplateId,
      DlgShapeOblong::kTemplateId,       DlgShapeOctagon::kTemplateId,   DlgShapeHexagon::kTemplateId,
      DlgShapeArbitrary::kTemplateId,    DlgShapeTGirder::kTemplateId,   DlgShapeBoxGirder::kTemplateId};
  // Each click on Edit opens an editor modally and comes back when the script queued for its
  // template has pressed OK, so those scripts must be waiting before this runs.
  const auto editEach = [](Dialog& dialog) {
    for (int line = 0; line < dialog.getCount(kMainListId); ++line) {
      dialog.chooseEntry(kMainListId, line);
      dialog.clickButton(kEditId);
    }
  };
  const struct {
    const char* what;
    int command;
    int templateId;
    int first, second;
    // True for materials and shapes alone, the two lists whose Edit button opens an editor of its
    // own.
    bool editsEach;
  } dialogs[] = {
      {"general information", DlgGeneralInfo::kCommandId, DlgGeneralInfo::kTemplateId, 0, -1, false},
      {"horizontal alignment", DlgAlignmentHorz::kCommandId, DlgAlignmentHorz::kTemplateId, 0, -1, false},
      {"vertical alignment", DlgAlignmentVert::kCommandId, DlgAlignmentVert::kTemplateId, 0, -1, false},
      {"materials", DlgMaterial::kCommandId, DlgMaterial::kTemplateId, 0, -1, true},
      {"shapes", DlgShape::kCommandId, DlgShape::kTemplateId, 0, -1, true},
      {"stiffness", DlgStiffness::kCommandId, DlgStiffness::kTemplateId, 0, -1, false},
      {"spans", DlgSpan::kCommandId, DlgSpan::kTemplateId, 0, -1, false},
      {"bents", DlgBent::kCommandId, DlgBent::kTemplateId, 0, -1, false},
      {"column types", DlgColumnType::kCommandId, DlgColumnType::kTemplateId, 0, -1, false},
      {"supports", DlgSupport::kCommandId, DlgSupport::kTemplateId, 0, -1, false},
      {"prestress cables", DlgPrestressCable::kCommandId, DlgPrestressCable::kTemplateId, 0, -1, false},
      {"flexural reinforcement", DlgReinfRow::kCommandId, DlgReinfRow::kTemplateId, 0, -1, false},
      {"shear reinforcement", DlgReinfStirrup::kCommandId, DlgReinfStirrup::kTemplateId, 0, -1, false},
      {"specification", DlgSpecification::kCommandId, DlgSpecification::kTemplateId, 0, -1, false},
      {"load control", DlgLoadControl::kCommandId, DlgLoadControl::kTemplateId, 0, -1, false},
      {"load factors", DlgLoadFactor::kCommandId, DlgLoadFactor::kTemplateId, 0, -1, false},
      {"dead load", DlgLoadDead::kCommandId, DlgLoadDead::kTemplateId, 0, -1, false},
      {"added dead load", DlgLoadAddedDL::kCommandId, DlgLoadAddedDL::kTemplateId, 0, -1, false},
      {"dynamic load allowance", DlgLoadImpact::kCommandId, DlgLoadImpact::kTemplateId, 0, -1, false},
      {"number of lanes", DlgLoadNumLane::kCommandId, DlgLoadNumLane::kTemplateId, 0, -1, false},
      {"trucks", DlgLoadTruck::kCommandId, DlgLoadTruck::kTemplateId, 0, -1, false},
      {"lanes", DlgLoadLane::kCommandId, DlgLoadLane::kTemplateId, 0, -1, false},
      {"vehicles", DlgLoadVehicle::kCommandId, DlgLoadVehicle::kTemplateId, 0, -1, false},
      {"user loads", DlgLoadUser::kCommandId, DlgLoadUser::kTemplateId, 0, -1, false},
      {"temperature", DlgLoadTemperature::kCommandId, DlgLoadTemperature::kTemplateId, 0, -1, false},
      {"creep and shrinkage", DlgLoadCreep::kCommandId, DlgLoadCreep::kTemplateId, 0, -1, false},
      {"analysis control", DlgControl::kCommandId, DlgControl::kTemplateId, 0, -1, false},
      {"report details", DlgReportDetails::kCommandId, DlgReportDetails::kTemplateId, 0, -1, false},
      {"graph details", DlgGraphDetails::kCommandId, DlgGraphDetails::kTemplateId, 0, -1, false},
  };
  // The reinforcement commands make a steel first when the model has none (an undoable step of
  // its own, not an edit of the dialog); the example has none, so it gets its steel here.
  document->ensureDefaultMaterial("Steel");
  // Adding the steel marked the document; the mark is cleared so that the first dialog is not
  // blamed for it.
  document->SetModifiedFlag(false);
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.what);
    ASSERT_TRUE(registry.isRegistered(d.command));
    // Which editor opens depends on the kind of each entry, so scripts are queued for all of them:
    // 40 rounds for 12 templates make 480, allowing forty openings of any one editor.
    if (d.editsEach)
      for (int i = 0; i < 40; ++i)
        for (const int editor : editorTemplates)
          scriptModal(editor, [](Dialog& dialog) {
            visitPages(dialog);
            dialog.clickButton(IDOK);
          });
    bool opened = false;
    // The order matters: objects and pages are visited first, then each entry goes through its
    // editor, and OK comes last, so it stores whatever those steps may have changed.
    scriptModal(d.templateId, [&](Dialog& dialog) {
      opened = true;
      visitObjects(dialog, kMainListId);
      if (d.editsEach) editEach(dialog);
      dialog.clickButton(IDOK);
    });
    const int answer = registry.open(d.command, d.first, d.second);
    EXPECT_TRUE(opened);
    // Looked at before the mark is reset at the end of the round, so a change is charged to the
    // dialog that made it.
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(answer, DialogRegistry::kOk);
    EXPECT_TRUE(box.texts.empty()) << (box.texts.empty() ? "" : box.texts.front());
    EXPECT_TRUE(pump.shown.empty()) << (pump.shown.empty() ? "" : pump.shown.front());
    // Messages, warnings and unused scripts are cleared after each dialog. Otherwise one message
    // would fail all the rounds after it, and a leftover editor script could answer in a later
    // one.
    box.texts.clear();
    pump.shown.clear();
    clearModalScripts();
    document->SetModifiedFlag(false);
  }
}

TEST_F(EveryDialogTest, EveryDialogAndPageClosedWithOkLeavesTheExampleUnmodified) {
  // Only the modified mark, the answers and the messages are checked here; the next test compares
  // the saved contents.
  walk();
}

// The example with every stored real number moved by a part in ten million, finer than any field
// shows: the walk leaves the saved document byte for byte as it was.
TEST_F(EveryDialogTest, EveryDialogAndPageClosedWithOkLeavesAFinerDocumentAsItWas) {
  const std::string example =
      test_support::readText(std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
  // Three groups: the opening of a real value, its digits, and the blank before the next tag. Only
  // the second is replaced, so the rest of the text stays character for character.
  const std::regex real("(Type='R'> )([-0-9.eE+]+)( <)");
  std::string finer;
  auto from = example.cbegin();
  for (std::sregex_iterator match(example.begin(), example.end(), real), end; match != end; ++match) {
    // Copies the text from the end of the last number up to this one; from then moves behind the
    // number, so nothing is copied twice.
    finer.append(from, (*match)[2].first);
    const double value = std::stod((*match)[2].str());
    // The factor is 1.0000000333, which turns 100 into 100.00000333. A zero would remain zero, so
    // its text is kept as written.
    finer += value == 0.0 ? (*match)[2].str() : realToString(value * (1.0 + 1.0 / 3.0 * 1e-7));
    from = (*match)[2].second;
  }
  // The text behind the last number, which the loop does not reach.
  finer.append(from, example.cend());
  // If the pattern matched nothing, the walk would run on the plain example and prove nothing
  // about finer numbers; this stops the test in that case.
  ASSERT_NE(finer, example);
  const test_support::TempFile source("finer.orv");
  const test_support::TempFile before("before.orv");
  const test_support::TempFile after("after.orv");
  test_support::writeText(source.path(), finer);
  // Replaces the document opened by SetUp; the walk uses the same member and therefore runs on the
  // finer one.
  document = app->OpenDocumentFile(source.path());
  ASSERT_NE(document, nullptr);
  // Added before the first save. The walk asks for the steel as well, and if it came in only
  // there, the two files would differ by it.
  document->ensureDefaultMaterial("Steel");
  // The reference is a saved copy, not the text written above: both sides then come from the same
  // writer, and a difference can only stem from the walk.
  ASSERT_TRUE(document->OnSaveDocument(before.path()));
  walk();
  ASSERT_TRUE(document->OnSaveDocument(after.path()));
  // Comparing the files catches even a change that set no modified mark, such as a number rounded
  // to what its field shows.
  EXPECT_EQ(test_support::readText(after.path()), test_support::readText(before.path()));
}

}  // namespace
