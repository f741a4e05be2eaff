// The bent text file: number and line forms, the fixed head, the materials, sections and columns
// blocks, the file's code page, and what a failed export leaves on the disk.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "exchange/BentModelFixture.h"
#include "exchange/CavorelCreator.h"
#include "model/GeneralDataMisc.h"
#include "support/ModelEnvironment.h"
#include "support/TempFiles.h"

namespace cavorel_creator_test {

using namespace bent_test;

// Pins the two number forms and the name rule that the rest of the expected lines rely on. The
// limit applies to the size of the number, not its sign: 0.001 and -0.001 get four decimals,
// 0.0005 and -0.0005 get seven, so that an expansion coefficient of 0.0000060 does not vanish. A
// value that rounds to zero loses its sign, as -4e-8 and -0.0 show.
TEST(CavorelNumbers, FormatNumberKeepsFourDecimalsFromOneThousandthOn) {
  const struct {
    double value;
    const char* text;
  } cases[] = {{1.5, "1.5000"},         {29000.0, "29000.0000"}, {-2.5, "-2.5000"}, {0.0, "0.0000000"},
               {-0.0, "0.0000000"},     {0.0005, "0.0005000"},   {0.001, "0.0010"}, {-0.001, "-0.0010"},
               {-0.0005, "-0.0005000"}, {0.0000060, "0.0000060"}, {-4e-8, "0.0000000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(CavorelCreator::formatNumber(c.value), c.text);
  }
  EXPECT_EQ(CavorelCreator::formatInteger(-12), "-12");
  EXPECT_EQ(CavorelCreator::toIdentifier("Rebar 1"), "Rebar_1");
  // Blanks are replaced one for one, not trimmed or merged: the leading one gives one underscore
  // and the double one gives two.
  EXPECT_EQ(CavorelCreator::toIdentifier(" a  b"), "_a__b");
  // The file's field separator and its line ends never come from a name.
  EXPECT_EQ(CavorelCreator::toIdentifier("C40, deck"), "C40__deck");
  // CR LF counts as one break and becomes a single underscore, while a lone LF or a lone CR each
  // becomes one of its own.
  EXPECT_EQ(CavorelCreator::toIdentifier("Deck\r\nC40"), "Deck_C40");
  EXPECT_EQ(CavorelCreator::toIdentifier("a\nb\rc"), "a_b_c");
}

// Common ground of these tests: an empty US LRFD document held at the first analysis stage, so
// that the expected lines depend on geometry and materials only. The BentModel is made last
// because it binds to the model of the document that was just reset.
class CavorelTest : public ModelTest {
 protected:
  CavorelTest() {
    environment().manager().reset();
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    // No analysis: the file carries no loads.
    environment().manager().setStage(AnalysisStage::started);
    model_ = std::make_unique<BentModel>(environment().manager());
  }

  BentModel& model() { return *model_; }

  // A 30 ft rectangle cap on two 20 ft columns at -6 and 6 ft.
  Bent* twoColumnBent(int bottom = ConnectionVert::FREE) {
    // The names contain blanks so that the identifiers in the file differ from them. Cap and pier
    // are rectangle and circle because each shape has its own form of section row. With the cap's
    // middle at 15 ft, the columns end up at 9 and 21 ft in the file.
    concrete_ = model_->concrete("Deck Concrete");
    cap_ = model_->rectangle("Cap", 30.0, 5.0);
    pier_ = model_->circle("Pier Circle", 4.0);
    Bent* bent = model_->bent("Bent 2");
    model_->column(bent, "Left", -6.0, 20.0, pier_, concrete_, bottom);
    model_->column(bent, "Right", 6.0, 20.0, pier_, concrete_, bottom);
    return bent;
  }

  Lines written(Bent* bent, BaseShape* cap, double capWidth = 7.5) {
    CavorelCreator creator;
    // The last argument is a skew that must leave no trace in the file; a value other than zero
    // lets every test that goes through here notice if it did. A cap width of 7.5 ft shows up as
    // 90 inches.
    creator.setup(bent, cap, capWidth, true, 0.7);
    Lines lines;
    // write() fills the lines without touching the disk, so content can be checked apart from the
    // encoding and saving done by writeCavorelFile.
    creator.write(lines);
    return lines;
  }

  std::unique_ptr<BentModel> model_;
  // The three pointers are borrowed from the model and stay null until twoColumnBent() has run, so
  // a test must call that before it uses cap_, pier_ or concrete_.
  ConcreteMaterial* concrete_ = nullptr;
  RectangleShape* cap_ = nullptr;
  CircleShape* pier_ = nullptr;
};

TEST_F(CavorelTest, HeadAndSettings) {
  Bent* bent = twoColumnBent();
  const Lines lines = written(bent, cap_);
  const Lines head = {"// Cavorel Input File Created by Orvale v1.6.6 ",
                      "CAVOREL, 1.0.0",
                      "// --------------------------------------------",
                      "SETTINGS",
                      "// # of interior Bent Cap Segments",
                      "// # of exterior Bent Cap Segments",
                      "// # of Column Segments",
                      "// Mode: Design or Check",
                      "  Elements-CapIn ,  10,",
                      "  Elements-CapOut,  2,",
                      "  Elements-Col,     3,",
                      "  RUN_MODE,      Design,",
                      "END_SETTINGS",
                      "// --------------------------------------------",
                      "MATERIALS"};
  // Stops the test before the slice below could run past the end of a file that is too short.
  ASSERT_GE(lines.size(), head.size());
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + static_cast<long>(head.size())), head);
  // Skipping the comment sign and its blank leaves the dashes alone, so a wrong count of 44 is
  // reported by itself.
  EXPECT_EQ(std::string(lines[2].begin() + 3, lines[2].end()), std::string(44, '-'));
}

