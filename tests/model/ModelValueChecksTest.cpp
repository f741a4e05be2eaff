// The values an analysis refuses before it starts, each named with its object and field: what a
// hand-edited or imported document can hold that the dialogs would have refused.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "core/AppSettings.h"
#include "core/MessagePump.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeModelChecks.h"
#include "model/GeneralData.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "sections/BaseShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"
#include "units/ArchiStation.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using ::testing::StartsWith;

// Fixture that gives the tests a fresh three-span bridge and short ways to its parts. The
// accessors return references into the current model, so none may be kept across a call of
// SetUp(). The members are public because the case lambdas receive a ModelValueChecksTest&, and a
// test class derived from the fixture could not reach protected members through that type. Values
// go in as internal units, feet and pounds, while the messages come out in the user's SI units.
class ModelValueChecksTest : public ModelTest {
 public:
  void SetUp() override {
    // Forgets the strand of the former model. Without this, strand() would hand back the old
    // pointer and the new bridge's cable would get no strand.
    strand_ = nullptr;
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    bridge_ = bridge_test::buildThreeSpanBridge(*model_);
  }
  BridgeModel& model() { return *model_; }
  // Counts from 1, as the span names do: span(2) is bridge_.spans[1], named "Span 2". The bridge
  // has three spans, so n runs from 1 to 3.
  Span& span(int n) { return *bridge_.spans[n - 1]; }
  ConcreteMaterial& concrete() {
    // The bridge's concrete, "Concrete 28", is the first material of the list. The cast result is
    // dereferenced at once, so that place must hold a ConcreteMaterial; strand() appends its
    // material at the end and leaves the place alone.
    return *dynamic_cast<ConcreteMaterial*>(model_->getModelInput()->getMaterial(0));
  }
  // The same object as concrete(), seen through its base class, for the properties that all
  // materials share.
  BaseMaterial& material() { return *model_->getModelInput()->getMaterial(0); }
  // The builder's shapes stand in a fixed order, the girder at 0 and the pier at 1; the casts here
  // and in girder() depend on it.
  CircleShape& pier() { return *dynamic_cast<CircleShape*>(model_->getModelInput()->getSectionShape(1)); }
  RectangleShape& girder() {
    return *dynamic_cast<RectangleShape*>(model_->getModelInput()->getSectionShape(0));
  }
  GeneralData& generalData() { return *model_->getModelInput()->getGeneralData(); }
  AppSettings& settings() { return *environment().manager().getAppSettings(); }
  // A cable added to the bridge, of its strand (a cable names one before it is analysed); whether
  // its path fits plays no part in these checks.
  PrestressCable& cable() {
    if (model_->getModelInput()->getNumPrestressCables() == 0) {
      auto made = std::make_unique<PrestressCable>();
      made->setName("Tendon A");
      // The cable must be in the list before strand() runs, since strand() calls cable() again to
      // set the material. The inner call then finds one cable and returns it; in the other order
      // the two methods would call each other without end.
      model_->getModelInput()->insertPrestressCable(std::move(made), -1);
      strand();
    }
    return *model_->getModelInput()->getPrestressCable(0);
  }
  // The cable's strand, used by it; made on the first call.
  PrestressMaterial& strand() {
    if (strand_ == nullptr) {
      auto made = std::make_unique<PrestressMaterial>();
      made->setName("Strand");
      // Set before cable() is called below, for the same reason: when strand() is called first,
      // cable() makes the cable and calls strand() back, which now returns at once. The pointer
      // also has to be read before the move empties the unique_ptr.
      strand_ = made.get();
      model_->getModelInput()->insertMaterial(std::move(made), -1);
      cable().setMaterial(strand_);
    }
    return *strand_;
  }
  // The bridge's bearing pad, the first stiffness of the model's list.
  Stiffness& spring() { return *model_->getModelInput()->getStiffness(0); }
  void setBeginStation(double value) {
    model_->getModelInput()->getBridgeBeginStation()->setStation(value, false);
  }
  void useHinges(Span& span, int count, double first, double second) {
    // Both hinges get a distance whatever the count is. With a count of 0 or 1 the remaining
    // distances are stored but belong to hinges not in use, which the checks pass over.
    span.setNumHinges(count);
    span.getHinge(1)->setDistanceInSpan(first);
    span.getHinge(2)->setDistanceInSpan(second);
  }

  BridgeModel* model_ = nullptr;
  // Null until strand() has made the strand for the current bridge.
  PrestressMaterial* strand_ = nullptr;
  bridge_test::ThreeSpanBridge bridge_{};
};

