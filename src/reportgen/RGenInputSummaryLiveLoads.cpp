// The live-load sections of the input summary: lane counts, trucks, lane loads and vehicles.

#include <cstddef>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/NamedObject.h"
#include "core/TextUtils.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "sections/BridgeObject.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;

// Lane names are cut shorter in the vehicle tables than the other names, because the lane column
// there is 15 wide against 25 for the truck column.
constexpr int kVehicleLaneNameLength = 24;

// The separator goes in front of every item but the first, so a single item stands alone and an
// empty list gives an empty text.
std::string joined(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i > 0 ? ", " : "") + items[i];
  return text;
}

// No entries and a lone "all" both mean no restriction. An "all" standing among other entries does
// not count; the list is then written out item by item.
bool servesEverything(const std::vector<std::string>& group) {
  return group.empty() || (group.size() == 1 && group.front() == "all");
}

// The match is exact and case-sensitive; whatever else comes in is shown as "Unknown". Used for
// the lane distributions as well as for the vehicles' own category.
std::string categoryText(const std::string& category) {
  if (category == "DESIGN") return "Design";
  if (category == "PERMIT") return "Permit";
  if (category == "FATIGUE") return "Fatigue";
  return "Unknown";
}

// For example, DESIGN and PERMIT give "Design, Permit", while an empty list gives "All Vehicles".
std::string vehiclesText(const std::vector<std::string>& categories) {
  if (servesEverything(categories)) return "All Vehicles";
  std::vector<std::string> texts;
  for (const std::string& category : categories) texts.push_back(categoryText(category));
  return joined(texts);
}

// Unlike the vehicle categories, the effects are printed just as the model holds them.
std::string effectsText(const std::vector<std::string>& effects) {
  return servesEverything(effects) ? "All Effects" : joined(effects);
}

// An entry without limited application gets an empty cell. Otherwise the effects switched on are
// listed in a fixed order: positive moments and shears give "Apply only to (+) moments, shears".
std::string applicationText(const LiveLoadVehicle& vehicle, int entry) {
  if (!vehicle.getLimitedApplication(entry)) return "";
  std::vector<std::string> items;
  if (vehicle.getApplyToPosMom(entry)) items.push_back("(+) moments");
  if (vehicle.getApplyToNegMom(entry)) items.push_back("(-) moments");
  if (vehicle.getApplyToIntReac(entry)) items.push_back("interior reactions");
  if (vehicle.getApplyToShear(entry)) items.push_back("shears");
  return "Apply only to " + joined(items);
}

}  // namespace

void RGenInputSummary::writeLiveLoadLanes() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const LoadManager& loads = *manager->getLoadManager();
  const LaneLayout* layout = loads.getLaneLayout();
  ReportTable table = makeTable(1, 6, 0, 1, 11.0);
  table.setColumnWidth(1, 15.0);
  table.setColumnWidth(2, 25.0);
  table.setColumnWidth(3, 15.0);
  addTitledTable(table, "Number of Live Load Lanes");
  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  setRightAlignedRow(table, 1,
                     {"Member Type", "Vehicle Types", "Force Effects", "Component", "Distance", "# Lanes"});

  // Set as soon as one member type has user-defined lanes; the closing note about the fallback is
  // written only then.
  bool anyDistribution = false;
  // The list key selects the distributions in the layout, the name is what the table shows, and
  // the flag limits the single-lane remark and the distances to the superstructure.
  const struct {
    const char* list;
    const char* name;
    bool superstructure;
  } memberTypes[] = {{"super", "Superstructure", true}, {"sub", "Substructure", false}};
  for (const auto& type : memberTypes) {
    std::vector<LaneDistrib> distributions;
    // Without a layout the list stays empty, and the member type is reported as computed by the
    // program, just as when the user defined nothing for it.
    if (layout != nullptr) layout->getDistributions(type.list, distributions);
    if (distributions.empty()) {
      addRightAlignedRow(
          table, {type.name, "Program computed using cross section properties", "", "", "",
                  type.superstructure && loads.getSingleLane() != 0 ? "Single lane Formula used" : ""});
      continue;
    }
    anyDistribution = true;
    for (const LaneDistrib& distribution : distributions) {
      const std::string vehicles = vehiclesText(distribution.vehicleCategories);
      const std::string effects = effectsText(distribution.forceApplications);
      // Entry 0 is the beginning and carries the member type, vehicles and effects for the whole
      // distribution. Later entries leave those cells empty and name the bridge object, with its
      // distance for the superstructure only.
      for (std::size_t j = 0; j < distribution.entries.size(); ++j) {
        const LaneLayInfo& entry = distribution.entries[j];
        const std::string lanes = report_numbers::fixedOrExponent(entry.numLanes, 4);
        if (j == 0) {
          addRightAlignedRow(table, {type.name, vehicles, effects, "Begin", "", lanes});
        } else {
          addRightAlignedRow(table, {"", "", "", shortName(entry.bridgeObject, maxNameLength_),
                                     type.superstructure ? length.withSymbol(entry.distance) : "", lanes});
        }
      }
    }
  }
  if (anyDistribution) {
    // The note is one sentence split over two rows, with an empty row above and below, all in the
    // first column.
    for (const char* note :
         {"",
          "When vehicle types and force effects are not found in the above list of user defined lane "
          "numbers,",
          "the program computes the lane distribution using cross section properties.", ""})
      table.addRow(Cells{note, "", "", "", "", ""});
  }
  // Follows the rows because addRightAlignedRow aligns each row to the right as it appends it; the
  // text columns are turned to the left afterwards.
  for (const int column : {1, 2, 3, 4}) table.setColumnAlignment(column, ReportText::left);
  addLineFeed(2);
  chapter_->add(table);
}

