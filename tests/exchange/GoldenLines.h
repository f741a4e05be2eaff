#pragma once

// Whole exported files against golden files under tests/data/. The first line that differs is
// shown with both versions of it. ORVALE_UPDATE_GOLDEN=1 rewrites the file and skips the test
// instead (check the new file by hand before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace exchange_test {

// The lines as a writer saves them, each ended by a line feed.
inline std::string joinedLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Call as the test's last statement: a failed assertion or the skip ends only this function.
inline void expectGoldenFile(const std::string& relativePath, const std::string& text) {
  const std::string path = std::string(ORVALE_TEST_DATA_DIR) + "/" + relativePath;
  const char* update = std::getenv("ORVALE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path;
  std::stringstream golden;
  golden << in.rdbuf();
  std::istringstream expected(golden.str());
  std::istringstream actual(text);
  std::string want;
  std::string got;
  for (int line = 1;; ++line) {
    const bool moreExpected = static_cast<bool>(std::getline(expected, want));
    const bool moreActual = static_cast<bool>(std::getline(actual, got));
    if (!moreExpected && !moreActual) break;
    ASSERT_TRUE(moreExpected && moreActual && want == got)
        << path << " differs at line " << line << "\n  expected: |" << (moreExpected ? want : "(end)")
        << "|\n  actual:   |" << (moreActual ? got : "(end)") << "|";
  }
}

}  // namespace exchange_test