TEST_F(CavorelTest, MaterialsWithoutSteelEndWithTheDefaultRebar) {
  // This material is stored first and must still give no row, as it is neither concrete nor steel.
  model().arbitraryMaterial("Soil");
  Bent* bent = twoColumnBent();
  const Lines materials = block(written(bent, cap_), "MATERIALS", "END_MATERIALS");
  // With no steel in the model the writer supplies a Rebar_1 row of its own. The DefRebars row is
  // fixed text and ends the block in either case. The stored 150 pounds per cubic foot appear as
  // 0.1500, and the apostrophes are still UTF-8 at this point.
  const Lines expected = {
      "MATERIALS",
      "// Name ,          Young\u2019s Modulus,       Poisson Ratio   ,Thermal Expansion Coeff.       , Unit "
      "Weight(kcf), Strength,f\u2019c(fy) (ksi)",
      "Deck_Concrete , 3600.0000 , 0.2000 , 0.0000060 , 0.1500 , 4.0000",
      "Rebar_1 , 29000.0000 , 0.3000 , 0.0000060 , 0.4900 , 60.0000",
      "DefRebars  ,           29000         ,            0.3        ,       0.000006                 ,       "
      "0.490     "
      ",            60.0",
      "END_MATERIALS"};
  EXPECT_EQ(materials, expected) << shown(materials);
}

TEST_F(CavorelTest, OwnSteelAndPrestressAreWrittenAndNoDefaultRebar) {
  Bent* bent = twoColumnBent();
  model().steel("Grade 60");
  auto strand = std::make_unique<PrestressMaterial>();
  strand->setName("Strand");
  strand->compute();
  // Read before the move below, after which strand is null. The strength comes from the material's
  // own defaults, so the test takes it from there instead of writing a number down.
  const double fpy = strand->getFpy() / kKsi;
  model().input().insertMaterial(std::move(strand), -1);
  const Lines materials = block(written(bent, cap_), "MATERIALS", "END_MATERIALS");
  // Keyword, legend, concrete, steel, strand, DefRebars and closing line make seven; a Rebar_1 row
  // would be the eighth.
  ASSERT_EQ(materials.size(), 7u) << shown(materials);
  EXPECT_EQ(materials[3], "Grade_60 , 29000.0000 , 0.3000 , 0.0000060 , 0.4900 , 60.0000");
  EXPECT_EQ(materials[4].substr(0, 9), "Strand , ");
  // Everything after the last separator is the strength field.
  EXPECT_EQ(materials[4].substr(materials[4].rfind(" , ") + 3), CavorelCreator::formatNumber(fpy));
  EXPECT_EQ(materials[5].substr(0, 9), "DefRebars");
}

