/*
 * Checks the alignment tables of the input summary chapter by setting horizontal and vertical
 * alignments, generating the chapter and comparing the table rows as text. The fixture starts from
 * a computed horizontal alignment. A test then changes the inputs, calls compute() again and reads
 * the tables that follow the control information. That order matters: an alignment changed but not
 * recomputed makes generation throw, which the last test pins down.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MessagePump.h"
#include "report/ReportTable.h"
#include "report/ReportText.h"
#include "reportgen/InputSummaryFixture.h"
#include "support/ReportDump.h"

namespace rgen_input_summary_alignment_test {

using Row = std::vector<std::string>;

// Values are set in SI and shown in m with three decimals; stations in their plus form, whose
// remainder keeps its trailing zeros trimmed to one decimal.
class RGenInputSummaryAlignmentTest : public InputSummaryTest {
 protected:
  // Baseline for the tests: station 1+00, N 45 E, and coordinates 1000 N and 2000 E. It ends with
  // compute(), so a test that leaves the horizontal alignment alone can generate at once.
  RGenInputSummaryAlignmentTest() {
    horizontal().setReferenceStation(station("1+00"));
    horizontal().setReferenceBearing(bearing("N 45 00 00 E"));
    horizontal().setCoordinate('N', internal(1000.0, "m"));
    horizontal().setCoordinate('E', internal(2000.0, "m"));
    horizontal().compute();
  }

  // The tables of the chapter after the control information.
  std::vector<const ReportTable*> alignmentTables() {
    // The chapter is kept in the fixture because the returned pointers refer to tables inside it.
    // A second call replaces the chapter, so pointers from an earlier call must not be used after
    // it.
    chapter_ = generateModelInput();
    std::vector<const ReportTable*> tables = test_support::tablesOf(*chapter_);
    tables.erase(tables.begin());
    return tables;
  }
  // Rows are numbered from 1, so getRows() is also the index of the last row.
  Row lastRow(const ReportTable& table) { return test_support::rowTexts(table, table.getRows()); }

  std::unique_ptr<ReportChapter> chapter_;
};

TEST_F(RGenInputSummaryAlignmentTest, OffsetTypesFillTheirColumns) {
  // All four offset values are set in every case, and the type alone decides which are printed:
  // 'C' shows only the first offset, 'V' shows both offsets with their stations, and '0' or an
  // unknown letter shows none.
  const struct {
    char type;
    Row offsetCells;
  } cases[] = {
      {'0', {"No Offset", "NA", "NA", "NA", "NA"}},
      {'C', {"Constant", "2.500", "NA", "NA", "NA"}},
      {'V', {"Variable", "2.500", "1 + 10.0", "-1.250", "2 + 20.0"}},
      {'X', {"Error", "NA", "NA", "NA", "NA"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    horizontal().setOffsetType(c.type);
    horizontal().setOffsetA(internal(2.5, "m"));
    horizontal().setOffsetB(internal(-1.25, "m"));
    horizontal().setOffsetStationA(station("1+10"));
    horizontal().setOffsetStationB(station("2+20"));
    horizontal().compute();
    const std::vector<const ReportTable*> tables = alignmentTables();
    ASSERT_EQ(tables.size(), 2u) << "reference and vertical tables";
    const ReportTable& reference = *tables[0];
    ASSERT_EQ(reference.getRows(), 4);
    // Five cells that do not depend on the offset type, followed by the five offset cells of the
    // case.
    Row expected{"N 45 00 00 E", "1 + 00.0", "1000.000 N", "2000.000 E", "0 + 00.0"};
    expected.insert(expected.end(), c.offsetCells.begin(), c.offsetCells.end());
    EXPECT_EQ(lastRow(reference), expected);
  }
}

TEST_F(RGenInputSummaryAlignmentTest, CoordinatesCarryTheirOwnDirectionLetters) {
  // The letters replace the N and E of the fixture: S lands in the northing cell and W in the
  // easting cell, each printed after a positive value.
  horizontal().setCoordinate('S', internal(12.5, "m"));
  horizontal().setCoordinate('W', internal(7.25, "m"));
  horizontal().compute();
  const Row row = lastRow(*alignmentTables()[0]);
  EXPECT_EQ(row[2], "12.500 S");
  EXPECT_EQ(row[3], "7.250 W");
}

TEST_F(RGenInputSummaryAlignmentTest, HorizontalCurvesAreNamedFromOne) {
  const struct {
    char direction;
    const char* text;
  } curves[] = {{'L', "Left"}, {'R', "Right"}, {'?', "Error"}};
  // For i = 0, 1, 2 the curves begin at 2+00, 5+00 and 8+00 with radii of 100, 200 and 300 m. Only
  // the middle bearing differs, so swapped rows would show.
  for (int i = 0; i < 3; ++i) {
    horizontal().addCurve();
    horizontal().setCurveBC(i, station(std::to_string(2 + 3 * i) + "+00"));
    horizontal().setCurveRadius(i, curves[i].direction, internal(100.0 * (i + 1), "m"));
    horizontal().setCurveBearing(i, bearing(i == 1 ? "N 30 00 00 E" : "N 45 00 00 E"));
  }
  horizontal().compute();
  const std::vector<const ReportTable*> tables = alignmentTables();
  // The curve table stands between the reference and the vertical table, hence index 1 below.
  ASSERT_EQ(tables.size(), 3u);
  const ReportTable& curveTable = *tables[1];
  ASSERT_EQ(curveTable.getRows(), 6);
  EXPECT_EQ(test_support::rowTexts(curveTable, 1), (Row{"Curve Data", "", "Beginning", "", "", "End"}));
  EXPECT_EQ(test_support::rowTexts(curveTable, 3), (Row{"", "", "m", "", "m", ""}));
  EXPECT_EQ(test_support::rowTexts(curveTable, 4),
            (Row{"", "Curve 1", "2 + 00.0", "Left", "100.000", "N 45 00 00 E"}));
  EXPECT_EQ(test_support::rowTexts(curveTable, 5),
            (Row{"", "Curve 2", "5 + 00.0", "Right", "200.000", "N 30 00 00 E"}));
  EXPECT_EQ(test_support::rowTexts(curveTable, 6),
            (Row{"", "Curve 3", "8 + 00.0", "Error", "300.000", "N 45 00 00 E"}));
}

TEST_F(RGenInputSummaryAlignmentTest, NoCurvesNoCurveTable) {
  const std::vector<const ReportTable*> tables = alignmentTables();
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(test_support::rowTexts(*tables[0], 1)[0], "Beginning");
  EXPECT_EQ(tables[1]->getColumns(), 8) << "the vertical alignment follows at once";
  EXPECT_EQ(test_support::reportDump(*chapter_).find("Curve Data"), std::string::npos);
}

TEST_F(RGenInputSummaryAlignmentTest, VerticalRowsWithAndWithoutCurves) {
  vertical().setReferenceStation(station("0+50"));
  vertical().setRefElev(internal(30.0, "m"));
  vertical().setRefSlope(0.02);
  vertical().compute();
  {
    // The reference is confined to this block because the next alignmentTables() call replaces the
    // chapter it points into.
    const ReportTable& table = *alignmentTables().back();
    ASSERT_EQ(table.getRows(), 4);
    // Slopes print in percent, so 0.02 becomes 2.000. Without curves the row still appears, with
    // its four curve cells empty.
    EXPECT_EQ(lastRow(table), (Row{"0 + 50.0", "30.000", "2.000", "0 + 00.0", "", "", "", ""}));
  }
  for (int i = 0; i < 2; ++i) vertical().addCurve();
  vertical().setCurveBC(0, station("1+00"));
  vertical().setCurveLength(0, internal(40.0, "m"));
  vertical().setCurveEndSlope(0, -0.015);
  vertical().setCurveBC(1, station("3+00"));
  vertical().setCurveLength(1, internal(60.0, "m"));
  vertical().setCurveEndSlope(1, 0.00125);
  vertical().compute();
  const ReportTable& table = *alignmentTables().back();
  ASSERT_EQ(table.getRows(), 5);
  // The first curve shares the row of the reference data; later curves get their own row with the
  // first four cells empty.
  EXPECT_EQ(test_support::rowTexts(table, 4),
            (Row{"0 + 50.0", "30.000", "2.000", "0 + 00.0", "Curve 1", "1 + 00.0", "40.000", "-1.500"}));
  EXPECT_EQ(test_support::rowTexts(table, 5),
            (Row{"", "", "", "", "Curve 2", "3 + 00.0", "60.000", "0.125"}));
}

TEST_F(RGenInputSummaryAlignmentTest, AnUncomputedAlignmentRaisesAfterItsReferenceTable) {
  const std::unique_ptr<ReportChapter> chapter = generate();
  RGenInputSummary generator(item());
  const std::unique_ptr<ReportChapter> own = generator.generate();
  const std::size_t before = own->getChildCount();
  // Changing the offset type clears the computed state, which the next assertion confirms before
  // the section is written.
  horizontal().setOffsetType('C');
  ASSERT_FALSE(horizontal().isComputed());
  RecordingPump pump;
  EXPECT_THROW(generator.writeAlignmentHorz(), MsgErrException);
  // Two elements were appended before the exception, the last being the reference table. The
  // section goes into the chapter already returned by generate(), so the partial output can be
  // read there.
  ASSERT_EQ(own->getChildCount(), before + 2);
  const ReportTable* reference = dynamic_cast<const ReportTable*>(own->getChildren().back());
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(test_support::rowTexts(*reference, 4)[5], "Constant");
  ASSERT_EQ(pump.all.size(), 1u);
  EXPECT_NE(pump.all[0].find("Horizontal alignment data is not computed"), std::string::npos);

  // The whole chapter fails the same way.
  EXPECT_THROW(generate(), MsgErrException);
}

}  // namespace rgen_input_summary_alignment_test
