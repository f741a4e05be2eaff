/*
 * Checks records that carry a request and its answer, with the tests playing both the consumer and
 * the provider: they set the request fields, fill in the answer and read both back. The plain
 * tests build records on their own. The Transport6DOFTest fixture adds a FakeBridge, because
 * setMember and setPoint turn a member, a list selector or a point into a list of points with six
 * values each. Several tests reuse one record or its storage for a second request, since the main
 * risk is an old answer showing through in a new one. The last test runs with no point source
 * registered, which it asserts first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportDisplacement.h"
#include "model/TransportFakePoints.h"
#include "model/TransportHinge.h"
#include "model/TransportInfluence.h"
#include "model/TransportLine.h"
#include "model/TransportPSResults.h"
#include "model/TransportPSreinf.h"
#include "model/TransportPoint.h"
#include "model/TransportPrestress.h"
#include "model/TransportReac.h"
#include "model/TransportReinfFlex.h"
#include "model/TransportReinfShear.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "model/TransportTmatrix.h"

namespace {

using transport_test::FakeBridge;

// The expected component series of a record that holds exactly one point without an answer.
const std::vector<double> kZeros1 = {0.0};

// Consumers name the provider kind themselves, except for the two records whose constructor does.
TEST(TransportRecords, ClassNamesAndProviderKindsOfNewRecords) {
  // The table stores factories instead of finished objects because the constructors differ:
  // TransportShearCheck takes a member, for which null is enough here. Each lambda's unique_ptr
  // converts to a pointer to the common base.
  const struct {
    const char* name;
    std::function<std::unique_ptr<DataTransport>()> make;
    ProviderKind provider;
  } cases[] = {
      {"TransportLine", [] { return std::make_unique<TransportLine>(); }, ProviderKind::none},
      {"TransportPoint", [] { return std::make_unique<TransportPoint>(); }, ProviderKind::none},
      {"TransportTmatrix", [] { return std::make_unique<TransportTmatrix>(); }, ProviderKind::none},
      {"TransportReinfFlex", [] { return std::make_unique<TransportReinfFlex>(); }, ProviderKind::none},
      {"TransportReinfShear", [] { return std::make_unique<TransportReinfShear>(); }, ProviderKind::none},
      {"TransportInfluence", [] { return std::make_unique<TransportInfluence>(); }, ProviderKind::none},
      {"Transport6DOF", [] { return std::make_unique<Transport6DOF>(); }, ProviderKind::none},
      {"TransportDisplacement", [] { return std::make_unique<TransportDisplacement>(); }, ProviderKind::none},
      {"TransportReac", [] { return std::make_unique<TransportReac>(); }, ProviderKind::none},
      {"TransportResponse", [] { return std::make_unique<TransportResponse>(); }, ProviderKind::none},
      {"TransportHinge", [] { return std::make_unique<TransportHinge>(); }, ProviderKind::none},
      {"TransportPrestress", [] { return std::make_unique<TransportPrestress>(); },
       ProviderKind::prestressLosses},
      {"TransportPSreinf", [] { return std::make_unique<TransportPSreinf>(); }, ProviderKind::none},
      {"TransportPSResults", [] { return std::make_unique<TransportPSResults>(); }, ProviderKind::none},
      {"TransportBeamSpecCheck", [] { return std::make_unique<TransportBeamSpecCheck>(); },
       ProviderKind::none},
      {"TransportShearCheck", [] { return std::make_unique<TransportShearCheck>(nullptr); },
       ProviderKind::codeChecks},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<DataTransport> record = c.make();
    // Name and provider are asked through the base pointer, so the concrete record must still be
    // recognisable when its type is no longer visible.
    EXPECT_EQ(record->getClassName(), c.name);
    EXPECT_EQ(record->getProvider(), c.provider);
  }
}

// The initial values are what a consumer reads as "no result" when no provider answers.
TEST(TransportRecords, InitialValuesOfTheBridgeAndFiniteElementRecords) {
  // The records in this test are const, so the getters must work without changing the object, even
  // before any request was set.
  const TransportLine line;
  EXPECT_EQ(line.getBridgeObject(), nullptr);
  EXPECT_EQ(line.getLineType(), 8);
  EXPECT_TRUE(line.getSegmentStarts().empty());
  EXPECT_TRUE(line.getSegmentEnds().empty());
  EXPECT_TRUE(line.getSegmentTexts().empty());
  EXPECT_EQ(line.getLabelText(), "");
  EXPECT_EQ(line.getLabelPoint(), Point3D(0, 0, 0));

  const TransportPoint point;
  EXPECT_EQ(point.getPointSet(), 1);
  EXPECT_TRUE(point.getLocations().empty());
  EXPECT_TRUE(point.getTexts().empty());

  const TransportTmatrix tmatrix;
  EXPECT_EQ(tmatrix.getPoint(), nullptr);
  EXPECT_EQ(tmatrix.getDirection(), "?");
  EXPECT_EQ(tmatrix.getMatrix(), TransportTmatrix::Matrix{});

  const TransportReinfFlex flex;
  EXPECT_EQ(flex.getPoint(), nullptr);
  EXPECT_EQ(flex.getRowLocation(), "?");
  EXPECT_FALSE(flex.isFound());
  // The -1 values are markers: zeros afterwards prove that getCentroid wrote both output
  // arguments.
  double c1 = -1.0, c2 = -1.0;
  flex.getCentroid(c1, c2);
  EXPECT_EQ(c1, 0.0);
  EXPECT_EQ(c2, 0.0);
  EXPECT_EQ(flex.getYieldStrength(), 0.0);
  EXPECT_EQ(flex.getTotalArea(), 0.0);
  EXPECT_EQ(flex.getElasticModulus(), 0.0);
  EXPECT_EQ(flex.getNumRows(), 0);

  const TransportReinfShear shear;
  EXPECT_EQ(shear.getPoint(), nullptr);
  EXPECT_FALSE(shear.isFound());
  EXPECT_EQ(shear.getEquivalentSpacing(), 0.0);
  EXPECT_EQ(shear.getTotalAv(), 0.0);
  EXPECT_EQ(shear.getTotalBundleArea(), 0.0);
  EXPECT_EQ(shear.getElasticModulus(), 0.0);
  EXPECT_EQ(shear.getYieldStrength(), 0.0);
  EXPECT_EQ(shear.getNumSegments(), 0);

  const TransportInfluence influence;
  // The markers are 0 here because -1 is the expected initial range; with -1 as the start value a
  // call that wrote nothing would pass.
  int first = 0, last = 0;
  influence.getLoadCaseRange(first, last);
  EXPECT_EQ(first, -1);
  EXPECT_EQ(last, -1);
  EXPECT_TRUE(influence.getPositions().empty());
  EXPECT_TRUE(influence.getInfluenceLines().empty());
  // Component 0 exists even when no position does, so the getter returns an empty line and raises
  // no error. An error is kept for component numbers outside 0 to 5.
  EXPECT_TRUE(influence.getInfluenceLine(0).empty());

  const Transport6DOF forces;
  EXPECT_EQ(forces.getMember(), nullptr);
  EXPECT_EQ(forces.getPointList(), 1);
  EXPECT_EQ(forces.getLoadType(), 10);
  EXPECT_EQ(forces.getLoadCase(), -1);
  EXPECT_TRUE(forces.getPoints().empty());
  // The six components exist from the start; they are empty because the point list is empty.
  for (int k = 0; k < 6; ++k) EXPECT_TRUE(forces.getComponent(k).empty()) << k;

  const TransportDisplacement displacement;
  EXPECT_EQ(displacement.getMember(), nullptr);
  EXPECT_EQ(displacement.getLoadType(), 8);
  EXPECT_EQ(displacement.getLoadCase(), -1);
  EXPECT_TRUE(displacement.getDistances().empty());
  EXPECT_TRUE(displacement.getNodeTexts().empty());
  EXPECT_TRUE(displacement.getLocations().empty());
  EXPECT_TRUE(displacement.getComponent(0).empty());
}

// clear() drops what a request accumulates through the add calls, and the label text with it,
// while the label point and the line type survive. The label point therefore does not tell whether
// a label is present; the text does.
TEST(TransportRecords, LineClearEmptiesSegmentsAndLabelTextButKeepsTheLabelPoint) {
  TransportLine line;
  // Type 0 differs from the initial 8, so the check after clear() can tell a kept type from one
  // set back to its initial value.
  line.setLineType(0);
  line.addSegment(Point3D(0, 0, 0), Point3D(30, 0, 0));
  line.addSegment(Point3D(30, 0, 0), Point3D(60, 1, 0));
  // Texts are added by a call of their own, so one text next to two segments is accepted.
  line.addSegmentText("12");
  line.setLabel("Span 1", Point3D(15, 0, 0));
  ASSERT_EQ(line.getSegmentStarts().size(), 2u);
  EXPECT_EQ(line.getSegmentEnds()[1], Point3D(60, 1, 0));

  line.clear();
  EXPECT_TRUE(line.getSegmentStarts().empty());
  EXPECT_TRUE(line.getSegmentEnds().empty());
  EXPECT_TRUE(line.getSegmentTexts().empty());
  EXPECT_EQ(line.getLabelText(), "");
  EXPECT_EQ(line.getLabelPoint(), Point3D(15, 0, 0));
  EXPECT_EQ(line.getLineType(), 0);

  // The next request appends to empty vectors.
  line.setLineType(1);
  line.addSegment(Point3D(1, 2, 3), Point3D(4, 5, 6));
  // Exactly one segment must be there: if clear() had left the earlier two, the size would be 3
  // and index 0 would still hold the old start point.
  ASSERT_EQ(line.getSegmentStarts().size(), 1u);
  EXPECT_EQ(line.getSegmentStarts()[0], Point3D(1, 2, 3));
}

TEST(TransportRecords, TmatrixKeepsNineValuesRowByRow) {
  TransportTmatrix tmatrix;
  tmatrix.setDirection("G>>L");
  // Read in rows of three this is 0 1 0, -1 0 0, 0 0 1. It differs from its own transpose, so a
  // record that swapped rows and columns would fail the comparison.
  const TransportTmatrix::Matrix m = {0, 1, 0, -1, 0, 0, 0, 0, 1};
  tmatrix.setMatrix(m);
  EXPECT_EQ(tmatrix.getDirection(), "G>>L");
  EXPECT_EQ(tmatrix.getMatrix(), m);
}

// The summary values and the rows are separate state. The summary is what the caller set and is
// not derived from the rows: the total area stays 3.1 although the two rows bring 0.31 and 0.44.
TEST(TransportRecords, ReinfFlexRowsAreParallelAndClearingThemKeepsTheSummary) {
  TransportReinfFlex flex;
  flex.setRowLocation("B");
  flex.setFound(true);
  flex.setYieldStrength(60.0);
  flex.setCentroid(0.25, -1.5);
  flex.setTotalArea(3.1);
  flex.setElasticModulus(29000.0);
  // The two coordinate lists of a row belong together entry by entry, and rows may differ in
  // length: two places in this row, one in the next.
  flex.addRow(60.0, {0.1, 0.2}, {-1.5, -1.5}, 0.31, 29000.0);
  flex.addRow(75.0, {0.3}, {-1.4}, 0.44, 29500.0);

  ASSERT_EQ(flex.getNumRows(), 2);
  EXPECT_EQ(flex.getRowYieldStrength(1), 75.0);
  EXPECT_EQ(flex.getRowBundleArea(1), 0.44);
  EXPECT_EQ(flex.getRowElasticModulus(0), 29000.0);
  // getRowCoordinates returns its result through these two vectors, one for each coordinate
  // direction.
  std::vector<double> first, second;
  flex.getRowCoordinates(0, first, second);
  EXPECT_EQ(first, (std::vector<double>{0.1, 0.2}));
  EXPECT_EQ(second, (std::vector<double>{-1.5, -1.5}));

  // A later request that finds no row at the section: found false, no rows, summary untouched.
  flex.setFound(false);
  flex.clearRows();
  EXPECT_FALSE(flex.isFound());
  EXPECT_EQ(flex.getNumRows(), 0);
  // The old summary stays readable after a request that found nothing, so a consumer has to ask
  // isFound() before it uses these numbers.
  EXPECT_EQ(flex.getYieldStrength(), 60.0);
  double c1 = 0.0, c2 = 0.0;
  flex.getCentroid(c1, c2);
  EXPECT_EQ(c1, 0.25);
  EXPECT_EQ(c2, -1.5);
  EXPECT_EQ(flex.getTotalArea(), 3.1);
  EXPECT_EQ(flex.getElasticModulus(), 29000.0);
  EXPECT_EQ(flex.getRowLocation(), "B");
}

// As with the flexural rows, the totals are stored and not computed. The total Av of 0.8 equals
// 0.4 + 0.4 of the two segments, yet it is still 0.8 once the segments are gone.
TEST(TransportRecords, ReinfShearSegmentsAreParallelAndClearingThemKeepsTheSummary) {
  TransportReinfShear shear;
  shear.setFound(true);
  shear.setEquivalentSpacing(0.75);
  shear.setTotalAv(0.8);
  shear.setTotalBundleArea(0.4);
  shear.setElasticModulus(29000.0);
  shear.setYieldStrength(60.0);
  shear.addSegment(1.0, 0.4, 29000.0, 60.0);
  shear.addSegment(0.5, 0.4, 29000.0, 60.0);
  ASSERT_EQ(shear.getNumSegments(), 2);
  EXPECT_EQ(shear.getSegmentSpacing(1), 0.5);
  EXPECT_EQ(shear.getSegmentAv(0), 0.4);
  EXPECT_EQ(shear.getSegmentElasticModulus(1), 29000.0);
  EXPECT_EQ(shear.getSegmentYieldStrength(0), 60.0);

  shear.clearSegments();
  EXPECT_EQ(shear.getNumSegments(), 0);
  EXPECT_EQ(shear.getEquivalentSpacing(), 0.75);
  EXPECT_EQ(shear.getTotalAv(), 0.8);
  EXPECT_EQ(shear.getTotalBundleArea(), 0.4);
}

// Every by-index getter refuses an index outside its vector instead of reading past it.
TEST(TransportRecords, IndexOutsideAVectorRaisesAClearError) {
  // The records are filled just enough to place the limits: one row and one segment make index 1
  // the first bad one, while the 6DOF and displacement records stay empty, so that even index 0 of
  // a load key or a point is out of range.
  TransportReinfFlex flex;
  flex.addRow(60.0, {0.1}, {0.2}, 0.31, 29000.0);
  TransportReinfShear shear;
  shear.addSegment(1.0, 0.4, 29000.0, 60.0);
  TransportInfluence influence;
  // Two positions make 0 and 1 valid. A block of two rows starting at position 1 therefore begins
  // inside the range and is refused for its second row, and the message names position 2, not the
  // start.
  influence.setPositions({0.0, 10.0});
  Transport6DOF forces;
  TransportDisplacement displacement;
  std::vector<double> first, second;

  // Each expected message holds the record's class, the kind of index and the refused number, so
  // that an error can be traced to its call. The lambdas capture by reference because the cases
  // share the records above.
  const struct {
    const char* what;
    std::function<void()> call;
    const char* message;
  } cases[] = {
      {"flex row 1 of 1", [&] { flex.getRowYieldStrength(1); }, "TransportReinfFlex: row 1"},
      {"flex row -1", [&] { flex.getRowBundleArea(-1); }, "TransportReinfFlex: row -1"},
      {"flex coordinates", [&] { flex.getRowCoordinates(3, first, second); }, "TransportReinfFlex: row 3"},
      {"flex modulus", [&] { flex.getRowElasticModulus(1); }, "TransportReinfFlex: row 1"},
      {"shear segment", [&] { shear.getSegmentSpacing(1); }, "TransportReinfShear: segment 1"},
      {"shear Av", [&] { shear.getSegmentAv(-2); }, "TransportReinfShear: segment -2"},
      {"shear modulus", [&] { shear.getSegmentElasticModulus(5); }, "TransportReinfShear: segment 5"},
      {"shear fy", [&] { shear.getSegmentYieldStrength(1); }, "TransportReinfShear: segment 1"},
      {"influence ordinates", [&] { influence.setOrdinates(2, {}); }, "TransportInfluence: position 2"},
      {"influence rows past the end", [&] { influence.setOrdinateRows(1, 2, std::vector<double>(12).data()); },
       "TransportInfluence: position 2"},
      {"influence rows before the start", [&] { influence.setOrdinateRows(-1, 1, std::vector<double>(6).data()); },
       "TransportInfluence: position -1"},
      {"influence line 6", [&] { influence.getInfluenceLine(6); }, "TransportInfluence: component 6"},
      {"6DOF component -1", [&] { forces.getComponent(-1); }, "Transport6DOF: component -1"},
      {"6DOF key before set", [&] { forces.getLoadKey(0); }, "Transport6DOF: load key 0"},
      {"6DOF point values without point", [&] { forces.getPointValues(); }, "Transport6DOF: point 0"},
      {"displacement component 6", [&] { displacement.getComponent(6); },
       "TransportDisplacement: component 6"},
      {"displacement key", [&] { displacement.getLoadKey(0); }, "TransportDisplacement: load key 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A try block is used instead of EXPECT_THROW because the text of the exception is checked as
    // well as its type.
    try {
      c.call();
      // This failure is not fatal, so the remaining cases still run, and the trace names the one
      // that raised nothing.
      ADD_FAILURE() << "no error raised";
    } catch (const std::out_of_range& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
}

// setPositions sizes the six lines and fills them with zeros, so it has to come before any
// ordinates. Ordinates arrive by position, six at a time, but are read by component, one value for
// every position.
TEST(TransportRecords, InfluenceOrdinatesGoToOneIndexOfAllSixLines) {
  TransportInfluence influence;
  influence.setLoadCaseRange(12, 15);
  influence.setPositions({0.0, 5.0, 10.0, 15.0});
  int first = 0, last = 0;
  influence.getLoadCaseRange(first, last);
  EXPECT_EQ(first, 12);
  EXPECT_EQ(last, 15);

  const std::vector<std::vector<double>> zeros = influence.getInfluenceLines();
  ASSERT_EQ(zeros.size(), 6u);
  for (const std::vector<double>& line : zeros) EXPECT_EQ(line, std::vector<double>(4, 0.0));

  influence.setOrdinates(2, {1, 2, 3, 4, 5, 6});
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(influence.getInfluenceLine(k), (std::vector<double>{0.0, 0.0, k + 1.0, 0.0}));
  }

  // New positions start the lines over.
  influence.setPositions({0.0, 1.0});
  // The lines shrink from four entries to two along with the positions, and the ordinates set
  // before are gone.
  EXPECT_EQ(influence.getInfluenceLine(2), (std::vector<double>{0.0, 0.0}));

  // Rows of six, one position after another.
  const std::vector<double> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  influence.setOrdinateRows(0, 2, rows.data());
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(influence.getInfluenceLine(k), (std::vector<double>{k + 1.0, k + 7.0}));
  }
}

// The storage of an answer done with, handed to the next request, never shows through: the new
// answer has its own positions and zeros where nothing was set, whether longer or shorter than the
// old one, and a request that is never answered hands over nothing.
TEST(TransportRecords, RecycledInfluenceStorageStartsOver) {
  // Builds a record with n positions and the value 9 in every ordinate. The new answer below uses
  // no number above 6, so a 9 found in it can only be a leftover.
  const auto answered = [](std::size_t n) {
    TransportInfluence influence;
    std::vector<double> positions(n);
    for (std::size_t i = 0; i < n; ++i) positions[i] = static_cast<double>(i);
    influence.setPositions(positions);
    for (std::size_t i = 0; i < n; ++i) influence.setOrdinates(static_cast<int>(i), {9, 9, 9, 9, 9, 9});
    return influence;
  };
  // The pairs cover shrinking, growing and equal storage. Every new size is at least 3, so
  // position 1, the one that gets an answer, exists in each case.
  for (const auto& [oldSize, newSize] : {std::pair{5u, 3u}, std::pair{3u, 5u}, std::pair{4u, 4u}}) {
    SCOPED_TRACE(std::to_string(oldSize) + " then " + std::to_string(newSize));
    TransportInfluence old = answered(oldSize);
    TransportInfluence next;
    // The storage is handed over before setPositions, the call that gives the lines their new
    // length and their zeros. The old record is not read again after its vectors were taken.
    next.recycle(old.takePositions(), old.takeInfluenceLines());
    std::vector<double> positions(newSize, 0.5);
    next.setPositions(positions);
    next.setOrdinates(1, {1, 2, 3, 4, 5, 6});
    EXPECT_EQ(next.getPositions(), positions);
    const std::vector<std::vector<double>> lines = next.takeInfluenceLines();
    ASSERT_EQ(lines.size(), 6u);
    for (std::size_t k = 0; k < 6; ++k) {
      std::vector<double> expected(newSize, 0.0);
      expected[1] = k + 1.0;
      EXPECT_EQ(lines[k], expected);
    }
  }
  TransportInfluence old = answered(4);
  TransportInfluence unanswered;
  unanswered.recycle(old.takePositions(), old.takeInfluenceLines());
  EXPECT_TRUE(unanswered.takePositions().empty());
  // The outer vector itself is empty; without positions there are not even six empty lines.
  EXPECT_TRUE(unanswered.takeInfluenceLines().empty());
}

// Values are added as rows of six, one row for each place, and getComponent(k) collects entry k of
// every row. Component 5 of the three rows is 6, 16, 26. Distances, node texts and locations are
// appended separately, so their counts may differ from the number of rows, as they do here.
TEST(TransportRecords, DisplacementComponentTakesOneValueOfEveryRowInRowOrder) {
  TransportDisplacement displacement;
  displacement.setLoadType(DisplacementLoad::camber);
  // A load type alone does not count as a key. The flag matters because getLoadKey raises an error
  // as long as no key was set.
  EXPECT_FALSE(displacement.hasLoadKey());
  displacement.setLoadKey(2, -1);
  EXPECT_TRUE(displacement.hasLoadKey());
  EXPECT_EQ(displacement.getLoadKey(0), 2);
  // A -1 in the second place is a stored value like any other, not a sign that the key is missing.
  EXPECT_EQ(displacement.getLoadKey(1), -1);
  displacement.addValues({1, 2, 3, 4, 5, 6});
  displacement.addValues({11, 12, 13, 14, 15, 16});
  displacement.addValues({21, 22, 23, 24, 25, 26});
  displacement.addDistance(0.0);
  displacement.addNodeText("7");
  displacement.addLocation(Point3D(1, 2, 3));
  EXPECT_EQ(displacement.getComponent(5), (std::vector<double>{6, 16, 26}));
  EXPECT_EQ(displacement.getComponent(0), (std::vector<double>{1, 11, 21}));
  EXPECT_EQ(displacement.getNodeTexts(), std::vector<std::string>{"7"});
  EXPECT_EQ(displacement.getLocations()[0], Point3D(1, 2, 3));
}

// Gives every test its own bridge. The expectations below rest on its layout: points 0 to 4 lie on
// span A, 5 to 8 on span B and 9 to 11 on the column, and points(a, b) includes both ends.
class Transport6DOFTest : public ::testing::Test {
 protected:
  FakeBridge bridge;
};

// A null member selects from the whole bridge. List 1 takes all points and list 0 leaves out those
// of the column, so the column alone gives nothing on list 0. An unknown selector ends in an empty
// list and not in an error.
TEST_F(Transport6DOFTest, SetMemberTakesTheSelectedPointList) {
  const struct {
    const char* what;
    BridgeObject* member;
    int list;
    std::vector<BridgePoint*> points;
  } cases[] = {
      {"null member, list 1: every point", nullptr, 1, bridge.points(0, 11)},
      {"null member, list 0: superstructure points", nullptr, 0, bridge.points(0, 8)},
      {"span B, list 1", bridge.spanB(), 1, bridge.points(5, 8)},
      {"column, list 1", bridge.column(), 1, bridge.points(9, 11)},
      {"column, list 0: none", bridge.column(), 0, {}},
      {"member without points", bridge.emptyMember(), 1, {}},
      {"unknown list", nullptr, 2, {}},
  };
  Transport6DOF forces;  // one record reused for every request
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each call must replace the previous list, not add to it: the first case holds twelve points,
    // the second nine, and the last none.
    forces.setMember(c.member, c.list);
    EXPECT_EQ(forces.getMember(), c.member);
    EXPECT_EQ(forces.getPointList(), c.list);
    EXPECT_EQ(forces.getPoints(), c.points);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(forces.getComponent(k), std::vector<double>(c.points.size(), 0.0));
  }
}

// setPoint narrows the request to one point and takes the member from that point, so the null
// member becomes span B. The selector remains 0 although it no longer describes how the list was
// made.
TEST_F(Transport6DOFTest, SetPointAfterSetMemberLeavesOnePointAndKeepsThePointList) {
  Transport6DOF forces;
  forces.setMember(nullptr, 0);
  // These ones are there to be lost: the zeros expected below show that setPoint dropped the old
  // answer together with the old list.
  forces.setValues(bridge.point(3), {1, 1, 1, 1, 1, 1});
  forces.setPoint(bridge.point(6));

  EXPECT_EQ(forces.getPoints(), std::vector<BridgePoint*>{bridge.point(6)});
  EXPECT_EQ(forces.getMember(), bridge.spanB());
  EXPECT_EQ(forces.getPointList(), 0);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(forces.getComponent(k), kZeros1) << k;
  EXPECT_EQ(forces.getPointValues(), SixValues{});
}

// Values are filed by looking up the point in the current list. A point outside it is reported by
// a false return, so a provider may offer points that were not asked for without disturbing the
// answer.
TEST_F(Transport6DOFTest, ValuesGoToTheirPointAndAStrayPointChangesNothing) {
  Transport6DOF forces;
  forces.setMember(bridge.spanA(), 1);
  EXPECT_TRUE(forces.setValues(bridge.point(2), {1, 2, 3, 4, 5, 6}));
  EXPECT_FALSE(forces.setValues(bridge.strayPoint(), {9, 9, 9, 9, 9, 9}));
  EXPECT_FALSE(forces.setValues(bridge.point(7), {9, 9, 9, 9, 9, 9}));  // on another span

  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    std::vector<double> expected(5, 0.0);
    // Point 2 is the third of the five points on span A, so its values stand at index 2 of every
    // component.
    expected[2] = k + 1.0;
    EXPECT_EQ(forces.getComponent(k), expected);
  }
  // The sevens show that a failed lookup leaves the output argument untouched; the caller must
  // heed the return value, because old content stays in place.
  SixValues values = {7, 7, 7, 7, 7, 7};
  EXPECT_FALSE(forces.getValues(bridge.strayPoint(), values));
  EXPECT_EQ(values, (SixValues{7, 7, 7, 7, 7, 7}));
  EXPECT_TRUE(forces.getValues(bridge.point(2), values));
  EXPECT_EQ(values, (SixValues{1, 2, 3, 4, 5, 6}));
}

// Separates the request from the answer. Points, load type and load key are what was asked and
// stay; the load case and the values are what was answered and go back to -1 and 0.
TEST_F(Transport6DOFTest, ResetValuesZeroesTheAnswerAndKeepsTheRequest) {
  Transport6DOF forces;
  forces.setMember(bridge.column(), 1);
  forces.setLoadType(RequestLoad::userSet);
  EXPECT_FALSE(forces.hasLoadKey());
  forces.setLoadKey(1, -1);
  forces.setLoadCase(23);
  forces.setValues(bridge.point(10), {1, 2, 3, 4, 5, 6});

  forces.resetValues();
  EXPECT_EQ(forces.getLoadCase(), -1);
  EXPECT_EQ(forces.getLoadType(), RequestLoad::userSet);
  EXPECT_TRUE(forces.hasLoadKey());
  EXPECT_EQ(forces.getLoadKey(0), 1);
  EXPECT_EQ(forces.getLoadKey(1), -1);
  EXPECT_EQ(forces.getPoints(), bridge.points(9, 11));
  // The series keep one zero for each of the three column points; they are not emptied, so new
  // values can be set without another setMember.
  for (int k = 0; k < 6; ++k) EXPECT_EQ(forces.getComponent(k), std::vector<double>(3, 0.0)) << k;
}

TEST(TransportPointSource, WithoutASourceListsAreEmptyAndPointsHaveNoMember) {
  // This is fatal because the expectations below hold only without a source: with one registered,
  // list 1 of a null member could return points.
  ASSERT_EQ(documentContext().find<TransportPointSource>(), nullptr);
  // A real point: without a source the record asks the point itself for its member.
  BridgePoint point;
  Transport6DOF forces;
  forces.setMember(nullptr, 1);
  EXPECT_TRUE(forces.getPoints().empty());
  forces.setPoint(&point);
  EXPECT_EQ(forces.getMember(), nullptr);
  // The point is stored even though no source knows it. Its own member is null, and that is what
  // the record reports.
  EXPECT_EQ(forces.getPoints(), std::vector<BridgePoint*>{&point});
}

}  // namespace