// Spoils one value at a time on a fresh bridge and expects a message naming the object, the field,
// the bound and the value. Several cases break more than one rule, so the table also fixes which
// rule is reported first. To add a case, make sure that nothing but the intended value is wrong,
// or that the expected rule is the one checked first.
TEST_F(ModelValueChecksTest, EachValueOutsideItsMeaningIsNamedWithItsObjectAndField) {
  // The bridge is in SI: spans of 30, 40 and 30 m.
  constexpr double m = 1.0 / 0.3048;
  // The name labels a failure, spoil makes the change through the fixture, and message is the
  // start of the expected text. Some messages stop just before the number or in the middle of it,
  // where the remaining digits or the unit are not the point of the case.
  const struct {
    const char* name;
    std::function<void(ModelValueChecksTest&)> spoil;
    const char* message;
  } cases[] = {
      {"span length zero", [](auto& t) { t.span(2).setLength(0.0); },
       "The length (Length) of span \"Span 2\" must be a positive length; it is 0.000 m."},
      {"span length negative", [](auto& t) { t.span(1).setLength(-10.0 * m); },
       "The length (Length) of span \"Span 1\" must be a positive length; it is -10.000 m."},
      {"rigid zone negative", [](auto& t) { t.span(3).setRigidDimension(0, -1.0 * m); },
       "The rigid zones (RigidDimensionBegin, RigidDimensionEnd) of span \"Span 3\" must not be negative; they "
       "are -1.000 m and 0.000 m."},
      {"rigid zones longer than the span",
       [](auto& t) {
         // 18 m and 12 m add up to exactly the 30 m of the span. The sum must be less than the
         // length, because a span without a flexible part has nothing left to bend; equality is
         // therefore refused.
         t.span(1).setRigidDimension(0, 18.0 * m);
         t.span(1).setRigidDimension(1, 12.0 * m);
       },
       "The rigid zones (RigidDimensionBegin, RigidDimensionEnd) of span \"Span 1\" add up to 30.000 m, not less "
       "than its length of 30.000 m."},
      {"hinge beyond the span", [](auto& t) { t.useHinges(t.span(3), 1, 31.0 * m, 0.0); },
       "Hinge 1 of span \"Span 3\" lies outside the span: its distance (DistanceInSpan) is 31.000 m, the span is "
       "30.000 m long."},
      {"second hinge before the span", [](auto& t) { t.useHinges(t.span(2), 2, 10.0 * m, -1.0 * m); },
       "Hinge 2 of span \"Span 2\" lies outside the span: its distance (DistanceInSpan) is -1.000 m, the span is "
       "40.000 m long."},
      {"hinge in a rigid zone",
       [](auto& t) {
         // A rigid zone of 2 m at the end of the 40 m span leaves 0 m to 38 m flexible. The hinge
         // at 39 m is still inside the span, so this reaches the rigid-zone rule and not the one
         // for hinges beyond the span.
         t.span(2).setRigidDimension(1, 2.0 * m);
         t.useHinges(t.span(2), 1, 39.0 * m, 0.0);
       },
       "Hinge 1 of span \"Span 2\" lies in a rigid zone: its distance (DistanceInSpan) is 39.000 m, the flexible "
       "part of the span runs from 0.000 m to 38.000 m."},
      {"hinges in the wrong order", [](auto& t) { t.useHinges(t.span(2), 2, 12.0 * m, 6.0 * m); },
       "Hinge 1 of span \"Span 2\" lies after hinge 2: their distances (DistanceInSpan) are 12.000 m and "
       "6.000 m."},
      {"section change beyond the span",
       [](auto& t) {
         BaseShape* shape = t.span(1).getSectionShapes().front();
         // Three shapes go with three distances. The first and last lie on the span's ends, so the
         // entry at 35 m in a span of 30 m is the wrong one; the message counts entries from 1 and
         // calls it entry 2.
         t.span(1).setSectionShapes({shape, shape, shape}, {0.0, 35.0 * m, t.span(1).getLength()});
       },
       "Section change distance is outside the span bounds: span \"Span 1\" has 35.000 m at entry 2 of its "
       "SectionDistances."},
      {"property factor zero", [](auto& t) { t.span(1).getSectionShapes().front()->setFactor("Iy", 0.0); },
       "The property factor FactorIy of section \"Girder\" must be positive; it is 0."},
      {"strength at transfer zero",
       [](auto& t) {
         t.concrete().setFci(0.0);
         t.concrete().compute();
       },
       "The strength at transfer f'ci (Fci) of material \"Concrete 28\" must be positive; it is "},
      {"strength negative",
       [](auto& t) {
         // One pound per square foot below zero, the internal unit of stress. It would round to
         // zero in MPa with two decimals, yet the message has to show the minus sign.
         t.concrete().setFprimeC(-1.0);
         t.concrete().compute();
       },
       "The strength f'c (FprimeC) of material \"Concrete 28\" must be positive; it is -"},
      {"column turned past a right angle",
       [](auto& t) { t.bridge_.columns[1]->setRotation(unitConverter.toInternalSymbol(100.0, "deg")); },
       "The rotation (Rotation) of column \"Column 2\" must be between -90 and 90 degrees; it is 100"},
      {"column turned by a subnormal angle", [](auto& t) { t.bridge_.columns[1]->setRotation(5e-324); },
       "The rotation (Rotation) of column \"Column 2\" is a subnormal number, nearer 0 than any value of a "
       "bridge; it is "},
      {"a column type offset by a subnormal distance",
       [](auto& t) { t.bridge_.columnType->setOffsets({Point3D(1.0, 5e-324, 0.0)}); },
       "An offset of column type \""},
      {"bent skewed past a right angle",
       [](auto& t) { t.bridge_.bents[1]->setSkewAngle(unitConverter.toInternalSymbol(-95.0, "deg")); },
       "The skew angle (SkewAngle) of bent \"Bent 3\" must be between -90 and 90 degrees; it is -95"},
      {"hinge skewed past a right angle",
       [](auto& t) {
         // The hinge is in use and stands at 10 m of 30 m, a permitted place, so the skew angle is
         // all that is left to refuse. 91 degrees is just past the bound of 90.
         t.useHinges(t.span(1), 1, 10.0 * m, 0.0);
         t.span(1).getHinge(1)->setSkewAngle(unitConverter.toInternalSymbol(91.0, "deg"));
       },
       "The skew angle (SkewAngle) of Hinge 1 of span \"Span 1\" must be between -90 and 90 degrees; it is 91"},
      {"span past the longest the nodes can tell apart", [](auto& t) { t.span(3).setLength(1e308); },
       "The length (Length) of span \"Span 3\" must be at most 304800.000 m; it is 3.048e+307 m."},
      {"circular column of negative diameter",
       [](auto& t) {
         // Section sizes are told in millimetres, so -1 m appears as -1000.
         t.pier().setDiameter(-1.0 * m);
         t.pier().compute();
       },
       "The diameter (Diameter) of section \"Pier\" must be positive; it is -1000"},
      {"girder of no width",
       [](auto& t) {
         t.girder().setWidth(0.0);
         t.girder().compute();
       },
       "The width (Width) of section \"Girder\" must be positive; it is 0"},
      {"girder too large for the numbers",
       [](auto& t) {
         // Width and depth are both past the bound, and the width is the one named. Their product,
         // 1e400, does not fit a double, so the sizes have to be judged before an area is. The
         // bound of 304800 mm is 1000 ft.
         t.girder().setWidth(1e200);
         t.girder().setDepth(1e200);
         t.girder().compute();
       },
       // Once told only by an area past the range of the numbers, which named no size.
       "The width (Width) of section \"Girder\" must be at most 304800"},
      {"girder a billion feet wide",
       [](auto& t) {
         // Here the area still fits a double, so the refusal comes from the bound on the width and
         // not from an overflow.
         t.girder().setWidth(1e9);
         t.girder().compute();
       },
       "The width (Width) of section \"Girder\" must be at most 304800"},
      {"Poisson's ratio of -1",
       [](auto& t) {
         // In the usual relation G = E / (2 (1 + nu)) a ratio of -1 divides by zero.
         t.material().setPoissonsRatio(-1.0);
         t.material().compute();
       },
       "Poisson's ratio must be between 0+ and 0.5: the Poisson's ratio (PoissonsRatio) of material "
       "\"Concrete 28\" is -1."},
      {"Poisson's ratio past one half",
       [](auto& t) {
         // One half, the ratio of an incompressible material, is the upper bound and is itself
         // accepted, as the next test shows.
         t.material().setPoissonsRatio(0.6);
         t.material().compute();
       },
       "Poisson's ratio must be between 0+ and 0.5: the Poisson's ratio (PoissonsRatio) of material "
       "\"Concrete 28\" is 0.6."},
      // The dialog keeps every material's ratio above 0.
      {"Poisson's ratio of 0",
       [](auto& t) {
         // The lower bound is open, unlike the upper one: 0 itself is refused, which the message
         // writes as "0+".
         t.material().setPoissonsRatio(0.0);
         t.material().compute();
       },
       "Poisson's ratio must be between 0+ and 0.5: the Poisson's ratio (PoissonsRatio) of material "
       "\"Concrete 28\" is 0."},
      {"negative unit weight",
       [](auto& t) {
         t.material().setUnitWeight(-150.0);
         t.material().compute();
       },
       "The unit weight (UnitWeight) of material \"Concrete 28\" must not be negative; it is -"},
      {"negative jacking force", [](auto& t) { t.cable().setPjack(-1.0); },
       "P-jack must be positive: the jacking force (Pjack) of prestress cable \"Tendon A\" is -0.00444822 kN."},
      {"jacking force of 0", [](auto& t) { t.cable().setPjack(0.0); },
       "P-jack must be positive: the jacking force (Pjack) of prestress cable \"Tendon A\" is 0.00 kN."},
      {"designed jacking force negative",
       [](auto& t) {
         // When the jacking force is to be designed, 0 is a permitted start, so the rule and its
         // wording change from "must be positive" to "must not be negative". One pound is
         // 0.00444822 kN.
         t.cable().setDesignForPjack(true);
         t.cable().setPjack(-1.0);
       },
       "The jacking force (Pjack) of prestress cable \"Tendon A\" must not be negative; it is -0.00444822 kN."},
      {"negative anchor set", [](auto& t) { t.cable().setAnchorSet(-0.01 * m); },
       "The anchor set (AnchorSet) of prestress cable \"Tendon A\" must not be negative; it is -10"},
      {"anchor set longer than the cable",
       [](auto& t) {
         // The bound of the anchor set depends on the cable: a single path over span 1 makes it 30
         // m long, and the set must stay below that. The path is therefore given before the check
         // can name a length.
         ParabolicPath path;
         path.setSpan(&t.span(1));
         path.setSpanType(ParabolicPath::SINGLE);
         t.cable().setCablePaths({path});
         t.cable().setAnchorSet(1e308);
       },
       "The anchor set (AnchorSet) of prestress cable \"Tendon A\" must be less than the length of the cable, "
       "30.000 m; it is 3.048e+307 m."},
      {"negative friction", [](auto& t) { t.cable().setFrictionCoef(-1.0); },
       "The friction coefficient (FrictionCoef) of prestress cable \"Tendon A\" must not be negative; it is -1."},
      {"negative wobble", [](auto& t) { t.cable().setWobble(-0.0002); },
       "The wobble coefficient (Wobble) of prestress cable \"Tendon A\" must not be negative; it is -"},
      {"negative allowable tension", [](auto& t) { t.cable().setAllowTension(-1.0); },
       "The allowable tension factor (AllowTension) of prestress cable \"Tendon A\" must not be negative; it is "
       "-1."},
      {"negative user losses applied",
       [](auto& t) {
         // The losses count because the cable applies them. The next test gives the same -1 with
         // the flag off, and it passes.
         t.cable().setApplyUserLoss(true);
         t.cable().setUserLosses(-1.0);
       },
       "The user losses (UserLosses) of prestress cable \"Tendon A\" must not be negative; it is -4.78803e-05 MPa."},
      {"humidity past saturation", [](auto& t) { t.generalData().setRelativeHumidity(101.0); },
       "The relative humidity (RelativeHumidity) of the general data must be between 0 and 100 percent; it is 101 "
       "percent."},
      {"negative humidity", [](auto& t) { t.generalData().setRelativeHumidity(-1.0); },
       "The relative humidity (RelativeHumidity) of the general data must be between 0 and 100 percent; it is -1 "
       "percent."},
      {"negative duct diameter", [](auto& t) { t.generalData().setDuctDiameter(-0.1 * m); },
       "Duct diameter must be positive: the duct diameter (DuctDiameter) of the general data is -100"},
      {"no duct", [](auto& t) { t.generalData().setDuctDiameter(0.0); },
       "Duct diameter must be positive: the duct diameter (DuctDiameter) of the general data is 0"},
      {"shear cracks lying flat", [](auto& t) { t.generalData().setShearInclination(0.0); },
       "Inclination must be between 0 and 90 degrees: the inclination of the shear cracks (ShearInclination) of "
       "the general data is 0"},
      {"shear cracks past a right angle",
       [](auto& t) { t.generalData().setShearInclination(unitConverter.toInternalSymbol(100.0, "deg")); },
       "Inclination must be between 0 and 90 degrees: the inclination of the shear cracks (ShearInclination) of "
       "the general data is 100"},
      // Values with no physical bound of their own, far past any bridge: they would print as
      // "inf" or three hundred digits, or overflow in the analysis's products.
      {"strength at transfer of 1e308",
       [](auto& t) {
         // 689.48 MPa is 100 ksi. The value itself, 1e308 lb/ft2, becomes 4.78803e+303 MPa,
         // written with six significant digits and not as three hundred.
         t.concrete().setFci(1e308);
         t.concrete().compute();
       },
       "The strength at transfer f'ci (Fci) of material \"Concrete 28\" must be at most 689.48 MPa; it is "
       "4.78803e+303 MPa."},
      {"concrete of 101 ksi",
       [](auto& t) {
         // Just past the bound: 101 ksi is 696.37 MPa against 689.48 MPa for 100 ksi. The case
         // catches a bound that is loose or converted with the wrong factor, which 1e308 would
         // not.
         t.concrete().setFprimeC(unitConverter.toInternalSymbol(101.0, "ksi"));
         t.concrete().compute();
       },
       "The strength f'c (FprimeC) of material \"Concrete 28\" must be at most 689.48 MPa; it is 696.37 MPa."},
      {"strand of 1e308",
       [](auto& t) {
         // The strand's bound is ten times that of concrete, 1000 ksi or 6894.76 MPa.
         t.strand().setFpu(1e308);
         t.strand().compute();
       },
       "The tensile strength fpu (Fpu) of material \"Strand\" must be at most 6894.76 MPa; it is 4.78803e+303 MPa."},
      {"strand yielding at 1e308",
       [](auto& t) {
         // This yield strength is also above the strand's tensile strength. The fixed bound of
         // 1000 ksi is checked first, so the message gives that and not the comparison with fpu.
         t.strand().setFpy(1e308);
         t.strand().compute();
       },
       "The yield strength fpy (Fpy) of material \"Strand\" must be at most 6894.76 MPa; it is 4.78803e+303 MPa."},
      {"strand of unit weight 1e308",
       [](auto& t) {
         t.strand().setUnitWeight(1e308);
         t.strand().compute();
       },
       "The unit weight (UnitWeight) of material \"Strand\" must be at most "},
      {"thermal expansion of 1e308",
       [](auto& t) {
         t.material().setTemperatureCoeff(1e308);
         t.material().compute();
       },
       "The coefficient of thermal expansion (TemperatureCoeff) of material \"Concrete 28\" must be between -0.01 "
       "and 0.01 per degree; it is 1e+308 per degree."},
      {"thermal contraction past the bound",
       [](auto& t) {
         // The coefficient may be negative, for a material that shrinks when warmed, but only down
         // to -0.01; the next test accepts that value itself.
         t.material().setTemperatureCoeff(-0.02);
         t.material().compute();
       },
       "The coefficient of thermal expansion (TemperatureCoeff) of material \"Concrete 28\" must be between -0.01 "
       "and 0.01 per degree; it is -0.02 per degree."},
      {"friction of 1e308", [](auto& t) { t.cable().setFrictionCoef(1e308); },
       "The friction coefficient (FrictionCoef) of prestress cable \"Tendon A\" must be at most 1; it is 1e+308."},
      {"friction above one", [](auto& t) { t.cable().setFrictionCoef(1.5); },
       "The friction coefficient (FrictionCoef) of prestress cable \"Tendon A\" must be at most 1; it is 1.5."},
      {"wobble of 1e308", [](auto& t) { t.cable().setWobble(1e308); },
       "The wobble coefficient (Wobble) of prestress cable \"Tendon A\" must be at most "},
      {"allowable tension of 1e308", [](auto& t) { t.cable().setAllowTension(1e308); },
       "The allowable tension factor (AllowTension) of prestress cable \"Tendon A\" must be at most 100; it is "
       "1e+308."},
      {"stiffness coupling term of 1e308", [](auto& t) { t.spring().setTerm("KF2M3", 1e308); },
       "The stiffness term (KF2M3) of stiffness \"Bearing pad\" must be between -4.44822e+27 kN/rad and "
       "4.44822e+27 kN/rad; it is 4.44822e+305 kN/rad."},
      {"rotational stiffness past the bound below", [](auto& t) { t.spring().setTerm("KM1M1", -1e31); },
       "The stiffness term (KM1M1) of stiffness \"Bearing pad\" must be between -1.35582e+27 kN·m/rad and "
       "1.35582e+27 kN·m/rad; it is -1.35582e+28 kN·m/rad."},
      {"begin station of 1e308", [](auto& t) { t.setBeginStation(1e308); },
       "The begin station (BridgeBeginStation) of the bridge must be between -304800000.000 m and "
       "304800000.000 m; it is 3.048e+307 m."},
      {"vertical curve beyond the bound",
       [](auto& t) {
         AlignmentVert& vertical = *t.model().getModelInput()->getAlignmentVert();
         ArchiStation station;
         station.setStation(-2e9, false);
         // addCurve() returns the index that setCurveBC() needs, so the curve exists before its
         // station is set. -2e9 ft is -609600000 m, twice the bound of 1e9 ft.
         vertical.setCurveBC(vertical.addCurve(), station);
       },
       "The begin station (CurveBCs) of curve 1 of the vertical alignment must be between -304800000.000 m "
       "and 304800000.000 m; it is -609600000.000 m."},
      {"reference elevation of 1e308",
       [](auto& t) { t.model().getModelInput()->getAlignmentVert()->setRefElev(1e308); },
       "The reference elevation (RefElev) of the vertical alignment must be between -304800.000 m and "
       "304800.000 m; it is 3.048e+307 m."},
      {"column farther along its bent than any deck is wide",
       [](auto& t) { t.bridge_.columns[0]->setBentDistance(-1e308); },
       "The distance along the bent (BentDistance) of column \"Column 1\" must be between -304800.000 m and "
       "304800.000 m; it is -3.048e+307 m."},
      {"property factor past any stiffening",
       [](auto& t) { t.span(1).getSectionShapes().front()->setFactor("A", 1e308); },
       "The property factor FactorA of section \"Girder\" must be at most 1e+06; it is 1e+308."},
      {"tendon a mile below its span",
       [](auto& t) {
         // 5280 ft is 1609.344 m, and the bound of 304.8 m is 1000 ft. A default path is put in
         // front, so the message must name path 2, counted from 1, and not simply the first one.
         ParabolicPath path;
         path.setSpan(&t.span(2));
         path.setYLP(5280.0);
         t.cable().setCablePaths({ParabolicPath(), path});
       },
       "The low point offset (YLP) of path 2 of prestress cable \"Tendon A\" must be between -304.800 m and "
       "304.800 m; it is 1609.344 m."},
      // Values no material can have, each refused as the field written, not as what it gives.
      {"span of 1e-300", [](auto& t) { t.span(1).setLength(1e-300); },
       "The length (Length) of span \"Span 1\" must be at least 0.03048 m; it is 3.048e-301 m."},
      {"concrete of no strength to speak of",
       [](auto& t) {
         // 1e-300 is positive and passes a test of the sign alone. The least strength accepted,
         // 0.1 ksi or 0.69 MPa, is what stops it.
         t.concrete().setFprimeC(1e-300);
         t.concrete().compute();
       },
       "The strength f'c (FprimeC) of material \"Concrete 28\" must be at least 0.69 MPa; it is "},
      {"user's unit weight for Ec of -1",
       [](auto& t) {
         // The flag makes the unit weight the user's own value. Both moduli are still derived by
         // the material here, so the weight takes part and its sign matters; once both moduli are
         // the user's, the same -1 passes in the next test.
         t.concrete().setWcByUser(true);
         t.concrete().setUnitWeightEc(-1.0);
         t.concrete().compute();
       },
       "The unit weight for Ec (UnitWeightEc) of material \"Concrete 28\" must be positive; it is "},
      {"user's unit weight for Ec of twice steel's",
       [](auto& t) {
         // 980 lb/ft3 is twice the 490 lb/ft3 of steel.
         t.concrete().setWcByUser(true);
         t.concrete().setUnitWeightEc(980.0);
         t.concrete().compute();
       },
       "The unit weight for Ec (UnitWeightEc) of material \"Concrete 28\" must be at most "},
      {"user's Eci of 1e308",
       [](auto& t) {
         // The flag has to be set for the user's modulus to stand, since compute() follows. The
         // bound of 1378951.46 MPa is 200000 ksi.
         t.concrete().setEciByUser(true);
         t.concrete().setEci(1e308);
         t.concrete().compute();
       },
       "The modulus at transfer Eci (Eci) of material \"Concrete 28\" must be at most 1378951.46 MPa; it is "
       "4.78803e+303 MPa."},
      {"user's Ec of 1e-300",
       [](auto& t) {
         // The least elastic modulus of concrete is 1 ksi, shown as 6.89 MPa.
         t.concrete().setEcfByUser(true);
         t.concrete().setElasticModulus(1e-300);
         t.concrete().compute();
       },
       "The elastic modulus (ElasticModulus) of material \"Concrete 28\" must be at least 6.89 MPa; it is "},
      {"user's modulus of rupture of -1",
       [](auto& t) {
         // A modulus of rupture given by the user is checked as its own field, apart from the
         // strength, which is still in order here.
         t.concrete().setFrByUser(true);
         t.concrete().setFr(-1.0);
         t.concrete().compute();
       },
       "The modulus of rupture (Fr) of material \"Concrete 28\" must be positive; it is -4.78803e-05 MPa."},
      {"user's shear modulus of 1e308",
       [](auto& t) {
         // The shear modulus shares the upper bound of 200000 ksi with the modulus at transfer.
         t.material().setShearModulusByUser(true);
         t.material().setShearModulus(1e308);
         t.material().compute();
       },
       "The shear modulus (ShearModulus) of material \"Concrete 28\" must be at most 1378951.46 MPa; it is "},
      {"strand modulus of 1e-300",
       [](auto& t) {
         // Steel has a higher floor than concrete: 1000 ksi, or 6894.76 MPa, against 1 ksi.
         t.strand().setElasticModulus(1e-300);
         t.strand().compute();
       },
       "The elastic modulus (ElasticModulus) of material \"Strand\" must be at least 6894.76 MPa; it is "},
      {"strand yielding at 1e-300",
       [](auto& t) {
         // The floor for the yield strength is 10 ksi, or 68.95 MPa.
         t.strand().setFpy(1e-300);
         t.strand().compute();
       },
       "The yield strength fpy (Fpy) of material \"Strand\" must be at least 68.95 MPa; it is "},
      {"strand yielding above its tensile strength",
       [](auto& t) {
         // Both strengths lie between 10 and 1000 ksi, so just their relation is wrong: a yield
         // strength of 280 ksi, 1930.53 MPa, above a tensile strength of 270 ksi, 1861.58 MPa.
         // Equal strengths are accepted.
         t.strand().setFpu(unitConverter.toInternalSymbol(270.0, "ksi"));
         t.strand().setFpy(unitConverter.toInternalSymbol(280.0, "ksi"));
         t.strand().compute();
       },
       "The yield strength fpy (Fpy) of material \"Strand\" must be at most its tensile strength fpu (Fpu) of "
       "1861.58 MPa; it is 1930.53 MPa."},
      {"jacking force of 1e308", [](auto& t) { t.cable().setPjack(1e308); },
       "The jacking force (Pjack) of prestress cable \"Tendon A\" must be at most "},
      {"column shorter than an inch",
       [](auto& t) {
         Column& column = *t.bridge_.columns[2];
         column.setDefineHeight("asLength");
         // The height is the top less the bottom elevation, here 1e-9 ft. It is positive, so the
         // lower bound of 0.1 ft, or 0.03048 m, must catch it; the case of no height at all
         // further down has a message of its own.
         column.setBotElevation(column.getTopElevation() - 1e-9);
       },
       "The height of column \"Column 3\" must be at least 0.03048 m; its top (TopElevation) is "},
      // The analysis settings, which the input summary prints.
      {"influence step of 1e308", [](auto& t) { t.settings().setInfluenceStep(1e308); },
       "The influence step (InfluenceStep) of the analysis settings must be between -304800.000 m and 304800.000 m; "
       "it is 3.048e+307 m."},
      {"influence step of 1e-300", [](auto& t) { t.settings().setInfluenceStep(1e-300); },
       "The influence step (InfluenceStep) of the analysis settings must be at least 0.0003048 m; it is "
       "3.048e-301 m."},
      {"truck step of -1e308", [](auto& t) { t.settings().setTruckStep(-1e308); },
       "The truck step (TruckStep) of the analysis settings must be between -304800.000 m and 304800.000 m; it is "
       "-3.048e+307 m."},
      {"f'ci tolerance of 1e308", [](auto& t) { t.settings().setPSDFci("tol", 1e308); },
       "The f'ci tolerance of the prestress design (PSDtolFci) of the analysis settings must be at most 689.48 MPa; "
       "it is 4.78803e+303 MPa."},
      {"even P-jack steps past the range of an int's sum",
       [](auto& t) { t.settings().setPSDIterations("even", 2147483647); },
       "The even P-jack steps of the prestress design (PSDevenSteps) of the analysis settings must be at most 1000; "
       "it is 2147483647."},
      {"cable discretization step of zero with a cable",
       [](auto& t) {
         // Called for its effect, not its result: it puts a cable into the bridge, so that there
         // is something to divide by the step.
         t.cable();
         t.settings().setCableDiscretizationStep(0.0);
       },
       "The cable discretization step (CableDiscretizationStep) of the analysis settings must be positive; it is "
       "0.000 m."},
      // Values that would analyse into an unstable structure or numbers past any meaning.
      {"hinge a hair from its span's start", [](auto& t) { t.useHinges(t.span(1), 1, 1e-6, 0.0); },
       "Hinge 1 of span \"Span 1\" lies too near an end of the span: its distance (DistanceInSpan) is "},
      {"property factor of 1e-300",
       [](auto& t) { t.span(1).getSectionShapes().front()->setFactor("Iy", 1e-300); },
       "The property factor FactorIy of section \"Girder\" must be at least 1e-06; it is 1e-300."},
      {"spring pushing the way it is moved", [](auto& t) { t.spring().setTerm("KF1F1", -1.0); },
       "The stiffness term (KF1F1) of stiffness \"Bearing pad\" must not be negative; it is "},
      {"alignment placed 1e308 ft east",
       [](auto& t) { t.model().getModelInput()->getAlignmentHorz()->setCoordinate('E', 1e308); },
       "The east-west coordinate (EWcoord) of the horizontal alignment must be between -304800000.000 m and "
       "304800000.000 m; it is "},
      {"grade of 1e308", [](auto& t) { t.model().getModelInput()->getAlignmentVert()->setRefSlope(1e308); },
       "The reference grade (RefSlope) of the vertical alignment must be between -1000 and 1000 percent; it is "
       "1e+308 as rise over run."},
      {"column top at 1e308 ft", [](auto& t) { t.bridge_.columns[0]->setTopElevation(1e308); },
       "The top elevation (TopElevation) of column \"Column 1\" must be between -304800.000 m and 304800.000 m; "
       "it is "},
      {"duct of 1e308 ft", [](auto& t) { t.generalData().setDuctDiameter(1e308); },
       "Duct diameter must be at most 3048"},
      {"maximum f'c of the design of 1e-300", [](auto& t) { t.settings().setPSDFpc("max", 1e-300); },
       "The maximum f'c of the prestress design (PSDmaxFpc) of the analysis settings must be at least "},
      {"column of no height",
       [](auto& t) {
         Column& column = *t.bridge_.columns[2];
         column.setDefineHeight("asLength");
         // Top and bottom coincide, so the height is exactly 0 and the message says "must be
         // positive" instead of naming the least height.
         column.setBotElevation(column.getTopElevation());
       },
       "The height of column \"Column 3\" must be positive; its top (TopElevation) is "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest runs SetUp() once per test, not per case, so it is called here to undo what the
    // case before has changed.
    SetUp();
    // An empty string means that no problem was found. The untouched bridge has to pass first, or
    // the message below might not come from the spoiled value; the assertion ends the whole test
    // if it does not.
    ASSERT_EQ(model().findValueProblem(), "");
    c.spoil(*this);
    const std::string problem = model().findValueProblem();
    // Compares the beginning only, since several expected messages end before the last digits and
    // the unit.
    EXPECT_THAT(problem, StartsWith(c.message));
    // The analysis's preparation refuses it with the same words, before computing anything.
    try {
      // Preparation reports by throwing, while findValueProblem() returns its text. The full texts
      // are compared, so the two cannot drift apart even where the table holds just the start of a
      // message.
      model().prepareForAnalysis();
      ADD_FAILURE() << "prepared";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), problem);
    }
    // No result points exist, which shows that the refusal came before preparation had made them.
    EXPECT_EQ(model().getNumBridgePoints(nullptr, 1), 0);
  }
}

