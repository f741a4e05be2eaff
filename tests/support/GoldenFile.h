#pragma once

// Golden files of report text: elements written through a TextWriter are compared byte for byte
// with a file under tests/data/reports/. On a difference the failure names the first line that
// differs and shows both versions of it. With ORVALE_UPDATE_GOLDEN=1 in the environment the file
// is rewritten from the output instead (check the new file by hand before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>

#include "report/ReportElement.h"
#include "report/TextWriter.h"

namespace test_support {

// One element to write; a temporary lives as long as the call it is written in.
class ReportElementRef {
 public:
  ReportElementRef(const ReportElement& element) : element_(&element) {}  // NOLINT: implicit on purpose
  const ReportElement& get() const { return *element_; }

 private:
  const ReportElement* element_;
};

using ReportElements = std::initializer_list<ReportElementRef>;

// What a TextWriter set to the given page width writes for the elements, in order.
inline std::string reportText(double pageWidth, ReportElements elements) {
  std::stringbuf text;
  TextWriter writer;
  writer.setPageWidth(pageWidth);
  writer.attach(std::make_unique<std::ostream>(&text));
  writer.reset();
  for (const ReportElementRef& element : elements) element.get().accept(writer);
  writer.close();
  return text.str();
}

inline std::string goldenFilePath(const std::string& name) {
  return std::string(ORVALE_TEST_DATA_DIR) + "/reports/" + name;
}

namespace golden_detail {

// A line as the failure shows it: quoted, so trailing blanks show, with the line end spelled out.
inline std::string shownLine(std::string_view text, std::size_t begin, std::size_t end) {
  if (begin >= text.size()) return "(end of file)";
  std::string shown = "\"";
  for (std::size_t i = begin; i < end && i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r')
      shown += "\\r";
    else if (c == '\n')
      shown += "\\n";
    else
      shown += c;
  }
  return shown + "\"";
}

inline std::size_t lineEnd(std::string_view text, std::size_t begin) {
  const auto end = text.find('\n', begin);
  return end == std::string_view::npos ? text.size() : end + 1;
}

}  // namespace golden_detail

// Compares the text with the golden file `name`, or rewrites the file under ORVALE_UPDATE_GOLDEN=1.
inline ::testing::AssertionResult matchesGoldenFile(const std::string& name, const std::string& text) {
  const std::string path = goldenFilePath(name);
  const char* update = std::getenv("ORVALE_UPDATE_GOLDEN");
  if (update != nullptr && std::string_view(update) == "1") {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) return ::testing::AssertionFailure() << "cannot rewrite golden file " << path;
    return ::testing::AssertionSuccess() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure()
           << "no golden file " << path << " (ORVALE_UPDATE_GOLDEN=1 writes it)";
  std::ostringstream contents;
  contents << in.rdbuf();
  const std::string expected = contents.str();
  if (expected == text) return ::testing::AssertionSuccess();

  std::size_t begin = 0;
  int line = 1;
  while (true) {
    const std::size_t expectedEnd = golden_detail::lineEnd(expected, begin);
    const std::size_t actualEnd = golden_detail::lineEnd(text, begin);
    if (expectedEnd != actualEnd ||
        expected.compare(begin, expectedEnd - begin, text, begin, actualEnd - begin) != 0)
      return ::testing::AssertionFailure()
             << "output differs from golden file " << path << " at line " << line
             << "\n  expected: " << golden_detail::shownLine(expected, begin, expectedEnd)
             << "\n  actual:   " << golden_detail::shownLine(text, begin, actualEnd)
             << "\n(ORVALE_UPDATE_GOLDEN=1 rewrites the file)";
    begin = expectedEnd;
    ++line;
  }
}

inline ::testing::AssertionResult matchesGoldenFile(const std::string& name, double pageWidth,
                                                    ReportElements elements) {
  return matchesGoldenFile(name, reportText(pageWidth, elements));
}

}  // namespace test_support
