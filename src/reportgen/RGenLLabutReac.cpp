/*
 * Reports single-lane live-load reactions at the first and last substructure, leaving out either
 * one that is a bent. The generate method collects the result points and their names once, then
 * passes them for each active vehicle to one of two table writers, chosen by the id of the result
 * item. Both writers take their values from live_load_report::envelopeAt and scale them to the
 * user's units just before formatting. They fetch the load manager again without a null test, so
 * they depend on the check generate makes first.
 */
#include "reportgen/RGenLLabutReac.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Substructure.h"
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

namespace {

constexpr const char* kTitle = "No Dynamic Load Allowance  -  Single Lane";
// Lower limit for the column count, so that a group with few or no load cases still gets a table
// of this width.
constexpr int kControllingColumns = 11;

// Sorts load cases by their list of priority components: group 0 takes exactly two with MZ first,
// group 1 any list that starts with VY, and group 2 any list of one. The groups can overlap: a
// case with VY alone belongs to 1 and 2 and so shows up in both tables.
bool inGroup(const LoadCase& loadCase, int group) {
  const std::vector<int> priority = loadCase.getDOFpriority();
  switch (group) {
    case 0:
      return priority.size() == 2 && priority[0] == LoadCase::kMZ;
    case 1:
      return !priority.empty() && priority[0] == LoadCase::kVY;
    default:
      return priority.size() == 1;
  }
}

}  // namespace

RGenLLabutReac::RGenLLabutReac(ResultInfo* item) : ReportGenBase(item) {}

std::unique_ptr<ReportChapter> RGenLLabutReac::generate() {
  auto chapter = startChapter(ReportText::centre);
  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  const ResultInfo* item = getItem();
  // The chapter goes back with its heading alone when something needed is absent; the table
  // writers later dereference the load manager unchecked.
  if (loads == nullptr || links == nullptr || item == nullptr) return chapter;
  const bool detailed = item->getId() == result_item::kLiveLoadAbutmentReactionDetails;
  const std::vector<LoadCase*> cases = loads->getLoadCases(MemberKind::span);

  // These two lists run in parallel: points[a] belongs to names[a], so an entry has to be added to
  // both or to neither. They hold zero to two entries, depending on which ends of the bridge are
  // abutments with a span that has points.
  std::vector<BridgePoint*> points;
  std::vector<std::string> names;
  const Substructure* first = links->getFirstSubstructure();
  // Type 1 marks a bent, so a bridge that begins with one gets no row for this end.
  if (first != nullptr && first->getSubstructureType() != 1)
    if (const Span* span = links->getSpanAhedOfSub(first)) {
      const std::vector<BridgePoint*> spanPoints = model->getBridgePoints(span, 1);
      if (!spanPoints.empty()) {
        points.push_back(spanPoints.front());
        names.emplace_back("First Abutment");
      }
    }
  const Substructure* last = links->getLastSubstructure();
  // Mirrors the first end: the span behind the last substructure is used, and its last point
  // rather than its first.
  if (last != nullptr && last->getSubstructureType() != 1)
    if (const Span* span = links->getSpanBackOfSub(last)) {
      const std::vector<BridgePoint*> spanPoints = model->getBridgePoints(span, 1);
      if (!spanPoints.empty()) {
        points.push_back(spanPoints.back());
        names.emplace_back("Last Abutment");
      }
    }

  // The item's parameter selects the load only for the detailed report; the summary passes -1
  // instead.
  for (const LoadType* load : live_load_report::activeLiveLoads(*loads, detailed ? item->getParameter() : -1)) {
    const LiveLoadVehicle* vehicle = live_load_report::vehicleOf(*loads, *load);
    if (vehicle == nullptr) continue;
    addSectionHeading(*chapter, abbreviateText(vehicle->getName(), getReportWidth(), "end"));
    if (!detailed) {
      writeControllingTables(*chapter, *load, *vehicle, cases, points, names);
      continue;
    }
    for (const LoadCase* loadCase : cases)
      if (loadCase != nullptr) writeLoadCaseTable(*chapter, *load, *vehicle, *loadCase, points, names);
  }
  return chapter;
}