// The three lists are emptied first and then grow in step, one entry per axle, so callers may
// index them together and reuse them from truck to truck.
void RGenInputSummary::getTruckAxleTexts(const LongTruck& truck, std::vector<std::string>& numbers,
                                         std::vector<std::string>& weights,
                                         std::vector<std::string>& spacings) {
  numbers.clear();
  weights.clear();
  spacings.clear();
  // Not reset between axle sets: sets of one and two axles give "1:", then "2:" and "3:".
  int axle = 0;
  const int sets = truck.getNumAxleSets();
  for (int s = 1; s <= sets; ++s) {
    const std::vector<double> setWeights = truck.getAxleWeights(s);
    const std::vector<double> positions = truck.getAxlePositions(s);
    const bool lastSet = s == sets;
    for (std::size_t a = 0; a < setWeights.size(); ++a) {
      numbers.push_back(intToString(++axle) + ":");
      weights.push_back(report_numbers::valueText(setWeights[a], unit_key::kForce, true, -1));
      // Within a set the spacing is fixed, this position minus the next, so it is positive when
      // positions decrease along the set: 0 and -14 give 14. An axle without a position of its own
      // in the list gives a spacing of 0.
      if (a + 1 < setWeights.size()) {
        const double spacing = a + 1 < positions.size() ? positions[a] - positions[a + 1] : 0.0;
        spacings.push_back(report_numbers::valueText(spacing, unit_key::kMajorLength, true, -1));
      } else if (!lastSet) {
        // The last axle of a set that is not the last one. The gap to the next set can vary and is
        // looked up under the number of the set before it. The maximum is read only if it is
        // finite; otherwise the range ends in "to Infinity".
        std::string range =
            report_numbers::valueText(truck.getMinSpacing(s), unit_key::kMajorLength, true, -1);
        range += truck.isMaxSpacingInfinite(s)
                     ? " to Infinity"
                     : " to " + report_numbers::valueText(truck.getMaxSpacing(s), unit_key::kMajorLength,
                                                          true, -1);
        spacings.push_back(range);
      } else {
        // The truck's last axle has no spacing, but an empty entry keeps this list as long as the
        // other two.
        spacings.push_back("");
      }
    }
  }
}

void RGenInputSummary::writeTrucks() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  ReportTable table = makeTable(1, 5, 0, 1, 11.0);
  table.setColumnWidth(1, 25.0);
  table.setColumnWidth(3, 13.0);
  table.setColumnWidth(4, 13.0);
  table.setColumnWidth(5, 30.0);
  addTitledTable(table, "Live Load Truck Definitions");
  setRightAlignedRow(table, 1, {"Truck Name", "Spec/User", "Axle", "Axle Weight", "Axle Spacing"});

  const Specification* specification = manager->getSpecification();
  // Specification trucks come first, then the user's; labels below is indexed by the same pass
  // number, so the two orders must match. Without a specification the first pass is empty and the
  // user's trucks are still listed.
  const std::vector<LongTruck*> passes[] = {
      specification != nullptr ? specification->getSpecTrucks() : std::vector<LongTruck*>(),
      manager->getLoadManager()->getUserTrucks()};
  const char* const labels[] = {"Spec", "User"};
  std::vector<std::string> numbers;
  std::vector<std::string> weights;
  std::vector<std::string> spacings;
  for (int pass = 0; pass < 2; ++pass) {
    for (const LongTruck* truck : passes[pass]) {
      if (truck == nullptr) continue;
      getTruckAxleTexts(*truck, numbers, weights, spacings);
      // Name and origin stand only in the truck's first row. A truck without axles therefore gets
      // no row at all.
      for (std::size_t a = 0; a < numbers.size(); ++a)
        addRightAlignedRow(table, {a == 0 ? shortName(truck, maxNameLength_) : "", a == 0 ? labels[pass] : "",
                                   numbers[a], weights[a], spacings[a]});
    }
  }
  table.setColumnAlignment(1, ReportText::left);
  addLineFeed(2);
  // Added even when there are no trucks; the section then shows only its title and header row.
  chapter_->add(table);
}

