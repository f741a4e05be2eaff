/*
 * Checks a bearing class that reads text such as "N 45 30 00 E", puts it in a standard form and
 * turns it into an azimuth in degrees clockwise from north. Accepted text is compared by form and
 * azimuth, refused text by its message. One object is set several times, since each call must
 * replace the azimuth and error of the last.
 */
#include <gtest/gtest.h>

#include <string>

#include "units/ArchiBearing.h"

namespace {

TEST(BearingTest, StartsDueEast) {
  ArchiBearing bearing;
  EXPECT_EQ(bearing.getBearing(), "N 90 00 00 E");
  EXPECT_EQ(bearing.getAzimuth(), 90.0);
  EXPECT_TRUE(bearing.isValid());
}

TEST(BearingTest, NormalisesTextAndGivesAzimuthFromNorth) {
  struct Case {
    const char* text;
    const char* normalised;
    double azimuth;
  };
  // The azimuth depends on the quadrant: N-E is the angle itself, S-E 180 minus it, S-W 180 plus
  // it and N-W 360 minus it. So "S 30 15 E" gives 180 - 30.25 = 149.75, while "N 0 W" gives 0 and
  // not 360. Missing minutes and seconds are filled in as 00; the degrees keep their digits.
  const Case cases[] = {
      {"N 45 30 00 E", "N 45 30 00 E", 45.5},
      {"n 45 e", "N 45 00 00 E", 45.0},
      {"S 30 15 E", "S 30 15 00 E", 149.75},
      {"S 30 15 30.5 W", "S 30 15 30.5 W", 180.0 + 30 + 15.0 / 60 + 30.5 / 3600},
      {"N 30 W", "N 30 00 00 W", 330.0},
      {"N 0 W", "N 0 00 00 W", 0.0},
      {"N 90 00 00 W", "N 90 00 00 W", 270.0},
      {"N 90 00 00 E", "N 90 00 00 E", 90.0},
      {"S 0 E", "S 0 00 00 E", 180.0},
      {"s 0 w", "S 0 00 00 W", 180.0},
      {"  N   07 05   59.999 E ", "N 07 05 59.999 E", 7 + 5.0 / 60 + 59.999 / 3600},
  };
  for (const Case& c : cases) {
    ArchiBearing bearing;
    bearing.setBearing(c.text);
    EXPECT_TRUE(bearing.isValid()) << c.text << ": " << bearing.getErrorString();
    EXPECT_EQ(bearing.getBearing(), c.normalised) << c.text;
    EXPECT_DOUBLE_EQ(bearing.getAzimuth(), c.azimuth) << c.text;
  }
}

TEST(BearingTest, RefusesWithTheLastFailingTestsMessage) {
  const std::string form = "Invalid bearing.  Form is   N xx xx xx.x E";
  const std::string degrees = "Invalid bearing.  Degrees must be an integer number";
  const std::string minutes = "Invalid bearing.  Minutes must be an integer number";
  const std::string seconds = "Invalid bearing.  Seconds must be an integer or real number";
  const std::string degreeRange = "Invalid bearing.  Valid degrees range from 0 to 90";
  const std::string over90 = "Invalid bearing.  Bearing may not be more than 90 degrees";
  const std::string minuteRange = "Invalid bearing.  Valid minutes range from 0 to 59";
  const std::string secondRange = "Invalid bearing.  Valid seconds range from 0 to less than 60";
  const std::string firstLetter = "Invalid bearing.  First character should be N or S, followed by a space";
  const std::string lastLetter = "Invalid bearing.  Last character should be E or W, preceeded by a space";
  struct Case {
    const char* text;
    std::string message;
  };
  // The checks do not stop at the first failure, and each later one overwrites the message. "X 95
  // E" fails on the degrees and then on the first letter, so the letter is reported.
  const Case cases[] = {
      {"N45 E", form},
      {"N 45E", form},
      {"", form},
      {"N 1 2 3 4 E", form},
      {"N 45.5 E", degrees},
      {"N 45 3.5 E", minutes},
      {"N 45 30 x E", seconds},
      {"N 45 30 nan E", seconds},
      {"N 45 30 inf E", secondRange},  // not a real text, and then out of range: the last wins
      {"N 95.5 E", degreeRange},       // the integer read from 95.5 is out of range too
      {"N -1 E", degreeRange},
      {"N 91 E", degreeRange},
      {"N 90 00 01 E", over90},
      {"N 90 1 E", over90},
      {"N 45 60 E", minuteRange},
      {"N 45 -1 E", minuteRange},
      {"N 45 30 60 E", secondRange},
      {"N 45 30 -0.5 E", secondRange},
      {"X 95 E", firstLetter},  // overwrites the degrees message
      {"NE 45 E", firstLetter},
      {"N 45 X", lastLetter},
      {"X 45 X", lastLetter},
  };
  for (const Case& c : cases) {
    ArchiBearing bearing;
    // A valid bearing comes first, with an azimuth of 170, so that the 0.0 expected below proves a
    // reset and not just the starting value.
    bearing.setBearing("S 10 E");
    bearing.setBearing(c.text);
    EXPECT_FALSE(bearing.isValid()) << c.text;
    EXPECT_EQ(bearing.getErrorString(), c.message) << c.text;
    // The user's text stays for correction and the previous azimuth is gone.
    EXPECT_EQ(bearing.getBearing(), c.text);
    EXPECT_EQ(bearing.getAzimuth(), 0.0) << c.text;
  }
}

TEST(BearingTest, ValidCallClearsThePreviousError) {
  ArchiBearing bearing;
  bearing.setBearing("N 45 60 E");
  ASSERT_FALSE(bearing.isValid());
  // A copy takes the error along with the text, and the later assignment must replace both.
  ArchiBearing copy(bearing);
  EXPECT_EQ(copy.getErrorString(), bearing.getErrorString());
  bearing.setBearing("S 45 W");
  EXPECT_TRUE(bearing.isValid());
  // South-west adds to 180: 180 + 45 = 225.
  EXPECT_EQ(bearing.getAzimuth(), 225.0);
  copy = bearing;
  EXPECT_EQ(copy.getBearing(), "S 45 00 00 W");
  EXPECT_TRUE(copy.isValid());
}

}  // namespace
