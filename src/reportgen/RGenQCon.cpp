/*
 * Builds a chapter of shear and moment tables along the spans, in a layout meant for comparison
 * with QConBridge. The dead load tables take their values from the result router. Each active live
 * load gets an envelope table read from stored results, followed by one table for each of the
 * vehicle's envelope entries. Those entry tables are worked out here by placing the lane and truck
 * on the influence lines of each point. The lines are kept per point and reused, while one shared
 * loader is set up again for each point, component and sign, so the order of its calls matters.
 */
#include "reportgen/RGenQCon.h"

#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "loadanalysis/LiveSearchInputs.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadCase.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportInfluence.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LiveLoadReport.h"
#include "reportgen/LoadCaseReport.h"
#include "spec/LaneLoad.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/LongTruck.h"
#include "spec/Specification.h"
#include "units/UnitKeys.h"

namespace {

// Fills the live load cells at the start and stays where no value is found, so a missing result
// can be told from a true zero.
constexpr const char* kNotAvailable = "---NA---";

// The units of one table, used for both its unit row and its values.
struct FixedUnits {
  load_case_report::UnitColumn location;
  load_case_report::UnitColumn shear;
  load_case_report::UnitColumn moment;
};

// The location follows the user's own unit setting. Shear and moment depend only on the unit
// system: N and N·m for system 0, lb and lb·ft otherwise.
FixedUnits fixedUnits() {
  const bool si = documentContext().userUnitSystem() == 0;
  return {load_case_report::userUnitColumn(unit_key::kMajorLength), load_case_report::symbolUnitColumn(si ? "N" : "lb"),
          load_case_report::symbolUnitColumn(si ? "N·m" : "lb·ft")};
}

// The number of labels sets the number of columns, and units must have as many entries. The first
// two are header columns, so 4 labels leave 2 values and 6 leave 4.
std::unique_ptr<ReportTable> makeTable(const std::string& title, const std::vector<std::string>& labels,
                                       const std::vector<std::string>& units) {
  auto table = std::make_unique<ReportTable>(2, static_cast<int>(labels.size()), 2, 2, 11.0, 1.25, 4, 9, 9);
  table->setHeaderStyle(ReportGenBase::tableHeaderStyle);
  table->setBodyStyle(ReportGenBase::tableBodyStyle);
  table->setGridLines(false);
  table->setTitle(ReportText(title, ReportGenBase::tableTitleStyle));
  table->setRow(labels, 1);
  table->setRow(units, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  return table;
}

// values holds only what follows the span and location columns. The span is named on each row
// here, even when it does not change.
void addPointRow(ReportTable& table, const Span& span, const BridgePoint& point, const std::vector<std::string>& values) {
  const int row = table.addRow(values);
  table.setCellText(row, 1, abbreviateText(span.getName(), 30, "end"));
  table.setCellText(row, 2, point.getDescription(true, false, false, -1));
  table.setRowAlignment(row, ReportText::right);
}

// The order of the last four is shared with the sought arrays and the cells below: index 0 and 1
// are shear, 2 and 3 are moment, with the minimum first in each pair.
const std::vector<std::string> kLiveLabels{"Span", "Location", "Min Shear", "Max Shear", "Min Moment", "Max Moment"};

}  // namespace

RGenQCon::RGenQCon(ResultInfo* item) : ReportGenBase(item) {}

// Writes the notes first, then the dead load tables, then the live loads. The notes depend on no
// loads, so the chapter comes back with them even when there is no load manager.
std::unique_ptr<ReportChapter> RGenQCon::generate() {
  auto chapter = startChapter(ReportText::centre);
  // The number in each pair is the count of blank lines placed before the note.
  for (const auto& [lines, text] :
       {std::pair{2, "This report was specially designed to mimick the QConBridge report for comparisons"},
        std::pair{1, "Shear corresponds to VY (local Y force)"},
        std::pair{1, "Moment corresponds to MZ (local Z moment)"}}) {
    addBlankLines(*chapter, lines);
    ReportText note(text, noteStyle);
    note.setAlignment(ReportText::left);
    chapter->add(note);
  }
  const LoadManager* loads = documentContext().loadManager();
  if (loads == nullptr) return chapter;
  if (loads->isLoadTypeActive(LoadType::kDeadLoad, -1)) writeDeadLoadTable(*chapter, "DL");
  if (loads->isLoadTypeActive(LoadType::kAddedDeadLoad, -1)) writeDeadLoadTable(*chapter, "ADL");
  // A live load without a vehicle is passed over, because both the titles and the entry tables are
  // taken from the vehicle.
  for (const LoadType* load : live_load_report::activeLiveLoads(*loads))
    if (const LiveLoadVehicle* vehicle = live_load_report::vehicleOf(*loads, *load))
      writeLiveLoadTables(*chapter, *vehicle, *load);
  return chapter;
}

// kind chooses both the title and the load type of the requests; generate passes "DL" or "ADL".
void RGenQCon::writeDeadLoadTable(ReportChapter& chapter, const std::string& kind) const {
  const FixedUnits units = fixedUnits();
  const std::string title = kind == "DL" ? "Dead Load" : kind == "ADL" ? "Additional Dead Load" : "Unknown Request";
  auto table = makeTable(title, {"Span", "Location", "Shear", "Moment"},
                         {"", units.location.symbol, units.shear.symbol, units.moment.symbol});
  for (Span* span : load_case_report::documentSpans()) {
    // A new request for each span, so neither the load key nor the answer of the previous span
    // carries over.
    Transport6DOF request;
    request.setProvider(ProviderKind::structuralModel);
    request.setMember(span, 1);
    if (kind == "DL") {
      request.setLoadType(RequestLoad::dead);
      request.setLoadKey(1, -1);
    } else {
      request.setLoadType(RequestLoad::addedDead);
    }
    documentContext().results().ask(request);
    const std::vector<BridgePoint*> points = request.getPoints();
    // Components count from 0 in the order AX, VY, VZ, TX, MY, MZ, so 1 is the shear VY and 5 the
    // moment MZ named in the notes.
    const std::vector<double> shear = request.getComponent(1);
    const std::vector<double> moment = request.getComponent(5);
    // Null points are skipped without closing the gap, so i still matches the entries of shear and
    // moment.
    for (std::size_t i = 0; i < points.size(); ++i)
      if (points[i] != nullptr)
        addPointRow(*table, *span, *points[i],
                    {load_case_report::valueCell(shear, i, units.shear, 1.0, false),
                     load_case_report::valueCell(moment, i, units.moment, 1.0, false)});
  }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}

// Adds the first truck and the first lane response of the envelope: a truck of 120 and a lane of
// 30 give 150, and a lane alone gives 30. found tells a true zero from no result. It stays false
// when both are missing, and also for a null or non-live result, where the cast gives null.
double RGenQCon::getControllingValue(const LoadCase& loadCase, const UnfactoredLoad* result, bool& found) {
  found = false;
  const auto* live = dynamic_cast<const UnfactLoadLive*>(result);
  if (live == nullptr) return 0.0;
  std::vector<TruckResponse> trucks;
  std::vector<LaneResponse> lanes;
  live->getEnvelope(loadCase, true, trucks, lanes);
  double value = 0.0;
  if (!trucks.empty() && trucks.front().truck != nullptr) {
    value += trucks.front().value;
    found = true;
  }
  if (!lanes.empty() && lanes.front().lane != nullptr) {
    value += lanes.front().value;
    found = true;
  }
  return value;
}

// Writes the vehicle's envelope table and then one table per envelope entry. The load manager is
// used without a test because generate has already made sure that it exists.
void RGenQCon::writeLiveLoadTables(ReportChapter& chapter, const LiveLoadVehicle& vehicle, const LoadType& load) {
  const LoadManager& loads = *documentContext().loadManager();
  const FixedUnits units = fixedUnits();
  auto table = makeTable(abbreviateText(vehicle.getName(), getReportWidth(), "mid"), kLiveLabels,
                         {"", units.location.symbol, units.shear.symbol, units.shear.symbol, units.moment.symbol,
                          units.moment.symbol});
  // Min shear, max shear, min moment, max moment: the last case of the list that seeks each.
  const std::pair<int, char> sought[4] = {{LoadCase::kVY, '-'}, {LoadCase::kVY, '+'}, {LoadCase::kMZ, '-'},
                                          {LoadCase::kMZ, '+'}};
  // A slot stays null when no load case seeks that extreme, and its column then keeps the
  // not-available text.
  const LoadCase* cases[4] = {nullptr, nullptr, nullptr, nullptr};
  for (const LoadCase* loadCase : loads.getLoadCases(MemberKind::span)) {
    if (loadCase == nullptr) continue;
    const std::vector<int> priority = loadCase->getDOFpriority();
    const std::vector<char> signs = loadCase->getDOFmaximize();
    // Only the first priority and the first sign are compared below, so both lists need at least
    // one entry.
    if (priority.empty() || signs.empty()) continue;
    // The four pairs differ, so a case fills one slot at most: first priority kMZ with '+' sets
    // cases[3]. A later case with the same pair replaces an earlier one.
    for (int k = 0; k < 4; ++k)
      if (priority[0] == sought[k].first && signs[0] == sought[k].second) cases[k] = loadCase;
  }
  for (Span* span : load_case_report::documentSpans())
    for (BridgePoint* point : span->getBridgePoints()) {
      if (point == nullptr) continue;
      const UnfactoredLoad* result = loads.getUnfactoredLoad(*point, load);
      std::vector<std::string> cells(4, kNotAvailable);
      for (int k = 0; k < 4; ++k) {
        if (cases[k] == nullptr || result == nullptr) continue;
        bool found = false;
        const double value = getControllingValue(*cases[k], result, found);
        // Slots 0 and 1 are shear and the rest moment, so k < 2 picks the unit for both the factor
        // and the decimals.
        if (found) cells[static_cast<std::size_t>(k)] = formatReal(value * (k < 2 ? units.shear : units.moment).factor,
                                                                   (k < 2 ? units.shear : units.moment).decimals);
      }
      addPointRow(*table, *span, *point, cells);
    }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
  for (int entry = 0; entry < vehicle.getNumEnvelopeVehicles(); ++entry) writeEnvelopeEntryTable(chapter, vehicle, entry);
}

// Asks for a point's influence lines once and keeps them under the point's address, so further
// entries and vehicles reuse them. A stored answer is returned as it is, so the model has to stay
// unchanged while this generator is in use.
const RGenQCon::Lines& RGenQCon::linesAt(BridgePoint& point) {
  const auto known = lines_.find(&point);
  if (known != lines_.end()) return known->second;
  TransportInfluence request;
  request.setProvider(ProviderKind::structuralModel);
  request.setPoint(&point);
  documentContext().results().ask(request);
  return lines_[&point] = Lines{request.getPositions(), request.getInfluenceLines()};
}

// Gives one extreme at the point whose influence lines the loader currently holds, as the sum of
// the lane's and the truck's share. Either may be null and then adds nothing; with both null,
// found stays false.
double RGenQCon::computeMovingLoadExtreme(LongTruck* truck, LaneLoad* lane, InfluenceLoader& loader,
                                          int component, char sign, bool neglectAxles, bool& found) {
  found = false;
  double value = 0.0;
  // The entry's lane and truck selected as the analysis selects them.
  live_search::Selection selection;
  if (lane != nullptr) {
    // The selection made for the lane is passed on as input to the one for the truck, so the lane
    // has to stay first.
    selection = live_search::selectionFor(sign, false, neglectAxles, selection);
    loader.selectLine(component, selection.mode, selection.sense);
    value += loader.loadLane(*lane).value;
    found = true;
  }
  if (truck != nullptr) {
    selection = live_search::selectionFor(sign, true, neglectAxles, selection);
    loader.selectLine(component, selection.mode, selection.sense);
    // The reach is derived from this truck and has to be set before it is loaded, or the loader
    // would still hold an earlier setting.
    loader.setInteriorSupportReach(live_search::interiorSupportReach(*truck));
    value += loader.loadTruck(*truck).value;
    found = true;
  }
  return value;
}

// Computes the four extremes at each point for a single lane and truck pairing of the vehicle.
void RGenQCon::writeEnvelopeEntryTable(ReportChapter& chapter, const LiveLoadVehicle& vehicle, int entry) {
  const LoadManager& loads = *documentContext().loadManager();
  const FixedUnits units = fixedUnits();
  LongTruck* truck = vehicle.getLongTruck(entry);
  LaneLoad* lane = vehicle.getLaneLoad(entry);
  const int width = getReportWidth();
  std::string title = "???";
  if (truck != nullptr && lane != nullptr)
    title = abbreviateText(truck->getName(), (width - 3) / 2, "mid") + " + " +
            abbreviateText(lane->getName(), width - 3 - (width - 3) / 2, "mid");
  else if (truck != nullptr)
    title = abbreviateText(truck->getName(), width, "mid");
  else if (lane != nullptr)
    title = abbreviateText(lane->getName(), width, "mid");
  auto table = makeTable(title, kLiveLabels,
                         {"", units.location.symbol, units.shear.symbol, units.shear.symbol, units.moment.symbol,
                          units.moment.symbol});

  // Without a loader the table is still written, with each value shown as not available.
  InfluenceLoader* loader = loads.getInfluenceLoader();
  const std::vector<Span*> spans = load_case_report::documentSpans();
  // The supports are the same for each point, so they are set once, before the loop.
  if (loader != nullptr) loader->setSupportPositions(live_search::supportStations(documentContext().bridgeModel()));
  const Specification* specification = documentContext().specification();

  for (Span* span : spans)
    for (BridgePoint* point : span->getBridgePoints()) {
      if (point == nullptr) continue;
      advanceProgress("Writing QConBridge style report...");
      const live_search::PointFlags flags = live_search::pointFlags(*point, specification);
      std::vector<std::string> cells(4, kNotAvailable);
      if (loader != nullptr) {
        const Lines& lines = linesAt(*point);
        // The previous point's lines have to go first, or the loader would hold them together with
        // those of this point.
        loader->clearInfluenceLines();
        loader->addInfluenceLines(lines.positions, lines.ordinates);
        // Same order as the labels, with plain component indices: 1 is the shear VY and 5 the
        // moment MZ.
        const std::pair<int, char> sought[4] = {{1, '-'}, {1, '+'}, {5, '-'}, {5, '+'}};
        for (int k = 0; k < 4; ++k) {
          // An extreme that this entry does not serve at this point keeps the not-available text,
          // while the other three are still tried.
          if (!live_search::entryApplies(vehicle, entry, sought[k].first, sought[k].second, flags)) continue;
          bool found = false;
          const double value = computeMovingLoadExtreme(
              truck, lane, *loader, sought[k].first, sought[k].second, vehicle.getNeglectAxles(entry), found);
          const load_case_report::UnitColumn& unit = k < 2 ? units.shear : units.moment;
          if (found) cells[static_cast<std::size_t>(k)] = formatReal(value * unit.factor, unit.decimals);
        }
      }
      addPointRow(*table, *span, *point, cells);
    }
  addBlankLines(chapter, 2);
  chapter.add(std::move(table));
}
