#include <gtest/gtest.h>

#include <string>

#include "core/PersistenceException.h"
#include "support/MemoryStorage.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/UnitsCfg.h"

namespace {

// What an owner such as an alignment does: embeds its station and bearing under its own keys.
struct Owner : PersistentObject {
  void persist(Persistence& persistence) override {
    persistence.transferObject("Begin", station);
    persistence.transferObject("Direction", bearing);
  }
  ArchiStation station;
  ArchiBearing bearing;
};

std::string save(Owner& owner) {
  return test_support::saveObject(owner, "Owner");
}

void load(const std::string& document, Owner& owner) {
  test_support::loadObject(document, owner, "Owner");
}

class StationBearingPersistTest : public ::testing::Test {
 protected:
  void SetUp() override { setUserUnitsCfg(&cfg_); }
  void TearDown() override { resetUserUnitsCfg(); }
  UnitsCfg cfg_{UnitsCfg::kPresetUS};
};

TEST_F(StationBearingPersistTest, ValidValuesComeBackUnderTheirKeys) {
  Owner owner;
  owner.station.setText("12 + 34.5");
  owner.bearing.setBearing("s 30 15 30.5 w");
  const std::string document = save(owner);

  const std::size_t value = document.find("StationValue");
  const std::size_t plus = document.find("PlusSign");
  const std::size_t stationError = document.find("ErrorString");
  const std::size_t text = document.find("<Bearing");
  const std::size_t azimuth = document.find("Azimuth");
  const std::size_t bearingError = document.find("ErrorString", azimuth);
  ASSERT_NE(bearingError, std::string::npos) << document;
  EXPECT_TRUE(value < plus && plus < stationError && stationError < text && text < azimuth) << document;

  Owner loaded;
  load(document, loaded);
  EXPECT_EQ(loaded.station.getStationValue(), 1234.5);
  EXPECT_TRUE(loaded.station.getPlusSign());
  EXPECT_TRUE(loaded.station.isValid());
  EXPECT_EQ(loaded.station.getText(true), "12 + 34.5 ft");
  EXPECT_EQ(loaded.bearing.getBearing(), "S 30 15 30.5 W");
  EXPECT_NEAR(loaded.bearing.getAzimuth(), owner.bearing.getAzimuth(), 1e-11);  // 15 digits kept
  EXPECT_TRUE(loaded.bearing.isValid());
}

TEST_F(StationBearingPersistTest, InvalidValuesStayInvalidAfterReloading) {
  Owner owner;
  owner.station.setText("12 - 30");
  owner.bearing.setBearing("N 45 60 E");
  Owner loaded;
  load(save(owner), loaded);
  EXPECT_EQ(loaded.station.getErrorString(), owner.station.getErrorString());
  EXPECT_EQ(loaded.station.getStationValue(), 0.0);
  EXPECT_EQ(loaded.bearing.getBearing(), "N 45 60 E");
  EXPECT_EQ(loaded.bearing.getErrorString(), "Invalid bearing.  Valid minutes range from 0 to 59");
  EXPECT_EQ(loaded.bearing.getAzimuth(), 0.0);
}

TEST_F(StationBearingPersistTest, ANonFiniteStationInADocumentIsRefused) {
  // A document's reals are finite: "inf" or "nan" for a station never reaches the station.
  for (const char* stored : {"inf", "-inf", "nan"}) {
    SCOPED_TRACE(stored);
    Owner owner;
    owner.station.setText("12 + 34.5");
    std::string document = save(owner);
    const std::size_t value = document.find("> 1234.5 </StationValue>");
    ASSERT_NE(value, std::string::npos) << document;
    document.replace(value, 8, std::string("> ") + stored);
    Owner loaded;
    try {
      load(document, loaded);
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_NE(std::string(e.what()).find("the value of StationValue is not a finite number"), std::string::npos)
          << e.what();
    }
  }
}

}  // namespace
