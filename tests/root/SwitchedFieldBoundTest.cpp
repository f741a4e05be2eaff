// A field that takes effect only while its switch is on is bounded by what a bridge can hold once
// it is switched on: the user losses of a cable that applies them, the offset of the bridge line
// from its alignment under a constant or variable offset, the skew angle of a bent or of a hinge
// the span holds. Past the bound each is refused at Analyze through the batch program, naming the
// object, the field and the value in the user's unit, with no report and the document unchanged;
// switched off, the same values are only kept and the example analyses.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "root/BatchProgram.h"
#include "support/ExampleEdits.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace switched_field_bound_test {

using test_support::withItemValue;
using test_support::withValue;

class SwitchedFieldBoundTest : public BatchDocumentTest {
 protected:
  SwitchedFieldBoundTest() : BatchDocumentTest("switched-fields.orv") {}
};

// The example's first cable, "Frame 1 cable", of "Strand 270" (fpu 270 ksi), with its losses
// applied; its stored 20 ksi analyse.
std::string withUserLosses(const std::string& losses) {
  const std::string applied = withItemValue(test_support::exampleText(), "ApplyUserLoss", 'B', "true");
  return losses.empty() ? applied : withValue(applied, "UserLosses", losses);
}

TEST_F(SwitchedFieldBoundTest, AppliedUserLossesAreAtMostTheStrengthOfTheStrand) {
  const std::string owner = "The user losses (UserLosses) of prestress cable \"Frame 1 cable\" must ";
  const std::string bound = "be at most the tensile strength fpu (Fpu) of its material \"Strand 270\", ";
  expectRefused({
      // A loss of 290 digits of ksi was printed in the refusal of the stresses it left.
      {"1e308", withUserLosses("1e308"), owner + bound + "270.00 ksi; it is 6.94444e+302 ksi."},
      {"ten million ksi", withUserLosses("1.44e12"), owner + bound + "270.00 ksi; it is 10000000.00 ksi."},
      // Past the strength by less than the shown decimals: more decimals tell them apart.
      {"a hair past the strength", withUserLosses("38880001"),
       owner + bound + "270.00000 ksi; it is 270.00001 ksi."},
      {"-1e308", withUserLosses("-1e308"), owner + "not be negative; it is -6.94444e+302 ksi."},
  });
  expectAnalysed({
      {"the stored losses applied", withUserLosses("")},
      {"losses of the whole strength", withUserLosses("38880000")},
      {"losses kept while not applied", withValue(test_support::exampleText(), "UserLosses", "1e308")},
  });
}

TEST_F(SwitchedFieldBoundTest, AnOffsetOfTheBridgeLineIsBoundedWhileItsTypeTakesIt) {
  const std::string text = test_support::exampleText();
  const std::string constant = withItemValue(text, "OffsetType", 'C', "C");
  const std::string variable = withItemValue(text, "OffsetType", 'C', "V");
  const std::string between =
      " of the horizontal alignment must be between -10000.00 ft and 10000.00 ft; it is ";
  expectRefused({
      // "a beam element of zero length" named neither the offset nor the alignment.
      {"a constant 1e308", withValue(constant, "OffsetA", "1e308"),
       "The offset A (OffsetA)" + between + "1e+308 ft."},
      {"a constant -1e308", withValue(constant, "OffsetA", "-1e308"),
       "The offset A (OffsetA)" + between + "-1e+308 ft."},
      {"a constant of 20000 ft", withValue(constant, "OffsetA", "-20000"),
       "The offset A (OffsetA)" + between + "-20000.00 ft."},
      {"the end of a variable one", withValue(variable, "OffsetB", "1e308"),
       "The offset B (OffsetB)" + between + "1e+308 ft."},
  });
  expectAnalysed({
      {"a constant offset of 50 ft", withValue(constant, "OffsetA", "50")},
      {"a constant offset at the bound", withValue(constant, "OffsetA", "-10000")},
      {"offsets kept without an offset type",
       withValue(withValue(text, "OffsetA", "1e308"), "OffsetB", "-1e308")},
      {"the end of a constant offset kept", withValue(constant, "OffsetB", "1e308")},
  });
}

// The example's spans hold no hinge (NumHinges 0): the skew angle of Span 1's first hinge is kept,
// not read, until the span takes the hinge.
TEST_F(SwitchedFieldBoundTest, ASkewAngleIsBoundedWhereItTurnsAMemberAndToldInOneUnit) {
  const std::string text = test_support::exampleText();
  const std::string hinged = withValue(withItemValue(text, "NumHinges", 'I', "1"), "DistanceInSpan", "50");
  // The first bent's skew angle follows the six of the three spans' hinges.
  const int bentSkew = 7;
  const std::string between = " must be between -90 and 90 degrees; it is ";
  expectRefused({
      // "it is 1e+308 rad" against a bound in degrees.
      {"a bent's 1e308", withValue(text, "SkewAngle", "1e308", bentSkew),
       "The skew angle (SkewAngle) of bent \"Bent 2\"" + between + "5.72958e+309 \xC2\xB0."},
      {"a bent's -1e308", withValue(text, "SkewAngle", "-1e308", bentSkew),
       "The skew angle (SkewAngle) of bent \"Bent 2\"" + between + "-5.72958e+309 \xC2\xB0."},
      {"a hinge's 1e308", withValue(hinged, "SkewAngle", "1e308"),
       "The skew angle (SkewAngle) of Hinge 1 of span \"Span 1\"" + between + "5.72958e+309 \xC2\xB0."},
  });
  expectAnalysed({
      {"the skew angle of a hinge the span does not hold", withValue(text, "SkewAngle", "1e308")},
      {"a hinge skewed by its bearing",
       withValue(withItemValue(hinged, "SkewType", 'S', "\"BEARING\""), "SkewAngle", "1e308")},
  });
}