TEST_F(CavorelTest, DefaultRebarOfAnSIDocumentIsConvertedToKsi) {
  // Switched before the bent and its concrete are made, on the document the fixture has already
  // opened.
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  Bent* bent = twoColumnBent();
  // The default steel starts from metric values here: at 6.894757 MPa to the ksi, 200000 MPa is
  // 29007.5475 ksi and 420 MPa is 60.9158 ksi. The US defaults of 29000 and 60 must not appear.
  EXPECT_TRUE(holds(written(bent, cap_), "Rebar_1 , 29007.5475 , 0.3000 , 0.0000060 , 0.4901 , 60.9158"));
}

TEST_F(CavorelTest, SectionsInTheirPeerForms) {
  model().arbitrary("Drawn", 2.0, 1.0, true);  // stored first, written last
  Bent* bent = twoColumnBent();
  model().boxGirder("Other Box");  // not the cap: no line
  const Lines sections = block(written(bent, cap_), "SECTIONS", "END_SECTIONS");
  // The keyword, fourteen comment lines, three section rows and the closing line. Fixing the total
  // also proves that the unused box girder added nothing.
  ASSERT_EQ(sections.size(), 19u) << shown(sections);
  EXPECT_EQ(sections[14], "// ");
  EXPECT_EQ(sections[15], "Cap , RECTANGLE , 360.0000 , 60.0000");
  // A circle is written with its radius: 4 ft across gives 24 inches, not 48.
  EXPECT_EQ(sections[16], "Pier_Circle , CIRCLE , 24.0000");
  EXPECT_EQ(sections[17], "Drawn , RECTANGLE , 24.0000 , 12.0000");
}

TEST_F(CavorelTest, BoxCapWritesItsSixPieces) {
  Bent* bent = twoColumnBent();
  BoxGirderShape* box = model().boxGirder("Box Cap");
  const Lines lines = written(bent, box);
  const Lines sections = block(lines, "SECTIONS", "END_SECTIONS");
  // The six rows before the closing line. The box pieces come after the rows of the other
  // sections, so they are counted back from the end.
  const Lines pieces(sections.end() - 7, sections.end() - 1);
  // All lengths are in inches and 90 is the 7.5 ft cap width. The depths of 6, 12 and 72 are the
  // overhang tip, the overhang at the web and the full girder. In the ISHAPE row the flange widths
  // exceed the 90 by twelve slab thicknesses: 90 + 12 x 8 = 186 at the top and 90 + 12 x 6 = 162
  // at the bottom.
  const Lines expected = {"BCxs-LfOut , RECTANGLE , 90.0000 , 6.0000",
                          "BCxs-LfIn , RECTANGLE , 90.0000 , 12.0000",
                          "BCxsReg , RECTANGLE , 90.0000 , 72.0000",
                          "BCxs , ISHAPE , 186.0000 , 162.0000 , 72.0000 , 8.0000 , 6.0000 , 90.0000",
                          "BCxs-RtIn , RECTANGLE , 90.0000 , 12.0000",
                          "BCxs-RtOut , RECTANGLE , 90.0000 , 6.0000"};
  EXPECT_EQ(pieces, expected) << shown(sections);
  // The pieces stand in for the cap, so the plain 40 ft by 6 ft row must be absent.
  EXPECT_EQ(indexOf(lines, "Box_Cap , RECTANGLE , 480.0000 , 72.0000"), -1);
  // The cap is 40 ft long: the columns stand at 20 -+ 6 ft.
  EXPECT_TRUE(holds(lines, "    COL0 , 20.0000 , 14.0000 , Deck_Concrete , FIX , PIN"));
}

TEST_F(CavorelTest, TGirderCapHasNoBottomFlange) {
  Bent* bent = twoColumnBent();
  // The same dimensions as the box, so only the second width may differ: it falls from 162 to the
  // 90 of the web, while the 6 inch thickness stays in its field.
  TGirderShape* tee = model().boxGirder<TGirderShape>("Tee Cap");
  EXPECT_TRUE(
      holds(written(bent, tee), "BCxs , ISHAPE , 186.0000 , 90.0000 , 72.0000 , 8.0000 , 6.0000 , 90.0000"));
}

