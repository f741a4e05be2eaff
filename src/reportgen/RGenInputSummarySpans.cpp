// The span and column type sections of the input summary, with the distance list and the
// placement table they share.

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/NamedObject.h"
#include "core/TextUtils.h"
#include "geometry/Point3D.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/Span.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "sections/BaseMaterial.h"
#include "sections/BaseShape.h"
#include "units/ArchiBearing.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;

// Shorter than the limit used for headings, because the distance list prints two names side by
// side in each row.
constexpr int kListNameLength = 20;

// Keeps one entry per object, with an empty name for a null pointer. Dropping null entries would
// shift the later names against the distances, which writeDistanceList pairs by index.
template <class Object>
std::vector<std::string> namesOf(const std::vector<Object*>& objects) {
  std::vector<std::string> names;
  names.reserve(objects.size());
  for (const Object* object : objects) names.push_back(object != nullptr ? object->getName() : std::string());
  return names;
}

}  // namespace

// For each span, writes the dimensions, the section and material lists, the hinges and finally the
// placement of results and nodes. The line feeds come only before the first table, so the tables
// of one span stay together as a block.
void RGenInputSummary::writeSpans() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumSpans();
  if (count < 1) return;

  addSectionTitle("Span Information");
  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  const UnitColumn angle = UnitColumn::of(unit_key::kAngle);

  for (int i = 0; i < count; ++i) {
    const Span* span = input.getSpan(i);
    if (span == nullptr) continue;
    ReportTable dimensions = makeTable(1, 5, 0, 1, 11.0);
    setRightAlignedRow(dimensions, 1,
                       {abbreviateText(span->getName(), maxNameLength_, "end") + " data", "", "", "",
                        "Effective Dimensions"});
    // The effective dimension with index 0 belongs to the begin of the span and index 1 to its
    // end.
    addRightAlignedRow(dimensions, {"", "", "", "Begin:", length.withSymbol(span->getRigidDimension(0))});
    addRightAlignedRow(dimensions, {"Length:", length.withSymbol(span->getLength()), "",
                                    "End:", length.withSymbol(span->getRigidDimension(1))});
    addRightAlignedRow(dimensions, {"", "", "", "Model As Link:", yesNoText(span->getRigidModelAsLink())});
    dimensions.setColumnAlignment(1, ReportText::left);
    dimensions.setColumnAlignment(4, ReportText::left);
    addLineFeed(2);
    chapter_->add(dimensions);

    // The first and last distances are replaced by the words "Begin" and "End", so only the points
    // in between show a measured distance.
    writeDistanceList("Section", namesOf(span->getSectionShapes()), span->getSectionDistances(), "Begin",
                      "End");
    writeDistanceList("Material", namesOf(span->getMaterials()), span->getMaterialDistances(), "Begin",
                      "End");

    // At most two hinges are printed, so a span that reports three shows hinges 1 and 2. getHinge
    // is called with numbers from 1, unlike getSpan above.
    const int hinges = std::min(span->getNumHinges(), 2);
    for (int k = 1; k <= hinges; ++k) {
      const SpanHinge* hinge = span->getHinge(k);
      if (hinge == nullptr) continue;
      ReportTable table = makeTable(1, 5, 0, 1, 11.0);
      setRightAlignedRow(table, 1, {"Hinge " + intToString(k) + " data", "", "", "", ""});
      addRightAlignedRow(table, {"", "", "", "Distance:", length.withSymbol(hinge->getDistanceInSpan())});
      // The question marks remain when the skew type is neither SKEW nor BEARING, so the row is
      // printed in any case.
      std::string skewLabel = "?";
      std::string skewValue = "?";
      if (hinge->getSkewType() == SpanHinge::SKEW) {
        skewLabel = "Skew Angle:";
        skewValue = angle.withSymbol(hinge->getSkewAngle());
      } else if (hinge->getSkewType() == SpanHinge::BEARING) {
        skewLabel = "Skew Bearing:";
        skewValue = hinge->getSkewBearing().getBearing();
      }
      const ConnectionHorz connection = hinge->getConnection();
      addRightAlignedRow(table, {"Connection:", horizontalConnectionText(connection.getConnectionType()), "",
                                 skewLabel, skewValue});
      // Only a SPRING connection is asked for its springs: for the other types they are the
      // connection's own, computed with the model.
      if (connection.getConnectionType() == ConnectionHorz::SPRING) {
        // The spring name goes into column 4, which is left-aligned below, and not into the value
        // column at the right.
        addRightAlignedRow(table, {"Translational Spring:", "", "",
                                   shortName(connection.getTangentSpring(), maxNameLength_), ""});
        addRightAlignedRow(
            table, {"Rotational Spring:", "", "", shortName(connection.getSkewSpring(), maxNameLength_), ""});
      }
      table.setColumnAlignment(1, ReportText::left);
      table.setColumnAlignment(4, ReportText::left);
      chapter_->add(table);
    }

    writePlacement("Results", span->getEvenResults(), span->getUserResultDistances());
    writePlacement("Nodes", span->getEvenNodes(), span->getUserNodeDistances());
  }
}

