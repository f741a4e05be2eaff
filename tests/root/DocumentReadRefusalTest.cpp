// A document read as written everywhere: entries past a container's size, a key given twice, a
// letter field holding more than a letter, two stored forms of one value out of step, a version
// that is no version and values that would analyse into nonsense are each refused through the
// batch program, naming the field and its line, with no report and the document left as it was.
// Beside them, the spellings still read, and a save in SI units and back that changes nothing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/PersistentDataItem.h"
#include "root/BatchProgram.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "support/ExampleEdits.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"
#include "units/UnitsCfg.h"

#ifdef ORVALE_PROGRAM
namespace document_read_refusal_test {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::lineOf;
using test_support::withItemValue;
using test_support::withValue;

// Acceleration of gravity in feet per second squared (the standard 9.80665 m/s2 over 0.3048 m).
constexpr double kGravityFtPerS2 = 9.80665 / 0.3048;

class DocumentReadRefusalTest : public BatchDocumentTest {
 protected:
  DocumentReadRefusalTest() : BatchDocumentTest("read.orv") {}

  // The report of a run that must succeed, from its first blank line after the heading's date on.
  std::string reportOf(const std::string& text) {
    const BatchOutput run = runOn(text);
    EXPECT_EQ(run.status, 0) << run.output;
    std::string written = test_support::readText(report());
    std::filesystem::remove(report());
    const std::size_t date = written.find("\r\n\r\n", written.find("Version"));
    return written.erase(0, written.find("\r\n\r\n", date + 4));
  }
};

// The text with the element of the key (its first occurrence) written once more right below
// itself, with another value.
std::string withKeyTwice(const std::string& text, const std::string& key, char kind,
                         const std::string& value) {
  const std::string open = "<" + key + " Type='" + std::string(1, kind) + "'>";
  const std::size_t at = text.find(open);
  if (at == std::string::npos) return text;
  const std::size_t lineStart = text.rfind('\n', at) + 1;
  const std::size_t lineEnd = text.find('\n', at) + 1;
  const std::string indent = text.substr(lineStart, at - lineStart);
  std::string result = text;
  result.insert(lineEnd, indent + open + " " + value + " </" + key + ">\r\n");
  return result;
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string at(const std::string& text, const std::string& part) {
  return "at line " + std::to_string(lineOf(text, part));
}

TEST_F(DocumentReadRefusalTest, ContentPastAContainersSizeOrAKeyGivenTwiceIsRefused) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  {
    // A second placed load copied into the dead load set without raising its size: read as the
    // first alone and dropped by the next save.
    const std::string set = "<DeadLoadSet Type='O' ClassName='DeadLoadSet'>";
    const std::size_t begin = text.find("<_1 Type='O'>", text.find(set));
    ASSERT_NE(begin, std::string::npos);
    const std::size_t lineStart = text.rfind('\n', begin) + 1;
    const std::string close = "\n" + text.substr(lineStart, begin - lineStart) + "</_1>";
    const std::size_t end = text.find(close, begin) + close.size();
    const std::string load = text.substr(begin, end - begin);
    std::string second = load;
    second.replace(1, 2, "_2");
    second.replace(second.size() - 3, 2, "_2");
    second = replaced(second, "\"Diaphragm\"", "\"Second diaphragm\"");
    std::string spoilt = text;
    spoilt.insert(end, "\r\n" + second);
    const std::string size = "<PlacedBasicLoads Type='_' Size='1'>";
    cases.push_back({"a second load past the size", spoilt,
                     "the container AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads " + at(spoilt, size) +
                         " holds 2 entries but its Size is 1"});
  }
  {
    const std::string size = "<Columns Type='_' Size='4'>";
    const std::string spoilt = replaced(text, size, "<Columns Type='_' Size='3'>");
    cases.push_back({"a size one short", spoilt,
                     "the container AppManager.BridgeModel.Columns " + at(text, size) +
                         " holds 4 entries but its Size is 3"});
  }
  {
    // A seventh component of the first dead load, its array's Size raised to match: never read,
    // and dropped by the next save.
    const std::string array = "<MagBegArray Type='_' Size='6'>";
    std::string spoilt = replaced(text, array, "<MagBegArray Type='_' Size='7'>");
    const std::size_t sixth = spoilt.find("<_6 Type='R'>", spoilt.find("<MagBegArray"));
    ASSERT_NE(sixth, std::string::npos);
    const std::size_t lineStart = spoilt.rfind('\n', sixth) + 1;
    spoilt.insert(spoilt.find('\n', sixth) + 1,
                  spoilt.substr(lineStart, sixth - lineStart) + "<_7 Type='R'> 5 </_7>\r\n");
    cases.push_back({"a seventh load component", spoilt,
                     "the container AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads._1.BasicLoad.MagBegArray " +
                         at(text, array) + " holds 7 entries but takes at most 6"});
  }
  const std::string fc = "<FprimeC Type='R'>";
  for (const std::string& value : {std::string("864000"), std::string("abc"), std::string("576000")}) {
    const std::string spoilt = withKeyTwice(text, "FprimeC", 'R', value);
    const int line = lineOf(text, fc);
    cases.push_back({"FprimeC twice, then " + value, spoilt,
                     "FprimeC is given twice, at line " + std::to_string(line) + " and at line " +
                         std::to_string(line + 1)});
  }
  expectRefused(cases);
}

TEST_F(DocumentReadRefusalTest, ALetterFieldTakesExactlyOneKnownLetter) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  const struct {
    const char* key;
    const char* value;
    const char* known;
  } letters[] = {{"ImpactApplication", "0.5", "\"P\", \"U\", \"0\""},
                 {"ImpactApplication", "User", "\"P\", \"U\", \"0\""},
                 {"NSdir", "South", "\"N\", \"S\""},
                 {"EWdir", "West", "\"E\", \"W\""},
                 {"OffsetType", "Constant", "\"0\", \"C\", \"V\""},
                 {"OffsetType", "0abc", "\"0\", \"C\", \"V\""},
                 {"NSdir", "N S", "\"N\", \"S\""}};
  for (const auto& letter : letters) {
    const std::string spoilt = withItemValue(text, letter.key, 'C', letter.value);
    const std::string element =
        "<" + std::string(letter.key) + " Type='C'> " + letter.value + " </" + letter.key + ">";
    cases.push_back({std::string(letter.key) + " " + letter.value, spoilt,
                     "the value of " + std::string(letter.key) + " is not a known word (\"" + letter.value +
                         "\") " + at(spoilt, element) + "; the words known are " + letter.known});
  }
  expectRefused(cases);
  // The letter itself, blanks around it allowed, still reads; the report is the example's.
  const std::string report = reportOf(text);
  EXPECT_EQ(reportOf(withItemValue(text, "NSdir", 'C', "\t N  ")), report);
  EXPECT_EQ(reportOf(withItemValue(text, "ImpactApplication", 'C', "  P\t")), report);
}

