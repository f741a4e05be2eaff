// The material editors: the common values with the live shear modulus, the
// concrete formulas of each design code while the engineer types, and the
// steel, prestress and arbitrary editors. Reference values are worked out here
// from the codes' formulas, never taken from the program.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "ScriptSteps.h"
#include "dialogs/DlgMaterialEditors.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;

constexpr double kGravity = 9.80665;  // m/s²

// Adds the two settings a material dialog depends on, the unit system and the design code. A test
// sets them before it shows a material, because bare numbers, shown units and the concrete
// formulas follow them.
class MaterialDialogsTest : public DialogsTest {
 protected:
  // The user's system number (0 for SI, 1 for US) and the unit configuration are set together, so
  // that the two describe the same system.
  void useUnits(bool si) {
    manager().setUserUnitSystem(si ? 0 : 1);
    manager().setUnitsCfg(si ? *app->getSIUnits() : *app->getUSUnits());
  }
  // The pending mark is worked out from the type the specification still has, so it has to come
  // before applyChange. resetChange then ends the change, so that the next case starts without one
  // pending.
  void useCode(int type, int units) {
    Specification& specification = *manager().getSpecification();
    specification.markChangePending(type != specification.getSpecType());
    specification.applyChange(type, units);
    specification.resetChange();
  }
  // A shown value in a unit of the test's choosing.
  static double in(const std::string& text, UnitKey key, const std::string& unit) {
    // Parsing gives the value in internal units; dividing by the internal size of one `unit`
    // brings it to that unit, so "1500 ksi" asked for in ksi gives 1500. The error is read
    // straight after the parse it belongs to.
    const double value = unitConverter.parseValue(text, key);
    EXPECT_FALSE(unitConverter.hasError()) << text;
    return value / unitConverter.toInternalSymbol(1.0, unit);
  }
};

// The cast is unchecked, so the id has to be that of a button the dialog has.
bool checked(Dialog& dialog, int id) {
  return static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
}

