/*
 * Feeds short lists of fixed-column cards to a fresh import document and checks which materials
 * and section shapes the model then holds. The cards are built in the tests from pairs of a start
 * column and its text, so a number such as "0412" carries no decimal point and the import has to
 * place it. The first tests cover materials and their sharing, the later ones shape names, shape
 * sizes and the messages for cards with unusable values. The model works in feet and pounds while
 * cards mix feet, inches and ksi, hence the two conversion factors used in the expected values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "exchange/HXWTestSupport.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"

namespace hxw_material_shape_test {

using hxw_test::card;
using hxw_test::ImportDocument;
using hxw_test::kKsi;
using Lines = std::vector<std::string>;

// What a blank modulus column must come out as. The number shows that kKsi is 144,000 lb/ft2,
// since 3600 times that is 518,400,000.
constexpr double kDefaultModulus = 3600.0 * kKsi;  // 518,400,000 lb/ft2
// Slab and web thicknesses stand on the cards in inches and come back from the shapes in feet:
// 8.50 in is expected as about 0.7083 ft.
constexpr double kInch = 1.0 / 12.0;

// Makes a span card: "G" in column 17 marks a span, and "1000" from column 18 is 100.0 ft with one
// implied decimal. The default arguments are blanks as wide as their fields, columns 42-44 and
// 32-36, so a call with just a number gives a card whose unit weight and modulus are blank.
std::string member(const std::string& number, const std::string& weight = "   ",
                   const std::string& modulus = "     ") {
  return card("100", {{9, number}, {17, "G"}, {18, "1000"}, {32, modulus}, {42, weight}});
}

// One expected material. A modulus or unit weight of 0.0 does not mean zero: expectMaterials then
// leaves that value unchecked, as the prestress rows need.
struct Made {
  std::string name;
  std::string className;
  double modulus;
  double unitWeight;
};

// The materials of the model, in model order; tolerance 1e-9 relative.
void expectMaterials(const BridgeModelInput& input, const std::vector<Made>& expected) {
  // The count has to match before the loop, because i also indexes expected. A mismatch leaves
  // this helper but not the calling test, which goes on with its next case.
  ASSERT_EQ(input.getNumMaterials(), static_cast<int>(expected.size()));
  for (int i = 0; i < input.getNumMaterials(); ++i) {
    const BaseMaterial& m = *input.getMaterial(i);
    const Made& e = expected[static_cast<std::size_t>(i)];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(m.getName(), e.name);
    EXPECT_EQ(m.getClassName(), e.className);
    // The tolerance scales with the value: for 518,400,000 lb/ft2 it allows a difference of about
    // 0.52 lb/ft2.
    if (e.modulus > 0.0) {
      EXPECT_NEAR(m.getElasticModulus(), e.modulus, 1e-9 * e.modulus);
    }
    if (e.unitWeight > 0.0) {
      EXPECT_NEAR(m.getUnitWeight(), e.unitWeight, 1e-9 * e.unitWeight);
    }
  }
}

// Materials are shared by value: a card whose modulus and unit weight match a material already
// made adds none. The table gives the cards of each case and the complete list expected from them,
// so a surplus material fails as surely as a missing one.
TEST(HXWmaterialShapeTest, MaterialCardsMakeOneMaterialPerModulusAndUnitWeight) {
  // Leaves the modulus columns 53-60 blank, which stands for 3600 ksi at 150 lb/ft3. After a
  // member of 150 this finds "Mat 1" and adds nothing; after a member of 145 the unit weight
  // differs and "MatSection 1" is made.
  const std::string sectionZero = card("201", {{9, " 1"}, {18, " 1"}});
  // Column 11 holds the frame number. Left blank it stands for frame 0, so this card leads to
  // "Prestress 0".
  const std::string prestressBlank = card("600", {{9, " 1"}, {14, " 1"}});
  // Frame 2, with a yield strength of 243 ksi from column 47. When it is the first prestress card,
  // "Prestress 0" is made ahead of "Prestress 2"; repeating the card adds nothing more.
  const std::string prestressFrame2 =
      card("600", {{9, " 1"}, {11, "2"}, {14, " 1"}, {42, "25"}, {47, "243"}});
  // The moduli have different implied points: "00400000" on a 201 card and "04000" on a 200 card
  // are both 4000 ksi. The last case fixes the order: materials appear as their cards come, not
  // grouped by kind, and "Mat" and "MatSection" count separately, so "Mat 2" follows "MatSection
  // 1".
  struct Case {
    const char* what;
    Lines lines;
    std::vector<Made> materials;
  } const cases[] = {
      {"two blank member cards",
       {member(" 1"), member(" 2")},
       {{"Mat 1", "Concrete", kDefaultModulus, 150.0}}},
      {"03600 and a blank modulus",
       {member(" 1", "150", "03600"), member(" 2")},
       {{"Mat 1", "Concrete", kDefaultModulus, 150.0}}},
      {"unit weights 150 and 145",
       {member(" 1", "150"), member(" 2", "145")},
       {{"Mat 1", "Concrete", kDefaultModulus, 150.0}, {"Mat 2", "Concrete", kDefaultModulus, 145.0}}},
      {"blank member card and a section card of modulus 0",
       {member(" 1"), sectionZero},
       {{"Mat 1", "Concrete", kDefaultModulus, 150.0}}},
      {"145 and a section card of modulus 0",
       {member(" 1", "145"), sectionZero},
       {{"Mat 1", "Concrete", kDefaultModulus, 145.0},
        {"MatSection 1", "ArbitraryMaterial", kDefaultModulus, 150.0}}},
      {"first prestress card, blank", {prestressBlank}, {{"Prestress 0", "Prestress", 0.0, 0.0}}},
      {"cards of one frame number",
       {prestressFrame2, prestressFrame2, prestressBlank},
       {{"Prestress 0", "Prestress", 0.0, 0.0}, {"Prestress 2", "Prestress", 0.0, 0.0}}},
      {"blank column 11 with a coefficient",
       {card("600", {{9, " 1"}, {14, " 1"}, {42, "25"}})},
       {{"Prestress 0", "Prestress", 0.0, 0.0}}},
      {"no prestress cards", {member(" 1")}, {{"Mat 1", "Concrete", kDefaultModulus, 150.0}}},
      {"section card of 4000 ksi",
       {card("201", {{9, " 1"}, {18, " 1"}, {53, "00400000"}})},
       {{"MatSection 1", "ArbitraryMaterial", 4000.0 * kKsi, 150.0}}},
      {"box card of 4000 ksi",
       {card("200", {{9, " 1"}, {23, "0400"}, {27, "0600"}, {69, "04000"}})},
       {{"MatSection 1", "Concrete", 4000.0 * kKsi, 150.0}}},
      {"making order",
       {member(" 1", "145"), prestressFrame2, card("200", {{9, " 1"}, {69, "04000"}}), member(" 2", "150")},
       {{"Mat 1", "Concrete", kDefaultModulus, 145.0},
        {"Prestress 0", "Prestress", 0.0, 0.0},
        {"Prestress 2", "Prestress", 0.0, 0.0},
        {"MatSection 1", "Concrete", 4000.0 * kKsi, 150.0},
        {"Mat 2", "Concrete", kDefaultModulus, 150.0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new document for each case starts the numbering over, which is why the tables can begin
    // again at "Mat 1" and "MatSection 1".
    ImportDocument document;
    document.read(c.lines);
    expectMaterials(document.input(), c.materials);
  }
}

// Two frames are read, one without a yield strength and one with 243 ksi. The first must fall back
// to the material's own default, the second must keep the card's value converted to lb/ft2.
TEST(HXWmaterialShapeTest, PrestressYieldStrengthComesFromTheCardOrTheDefault) {
  ImportDocument document;
  document.read({card("600", {{9, " 1"}, {11, "2"}, {14, " 1"}, {42, "25"}}),
                 card("600", {{9, " 1"}, {11, "3"}, {14, " 1"}, {47, "243"}})});
  // The default is taken from a computed PrestressMaterial and not written out as a number, so the
  // test still holds if that default is changed.
  PrestressMaterial reference;
  reference.compute();
  // Index 0 is taken by "Prestress 0", which the first prestress card brings with it, so frames 2
  // and 3 stand at 1 and 2. The cast also checks the class, since it gives null for another kind
  // of material.
  const auto* two = dynamic_cast<PrestressMaterial*>(document.input().getMaterial(1));
  const auto* three = dynamic_cast<PrestressMaterial*>(document.input().getMaterial(2));
  ASSERT_NE(two, nullptr);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(two->getName(), "Prestress 2");
  EXPECT_DOUBLE_EQ(two->getFpy(), reference.getFpy());
  EXPECT_EQ(three->getName(), "Prestress 3");
  // 243 ksi is 34,992,000 lb/ft2.
  EXPECT_NEAR(three->getFpy(), 243.0 * kKsi, 1e-6);
}

// Collects the shape names in model order, so one comparison checks the names, their number and
// their sequence.
std::vector<std::string> shapeNames(const BridgeModelInput& input) {
  std::vector<std::string> names;
  for (int i = 0; i < input.getNumSectionShapes(); ++i) names.push_back(input.getSectionShape(i)->getName());
  return names;
}

// An unstored shape is named after its place: member 3 at "0125", which is 12.5 ft, gives "312.5"
// with nothing between the two numbers, and a blank distance gives "30.0". A store number, in
// columns 74-75 of a 200 card or 62-63 of a 201 card, replaces the place in the name. Boxes and
// other sections may both use store number 5 without a clash.
TEST(HXWmaterialShapeTest, ShapeNamesFollowTheCards) {
  ImportDocument document;
  const Lines messages = document.read({
      card("200", {{9, " 3"},
                   {11, "0125"},
                   {23, "0400"},
                   {27, "0600"},
                   {31, "0800"},
                   {35, "0600"},
                   {44, "12"},
                   {50, "12"}}),
      card("201", {{9, " 3"}, {11, "0125"}, {18, " 1"}, {20, "00300"}, {25, "00200"}}),
      card("200", {{9, " 1"},
                   {23, "0400"},
                   {27, "0600"},
                   {74, " 5"},
                   {31, "0800"},
                   {35, "0600"},
                   {44, "12"},
                   {50, "12"}}),
      card("201", {{9, " 1"}, {18, " 1"}, {62, " 5"}, {20, "00300"}, {25, "00200"}}),
      card("201", {{9, " 3"}, {18, " 2"}, {20, "00300"}, {25, "00200"}}),
      // Cards that refer to a stored section, or are marked "+", make nothing.
      card("200", {{9, " 3"}, {15, " 5"}}),
      card("201", {{9, " 3"}, {15, " 5"}, {18, " 1"}}),
      card("201", {{9, " 3"}, {17, "+"}, {18, " 1"}}),
  });
  EXPECT_EQ(shapeNames(document.input()),
            (std::vector<std::string>{"Box(MemLoc) 312.5", "Rectangle (Loc)312.5", "Box(Store) 5", "(Store)5",
                                      "Rectangle (Loc)30.0"}));
  // Cards that make no shape here are normal input and must pass in silence, as must the box and
  // the section that share number 5.
  EXPECT_TRUE(messages.empty());
}

// The part code in columns 18-19 of a 201 card picks the kind of shape. Code 21 gives a circle if
// its two sizes agree, code 26 takes area and inertia straight from the card, code 4 gives a
// rectangle. Where no shape can be formed, a dummy of area 10, inertia 10 and centroid distances 1
// takes its place.
TEST(HXWmaterialShapeTest, SectionCardPartCodes) {
  ImportDocument document;
  document.read({
      card("201", {{9, " 1"}, {18, "21"}, {20, "00250"}, {25, "00250"}}),
      card("201", {{9, " 2"}, {18, "21"}, {20, "00250"}, {25, "00260"}}),
      card("201", {{9, " 3"}, {18, "26"}, {40, "00400"}, {45, "00012000"}}),
      card("201", {{9, " 4"}, {18, "26"}}),
      card("201", {{9, " 5"}}),
      card("201", {{9, " 6"}, {18, " 4"}, {20, "00400"}, {25, "00800"}}),
  });
  const BridgeModelInput& input = document.input();
  // Six cards, six shapes: even the cards with a blank part code or unequal circle sizes make one,
  // so the indexes below match the card order.
  ASSERT_EQ(input.getNumSectionShapes(), 6);
  const auto* circle = dynamic_cast<const CircleShape*>(input.getSectionShape(0));
  ASSERT_NE(circle, nullptr);
  EXPECT_EQ(circle->getName(), "Circle (Loc)10.0");
  // The card says 2.50 ft twice and the diameter comes out as 5.0, double the card's value.
  EXPECT_DOUBLE_EQ(circle->getDiameter(), 5.0);

  // The four cards that end as an ArbitraryShape; indexes 0 and 5 are the circle and the
  // rectangle. For code 26, "00400" is an area of 4.00 and "00012000" an inertia of 120.00. The
  // centroid distance is half the side of a square of that area, sqrt(4) / 2 = 1. A blank area
  // gives zeros, not the dummy, while the torsion value is 10 in all four rows.
  struct Arbitrary {
    int index;
    const char* name;
    double area, inertia, torsion, cg;
  } const arbitrary[] = {
      {1, "Arbitrary (Loc)20.0", 10.0, 10.0, 10.0, 1.0},  // circle of two diameters: the dummy
      {2, "Arbitrary (Loc)30.0", 4.0, 120.0, 10.0, 1.0},  // sqrt(4) / 2
      {3, "Arbitrary (Loc)40.0", 0.0, 0.0, 10.0, 0.0},
      {4, "Arbitrary (Loc)50.0", 10.0, 10.0, 10.0, 1.0},  // blank part code: the dummy
  };
  for (const Arbitrary& a : arbitrary) {
    SCOPED_TRACE(a.name);
    const auto* shape = dynamic_cast<const ArbitraryShape*>(input.getSectionShape(a.index));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getName(), a.name);
    const SectionProperties p = shape->getSectionProperties(false);
    EXPECT_NEAR(p.Area, a.area, 1e-12);
    EXPECT_NEAR(p.Ixx, a.inertia, 1e-9);
    EXPECT_NEAR(p.Iyy, a.inertia, 1e-9);
    EXPECT_NEAR(p.Torsion, a.torsion, 1e-12);
    // One expected distance serves the four sides, as these shapes have their centroid in the
    // middle.
    for (double cg : {p.CG2left, p.CG2right, p.CG2top, p.CG2bottom}) EXPECT_NEAR(cg, a.cg, 1e-12);
    EXPECT_EQ(shape->getNumberOfWiggles(), 4);
  }
  const auto* rectangle = dynamic_cast<const RectangleShape*>(input.getSectionShape(5));
  ASSERT_NE(rectangle, nullptr);
  // Columns 20-24 are the depth and 25-29 the width; the sizes 4.00 and 8.00 differ so that
  // swapping them would fail.
  EXPECT_DOUBLE_EQ(rectangle->getDepth(), 4.0);
  EXPECT_DOUBLE_EQ(rectangle->getWidth(), 8.0);
}

// Every field of the card differs, so a value under the wrong key shows.
TEST(HXWmaterialShapeTest, BoxCardLandsEachValueUnderItsKey) {
  // The implied point moves from field to field: "0412" is 41.2 ft but "0630" is 6.30 ft, slabs
  // have two decimals of an inch and webs are whole inches. A value read with its neighbour's
  // format would therefore be wrong by a factor of ten or more.
  ImportDocument document;
  document.read({card("200", {{9, " 1"},
                              {23, "0412"},    // width 41.2 ft
                              {27, "0630"},    // depth 6.30 ft
                              {31, "0850"},    // top slab 8.50 in
                              {35, "0610"},    // bottom slab 6.10 in
                              {39, " 2"},      // interior webs
                              {41, "11"},      // interior web 11 in
                              {44, "13"},      // left exterior web 13 in
                              {46, "120"},     // left slant 1.20 ft
                              {50, "14"},      // right exterior web 14 in
                              {52, "150"},     // right slant 1.50 ft
                              {55, "046"},     // left overhang 4.6 ft
                              {58, " 7"},      // at the tip 7 in
                              {60, "15"},      // at the web 15 in
                              {62, "052"},     // right overhang 5.2 ft
                              {65, " 9"},      // at the tip 9 in
                              {67, "16"}})});  // at the web 16 in
  ASSERT_EQ(document.input().getNumSectionShapes(), 1);
  const auto* box = dynamic_cast<const GirderShape*>(document.input().getSectionShape(0));
  ASSERT_NE(box, nullptr);
  const double tol = 1e-12;
  EXPECT_NEAR(box->getWidth(), 41.2, tol);
  EXPECT_NEAR(box->getDepth(), 6.3, tol);
  // Index 0 is the top slab and 1 the bottom slab; for exterior webs, slants and overhangs below,
  // 0 is left and 1 is right.
  EXPECT_NEAR(box->getSlabThick(0), 8.5 * kInch, tol);
  EXPECT_NEAR(box->getSlabThick(1), 6.1 * kInch, tol);
  EXPECT_EQ(box->getNumberOfInteriorWebs(), 2);
  // The card has a single thickness for its interior webs, so the layout must be EQUAL with that
  // one value of 11 in.
  EXPECT_EQ(box->getInteriorWebType(), GirderShape::EQUAL);
  EXPECT_NEAR(box->getInteriorWebThickEqual(), 11.0 * kInch, tol);
  EXPECT_NEAR(box->getExteriorWebThick(0), 13.0 * kInch, tol);
  EXPECT_NEAR(box->getExteriorWebThick(1), 14.0 * kInch, tol);
  EXPECT_NEAR(box->getSlantDimension(0), 1.2, tol);
  EXPECT_NEAR(box->getSlantDimension(1), 1.5, tol);
  EXPECT_NEAR(box->getOverhangWidth(0), 4.6, tol);
  // For an overhang, "outside" is the thickness at the tip and "inside" the thickness at the web.
  EXPECT_NEAR(box->getOverhangOutsideThick(0), 7.0 * kInch, tol);
  EXPECT_NEAR(box->getOverhangInsideThick(0), 15.0 * kInch, tol);
  EXPECT_NEAR(box->getOverhangWidth(1), 5.2, tol);
  EXPECT_NEAR(box->getOverhangOutsideThick(1), 9.0 * kInch, tol);
  EXPECT_NEAR(box->getOverhangInsideThick(1), 16.0 * kInch, tol);
}

// The card's interior-web thickness survives the equal layout's refill.
TEST(HXWmaterialShapeTest, InteriorWebsKeepTheCardsThickness) {
  ImportDocument document;
  document.read({card("200", {{9, " 1"},
                              {23, "0400"},
                              {27, "0600"},
                              {31, "0800"},
                              {35, "0600"},
                              {39, " 3"},
                              {41, "10"},
                              {44, "12"},
                              {50, "12"}})});
  // The interior webs are given 10 in and the exterior ones 12 in, so a mix-up between them shows
  // in the thicknesses and in the area.
  auto* box = dynamic_cast<GirderShape*>(document.input().getSectionShape(0));
  ASSERT_NE(box, nullptr);
  for (double thick : box->getInteriorWebThicks()) EXPECT_NEAR(thick, 10.0 * kInch, 1e-12);
  // Needed beside the loop above, which would pass without checking anything if the list were
  // empty.
  ASSERT_EQ(box->getInteriorWebThicks().size(), 3u);

  // Builds the same box through the setters, with the interior web thickness as the one variable.
  // Slants and overhangs are set to zero because the card leaves those columns blank. compute()
  // comes last, after the sizes are in place and before the area is read.
  auto byHand = [&](double web) {
    BoxGirderShape shape;
    shape.setWidth(40.0);
    shape.setDepth(6.0);
    shape.setSlabThick(0, 8.0 * kInch);
    shape.setSlabThick(1, 6.0 * kInch);
    shape.setNumberOfInteriorWebs(3);
    shape.setInteriorWebThickEqual(web);
    shape.setExteriorWebThick(0, 12.0 * kInch);
    shape.setExteriorWebThick(1, 12.0 * kInch);
    shape.setSlantDimension(0, 0.0);
    shape.setSlantDimension(1, 0.0);
    shape.setOverhang(0, 0.0, 0.0, 0.0);
    shape.setOverhang(1, 0.0, 0.0, 0.0);
    shape.compute();
    return shape.getSectionProperties(false).Area;
  };
  const double area = box->getSectionProperties(false).Area;
  EXPECT_NEAR(area, byHand(10.0 * kInch), 1e-9);
  // Shows that the area can tell the two thicknesses apart. Between the slabs the webs are 6 -
  // 14/12 = 4.83 ft high, so three webs 2 in thicker add about 2.4 ft2, far above the limit of
  // 0.1.
  EXPECT_GT(std::abs(area - byHand(12.0 * kInch)), 0.1);
}

// Member 3 at 12.5 ft and member 31 at 2.5 ft both run together to "312.5"; the second shape gets
// the suffix " 1" without a message, since nothing refers to it by that name. A repeated store
// number gets the same suffix but is reported. A negative web count or area is reported too, and
// replaced.
TEST(HXWmaterialShapeTest, RepeatedNamesAndDoubtfulValuesAreReported) {
  ImportDocument document;
  const Lines messages = document.read({
      card("201", {{9, " 3"}, {11, "0125"}, {18, " 1"}, {20, "00300"}, {25, "00200"}}),
      card("201", {{9, "31"}, {11, "0025"}, {18, " 1"}, {20, "00300"}, {25, "00200"}}),
      card("201", {{9, " 1"}, {18, " 1"}, {62, " 7"}, {20, "00300"}, {25, "00200"}}),
      card("201", {{9, " 2"}, {18, " 2"}, {62, " 7"}, {20, "00300"}, {25, "00200"}}),
      card("200", {{9, " 4"},
                   {23, "0400"},
                   {27, "0600"},
                   {39, "-2"},
                   {31, "0800"},
                   {35, "0600"},
                   {44, "12"},
                   {50, "12"}}),
      card("201", {{9, " 5"}, {18, "26"}, {40, "-0400"}}),
  });
  EXPECT_EQ(shapeNames(document.input()),
            (std::vector<std::string>{"Rectangle (Loc)312.5", "Rectangle (Loc)312.5 1", "(Store)7",
                                      "(Store)7 1", "Box(MemLoc) 40.0", "Arbitrary (Loc)50.0"}));
  const auto* box = dynamic_cast<const GirderShape*>(document.input().getSectionShape(4));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getNumberOfInteriorWebs(), 0);
  // The negative area is dropped together with the rest of the card's properties: the dummy's 10
  // and 1 appear, not a mix of both.
  const SectionProperties dummy = document.input().getSectionShape(5)->getSectionProperties(false);
  EXPECT_DOUBLE_EQ(dummy.Area, 10.0);
  EXPECT_DOUBLE_EQ(dummy.CG2top, 1.0);
  EXPECT_EQ(messages,
            (Lines{"Line 4, card 201: store number 7 is defined again; the first definition stays in "
                   "use, this one is \"(Store)7 1\".",
                   "Line 5, card 200: the number of interior webs -2 is negative; the box has no "
                   "interior webs.",
                   "Line 6, card 201: the area is negative; the section takes dummy properties."}));
}

// A box of no width or depth, or one whose webs cannot fit it, has no section to give: spacing its
// webs over no width gave 0/0, a document that saved "nan" and could not be opened again.
TEST(HXWmaterialShapeTest, ABoxWithoutASectionIsSkippedNamingItsCard) {
  // A sound box read after each bad one, to show that skipping a card does not stop the import.
  const std::string good = card(
      "200", {{9, " 9"}, {23, "0400"}, {27, "0600"}, {31, "0800"}, {35, "0600"}, {44, "12"}, {50, "12"}});
  // Each bad box must give exactly one message with its sizes as read, so "-060" appears as -0.60
  // ft. In the last case the box is 1.00 ft deep and its overhangs are 12 in thick at the web,
  // which leaves 0 ft for the web.
  const struct {
    const char* what;
    std::string box;
    const char* message;
  } cases[] = {
      {"no sizes at all", card("200", {{9, " 1"}, {39, " 3"}, {46, "120"}}),
       "Line 1, card 200: the box has no width or depth (width 0.00 ft, depth 0.00 ft); the card is skipped."},
      {"no width", card("200", {{9, " 1"}, {27, "0600"}, {39, " 3"}}),
       "Line 1, card 200: the box has no width or depth (width 0.00 ft, depth 6.00 ft); the card is skipped."},
      {"a negative depth", card("200", {{9, " 1"}, {23, "0400"}, {27, "-060"}}),
       "Line 1, card 200: the box has no width or depth (width 40.00 ft, depth -0.60 ft); the card is skipped."},
      // The overhang is as thick at the web as the box is deep: the sloping web has no height.
      {"webs of no height",
       card("200", {{9, " 1"},
                    {23, "0400"},
                    {27, "0100"},
                    {39, " 3"},
                    {46, "120"},
                    {52, "120"},
                    {55, "046"},
                    {60, "12"},
                    {62, "046"},
                    {67, "12"}}),
       "Line 1, card 200: the sizes of the box give no section (its webs or cells do not fit its depth and "
       "width); the card is skipped."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImportDocument document;
    const Lines messages = document.read({c.box, good});
    EXPECT_EQ(messages, Lines{c.message});
    // The good card after it still makes its box.
    ASSERT_EQ(document.input().getNumSectionShapes(), 1);
    const auto* box = dynamic_cast<const GirderShape*>(document.input().getSectionShape(0));
    ASSERT_NE(box, nullptr);
    EXPECT_NEAR(box->getWidth(), 40.0, 1e-12);
  }
}

}  // namespace hxw_material_shape_test