// The text with the whole line holding the part (its first occurrence from the offset) taken out.
std::string withoutLineOf(std::string text, const std::string& part, std::size_t from = 0) {
  const std::size_t at = text.find(part, from);
  if (at == std::string::npos) return text;
  const std::size_t begin = text.rfind('\n', at) + 1;
  text.erase(begin, text.find('\n', at) + 1 - begin);
  return text;
}

TEST_F(DocumentReadRefusalTest, EitherFormOfABearingAloneStandsForBoth) {
  const std::string text = test_support::exampleText();
  const std::string bearing = "<Bearing Type='S'> \"N 90 00 00 E\" </Bearing>";
  const std::string azimuth = "<Azimuth Type='R'> 90 </Azimuth>";
  // The reference bearing, the first of the document, turned to N 45 E in both forms.
  const std::string turned = withValue(replaced(text, bearing, "<Bearing Type='S'> \"N 45 00 00 E\" </Bearing>"),
                                       "Azimuth", "45");
  const std::string report = reportOf(turned);
  EXPECT_NE(report.find("N 45 00 00 E"), std::string::npos);
  EXPECT_EQ(reportOf(withoutLineOf(turned, "<Azimuth Type='R'>")), report);
  EXPECT_EQ(reportOf(withoutLineOf(turned, "<Bearing Type='S'>")), report);

  std::vector<Case> cases;
  const std::string alone = withoutLineOf(text, bearing);
  for (const char* value : {"-1000000", "360", "1e308"})
    cases.push_back({std::string("azimuth alone ") + value, withValue(alone, "Azimuth", value),
                     "the Azimuth (" + PersistentDataItem::realText(std::stod(value)) + ") " +
                         at(alone, azimuth) + " must be at least 0 and less than 360 degrees"});
  {
    // Bent 2 skewed by a bearing whose text is no bearing, the azimuth left out.
    const std::size_t bent = text.find("ClassName='Bent'>");
    std::string spoilt = text;
    const std::size_t skew = spoilt.find("\"SKEW\"", bent);
    spoilt.replace(skew, 6, "\"BEARING\"");
    const std::size_t mark = spoilt.find(bearing, bent);
    spoilt.replace(mark, bearing.size(), "<Bearing Type='S'> \"abc\" </Bearing>");
    spoilt = withoutLineOf(spoilt, azimuth, mark);
    cases.push_back({"bent skewed by a text that is no bearing", spoilt,
                     "The skew bearing (SkewBearing) of bent \"Bent 2\" is no bearing: it is \"abc\""});
  }
  expectRefused(cases);
}

