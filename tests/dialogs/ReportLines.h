#pragma once

// A report saved from the window read as lines without its date and time, and two such reports
// compared line by line: what a save and reopen must not change.

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "support/TempFiles.h"

namespace report_lines {

inline std::vector<std::string> undatedLines(const std::string& path) {
  const std::regex stamp(R"(\d\d/\d\d/\d\d\s+\d\d:\d\d:\d\d)");
  std::vector<std::string> lines;
  const std::string text = test_support::readText(path);
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    lines.push_back(std::regex_replace(line, stamp, "<date>"));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

// The two reports equal but for the date; the first few lines that differ are named.
inline void expectSameReports(const std::string& windowReport, const std::string& fileReport) {
  const std::vector<std::string> fromWindow = undatedLines(windowReport);
  const std::vector<std::string> fromFile = undatedLines(fileReport);
  ASSERT_GT(fromWindow.size(), 1000u);
  int differing = 0;
  for (std::size_t i = 0; i < std::min(fromWindow.size(), fromFile.size()); ++i)
    if (fromWindow[i] != fromFile[i] && ++differing <= 5)
      ADD_FAILURE() << "line " << i + 1 << ":\n  window: " << fromWindow[i] << "\n  file:   " << fromFile[i];
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(fromWindow.size(), fromFile.size());
}

}  // namespace report_lines
