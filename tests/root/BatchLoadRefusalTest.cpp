// The batch program on the example with its placed loads and vehicles spoilt the way an edit of
// the file or an old dialog left them: a load on no member, a member that is no object, a bent's
// cap, trucks and lanes of no meaning. Each run ends with status 1 naming the load or vehicle and
// its field, writes no report and leaves the document as it was; a load to a span's length as
// shown, and a load in feet longer than some of its spans, are analysed.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The text with the first occurrence of the part, after the given one, replaced.
std::string replaced(std::string text, const std::string& part, const std::string& by, std::size_t after = 0) {
  const std::size_t at = text.find(part, after);
  if (at == std::string::npos) return text;
  return text.replace(at, part.size(), by);
}

// The example's placed loads: the dead load "Diaphragm" on Span 2 (00000007), a ratio; the added
// dead load "Barriers" on the three spans (00000002, 00000007, 0000000A), ratios 0 to 1.
const std::string kDiaphragmMembers =
    "<BridgeObjects Type='_' Size='1'>\r\n                     <_1 Type='@'> 00000007 </_1>";
std::string withDiaphragmMember(const std::string& text, const std::string& reference) {
  return replaced(text, kDiaphragmMembers,
                  "<BridgeObjects Type='_' Size='1'>\r\n                     <_1 Type='@'> " + reference + " </_1>");
}
std::size_t barriersAt(const std::string& text) {
  return text.find("<AddedDeadLoad Type='O'");
}
// Barriers in feet, from the begin to the end given.
std::string barriersInFeet(const std::string& text, const std::string& end, const std::string& begin = "0") {
  const std::size_t at = barriersAt(text);
  std::string spoilt = replaced(text, "<DistanceEnd Type='R'> 1 </DistanceEnd>",
                                "<DistanceEnd Type='R'> " + end + " </DistanceEnd>", at);
  spoilt = replaced(spoilt, "<DistanceBeg Type='R'> 0 </DistanceBeg>",
                    "<DistanceBeg Type='R'> " + begin + " </DistanceBeg>", at);
  return replaced(spoilt, "<DistIsRatio Type='B'> true </DistIsRatio>", "<DistIsRatio Type='B'> false </DistIsRatio>",
                  at);
}
// A user truck of 8 / 32 / 32 kip at 14 ft, with the values given, and a user lane.
std::string withUserVehicles(const std::string& text, const std::string& front, const std::string& spacing,
                             const std::string& laneLoad) {
  const std::string trucks =
      "<UserTrucks Type='_' Size='1'>\r\n<_1 Type='O' ClassName='LongTruck'>\r\n<Name Type='S'> \"Dump\" </Name>\r\n"
      "<AxleSets Type='_' Size='1'>\r\n<_1 Type='O' ClassName='AxleSet'>\r\n<AxleWeights Type='_' Size='3'>\r\n"
      "<_1 Type='R'> " + front + " </_1>\r\n<_2 Type='R'> 32000 </_2>\r\n<_3 Type='R'> 32000 </_3>\r\n</AxleWeights>\r\n"
      "<AxleSpacings Type='_' Size='2'>\r\n<_1 Type='R'> " + spacing + " </_1>\r\n<_2 Type='R'> 14 </_2>\r\n"
      "</AxleSpacings>\r\n<AxleSpan Type='R'> 28 </AxleSpan>\r\n</_1>\r\n</AxleSets>\r\n"
      "<MinSpacings Type='_' Size='0'>\r\n</MinSpacings>\r\n<MaxSpacings Type='_' Size='0'>\r\n</MaxSpacings>\r\n"
      "</_1>\r\n</UserTrucks>";
  const std::string lanes =
      "<UserLanes Type='_' Size='1'>\r\n<_1 Type='O' ClassName='LaneLoad'>\r\n<Name Type='S'> \"Lane 640\" </Name>\r\n"
      "<LaneLoadValue Type='R'> " + laneLoad + " </LaneLoadValue>\r\n</_1>\r\n</UserLanes>";
  std::string spoilt = replaced(text, "<UserTrucks Type='_' Size='0'>\r\n         </UserTrucks>", trucks);
  return replaced(spoilt, "<UserLanes Type='_' Size='0'>\r\n         </UserLanes>", lanes);
}

class BatchLoadRefusalTest : public BatchDocumentTest {
 protected:
  BatchLoadRefusalTest() : BatchDocumentTest("loads.orv") {}
};