void RGenLLabutReac::writeControllingTables(ReportChapter& chapter, const LoadType& load, const LiveLoadVehicle&,
                                            const std::vector<LoadCase*>& cases,
                                            const std::vector<BridgePoint*>& points,
                                            const std::vector<std::string>& names) const {
  const LoadManager& loads = *documentContext().loadManager();
  // A group without matching cases still produces a table, with the abutment names and no values.
  for (int group = 0; group <= 2; ++group) {
    std::vector<const LoadCase*> selected;
    // Starts at 1 for the abutment column. Each case then adds its components plus two, for the
    // lane count and a spacer. Three cases of two components give 1 + 3 * 4 = 13, less the last
    // spacer 12 columns; two such cases need only 8 and get the minimum of 11.
    int needed = 1;
    for (const LoadCase* loadCase : cases)
      if (loadCase != nullptr && inGroup(*loadCase, group)) {
        selected.push_back(loadCase);
        needed += static_cast<int>(loadCase->getDOFpriority().size()) + 2;
      }
    // Room for every case of the group; a spacer after the last case needs none.
    const int columns = std::max(kControllingColumns, needed - 1);
    auto table = live_load_report::makeTable(columns);
    if (group == 0) {
      table->setTitle(ReportText(kTitle, tableTitleStyle));
      table->setTitleAlignment(ReportText::centre);
    }
    std::vector<std::string> labels(static_cast<std::size_t>(columns));
    std::vector<std::string> units(static_cast<std::size_t>(columns));
    labels[0] = "Abutment";
    std::vector<std::vector<factored_report::CaseColumn>> caseColumns;
    // Index of the next heading to fill, with 0 already taken by the abutment. A first case of two
    // components puts its lane count at 1 and its values at 2 and 3, and leaves 4 blank as the
    // spacer. The writes stay in range as long as caseColumns returns no more entries than the
    // case has priority components, since the width was worked out from those.
    std::size_t at = 1;
    for (const LoadCase* loadCase : selected) {
      caseColumns.push_back(factored_report::caseColumns(*loadCase, 2));
      labels[at++] = "# Lanes";
      for (std::size_t j = 0; j < caseColumns.back().size(); ++j) {
        labels[at] = (j > 0 ? "assoc " : "") + caseColumns.back()[j].label;
        units[at++] = caseColumns.back()[j].unit.symbol;
      }
      ++at;
    }
    table->setRow(labels, 1);
    table->setRow(units, 2);
    table->setRowAlignment(1, ReportText::right);
    table->setRowAlignment(2, ReportText::right);
    for (std::size_t a = 0; a < points.size(); ++a) {
      std::vector<std::string> cells;
      for (std::size_t k = 0; k < selected.size(); ++k) {
        const live_load_report::Envelope envelope =
            live_load_report::envelopeAt(loads, *points[a], load, *selected[k], false);
        // The lane count is a constant here, in keeping with the single lane named in the title.
        cells.push_back(formatReal(1.0, 3));
        for (std::size_t j = 0; j < caseColumns[k].size(); ++j)
          cells.push_back(formatReal(envelope.value(j) * caseColumns[k][j].unit.factor, 2));
        cells.emplace_back();
      }
      // The cells cover the columns after the first, whose text is set separately below. Resizing
      // either drops the spacer after the last case or pads a short row: three cases of two
      // components fill 12 cells and are cut to 11, two fill 8 and are padded to 10.
      cells.resize(static_cast<std::size_t>(columns - 1));
      const int row = table->addRow(cells);
      table->setCellText(row, 1, names[a]);
      table->setRowAlignment(row, ReportText::right);
    }
    if (group == 0) addBlankLines(chapter, 1);
    chapter.add(std::move(table));
  }
}

