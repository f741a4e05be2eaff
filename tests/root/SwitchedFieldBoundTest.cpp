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

}  // namespace switched_field_bound_test
#endif