TEST_F(BatchLoadRefusalTest, LoadsOnNothingAndVehiclesOfNoMeaningAreRefusedNamingLoadOrVehicleAndField) {
  const std::string text = test_support::exampleText();
  ASSERT_NE(text.find(kDiaphragmMembers), std::string::npos);
  const std::string badIdentifier = withDiaphragmMember(text, "0000000Z");
  // A vehicle's value is named by its line too.
  const auto atLine = [](const std::string& spoilt, const std::string& part) {
    return "at line " + std::to_string(test_support::lineOf(spoilt, part));
  };
  const std::string heavyAxle = withUserVehicles(text, "1e308", "14", "640");
  const std::string negativeAxle = withUserVehicles(text, "-8000", "14", "640");
  const std::string longSpacing = withUserVehicles(text, "8000", "1e308", "640");
  const std::string negativeSpacing = withUserVehicles(text, "8000", "-14", "640");
  const std::string negativeLane = withUserVehicles(text, "8000", "14", "-640");
  const std::vector<Case> cases = {
      {"no member",
       replaced(text, kDiaphragmMembers, "<BridgeObjects Type='_' Size='0'>"),
       "Load 1 \"Diaphragm\" of the load set \"Dead Load\" stands on no span or column: its member list "
       "(BridgeObjects) is empty."},
      {"member that is no identifier", badIdentifier,
       "Persistence Error: string conversion error for AppManager.LoadManager.DeadLoadSet.PlacedBasicLoads."
       "_1.BridgeObjects._1 (0000000Z) at line " +
           std::to_string(test_support::lineOf(badIdentifier, "0000000Z"))},
      {"member that is no object", withDiaphragmMember(text, "00000000"),
       "Load 1 \"Diaphragm\" of the load set \"Dead Load\" stands on no span or column: its member list "
       "(BridgeObjects) names none."},
      {"a bent's cap", withDiaphragmMember(text, "0000000D"),
       "Load 1 \"Diaphragm\" of the load set \"Dead Load\" stands on no span or column: its member list "
       "(BridgeObjects) names none."},
      {"barriers beyond the end of a span", barriersInFeet(text, "131", "120"),
       "The begin distance (DistanceBeg) of load 1 \"Barriers\" of the load set \"Added Dead Load\" must lie before "
       "the end of span \"Span 1\" at 98.43 ft, or the load covers nothing of it; it is 120.00 ft."},
      {"diaphragm past the end of its span",
       replaced(replaced(text, "<DistanceBeg Type='R'> 0.5 </DistanceBeg>", "<DistanceBeg Type='R'> 131.24 </DistanceBeg>"),
                "<DistIsRatio Type='B'> true </DistIsRatio>", "<DistIsRatio Type='B'> false </DistIsRatio>"),
       "The begin distance (DistanceBeg) of load 1 \"Diaphragm\" of the load set \"Dead Load\" must lie within span "
       "\"Span 2\", between 0.00 ft and 131.23 ft from its start; it is 131.24 ft."},
      {"axle of 1e308 lb", heavyAxle,
       "The weight of axle 1 (AxleWeights " + atLine(heavyAxle, "<_1 Type='R'> 1e308") +
           ") of the user truck \"Dump\" must be between 0.0 kip and 1e+09 kip; it is 1e+305 kip."},
      {"negative axle", negativeAxle,
       "The weight of axle 1 (AxleWeights " + atLine(negativeAxle, "<_1 Type='R'> -8000") +
           ") of the user truck \"Dump\" must not be negative; it is -8.0 kip."},
      {"spacing of 1e308 ft", longSpacing,
       "The spacing after axle 1 (AxleSpacings " + atLine(longSpacing, "<_1 Type='R'> 1e308") +
           ") of the user truck \"Dump\" must be between 0.00 ft and 1000000.00 ft; it is 1e+308 ft."},
      {"negative spacing", negativeSpacing,
       "The spacing after axle 1 (AxleSpacings " + atLine(negativeSpacing, "<_1 Type='R'> -14") +
           ") of the user truck \"Dump\" must not be negative; it is -14.00 ft."},
      // A value and its bound that would print alike print the decimals that tell them apart.
      {"f'c just under its least",
       replaced(text, "<FprimeC Type='R'> 576000 </FprimeC>", "<FprimeC Type='R'> 14399.99 </FprimeC>"),
       "The strength f'c (FprimeC) of material \"Concrete 28\" must be at least 0.1000000 ksi; it is 0.0999999 "
       "ksi."},
      {"negative lane", negativeLane,
       "The load (LaneLoadValue " + atLine(negativeLane, "<LaneLoadValue") +
           ") of the user lane \"Lane 640\" must not be negative; it is -0.64 kip/ft."},
  };
  expectRefused(cases);
}