// f'c typed with every box clear: wc, Ec and Fr of the document's code.
TEST_F(MaterialDialogsTest, ConcreteFollowsTheCodesFormulas) {
  // An `ec` of 0 marks a case that checks only the density and the warning; `ec` and `fr` are
  // otherwise in `stressUnit`.
  struct Case {
    const char* name;
    bool si;
    int type, units;
    std::string fc;
    double wc;
    const char* wcUnit;
    std::string warning;
    double ec;
    double fr;
    const char* stressUnit;
  };
  // The SI formula takes kg/m³ and MPa and gives MPa: 0.043 · 2320^1.5 · √35 is about 28,427 MPa.
  const double ecSi35 = 0.043 * std::pow(2320.0, 1.5) * std::sqrt(35.0);
  // The density is constant at low strengths and then grows with f'c: 50 MPa gives 2240 + 115 =
  // 2355 kg/m³. At 120 MPa the same line would give 2516, so the cap of 2481.5 applies and the
  // warning appears. The LFD formulas work in pounds, hence 145, 4000 and the division by 1000 to
  // reach ksi: Ec is about 3644 ksi there, against 3986.5 ksi under LRFD-US.
  const std::vector<Case> cases = {
      {"LRFD-SI 35", true, Specification::kLRFD, Specification::kSI, "35 MPa", 2320.0, "kg/m3", "", ecSi35,
       0.97 * std::sqrt(35.0), "MPa"},
      {"LRFD-SI 50", true, Specification::kLRFD, Specification::kSI, "50 MPa", 2240.0 + 2.3 * 50.0, "kg/m3",
       "", 0, 0, "MPa"},
      {"LRFD-SI 120", true, Specification::kLRFD, Specification::kSI, "120 MPa", 2481.5, "kg/m3",
       "Warning!  Concrete density out of range - Wc is capped", 0, 0, "MPa"},
      {"LRFD-US 4", false, Specification::kLRFD, Specification::kUS, "4 ksi", 0.145, "kip/ft3", "",
       120000.0 * 0.145 * 0.145 * std::pow(4.0, 0.33), 0.24 * std::sqrt(4.0), "ksi"},
      {"LFD 4", false, Specification::kLFD, Specification::kUS, "4 ksi", 0.145, "kip/ft3", "",
       33.0 * std::pow(145.0, 1.5) * std::sqrt(4000.0) / 1000.0, 7.5 * std::sqrt(4000.0) / 1000.0, "ksi"},
  };
  // A new dialog and a new material for each case keep ticked boxes and typed texts from reaching
  // the next one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useUnits(c.si);
    useCode(c.type, c.units);
    DlgMaterialConcrete dialog;
    ConcreteMaterial concrete;
    concrete.setName("Deck");
    dialog.showMaterial(concrete);
    // The script is queued here and runs inside DoModal below, so the locals it captures by
    // reference are still alive then.
    scriptModal(DlgMaterialConcrete::kTemplateId, [&](Dialog& d) {
      d.typeText(DlgMaterialConcrete::kFcId, c.fc);
      EXPECT_NEAR(in(d.controlText(DlgMaterialConcrete::kWcId), unit_key::kHeaviness, c.wcUnit), c.wc,
                  1e-3 * c.wc);
      EXPECT_EQ(d.controlText(DlgMaterialConcrete::kWarningId), c.warning);
      // The tolerance on Fr needs a floor. For 4 ksi, Fr is 0.48 ksi and 2e-3 of it is under
      // 0.001, while two shown decimals can be off by 0.005; the floor of 0.006 covers that.
      if (c.ec > 0) {
        EXPECT_NEAR(in(d.controlText(BaseDlgMaterial::kModulusId), unit_key::kStress, c.stressUnit), c.ec,
                    1e-3 * c.ec);
        // Within the shown decimals: ksi has two.
        EXPECT_NEAR(in(d.controlText(DlgMaterialConcrete::kFrId), unit_key::kStress, c.stressUnit), c.fr,
                    std::max(2e-3 * c.fr, 0.006));
        // G follows the new Ec: E / (2 (1 + 0.2)).
        EXPECT_NEAR(in(d.controlText(BaseDlgMaterial::kShearId), unit_key::kStress, c.stressUnit), c.ec / 2.4,
                    2e-3 * c.ec / 2.4);
      }
      // The values were checked as they were typed, so the dialog is left by Cancel and nothing is
      // stored.
      d.clickButton(IDCANCEL);
    });
    dialog.DoModal();
  }
}

