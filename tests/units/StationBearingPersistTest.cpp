#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "core/Persistence.h"
#include "core/PersistentStorage.h"
#include "core/XMLPersistentDataFormatter.h"
#include "core/XMLPersistentDataParser.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/UnitsCfg.h"

namespace {

// The document kept in a string, written in the program's XML form.
class StringStorage : public PersistentStorage {
 public:
  StringStorage() : PersistentStorage(&parser_, &formatter_) {}
  void openRead(const std::string&) override {
    in_.str(document);
    in_.clear();
  }
  void openWrite(const std::string&) override {
    out_.str("");
    out_.clear();
  }
  void close() override {
    if (!out_.str().empty()) document = out_.str();
  }
  std::istream& getInputStream() override { return in_; }
  std::ostream& getOutputStream() override { return out_; }

  std::string document;

 private:
  XMLPersistentDataParser parser_;
  XMLPersistentDataFormatter formatter_;
  std::istringstream in_;
  std::ostringstream out_;
};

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
  StringStorage storage;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForSave("memory");
  persistence.transferObject("Owner", owner);
  persistence.close();
  return storage.document;
}

void load(const std::string& document, Owner& owner) {
  StringStorage storage;
  storage.document = document;
  Persistence persistence("Orvale", &storage, nullptr);
  persistence.openForLoad("memory");
  persistence.transferObject("Owner", owner);
  persistence.close();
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

}  // namespace
