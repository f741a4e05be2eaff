/*
 * Checks the material and stiffness tables that the input summary writes into a report chapter:
 * labels, values with units, user marks, alignment and column widths. A test puts materials or
 * stiffnesses into the fixture's model input, computes the materials it has changed, generates a
 * chapter and compares the cells found under a section title. Cell texts depend on the active unit
 * system and on the decimals set for a unit, so some tests change these before they generate. The
 * tables belong to the chapter last generated, which ties their lifetime to the next generation.
 */
#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "model/Stiffness.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "reportgen/TableRowsOnLines.h"
#include "sections/BaseMaterial.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"
#include "support/GoldenFile.h"
#include "support/ReportDump.h"
#include "units/UnitCatalogue.h"
#include "units/UnitKeys.h"
#include "units/UnitsCfg.h"

namespace rgen_input_summary_material_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;

// Stiffness terms are set through their quantity keys: a symbol such as "kN/m" would name the
// linear force unit first. Values are SI user units.

// A material class the input summary does not know.
class TimberMaterial : public BaseMaterial {
 public:
  // The name does not reach the report: FiveColumnKindsAndTheirShearModulusMark expects
  // "Arbitrary" as the material kind, the same as for a plain BaseMaterial.
  std::string getClassName() const override { return "Timber"; }
  // Returns a raw pointer to a new copy, which the caller has to own and delete.
  TimberMaterial* clone() const override { return new TimberMaterial(*this); }
};

// Builds the input through its add helpers and reads the result back as plain strings, so a test
// can compare whole rows and columns at once. Table rows and columns count from 1, while the Row
// and Rows vectors count from 0.
class RGenInputSummaryMaterialTest : public InputSummaryTest {
 protected:
  // Hands the new material over to the input and returns a reference to it, so a test can go on
  // changing the object the report is made from. The tests pick tables by index in the order of
  // these calls.
  template <class Material>
  Material& addMaterial(const std::string& name) {
    auto material = std::make_unique<Material>();
    material->setName(name);
    // Taken before the move, because the unique_ptr is null afterwards.
    Material& added = *material;
    input().insertMaterial(std::move(material), -1);
    return added;
  }
  // The type is a plain int, not limited to the named constants, which lets StiffnessTablesByType
  // pass 5 and check how an unknown type is written.
  Stiffness& addStiffness(const std::string& name, int type) {
    auto stiffness = std::make_unique<Stiffness>();
    stiffness->setName(name);
    stiffness->setStiffnessType(type);
    Stiffness& added = *stiffness;
    input().insertStiffness(std::move(stiffness), -1);
    return added;
  }

  // The tables that follow the section title, up to the next section title.
  std::vector<const ReportTable*> sectionTables(const std::string& title) {
    // Replaces the previous chapter and destroys its tables, so pointers from an earlier call must
    // not be used after a new one. The member keeps the new chapter alive for the pointers
    // returned here.
    chapter_ = generateModelInput();
    std::vector<const ReportTable*> tables;
    bool inside = false;
    for (const ReportElement* element : chapter_->getChildren()) {
      // Each text element decides anew: the wanted title opens the section and a text that differs
      // from it closes the section. A title that is missing gives an empty vector.
      if (const auto* text = dynamic_cast<const ReportText*>(element)) inside = text->getText() == title;
      if (const auto* table = dynamic_cast<const ReportTable*>(element); table != nullptr && inside)
        tables.push_back(table);
    }
    return tables;
  }
  // Searches a freshly generated report, not chapter_, so table pointers held by a test stay
  // valid. The quotes around the title make it match a whole quoted text, not a part of a longer
  // one.
  bool hasTitle(const std::string& title) {
    return test_support::reportDump(*generate()).find("\"" + title + "\"") != std::string::npos;
  }
  // Table row 1 becomes element 0, so rows(table)[1] is table row 2.
  static Rows rows(const ReportTable& table) {
    Rows all;
    for (int row = 1; row <= table.getRows(); ++row) all.push_back(test_support::rowTexts(table, row));
    return all;
  }
  static Row column(const ReportTable& table, int column) {
    Row cells;
    for (int row = 1; row <= table.getRows(); ++row) cells.push_back(table.getCell(row, column).text);
    return cells;
  }
  // The tests read 0 as left and 2 as right. The cell must have a format, as the pointer is
  // followed without a check.
  static int alignment(const ReportTable& table, int row, int column) {
    return table.getCell(row, column).format->horizontalAlignment;
  }

