#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/ResultRouter.h"
#include "loads/LaneLayout.h"
#include "loads/LoadManager.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "sections/GirderShape.h"
#include "support/ModelEnvironment.h"

namespace {

constexpr double kTolerance = 1e-9;
constexpr double kFactorTolerance = 1e-6;

// Answers the dead-load moment requests of the lane-count query in the structural model's place:
// every point gets the same moment about the member's third axis.
struct DeadLoadMoments {
  double moment = 0.0;
  int requests = 0;

  void answer(Transport6DOF& request) {
    ++requests;
    SixValues values{};
    values[5] = moment;
    for (BridgePoint* point : request.getPoints()) request.setValues(point, values);
  }
};

BridgePoint at(BridgeObject* member, double distance, int side = 0) {
  BridgePoint point;
  point.setMember(member);
  point.setDistance(distance);
  point.setSide(side);
  return point;
}

LaneLayInfo entry(BridgeObject* object, double distance, double lanes) {
  LaneLayInfo info;
  info.bridgeObject = object;
  info.distance = distance;
  info.numLanes = lanes;
  return info;
}

LaneDistrib distribution(std::vector<std::string> categories, std::vector<std::string> applications,
                         std::vector<LaneLayInfo> entries) {
  LaneDistrib d;
  d.vehicleCategories = std::move(categories);
  d.forceApplications = std::move(applications);
  d.entries = std::move(entries);
  return d;
}

// Spans in a row; a substructure at each end of each span: a bent carrying one column where the
// flag says so, else a support. Lengths in ft, the internal unit.
struct Bridge {
  std::vector<Span*> spans;
  std::vector<Substructure*> subs;
  // The column of each bent, in bridge order.
  std::vector<Column*> columns;
};

class LaneCountTest : public ModelTest {
 protected:
  void SetUp() override {
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    environment().manager().reset();
    model_ = environment().manager().getBridgeModel();
    documentContext().results().answer<Transport6DOF>(
        ProviderKind::structuralModel, [this](Transport6DOF& request) { moments_.answer(request); });
  }
  void TearDown() override { documentContext().results().withdraw(ProviderKind::structuralModel); }

  BridgeModelInput& input() { return *model_->getModelInput(); }
  LoadManager& loads() { return *environment().manager().getLoadManager(); }

  template <class Shape>
  Shape* keep(std::unique_ptr<Shape> shape) {
    shape->compute();
    Shape* kept = shape.get();
    input().insertSectionShape(std::move(shape), -1);
    return kept;
  }

  RectangleShape* rectangle(double width) {
    auto shape = std::make_unique<RectangleShape>();
    shape->setWidth(width);
    shape->setDepth(5.0);
    return keep(std::move(shape));
  }

  Bridge build(const std::vector<double>& lengths, const std::vector<bool>& bentAt) {
    BridgeConnectivity& links = *model_->getConnectivity();
    auto pier = std::make_unique<CircleShape>();
    pier->setDiameter(4.0);
    CircleShape* pierShape = keep(std::move(pier));
    auto type = std::make_unique<ColumnType>();
    type->setName("Pier");
    type->setSections({pierShape, pierShape}, {0.0, 1.0});
    ColumnType* columnType = type.get();
    input().insertColumnType(std::move(type), -1);

    Bridge bridge;
    BaseShape* deck = rectangle(40.0);
    for (std::size_t i = 0; i < lengths.size(); ++i) {
      Span* span = bridge_test::addSpan(*model_, "Span " + std::to_string(i + 1), lengths[i]);
      span->setSectionShapes({deck, deck}, {0.0, lengths[i]});
      links.connectSpan(span, bridge.spans.empty() ? nullptr : bridge.spans.back(), nullptr);
      bridge.spans.push_back(span);
    }
    for (std::size_t i = 0; i < bentAt.size(); ++i) {
      Span* back = i > 0 ? bridge.spans[i - 1] : nullptr;
      Span* ahead = i < bridge.spans.size() ? bridge.spans[i] : nullptr;
      const std::string name = std::to_string(i + 1);
      Substructure* sub = nullptr;
      if (bentAt[i]) {
        Bent* bent = bridge_test::addBent(*model_, "Bent " + name);
        bridge.columns.push_back(bridge_test::addColumn(*model_, bent, "Column " + name, 0.0, columnType));
        sub = bent;
      } else {
        sub = bridge_test::addSupport(*model_, "Abutment " + name);
      }
      links.connectSubstructure(sub, back, ahead);
      bridge.subs.push_back(sub);
    }
    model_->updateBentColumns();
    return bridge;
  }

