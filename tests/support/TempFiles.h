#pragma once

// Files of a test: a path in the test's temporary folder that no other test shares, and whole
// file contents read or written as bytes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace test_support {

// Unique per test and process: ctest runs the tests of one executable side by side.
inline std::string tempPath(const std::string& name) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string test =
      info ? std::string(info->test_suite_name()) + "." + info->name() + "-" : std::string();
  return ::testing::TempDir() + test + std::to_string(::getpid()) + "-" + name;
}

// A file of the test's temporary folder that is removed when the test ends, whether or not its
// checks passed.
class TempFile {
 public:
  explicit TempFile(const std::string& name) : path_(tempPath(name)) {}
  ~TempFile() { std::remove(path_.c_str()); }
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// A folder of the test's temporary folder that is removed, with all it holds, when the test ends.
class TempFolder {
 public:
  explicit TempFolder(const std::string& name) : path_(tempPath(name)) {}
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// Where the element of a key starts in an XML document, or npos.
inline std::size_t keyPosition(const std::string& document, const std::string& key) {
  return document.find("<" + key);
}

}  // namespace test_support
