// The forces and displacements the prestress produces, member by member: primary responses,
// P/S responses before and after the long-term losses, secondary effects and P/S displacements.
#include <memory>
#include <string>
#include <vector>

#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "core/TextUtils.h"
#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/Column.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Substructure.h"
#include "model/Transport6DOF.h"
#include "model/TransportPrestress.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenPrestress.h"
#include "units/UnitKeys.h"

namespace {

// A member the prestress tables walk: a span, or a column with its bent.
struct Member {
  // Points into the bridge model and is not owned. It is the object that the result requests name
  // as their member.
  BridgeObject* object = nullptr;
  // Set for columns only; memberPart tells a span from a column by whether this is null.
  const Bent* bent = nullptr;
};

// The spans in connectivity order, then, with columns, the columns of every bent in the
// substructure order. A broken connectivity never ends a walk by itself.
std::vector<Member> membersInOrder(bool columns) {
  std::vector<Member> members;
  const BridgeModel* model = documentContext().bridgeModel();
  const BridgeConnectivity* links = model != nullptr ? model->getConnectivity() : nullptr;
  // Without a model or its connectivity the list is empty, and the writers' member loops then
  // produce no tables.
  if (links == nullptr) return members;
  for (Span* span : links->spansInOrder()) members.push_back({span, nullptr});
  if (!columns) return members;
  for (Substructure* sub : links->substructuresInOrder()) {
    // Type 1 is the one treated as a bent. The test has to stay ahead of the static_cast, which
    // does no check of its own at run time.
    if (sub->getSubstructureType() != 1) continue;
    const Bent* bent = static_cast<const Bent*>(sub);
    for (Column* column : bent->getColumns())
      if (column != nullptr) members.push_back({column, bent});
  }
  return members;
}

// " in " and the span's name, or the bent's and the column's.
std::string memberPart(const Member& member, int spanLimit) {
  // spanLimit applies to spans only; a bent and its column get 15 each. The text brings its own
  // leading space: bent B1 with column C2 gives " in B1, C2".
  if (member.bent == nullptr) return " in " + abbreviateText(member.object->getName(), spanLimit, "end");
  return " in " + abbreviateText(member.bent->getName(), 15, "end") + ", " +
         abbreviateText(member.object->getName(), 15, "end");
}

// The object a frame- or cable-level request names, or none when its loss object is missing.
BridgeObject* lossObject(BridgeFrame* frame, PrestressCable* cable, bool ofFrame) {
  // The loss object is looked up merely to see that results exist. What is returned is the frame
  // or cable itself, since that is what the requests name.
  if (ofFrame) return RGenPrestress::findFrameLoss(frame) != nullptr ? frame : nullptr;
  return RGenPrestress::findTendonLoss(cable) != nullptr ? cable : nullptr;
}

}  // namespace

// Writes one table for each span; columns are left out. response 1 reports the whole frame and
// other values report the single cable, while coordinates 0 means global and other values mean
// local.
void RGenPrestress::writePrimaryResponse(BridgeFrame* frame, PrestressCable* cable, int response,
                                         int coordinates) {
  BridgeObject* object = lossObject(frame, cable, response == 1);
  // A non-null object also vouches for the cable at cable level, because findTendonLoss gives null
  // for a null cable. The frame needs its own test, since its name is in both kinds of title.
  if (frame == nullptr || object == nullptr || !hasChapter()) return;
  const std::string closing = coordinates == 0 ? " in Global Coord." : " in Local Coord.";
  TransportPrestress request;
  for (const Member& member : membersInOrder(false)) {
    request.setProvider(ProviderKind::prestressLosses);
    // The code has to agree with the closing words of the title: 11 for global and 12 for local
    // coordinates.
    request.setRequest(object, member.object, coordinates == 0 ? 11 : 12, 1);
    // The answer is written into the request, so the table can be built only after this call. The
    // same request is then set up anew for the next span.
    documentContext().results().ask(request);
    const std::string title =
        response == 1
            ? "Primary Frame Response After Long Term Losses for " + frame->getName() + memberPart(member, 40)
            : "Primary Cable Response After Long Term Losses for " + frame->getName() + " " +
                  abbreviateText(cable->getName(), 20, "end") + memberPart(member, 20);
    writePrestressResponseTable(title + closing, request);
  }
}

