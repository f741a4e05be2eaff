#pragma once

#include <string>
#include <vector>

class BasicLoad;
class BridgeObject;

// Where a placed load lands on its members, one rule for the load dialogs and the analysis, so
// that what a dialog accepts is what the analysis applies.
//
// Each member of a load's list takes the load separately, measured from its own start. A
// distance typed as the member's length as shown (98.43 ft for a span of 98.4251968503937 ft)
// lies past the member's end by less than the rounding of the text: such a distance is the
// member's end. A distributed load reaching further is cut at the end (the analysis applies only
// the part on the member); it is refused only where it covers nothing of a member it names. A
// point load past its member's end would land nowhere, and is refused.
namespace placed_load_reach {

// How far past a member's end a distance still means the end: half a hundredth of a foot, the
// rounding of a length the dialogs show in feet (in metres they show millimetres, finer still).
// One figure for both unit systems, so that a document is accepted or refused the same way
// whatever units it is shown in.
constexpr double kShownLengthSlackFt = 0.005;

// The same for a distance given as a ratio of the member's length, which the dialogs show with
// four decimals.
constexpr double kShownRatioSlack = 0.00005;

// A span's length or a column's height; 0 for anything else (a bent's cap takes no load).
double memberLength(const BridgeObject* member);
// Whether the object is a span or a column: the members a load stands on.
bool carriesLoads(const BridgeObject* member);
// The distance as the member takes it: one past its end by no more than the slack is its end.
double distanceOnMember(double distance, double length);
// A ratio as the member takes it: one past 1 by no more than the ratio's slack is 1.
double ratioOnMember(double ratio);

// A placed load as a refusal names it: "load 2 "Diaphragm" of the load set "Dead Load"" for the
// load at position 1 (0-based) of the set; without a name the load is only numbered.
std::string loadOwnerText(int position, const std::string& loadName, const std::string& setName);

// The refusal of a load that stands on no span or column, of the first distance that places it
// off a member of its list, or empty. Ratios must lie between 0 and 1. owner names the load
// ("load 2 "Diaphragm" of the load set "Dead Load""); the texts are in the user's units.
std::string reachProblem(const BasicLoad& load, const std::vector<BridgeObject*>& members, const std::string& owner);

}  // namespace placed_load_reach
