// The box, T and solid box girder editors without a window: the live check on a record of the
// pages' reads (web layout, the fifteen checks in order), the names, the change test, the store,
// the cell areas, and the records filled from the real section pages.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/BoxGSolidShapeEditor.h"
#include "dialogs/GirderShapeEditor.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "sheets/DlsBoxGSolid.h"
#include "sheets/DlsTGirder.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

// Internal lengths are feet; the worked examples are in feet.
constexpr double kTolerance = 1e-9;
// A text shown in the user's unit keeps the unit's standard decimals (a millimetre in SI).
constexpr double kShownTolerance = 2e-3;

// A valid one-cell box 12 ft wide and 6 ft deep: 1 ft slabs and webs, no overhangs, slants or
// fillets, no interior webs.
GirderReads oneCell() {
  GirderReads r;
  r.name = "Box";
  auto set = [&r](GirderDimension which, double value) { r.dimensions[which].value = value; };
  set(kGirderWidth, 12.0);
  set(kGirderDepth, 6.0);
  set(kGirderTopSlab, 1.0);
  set(kGirderBottomSlab, 1.0);
  set(kGirderLeftWeb, 1.0);
  set(kGirderRightWeb, 1.0);
  // The web values are filled although there are no webs, so withWebs need add only the type,
  // count and spacing; the thickness of 0.5 stays.
  r.equalThick.value = 0.5;
  r.equalDist.value = 2.0;
  return r;
}

// Fills both the equal spacing and the per-web lists with the same values, so one record serves
// each kind of distribution. The lists get one entry per web.
GirderReads withWebs(int type, int count, double spacing) {
  GirderReads r = oneCell();
  r.webType = type;
  r.webCount = count;
  r.equalDist.value = spacing;
  r.webThicks.assign(static_cast<std::size_t>(count), 0.5);
  r.webDists.assign(static_cast<std::size_t>(count), spacing);
  return r;
}

// Runs the live check on a fresh editor that has only the reads, with no shape shown and no page
// behind it; the result is "OK" or the message of the failed check.
std::string check(const GirderReads& reads, const GirderKind& kind = boxGirderKind()) {
  GirderShapeEditor editor(kind);
  editor.liveReads = reads;
  return editor.checkShape();
}

TEST(GirderShapeEditor, EqualWebsShareTheWidthBetweenTheExteriorWebs) {
  GirderShapeEditor editor(boxGirderKind());
  editor.liveReads = withWebs(DlpBoxInterior::kEqual, 3, 99.0);
  // makeShape supplies a shape of the editor's kind, which buildShape then fills from the reads;
  // the shape is used only after the answer is "OK".
  const std::unique_ptr<BaseShape> made = editor.makeShape();
  ASSERT_EQ(editor.buildShape(*made), "OK");
  const auto& shape = dynamic_cast<const GirderShape&>(*made);
  // (12 - 1 - 1 + 0.5 + 0.5) / 4, the typed spacing ignored; the first web (12 - 2 x 2.75) / 2
  // from the soffit's corner. The shape's own layout agrees for equal exterior webs.
  EXPECT_NEAR(shape.getInteriorWebDistEqual(), 2.75, kTolerance);
  const std::vector<double> dists = shape.getInteriorWebDists();
  ASSERT_EQ(dists.size(), 3u);
  // Each later distance is measured from the web before, so the centres stand at 3.25, 6 and 8.75
  // ft, symmetrical about the middle of the 12 ft width.
  EXPECT_NEAR(dists[0], 3.25, kTolerance);
  EXPECT_NEAR(dists[1], 2.75, kTolerance);
  EXPECT_NEAR(dists[2], 2.75, kTolerance);
  EXPECT_EQ(shape.getCellAreas().size(), 4u);
}

