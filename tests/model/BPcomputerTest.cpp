/*
 * Checks the answers BPcomputer gives for a point on a bridge member: location, section, material,
 * position between other points, nearby supports and span lengths. Each test starts from a new
 * three-span bridge, describes points by member, distance and side, and compares the answers with
 * values taken from the span lengths and shapes. Sections, materials and locations come from the
 * model, and the cache test changes that model underneath a live BPcomputer. Structural results
 * are requested through the document's result router, where the last test registers its own
 * answers.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "model/BPcomputer.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "model/SpanGeometry.h"
#include "model/Transport6DOF.h"
#include "model/TransportTmatrix.h"
#include "sections/ModelRevision.h"
#include "sections/SectionProperties.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double kTolerance = 1e-9;

// The side tells which face of a step is meant: 1 is just before the distance, 2 just after it,
// and 0 names neither.
BridgePoint at(BridgeObject* member, double distance, int side = 0) {
  BridgePoint point;
  point.setMember(member);
  point.setDistance(distance);
  point.setSide(side);
  return point;
}

class BPcomputerTest : public ModelTest {
 protected:
  // The reset comes first, because model_ and the member pointers in bridge_ have to refer to the
  // new document.
  void SetUp() override {
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    bridge_ = bridge_test::buildThreeSpanBridge(model());
  }
  BridgeModel& model() { return *model_; }
  BridgeModelInput& input() { return *model_->getModelInput(); }
  Span* span(int i) { return bridge_.spans[i]; }

  RectangleShape* addRectangle(double width, double depth) {
    auto shape = std::make_unique<RectangleShape>();
    shape->setWidth(width);
    shape->setDepth(depth);
    shape->compute();
    // Taken before the move, since the input owns the shape afterwards. The pointer is usable for
    // as long as the input keeps the shape.
    RectangleShape* made = shape.get();
    input().insertSectionShape(std::move(shape), -1);
    return made;
  }

  BridgeModel* model_ = nullptr;
  bridge_test::ThreeSpanBridge bridge_{};
};

TEST_F(BPcomputerTest, PlusSideIsLocatedAHairFurther) {
  const BridgePoint plain = at(span(1), 12.0, 0);
  const BridgePoint plus = at(span(1), 12.0, 2);
  const Point3D a = BPcomputer(&plain).getLocation();
  const Point3D b = BPcomputer(&plus).getLocation();
  // The default alignment runs east: X grows with the distance.
  EXPECT_NEAR(b.getX() - a.getX(), 1.0e-7, 1e-9);
  const Point3D expected = spanPoint(*span(1), 12.0, "cg");
  EXPECT_NEAR(a.getX(), expected.getX(), kTolerance);
  EXPECT_NEAR(a.getY(), expected.getY(), kTolerance);
  EXPECT_NEAR(a.getX(), span(0)->getLength() + 12.0, 1e-9);

  const BridgePoint loose = at(nullptr, 5.0);
  // A point without a member gives the default point instead of an error.
  EXPECT_EQ(BPcomputer(&loose).getLocation(), Point3D());
  EXPECT_EQ(BPcomputer::getSideChar(&loose), '0');
  const BridgePoint odd = at(nullptr, 5.0, 7);
  EXPECT_EQ(BPcomputer::getSideChar(&odd), '?');
}

TEST_F(BPcomputerTest, ShapesAndPropertiesAtAStepBySide) {
  // A 2 m deep girder to 10, then a tapered one from 3 to 5 deep to the end.
  RectangleShape* shallow = addRectangle(20.0, 2.0);
  RectangleShape* deep = addRectangle(20.0, 3.0);
  RectangleShape* deeper = addRectangle(20.0, 5.0);
  const double length = span(0)->getLength();
  // Giving distance 10 twice makes the step: depth 2 applies up to it and depth 3 from it. Halfway
  // between 10 and the span's end the taper has reached depth 4.
  span(0)->setSectionShapes({shallow, shallow, deep, deeper}, {0.0, 10.0, 10.0, length});
  struct Row {
    double distance;
    int side;
    double depth;
  };
  const Row rows[] = {
      {10.0, 1, 2.0},   {10.0, 2, 3.0}, {10.0, 0, 2.0}, {5.0, 0, 2.0}, {(10.0 + length) / 2.0, 0, 4.0},
      {length, 0, 5.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.distance);
    SCOPED_TRACE(row.side);
    const BridgePoint point = at(span(0), row.distance, row.side);
    BPcomputer computer(&point);
    // getShape() hands over a shape that the caller has to delete, hence the unique_ptr.
    const std::unique_ptr<BaseShape> shape(computer.getShape());
    ASSERT_NE(shape, nullptr);
    EXPECT_NEAR(static_cast<RectangleShape&>(*shape).getDepth(), row.depth, 1e-9);
    // At the step, side 0 takes the section before it, so the area is 20 * 2 = 40. Side 2 gives 20
    // * 3 = 60.
    EXPECT_NEAR(computer.getSectionProperties().Area, 20.0 * row.depth, 1e-9);
  }
}

TEST_F(BPcomputerTest, FactorsApplyToProperties) {
  RectangleShape* girder = addRectangle(20.0, 2.0);
  girder->setFactor("Ix", 0.5);
  span(2)->setSectionShapes({girder, girder}, {0.0, span(2)->getLength()});
  const BridgePoint point = at(span(2), 3.0);
  // A rectangle has b d^3 / 12 = 20 * 8 / 12 = 13.33, and the factor 0.5 set on the shape halves
  // it to 6.67.
  EXPECT_NEAR(BPcomputer(&point).getSectionProperties().Ixx, 0.5 * 20.0 * 8.0 / 12.0, 1e-9);
}

TEST_F(BPcomputerTest, MissingSectionsAndMembersGiveClearErrors) {
  Span* bare = bridge_test::addSpan(model(), "Bare span", 20.0);
  const BridgePoint onBare = at(bare, 4.0);
  BPcomputer computer(&onBare);
  EXPECT_THROW(computer.getSectionProperties(), MsgErrException);
  // The delete is there for the case where no exception comes: the shape returned would otherwise
  // leak.
  EXPECT_THROW(delete computer.getShape(), MsgErrException);
  EXPECT_THROW(computer.getMaterial(), MsgErrException);
  try {
    computer.getSectionProperties();
  } catch (const MsgErrException& e) {
    // The message has to name the member, so that a user can find the span that lacks sections.
    EXPECT_NE(e.getText().find("Bare span"), std::string::npos);
  }
  const BridgePoint nowhere = at(nullptr, 4.0);
  EXPECT_THROW(BPcomputer(&nowhere).getSectionProperties(), MsgErrException);
  // Without a member the support and span length questions are answered with false and 0, unlike
  // the section questions, which throw.
  EXPECT_FALSE(BPcomputer(&nowhere).isAtInteriorSupport());
  EXPECT_EQ(BPcomputer(&nowhere).getDistributionSpanLength("Mc"), 0.0);

  // Shapes of different families cannot interpolate along a taper.
  auto circle = std::make_unique<CircleShape>();
  circle->setDiameter(2.0);
  circle->compute();
  BaseShape* round = circle.get();
  input().insertSectionShape(std::move(circle), -1);
  RectangleShape* square = addRectangle(2.0, 2.0);
  bare->setSectionShapes({square, round}, {0.0, 20.0});
  EXPECT_THROW(computer.getSectionProperties(), MsgErrException);
  // Where the point stands on one of the two, that one holds; nothing needs interpolating.
  const BridgePoint end = at(bare, 0.0);
  EXPECT_NEAR(BPcomputer(&end).getSectionProperties().Area, 4.0, 1e-9);
}

TEST_F(BPcomputerTest, MaterialStepChoosesTheFirstWithAMessage) {
  auto other = std::make_unique<ConcreteMaterial>();
  BaseMaterial* second = other.get();
  input().insertMaterial(std::move(other), -1);
  BaseMaterial* first = input().getMaterial(0);
  // The repeated distance 15 changes the material there. As with shapes, the entry before the step
  // holds behind it and the entry after it ahead.
  span(1)->setMaterials({first, first, second, second}, {0.0, 15.0, 15.0, 40.0});
  // Collects the messages sent from here on. The final count of one shows that only the query
  // standing on the step with side 0 reported anything.
  RecordingPump pump;
  const BridgePoint step = at(span(1), 15.0, 0);
  EXPECT_EQ(BPcomputer(&step).getMaterial(), first);
  EXPECT_EQ(pump.all, std::vector<std::string>{
                          "Material desired at a material step location - choosing first material"});
  const BridgePoint ahead = at(span(1), 15.0, 2);
  EXPECT_EQ(BPcomputer(&ahead).getMaterial(), second);
  const BridgePoint inside = at(span(1), 30.0, 0);
  EXPECT_EQ(BPcomputer(&inside).getMaterial(), second);
  EXPECT_EQ(pump.all.size(), 1u);
}

TEST_F(BPcomputerTest, IsBetweenOnOneSpanAndAcrossSpans) {
  const BridgePoint left = at(span(1), 10.0, 1);
  const BridgePoint right = at(span(1), 10.0, 2);
  // At the same distance as both bounds every side counts as between them, and the order of the
  // bounds makes no difference.
  for (int side : {0, 1, 2}) {
    SCOPED_TRACE(side);
    const BridgePoint p = at(span(1), 10.0, side);
    EXPECT_TRUE(BPcomputer(&p).isBetween(&left, &right));
    EXPECT_TRUE(BPcomputer(&p).isBetween(&right, &left));
  }
  struct Row {
    BridgePoint a, b, p;
    bool expected;
  };
  const double l0 = span(0)->getLength();
  // At equal distance the sides are ordered 1, 0, 2. A bound at 5 with side 2 therefore shuts out
  // side 1 at 5, and a bound at 20 with side 0 shuts out side 2 at 20. Across spans the order of
  // the spans decides first. The last row has a bound on a column and gives false.
  const Row rows[] = {
      {at(span(1), 5.0), at(span(1), 20.0), at(span(1), 12.0), true},
      {at(span(1), 20.0), at(span(1), 5.0), at(span(1), 12.0), true},
      {at(span(1), 5.0), at(span(1), 20.0), at(span(1), 25.0), false},
      {at(span(1), 5.0, 2), at(span(1), 20.0), at(span(1), 5.0, 1), false},
      {at(span(1), 5.0, 2), at(span(1), 20.0), at(span(1), 5.0, 2), true},
      {at(span(1), 5.0), at(span(1), 20.0, 1), at(span(1), 20.0, 2), false},
      {at(span(1), 5.0), at(span(1), 20.0), at(span(0), 12.0), false},
      {at(span(0), 5.0), at(span(2), 20.0), at(span(1), 12.0), true},
      {at(span(2), 20.0), at(span(0), 5.0), at(span(0), 6.0), true},
      {at(span(0), 5.0), at(span(2), 20.0), at(span(0), 4.0), false},
      {at(span(0), 5.0), at(span(2), 20.0), at(span(2), 20.0, 2), false},
      {at(span(0), 5.0), at(span(2), 20.0), at(span(2), 20.0, 0), true},
      {at(span(0), 5.0), at(span(1), 20.0), at(span(2), 1.0), false},
      {at(span(0), l0 - 1.0), at(bridge_.columns[0], 1.0), at(span(1), 1.0), false},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(BPcomputer(&rows[i].p).isBetween(&rows[i].a, &rows[i].b), rows[i].expected);
  }
}

TEST_F(BPcomputerTest, InteriorSupportsWithAndWithoutRigidZones) {
  const double e = 1.0e-5;
  model().computeBridgePoints();
  for (double rigid : {0.0, 1.5}) {
    SCOPED_TRACE(rigid);
    for (Span* s : bridge_.spans) {
      s->setRigidDimension(0, rigid);
      s->setRigidDimension(1, rigid);
    }
    // The points have to be made again after the rigid zones change, as their distances depend on
    // them: the first point stands at rigid + 1e-5, so at 1.50001 for a zone of 1.5.
    model().computeBridgePoints();
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      const std::vector<BridgePoint*> points = model().getBridgePoints(span(i), 0);
      ASSERT_GE(points.size(), 3u);
      EXPECT_NEAR(points.front()->getDistance(), rigid + e, 1e-12);
      // The first span's start and the last span's end are the outer ends of the bridge, so only
      // the other four span ends are at interior supports.
      EXPECT_EQ(BPcomputer(points.front()).isAtInteriorSupport(), i != 0);
      EXPECT_EQ(BPcomputer(points.back()).isAtInteriorSupport(), i != 2);
      EXPECT_FALSE(BPcomputer(points[1]).isAtInteriorSupport());
    }
  }
  // Columns of the inner bents are at interior supports.
  const BridgePoint column = at(bridge_.columns[0], 1.0);
  EXPECT_TRUE(BPcomputer(&column).isAtInteriorSupport());
  const BridgePoint bent = at(bridge_.bents[1], 0.0);
  EXPECT_TRUE(BPcomputer(&bent).isAtInteriorSupport());
  const BridgePoint abutment = at(bridge_.abutments[0], 0.0);
  EXPECT_TRUE(BPcomputer(&abutment).isAtInteriorSupport());
}

TEST_F(BPcomputerTest, NoPointOfASingleSpanIsAtAnInteriorSupport) {
  environment().manager().reset();
  // The model has to be fetched again after the reset. bridge_ still describes the earlier
  // document and is not used in this test.
  model_ = environment().manager().getBridgeModel();
  Span* only = bridge_test::addSpan(model(), "Only", 30.0);
  // No neighbour on either side, so both ends of the span are ends of the bridge.
  model().getConnectivity()->connectSpan(only, nullptr, nullptr);
  model().computeBridgePoints();
  for (const BridgePoint* p : model().getBridgePoints(only, 0))
    EXPECT_FALSE(BPcomputer(p).isAtInteriorSupport());
}

TEST_F(BPcomputerTest, DistancesAndMidpointsAlongTheBridge) {
  const double l0 = span(0)->getLength();
  const double l1 = span(1)->getLength();
  const BridgePoint a = at(span(0), 10.0);
  const BridgePoint b = at(span(2), 5.0);
  const BridgePoint c = at(span(0), 25.0);
  BPcomputer computer(&a);
  // The path is the rest of span 0, all of span 1 and 5 into span 2. Swapping the points gives the
  // same positive distance.
  EXPECT_NEAR(computer.getDistanceBetween(&a, &b), l0 - 10.0 + l1 + 5.0, kTolerance);
  EXPECT_NEAR(computer.getDistanceBetween(&b, &a), l0 - 10.0 + l1 + 5.0, kTolerance);
  EXPECT_NEAR(computer.getDistanceBetween(&c, &a), 15.0, kTolerance);
  EXPECT_NEAR(computer.getDistanceBetween(&a, &c), 15.0, kTolerance);
  Span stranger;
  const BridgePoint lost = at(&stranger, 1.0);
  // A span that does not belong to the model gives -1, while a point on a column gives 0. Callers
  // have to tell both from a real distance.
  EXPECT_EQ(computer.getDistanceBetween(&a, &lost), -1.0);
  const BridgePoint column = at(bridge_.columns[0], 1.0);
  EXPECT_EQ(computer.getDistanceBetween(&a, &column), 0.0);

  const double half = (l0 - 10.0 + l1 + 5.0) / 2.0;
  for (const BridgePoint* from : {&a, &b}) {
    SCOPED_TRACE(from == &a ? "ahead" : "behind");
    const BridgePoint* to = from == &a ? &b : &a;
    const std::unique_ptr<BridgePoint> mid(BPcomputer(from).getPointBetween(to, 0.5));
    ASSERT_NE(mid, nullptr);
    EXPECT_EQ(mid->getMember(), span(1));
    // Half the path is measured from point a. Taking off the l0 - 10 that lies in span 0 leaves
    // the distance into span 1, whichever end the search starts from.
    EXPECT_NEAR(mid->getDistance(), half - (l0 - 10.0), kTolerance);
    EXPECT_EQ(mid->getSide(), 0);
  }
  const std::unique_ptr<BridgePoint> same(BPcomputer(&c).getPointBetween(&a, 0.5));
  ASSERT_NE(same, nullptr);
  EXPECT_NEAR(same->getDistance(), 17.5, kTolerance);
  // A null result stands for a fraction outside 0 to 1, a missing end point or a point on a span
  // the model does not know.
  EXPECT_EQ(BPcomputer(&a).getPointBetween(&b, 1.5), nullptr);
  EXPECT_EQ(BPcomputer(&a).getPointBetween(&b, -0.1), nullptr);
  EXPECT_EQ(BPcomputer(&a).getPointBetween(nullptr, 0.5), nullptr);
  EXPECT_EQ(BPcomputer(&a).getPointBetween(&lost, 0.5), nullptr);
}

TEST_F(BPcomputerTest, SpanLengthsForTheFactors) {
  const double l0 = span(0)->getLength();
  const double l1 = span(1)->getLength();
  const double l2 = span(2)->getLength();
  struct Row {
    BridgePoint point;
    const char* kind;
    bool impact;
    double expected;
  };
  // "Mc" and "M-" average the span with the neighbour at the nearer end, or take the span alone
  // where that end has no neighbour. "V" takes the whole span for distribution, but for impact the
  // distance to the farther end, l1 - 5 from either side. "M+" takes the span itself. Points on
  // inner columns and bents average the two adjoining spans.
  const Row rows[] = {
      {at(span(1), 5.0), "Mc", false, (l1 + l0) / 2.0},
      {at(span(1), l1 - 5.0), "Mc", false, (l1 + l2) / 2.0},
      {at(span(0), 5.0), "Mc", false, l0},
      {at(span(1), 5.0), "V", false, l1},
      {at(span(1), 5.0), "M-", true, (l1 + l0) / 2.0},
      {at(span(2), l2 - 1.0), "M-", true, l2},
      {at(span(1), 5.0), "V", true, l1 - 5.0},
      {at(span(1), l1 - 5.0), "V", true, l1 - 5.0},
      {at(span(1), 5.0), "M+", true, l1},
      {at(bridge_.columns[0], 2.0), "Mc", false, (l0 + l1) / 2.0},
      {at(bridge_.bents[1], 0.0), "M+", true, (l1 + l2) / 2.0},
      {at(bridge_.abutments[0], 0.0), "M+", true, 0.0},
  };
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    BPcomputer computer(&rows[i].point);
    const double got = rows[i].impact ? computer.getImpactSpanLength(rows[i].kind)
                                      : computer.getDistributionSpanLength(rows[i].kind);
    EXPECT_NEAR(got, rows[i].expected, kTolerance);
  }
}

TEST_F(BPcomputerTest, CachedValuesFollowEveryChange) {
  RectangleShape* start = addRectangle(20.0, 2.0);
  RectangleShape* end = addRectangle(20.0, 4.0);
  span(1)->setSectionShapes({start, end}, {0.0, span(1)->getLength()});
  const BridgePoint point = at(span(1), 10.0);
  // The same object answers before and after each change, so a value kept too long would show up
  // here.
  BPcomputer computer(&point);
  const double l1 = span(1)->getLength();
  EXPECT_NEAR(computer.getSectionProperties().Area, 20.0 * (2.0 + 2.0 * 10.0 / l1), 1e-9);
  EXPECT_NEAR(computer.getLocation().getX(), span(0)->getLength() + 10.0, 1e-9);
  EXPECT_NEAR(model().getSpanBeginDistance(span(2)), span(0)->getLength() + l1, 1e-9);

  // The section's end station follows the new length, so distance 10 is now halfway along the
  // taper: depth 3, area 60. Lengthening span 0 to 50 moves the point to X = 60 and span 2's begin
  // to 70.
  span(1)->setLength(20.0);
  span(0)->setLength(50.0);
  EXPECT_NEAR(computer.getSectionProperties().Area, 20.0 * (2.0 + 2.0 * 10.0 / 20.0), 1e-9);
  EXPECT_NEAR(computer.getLocation().getX(), 60.0, 1e-9);
  EXPECT_NEAR(model().getSpanBeginDistance(span(2)), 70.0, 1e-9);

  // Asking makes working shapes, which leave the model's revision (and so the caches) alone.
  const std::uint64_t revision = modelRevision();
  computer.getSectionProperties();
  computer.getLocation();
  EXPECT_EQ(modelRevision(), revision);

  end->setWidth(10.0);
  end->compute();
  // Halfway along the taper: 15 wide and 3 deep.
  EXPECT_NEAR(computer.getSectionProperties().Area, 15.0 * 3.0, 1e-9);
}

}  // namespace

namespace {

// The finite-element answers reach a point's questions through the document's result router:
// one registered answer per record, no stand-in for the whole structural model.
TEST_F(BPcomputerTest, FiniteElementQuestionsAskTheDocumentsRouter) {
  ResultRouter& router = documentContext().results();
  const BridgePoint point = at(span(1), 12.0);
  const BPcomputer computer(&point);
  // Starts the list of unanswered requests empty, so the counts and indices below refer to this
  // test's own requests.
  router.clearUnanswered();

  // Before any answer is registered: zero values, and the requests are reported.
  EXPECT_FALSE(computer.isDeadLoadMomentNegative());
  EXPECT_EQ(computer.getTransformation("G>>L"), BPcomputer::Matrix{});
  ASSERT_EQ(router.unanswered().size(), 2u);
  EXPECT_EQ(router.unanswered()[0].kind, ProviderKind::structuralModel);
  EXPECT_EQ(router.unanswered()[0].record, "Transport6DOF");
  EXPECT_EQ(router.unanswered()[1].record, "TransportTmatrix");

  std::vector<int> loadTypes;
  // The answer refers to the local loadTypes, so it must not stay registered beyond this test; the
  // withdraw() further down removes it. Only the last of the six values is nonzero, so the
  // moment's sign has to come from that one.
  router.answer<Transport6DOF>(ProviderKind::structuralModel, [&](Transport6DOF& request) {
    loadTypes.push_back(request.getLoadType());
    for (BridgePoint* asked : request.getPoints()) request.setValues(asked, {0, 0, 0, 0, 0, -2.5});
  });
  // Any other direction gets a zero matrix, so a request with the wrong direction would fail the
  // comparison.
  router.answer<TransportTmatrix>(ProviderKind::structuralModel, [](TransportTmatrix& request) {
    request.setMatrix(request.getDirection() == "G>>L" ? BPcomputer::Matrix{0, 1, 0, -1, 0, 0, 0, 0, 1}
                                                       : BPcomputer::Matrix{});
  });
  EXPECT_TRUE(computer.isDeadLoadMomentNegative());
  EXPECT_EQ(loadTypes, std::vector<int>{RequestLoad::unit});
  EXPECT_EQ(computer.getTransformation("G>>L"), (BPcomputer::Matrix{0, 1, 0, -1, 0, 0, 0, 0, 1}));
  // The two entries from before the registration stay listed, but answered requests add neither an
  // entry nor a count.
  EXPECT_EQ(router.unanswered().size(), 2u);
  EXPECT_EQ(router.unanswered()[0].count, 1);

  router.withdraw(ProviderKind::structuralModel);
  EXPECT_FALSE(computer.isDeadLoadMomentNegative());
  // Once the answers are withdrawn, a repeated request raises the count of its existing entry from
  // 1 to 2 instead of adding another.
  EXPECT_EQ(router.unanswered()[0].count, 2);
}

}  // namespace
