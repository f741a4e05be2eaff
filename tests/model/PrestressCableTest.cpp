/*
 * Tests cables made of parabolic paths over consecutive spans: defaults, membership of extents and
 * points, discretization, drawing, assignment to frames, validation, and saving and loading. The
 * fixture builds a model of three connected 40 ft spans; cables are handed to the model's input,
 * which owns them, while tests keep plain pointers. Building or resetting the model replaces
 * everything those pointers refer to, so they have to be fetched again afterwards. Where frames
 * matter, hinges are set first, then frames are built, and cables are assigned last.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "core/PersistenceException.h"
#include "model/BridgeBuilder.h"
#include "model/BridgeFrame.h"
#include "model/BridgePoint.h"
#include "model/ConnectionHorz.h"
#include "model/PrestressCable.h"
#include "model/SpanHinge.h"
#include "model/TransportLine.h"
#include "sections/PrestressMaterial.h"
#include "support/ModelEnvironment.h"

namespace {

// Internal units are feet and pounds force.
constexpr double kFoot = 0.3048;                 // m
constexpr double kPoundForce = 4.4482216152605;  // N
// One MPa in pounds per square foot: 1e6 N/m2 * 0.09290304 m2/ft2 / 4.4482 N is about 20885.
const double kMPa = 1.0e6 * kFoot * kFoot / kPoundForce;
// 1000 pounds per square inch times 144 square inches per square foot.
constexpr double kKsi = 144000.0;

// Three spans of 40 in a row, each with a rectangular girder and one prestressing steel.
class PrestressCableTest : public ModelTest {
 protected:
  void SetUp() override { build(); }
  void build() {
    // Tests call this again for a fresh model. The members set below are replaced each time, but
    // cable pointers a test obtained earlier are not and must be dropped.
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    BridgeModelInput& input = *model_->getModelInput();
    auto girder = std::make_unique<RectangleShape>();
    girder->setWidth(8.0);
    girder->setDepth(2.0);
    girder->compute();
    // Taken before the move, which leaves the unique_ptr empty; the spans below refer to the shape
    // by this address.
    BaseShape* shape = girder.get();
    input.insertSectionShape(std::move(girder), -1);
    auto steel = std::make_unique<PrestressMaterial>();
    steel->setName("Strand");
    steel_ = steel.get();
    input.insertMaterial(std::move(steel), -1);
    for (int i = 0; i < 3; ++i) {
      spans_[i] = bridge_test::addSpan(*model_, "Span " + std::to_string(i + 1), 40.0);
      spans_[i]->setSectionShapes({shape, shape}, {0.0, 40.0});
      // Chaining each span to the one before it is what lets a cable run from span to span;
      // without hinges the three form a single frame.
      model_->getConnectivity()->connectSpan(spans_[i], i > 0 ? spans_[i - 1] : nullptr, nullptr);
    }
  }

  // The offsets count inwards from the two span ends: xrt 3 in a 40 span ends the cable at 37.
  static ParabolicPath path(Span* span, int type, double xlt = 0.0, double xrt = 0.0) {
    ParabolicPath p;
    p.setSpan(span);
    p.setSpanType(type);
    p.setXLT(xlt);
    p.setXRT(xrt);
    return p;
  }
  // A pin hinge 20 into span 2, and the frames built again: two of them, meeting at the hinge.
  void pinTwentyIntoSpanTwo() {
    SpanHinge hinge;
    hinge.setDistanceInSpan(20.0);
    ConnectionHorz pin;
    pin.setConnectionType(ConnectionHorz::PIN);
    hinge.setConnection(pin);
    spans_[1]->setHinge(1, hinge);
    spans_[1]->setNumHinges(1);
    // The hinge splits the frames, so they are built after it is in place. Assigning cables is
    // left to the test.
    model_->buildFrames();
  }
  // A cable over spans first..last (1-based) with the usual span types.
  PrestressCable* addCable(const std::string& name, int first, int last, double xlt = 0.0, double xrt = 0.0) {
    auto cable = std::make_unique<PrestressCable>();
    cable->setName(name);
    cable->setMaterial(steel_);
    std::vector<ParabolicPath> paths;
    for (int s = first; s <= last; ++s) {
      // A cable over spans 1 to 3 gets BEGIN, MIDDLE, END; one within a single span gets SINGLE,
      // because its path has both cable ends.
      const int type = first == last ? ParabolicPath::SINGLE
                       : s == first  ? ParabolicPath::BEGIN
                       : s == last   ? ParabolicPath::END
                                     : ParabolicPath::MIDDLE;
      // The offsets belong to the cable's ends, so xlt goes to the first path and xrt to the last.
      // Inner ends stay at 0, and a one-span cable takes both.
      paths.push_back(path(spans_[s - 1], type, s == first ? xlt : 0.0, s == last ? xrt : 0.0));
    }
    cable->setCablePaths(paths);
    PrestressCable* made = cable.get();
    // Ownership passes to the model input. The index -1 appends: the round-trip test below finds
    // the first cable added at index 0.
    model_->getModelInput()->insertPrestressCable(std::move(cable), -1);
    return made;
  }
  // Side 1 is just behind the distance, side 2 just ahead of it, and 0 names neither.
  static BridgePoint point(Span* span, double distance, int side) {
    BridgePoint p;
    p.setMember(span);
    p.setDistance(distance);
    p.setSide(side);
    return p;
  }

  BridgeModel* model_ = nullptr;
  PrestressMaterial* steel_ = nullptr;
  // Indexed from 0, so "Span 2" is spans_[1]; addCable takes numbers from 1 and subtracts.
  Span* spans_[3] = {};
};

TEST_F(PrestressCableTest, DefaultsInBothUnitSystems) {
  const PrestressCable si;
  // The metric default is a round figure of its own: 8900 kN is about 2000800 pounds, against
  // exactly 2000000 in US units.
  EXPECT_NEAR(si.getPjack(), 8900.0e3 / kPoundForce, 1e-6);
  EXPECT_NEAR(si.getAnchorSet(), 0.010 / kFoot, 1e-12);
  EXPECT_NEAR(si.getUserLosses(), 172.0 * kMPa, 1e-6);
  EXPECT_EQ(si.getFrictionCoef(), 0.15);
  // Wobble is a rate per length, so it is multiplied by the metres in a foot where the anchor set,
  // a length, is divided: 0.00066 per metre is about 0.000201 per foot.
  EXPECT_NEAR(si.getWobble(), 0.00066 * kFoot, 1e-12);
  EXPECT_EQ(si.getStressingEnd(), PrestressCable::BOTH);
  EXPECT_EQ(si.getAllowTension(), 1.0);
  EXPECT_FALSE(si.getApplyUserLoss());
  EXPECT_FALSE(si.getDesignForPjack());
  EXPECT_EQ(si.getMaterial(), nullptr);
  EXPECT_EQ(si.getNumCablePaths(), 0);
  use(ModelEnvironment::kUS, SpecKind::LrfdUS);
  const PrestressCable us;
  EXPECT_NEAR(us.getPjack(), 2.0e6, 1e-6);
  EXPECT_NEAR(us.getAnchorSet(), 0.375 / 12.0, 1e-12);
  EXPECT_NEAR(us.getWobble(), 0.0002, 1e-12);
  EXPECT_NEAR(us.getUserLosses(), 20.0 * kKsi, 1e-6);
}

TEST_F(PrestressCableTest, MembershipOfAnExtent) {
  // This cable runs from 2 to 40 - 3 = 37 in span 2, so an extent ending at 30 or beginning at 5
  // cuts it off, while one from span 1 to span 3 holds it.
  const PrestressCable* one = addCable("One", 2, 2, 2.0, 3.0);
  EXPECT_TRUE(one->isWithinExtent(spans_[1], 0.0, '0', spans_[1], 40.0, '0'));
  EXPECT_FALSE(one->isWithinExtent(spans_[1], 0.0, '0', spans_[1], 30.0, '-'));
  EXPECT_FALSE(one->isWithinExtent(spans_[1], 5.0, '+', spans_[1], 40.0, '0'));
  EXPECT_TRUE(one->isWithinExtent(spans_[0], 0.0, '0', spans_[2], 40.0, '0'));
  EXPECT_FALSE(one->isWithinExtent(spans_[2], 0.0, '0', spans_[2], 40.0, '0'));

  const PrestressCable* three = addCable("Three", 1, 3, 1.0);
  // The first path decides: it starts in the begin span at or after the extent's begin.
  EXPECT_TRUE(three->isWithinExtent(spans_[0], 0.0, '0', spans_[1], 20.0, '-'));
  // An extent beginning exactly where the cable does, at 1, still holds it; beginning at 1.5 no
  // longer does.
  EXPECT_TRUE(three->isWithinExtent(spans_[0], 1.0, '+', spans_[0], 20.0, '-'));
  EXPECT_FALSE(three->isWithinExtent(spans_[0], 1.5, '+', spans_[2], 40.0, '0'));
  const PrestressCable* tail = addCable("Tail", 2, 3);
  // The cable's first path is in span 2 and the extent begins in span 1, so this cable of two
  // paths is refused.
  EXPECT_FALSE(tail->isWithinExtent(spans_[0], 0.0, '0', spans_[1], 40.0, '0'));

  model_->buildFrames();
  model_->assignCablesToFrames();
  ASSERT_EQ(model_->getNumFrames(), 1);
  const BridgeFrame& frame = *model_->getFrames().front();
  EXPECT_EQ(frame.getCables().size(), 3u);
  // The frame refers to the cables themselves, so a change made after the assignment shows through
  // it. The other two cables keep the default losses, so 123 cannot be an average.
  const_cast<PrestressCable*>(one)->setUserLosses(123.0);
  EXPECT_EQ(frame.getUserLosses(), 123.0);
}

TEST_F(PrestressCableTest, PointsOnTheCableBySide) {
  const PrestressCable* single = addCable("Single", 2, 2, 2.0, 3.0);
  const PrestressCable* pair = addCable("Pair", 1, 2, 5.0);
  struct Row {
    const PrestressCable* cable;
    int span;
    double distance;
    int side;
    bool on;
  };
  // At the cable's begin the side behind is off it, and at its end the side ahead is off it: for
  // the single cable, 2 on side 1 and 37 on side 2. Side 0 counts as on the cable at both ends.
  // The pair runs from 5 in span 1 to 40 in span 2.
  const Row rows[] = {
      {single, 2, 2.0, 1, false},  {single, 2, 2.0, 0, true},  {single, 2, 2.0, 2, true},
      {single, 2, 37.0, 2, false}, {single, 2, 37.0, 1, true}, {single, 2, 1.0, 0, false},
      {single, 1, 20.0, 0, false}, {pair, 1, 5.0, 1, false},   {pair, 1, 5.0, 2, true},
      {pair, 1, 40.0, 1, true},    {pair, 2, 40.0, 2, false},  {pair, 2, 40.0, 0, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.cable->getName() << " span " << row.span << " at " << row.distance
                                    << " side " << row.side);
    EXPECT_EQ(row.cable->containsPoint(point(spans_[row.span - 1], row.distance, row.side)), row.on);
  }
  // A cable without paths contains no point.
  EXPECT_FALSE(PrestressCable().containsPoint(point(spans_[0], 1.0, 0)));
}

TEST_F(PrestressCableTest, CablePointsFillGapsByTheStep) {
  environment().manager().getAppSettings()->setCableDiscretizationStep(10.0);
  // Without result points each path gives its ends, and the gaps get points a step apart.
  const PrestressCable* cable = addCable("Cable", 1, 2, 10.0);
  const std::vector<BridgePoint*> points = cable->getCablePoints();
  // The caller owns the returned points. Wrapping them before the first assertion frees them even
  // when the test stops early.
  std::vector<std::unique_ptr<BridgePoint>> owned(points.begin(), points.end());
  // The cable is 30 + 40 long. The joint between the spans appears twice, as 40 in span 1 and as 0
  // in span 2, which makes nine points rather than eight.
  const double expected[][2] = {{1, 10}, {1, 20}, {1, 30}, {1, 40}, {2, 0},
                                {2, 10}, {2, 20}, {2, 30}, {2, 40}};
  ASSERT_EQ(points.size(), std::size(expected));
  for (std::size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(points[i]->getMember(), spans_[static_cast<int>(expected[i][0]) - 1]);
    EXPECT_NEAR(points[i]->getDistance(), expected[i][1], 1e-9);
    EXPECT_EQ(points[i]->getSide(), 0);
  }
  EXPECT_TRUE(PrestressCable().getCablePoints().empty());
  // Besides zero and negative steps, a tiny positive one is refused: 70 / 1e-9 would ask for 7e10
  // points.
  for (double step : {0.0, -1.0, 1e-9}) {
    SCOPED_TRACE(step);
    // The step is read at each call, so the cable made earlier is affected by the new value.
    environment().manager().getAppSettings()->setCableDiscretizationStep(step);
    EXPECT_THROW(cable->getCablePoints(), MsgErrException);
  }
}

TEST_F(PrestressCableTest, ACableEndingOrBeginningAtAHingeKeepsToItsOwnSideOfIt) {
  // The span's result points at a hinge are one each side, at one place. A cable that ends at
  // the hinge, given as the span less the offset beyond it, ends there whichever way that
  // subtraction rounds (15.1 comes out a hair past, 10.9 a hair short), on the side behind; a
  // cable that begins there, on the side ahead, however its offset rounds.
  environment().manager().getAppSettings()->setCableDiscretizationStep(1.0);
  for (const double hinge : {15.1, 10.9}) {
    // The neighbouring representable numbers on either side of the hinge stand for an offset that
    // rounded down or up.
    for (const double begin : {hinge, std::nextafter(hinge, 0.0), std::nextafter(hinge, 100.0)}) {
      SCOPED_TRACE(testing::Message() << "hinge at " << hinge << ", second cable from " << begin);
      // A fresh model in each pass drops the hinge, the result points and the cables of the
      // previous one.
      build();
      spans_[1]->setNumHinges(1);
      SpanHinge hinge1;
      hinge1.setDistanceInSpan(hinge);
      spans_[1]->setHinge(1, hinge1);
      // Creates the result points on both sides of the hinge. It has to follow the hinge and come
      // before the cables are asked for their points.
      model_->computeBridgePoints();
      const PrestressCable* ending = addCable("Ending", 1, 2, 0.0, 40.0 - hinge);
      const PrestressCable* beginning = addCable("Beginning", 2, 2, begin);

      const std::vector<BridgePoint*> endingPoints = ending->getCablePoints();
      const std::vector<BridgePoint*> beginningPoints = beginning->getCablePoints();
      // Both lists are gathered under one owner before the assertions that can leave the test.
      std::vector<std::unique_ptr<BridgePoint>> owned(endingPoints.begin(), endingPoints.end());
      for (BridgePoint* p : beginningPoints) owned.emplace_back(p);
      ASSERT_GE(endingPoints.size(), 2u);
      ASSERT_GE(beginningPoints.size(), 2u);
      const BridgePoint& last = *endingPoints.back();
      EXPECT_EQ(last.getMember(), spans_[1]);
      // Compared exactly: the cable must end on the hinge's own distance, not on 40 less the
      // offset, which may differ in the last digit.
      EXPECT_EQ(last.getDistance(), hinge);
      EXPECT_EQ(last.getSide(), 1);
      // Strictly before the hinge, so the rounding has not left a second point at the same place.
      EXPECT_LT(endingPoints[endingPoints.size() - 2]->getDistance(), hinge);
      const BridgePoint& first = *beginningPoints.front();
      EXPECT_EQ(first.getDistance(), hinge);
      EXPECT_EQ(first.getSide(), 2);
      EXPECT_GT(beginningPoints[1]->getDistance(), hinge);

      EXPECT_TRUE(ending->containsPoint(point(spans_[1], hinge, 1)));
      EXPECT_FALSE(ending->containsPoint(point(spans_[1], hinge, 2)));
      EXPECT_FALSE(beginning->containsPoint(point(spans_[1], hinge, 1)));
      EXPECT_TRUE(beginning->containsPoint(point(spans_[1], hinge, 2)));
    }
  }
}

TEST_F(PrestressCableTest, DrawingHasTwentySegmentsPerPathAndOneLabel) {
  const PrestressCable* cable = addCable("Cable 1", 1, 2, 2.0);
  TransportLine line;
  cable->fillTransportLine(line);
  const auto starts = line.getSegmentStarts();
  const auto ends = line.getSegmentEnds();
  ASSERT_EQ(starts.size(), 40u);
  EXPECT_EQ(line.getLabelText(), "Cable 1");
  // Segments join up, and the tendon starts at the path's left depth below the top.
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    // Segment 19 is the last one of the first path and segment 20 starts in the next span; that
    // joint is not compared.
    if (i == 19) continue;
    EXPECT_EQ(ends[i].getX(), starts[i + 1].getX()) << i;
  }
  const BridgePoint begin = point(spans_[0], 2.0, 0);
  // The drawing and getLocation must agree on the height of the tendon at its begin, 2 into span
  // 1.
  EXPECT_NEAR(starts.front().getY(), cable->getLocation(begin).getY(), 1e-12);
  TransportLine none;
  PrestressCable().fillTransportLine(none);
  EXPECT_TRUE(none.getSegmentStarts().empty());
}

// A hinge 20 into span 2 makes two frames; a cable reaching over the hinge belongs to neither, so
// no frame would carry it.
TEST_F(PrestressCableTest, ACableAcrossAHingeFailsTheCheck) {
  pinTwentyIntoSpanTwo();
  ASSERT_EQ(model_->getNumFrames(), 2);
  // One parabola from 5 to its end: no inflection point to place.
  const auto oneParabola = [](PrestressCable& cable) {
    std::vector<ParabolicPath> paths = cable.getCablePaths();
    // With the default YYY the first inflection would lie at 10 % of 40 = 4, before the cable's
    // begin at 5, and the check could fail for that order instead of for the hinge.
    paths.front().setKnownSlope(ParabolicPath::YNN);
    cable.setCablePaths(paths);
  };
  std::string problem;
  // Runs from 5 to 40 - 25 = 15, short of the hinge at 20.
  PrestressCable* cable = addCable("Before the hinge", 2, 2, 5.0, 25.0);
  oneParabola(*cable);
  EXPECT_TRUE(model_->areCablePathsValid(&problem)) << problem;
  cable->setName("Over the hinge");
  // Runs from 5 to 40 - 10 = 30, over the hinge. New paths come with default slope letters, so YNN
  // has to be set on them again.
  cable->setCablePaths({path(spans_[1], ParabolicPath::SINGLE, 5.0, 10.0)});
  oneParabola(*cable);
  EXPECT_FALSE(model_->areCablePathsValid(&problem));
  EXPECT_EQ(problem, "Cable \"Over the hinge\": it does not lie within one frame of the bridge");
}

// The frames' extents meet at the hinge 20 into span 2. A one-path cable whose end (or begin)
// comes out a hair off the hinge, either way, still lies at the hinge: it stays in the frame on
// its own side and out of the other one.
TEST_F(PrestressCableTest, ACableEndingAHairPastAHingeStaysInItsFrame) {
  pinTwentyIntoSpanTwo();
  ASSERT_EQ(model_->getNumFrames(), 2);
  const BridgeFrame& before = *model_->getFrames()[0];
  const BridgeFrame& after = *model_->getFrames()[1];
  BridgeModelInput& input = *model_->getModelInput();
  const auto removeCables = [&input] {
    while (input.getNumPrestressCables() > 0) input.removePrestressCable(0);
  };
  for (const double hair : {1e-9, -1e-9, 0.0}) {
    SCOPED_TRACE(testing::Message() << "off the hinge by " << hair);
    removeCables();
    // The end is the span less the offset: 40 - (20 - hair) = 20 + hair.
    PrestressCable* ending = addCable("Ending", 2, 2, 5.0, 20.0 - hair);
    PrestressCable* beginning = addCable("Beginning", 2, 2, 20.0 + hair, 5.0);
    // Confirms that the deviation survives the subtraction within 1e-12, so the case really tests
    // an end 1e-9 off the hinge.
    ASSERT_NEAR(ending->getStretchEnd(0), 20.0 + hair, 1e-12);
    ASSERT_NEAR(beginning->getStretchBegin(0), 20.0 + hair, 1e-12);
    // Run again for every new set of cables. The exact lists expected below show that it replaces
    // the former assignment instead of adding to it.
    model_->assignCablesToFrames();
    EXPECT_EQ(before.getCables(), std::vector<PrestressCable*>{ending});
    EXPECT_EQ(after.getCables(), std::vector<PrestressCable*>{beginning});
  }
  // 0.003 ft (about a millimetre) past the hinge is past it.
  removeCables();
  // Ends at 40 - 19.997 = 20.003 and so reaches into the second frame; neither frame may take it.
  addCable("Over", 2, 2, 5.0, 20.0 - 0.003);
  model_->assignCablesToFrames();
  EXPECT_TRUE(before.getCables().empty());
  EXPECT_TRUE(after.getCables().empty());
}

TEST_F(PrestressCableTest, BrokenCablesFailTheCheckNamingCableAndPath) {
  std::string problem;
  // A model without cables passes.
  EXPECT_TRUE(model_->areCablePathsValid(&problem));
  addCable("Good", 1, 3, 1.0, 1.0);
  EXPECT_TRUE(model_->areCablePathsValid(&problem)) << problem;
  struct Row {
    const char* what;
    std::function<void(PrestressCable&)> breakIt;
    const char* named;
  };
  // The lambdas look up the spans when they run, not when the table is made. This matters because
  // the loop below rebuilds the model, and with it the spans, before each row.
  const std::vector<Row> rows = {
      {"no path", [](PrestressCable& c) { c.setCablePaths({}); }, "Cable \"Bad\": "},
      {"a span gap",
       [&](PrestressCable& c) {
         // Path 1 lies in span 1 and path 2 in span 3, so the second does not continue the first.
         c.setCablePaths({path(spans_[0], ParabolicPath::BEGIN), path(spans_[2], ParabolicPath::END)});
       },
       "path 2"},
      {"wrong span types",
       [&](PrestressCable& c) {
         // The spans follow each other, but the last path of a cable must be END, not MIDDLE.
         c.setCablePaths({path(spans_[0], ParabolicPath::BEGIN), path(spans_[1], ParabolicPath::MIDDLE)});
       },
       "path 2"},
      {"a lone BEGIN", [&](PrestressCable& c) { c.setCablePaths({path(spans_[0], ParabolicPath::BEGIN)}); },
       "path 1"},
      {"begin after end",
       [&](PrestressCable& c) { c.setCablePaths({path(spans_[0], ParabolicPath::SINGLE, 30, 20)}); },
       "path 1"},
      {"negative XRT",
       [&](PrestressCable& c) { c.setCablePaths({path(spans_[0], ParabolicPath::SINGLE, 0, -1)}); },
       "path 1"},
      {"a low point beyond the cable's end, as the cable dialog refuses it",
       [&](PrestressCable& c) {
         // The path ends at 40 - 30 = 10, while its low point stays at 50 % of 40 = 20. NYN leaves
         // out the inflections, so the low point and the end are the pair reported.
         ParabolicPath end = path(spans_[1], ParabolicPath::END, 0, 30);
         end.setKnownSlope(ParabolicPath::NYN);
         c.setCablePaths({path(spans_[0], ParabolicPath::BEGIN), end});
       },
       "path 2: Low inflection point ("},
      {"a low point past the span",
       [&](PrestressCable& c) {
         ParabolicPath single = path(spans_[0], ParabolicPath::SINGLE);
         single.setLLP(120.0);
         c.setCablePaths({single});
       },
       "path 1: Low inflection percentage (LLP) must be between 0 and 100; it is 120 - Span 1"},
      {"a detached span",
       [&](PrestressCable& c) {
         // Taking the span out of the chain affects this row's model only, since the next row
         // builds another.
         model_->getConnectivity()->disconnectSpan(spans_[2]);
         c.setCablePaths({path(spans_[2], ParabolicPath::SINGLE)});
       },
       "path 1"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    build();
    PrestressCable* bad = addCable("Bad", 1, 1);
    // The cable starts as an ordinary SINGLE path over span 1, so what the check reports comes
    // from this change.
    row.breakIt(*bad);
    EXPECT_FALSE(model_->areCablePathsValid(&problem));
    EXPECT_NE(problem.find(row.named), std::string::npos) << problem;
  }
}

TEST_F(PrestressCableTest, ModelWithCablesSavesLoadsAndSavesTheSameInBothUnitSystems) {
  for (int units : {ModelEnvironment::kSI, ModelEnvironment::kUS}) {
    SCOPED_TRACE(units);
    // The units are set before the model is built, because a cable takes its defaults from the
    // system in force when it is constructed.
    use(units, units == ModelEnvironment::kSI ? SpecKind::LrfdSI : SpecKind::LrfdUS);
    environment().setFileVersion("1.8.3");
    build();
    PrestressCable* cable = addCable("Cable", 1, 3, 1.5, 2.5);
    cable->setStressingEnd(PrestressCable::END);
    cable->setDesignForPjack(true);
    addCable("Short", 2, 2);
    const std::string first = persist_test::saveObject(*model_, "BridgeModel");
    EXPECT_NE(first.find("\"SINGLE,\""), std::string::npos);
    // The saved text has to recreate spans, materials and cables in an empty model. The cable
    // pointer from above is not used after this.
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    persist_test::loadObject(first, *model_, "BridgeModel");
    BridgeModelInput& input = *model_->getModelInput();
    ASSERT_EQ(input.getNumPrestressCables(), 2);
    const PrestressCable& loaded = *input.getPrestressCable(0);
    EXPECT_EQ(loaded.getNumCablePaths(), 3);
    // The references must lead to the spans and materials of the loaded model itself, so addresses
    // are compared and not names.
    EXPECT_EQ(loaded.getCablePaths()[2].getSpan(), input.getSpan(2));
    EXPECT_EQ(static_cast<BaseMaterial*>(loaded.getMaterial()), input.getMaterial(0));
    EXPECT_EQ(loaded.getStressingEnd(), PrestressCable::END);
    EXPECT_TRUE(model_->hasCableDesignForPjack());
    EXPECT_TRUE(input.isSpanUsed(input.getSpan(1)));
    EXPECT_TRUE(input.isMaterialUsed(input.getMaterial(0)));
    const std::string second = persist_test::saveObject(*model_, "BridgeModel");
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    persist_test::loadObject(second, *model_, "BridgeModel");
    // The comparison is between the text saved after one load and the text saved after two, so
    // loading and saving again must change nothing.
    EXPECT_EQ(persist_test::saveObject(*model_, "BridgeModel"), second);
  }
}

TEST_F(PrestressCableTest, BrokenCableDocumentsAreRefused) {
  environment().setFileVersion("1.8.3");
  addCable("Cable", 1, 1);
  const std::string good = persist_test::saveObject(*model_, "BridgeModel");
  // Each call works on a fresh copy of the good document and changes the first match. A text that
  // is not found fails the test, so a row cannot quietly load an unchanged document.
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  const auto spanRef = good.find("<Span Type='@'>");
  ASSERT_NE(spanRef, std::string::npos);
  // Cuts out the first whole span reference; the 7 is the length of the closing tag. The second
  // row puts a null reference in its place.
  const std::string spanItem = good.substr(spanRef, good.find("</Span>", spanRef) + 7 - spanRef);
  struct Row {
    const char* what;
    std::string document;
    const char* message;
  };
  // Unlike the span type and slope names, the stressing end is stored without a comma, so adding
  // one makes it unknown.
  const Row rows[] = {
      {"stressing end", replaced("\"BOTH\"", "\"BOTH,\""), "Enum mapping failure"},
      {"null span", replaced(spanItem, "<Span Type='@'> 00000000 </Span>"), "Span"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Each document is loaded into a new model, so nothing left by the previous refused load can
    // influence it.
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    try {
      persist_test::loadObject(row.document, *model_, "BridgeModel");
      ADD_FAILURE() << "loaded";
    } catch (const PersistenceException& e) {
      EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
    }
  }
}

}  // namespace
