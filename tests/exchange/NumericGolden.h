#pragma once

// Golden files of exported text whose numbers come from a whole analysis: texts must match byte
// for byte, and each number within one unit of its last written decimal (the last digit of a
// sum may differ with the order of the floating-point operations). ORVALE_UPDATE_GOLDEN=1
// rewrites the file instead.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace exchange_test {

// A line cut into texts and decimal numbers ("-12.50" is a number, "v1.6.6" stays text).
struct Token {
  std::string text;
  bool number = false;
};

inline std::vector<Token> tokens(const std::string& line) {
  std::vector<Token> found;
  std::size_t i = 0;
  auto isDigit = [&](std::size_t k) { return k < line.size() && line[k] >= '0' && line[k] <= '9'; };
  while (i < line.size()) {
    const bool startsNumber = (isDigit(i) || (line[i] == '-' && isDigit(i + 1))) &&
                              (i == 0 || (!isDigit(i - 1) && line[i - 1] != '.' &&
                                          !std::isalpha(static_cast<unsigned char>(line[i - 1]))));
    if (startsNumber) {
      std::size_t end = i + 1;
      while (isDigit(end) || (line[end] == '.' && isDigit(end + 1))) ++end;
      // An exponent: "1.0e-06", "1.234e+20".
      if (end + 2 < line.size() && line[end] == 'e' && (line[end + 1] == '-' || line[end + 1] == '+') &&
          isDigit(end + 2)) {
        end += 2;
        while (isDigit(end)) ++end;
      }
      found.push_back({line.substr(i, end - i), true});
      i = end;
      continue;
    }
    if (found.empty() || found.back().number) found.push_back({"", false});
    found.back().text += line[i++];
  }
  return found;
}

// With a relative tolerance: the values agree to it, or both are below it in size (noise about 0).
inline bool sameNumber(const std::string& want, const std::string& got, double relative) {
  if (relative > 0.0) {
    const double a = std::stod(want);
    const double b = std::stod(got);
    return std::fabs(a - b) <= relative * std::max({std::fabs(a), std::fabs(b), 1.0});
  }
  const std::size_t point = want.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(want.size() - point - 1);
  if (got.find('.') == std::string::npos ? decimals != 0
                                         : static_cast<int>(got.size() - got.find('.') - 1) != decimals)
    return false;
  return std::fabs(std::stod(want) - std::stod(got)) <= std::pow(10.0, -decimals) * 1.000001;
}

inline bool sameLine(const std::string& want, const std::string& got, double relative) {
  const std::vector<Token> a = tokens(want);
  const std::vector<Token> b = tokens(got);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].number != b[i].number) return false;
    if (a[i].number ? !sameNumber(a[i].text, b[i].text, relative) : a[i].text != b[i].text) return false;
  }
  return true;
}

// Call as the test's last statement. The lines are compared without their line ends; with a
// relative tolerance the numbers agree to it (values below 1 to it as an absolute one) instead of to
// their last decimal.
inline void expectNumericGolden(const std::string& relativePath, const std::vector<std::string>& lines,
                                double relative = 0.0) {
  const std::string path = std::string(ORVALE_TEST_DATA_DIR) + "/" + relativePath;
  const char* update = std::getenv("ORVALE_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (const std::string& line : lines) out << line << "\n";
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no golden file " << path;
  std::vector<std::string> golden;
  for (std::string line; std::getline(in, line);) golden.push_back(line);
  for (std::size_t i = 0; i < golden.size() || i < lines.size(); ++i) {
    const bool both = i < golden.size() && i < lines.size();
    ASSERT_TRUE(both && sameLine(golden[i], lines[i], relative))
        << path << " differs at line " << i + 1 << "\n  expected: |"
        << (i < golden.size() ? golden[i] : "(end)") << "|\n  actual:   |"
        << (i < lines.size() ? lines[i] : "(end)") << "|";
  }
}

}  // namespace exchange_test
