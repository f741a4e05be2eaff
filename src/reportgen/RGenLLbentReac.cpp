/*
 * Reports single-lane live-load reactions at the column bottoms and tops of each bent. The
 * generate method pairs every bent with every active vehicle and calls writeReactionTable once
 * with -1 for the controlling values, or once per envelope entry of the vehicle in the detailed
 * report. That method asks the document's results for the bent's reactions to the load, then
 * writes the rows of each column load case, bottoms before tops. The index it receives decides
 * both the reactions it requests and whether the control columns exist.
 */
#include "reportgen/RGenLLbentReac.h"

#include <algorithm>
#include <vector>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loadanalysis/UnfactoredReac.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/Substructure.h"
#include "model/TransportReac.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "report/ResultInfo.h"
#include "report/ResultItemId.h"
#include "reportgen/FactoredReport.h"
#include "reportgen/LiveLoadReport.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "units/UnitKeys.h"

namespace {

// Component numbers in the order of the headings AX, VY, VZ, MY and MZ; 3 is left out. Changing
// this list means changing the labels and units in writeReactionTable as well, since cells are
// matched to headings by position alone.
constexpr int kReported[] = {0, 1, 2, 4, 5};

}  // namespace

RGenLLbentReac::RGenLLbentReac(ResultInfo* item) : ReportGenBase(item) {}

std::unique_ptr<ReportChapter> RGenLLbentReac::generate() {
  auto chapter = startChapter(ReportText::centre);
  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  const ResultInfo* item = getItem();
  if (loads == nullptr || links == nullptr || item == nullptr) return chapter;
  const bool detailed = item->getId() == result_item::kLiveLoadBentReactionDetails;
  // The item's parameter picks the load only in the detailed report; otherwise -1 is passed.
  const std::vector<LoadType*> live = live_load_report::activeLiveLoads(*loads, detailed ? item->getParameter() : -1);
  for (Substructure* sub : links->substructuresInOrder()) {
    if (sub->getSubstructureType() != 1) continue;
    for (const LoadType* load : live) {
      const LiveLoadVehicle* vehicle = live_load_report::vehicleOf(*loads, *load);
      if (vehicle == nullptr) continue;
      if (!detailed) {
        writeReactionTable(*chapter, *sub, *load, *vehicle, -1);
        continue;
      }
      for (int entry = 0; entry < vehicle->getNumEnvelopeVehicles(); ++entry)
        writeReactionTable(*chapter, *sub, *load, *vehicle, entry);
    }
  }
  return chapter;
}