TEST_F(DocumentReadRefusalTest, TwoStoredFormsOfOneValueMustAgree) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  const std::string bearing = "<Bearing Type='S'> \"N 90 00 00 E\" </Bearing>";
  for (const char* azimuth : {"89", "1e20", "1e308", "450"})
    cases.push_back({std::string("azimuth ") + azimuth, withValue(text, "Azimuth", azimuth),
                     "the Bearing (\"N 90 00 00 E\") " + at(text, bearing) + " and the Azimuth (" +
                         PersistentDataItem::realText(std::stod(azimuth)) +
                         ") after it disagree: that bearing is an azimuth of 90"});
  // The text alone changed tells the same story from the other side.
  cases.push_back({"bearing N 89 E kept at azimuth 90",
                   replaced(text, bearing, "<Bearing Type='S'> \"N 89 00 00 E\" </Bearing>"),
                   "the Bearing (\"N 89 00 00 E\") " + at(text, bearing) +
                       " and the Azimuth (90) after it disagree: that bearing is an azimuth of 89"});
  {
    // A text that is no bearing, with the azimuth a failed parse gives.
    std::string spoilt = replaced(text, bearing, "<Bearing Type='S'> \"East\" </Bearing>");
    spoilt = withValue(spoilt, "Azimuth", "0");
    cases.push_back({"reference bearing East", spoilt,
                     "the Bearing of ReferenceBearing (\"East\") is not a bearing: Invalid bearing."});
  }
  const std::string density = "<Density Type='R'>";
  for (const char* value : {"10", "1e308", "4.6621425257"})
    cases.push_back({std::string("density ") + value, withValue(text, "Density", value),
                     "the Density (" + PersistentDataItem::realText(std::stod(value)) + ") " +
                         at(text, density) + " and the UnitWeight (150) " +
                         at(text, "<UnitWeight Type='R'>") + " of material \"Concrete 28\" disagree"});
  cases.push_back({"unit weight for Ec", withValue(text, "UnitWeightEc", "150"),
                   "the DensityEc (4.506737774877252) " + at(text, "<DensityEc Type='R'>") +
                       " and the UnitWeightEc (150) " + at(text, "<UnitWeightEc Type='R'>") +
                       " of material \"Concrete 28\" disagree"});
  expectRefused(cases);

  // An azimuth the text's whole seconds cannot tell from it agrees with the text; half a second
  // off a text given to tenths does not. The bridge then turns by 0.036 seconds: its input reads
  // as before, while a controlling combination that ties with another to the last bits may change
  // its label, so only the input summary is compared.
  const auto inputSummary = [](const std::string& report) {
    const std::string next = "\r\nDead Load - Unfactored Span Forces";
    const std::size_t contents = report.find(next);
    return report.substr(0, report.find(next, contents + next.size()));
  };
  const std::string turned = inputSummary(reportOf(withValue(text, "Azimuth", "90.00001")));
  EXPECT_NE(turned.find("N 90 00 00 E"), std::string::npos);
  EXPECT_EQ(turned, inputSummary(reportOf(text)));
  const std::string tenths = replaced(text, bearing, "<Bearing Type='S'> \"N 89 59 59.5 E\" </Bearing>");
  expectRefused(
      {{"azimuth half a second off a text in tenths", tenths,
        "the Bearing (\"N 89 59 59.5 E\") " + at(text, bearing) +
            " and the Azimuth (90) after it disagree: that bearing is an azimuth of 89.9998611111111"}});

  // Both forms edited together are read: a concrete of 140 lb/ft3 weighs less than the example's.
  const double unitWeight = 140.0;
  const std::string lighter = withValue(withValue(text, "UnitWeight", "140"), "Density",
                                        PersistentDataItem::realText(unitWeight / kGravityFtPerS2));
  EXPECT_NE(reportOf(lighter), reportOf(text));
}

