/*
 * Checks that a station and a bearing survive being written to a document and read back, and that
 * damaged documents are refused or read in a defined way. Owner plays the enclosing object; save
 * turns it into text and load fills a fresh one from text. Between those two calls many tests edit
 * the text directly, deleting a line or replacing a number, to build the case they need. The
 * fixture installs US units first, since station text is read and printed in the user's length
 * unit.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/PersistenceException.h"
#include "core/PersistentDataItem.h"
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
  // Both objects write an ErrorString, so this search starts at Azimuth to skip the station's. If
  // Azimuth were missing, the search would start at npos and fail too. The assertion therefore
  // proves Azimuth present, and the chain of strict comparisons then proves the other four, as a
  // missing one would be npos and could not be smaller.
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
  // Two different failures: the minus sign breaks the form of the station, while 60 breaks the
  // minutes range of a well-formed bearing. Both numbers come back as 0, but the bearing keeps its
  // text as typed.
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

// The document with the line holding the key taken out.
std::string withoutKey(std::string document, const std::string& key) {
  // The blank after the key makes the match end at the whole tag name. Just the first such tag is
  // taken out, and a document without one comes back unchanged.
  const std::size_t at = document.find("<" + key + " ");
  if (at == std::string::npos) return document;
  const std::size_t begin = document.rfind('\n', at) + 1;
  document.erase(begin, document.find('\n', at) + 1 - begin);
  return document;
}

// Puts another number between the Azimuth tags. The tag must be present: without it both searches
// give npos, begin wraps to 0 and the whole document is replaced, so callers set the azimuth
// before removing its line.
std::string withAzimuth(std::string document, const std::string& value) {
  const std::size_t at = document.find("<Azimuth Type='R'>");
  const std::size_t begin = document.find('>', at) + 1;
  document.replace(begin, document.find("</Azimuth>", at) - begin, " " + value + " ");
  return document;
}

// Gives the message of the refusal, or "(read)" when loading succeeds; the callers search for
// phrases that text does not contain, so an unexpected success fails them.
std::string refusalOf(const std::string& document) {
  Owner loaded;
  try {
    load(document, loaded);
  } catch (const PersistenceException& e) {
    return e.what();
  }
  return "(read)";
}

TEST_F(StationBearingPersistTest, EitherFormAloneStandsForTheBearing) {
  Owner owner;
  owner.bearing.setBearing("N 45 00 00 E");
  const std::string document = save(owner);
  {
    SCOPED_TRACE("azimuth alone");
    Owner loaded;
    // 135.5 lies between 90 and 180, so it is measured from south towards east: 180 - 135.5 = 44.5
    // degrees, or 44 30 00.
    load(withAzimuth(withoutKey(document, "Bearing"), "135.5"), loaded);
    EXPECT_EQ(loaded.bearing.getBearing(), "S 44 30 00 E");
    EXPECT_EQ(loaded.bearing.getAzimuth(), 135.5);
    EXPECT_TRUE(loaded.bearing.isValid());
  }
  {
    SCOPED_TRACE("text alone");
    Owner loaded;
    load(withoutKey(withoutKey(withAzimuth(document, "90"), "Azimuth"), "ErrorString"), loaded);
    EXPECT_EQ(loaded.bearing.getBearing(), "N 45 00 00 E");
    EXPECT_EQ(loaded.bearing.getAzimuth(), 45.0);
  }
  {
    // A text that is no bearing reads as the program keeps one typed in a dialog: not valid, at
    // an azimuth of 0, whatever error the document stores beside it.
    SCOPED_TRACE("a text that is no bearing, alone");
    std::string spoilt = withoutKey(document, "Azimuth");
    spoilt.replace(spoilt.find("N 45 00 00 E"), 12, "abc");
    Owner loaded;
    load(spoilt, loaded);
    EXPECT_FALSE(loaded.bearing.isValid());
    EXPECT_EQ(loaded.bearing.getErrorString(), ArchiBearing::kFormMessage);
    EXPECT_EQ(loaded.bearing.getAzimuth(), 0.0);
  }
}

TEST_F(StationBearingPersistTest, AnAzimuthAloneOutsideAQuarterTurnsRoundIsRefused) {
  Owner owner;
  const std::string document = withoutKey(save(owner), "Bearing");
  // The range is half open: -1e-300 is so close to 0 that a tolerance would let it through, and
  // 360 is refused, not folded to 0.
  for (const char* azimuth : {"-1e-300", "-1000000", "360", "1e308"}) {
    SCOPED_TRACE(azimuth);
    const std::string refusal = refusalOf(withAzimuth(document, azimuth));
    EXPECT_NE(refusal.find("the Azimuth (" + PersistentDataItem::realText(std::stod(azimuth)) + ") at line "),
              std::string::npos)
        << refusal;
    EXPECT_NE(refusal.find("must be at least 0 and less than 360 degrees"), std::string::npos) << refusal;
  }
}

TEST_F(StationBearingPersistTest, ATextThatIsNoBearingBesideAnAzimuthSaysWhy) {
  Owner owner;
  std::string document = save(owner);
  // An untouched bearing is saved as N 90 00 00 E. Only its text is changed here while the stored
  // azimuth stays, and 91 degrees is past the limit of 90.
  document.replace(document.find("N 90 00 00 E"), 12, "N 91 00 00 E");
  EXPECT_NE(refusalOf(document).find("disagree: that text is no bearing (Invalid bearing.  Valid degrees range "
                                     "from 0 to 90)"),
            std::string::npos)
      << refusalOf(document);
}

TEST_F(StationBearingPersistTest, TheTextOfAnAzimuthReadsBackAsTheAzimuth) {
  // Borders between quadrants and points inside them. 200.5 is 20.5 past south towards west,
  // giving S 20 30 00 W; 359.9999 is 0.0001 degree short of north, and 0.0001 * 3600 = 0.36
  // seconds. At 0 and 180, where east and west would both fit, E is expected.
  const struct {
    double azimuth;
    const char* text;
  } cases[] = {{0.0, "N 00 00 00 E"},           {45.0, "N 45 00 00 E"},
               {90.0, "N 90 00 00 E"},          {180.0, "S 00 00 00 E"},
               {200.5, "S 20 30 00 W"},         {270.0, "N 90 00 00 W"},
               {30.0 + 15.0 / 60.0 + 30.5 / 3600.0, "N 30 15 30.5 E"},
               {359.9999, "N 00 00 00.36 W"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ArchiBearing::bearingTextOf(c.azimuth), c.text);
    ArchiBearing parsed;
    parsed.setBearing(c.text);
    EXPECT_NEAR(parsed.getAzimuth(), c.azimuth, 1e-9);
  }
}

}  // namespace