// Writes one table for each span and column. phase 1 means after the long-term losses, and other
// values mean before them. scope 0 covers the paths of one frame, 1 a single cable and 2 all
// frames together.
void RGenPrestress::writePSResponse(BridgeFrame* frame, PrestressCable* cable, int phase, int scope) {
  if (!hasChapter()) return;
  const bool after = phase == 1;
  // Stays null for scope 2, whose requests name only the member and the load type.
  BridgeObject* object = nullptr;
  std::string middle = " ";
  std::string closing = " (All Frames)";
  // Frame and cable are looked at only inside this block, so both may be null for scope 2.
  if (scope != 2) {
    object = lossObject(frame, cable, scope == 0);
    if (frame == nullptr || object == nullptr) return;
    if (scope == 1) {
      middle = "  for " + abbreviateText(cable->getName(), 30, "end") + " ";
      closing = " (" + frame->getName() + ")";
    } else {
      closing = " (All Paths in " + frame->getName() + ")";
    }
  }
  const std::string base =
      std::string("P/S Response ") + (after ? "After Long Term Losses" : "Before Long Term Losses") + middle;
  TransportPrestress request;
  Transport6DOF forces;
  for (const Member& member : membersInOrder(true)) {
    const std::string title = base + memberPart(member, 30) + closing;
    // The all-frames result comes through the general six-component request with a load type, the
    // others through the prestress request with an object and a code. Both end in the same table
    // layout.
    if (scope == 2) {
      forces.setProvider(ProviderKind::prestressLosses);
      forces.setMember(member.object, 1);
      forces.setLoadType(after ? RequestLoad::prestressAfterLosses : RequestLoad::prestressBeforeLosses);
      documentContext().results().ask(forces);
      writeForceResponseTable(title, forces);
    } else {
      request.setProvider(ProviderKind::prestressLosses);
      // Code 8 asks for the state after the losses and 4 for the state before them, matching the
      // wording chosen in base.
      request.setRequest(object, member.object, after ? 8 : 4, 1);
      documentContext().results().ask(request);
      writePrestressResponseTable(title, request);
    }
  }
}

// Writes a short introduction and then one table for each span. There is no cable level: the scope
// is either all frames or the paths of one frame.
void RGenPrestress::writeSecondaryEffects(BridgeFrame* frame, int scope) {
  if (!hasChapter()) return;
  const bool all = scope == 2;
  // With all frames the frame may be null, and the short circuit keeps it from being used. The
  // closing text below makes the same distinction before it asks for the name.
  if (!all && (frame == nullptr || findFrameLoss(frame) == nullptr)) return;
  const std::string closing = all ? " (All Frames)" : " (All Paths in " + frame->getName() + ")";
  // The introduction goes into the chapter ahead of the member loop, so it appears even when the
  // loop finds no spans.
  addBlankLines(chapter(), 2);
  chapter().add(ReportText("Secondary Effects", defaultReportStyle()));
  addBlankLines(chapter(), 1);
  chapter().add(ReportText("    P/S Secondary Effects are caused by ", defaultReportStyle()));
  addBlankLines(chapter(), 1);
  chapter().add(ReportText("    indetermined structure effects of P/S forces.", defaultReportStyle()));
  TransportPrestress request;
  Transport6DOF forces;
  for (const Member& member : membersInOrder(false)) {
    const std::string title =
        "P/S Secondary Effects After Long Term Losses " + memberPart(member, 20) + closing;
    if (all) {
      forces.setProvider(ProviderKind::prestressLosses);
      forces.setMember(member.object, 1);
      forces.setLoadType(RequestLoad::secondaryPrestress);
      documentContext().results().ask(forces);
      writeForceResponseTable(title, forces);
    } else {
      request.setProvider(ProviderKind::prestressLosses);
      // Code 10 is the frame-level counterpart of the secondaryPrestress load type used for all
      // frames.
      request.setRequest(frame, member.object, 10, 1);
      documentContext().results().ask(request);
      writePrestressResponseTable(title, request);
    }
  }
}

