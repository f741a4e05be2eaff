/*
 * Checks the shape section of the generated chapter: the dimension and property tables of the
 * solid, girder and arbitrary shapes, how names are cut and what happens when a shape is not
 * computed. Most tests insert shapes into an SI document, compute them and read the tables back
 * from the chapter the fixture keeps. Two tests call the generator's writing methods directly on a
 * finished chapter, in order to see what is written before it raises. Where a shape has both
 * tables, the dimension table comes first and the property table next, and the indexes used here
 * rest on that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "core/TextUtils.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "sections/ArbitraryShape.h"
#include "sections/BoxGSolidShape.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"
#include "support/ReportDump.h"
#include "units/UnitCatalogue.h"
#include "units/UnitsCfg.h"

namespace rgen_input_summary_shape_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

constexpr double kPi = 3.14159265358979323846;
// The girder tables have five columns and separate their groups of rows with an empty one.
const Row kBlank(5, "");

// SI document: dimensions in mm without decimals.
class RGenInputSummaryShapeTest : public InputSummaryTest {
 protected:
  // The shape is inserted before its dimensions are set, and the returned reference is used for
  // that. The caller has to end with compute(), as the property table raises without it.
  template <class Shape>
  Shape& addShape(const std::string& name) {
    auto shape = std::make_unique<Shape>();
    shape->setName(name);
    Shape& added = *shape;
    input().insertSectionShape(std::move(shape), -1);
    return added;
  }

  // The elements of the shape section, from its title on.
  std::vector<const ReportElement*> shapeSection() {
    // The elements returned belong to this chapter, so they live only until the next call of
    // shapeSection() or shapeTables().
    chapter_ = generate();
    std::vector<const ReportElement*> section;
    // Once the title is seen the flag stays set, so the result runs on to the end of the chapter,
    // later sections included. Without a title the result is empty.
    bool inside = false;
    for (const ReportElement* element : chapter_->getChildren()) {
      const auto* text = dynamic_cast<const ReportText*>(element);
      if (text != nullptr && text->getText() == "Cross Section Shape Information") inside = true;
      if (inside) section.push_back(element);
    }
    return section;
  }
  // Dimension and property tables of the shape section, in order.
  std::vector<const ReportTable*> shapeTables() {
    std::vector<const ReportTable*> tables;
    for (const ReportElement* element : shapeSection())
      if (const auto* table = dynamic_cast<const ReportTable*>(element)) {
        // The section ends where the next section's tables start: they have other headers.
        const std::string first = table->getCell(1, 1).text;
        // A shape table has one header row, five or eight columns and a first cell such as Pier
        // data or Pier properties. The leading space in the endings means a name has to stand
        // before the word.
        const bool shapeTable = table->getHeaderRows() == 1 &&
                                (table->getColumns() == 5 || table->getColumns() == 8) &&
                                (first.ends_with(" data") || first.ends_with(" properties"));
        if (shapeTable) tables.push_back(table);
      }
    return tables;
  }
  static Rows bodyRows(const ReportTable& table) {
    Rows rows;
    // Shape tables have a single header row, so the body starts at row 2.
    for (int row = 2; row <= table.getRows(); ++row) rows.push_back(test_support::rowTexts(table, row));
    return rows;
  }

  std::unique_ptr<ReportChapter> chapter_;
};

TEST_F(RGenInputSummaryShapeTest, NoShapesNoSection) {
  EXPECT_TRUE(shapeSection().empty());
}

TEST_F(RGenInputSummaryShapeTest, LongNamesAreCutInBothHeaders) {
  // 30 characters are the most that print in full. With 31 the name is cut to 27 and three dots,
  // which makes 30 again.
  const std::string name30 = "Abutment diaphragm at Bent 2 x";
  const std::string name31 = name30 + "y";
  ASSERT_EQ(name30.size(), 30u);
  addShape<RectangleShape>(name30).compute();
  addShape<RectangleShape>(name31).compute();
  const std::vector<const ReportTable*> tables = shapeTables();
  // Two shapes with two tables each, the dimension table first.
  ASSERT_EQ(tables.size(), 4u);
  EXPECT_EQ(tables[0]->getCell(1, 1).text, name30 + " data");
  EXPECT_EQ(tables[1]->getCell(1, 1).text, name30 + " properties");
  EXPECT_EQ(tables[2]->getCell(1, 1).text, "Abutment diaphragm at Bent ... data");
  EXPECT_EQ(tables[3]->getCell(1, 1).text, "Abutment diaphragm at Bent ... properties");
}

TEST_F(RGenInputSummaryShapeTest, BoxGirderWebRowsByWebSpacingType) {
  // The equal and symmetrical types print a row with the common thickness and distance, the
  // individual type does not. A row per web follows in the equal and individual cases, as many as
  // the number of webs.
  const struct {
    int type;
    int webs;
    Rows webRows;
  } cases[] = {
      {GirderShape::INDIVIDUAL,
       2,
       {{"Web Spacing Type:", "Individual", "", "Number of Interior Webs:", "2"},
        {"Interior Web 1 Thickness:", "250 mm", "", "Interior Web 1 Distance:", "4000 mm"},
        {"Interior Web 2 Thickness:", "260 mm", "", "Interior Web 2 Distance:", "4100 mm"}}},
      {GirderShape::EQUAL,
       2,
       {{"Web Spacing Type:", "Equal", "", "Number of Interior Webs:", "2"},
        {"Interior Web Thickness:", "300 mm", "", "Interior Web Distance:", "3500 mm"},
        {"Interior Web 1 Thickness:", "250 mm", "", "Interior Web 1 Distance:", "4000 mm"},
        {"Interior Web 2 Thickness:", "260 mm", "", "Interior Web 2 Distance:", "4100 mm"}}},
      {GirderShape::SYMMETRICAL,
       0,
       {{"Web Spacing Type:", "Symmetrical", "", "Number of Interior Webs:", "0"},
        {"Interior Web Thickness:", "300 mm", "", "Interior Web Distance:", "3500 mm"}}},
      {GirderShape::INDIVIDUAL,
       0,
       {{"Web Spacing Type:", "Individual", "", "Number of Interior Webs:", "0"}}},
      // The individual lists hold fewer entries than webs: the missing cells stay empty.
      {GirderShape::INDIVIDUAL,
       3,
       {{"Web Spacing Type:", "Individual", "", "Number of Interior Webs:", "3"},
        {"Interior Web 1 Thickness:", "250 mm", "", "Interior Web 1 Distance:", "4000 mm"},
        {"Interior Web 2 Thickness:", "260 mm", "", "Interior Web 2 Distance:", "4100 mm"},
        {"Interior Web 3 Thickness:", "", "", "Interior Web 3 Distance:", ""}}},
  };
  // Outside the model, so that the chapter before it runs without it.
  BoxGirderShape box;
  box.setName("Box");
  // These rows are the same in all cases. The test sets the right-hand values and the fillets,
  // while the overall sizes, the slabs and the left-hand values are the ones a new box girder has.
  const Rows fixedRows{
      {"Overall Width:", "12000 mm", "", "Top Slab Thickness:", "205 mm"},
      {"Overall Depth:", "1500 mm", "", "Bottom Slab Thickness:", "150 mm"},
      kBlank,
      {"Left Overhang Width:", "900 mm", "", "Right Overhang Width:", "950 mm"},
      {"Left Overhang Inside Thickness:", "305 mm", "", "Right Overhang Inside Thickness:", "310 mm"},
      {"Left Overhang Outside Thickness:", "180 mm", "", "Right Overhang Outside Thickness:", "185 mm"},
      {"Left Exterior Web Offset:", "600 mm", "", "Right Exterior Web Offset:", "620 mm"},
      {"Left Exterior Web Thickness:", "300 mm", "", "Right Exterior Web Thickness:", "320 mm"},
      kBlank,
      {"Top Fillet Width:", "100 mm", "", "Top Fillet Depth:", "110 mm"},
      {"Bottom Fillet Width:", "50 mm", "", "Bottom Fillet Depth:", "60 mm"},
      kBlank,
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type << " with " << c.webs << " webs");
    // Index 1 is the right side: 950, 310 and 185 mm appear in the right overhang cells. For the
    // fillets below, 0 is the top and 1 the bottom.
    box.setOverhang(1, internal(950.0, "mm"), internal(310.0, "mm"), internal(185.0, "mm"));
    box.setSlantDimension(1, internal(620.0, "mm"));
    box.setExteriorWebThick(1, internal(320.0, "mm"));
    box.setFillet(0, internal(100.0, "mm"), internal(110.0, "mm"));
    box.setFillet(1, internal(50.0, "mm"), internal(60.0, "mm"));
    box.setInteriorWebType(c.type);
    box.setNumberOfInteriorWebs(c.webs);
    box.setInteriorWebThickEqual(internal(300.0, "mm"));
    box.setInteriorWebDistEqual(internal(3500.0, "mm"));
    // The lists hold two entries whatever the number of webs, which is what leaves the third web's
    // cells blank in the last case.
    box.setInteriorWebThicks({internal(250.0, "mm"), internal(260.0, "mm")});
    box.setInteriorWebDists({internal(4000.0, "mm"), internal(4100.0, "mm")});
    // The shape stays uncomputed (computing would lay the webs out anew): the dimension table is
    // written before the properties are read, and the property table then raises.
    RecordingPump pump;
    RGenInputSummary generator(item());
    // A full run comes first because it gives the generator a chapter to write into. The direct
    // call below then appends to it.
    const std::unique_ptr<ReportChapter> chapter = generator.generate();
    const std::size_t before = chapter->getChildCount();
    EXPECT_THROW(generator.writeBoxGirderShape(box), MsgErrException);
    // At least two new elements are needed before reading the second one. The first new one is
    // passed over, and the dimension table comes right after it.
    ASSERT_GE(chapter->getChildCount(), before + 2);
    const auto* table = dynamic_cast<const ReportTable*>(chapter->getChildren()[before + 1]);
    ASSERT_NE(table, nullptr);
    const std::vector<const ReportTable*> tables{table};
    EXPECT_EQ(test_support::rowTexts(*tables[0], 1), (Row{"Box data", "", "", "Shape:", "Box Girder"}));
    // The fixed rows are copied, so the web rows of one case do not leak into the next.
    Rows expected = fixedRows;
    expected.insert(expected.end(), c.webRows.begin(), c.webRows.end());
    EXPECT_EQ(bodyRows(*tables[0]), expected);
  }
}

TEST_F(RGenInputSummaryShapeTest, DimensionTablesOfTheOtherShapes) {
  TGirderShape& tee = addShape<TGirderShape>("Tee");
  tee.setInteriorWebType(GirderShape::INDIVIDUAL);
  tee.setNumberOfInteriorWebs(1);
  tee.setInteriorWebThicks({internal(280.0, "mm")});
  tee.setInteriorWebDists({internal(6000.0, "mm")});
  tee.compute();
  CircleShape& circle = addShape<CircleShape>("Pier");
  circle.setDiameter(internal(1200.0, "mm"));
  circle.compute();
  HexagonShape& hexagon = addShape<HexagonShape>("Hex");
  hexagon.setWidth(internal(1500.0, "mm"));
  hexagon.setDepth(internal(1000.0, "mm"));
  hexagon.setProjection(internal(250.0, "mm"));
  hexagon.compute();
  OctagonShape& octagon = addShape<OctagonShape>("Oct");
  octagon.setWidth(internal(1400.0, "mm"));
  octagon.setDepth(internal(900.0, "mm"));
  octagon.setFilletWidth(internal(200.0, "mm"));
  octagon.setFilletDepth(internal(150.0, "mm"));
  octagon.compute();
  OblongShape& oblong = addShape<OblongShape>("Obl");
  oblong.setWidth(internal(2000.0, "mm"));
  oblong.setDepth(internal(800.0, "mm"));
  oblong.compute();
  BoxGSolidShape& solid = addShape<BoxGSolidShape>("Solid");
  solid.compute();

  const std::vector<const ReportTable*> tables = shapeTables();
  // Six shapes with two tables each. The dimension tables have the even indexes, in the order of
  // insertion: 0 for the tee, 2 for the circle, 10 for the solid box.
  ASSERT_EQ(tables.size(), 12u);
  const Rows teeRows = bodyRows(*tables[0]);
  EXPECT_EQ(test_support::rowTexts(*tables[0], 1), (Row{"Tee data", "", "", "Shape:", "T Girder"}));
  // Ten fixed rows and two web rows. A tee has no bottom slab, so the right half of its depth row
  // is blank, and its labels say Girder where the box girder's say Web.
  ASSERT_EQ(teeRows.size(), 12u);
  EXPECT_EQ(teeRows[1], (Row{"Overall Depth:", "1500 mm", "", "", ""}));
  EXPECT_EQ(teeRows[6][0], "Left Exterior Girder Thickness:");
  EXPECT_EQ(teeRows[8][0], "Top Fillet Width:");
  EXPECT_EQ(teeRows[10], (Row{"Web Spacing Type:", "Individual", "", "Number of Interior Girders:", "1"}));
  EXPECT_EQ(teeRows[11],
            (Row{"Interior Girder 1 Thickness:", "280 mm", "", "Interior Girder 1 Distance:", "6000 mm"}));

  EXPECT_EQ(test_support::rowTexts(*tables[2], 1), (Row{"Pier data", "", "", "Shape:", "Circle"}));
  EXPECT_EQ(bodyRows(*tables[2]), (Rows{{"", "", "", "Diameter:", "1200 mm"}}));
  EXPECT_EQ(test_support::rowTexts(*tables[4], 1),
            (Row{"Hex data", "", "", "Shape:", "Hexagon", "", "", ""}));
  // The hexagon puts its three dimensions in one row, so its table has eight columns where the
  // others have five.
  EXPECT_EQ(bodyRows(*tables[4]),
            (Rows{{"Width:", "1500 mm", "", "Depth:", "1000 mm", "", "Projection:", "250 mm"}}));
  EXPECT_EQ(bodyRows(*tables[6]), (Rows{{"Width:", "1400 mm", "", "Fillet Width:", "200 mm"},
                                        {"Depth:", "900 mm", "", "Fillet Depth:", "150 mm"}}));
  EXPECT_EQ(bodyRows(*tables[8]), (Rows{{"Width:", "2000 mm", "", "Depth:", "800 mm"}}));
  const Rows solidRows = bodyRows(*tables[10]);
  // The solid box has no interior webs and no web rows, and its table ends with a blank row.
  ASSERT_EQ(solidRows.size(), 8u);
  EXPECT_EQ(test_support::rowTexts(*tables[10], 1)[4], "Solid Box Girder");
  EXPECT_EQ(solidRows[0][3], "");
  EXPECT_EQ(solidRows[6][0], "Left Exterior Web Offset:");
  EXPECT_EQ(solidRows[7], kBlank);

  // Girder tables widen their label columns; the others keep the default width.
  const auto widths = [](const ReportTable& table) {
    // The first entry is dropped because columns count from 1 and entry 0 belongs to none of them.
    const std::vector<double> all = table.getColumnWidths();
    return std::vector<double>(all.begin() + 1, all.end());
  };
  EXPECT_EQ(widths(*tables[0]), (std::vector<double>{27.0, 11.0, 6.0, 27.0, 11.0}));
  EXPECT_EQ(widths(*tables[2]), (std::vector<double>{11.0, 11.0, 11.0, 11.0, 11.0}));
  // The label columns carry alignment 0. The values and the gaps between them carry 2.
  for (const int column : {1, 4, 7}) EXPECT_EQ(tables[4]->getCell(2, column).format->horizontalAlignment, 0);
  for (const int column : {2, 3, 5, 6, 8})
    EXPECT_EQ(tables[4]->getCell(2, column).format->horizontalAlignment, 2);
}

TEST_F(RGenInputSummaryShapeTest, AnArbitraryShapeGivesTwoBlankLinesAndItsProperties) {
  // Only the area is given and the other properties stay as constructed, so the area is the one
  // value checked.
  ArbitraryShape& shape = addShape<ArbitraryShape>("Given");
  SectionProperties properties;
  properties.Area = internal(1.5, "m²");
  shape.setSectionProperties(properties);
  shape.compute();
  const std::vector<const ReportElement*> section = shapeSection();
  ASSERT_GE(section.size(), 3u);
  // Element 0 is the title. Two blank lines stand where another shape would have its dimension
  // table, and the property table follows at once.
  EXPECT_EQ(test_support::reportDump(*section[1]), "feed 2 [4 9pt w0]\n");
  const auto* table = dynamic_cast<const ReportTable*>(section[2]);
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->getCell(1, 1).text, "Given properties");
  // Row 2, column 5 is the gross area, printed with two decimals.
  EXPECT_EQ(table->getCell(2, 5).text, "1.50 m²");
}

// Closed-form properties in the user's units, with the decimals raised so that a wrong value
// cannot round to the right text.
TEST_F(RGenInputSummaryShapeTest, PropertiesOfARectangleAndACircle) {
  const UnitCatalogue& units = unitCatalogue();
  // The precision has to be raised before the chapter is generated, since the numbers become text
  // then. With two decimals 0.66667 would print as 0.67 and hide an error in the third.
  setUnitPrecision(&units.squareMeter, 4);
  setUnitPrecision(&units.meter4, 5);
  RectangleShape& rectangle = addShape<RectangleShape>("Wall");
  rectangle.setWidth(internal(1.0, "m"));
  rectangle.setDepth(internal(2.0, "m"));
  rectangle.compute();
  CircleShape& circle = addShape<CircleShape>("Pier");
  circle.setDiameter(internal(1.2, "m"));
  circle.setFactor("Ix", 0.5);
  circle.compute();

  const std::string area = " " + units.squareMeter.getSymbol();
  // A fourth power prints raised, as the area's second power does.
  const std::string inertia = " m⁴";
  // The unit's own symbol is the plain m4 while the report raises the power, so the expected text
  // can't be built from getSymbol() as it is for the area.
  ASSERT_EQ(units.meter4.getSymbol(), "m4");
  // The same sizes in metres as set on the shapes above. They give an area of 2.0000, an Ixx of 1
  // x 8 / 12 = 0.66667 and an Iyy of 2 x 1 / 12 = 0.16667.
  const double b = 1.0, h = 2.0, d = 1.2;
  const std::string rectangleA = formatReal(b * h, 4) + area;
  const std::string rectangleIxx = formatReal(b * h * h * h / 12.0, 5) + inertia;
  const std::string rectangleIyy = formatReal(h * b * b * b / 12.0, 5) + inertia;
  const std::string circleA = formatReal(kPi * d * d / 4.0, 4) + area;
  const std::string circleI = formatReal(kPi * std::pow(d, 4) / 64.0, 5) + inertia;
  // Dividing by 128 instead of 64 is the factor of 0.5 set on the circle: 0.10179 becomes 0.05089.
  const std::string circleHalfI = formatReal(kPi * std::pow(d, 4) / 128.0, 5) + inertia;
  // Two of the texts are pinned to written-out numbers, so a wrong formula or rounding in the
  // expected values is noticed before the tables are compared.
  ASSERT_EQ(rectangleIxx, "0.66667" + inertia);
  ASSERT_EQ(circleA, "1.1310" + area);

  const std::vector<const ReportTable*> tables = shapeTables();
  ASSERT_EQ(tables.size(), 4u);
  const ReportTable& wall = *tables[1];
  EXPECT_EQ(test_support::rowTexts(wall, 1),
            (Row{"Wall properties", "", "", "", "Gross", "Factor", "", "Cracked"}));
  const Rows wallRows = bodyRows(wall);
  ASSERT_EQ(wallRows.size(), 4u);
  EXPECT_EQ(wallRows[0], (Row{"CG to Top", "1000 mm", "", "Area:", rectangleA, "X 1.000", "", rectangleA}));
  EXPECT_EQ(wallRows[1],
            (Row{"CG to Bottom", "1000 mm", "", "Ixx:", rectangleIxx, "X 1.000", "", rectangleIxx}));
  EXPECT_EQ(wallRows[2],
            (Row{"CG to Left", "500 mm", "", "Iyy:", rectangleIyy, "X 1.000", "", rectangleIyy}));
  // Torsion is not compared with a formula. With its factor left at 1, the gross and the cracked
  // cell have to be the same.
  EXPECT_EQ(wallRows[3][0], "CG to Right");
  EXPECT_EQ(wallRows[3][3], "Torsion:");
  EXPECT_EQ(wallRows[3][4], wallRows[3][7]);

  // A factor on Ixx changes the cracked Ixx only.
  const Rows pierRows = bodyRows(*tables[3]);
  EXPECT_EQ(pierRows[0], (Row{"CG to Top", "600 mm", "", "Area:", circleA, "X 1.000", "", circleA}));
  EXPECT_EQ(pierRows[1], (Row{"CG to Bottom", "600 mm", "", "Ixx:", circleI, "X 0.500", "", circleHalfI}));
  EXPECT_EQ(pierRows[2], (Row{"CG to Left", "600 mm", "", "Iyy:", circleI, "X 1.000", "", circleI}));

  // Column 7 is the narrow gap between the factor and the cracked value. The width index equals
  // the column number because entry 0 is unused.
  EXPECT_EQ(wall.getColumnWidths()[7], 5.0);
  EXPECT_EQ(wall.getCell(2, 1).format->horizontalAlignment, 0);
  EXPECT_EQ(wall.getCell(2, 4).format->horizontalAlignment, 0);
  EXPECT_EQ(wall.getCell(2, 5).format->horizontalAlignment, 2);
}

TEST_F(RGenInputSummaryShapeTest, AShapeNotComputedRaisesAfterItsDimensionTable) {
  RectangleShape& rectangle = addShape<RectangleShape>("Wall");
  // The shape is computed at first so that the full run succeeds and leaves a chapter to append
  // to.
  rectangle.compute();
  RGenInputSummary generator(item());
  const std::unique_ptr<ReportChapter> chapter = generator.generate();
  const std::size_t before = chapter->getChildCount();
  // Changing a dimension after compute() puts the shape back to not computed, and this is the
  // state the test needs for the direct call.
  rectangle.setWidth(internal(3.0, "m"));
  ASSERT_FALSE(rectangle.isComputed());
  RecordingPump pump;
  EXPECT_THROW(generator.writeShapes(), MsgErrException);
  // Title, line feeds and the dimension table, but no property table.
  ASSERT_EQ(chapter->getChildCount(), before + 4);
  const auto* dimensions = dynamic_cast<const ReportTable*>(chapter->getChildren().back());
  ASSERT_NE(dimensions, nullptr);
  // The dimension table reads the sizes directly from the shape, so it shows the new width of 3 m
  // although nothing has been computed for it.
  EXPECT_EQ(dimensions->getCell(2, 2).text, "3000 mm");
  ASSERT_FALSE(pump.all.empty());
  // The reason for the exception is looked up in the last recorded message.
  EXPECT_NE(pump.all.back().find("Base shape data is not computed"), std::string::npos);
}

}  // namespace rgen_input_summary_shape_test