// Follows the pattern of writeSpans, but the ends are named after the datum of the column type
// instead of begin and end.
void RGenInputSummary::writeColumnTypes() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumColumnTypes();
  if (count < 1) return;

  addSectionTitle("Column Type Information");
  const UnitColumn major = UnitColumn::of(unit_key::kMajorLength);
  const UnitColumn minor = UnitColumn::of(unit_key::kMinorLength);

  for (int i = 0; i < count; ++i) {
    const ColumnType* type = input.getColumnType(i);
    if (type == nullptr) continue;
    // Distances start at the datum, so its name labels the first item of the lists and the
    // opposite end labels the last. With the datum at the top, the lists run from "Top" to
    // "Bottom". An unknown datum leaves "?" at both ends, which then replaces the first and last
    // distance.
    std::string datumText = "?";
    std::string farEndText = "?";
    if (type->getDatum() == ColumnType::TOP) {
      datumText = "Top";
      farEndText = "Bottom";
    } else if (type->getDatum() == ColumnType::BOTTOM) {
      datumText = "Bottom";
      farEndText = "Top";
    }
    ReportTable header = makeTable(1, 5, 0, 1, 11.0);
    setRightAlignedRow(
        header, 1,
        {abbreviateText(type->getName(), maxNameLength_, "end") + " data", "", "", "Datum:", datumText});
    header.setColumnAlignment(1, ReportText::left);
    header.setColumnAlignment(4, ReportText::left);
    addLineFeed(2);
    chapter_->add(header);

    writeDistanceList("Section", namesOf(type->getSections()), type->getSectionDistances(), datumText,
                      farEndText);
    writeDistanceList("Material", namesOf(type->getMaterials()), type->getMaterialDistances(), datumText,
                      farEndText);

    // The points are not used as positions in space: X holds the distance along the column and is
    // printed in the major length unit, while Y and Z are the offsets there, in the minor unit.
    // Without offsets the table is left out altogether.
    const std::vector<Point3D> offsets = type->getOffsets();
    if (!offsets.empty()) {
      ReportTable table = makeTable(1, 5, 0, 1, 11.0);
      setRightAlignedRow(table, 1, {"Offset Data", "", "", "Offset Y", "Offset Z"});
      for (const Point3D& offset : offsets)
        addRightAlignedRow(table, {"Distance:", major.withSymbol(offset.getX()), "",
                                   minor.withSymbol(offset.getY()), minor.withSymbol(offset.getZ())});
      table.setColumnAlignment(1, ReportText::left);
      chapter_->add(table);
    }

    writePlacement("Results", type->getEvenResults(), type->getResultDistances());
    writePlacement("Nodes", type->getEvenNodes(), type->getNodeDistances());
  }
}