// The counterpart of the table above: values at the bounds, and values out of range that nothing
// reads, must pass. The changes pile up on a single bridge, and findValueProblem() is asked after
// each group, so a later group runs with the earlier values still in place unless it sets them
// again. When an expectation fails, its message names the field that was refused.
TEST_F(ModelValueChecksTest, ValuesThatTakeNoPartInTheAnalysisPass) {
  // Hinges not in use keep whatever distance they were given; a material no member uses is not
  // looked at; distances on the span's bounds and hinges at equal distances are the dialog's own.
  useHinges(span(1), 0, -100.0, 1e9);
  auto unused = std::make_unique<ConcreteMaterial>();
  unused->setName("Spare");
  // The same strength of 0 is refused for "Concrete 28", which the bridge uses; nothing in the
  // bridge refers to this one.
  unused->setFci(0.0);
  unused->compute();
  model().getModelInput()->insertMaterial(std::move(unused), -1);
  // Plain numbers are feet here, so both hinges stand 20 ft into a span of 40 m, about 131 ft.
  // Equal distances are in order; a first hinge behind the second is not.
  useHinges(span(2), 2, 20.0, 20.0);
  span(3).setRigidDimension(0, 5.0);
  // The hinge stands exactly where the rigid zone of 5 ft ends, and the end belongs to the
  // flexible part.
  useHinges(span(3), 1, 5.0, 0.0);
  // Right angles themselves, and a skew angle a bearing stands in for.
  bridge_.columns[0]->setRotation(unitConverter.toInternalSymbol(90.0, "deg"));
  bridge_.bents[0]->setSkewAngle(unitConverter.toInternalSymbol(-90.0, "deg"));
  // With this type the angle is read as a bearing, so the limit of 90 degrees either way does not
  // apply and 400 passes.
  bridge_.bents[1]->setSkewType(Substructure::BEARING);
  bridge_.bents[1]->setSkewAngle(unitConverter.toInternalSymbol(400.0, "deg"));
  // A strength at transfer above the final one: a concrete no cable stresses keeps the default.
  concrete().setFprimeC(concrete().getFci() / 2.0);
  concrete().compute();
  // Losses the cable does not apply, and a jacking force of zero, which its design replaces.
  cable().setApplyUserLoss(false);
  cable().setUserLosses(-1.0);
  // With the design on, a jacking force of 0 is accepted. Without it the same 0 is refused as
  // "P-jack must be positive".
  cable().setDesignForPjack(true);
  cable().setPjack(0.0);
  // The bounds themselves: a dry climate, a cable without friction, crack angles at either end.
  generalData().setRelativeHumidity(0.0);
  cable().setFrictionCoef(0.0);
  cable().setWobble(0.0);
  // 90 degrees, the upper end of the crack inclination, belongs to the range, while 0 does not.
  generalData().setShearInclination(unitConverter.toInternalSymbol(90.0, "deg"));
  EXPECT_EQ(model().findValueProblem(), "");
  generalData().setRelativeHumidity(100.0);
  // Lying flat the cracks are refused, as the general data page refuses them; the least angle is not.
  generalData().setShearInclination(std::numeric_limits<double>::min());
  // The upper end of the ratio is closed, so exactly 0.5 passes.
  material().setPoissonsRatio(0.5);
  material().compute();
  EXPECT_EQ(model().findValueProblem(), "");
  // The upper bounds themselves, a tendon that shrinks when warmed, and the springs' rigid
  // values (and more) in a user's stiffness.
  concrete().setFprimeC(unitConverter.toInternalSymbol(100.0, "ksi"));
  // Strength at transfer and final strength are both set to exactly 100 ksi, which also shows that
  // the conversion does not push a value at the bound beyond it.
  concrete().setFci(unitConverter.toInternalSymbol(100.0, "ksi"));
  concrete().setTemperatureCoeff(-0.01);
  concrete().compute();
  strand().setFpu(unitConverter.toInternalSymbol(1000.0, "ksi"));
  // Equal to the tensile strength and to the fixed bound of 1000 ksi, so both limits of the yield
  // strength are met at once.
  strand().setFpy(unitConverter.toInternalSymbol(1000.0, "ksi"));
  strand().setUnitWeight(unitConverter.toInternalSymbol(2.0, "kip/ft3"));
  strand().compute();
  cable().setFrictionCoef(1.0);
  cable().setWobble(0.01);
  cable().setAllowTension(100.0);
  // Terms on the diagonal, such as KF1F1 and KM3M3, must not be negative, since a spring may not
  // push the way it is moved.
  spring().setTerm("KF1F1", 1e12);
  spring().setTerm("KM3M3", 1e14);
  // A coupling term may have either sign. Its bound is 1e30 internally, which the table's message
  // shows as 4.44822e+27 kN/rad, and the bound itself passes.
  spring().setTerm("KF1M2", -1e30);
  setBeginStation(-1e9);
  // The bridge begins at or after the alignments' reference stations.
  {
    ArchiStation reference;
    reference.setStation(-1e9, false);
    // The begin station was just moved to -1e9 ft. Both alignments have to start there too, or the
    // bridge would begin before their reference stations and the check would stop on that instead.
    model().getModelInput()->getAlignmentHorz()->setReferenceStation(reference);
    model().getModelInput()->getAlignmentVert()->setReferenceStation(reference);
  }
  EXPECT_EQ(model().findValueProblem(), "");
  // The lower bounds themselves: the shortest member, the weakest concrete and steel, the softest
  // concrete and tendon, a strand yielding at its tensile strength; a user's unit weight for Ec
  // that the moduli, both the user's, do not read.
  span(1).setLength(0.1);
  // 0.1 ksi, the bound that the table shows as 0.69 MPa.
  concrete().setFprimeC(unitConverter.toInternalSymbol(0.1, "ksi"));
  concrete().setFci(unitConverter.toInternalSymbol(0.1, "ksi"));
  // Both flags are needed for the negative unit weight below to go unread; if the material derived
  // either modulus, the weight would take part and be refused.
  concrete().setEcfByUser(true);
  concrete().setElasticModulus(unitConverter.toInternalSymbol(1.0, "ksi"));
  concrete().setEciByUser(true);
  // The upper bound, next to an elastic modulus at its lower one: the two moduli are checked apart
  // and not against each other.
  concrete().setEci(unitConverter.toInternalSymbol(200000.0, "ksi"));
  concrete().setWcByUser(true);
  concrete().setUnitWeightEc(-1.0);
  concrete().compute();
  strand().setFpu(unitConverter.toInternalSymbol(10.0, "ksi"));
  // At the floor of 10 ksi and equal to the tensile strength, which is allowed.
  strand().setFpy(unitConverter.toInternalSymbol(10.0, "ksi"));
  strand().setElasticModulus(unitConverter.toInternalSymbol(1000.0, "ksi"));
  strand().compute();
  // Settings within their bounds; a truck step of zero, which the exchange formats write.
  settings().setTruckStep(0.0);
  // The largest influence step is the longest span allowed, and this value itself still passes.
  settings().setInfluenceStep(kMaxSpanLength);
  // 1000 steps is the bound that the table tells for 2147483647.
  settings().setPSDIterations("even", 1000);
  // The tolerance shares the bound of 100 ksi, or 689.48 MPa, with the concrete strength.
  settings().setPSDFci("tol", unitConverter.toInternalSymbol(100.0, "ksi"));
  EXPECT_EQ(model().findValueProblem(), "");
}