  // Owns the tables that sectionTables() returns.
  std::unique_ptr<ReportChapter> chapter_;
};

TEST_F(RGenInputSummaryMaterialTest, NoMaterialsAndNoStiffnessesWriteNothing) {
  // Dumped while the input is still empty; hasTitle() below generates again and so sees the steel.
  const std::string before = test_support::reportDump(*generate());
  EXPECT_EQ(before.find("Material Information"), std::string::npos);
  EXPECT_EQ(before.find("Stiffness Information"), std::string::npos);
  addMaterial<SteelMaterial>("Grade 60");
  EXPECT_TRUE(hasTitle("Material Information"));
  EXPECT_FALSE(hasTitle("Stiffness Information"));
}

TEST_F(RGenInputSummaryMaterialTest, ConcreteRowsMarksAndLayout) {
  ConcreteMaterial& concrete = addMaterial<ConcreteMaterial>("C28");
  concrete.compute();
  {
    // The block ends the life of these pointers before the second sectionTables() call below
    // destroys the tables they refer to.
    const std::vector<const ReportTable*> tables = sectionTables("Material Information");
    ASSERT_EQ(tables.size(), 1u);
    const ReportTable& table = *tables[0];
    ASSERT_EQ(table.getRows(), 6);
    EXPECT_EQ(table.getHeaderRows(), 1);
    EXPECT_EQ(rows(table)[0], (Row{"C28 data", "", "", "Material:", "Concrete", ""}));
    EXPECT_EQ(column(table, 1), (Row{"C28 data", "Density:", "Density (Ec):", "Concrete Strength (f'c):",
                                     "Initial Strength (fci):", "Temperature Coefficient :"}));
    EXPECT_EQ(column(table, 4), (Row{"Material:", "Poisson's Ratio:", "Elastic Modulus (Ec):",
                                     "Shear Modulus:", "Initial Modulus (Eci):", ""}));
    // No value has been flagged as given by the user yet, so both mark columns are blank in the
    // six rows.
    EXPECT_EQ(column(table, 3), Row(6, ""));
    EXPECT_EQ(column(table, 6), Row(6, ""));
    EXPECT_EQ(table.getCell(2, 5).text, "0.200");
    EXPECT_EQ(table.getCell(4, 2).text, "28.00 MPa");
    EXPECT_EQ(table.getCell(5, 2).text, "24.50 MPa");
    // 6.0e-6 per degree Fahrenheit is 1.08e-5 per degree Celsius.
    EXPECT_EQ(table.getCell(6, 2).text, "0.00001080 /°C");
    // Starts at row 2: the alignment of the title row is not checked here.
    for (int row = 2; row <= 6; ++row) {
      SCOPED_TRACE(row);
      for (const int left : {1, 3, 4, 6}) EXPECT_EQ(alignment(table, row, left), 0) << left;
      for (const int right : {2, 5}) EXPECT_EQ(alignment(table, row, right), 2) << right;
    }
    // Element 0 is skipped because columns count from 1. The six widths add up to 5 x 18 + 5 = 95.
    const std::vector<double> widths = table.getColumnWidths();
    EXPECT_EQ(std::vector<double>(widths.begin() + 1, widths.end()),
              (std::vector<double>{18.0, 18.0, 18.0, 18.0, 18.0, 5.0}));
  }

  // Every value the engineer gave is marked right of it; a given modulus of rupture adds a row.
  concrete.setWcByUser(true);
  concrete.setEcfByUser(true);
  concrete.setEciByUser(true);
  concrete.setShearModulusByUser(true);
  concrete.setShearModulus(internal(11000.0, "MPa"));
  concrete.setFrByUser(true);
  concrete.setFr(internal(3.5, "MPa"));
  // A material changed after its last compute() can count as not computed, and writing it then
  // throws, as AMaterialNotComputedAddsNothing shows for steel.
  concrete.compute();
  // The vector is a temporary, but the table belongs to chapter_, so the reference outlives this
  // statement. With no table, at() throws instead of reading past the end.
  const ReportTable& table = *sectionTables("Material Information").at(0);
  ASSERT_EQ(table.getRows(), 7);
  // Column 3 marks the value in column 2 and column 6 the one in column 5. The two leading spaces
  // keep a left-aligned mark apart from the right-aligned value before it.
  EXPECT_EQ(column(table, 3), (Row{"", "", "  (user)", "", "", "", ""}));
  EXPECT_EQ(column(table, 6), (Row{"", "", "  (user)", "  (user)", "  (user)", "", "  (user)"}));
  // The added row uses only the right half, so its first three cells stay empty.
  EXPECT_EQ(rows(table)[6], (Row{"", "", "", "Modulus of Rupture (Fr):", "3.50 MPa", "  (user)"}));
  EXPECT_EQ(table.getCell(4, 5).text, "11000.00 MPa");
}