  BridgeModel* model_ = nullptr;
  DeadLoadMoments moments_;
};

TEST_F(LaneCountTest, ForceApplicationOfAComponent) {
  const Bridge bridge = build({100.0, 80.0}, {false, true, false});
  const BridgePoint span = at(bridge.spans[0], 30.0);
  const BridgePoint column = at(bridge.columns[0], 2.0);
  const LaneLayout layout;
  struct Row {
    const BridgePoint* point;
    int component;
    char sign;
    double deadLoadMoment;
    const char* expected;
  };
  const Row rows[] = {
      {&span, 0, '+', 1.0, "V"},    {&span, 1, '-', -1.0, "V"},    {&span, 2, ' ', 1.0, "V"},
      {&span, 3, '+', -1.0, "M+"},  {&span, 5, 'x', -1.0, "M+"},   {&span, 4, '-', 1.0, "M-"},
      {&span, 5, '-', -1.0, "Mc"},  {&span, 5, '-', 0.0, "M-"},    {&span, 6, '+', 1.0, "all"},
      {&span, -1, '-', 1.0, "all"}, {&column, 0, '+', 1.0, "all"}, {&column, 5, '-', -1.0, "all"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.point == &span ? "span" : "column") + " component " +
                 std::to_string(row.component) + " sign '" + row.sign + "'");
    moments_.moment = row.deadLoadMoment;
    EXPECT_EQ(layout.getForceApplication(*row.point, row.component, row.sign), row.expected);
  }
  // Only a negative envelope's moment at a span point asks for the dead-load results.
  EXPECT_EQ(moments_.requests, 3);
}

TEST_F(LaneCountTest, TheFirstServingDistributionDecides) {
  const Bridge bridge = build({100.0, 80.0}, {false, true, false});
  // A one-cell box 16 ft wide computes 16/12 (1.5 - 0.014 x 16) lanes for a moment.
  auto box = std::make_unique<BoxGirderShape>();
  box->setWidth(16.0);
  box->setNumberOfInteriorWebs(0);
  BoxGirderShape* deck = keep(std::move(box));
  bridge.spans[0]->setSectionShapes({deck, deck}, {0.0, 100.0});
  const double computedMoment = 16.0 / 12.0 * (1.5 - 0.014 * 16.0);
  const double computedColumn = 3.0;  // 40 ft deck at the bent: three 12 ft lanes

  LaneLayout layout;
  layout.setDistributions("super", {distribution({"DESIGN"}, {}, {entry(nullptr, 0.0, 2.0)}),
                                    distribution({"all"}, {"M+"}, {entry(nullptr, 0.0, 5.0)}),
                                    distribution({"FATIGUE", "all"}, {"V", "M-"}, {entry(nullptr, 0.0, 6.0)}),
                                    distribution({"fatigue"}, {}, {entry(nullptr, 0.0, 7.0)})});
  layout.setDistributions("sub", {distribution({}, {"V"}, {entry(nullptr, 0.0, 8.0)})});
  const BridgePoint span = at(bridge.spans[0], 50.0);
  const BridgePoint column = at(bridge.columns[0], 2.0);
  struct Row {
    const BridgePoint* point;
    const char* category;
    const char* application;
    double expected;
  };
  const Row rows[] = {
      {&span, "DESIGN", "M+", 2.0},
      {&span, "DESIGN", "V", 2.0},
      {&span, "PERMIT", "M+", 5.0},
      {&span, "PERMIT", "V", 6.0},
      {&span, "FATIGUE", "M-", 6.0},
      // Exact, case-sensitive: "fatigue" serves no "FATIGUE" query and "Mc" no "M-" one.
      {&span, "FATIGUE", "Mc", computedMoment},
      // Column points read the substructure list, with the force application "all".
      {&column, "DESIGN", "all", computedColumn},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.category) + " " + row.application);
    EXPECT_NEAR(layout.getNumberOfLanes(*row.point, row.category, row.application), row.expected, 1e-9);
  }

  // A first distribution without entries hides every later one: all is computed.
  layout.setDistributions(
      "super", {distribution({"all"}, {"all"}, {}), distribution({}, {}, {entry(nullptr, 0.0, 2.0)})});
  std::vector<LaneLayInfo> entries{entry(nullptr, 0.0, 9.0)};
  layout.findUserLayout(span, "DESIGN", "M+", entries);
  EXPECT_TRUE(entries.empty());
  EXPECT_NEAR(layout.getNumberOfLanes(span, "DESIGN", "M+"), computedMoment, 1e-9);
  EXPECT_NEAR(layout.getNumberOfLanes(span, "PERMIT", "Mc"), computedMoment, 1e-9);
}

