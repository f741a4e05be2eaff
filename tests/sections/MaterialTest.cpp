/*
 * Exercises base, concrete, steel and prestress materials: their defaults, the compute step, the
 * by-user flags, copying and persistence. The cases run in the fixture's model environment, where
 * use() picks the unit system and design code. A material takes its defaults from what is in force
 * when it is constructed, so use() comes before the object. Setting a property such as a strength
 * marks the material as not computed, and guarded getters then raise an error until compute()
 * runs. Results are held in feet, pounds force and seconds, so the checks divide by the unit
 * constants before comparing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "core/MessagePump.h"
#include "core/PersistenceException.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/ModelDefaults.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "support/ModelEnvironment.h"
#include "support/SectionTestSupport.h"
#include "units/UnitConverter.h"

namespace material_test {

using namespace section_test;

// Internal units are feet, pounds force and seconds.
constexpr double kPoundForce = 4.4482216152605;  // N
// The mass unit that goes with feet, pounds force and seconds: one pound force accelerates it at 1
// ft/s2. 4.4482 N over 0.3048 m gives about 14.594 kg.
constexpr double kSlug = kPoundForce / kFoot;    // kg
// One MPa in lbf/ft2: 1e6 N/m2 times 0.0929 m2/ft2, over 4.4482 N/lbf, is about 20,885.
const double kMPa = 1.0e6 * kFoot * kFoot / kPoundForce;
constexpr double kKsi = 144000.0;
// One kg/m3 in slug/ft3, about 0.00194, so 2400 kg/m3 is held as about 4.657.
const double kKgPerM3 = kFoot * kFoot * kFoot / kSlug;
constexpr double kKipPerFt3 = 1000.0;  // lbf/ft3
constexpr double kGravity = 32.17404855643044;

class MaterialTest : public ModelTest {};

TEST_F(MaterialTest, ConcreteDefaultsUnderLrfdSI) {
  ConcreteMaterial concrete;
  EXPECT_TRUE(concrete.isComputed());
  EXPECT_NEAR(concrete.getFprimeC() / kMPa, 28.0, 1e-9);
  // 24.5 is 0.875 of the default 28 MPa.
  EXPECT_NEAR(concrete.getFci() / kMPa, 24.5, 1e-9);
  EXPECT_NEAR(concrete.getDensity() / kKgPerM3, 2400.0, 1e-7);
  // Density is a mass in slug/ft3 and unit weight a force in lbf/ft3, so gravity in ft/s2 links
  // the two.
  EXPECT_NEAR(concrete.getUnitWeight(), concrete.getDensity() * kGravity, 1e-12);
  // The modulus has a density of its own, below the material's 2400. Taking 2400 instead would
  // raise Ec from 25,426 to about 26,752 MPa.
  EXPECT_NEAR(concrete.getDensityEc() / kKgPerM3, 2320.0, 1e-7);
  // 0.043 wc^1.5 sqrt(f'c): 25,426 MPa at 28, 23,784 at 24.5.
  EXPECT_NEAR(concrete.getElasticModulus() / kMPa, 25426.0, 25426.0 * 1e-4);
  EXPECT_NEAR(concrete.getElasticModulus() / kMPa, 0.043 * std::pow(2320.0, 1.5) * std::sqrt(28.0), 1e-6);
  EXPECT_NEAR(concrete.getEci() / kMPa, 23784.0, 23784.0 * 1e-4);
  // G = E / (2 (1 + nu)), and a Poisson's ratio of 0.2 makes the divisor 2.4.
  EXPECT_NEAR(concrete.getShearModulus(), concrete.getElasticModulus() / 2.4, 1e-9);
  EXPECT_NEAR(concrete.getFr() / kMPa, 0.97 * std::sqrt(28.0), 1e-9);
  EXPECT_EQ(concrete.getPoissonsRatio(), 0.2);
  EXPECT_EQ(concrete.getTemperatureCoeff(), 6.0e-6);
  EXPECT_FALSE(concrete.getWcByUser() || concrete.getEcfByUser() || concrete.getEciByUser() ||
               concrete.getFrByUser() || concrete.getShearModulusByUser());
}

TEST_F(MaterialTest, ConcreteModulusFollowsEachCode) {
  const struct {
    int units;
    SpecKind spec;
    double ecKsi;
  } cases[] = {
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 120000.0 * 0.145 * 0.145 * std::pow(4.0, 0.33)},  // 3,986.5
      {ModelEnvironment::kUS, SpecKind::Lfd,
       33.0 * std::pow(145.0, 1.5) * std::sqrt(4000.0) / 1000.0},  // 3,644
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(specKindName(c.spec));
    use(c.units, c.spec);
    ConcreteMaterial concrete;
    EXPECT_NEAR(concrete.getFprimeC() / kKsi, 4.0, 1e-12);
    EXPECT_NEAR(concrete.getUnitWeight() / kKipPerFt3, 0.15, 1e-12);
    // The modulus takes 0.145, not the 0.15 of the material itself; with 0.15 the LRFD formula
    // would give about 4,266 ksi instead of 3,986.5.
    EXPECT_NEAR(concrete.getUnitWeightEc() / kKipPerFt3, 0.145, 1e-12);
    EXPECT_NEAR(concrete.getElasticModulus() / kKsi, c.ecKsi, 1e-6 * c.ecKsi);
  }
  // No material takes part here: these two checks tie the formulas used in the table to figures in
  // ksi, so a slip in a formula shows up by itself.
  EXPECT_NEAR(120000.0 * 0.145 * 0.145 * std::pow(4.0, 0.33), 3986.5, 0.1);
  EXPECT_NEAR(33.0 * std::pow(145.0, 1.5) * std::sqrt(4000.0) / 1000.0, 3644.0, 1.0);
}

TEST_F(MaterialTest, ConcreteComputeHonoursUserFlags) {
  ConcreteMaterial concrete;
  concrete.setFprimeC(50.0 * kMPa);
  concrete.compute();
  // With its flag clear the modulus density follows the strength: 2320 at 28 MPa has become 2355
  // at 50.
  EXPECT_NEAR(concrete.getDensityEc() / kKgPerM3, 2355.0, 1e-7);
  EXPECT_NEAR(concrete.getElasticModulus() / kMPa, 34749.0, 34749.0 * 1e-4);
  const double fciBefore = concrete.getFci();
  EXPECT_NEAR(fciBefore / kMPa, 24.5, 1e-9);  // 0.875 f'c applies at construction only

  // The user's unit weight stays.
  concrete.setWcByUser(true);
  concrete.setDensityEc(2000.0 * kKgPerM3);
  concrete.setFprimeC(60.0 * kMPa);
  concrete.compute();
  EXPECT_NEAR(concrete.getDensityEc() / kKgPerM3, 2000.0, 1e-7);
  // Ec still follows the new strength, but from the user's density: about 29,791 MPa for 2000
  // kg/m3 and 60 MPa.
  EXPECT_NEAR(concrete.getElasticModulus() / kMPa, 0.043 * std::pow(2000.0, 1.5) * std::sqrt(60.0), 1e-6);

  // Both moduli the user's: compute changes neither, nor the density for them.
  concrete.setWcByUser(false);
  concrete.setEcfByUser(true);
  concrete.setEciByUser(true);
  concrete.setElasticModulus(1.0e8);
  concrete.setEci(2.0e7);
  concrete.compute();
  EXPECT_EQ(concrete.getElasticModulus(), 1.0e8);
  EXPECT_EQ(concrete.getEci(), 2.0e7);
  // The density flag is clear by now, so the 2000 left from the previous step shows that the
  // strength rule was not applied.
  EXPECT_NEAR(concrete.getDensityEc() / kKgPerM3, 2000.0, 1e-7);
  // The shear modulus has a separate flag, still clear, so it is derived from the user's Ec.
  EXPECT_NEAR(concrete.getShearModulus(), 1.0e8 / 2.4, 1e-6);
}

TEST_F(MaterialTest, GuardedGettersNameTheDeclaringClass) {
  std::unique_ptr<BaseMaterial> materials[] = {
      std::make_unique<BaseMaterial>(), std::make_unique<ConcreteMaterial>(),
      std::make_unique<SteelMaterial>(), std::make_unique<PrestressMaterial>()};
  for (auto& material : materials) {
    SCOPED_TRACE(material->getClassName());
    material->setPoissonsRatio(0.25);
    // The setter cleared the computed state. The elastic modulus is guarded in the base class, so
    // the message says "Base" for the derived materials too.
    EXPECT_EQ(errorOf([&] { material->getElasticModulus(); }),
              "Programmer Error:\r\nBase material data is not computed");
    EXPECT_FALSE(material->getShearModulusByUser());  // flags answer at any time
    material->compute();
    EXPECT_EQ(material->getPoissonsRatio(), 0.25);
  }
  ConcreteMaterial concrete;
  // Setting one property blocks the reading of the others: the rupture modulus is set here and the
  // strength getter raises the error, this time under the derived class's own name.
  concrete.setFr(1.0);
  EXPECT_EQ(errorOf([&] { concrete.getFprimeC(); }),
            "Programmer Error:\r\nConcrete material data is not computed");
  SteelMaterial steel;
  steel.setFy(1.0);
  EXPECT_EQ(errorOf([&] { steel.getFy(); }), "Programmer Error:\r\nSteel material data is not computed");
  PrestressMaterial strand;
  strand.setFpu(1.0);
  EXPECT_EQ(errorOf([&] { strand.getFpy(); }),
            "Programmer Error:\r\nPrestress material data is not computed");
}

// The defaults are read once per text: switching the unit system between reads still gives each
// system's own text, read as a fresh read reads it.
TEST_F(MaterialTest, DefaultValuesFollowTheUnitSystemAcrossRepeatedReads) {
  const struct {
    const char* si;
    const char* us;
  } texts[] = {{"200000.0 MPa", "29000.0 ksi"}, {"75.0 mm", "3.0 in"}, {"7850.0 kg/m3", "0.49 kip/ft3"}};
  for (int round = 0; round < 2; ++round) {
    // The order covers a switch in each direction, and US ending one round and starting the next
    // covers a repeat without a switch.
    for (int units : {ModelEnvironment::kUS, ModelEnvironment::kSI, ModelEnvironment::kUS}) {
      use(units, units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
      for (const auto& text : texts) {
        const std::string chosen = units == ModelEnvironment::kSI ? text.si : text.us;
        SCOPED_TRACE(chosen);
        const double fresh = unitConverter.parseValue(chosen);
        ASSERT_FALSE(unitConverter.hasError());
        // Compared exactly, because a repeated read has to give the very number that parsing the
        // text gives.
        EXPECT_EQ(defaultValue(text.si, text.us), fresh);
      }
    }
  }
  // The loop ended under US, so the second text is the one in force.
  EXPECT_NEAR(defaultValue("200000.0 MPa", "29000.0 ksi") / kKsi, 29000.0, 1e-9);
  // A default read again leaves the converter without an error, as a first read does.
  unitConverter.parseValueSymbol("many", "ft");
  ASSERT_TRUE(unitConverter.hasError());
  // This text was already read in the loop, so the error has to be cleared on the repeat path as
  // well.
  defaultValue("75.0 mm", "3.0 in");
  EXPECT_FALSE(unitConverter.hasError());
}

TEST_F(MaterialTest, SteelAndStrandDefaults) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  PrestressMaterial strand;
  EXPECT_NEAR(strand.getFpu() / kKsi, 270.0, 1e-9);
  // 243 is 0.9 of 270.
  EXPECT_NEAR(strand.getFpy() / kKsi, 243.0, 1e-9);
  EXPECT_NEAR(strand.getElasticModulus() / kKsi, 28500.0, 1e-9);
  EXPECT_NEAR(strand.getUnitWeight() / kKipPerFt3, 0.49, 1e-12);
  EXPECT_EQ(strand.getPoissonsRatio(), 0.3);
  EXPECT_EQ(strand.getRelaxType(), PrestressMaterial::LOWLAX);
  strand.setFpu(250.0 * kKsi);
  strand.compute();
  // The yield strength does not follow a changed fpu: 0.9 of 250 would be 225.
  EXPECT_NEAR(strand.getFpy() / kKsi, 243.0, 1e-9);

  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  SteelMaterial steel;
  EXPECT_NEAR(steel.getFy() / kMPa, 420.0, 1e-9);
  EXPECT_NEAR(steel.getElasticModulus() / kMPa, 200000.0, 1e-6);
  EXPECT_NEAR(steel.getDensity() / kKgPerM3, 7850.0, 1e-6);
  // Poisson's ratio is 0.3 for steel, so the divisor is 2 (1 + 0.3) = 2.6.
  EXPECT_NEAR(steel.getShearModulus(), steel.getElasticModulus() / 2.6, 1e-6);
  BaseMaterial arbitrary;
  EXPECT_NEAR(arbitrary.getElasticModulus() / kMPa, 10000.0, 1e-7);
  EXPECT_NEAR(arbitrary.getDensity() / kKgPerM3, 100.0, 1e-9);
}

TEST_F(MaterialTest, UserShearModulusSurvivesComputeAndReload) {
  SteelMaterial steel;
  steel.setShearModulusByUser(true);
  steel.setShearModulus(12345.0);
  steel.compute();
  EXPECT_EQ(steel.getShearModulus(), 12345.0);
  SteelMaterial loaded;
  persist_test::loadObject(persist_test::saveObject(steel), loaded);
  // Loading leaves the object computed without a call to compute(), and the flag must have been
  // restored by then or 12345 would give way to E / 2.6.
  EXPECT_TRUE(loaded.isComputed());
  EXPECT_EQ(loaded.getShearModulus(), 12345.0);
}

TEST_F(MaterialTest, LoadingRecomputesDerivedValues) {
  // A stored shear modulus that is not E / 2.4 and is not the user's is recomputed.
  BaseMaterial arbitrary;
  arbitrary.setShearModulus(1.0);
  std::string document = persist_test::saveObject(arbitrary);
  BaseMaterial loaded;
  persist_test::loadObject(document, loaded);
  EXPECT_NEAR(loaded.getShearModulus(), loaded.getElasticModulus() / 2.4, 1e-9);
}

TEST_F(MaterialTest, OldDocumentsTakeTheModulusDensityFromTheMaterial) {
  ConcreteMaterial concrete;  // density 2400, DensityEc 2320, flags clear
  const std::string document = persist_test::saveObject(concrete);

  // The version comes from the environment and not from the document, so the same text can be
  // loaded first as an old file and then as a current one. The rule changes between 1.2.1 and
  // 1.2.2.
  environment().setFileVersion("1.2.1");
  ConcreteMaterial old;
  persist_test::loadObject(document, old);
  EXPECT_TRUE(old.getWcByUser());
  EXPECT_NEAR(old.getDensityEc() / kKgPerM3, 2400.0, 1e-7);
  // The modulus follows the density taken over: 0.043 x 2400^1.5 x sqrt(28) is about 26,752 MPa,
  // against 25,426 for 2320.
  EXPECT_NEAR(old.getElasticModulus() / kMPa, 26752.0, 26752.0 * 1e-4);

  environment().setFileVersion("1.2.2");
  ConcreteMaterial current;
  persist_test::loadObject(document, current);
  EXPECT_FALSE(current.getWcByUser());
  EXPECT_NEAR(current.getDensityEc() / kKgPerM3, 2320.0, 1e-7);
  environment().setFileVersion("");
}

TEST_F(MaterialTest, UnknownRelaxTypeFailsTheLoad) {
  PrestressMaterial strand;
  std::string document = persist_test::saveObject(strand);
  const auto at = document.find("LOWLAX");
  // Stops here if the name is not found, since replace() at npos would throw std::out_of_range and
  // hide the cause.
  ASSERT_NE(at, std::string::npos);
  document.replace(at, 6, "LOWRELAX");
  PrestressMaterial loaded;
  try {
    persist_test::loadObject(document, loaded);
    // Reached only when the load accepts the unknown name; an exception of another type passes the
    // handler below and fails the test as well.
    FAIL() << "loaded";
  } catch (const PersistenceException& error) {
    EXPECT_NE(std::string(error.what()).find("Enum mapping failure"), std::string::npos) << error.what();
  }
}

TEST_F(MaterialTest, CopiesCarryValuesAndFlag) {
  ConcreteMaterial concrete;
  concrete.setFprimeC(40.0 * kMPa);
  concrete.setName("Deck");
  std::unique_ptr<ConcreteMaterial> copy(concrete.clone());
  // The strength was set without a compute() afterwards, and the clone carries that state along
  // with the values.
  EXPECT_FALSE(copy->isComputed());
  copy->compute();
  EXPECT_EQ(copy->getName(), "Deck");
  ConcreteMaterial assigned;
  assigned = *copy;
  // Assignment takes over the computed state too, so the getters below answer without another
  // compute().
  EXPECT_TRUE(assigned.isComputed());
  EXPECT_EQ(assigned.getFprimeC(), 40.0 * kMPa);
  EXPECT_EQ(assigned.getElasticModulus(), copy->getElasticModulus());
}

TEST_F(MaterialTest, EveryMaterialRoundTripsInBothSystems) {
  for (int units : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(units);
    use(units, units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    BaseMaterial arbitrary;
    arbitrary.setName("Any");
    expectStableRoundTrip(arbitrary);
    ConcreteMaterial concrete;
    // A flag that differs from its default shows that the flags are written and not merely assumed
    // on load.
    concrete.setEciByUser(true);
    concrete.compute();
    const std::string text = expectStableRoundTrip(concrete);
    EXPECT_NE(text.find("EciByUser"), std::string::npos);
    SteelMaterial steel;
    expectStableRoundTrip(steel);
    PrestressMaterial strand;
    // WIRES is not the default, LOWLAX, so its presence in the text shows that the chosen type was
    // saved.
    strand.setRelaxType(PrestressMaterial::WIRES);
    strand.compute();
    EXPECT_NE(expectStableRoundTrip(strand).find("WIRES"), std::string::npos);
  }
}

}  // namespace material_test