// Checks how a refused value is written. The user's own format is kept while it shows the value,
// as 0.004 m does in three decimals; 0.0004 m would read 0.000 m and is given in significant
// digits, at most six. Very large values change over in the same way, so 1e10 m becomes 1e+10 m
// and not a row of zeros.
TEST_F(ModelValueChecksTest, AValueTheDisplayWouldHideIsShownInSignificantDigits) {
  // The user's units are SI here: lengths in m with three decimals, stresses in MPa with two.
  constexpr double m = 1.0 / 0.3048;
  // The values are internal, in feet, radians and pounds per square foot, and the texts are in the
  // user's units. For example, 576000 lb/ft2 is 4000 psi, or 27.58 MPa. A length of 1e308 ft is
  // 3.048e+310 mm, more than a double can hold, so the text cannot come from a plain
  // multiplication. 5e-324 is stored as the smallest subnormal, about 4.94066e-324, and times
  // 304.8 that gives the 1.50591e-321 mm expected below. Minus zero has to lose its sign.
  const struct {
    double value;
    UnitKey quantity;
    const char* text;
  } cases[] = {
      {0.0, unit_key::kMajorLength, "0.000 m"},
      {-0.0, unit_key::kMajorLength, "0.000 m"},
      {30.0 * m, unit_key::kMajorLength, "30.000 m"},
      {0.004 * m, unit_key::kMajorLength, "0.004 m"},
      {0.0004 * m, unit_key::kMajorLength, "0.0004 m"},
      {1e10 * m, unit_key::kMajorLength, "1e+10 m"},
      {1e308, unit_key::kMajorLength, "3.048e+307 m"},
      // In millimetres and degrees it would pass the range: still in the user's unit, the
      // exponent carried apart.
      {1e308, unit_key::kMinorLength, "3.048e+310 mm"},
      {-1e308, unit_key::kAngle, "-5.72958e+309 \xC2\xB0"},
      {1e308, unit_key::kPerLength, "3.28084e+308 /m"},
      {-1.7976931348623157e308, unit_key::kMinorLength, "-5.47937e+310 mm"},
      // Pounds per square foot reach MPa through pascals, past the range on the way only.
      {1e308, unit_key::kStress, "4.78803e+303 MPa"},
      // One pound per square foot, which two decimals of MPa would show as "-0.00 MPa".
      {-1.0, unit_key::kStress, "-4.78803e-05 MPa"},
      {576000.0, unit_key::kStress, "27.58 MPa"},
      {std::numeric_limits<double>::infinity(), unit_key::kStress, "not a finite number"},
      {std::numeric_limits<double>::quiet_NaN(), unit_key::kMajorLength, "not a finite number"},
      // A subnormal length, which the metre on the way would turn to 0: its digits carried.
      {5e-324, unit_key::kMinorLength, "1.50591e-321 mm"},
      {-5e-324, unit_key::kMajorLength, "-1.50591e-324 m"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // The whole text is compared here, unit included, unlike the messages of the first test.
    EXPECT_EQ(refusalValueText(c.value, c.quantity), c.text);
  }
  // A feet-inch display rounds to an inch: what it would hide is given in feet.
  unitConverter.maskUnit(unit_key::kMajorLength, "ft-in");
  EXPECT_EQ(refusalValueText(1e-4, unit_key::kMajorLength), "0.0001 ft");
  EXPECT_EQ(refusalValueText(1e308, unit_key::kMajorLength), "1e+308 ft");
  // Ten feet fit the feet-inch form exactly, so that form is kept; the two values above would lose
  // their size in it or run to hundreds of digits.
  EXPECT_EQ(refusalValueText(10.0, unit_key::kMajorLength), "10'-0\"");
  // The converter is shared beyond this test, so the user's unit is put back. The expectations
  // above do not end the test when they fail, so this line is reached in that case too.
  unitConverter.unmaskUnit(unit_key::kMajorLength);
}

}  // namespace