// Prints the list in two halves, read down the left half and then down the right. An empty begin
// or end text leaves the real distance in place.
void RGenInputSummary::writeDistanceList(const std::string& label, const std::vector<std::string>& names,
                                         const std::vector<double>& distances, const std::string& beginText,
                                         const std::string& endText) {
  if (chapter_ == nullptr) return;
  // Lists of unequal length are a model fault; the items that have both a name and a distance are
  // shown.
  const std::size_t n = std::min(names.size(), distances.size());
  if (n == 0) return;

  ReportTable table = makeTable(1, 9, 0, 1, 11.0);
  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  // Columns 1 to 4 and 6 to 9 are the two halves, each with number, distance, mark and name;
  // column 5 separates them.
  table.setRow(Cells{"Num", "Distance", "", label, "", "Num", "Distance", "", label}, 1);
  table.setRowAlignment(1, ReportText::left);

  // Two items at the same distance mark a change of section or material at that point: the one
  // before the change gets "(-)", the one after it "(+)".
  const auto mark = [&distances, n](std::size_t i) -> std::string {
    // The first and last items get no mark. This test also keeps the comparisons below from
    // reading before the first or past the last item.
    if (i == 0 || i + 1 >= n) return "";
    // The next item is compared first. For the distances 0, 10, 10, 30 the second item gets "(-)"
    // and the third "(+)". With 0, 10, 10, 10, 30 the two items in the middle that have an equal
    // successor get "(-)" and the last of the three gets "(+)". The match is exact, without a
    // tolerance.
    if (distances[i] == distances[i + 1]) return "(-)";
    if (distances[i] == distances[i - 1]) return "(+)";
    return "";
  };
  // Rounds up, so the left half takes the extra item of an odd count. With 5 items half is 3: the
  // rows pair 1 with 4 and 2 with 5, and item 3 stands alone.
  const std::size_t half = (n + 1) / 2;
  const auto itemCells = [&](std::size_t i) -> Cells {
    std::string distance = length.withSymbol(distances[i]);
    if (i == 0 && !beginText.empty()) distance = beginText;
    // A single item stands in the left half and keeps the begin text.
    if (i + 1 == n && i >= half && !endText.empty()) distance = endText;
    return {intToString(static_cast<long long>(i) + 1), distance, mark(i),
            abbreviateText(names[i], kListNameLength, "end")};
  };
  for (std::size_t r = 0; r < half; ++r) {
    Cells row = itemCells(r);
    row.push_back("");
    // A missing partner is filled with four empty cells, so each row has 4 + 1 + 4 = 9 cells like
    // the heading.
    const Cells right = r + half < n ? itemCells(r + half) : Cells(4, "");
    row.insert(row.end(), right.begin(), right.end());
    const int added = table.addRow(row);
    table.setRowAlignment(added, ReportText::left);
  }
  table.setColumnAlignment(2, ReportText::right);
  table.setColumnAlignment(7, ReportText::right);
  // Item numbers and marks need little room, which leaves more for the distances and names.
  for (const int narrow : {1, 3, 6, 8}) table.setColumnWidth(narrow, 2.0);
  chapter_->add(table);
}

// The evenly spaced count is printed even when it is zero. The user distances follow one per row,
// with the label on the first row only; an empty list adds no such row. Distances are in the major
// length unit for spans and column types alike.
void RGenInputSummary::writePlacement(const std::string& label, int evenCount,
                                      const std::vector<double>& userDistances) {
  if (chapter_ == nullptr) return;
  ReportTable table = makeTable(1, 3, 0, 1, 11.0);
  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  table.setRow(Cells{"Placement of " + label, "", ""}, 1);
  table.setRowAlignment(1, ReportText::left);
  // addRow returns the number of the new row, which is passed on to align that same row.
  table.setRowAlignment(table.addRow(Cells{"Evenly spaced:", "", intToString(evenCount)}), ReportText::left);
  for (std::size_t i = 0; i < userDistances.size(); ++i)
    table.setRowAlignment(
        table.addRow(Cells{i == 0 ? "User placed:" : "", "", length.withSymbol(userDistances[i])}),
        ReportText::left);
  table.setColumnAlignment(3, ReportText::right);
  chapter_->add(table);
}
