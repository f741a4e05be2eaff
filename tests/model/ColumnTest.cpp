/*
 * Checks how a column and its column type divide the work: the type holds sections, offsets and
 * result distances measured from its datum, and the column turns them into distances above its own
 * bottom. The fixture links one column to one type by pointer, so a test edits the type and reads
 * the outcome through the column. Other tests cover unit-dependent defaults, named factors, the
 * transport label and a document round trip in which an unknown enum text or a negative count
 * fails the load.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/PersistenceException.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/ColumnTypeFactory.h"
#include "model/TransportLine.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"

namespace column_test {

constexpr double kTolerance = 1e-9;
// Feet per metre: a default of 30 m is expected as 30 / 0.3048, about 98.43.
constexpr double kMetre = 1.0 / 0.3048;

class ColumnTest : public ModelTest {
 protected:
  // A 20-high column (top 50, bottom 30) of a type with three sections a, b, c.
  void SetUp() override {
    column_.setTopElevation(50.0);
    column_.setBotElevation(30.0);
    column_.setColumnType(&type_);
  }
  RectangleShape a_, b_, c_;
  ColumnType type_;
  Column column_;
};

TEST_F(ColumnTest, NewColumnTypeAndColumnDefaults) {
  ColumnType type;
  EXPECT_EQ(type.getDatum(), ColumnType::BOTTOM);
  EXPECT_EQ(type.getEvenNodes(), 4);
  EXPECT_EQ(type.getEvenResults(), 1);
  EXPECT_TRUE(type.getOffsets().empty());
  EXPECT_TRUE(type.getSections().empty());
  EXPECT_TRUE(type.getMaterials().empty());

  Column si;
  EXPECT_NEAR(si.getTopElevation(), 30.0 * kMetre, kTolerance);
  EXPECT_NEAR(si.getBotElevation(), 24.0 * kMetre, kTolerance);
  // The environment has to switch before the second column is built, because the defaults are
  // picked at construction: 30 m and 24 m first, then 100 and 80.
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  Column us;
  EXPECT_NEAR(us.getTopElevation(), 100.0, kTolerance);
  EXPECT_NEAR(us.getBotElevation(), 80.0, kTolerance);
  EXPECT_TRUE(us.getUseBentElev());
  EXPECT_EQ(us.getDefineHeight(), "asElevation");
  EXPECT_EQ(us.getConnectionBottom().getConnectionType(), ConnectionVert::FIX);
  EXPECT_EQ(us.getConnectionBottom().getOwner(), &us);
}

TEST_F(ColumnTest, SectionListsChangeOnlyWithEnoughEntries) {
  type_.setSections({&a_, &b_}, {0.0, 20.0});
  // One entry is too few, so this call must leave the earlier pair in place rather than replace or
  // clear it.
  type_.setSections({&c_}, {0.0});
  EXPECT_EQ(type_.getSections(), (std::vector<BaseShape*>{&a_, &b_}));
  type_.setMaterials({}, {});
  EXPECT_TRUE(type_.getMaterials().empty());
  type_.setSections({&a_, &b_, &a_}, {0.0, 5.0, 20.0});
  // Uses are counted per entry, so a shape at both ends counts twice.
  EXPECT_EQ(type_.countSectionUses(&a_), 2);
  EXPECT_EQ(type_.countSectionUses(&c_), 0);
  EXPECT_EQ(column_.countSectionShapeUses(&a_), 2);
}

TEST_F(ColumnTest, SectionLayoutPinsEndsReversesTopDatumAndTrims) {
  struct Row {
    const char* what;
    int datum;
    std::vector<double> distances;
    bool trim;
    std::vector<BaseShape*> shapes;
    std::vector<double> expected;
  };
  BaseShape* a = &a_;
  BaseShape* b = &b_;
  BaseShape* c = &c_;
  // Expected distances are measured from the bottom of the 20-high column. With the bottom datum
  // 3.0 and 35.0 are pinned to 0 and 20; with the top datum 8 becomes 20 - 8 = 12 and the order
  // flips. Trimming drops an end section that the interior one has reached or passed: 25 outruns
  // the last section pinned at 20, and an interior at 0 takes the place of the first.
  const std::vector<Row> rows = {
      {"bottom datum, ends pinned", ColumnType::BOTTOM, {3.0, 8.0, 35.0}, false, {a, b, c}, {0.0, 8.0, 20.0}},
      {"top datum reversed", ColumnType::TOP, {0.0, 8.0, 20.0}, false, {c, b, a}, {0.0, 12.0, 20.0}},
      {"interior below the bottom drags the first",
       ColumnType::BOTTOM,
       {0.0, -2.0, 20.0},
       false,
       {a, b, c},
       {-2.0, -2.0, 20.0}},
      {"interior beyond the top, trimmed", ColumnType::BOTTOM, {0.0, 25.0, 30.0}, true, {a, b}, {0.0, 25.0}},
      {"interior at the bottom, trimmed", ColumnType::BOTTOM, {0.0, 0.0, 20.0}, true, {b, c}, {0.0, 20.0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    type_.setDatum(row.datum);
    type_.setSections({&a_, &b_, &c_}, row.distances);
    EXPECT_EQ(column_.getSectionShapes(row.trim), row.shapes);
    const std::vector<double> distances = column_.getSectionDistances(row.trim);
    ASSERT_EQ(distances.size(), row.expected.size());
    for (std::size_t i = 0; i < distances.size(); ++i) EXPECT_NEAR(distances[i], row.expected[i], kTolerance);
  }
}

TEST_F(ColumnTest, OffsetsNodesAndResultsFromTheTopDatum) {
  type_.setDatum(ColumnType::TOP);
  // From the top datum an offset at 5 lies 15 above the bottom and one at 25 lies 5 below it, and
  // the list comes back reversed. The filter keeps the one at 15, recognised by its Y of 0.1.
  type_.setOffsets({Point3D(5.0, 0.1, 0.2), Point3D(25.0, 0.3, 0.4)});
  type_.setResultDistances({2.0, 0.0, 20.0});
  const std::vector<Point3D> all = column_.getOffsets(false);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_NEAR(all[0].getX(), -5.0, kTolerance);
  EXPECT_NEAR(all[1].getX(), 15.0, kTolerance);
  const std::vector<Point3D> inside = column_.getOffsets(true);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_NEAR(inside[0].getY(), 0.1, kTolerance);
  // The order is reversed, not sorted: 2, 0, 20 from the top become 0, 20, 18. The filtered call
  // also drops the distances on the two ends.
  EXPECT_EQ(column_.getResultDistances(false), (std::vector<double>{0.0, 20.0, 18.0}));
  EXPECT_EQ(column_.getResultDistances(true), (std::vector<double>{18.0}));
  EXPECT_TRUE(column_.getNodeDistances(true).empty());
}

TEST_F(ColumnTest, ResultStationsGiveStepsTwiceAndEvenDivisions) {
  const double h = 20.0;
  type_.setOffsets({Point3D(5.0, 0.1, 0.0)});
  // The offset at 5 yields two stations, sides 1 and 2, and absorbs both the result at 5 and the
  // first quarter point. The result at 30 lies beyond the height and is dropped, which leaves
  // seven stations including the ends.
  type_.setResultDistances({5.0, 12.0, 30.0});
  type_.setEvenResults(4);
  const std::vector<Column::Station> stations = column_.getResultStations();
  const std::vector<Column::Station> expected = {{0.0, 0},  {5.0, 1},       {5.0, 2}, {h / 2, 0},
                                                 {12.0, 0}, {3 * h / 4, 0}, {h, 0}};
  ASSERT_EQ(stations.size(), expected.size());
  for (std::size_t i = 0; i < stations.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(stations[i].distance, expected[i].distance, kTolerance);
    EXPECT_EQ(stations[i].side, expected[i].side);
  }
  type_.setOffsets({});
  type_.setResultDistances({});
  type_.setEvenResults(1);
  EXPECT_EQ(column_.getResultStations().size(), 2u);
}

TEST_F(ColumnTest, KeffTextsAreExact) {
  column_.setKeff("unbraced", 1.7);
  column_.setKeff("braced", 0.8);
  // Keys are case-sensitive: this entry neither changes "braced" nor becomes readable itself, so
  // it answers 0.0.
  column_.setKeff("Braced", 5.0);
  EXPECT_EQ(column_.getKeff("unbraced"), 1.7);
  EXPECT_EQ(column_.getKeff("braced"), 0.8);
  EXPECT_EQ(column_.getKeff("Braced"), 0.0);
  Column copy(column_);
  EXPECT_EQ(copy.getKeff("braced"), 0.8);
  EXPECT_EQ(copy.getConnectionBottom().getOwner(), &copy);
}

TEST_F(ColumnTest, LabelForEveryLineType) {
  column_.setName("C1");
  TransportLine line;
  line.setLineType(7);
  column_.fillTransportLine(line);
  EXPECT_EQ(line.getLabelText(), "C1");
  EXPECT_NEAR(line.getLabelPoint().getY(), 40.0, kTolerance);
  EXPECT_TRUE(line.getSegmentStarts().empty());
}

TEST_F(ColumnTest, ColumnTypeDocumentKeepsTheCommaOfTop) {
  type_.setName("Type A");
  type_.setDatum(ColumnType::TOP);
  type_.setOffsets({Point3D(1.0, 2.0, 3.0)});
  type_.setNodeDistances({4.0});
  type_.setResultDistances({5.0, 6.0});
  const std::string document = persist_test::saveObject(type_);
  EXPECT_NE(document.find("\"TOP,\""), std::string::npos);
  ColumnType loaded;
  persist_test::loadObject(document, loaded);
  EXPECT_EQ(loaded.getDatum(), ColumnType::TOP);
  EXPECT_EQ(loaded.getName(), "Type A");
  ASSERT_EQ(loaded.getOffsets().size(), 1u);
  EXPECT_EQ(loaded.getOffsets()[0].getZ(), 3.0);
  EXPECT_EQ(loaded.getResultDistances(), (std::vector<double>{5.0, 6.0}));
  EXPECT_EQ(persist_test::saveObject(loaded), document);

  std::string withoutComma = document;
  // The comma belongs to the stored enum text, six characters with its quotes, so the load must
  // fail without it.
  withoutComma.replace(withoutComma.find("\"TOP,\""), 6, "\"TOP\"");
  ColumnType refused;
  try {
    persist_test::loadObject(withoutComma, refused);
    FAIL() << "TOP without its comma loaded";
  } catch (const PersistenceException& e) {
    EXPECT_NE(std::string(e.what()).find("Enum mapping failure"), std::string::npos);
  }
  std::string badCount = document;
  // Both texts are 25 characters long, so the closing tag stays intact while the default count of
  // 1 turns into -1.
  badCount.replace(badCount.find("<EvenResults Type='I'> 1 "), 25, "<EvenResults Type='I'> -1");
  EXPECT_THROW(persist_test::loadObject(badCount, refused), PersistenceException);
  ColumnTypeFactory factory;
  std::unique_ptr<PersistentObject> made(factory.create(""));
  EXPECT_NE(dynamic_cast<ColumnType*>(made.get()), nullptr);
}

}  // namespace column_test