// One dialog goes through a chain of edits, and each step relies on the field texts and boxes the
// steps before it left. Moving a step changes what the later comparisons mean.
TEST_F(MaterialDialogsTest, EachConcreteFieldRecomputesOnlyWhatDependsOnIt) {
  useUnits(false);
  DlgMaterialConcrete dialog;
  ConcreteMaterial concrete;
  concrete.setName("Deck");
  dialog.showMaterial(concrete);
  scriptModal(DlgMaterialConcrete::kTemplateId, [&](Dialog& d) {
    const int fc = DlgMaterialConcrete::kFcId, wc = DlgMaterialConcrete::kWcId,
              eci = DlgMaterialConcrete::kEciId;
    const int fr = DlgMaterialConcrete::kFrId, ec = BaseDlgMaterial::kModulusId;
    // With its box clear, Ec is worked out from f'c and cannot be typed.
    EXPECT_FALSE(d.GetDlgItem(ec)->isEnabled());
    d.typeText(DlgMaterialConcrete::kFciId, "3 ksi");
    const std::string wcBefore = d.controlText(wc), ecBefore = d.controlText(ec),
                      frBefore = d.controlText(fr);
    const std::string eciAt3 = d.controlText(eci);
    EXPECT_EQ(d.controlText(wc), wcBefore);
    EXPECT_EQ(d.controlText(ec), ecBefore);
    // A second fci shows the dependence: Eci has to differ from its text at 3 ksi, while Fr keeps
    // the text read before this edit.
    d.typeText(DlgMaterialConcrete::kFciId, "3.5 ksi");
    EXPECT_NE(d.controlText(eci), eciAt3);
    EXPECT_EQ(d.controlText(fr), frBefore) << "fci moves only Eci";
    // High enough for the density to reach its cap in US units, 0.155 kip/ft3, which brings up the
    // warning.
    d.typeText(fc, "16 ksi");
    EXPECT_NE(d.controlText(DlgMaterialConcrete::kWarningId), "");
    EXPECT_NE(d.controlText(fr), frBefore);
    // A value the formulas cannot take empties what depends on it.
    d.typeText(fc, "16 k");
    // "16 k" is a force, not a stress, so no Ec can be worked out. G depends on Ec and is emptied
    // with it, so no stale number stays on show.
    EXPECT_EQ(d.controlText(ec), "");
    EXPECT_EQ(d.controlText(BaseDlgMaterial::kShearId), "");
    // A readable f'c is put back first, so that the warning is there again for the tick of the
    // next line to remove.
    d.typeText(fc, "16 ksi");
    d.clickButton(DlgMaterialConcrete::kUserEcId);
    EXPECT_EQ(d.controlText(DlgMaterialConcrete::kWarningId), "") << "a given Ec has no warning";
    EXPECT_TRUE(d.GetDlgItem(ec)->isEnabled());
    // wc typed by the user, then given back to the code: wc, Ec and Eci follow
    // f'c again.
    d.clickButton(DlgMaterialConcrete::kUserEcId);
    // Ec is back with the code at this point, so the density is the one value the user gives.
    d.clickButton(DlgMaterialConcrete::kUserWcId);
    EXPECT_TRUE(d.GetDlgItem(wc)->isEnabled());
    // Well below the code's density, so that Eci clearly differs from what it becomes once the box
    // is cleared.
    d.typeText(wc, "0.120 kip/ft3");
    const std::string eciLight = d.controlText(eci);
    d.clickButton(DlgMaterialConcrete::kUserWcId);
    // Clearing the box drops the typed 0.120 and works the density out again from f'c, still 16
    // ksi, which gives the cap.
    EXPECT_NEAR(in(d.controlText(wc), unit_key::kHeaviness, "kip/ft3"), 0.155, 1e-6);
    // fci has stayed at 3.5 ksi, so this change of Eci can come only from the density.
    EXPECT_NE(d.controlText(eci), eciLight);
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
}

// The rule G = E / (2 (1 + ν)) is first checked on the texts alone, then through the arbitrary
// editor with the box for a given G cleared, ticked and cleared again.
TEST_F(MaterialDialogsTest, ShearModulusFollowsEveryKeystrokeUnlessGiven) {
  useUnits(false);
  struct Case {
    std::string modulus, poisson;
    double shear;  // ksi; 0 where G cannot be computed and the field is emptied
  };
  // A ratio of 1 still gives a G here, 3986.5 / 4 = 996.6 ksi, although OK refuses it. "0.25abc"
  // goes the other way: it gives no G while typing, yet OK accepts it. A length given as the
  // modulus or an empty modulus gives none.
  const std::vector<Case> cases = {
      {"3986.5 ksi", "0.2", 3986.5 / (2.0 * 1.2)},
      {"3986.5 ksi", "0.25abc", 0},
      {"3986.5 ksi", "1", 3986.5 / 4.0},
      {"3986.5 ksi", "0", 0},
      {"3986.5 ksi", "1.5", 0},
      {"30 ft", "0.2", 0},
      {"", "0.2", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modulus + " " + c.poisson);
    // Takes the two field texts and returns the text for G, with no dialog needed; an empty text
    // means that G cannot be worked out.
    const std::string shear = MaterialEditor::liveShearModulus(c.modulus, c.poisson);
    if (c.shear == 0) {
      EXPECT_EQ(shear, "");
    } else {
      EXPECT_NEAR(in(shear, unit_key::kStress, "ksi"), c.shear, 0.006);
    }
  }
  DlgMaterialArbitrary dialog;
  BaseMaterial material;
  material.setName("Other");
  material.setElasticModulus(unitConverter.toInternalSymbol(1000.0, "ksi"));
  dialog.showMaterial(material);
  scriptModal(DlgMaterialArbitrary::kTemplateId, [&](Dialog& d) {
    // G is closed to typing until its box is ticked.
    EXPECT_FALSE(d.GetDlgItem(BaseDlgMaterial::kShearId)->isEnabled());
    d.typeText(BaseDlgMaterial::kModulusId, "3986.5 ksi");
    d.typeText(BaseDlgMaterial::kPoissonId, "0.2");
    // 3986.5 / (2 · 1.2) = 1661.04.
    EXPECT_NEAR(in(d.controlText(BaseDlgMaterial::kShearId), unit_key::kStress, "ksi"), 1661.04, 0.006);
    d.clickButton(BaseDlgMaterial::kUserShearId);
    d.typeText(BaseDlgMaterial::kShearId, "1500 ksi");
    d.typeText(BaseDlgMaterial::kPoissonId, "0.3");
    // Compared as text, since a given G has to stay exactly as typed, not merely keep its value.
    EXPECT_EQ(d.controlText(BaseDlgMaterial::kShearId), "1500 ksi") << "a given G stays";
    // Clearing the box works G out from the fields as they stand now. The ratio of 0.3 typed while
    // G was given therefore counts, and G becomes 3986.5 / 2.6 = 1533.27 ksi.
    d.clickButton(BaseDlgMaterial::kUserShearId);
    EXPECT_NEAR(in(d.controlText(BaseDlgMaterial::kShearId), unit_key::kStress, "ksi"), 3986.5 / 2.6, 0.006);
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
}

// The exchange's checks in order, on the arbitrary editor's common values.
TEST_F(MaterialDialogsTest, CommonValuesAreRefusedInOrderAtOk) {
  useUnits(false);
  // Parsed as a stress on purpose, to get the converter's own message for a length. The text is
  // copied at once, before another parse can replace it.
  unitConverter.parseValue("30 ft", unit_key::kStress);
  const std::string lengthAsModulus = unitConverter.getError();
  ASSERT_FALSE(lengthAsModulus.empty());
  struct Case {
    int id;
    std::string text, message;
  };
  // Each case spoils one field of an otherwise acceptable material. "other 2" passes beside "Other
  // 2", so names are compared with their case. 5e-324 is the smallest positive double and is still
  // refused: being above zero is not enough for the ratio.
  const std::vector<Case> cases = {
      {BaseDlgMaterial::kNameId, "  ", "Material must have a name"},
      {BaseDlgMaterial::kNameId, "Other 2", "This name has already been used"},
      {BaseDlgMaterial::kNameId, "other 2", "OK"},
      {BaseDlgMaterial::kHeavinessId, "0", "Density or Unit Weight must be positive"},
      {BaseDlgMaterial::kModulusId, "30 ft", lengthAsModulus},
      {BaseDlgMaterial::kModulusId, "0 ksi", "Elastic modulus must be positive"},
      {BaseDlgMaterial::kPoissonId, "0.25abc", "OK"},
      {BaseDlgMaterial::kPoissonId, "0.5", "OK"},
      // Past a half a material swells under pressure: the analysis never took it.
      {BaseDlgMaterial::kPoissonId, "1", "Poisson's ratio must be between 0+ and 0.5"},
      {BaseDlgMaterial::kPoissonId, "0", "Poisson's ratio must be between 0+ and 0.5"},
      {BaseDlgMaterial::kPoissonId, "5e-324", "Poisson's ratio must be between 0+ and 0.5"},
      {BaseDlgMaterial::kPoissonId, "1.5", "Poisson's ratio must be between 0+ and 0.5"},
      {BaseDlgMaterial::kCoefficientId, "-0.1", "Temperature Coefficient must be >= 0 "},
      {BaseDlgMaterial::kCoefficientId, "0", "OK"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DlgMaterialArbitrary dialog;
    BaseMaterial material;
    material.setName("Other 1");
    material.setElasticModulus(unitConverter.toInternalSymbol(1000.0, "ksi"));
    // Index 0 is the edited material's own place in the list, so the unchanged "Other 1" does not
    // count as a duplicate in the cases that leave the name alone.
    dialog.setNameList({"Other 1", "Other 2"}, 0);
    dialog.showMaterial(material);
    scriptModal(DlgMaterialArbitrary::kTemplateId, [&](Dialog& d) {
      // G given, so that a ratio G cannot follow is judged by its own check.
      if (c.id == BaseDlgMaterial::kPoissonId) d.clickButton(BaseDlgMaterial::kUserShearId);
      // For the ratio cases the box has to be ticked before this typing; otherwise a ratio that
      // gives no G would leave the G field empty as well.
      d.typeText(c.id, c.text);
      confirmOrCancel(d, box);
    });
    // The box is shared by all the cases, and the first text is the one compared, so the texts of
    // the case before have to go.
    box.texts.clear();
    dialog.DoModal();
    // "OK" stands for no message at all. With several messages the first one counts, which is what
    // fixes the order of the checks.
    EXPECT_EQ(box.texts.empty() ? "OK" : box.texts.front(), c.message);
  }
}

TEST_F(MaterialDialogsTest, CoefficientIsShownAndReadPerDegreeOfTheUnitSystem) {
  // The order matters: the loop ends with SI, and the dialog after it relies on that for its
  // "Density" label and its bare coefficient.
  for (bool si : {false, true}) {
    SCOPED_TRACE(si ? "SI" : "US");
    useUnits(si);
    const std::string symbol = unitConverter.getUserUnitSymbol(unit_key::kTemperature);
    // The stored coefficient is per US degree. An SI degree is 1.8 times as large, so 0.00000600
    // is shown as 0.00001080.
    EXPECT_EQ(MaterialEditor::coefficientText(6.0e-6), (si ? "0.00001080 /" : "0.00000600 /") + symbol);
  }
  DlgMaterialArbitrary dialog;
  BaseMaterial material;
  material.setName("Other");
  material.setElasticModulus(1000.0);
  dialog.showMaterial(material);
  scriptModal(DlgMaterialArbitrary::kTemplateId, [](Dialog& d) {
    EXPECT_EQ(d.controlText(BaseDlgMaterial::kHeavinessLabelId), "Density");
    // Typed without a unit, it is read per SI degree: 0.0000108 / 1.8 = 6.0e-6, the value expected
    // in the material below.
    d.typeText(BaseDlgMaterial::kCoefficientId, "0.00001080");
    d.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  dialog.storeMaterial(material);
  EXPECT_NEAR(material.getTemperatureCoeff(), 6.0e-6, 1e-15);
}

// A bare number is the unit system's own kind: a unit weight in US, a density
// in SI.
TEST_F(MaterialDialogsTest, HeavinessIsADensityOrAUnitWeightByItsText) {
  struct Case {
    bool si;
    std::string text;
    double density;  // kg/m³
  };
  useUnits(false);
  // Parsed while US units are in force, before the loop changes them, because a bare number takes
  // its meaning from the current system.
  const double usUnitWeight = unitConverter.parseValue("150", unit_key::kUnitWeight);
  const std::vector<Case> cases = {
      {false, "2400 kg/m3", 2400.0},
      {true, "2400", 2400.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    useUnits(c.si);
    // The editor is used without its dialog; writing to boundTexts takes the place of typing into
    // the field.
    SteelMaterialEditor editor;
    SteelMaterial steel;
    steel.setName("Bars");
    editor.showMaterial(steel);
    editor.boundTexts[MaterialEditor::kHeaviness] = c.text;
    editor.storeMaterial(steel);
    // The density has to come out the same whether its unit was written or left to the system; the
    // unit weight is checked after it, as that density times g.
    EXPECT_NEAR(steel.getDensity() / unitConverter.toInternalSymbol(1.0, "kg/m3"), c.density,
                1e-6 * c.density);
    // N/m³ from kg/m³ and g.
    EXPECT_NEAR(steel.getUnitWeight() / unitConverter.toInternalSymbol(1.0, "kN/m3"),
                c.density * kGravity / 1000.0, 1e-6 * c.density * kGravity / 1000.0);
  }
  // The last case left SI in force, where a bare 150 would be a density.
  useUnits(false);
  SteelMaterialEditor editor;
  SteelMaterial steel;
  steel.setName("Bars");
  editor.showMaterial(steel);
  editor.boundTexts[MaterialEditor::kHeaviness] = "150";
  editor.storeMaterial(steel);
  EXPECT_NEAR(steel.getUnitWeight(), usUnitWeight, 1e-9 * usUnitWeight);
}

// Common values are stored rounded to what their field shows, strengths with every digit typed.
// Both are given six decimals here so that the difference can be seen.
TEST_F(MaterialDialogsTest, CommonValuesKeepTheShownPrecisionStrengthsAsTyped) {
  useUnits(false);
  SteelMaterialEditor editor;
  SteelMaterial steel;
  steel.setName("Bars");
  editor.showMaterial(steel);
  // Showing a material is not an edit by itself, even though its values have been turned into
  // rounded texts.
  EXPECT_FALSE(editor.isModified());
  editor.boundTexts[MaterialEditor::kModulus] = "29000.123456 ksi";
  editor.boundFy = "60.123456 ksi";
  EXPECT_TRUE(editor.isModified());
  editor.storeMaterial(steel);
  EXPECT_DOUBLE_EQ(steel.getFy(), unitConverter.parseValue("60.123456 ksi", unit_key::kStress));
  const double modulus = steel.getElasticModulus();
  // The stored modulus differs from the typed one, and the next check shows why: rounding it once
  // more to the shown digits changes nothing, so it was rounded already.
  EXPECT_NE(modulus, unitConverter.parseValue("29000.123456 ksi", unit_key::kStress));
  EXPECT_EQ(modulus, MaterialEditor::roundShown(modulus, unit_key::kStress));
  // Retyping the ratio in another form is a change.
  SteelMaterialEditor again;
  again.showMaterial(steel);
  // Fixed first because the next step needs a different text of equal value: "0.30" is the same
  // number as "0.3000", and isModified still reports a change.
  ASSERT_EQ(again.boundTexts[MaterialEditor::kPoisson], "0.3000");
  again.boundTexts[MaterialEditor::kPoisson] = "0.30";
  EXPECT_TRUE(again.isModified());
}

TEST_F(MaterialDialogsTest, PrestressYieldMayEqualButNotExceedUltimate) {
  useUnits(false);
  struct Case {
    std::string fpu, fpy, message;
  };
  // Equal strengths pass and 271 over 270 does not. With 0 and 300 two rules are broken at once,
  // and the message expected is the one on Fpu, so that check comes before the comparison.
  const std::vector<Case> cases = {
      {"270 ksi", "270 ksi", "OK"},
      {"270 ksi", "271 ksi", "Yield strength (Fpy) must be less than Ultimate Strength (fpu)"},
      {"0 ksi", "300 ksi", "Ultimate strength (Fpu) must be positive"},
      {"270 ksi", "0 ksi", "Yield strength (Fpy) must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fpu + " " + c.fpy);
    DlgMaterialPrestress dialog;
    PrestressMaterial strand;
    strand.setName("Strand");
    dialog.showMaterial(strand);
    scriptModal(DlgMaterialPrestress::kTemplateId, [&](Dialog& d) {
      d.typeText(DlgMaterialPrestress::kFpuId, c.fpu);
      d.typeText(DlgMaterialPrestress::kFpyId, c.fpy);
      confirmOrCancel(d, box);
    });
    box.texts.clear();
    dialog.DoModal();
    EXPECT_EQ(box.texts.empty() ? "OK" : box.texts.front(), c.message);
  }
}

// Relaxation type 3 shows as the low-relaxation button, and storing from the dialog writes 0. The
// type therefore survives only because an unchanged material is not stored.
TEST_F(MaterialDialogsTest, WireKindStaysUnlessSomethingChanges) {
  useUnits(false);
  PrestressMaterial wires;
  wires.setName("Wires");
  wires.setRelaxType(3);
  wires.compute();
  for (bool change : {false, true}) {
    SCOPED_TRACE(change ? "changed" : "unchanged");
    DlgMaterialPrestress dialog;
    dialog.showMaterial(wires);
    scriptModal(DlgMaterialPrestress::kTemplateId, [&](Dialog& d) {
      EXPECT_TRUE(checked(d, DlgMaterialPrestress::kLowLaxId));
      // Only the name is edited, yet that is enough for the material to be stored and its type to
      // become 0.
      if (change) d.typeText(BaseDlgMaterial::kNameId, "Wires B");
      d.clickButton(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Both rounds end with OK, so the result of DoModal does not tell whether anything changed;
    // isModified does.
    EXPECT_EQ(dialog.isModified(), change);
    // Stored into a copy, so that `wires` keeps type 3 for the second round.
    PrestressMaterial stored(wires);
    // The list stores an edited material only when it changed.
    if (dialog.isModified()) dialog.storeMaterial(stored);
    EXPECT_EQ(stored.getRelaxType(), change ? 0 : 3);
    if (!change) saveScreenshot(dialog, "material_prestress");
  }
}

TEST_F(MaterialDialogsTest, ConcreteEditorPicture) {
  useUnits(true);
  useCode(Specification::kLRFD, Specification::kSI);
  DlgMaterialConcrete dialog;
  ConcreteMaterial concrete;
  concrete.setName("Deck Concrete");
  dialog.showMaterial(concrete);
  EXPECT_FALSE(dialog.isModified());
  scriptModal(DlgMaterialConcrete::kTemplateId, [](Dialog& d) {
    EXPECT_EQ(d.controlText(DlgMaterialConcrete::kWcLabelId), "Density (for Ec, Eci)");
    d.typeText(DlgMaterialConcrete::kFcId, "120 MPa");
    d.clickButton(IDOK);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(dialog.isModified());
  // A fresh material, so the strength and density checked below can only have come from the
  // dialog.
  ConcreteMaterial stored;
  dialog.storeMaterial(stored);
  EXPECT_NEAR(stored.getFprimeC() / unitConverter.toInternalSymbol(1.0, "MPa"), 120.0, 1e-6);
  // The capped density is what gets stored, not the 2240 + 2.3 · 120 = 2516 that the uncapped line
  // would give.
  EXPECT_NEAR(stored.getDensityEc() / unitConverter.toInternalSymbol(1.0, "kg/m3"), 2481.5, 0.05);
  saveScreenshot(dialog, "material_concrete");
}

}  // namespace

namespace {

// Opened on a concrete, the dialog shows the shear modulus the document holds (and the report
// prints), also when G is worked out again with E and Poisson's ratio untouched (the user's G
// ticked and cleared by clicks): not one from E as its field rounds it. Here E = 4291.185 ksi gives
// G = 1787.99 ksi, E as shown (4291.19 ksi) 1788.00 ksi.
TEST_F(MaterialDialogsTest, GWorkedOutAgainFromUntouchedFieldsIsTheDocumentsG) {
  useUnits(false);
  ConcreteMaterial concrete;
  concrete.setName("Concrete");
  concrete.setFprimeC(unitConverter.toInternalSymbol(5.0, "ksi"));
  // Marks E as given, so that compute() keeps 4291.185 ksi instead of working E out from f'c.
  concrete.setEcfByUser(true);
  concrete.setElasticModulus(unitConverter.toInternalSymbol(4291.185, "ksi"));
  concrete.setPoissonsRatio(0.2);
  concrete.compute();
  const std::string held = unitConverter.formatValue(concrete.getShearModulus(), unit_key::kStress, true, -1);
  // Makes sure the example still tells the two apart: 4291.185 / 2.4 = 1787.994 shows as 1787.99,
  // while 4291.19 / 2.4 = 1787.996 shows as 1788.00.
  ASSERT_NEAR(in(held, unit_key::kStress, "ksi"), 1787.99, 1e-9);
  DlgMaterialConcrete dialog;
  dialog.showMaterial(concrete);
  std::vector<std::string> shown;
  scriptModal(DlgMaterialConcrete::kTemplateId, [&](Dialog& d) {
    // The box is clicked here through input events on its widget, so the dialog is shown first.
    d.show();
    shown.push_back(d.controlText(BaseDlgMaterial::kShearId));
    QWidget* userG = d.GetDlgItem(BaseDlgMaterial::kUserShearId);
    ASSERT_NE(userG, nullptr);
    input_events::clickOn(*userG);
    // If the clicks did not switch the box, G would never be worked out again and the comparison
    // would pass for nothing; both states are therefore required.
    ASSERT_TRUE(checked(d, BaseDlgMaterial::kUserShearId));
    input_events::clickOn(*userG);
    ASSERT_FALSE(checked(d, BaseDlgMaterial::kUserShearId));
    shown.push_back(d.controlText(BaseDlgMaterial::kShearId));
    // A modulus typed anew is read as typed.
    d.typeText(BaseDlgMaterial::kModulusId, "4291.2 ksi");
    // 4291.2 / 2.4 = 1788.00, so an edited field does count by its text.
    shown.push_back(d.controlText(BaseDlgMaterial::kShearId));
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
  // An ASSERT inside the script leaves only the script. This check stops the test before it reads
  // entries that were never added.
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], held);
  EXPECT_EQ(shown[1], held);
  EXPECT_NEAR(in(shown[2], unit_key::kStress, "ksi"), 1788.00, 1e-9);
}

// f'c typed with every box clear: the G the dialog shows as the keys go in is the G the stored
// material has (and the list and the report print), worked out from E itself, not from E as its
// field rounds it (4291.19 ksi shown for 4291.185 gives 1788.00 where the material has 1787.99).
TEST_F(MaterialDialogsTest, GShownWhileTypingFcIsTheStoredMaterialsG) {
  useUnits(false);
  // Counts the strengths for which G worked out from the shown E differs from the live G. Without
  // at least one, the test would pass even if the dialog used the rounded E.
  int roundedWouldDiffer = 0;
  for (const char* fc :
       {"4 ksi", "4.5 ksi", "5 ksi", "5.5 ksi", "6 ksi", "6.5 ksi", "7 ksi", "8 ksi", "9.3 ksi"}) {
    SCOPED_TRACE(fc);
    ConcreteMaterial concrete;
    concrete.setName("Concrete");
    concrete.setPoissonsRatio(0.2);
    concrete.compute();
    DlgMaterialConcrete dialog;
    dialog.showMaterial(concrete);
    std::string liveG, liveE;
    scriptModal(DlgMaterialConcrete::kTemplateId, [&](Dialog& d) {
      d.show();
      d.typeText(DlgMaterialConcrete::kFcId, fc);
      liveE = d.controlText(BaseDlgMaterial::kModulusId);
      // Read before OK, so that this is the G shown during typing and not one worked out on
      // closing.
      liveG = d.controlText(BaseDlgMaterial::kShearId);
      input_events::clickOn(*d.GetDlgItem(IDOK));
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ConcreteMaterial stored;
    stored.setPoissonsRatio(0.2);
    dialog.storeMaterial(stored);
    // Works out the stored material's G from its stored values, to be compared with the live one
    // as formatted text.
    stored.compute();
    EXPECT_EQ(liveG, unitConverter.formatValue(stored.getShearModulus(), unit_key::kStress, true, -1))
        << liveE;
    // "0.2000" is the ratio 0.2 with the four decimals its field shows, so this call sees just
    // what a reader of the two fields would.
    if (MaterialEditor::liveShearModulus(liveE, "0.2000") != liveG) ++roundedWouldDiffer;
  }
  // The cases hold at least one where E's rounded text gives another G.
  EXPECT_GT(roundedWouldDiffer, 0);
}

}  // namespace