// Each case changes a valid box and expects the message of the first check that fails. Reaching a
// limit can be enough: a top slab of 5 ft and the bottom slab of 1 ft use up the whole depth of 6
// ft and are refused.
TEST(GirderShapeEditor, TheChecksAnswerInTheirOrder) {
  struct Case {
    const char* name;
    std::function<void(GirderReads&)> change;
    std::string answer;
  };
  // Builds a change of one dimension. The captures are by value because the returned function
  // outlives the arguments of this call.
  auto dim = [](GirderDimension which, double value) {
    return [which, value](GirderReads& r) { r.dimensions[which].value = value; };
  };
  const std::vector<Case> cases = {
      {"valid", [](GirderReads&) {}, "OK"},
      {"a read's message first",
       [](GirderReads& r) { r.dimensions[kGirderDepth].error = "Overall box depth must be positive"; },
       "Overall box depth must be positive"},
      {"name first of all",
       [](GirderReads& r) {
         r.nameError = "Box girder name is empty";
         r.dimensions[kGirderWidth].error = "x";
       },
       "Box girder name is empty"},
      {"slabs", dim(kGirderTopSlab, 5.0), "Top + bottom slab too great for box depth"},
      {"fillet depths",
       [](GirderReads& r) {
         // The cell is 6 - 1 - 1 = 4 ft high and fillets of 2 + 2 ft fill it, so equality is
         // already refused. The widths are set so that the rule of both 0 or both positive is not
         // what fails.
         r.dimensions[kGirderTopFilletDepth].value = 2.0;
         r.dimensions[kGirderTopFilletWidth].value = 1.0;
         r.dimensions[kGirderBottomFilletDepth].value = 2.0;
         r.dimensions[kGirderBottomFilletWidth].value = 1.0;
       },
       "Top + bottom fillet depth won't fit within cell"},
      {"overhangs and slants", dim(kGirderLeftSlant, 12.5), "Overhang and slant dimensions exceed box width"},
      {"left overhang 0/0/0.2", dim(kGirderLeftOutside, 0.2),
       "Left Overhang Outside Thickness exceeds Inside Thickness"},
      {"left overhang 0/0.3/0", dim(kGirderLeftInside, 0.3), "Left overhang dimensions must 0 or positive"},
      {"left inside equal to the depth",
       [](GirderReads& r) {
         r.dimensions[kGirderLeftOverhang].value = 2.0;
         r.dimensions[kGirderLeftInside].value = 6.0;
       },
       "Left Overhang Inside Thickness exceeds box depth"},
      {"right inside equal to the depth",
       [](GirderReads& r) {
         r.dimensions[kGirderRightOverhang].value = 2.0;
         r.dimensions[kGirderRightInside].value = 6.0;
       },
       "Right Overhang Inside Thickness exceeds box depth"},
      {"right overhang 0/0/0.2", dim(kGirderRightOutside, 0.2),
       "Right Overhang Outside Thickness exceeds Inside Thickness"},
      {"right overhang 1/0/0", dim(kGirderRightOverhang, 1.0),
       "Right overhang dimensions must 0 or positive"},
      {"top fillet width only", dim(kGirderTopFilletWidth, 0.5),
       "Top fillet dimensions must be both 0 or both positive"},
      {"bottom fillet depth only", dim(kGirderBottomFilletDepth, 0.5),
       "Bottom fillet dimensions must be both 0 or both positive"},
      {"exterior webs overlap",
       [](GirderReads& r) {
         r.dimensions[kGirderLeftWeb].value = 7.0;
         r.dimensions[kGirderRightWeb].value = 6.0;
       },
       "Left and right exterior webs overlap each other"},
      {"a valid overhanging box",
       [](GirderReads& r) {
         // Overhang and slant take 2 + 1 = 3 of the 12 ft, and the thickness falls from 0.8 ft
         // inside to 0.5 ft outside, well below the depth of 6 ft.
         r.dimensions[kGirderLeftOverhang].value = 2.0;
         r.dimensions[kGirderLeftInside].value = 0.8;
         r.dimensions[kGirderLeftOutside].value = 0.5;
         r.dimensions[kGirderLeftSlant].value = 1.0;
       },
       "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GirderReads reads = oneCell();
    c.change(reads);
    EXPECT_EQ(check(reads), c.answer);
  }
}

// In this box the webs must lie between the inner faces at 1 ft and 11 ft; a web reaches half its
// thickness to each side of its centre.
TEST(GirderShapeEditor, EveryWebIsTestedAgainstItsNeighboursAndTheExteriorWebs) {
  struct Case {
    const char* name;
    int type;
    // Empty lists leave the webs to the spacing. Distances add up: {3, 3, 6} puts the third web at
    // 12 ft, past the face at 11, and a first distance of 11.5 is past it at once.
    std::vector<double> thicks, dists;
    // Matters for the symmetrical cases: the middle one of three webs stands at 6 ft, so a spacing
    // of 6 puts the first at 0, inside the left web, while 2 puts them at 4, 6 and 8.
    double spacing;
    // Width and depth of the top fillet alike. Two facing fillets need 0.2 + 0.2 = 0.4 ft: a first
    // web at 1.6 leaves 1.6 - 0.25 - 1 = 0.35, a last web at 10.4 leaves 11 - 10.65 = 0.35, and
    // webs 0.8 apart leave 0.3.
    double fillet;
    std::string answer;
  };
  // The thickness cases by number: webs of 1 ft need 1 ft between centres and get 0.9; a first web
  // of 1.2 ft at 1.5 begins at 0.9, before the face at 1; a last one at 10.5 ends at 11.1, past
  // the face at 11.
  const std::vector<Case> cases = {
      {"symmetrical spacing 6",
       DlpBoxInterior::kSymmetrical,
       {},
       {},
       6.0,
       0.0,
       "First web overlaps left exterior web"},
      {"symmetrical spacing 2", DlpBoxInterior::kSymmetrical, {}, {}, 2.0, 0.0, "OK"},
      {"individual thicknesses overlap",
       DlpBoxInterior::kIndividual,
       {1.0, 1.0, 1.0},
       {3.0, 0.9, 3.0},
       0,
       0.0,
       "Web 1 and 2 thicknesses overlap"},
      {"individual out of order",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 0.5},
       {3.0, -1.0, 3.0},
       0,
       0.0,
       "Distance between web 1 and 2 is negative"},
      {"individual past the right web",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 0.5},
       {3.0, 3.0, 6.0},
       0,
       0.0,
       "Web 3 is placed past the right exterior web"},
      {"first web past the right web",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 0.5},
       {11.5, 0.1, 0.1},
       0,
       0.0,
       "First web is placed past the right exterior web"},
      {"first web thickness",
       DlpBoxInterior::kIndividual,
       {1.2, 0.5, 0.5},
       {1.5, 3.0, 3.0},
       0,
       0.0,
       "First web thickness overlaps left exterior web"},
      {"first web top fillet",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 0.5},
       {1.6, 3.0, 3.0},
       0,
       0.2,
       "First web top fillet overlaps left exterior web"},
      {"last web thickness",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 1.2},
       {3.0, 3.0, 4.5},
       0,
       0.0,
       "Last web thickness overlaps right exterior web"},
      {"last web top fillet",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 0.5},
       {3.0, 3.0, 4.4},
       0,
       0.2,
       "Last web top fillet overlaps right exterior web"},
      {"webs' top fillets",
       DlpBoxInterior::kIndividual,
       {0.5, 0.5, 0.5},
       {3.0, 0.8, 3.0},
       0,
       0.2,
       "Web 1 and 2 top fillets overlap"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GirderReads reads = withWebs(c.type, 3, c.spacing);
    // The thicknesses decide for both lists, so a case gives both or neither; without them the
    // lists from withWebs stay.
    if (!c.thicks.empty()) {
      reads.webThicks = c.thicks;
      reads.webDists = c.dists;
    }
    reads.dimensions[kGirderTopFilletWidth].value = c.fillet;
    reads.dimensions[kGirderTopFilletDepth].value = c.fillet;
    EXPECT_EQ(check(reads), c.answer);
  }
}

