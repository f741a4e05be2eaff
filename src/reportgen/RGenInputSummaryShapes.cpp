// The cross-section shapes of the input summary: one dimension table per shape and its section
// property table.

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/TextUtils.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportNumbers.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/LoadCaseReport.h"
#include "reportgen/RGenInputSummary.h"
#include "sections/ArbitraryShape.h"
#include "sections/BaseShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "sections/SectionProperties.h"
#include "sections/SolidShapes.h"
#include "units/UnitKeys.h"

namespace {

using Cells = std::vector<std::string>;
using Rows = std::vector<Cells>;

// The five cells match the layout of the girder tables: label, value, gap, label, value. The
// girder writers push this row between groups of dimensions, so its length has to change together
// with that layout.
const Cells kBlankShapeRow(5, "");

// Gives an empty string for a type outside the three cases. The spacing row is still printed then,
// with a blank value beside the number of webs.
std::string webSpacingText(int type) {
  switch (type) {
    case GirderShape::EQUAL:
      return "Equal";
    case GirderShape::SYMMETRICAL:
      return "Symmetrical";
    case GirderShape::INDIVIDUAL:
      return "Individual";
    default:
      return "";
  }
}

// The interior web rows shared by the box and the T girder; `member` is "Web" or "Girder".
void addInteriorWebRows(const GirderShape& shape, const RGenInputSummary::UnitColumn& length,
                        const std::string& member, const std::string& countLabel, Rows& rows) {
  // The type decides whether the shared row below is added. The count alone drives the loop of
  // rows for the single webs, which runs whatever the type is and adds nothing for a count of
  // zero.
  const int type = shape.getInteriorWebType();
  const int webs = shape.getNumberOfInteriorWebs();
  rows.push_back({"Web Spacing Type:", webSpacingText(type), "", countLabel, intToString(webs)});
  // The one thickness and one distance read here are printed for the equal and symmetrical types
  // alone. An individual spacing goes straight on to the rows per web.
  if (type == GirderShape::EQUAL || type == GirderShape::SYMMETRICAL)
    rows.push_back({"Interior " + member + " Thickness:", length.withSymbol(shape.getInteriorWebThickEqual()),
                    "",
                    "Interior " + member + " Distance:", length.withSymbol(shape.getInteriorWebDistEqual())});
  // A list shorter than the number of webs leaves the cells of the missing webs empty.
  const std::vector<double> thicks = shape.getInteriorWebThicks();
  const std::vector<double> dists = shape.getInteriorWebDists();
  for (int k = 1; k <= webs; ++k) {
    // Labels count from 1 and the lists from 0. With 3 webs and 2 thicknesses, web 3 has entry 2,
    // which is not below the size 2, so its label is printed with an empty value. Thickness and
    // distance are tested separately because the two lists may differ in length.
    const std::size_t entry = static_cast<std::size_t>(k - 1);
    const std::string name = "Interior " + member + " " + intToString(k);
    rows.push_back({name + " Thickness:", entry < thicks.size() ? length.withSymbol(thicks[entry]) : "", "",
                    name + " Distance:", entry < dists.size() ? length.withSymbol(dists[entry]) : ""});
  }
}

// The overhang rows 4 to 6 of the girders and the solid box, and the slant row of the box shapes.
template <class Shape>
void addOverhangRows(const Shape& shape, const RGenInputSummary::UnitColumn& length, Rows& rows) {
  // Index 0 is the left side and index 1 the right side in each of these getters. As a template,
  // the function needs nothing from the shape type but the three getters, so the shapes need no
  // common base that declares them.
  rows.push_back({"Left Overhang Width:", length.withSymbol(shape.getOverhangWidth(0)), "",
                  "Right Overhang Width:", length.withSymbol(shape.getOverhangWidth(1))});
  rows.push_back({"Left Overhang Inside Thickness:", length.withSymbol(shape.getOverhangInsideThick(0)), "",
                  "Right Overhang Inside Thickness:", length.withSymbol(shape.getOverhangInsideThick(1))});
  rows.push_back({"Left Overhang Outside Thickness:", length.withSymbol(shape.getOverhangOutsideThick(0)), "",
                  "Right Overhang Outside Thickness:", length.withSymbol(shape.getOverhangOutsideThick(1))});
}

// Hands the row back instead of appending it, so the caller decides where it stands. The T girder
// writer does not use it, and a shape passed here must have getSlantDimension.
template <class Shape>
Cells slantRow(const Shape& shape, const RGenInputSummary::UnitColumn& length) {
  return {"Left Exterior Web Offset:", length.withSymbol(shape.getSlantDimension(0)), "",
          "Right Exterior Web Offset:", length.withSymbol(shape.getSlantDimension(1))};
}

}  // namespace