TEST_F(LaneCountTest, EntriesAreInterpolatedAlongTheSpans) {
  const Bridge bridge = build({100.0, 80.0}, {false, true, false});
  Span* s1 = bridge.spans[0];
  Span* s2 = bridge.spans[1];
  LaneLayout twoEntries;
  twoEntries.setDistributions("super",
                              {distribution({}, {}, {entry(nullptr, 0.0, 2.0), entry(s2, 0.0, 4.0)})});
  // From the start of the bridge (1.0) to 40 ft into span 2 (3.0): a stretch of 140 ft.
  LaneLayout acrossASupport;
  acrossASupport.setDistributions("super",
                                  {distribution({}, {}, {entry(nullptr, 0.0, 1.0), entry(s2, 40.0, 3.0)})});
  // Two entries at one position: the later count holds from there on.
  LaneLayout stepped;
  stepped.setDistributions("super", {distribution({}, {}, {entry(nullptr, 0.0, 2.0), entry(s1, 0.0, 5.0)})});
  LaneLayout single;
  single.setDistributions("super", {distribution({}, {}, {entry(s2, 60.0, 3.0)})});
  struct Row {
    const LaneLayout* layout;
    const char* name;
    Span* span;
    double distance;
    double expected;
  };
  const Row rows[] = {
      {&twoEntries, "two entries", s1, 0.0, 2.0},
      {&twoEntries, "two entries", s1, 25.0, 2.5},
      {&twoEntries, "two entries", s1, 50.0, 3.0},
      {&twoEntries, "two entries", s1, 100.0, 4.0},
      {&twoEntries, "two entries", s2, 0.0, 4.0},
      {&twoEntries, "two entries", s2, 40.0, 4.0},
      {&twoEntries, "two entries", s2, 80.0, 4.0},
      {&acrossASupport, "across a support", s1, 70.0, 1.0 + 2.0 * 70.0 / 140.0},
      {&acrossASupport, "across a support", s2, 20.0, 1.0 + 2.0 * 120.0 / 140.0},
      {&acrossASupport, "across a support", s2, 40.0, 3.0},
      {&acrossASupport, "across a support", s2, 60.0, 3.0},
      {&stepped, "stepped", s1, 0.0, 5.0},
      {&stepped, "stepped", s1, 30.0, 5.0},
      {&stepped, "stepped", s2, 30.0, 5.0},
      {&single, "single entry", s1, 10.0, 3.0},
      {&single, "single entry", s2, 70.0, 3.0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.name) + ": " + row.span->getName() + " at " + std::to_string(row.distance));
    const BridgePoint point = at(row.span, row.distance);
    EXPECT_NEAR(row.layout->getNumberOfLanes(point, "DESIGN", "M+"), row.expected, kTolerance);
  }
}