TEST(GirderShapeEditor, ASlantedWebTestsOnlyTheBottomFilletAVerticalOneBoth) {
  // The first web's face 0.3 ft from the left web's inner face at the soffit level.
  GirderReads reads = withWebs(DlpBoxInterior::kIndividual, 1, 0.0);
  // The face is at 1.5 - 0.4 / 2 = 1.3 ft, which leaves 0.3 ft where two facing fillets need 0.4.
  reads.webThicks = {0.4};
  reads.webDists = {1.5};
  reads.dimensions[kGirderTopFilletWidth].value = 0.2;
  reads.dimensions[kGirderTopFilletDepth].value = 0.2;
  // Vertical: xL = 1, the face at 1.3: the top fillets (0.2 each) do not fit.
  EXPECT_EQ(check(reads), "First web top fillet overlaps left exterior web");
  // The top fillet is taken away so that it cannot be the one reported; the same 0.3 ft is then
  // too little for the bottom pair.
  reads.dimensions[kGirderTopFilletWidth].value = 0.0;
  reads.dimensions[kGirderTopFilletDepth].value = 0.0;
  reads.dimensions[kGirderBottomFilletWidth].value = 0.2;
  reads.dimensions[kGirderBottomFilletDepth].value = 0.2;
  EXPECT_EQ(check(reads), "First web bottom fillet overlaps left exterior web");
  // Slanted by 0.3: the web moves with the slant, the top fillet is not tested.
  reads.dimensions[kGirderBottomFilletWidth].value = 0.0;
  reads.dimensions[kGirderBottomFilletDepth].value = 0.0;
  // Three times the width refused for the vertical web, so "OK" shows that the top fillet is out
  // of the test.
  reads.dimensions[kGirderTopFilletWidth].value = 0.6;
  reads.dimensions[kGirderTopFilletDepth].value = 0.2;
  reads.dimensions[kGirderLeftSlant].value = 0.3;
  reads.webDists = {1.8};
  EXPECT_EQ(check(reads), "OK");
  // Wide enough to fail with the slanted web too; the message then names neither top nor bottom.
  reads.dimensions[kGirderBottomFilletWidth].value = 0.7;
  reads.dimensions[kGirderBottomFilletDepth].value = 0.2;
  EXPECT_EQ(check(reads), "First web fillet overlaps left exterior web");
}

