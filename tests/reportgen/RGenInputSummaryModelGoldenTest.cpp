/*
 * Builds one bridge model by code and compares the report chapter generated from it with two
 * stored text dumps, one per unit system. Both tests run the same path: fillModel() puts shapes,
 * materials, stiffnesses, spans and reinforcement groups into the input, generateModelInput()
 * returns the chapter, and the dump of its children is matched with a golden file. The set-up runs
 * in an order that counts, because the reinforcement groups take pointers to the steel and to the
 * spans made before them. A changed number or an added object in fillModel() therefore shows in
 * both golden files.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/Stiffness.h"
#include "reportgen/InputSummaryFixture.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseMaterial.h"
#include "sections/BoxGSolidShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/ReinfBundle.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "support/GoldenFile.h"
#include "support/ReportDump.h"
#include "units/UnitKeys.h"

namespace {

// A document holding every shape class, the four material classes, the three stiffness types,
// two flexural and two stirrup groups, made in SI; the US chapter shows the same model in US units.
class RGenInputSummaryModelGoldenTest : public InputSummaryTest {
 protected:
  // Makes an object, names it and moves it into the input through the given member function. The
  // position -1 puts it at the end of its list, so the order of the calls is the order in the
  // report.
  template <class Object, class Insert>
  Object& add(const std::string& name, Insert insert) {
    auto object = std::make_unique<Object>();
    object->setName(name);
    // The reference is taken before the move, as the unique_ptr is empty afterwards. It stays good
    // as long as the input keeps the object, and callers go on setting values through it.
    Object& added = *object;
    (input().*insert)(std::move(object), -1);
    return added;
  }
  template <class Shape>
  Shape& addShape(const std::string& name) {
    return add<Shape>(name, &BridgeModelInput::insertSectionShape);
  }
  template <class Material>
  Material& addMaterial(const std::string& name) {
    return add<Material>(name, &BridgeModelInput::insertMaterial);
  }
  // These three turn a number in the named unit into the internal unit, so the literals below can
  // be read in the document's own units.
  static double mm(double value) { return internal(value, "mm"); }
  static double m(double value) { return internal(value, "m"); }
  static double mpa(double value) { return internal(value, "MPa"); }
  // The bar area is converted by a unit key, not by a unit name as in mm() and m(). The bundle is
  // returned by value, so each group gets one of its own.
  static ReinfBundle bundle(const std::string& arrangement, const std::string& barType, double areaMm2) {
    ReinfBundle result;
    result.setBundleType(arrangement);
    result.setBarType(barType);
    result.setBarArea(internal(areaMm2, unit_key::kLength2));
    return result;
  }

  // Fills the input in dependency order. The steel and the two spans have to exist before the
  // groups at the end point to them, so those blocks can't be moved up.
  void fillModel() {
    defaultSettings();
    BoxGirderShape& box = addShape<BoxGirderShape>("Main box girder");
    box.setInteriorWebType(GirderShape::INDIVIDUAL);
    box.setNumberOfInteriorWebs(2);
    // With individual webs the two lists hold one entry for each interior web, here two for two
    // webs. A shorter list would leave blank cells in the web rows of the report.
    box.setInteriorWebThicks({mm(300.0), mm(300.0)});
    box.setInteriorWebDists({mm(3700.0), mm(3700.0)});
    // compute() comes after the last setter. A dimension changed later can leave the shape not
    // computed, and its property table then raises instead of printing.
    box.compute();
    TGirderShape& tee = addShape<TGirderShape>("Tee girder");
    tee.setInteriorWebType(GirderShape::INDIVIDUAL);
    tee.setNumberOfInteriorWebs(1);
    tee.setInteriorWebThicks({mm(300.0)});
    tee.setInteriorWebDists({mm(5100.0)});
    tee.compute();
    // No setter is called, so this block goes into the dump with the dimensions it is constructed
    // with.
    addShape<BoxGSolidShape>("Solid end block").compute();
    RectangleShape& rectangle = addShape<RectangleShape>("Wall pier");
    rectangle.setWidth(m(1.0));
    rectangle.setDepth(m(2.0));
    rectangle.compute();
    CircleShape& circle = addShape<CircleShape>("Round column");
    circle.setDiameter(m(1.2));
    // Halving both inertias makes the gross and cracked columns differ: for a diameter of 1.2 m
    // the gross value is about 0.10179 m4 and the cracked one 0.05089 m4.
    circle.setFactor("Ix", 0.5);
    circle.setFactor("Iy", 0.5);
    circle.compute();
    OblongShape& oblong = addShape<OblongShape>("Oblong column");
    oblong.setWidth(mm(2000.0));
    oblong.setDepth(mm(800.0));
    oblong.compute();
    OctagonShape& octagon = addShape<OctagonShape>("Octagonal column");
    octagon.setWidth(mm(1400.0));
    octagon.setDepth(mm(1000.0));
    octagon.setFilletWidth(mm(200.0));
    octagon.setFilletDepth(mm(150.0));
    octagon.compute();
    HexagonShape& hexagon = addShape<HexagonShape>("Hexagonal column");
    hexagon.setWidth(mm(1500.0));
    hexagon.setDepth(mm(1000.0));
    hexagon.setProjection(mm(250.0));
    hexagon.compute();
    ArbitraryShape& given = addShape<ArbitraryShape>("Precast beam from the catalogue");
    // This shape has no dimensions to derive anything from, so its section properties are handed
    // over as finished values.
    SectionProperties properties;
    properties.Area = internal(0.5, "m²");
    properties.Ixx = internal(0.125, "m4");
    properties.Iyy = internal(0.0625, "m4");
    properties.Torsion = internal(0.01, "m4");
    // The distances from the centroid add up to the outer size: 600 + 900 gives a depth of 1500
    // mm, and 400 + 400 a width of 800 mm.
    properties.CG2top = mm(600.0);
    properties.CG2bottom = mm(900.0);
    properties.CG2left = properties.CG2right = mm(400.0);
    given.setSectionProperties(properties);
    given.setFactor("A", 0.8);
    given.setFactor("T", 0.25);
    given.compute();

    ConcreteMaterial& concrete = addMaterial<ConcreteMaterial>("Deck concrete");
    concrete.setDensity(internal(2500.0, "kg/m3"));
    concrete.setFprimeC(mpa(35.0));
    concrete.setFci(mpa(28.0));
    // Each ByUser flag is paired with the value set right after it, so the dump shows given
    // numbers and not derived ones. The two densities differ, 2500 and 2400, so mixing them up
    // would change the dump.
    concrete.setWcByUser(true);
    concrete.setDensityEc(internal(2400.0, "kg/m3"));
    concrete.setEcfByUser(true);
    concrete.setElasticModulus(mpa(30000.0));
    concrete.setEciByUser(true);
    concrete.setEci(mpa(27000.0));
    concrete.setShearModulusByUser(true);
    concrete.setShearModulus(mpa(12500.0));
    concrete.setFrByUser(true);
    concrete.setFr(mpa(3.75));
    // The coefficient is passed as it stands, without the conversion the values around it get.
    concrete.setTemperatureCoeff(5.5e-6);
    concrete.compute();
    addMaterial<PrestressMaterial>("Strand 1860").compute();
    // The reference is kept because the reinforcement groups below store the address of this very
    // object, which the input owns.
    SteelMaterial& steel = addMaterial<SteelMaterial>("Grade 420 reinforcing steel");
    steel.compute();
    BaseMaterial& pad = addMaterial<BaseMaterial>("Neoprene");
    pad.setDensity(internal(1200.0, "kg/m3"));
    pad.setElasticModulus(mpa(4.0));
    pad.setPoissonsRatio(0.45);
    // Without the flag and the value a shear modulus derived from the other two constants would be
    // 4 / (2 x 1.45), about 1.38 MPa, so the 1.0 MPa in the dump can be told from a derived one.
    pad.setShearModulusByUser(true);
    pad.setShearModulus(mpa(1.0));
    pad.compute();

    Stiffness& translation = add<Stiffness>("Abutment springs", &BridgeModelInput::insertStiffness);
    translation.setStiffnessType(Stiffness::TRANSLATION);
    // The unit key has to suit the pair in the term's name: two forces take the translation key,
    // two moments the rotation key and a force with a moment the coupling key.
    translation.setTerm("KF1F1", internal(150000.0, unit_key::kStiffnessTranslation));
    translation.setTerm("KF2F2", internal(250000.0, unit_key::kStiffnessTranslation));
    translation.setTerm("KF3F3", internal(350000.0, unit_key::kStiffnessTranslation));
    Stiffness& rotation = add<Stiffness>("Footing rotation", &BridgeModelInput::insertStiffness);
    rotation.setStiffnessType(Stiffness::ROTATION);
    rotation.setTerm("KM1M1", internal(1000000.0, unit_key::kStiffnessRotation));
    rotation.setTerm("KM3M3", internal(2500000.0, unit_key::kStiffnessRotation));
    // The full matrix gets two terms of each of the three unit kinds, with two negative values
    // among them, so that signs and units both show in the dump. The terms off the diagonal are
    // named with the lower index first.
    Stiffness& full = add<Stiffness>("Bearing 6x6", &BridgeModelInput::insertStiffness);
    full.setStiffnessType(Stiffness::FULL6X6);
    full.setTerm("KF1F1", internal(5000.0, unit_key::kStiffnessTranslation));
    full.setTerm("KF2F3", internal(-125.5, unit_key::kStiffnessTranslation));
    full.setTerm("KF1M2", internal(40.0, unit_key::kStiffnessCoupling));
    full.setTerm("KF3M3", internal(-12.25, unit_key::kStiffnessCoupling));
    full.setTerm("KM1M1", internal(8000.0, unit_key::kStiffnessRotation));
    full.setTerm("KM2M3", internal(60.0, unit_key::kStiffnessRotation));

    Span* span1 = bridge_test::addSpan(model(), "Span 1", m(30.0));
    Span* span2 = bridge_test::addSpan(model(), "Span 2 over the creek", m(40.0));
    // A group is filled while it is still owned here and moved into the input last. After that
    // move the local pointer is empty.
    auto top = std::make_unique<ReinfFlexRow>();
    top->setName("Top continuity bars");
    top->setSpan(span1);
    top->setMaterial(&steel);
    top->setBundle(bundle("2H", "A", 510.0));
    top->setNumBundles(24);
    top->setRowLocation("T");
    top->setConformsToProfile(true);
    top->setStartDistance(m(25.0));
    // Index 0 is the start entry and the segments count from 1. A new row already has segment 1,
    // so only further ones need appendSegment().
    top->setCover(0, mm(60.0));
    top->setStartLayoutType("N");
    top->setSpacing(0, mm(200.0));
    // Width and spacing agree with the number of bundles: 24 bundles have 23 gaps, and 23 x 200 mm
    // is 4600 mm.
    top->setWidth(0, mm(4600.0));
    top->setOffset(0, 0.0);
    // The bars start at 25 m and run 10 m, so they end at 35 m, which is 5 m beyond the 30 m span
    // they are attached to.
    top->setLength(1, m(10.0));
    top->setCover(1, mm(60.0));
    top->setLayoutType(1, "W");
    top->setSpacing(1, mm(200.0));
    top->setWidth(1, mm(4600.0));
    top->setOffset(1, mm(-150.0));
    input().insertReinforcementFlexure(std::move(top), -1);
    auto bottom = std::make_unique<ReinfFlexRow>();
    bottom->setName("Bottom bars of the second span");
    bottom->setSpan(span2);
    bottom->setMaterial(&steel);
    bottom->setBundle(bundle("1B", "A", 284.0));
    bottom->setNumBundles(30);
    bottom->setRowLocation("B");
    bottom->setConformsToProfile(false);
    bottom->setStartDistance(m(2.0));
    bottom->setCover(0, mm(50.0));
    bottom->setStartLayoutType("S");
    bottom->setSpacing(0, mm(150.0));
    // 30 bundles have 29 gaps, and 29 x 150 mm gives the 4350 mm.
    bottom->setWidth(0, mm(4350.0));
    bottom->setOffset(0, mm(25.0));
    bottom->setLength(1, m(18.0));
    bottom->setCover(1, mm(50.0));
    bottom->setLayoutType(1, "S");
    bottom->setSpacing(1, mm(150.0));
    bottom->setWidth(1, mm(4350.0));
    bottom->setOffset(1, mm(25.0));
    // Segment 2 has to be appended before the calls with index 2. With it the bars reach 2 + 18 +
    // 18 = 38 m of the 40 m span.
    bottom->appendSegment(-1);
    bottom->setLength(2, m(18.0));
    bottom->setCover(2, mm(75.0));
    bottom->setLayoutType(2, "W");
    // 30 bundles over 4060 mm: the spacing the row derives is 140 mm.
    bottom->setWidth(2, mm(4060.0));
    bottom->setSpacing(2, mm(140.0));
    input().insertReinforcementFlexure(std::move(bottom), -1);

    auto ends = std::make_unique<ReinfShearStirrup>();
    ends->setName("End zone stirrups");
    ends->setSpan(span1);
    ends->setStartDistance(m(0.5));
    // A new stirrup group has one segment, so one more makes the two that the loop fills.
    ends->appendSegment(-1);
    // The values grow with the index so that the rows can be told apart: segment 1 gets 3 m, 200
    // mm and 129 mm², segment 2 gets 6 m, 300 mm and 258 mm².
    for (int i = 1; i <= 2; ++i) {
      ends->setLength(i, m(3.0 * i));
      ends->setSpacing(i, mm(100.0 * (i + 1)));
      ends->setNumVertLegs(i, 4);
      ends->setMaterial(i, &steel);
      ends->setBundle(i, bundle("1B", "A", 129.0 * i));
    }
    input().insertReinforcementShear(std::move(ends), -1);
    auto middle = std::make_unique<ReinfShearStirrup>();
    middle->setName("Midspan stirrups");
    middle->setSpan(span2);
    middle->setStartDistance(m(10.0));
    // The segment the group is created with is enough here, so nothing is appended.
    middle->setLength(1, m(20.0));
    middle->setSpacing(1, mm(450.0));
    middle->setNumVertLegs(1, 2);
    middle->setMaterial(1, &steel);
    middle->setBundle(1, bundle("1B", "A", 199.0));
    input().insertReinforcementShear(std::move(middle), -1);
  }
};

TEST_F(RGenInputSummaryModelGoldenTest, EveryShapeMaterialStiffnessAndGroupInSi) {
  fillModel();
  const std::unique_ptr<ReportChapter> chapter = generateModelInput();
  // Only the children of the chapter are dumped, so its own attributes take no part in the
  // comparison.
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-model-si-dump.txt",
                                              test_support::reportDumpChildren(*chapter)));
}

TEST_F(RGenInputSummaryModelGoldenTest, TheSameModelInUs) {
  fillModel();
  // The switch follows fillModel(), so the numbers are entered while SI is in force and only the
  // output is converted. Switching first would risk reading the same literals in other units.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // The settings are the document's, not the model's: at the US defaults, as a US document has them.
  defaultSettings();
  const std::unique_ptr<ReportChapter> chapter = generateModelInput();
  EXPECT_TRUE(test_support::matchesGoldenFile("input-summary-model-us-dump.txt",
                                              test_support::reportDumpChildren(*chapter)));
}

}  // namespace
