/*
 * Writes unfactored live-load forces after multiplying each by a number of loaded lanes.
 * generate() picks the member kind from the item id and hands each active load to writeVehicle(),
 * which finds the vehicle and walks spans or columns. writeSpanTables() sorts the span load cases
 * into three tables and looks up lanes per point and component in the lane layout, while
 * writeColumnTables() makes one table per load case with a single lane count for the whole column.
 * Both take their envelopes from live_load_report and convert units just before formatting, so
 * headings and values must be built from the same unit columns.
 */
#include "reportgen/RGenUnfLiveLoadCtrl.h"

#include <algorithm>

#include "core/DocumentContext.h"
#include "core/TextUtils.h"
#include "loads/LaneLayout.h"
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
#include "spec/LiveLoadVehicle.h"
#include "units/UnitKeys.h"

namespace {

// Minimum widths: a table grows past them if its components need more, and otherwise the spare
// columns stay empty.
constexpr int kSpanColumns = 16;
constexpr int kColumnColumns = 7;

// As a free function it has to qualify noteStyle with its class. writeColumnTables() calls it for
// each table without testing the points' member, since it is given column points.
void addColumnNote(ReportTable& table) {
  ReportLine line;
  line.add(ReportText(live_load_report::kColumnNote, ReportGenBase::noteStyle));
  ReportParagraph notes;
  notes.addLine(line);
  table.setNotes(notes);
}

// The span table of a case: 0 moment cases, 1 shear cases, 2 single components; -1 none.
int spanTableOf(const LoadCase& loadCase) {
  // The order of the tests matters: a lone kVY case meets the shear test before the size test and
  // gives 1, while a lone kMZ case gives 2. A kMZ case with three components matches nothing and
  // gives -1, which keeps it out of the span tables.
  const std::vector<int> priority = loadCase.getDOFpriority();
  if (priority.size() == 2 && priority[0] == LoadCase::kMZ) return 0;
  if (!priority.empty() && priority[0] == LoadCase::kVY) return 1;
  if (priority.size() == 1) return 2;
  return -1;
}

bool isMomentApplication(const std::string& application) {
  // Just these three strings count as moment applications; "V" and the fallback "all" do not.
  return application == "M+" || application == "M-" || application == "Mc";
}

}  // namespace

RGenUnfLiveLoadCtrl::RGenUnfLiveLoadCtrl(ResultInfo* item) : ReportGenBase(item) {}

std::unique_ptr<ReportChapter> RGenUnfLiveLoadCtrl::generate() {
  auto chapter = startChapter(ReportText::centre);
  const LoadManager* loads = documentContext().loadManager();
  // A null item becomes kUnset and so takes the early return with just the started chapter.
  const result_item::Id id = getItem() != nullptr ? getItem()->getId() : result_item::kUnset;
  if (loads == nullptr ||
      (id != result_item::kLiveLoadSpanForces && id != result_item::kLiveLoadColumnForces))
    return chapter;
  for (const LoadType* load : live_load_report::activeLiveLoads(*loads))
    writeVehicle(*chapter, *load, id == result_item::kLiveLoadSpanForces ? MemberKind::span : MemberKind::column);
  return chapter;
}

void RGenUnfLiveLoadCtrl::writeVehicle(ReportChapter& chapter, const LoadType& load,
                                       MemberKind memberKind) const {
  const LoadManager* loads = documentContext().loadManager();
  const BridgeModel* model = documentContext().bridgeModel();
  const LiveLoadVehicle* vehicle = loads != nullptr ? live_load_report::vehicleOf(*loads, load) : nullptr;
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // A load without a vehicle, or a model without connectivity, adds nothing, not even a heading.
  // Getting past this line also proves that loads and model are non-null.
  if (vehicle == nullptr || links == nullptr) return;
  if (memberKind == MemberKind::span) {
    for (Span* span : links->spansInOrder()) {
      addSectionHeading(chapter, live_load_report::spanSectionTitle(vehicle->getName(), span->getName()));
      writeSpanTables(chapter, load, *vehicle, model->getBridgePoints(span, 1), true);
    }
    return;
  }
  for (Substructure* sub : links->substructuresInOrder()) {
    const auto* bent = dynamic_cast<const Bent*>(sub);
    if (sub->getSubstructureType() != 1 || bent == nullptr) continue;
    for (Column* column : bent->getColumns()) {
      if (column == nullptr) continue;
      addSectionHeading(chapter,
                        live_load_report::columnSectionTitle(vehicle->getName(), bent->getName(), column->getName()));
      writeColumnTables(chapter, load, *vehicle, model->getBridgePoints(column, 1), false);
    }
  }
}