TEST(GirderShapeEditor, NoInteriorWebsRunNoWebCheckAndMakeOneCell) {
  GirderShapeEditor editor(tGirderKind());
  GirderReads reads = oneCell();
  // Lists left over from another distribution are not read with no webs.
  reads.webType = DlpBoxInterior::kSymmetrical;
  editor.liveReads = reads;
  const std::unique_ptr<BaseShape> made = editor.makeShape();
  EXPECT_EQ(made->getClassName(), "TGirder");
  ASSERT_EQ(editor.buildShape(*made), "OK");
  // A symmetrical type and a spacing are set, yet without a web count no web is laid out.
  EXPECT_TRUE(dynamic_cast<const GirderShape&>(*made).getInteriorWebDists().empty());
  GirderShapeEditor box(boxGirderKind());
  box.liveReads = oneCell();
  const std::unique_ptr<BaseShape> boxShape = box.makeShape();
  ASSERT_EQ(box.buildShape(*boxShape), "OK");
  EXPECT_EQ(dynamic_cast<const GirderShape&>(*boxShape).getCellAreas().size(), 1u);
}

TEST(GirderShapeEditor, CellAreasOfAOneCellBox) {
  GirderShapeEditor editor(boxGirderKind());
  editor.liveReads = oneCell();
  std::string error;
  const std::string text = editor.cellAreasText(error);
  EXPECT_EQ(error, "");
  // (12 - 1 - 1) x (6 - 1 - 1) = 40 ft2.
  const std::string area = unitConverter.formatValue(40.0, unit_key::kArea, true);
  EXPECT_EQ(text, "Cell 1:  " + area + "\r\n\r\nTotal Area:  " + area);
  EXPECT_EQ(boxGirderKind().cellAreasCaption, "Box Girder Cell Areas");
  // Slabs of 5 + 1 ft leave no height in 6 ft; the returned text is then empty and the reason goes
  // to the error argument.
  editor.liveReads.dimensions[kGirderTopSlab].value = 5.0;
  EXPECT_EQ(editor.cellAreasText(error), "");
  EXPECT_EQ(error, "Top + bottom slab too great for box depth");
}

