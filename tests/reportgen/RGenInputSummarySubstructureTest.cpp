/*
 * Checks the tables that the input summary report prints for bents, their columns and supports.
 * Each test puts a bent or support into the fixture's model, sets its joint, skew and connections,
 * generates a new chapter through section() and compares whole tables with literal rows. Several
 * tests run a list of cases on one object that stays in the model, so each case must set every
 * property that its expected rows depend on. The chapter is held in chapter_ and replaced by each
 * call of section(), so tables from an earlier call must not be read afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BridgeBuilder.h"
#include "model/ConnectionHorz.h"
#include "model/ConnectionVert.h"
#include "model/Stiffness.h"
#include "reportgen/InputSummaryFixture.h"
#include "reportgen/InputSummarySection.h"

namespace rgen_input_summary_substructure_test {

using Row = std::vector<std::string>;
using Rows = std::vector<Row>;
using test_support::allRows;
using test_support::rowAlignments;
using test_support::sectionOf;

// SI document: lengths in m with 3 decimals.
class RGenInputSummarySubstructureTest : public InputSummaryTest {
 protected:
  static double m(double value) { return internal(value, "m"); }
  // Angles are converted to internal units as lengths are; deg(10.0) comes back in the report as
  // "10.0000 °".
  static double deg(double value) { return internal(value, "deg"); }

  // The pointer is read before the move empties object. It stays usable for linking the spring to
  // connections, while the model input owns the stiffness.
  Stiffness* stiffness(const std::string& name) {
    auto object = std::make_unique<Stiffness>();
    object->setName(name);
    Stiffness* added = object.get();
    input().insertStiffness(std::move(object), -1);
    return added;
  }
  // Springs default to null, which suits the connection types that have none and also gives the
  // case of a spring type without its stiffness.
  static ConnectionHorz connection(int type, Stiffness* tangent = nullptr, Stiffness* skew = nullptr) {
    ConnectionHorz result;
    result.setConnectionType(type);
    result.setTangentStiffness(tangent);
    result.setSkewStiffness(skew);
    return result;
  }
  // Both sides are set even for a continuous connection. Tests can thus give the two sides
  // different types and see which one the report reads.
  static void connect(Substructure& sub, bool jointed, const ConnectionHorz& back,
                      const ConnectionHorz& ahead) {
    sub.setJointed(jointed);
    sub.setConnectionBack(back);
    sub.setConnectionAhed(ahead);
  }
  // Gives each bent a skew by angle of 10 degrees, the source of the "Skew Angle:" row that the
  // bent tests expect. A test for another skew type has to override it.
  Bent& bent(const std::string& name) {
    Bent& made = *bridge_test::addBent(model(), name);
    made.setSkewType(Substructure::SKEW);
    made.setSkewAngle(deg(10.0));
    return made;
  }
  BridgeSupport& support(const std::string& name) { return *bridge_test::addSupport(model(), name); }

  // Keeps the chapter in the fixture while the caller reads the section's tables. The next call
  // releases it, so copy out any rows that are needed later.
  test_support::ChapterSection section(const std::string& title) {
    chapter_ = generate();
    return sectionOf(*chapter_, title);
  }

  std::unique_ptr<ReportChapter> chapter_;
};

// A continuous bent prints one condition, taken from the back side; a jointed bent prints back and
// ahead on rows of their own. Spring rows follow for each printed side whose type is SPRING, back
// before ahead, so the table grows from three rows for a pinned continuous bent to eight for a
// jointed one on springs at both sides.
TEST_F(RGenInputSummarySubstructureTest, BentTableRowsByJointAndSprings) {
  Stiffness* backT = stiffness("Back translation");
  Stiffness* backR = stiffness("Back rotation");
  Stiffness* aheadT = stiffness("Ahead translation");
  Stiffness* aheadR = stiffness("Ahead rotation");
  const ConnectionHorz backSpring = connection(ConnectionHorz::SPRING, backT, backR);
  const ConnectionHorz aheadSpring = connection(ConnectionHorz::SPRING, aheadT, aheadR);
  const struct {
    const char* what;
    bool jointed;
    // In the first case the sides differ on purpose, pinned behind and fixed ahead: the expected
    // "Pin" shows that the ahead side is ignored when the bent is continuous.
    ConnectionHorz back, ahead;
    Rows rows;  // after the header and skew rows
  } cases[] = {
      {"continuous pinned",
       false,
       connection(ConnectionHorz::PIN),
       connection(ConnectionHorz::FIX),
       {{"Continuous Connection", "", "", "Condition:", "Pin"}}},
      {"continuous on springs",
       false,
       backSpring,
       aheadSpring,
       {{"Continuous Connection", "", "", "Condition:", "Spring"},
        {"Translational Spring:", "", "", "Back translation", ""},
        {"Rotational Spring:", "", "", "Back rotation", ""}}},
      {"jointed on springs both sides",
       true,
       backSpring,
       aheadSpring,
       {{"Jointed Connection", "", "", "Back Condition:", "Spring"},
        {"", "", "", "Ahead Condition:", "Spring"},
        {"Back Translational Spring:", "", "", "Back translation", ""},
        {"Back Rotational Spring:", "", "", "Back rotation", ""},
        {"Ahead Translational Spring:", "", "", "Ahead translation", ""},
        {"Ahead Rotational Spring:", "", "", "Ahead rotation", ""}}},
      {"jointed, springs ahead only",
       true,
       connection(ConnectionHorz::ROLLER),
       aheadSpring,
       {{"Jointed Connection", "", "", "Back Condition:", "Roller"},
        {"", "", "", "Ahead Condition:", "Spring"},
        {"Ahead Translational Spring:", "", "", "Ahead translation", ""},
        {"Ahead Rotational Spring:", "", "", "Ahead rotation", ""}}},
      {"jointed, slider and free",
       true,
       connection(ConnectionHorz::SLIDER),
       connection(ConnectionHorz::FREE),
       {{"Jointed Connection", "", "", "Back Condition:", "Slider"},
        {"", "", "", "Ahead Condition:", "Free"}}},
      {"missing springs leave their cells empty",
       true,
       connection(ConnectionHorz::SPRING, nullptr, backR),
       connection(ConnectionHorz::SPRING, aheadT, nullptr),
       {{"Jointed Connection", "", "", "Back Condition:", "Spring"},
        {"", "", "", "Ahead Condition:", "Spring"},
        {"Back Translational Spring:", "", "", "", ""},
        {"Back Rotational Spring:", "", "", "Back rotation", ""},
        {"Ahead Translational Spring:", "", "", "Ahead translation", ""},
        {"Ahead Rotational Spring:", "", "", "", ""}}},
  };
  // One bent serves all cases. That works because connect() overwrites the joint flag and both
  // connections each time, so nothing is carried over from the case before.
  Bent& pier = bent("Bent 2");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    connect(pier, c.jointed, c.back, c.ahead);
    const test_support::ChapterSection bents = section("Bent Information");
    ASSERT_TRUE(bents.found);
    EXPECT_EQ(bents.layout, (Row{"feed 2", "table"})) << "a bent without columns has its bent table only";
    ASSERT_EQ(bents.tables.size(), 1u);
    const ReportTable& table = *bents.tables[0];
    // The title and skew rows are the same in every case, so they are put in front here and the
    // cases list only what the joint and springs change.
    Rows expected{{"Bent 2 data", "", "", "", ""}, {"", "", "", "Skew Angle:", "10.0000 °"}};
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    EXPECT_EQ(allRows(table), expected);
    for (int row = 1; row <= table.getRows(); ++row) EXPECT_EQ(rowAlignments(table, row), "LRRLR") << row;
  }
}

// Unknown codes print "?" and do not drop the row. An unknown connection type also adds no spring
// rows, so the table ends with the ahead condition.
TEST_F(RGenInputSummarySubstructureTest, BentSkewAndConnectionOutsideTheirLists) {
  Bent& pier = bent("Bent 2");
  ConnectionHorz unknown;
  unknown.setConnectionType(8);
  connect(pier, true, unknown, unknown);
  const struct {
    int skewType;
    Row row;
  } cases[] = {{Substructure::BEARING, {"", "", "", "Skew Bearing:", "N 30 00 00 W"}},
               {4, {"", "", "", "?", "?"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.skewType);
    pier.setSkewType(c.skewType);
    // The bearing is set for the unknown skew type too, and the angle from bent() is still there.
    // The "?" pair therefore comes from the code alone and not from a missing value.
    pier.setSkewBearing(bearing("N 30 00 00 W"));
    const test_support::ChapterSection bents = section("Bent Information");
    ASSERT_EQ(bents.tables.size(), 1u);
    EXPECT_EQ(allRows(*bents.tables[0]), (Rows{{"Bent 2 data", "", "", "", ""},
                                               c.row,
                                               {"Jointed Connection", "", "", "Back Condition:", "?"},
                                               {"", "", "", "Ahead Condition:", "?"}}));
  }
}

// Each column gets a table of eight rows after the bent's own table. The two columns take opposite
// choices for top elevation, height rule, bottom connection and column type, so together they
// cover both texts of each choice.
TEST_F(RGenInputSummarySubstructureTest, ColumnTablesInBentOrder) {
  Stiffness* footing = stiffness("Footing springs");
  Bent& pier = bent("Bent at the river");
  // At 17 characters the bent name is over the limit of 10 used in column headers, where it
  // becomes "Bent at...", seven characters and three dots. The column name beside it is cut at 20.
  ASSERT_EQ(pier.getName().size(), 17u);
  connect(pier, false, connection(ConnectionHorz::PIN), connection(ConnectionHorz::PIN));
  auto type = std::make_unique<ColumnType>();
  type->setName("Round pier");
  ColumnType* round = type.get();
  input().insertColumnType(std::move(type), -1);

  // Inserted first although it lies at +4 m. The left column at -4 m must still come first in the
  // report, which shows that the order follows the distance and not the insertion.
  Column* right = bridge_test::addColumn(model(), &pier, "Right column of the river bent", m(4.0), round);
  right->setRotation(deg(90.0));
  right->setUseBentElev(false);
  // The height rule decides which row carries the explanation: "asLength" labels the length row
  // and "asElevation" the bottom elevation row. The values are printed in both cases.
  right->setDefineHeight("asLength");
  right->setTopElevation(m(25.0));
  // No length is set anywhere in the test. The printed one is top minus bottom, 25.0 - 13.5 = 11.5
  // m here and 25.0 - 12.0 = 13.0 m for the left column.
  right->setBotElevation(m(13.5));
  ConnectionVert roller;
  roller.setConnectionType(ConnectionVert::ROLLER);
  right->setConnectionBottom(roller);
  // Without a column type the "Column Type:" row stays in the table with an empty name cell, so
  // the rows below it keep their places.
  Column* left = bridge_test::addColumn(model(), &pier, "Left", m(-4.0), nullptr);
  left->setUseBentElev(true);
  left->setDefineHeight("asElevation");
  left->setTopElevation(m(25.0));
  left->setBotElevation(m(12.0));
  ConnectionVert spring;
  spring.setConnectionType(ConnectionVert::SPRING);
  spring.setStiffness(footing);
  left->setConnectionBottom(spring);

  const test_support::ChapterSection bents = section("Bent Information");
  EXPECT_EQ(bents.layout, (Row{"feed 2", "table", "table", "table"}));
  ASSERT_EQ(bents.tables.size(), 3u);
  // Ordered by distance along the bent; the bent name is cut at 10 in a column's header.
  EXPECT_EQ(allRows(*bents.tables[1]),
            (Rows{{"Bent at..., Left", "", "", "Dist in Bent", "-4.000 m"},
                  {"", "", "", "Rotation:", "0.0000 °"},
                  {"Column Type:", "", "", "", ""},
                  {"", "", "", "", ""},
                  {"Column top placed at bent bottom", "", "", "Top Elev:", "25.000 m"},
                  {"Height defined by bottom elevation", "", "", "Bot Elev:", "12.000 m"},
                  {"", "", "", "Length:", "13.000 m"},
                  {"Bottom Condition:", "Spring", "", "Footing springs", ""}}));
  const ReportTable& second = *bents.tables[2];
  EXPECT_EQ(allRows(second), (Rows{{"Bent at..., Right column of t...", "", "", "Dist in Bent", "4.000 m"},
                                   {"", "", "", "Rotation:", "90.0000 °"},
                                   {"Column Type:", "", "", "Round pier", ""},
                                   {"", "", "", "", ""},
                                   {"Column top elevation defined by user", "", "", "Top Elev:", "25.000 m"},
                                   {"", "", "", "Bot Elev:", "13.500 m"},
                                   {"Height defined by column length", "", "", "Length:", "11.500 m"},
                                   {"Bottom Condition:", "ROLLER", "", "", ""}}));
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(rowAlignments(second, row), "LRRLR") << row;

  // A height rule that is neither marks no row; a spring bottom without its stiffness, no name.
  left->setDefineHeight("byGuess");
  spring.setStiffness(nullptr);
  left->setConnectionBottom(spring);
  // Index 0 is the bent's table, so 1 is the left column. The section is a temporary that lasts to
  // the end of this statement, which is why the rows are copied out, and at() throws if the column
  // table is missing.
  const Rows rows = allRows(*section("Bent Information").tables.at(1));
  // Rows 5 and 6 are the bottom elevation and length rows, the two places where a height rule
  // could leave its text.
  EXPECT_EQ(rows[5][0], "");
  EXPECT_EQ(rows[6][0], "");
  EXPECT_EQ(rows[7], (Row{"Bottom Condition:", "Spring", "", "", ""}));
}

// Runs through the bottom connection types other than the spring, which the column test above
// covers. None of these has a stiffness, so the name cell is expected empty; code 11 is outside
// the list and prints "?".
TEST_F(RGenInputSummarySubstructureTest, VerticalConnectionTexts) {
  Bent& pier = bent("Bent 2");
  Column* column = bridge_test::addColumn(model(), &pier, "C1", 0.0, nullptr);
  const struct {
    int type;
    std::string text;
  } cases[] = {{ConnectionVert::FIX, "Fix"},           {ConnectionVert::PIN, "Pin"},
               {ConnectionVert::PIN_WALL, "Pin-Wall"}, {ConnectionVert::FREE, "Free"},
               {ConnectionVert::ROLLER, "ROLLER"},     {11, "?"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ConnectionVert bottom;
    bottom.setConnectionType(c.type);
    column->setConnectionBottom(bottom);
    // The bottom condition is the last row of a column's table, so back() reaches it without
    // counting rows.
    EXPECT_EQ(allRows(*section("Bent Information").tables.at(1)).back(),
              (Row{"Bottom Condition:", c.text, "", "", ""}));
  }
}

// A continuous support has three rows: title, skew, and one connection row that takes its type
// from the back side, so "Roller" is shown and "Fix" ahead is not. A jointed support has a fourth
// row, with back and ahead on separate lines.
TEST_F(RGenInputSummarySubstructureTest, SupportRowsAndAlignments) {
  // Both names are long enough to be cut. "Elastomeric pads" is shown with 11 characters plus
  // three dots, 14 in all, and "Abutment backfill rotation" with 17 plus three, 20 in all.
  Stiffness* tangent = stiffness("Elastomeric pads");
  Stiffness* skew = stiffness("Abutment backfill rotation");
  const struct {
    const char* what;
    bool jointed;
    int skewType;
    ConnectionHorz back, ahead;
    Rows rows;
    // One string per table row and one letter per column. The connection row is "RRRRRR" for a
    // continuous support but "RLLLRR" for a jointed one, so alignment has to be listed with each
    // case.
    std::vector<std::string> alignments;
  } cases[] = {
      {"continuous, skewed by an angle",
       false,
       Substructure::SKEW,
       connection(ConnectionHorz::ROLLER),
       connection(ConnectionHorz::FIX),
       {{"Abut 1 data", "", "", "", "", ""},
        {"", "Skew Type: Skew", "Angle:  20.0000 °", "", "", ""},
        {"", "Connection to Span(s):", "Continuous Spans", "Connection Type:   ", "Roller", ""}},
       {"LLLLLL", "RLLLRR", "RRRRRR"}},
      {"jointed, skewed by a bearing, on springs behind",
       true,
       Substructure::BEARING,
       connection(ConnectionHorz::SPRING, tangent, skew),
       connection(ConnectionHorz::FIX),
       {{"Abut 1 data", "", "", "", "", ""},
        {"", "Skew Type: Bearing", "Bearing: N 10 00 00 E", "", "", ""},
        {"", "Connection to Span(s):", "Back Span Connection: ", "Bearing: N 10 00 00 E",
         "Translational:  Elastomeric...", "Rotational:  Abutment backfill..."},
        {"", "", "Ahead Span Connection: ", "Connection Type:   ", "Fix", ""}},
       {"LLLLLL", "RLLLRR", "RLLLRR", "RLLLRR"}},
      {"jointed, springs ahead, codes outside their lists",
       true,
       6,
       connection(ConnectionHorz::SLIDER),
       connection(ConnectionHorz::SPRING, nullptr, skew),
       {{"Abut 1 data", "", "", "", "", ""},
        {"", "Skew Type: ", "Angle:  20.0000 °", "", "", ""},
        {"", "Connection to Span(s):", "Back Span Connection: ", "Connection Type:   ", "Slider", ""},
        {"", "", "Ahead Span Connection: ", "Connection Type:   ", "Translational:  ",
         "Rotational:  Abutment backfill..."}},
       {"LLLLLL", "RLLLRR", "RLLLRR", "RLLLRR"}},
  };
  BridgeSupport& abutment = support("Abut 1");
  // Angle and bearing are set once and stay in place for all cases, so the skew type alone selects
  // the one that is printed.
  abutment.setSkewAngle(deg(20.0));
  abutment.setSkewBearing(bearing("N 10 00 00 E"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    abutment.setSkewType(c.skewType);
    // Overwrites the joint flag and both sides, so the cases do not depend on their order.
    connect(abutment, c.jointed, c.back, c.ahead);
    const test_support::ChapterSection supports = section("Support Information");
    ASSERT_TRUE(supports.found);
    EXPECT_EQ(supports.layout, (Row{"feed 2", "table"}));
    ASSERT_EQ(supports.tables.size(), 1u);
    const ReportTable& table = *supports.tables[0];
    EXPECT_EQ(allRows(table), c.rows);
    std::vector<std::string> alignments;
    // Collecting one entry per row and comparing whole vectors checks the number of rows together
    // with their alignment.
    for (int row = 1; row <= table.getRows(); ++row) alignments.push_back(rowAlignments(table, row));
    EXPECT_EQ(alignments, c.alignments);
    // Seven widths belong to six columns; the list has one value more than a row has cells.
    EXPECT_EQ(table.getColumnWidths(), (std::vector<double>{15.0, 15.0, 20.0, 20.0, 20.0, 25.0, 25.0}));
  }
  // A connection type outside the list leaves its cell empty.
  ConnectionHorz unknown;
  unknown.setConnectionType(12);
  // Made continuous so that the connection row is the last one and back() finds it. The skew
  // settings left from the final case do not matter, as only this row is compared.
  connect(abutment, false, unknown, unknown);
  EXPECT_EQ(allRows(*section("Support Information").tables.at(0)).back(),
            (Row{"", "Connection to Span(s):", "Continuous Spans", "Connection Type:   ", "", ""}));
}

}  // namespace rgen_input_summary_substructure_test