TEST_F(CavorelTest, ColumnsBlock) {
  Bent* bent = twoColumnBent();
  const Lines columns = block(written(bent, cap_), "COLUMNS", "END_COLUMNS");
  // The column rows give height, place along the cap, material, top and bottom condition. After
  // them each column lists its sections from 0 to the full 20 ft, two entries because the column
  // type names the same circle at both ends. The bottoms were made FREE, which the file shows as
  // PIN.
  const Lines expected = {"COLUMNS , 2",
                          "    COL0 , 20.0000 , 9.0000 , Deck_Concrete , FIX , PIN",
                          "    COL1 , 20.0000 , 21.0000 , Deck_Concrete , FIX , PIN",
                          "        COL0 , 2",
                          "            0.0000000 , Pier_Circle",
                          "            20.0000 , Pier_Circle",
                          "        COL1 , 2",
                          "            0.0000000 , Pier_Circle",
                          "            20.0000 , Pier_Circle",
                          "END_COLUMNS"};
  EXPECT_EQ(columns, expected) << shown(columns);
}

TEST_F(CavorelTest, BottomConditions) {
  const struct {
    int type;
    const char* text;
  } cases[] = {{ConnectionVert::FIX, "FIX"},      {ConnectionVert::PIN, "PIN"},
               {ConnectionVert::PIN_WALL, "FIX"}, {ConnectionVert::FREE, "PIN"},
               {ConnectionVert::SPRING, "FIX"},   {ConnectionVert::ROLLER, "FIX"}};
  ConcreteMaterial* concrete = model().concrete("C");
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  Bent* bent = model().bent("Bent");
  // The columns share one name and one place on purpose: the file numbers them by their order in
  // the bent, so COL0 to COL5 follow the table. The cap rectangle doubles as their section, and 0
  // ft from the middle of a 30 ft cap is 15 ft.
  for (const auto& c : cases) model().column(bent, "Column", 0.0, 20.0, cap, concrete, c.type);
  const Lines lines = written(bent, cap);
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k].text);
    EXPECT_TRUE(
        holds(lines, "    COL" + std::to_string(k) + " , 20.0000 , 15.0000 , C , FIX , " + cases[k].text));
  }
}

TEST_F(CavorelTest, BentWithoutColumns) {
  model().concrete("C");
  RectangleShape* cap = model().rectangle("Cap", 30.0, 5.0);
  const Lines lines = written(model().bent("Empty"), cap);
  const long at = indexOf(lines, "COLUMNS , 0");
  // Guards the conversion below, where a result of -1 would turn into a huge index.
  ASSERT_GE(at, 0) << shown(lines);
  // The closing line follows at once, so no section lists are left over for columns that do not
  // exist.
  EXPECT_EQ(lines[static_cast<std::size_t>(at) + 1], "END_COLUMNS");
}