// Writes one displacement table for each span and column that has positions. phase 1 means after
// the long-term losses, as in writePSResponse.
void RGenPrestress::writePSDisplacements(BridgeFrame* frame, PrestressCable* cable, int phase) {
  // Without a cable the table covers every path of the frame.
  const bool allPaths = cable == nullptr;
  BridgeObject* object = lossObject(frame, cable, allPaths);
  // Since allPaths is false only with a cable, the cable's name can be used below without another
  // test.
  if (frame == nullptr || object == nullptr || !hasChapter()) return;
  const bool after = phase == 1;
  std::string base =
      std::string("P/S Displacement ") + (after ? "After Long Term Losses" : "Before Long Term Losses");
  if (!allPaths) base += " for " + abbreviateText(cable->getName(), 20, "end");
  const std::string closing =
      allPaths ? " (All Paths in " + frame->getName() + ")" : " (" + frame->getName() + ")";
  TransportPrestress request;
  for (const Member& member : membersInOrder(true)) {
    request.setProvider(ProviderKind::prestressLosses);
    // Code 9 asks for the displacements after the losses and 5 for those before them.
    request.setRequest(object, member.object, after ? 9 : 5, 1);
    documentContext().results().ask(request);
    // A member whose answer has no positions gets no table at all, rather than one with headings
    // only; the walk goes on with the next member.
    if (!request.hasPositions()) continue;
    writeDisplacementRows(base + memberPart(member, 20) + closing, *member.object, request);
  }
}

// Lays out one answered displacement request. Unlike the force tables it is driven by positions
// along the member instead of bridge points, so the location texts come from stationCells.
void RGenPrestress::writeDisplacementRows(const std::string& title, const BridgeObject& member,
                                          const TransportPrestress& request) {
  if (!hasChapter()) return;
  using load_case_report::UnitColumn;
  // Entry 0 is for the location, 1 to 3 for the displacements and 4 to 6 for the rotations.
  // Component k therefore uses units[k + 1]: k = 3 is ROT_X and takes units[4], the angle.
  const UnitColumn units[7] = {load_case_report::userUnitColumn(unit_key::kMajorLength),
                               load_case_report::userUnitColumn(unit_key::kMinorLength),
                               load_case_report::userUnitColumn(unit_key::kMinorLength),
                               load_case_report::userUnitColumn(unit_key::kMinorLength),
                               load_case_report::userUnitColumn(unit_key::kAngle),
                               load_case_report::userUnitColumn(unit_key::kAngle),
                               load_case_report::userUnitColumn(unit_key::kAngle)};
  auto table = RGenPrestress::newTable(2, 7, 1, 2, 11.0);
  table->setTitle(ReportText(title, tableTitleStyle));
  table->setTitleAlignment(tableTitleAlignment);
  table->setRow({"Location", "DSP_X", "DSP_Y", "DSP_Z", "ROT_X", "ROT_Y", "ROT_Z"}, 1);
  std::vector<std::string> symbols;
  // The symbols come from the same array that converts the values, which keeps the unit row in
  // step with the columns.
  for (const UnitColumn& unit : units) symbols.push_back(unit.symbol);
  table->setRow(symbols, 2);
  table->setRowAlignment(1, ReportText::right);
  table->setRowAlignment(2, ReportText::right);
  const std::vector<double> positions = request.getPositions();
  std::vector<double> components[6];
  // Fetched once here, so that the row loop does not ask the request for the lists again at each
  // position.
  for (int k = 0; k < 6; ++k) components[k] = request.getComponent(k);
  // The row loop reads stations[i] for each position, so this list has to hold one text per
  // position, in the same order.
  const std::vector<std::string> stations = load_case_report::stationCells(positions, units[0], member);
  table->reserveRows(2 + static_cast<int>(positions.size()));
  for (std::size_t i = 0; i < positions.size(); ++i) {
    std::vector<std::string> cells;
    cells.reserve(6);
    for (int k = 0; k < 6; ++k)
      cells.push_back(load_case_report::valueCell(components[k], i, units[k + 1], 1.0, false));
    // The six components leave the header column to the station text, which is set right after.
    const int row = table->addRow(cells);
    table->setCellText(row, 1, stations[i]);
    table->setRowAlignment(row, ReportText::right);
  }
  addBlankLines(chapter(), 2);
  chapter().add(std::move(table));
}