TEST_F(RGenInputSummaryMaterialTest, FiveColumnKindsAndTheirShearModulusMark) {
  PrestressMaterial& strand = addMaterial<PrestressMaterial>("Strand");
  SteelMaterial& steel = addMaterial<SteelMaterial>("Bars");
  BaseMaterial& plain = addMaterial<BaseMaterial>("Plain");
  TimberMaterial& timber = addMaterial<TimberMaterial>("Glulam");
  // A braced list in a range-for needs one element type, hence the casts of the derived pointers
  // to BaseMaterial*.
  for (BaseMaterial* material : {static_cast<BaseMaterial*>(&strand), static_cast<BaseMaterial*>(&steel),
                                 &plain, static_cast<BaseMaterial*>(&timber)}) {
    material->setShearModulusByUser(true);
    material->setShearModulus(internal(80000.0, "MPa"));
    material->compute();
  }
  // Steel loses the flag again, so its expected row has the same layout as the strand's but no
  // mark.
  steel.setShearModulusByUser(false);
  steel.compute();

  const std::vector<const ReportTable*> tables = sectionTables("Material Information");
  ASSERT_EQ(tables.size(), 4u);
  // The density is compared with its own cell, which leaves its value unchecked and pins only its
  // place. With five columns the one mark column is the third, so the mark for the shear modulus
  // in column 5 stands to the left of its label, with the spaces after it.
  EXPECT_EQ(rows(*tables[0]),
            (Rows{{"Strand data", "", "", "Material:", "Prestress Steel"},
                  {"Density:", tables[0]->getCell(2, 2).text, "", "Poisson's Ratio:", "0.300"},
                  {"Ultimate Strength (fpu):", "1860.00 MPa", "", "Elastic Modulus (Ep):", "197000.00 MPa"},
                  {"Yield Strength (fpy):", "1674.00 MPa", "(user)  ", "Shear Modulus:", "80000.00 MPa"}}));
  // Row 3 has no left label or value for steel, which keeps the yield strength on row 4, as in the
  // strand's table.
  EXPECT_EQ(
      rows(*tables[1]),
      (Rows{{"Bars data", "", "", "Material:", "Steel"},
            {"Density:", tables[1]->getCell(2, 2).text, "", "Poisson's Ratio:", "0.300"},
            {"", "", "", "Elastic Modulus (Es):", "200000.00 MPa"},
            {"Yield Strength (fy):", "420.00 MPa", "", "Shear Modulus:", tables[1]->getCell(4, 5).text}}));
  // Without strengths to show, these tables need three rows: Poisson's ratio moves to the left
  // half under the density, and the shear modulus mark lands in that same row.
  for (const ReportTable* table : {tables[2], tables[3]}) {
    ASSERT_EQ(table->getRows(), 3);
    EXPECT_EQ(table->getCell(1, 5).text, "Arbitrary");
    EXPECT_EQ(column(*table, 1)[1], "Density:");
    EXPECT_EQ(column(*table, 4), (Row{"Material:", "Elastic Modulus:", "Shear Modulus:"}));
    EXPECT_EQ(rows(*table)[2][0], "Poisson's Ratio:");
    EXPECT_EQ(rows(*table)[2][2], "(user)  ");
  }
  // Only the label columns turn left; the mark column stays right-aligned.
  for (const int left : {1, 4}) EXPECT_EQ(alignment(*tables[0], 4, left), 0);
  for (const int right : {2, 3, 5}) EXPECT_EQ(alignment(*tables[0], 4, right), 2);
}

