/*
 * Tests the general data records of a bridge: their defaults in both unit systems, the codes and
 * flags derived from their texts, and their storage. The defaults depend on the current unit
 * system, so a test selects the system before it builds a record. Texts are kept as given and
 * interpreted when a code or flag is asked for, with an unknown text falling back to a default
 * answer. The storage tests write a record, look at the order and number of keys in the text, and
 * load it into a fresh object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/GeneralData.h"
#include "model/GeneralDataMisc.h"
#include "model/GeneralID.h"
#include "support/ModelEnvironment.h"

namespace {

// Internal units: the foot and the radian.
constexpr double kInch = 1.0 / 12.0;
// One inch is 25.4 mm, so a millimetre is 1 / 12 / 25.4, about 0.00328 ft.
constexpr double kMillimetre = kInch / 25.4;
// Half of pi, in radians.
constexpr double kRightAngle = 1.57079632679489661923;

// The two records write their keys straight into the model input's element.
class GeneralHolder : public PersistentObject {
 public:
  // Loading and saving both run through this method, and the order of the two calls fixes the
  // order of the keys: those of the misc record follow those of the data record.
  void persist(Persistence& persistence) override {
    data.persist(persistence);
    misc.persist(persistence);
  }
  std::string getClassName() const override { return "Holder"; }

  GeneralData data;
  GeneralDataMisc misc;
};

class GeneralDataTest : public ModelTest {};

TEST_F(GeneralDataTest, DefaultsFollowTheUnitSystem) {
  const struct {
    int system;
    SpecKind spec;
    // The expected lengths in feet. The systems use round numbers of their own and not conversions
    // of each other: the duct is 100 mm, about 0.3281 ft, in one and 4 in, about 0.3333 ft, in the
    // other. The tolerance of 1e-12 tells them apart easily.
    double duct, spacing, aggregate;
  } cases[] = {
      {ModelEnvironment::kSI, SpecKind::LrfdSI, 100.0 * kMillimetre, 600.0 * kMillimetre, 25.0 * kMillimetre},
      {ModelEnvironment::kUS, SpecKind::LrfdUS, 4.0 * kInch, 24.0 * kInch, 1.0 * kInch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    // Has to come before the record is built, since the constructor picks its defaults by the
    // system in force.
    use(c.system, c.spec);
    GeneralData data;
    EXPECT_NEAR(data.getDuctDiameter(), c.duct, 1e-12);
    EXPECT_NEAR(data.getMaxLongSpacing(), c.spacing, 1e-12);
    EXPECT_NEAR(data.getMinAggregate(), c.aggregate, 1e-12);
    EXPECT_NEAR(data.getShearInclination(), kRightAngle, 1e-12);
    EXPECT_EQ(data.getRelativeHumidity(), 70.0);
    EXPECT_EQ(data.getStructureType(), "Box Girder");
    EXPECT_EQ(data.getSeismicZone(), "Seismic Zone 4");
    EXPECT_EQ(data.getCorrosion(), "Moderate");
    EXPECT_EQ(data.getTimeDepLevel(), "Average");
    EXPECT_EQ(data.getBonding(), "Bonded");
    EXPECT_EQ(data.getDuctGrouting(), "Grouted");
    EXPECT_EQ(data.getPSsteelType(), "Strand");
    EXPECT_EQ(data.getPSbridgeType(), "Prestress");
    EXPECT_EQ(data.getConcrDensType(), "Normal");
    GeneralDataMisc misc;
    EXPECT_EQ(misc.getSpecSkewAngle(), 0.0);
    EXPECT_EQ(misc.getSpecSkew(), 0);
    EXPECT_EQ(misc.getSpecStraight(), 0);
  }
}

TEST_F(GeneralDataTest, ShearInclinationJustAboveRightAngleIsRightAngle) {
  const struct {
    // An angle 1e-10 above the right angle is pulled back to it, while one 1e-6 above is stored as
    // given. Larger angles such as 2.0 are kept too, so the setter does not limit the range.
    double given, stored;
  } cases[] = {{kRightAngle + 1.0e-10, kRightAngle},
               {kRightAngle + 1.0e-6, kRightAngle + 1.0e-6},
               {1.5, 1.5},
               {2.0, 2.0},
               {kRightAngle, kRightAngle}};
  GeneralData data;
  // The record's own right angle may differ from the constant in its last digits, so this value
  // serves for the exact comparisons below.
  const double right = data.getShearInclination();
  EXPECT_NEAR(right, kRightAngle, 1e-15);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    data.setShearInclination(c.given);
    if (c.stored == kRightAngle)
      EXPECT_EQ(data.getShearInclination(), right);
    else
      EXPECT_EQ(data.getShearInclination(), c.stored);
  }
}

TEST_F(GeneralDataTest, CodesFromTheTexts) {
  GeneralData data;
  const struct {
    const char* text;
    // "T Girder" shares code 0 with "Box Girder", and a text in the wrong case or an empty one
    // falls back to 0 as well. Code 0 therefore does not prove that the text was a known one.
    int code;
  } structures[] = {{"Box Girder", 0},  {"T Girder", 0},   {"I Girder", 2},   {"Rect Beam", 3},
                    {"Solid Slab", 4},  {"Single T", 5},   {"Double T", 6},   {"Hollow Core", 7},
                    {"Voided Slab", 8}, {"Box girder", 0}, {"solid slab", 0}, {"", 0}};
  for (const auto& c : structures) {
    SCOPED_TRACE(c.text);
    data.setStructureType(c.text);
    EXPECT_EQ(data.getStructureTypeCode(), c.code);
  }
  const struct {
    const char* text;
    int code;
  } bridges[] = {{"Prestress", 0}, {"PartialPS", 1}, {"Segmental", 2}, {"segmental", 0}};
  for (const auto& c : bridges) {
    SCOPED_TRACE(c.text);
    data.setPSbridgeType(c.text);
    EXPECT_EQ(data.getPSbridgeTypeCode(), c.code);
  }
  const struct {
    const char* text;
    int code;
    // True for both lightweight kinds, codes 1 and 2, and false for the fallback code 0.
    bool lightweight;
  } densities[] = {{"Normal", 0, false},
                   {"Sand-Lightweight", 1, true},
                   {"Lightweight", 2, true},
                   {"lightweight", 0, false}};
  for (const auto& c : densities) {
    SCOPED_TRACE(c.text);
    data.setConcrDensType(c.text);
    EXPECT_EQ(data.getConcrDensCode(), c.code);
    EXPECT_EQ(data.isLightweight(), c.lightweight);
  }

  const struct {
    const char* zone;
    bool high;
  } zones[] = {{"Seismic Zone 1", false},
               {"Seismic Zone 2", false},
               {"Seismic Zone 3", true},
               {"Seismic Zone 4", true}};
  for (const auto& c : zones) {
    SCOPED_TRACE(c.zone);
    data.setSeismicZone(c.zone);
    EXPECT_EQ(data.isHighSeismicZone(), c.high);
  }
  // Only the exact other text turns each answer round.
  data.setCorrosion("Severe");
  EXPECT_FALSE(data.isModerateCorrosion());
  data.setCorrosion("severe");
  EXPECT_TRUE(data.isModerateCorrosion());
  data.setTimeDepLevel("Upper");
  EXPECT_FALSE(data.isAverageTimeDep());
  data.setTimeDepLevel("Refined");
  EXPECT_TRUE(data.isAverageTimeDep());
  // The capital B matters: "Unbonded" below is taken as bonded. Here an unknown text answers
  // false, whereas the corrosion and time-dependence questions above answer true for one.
  data.setBonding("UnBonded");
  EXPECT_TRUE(data.isUnbonded());
  data.setBonding("Unbonded");
  EXPECT_FALSE(data.isUnbonded());
  data.setDuctGrouting("UnGrouted");
  EXPECT_TRUE(data.isUngrouted());
  data.setDuctGrouting("Grouted");
  EXPECT_FALSE(data.isUngrouted());
  data.setPSsteelType("Bar");
  EXPECT_TRUE(data.isBarSteel());
  data.setPSsteelType("Strand");
  EXPECT_FALSE(data.isBarSteel());
}

TEST_F(GeneralDataTest, RecordsRoundTripInBothUnitSystems) {
  for (int system : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(system);
    use(system, system == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    GeneralHolder holder;
    // The defaults make the trip first, then the changed values below.
    expectStableRoundTrip(holder);

    holder.data.setStructureType("T Girder");
    holder.data.setSeismicZone("Seismic Zone 2");
    holder.data.setRelativeHumidity(55.5);
    // 0.0875 has no exact binary form, so the exact comparison after loading requires that enough
    // digits are written.
    holder.data.setDuctDiameter(0.0875);
    holder.data.setPSbridgeType("Segmental");
    holder.data.setShearInclination(0.625);
    holder.data.setConcrDensType("Sand-Lightweight");
    holder.misc.setSpecSkewAngle(12.5);
    holder.misc.setSpecSkew(1);
    holder.misc.setSpecStraight(1);
    const std::string document = expectStableRoundTrip(holder);
    GeneralHolder loaded;
    persist_test::loadObject(document, loaded);
    EXPECT_EQ(loaded.data.getStructureType(), "T Girder");
    EXPECT_EQ(loaded.data.getRelativeHumidity(), 55.5);
    EXPECT_EQ(loaded.data.getDuctDiameter(), 0.0875);
    EXPECT_EQ(loaded.data.getShearInclination(), 0.625);
    EXPECT_EQ(loaded.data.getConcrDensCode(), 1);
    EXPECT_EQ(loaded.misc.getSpecSkewAngle(), 12.5);
    EXPECT_EQ(loaded.misc.getSpecSkew(), 1);
    EXPECT_EQ(loaded.misc.getSpecStraight(), 1);
    // Keys in the stored order.
    const char* keys[] = {"StructureType", "SeismicZone",   "Corrosion",        "RelativeHumidity",
                          "TimeDepLevel",  "Bonding",       "DuctGrouting",     "DuctDiameter",
                          "PSsteelType",   "PSbridgeType",  "ShearInclination", "MaxLongSpacing",
                          "MinAggregate",  "ConcrDensType", "SpecSkewAngle",    "SpecSkew",
                          "SpecStraight"};
    std::size_t at = 0;
    for (const char* key : keys) {
      // The search resumes at the previous key, so a key stored too early is not found and the
      // test fails. The blank after the key keeps "SpecSkew" from matching "SpecSkewAngle".
      const std::size_t found = document.find(std::string("<") + key + " ", at);
      ASSERT_NE(found, std::string::npos) << key;
      at = found;
    }
  }
}

TEST_F(GeneralDataTest, IdentityRecordStoresNoNameOfItsOwn) {
  for (int system : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(system);
    use(system, system == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    GeneralID id;
    EXPECT_EQ(id.getClassName(), "GeneralInformation");
    // Sets the name held by the object itself, not the one in the identity; it must not reach the
    // document.
    id.setName("ignored");
    BridgeIdentity identity;
    identity.Name = "Cedar Creek <North> & \"Overhead\"";
    identity.Description = "Three-span box girder";
    identity.Number = "57-1024";
    id.setIdentity(identity);
    BridgeLocation location;
    location.District = "04";
    location.County = "ALA";
    location.Route = "680";
    location.PostMile = "12.34";
    id.setLocation(location);
    id.setUserName("R. Engineer");
    // XML reading turns a raw carriage return and line feed into a single line feed, so the pair
    // comes back intact only if it is written in another form.
    id.setUserRemarks("Line one\r\nLine two");

    const std::string document = expectStableRoundTrip(id);
    EXPECT_EQ(document.find("<Name Type='S'> \"ignored\""), std::string::npos);
    // The identity's own Name is the only Name.
    const std::size_t first = document.find("<Name ");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(document.find("<Name ", first + 1), std::string::npos);
    // The name must come after the opening of the identity element.
    EXPECT_LT(document.find("<BridgeIdentity "), first);

    GeneralID loaded;
    persist_test::loadObject(document, loaded);
    EXPECT_EQ(loaded.getIdentity().Name, identity.Name);
    EXPECT_EQ(loaded.getIdentity().Number, "57-1024");
    EXPECT_EQ(loaded.getLocation().PostMile, "12.34");
    EXPECT_EQ(loaded.getLocation().County, "ALA");
    EXPECT_EQ(loaded.getUserName(), "R. Engineer");
    EXPECT_EQ(loaded.getUserRemarks(), "Line one\r\nLine two");
    // The loaded record has no name of its own, because "ignored" was never stored.
    EXPECT_EQ(loaded.getName(), "");

    // The caller owns the clone. It is made from the loaded record, so this also shows that loaded
    // values are copied.
    std::unique_ptr<GeneralID> clone(loaded.clone());
    EXPECT_EQ(clone->getIdentity().Description, "Three-span box girder");
  }
}

}  // namespace
