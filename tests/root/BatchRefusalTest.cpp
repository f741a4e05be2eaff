// The batch program on the example spoilt the way a careless or hostile edit spoils it: values of
// no meaning, identifiers given twice, a design that cannot succeed. Each run ends with status 1
// and a message that names what to mend; none reaches a report.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using test_support::lineOf;
using test_support::withValue;

// The occurrence of the element that holds the value.
int occurrenceOf(const std::string& text, const std::string& key, const std::string& value) {
  const std::string open = "<" + key + " Type='R'>";
  int n = 0;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    ++n;
    if (text.compare(at + open.size(), value.size() + 2, " " + value + " ") == 0) return n;
  }
  return 0;
}

class BatchRefusalTest : public BatchDocumentTest {
 protected:
  BatchRefusalTest() : BatchDocumentTest("spoilt.orv") {}
};

TEST_F(BatchRefusalTest, ValuesOfNoMeaningAreRefusedNamingTheirFieldAndNoneReachesAReport) {
  const std::string text = test_support::exampleText();
  const std::string hinge = "16.4041994750656";
  const int hingeAt = occurrenceOf(text, "DistanceInSpan", hinge);
  ASSERT_GT(hingeAt, 0);
  const auto lineOfValue = [](const std::string& spoilt, const std::string& key, const std::string& value) {
    return std::to_string(lineOf(spoilt, "<" + key + " Type='R'> " + value + " </" + key + ">"));
  };
  std::vector<Case> cases;
  // Texts that are no finite number never get past the reader, which names the line.
  for (const auto& [key, value, occurrence] :
       {std::tuple<std::string, std::string, int>{"DistanceInSpan", "nan", hingeAt},
        {"Fci", "inf", 1},
        {"EtaImportance", "-inf", 1},
        {"Length", "inf", 1},
        {"ElasticModulus", "nan", 1}}) {
    const std::string spoilt = withValue(text, key, value, occurrence);
    cases.push_back({key, spoilt,
                     "Persistence Error: the value of " + key + " is not a finite number (" + value + ") at line " +
                         lineOfValue(spoilt, key, value)});
  }
  // Finite values outside their meaning are refused before the analysis, naming the object.
  // The load values name their line too.
  const auto keyAtLine = [](const std::string& spoilt, const std::string& key) {
    return key + " at line " + std::to_string(lineOf(spoilt, "<" + key + " Type='R'>"));
  };
  const std::string etaZero = withValue(text, "EtaImportance", "0");
  cases.push_back({"load modifier zero", etaZero,
                   "The load modifier for importance (" + keyAtLine(etaZero, "EtaImportance") +
                       ") must be positive; it is 0.0."});
  cases.push_back({"hinge beyond its span", withValue(text, "DistanceInSpan", "1000", hingeAt),
                   "lies outside the span: its distance (DistanceInSpan) is 1000"});
  cases.push_back({"strength zero", withValue(text, "Fci", "0"),
                   "(Fci) of material \"Concrete 28\" must be positive; it is 0"});
  cases.push_back({"span length zero", withValue(text, "Length", "0"),
                   "The length (Length) of span \"Span 1\" must be a positive length; it is 0"});
  cases.push_back({"column turned past a right angle", withValue(text, "Rotation", "1e308"),
                   "The rotation (Rotation) of column \"Column 1\" must be between -90 and 90 degrees"});
  // The user's own values, each refused as the field written, before the solve: not as the
  // modulus it gives, not as a structure found unstable, not as coincident finite-element nodes.
  const auto byUser = [](std::string spoilt, const std::string& flag) {
    const std::string from = "<" + flag + " Type='B'> false </" + flag + ">";
    spoilt.replace(spoilt.find(from), from.size(), "<" + flag + " Type='B'> true </" + flag + ">");
    return spoilt;
  };
  // The dead load "Diaphragm" is the first load with a begin distance, the strand the second
  // material.
  cases.push_back(
      {"point load before its span as a ratio", withValue(text, "DistanceBeg", "-1"),
       "The begin distance (DistanceBeg) of load 1 \"Diaphragm\" of the load set \"Dead Load\" is a "
       "ratio of its member's length and must be between 0 and 1; it is -1."});
  cases.push_back(
      {"dead load of 1e308", withValue(text, "MagnitudeBeg", "1e308"),
       "The magnitude (MagnitudeBeg) of load 1 \"Diaphragm\" of the load set \"Dead Load\" must be "
       "between -1e+09 kip and 1e+09 kip; it is 1e+305 kip."});
  const std::string uplift = withValue(text, "WearingLoad", "-1");
  cases.push_back({"uplift of a wearing surface", uplift,
                   "The wearing surface load (" + keyAtLine(uplift, "WearingLoad") +
                       ") of the added dead load must be between 0 psf and 100000 psf; it is -1 psf."});
  const std::string narrow = withValue(text, "WearingWidth", "-1");
  cases.push_back({"wearing surface of negative width", narrow,
                   "The wearing surface width (" + keyAtLine(narrow, "WearingWidth") +
                       ") of the added dead load must be between 0.00 ft and 1000.00 ft; it is -1.00 ft."});
  const std::string heavy = withValue(text, "WearingLoad", "1e308");
  cases.push_back({"wearing surface of 1e308", heavy,
                   "(" + keyAtLine(heavy, "WearingLoad") +
                       ") of the added dead load must be between 0 psf and 100000 psf; it is 1e+308 psf."});
  cases.push_back(
      {"strand modulus 1e-300", withValue(text, "ElasticModulus", "1e-300", 2),
       "The elastic modulus (ElasticModulus) of material \"Strand 270\" must be at least 1000.00 ksi; "
       "it is 6.94444e-306 ksi."});
  cases.push_back(
      {"strand yielding at 1e-300", withValue(text, "Fpy", "1e-300"),
       "The yield strength fpy (Fpy) of material \"Strand 270\" must be at least 10.00 ksi; it is "
       "6.94444e-306 ksi."});
  cases.push_back(
      {"strand yielding above its tensile strength", withValue(text, "Fpy", "40000000"),
       "The yield strength fpy (Fpy) of material \"Strand 270\" must be at most its tensile strength "
       "fpu (Fpu) of 270.00 ksi; it is 277.78 ksi."});
  cases.push_back(
      {"user's Eci of 1e308", byUser(withValue(text, "Eci", "1e308"), "EciByUser"),
       "The modulus at transfer Eci (Eci) of material \"Concrete 28\" must be at most 200000.00 ksi; "
       "it is 6.94444e+302 ksi."});
  cases.push_back(
      {"user's Ec of 1e308", byUser(withValue(text, "ElasticModulus", "1e308"), "EcfByUser"),
       "The elastic modulus (ElasticModulus) of material \"Concrete 28\" must be at most 200000.00 "
       "ksi; it is 6.94444e+302 ksi."});
  cases.push_back(
      {"user's Ec of 1e-300", byUser(withValue(text, "ElasticModulus", "1e-300"), "EcfByUser"),
       "The elastic modulus (ElasticModulus) of material \"Concrete 28\" must be at least 1.00 ksi; "
       "it is 6.94444e-306 ksi."});
  cases.push_back(
      {"user's shear modulus of 1e308",
       byUser(withValue(text, "ShearModulus", "1e308"), "ShearModulusByUser"),
       "The shear modulus (ShearModulus) of material \"Concrete 28\" must be at most 200000.00 ksi; "
       "it is 6.94444e+302 ksi."});
  cases.push_back(
      {"user's modulus of rupture of -1", byUser(withValue(text, "Fr", "-1"), "FrByUser"),
       "The modulus of rupture (Fr) of material \"Concrete 28\" must be positive; it is -6.94444e-06 "
       "ksi."});
  // The unit weight alone, without the density that would have to agree with it.
  const auto withoutDensityEc = [](std::string spoilt) {
    const std::size_t at = spoilt.find("<DensityEc Type='R'>");
    spoilt.erase(at, spoilt.find('\n', at) + 1 - at);
    return spoilt;
  };
  cases.push_back(
      {"user's unit weight for Ec of -1",
       byUser(withoutDensityEc(withValue(text, "UnitWeightEc", "-1")), "WcByUser"),
       "The unit weight for Ec (UnitWeightEc) of material \"Concrete 28\" must be positive; it is "});
  cases.push_back({"span of 1e-300 ft", withValue(text, "Length", "1e-300"),
                   "The length (Length) of span \"Span 1\" must be at least 0.10 ft; it is 1e-300 ft."});
  {
    // A version that is no version would be read as the oldest, through upgrades the document
    // never needed.
    std::string spoilt = text;
    const std::string version = "<OrvaleVersion Type='S'> \"1.8.3\" </OrvaleVersion>";
    ASSERT_NE(spoilt.find(version), std::string::npos);
    spoilt.replace(spoilt.find(version), version.size(), "<OrvaleVersion Type='S'> \"zzz\" </OrvaleVersion>");
    cases.push_back({"version zzz", spoilt,
                     "Persistence Error: OrvaleVersion (zzz) is not a program version such as 1.8.3"});
  }
  // Settings the document keeps only where they differ from the defaults.
  const std::string settings = "<AppSettings Type='O' ClassName='AppSettings'>";
  const auto withSetting = [&](const std::string& key, const char* type, const std::string& value) {
    std::string spoilt = text;
    spoilt.insert(spoilt.find(settings) + settings.size(),
                  "\r\n<" + key + " Type='" + type + "'> " + value + " </" + key + ">");
    return spoilt;
  };
  cases.push_back(
      {"f'ci tolerance of 1e308", withSetting("PSDtolFci", "R", "1e308"),
       "The f'ci tolerance of the prestress design (PSDtolFci) of the analysis settings must be at most "
       "100.00 ksi; it is 6.94444e+302 ksi."});
  cases.push_back({"f'c tolerance of 1e308", withSetting("PSDtolFpc", "R", "1e308"),
                   "(PSDtolFpc) of the analysis settings must be at most 100.00 ksi"});
  for (const char* key : {"CableDiscretizationStep", "InfluenceStep", "TruckStep"})
    cases.push_back({std::string(key) + " of 1e308", withSetting(key, "R", "1e308"),
                     std::string("(") + key +
                         ") of the analysis settings must be between -1000000.00 ft and 1000000.00 ft; it is "
                         "1e+308 ft."});
  cases.push_back(
      {"even P-jack steps past any design", withSetting("PSDevenSteps", "I", "2147483647"),
       "The even P-jack steps of the prestress design (PSDevenSteps) of the analysis settings must be at "
       "most 1000; it is 2147483647."});
  expectRefused(cases);
}

