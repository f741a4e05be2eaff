// The horizontal and vertical alignment sections of the input summary.

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "model/AlignmentHorz.h"
#include "model/AlignmentVert.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/RGenInputSummary.h"
#include "units/ArchiBearing.h"
#include "units/ArchiStation.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;

// Per column (index 0 unused): the unit shown in the units row, and how a number of the column
// is written. A column without a number keeps factor 0.
struct ColumnUnits {
  // One slot more than there are columns, so that the table's column numbers, which start at 1,
  // index both vectors directly.
  explicit ColumnUnits(int columns) : units(columns + 1), format(columns + 1) {}

  // A column whose unit stands in the units row without numbers being converted in it.
  void label(int column, const std::string& unit) { units[column] = unit; }
  // Sets the symbol and the number format together, so the unit shown in the header is the one the
  // column's numbers are converted to. It has to run before number() is used for that column.
  void numbers(int column, const RGenInputSummary::UnitColumn& unit) {
    units[column] = unit.symbol;
    format[column] = unit;
  }
  std::string number(int column, double value) const { return format[column].number(value); }
  // Skips the unused slot 0, so the first cell belongs to column 1. A column given neither a label
  // nor numbers shows an empty unit.
  Cells unitsRow() const { return Cells(units.begin() + 1, units.end()); }

  std::vector<std::string> units;
  std::vector<RGenInputSummary::UnitColumn> format;
};

// Without a bridge begin station the cell stays empty and the row is still written.
std::string beginStationText(const BridgeModelInput& input) {
  const ArchiStation* station = input.getBridgeBeginStation();
  return station != nullptr ? station->getText(false) : std::string();
}

// Entry i goes to table row i + 1, so the table must have been made with at least as many header
// rows as are passed here; both alignments use three.
void addRightAlignedHeaderRows(ReportTable& table, const std::vector<Cells>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    RGenInputSummary::setRightAlignedRow(table, static_cast<int>(i) + 1, rows[i]);
}

// A letter other than L or R shows up as "Error" in the cell and does not stop the report.
std::string curveDirectionText(char letter) {
  return letter == 'L' ? "Left" : letter == 'R' ? "Right" : "Error";
}

}  // namespace

void RGenInputSummary::writeAlignmentHorz() {
  AppManager* manager = document();
  // A null document also covers the time before the first run, so chapter_ can be used below
  // without a check of its own.
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const AlignmentHorz* alignment = input.getAlignmentHorz();
  // Without an alignment the section is left out whole: no title, no blank lines, no empty table.
  if (alignment == nullptr) return;

  ReportTable reference = makeTable(3, 10, 0, 3, 11.5);
  reference.setColumnWidth(5, 13.0);
  reference.setColumnWidth(6, 10.5);
  addTitledTable(reference, "Horizontal Alignment");

  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  ColumnUnits columns(10);
  // Stations are written by the station object itself, so their columns need only the unit symbol.
  // The coordinates and offsets in columns 3, 4, 7 and 9 are plain numbers and go through the
  // conversion.
  for (const int column : {2, 5, 8, 10}) columns.label(column, length.symbol);
  for (const int column : {3, 4, 7, 9}) columns.numbers(column, length);

  addRightAlignedHeaderRows(reference, {{"Beginning", "Beginning", "Beginning", "Beginning", "Beginning",
                                         "Offset", "", "First Offset Data", "", "Second Offset Data"},
                                        {"Bearing", "Station", "N-S Coord", "E-W Coord", "Span Station",
                                         "Type", "Offset", "Station", "Offset", "Station"},
                                        columns.unitsRow()});

  // The direction letter both selects the coordinate to read and is printed behind it: with 'N'
  // the cell holds the number, a blank and "N".
  const char ns = alignment->getNSdir();
  const char ew = alignment->getEWdir();
  Cells cells{alignment->getReferenceBearing().getBearing(), alignment->getReferenceStation().getText(false),
              columns.number(3, alignment->getCoordinate(ns)) + " " + std::string(1, ns),
              columns.number(4, alignment->getCoordinate(ew)) + " " + std::string(1, ew),
              beginStationText(input)};
  // The first five cells are in place; each case must add exactly five more, for columns 6 to 10,
  // to fill the row of ten. Values that the offset type does not use read "NA".
  switch (alignment->getOffsetType()) {
    case '0':
      cells.insert(cells.end(), {"No Offset", "NA", "NA", "NA", "NA"});
      break;
    case 'C':
      cells.insert(cells.end(), {"Constant", columns.number(7, alignment->getOffsetA()), "NA", "NA", "NA"});
      break;
    // A variable offset is given by two points, offset A at station A and offset B at station B,
    // so all four value columns are filled.
    case 'V':
      cells.insert(cells.end(),
                   {"Variable", columns.number(7, alignment->getOffsetA()),
                    alignment->getOffsetStationA().getText(false), columns.number(9, alignment->getOffsetB()),
                    alignment->getOffsetStationB().getText(false)});
      break;
    default:
      cells.insert(cells.end(), {"Error", "NA", "NA", "NA", "NA"});
      break;
  }
  addRightAlignedRow(reference, cells);
  addLineFeed(4);
  chapter_->add(reference);

  // Raises for an alignment that is not computed, after the reference table is in.
  const int curves = static_cast<int>(alignment->getCurveECs().size());
  if (curves == 0) return;

  // This table carries no title and no blank lines are added before it, since it continues the
  // section opened by the reference table.
  ReportTable curveTable = makeTable(3, 6, 0, 3, 12.0);
  curveTable.setColumnWidth(6, 17.0);
  // The column numbers differ from those of the reference table, so this table needs its own
  // units: the station is in column 3 and the radius in column 5.
  ColumnUnits curveColumns(6);
  curveColumns.label(3, length.symbol);
  curveColumns.numbers(5, length);
  addRightAlignedHeaderRows(curveTable, {{"Curve Data", "", "Beginning", "", "", "End"},
                                         {"", "Name", "Station", "Direction", "Radius", "Bearing"},
                                         curveColumns.unitsRow()});
  // The model counts curves from 0 and the report from 1, so index 0 is printed as "Curve 1".
  for (int i = 0; i < curves; ++i)
    addRightAlignedRow(
        curveTable,
        {"", "Curve " + intToString(i + 1), alignment->getCurveBC(i).getText(false),
         curveDirectionText(alignment->getCurveRadiusDir(i)),
         curveColumns.number(5, alignment->getCurveRadius(i)), alignment->getCurveBearing(i).getBearing()});
  chapter_->add(curveTable);
}

