#pragma once

// What the chapters of the results of one load (displacements, member forces, bent and abutment
// reactions) share: the members they walk, the member titles, the unit of a column, the scale of
// the temperature and creep passes and the cells they print.

#include <cstddef>
#include <string>
#include <vector>

#include "report/ResultItemId.h"
#include "units/UnitKeys.h"

class BridgeModel;
class BridgeObject;
class LoadManager;
class Span;

namespace load_case_report {

// The load a chapter reports, as its catalogue item names it.
enum class LoadBranch { dead, addedDead, temperature, creep, prestress, userLoad, none };

// The branch of an item id of the unfactored results (3 to 8, 10 to 15, 17 to 22, 24 to 29, 44 to
// 48, 53 to 58); none for any other id.
LoadBranch branchOf(result_item::Id itemId);

// The load type of the structural model's requests for the branch (RequestLoad), and whether the
// request names a load key, which is then (item parameter, -1).
int requestLoadType(LoadBranch branch);
bool requestHasKey(LoadBranch branch);

// The open document's spans in bridge order; none without a model.
std::vector<Span*> documentSpans();

// The spans in bridge order, when asked, then the columns of every bent, bent by bent, each bent's
// in its own order. Supports other than bents have no columns to report.
std::vector<BridgeObject*> reportedMembers(const BridgeModel& model, bool spans, bool columns);

// A column reads "bent, column" with each name cut in the middle to its half of the width; any
// other member its name cut in the middle to the width.
std::string memberTitle(const BridgeObject& member, int width);

// The multiplier of the structural model's unit-temperature results that gives the creep and
// shrinkage results of the document.
double creepScale(const BridgeModel& model, const LoadManager& loads);

// A value column: the user's unit of a quantity (or a unit symbol) with its factor from
// internal units and its decimals; decimals below 0 take the unit's display precision.
struct UnitColumn {
  std::string symbol;
  double factor = 1.0;
  int decimals = 0;
};
UnitColumn userUnitColumn(UnitKey key, int decimals = -1);
// A length to the fourth power as the report writes areas and volumes, with the power raised:
// "ft4" prints "ft⁴" beside "ft²". Any other symbol stays as it is.
std::string printedPowerSymbol(const std::string& symbol);
// The decimals a length to the fourth power prints with: a section's m4 is mostly a figure or two
// before the point and often below one (a 1.5 m column's 0.2485 m4), where the unit's two display
// places would leave one significant figure, so m4 keeps four, as fine as ft4's two. Any other
// unit keeps the decimals given.
int printedPowerDecimals(const std::string& symbol, int decimals);
UnitColumn symbolUnitColumn(const std::string& symbol, int decimals = -1);

// The value at index i of the list times factor and scale, or "---" where the list is shorter:
// a short answer never reads past its end nor prints a zero that looks like a result.
std::string valueCell(const std::vector<double>& values, std::size_t i, const UnitColumn& unit, double scale,
                      bool exponent);

// The Location cells of a member's node list as the force tables print its points: the two nodes
// of a hinge stand at one distance, the first (the left one: the nodes follow the member) marked
// " L" and the second " R" on a span, " B" and " T" on a column, so that the two rows read apart.
std::vector<std::string> stationCells(const std::vector<double>& distances, const UnitColumn& unit,
                                      const BridgeObject& member);

}  // namespace load_case_report
