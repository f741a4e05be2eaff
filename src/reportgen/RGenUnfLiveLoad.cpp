/*
 * Writes detail tables that show which truck and lane placements lie behind each unfactored
 * live-load force. generate() turns the selected item into a member kind and a list of loads,
 * writeVehicle() walks the load cases and, within each, the spans or the columns of bents, and
 * writeDetailTable() builds one table for one list of points. The table code first collects an
 * envelope per point and then prints from that list, so both printing passes share the same
 * results. The load manager is fetched from documentContext() in each method instead of being kept
 * in the object.
 */
#include "reportgen/RGenUnfLiveLoad.h"

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Column.h"
#include "model/Span.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportLine.h"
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

constexpr const char* kNoResponse = "No Vehicle Response";

}  // namespace

RGenUnfLiveLoad::RGenUnfLiveLoad(ResultInfo* item) : ReportGenBase(item) {}

std::unique_ptr<ReportChapter> RGenUnfLiveLoad::generate() {
  auto chapter = startChapter(ReportText::centre);
  const LoadManager* loads = documentContext().loadManager();
  const ResultInfo* item = getItem();
  // A null item becomes kUnset, which has to differ from both ids tested below; that is what lets
  // the loop use item->getParameter() without another check.
  const result_item::Id id = item != nullptr ? item->getId() : result_item::kUnset;
  // An unsupported id still returns the started chapter, without tables, rather than null.
  if (loads == nullptr ||
      (id != result_item::kLiveLoadSpanForceDetails && id != result_item::kLiveLoadColumnForceDetails))
    return chapter;
  for (const LoadType* load : live_load_report::activeLiveLoads(*loads, item->getParameter())) {
    advanceProgress("Writing Unfactored Live Load Data...");
    writeVehicle(*chapter, *load, id == result_item::kLiveLoadSpanForceDetails ? MemberKind::span : MemberKind::column);
  }
  return chapter;
}

void RGenUnfLiveLoad::writeVehicle(ReportChapter& chapter, const LoadType& load,
                                   MemberKind memberKind) const {
  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  const LiveLoadVehicle* vehicle = loads != nullptr ? live_load_report::vehicleOf(*loads, load) : nullptr;
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // These two tests also cover loads and model: vehicle can be non-null only if loads was, and
  // links only if model was, so both are dereferenced below.
  if (vehicle == nullptr || links == nullptr) return;
  // The load case is the outer loop, so the heading of a span or column comes back once per case.
  for (const LoadCase* loadCase : loads->getLoadCases(memberKind)) {
    if (loadCase == nullptr) continue;
    if (memberKind == MemberKind::span) {
      for (Span* span : links->spansInOrder()) {
        addSectionHeading(chapter, live_load_report::spanSectionTitle(vehicle->getName(), span->getName()));
        const std::vector<BridgePoint*> points = model->getBridgePoints(span, 1);
        // Each span gets two tables over the same points, first without and then with the
        // allowance; a column gets just the one without.
        writeDetailTable(chapter, load, *loadCase, *vehicle, points, false);
        writeDetailTable(chapter, load, *loadCase, *vehicle, points, true);
      }
      continue;
    }
    for (Substructure* sub : links->substructuresInOrder()) {
      const auto* bent = dynamic_cast<const Bent*>(sub);
      if (sub->getSubstructureType() != 1 || bent == nullptr) continue;
      for (Column* column : bent->getColumns()) {
        if (column == nullptr) continue;
        addSectionHeading(chapter, live_load_report::columnSectionTitle(vehicle->getName(), bent->getName(),
                                                                        column->getName()));
        writeDetailTable(chapter, load, *loadCase, *vehicle, model->getBridgePoints(column, 1), false);
      }
    }
  }
}

