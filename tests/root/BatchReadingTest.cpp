// The batch program on the example with one text changed the way a hand edit or another locale
// changes it: a number is read as written or refused, never cut short at a stray character; a
// word the program does not know is refused rather than read as the default. Each refusal ends
// with status 1, names key, text and line, writes no report and leaves the document as it was.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace batch_reading_test {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::lineOf;
using test_support::withItemValue;

class BatchReadingTest : public ::testing::Test {
 protected:
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove(document_.path(), ignored);
    std::filesystem::remove(report(), ignored);
  }
  std::string report() const { return std::filesystem::path(document_.path()).replace_extension(".ovr").string(); }

  struct Case {
    std::string key;
    char kind;
    std::string value;  // as it stands in the document
    std::string what;   // the reader's words after the key
    std::string shown;  // the text as the refusal shows it; empty: the value
  };
  void expectRefused(const std::vector<Case>& cases, const std::string& tail = "") {
    const std::string text = test_support::exampleText();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key + " " + c.value);
      const std::string spoilt = withItemValue(text, c.key, c.kind, c.value);
      ASSERT_NE(spoilt, text);
      const int line =
          lineOf(spoilt, "<" + c.key + " Type='" + c.kind + "'> " + c.value + " </" + c.key + ">");
      ASSERT_GT(line, 0);
      const std::string message = "Persistence Error: the value of " + c.key + " " + c.what + " (" +
                                  (c.shown.empty() ? c.value : c.shown) + ") at line " + std::to_string(line);
      test_support::writeText(document_.path(), spoilt);
      const BatchOutput run = runBatchProgram(document_.path());
      EXPECT_EQ(run.status, 1) << run.output;
      EXPECT_THAT(run.output, HasSubstr(message + tail));
      EXPECT_THAT(run.output, Not(HasSubstr("Analysis finished")));
      EXPECT_FALSE(std::filesystem::exists(report()));
      EXPECT_EQ(test_support::readText(document_.path()), spoilt);
    }
  }

  test_support::TempFile document_{"edited.orv"};
};

TEST_F(BatchReadingTest, ANumberWhoseTextGoesOnPastTheNumberIsRefused) {
  // Each was once read up to its stray character: a span of 98 ft, 98.4 ft, 1 ft or 0 ft.
  const std::string notANumber = "is not a number";
  expectRefused({{"Length", 'R', "98,4251968503937", notANumber, ""},
                 {"Length", 'R', "9.84e1ft", notANumber, ""},
                 {"Length", 'R', "98.4abc", notANumber, ""},
                 {"Length", 'R', "1.#R", notANumber, ""},
                 {"Length", 'R', "0x62", notANumber, ""},
                 {"Length", 'R', "98.4 ft", notANumber, ""},
                 {"Length", 'R', "", notANumber, ""},
                 {"Fci", 'R', "504000,5", notANumber, ""},
                 {"EvenNodes", 'I', "10,5", notANumber, ""},
                 {"EvenNodes", 'I', "1e1", notANumber, ""},
                 {"EvenNodes", 'I', "0x0A", notANumber, ""},
                 {"NumSpecVehicles", 'I', "", notANumber, ""},
                 {"EvenNodes", 'I', "99999999999", "is not a whole number an integer can hold", ""},
                 {"ImpactOnTruck", 'B', "yes", "is neither true nor false", ""},
                 {"ImpactOnTruck", 'B', "trueish", "is neither true nor false", ""}});
}

TEST_F(BatchReadingTest, AWordTheProgramDoesNotKnowIsRefusedWithTheWordsItKnows) {
  const std::string unknown = "is not a known word";
  expectRefused({{"ConcrDensType", 'S', "\"Heavyweight\"", unknown, "\"Heavyweight\""}},
                "; the words known are \"Normal\", \"Lightweight\", \"Sand-Lightweight\", \"Sand Lightweight\", "
                "\"All Lightweight\"");
  // Case counts: the computing code compares the texts exactly.
  expectRefused({{"StructureType", 'S', "\"box girder\"", unknown, "\"box girder\""}},
                "; the words known are \"Box Girder\", \"T Girder\", \"I Girder\", \"Rect Beam\", \"Solid Slab\", "
                "\"Single T\", \"Double T\", \"Hollow Core\", \"Voided Slab\"");
  expectRefused({{"SeismicZone", 'S', "\"Seismic Zone 5\"", unknown, "\"Seismic Zone 5\""}},
                "; the words known are \"Seismic Zone 1\", \"Seismic Zone 2\", \"Seismic Zone 3\", \"Seismic Zone 4\"");
  expectRefused({{"Corrosion", 'S', "\"\"", unknown, "\"\""}}, "; the words known are \"Moderate\", \"Severe\"");
  // Letters too: any other than these once meant no dynamic allowance, or a north coordinate.
  expectRefused({{"ImpactApplication", 'C', "X", unknown, "\"X\""}},
                "; the words known are \"P\", \"U\", \"0\"");
  expectRefused({{"NSdir", 'C', "n", unknown, "\"n\""}}, "; the words known are \"N\", \"S\"");
  expectRefused({{"TimeDepLevel", 'S', "\"High\"", unknown, "\"High\""},
                 {"Bonding", 'S', "\"Unbonded\"", unknown, "\"Unbonded\""},
                 {"DuctGrouting", 'S', "\"None\"", unknown, "\"None\""},
                 {"PSsteelType", 'S', "\"Wire\"", unknown, "\"Wire\""},
                 {"PSbridgeType", 'S', "\"Partial\"", unknown, "\"Partial\""},
                 {"DefineHeight", 'S', "\"asHeight\"", unknown, "\"asHeight\""},
                 {"VehicleCategory", 'S', "\"DESIGNED\"", unknown, "\"DESIGNED\""}},
                "; the words known are ");
}

