/*
 * Checks the tables that the input summary report prints for spans and column types, and the
 * distance list that is laid out in two halves side by side. The model tests fill the fixture's
 * model through the small add helpers, call section() to generate a chapter, and compare layout,
 * texts, alignments and widths with literal rows. The distance list test starts instead from the
 * chapter of an empty model, writes one list into it and reads back what was added after before_.
 * On both paths chapter_ owns the report, so tables may be read only until the next generation
 * replaces it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "model/BridgeBuilder.h"
#include "model/ColumnType.h"
#include "model/ConnectionHorz.h"
#include "model/SpanHinge.h"
#include "model/Stiffness.h"
#include "reportgen/InputSummaryFixture.h"
#include "reportgen/InputSummarySection.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "support/ReportDump.h"

namespace rgen_input_summary_span_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
using test_support::allRows;
using test_support::rowAlignments;
using test_support::sectionOf;

// SI document: lengths in m with 3 decimals, offsets in mm without decimals.
class RGenInputSummarySpanTest : public InputSummaryTest {
 protected:
  // Model setters take internal units, so test values go through these converters, and the
  // expected texts can then be written in document units: m(40.0) is printed as "40.000 m".
  static double m(double value) { return internal(value, "m"); }
  static double mm(double value) { return internal(value, "mm"); }

  // Insert is a pointer to a BridgeModelInput member that takes ownership of the object, which
  // lets one helper serve shapes, materials, stiffnesses and column types. The returned pointer
  // does not own anything; tests use it to link the object or to change it later.
  template <class Object, class Insert>
  Object* add(const std::string& name, Insert insert) {
    auto object = std::make_unique<Object>();
    object->setName(name);
    // The raw pointer has to be taken before the move, because object is null afterwards.
    Object* added = object.get();
    (input().*insert)(std::move(object), -1);
    return added;
  }
  // No dimensions are set on the shape, since the tests here compare only its name in the lists.
  RectangleShape* shape(const std::string& name) {
    RectangleShape* made = add<RectangleShape>(name, &BridgeModelInput::insertSectionShape);
    made->compute();
    return made;
  }
  ConcreteMaterial* concrete(const std::string& name) {
    return add<ConcreteMaterial>(name, &BridgeModelInput::insertMaterial);
  }
  Stiffness* stiffness(const std::string& name) {
    return add<Stiffness>(name, &BridgeModelInput::insertStiffness);
  }
  // A null spring is allowed even for type SPRING; the tests use that to check how a spring that
  // is not assigned is printed.
  static ConnectionHorz connection(int type, Stiffness* tangent = nullptr, Stiffness* skew = nullptr) {
    ConnectionHorz result;
    result.setConnectionType(type);
    result.setTangentStiffness(tangent);
    result.setSkewStiffness(skew);
    return result;
  }
  // Hinges are numbered from 1, matching the "Hinge 1 data" heading. Angle and bearing are both
  // set every time, so skewType alone decides which of them the report shows, and a wrong choice
  // would be visible in the row.
  static void setHinge(Span& span, int which, double distance, int skewType, const ConnectionHorz& joint) {
    SpanHinge hinge;
    hinge.setDistanceInSpan(distance);
    hinge.setSkewType(skewType);
    hinge.setSkewAngle(internal(15.0, "deg"));
    hinge.setSkewBearing(bearing("N 45 00 00 E"));
    hinge.setConnection(joint);
    span.setHinge(which, hinge);
  }

  // The chapter is kept in the fixture so that it outlives this call while the test reads the
  // tables. A second call destroys the previous chapter, so finish with the earlier section first.
  test_support::ChapterSection section(const std::string& title) {
    chapter_ = generate();
    return sectionOf(*chapter_, title);
  }
  // The chapter of a run with nothing in the model, for the list tables written on their own.
  RGenInputSummary& emptyRun() {
    // The generator goes on writing into the chapter it has returned, which is why both are kept
    // as members: a test can call a single write method on the generator and find the result in
    // chapter_.
    generator_ = std::make_unique<RGenInputSummary>(item());
    chapter_ = generator_->generate();
    // Whatever the empty model already produced is counted here, so that addedTables() can skip
    // it.
    before_ = chapter_->getChildCount();
    return *generator_;
  }
  // Returns only the tables written since emptyRun(), in order. Other kinds of element are passed
  // over, so a test that must rule out extra line feeds has to compare the child count as well.
  std::vector<const ReportTable*> addedTables() const {
    std::vector<const ReportTable*> tables;
    const std::vector<ReportElement*> children = chapter_->getChildren();
    for (std::size_t i = before_; i < children.size(); ++i)
      if (const auto* table = dynamic_cast<const ReportTable*>(children[i])) tables.push_back(table);
    return tables;
  }

  std::unique_ptr<RGenInputSummary> generator_;
  std::unique_ptr<ReportChapter> chapter_;
  // Number of children chapter_ had at the end of emptyRun(); it has no meaning for a chapter made
  // by section().
  std::size_t before_ = 0;
};

// Searches the dumped text of the whole chapter, so a heading would be found even if it stood
// there without a table.
TEST_F(RGenInputSummarySpanTest, AnEmptyModelHasNoneOfTheFourSections) {
  chapter_ = generate();
  const std::string dump = test_support::reportDumpChildren(*chapter_);
  for (const char* title :
       {"Span Information", "Column Type Information", "Bent Information", "Support Information"}) {
    SCOPED_TRACE(title);
    EXPECT_EQ(dump.find(title), std::string::npos);
  }
}

// Covers a span that fills every optional part. The seven tables come in a fixed order:
// dimensions, sections, materials, hinge 1, hinge 2, results and nodes.
TEST_F(RGenInputSummarySpanTest, SpanWithTwoHingesTheSecondOnSprings) {
  RectangleShape* girder = shape("Girder");
  RectangleShape* haunch = shape("Haunch");
  ConcreteMaterial* deck = concrete("Deck");
  Stiffness* translation = stiffness("Hinge translation");
  Stiffness* rotation = stiffness("Hinge rotation");
  Span* span = bridge_test::addSpan(model(), "Span 1", m(40.0));
  span->setRigidDimension(0, m(0.5));
  span->setRigidDimension(1, m(0.75));
  span->setRigidModelAsLink(true);
  // Three sections show the uneven split of the list: the left half takes two entries and the
  // right half one, so the cells beside entry 2 stay blank. The last distance equals the span
  // length but is printed as "End".
  span->setSectionShapes({girder, haunch, girder}, {0.0, m(20.0), m(40.0)});
  span->setMaterials({deck}, {0.0});
  span->setNumHinges(2);
  setHinge(*span, 1, m(8.0), SpanHinge::SKEW, connection(ConnectionHorz::PIN));
  // The spring connection adds two rows below the connection row, one for each stiffness name,
  // while the pinned hinge 1 stops after three rows.
  setHinge(*span, 2, m(32.0), SpanHinge::BEARING, connection(ConnectionHorz::SPRING, translation, rotation));
  span->setEvenResults(10);
  span->setUserResultDistances({m(12.5), m(27.5)});
  span->setEvenNodes(20);

  const test_support::ChapterSection spans = section("Span Information");
  ASSERT_TRUE(spans.found);
  EXPECT_EQ(spans.layout, (Row{"feed 2", "table", "table", "table", "table", "table", "table", "table"}));
  // Stops the test here if a table is missing, because the lines below index up to tables[6]
  // without a check.
  ASSERT_EQ(spans.tables.size(), 7u);

  const ReportTable& dimensions = *spans.tables[0];
  EXPECT_EQ(dimensions.getHeaderRows(), 1);
  EXPECT_EQ(allRows(dimensions), (Rows{{"Span 1 data", "", "", "", "Effective Dimensions"},
                                       {"", "", "", "Begin:", "0.500 m"},
                                       {"Length:", "40.000 m", "", "End:", "0.750 m"},
                                       {"", "", "", "Model As Link:", "Yes"}}));
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(rowAlignments(dimensions, row), "LRRLR") << row;
  // The width list has one value more than the table has columns: six widths for five cells in a
  // row.
  EXPECT_EQ(dimensions.getColumnWidths(), (std::vector<double>{11.0, 11.0, 11.0, 11.0, 11.0, 11.0}));

  EXPECT_EQ(allRows(*spans.tables[1]),
            (Rows{{"Num", "Distance", "", "Section", "", "Num", "Distance", "", "Section"},
                  {"1", "Begin", "", "Girder", "", "3", "End", "", "Girder"},
                  {"2", "20.000 m", "", "Haunch", "", "", "", "", ""}}));
  EXPECT_EQ(allRows(*spans.tables[2]),
            (Rows{{"Num", "Distance", "", "Material", "", "Num", "Distance", "", "Material"},
                  {"1", "Begin", "", "Deck", "", "", "", "", ""}}));

  const ReportTable& pinned = *spans.tables[3];
  EXPECT_EQ(allRows(pinned), (Rows{{"Hinge 1 data", "", "", "", ""},
                                   {"", "", "", "Distance:", "8.000 m"},
                                   {"Connection:", "Pin", "", "Skew Angle:", "15.0000 °"}}));
  const ReportTable& sprung = *spans.tables[4];
  EXPECT_EQ(allRows(sprung), (Rows{{"Hinge 2 data", "", "", "", ""},
                                   {"", "", "", "Distance:", "32.000 m"},
                                   {"Connection:", "Spring", "", "Skew Bearing:", "N 45 00 00 E"},
                                   {"Translational Spring:", "", "", "Hinge translation", ""},
                                   {"Rotational Spring:", "", "", "Hinge rotation", ""}}));
  for (int row = 1; row <= 5; ++row) EXPECT_EQ(rowAlignments(sprung, row), "LRRLR") << row;

  const ReportTable& results = *spans.tables[5];
  // Only the first user distance carries the "User placed:" label; further distances follow on
  // rows with an empty label.
  EXPECT_EQ(allRows(results), (Rows{{"Placement of Results", "", ""},
                                    {"Evenly spaced:", "", "10"},
                                    {"User placed:", "", "12.500 m"},
                                    {"", "", "27.500 m"}}));
  for (int row = 1; row <= 4; ++row) EXPECT_EQ(rowAlignments(results, row), "LLR") << row;
  EXPECT_EQ(allRows(*spans.tables[6]), (Rows{{"Placement of Nodes", "", ""}, {"Evenly spaced:", "", "20"}}));
}

// A skew code outside the list prints "?" for both label and value, though angle and bearing are
// set. A spring that is not assigned keeps its row and leaves the name cell empty, so the row
// count depends on the connection type and not on the pointers.
TEST_F(RGenInputSummarySpanTest, HingeCodesOutsideTheirListsAndMissingSprings) {
  Stiffness* translation = stiffness("Hinge translation");
  Span* span = bridge_test::addSpan(model(), "Span 1", m(40.0));
  span->setNumHinges(1);
  setHinge(*span, 1, m(8.0), 7, connection(ConnectionHorz::SPRING, translation, nullptr));
  {
    const test_support::ChapterSection spans = section("Span Information");
    // With no sections or materials assigned, both lists are left out. Dimensions, hinge, results
    // and nodes remain, which puts the hinge at index 1.
    ASSERT_EQ(spans.tables.size(), 4u);
    EXPECT_EQ(allRows(*spans.tables[1]), (Rows{{"Hinge 1 data", "", "", "", ""},
                                               {"", "", "", "Distance:", "8.000 m"},
                                               {"Connection:", "Spring", "", "?", "?"},
                                               {"Translational Spring:", "", "", "Hinge translation", ""},
                                               {"Rotational Spring:", "", "", "", ""}}));
  }
  ConnectionHorz unknown = connection(ConnectionHorz::SPRING);
  unknown.setConnectionType(9);
  setHinge(*span, 1, m(8.0), SpanHinge::SKEW, unknown);
  const test_support::ChapterSection spans = section("Span Information");
  ASSERT_EQ(spans.tables.size(), 4u);
  // The connection row being the last one also shows that an unknown connection type gets no
  // spring rows.
  EXPECT_EQ(allRows(*spans.tables[1]).back(), (Row{"Connection:", "?", "", "Skew Angle:", "15.0000 °"}));
}

// Entries fill the left half first, and an odd one goes there: five give three left and two right.
// Where two neighbours share a distance, the earlier is marked (-) and the later (+), as entries 2
// and 3 at 10 m. The first and last entries carry no mark, so with distances 0, 0, 9, 9 only entry
// 2 gets (+) and entry 3 gets (-).
TEST_F(RGenInputSummarySpanTest, DistanceListHalvesMarksAndEnds) {
  const std::string name21 = "Variable depth girder";
  // One character over the limit of 20, so the name is cut to its first 17 characters plus three
  // dots. The check guards the case against a later edit of the name.
  ASSERT_EQ(name21.size(), 21u);
  const struct {
    const char* what;
    std::vector<std::string> names;
    std::vector<double> distances;
    // These texts replace the first and last distance whatever their value, so a single entry at 5
    // m still reads "Begin". When they are empty, the distances themselves are printed.
    std::string begin, end;
    Rows body;
  } cases[] = {
      {"five with a change at 10",
       {"A", "B", "C", "D", "E"},
       {0.0, m(10.0), m(10.0), m(20.0), m(30.0)},
       "Begin",
       "End",
       {{"1", "Begin", "", "A", "", "4", "20.000 m", "", "D"},
        {"2", "10.000 m", "(-)", "B", "", "5", "End", "", "E"},
        {"3", "10.000 m", "(+)", "C", "", "", "", "", ""}}},
      {"one item keeps the begin text only",
       {"A"},
       {m(5.0)},
       "Begin",
       "End",
       {{"1", "Begin", "", "A", "", "", "", "", ""}}},
      {"no begin and end texts",
       {"A", "B"},
       {m(1.0), m(2.0)},
       "",
       "",
       {{"1", "1.000 m", "", "A", "", "2", "2.000 m", "", "B"}}},
      {"the first and last are never marked",
       {"A", "B", "C", "D"},
       {0.0, 0.0, m(9.0), m(9.0)},
       "Top",
       "Bottom",
       {{"1", "Top", "", "A", "", "3", "9.000 m", "(-)", "C"},
        {"2", "0.000 m", "(+)", "B", "", "4", "Bottom", "", "D"}}},
      {"names cut at 20, the shorter list shown",
       {name21, "B", "C"},
       {0.0, m(4.0)},
       "Begin",
       "End",
       {{"1", "Begin", "", "Variable depth gi...", "", "2", "End", "", "B"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a new chapter, so addedTables() sees one list only. In the last case three
    // names meet two distances: two entries are printed, and the second counts as the end.
    emptyRun().writeDistanceList("Section", c.names, c.distances, c.begin, c.end);
    const std::vector<const ReportTable*> tables = addedTables();
    ASSERT_EQ(tables.size(), 1u);
    const ReportTable& table = *tables[0];
    EXPECT_EQ(chapter_->getChildCount(), before_ + 1) << "no line feed before the list";
    Rows rows = allRows(table);
    EXPECT_EQ(rows.front(), (Row{"Num", "Distance", "", "Section", "", "Num", "Distance", "", "Section"}));
    // The header is the same for all cases and has just been checked, so it is removed to leave
    // the rows that body describes.
    rows.erase(rows.begin());
    EXPECT_EQ(rows, c.body);
    EXPECT_EQ(rowAlignments(table, 1), "LRLLLLRLL");
    for (int row = 2; row <= table.getRows(); ++row) EXPECT_EQ(rowAlignments(table, row), "LRLLLLRLL");
    EXPECT_EQ(table.getColumnWidths(),
              (std::vector<double>{11.0, 2.0, 11.0, 2.0, 11.0, 11.0, 2.0, 11.0, 2.0, 11.0}));
  }
  // Empty lists add nothing at all, not even a table with its header row.
  emptyRun().writeDistanceList("Section", {}, {}, "Begin", "End");
  EXPECT_EQ(chapter_->getChildCount(), before_);
}

// With the datum at the bottom, distances run upward, so the first entry of each list reads
// "Bottom" and the last "Top". The type name in the header is cut at 30 characters, 27 plus three
// dots, while section names in the list are cut at 20.
TEST_F(RGenInputSummarySpanTest, ColumnTypeDatumBottomWithOffsets) {
  RectangleShape* wall = shape("Wall");
  RectangleShape* flare = shape("Flared top of the wall pier stem");
  ConcreteMaterial* concrete30 = concrete("C30");
  auto* type = add<ColumnType>("Flared wall pier type with a long name", &BridgeModelInput::insertColumnType);
  type->setDatum(ColumnType::BOTTOM);
  type->setSections({wall, wall, flare}, {0.0, m(6.0), m(8.0)});
  type->setMaterials({concrete30, concrete30}, {0.0, m(8.0)});
  // X holds the distance along the column and Y and Z the offsets, hence metres for the first
  // coordinate and millimetres for the other two. Distances in the offset table stay numeric,
  // without "Top" or "Bottom".
  type->setOffsets({Point3D(0.0, mm(150.0), mm(-75.0)), Point3D(m(8.0), 0.0, mm(250.0))});
  type->setEvenResults(5);
  type->setResultDistances({m(1.5)});
  type->setEvenNodes(8);

  const test_support::ChapterSection types = section("Column Type Information");
  ASSERT_TRUE(types.found);
  EXPECT_EQ(types.layout, (Row{"feed 2", "table", "table", "table", "table", "table", "table"}));
  ASSERT_EQ(types.tables.size(), 6u);
  const ReportTable& header = *types.tables[0];
  EXPECT_EQ(header.getRows(), 1);
  EXPECT_EQ(allRows(header), (Rows{{"Flared wall pier type with ... data", "", "", "Datum:", "Bottom"}}));
  EXPECT_EQ(rowAlignments(header, 1), "LRRLR");
  EXPECT_EQ(allRows(*types.tables[1]),
            (Rows{{"Num", "Distance", "", "Section", "", "Num", "Distance", "", "Section"},
                  {"1", "Bottom", "", "Wall", "", "3", "Top", "", "Flared top of the..."},
                  {"2", "6.000 m", "", "Wall", "", "", "", "", ""}}));
  EXPECT_EQ(allRows(*types.tables[2])[1], (Row{"1", "Bottom", "", "C30", "", "2", "Top", "", "C30"}));
  const ReportTable& offsets = *types.tables[3];
  EXPECT_EQ(allRows(offsets), (Rows{{"Offset Data", "", "", "Offset Y", "Offset Z"},
                                    {"Distance:", "0.000 m", "", "150 mm", "-75 mm"},
                                    {"Distance:", "8.000 m", "", "0 mm", "250 mm"}}));
  for (int row = 1; row <= 3; ++row) EXPECT_EQ(rowAlignments(offsets, row), "LRRRR") << row;
  EXPECT_EQ(
      allRows(*types.tables[4]),
      (Rows{{"Placement of Results", "", ""}, {"Evenly spaced:", "", "5"}, {"User placed:", "", "1.500 m"}}));
  EXPECT_EQ(allRows(*types.tables[5]), (Rows{{"Placement of Nodes", "", ""}, {"Evenly spaced:", "", "8"}}));
}

// Turning the datum to the top swaps the end texts of the list. An unknown datum gives "?" in the
// header and at both ends.
TEST_F(RGenInputSummarySpanTest, ColumnTypeDatumTopOrUnknownWithoutOffsets) {
  RectangleShape* wall = shape("Wall");
  auto* type = add<ColumnType>("Pier", &BridgeModelInput::insertColumnType);
  // Two sections put the first and the last entry on one row, so a single comparison covers both
  // end texts.
  type->setSections({wall, wall}, {0.0, m(6.0)});
  const struct {
    int datum;
    std::string datumText, first, last;
  } cases[] = {{ColumnType::TOP, "Top", "Top", "Bottom"}, {5, "?", "?", "?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.datum);
    // The type already belongs to the model, so changing it through the kept pointer is enough for
    // the next generation to show it.
    type->setDatum(c.datum);
    const test_support::ChapterSection types = section("Column Type Information");
    // Header, section list and the two placements: no material list, no offset table.
    ASSERT_EQ(types.tables.size(), 4u);
    EXPECT_EQ(allRows(*types.tables[0])[0].back(), c.datumText);
    EXPECT_EQ(allRows(*types.tables[1])[1], (Row{"1", c.first, "", "Wall", "", "2", c.last, "", "Wall"}));
    // Finding the results table right after the section list proves that it is the material and
    // offset tables that were left out.
    EXPECT_EQ(allRows(*types.tables[2])[0][0], "Placement of Results");
  }
}

}  // namespace rgen_input_summary_span_test