void RGenUnfLiveLoad::writeDetailTable(ReportChapter& chapter, const LoadType& load, const LoadCase& loadCase,
                                       const LiveLoadVehicle& vehicle, const std::vector<BridgePoint*>& points,
                                       bool withAllowance) const {
  // Dereferenced without a test: the caller must have made sure, as writeVehicle() does, that the
  // document has a load manager.
  const LoadManager& loads = *documentContext().loadManager();
  const std::vector<factored_report::CaseColumn> components = factored_report::caseColumns(loadCase, 2);
  const std::size_t c = components.size();
  // Location, the c components, an empty spacer and Control Info: two components make 5 columns.
  // Row data leaves Location out and so has c + 2 cells, here 4.
  const int columns = static_cast<int>(c) + 3;
  auto table = std::make_unique<ReportTable>(2, columns, 1, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(tableHeaderStyle);
  table->setBodyStyle(tableBodyStyle);
  table->setGridLines(false);
  // With an empty list or a null first point there is nothing to ask for an allowance line, so the
  // title falls back to fixed text and the column note at the end is left out.
  const BridgePoint* first = points.empty() ? nullptr : points.front();
  table->setTitle(ReportText(first != nullptr ? live_load_report::allowanceLine(loads, vehicle, *first, withAllowance)
                                              : std::string(withAllowance ? "" : "No Dynamic Load Allowance"),
                             tableTitleStyle));
  table->setTitleAlignment(ReportText::centre);

  const load_case_report::UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  std::vector<std::string> labels{"Location"};
  std::vector<std::string> units{location.symbol};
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

  // Every point's envelope first: whether any point has both a truck and a lane decides the passes.
  std::vector<live_load_report::Envelope> envelopes;
  envelopes.reserve(points.size());
  bool twoPasses = false;
  for (const BridgePoint* point : points) {
    // A null point still gets an empty envelope, because the loops below read envelopes[i] and
    // points[i] by the same index.
    envelopes.push_back(point != nullptr
                            ? live_load_report::envelopeAt(loads, *point, load, loadCase, withAllowance)
                            : live_load_report::Envelope{});
    twoPasses = twoPasses || (envelopes.back().hasTruck() && envelopes.back().hasLane());
  }

  const auto addRow = [&](const BridgePoint* point, std::vector<std::string> cells, bool withLocation) {
    // The cells start after Location, which is filled separately through setCellText(); columns
    // count from 1. The row is right-aligned first and its last cell left-aligned afterwards, so
    // the cell's own setting comes last.
    const int row = table->addRow(cells);
    if (withLocation && point != nullptr) table->setCellText(row, 1, point->getDescription(true, false, false, -1));
    table->setRowAlignment(row, ReportText::right);
    table->setCellAlignment(row, columns, ReportText::left);
  };
  // Returns c + 1 cells, the converted values plus the spacer; the caller must push the control
  // text to complete the row. The parameter is generic because the callers pass lambdas of
  // different types.
  const auto valueCells = [&](const auto& valueOf) {
    std::vector<std::string> cells;
    cells.reserve(c + 2);
    for (std::size_t m = 0; m < c; ++m) cells.push_back(formatReal(valueOf(m) * components[m].unit.factor, 2));
    cells.emplace_back();
    return cells;
  };
  const auto noResponse = [&](const BridgePoint* point) {
    // Sizing the row to c + 2 leaves the value cells empty, so a point without a response does not
    // read as zero force.
    std::vector<std::string> cells(c + 2);
    cells.back() = kNoResponse;
    addRow(point, cells, true);
  };

  // The first pass prints truck and lane combined. It is left out when no point has both, since
  // each point then has at most one of them and the pass below covers it.
  if (twoPasses) {
    for (std::size_t i = 0; i < points.size(); ++i) {
      const live_load_report::Envelope& envelope = envelopes[i];
      if (!envelope.hasTruck() && !envelope.hasLane()) {
        noResponse(points[i]);
        continue;
      }
      std::vector<std::string> cells = valueCells([&envelope](std::size_t m) { return envelope.value(m); });
      std::string names;
      // A truck T1 and a lane L1 read "T1  +  L1"; with just one of them the separator is dropped.
      // The front() calls depend on the hasTruck() and hasLane() tests.
      if (envelope.hasTruck()) names = abbreviateText(envelope.trucks.front().truck->getName(), 30, "end");
      if (envelope.hasTruck() && envelope.hasLane()) names += "  +  ";
      if (envelope.hasLane()) names += abbreviateText(envelope.lanes.front().lane->getName(), 30, "end");
      cells.push_back(names);
      addRow(points[i], cells, true);
    }
    // An empty row and then a subtitle in the Location column divide the combined rows from the
    // separate ones inside the same table.
    addRow(nullptr, std::vector<std::string>(c + 2), false);
    const int row = table->addRow(std::vector<std::string>(c + 2));
    table->setCellText(row, 1, "Detailed Truck and Lane Information");
    table->setRowAlignment(row, ReportText::right);
    table->setCellAlignment(row, 1, ReportText::left);
    table->setCellAlignment(row, columns, ReportText::left);
  }
  // This pass runs with or without the combined one. A point with both loads yields two rows, a
  // point with neither the no-response row.
  for (std::size_t i = 0; i < points.size(); ++i) {
    const live_load_report::Envelope& envelope = envelopes[i];
    if (!envelope.hasTruck() && !envelope.hasLane()) {
      noResponse(points[i]);
      continue;
    }
    if (envelope.hasTruck()) {
      std::vector<std::string> cells = valueCells([&envelope](std::size_t m) { return envelope.truckValue(m); });
      cells.push_back(live_load_report::truckPlacement(envelope.trucks.front(), 20));
      addRow(points[i], cells, true);
    }
    if (envelope.hasLane()) {
      std::vector<std::string> cells = valueCells([&envelope](std::size_t m) { return envelope.laneValue(m); });
      cells.push_back(abbreviateText(envelope.lanes.front().lane->getName(), 30, "end"));
      // The lane row prints the location only if no truck row came before it, so a point with two
      // rows is labelled once.
      addRow(points[i], cells, !envelope.hasTruck());
    }
  }
  // Done after row 1 was right-aligned, so that the Control Info heading lines up with the
  // left-aligned text under it.
  table->setCellAlignment(1, columns, ReportText::left);

  // The first point's member stands for the whole list, which holds because writeVehicle() passes
  // the points of one span or one column at a time.
  if (first != nullptr && dynamic_cast<const Column*>(first->getMember()) != nullptr) {
    ReportLine line;
    line.add(ReportText(live_load_report::kColumnNote, noteStyle));
    ReportParagraph notes;
    notes.addLine(line);
    table->setNotes(notes);
  }
  addBlankLines(chapter, 2);
  // The chapter takes over the table here, so title, rows and notes must be complete before this
  // call.
  chapter.add(std::move(table));
}