TEST_F(DocumentReadRefusalTest, AVersionIsThreeNumbersJoinedByDots) {
  const std::string text = test_support::exampleText();
  const std::string version = "<OrvaleVersion Type='S'> \"1.8.3\" </OrvaleVersion>";
  ASSERT_NE(text.find(version), std::string::npos);
  std::vector<Case> cases;
  for (const char* written : {"1zzz", "1.2", "", "1.8.3.4", "1..3", "1.8.3 beta", "-1.8.3"})
    cases.push_back({std::string("version ") + written,
                     replaced(text, version,
                              std::string("<OrvaleVersion Type='S'> \"") + written + "\" </OrvaleVersion>"),
                     std::string("OrvaleVersion (") + written + ") is not a program version such as 1.8.3, " +
                         at(text, version)});
  expectRefused(cases);
  // Older versions still read, through their upgrades.
  EXPECT_EQ(runOn(replaced(text, version, "<OrvaleVersion Type='S'> \"1.2.2\" </OrvaleVersion>")).status, 0);
}

TEST_F(DocumentReadRefusalTest, FieldsThatWouldAnalyseIntoNonsenseAreRefusedNamingTheirField) {
  const std::string text = test_support::exampleText();
  std::vector<Case> cases;
  const auto refused = [&](const std::string& name, const std::string& spoilt, const std::string& message) {
    cases.push_back({name, spoilt, message});
  };
  refused("NScoord 1e308", withValue(text, "NScoord", "1e308"),
          "The north-south coordinate (NScoord) of the horizontal alignment must be between");
  refused("EWcoord 1e308", withValue(text, "EWcoord", "1e308"),
          "The east-west coordinate (EWcoord) of the horizontal alignment must be between");
  refused("RefSlope 1e308", withValue(text, "RefSlope", "1e308"),
          "The reference grade (RefSlope) of the vertical alignment must be between -1000 and 1000 percent; "
          "it is 1e+308 as rise over run.");
  refused("RefSlope -1e308", withValue(text, "RefSlope", "-1e308"),
          "The reference grade (RefSlope) of the vertical alignment must be between");
  for (const char* factor : {"FactorA", "FactorIx", "FactorIy", "FactorT"})
    refused(std::string(factor) + " 1e-300", withValue(text, factor, "1e-300"),
            std::string("The property factor ") + factor +
                " of section \"Girder\" must be at least 1e-06; it is "
                "1e-300.");
  refused("TopElevation 1e308", withValue(text, "TopElevation", "1e308"),
          "The top elevation (TopElevation) of column \"Column 1\" must be between");
  refused("BotElevation -1e308", withValue(text, "BotElevation", "-1e308"),
          "The bottom elevation (BotElevation) of column \"Column 1\" must be between");
  // In the general data page's words, which take the bound from the same rule.
  refused("DuctDiameter 1e308", withValue(text, "DuctDiameter", "1e308"),
          "Duct diameter must be at most 120.00 in: the duct diameter (DuctDiameter) of the general data is");
  refused("MaxLongSpacing 1e308", withValue(text, "MaxLongSpacing", "1e308"),
          "Longitudinal spacing must be at most 1200.00 in: the maximum spacing of the longitudinal "
          "reinforcement (MaxLongSpacing) of the general data is");
  refused(
      "MinAggregate 1e308", withValue(text, "MinAggregate", "1e308"),
      "Aggregate size must be at most 12.00 in: the aggregate size (MinAggregate) of the general data is");
  refused("KF1F1 -1", withValue(text, "KF1F1", "-1"), "The stiffness term (KF1F1) of stiffness");
  {
    const std::string settings = "<AppSettings Type='O' ClassName='AppSettings'>";
    for (const char* key : {"PSDmaxFpc", "PSDmaxFci"}) {
      std::string spoilt = text;
      spoilt.insert(spoilt.find(settings) + settings.size(),
                    "\r\n<" + std::string(key) + " Type='R'> 1e-300 </" + key + ">");
      refused(std::string(key) + " 1e-300", spoilt,
              std::string("(") + key + ") of the analysis settings must be at least 0.10 ksi");
    }
  }
  const std::string hinge = "16.4041994750656";
  const std::string hingeElement = "<DistanceInSpan Type='R'> " + hinge + " </DistanceInSpan>";
  ASSERT_NE(text.find(hingeElement), std::string::npos);
  for (const char* distance : {"1e-06", "0.05"})
    refused(std::string("hinge at ") + distance,
            replaced(text, hingeElement,
                     "<DistanceInSpan Type='R'> " + std::string(distance) + " </DistanceInSpan>"),
            "lies too near an end of the span: its distance (DistanceInSpan) is ");
  {
    const std::string numHinges = "<NumHinges Type='I'> 0 </NumHinges>";
    const std::string spoilt = replaced(text, numHinges, "<NumHinges Type='I'> -1 </NumHinges>");
    refused("NumHinges -1", spoilt,
            "the value of NumHinges is outside 0 to 2 (-1) " +
                at(spoilt, "<NumHinges Type='I'> -1 </NumHinges>"));
  }
  for (const char* key : {"SpecTruck", "SpecLane"}) {
    const std::string spoilt = withItemValue(text, key, 'S', "\"\"");
    refused(std::string("empty ") + key, spoilt,
            std::string("the value of ") + key + " names no " + (key[4] == 'T' ? "truck" : "lane load") +
                ", and no " + (key[4] == 'T' ? "LongTruck" : "LaneLoad") + " follows (\"\") " +
                at(spoilt, "<" + std::string(key) + " Type='S'> \"\" </" + key + ">"));
  }
  // An empty name beside a misspelt reference: the refusal names the key nothing read.
  for (const char* key : {"SpecTruck", "SpecLane"}) {
    const bool truck = key[4] == 'T';
    const std::string empty = "<" + std::string(key) + " Type='S'> \"\" </" + key + ">";
    const std::string misspelt = truck ? "<LongTruk Type='@'> 00000000 </LongTruk>"
                                       : "<LaneLod Type='@'> 00000000 </LaneLod>";
    std::string spoilt = withItemValue(text, key, 'S', "\"\"");
    const std::size_t where = spoilt.find(empty);
    ASSERT_NE(where, std::string::npos);
    spoilt.insert(where + empty.size(), "\r\n" + misspelt);
    refused(std::string("empty ") + key + " and a misspelt reference", spoilt,
            std::string("the value of ") + key + " names no " + (truck ? "truck" : "lane load") + ", and no " +
                (truck ? "LongTruck" : "LaneLoad") + " follows (\"\") " + at(spoilt, empty) +
                "; the entry holds the key " + (truck ? "LongTruk" : "LaneLod") + " " + at(spoilt, misspelt) +
                " that the program does not read (misspelt, or in the wrong place)");
  }
  expectRefused(cases);
}