TEST_F(CavorelTest, SetupRefusesMissingValues) {
  Bent* bent = twoColumnBent();
  // A width has to be finite and above zero. NaN is listed because a test for width <= 0 alone
  // would let it through: every comparison with NaN is false.
  const struct {
    Bent* bent;
    BaseShape* cap;
    double width;
    const char* word;
  } cases[] = {{nullptr, cap_, 7.5, "bent"},
               {bent, nullptr, 7.5, "cap section"},
               {bent, cap_, 0.0, "cap width"},
               {bent, cap_, -1.0, "cap width"},
               {bent, cap_, std::nan(""), "cap width"},
               {bent, cap_, INFINITY, "cap width"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    CavorelCreator creator;
    // Caught by hand instead of with EXPECT_THROW because the text has to name the value that is
    // missing.
    try {
      creator.setup(c.bent, c.cap, c.width, true, 0.0);
      ADD_FAILURE() << "accepted";
    } catch (const MsgErrException& error) {
      EXPECT_NE(error.getText().find(c.word), std::string::npos) << error.getText();
    }
  }
}

// The export writes nothing when the file cannot be built: no target, no temporary file.
TEST_F(CavorelTest, FailedBuildLeavesNoFile) {
  Bent* bent = twoColumnBent();
  test_support::TempFile target("failed.cvl");
  test_support::TempFile temporary("failed.cvl.saving");
  // The check at the end looks for a leftover under this name, so it would prove nothing if the
  // two paths did not belong together.
  ASSERT_EQ(temporary.path(), target.path() + ".saving");
  {
    SCOPED_TRACE("a column without material");
    // Setup accepts the bent, because the missing material is noticed only when the file is built.
    model().column(bent, "Bare", 0.0, 20.0, pier_, nullptr);
    CavorelCreator creator;
    creator.setup(bent, cap_, 7.5, true, 0.0);
    try {
      writeCavorelFile(target.path(), creator);
      ADD_FAILURE() << "written";
    } catch (const MsgErrException& error) {
      EXPECT_EQ(error.getText(), "Column Bare has no material");
    }
    // Takes the bare column off the bent again, so that the second case can fail only because of
    // its material.
    bent->removeColumn(bent->getColumns().back());
  }
  {
    SCOPED_TRACE("an uncomputed material");
    concrete_->invalidate();
    CavorelCreator creator;
    creator.setup(bent, cap_, 7.5, true, 0.0);
    // Lines the caller already holds must survive a failed write: the result replaces them only
    // once the whole file is built.
    Lines lines{"kept"};
    EXPECT_THROW(creator.write(lines), MsgErrException);
    EXPECT_EQ(lines, Lines{"kept"});
    EXPECT_THROW(writeCavorelFile(target.path(), creator), MsgErrException);
  }
  // Checked once after both failures, since neither may leave the target or the temporary file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(target.path()));
  EXPECT_FALSE(std::filesystem::exists(temporary.path()));
}

TEST_F(CavorelTest, FileIsWindows1252WithCrLf) {
  Bent* bent = twoColumnBent();
  // The accented letter takes two bytes in UTF-8 but is the single byte E9 in Windows-1252, which
  // tells the two encodings apart.
  model().steel("Pier \u00e9");
  test_support::TempFile file("bent.cvl");
  CavorelCreator creator;
  creator.setup(bent, cap_, 7.5, true, 0.0);
  Lines lines;
  creator.write(lines);
  RecordingPump pump;
  writeCavorelFile(file.path(), creator);
  // Nothing to report: all characters of this file have a place in the code page.
  EXPECT_TRUE(pump.all.empty());
  const std::string bytes = test_support::readText(file.path());
  const std::size_t comment = bytes.find("// Name ,");
  ASSERT_NE(comment, std::string::npos);
  const std::string commentLine = bytes.substr(comment, bytes.find('\r', comment) - comment);
  // The two typographic apostrophes of the materials legend, one byte each.
  EXPECT_EQ(std::count(commentLine.begin(), commentLine.end(), '\x92'), 2);
  EXPECT_NE(bytes.find("Pier_\xe9 , 29000.0000"), std::string::npos);
  // Every line ends in CR LF, and no other CR or LF occurs.
  std::string expected;
  // Rebuilds the whole file from the lines write() gave, so the file may differ from them in
  // encoding and line ends only.
  for (const std::string& line : lines) {
    bool replaced = false;
    expected += bent_export::toWindows1252(line, replaced) + "\r\n";
  }
  EXPECT_EQ(bytes, expected);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<long>(lines.size()));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), static_cast<long>(lines.size()));
}

TEST_F(CavorelTest, NamesOutsideTheCodePageAreReportedOnce) {
  Bent* bent = twoColumnBent();
  // The arrow has no code in Windows-1252.
  model().steel("Rebar \u2192 A");
  test_support::TempFile file("arrow.cvl");
  CavorelCreator creator;
  creator.setup(bent, cap_, 7.5, true, 0.0);
  RecordingPump pump;
  writeCavorelFile(file.path(), creator);
  EXPECT_NE(test_support::readText(file.path()).find("Rebar_?_A , 29000.0000"), std::string::npos);
  // The message quotes the name as the model has it, blank and arrow included, not the identifier
  // from the file, so that the user can find the material.
  EXPECT_EQ(pump.all,
            std::vector<std::string>{"Names with characters the Cavorel file cannot hold were written "
                                     "with ? in their place: Rebar \u2192 A"});
}

