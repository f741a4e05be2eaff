/*
 * Pins the character, trimming and rounding helpers. The two functions that take one character are
 * compared with a reference for all 256 byte values, the others with tables of cases.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "core/Math.h"
#include "core/TextUtils.h"

namespace {

TEST(SharedHelpers, WhiteSpaceIsTheCLocalesIsspaceForEveryByte) {
  // The process starts in the C locale; nothing in this test changes it.
  for (int byte = 0; byte < 256; ++byte) {
    // Bytes from 128 up become negative where char is signed, while std::isspace gets the int,
    // since it takes only unsigned char values and EOF.
    const char c = static_cast<char>(byte);
    EXPECT_EQ(isWhiteSpace(c), std::isspace(byte) != 0) << byte;
  }
}

TEST(SharedHelpers, LowerCasingTouchesOnlyTheLettersAToZ) {
  for (int byte = 0; byte < 256; ++byte) {
    const char c = static_cast<char>(byte);
    // In ASCII a capital lies 32 below its small letter: 'K' is 75 and becomes 107, 'k'.
    const char expected = byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte + 32) : c;
    EXPECT_EQ(toLowerCase(c), expected) << byte;
  }
  // UTF-8 bytes of "Ä" stay as they are.
  EXPECT_EQ(toLowerCase(std::string("KIP/FT\xC3\x84")), "kip/ft\xC3\x84");
}

TEST(SharedHelpers, TrimRemovesBlanksAtBothEndsOnly) {
  // Blanks alone are trimmed: the tabs of the last row stay, although isWhiteSpace accepts a tab.
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {{"", ""},          {"   ", ""}, {" a ", "a"}, {"a b", "a b"}, {"  12.5 ft", "12.5 ft"},
               {"\tx\t", "\tx\t"}};
  for (const auto& c : cases) EXPECT_EQ(trim(c.text), c.trimmed) << "'" << c.text << "'";
}

TEST(SharedHelpers, RoundToIntGoesHalfAwayFromZeroAndStaysInRange) {
  const struct {
    double value;
    int rounded;
  } cases[] = {
      {0.0, 0},
      {2.5, 3},
      {-2.5, -3},
      {1.4999999999999998, 1},
      {0.49999999999999994, 0},  // floor(x + 0.5) would give 1
      {-0.5, -1},
      {2147483646.6, INT_MAX},
      {1e300, INT_MAX},
      {-1e300, INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MAX},
      {-std::numeric_limits<double>::infinity(), INT_MIN},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInt(c.value), c.rounded) << c.value;
}

}  // namespace
