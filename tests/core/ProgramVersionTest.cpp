#include <gtest/gtest.h>

#include "core/ProgramVersion.h"

TEST(ProgramVersion, ParsesDottedTriples) {
  const struct {
    const char* text;
    int value;
  } cases[] = {
      {"1.8.3", 108003}, {"0.7.11", 7011}, {"1.2.2 beta", 102002}, {"", 0}, {"0.10.0", 10000}, {"0.9.9", 9009},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramVersion::parseVersion(c.text), c.value) << c.text;
}

TEST(ProgramVersion, ComparesTheFileVersion) {
  ProgramVersion version;
  EXPECT_EQ(version.getVersion(), "1.8.3");
  for (const char* older : {"0.7.7", "0.0.0"}) {
    version.setFileVersion(older);
    EXPECT_TRUE(version.isFileVersionOlderThan("0.7.8")) << older;
  }
  for (const char* notOlder : {"0.7.8", "1.8.3"}) {
    version.setFileVersion(notOlder);
    EXPECT_FALSE(version.isFileVersionOlderThan("0.7.8")) << notOlder;
  }
}
