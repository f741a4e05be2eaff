/*
 * Supplies the shared steps of a chapter on one load's results: an item id is mapped to a load
 * branch, the branch to a request type, and the model's spans and columns to the list of members
 * to walk. The remaining functions turn numbers into cells, with a unit column holding the symbol,
 * factor and decimals so that the unit lookup is done once and reused for many values. Members and
 * spans are handed out as plain pointers that the model's objects stay behind, so the lists should
 * not outlive the model.
 */
#include "reportgen/LoadCaseReport.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loadanalysis/CreepFactor.h"
#include "loads/LoadManager.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "report/ResultItemId.h"
#include "units/UnitConverter.h"

namespace load_case_report {

LoadBranch branchOf(result_item::Id itemId) {
  using namespace result_item;
  // The dead and user loads lay out their items as the plain loads do.
  const auto under = [itemId](Id group) {
    // A group matches by range, from its first item to its last, so this relies on the ids between
    // the two belonging to that same group.
    return itemId >= plainLoadItem(group, kFeDisplacements) &&
           itemId <= plainLoadItem(group, kAbutmentReactions);
  };
  if (under(kDeadLoad)) return LoadBranch::dead;
  if (under(kAddedDeadLoad)) return LoadBranch::addedDead;
  if (under(kTemperatureLoad)) return LoadBranch::temperature;
  if (under(kCreepLoad)) return LoadBranch::creep;
  // Prestress items are tested against their own pair of constants instead of the plain layout
  // used by the other branches.
  if (itemId >= kPrestressFeDisplacements && itemId <= kPrestressAbutmentReactions)
    return LoadBranch::prestress;
  if (under(kUserLoads)) return LoadBranch::userLoad;
  return LoadBranch::none;
}

int requestLoadType(LoadBranch branch) {
  switch (branch) {
    case LoadBranch::dead:
      return RequestLoad::dead;
    case LoadBranch::addedDead:
      return RequestLoad::addedDead;
    case LoadBranch::temperature:
      return RequestLoad::temperature;
    case LoadBranch::creep:
      return RequestLoad::creep;
    case LoadBranch::prestress:
      return RequestLoad::tendon;
    case LoadBranch::userLoad:
      return RequestLoad::userSet;
    case LoadBranch::none:
      break;
  }
  return RequestLoad::none;
}

bool requestHasKey(LoadBranch branch) {
  return branch == LoadBranch::dead || branch == LoadBranch::prestress || branch == LoadBranch::userLoad;
}

std::vector<Span*> documentSpans() {
  const BridgeModel* model = documentContext().bridgeModel();
  return model != nullptr ? model->spansInOrder() : std::vector<Span*>{};
}

std::vector<BridgeObject*> reportedMembers(const BridgeModel& model, bool spans, bool columns) {
  std::vector<BridgeObject*> members;
  const BridgeConnectivity* links = model.getConnectivity();
  if (links == nullptr) return members;
  if (spans)
    for (Span* span : links->spansInOrder())
      members.push_back(span);
  if (columns)
    for (Substructure* sub : links->substructuresInOrder()) {
      // The type number is checked before the cast, and the cast is checked again, so a support
      // that is not a Bent object is passed over instead of being dereferenced.
      if (sub->getSubstructureType() != 1) continue;
      const auto* bent = dynamic_cast<const Bent*>(sub);
      if (bent == nullptr) continue;
      for (Column* column : bent->getColumns())
        if (column != nullptr) members.push_back(column);
    }
  return members;
}

std::string memberTitle(const BridgeObject& member, int width) {
  const auto* column = dynamic_cast<const Column*>(&member);
  if (column == nullptr) return abbreviateText(member.getName(), width, "mid");
  // Two characters are kept for the ", ", and an odd remainder goes to the column: a width of 75
  // leaves 73, split into 36 for the bent and 37 for the column.
  const int bentRoom = (width - 2) / 2;
  const int columnRoom = width - 2 - bentRoom;
  const std::string bentName = column->getBent() != nullptr ? column->getBent()->getName() : std::string();
  return abbreviateText(bentName, bentRoom, "mid") + ", " +
         abbreviateText(column->getName(), columnRoom, "mid");
}

double creepScale(const BridgeModel& model, const LoadManager& loads) {
  return creepFactor(loads.getCreepLoad(), model.getModelInput());
}

UnitColumn userUnitColumn(UnitKey key, int decimals) {
  return symbolUnitColumn(unitConverter.getUserUnitSymbol(key), decimals);
}

std::string printedPowerSymbol(const std::string& symbol) {
  // The 4 counts as a power just when a letter stands before it, so "ft4" changes while "14" does
  // not. The cast to unsigned char is needed because isalpha is undefined for negative char values
  // other than EOF.
  if (symbol.size() < 2 || symbol.back() != '4' || !std::isalpha(static_cast<unsigned char>(symbol[symbol.size() - 2])))
    return symbol;
  return symbol.substr(0, symbol.size() - 1) + "⁴";
}

int printedPowerDecimals(const std::string& symbol, int decimals) {
  // Both spellings are matched, so the answer is the same whether the symbol has already gone
  // through printedPowerSymbol or not. For "m4", 2 decimals become 4 and 6 stay 6; a negative
  // request also becomes 4.
  return symbol == "m4" || symbol == "m⁴" ? std::max(decimals, 4) : decimals;
}

UnitColumn symbolUnitColumn(const std::string& symbol, int decimals) {
  UnitColumn column;
  column.symbol = symbol;
  column.factor = unitConverter.fromInternalSymbol(1.0, symbol);
  // Zero is a real request for whole numbers; just a negative count falls back to the unit's
  // display precision.
  column.decimals = decimals >= 0 ? decimals : unitConverter.getDisplayPrecisionSymbol(symbol);
  return column;
}

std::string valueCell(const std::vector<double>& values, std::size_t i, const UnitColumn& unit, double scale,
                      bool exponent) {
  if (i >= values.size()) return "---";
  return formatReal(values[i] * unit.factor * scale, unit.decimals, exponent);
}

std::vector<std::string> stationCells(const std::vector<double>& distances, const UnitColumn& unit,
                                      const BridgeObject& member) {
  const bool span = dynamic_cast<const Span*>(&member) != nullptr;
  const bool column = dynamic_cast<const Column*>(&member) != nullptr;
  const char* first = span ? " L" : column ? " B" : "";
  const char* second = span ? " R" : column ? " T" : "";
  const auto same = [&distances](std::size_t a, std::size_t b) {
    // The tolerance is relative for distances above 1 and absolute below: at 2000 two nodes match
    // within 0.000002, near 0 within 0.000000001. It is applied to the unconverted distances, so
    // rounding in the printed text cannot make two separate nodes look like a hinge.
    return std::abs(distances[a] - distances[b]) <= 1e-9 * std::max(1.0, std::abs(distances[a]));
  };
  std::vector<std::string> cells;
  cells.reserve(distances.size());
  for (std::size_t i = 0; i < distances.size(); ++i) {
    std::string cell = formatReal(distances[i] * unit.factor, unit.decimals);
    // Looking ahead comes before looking back, so the first node of a pair gets the first mark: on
    // a span, distances 0, 40, 40, 80 print with " L" on the second cell, " R" on the third and no
    // mark on the others.
    if (i + 1 < distances.size() && same(i, i + 1))
      cell += first;
    else if (i > 0 && same(i - 1, i))
      cell += second;
    cells.push_back(std::move(cell));
  }
  return cells;
}

}  // namespace load_case_report