TEST_F(BatchLoadRefusalTest, ALoadToTheShownLengthAndOneLongerThanSomeOfItsSpansAreAnalysed) {
  const std::string text = test_support::exampleText();
  // Span 1 alone, to 98.43 ft: its length as the dialogs and the report show it.
  const std::string threeSpans =
      "<BridgeObjects Type='_' Size='3'>\r\n                     <_1 Type='@'> 00000002 </_1>\r\n"
      "                     <_2 Type='@'> 00000007 </_2>\r\n                     <_3 Type='@'> 0000000A </_3>";
  ASSERT_NE(text.find(threeSpans), std::string::npos);
  const std::string spanOne =
      replaced(barriersInFeet(text, "98.43"), threeSpans,
               "<BridgeObjects Type='_' Size='1'>\r\n                     <_1 Type='@'> 00000002 </_1>");
  // 0 to 131.23 ft on spans of 98.43, 131.23 and 98.43 ft: cut at the ends of the short ones.
  const std::string allSpans = barriersInFeet(text, "131.23");
  for (const std::string& document : {spanOne, allSpans}) {
    SCOPED_TRACE(document == spanOne ? "span 1 to its shown length" : "all spans to the longest");
    ASSERT_NE(document, text);
    const BatchOutput run = runOn(document);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(report()));
    EXPECT_EQ(test_support::readText(document_.path()), document);
  }
}

// "Diaphragm" moved onto Span 1, at its end: as a ratio of 1, and as the 98.43 ft the span's
// length shows, 0.0048 ft past its end. Both are the same 30 kip on the same point: the reports
// differ only in the date and the input summary's line of the load (the length past the end once
// dropped the load without a word).
TEST_F(BatchLoadRefusalTest, APointLoadAtTheShownLengthIsTheLoadAtTheSpansEnd) {
  const std::string text = test_support::exampleText();
  const std::size_t dead = text.find("<DeadLoadSet Type='O'");
  const std::string onSpanOne = replaced(text, "<_1 Type='@'> 00000007 </_1>", "<_1 Type='@'> 00000002 </_1>", dead);
  const std::string atRatio = replaced(onSpanOne, "<DistanceBeg Type='R'> 0.5 </DistanceBeg>",
                                       "<DistanceBeg Type='R'> 1 </DistanceBeg>", dead);
  const std::string inFeet =
      replaced(replaced(onSpanOne, "<DistanceBeg Type='R'> 0.5 </DistanceBeg>",
                        "<DistanceBeg Type='R'> 98.43 </DistanceBeg>", dead),
               "<DistIsRatio Type='B'> true </DistIsRatio>", "<DistIsRatio Type='B'> false </DistIsRatio>", dead);
  std::vector<std::vector<std::string>> reports;
  for (const std::string& document : {atRatio, inFeet}) {
    ASSERT_NE(document, onSpanOne);
    const BatchOutput run = runOn(document);
    ASSERT_EQ(run.status, 0) << run.output;
    std::vector<std::string> lines;
    std::string line;
    for (const char c : test_support::readText(report())) {
      if (c != '\n') {
        line += c;
        continue;
      }
      lines.push_back(line);
      line.clear();
    }
    reports.push_back(lines);
  }
  ASSERT_EQ(reports[0].size(), reports[1].size());
  // The date line ("12/16/26    22:50:17") differs when the runs straddle a second.
  const auto isDate = [](const std::string& line) {
    return line.find('/') != std::string::npos && line.find(':') != std::string::npos && line.size() < 40;
  };
  std::vector<std::string> differing;
  for (std::size_t i = 0; i < reports[0].size(); ++i)
    if (reports[0][i] != reports[1][i] && !isDate(reports[1][i])) differing.push_back(reports[1][i]);
  ASSERT_EQ(differing.size(), 1u) << (differing.empty() ? std::string() : differing.back());
  EXPECT_THAT(differing[0], HasSubstr("Diaphragm"));
  EXPECT_THAT(differing[0], HasSubstr("98.43 ft"));
}

}  // namespace
#endif