TEST_F(LaneCountTest, SubstructureEntriesHoldFromTheirBentOn) {
  // Abutment, three bents, abutment.
  const Bridge bridge = build({100.0, 100.0, 100.0, 100.0}, {false, true, true, true, false});
  Substructure* second = bridge.subs[2];
  Substructure* first = bridge.subs[1];
  Substructure* third = bridge.subs[3];
  LaneLayout fromSecond;
  fromSecond.setDistributions("sub",
                              {distribution({}, {}, {entry(nullptr, 0.0, 2.0), entry(second, 0.0, 3.0)})});
  LaneLayout everyBent;
  everyBent.setDistributions(
      "sub",
      {distribution({}, {}, {entry(nullptr, 0.0, 2.0), entry(third, 0.0, 1.0), entry(first, 0.0, 6.0)})});
  // The first entry may itself name a bent; a substructure list never serves a span point.
  LaneLayout namedFirst;
  namedFirst.setDistributions("sub",
                              {distribution({}, {}, {entry(second, 0.0, 4.0), entry(third, 0.0, 5.0)})});
  const double expected[3][3] = {{2.0, 3.0, 3.0}, {6.0, 6.0, 1.0}, {4.0, 4.0, 5.0}};
  const LaneLayout* layouts[] = {&fromSecond, &everyBent, &namedFirst};
  for (int l = 0; l < 3; ++l) {
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE("layout " + std::to_string(l) + ", column of bent " + std::to_string(c + 1));
      const BridgePoint point = at(bridge.columns[static_cast<std::size_t>(c)], 3.0);
      EXPECT_EQ(layouts[l]->getNumberOfLanes(point, "PERMIT", "all"), expected[l][c]);
    }
  }
  const BridgePoint span = at(bridge.spans[1], 50.0);
  EXPECT_EQ(namedFirst.getNumberOfLanes(span, "PERMIT", "V"), 1.0);
}

TEST_F(LaneCountTest, ComputedWithoutALayout) {
  // Decks 40 ft wide on span 1, 25 ft widening to 60 ft on span 2; a bent between them and one
  // at the end of the bridge.
  const Bridge bridge = build({100.0, 80.0}, {false, true, true});
  bridge.spans[1]->setSectionShapes({rectangle(25.0), rectangle(60.0)}, {0.0, 80.0});
  const LaneLayout layout;
  const BridgePoint span = at(bridge.spans[0], 50.0);
  const BridgePoint inner = at(bridge.columns[0], 2.0);
  const BridgePoint end = at(bridge.columns[1], 2.0);

  // LRFD: a section other than a box or T girder carries 1.0; a bent the whole 12 ft lanes of
  // the wider deck end beside it: 40 ft, and 60 ft at the end of the bridge.
  EXPECT_EQ(layout.getNumberOfLanes(span, "DESIGN", "M+"), 1.0);
  EXPECT_EQ(layout.getNumberOfLanes(span, "FATIGUE", "V"), 1.0);
  EXPECT_EQ(layout.getNumberOfLanes(inner, "DESIGN", "all"), 3.0);
  EXPECT_EQ(layout.getNumberOfLanes(end, "DESIGN", "all"), 5.0);

  // LFD: 14 ft lanes on the section, not rounded; bents the same as under LRFD.
  use(ModelEnvironment::kUS, SpecKind::Lfd);
  EXPECT_NEAR(layout.getNumberOfLanes(span, "DESIGN", "M+"), 40.0 / 14.0, kTolerance);
  EXPECT_NEAR(layout.getNumberOfLanes(at(bridge.spans[1], 40.0), "PERMIT", "V"), 42.5 / 14.0, kTolerance);
  EXPECT_EQ(layout.getNumberOfLanes(inner, "DESIGN", "all"), 3.0);
  EXPECT_EQ(layout.getNumberOfLanes(end, "DESIGN", "all"), 5.0);
}