// The example leaves the number of lanes to the program. A user layout of one distribution
// serving every vehicle and force: on the superstructure the bridge begin and a position 10 ft
// into Span 2, on the substructure the bridge begin alone.
std::string withLaneLayout(const std::string& beginLanes, const std::string& spanLanes,
                           const std::string& substructureLanes) {
  const auto entry = [](int index, const std::string& object, const std::string& distance,
                        const std::string& lanes) {
    const std::string tag = "_" + std::to_string(index);
    return "<" + tag + " Type='O' ClassName='LaneLayInfo'>\r\n<Name/>\r\n<BridgeObject Type='@'> " + object +
           " </BridgeObject>\r\n<Distance Type='R'> " + distance + " </Distance>\r\n<NumLanes Type='R'> " +
           lanes + " </NumLanes>\r\n</" + tag + ">\r\n";
  };
  const auto layout = [](const std::string& key, const std::vector<std::string>& entries) {
    std::string text =
        "<" + key + " Type='_' Size='1'>\r\n<_1 Type='O' ClassName='LaneDistrib'>\r\n<Name/>\r\n" +
        "<VehicleCateg Type='_' Size='1'>\r\n<_1 Type='S'> \"all\" </_1>\r\n</VehicleCateg>\r\n" +
        "<ForceApplics Type='_' Size='1'>\r\n<_1 Type='S'> \"all\" </_1>\r\n</ForceApplics>\r\n" +
        "<LaneLayout Type='_' Size='" + std::to_string(entries.size()) + "'>\r\n";
    for (const std::string& e : entries) text += e;
    return text + "</LaneLayout>\r\n</_1>\r\n</" + key + ">";
  };
  std::string text = test_support::exampleText();
  const auto replace = [&text](const std::string& key, const std::string& by) {
    const std::string empty = "<" + key + " Type='_' Size='0'>";
    const std::size_t at = text.find(empty);
    const std::string close = "</" + key + ">";
    const std::size_t end = text.find(close, at);
    if (at != std::string::npos && end != std::string::npos) text.replace(at, end + close.size() - at, by);
  };
  replace("SuperLayout", layout("SuperLayout", {entry(1, "00000000", "0", beginLanes),
                                                entry(2, "00000007", "10", spanLanes)}));
  replace("SubstLayout", layout("SubstLayout", {entry(1, "00000000", "0", substructureLanes)}));
  return text;
}

// The lines are those of the counts in the layout withLaneLayout writes into the example.
TEST_F(SwitchedFieldBoundTest, AUserLaneCountIsAtMostTheLanesOfAnyDeck) {
  const std::string super =
      " of lane distribution 1 of the superstructure (SuperLayout) must be at most 20; it is ";
  expectRefused({
      // Refused only by the jacking force's design, or in a 300-digit stress.
      {"1e300 lanes in a span", withLaneLayout("2", "1e300", "2"),
       "The number of lanes (NumLanes) of entry 2" + super + "1e+300 (NumLanes at line 1017)."},
      {"1e15 lanes at the bridge begin", withLaneLayout("1e15", "2", "2"),
       "The number of lanes (NumLanes) of entry 1 (the bridge begin)" + super +
           "1e+15 (NumLanes at line 1011)."},
      {"a lane past the bound on the substructure", withLaneLayout("2", "2", "20.5"),
       "The number of lanes (NumLanes) of entry 1 (the bridge begin) of lane distribution 1 of the substructure "
       "(SubstLayout) must be at most 20; it is 20.5 (NumLanes at line 1036)."},
  });
  expectAnalysed({
      {"two and three lanes", withLaneLayout("2", "3", "2")},
      {"lanes at the bound and a fraction", withLaneLayout("20", "0.5", "20")},
  });
}

// The example's first cable runs over three spans; its second path, in Span 2, starts and ends
// with the span (XLT and XRT are not used there but still checked as the cable dialog does).
TEST_F(SwitchedFieldBoundTest, ACablePathRefusalNamesItsFieldAndSaysAFarValueInFewDigits) {
  const std::string text = test_support::exampleText();
  const std::string path = "Cable \"Frame 1 cable\", path 2: ";
  const std::string bounds = " is out of the span bounds (0 to 131.23 ft); it is ";
  expectRefused({
      // "Distance to start of cable (1000...0 ft)", three hundred digits and no key.
      {"a start 1e308 ft along", withValue(text, "XLT", "1e308", 2),
       path + "Distance to start of cable (XLT)" + bounds + "1e+308 ft, longer than any span - Span 2"},
      {"an end 200 ft along", withValue(text, "XRT", "200", 2),
       path + "Distance to end of cable (XRT)" + bounds + "200.00 ft - Span 2"},
      {"a left inflection of 1e308 percent", withValue(text, "LLT", "1e308", 2),
       path + "Left inflection percentage (LLT) must be between 0 and 100; it is 1e+308 - Span 2"},
      {"a right inflection of -5 percent", withValue(text, "LRT", "-5", 2),
       path + "Right inflection percentage (LRT) must be between 0 and 100; it is -5 - Span 2"},
      {"a low point above the top", withValue(text, "YLP", "-0.5", 2),
       path + "Low point Y offset (YLP) is negative; it is -6.00 in - Span 2"},
  });
}

}  // namespace switched_field_bound_test
#endif