TEST_F(RGenInputSummaryMaterialTest, NamesOfThirtyAndThirtyOneCharacters) {
  const std::string name30 = "Concrete of the west abutments";
  // Guards the boundary: the next name must be exactly one character over the longest that is kept
  // whole.
  ASSERT_EQ(name30.size(), 30u);
  addMaterial<SteelMaterial>(name30);
  addMaterial<SteelMaterial>(name30 + "!");
  const std::vector<const ReportTable*> tables = sectionTables("Material Information");
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0]->getCell(1, 1).text, name30 + " data");
  // The 31 characters are cut to the first 27 plus "...", which makes 30 again before " data" is
  // added.
  EXPECT_EQ(tables[1]->getCell(1, 1).text, "Concrete of the west abutme... data");
}

TEST_F(RGenInputSummaryMaterialTest, WeightsAndCoefficientsInUsUnits) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  // A unit weight shown with 2 decimals: concrete raises them to 3, steel keeps 2.
  setUnitPrecision(&unitCatalogue().kipPerCubicFoot, 2);
  ConcreteMaterial& concrete = addMaterial<ConcreteMaterial>("C4");
  concrete.setUnitWeight(internal(0.15, "kip/ft3"));
  concrete.setWcByUser(true);
  // Needs the third decimal: with two, 0.145 could not be shown exactly. The steel below has 0.49,
  // which two decimals hold.
  concrete.setUnitWeightEc(internal(0.145, "kip/ft3"));
  concrete.compute();
  SteelMaterial& steel = addMaterial<SteelMaterial>("Bars");
  steel.setUnitWeight(internal(0.49, "kip/ft3"));
  steel.compute();

  const std::vector<const ReportTable*> tables = sectionTables("Material Information");
  ASSERT_EQ(tables.size(), 2u);
  const std::string kcf = " " + unitCatalogue().kipPerCubicFoot.getSymbol();
  EXPECT_EQ(rows(*tables[0])[1][0], "Unit Weight:");
  EXPECT_EQ(rows(*tables[0])[1][1], "0.150" + kcf);
  EXPECT_EQ(rows(*tables[0])[2][0], "Unit Weight (Ec):");
  EXPECT_EQ(rows(*tables[0])[2][1], "0.145" + kcf);
  EXPECT_EQ(rows(*tables[0])[5][1], "0.00000600 /°F");
  EXPECT_EQ(rows(*tables[1])[1], (Row{"Unit Weight:", "0.49" + kcf, "", "Poisson's Ratio:", "0.300"}));

  // The same concrete in SI: densities, and the coefficient per degree Celsius 1.8 times larger.
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  // Generates again from the same materials without computing them anew. The US tables are gone
  // from here on, so only si may be read.
  const ReportTable& si = *sectionTables("Material Information").at(0);
  EXPECT_EQ(si.getCell(2, 1).text, "Density:");
  EXPECT_EQ(si.getCell(3, 1).text, "Density (Ec):");
  EXPECT_EQ(si.getCell(6, 2).text, "0.00001080 /°C");
}

// The report file as an engineer reads it: each label on the line of its own value, the material
// tables being wider than the page.
TEST_F(RGenInputSummaryMaterialTest, TheReportFileShowsEachLabelBesideItsOwnValue) {
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  ConcreteMaterial& concrete = addMaterial<ConcreteMaterial>("Deck");
  concrete.setFprimeC(internal(5.0, "ksi"));
  concrete.setFci(internal(4.0, "ksi"));
  concrete.setUnitWeight(internal(0.15, "kip/ft3"));
  concrete.setPoissonsRatio(0.2);
  concrete.setShearModulusByUser(true);
  concrete.setShearModulus(internal(1500.0, "ksi"));
  concrete.compute();
  PrestressMaterial& strand = addMaterial<PrestressMaterial>("Strand");
  strand.setFpu(internal(270.0, "ksi"));
  strand.setFpy(internal(243.0, "ksi"));
  strand.compute();

  const std::unique_ptr<ReportChapter> chapter = generateModelInput();
  const std::string text = test_support::reportText(90, {*chapter});
  // An empty string means that no row was found off its line.
  EXPECT_EQ(test_support::firstRowOffItsLine(*chapter, text), "");
  // Goes into the patterns below unescaped, so a symbol with special regex characters would change
  // what they match. The weight has four decimals here, 0.1500, because this test does not lower
  // the unit's precision: three is a minimum for concrete, not a fixed number.
  const std::string kcf = unitCatalogue().kipPerCubicFoot.getSymbol();
  // Each label first on its line, its value next, then the row's other label and value.
  const std::vector<std::string> lines{
      "Concrete Strength \\(f'c\\): +5\\.00 ksi +Shear Modulus: +1500\\.00 ksi +\\(user\\)",
      "Initial Strength \\(fci\\): +4\\.00 ksi +Initial Modulus \\(Eci\\): +[0-9]+\\.[0-9]{2} ksi",
      "Unit Weight: +0\\.1500 " + kcf + " +Poisson's Ratio: +0\\.200",
      "Ultimate Strength \\(fpu\\): +270\\.00 ksi +Elastic Modulus \\(Ep\\): +[0-9]+\\.[0-9]{2} ksi",
      "Yield Strength \\(fpy\\): +243\\.00 ksi +Shear Modulus: +[0-9]+\\.[0-9]{2} ksi"};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    // The label has to start right at the beginning of a line. The tail takes the rest of that
    // line and demands a CR LF ending, so a match cannot run on into the next line.
    EXPECT_TRUE(std::regex_search(text, std::regex("(^|\\n)" + line + "[^\\r\\n]*\\r\\n"))) << text;
  }
}