TEST_F(BatchRefusalTest, AnAlignmentPlacedBeyondTheRangeOfTheNumbersIsRefusedNamingItsCoordinate) {
  // Analysed, its columns' ends would fall on one point, a piece of no length.
  const std::string spoilt = withValue(test_support::exampleText(), "NScoord", "1e308");
  const BatchOutput run = runOn(spoilt);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output,
              HasSubstr("The north-south coordinate (NScoord) of the horizontal alignment must be "
                        "between "));
  EXPECT_FALSE(std::filesystem::exists(report()));
}

TEST_F(BatchRefusalTest, AnIdentifierGivenTwiceRefusesTheDocumentNamingBothLines) {
  const std::string text = test_support::exampleText();
  // The second span takes the first one's identifier: every reference to either went to one.
  const std::string first = "ID='00000002' ClassName='Span'>";
  const std::string second = "ID='00000007' ClassName='Span'>";
  ASSERT_NE(text.find(first), std::string::npos);
  ASSERT_NE(text.find(second), std::string::npos);
  std::string spoilt = text;
  spoilt.replace(spoilt.find(second), second.size(), first);
  const BatchOutput run = runOn(spoilt);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("the identifier 00000002 is given twice, at line " +
                                    std::to_string(lineOf(text, first)) + " and at line " +
                                    std::to_string(lineOf(text, second))));
  EXPECT_FALSE(std::filesystem::exists(report()));
}

TEST_F(BatchRefusalTest, AFailedJackingForceDesignSaysWhichFrameFailedAndWhy) {
  std::string text = test_support::exampleText();
  // A design maximum of a hundredth of the force the example's frame needs: no trial can meet its
  // tension checks.
  const std::string settings = "<AppSettings Type='O' ClassName='AppSettings'>";
  ASSERT_NE(text.find(settings), std::string::npos);
  text.insert(text.find(settings) + settings.size(), "\r\n<PSDmaxPjack Type='R'> 100000 </PSDmaxPjack>");
  const BatchOutput run = runOn(text);
  EXPECT_EQ(run.status, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr("Design for P-jack failed for Frame "));
  EXPECT_THAT(run.output, HasSubstr("the stress check \""));
  EXPECT_THAT(run.output, HasSubstr("still fails"));
  EXPECT_THAT(run.output, HasSubstr("(PSDmaxPjack) may be too low"));
  EXPECT_FALSE(std::filesystem::exists(report()));
}

}  // namespace
#endif
