/*
 * Exercises the prestress record, which carries six values per entry, where an entry is either a
 * bridge point or a position along a tendon. setRequest chooses between the two by data kind and
 * sizes the record; setValues and setValuesAt then fill it, and add and subtract combine two
 * filled records. FakeBridge supplies the points, and the rules for mismatched records and for
 * copies are checked on top of that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "model/TransportFakePoints.h"
#include "model/TransportPrestress.h"
#include "sections/BridgeObject.h"

namespace {

using transport_test::FakeBridge;

class TransportPrestressTest : public ::testing::Test {
 protected:
  // Frame and cable are plain objects told apart only by address.
  BridgeObject* frame() { return &frame_; }
  BridgeObject* cable() { return &cable_; }

  // A request over span A (points 0-4) with value v + 10 k + i at point i, component k.
  TransportPrestress answered(BridgeObject* object, int dataKind, double v) {
    // The values differ in every slot, so mixed-up indices show: with v = 100, point 3 in
    // component 2 holds 100 + 20 + 3 = 123.
    TransportPrestress record;
    // The request comes before the values, because a point the record does not hold is refused.
    record.setRequest(object, bridge.spanA(), dataKind, 1);
    for (int i = 0; i < 5; ++i) {
      SixValues values;
      for (int k = 0; k < 6; ++k) values[k] = v + 10.0 * k + i;
      record.setValues(bridge.point(i), values);
    }
    return record;
  }

  // Its constructor installs it as the point source, so records made during the test find their
  // points here.
  FakeBridge bridge;
  BridgeObject frame_, cable_;
};

TEST_F(TransportPrestressTest, SetRequestTakesPointsExceptForValuesAtPositions) {
  const struct {
    int dataKind;
    // Span A has five points. Kinds 5 and 9 ask for values at positions and therefore take none.
    std::size_t points;
  } cases[] = {{4, 5}, {8, 5}, {12, 5}, {13, 5}, {5, 0}, {9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dataKind);
    TransportPrestress record;
    record.setPositionCount(3);  // left over from an earlier request
    record.setRequest(frame(), bridge.spanA(), c.dataKind, 1);
    EXPECT_EQ(record.getObject(), frame());
    EXPECT_EQ(record.getMember(), bridge.spanA());
    EXPECT_EQ(record.getDataKind(), c.dataKind);
    EXPECT_EQ(record.getPointListSelector(), 1);
    EXPECT_EQ(record.getPoints().size(), c.points);
    // A new request drops the three old positions, even for the kinds that use positions.
    EXPECT_FALSE(record.hasPositions());
    for (int k = 0; k < 6; ++k) EXPECT_EQ(record.getComponent(k), std::vector<double>(c.points, 0.0)) << k;
  }
}

TEST_F(TransportPrestressTest, RequestAtGivenPointsKeepsTheirOrderAndTheFirstIndexRule) {
  TransportPrestress record;
  // The same point twice: lookups answer the first index.
  record.setRequestAtPoints(cable(), nullptr, {bridge.point(7), bridge.point(2), bridge.point(7)}, 8, 0);
  EXPECT_EQ(record.getPoints(),
            (std::vector<BridgePoint*>{bridge.point(7), bridge.point(2), bridge.point(7)}));
  EXPECT_EQ(record.getPointListSelector(), 0);

  // Only index 0 is written. The second entry for point 7, at index 2, stays at zero, hence {4, 0,
  // 0} below.
  EXPECT_TRUE(record.setValues(bridge.point(7), {1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(record.getComponent(3), (std::vector<double>{4, 0, 0}));

  // The nines show that a failed lookup leaves the caller's values untouched. Point 3 exists in
  // the bridge but was not requested.
  SixValues values = {9, 9, 9, 9, 9, 9};
  EXPECT_FALSE(record.getValues(bridge.point(3), values));
  EXPECT_EQ(values, (SixValues{9, 9, 9, 9, 9, 9}));
  EXPECT_FALSE(record.setValues(bridge.strayPoint(), values));
  EXPECT_TRUE(record.getValues(bridge.point(7), values));
  EXPECT_EQ(values, (SixValues{1, 2, 3, 4, 5, 6}));

  // Clears the numbers only; the three points stay, so the record can be filled again.
  record.zeroValues();
  EXPECT_EQ(record.getComponent(0), std::vector<double>(3, 0.0));
  EXPECT_EQ(record.getPoints().size(), 3u);
}

TEST_F(TransportPrestressTest, PositionCountSizesTheRecordForValuesAtPositions) {
  TransportPrestress record;
  record.setRequest(cable(), nullptr, 9, 1);
  // The count has to follow setRequest, which would otherwise discard the positions.
  record.setPositionCount(3);
  EXPECT_TRUE(record.getPoints().empty());
  EXPECT_EQ(record.getPositions(), std::vector<double>(3, 0.0));
  EXPECT_TRUE(record.hasPositions());
  // The arguments are the index, the position along the tendon and the six values there.
  record.setValuesAt(2, 42.5, {1, 2, 3, 4, 5, 6});
  EXPECT_EQ(record.getPositions(), (std::vector<double>{0.0, 0.0, 42.5}));
  EXPECT_EQ(record.getComponent(5), (std::vector<double>{0.0, 0.0, 6.0}));
  // Valid indices run from 0 to 2, so 3 is the first one past the end. Unlike setValues with an
  // unknown point, a bad index throws.
  EXPECT_THROW(record.setValuesAt(3, 1.0, {}), std::out_of_range);
  EXPECT_THROW(record.setValuesAt(-1, 1.0, {}), std::out_of_range);
  EXPECT_THROW(record.getComponent(6), std::out_of_range);

  // A negative count empties the positions; taken as an unsigned size it would be enormous.
  record.setPositionCount(-4);
  EXPECT_FALSE(record.hasPositions());
}

TEST_F(TransportPrestressTest, AddAndSubtractCombineRecordsOverTheSameMember) {
  // The objects and data kinds of the two records differ, yet they combine: member, point list and
  // points are what must agree.
  const TransportPrestress a = answered(cable(), 4, 100.0);
  const TransportPrestress b = answered(frame(), 12, 1.0);

  const TransportPrestress sum = a.add(b);
  const TransportPrestress difference = a.subtract(b);
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE(k);
    std::vector<double> expectedSum, expectedDifference;
    for (int i = 0; i < 5; ++i) {
      expectedSum.push_back((100.0 + 10.0 * k + i) + (1.0 + 10.0 * k + i));
      // The share 10 k + i is the same in both records and cancels, leaving 100 - 1 = 99
      // everywhere.
      expectedDifference.push_back(99.0);
    }
    EXPECT_EQ(sum.getComponent(k), expectedSum);
    EXPECT_EQ(difference.getComponent(k), expectedDifference);
  }
  // The request fields are those of the second operand.
  for (const TransportPrestress* result : {&sum, &difference}) {
    EXPECT_EQ(result->getObject(), frame());
    EXPECT_EQ(result->getDataKind(), 12);
    EXPECT_EQ(result->getMember(), bridge.spanA());
    EXPECT_EQ(result->getPoints(), bridge.points(0, 4));
  }
}

TEST_F(TransportPrestressTest, RecordsThatDoNotMatchGiveTheSecondUnchanged) {
  const TransportPrestress a = answered(cable(), 4, 100.0);
  const TransportPrestress b = answered(frame(), 4, 1.0);

  TransportPrestress otherMember;
  otherMember.setRequest(frame(), bridge.spanB(), 4, 1);
  // Point 5 is the first of span B.
  otherMember.setValues(bridge.point(5), {1, 1, 1, 1, 1, 1});
  TransportPrestress otherList = b;
  // Lists 0 and 1 hold the same five points for a span, so the selector alone makes this record a
  // mismatch.
  otherList.setRequest(frame(), bridge.spanA(), 4, 0);
  TransportPrestress atPositions;
  atPositions.setRequest(frame(), bridge.spanA(), 5, 1);
  // Five positions against five points: the lengths agree, so comparing sizes would not be enough
  // to tell them apart.
  atPositions.setPositionCount(5);

  const struct {
    const char* what;
    const TransportPrestress* second;
  } cases[] = {
      {"different member", &otherMember},
      {"different point list", &otherList},
      {"positions instead of points", &atPositions},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Subtracting also gives the second record as it is, not negated.
    for (const TransportPrestress& result : {a.add(*c.second), a.subtract(*c.second)}) {
      EXPECT_EQ(result.getMember(), c.second->getMember());
      EXPECT_EQ(result.getPoints(), c.second->getPoints());
      EXPECT_EQ(result.getPositions(), c.second->getPositions());
      for (int k = 0; k < 6; ++k) EXPECT_EQ(result.getComponent(k), c.second->getComponent(k)) << k;
    }
  }
}

// Two requests for values at positions before any tendon answered have no components at all;
// combining them must not read a component that is not there.
TEST_F(TransportPrestressTest, AddingUnsizedRequestsGivesTheSecond) {
  TransportPrestress first, second;
  first.setRequest(cable(), nullptr, 5, 1);
  second.setRequest(frame(), nullptr, 5, 1);
  const TransportPrestress sum = first.add(second);
  EXPECT_EQ(sum.getObject(), frame());
  EXPECT_TRUE(sum.getComponent(0).empty());
  EXPECT_FALSE(sum.hasPositions());
}

TEST_F(TransportPrestressTest, CopyAndAssignmentLeaveTheAnchorSetSeriesBehind) {
  TransportPrestress source = answered(cable(), 13, 5.0);
  source.setProvider(ProviderKind::none);
  // The five series may differ in length, so they do not line up with the points.
  const TransportPrestress::AnchorSetSeries series = {{{1.0, 2.0}, {3.0}, {4.0}, {5.0}, {0.0, 10.0, 20.0}}};
  source.setAnchorSetSeries(series);

  const TransportPrestress copy(source);
  EXPECT_EQ(copy.getProvider(), ProviderKind::none);
  EXPECT_EQ(copy.getObject(), cable());
  EXPECT_EQ(copy.getDataKind(), 13);
  EXPECT_EQ(copy.getPoints(), bridge.points(0, 4));
  EXPECT_EQ(copy.getComponent(2), source.getComponent(2));
  // A copy starts with five empty series, while everything else comes along.
  for (const std::vector<double>& s : copy.getAnchorSetSeries()) EXPECT_TRUE(s.empty());

  TransportPrestress target;
  const TransportPrestress::AnchorSetSeries own = {{{7.0}, {}, {}, {}, {8.0}}};
  target.setAnchorSetSeries(own);
  // Assignment differs from copying: the target keeps the series it had, neither taking the
  // source's nor losing its own.
  target = source;
  EXPECT_EQ(target.getProvider(), ProviderKind::none);
  EXPECT_EQ(target.getDataKind(), 13);
  EXPECT_EQ(target.getComponent(4), source.getComponent(4));
  EXPECT_EQ(target.getAnchorSetSeries(), own);
  // The copied point lookup works on the copy.
  SixValues values{};
  EXPECT_TRUE(target.getValues(bridge.point(3), values));
  // Point 3 in component 1 of a record answered with v = 5 gives 5 + 10 + 3 = 18.
  EXPECT_EQ(values[1], 5.0 + 10.0 + 3.0);

  // Self-assignment must not clear the points before reading them.
  target = target;
  EXPECT_EQ(target.getPoints(), bridge.points(0, 4));
}

}  // namespace