TEST_F(RGenInputSummaryMaterialTest, AMaterialNotComputedAddsNothing) {
  SteelMaterial& steel = addMaterial<SteelMaterial>("Bars");
  RGenInputSummary generator(item());
  const std::unique_ptr<ReportChapter> chapter = generator.generate();
  // Counted after a complete generation, so the difference below comes from the direct
  // writeMaterials() call alone. The generator still adds to the chapter it has handed out, which
  // must therefore stay alive.
  const std::size_t before = chapter->getChildCount();
  steel.setFy(internal(500.0, "MPa"));
  // Changing the yield strength has dropped the computed state; without that the call below would
  // have no reason to throw.
  ASSERT_FALSE(steel.isComputed());
  RecordingPump pump;
  EXPECT_THROW(generator.writeMaterials(), MsgErrException);
  // The section title only: the material's line feed and table are not added.
  EXPECT_EQ(chapter->getChildCount(), before + 2);
}

TEST_F(RGenInputSummaryMaterialTest, StiffnessTablesByType) {
  Stiffness& full = addStiffness("Bearing", Stiffness::FULL6X6);
  const std::vector<std::string> keys(Stiffness::termKeys().begin(), Stiffness::termKeys().end());
  // Term i (stored order) is i + 1 in the unit of its kind.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string& key = keys[i];
    // In a key such as "KF2M3", character 1 gives the kind of the row and character 3 that of the
    // column: F with F is a translation term, M with M a rotation term, and a mix a coupling term.
    const bool rowForce = key[1] == 'F';
    const bool columnForce = key[3] == 'F';
    const UnitKey unit = rowForce && columnForce     ? unit_key::kStiffnessTranslation
                         : !rowForce && !columnForce ? unit_key::kStiffnessRotation
                                                     : unit_key::kStiffnessCoupling;
    // Distinct values show a term that lands in the wrong cell, and converting from the user unit
    // makes term 7 read "7.00" in the table.
    full.setTerm(key, unitConverter.toInternal(static_cast<double>(i + 1), unit));
  }
  Stiffness& translation = addStiffness("Pad", Stiffness::TRANSLATION);
  translation.setTerm("KF1F1", internal(100.0, unit_key::kStiffnessTranslation));
  translation.setTerm("KF3F3", internal(300.0, unit_key::kStiffnessTranslation));
  Stiffness& rotation = addStiffness("Footing", Stiffness::ROTATION);
  rotation.setTerm("KM2M2", internal(50.0, unit_key::kStiffnessRotation));
  Stiffness& odd = addStiffness("Odd", 5);

  const std::vector<const ReportTable*> tables = sectionTables("Stiffness Information");
  ASSERT_EQ(tables.size(), 4u);
  const ReportTable& table = *tables[0];
  // The title row and the row of column names are both headers, so the terms start at row 3.
  EXPECT_EQ(table.getHeaderRows(), 2);
  EXPECT_EQ(table.getHeaderColumns(), 1);
  ASSERT_EQ(table.getRows(), 8);
  EXPECT_EQ(test_support::rowTexts(table, 1), (Row{"Bearing data", "", "Type:", "Full 6x6", "", "", ""}));
  EXPECT_EQ(test_support::rowTexts(table, 2), (Row{"", "F1", "F2", "F3", "M1", "M2", "M3"}));
  EXPECT_EQ(column(table, 1), (Row{"Bearing data", "", "F1", "F2", "F3", "M1", "M2", "M3"}));
  const std::string translationSymbol = unitConverter.getUserUnitSymbol(unit_key::kStiffnessTranslation);
  const std::string couplingSymbol = unitConverter.getUserUnitSymbol(unit_key::kStiffnessCoupling);
  const std::string rotationSymbol = unitConverter.getUserUnitSymbol(unit_key::kStiffnessRotation);
  // Row F2 holds KF2F2 (term 7) to KF2M3 (term 11), KF2M1 under M1.
  EXPECT_EQ(test_support::rowTexts(table, 4),
            (Row{"F2", "", "7.00 " + translationSymbol, "8.00 " + translationSymbol, "9.00 " + couplingSymbol,
                 "10.00 " + couplingSymbol, "11.00 " + couplingSymbol}));
  // Only the upper triangle is written: cells left of the diagonal stay blank, and the last row
  // holds just KM3M3, term 21.
  EXPECT_EQ(test_support::rowTexts(table, 8), (Row{"M3", "", "", "", "", "", "21.00 " + rotationSymbol}));
  EXPECT_EQ(table.getColumnWidths()[1], 3.0);
  for (int row = 1; row <= 8; ++row) {
    EXPECT_EQ(alignment(table, row, 1), 0) << row;
    for (int other = 2; other <= 7; ++other)
      EXPECT_EQ(alignment(table, row, other), 2) << row << " " << other;
  }

  // Only the three diagonal terms have a column in this type. KF2F2 was never set and is written
  // as 0.00, not left blank.
  EXPECT_EQ(rows(*tables[1]), (Rows{{"Pad data", "", "Type:", "Translation", "", "", ""},
                                    {"", "KF1F1", "KF2F2", "KF3F3", "", "", ""},
                                    {"", "100.00 " + translationSymbol, "0.00 " + translationSymbol,
                                     "300.00 " + translationSymbol, "", "", ""}}));
  EXPECT_EQ(rows(*tables[2]), (Rows{{"Footing data", "", "Type:", "Rotation", "", "", ""},
                                    {"", "KM1M1", "KM2M2", "KM3M3", "", "", ""},
                                    {"", "0.00 " + rotationSymbol, "50.00 " + rotationSymbol,
                                     "0.00 " + rotationSymbol, "", "", ""}}));
  // A type without a name gets "?" and one empty row in place of the term names and values.
  EXPECT_EQ(rows(*tables[3]), (Rows{{"Odd data", "", "Type:", "?", "", "", ""}, Row(7, "")}));
  (void)odd;
}