void RGenInputSummary::writeLanes() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  ReportTable table = makeTable(1, 4, 0, 1, 11.0);
  table.setColumnWidth(1, 25.0);
  table.setColumnWidth(4, 13.0);
  addTitledTable(table, "Live Load Lane Definitions");
  const UnitColumn linearForce = UnitColumn::of(unit_key::kLinearForce);
  // The third column is an empty spacer and gets an empty cell in each row, too.
  setRightAlignedRow(table, 1, {"Lane Name", "Spec/User", "", "Lane Load"});

  const Specification* specification = manager->getSpecification();
  // Same scheme as for the trucks: the pass number indexes both the lists and the labels, and a
  // missing specification leaves only the user's lanes.
  const std::vector<LaneLoad*> passes[] = {
      specification != nullptr ? specification->getSpecLanes() : std::vector<LaneLoad*>(),
      manager->getLoadManager()->getUserLanes()};
  const char* const labels[] = {"Spec", "User"};
  for (int pass = 0; pass < 2; ++pass)
    for (const LaneLoad* lane : passes[pass])
      if (lane != nullptr)
        addRightAlignedRow(table, {shortName(lane, maxNameLength_), labels[pass], "",
                                   linearForce.withSymbol(lane->getLaneLoadValue())});
  table.setColumnAlignment(1, ReportText::left);
  addLineFeed(2);
  chapter_->add(table);
}

void RGenInputSummary::writeVehicles() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const LoadManager& loads = *manager->getLoadManager();
  std::vector<LiveLoadVehicle*> vehicles;
  std::vector<int> flags;
  // The flags run parallel to the vehicles, and the specification's vehicles come first in the
  // list. Both facts rest on the list index, so null vehicles are skipped below without being
  // taken out.
  loads.getVehicles(vehicles, flags);
  const int specVehicles = loads.getNumSpecVehicles();
  for (std::size_t v = 0; v < vehicles.size(); ++v) {
    const LiveLoadVehicle* vehicle = vehicles[v];
    if (vehicle == nullptr) continue;
    // Each vehicle gets a table of its own, so without vehicles the section does not appear at
    // all.
    ReportTable table = makeTable(3, 8, 0, 3, 11.0);
    table.setColumnWidth(1, 25.0);
    table.setColumnWidth(2, 15.0);
    for (const int column : {4, 5, 6}) table.setColumnWidth(column, 8.0);
    table.setColumnWidth(7, 4.0);
    if (v == 0) addTitledTable(table, "Live Load Vehicle Definitions");
    // A vehicle with no flag of its own, when the flag list is shorter, is shown as not active.
    const bool active = v < flags.size() && flags[v] != 0;
    // The first header row describes the vehicle itself: name with status in column 1, category in
    // column 3. It is aligned left, unlike the two rows of column headings below it.
    table.setRow(Cells{shortName(vehicle, maxNameLength_) + (active ? "     (Active)" : "     (Not Active)"),
                       "", "Category:  " + categoryText(vehicle->getVehicleCategory()), "", "", "", "", ""},
                 1);
    table.setRowAlignment(1, ReportText::left);
    setRightAlignedRow(table, 2, {"", "", "", "Truck", "Neglect", "Lane", "", "Special"});
    setRightAlignedRow(table, 3,
                       {"Truck", "Lane", "Spec/User", "Impact", "Axles", "Impact", "", "Application"});
    // With 3 specification vehicles, indices 0 to 2 are "Spec" and everything from 3 on is "User".
    const std::string origin = static_cast<int>(v) < specVehicles ? "Spec" : "User";
    // One row per truck and lane combination of the vehicle. Either part may be absent, which the
    // row states as "No Truck" or "No Lane" instead of leaving the cell empty.
    for (int e = 0; e < vehicle->getNumEnvelopeVehicles(); ++e) {
      const LongTruck* truck = vehicle->getLongTruck(e);
      const LaneLoad* lane = vehicle->getLaneLoad(e);
      addRightAlignedRow(table,
                         {truck != nullptr ? shortName(truck, maxNameLength_) : "No Truck",
                          lane != nullptr ? shortName(lane, kVehicleLaneNameLength) : "No Lane", origin,
                          yesNoText(vehicle->getImpactOnTruck(e)), yesNoText(vehicle->getNeglectAxles(e)),
                          yesNoText(vehicle->getImpactOnLane(e)), "", applicationText(*vehicle, e)});
      // Repeated after each row, since the row just appended was aligned right.
      for (const int column : {1, 2, 8}) table.setColumnAlignment(column, ReportText::left);
    }
    addLineFeed(2);
    chapter_->add(table);
  }
}
