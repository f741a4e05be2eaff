// Creep and shrinkage is one strain in every member, whatever the members' concretes: the example
// with temperature and creep switched on, run in batch as it is and with its columns of a second
// concrete that differs only in its thermal coefficient (listed first, so that its coefficient
// would be the one the creep results are scaled by if the case still expanded each member by its
// own).

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace creep_strain_test {

std::string replacedOnce(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The example with temperature (35 deg F) and creep (-0.000525) switched on.
std::string exampleWithTemperatureAndCreep() {
  std::string text = test_support::exampleText();
  text = test_support::withItemValue(text, "Temperature", 'B', "true");
  text = test_support::withItemValue(text, "Creep", 'B', "true");
  return text;
}

// The same bridge with a "Column concrete", "Concrete 28" but for its thermal coefficient, first in
// the materials and taken by the column type.
std::string withColumnConcrete(const std::string& text, const std::string& coefficient) {
  const std::string materialsOpen = "<Materials Type='_' Size='2'>\r\n            <_1 Type='O' ID='00000006'";
  const std::size_t open = text.find(materialsOpen);
  EXPECT_NE(open, std::string::npos);
  if (open == std::string::npos) return text;
  const std::size_t close = text.find("</Materials>", open);
  std::string materials = text.substr(open, close - open);
  const std::size_t first = materials.find("<_1 Type='O'");
  const std::size_t second = materials.find("<_2 Type='O'");
  std::string concrete = materials.substr(first, second - first);
  concrete = replacedOnce(concrete, "ID='00000006'", "ID='00000019'");
  concrete = replacedOnce(concrete, "\"Concrete 28\"", "\"Column concrete\"");
  concrete = test_support::withValue(concrete, "TemperatureCoeff", coefficient);
  std::string renumbered = materials;
  renumbered = replacedOnce(renumbered, "Size='2'", "Size='3'");
  renumbered = replacedOnce(renumbered, "<_2 Type='O'", "<_3 Type='O'");
  renumbered = replacedOnce(renumbered, "</_2>", "</_3>");
  renumbered = replacedOnce(renumbered, "<_1 Type='O'", "<_2 Type='O'");
  renumbered = replacedOnce(renumbered, "</_1>", "</_2>");
  const std::size_t insertAt = renumbered.find("<_2 Type='O'");
  renumbered.insert(insertAt, concrete);
  std::string edited = text;
  edited.replace(open, close - open, renumbered);
  // The column type's materials.
  const std::size_t columnType = edited.find("ClassName='ColumnType'");
  const std::size_t columnMaterials = edited.find("<Materials Type='_' Size='2'>", columnType);
  const std::size_t columnEnd = edited.find("</Materials>", columnMaterials);
  std::string own = edited.substr(columnMaterials, columnEnd - columnMaterials);
  own = replacedOnce(own, "<_1 Type='@'> 00000006 </_1>", "<_1 Type='@'> 00000019 </_1>");
  own = replacedOnce(own, "<_2 Type='@'> 00000006 </_2>", "<_2 Type='@'> 00000019 </_2>");
  edited.replace(columnMaterials, columnEnd - columnMaterials, own);
  return edited;
}

// The chapters of a report whose titles start with the text, each from its title up to the next
// chapter's: the lines in order.
std::string chaptersOf(const std::string& report, const std::string& title) {
  std::istringstream in(report);
  std::string out;
  bool inside = false;
  // The chapters follow the picture that closes the table of contents.
  int stage = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (stage == 0 && line.find("TABLE OF CONTENTS") != std::string::npos) stage = 1;
    if (stage == 1 && line.find("***GRAPHIC OBJECT***") != std::string::npos) stage = 2;
    if (stage < 2) continue;
    const std::size_t start = line.find_first_not_of(' ');
    const std::string text = start == std::string::npos ? std::string() : line.substr(start);
    // A chapter's heading: a load's name, a dash and what its table holds.
    if (text.find(" - Unfactored ") != std::string::npos ||
        text.find(" - Controlling ") != std::string::npos || text.rfind("Load Combinations", 0) == 0 ||
        text.rfind("Specification Checks", 0) == 0 || text.rfind("Prestress", 0) == 0)
      inside = text.rfind(title, 0) == 0;
    if (inside) out += line + "\n";
  }
  return out;
}

class CreepStrainTest : public ::testing::Test {
 protected:
  struct BridgeRun {
    BatchOutput batch;
    std::string report;
  };
  BridgeRun run(const std::string& text, const std::string& name) {
    const test_support::TempFolder folder(name);
    std::filesystem::create_directories(folder.path());
    const std::string document = folder.path() + "/bridge.orv";
    test_support::writeText(document, text);
    BridgeRun made;
    made.batch = runBatchProgram(document);
    made.report = test_support::readText(folder.path() + "/bridge.ovr");
    return made;
  }
};

TEST_F(CreepStrainTest, EveryMemberTakesTheEnteredStrainWhateverItsConcretesCoefficient) {
  const std::string single = exampleWithTemperatureAndCreep();
  const std::string mixed = withColumnConcrete(single, "5.5e-006");
  ASSERT_NE(mixed.find("\"Column concrete\""), std::string::npos);
  ASSERT_NE(mixed.find("<_1 Type='@'> 00000019 </_1>"), std::string::npos);
  const BridgeRun one = run(single, "one-concrete");
  const BridgeRun two = run(mixed, "two-concretes");
  ASSERT_EQ(one.batch.status, 0) << one.batch.output;
  ASSERT_EQ(two.batch.status, 0) << two.batch.output;

  const std::string creep = chaptersOf(one.report, "Creep and Shrinkage Load");
  ASSERT_FALSE(creep.empty()) << one.report.substr(0, 4000);
  EXPECT_EQ(chaptersOf(two.report, "Creep and Shrinkage Load"), creep);
  // What -0.000525 gives in Span 2 and at Bent 3's column bottoms, in both bridges.
  EXPECT_NE(creep.find("1163.6"), std::string::npos) << creep;
  EXPECT_NE(creep.find("19454.1"), std::string::npos) << creep;

  // The temperature still expands each member by its own coefficient: the columns of the second
  // concrete expand less, and the results differ.
  const std::string temperature = chaptersOf(one.report, "Temperature Load");
  ASSERT_FALSE(temperature.empty());
  EXPECT_NE(chaptersOf(two.report, "Temperature Load"), temperature);
}

// The concrete listed first with a coefficient is the one the creep results are scaled by; with
// the column concrete at zero (below the threshold) the results are still the entered strain's.
TEST_F(CreepStrainTest, AConcreteWithoutACoefficientStillTakesTheStrain) {
  const std::string single = exampleWithTemperatureAndCreep();
  const BridgeRun one = run(single, "one-concrete");
  const BridgeRun zero = run(withColumnConcrete(single, "0"), "zero-coefficient");
  ASSERT_EQ(zero.batch.status, 0) << zero.batch.output;
  const std::string creep = chaptersOf(one.report, "Creep and Shrinkage Load");
  ASSERT_FALSE(creep.empty());
  EXPECT_EQ(chaptersOf(zero.report, "Creep and Shrinkage Load"), creep);
}

}  // namespace creep_strain_test
#endif
