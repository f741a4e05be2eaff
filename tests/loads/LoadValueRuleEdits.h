#pragma once

// Copies of the bundled example with one value of its loads edited the way the dialogs write it,
// for the tests of the loads' value rules: the dialog's refusal beside the document's.

#include <algorithm>
#include <cstddef>
#include <string>

#include "support/ExampleEdits.h"

namespace load_value_rule_edits {

inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

// The text with the empty list of the key replaced.
inline std::string replacedBlock(std::string text, const std::string& key, const std::string& by) {
  const std::size_t at = text.find("<" + key + " Type='_' Size='0'>");
  const std::string close = "</" + key + ">";
  const std::size_t end = text.find(close, at);
  if (at != std::string::npos && end != std::string::npos) text.replace(at, end + close.size() - at, by);
  return text;
}

// " at line N" of the first match of the part after the first match of the anchor.
inline std::string atLine(const std::string& text, const std::string& part, const std::string& anchor = {}) {
  const std::size_t at = text.find(part, anchor.empty() ? 0 : text.find(anchor));
  return " at line " +
         std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

// One row of a user lane layout.
struct LaneRow {
  std::string object = "00000007";  // Span 2, 131.23 ft
  std::string distance = "65";
  std::string lanes = "3";
};

// The row after the bridge begin, which the refusals of a layout name.
inline const std::string kSecondRow = "<_2 Type='O' ClassName='LaneLayInfo'>";
inline const std::string kRowOwner = " of entry 2 of lane distribution 1 of the superstructure (SuperLayout)";

// The layout the lane dialog writes: one distribution on the superstructure serving the category
// and force given, the bridge begin (its object and distance unused) and the row.
inline std::string withLaneLayout(const LaneRow& row, const std::string& category = "all",
                                  const std::string& force = "all",
                                  const LaneRow& begin = {"00000000", "0", "2"}) {
  const auto entry = [](int index, const LaneRow& r) {
    const std::string tag = "_" + std::to_string(index);
    return "<" + tag + " Type='O' ClassName='LaneLayInfo'>\r\n<Name/>\r\n<BridgeObject Type='@'> " +
           r.object + " </BridgeObject>\r\n<Distance Type='R'> " + r.distance +
           " </Distance>\r\n<NumLanes Type='R'> " + r.lanes + " </NumLanes>\r\n</" + tag + ">\r\n";
  };
  const std::string layout =
      "<SuperLayout Type='_' Size='1'>\r\n<_1 Type='O' ClassName='LaneDistrib'>\r\n<Name/>\r\n"
      "<VehicleCateg Type='_' Size='1'>\r\n<_1 Type='S'> \"" +
      category +
      "\" </_1>\r\n</VehicleCateg>\r\n"
      "<ForceApplics Type='_' Size='1'>\r\n<_1 Type='S'> \"" +
      force + "\" </_1>\r\n</ForceApplics>\r\n<LaneLayout Type='_' Size='2'>\r\n" + entry(1, begin) +
      entry(2, row) + "</LaneLayout>\r\n</_1>\r\n</SuperLayout>";
  return replacedBlock(test_support::exampleText(), "SuperLayout", layout);
}

// The load factors keep those that differ from the design code's: here the first combination's
// factor of the first row.
inline std::string withUserFactor(const std::string& factor) {
  std::string text = test_support::exampleText();
  const auto list = [&text](const std::string& key, const std::string& type, const std::string& value) {
    text = replacedBlock(
        text, key,
        "<" + key + " Type='_' Size='1'>\r\n<_1 Type='" + type + "'> " + value + " </_1>\r\n</" + key + ">");
  };
  list("UserCombIXs", "I", "0");
  list("UserTypeIXs", "I", "0");
  list("UserFactors", "R", factor);
  return text;
}

// The analysis settings with a truck step of their own.
inline std::string withTruckStep(const std::string& step) {
  return replaced(
      test_support::exampleText(), "<AppSettings Type='O' ClassName='AppSettings'>\r\n         <Name/>\r\n",
      "<AppSettings Type='O' ClassName='AppSettings'>\r\n         <Name/>\r\n         <TruckStep Type='R'> " +
          step + " </TruckStep>\r\n");
}

// One placed load of a user load set "Settlements", named "Settle", on the member given.
struct UserLoad {
  std::string type = "POINT";
  std::string vector = "DISPLACEMENT";
  std::string system = "GLOBAL";
  std::string begin = "0";
  std::string end = "0";
  std::string ratio = "true";
  std::string member = "00000002";  // Span 1
  std::string magnitude = "-0.01";  // feet: 0.12 in
};

inline std::string withUserLoad(const UserLoad& load) {
  const std::string basic =
      "<BasicLoad Type='O' ClassName='BasicLoad'>\r\n<Name Type='S'> \"Settle\" </Name>\r\n"
      "<LoadType Type='S'> \"" +
      load.type + "\" </LoadType>\r\n<LoadVector Type='S'> \"" + load.vector +
      "\" </LoadVector>\r\n<LoadDirection Type='S'> \"Y\" </LoadDirection>\r\n<LoadSystem Type='S'> \"" +
      load.system +
      "\" </LoadSystem>\r\n<SpecialCode/>\r\n<SingleDOF Type='B'> true </SingleDOF>\r\n"
      "<DistanceBeg Type='R'> " +
      load.begin + " </DistanceBeg>\r\n<DistanceEnd Type='R'> " + load.end +
      " </DistanceEnd>\r\n<DistIsRatio Type='B'> " + load.ratio +
      " </DistIsRatio>\r\n<MagnitudeBeg Type='R'> " + load.magnitude +
      " </MagnitudeBeg>\r\n<MagnitudeEnd Type='R'> " + load.magnitude +
      " </MagnitudeEnd>\r\n<MagBegArray Type='_' Size='6'>\r\n"
      "<_1 Type='R'> 0 </_1>\r\n<_2 Type='R'> 0 </_2>\r\n"
      "<_3 Type='R'> 0 </_3>\r\n<_4 Type='R'> 0 </_4>\r\n<_5 Type='R'> 0 </_5>\r\n<_6 Type='R'> 0 </_6>\r\n"
      "</MagBegArray>\r\n<MagEndArray Type='_' Size='6'>\r\n"
      "<_1 Type='R'> 0 </_1>\r\n<_2 Type='R'> 0 </_2>\r\n"
      "<_3 Type='R'> 0 </_3>\r\n<_4 Type='R'> 0 </_4>\r\n<_5 Type='R'> 0 </_5>\r\n<_6 Type='R'> 0 </_6>\r\n"
      "</MagEndArray>\r\n</BasicLoad>";
  const std::string set =
      "<UserLoadSets Type='_' Size='1'>\r\n<_1 Type='O' ClassName='UserLoadSet'>\r\n"
      "<Name Type='S'> \"Settlements\" </Name>\r\n<PlacedBasicLoads Type='_' Size='1'>\r\n"
      "<_1 Type='O'>\r\n<BridgeObjects Type='_' Size='1'>\r\n<_1 Type='@'> " +
      load.member + " </_1>\r\n</BridgeObjects>\r\n" + basic +
      "\r\n</_1>\r\n</PlacedBasicLoads>\r\n</_1>\r\n</UserLoadSets>\r\n"
      "<ActiveUserLoads Type='_' Size='1'>\r\n<_1 Type='I'> 1 </_1>\r\n</ActiveUserLoads>";
  std::string text = test_support::exampleText();
  const std::size_t from = text.find("<UserLoadSets Type='_' Size='0'>");
  const std::string last = "</ActiveUserLoads>";
  const std::size_t to = text.find(last, from) + last.size();
  return text.replace(from, to - from, set);
}

}  // namespace load_value_rule_edits
