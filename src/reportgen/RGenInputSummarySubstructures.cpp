// The bent and support sections of the input summary.

#include <cstddef>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/NamedObject.h"
#include "core/TextUtils.h"
#include "model/Bent.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Stiffness.h"
#include "model/Substructure.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "units/ArchiBearing.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;

// A column heading holds the bent name and the column name. The bent name gets 10 characters of
// the usual name length and the column name the rest, so raising this value shortens the column
// names.
constexpr int kBentNameInColumn = 10;

// writeBents compares the result with "Spring" to decide whether to print a spring name, so that
// text must change in both places together. A type outside the cases gives "?".
std::string verticalConnectionText(int type) {
  switch (type) {
    case ConnectionVert::FIX:
      return "Fix";
    case ConnectionVert::PIN:
      return "Pin";
    case ConnectionVert::PIN_WALL:
      return "Pin-Wall";
    case ConnectionVert::FREE:
      return "Free";
    case ConnectionVert::SPRING:
      return "Spring";
    case ConnectionVert::ROLLER:
      return "ROLLER";
    default:
      return "?";
  }
}

bool isSpring(const ConnectionHorz& connection) {
  return connection.getConnectionType() == ConnectionHorz::SPRING;
}

// Suits the five-column tables of the bents, where columns 1 and 4 hold the labels. Spring names
// are also put into column 4 and are left-aligned with them.
void leftAlignLabelColumns(ReportTable& table) {
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
}

}  // namespace

// Writes one table for each bent with its skew and connections, followed by one table for each of
// its columns. Line feeds are added only before the bent table, so the columns stay directly below
// their bent.
void RGenInputSummary::writeBents() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumBents();
  if (count < 1) return;

  addSectionTitle("Bent Information");
  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  const UnitColumn angle = UnitColumn::of(unit_key::kAngle);

  for (int i = 0; i < count; ++i) {
    const Bent* bent = input.getBent(i);
    if (bent == nullptr) continue;
    // A jointed bent has separate connections to the back and ahead spans. A continuous one has a
    // single condition, taken from the back connection, and its ahead connection is never printed.
    // The labels below drop the word "Back" in that case.
    const bool jointed = bent->isJointed();
    const ConnectionHorz back = bent->getConnectionBack();
    const ConnectionHorz ahead = bent->getConnectionAhed();

    ReportTable table = makeTable(1, 5, 0, 1, 11.0);
    setRightAlignedRow(table, 1, {shortName(bent, maxNameLength_) + " data", "", "", "", ""});
    if (bent->getSkewType() == Substructure::SKEW)
      addRightAlignedRow(table, {"", "", "", "Skew Angle:", angle.withSymbol(bent->getSkewAngle())});
    else if (bent->getSkewType() == Substructure::BEARING)
      addRightAlignedRow(table, {"", "", "", "Skew Bearing:", bent->getSkewBearing().getBearing()});
    else
      addRightAlignedRow(table, {"", "", "", "?", "?"});
    addRightAlignedRow(table, {jointed ? "Jointed Connection" : "Continuous Connection", "", "",
                               jointed ? "Back Condition:" : "Condition:",
                               horizontalConnectionText(back.getConnectionType(), "?")});
    if (jointed)
      addRightAlignedRow(
          table, {"", "", "", "Ahead Condition:", horizontalConnectionText(ahead.getConnectionType(), "?")});
    // Only a SPRING connection is asked for its springs: for the other types they are the
    // connection's own, computed with the model.
    if (isSpring(back)) {
      addRightAlignedRow(table, {jointed ? "Back Translational Spring:" : "Translational Spring:", "", "",
                                 shortName(back.getTangentSpring(), maxNameLength_), ""});
      addRightAlignedRow(table, {jointed ? "Back Rotational Spring:" : "Rotational Spring:", "", "",
                                 shortName(back.getSkewSpring(), maxNameLength_), ""});
    }
    // The ahead springs need both conditions, as the ahead connection of a continuous bent has no
    // row of its own to which they could belong.
    if (jointed && isSpring(ahead)) {
      addRightAlignedRow(table, {"Ahead Translational Spring:", "", "",
                                 shortName(ahead.getTangentSpring(), maxNameLength_), ""});
      addRightAlignedRow(
          table, {"Ahead Rotational Spring:", "", "", shortName(ahead.getSkewSpring(), maxNameLength_), ""});
    }
    leftAlignLabelColumns(table);
    addLineFeed(2);
    chapter_->add(table);

    const std::vector<Column*> columns = bent->getColumns();
    const std::vector<double> distances = bent->getColumnDistances();
    // The index runs over all columns, also the null ones that are skipped, so a column keeps the
    // distance at its own position. If the list of distances is shorter, the cell stays empty:
    // with 3 columns and 2 distances, the third column shows none.
    for (std::size_t c = 0; c < columns.size(); ++c) {
      const Column* column = columns[c];
      if (column == nullptr) continue;
      ReportTable columnTable = makeTable(1, 5, 0, 1, 11.0);
      setRightAlignedRow(
          columnTable, 1,
          {shortName(bent, kBentNameInColumn) + ", " + shortName(column, maxNameLength_ - kBentNameInColumn),
           "", "", "Dist in Bent", c < distances.size() ? length.withSymbol(distances[c]) : std::string()});
      addRightAlignedRow(columnTable, {"", "", "", "Rotation:", angle.withSymbol(column->getRotation())});
      addRightAlignedRow(columnTable,
                         {"Column Type:", "", "", shortName(column->getColumnType(), maxNameLength_), ""});
      // An empty row sets the elevations and the length apart from the rotation and the type.
      addRightAlignedRow(columnTable, {"", "", "", "", ""});
      addRightAlignedRow(columnTable, {column->getUseBentElev() ? "Column top placed at bent bottom"
                                                                : "Column top elevation defined by user",
                                       "", "", "Top Elev:", length.withSymbol(column->getTopElevation())});
      // The rule only decides which row carries the explanation at the left. Bottom elevation and
      // length are both printed whatever it says, and a rule other than these two strings leaves
      // both explanations blank.
      const std::string rule = column->getDefineHeight();
      addRightAlignedRow(columnTable, {rule == "asElevation" ? "Height defined by bottom elevation" : "", "",
                                       "", "Bot Elev:", length.withSymbol(column->getBotElevation())});
      addRightAlignedRow(columnTable, {rule == "asLength" ? "Height defined by column length" : "", "", "",
                                       "Length:", length.withSymbol(column->getHeight())});
      const ConnectionVert bottom = column->getConnectionBottom();
      const std::string bottomText = verticalConnectionText(bottom.getConnectionType());
      // The spring is asked for only when the text is "Spring". Its name goes into column 4 of the
      // same row, while the bent connections use separate rows for theirs.
      addRightAlignedRow(columnTable,
                         {"Bottom Condition:", bottomText, "",
                          bottomText == "Spring" ? shortName(bottom.getSpring(), maxNameLength_) : "", ""});
      leftAlignLabelColumns(columnTable);
      chapter_->add(columnTable);
    }
  }
}