TEST(GirderShapeEditor, NamesAreRefusedOnlyWithinTheKind) {
  GirderShapeEditor box(boxGirderKind());
  box.setNameList({"Box A", "Box B"}, 0);
  box.boundTexts.name = "Box B";
  EXPECT_EQ(box.checkDuplicateName(), "Box girder name has already been used");
  // Its own name, at its own index, is its own.
  box.boundTexts.name = "Box A";
  EXPECT_EQ(box.checkDuplicateName(), "OK");
  // A T girder's list holds T girders only: a box girder's name passes.
  GirderShapeEditor tee(tGirderKind());
  // Index -1 says that the shape has no entry of its own, so "T 1" below is a duplicate even
  // though it is the first name.
  tee.setNameList({"T 1"}, -1);
  tee.boundTexts.name = "Box B";
  EXPECT_EQ(tee.checkDuplicateName(), "OK");
  tee.boundTexts.name = "T 1";
  EXPECT_EQ(tee.checkDuplicateName(), "T girder name has already been used");
}

TEST(GirderShapeEditor, ShownUnchangedIsNotModifiedAndTheHiddenValuesSurviveTheStore) {
  TGirderShape original;
  original.setName("T 1");
  original.setSlabThick(1, 0.0);
  original.setSlantDimension(0, 0.25);
  original.setFillet(1, 0.3, 0.2);
  GirderShapeEditor editor(tGirderKind());
  editor.showShape(original);
  EXPECT_FALSE(editor.isModified());
  EXPECT_EQ(editor.shownTexts.dimensions[kGirderBottomSlab],
            unitConverter.formatValue(0.0, unit_key::kMinorLength, true));
  // Starts as a default T girder, so the name and slant read back below show what the editor
  // wrote.
  TGirderShape stored;
  editor.storeShape(stored);
  EXPECT_EQ(stored.getName(), "T 1");
  EXPECT_NEAR(stored.getSlabThick(1), 0.0, kShownTolerance);
  EXPECT_NEAR(stored.getSlantDimension(0), 0.25, kShownTolerance);
  EXPECT_NEAR(stored.getFilletWidth(1), 0.3, kShownTolerance);
  EXPECT_NEAR(stored.getWidth(), original.getWidth(), kShownTolerance);
  // The trailing blank leaves the number alone but alters the text, and the change test goes by
  // the text.
  editor.boundTexts.dimensions[kGirderWidth] += " ";
  EXPECT_TRUE(editor.isModified());
  editor.boundTexts = editor.shownTexts;
  editor.crackedFactors[0] = 0.5;
  EXPECT_TRUE(editor.isModified());
}