void RGenUnfLiveLoadCtrl::writeSpanTables(ReportChapter& chapter, const LoadType& load,
                                          const LiveLoadVehicle& vehicle, const std::vector<BridgePoint*>& points,
                                          bool withAllowance) const {
  const LoadManager& loads = *documentContext().loadManager();
  const LaneLayout* layout = loads.getLaneLayout();
  const std::string category = vehicle.getVehicleCategory();
  const auto lanesAt = [&](const BridgePoint& point, const std::string& application) {
    // Without a layout the lane count is 0.0, so the forces of a found envelope print as zero
    // instead of being dropped.
    return layout != nullptr ? layout->getNumberOfLanes(point, category, application) : 0.0;
  };
  const auto applicationAt = [&](const BridgePoint& point, int component, char sign) {
    return layout != nullptr ? layout->getForceApplication(point, component, sign) : std::string("all");
  };
  const std::vector<LoadCase*> cases = loads.getLoadCases(MemberKind::span);
  const load_case_report::UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  const load_case_report::UnitColumn force = load_case_report::userUnitColumn(unit_key::kForce, 2);
  const load_case_report::UnitColumn moment = load_case_report::userUnitColumn(unit_key::kMoment, 2);
  const auto lanesCell = [](double lanes) { return formatReal(lanes, 3); };

  // One pass per code of spanTableOf(): moment, shear, then single components. A table is added
  // even if no case falls into it, and then shows the locations alone.
  for (int k = 0; k <= 2; ++k) {
    std::vector<const LoadCase*> selected;
    int needed = 1;
    for (const LoadCase* loadCase : cases)
      if (loadCase != nullptr && spanTableOf(*loadCase) == k) {
        selected.push_back(loadCase);
        // A case with n components takes 2n + 1 columns: lanes and value for the first, value and
        // lanes for each further one, and a gap. Three cases of two components need 1 + 3 * 5 = 16
        // with the Location column.
        needed += 2 * static_cast<int>(loadCase->getDOFpriority().size()) + 1;
      }
    // The table widens to what its cases need rather than lose a component.
    const int columns = std::max(kSpanColumns, needed);
    auto table = live_load_report::makeTable(columns);
    // The title sits on table 0, which enters the chapter first, and so heads the whole group.
    if (k == 0) {
      std::string line = points.empty() ? std::string()
                                        : live_load_report::allowanceLine(loads, vehicle, *points.front(), withAllowance);
      if (!live_load_report::appliesImpact(vehicle)) line += " (Impact is off)";
      table->setTitle(ReportText(line, tableTitleStyle));
      table->setTitleAlignment(ReportText::centre);
    }
    std::vector<std::string> labels(static_cast<std::size_t>(columns));
    std::vector<std::string> units(static_cast<std::size_t>(columns));
    labels[0] = "Location";
    units[0] = location.symbol;
    // This 0-based index must advance exactly as the body cells are pushed below, or headings and
    // values drift apart. For a first case with two components it goes: lanes 1, value 2,
    // associated value 3, its lanes 4, gap 5; the next case starts at 6.
    std::size_t at = 1;
    for (const LoadCase* loadCase : selected) {
      const std::vector<int> priority = loadCase->getDOFpriority();
      labels[at++] = "# Lanes";
      for (std::size_t m = 0; m < priority.size(); ++m) {
        // Components numbered 3 and up take the moment unit, lower ones the force unit. valueCell
        // repeats this test, and the two must agree.
        units[at] = (priority[m] >= 3 ? moment : force).symbol;
        labels[at++] = (m > 0 ? "assoc " : "") + live_load_report::componentHeading(*loadCase, m);
        if (m > 0) labels[at++] = "# Lanes";
      }
      ++at;
    }
    table->setRow(labels, 1);
    table->setRow(units, 2);
    table->setRowAlignment(1, ReportText::right);
    table->setRowAlignment(2, ReportText::right);

    // Two heading rows plus one per point; null points are skipped below, so fewer rows may be
    // filled.
    table->reserveRows(2 + static_cast<int>(points.size()));
    for (const BridgePoint* point : points) {
      if (point == nullptr) continue;
      std::vector<std::string> cells;
      cells.reserve(static_cast<std::size_t>(columns - 1));
      for (const LoadCase* loadCase : selected) {
        const std::vector<int> priority = loadCase->getDOFpriority();
        const std::vector<char> signs = loadCase->getDOFmaximize();
        const live_load_report::Envelope envelope =
            live_load_report::envelopeAt(loads, *point, load, *loadCase, withAllowance);
        // priority[0] exists because spanTableOf() returns -1 for an empty list, and such cases
        // were not selected. A case without signs passes a blank.
        const std::string controlling = applicationAt(*point, priority[0], signs.empty() ? ' ' : signs[0]);
        const double nc = lanesAt(*point, controlling);
        double na = 0.0;
        // Starting lane count for associated components, taken from the opposite kind: "V" for a
        // controlling moment, "M+" otherwise. In table 0 it remains in use at points with neither
        // truck nor lane.
        if (k != 1) na = lanesAt(*point, isMomentApplication(controlling) ? "V" : "M+");
        char secondSign = signs.size() > 1 ? signs[1] : ' ';
        const auto valueCell = [&](std::size_t m, double lanes) {
          // A point the analysis left without a live-load result shows no number that looks like one.
          if (!envelope.found) return std::string("---");
          const load_case_report::UnitColumn& unit = priority[m] >= 3 ? moment : force;
          // Lanes and unit factor both scale the value: 1.5 lanes, a value of 200 and a factor of
          // 0.5 give 150.
          return formatReal(lanes * envelope.value(m) * unit.factor, 2);
        };
        cells.push_back(lanesCell(nc));
        cells.push_back(valueCell(0, nc));
        const bool loaded = envelope.hasTruck() || envelope.hasLane();
        for (std::size_t m = 1; m < priority.size(); ++m) {
          if (loaded) {
            // An associated value of zero or below looks up its lanes with '-' instead of the
            // case's own second sign.
            if (envelope.value(m) <= 0.0) secondSign = '-';
            if (k != 2) na = lanesAt(*point, applicationAt(*point, priority[m], secondSign));
            // In a shear case the last associated component takes the lanes of the controlling
            // one, replacing the count just looked up. With three components the middle one keeps
            // its own count.
            if (k == 1 && m + 1 == priority.size()) na = nc;
          }
          cells.push_back(valueCell(m, na));
          cells.push_back(lanesCell(na));
        }
        // The empty cell matches the extra step of the heading index after each case.
        cells.emplace_back();
      }
      // The cells leave Location out, hence columns - 1; rows shorter than the minimum width are
      // padded with empty cells.
      cells.resize(static_cast<std::size_t>(columns - 1));
      const int row = table->addRow(cells);
      table->setCellText(row, 1, point->getDescription(true, false, false, -1));
      table->setRowAlignment(row, ReportText::right);
    }
    if (k == 0) addBlankLines(chapter, 1);
    chapter.add(std::move(table));
  }
}