// Writes one six-column table for each support: heading, skew, connection to the back span and,
// for a jointed support, connection to the ahead span. The lambdas hold the column layout and the
// connection text that several rows share.
void RGenInputSummary::writeSupports() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumBridgeSupports();
  if (count < 1) return;

  addSectionTitle("Support Information");
  const UnitColumn angle = UnitColumn::of(unit_key::kAngle);
  // The 16 is the length of "Translational:  " with its two spaces, which stands before the spring
  // name in the same cell.
  const int tangentNameLength = maxNameLength_ - 16;
  const int skewNameLength = maxNameLength_ - 10;

  // Column 1 is left at its default width. Columns 5 and 6 are the widest because they take the
  // connection text and the spring names with their prefixes.
  const auto setWidths = [](ReportTable& table) {
    for (const int column : {2, 3, 4}) table.setColumnWidth(column, 20.0);
    for (const int column : {5, 6}) table.setColumnWidth(column, 25.0);
  };
  const auto leftAlignMiddle = [](ReportTable& table) {
    for (const int column : {2, 3, 4}) table.setColumnAlignment(column, ReportText::left);
  };
  // A SPRING connection names its two springs in place of the type text.
  const auto connectionCells = [&](const ConnectionHorz& connection, Cells& cells) {
    // Writes into a row that must already have six cells. Index 4 is overwritten in any case,
    // index 5 only for a spring. The comparison depends on the exact text that
    // horizontalConnectionText returns for a spring, so a change of that wording would drop the
    // spring names here.
    cells[4] = horizontalConnectionText(connection.getConnectionType(), "");
    if (cells[4] == "Spring") {
      cells[4] = "Translational:  " + shortName(connection.getTangentSpring(), tangentNameLength);
      cells[5] = "Rotational:  " + shortName(connection.getSkewSpring(), skewNameLength);
    }
  };

  for (int i = 0; i < count; ++i) {
    const BridgeSupport* support = input.getBridgeSupport(i);
    if (support == nullptr) continue;
    const bool jointed = support->isJointed();
    const int skewType = support->getSkewType();
    // Built for each support, but used only where the skew type is BEARING; the other types show
    // the skew angle instead.
    const std::string bearingText = "Bearing: " + support->getSkewBearing().getBearing();

    ReportTable table = makeTable(1, 6, 0, 1, 15.0);
    table.setRow(Cells{shortName(support, maxNameLength_) + " data", "", "", "", "", ""}, 1);
    table.setRowAlignment(1, ReportText::left);
    // A type that is neither of the two leaves the text after "Skew Type: " empty, and the next
    // cell then shows the angle.
    const std::string skewText = skewType == Substructure::SKEW      ? "Skew"
                                 : skewType == Substructure::BEARING ? "Bearing"
                                                                     : "";
    addRightAlignedRow(
        table, {"", "Skew Type: " + skewText,
                skewType == Substructure::BEARING ? bearingText
                                                  : "Angle:  " + angle.withSymbol(support->getSkewAngle()),
                "", "", ""});
    setWidths(table);
    leftAlignMiddle(table);

    // The continuous case has just this one connection row, taken from the back connection like in
    // writeBents. The fifth and sixth cells start empty and are filled by connectionCells, which
    // has to run before the row is added to the table.
    Cells backRow{"",
                  "Connection to Span(s):",
                  jointed ? "Back Span Connection: " : "Continuous Spans",
                  skewType == Substructure::BEARING ? bearingText : "Connection Type:   ",
                  "",
                  ""};
    connectionCells(support->getConnectionBack(), backRow);
    addRightAlignedRow(table, backRow);

    if (jointed) {
      // The first two cells stay empty because the row continues the "Connection to Span(s):"
      // entry of the back row above it.
      Cells aheadRow{"", "", "Ahead Span Connection: ", "Connection Type:   ", "", ""};
      connectionCells(support->getConnectionAhed(), aheadRow);
      setWidths(table);
      addRightAlignedRow(table, aheadRow);
      leftAlignMiddle(table);
    }
    addLineFeed(2);
    chapter_->add(table);
  }
}