// Each web keeps its stored value until its own text is edited.
TEST(GirderShapeEditor, TheStoreKeepsTheValuesOfUntouchedWebs) {
  BoxGirderShape original;
  original.setName("Box 1");
  original.setInteriorWebType(DlpBoxInterior::kIndividual);
  original.setNumberOfInteriorWebs(2);
  // More decimals than a field shows, so a value that went through its text would be noticed. The
  // two entries match the two webs.
  original.setInteriorWebThicks({0.5001234567, 0.5002345678});
  original.setInteriorWebDists({3.0003456789, 5.0004567891});
  GirderShapeEditor editor(boxGirderKind());
  editor.showShape(original);
  // Only the second distance is edited, as though typed; the other web values keep their shown
  // texts.
  editor.boundTexts.webDists[1] = unitConverter.formatValue(5.5, unit_key::kMinorLength, true);
  BoxGirderShape stored;
  editor.storeShape(stored);
  EXPECT_EQ(stored.getInteriorWebThicks(), original.getInteriorWebThicks());
  ASSERT_EQ(stored.getInteriorWebDists().size(), 2u);
  EXPECT_EQ(stored.getInteriorWebDists()[0], original.getInteriorWebDists()[0]);
  EXPECT_NEAR(stored.getInteriorWebDists()[1], 5.5, kShownTolerance);
}

TEST(GirderShapeEditor, TheRecordsComeFromThePages) {
  DlsTGirder sheet;
  GirderShapeEditor editor(tGirderKind());
  TGirderShape shape;
  shape.setName("T 1");
  shape.setSlabThick(1, 0.0);
  editor.showShape(shape);
  // Refers to the sheet's own pages, so text typed into the sheet later is seen through the same
  // record.
  const GirderPages pages{sheet.overallPage, sheet.interiorPage, sheet.exteriorPage, sheet.overhangPage,
                          sheet.filletPage};
  // The texts are in place before the sheet is embedded and before initSymmetric is called on the
  // pages with two sides.
  copyTextsToPages(editor.shownTexts, pages);
  sheet.embed();
  sheet.exteriorPage.initSymmetric();
  sheet.overhangPage.initSymmetric();
  editor.liveReads = readGirderPages(pages);
  // A T girder stored with a bottom slab of 0 checks.
  EXPECT_EQ(editor.checkShape(), "OK");
  EXPECT_EQ(editor.getShapeName(), "T 1");
  EXPECT_EQ(editor.liveReads.dimensions[kGirderBottomSlab].error, "");
  // Reading the texts back from untouched pages must give what was shown, otherwise merely opening
  // the pages would count as a change.
  editor.boundTexts = girderPageTexts(pages);
  EXPECT_FALSE(editor.isModified());
  sheet.overallPage.typeText(DlpBoxOverall::IDC_WIDTH, "0 ft");
  // liveReads is a snapshot and has to be read again after typing; 0 is refused because the width
  // must be above it.
  editor.liveReads = readGirderPages(pages);
  EXPECT_EQ(editor.checkShape(), "Overall box width must be positive");
}

// ---------------------------------------------------------------------------------------------

BoxGSolidReads solid(double w, double d, std::array<double, 8> sides) {
  // The eight sides are the left four and then the right four, each as overhang width, inside
  // thickness, outside thickness and slant.
  BoxGSolidReads r;
  r.name = "Solid";
  r.values[kSolidWidth].value = w;
  r.values[kSolidDepth].value = d;
  // Maps a position in sides to the index of its value, so the cases do not depend on the order of
  // the enumeration.
  const BoxGSolidValue order[] = {kSolidLeftOverhang, kSolidLeftInside,    kSolidLeftOutside,
                                  kSolidLeftSlant,    kSolidRightOverhang, kSolidRightInside,
                                  kSolidRightOutside, kSolidRightSlant};
  for (std::size_t i = 0; i < 8; ++i) r.values[order[i]].value = sides[i];
  return r;
}