// Walks the section shapes of the model and passes each to the writer for its concrete type. The
// writers mostly just collect rows of text; addShapeTable turns these into a table and then has
// the section properties written below it.
void RGenInputSummary::writeShapes() {
  AppManager* manager = document();
  if (manager == nullptr) return;
  const BridgeModelInput& input = *manager->getBridgeModel()->getModelInput();
  const int count = input.getNumSectionShapes();
  // Leaving before the title keeps an empty section heading out of the report when the model has
  // no shapes.
  if (count < 1) return;

  addSectionTitle("Cross Section Shape Information");
  for (int i = 0; i < count; ++i) {
    // The casts below are tried in order and the first match wins. If one of these types derives
    // from another, the derived one has to be tested first, or it would be printed as its base. A
    // new kind of shape needs its own branch and writer here.
    const BaseShape* shape = input.getSectionShape(i);
    if (shape == nullptr) continue;
    // A shape of another kind is left out.
    if (const auto* box = dynamic_cast<const BoxGirderShape*>(shape)) {
      writeBoxGirderShape(*box);
    } else if (const auto* tee = dynamic_cast<const TGirderShape*>(shape)) {
      writeTGirderShape(*tee);
    } else if (const auto* solid = dynamic_cast<const BoxGSolidShape*>(shape)) {
      writeBoxGSolidShape(*solid);
    } else if (const auto* rectangle = dynamic_cast<const RectangleShape*>(shape)) {
      writeRectangleShape(*rectangle);
    } else if (const auto* circle = dynamic_cast<const CircleShape*>(shape)) {
      writeCircleShape(*circle);
    } else if (const auto* oblong = dynamic_cast<const OblongShape*>(shape)) {
      writeOblongShape(*oblong);
    } else if (const auto* octagon = dynamic_cast<const OctagonShape*>(shape)) {
      writeOctagonShape(*octagon);
    } else if (const auto* hexagon = dynamic_cast<const HexagonShape*>(shape)) {
      writeHexagonShape(*hexagon);
    } else if (dynamic_cast<const ArbitraryShape*>(shape) != nullptr) {
      // The cast serves only as a test. The writer takes the base type, since it prints nothing
      // but the section properties.
      writeArbitraryShape(*shape);
    }
  }
}

// Shared end of the writers that have dimensions to show. The rows should carry as many cells as
// there are columns, and columns must be at least 5 because the header fills the cells with index
// 3 and 4. The dimension table goes into the chapter first and the property table follows it.
void RGenInputSummary::addShapeTable(const BaseShape& shape, const std::string& label, int columns,
                                     const std::vector<std::vector<std::string>>& rows, bool wide) {
  if (chapter_ == nullptr) return;
  ReportTable table = makeTable(1, columns, 0, 1, 11.0);
  Cells header(static_cast<std::size_t>(columns), "");
  // The name is shortened before " data" is appended, so the suffix survives even for a long name.
  header[0] = abbreviateText(shape.getName(), maxNameLength_, "end") + " data";
  header[3] = "Shape:";
  header[4] = label;
  // The header takes row 1, with which the table is created; the dimension rows are then appended
  // below it.
  setRightAlignedRow(table, 1, header);
  for (const Cells& row : rows) addRightAlignedRow(table, row);
  // Columns 1 and 4 hold labels and go to the left, while the values keep the right alignment
  // given to their rows.
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
  // Only the eight-column hexagon table has a third label column. The test keeps the five-column
  // tables from addressing a column they do not have.
  if (columns >= 7) table.setColumnAlignment(7, ReportText::left);
  // The girder writers ask for this because of long labels such as "Left Overhang Outside
  // Thickness:". Both label columns get the same width and the gap between them is narrowed.
  if (wide) {
    table.setColumnWidth(1, 27.0);
    table.setColumnWidth(3, 6.0);
    table.setColumnWidth(4, 27.0);
  }
  addLineFeed(2);
  chapter_->add(table);
  writeSectionProperties(shape);
}