// Relies on generate having found a load manager, which is dereferenced here without a test. A
// table is written even if the request yields no live-load reactions: each load case then gets its
// no-response row.
void RGenLLbentReac::writeReactionTable(ReportChapter& chapter, Substructure& bent, const LoadType& load,
                                        const LiveLoadVehicle& vehicle, int envelopeIndex) const {
  const LoadManager& loads = *documentContext().loadManager();
  const bool detailed = envelopeIndex >= 0;
  const int width = getReportWidth();
  const std::vector<LoadCase*> cases = loads.getLoadCases(MemberKind::column);

  // The request has to carry its provider, bent and load before it is passed to ask, and its
  // reactions are read only afterwards. The cast gives null for an absent result or one of another
  // kind, which the row loop allows for.
  TransportReac request;
  request.setProvider(ProviderKind::loadManager);
  request.setBridgeObject(&bent);
  request.setLoad(ReactionLoad::live, load.getLoadTypeIX());
  documentContext().results().ask(request);
  const auto* reactions = dynamic_cast<const UnfactReacLive*>(request.getReactions());

  // The fixed text between the names is 15 characters long, so each name may take half of what
  // remains: at a width of 80 that is 32 each, 79 in all.
  addSectionHeading(chapter, abbreviateText(bent.getName(), (width - 15) / 2, "beg") + " Reactions  -  " +
                                 abbreviateText(vehicle.getName(), (width - 15) / 2, "mid"));
  if (detailed) {
    const LongTruck* truck = vehicle.getLongTruck(envelopeIndex);
    const LaneLoad* lane = vehicle.getLaneLoad(envelopeIndex);
    std::string line;
    // Same division as in the heading, with 5 characters for the plus sign and its spaces. An
    // entry with neither truck nor lane leaves the line empty, but it is still added.
    if (truck != nullptr && lane != nullptr)
      line = abbreviateText(truck->getName(), (width - 5) / 2, "end") + "  +  " +
             abbreviateText(lane->getName(), (width - 5) / 2, "end");
    else if (truck != nullptr)
      line = abbreviateText(truck->getName(), width, "end");
    else if (lane != nullptr)
      line = abbreviateText(lane->getName(), width, "end");
    addBlankLines(chapter, 1);
    auto text = std::make_unique<ReportText>(line, tableTitleStyle);
    text->setAlignment(ReportText::centre);
    chapter.add(std::move(text));
  }

  // The detailed form has two more columns, for the control marker and the truck placement.
  // Labels, units and row cells are each extended under the same condition and must stay equal in
  // number.
  const int columns = detailed ? 10 : 8;
  auto table = std::make_unique<ReportTable>(2, columns, 0, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText("No Dynamic Load Allowance  -  Single Lane", tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  const load_case_report::UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce, 2);
  const load_case_report::UnitColumn moment = load_case_report::userUnitColumn(unit_key::kMoment, 2);
  std::vector<std::string> labels{"Location", "Primary", "T / L", "AX", "VY", "VZ", "MY", "MZ"};
  std::vector<std::string> units{"", "DOF", "", force.symbol, force.symbol, force.symbol, moment.symbol, moment.symbol};
  if (detailed) {
    labels.insert(labels.end(), {"", "Control Info"});
    units.insert(units.end(), {"", ""});
  }
  table->setRow(labels, 1);
  table->setRow(units, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  for (const auto& endAndLabel :
       {std::pair{ColumnEnd::Bottom, "Col Bots"}, std::pair{ColumnEnd::Top, "Col Tops"}}) {
    // Named copies, not a structured binding: lambdas below capture them.
    const ColumnEnd end = endAndLabel.first;
    const std::string label = endAndLabel.second;
    // A blank row separates the tops from the bottoms above.
    if (end == ColumnEnd::Top) table->addRow(std::vector<std::string>(static_cast<std::size_t>(columns)));
    for (const LoadCase* loadCase : cases) {
      if (loadCase == nullptr) continue;
      const std::vector<int> priority = loadCase->getDOFpriority();
      std::vector<TruckResponse> trucks;
      std::vector<LaneResponse> lanes;
      // Stays -1 without reactions, which matches no entry of a detailed table, where the index is
      // zero or more.
      int control = -1;
      // A bent the analysis left without live-load reactions reads as a case nothing loads.
      if (reactions != nullptr) {
        reactions->getColumnReactions(end, envelopeIndex, *loadCase, trucks, lanes);
        control = reactions->getControllingEntry(end, *loadCase);
      }
      const std::string primary = live_load_report::componentHeading(*loadCase, 0);
      // An entry can be present with a null truck or lane, so an occupied list alone does not
      // count as a response.
      const bool hasTruck = !trucks.empty() && trucks.front().truck != nullptr;
      const bool hasLane = !lanes.empty() && lanes.front().lane != nullptr;
      const auto valueCells = [&](const auto& valueOf) {
        std::vector<std::string> cells;
        for (int component : kReported) {
          // Values are stored in the case's priority order, not in heading order, so the position
          // of a component in that list is also its value index. With priority {5, 1}, MZ reads
          // slot 0 and VY slot 1, while AX, VZ and MY show dashes.
          const auto at = std::find(priority.begin(), priority.end(), component);
          const auto slot = static_cast<std::size_t>(at - priority.begin());
          // Numbers from 3 up are moments and those below are forces; each takes its own unit
          // factor.
          const double factor = component >= 3 ? moment.factor : force.factor;
          cells.push_back(at != priority.end() ? formatReal(valueOf(slot) * factor, 2) : "---");
        }
        return cells;
      };
      // Reset for each load case, so the location and primary component appear on the first row of
      // a case and are blank on a lane row below its truck row.
      bool first = true;
      const auto addRow = [&](const std::string& kind, std::vector<std::string> values, const std::string& marker,
                              const std::string& info) {
        std::vector<std::string> cells{first ? label : "", first ? primary : "", kind};
        cells.insert(cells.end(), values.begin(), values.end());
        if (detailed) cells.insert(cells.end(), {marker, info});
        table->setRowAlignment(table->addRow(cells), ReportText::right);
        first = false;
      };
      // The star marks the entry that controls this case at this column end; the summary table has
      // no column for it.
      const std::string marker = detailed && envelopeIndex == control ? "*" : "";
      // Truck and lane are written separately, so a case can take two rows. A slot beyond the end
      // of the response list prints as zero instead of reading out of range.
      if (hasTruck)
        addRow("Truck",
               valueCells([&trucks](std::size_t j) { return j < trucks.size() ? trucks[j].value : 0.0; }), marker,
               live_load_report::truckPlacement(trucks.front(), -1));
      if (hasLane)
        addRow("Lane", valueCells([&lanes](std::size_t j) { return j < lanes.size() ? lanes[j].value : 0.0; }),
               marker, "");
      // Components in the priority list show zero here and the others still show dashes. The
      // message goes under T / L in the summary and in the last column in the detailed form.
      if (!hasTruck && !hasLane)
        addRow(detailed ? "" : "No Response", valueCells([](std::size_t) { return 0.0; }), "",
               detailed ? "No Vehicle Response" : "");
    }
  }
  for (int column : {1, 2, 3}) table->setColumnAlignment(column, ReportText::centre);
  if (detailed) {
    table->setColumnAlignment(9, ReportText::centre);
    table->setColumnAlignment(10, ReportText::left);
  }
  addBlankLines(chapter, 1);
  chapter.add(std::move(table));
}
