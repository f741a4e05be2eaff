// One rule for each value: a value a dialog refuses is refused from a document too, in the words
// the dialog shows, naming the object, the field and the line of the file that holds it. Each case
// is an edit of the bundled example run through the batch program; its siblings that the rule
// keeps (a P-jack the design replaces, sizes within the bounds) still analyse.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "root/BatchProgram.h"
#include "root/DocumentFile.h"
#include "root/RootParts.h"
#include "sections/SteelMaterial.h"
#include "support/ExampleEdits.h"
#include "support/ProgramGuard.h"
#include "support/TempFiles.h"

#ifdef ORVALE_PROGRAM
namespace field_rule_refusal_test {

using test_support::withItemValue;
using test_support::withValue;
using ::testing::HasSubstr;

// The line of the occurrence (counted from 1) of the key's opening tag in the text; 0 when the
// text has no such occurrence.
int lineOfKey(const std::string& text, const std::string& key, int occurrence = 1) {
  std::size_t at = std::string::npos;
  for (int n = 0; n < occurrence; ++n) {
    at = text.find("<" + key + " Type=", at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return 0;
  }
  return test_support::lineOf(text, text.substr(at, 200));
}

// The line of entry n (counted from 1) of the first list of the key in the text.
int lineOfEntry(const std::string& text, const std::string& key, int entry = 1) {
  const std::size_t list = text.find("<" + key + " Type='_'");
  if (list == std::string::npos) return 0;
  const std::size_t item = text.find("<_" + std::to_string(entry) + " ", list);
  return item == std::string::npos ? 0 : test_support::lineOf(text, text.substr(item, 80));
}

class FieldRuleRefusalTest : public BatchDocumentTest {
 protected:
  FieldRuleRefusalTest() : BatchDocumentTest("field-rules.orv") {}

  // A document refused in the dialog's words: "<words>: the <what> (<Key>) of <owner> is ..." and
  // " See <Key> at line <n>.", exit 1, no report.
  struct Refusal {
    std::string name;
    std::string document;
    std::string words;
    std::string field;  // "the <what> (<Key>) of <owner> is" or what else follows the words
    std::string key;
    int line = 0;
  };
  void expectRefusedAt(const std::vector<Refusal>& refusals) {
    std::vector<Case> cases;
    for (const Refusal& r : refusals) {
      ASSERT_GT(r.line, 0) << r.name;
      cases.push_back({r.name, r.document, r.words + ": " + r.field});
      cases.push_back(
          {r.name + " (line)", r.document, "See " + r.key + " at line " + std::to_string(r.line) + "."});
    }
    expectRefused(cases);
  }
};

TEST_F(FieldRuleRefusalTest, AGivenPjackIsPositiveAsTheCableDialogSays) {
  const std::string text = test_support::exampleText();
  // "Frame 1 cable" is given its force; "Frame 2 cable" has it designed.
  const int line = lineOfKey(text, "Pjack");
  const std::string field = "the jacking force (Pjack) of prestress cable \"Frame 1 cable\" is ";
  std::vector<Refusal> refusals;
  // The words the cable dialog shows for the value, which it takes from the same rule.
  const std::string words = field_rules::pjack(0.0, false);
  ASSERT_EQ(words, "P-jack must be positive");
  for (const char* value : {"0", "-0", "5e-324", "-4000000"})
    refusals.push_back(
        {std::string("P-jack ") + value, withValue(text, "Pjack", value), words, field, "Pjack", line});
  expectRefusedAt(refusals);
  expectAnalysed({{"a designed P-jack left at 0", withValue(text, "Pjack", "0", 2)}});
}

TEST_F(FieldRuleRefusalTest, GeneralDataSizesArePositiveAsTheGeneralDataPageSays) {
  const std::string text = test_support::exampleText();
  const std::string owner = " of the general data is ";
  const struct {
    const char* key;
    const char* what;
    const char* words;
  } fields[] = {
      {"DuctDiameter", "duct diameter", "Duct diameter must be positive"},
      {"ShearInclination", "inclination of the shear cracks", "Inclination must be between 0 and 90 degrees"},
      {"MaxLongSpacing", "maximum spacing of the longitudinal reinforcement",
       "Longitudinal spacing must be positive"},
      {"MinAggregate", "aggregate size", "Aggregate size must be positive"},
  };
  std::vector<Refusal> refusals;
  for (const auto& f : fields)
    for (const char* value : {"0", "5e-324", "-1"})
      refusals.push_back({std::string(f.key) + " " + value, withValue(text, f.key, value), f.words,
                          std::string("the ") + f.what + " (" + f.key + ")" + owner, f.key,
                          lineOfKey(text, f.key)});
  // Past a right angle by more than a rounding.
  refusals.push_back({"ShearInclination of 91 degrees",
                      withValue(text, "ShearInclination", "1.5882496193148"),
                      "Inclination must be between 0 and 90 degrees",
                      "the inclination of the shear cracks (ShearInclination)" + owner, "ShearInclination",
                      lineOfKey(text, "ShearInclination")});
  // Beyond what a bridge holds: the page says the bound in the user's unit.
  refusals.push_back({"a duct 11 ft wide", withValue(text, "DuctDiameter", "11"),
                      "Duct diameter must be at most 120.00 in", "the duct diameter (DuctDiameter)" + owner,
                      "DuctDiameter", lineOfKey(text, "DuctDiameter")});
  expectRefusedAt(refusals);
  expectAnalysed({{"the smallest sizes a bridge has",
                   withValue(withValue(text, "DuctDiameter", "0.1"), "MinAggregate", "0.01")}});
}

TEST_F(FieldRuleRefusalTest, PoissonsRatioIsAboveZeroAndAtMostAHalfAsTheMaterialDialogSays) {
  const std::string text = test_support::exampleText();
  const std::string words = "Poisson's ratio must be between 0+ and 0.5";
  std::vector<Refusal> refusals;
  for (const char* value : {"0", "-0", "5e-324", "-0.5"})
    refusals.push_back({std::string("concrete ") + value, withValue(text, "PoissonsRatio", value), words,
                        "the Poisson's ratio (PoissonsRatio) of material \"Concrete 28\" is ",
                        "PoissonsRatio", lineOfKey(text, "PoissonsRatio")});
  refusals.push_back({"strand past a half", withValue(text, "PoissonsRatio", "0.6", 2), words,
                      "the Poisson's ratio (PoissonsRatio) of material \"Strand 270\" is 0.6.",
                      "PoissonsRatio", lineOfKey(text, "PoissonsRatio", 2)});
  expectRefusedAt(refusals);
  expectAnalysed({{"a ratio of a half", withValue(text, "PoissonsRatio", "0.5")}});
}

// The example's span section "Girder" made a box girder of 40 by 5 ft with three interior webs.
std::string withBoxGirder(const std::string& text) {
  const std::string begin = "<_1 Type='O' ID='00000005' ClassName='Rectangle'>";
  const std::size_t at = text.find(begin);
  const std::size_t end = text.find("</_1>", at);
  if (at == std::string::npos || end == std::string::npos) return text;
  std::string box = "<_1 Type='O' ID='00000005' ClassName='BoxGirder'>\r\n";
  const auto real = [&box](const char* key, const char* value) {
    box += std::string("<") + key + " Type='R'> " + value + " </" + key + ">\r\n";
  };
  box += "<Name Type='S'> \"Girder\" </Name>\r\n";
  for (const char* factor : {"FactorA", "FactorIx", "FactorIy", "FactorT"}) real(factor, "1");
  real("Width", "40");
  real("Depth", "5");
  real("TopSlabThick", "0.666666666666667");
  real("BottomSlabThick", "0.5");
  for (const char* side : {"Left", "Right"}) {
    real((std::string(side) + "OverhangWidth").c_str(), "3");
    real((std::string(side) + "OverhangInsideThick").c_str(), "1");
    real((std::string(side) + "OverhangOutsideThick").c_str(), "0.666666666666667");
    real((std::string(side) + "SlantDimension").c_str(), "2");
    real((std::string(side) + "ExteriorWebThick").c_str(), "1");
  }
  real("TopFilletWidth", "0.333333333333333");
  real("TopFilletDepth", "0.333333333333333");
  real("BottomFilletWidth", "0");
  real("BottomFilletDepth", "0");
  box += "<InteriorWebType Type='S'> \"EQUAL\" </InteriorWebType>\r\n";
  box += "<NumberOfInteriorWebs Type='I'> 3 </NumberOfInteriorWebs>\r\n";
  real("InteriorWebThickEqual", "1");
  real("InteriorWebDistEqual", "8");
  box +=
      "<InteriorWebThicks Type='_' Size='3'>\r\n<_1 Type='R'> 1 </_1>\r\n<_2 Type='R'> 1 </_2>\r\n"
      "<_3 Type='R'> 1 </_3>\r\n</InteriorWebThicks>\r\n";
  box +=
      "<InteriorWebDists Type='_' Size='3'>\r\n<_1 Type='R'> 7 </_1>\r\n<_2 Type='R'> 8 </_2>\r\n"
      "<_3 Type='R'> 8 </_3>\r\n</InteriorWebDists>\r\n";
  std::string result = text;
  result.replace(at, end - at, box);
  return result;
}

TEST_F(FieldRuleRefusalTest, AGirderOutlineKeepsTheSectionDialogsRule) {
  const std::string box = withBoxGirder(test_support::exampleText());
  const std::string owner = "section \"Girder\" has ";
  expectRefusedAt({
      // Printed "-inf in" and analysed as no fillet.
      {"a top fillet of -1e308", withValue(box, "TopFilletWidth", "-1e308"),
       "Top fillet dimensions must be both 0 or both positive", owner + "TopFilletWidth ", "TopFilletWidth",
       lineOfKey(box, "TopFilletWidth")},
      {"a top fillet without its depth", withValue(box, "TopFilletDepth", "0"),
       "Top fillet dimensions must be both 0 or both positive", owner + "TopFilletWidth ", "TopFilletWidth",
       lineOfKey(box, "TopFilletWidth")},
      {"a bottom fillet of 5e-324",
       withValue(withValue(box, "BottomFilletWidth", "5e-324"), "BottomFilletDepth", "1"),
       "Bottom fillet dimensions must be both 0 or both positive", owner + "BottomFilletWidth ",
       "BottomFilletWidth", lineOfKey(box, "BottomFilletWidth")},
      {"slabs deeper than the box", withValue(box, "BottomSlabThick", "4.5"),
       "Top + bottom slab too great for box depth", owner + "TopSlabThick ", "TopSlabThick",
       lineOfKey(box, "TopSlabThick")},
      // Analysed with a torsional constant of none.
      {"a box without a bottom slab", withValue(box, "BottomSlabThick", "0"),
       "Bottom slab thickness must be positive", owner + "BottomSlabThick 0.00 in.", "BottomSlabThick",
       lineOfKey(box, "BottomSlabThick")},
      {"a box without a left web", withValue(box, "LeftExteriorWebThick", "0"),
       "Left web thickness must be positive", owner + "LeftExteriorWebThick 0.00 in.", "LeftExteriorWebThick",
       lineOfKey(box, "LeftExteriorWebThick")},
      {"interior webs of no thickness", withValue(box, "InteriorWebThickEqual", "0"),
       "Equal web thickness must be positive", owner + "InteriorWebThickEqual 0.00 in.",
       "InteriorWebThickEqual", lineOfKey(box, "InteriorWebThickEqual")},
  });
  expectAnalysed(
      {{"the box girder", box},
       {"fillets of none", withValue(withValue(box, "TopFilletWidth", "0"), "TopFilletDepth", "0")}});
}

// No value of a bridge lies nearer 0 than the least normal number: a subnormal one is refused
// naming its field, where 0 would be taken (an anchor set of none) and where it would be refused.
TEST_F(FieldRuleRefusalTest, ASubnormalValueIsRefusedNamingItsField) {
  const std::string text = test_support::exampleText();
  const std::string subnormal = " is a subnormal number, nearer 0 than any value of a bridge; it is ";
  const struct {
    const char* key;
    const char* what;
    const char* owner;
    int occurrence;
  } fields[] = {
      {"AnchorSet", "anchor set", "prestress cable \"Frame 1 cable\"", 1},
      {"FrictionCoef", "friction coefficient", "prestress cable \"Frame 1 cable\"", 1},
      {"Wobble", "wobble coefficient", "prestress cable \"Frame 1 cable\"", 1},
      {"TemperatureCoeff", "coefficient of thermal expansion", "material \"Concrete 28\"", 1},
  };
  for (const auto& f : fields) {
    const std::string field = std::string("The ") + f.what + " (" + f.key + ") of " + f.owner;
    const std::string document = withValue(text, f.key, "5e-324", f.occurrence);
    const std::string line = std::to_string(lineOfKey(text, f.key, f.occurrence));
    expectRefused({{std::string(f.key) + " 5e-324", document, field + subnormal},
                   {std::string(f.key) + " 5e-324 (line)", document,
                    "See " + std::string(f.key) + " at line " + line}});
  }
  expectRefused({
      // Passed where a low point at 0 is refused.
      {"a low point at 5e-324 percent", withValue(text, "LLP", "5e-324", 2),
       "Cable \"Frame 1 cable\", path 2: Low inflection percentage (LLP)" +
           std::string(
               " is a subnormal number, nearer 0 than any value of a bridge; it is 4.94066e-324 - Span 2")},
  });
  expectAnalysed({{"an anchor set of none", withValue(text, "AnchorSet", "0")}});
}

// The text with the first `from` after each of the anchors in turn replaced by `to`; the text as it
// was when one of them is missing.
std::string replacedAfter(const std::string& text, const std::vector<std::string>& anchors,
                          const std::string& from, const std::string& to) {
  std::size_t at = 0;
  for (const std::string& anchor : anchors) {
    at = text.find(anchor, at);
    if (at == std::string::npos) return text;
  }
  at = text.find(from, at);
  if (at == std::string::npos) return text;
  std::string result = text;
  result.replace(at, from.size(), to);
  return result;
}

// A spring connection takes its springs from the sets it names; without them it was analysed as a
// free end, and with one of two the other spring was left out. Refused in the words of the pages
// that offer a spring connection only once its sets exist, at the line of the missing reference.
TEST_F(FieldRuleRefusalTest, ASpringConnectionNamesItsSprings) {
  const std::string text = test_support::exampleText();
  const std::string abutment = "<_1 Type='O' ID='00000014' ClassName='Support'>";
  const std::string ahead = replacedAfter(text, {abutment, "<ConnectionAhed"}, "\"ROLLER\"", "\"SPRING\"");
  const std::string back = replacedAfter(text, {abutment, "<ConnectionBack"}, "\"ROLLER\"", "\"SPRING\"");
  // The bearing pad given an identifier, so that a connection can name it.
  const std::string named = replacedAfter(ahead, {}, "<_1 Type='O' ClassName='Stiffness'>",
                                          "<_1 Type='O' ID='00000099' ClassName='Stiffness'>");
  const std::string halfSprung =
      replacedAfter(named, {abutment, "<ConnectionAhed", "<TangentStiffness"}, "00000000", "00000099");
  const std::string fullySprung =
      replacedAfter(halfSprung, {abutment, "<ConnectionAhed", "<SkewStiffness"}, "00000000", "00000099");
  const std::string column = replacedAfter(text, {"<ConnectionBottom"}, "\"FIX\"", "\"SPRING\"");
  const auto lineAfter = [](const std::string& document, const std::vector<std::string>& anchors) {
    std::size_t at = 0;
    for (const std::string& anchor : anchors) at = document.find(anchor, at);
    return test_support::lineOf(document, document.substr(at, 200));
  };
  const std::string words =
      "Both translation and rotation springs must be defined prior to specifying a spring "
      "connection";
  expectRefusedAt({
      {"a support's spring without sets", ahead, words,
       "the connection ahead of support \"Abutment 1\" is a spring connection (SPRING) that names no "
       "TangentStiffness and no SkewStiffness.",
       "TangentStiffness", lineAfter(ahead, {abutment, "<ConnectionAhed", "<TangentStiffness"})},
      {"a column bottom's spring without its set", column,
       "A full 6x6 spring must be defined prior to specifying a spring connection",
       "the bottom connection of column \"Column 1\" is a spring connection (SPRING) that names no Stiffness.",
       "Stiffness", lineAfter(column, {"<ConnectionBottom", "<Stiffness"})},
  });
  // A hinge's spring without sets was refused as an unstable structure, naming no hinge.
  const std::string hinged = withValue(withItemValue(text, "NumHinges", 'I', "1"), "DistanceInSpan", "50");
  const std::string hingeSpring = replacedAfter(hinged, {"<Hinge1"}, "\"PIN\"", "\"SPRING\"");
  expectRefusedAt(
      {{"a hinge's spring without sets", hingeSpring, words,
        "the connection of Hinge 1 of span \"Span 1\" is a spring connection (SPRING) that names no "
        "TangentStiffness and no SkewStiffness.",
        "TangentStiffness", lineAfter(hingeSpring, {"<Hinge1", "<TangentStiffness"})}});
  expectRefusedAt(
      {{"a support's spring with a translation set alone", halfSprung, words,
        "the connection ahead of support \"Abutment 1\" is a spring connection (SPRING) that names "
        "no SkewStiffness.",
        "SkewStiffness", lineAfter(halfSprung, {abutment, "<ConnectionAhed", "<SkewStiffness"})}});
  expectAnalysed({{"the spring of a hinge the span does not hold",
                   replacedAfter(text, {"<Hinge1"}, "\"PIN\"", "\"SPRING\"")},
                  {"a spring on the side of no span", back},
                  {"a support on both its springs", fullySprung}});
}

// The example's horizontal alignment given one curve beginning at the station and of the radius
// (feet), turning right to a bearing of N 80 E; its vertical alignment one curve of the length.
std::string withCurves(const std::string& text, const std::string& station, const std::string& radius,
                       const std::string& length) {
  const auto stationBlock = [](const std::string& value) {
    return "<_1 Type='O'>\r\n<StationValue Type='R'> " + value +
           " </StationValue>\r\n<PlusSign Type='B'> true </PlusSign>\r\n<ErrorString/>\r\n</_1>\r\n";
  };
  std::string result = text;
  const auto replace = [&result](const std::string& from, const std::string& to) {
    const std::size_t at = result.find(from);
    if (at != std::string::npos) result.replace(at, from.size(), to);
  };
  const std::string indent = "\r\n            ";
  replace(
      "<CurveBCs Type='_' Size='0'>" + indent + "</CurveBCs>" + indent + "<CurveRadii Type='_' Size='0'>" +
          indent + "</CurveRadii>" + indent + "<CurveRadiusDirs Type='_' Size='0'>" + indent +
          "</CurveRadiusDirs>" + indent + "<CurveBearings Type='_' Size='0'>" + indent + "</CurveBearings>",
      "<CurveBCs Type='_' Size='1'>\r\n" + stationBlock(station) + "</CurveBCs>\r\n" +
          "<CurveRadii Type='_' Size='1'>\r\n<_1 Type='R'> " + radius + " </_1>\r\n</CurveRadii>\r\n" +
          "<CurveRadiusDirs Type='_' Size='1'>\r\n<_1 Type='C'> R </_1>\r\n</CurveRadiusDirs>\r\n" +
          "<CurveBearings Type='_' Size='1'>\r\n<_1 Type='O'>\r\n<Bearing Type='S'> \"N 80 00 00 E\" "
          "</Bearing>\r\n<Azimuth Type='R'> 80 </Azimuth>\r\n<ErrorString/>\r\n</_1>\r\n</CurveBearings>");
  replace("<CurveBCs Type='_' Size='0'>" + indent + "</CurveBCs>" + indent +
              "<CurveLengths Type='_' Size='0'>" + indent + "</CurveLengths>" + indent +
              "<CurveEndSlopes Type='_' Size='0'>" + indent + "</CurveEndSlopes>",
          "<CurveBCs Type='_' Size='1'>\r\n" + stationBlock(station) + "</CurveBCs>\r\n" +
              "<CurveLengths Type='_' Size='1'>\r\n<_1 Type='R'> " + length +
              " </_1>\r\n</CurveLengths>\r\n" +
              "<CurveEndSlopes Type='_' Size='1'>\r\n<_1 Type='R'> 0.01 </_1>\r\n</CurveEndSlopes>");
  return result;
}

// A curve or the bridge before its alignment's reference station, a curve of no radius, a vertical
// curve shorter than nothing and a variable offset between one station and itself were analysed;
// refused in the alignment dialogs' words.
TEST_F(FieldRuleRefusalTest, AnAlignmentKeepsTheAlignmentDialogsRules) {
  const std::string text = test_support::exampleText();
  const std::string curved = withCurves(text, "50", "2000", "100");
  const std::string horizontalCurve = "curve 1 of the horizontal alignment is ";
  std::vector<Refusal> refusals;
  for (const char* radius : {"-2000", "0", "5e-324"})
    refusals.push_back({std::string("a radius of ") + radius, withCurves(text, "50", radius, "100"),
                        radius[0] == '-' ? "Curve radius is negative" : "Curve radius must be positive",
                        "the radius (CurveRadii) of " + horizontalCurve, "entry 1 of CurveRadii",
                        lineOfEntry(curved, "CurveRadii")});
  refusals.push_back({"a vertical curve of -100 ft", withCurves(text, "50", "2000", "-100"),
                      "Curve length is negative",
                      "the length (CurveLengths) of curve 1 of the vertical alignment is ",
                      "entry 1 of CurveLengths", lineOfEntry(curved, "CurveLengths")});
  refusals.push_back({"a curve before the reference station", withCurves(text, "-50", "2000", "100"),
                      "Curve begin station is less than reference station",
                      "the begin station (CurveBCs) of " + horizontalCurve, "entry 1 of CurveBCs",
                      lineOfEntry(curved, "CurveBCs") + 1});
  refusals.push_back({"the bridge before the reference station", withValue(text, "StationValue", "-10"),
                      "Bridge begin station is less than reference station",
                      "the begin station of the bridge (BridgeBeginStation) is ", "BridgeBeginStation",
                      lineOfKey(text, "StationValue")});
  const std::string variable = withItemValue(text, "OffsetType", 'C', "V");
  refusals.push_back({"a variable offset between one station and itself", variable,
                      "Variable offset stations must be different",
                      "the offset stations (OffsetStationA, OffsetStationB) of the horizontal alignment are ",
                      "OffsetStationA", lineOfKey(text, "StationValue", 3)});
  expectRefusedAt(refusals);
  expectAnalysed({{"a curve and a vertical curve", curved},
                  {"a variable offset from station 0 to 100", withValue(variable, "StationValue", "100", 4)},
                  {"a vertical curve of no length", withCurves(text, "50", "2000", "0")}});
}

// The text with the occurrence (from 1) of the list of the key replaced by one of the values, of
// the type ('R' reals, '@' references); the text as it was when it has no such list.
std::string withList(const std::string& text, const std::string& key, const std::vector<std::string>& values,
                     char type = 'R', int occurrence = 1) {
  std::size_t at = std::string::npos;
  for (int n = 0; n < occurrence; ++n) {
    at = text.find("<" + key + " Type='_'", at == std::string::npos ? 0 : at + 1);
    if (at == std::string::npos) return text;
  }
  const std::string close = "</" + key + ">";
  const std::size_t end = text.find(close, at);
  if (end == std::string::npos) return text;
  std::string list = "<" + key + " Type='_' Size='" + std::to_string(values.size()) + "'>\r\n";
  for (std::size_t i = 0; i < values.size(); ++i)
    list += "<_" + std::to_string(i + 1) + " Type='" + type + "'> " + values[i] + " </_" +
            std::to_string(i + 1) + ">\r\n";
  std::string result = text;
  result.replace(at, end - at, list);
  return result;
}

// A column type's own node and result points, and its section and material changes: a negative
// distance was printed and left out, a repeated one added a second node at one place.
TEST_F(FieldRuleRefusalTest, AColumnTypeKeepsItsPagesDistances) {
  const std::string text = test_support::exampleText();
  const auto withNodes = [&text](const std::string& key, const std::vector<std::string>& values) {
    return withList(text, key, values);
  };
  const std::string owner = "column type \"Round pier\" has ";
  const std::string negative = withNodes("NodeDistances", {"0.5", "-0.25"});
  const std::string repeated = withNodes("ResultDistances", {"0.5", "0.5"});
  expectRefusedAt({
      {"a negative node distance", negative, "User distance is negative",
       owner + "-0.25 at entry 2 of its NodeDistances.", "entry 2 of NodeDistances",
       lineOfEntry(negative, "NodeDistances", 2)},
      {"a result point given twice", repeated, "Two user distances are the same",
       owner + "0.5 at entry 2 of its ResultDistances.", "entry 2 of ResultDistances",
       lineOfEntry(repeated, "ResultDistances", 2)},
  });
  expectAnalysed({{"two node points of its own", withNodes("NodeDistances", {"0.25", "0.75"})}});
}

// A span's own node and result points and its section and material changes: a point off the span,
// in a rigid zone or given twice was printed and left out of the model, a negative change distance
// printed and taken as none. Refused in the span dialog's words at the entry's line.
TEST_F(FieldRuleRefusalTest, ASpanKeepsItsDialogsDistances) {
  const std::string text = test_support::exampleText();
  const std::string owner = "span \"Span 1\" has ";
  const std::string length = "98.4251968503937";
  const auto sections = [&](const std::string& middle) {
    return withList(withList(text, "SectionShapes", {"00000005", "00000005", "00000005"}, '@'),
                    "SectionDistances", {"0", middle, length});
  };
  const auto materials = [&](const std::string& middle) {
    return withList(withList(text, "Materials", {"00000006", "00000006", "00000006"}, '@'),
                    "MaterialDistances", {"0", middle, length});
  };
  const std::string beyond = withList(text, "UserNodeDistances", {"20", "120"});
  const std::string negative = withList(text, "UserResultDistances", {"-5"});
  const std::string twice = withList(text, "UserNodeDistances", {"20", "40", "20"});
  const std::string subnormal = withList(text, "UserResultDistances", {"5e-324"});
  const std::string rigid =
      withValue(withList(text, "UserNodeDistances", {"5"}), "RigidDimensionBegin", "10");
  const std::string resultBeyond = withList(text, "UserResultDistances", {"100"});
  const std::string sectionBefore = sections("-10");
  const std::string sectionBeyond = sections("200");
  const std::string materialBefore = materials("-10");
  expectRefusedAt({
      {"a node beyond the span", beyond, "User node distance is outside the span bounds",
       owner + "120.00 ft at entry 2 of its UserNodeDistances.", "entry 2 of UserNodeDistances",
       lineOfEntry(beyond, "UserNodeDistances", 2)},
      {"a result point before the span", negative, "User distance is negative",
       owner + "-5.00 ft at entry 1 of its UserResultDistances.", "entry 1 of UserResultDistances",
       lineOfEntry(negative, "UserResultDistances", 1)},
      {"a node given twice", twice, "Two user distances are the same",
       owner + "20.00 ft at entry 3 of its UserNodeDistances.", "entry 3 of UserNodeDistances",
       lineOfEntry(twice, "UserNodeDistances", 3)},
      {"a subnormal result point", subnormal,
       "User distance is a subnormal number, nearer 0 than any value of a bridge",
       owner + "4.94066e-324 ft at entry 1 of its UserResultDistances.", "entry 1 of UserResultDistances",
       lineOfEntry(subnormal, "UserResultDistances", 1)},
      {"a node in the rigid zone", rigid, "User node is outside the flexible part of the span",
       owner + "5.00 ft at entry 1 of its UserNodeDistances.", "entry 1 of UserNodeDistances",
       lineOfEntry(rigid, "UserNodeDistances", 1)},
      {"a result point a little beyond the span", resultBeyond,
       "User result distance is outside the span bounds",
       owner + "100.00 ft at entry 1 of its UserResultDistances.", "entry 1 of UserResultDistances",
       lineOfEntry(resultBeyond, "UserResultDistances", 1)},
      {"a section change before the span", sectionBefore, "Section change distance is negative",
       owner + "-10.00 ft at entry 2 of its SectionDistances.", "entry 2 of SectionDistances",
       lineOfEntry(sectionBefore, "SectionDistances", 2)},
      {"a section change beyond the span", sectionBeyond,
       "Section change distance is outside the span bounds",
       owner + "200.00 ft at entry 2 of its SectionDistances.", "entry 2 of SectionDistances",
       lineOfEntry(sectionBeyond, "SectionDistances", 2)},
      {"a material change before the span", materialBefore, "Material change distance is negative",
       owner + "-10.00 ft at entry 2 of its MaterialDistances.", "entry 2 of MaterialDistances",
       lineOfEntry(materialBefore, "MaterialDistances", 2)},
  });
  expectRefused(
      {{"a subnormal rigid zone", withValue(text, "RigidDimensionEnd", "5e-324"),
        "The rigid zone (RigidDimensionEnd) of span \"Span 1\" is a subnormal number, nearer 0 than "
        "any value of a bridge; it is 4.94066e-324 ft. See RigidDimensionEnd at line " +
            std::to_string(lineOfKey(text, "RigidDimensionEnd")) + "."}});
  expectAnalysed(
      {{"nodes and a result point of the span's own",
        withList(withList(text, "UserNodeDistances", {"20", "40"}), "UserResultDistances", {"50"})},
       {"a node at the span's end", withList(text, "UserNodeDistances", {length})},
       {"a section change within the span", sections("50")}});
}

// A section given by its properties (a torsion constant of none, a centroid past the section's side)
// and an octagon's or hexagon's corners were analysed where their dialogs refuse them; a subnormal
// size of a girder's part passed where 0 would be refused.
TEST_F(FieldRuleRefusalTest, ASectionKeepsItsDialogsRules) {
  const std::string text = test_support::exampleText();
  const std::string rectangle = "<_1 Type='O' ID='00000005' ClassName='Rectangle'>";
  const auto replaced = [&text, &rectangle](const std::string& kind, const std::string& fields) {
    const std::size_t at = text.find(rectangle);
    const std::size_t end = text.find("</_1>", at);
    std::string result = text;
    result.replace(at, end - at,
                   "<_1 Type='O' ID='00000005' ClassName='" + kind +
                       "'>\r\n<Name Type='S'> \"Girder\" </Name>\r\n" +
                       "<FactorA Type='R'> 1 </FactorA>\r\n<FactorIx Type='R'> 1 </FactorIx>\r\n"
                       "<FactorIy Type='R'> 1 </FactorIy>\r\n<FactorT Type='R'> 1 </FactorT>\r\n" +
                       fields);
    return result;
  };
  const auto real = [](const char* key, const std::string& value) {
    return std::string("<") + key + " Type='R'> " + value + " </" + key + ">\r\n";
  };
  const auto given = [&](const std::string& torsion, const std::string& top,
                         const std::string& wiggles = "0.05") {
    return replaced("ArbitraryShape", real("Area", "40") + real("Ixx", "100") + real("Iyy", "2000") +
                                          real("Torsion", torsion) + real("CG2left", "10") +
                                          real("CG2right", "10") + real("CG2top", top) +
                                          real("CG2bottom", "3") +
                                          "<DisplayShape Type='B'> false </DisplayShape>\r\n"
                                          "<NumberOfWiggles Type='I'> 4 </NumberOfWiggles>\r\n" +
                                          real("WiggleSize", wiggles));
  };
  const auto octagon = [&](const std::string& filletWidth, const std::string& filletDepth) {
    return replaced("Octagon", real("Width", "20") + real("Depth", "6") + real("FilletWidth", filletWidth) +
                                   real("FilletDepth", filletDepth));
  };
  const std::string noTorsion = given("0", "3");
  const std::string noTop = given("300", "-1");
  const std::string oneFillet = octagon("1", "0");
  const std::string box = withBoxGirder(text);
  const std::string owner = "section \"Girder\" has ";
  expectRefusedAt({
      {"a given section of no torsion", noTorsion, "Torsion must be positive", owner + "Torsion 0.00 ft4.",
       "Torsion", lineOfKey(noTorsion, "Torsion")},
      {"a centroid above the section's top", noTop, "CG top dimension is negative",
       owner + "CG2top -12.00 in.", "CG2top", lineOfKey(noTop, "CG2top")},
      {"an octagon cut at one face only", oneFillet, "Both fillets must be positive or both must be 0",
       owner + "FilletWidth 12.00 in and FilletDepth 0.00 in.", "FilletWidth",
       lineOfKey(oneFillet, "FilletWidth")},
  });
  const std::string slant = withValue(box, "LeftSlantDimension", "5e-324");
  const std::string wiggles = given("300", "3", "5e-324");
  expectRefused({
      {"subnormal wiggles", wiggles,
       "The size WiggleSize of section \"Girder\" is a subnormal number, nearer 0 than any value of a bridge; "
       "it is 4.94066e-324. See WiggleSize at line " +
           std::to_string(lineOfKey(wiggles, "WiggleSize")) + "."},
      {"a subnormal slant", slant,
       "Left web slant dimension is a subnormal number, nearer 0 than any value of a bridge: section "
       "\"Girder\" has LeftSlantDimension 5.92879e-323 in. See LeftSlantDimension at line " +
           std::to_string(lineOfKey(slant, "LeftSlantDimension")) + "."},
  });
  expectAnalysed({{"a given section", given("300", "3")}, {"an octagon", octagon("1", "1")}});
}

// Counts read from a document out of their range name their key, their range and their line.
TEST_F(FieldRuleRefusalTest, ACountOutOfRangeNamesItsRangeAndLine) {
  const std::string text = test_support::exampleText();
  expectRefused({
      {"a circle of two points", withItemValue(text, "NumberOfPoints", 'I', "2"),
       "the value of NumberOfPoints is outside 3 to "},
      {"a circle of two points (line)", withItemValue(text, "NumberOfPoints", 'I', "2"),
       "(2) at line " + std::to_string(lineOfKey(text, "NumberOfPoints"))},
      {"negative even nodes", withItemValue(text, "EvenNodes", 'I', "-1", 4),
       "(-1) at line " + std::to_string(lineOfKey(text, "EvenNodes", 4))},
  });
}

// A size far past any member was refused as an unstable structure, or as an area that is not a
// finite number without the size that made it.
TEST_F(FieldRuleRefusalTest, ASectionSizeFarPastAnyMemberIsNamed) {
  const std::string text = test_support::exampleText();
  const std::string field = "The width (Width) of section \"Girder\" must be at most 12000.00 in; it is ";
  const int line = lineOfKey(text, "Width");
  expectRefused({
      {"1e15 ft", withValue(text, "Width", "1e15"), field},
      {"1e308 ft", withValue(text, "Width", "1e308"), field + "1.2e+309 in."},
      {"1e308 ft (line)", withValue(text, "Width", "1e308"),
       "See Width at line " + std::to_string(line) + "."},
  });
}

// The example with a row of top bars along Span 1 and a group of stirrups along Span 2, both of
// a steel "Grade 60", as the program saves them.
std::string withReinforcement() {
  ProgramGuard program;
  fillProgramContext(program.context());
  AppManager manager;
  loadDocument(manager, std::string(ORVALE_SOURCE_DIR) + "/examples/example.orv");
  BridgeModelInput& input = *manager.getBridgeModel()->getModelInput();
  auto steel = std::make_unique<SteelMaterial>();
  steel->setName("Grade 60");
  steel->compute();
  SteelMaterial* grade60 = steel.get();
  input.insertMaterial(std::move(steel), -1);
  auto row = std::make_unique<ReinfFlexRow>();
  row->setName("Top bars");
  row->setSpan(input.getSpan(0));
  row->setMaterial(grade60);
  input.insertReinforcementFlexure(std::move(row), -1);
  auto stirrups = std::make_unique<ReinfShearStirrup>();
  stirrups->setName("Stirrups");
  stirrups->setSpan(input.getSpan(1));
  stirrups->setMaterial(0, grade60);
  stirrups->setMaterial(1, grade60);
  input.insertReinforcementShear(std::move(stirrups), -1);
  const test_support::TempFile file("reinforced.orv");
  saveDocument(manager, file.path());
  return test_support::readText(file.path());
}

// A reinforcement group that would carry nothing (no bundles, no legs, no steel) or lie outside
// the member was analysed as unreinforced; refused in the group dialog's words at its line, and
// what the reading refuses names its entry and line.
TEST_F(FieldRuleRefusalTest, AReinforcementGroupKeepsItsDialogsRules) {
  const std::string text = withReinforcement();
  ASSERT_THAT(text, HasSubstr("ClassName='ReinfFlexRow'"));
  const std::string row = "flexural reinforcement \"Top bars\" has ";
  const auto entryAfter = [](const std::string& document, const std::string& anchor, const std::string& key,
                             int entry) {
    const std::size_t at = document.find(anchor);
    return lineOfEntry(document.substr(at), key, entry) + test_support::lineOf(document, anchor) - 1;
  };
  const auto editEntry = [](const std::string& document, const std::string& anchor, const std::string& key,
                            int entry, const std::string& value) {
    const std::size_t list = document.find("<" + key + " Type='_'", document.find(anchor));
    const std::string open = "<_" + std::to_string(entry) + " Type='";
    const std::size_t item = document.find(open, list);
    const std::size_t begin = document.find('>', item) + 1;
    const std::size_t end = document.find("</_" + std::to_string(entry) + ">", begin);
    std::string result = document;
    result.replace(begin, end - begin, " " + value + " ");
    return result;
  };
  const std::string flexure = "ClassName='ReinfFlexRow'";
  const std::string shear = "ClassName='ReinfShearStirrup'";
  const std::string negativeCover = editEntry(text, flexure, "Covers", 2, "-0.1");
  const std::string noLegs = editEntry(text, shear, "NumVertLegs", 2, "0");
  expectRefusedAt({
      {"a negative cover", negativeCover, "Cover is negative - Segment 1",
       row + "-1.20 in at entry 2 of its Covers.", "entry 2 of Covers",
       entryAfter(negativeCover, flexure, "Covers", 2)},
      {"stirrups without legs", noLegs, "Number of shear legs must be positive - Segment 1",
       "shear reinforcement \"Stirrups\" has 0 legs at entry 2 of its NumVertLegs.", "entry 2 of NumVertLegs",
       entryAfter(noLegs, shear, "NumVertLegs", 2)},
  });
  const std::string noLength = editEntry(text, flexure, "Lengths", 2, "0");
  expectRefused({
      {"a segment of no length", noLength,
       "\"Lengths\" holds a segment length that is not positive: entry 2 (0) at line " +
           std::to_string(entryAfter(noLength, flexure, "Lengths", 2))},
  });
  expectAnalysed({{"the reinforced example", text}});
}

}  // namespace field_rule_refusal_test
#endif