// Builds the rows in printing order: overall sizes, overhangs and exterior webs, fillets, then
// interior webs. The helpers append to the same list, so moving a call moves its rows in the
// table.
void RGenInputSummary::writeBoxGirderShape(const BoxGirderShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  // For the slabs, index 0 is the top and index 1 the bottom; the fillet getters below follow the
  // same order. The overhang and exterior web getters use 0 and 1 for left and right instead.
  Rows rows{
      {"Overall Width:", length.withSymbol(shape.getWidth()), "",
       "Top Slab Thickness:", length.withSymbol(shape.getSlabThick(0))},
      {"Overall Depth:", length.withSymbol(shape.getDepth()), "",
       "Bottom Slab Thickness:", length.withSymbol(shape.getSlabThick(1))},
      kBlankShapeRow,
  };
  addOverhangRows(shape, length, rows);
  rows.push_back(slantRow(shape, length));
  rows.push_back({"Left Exterior Web Thickness:", length.withSymbol(shape.getExteriorWebThick(0)), "",
                  "Right Exterior Web Thickness:", length.withSymbol(shape.getExteriorWebThick(1))});
  rows.push_back(kBlankShapeRow);
  rows.push_back({"Top Fillet Width:", length.withSymbol(shape.getFilletWidth(0)), "",
                  "Top Fillet Depth:", length.withSymbol(shape.getFilletDepth(0))});
  rows.push_back({"Bottom Fillet Width:", length.withSymbol(shape.getFilletWidth(1)), "",
                  "Bottom Fillet Depth:", length.withSymbol(shape.getFilletDepth(1))});
  rows.push_back(kBlankShapeRow);
  addInteriorWebRows(shape, length, "Web", "Number of Interior Webs:", rows);
  addShapeTable(shape, "Box Girder", 5, rows, true);
}

// Follows the box girder layout without the parts a T girder lacks: no bottom slab, no bottom
// fillet and no row for exterior web offsets. Its webs are labelled as girders.
void RGenInputSummary::writeTGirderShape(const TGirderShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  Rows rows{
      {"Overall Width:", length.withSymbol(shape.getWidth()), "",
       "Top Slab Thickness:", length.withSymbol(shape.getSlabThick(0))},
      {"Overall Depth:", length.withSymbol(shape.getDepth()), "", "", ""},
      kBlankShapeRow,
  };
  addOverhangRows(shape, length, rows);
  rows.push_back({"Left Exterior Girder Thickness:", length.withSymbol(shape.getExteriorWebThick(0)), "",
                  "Right Exterior Girder Thickness:", length.withSymbol(shape.getExteriorWebThick(1))});
  rows.push_back(kBlankShapeRow);
  rows.push_back({"Top Fillet Width:", length.withSymbol(shape.getFilletWidth(0)), "",
                  "Top Fillet Depth:", length.withSymbol(shape.getFilletDepth(0))});
  rows.push_back(kBlankShapeRow);
  addInteriorWebRows(shape, length, "Girder", "Number of Interior Girders:", rows);
  addShapeTable(shape, "T Girder", 5, rows, true);
}

// Prints the outline only. A solid section has no slabs, webs or fillets, so the rows end after
// the overhangs and the web offsets.
void RGenInputSummary::writeBoxGSolidShape(const BoxGSolidShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  Rows rows{
      {"Overall Width:", length.withSymbol(shape.getWidth()), "", "", ""},
      {"Overall Depth:", length.withSymbol(shape.getDepth()), "", "", ""},
      kBlankShapeRow,
  };
  addOverhangRows(shape, length, rows);
  rows.push_back(slantRow(shape, length));
  rows.push_back(kBlankShapeRow);
  addShapeTable(shape, "Solid Box Girder", 5, rows, true);
}

void RGenInputSummary::writeRectangleShape(const RectangleShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  addShapeTable(
      shape, "Rectangle", 5,
      {{"Width:", length.withSymbol(shape.getWidth()), "", "Depth:", length.withSymbol(shape.getDepth())}},
      false);
}

// The one dimension stands in the right half, directly under the shape label of the header.
void RGenInputSummary::writeCircleShape(const CircleShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  addShapeTable(shape, "Circle", 5, {{"", "", "", "Diameter:", length.withSymbol(shape.getDiameter())}},
                false);
}

void RGenInputSummary::writeOblongShape(const OblongShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  addShapeTable(
      shape, "Oblong", 5,
      {{"Width:", length.withSymbol(shape.getWidth()), "", "Depth:", length.withSymbol(shape.getDepth())}},
      false);
}