void RGenInputSummary::writeAlignmentVert() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const AlignmentVert* alignment = input.getAlignmentVert();
  if (alignment == nullptr) return;

  ReportTable table = makeTable(3, 8, 0, 3, 13.0);
  addTitledTable(table, "Vertical Alignment");

  const UnitColumn length = UnitColumn::of(unit_key::kMajorLength);
  ColumnUnits columns(8);
  for (const int column : {1, 4, 6}) columns.label(column, length.symbol);
  for (const int column : {2, 7}) columns.numbers(column, length);
  for (const int column : {3, 8}) columns.label(column, "%");
  // Slopes are stored as ratios and have no unit key, so they are scaled here: 0.025 is passed on
  // as 2.5, with 3 decimals, under the "%" of the units row.
  const auto percent = [](double slope) { return report_numbers::fixedOrExponent(slope * 100.0, 3); };

  addRightAlignedHeaderRows(
      table,
      {{"Beginning", "Beginning", "Beginning", "Beginning", "Curve", "Begin Curve", "Curve", "End Curve"},
       {"Station", "Elevation", "Slope", "Span Station", "Name", "Station", "Length", "Slope"},
       columns.unitsRow()});

  // One row buffer serves all curves. The first four cells hold the beginning data, the last four
  // are overwritten for each curve.
  Cells cells{alignment->getReferenceStation().getText(false),
              columns.number(2, alignment->getRefElev()),
              percent(alignment->getRefSlope()),
              beginStationText(input),
              "",
              "",
              "",
              ""};
  const int curves = alignment->getNumCurves();
  // Without curves the loop below does not run, so the beginning data get a row of their own with
  // the curve cells empty.
  if (curves == 0) addRightAlignedRow(table, cells);
  for (int i = 0; i < curves; ++i) {
    // The beginning data stand only in the first row.
    if (i > 0)
      for (int column = 0; column < 4; ++column) cells[column].clear();
    // Cells count from 0 but columns from 1: cells[6] is column 7, which is why the length is
    // formatted with column 7.
    cells[4] = "Curve " + intToString(i + 1);
    cells[5] = alignment->getCurveBC(i).getText(false);
    cells[6] = columns.number(7, alignment->getCurveLength(i));
    cells[7] = percent(alignment->getCurveEndSlope(i));
    addRightAlignedRow(table, cells);
  }
  // The chapter is touched only once the table is complete, so an accessor that raises earlier
  // leaves no part of this section behind.
  addLineFeed(4);
  chapter_->add(table);
}