// Girder sections whose web spacings are easy to work out by hand: 1 ft webs, no slants and no
// overhangs unless asked for; interior webs at the given distances (the first from the left face).
class GirderLaneCountTest : public LaneCountTest {
 protected:
  template <class Shape>
  Shape* plainGirder(double width, double depth, int interiorWebs, const std::vector<double>& dists,
                     double leftOverhang = 0.0) {
    auto shape = std::make_unique<Shape>();
    shape->setWidth(width);
    shape->setDepth(depth);
    shape->setOverhang(0, leftOverhang, leftOverhang > 0.0 ? 1.0 : 0.0, leftOverhang > 0.0 ? 0.75 : 0.0);
    shape->setOverhang(1, 0.0, 0.0, 0.0);
    shape->setSlantDimension(0, 0.0);
    shape->setSlantDimension(1, 0.0);
    shape->setFillet(0, 0.0, 0.0);
    shape->setExteriorWebThick(0, 1.0);
    shape->setExteriorWebThick(1, 1.0);
    shape->setNumberOfInteriorWebs(interiorWebs);
    if (interiorWebs > 0) {
      shape->setInteriorWebType(GirderShape::INDIVIDUAL);
      shape->setInteriorWebThicks(std::vector<double>(static_cast<std::size_t>(interiorWebs), 1.0));
      shape->setInteriorWebDists(dists);
    }
    return keep(std::move(shape));
  }
};

TEST_F(GirderLaneCountTest, BoxGirderFactors) {
  const Bridge bridge = build({100.0, 80.0}, {false, true, false});
  // A 6 ft overhang on the left; web centres at 6.5, 14.5, 23, 30.5 ft: interior spacings
  // (8 + 8.5) / 2 and (8.5 + 7.5) / 2. The left exterior web's entry, 6 + 8 / 2 and more than
  // either, is not a spacing between girders.
  BoxGirderShape* box = plainGirder<BoxGirderShape>(31.0, 6.0, 2, {8.5, 8.5}, 6.0);
  const std::vector<double> spacings = box->getGirderSpacings();
  ASSERT_EQ(spacings.size(), 4u);
  EXPECT_NEAR(spacings[0], 10.5, kTolerance);
  EXPECT_NEAR(spacings[1], 8.25, kTolerance);
  EXPECT_NEAR(spacings[2], 8.0, kTolerance);
  for (Span* span : bridge.spans) span->setSectionShapes({box, box}, {0.0, span->getLength()});

  // S = 8.25 ft (the larger interior entry), three cells, d = 72 in.
  const double s = 8.25;
  const double momentPerWeb100 = std::pow(13.0 / 3.0, 0.3) * (s / 5.8) * std::pow(1.0 / 100.0, 0.25);
  const double momentPerWeb90 = std::pow(13.0 / 3.0, 0.3) * (s / 5.8) * std::pow(1.0 / 90.0, 0.25);
  const double shearPerWeb = std::pow(s / 7.3, 0.9) * std::pow(72.0 / 1200.0, 0.1);
  const double singleMomentPerWeb =
      (1.75 + s / 3.6) * std::pow(1.0 / 100.0, 0.35) * std::pow(1.0 / 3.0, 0.45);
  const double singleShearPerWeb = std::pow(s / 9.5, 0.6) * std::pow(72.0 / 1200.0, 0.1);

  const LaneLayout layout;
  const BridgePoint middle = at(bridge.spans[0], 50.0);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "M+"), 4.0 * momentPerWeb100, kFactorTolerance);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "V"), 4.0 * shearPerWeb, kFactorTolerance);
  EXPECT_EQ(layout.getNumberOfLanes(middle, "DESIGN", "all"), 1.0);
  // A negative moment where the dead-load moment is negative: "Mc", over the mean of span 2
  // (80 ft) and span 1, the neighbour nearer the point in the first half of span 2.
  moments_.moment = -1.0;
  const BridgePoint nearSupport = at(bridge.spans[1], 10.0);
  const std::string application = layout.getForceApplication(nearSupport, 5, '-');
  ASSERT_EQ(application, "Mc");
  EXPECT_NEAR(layout.getNumberOfLanes(nearSupport, "DESIGN", application), 4.0 * momentPerWeb90,
              kFactorTolerance);

  loads().setSingleLane(1);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "M-"), 4.0 * singleMomentPerWeb, kFactorTolerance);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "PERMIT", "V"), 4.0 * singleShearPerWeb, kFactorTolerance);
}

