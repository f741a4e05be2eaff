#include <gtest/gtest.h>

#include <climits>

#include "core/ProgramVersion.h"

TEST(ProgramVersion, ParsesDottedTriples) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"1.8.3", 108003},
      {"0.7.11", 7011},
      {"1.2.2 beta", 102002},
      {"", 0},
      {"0.10.0", 10000},
      {"0.9.9", 9009},
      // Without a dot every part reads the whole remaining text.
      {"5", 505005},
      {"1.2", 102002},
      // A patch that begins with a blank is read whole, the way atoi skips the blank.
      {"1.2. 7 rc", 102007},
      {"a.b.c", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramVersion::parseVersion(c.text), c.value) << c.text;
}

TEST(ProgramVersion, OverlongNumbersFromADocumentSaturate) {
  EXPECT_EQ(ProgramVersion::parseVersion("99999999999999999999.0.0"), INT_MAX);
  EXPECT_EQ(ProgramVersion::parseVersion("-99999999999999999999.0.0"), INT_MIN);
  EXPECT_GT(ProgramVersion::parseVersion("1.0.99999999999999"), ProgramVersion::parseVersion("1.8.3"));
}

TEST(ProgramVersion, ComparesTheFileVersion) {
  ProgramVersion version;
  EXPECT_EQ(version.getVersion(), "1.8.3");
  EXPECT_EQ(version.getVersionDate(), "07-01-2019");
  EXPECT_EQ(version.getFileVersion(), "");
  for (const char* older : {"0.7.7", "0.0.0"}) {
    version.setFileVersion(older);
    EXPECT_TRUE(version.isFileVersionOlderThan("0.7.8")) << older;
  }
  for (const char* notOlder : {"0.7.8", "1.8.3"}) {
    version.setFileVersion(notOlder);
    EXPECT_FALSE(version.isFileVersionOlderThan("0.7.8")) << notOlder;
  }
}