// An identifier that is no hexadecimal number is refused at its own attribute, not at the first
// reference to the object that would then lead nowhere.
TEST_F(DocumentReadRefusalTest, AnIdentifierThatIsNoNumberIsRefusedAtItsAttribute) {
  const std::string text = test_support::exampleText();
  const std::string span = "<_2 Type='O' ID='00000007' ClassName='Span'>";
  std::vector<Case> cases;
  for (const char* identifier : {"0000000Z", "", "7 7", "-7"}) {
    const std::string spoilt =
        replaced(text, span, "<_2 Type='O' ID='" + std::string(identifier) + "' ClassName='Span'>");
    cases.push_back({std::string("ID '") + identifier + "'", spoilt,
                     "the identifier ID of AppManager.BridgeModel.Spans._2 is not a hexadecimal number (" +
                         std::string(identifier) + ") " + at(text, span)});
  }
  expectRefused(cases);
}

// A save as the shell makes it: SI units, then back in US units. Neither adds a value of its
// own, the last analyses as the example does, and a second save writes the same bytes.
TEST_F(DocumentReadRefusalTest, ASaveInSIUnitsAndBackChangesNothing) {
  ProgramGuard program;
  fillProgramContext(program.context());
  const test_support::TempFile si{"si.orv"};
  const test_support::TempFile us{"us.orv"};
  const test_support::TempFile again{"again.orv"};
  const std::string example = std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv";
  {
    auto manager = std::make_unique<AppManager>();
    loadDocument(*manager, example);
    manager->setUnitsCfg(UnitsCfg(0));
    manager->setUserUnitSystem(0);
    saveDocument(*manager, si.path());
  }
  // In SI units the US defaults are values of the user's own, written to fifteen digits.
  EXPECT_THAT(test_support::readText(si.path()), HasSubstr("<PSDmaxFpc Type='R'>"));
  {
    auto manager = std::make_unique<AppManager>();
    loadDocument(*manager, si.path());
    saveDocument(*manager, again.path());
    EXPECT_EQ(test_support::readText(again.path()), test_support::readText(si.path()));
    manager->setUnitsCfg(UnitsCfg(1));
    manager->setUserUnitSystem(1);
    saveDocument(*manager, us.path());
  }
  {
    auto manager = std::make_unique<AppManager>();
    loadDocument(*manager, us.path());
    saveDocument(*manager, again.path());
  }
  const std::string back = test_support::readText(us.path());
  EXPECT_EQ(test_support::readText(again.path()), back);
  // No setting of the analysis is the user's own: the defaults are written as none.
  const std::string settings =
      back.substr(back.find("<AppSettings"), back.find("</AppSettings>") - back.find("<AppSettings"));
  EXPECT_THAT(settings, Not(HasSubstr("PSD"))) << settings;
  EXPECT_THAT(settings, Not(HasSubstr("Step"))) << settings;
  const std::string report = reportOf(back);
  EXPECT_THAT(report, Not(HasSubstr("Control Values")));
  EXPECT_EQ(report, reportOf(test_support::exampleText()));
}

}  // namespace document_read_refusal_test
#endif