TEST_F(GirderLaneCountTest, OneCellBoxTakesTheWidthAndBothWebs) {
  const Bridge bridge = build({100.0}, {false, false});
  // Webs 1 ft thick at the edges of a 16 ft box: S = 15 ft.
  BoxGirderShape* box = plainGirder<BoxGirderShape>(16.0, 6.0, 0, {});
  bridge.spans[0]->setSectionShapes({box, box}, {0.0, 100.0});
  const BridgePoint middle = at(bridge.spans[0], 50.0);
  const LaneLayout layout;
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "M+"), 16.0 / 12.0 * (1.5 - 0.014 * 16.0),
              kFactorTolerance);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "V"),
              2.0 * std::pow(15.0 / 4.0, 0.4) * std::pow(72.0 / 1200.0, 0.06), kFactorTolerance);
  loads().setSingleLane(1);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "M+"), 1.3, kFactorTolerance);
}

TEST_F(GirderLaneCountTest, TGirderTakesTheMeanWebThickness) {
  const Bridge bridge = build({100.0}, {false, false});
  auto shape = std::make_unique<TGirderShape>();
  shape->setWidth(25.0);
  shape->setDepth(5.0);
  shape->setSlabThick(0, 8.0 / 12.0);
  shape->setOverhang(0, 0.0, 0.0, 0.0);
  shape->setOverhang(1, 0.0, 0.0, 0.0);
  shape->setSlantDimension(0, 0.0);
  shape->setSlantDimension(1, 0.0);
  shape->setExteriorWebThick(0, 0.5);
  shape->setExteriorWebThick(1, 0.6);
  shape->setNumberOfInteriorWebs(2);
  shape->setInteriorWebType(GirderShape::INDIVIDUAL);
  shape->setInteriorWebThicks({0.3, 0.4});
  shape->setInteriorWebDists({8.5, 8.5});
  TGirderShape* tee = keep(std::move(shape));
  bridge.spans[0]->setSectionShapes({tee, tee}, {0.0, 100.0});
  // Web centres at 0.25, 8.5, 17 and 24.7 ft: interior spacings (8.25 + 8.5) / 2, (8.5 + 7.7) / 2.
  const std::vector<double> spacings = tee->getGirderSpacings();
  ASSERT_EQ(spacings.size(), 4u);
  EXPECT_NEAR(spacings[1], 8.375, kTolerance);
  EXPECT_NEAR(spacings[2], 8.1, kTolerance);
  const double s = 8.375;

  // bw = (0.3 + 0.4 + 0.5 + 0.6) / 4 = 0.45 ft = 5.4 in; h = 60 in, ts = 8 in:
  // Kg = 5.4 x 52^3 / 12 + 5.4 x 52 x 30^2 = 315993.6 in^4, Kg / (12 L ts^3) = 0.514313.
  const double stiffness = 315993.6 / (12.0 * 100.0 * 512.0);
  const double moment = 0.075 + std::pow(s / 9.5, 0.6) * std::pow(s / 100.0, 0.2) * std::pow(stiffness, 0.1);
  const double singleMoment =
      0.06 + std::pow(s / 14.0, 0.4) * std::pow(s / 100.0, 0.3) * std::pow(stiffness, 0.1);
  const LaneLayout layout;
  const BridgePoint middle = at(bridge.spans[0], 50.0);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "M+"), 4.0 * moment, kFactorTolerance);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "V"),
              4.0 * (0.2 + s / 12.0 - (s / 35.0) * (s / 35.0)), kFactorTolerance);
  loads().setSingleLane(1);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "M+"), 4.0 * singleMoment, kFactorTolerance);
  EXPECT_NEAR(layout.getNumberOfLanes(middle, "DESIGN", "V"), 4.0 * (0.36 + s / 25.0), kFactorTolerance);
}

}  // namespace