// The limits differ: 3 + 2 + 3 + 2 = 10 ft fills the width and passes while 10.001 does not, but
// an inside thickness equal to the depth of 4 ft is refused.
TEST(BoxGSolidShapeEditor, TheSevenTestsInOrder) {
  struct Case {
    const char* name;
    // Where both sides are at fault, the right inside thickness of 5 ft exceeds the depth of 4 ft,
    // yet the left side's message is the one expected.
    BoxGSolidReads reads;
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"no overhangs", solid(10, 4, {0, 0, 0, 0, 0, 0, 0, 0}), "OK"},
      {"sides fill the width", solid(10, 4, {3, 1, 0.5, 2, 3, 1, 1, 2}), "OK"},
      {"a little more", solid(10, 4, {3, 1, 0.5, 2, 3, 1, 1, 2.001}),
       "Overhang and slant dimensions exceed box width"},
      {"inside equal to the depth", solid(10, 4, {1, 4, 0, 0, 0, 0, 0, 0}),
       "Left Overhang Inside Thickness exceeds box depth"},
      {"left outside above inside", solid(10, 4, {1, 1, 2, 0, 0, 0, 0, 0}),
       "Left Overhang Outside Thickness exceeds Inside Thickness"},
      {"left width without thickness", solid(10, 4, {1, 0, 0, 0, 0, 0, 0, 0}),
       "Left overhang dimensions must 0 or positive"},
      {"both sides at fault: the left first", solid(10, 4, {1, 0, 0, 0, 0, 5, 0, 0}),
       "Left overhang dimensions must 0 or positive"},
      {"right inside equal to the depth", solid(10, 4, {0, 0, 0, 0, 1, 4, 0, 0}),
       "Right Overhang Inside Thickness exceeds box depth"},
      {"right outside above inside", solid(10, 4, {0, 0, 0, 0, 1, 1, 2, 0}),
       "Right Overhang Outside Thickness exceeds Inside Thickness"},
      {"right thickness without width", solid(10, 4, {0, 0, 0, 0, 0, 1, 0, 0}),
       "Right overhang dimensions must 0 or positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BoxGSolidShapeEditor editor;
    editor.liveReads = c.reads;
    EXPECT_EQ(editor.checkShape(), c.answer);
  }
  BoxGSolidShapeEditor editor;
  editor.liveReads = solid(10, 4, {0, 0, 0, 0, 0, 0, 0, 0});
  // The numbers themselves are valid here, so only the read's own message can cause the refusal.
  editor.liveReads.values[kSolidDepth].error = "Overall box depth must be positive";
  EXPECT_EQ(editor.checkShape(), "Overall box depth must be positive");
}

TEST(BoxGSolidShapeEditor, PagesShowStoreAndNames) {
  BoxGSolidShape original;
  original.setName("Solid 1");
  // Equal slants on both sides, so that initSymmetric finds a symmetrical section and the box
  // below is ticked.
  original.setSlantDimension(0, 0.5);
  original.setSlantDimension(1, 0.5);
  BoxGSolidShapeEditor editor;
  editor.setNameList({"Solid 1", "Solid 2"}, 0);
  editor.showShape(original);
  DlsBoxGSolid sheet;
  copyTextsToPages(editor.shownTexts, sheet.solidPage, sheet.overhangPage);
  sheet.embed();
  sheet.solidPage.initSymmetric();
  EXPECT_EQ(sheet.solidPage.getCheck(SymmetricSectionPage::IDC_SYMMETRIC), 1);
  editor.liveReads = readBoxGSolidPages(sheet.solidPage, sheet.overhangPage);
  EXPECT_EQ(editor.checkShape(), "OK");
  editor.boundTexts = boxGSolidPageTexts(sheet.solidPage, sheet.overhangPage);
  EXPECT_FALSE(editor.isModified());
  EXPECT_EQ(editor.checkDuplicateName(), "OK");
  editor.boundTexts.name = "Solid 2";
  EXPECT_EQ(editor.checkDuplicateName(), "Box girder name has already been used");
  BoxGSolidShape stored;
  // The store does not check the name: the duplicate just refused is written all the same, so a
  // caller has to check first.
  editor.storeShape(stored);
  EXPECT_EQ(stored.getName(), "Solid 2");
  EXPECT_NEAR(stored.getSlantDimension(1), 0.5, kShownTolerance);
  EXPECT_NEAR(stored.getWidth(), original.getWidth(), kShownTolerance);
}

}  // namespace