void RGenInputSummary::writeOctagonShape(const OctagonShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  addShapeTable(shape, "Octagon", 5,
                {{"Width:", length.withSymbol(shape.getWidth()), "",
                  "Fillet Width:", length.withSymbol(shape.getFilletWidth())},
                 {"Depth:", length.withSymbol(shape.getDepth()), "",
                  "Fillet Depth:", length.withSymbol(shape.getFilletDepth())}},
                false);
}

// The third dimension needs another gap, label and value, which makes eight columns instead of
// five. The row has eight cells to match.
void RGenInputSummary::writeHexagonShape(const HexagonShape& shape) {
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  addShapeTable(
      shape, "Hexagon", 8,
      {{"Width:", length.withSymbol(shape.getWidth()), "", "Depth:", length.withSymbol(shape.getDepth()), "",
        "Projection:", length.withSymbol(shape.getProjection())}},
      false);
}

// An arbitrary outline has no fixed set of dimensions, so the table of dimensions is left out. The
// two line feeds that addShapeTable would have written are added here to keep the same distance
// from the text above.
void RGenInputSummary::writeArbitraryShape(const BaseShape& shape) {
  if (chapter_ == nullptr) return;
  addLineFeed(2);
  writeSectionProperties(shape);
}

// Writes gross values, reduction factors and cracked values side by side, with the distances from
// the centroid to the edges at the left. It adds no line feeds of its own; both callers do that
// beforehand.
void RGenInputSummary::writeSectionProperties(const BaseShape& shape) {
  if (chapter_ == nullptr) return;
  ReportTable table = makeTable(1, 8, 0, 1, 11.0);
  const UnitColumn length = UnitColumn::of(unit_key::kMinorLength);
  const UnitColumn area = UnitColumn::of(unit_key::kArea);
  UnitColumn inertia = UnitColumn::of(unit_key::kInertia);
  // The decimals have to be worked out first, because they depend on the unit symbol as it was
  // before the next line replaces it with its printed form.
  inertia.decimals = load_case_report::printedPowerDecimals(inertia.symbol, inertia.decimals);
  inertia.symbol = load_case_report::printedPowerSymbol(inertia.symbol);
  setRightAlignedRow(table, 1,
                     {abbreviateText(shape.getName(), maxNameLength_, "end") + " properties", "", "", "",
                      "Gross", "Factor", "", "Cracked"});

  // Raises for a shape that is not computed, before the table is added.
  const SectionProperties gross = shape.getSectionProperties(false);
  // The argument selects the state: false gives the gross section, true the cracked one. The
  // centroid distances in the rows below come from the gross section alone.
  const SectionProperties cracked = shape.getSectionProperties(true);
  // The keys passed in are the names under which the shape keeps its factors: "A", "Ix", "Iy" and
  // "T". The "X " in front makes the column read as a multiplier between the gross and the cracked
  // value.
  const auto factor = [&shape](const char* name) {
    return "X " + report_numbers::fixedOrExponent(shape.getFactor(name), 3);
  };
  addRightAlignedRow(table, {"CG to Top", length.withSymbol(gross.CG2top), "", "Area:",
                             area.withSymbol(gross.Area), factor("A"), "", area.withSymbol(cracked.Area)});
  addRightAlignedRow(
      table, {"CG to Bottom", length.withSymbol(gross.CG2bottom), "", "Ixx:", inertia.withSymbol(gross.Ixx),
              factor("Ix"), "", inertia.withSymbol(cracked.Ixx)});
  addRightAlignedRow(
      table, {"CG to Left", length.withSymbol(gross.CG2left), "", "Iyy:", inertia.withSymbol(gross.Iyy),
              factor("Iy"), "", inertia.withSymbol(cracked.Iyy)});
  addRightAlignedRow(table, {"CG to Right", length.withSymbol(gross.CG2right), "",
                             "Torsion:", inertia.withSymbol(gross.Torsion), factor("T"), "",
                             inertia.withSymbol(cracked.Torsion)});
  table.setColumnAlignment(1, ReportText::left);
  table.setColumnAlignment(4, ReportText::left);
  // Column 7 is the empty gap between factor and cracked value, so it is kept narrow.
  table.setColumnWidth(7, 5.0);
  chapter_->add(table);
}