void RGenUnfLiveLoadCtrl::writeColumnTables(ReportChapter& chapter, const LoadType& load,
                                            const LiveLoadVehicle& vehicle, const std::vector<BridgePoint*>& points,
                                            bool) const {
  const LoadManager& loads = *documentContext().loadManager();
  const LaneLayout* layout = loads.getLaneLayout();
  // One lane count, taken at the first point, serves the whole column and appears in the title. It
  // is 0.0 without a layout or a first point, and found values then print as zero.
  const double lanes = layout != nullptr && !points.empty() && points.front() != nullptr
                           ? layout->getNumberOfLanes(*points.front(), vehicle.getVehicleCategory(), "all")
                           : 0.0;
  const std::string title = "No Dynamic Load Allowance           # lanes = " + formatReal(lanes, 3);
  const load_case_report::UnitColumn location = load_case_report::userUnitColumn(unit_key::kMajorLength);
  // Cleared after the first table written, not the first case listed, so a leading null case does
  // not cost the column its title.
  bool first = true;
  for (const LoadCase* loadCase : loads.getLoadCases(MemberKind::column)) {
    if (loadCase == nullptr) continue;
    const std::vector<factored_report::CaseColumn> components = factored_report::caseColumns(*loadCase, 2);
    // Location and an empty second column come before the components: three components need 5
    // columns and get the minimum of 7, six need 8.
    const int columns = std::max(kColumnColumns, 2 + static_cast<int>(components.size()));
    auto table = live_load_report::makeTable(columns);
    std::vector<std::string> labels(static_cast<std::size_t>(columns));
    std::vector<std::string> units(static_cast<std::size_t>(columns));
    labels[0] = "Location";
    units[0] = location.symbol;
    for (std::size_t m = 0; m < components.size(); ++m) {
      // Headings count from Location, so component m sits at 2 + m; the body cells leave Location
      // out and use 1 + m for the same column. For m = 0 both mean the third column.
      labels[2 + m] = (m > 0 ? "assoc " : "") + components[m].label;
      units[2 + m] = components[m].unit.symbol;
    }
    table->setRow(labels, 1);
    table->setRow(units, 2);
    table->setRowAlignment(1, ReportText::right);
    table->setRowAlignment(2, ReportText::right);
    for (const BridgePoint* point : points) {
      if (point == nullptr) continue;
      // The allowance is fixed to false whatever the caller passes, which keeps the values in step
      // with the title; the method's last parameter is unnamed for that reason.
      const live_load_report::Envelope envelope = live_load_report::envelopeAt(loads, *point, load, *loadCase, false);
      std::vector<std::string> cells(static_cast<std::size_t>(columns - 1));
      for (std::size_t m = 0; m < components.size(); ++m)
        cells[1 + m] = envelope.found ? formatReal(lanes * envelope.value(m) * components[m].unit.factor, 2) : "---";
      const int row = table->addRow(cells);
      table->setCellText(row, 1, point->getDescription(true, false, false, -1));
      table->setRowAlignment(row, ReportText::right);
    }
    addColumnNote(*table);
    if (first) {
      addBlankLines(chapter, 1);
      table->setTitle(ReportText(title, tableTitleStyle));
      table->setTitleAlignment(ReportText::centre);
      first = false;
    }
    // The move leaves the local pointer empty, so note and title must be set before it; the next
    // case makes its own table.
    chapter.add(std::move(table));
  }
}