TEST_F(RGenInputSummaryMaterialTest, CouplingPrecisionOfItsOwn) {
  // Only the coupling unit loses its decimals: 2.25 becomes "2", while 1.50 and 3.75 keep two.
  setUnitPrecision(&unitCatalogue().kilonewtonPerRadian, 0);
  Stiffness& full = addStiffness("Bearing", Stiffness::FULL6X6);
  full.setTerm("KF1F1", internal(1.5, unit_key::kStiffnessTranslation));
  full.setTerm("KF1M1", internal(2.25, unit_key::kStiffnessCoupling));
  full.setTerm("KM1M1", internal(3.75, unit_key::kStiffnessRotation));
  const ReportTable& table = *sectionTables("Stiffness Information").at(0);
  const std::string coupling = unitConverter.getUserUnitSymbol(unit_key::kStiffnessCoupling);
  EXPECT_EQ(table.getCell(3, 2).text,
            "1.50 " + unitConverter.getUserUnitSymbol(unit_key::kStiffnessTranslation));
  // Row 3 is F1, after the two header rows, and column 5 is M1, after the label column and F1 to
  // F3. By the same count KM1M1 stands in row 6, column 5.
  EXPECT_EQ(table.getCell(3, 5).text, "2 " + coupling);
  EXPECT_EQ(table.getCell(6, 5).text,
            "3.75 " + unitConverter.getUserUnitSymbol(unit_key::kStiffnessRotation));
}

}  // namespace rgen_input_summary_material_test
