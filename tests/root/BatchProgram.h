#pragma once

// The program's batch run as a user starts it: `orvale -c PATH`, its standard output and error
// together, and its exit status. Only a build with the program has it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM

struct BatchOutput {
  int status = -1;
  std::string output;
};

inline BatchOutput runBatchProgram(const std::string& path) {
  const std::string command = std::string(ORVALE_PROGRAM) + " -c '" + path + "' 2>&1";
  BatchOutput run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = ::pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A document the test writes to a scratch file of the given name and runs in batch, the report
// beside it; both removed at the end.
class BatchDocumentTest : public ::testing::Test {
 protected:
  explicit BatchDocumentTest(const std::string& fileName) : document_(fileName) {}
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(document_.path(), ignored);
    std::filesystem::remove(report(), ignored);
  }
  std::string report() const { return std::filesystem::path(document_.path()).replace_extension(".ovr").string(); }
  // The text written as the document and run, any report of an earlier run removed first.
  BatchOutput runOn(const std::string& text) {
    std::error_code ignored;
    std::filesystem::remove(report(), ignored);
    test_support::writeText(document_.path(), text);
    return runBatchProgram(document_.path());
  }

  // An edit of the example and what its refusal says (empty: whatever it says).
  struct Case {
    std::string name;
    std::string document;
    std::string message;
  };
  // Each case refused: exit status 1, its message printed, no analysis and no report, and the
  // refusal changes nothing of what was written.
  void expectRefused(const std::vector<Case>& cases) {
    const std::string text = test_support::exampleText();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      ASSERT_NE(c.document, text);
      const BatchOutput run = runOn(c.document);
      EXPECT_EQ(run.status, 1) << run.output;
      if (!c.message.empty()) {
        EXPECT_THAT(run.output, ::testing::HasSubstr(c.message));
      }
      EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("Analysis finished")));
      EXPECT_FALSE(std::filesystem::exists(report()));
      EXPECT_EQ(test_support::readText(document_.path()), c.document);
    }
  }
  // Each document read and analysed: exit status 0, no refusal printed, the report written and
  // the document left as it was.
  void expectAnalysed(const std::vector<std::pair<std::string, std::string>>& documents) {
    const std::string text = test_support::exampleText();
    for (const auto& [name, document] : documents) {
      SCOPED_TRACE(name);
      ASSERT_NE(document, text);
      const BatchOutput run = runOn(document);
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_THAT(run.output, ::testing::Not(::testing::HasSubstr("must")));
      EXPECT_TRUE(std::filesystem::exists(report()));
      EXPECT_EQ(test_support::readText(document_.path()), document);
    }
  }

  test_support::TempFile document_;
};

#endif