// A comma in a name would add a field to its line and a line break would split the line: the
// peer would read the next values as the wrong quantities.
TEST_F(CavorelTest, NamesWithCommasAndLineBreaksKeepTheirLineWhole) {
  Bent* bent = twoColumnBent();
  // Renamed after the columns were built; they hold pointers, so their rows must follow the new
  // names. Comma, blank and CR LF give one underscore each: Deck__C40_west.
  concrete_->setName("Deck, C40\r\nwest");
  pier_->setName("Pier,\ncircle");
  test_support::TempFile file("names.cvl");
  CavorelCreator creator;
  creator.setup(bent, cap_, 7.5, true, 0.0);
  writeCavorelFile(file.path(), creator);
  const std::string bytes = test_support::readText(file.path());
  const Lines expected{"Deck__C40_west , 3600.0000 , 0.2000 , 0.0000060 , 0.1500 , 4.0000",
                       "Pier__circle , CIRCLE , 24.0000"};
  // The line ends on both sides make this a match of a whole line, not of a part of one.
  for (const std::string& line : expected) EXPECT_NE(bytes.find("\r\n" + line + "\r\n"), std::string::npos) << line;
  // The columns name both through the same identifiers, and every line keeps its fields.
  EXPECT_NE(bytes.find(" , Deck__C40_west , "), std::string::npos);
  EXPECT_NE(bytes.find(" , Pier__circle\r\n"), std::string::npos);
  // Only CR LF line ends: no CR or LF of a name is left.
  std::size_t lineEnds = 0;
  // Counts the CR LF pairs, stepping over both characters. If the counts of LF and of CR below
  // equal that number, neither occurs outside a pair.
  for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2)) ++lineEnds;
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<long>(lineEnds));
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), static_cast<long>(lineEnds));
}

TEST_F(CavorelTest, SameBytesInSIAndUSUserUnits) {
  Bent* bent = twoColumnBent();
  model().steel("Grade 60");
  test_support::TempFile us("us.cvl");
  test_support::TempFile si("si.cvl");
  CavorelCreator first;
  first.setup(bent, cap_, 7.5, true, 0.0);
  writeCavorelFile(us.path(), first);
  // Changes only the units the user works in; the model and its internal feet and pounds stay as
  // they are. The second writer is set up after the switch, so a setup that depended on user units
  // would show too.
  environment().manager().setUserUnitSystem(ModelEnvironment::kSI);
  CavorelCreator second;
  second.setup(bent, cap_, 7.5, true, 0.0);
  writeCavorelFile(si.path(), second);
  const std::string bytes = test_support::readText(us.path());
  // Two empty files would be equal as well.
  EXPECT_FALSE(bytes.empty());
  EXPECT_EQ(bytes, test_support::readText(si.path()));
}

TEST_F(CavorelTest, BentSkewIsWrittenNotTheDialogs) {
  // The writer reads the bent's own skew; the argument of setup is the dialog's hidden value.
  Bent* bent = twoColumnBent();
  CavorelCreator a;
  a.setup(bent, cap_, 7.5, true, 0.0);
  CavorelCreator b;
  // Differs from the first writer in the last argument only, and 1.2 radians could not be missed
  // in the skew line.
  b.setup(bent, cap_, 7.5, true, 1.2);
  Lines first;
  Lines second;
  a.write(first);
  b.write(second);
  EXPECT_EQ(first, second);
  // A second write of one writer gives the same file.
  Lines again;
  // write() must leave the writer as it found it: nothing may pile up from the first call.
  a.write(again);
  EXPECT_EQ(first, again);
}

// With the physical skew in the model the reactions are already in a skewed bent's axes and the
// file turns them again: the export says so, as the Quorvin export does, and goes on.
TEST_F(CavorelTest, PhysicalSkewIsWarnedOfOnceAndTheExportGoesOn) {
  Bent* bent = twoColumnBent();
  {
    // The inner scope ends this pump before the next one starts, so each records only its own
    // export.
    RecordingPump pump;
    const Lines lines = written(bent, cap_);
    EXPECT_TRUE(pump.all.empty());
    EXPECT_EQ(lines.back(), "END_LIVE_LOAD_CASES");
  }
  // This setting alone brings the warning. The bent itself has no skew, so the message does not
  // wait for a skewed one.
  model().input().getGeneralDataMisc()->setSpecStraight(1);
  RecordingPump pump;
  const Lines lines = written(bent, cap_);
  EXPECT_EQ(pump.all,
            std::vector<std::string>{"Skew effects are included .\r\nExport to Cavorel may create unexpected "
                                     "results."});
  // The last line of a complete file, which shows that the warning did not cut the export short.
  EXPECT_EQ(lines.back(), "END_LIVE_LOAD_CASES");
}

}  // namespace cavorel_creator_test