TEST_F(BatchReadingTest, AnEnumerationOutsideItsNamesIsRefusedWithItsLineAndTheNamesItKnows) {
  const std::string text = test_support::exampleText();
  const std::string spoilt = withItemValue(text, "ConnectionType", 'S', "\"HINGE\"");
  ASSERT_NE(spoilt, text);
  test_support::writeText(document_.path(), spoilt);
  const BatchOutput run = runBatchProgram(document_.path());
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("(\"HINGE\") at line " +
                        std::to_string(lineOf(spoilt, "<ConnectionType Type='S'> \"HINGE\" </ConnectionType>")) +
                        "; the words known are \"FIX\", \"PIN\""));
  EXPECT_FALSE(std::filesystem::exists(report()));
}

TEST_F(BatchReadingTest, SpacesAroundANumberAndTheReportsOwnDensityNamesAreRead) {
  // "Sand Lightweight" is how the shear report names the density; read as normal weight it
  // would change every shear capacity without a word. The report is the one of the program's
  // own spelling, bar the heading's date.
  const auto reportOf = [&](const std::string& text) {
    test_support::writeText(document_.path(), text);
    const BatchOutput run = runBatchProgram(document_.path());
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Analysis finished"));
    std::string written = test_support::readText(report());
    std::filesystem::remove(report());
    const std::size_t date = written.find("\r\n\r\n", written.find("Version"));
    return written.erase(0, written.find("\r\n\r\n", date + 4));
  };
  const std::string text = test_support::exampleText();
  std::string edited = withItemValue(text, "Length", 'R', "\t 98.4251968503937  ");
  edited = withItemValue(edited, "EvenNodes", 'I', "  10\t");
  const std::string report = reportOf(withItemValue(edited, "ConcrDensType", 'S', "\"Sand Lightweight\""));
  EXPECT_EQ(report, reportOf(withItemValue(text, "ConcrDensType", 'S', "\"Sand-Lightweight\"")));
  EXPECT_NE(report, reportOf(text));
  EXPECT_EQ(reportOf(withItemValue(text, "ConcrDensType", 'S', "\"All Lightweight\"")),
            reportOf(withItemValue(text, "ConcrDensType", 'S', "\"Lightweight\"")));
}

// A lean form of the substitution sweep: texts that once passed for another value, put into a
// few fields of each kind, are each refused at the reader.
TEST_F(BatchReadingTest, SubstitutedTextsAreRefusedInFieldsOfEveryKind) {
  struct Field {
    const char* key;
    char kind;
  };
  const Field fields[] = {{"Length", 'R'},       {"FprimeC", 'R'},         {"DistanceInSpan", 'R'},
                          {"FrictionCoef", 'R'}, {"EtaImportance", 'R'},   {"EvenNodes", 'I'},
                          {"NumberOfPoints", 'I'}, {"NumSpecVehicles", 'I'}};
  std::vector<Case> cases;
  for (const Field& field : fields)
    for (const char* text : {"12,5", "12.5ft", "12.5 m", "zzz", ""})
      cases.push_back({field.key, field.kind, text, "is not a number", ""});
  for (const char* key : {"PlusSign", "ImpactOnTruck"})
    for (const char* text : {"truex", "zzz", ""}) cases.push_back({key, 'B', text, "is neither true nor false", ""});
  for (const char* key : {"StructureType", "ConcrDensType", "TimeDepLevel", "VehicleCategory"})
    for (const char* text : {"\"zzz\"", "\"\""}) cases.push_back({key, 'S', text, "is not a known word", ""});
  for (const char* key : {"EWdir", "OffsetType"})
    cases.push_back({key, 'C', "z", "is not a known word", "\"z\""});
  expectRefused(cases);
}

}  // namespace batch_reading_test
#endif

#ifdef ORVALE_PROGRAM
namespace batch_reading_test {

// A document whose name is as long as the file system takes: its report, of a name as long, is
// written through a temporary name that borrows a shorter stem, and nothing else is left.
TEST(BatchLongNameTest, TheReportOfADocumentWithTheLongestNameIsWritten) {
  const std::filesystem::path folder = test_support::tempPath("long-names");
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const long nameMax = ::pathconf(folder.c_str(), _PC_NAME_MAX);
  ASSERT_GT(nameMax, 4);
  const std::string stem(static_cast<std::size_t>(nameMax) - 4, 'n');
  const std::filesystem::path document = folder / (stem + ".orv");
  test_support::writeText(document.string(), test_support::exampleText());
  const BatchOutput run = runBatchProgram(document.string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_THAT(run.output, Not(HasSubstr("File name too long")));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_THAT(names, ::testing::ElementsAre(stem + ".orv", stem + ".ovr"));
  EXPECT_THAT(test_support::readText((folder / (stem + ".ovr")).string()), HasSubstr("ORVALE REPORT"));
  std::filesystem::remove_all(folder);
}

}  // namespace batch_reading_test
#endif