// Reads the envelopes of all points before writing a row, because the layout depends on them
// together. If some point has both a truck and a lane, a block of combined values comes first and
// the separate truck and lane rows follow under their own heading; otherwise only the separate
// rows are written.
void RGenLLabutReac::writeLoadCaseTable(ReportChapter& chapter, const LoadType& load, const LiveLoadVehicle&,
                                        const LoadCase& loadCase, const std::vector<BridgePoint*>& points,
                                        const std::vector<std::string>& names) const {
  const LoadManager& loads = *documentContext().loadManager();
  const std::vector<factored_report::CaseColumn> components = factored_report::caseColumns(loadCase, 2);
  const std::size_t n = components.size();
  // The three extra columns are the abutment name, a blank spacer and the control text. Rows are
  // added with n + 2 cells, as the name is set on its own.
  const int columns = static_cast<int>(n) + 3;
  auto table = live_load_report::makeTable(columns);
  table->setTitle(ReportText(kTitle, tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);
  std::vector<std::string> labels{"Abutment"};
  std::vector<std::string> units{""};
  for (const factored_report::CaseColumn& component : components) {
    labels.push_back(component.label);
    units.push_back(component.unit.symbol);
  }
  labels.insert(labels.end(), {"", "Control Info"});
  units.insert(units.end(), {"", ""});
  table->setRow(labels, 1);
  table->setRow(units, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);

  std::vector<live_load_report::Envelope> envelopes;
  // One abutment with both a truck and a lane is enough to give every abutment a row in the
  // combined block.
  bool twoPasses = false;
  for (const BridgePoint* point : points) {
    envelopes.push_back(live_load_report::envelopeAt(loads, *point, load, loadCase, false));
    twoPasses = twoPasses || (envelopes.back().hasTruck() && envelopes.back().hasLane());
  }
  // Takes the value as a function of the component index, so that combined, truck and lane rows
  // share one layout and one unit conversion.
  const auto addRow = [&](const std::string& name, const auto& valueOf, const std::string& info) {
    std::vector<std::string> cells;
    for (std::size_t j = 0; j < n; ++j) cells.push_back(formatReal(valueOf(j) * components[j].unit.factor, 2));
    cells.insert(cells.end(), {"", info});
    const int row = table->addRow(cells);
    table->setCellText(row, 1, name);
    table->setRowAlignment(row, ReportText::right);
    table->setCellAlignment(row, columns, ReportText::left);
  };
  const auto noResponse = [&](const std::string& name) {
    // All cells stay blank but the last, which falls in the control column.
    std::vector<std::string> cells(n + 2);
    cells.back() = "No Vehicle Response";
    const int row = table->addRow(cells);
    table->setCellText(row, 1, name);
    table->setRowAlignment(row, ReportText::right);
    table->setCellAlignment(row, columns, ReportText::left);
  };

  if (twoPasses) {
    for (std::size_t a = 0; a < points.size(); ++a) {
      const live_load_report::Envelope& envelope = envelopes[a];
      // The front elements used below are read only after hasTruck or hasLane has confirmed them.
      if (!envelope.hasTruck() && !envelope.hasLane()) {
        noResponse(names[a]);
        continue;
      }
      std::string info;
      if (envelope.hasTruck()) info = abbreviateText(envelope.trucks.front().truck->getName(), 30, "end");
      if (envelope.hasTruck() && envelope.hasLane()) info += "  +  ";
      if (envelope.hasLane()) info += abbreviateText(envelope.lanes.front().lane->getName(), 30, "end");
      addRow(names[a], [&envelope](std::size_t j) { return envelope.value(j); }, info);
    }
    // An empty row, then the heading that separates the combined values from the rows that split
    // them up.
    table->setRowAlignment(table->addRow(std::vector<std::string>(n + 2)), ReportText::right);
    const int row = table->addRow(std::vector<std::string>(n + 2));
    table->setCellText(row, 1, "Detailed Truck and Lane Information");
    table->setRowAlignment(row, ReportText::left);
  }
  for (std::size_t a = 0; a < points.size(); ++a) {
    const live_load_report::Envelope& envelope = envelopes[a];
    if (!envelope.hasTruck() && !envelope.hasLane()) {
      noResponse(names[a]);
      continue;
    }
    // These two tests are independent, so a point can give two rows. The lane row then leaves its
    // name blank, because the truck row directly above already carries it.
    if (envelope.hasTruck())
      addRow(names[a], [&envelope](std::size_t j) { return envelope.truckValue(j); },
             live_load_report::truckPlacement(envelope.trucks.front(), 20));
    if (envelope.hasLane())
      addRow(envelope.hasTruck() ? "" : names[a], [&envelope](std::size_t j) { return envelope.laneValue(j); },
             abbreviateText(envelope.lanes.front().lane->getName(), 30, "end"));
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
