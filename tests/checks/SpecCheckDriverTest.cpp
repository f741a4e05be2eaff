// The check driver's own work: fibre stresses, the choice of the governing service stress, the
// girders of skewed sections, the span checks of one point without strength combinations, and
// what it hands out to the reports.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CheckSectionFixture.h"
#include "checks/CrossSection.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureFaceResults.h"
#include "checks/ShearCheckResults.h"
#include "checks/ShearDesignInfo.h"
#include "checks/SpecCheckDriver.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/BridgeSupport.h"
#include "model/TransportBeamSpecCheck.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "sections/GirderShape.h"
#include "support/ProgramGuard.h"

namespace spec_check_driver_test {

constexpr double kInch = 1.0 / 12.0;     // internal length unit: the foot
constexpr double kKip = 1000.0;          // internal force unit: the pound
constexpr double kKsi = 1000.0 * 144.0;  // internal stress unit: pound per square foot

// A combined response that answers what a test gives it: the named combinations by (name, stage),
// and the moment and shear values of every combination.
class ScriptedResponse : public CombRespSpan {
 public:
  struct Named {
    double minMoment = 0.0;
    double maxMoment = 0.0;
    double axial = 0.0;
  };

  explicit ScriptedResponse(const BridgePoint& point) : CombRespSpan(point) {}
  void compute() override {}
  void recomputeLoadType(int) override {}

  std::vector<LoadComb*> getLoadCombinations(int type) const override {
    auto found = byType.find(type);
    return found == byType.end() ? std::vector<LoadComb*>{} : found->second;
  }
  void getNamedCombination(const LoadComb* combination, int stageId, std::string name, double& minMoment,
                           double& maxMoment, double& minShear, double& maxShear,
                           double& minAxial) const override {
    minMoment = maxMoment = minShear = maxShear = minAxial = 0.0;
    if (stageId != expectedStage || name != expectedName) return;
    auto found = named.find(combination);
    if (found == named.end()) return;
    minMoment = found->second.minMoment;
    maxMoment = found->second.maxMoment;
    minAxial = found->second.axial;
  }

  // Final-stage moments by combination and load group: the least moment and its companion
  // shear, the greatest and its companion.
  struct Moments {
    double minMoment = 0.0;
    double minCompanion = 0.0;
    double maxMoment = 0.0;
    double maxCompanion = 0.0;
  };
  void getMomentValues(const LoadComb* combination, double& minMoment, double& minCompanion,
                       double& maxMoment, double& maxCompanion, int group, int stageId) const override {
    minMoment = minCompanion = maxMoment = maxCompanion = 0.0;
    auto found = moments.find({combination, group});
    if (stageId != 2 || found == moments.end()) return;
    minMoment = found->second.minMoment;
    minCompanion = found->second.minCompanion;
    maxMoment = found->second.maxMoment;
    maxCompanion = found->second.maxCompanion;
  }

  std::map<int, std::vector<LoadComb*>> byType;
  std::map<const LoadComb*, Named> named;
  std::map<std::pair<const LoadComb*, int>, Moments> moments;
  int expectedStage = 1;
  std::string expectedName = "ALL_LOADS_PRESTRESS";
};

class SpecCheckDriverTest : public CheckSectionTest {
 protected:
  void SetUp() override {
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    CheckSectionTest::SetUp();
  }

  LoadComb* combination(const std::string& name, const std::string& type, int code) {
    combinations_.push_back(std::make_unique<LoadComb>(name, name, type, code));
    return combinations_.back().get();
  }

  std::vector<std::unique_ptr<LoadComb>> combinations_;
};

TEST_F(SpecCheckDriverTest, FibreStressesOfARectangleByHand) {
  // 12 x 40 in: A 480 in2, I 64 000 in4, 20 in from the centroid to either face.
  Span* span = buildSpan(rectangle(12.0 * kInch, 40.0 * kInch));
  double top = 0.0, bottom = 0.0;
  SpecCheckDriver::getFibreStresses(pointOn(span, 50.0), 1000.0 * kKip * kInch, -100.0 * kKip, top, bottom);
  // P/A = 100 / 480 = 0.20833 ksi; M c / I = 1000 x 20 / 64 000 = 0.3125 ksi; compression positive.
  EXPECT_NEAR(top / kKsi, 0.3125 + 100.0 / 480.0, 1e-9);
  EXPECT_NEAR(bottom / kKsi, 100.0 / 480.0 - 0.3125, 1e-9);
}

TEST_F(SpecCheckDriverTest, PickGoverningTakesTheFirstOnATie) {
  struct Row {
    double first, second;
    int mode;
    double value;
    int which;
  } rows[] = {
      {1.0, 2.0, 0, 2.0, 2}, {2.0, 1.0, 0, 2.0, 1},    {1.5, 1.5, 0, 1.5, 1},     // compression: larger
      {1.0, 2.0, 1, 1.0, 1}, {-1.0, -2.0, 1, -2.0, 2}, {-1.5, -1.5, 1, -1.5, 1},  // tension: smaller
      {1.0, 2.0, 7, 0.0, 9},                                                      // another mode
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.first) + " " + std::to_string(row.second) + " mode " +
                 std::to_string(row.mode));
    int which = 9;
    EXPECT_EQ(SpecCheckDriver::pickGoverning(row.first, row.second, row.mode, which), row.value);
    EXPECT_EQ(which, row.which);
  }
}

TEST_F(SpecCheckDriverTest, ServiceFilteringKeepsTheLimitStateOfTheStressKindAndUserCombinations) {
  SpecCheckDriver driver;
  LoadComb* serviceI = combination("SER-I", "SER", LoadComb::kService);
  LoadComb* serviceIII = combination("SER-III", "SER", LoadComb::kService);
  LoadComb* user = combination("MY SERVICE", "SER", LoadComb::kService);
  std::vector<LoadComb*> compression{serviceI, serviceIII, user};
  driver.filterStressCombinations(compression, 0);
  EXPECT_EQ(compression, (std::vector<LoadComb*>{serviceI, user}));
  std::vector<LoadComb*> tension{serviceI, serviceIII, user};
  driver.filterStressCombinations(tension, 1);
  EXPECT_EQ(tension, (std::vector<LoadComb*>{serviceIII, user}));
}

TEST_F(SpecCheckDriverTest, GoverningStressNamesTheCombinationAndFibre) {
  // 12 x 40 in: a moment of 1000 kip-in gives 0.3125 ksi at either face.
  Span* span = buildSpan(rectangle(12.0 * kInch, 40.0 * kInch));
  BridgePoint* point = pointOn(span, 50.0);
  CrossSection section(point, rectangle(12.0 * kInch, 40.0 * kInch), nullptr);
  const double M = 1000.0 * kKip * kInch;
  const double f = 0.3125 * kKsi;

  SpecCheckDriver driver;
  ScriptedResponse response(*point);
  LoadComb* serviceI = combination("SER-I", "SER", LoadComb::kService);
  LoadComb* serviceIII = combination("SER-III", "SER", LoadComb::kService);
  LoadComb* user = combination("MY SERVICE", "SER", LoadComb::kService);
  response.byType[0] = {serviceI, serviceIII, user};
  std::string description;

  // Compression: SER-III does not count, however large; M+ compresses the top most; the user
  // combination ties and the earlier one is named.
  response.named[serviceI] = {-0.5 * M, M, 0.0};
  response.named[serviceIII] = {-4.0 * M, 4.0 * M, 0.0};
  response.named[user] = {-0.5 * M, M, 0.0};
  EXPECT_NEAR(driver.getGoverningStress(response, section, 0, 1, 0, "ALL_LOADS_PRESTRESS", description), f,
              1e-6);
  EXPECT_EQ(description, "SER-I M+ top");

  // Tension: SER-I does not count; M+ and M- of one size give the same stress, named by M+'s
  // sign; the user combination with less tension does not replace it.
  response.named[serviceI] = {-9.0 * M, 9.0 * M, 0.0};
  response.named[serviceIII] = {-M, M, 0.0};
  response.named[user] = {-0.5 * M, 0.5 * M, 0.0};
  EXPECT_NEAR(driver.getGoverningStress(response, section, 0, 1, 1, "ALL_LOADS_PRESTRESS", description), -f,
              1e-6);
  EXPECT_EQ(description, "SER-III M+ bot");
  response.named[serviceIII] = {-M, -M, 0.0};
  EXPECT_NEAR(driver.getGoverningStress(response, section, 0, 1, 1, "ALL_LOADS_PRESTRESS", description), -f,
              1e-6);
  EXPECT_EQ(description, "SER-III M- top");
  response.named[user] = {-2.0 * M, 0.0, 0.0};
  EXPECT_NEAR(driver.getGoverningStress(response, section, 0, 1, 1, "ALL_LOADS_PRESTRESS", description),
              -2.0 * f, 1e-6);
  EXPECT_EQ(description, "MY SERVICE M- top");

  // The named combination and the stage are passed on: another stage reads nothing here.
  EXPECT_EQ(driver.getGoverningStress(response, section, 0, 0, 1, "ALL_LOADS_PRESTRESS", description), 0.0);
  EXPECT_EQ(description, "SER-III M+ top");

  // No combination of the type: 0.0 and no description.
  EXPECT_EQ(driver.getGoverningStress(response, section, 1, 1, 0, "ALL_LOADS_PRESTRESS", description), 0.0);
  EXPECT_EQ(description, "");
}

TEST_F(SpecCheckDriverTest, TheObtuseCornerDecidesEachGirdersWeb) {
  BoxGirderShape box;
  box.setExteriorWebThick(0, 10.0 * kInch);
  box.setExteriorWebThick(1, 14.0 * kInch);
  box.setInteriorWebType(GirderShape::INDIVIDUAL);
  box.setNumberOfInteriorWebs(2);
  box.setInteriorWebThicks({11.0 * kInch, 13.0 * kInch});
  box.setInteriorWebDists({120.0 * kInch, 120.0 * kInch});
  struct Row {
    int girder;
    double skew;
    bool firstHalf;
    double inches;
    int side;
  } rows[] = {
      {0, 0.3, true, 10.0, 1},   {0, -0.3, true, 14.0, 0}, {0, 0.3, false, 14.0, 0},
      {0, -0.3, false, 10.0, 1}, {1, 0.3, true, 11.0, 1},  {1, 0.3, false, 13.0, 0},
      {2, 0.3, true, 14.0, 0},   {2, 0.3, false, 10.0, 1}, {3, 0.3, true, 0.0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE("girder " + std::to_string(row.girder) + " skew " + std::to_string(row.skew) +
                 (row.firstHalf ? " first half" : " second half"));
    int side = -1;
    EXPECT_NEAR(
        SpecCheckDriver::getBoxGirderWebThickness(box, row.girder, row.skew, row.firstHalf, side) / kInch,
        row.inches, 1e-9);
    EXPECT_EQ(side, row.side);
  }
  box.setNumberOfInteriorWebs(0);
  box.setInteriorWebThicks({});
  box.setInteriorWebDists({});
  int side = -1;
  EXPECT_EQ(SpecCheckDriver::getBoxGirderWebThickness(box, 1, 0.3, true, side), 0.0);
}

TEST_F(SpecCheckDriverTest, AGirdersShearScalesThePermanentAndTheOtherPartApart) {
  // [f1 (V_all - V_perm) + f2 V_perm] / n with V_all 300, V_perm 200, f1 1.6, f2 2.2, n 3.
  const double n = 3.0;
  EXPECT_NEAR(SpecCheckDriver::girderShear(300.0 * kKip, 200.0 * kKip, 1.6 / n, 2.2 / n) / kKip, 200.0, 1e-9);
  // A T girder's two equal factors scale the whole shear.
  EXPECT_NEAR(SpecCheckDriver::girderShear(300.0 * kKip, 200.0 * kKip, 1.2 / n, 1.2 / n) / kKip, 120.0, 1e-9);
}

// A span of the default box girder (five webs) between two supports of the given skews.
class SkewedSpanTest : public SpecCheckDriverTest {
 protected:
  Span* skewedSpan(double startSkew, double endSkew, int interiorWebs) {
    auto box = std::make_unique<BoxGirderShape>();
    box->setNumberOfInteriorWebs(interiorWebs);
    box->compute();
    Span* span = buildSpan(std::move(box));
    span->setEvenResults(10);
    for (int end = 0; end < 2; ++end) {
      auto support = std::make_unique<BridgeSupport>();
      support->setName(end == 0 ? "Start" : "End");
      support->setSkewAngle(end == 0 ? startSkew : endSkew);
      BridgeSupport* made = support.get();
      input().insertBridgeSupport(std::move(support), -1);
      model().getConnectivity()->connectSubstructure(made, end == 0 ? nullptr : span,
                                                     end == 0 ? span : nullptr);
    }
    model().computeBridgePoints();
    return span;
  }

  // One strength combination whose demands are all 0: every point is checked, nothing governs.
  const std::vector<std::unique_ptr<ShearSkewResults>>& checkAt(SpecCheckDriver& driver, Span* span,
                                                                const std::vector<double>& distances) {
    driver.prepareChecks();
    for (double x : distances) {
      BridgePoint* point = nullptr;
      for (BridgePoint* candidate : span->getBridgePoints())
        if (std::abs(candidate->getDistance() - x) < 1e-3 && point == nullptr) point = candidate;
      EXPECT_NE(point, nullptr) << x;
      if (point == nullptr) continue;
      ScriptedResponse response(*point);
      driver.checkPoint(point, &response);
    }
    return driver.getSkewResults();
  }
};

TEST_F(SkewedSpanTest, ARightSpanHasNoGirderResults) {
  Span* span = skewedSpan(0.0, 0.0, 3);
  SpecCheckDriver driver;
  EXPECT_TRUE(checkAt(driver, span, {0.0 + 1e-5, 50.0}).empty());
  // Every checked point still has its flexure and shear results.
  EXPECT_EQ(driver.getTopFlexure().size(), 2u);
  EXPECT_EQ(driver.getShearResults().size(), 2u);
}

TEST_F(SkewedSpanTest, GirdersAtTheObtuseCornerOfEachHalf) {
  Span* span = skewedSpan(0.5, -0.5, 1);  // three webs
  SpecCheckDriver driver;
  const auto& skews = checkAt(driver, span, {20.0, 50.0});
  ASSERT_EQ(skews.size(), 2u);
  // First half, positive start skew: the obtuse corner is on the left.
  EXPECT_TRUE(skews[0]->getShearResults(0).hasResults());
  EXPECT_TRUE(skews[0]->getShearResults(1).hasResults());
  EXPECT_FALSE(skews[0]->getShearResults(2).hasResults());
  EXPECT_EQ(skews[0]->getDesignInfo(0)->getGirderSide(), 1);
  // Midspan belongs to the second half: the end support's negative skew keeps it on the left.
  EXPECT_EQ(skews[1]->getDesignInfo(0)->getGirderSide(), 1);
  EXPECT_NEAR(skews[1]->getDesignInfo(0)->getWebWidth(), 12.0 * kInch, 1e-9);
}

TEST_F(SkewedSpanTest, TwoWebsCheckOnlyTheExteriorGirderAndANegativeSkewMovesItRight) {
  Span* span = skewedSpan(-0.5, 0.0, 0);
  SpecCheckDriver driver;
  const auto& skews = checkAt(driver, span, {20.0, 80.0});
  // The second half's support is square: only the first point has girder results.
  ASSERT_EQ(skews.size(), 1u);
  EXPECT_TRUE(skews[0]->getShearResults(0).hasResults());
  EXPECT_FALSE(skews[0]->getShearResults(1).hasResults());
  EXPECT_EQ(skews[0]->getDesignInfo(0)->getGirderSide(), 0);
}

TEST_F(SkewedSpanTest, WithoutStrengthCombinationsNothingGovernsAndTheRecordsSayNotApplicable) {
  Span* span = skewedSpan(0.0, 0.0, 3);
  SpecCheckDriver driver;
  checkAt(driver, span, {50.0});
  ASSERT_EQ(driver.getTopFlexure().size(), 1u);
  BridgePoint* point = driver.getTopFlexure()[0]->getPoint();
  const FlexDesignInfo* flexure = driver.findFlexDesignInfo(point);
  ASSERT_NE(flexure, nullptr);
  for (const char* face : {"T", "B"}) {
    SCOPED_TRACE(face);
    EXPECT_EQ(flexure->getState(face), "notApplic");
  }
  const ShearDesignInfo* shear = driver.findShearDesignInfo(point);
  ASSERT_NE(shear, nullptr);
  EXPECT_EQ(shear->getState(), "notApplic");
  EXPECT_TRUE(driver.getShearResults()[0]->lrfdChecks.empty());
}

TEST_F(SkewedSpanTest, RequestsHandOutTheListsTheirNamesSelect) {
  Span* span = skewedSpan(0.5, 0.5, 3);
  std::vector<double> everyPoint;
  for (BridgePoint* point : span->getBridgePoints()) everyPoint.push_back(point->getDistance());
  SpecCheckDriver driver;
  checkAt(driver, span, everyPoint);
  const std::size_t checked = everyPoint.size();
  const std::size_t prepared = driver.getFlexDesigns().size();
  ASSERT_EQ(driver.getTopFlexure().size(), checked);

  struct Row {
    const char* name;
    std::size_t flexure, flexureDesign, shear, shearDesign;
  } rows[] = {
      {"all", checked, prepared, checked, prepared},
      {"flex_all", checked, prepared, 0, 0},
      {"flex_dat", checked, 0, 0, 0},
      {"flex_des", 0, prepared, 0, 0},
      {"shear_all", 0, 0, checked, prepared},
      {"shear_dat", 0, 0, checked, 0},
      {"shear_des", 0, 0, 0, prepared},
      {"everything", 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TransportBeamSpecCheck request;
    request.setProvider(ProviderKind::codeChecks);
    request.setRequest(row.name);
    ASSERT_TRUE(results().ask(request));
    EXPECT_EQ(request.getTopFlexure().size(), row.flexure);
    EXPECT_EQ(request.getBottomFlexure().size(), row.flexure);
    EXPECT_EQ(request.getFlexureDesign().size(), row.flexureDesign);
    EXPECT_EQ(request.getShearData().size(), row.shear);
    EXPECT_EQ(request.getShearDesign().size(), row.shearDesign);
  }

  // The shear requests: every section without a member, the span's own points with it.
  EXPECT_FALSE(driver.shearListsOutOfStep());
  TransportShearCheck all(nullptr);
  ASSERT_TRUE(results().ask(all));
  EXPECT_EQ(all.getShearResults(0, 0, nullptr).size(), checked);
  EXPECT_EQ(all.getShearResults(1, 0, nullptr).size(), checked);
  TransportShearCheck ofSpan(span);
  ASSERT_TRUE(results().ask(ofSpan));
  const std::vector<ShearResults> sections = ofSpan.getShearResults(0, 0, nullptr);
  ASSERT_EQ(sections.size(), checked);
  for (std::size_t i = 0; i < checked; ++i) {
    EXPECT_EQ(sections[i].getPoint(), span->getBridgePoints()[i]);
    EXPECT_TRUE(sections[i].hasResults());
  }
}

TEST_F(SkewedSpanTest, ShearListsOutOfStepHandOutNoFullWidthResults) {
  Span* span = skewedSpan(0.5, 0.5, 3);
  SpecCheckDriver driver;
  // Two points of the span, not its first ones: the results no longer pair with the design
  // records of the same place in the lists.
  checkAt(driver, span, {20.0, 50.0});
  EXPECT_TRUE(driver.shearListsOutOfStep());
  TransportShearCheck all(nullptr);
  ASSERT_TRUE(results().ask(all));
  EXPECT_TRUE(all.getShearResults(0, 0, nullptr).empty());
  TransportShearCheck ofSpan(span);
  ASSERT_TRUE(results().ask(ofSpan));
  EXPECT_TRUE(ofSpan.getShearResults(0, 0, nullptr).empty());
}

// The span checks as the analysis runs them: point by point over the superstructure, each with
// the load manager's combined response (here one strength combination that asks for nothing).
class SpanRunTest : public SpecCheckDriverTest {
 protected:
  void SetUp() override {
    SpecCheckDriverTest::SetUp();
    strength_ = combination("STR-I", "STR", LoadComb::kStrength);
    results().answer<TransportResponse>(ProviderKind::loadManager, [this](TransportResponse& request) {
      for (BridgePoint* point : request.getPoints()) {
        auto& made = responses_[point];
        if (!made) {
          made = std::make_unique<ScriptedResponse>(*point);
          made->byType[1] = {strength_};
        }
        request.setResponse(point, made.get());
      }
    });
  }

  // A span of the shape after the last one, with five result points.
  Span* addSpan(std::unique_ptr<BaseShape> shape) {
    BaseShape* placed = shape.get();
    input().insertSectionShape(std::move(shape), -1);
    if (material_ == nullptr) {
      auto concrete = std::make_unique<ConcreteMaterial>();
      material_ = concrete.get();
      input().insertMaterial(std::move(concrete), -1);
    }
    auto span = std::make_unique<Span>();
    span->setName("Span " + std::to_string(spans_.size() + 1));
    span->setLength(100.0);
    span->setSectionShapes({placed, placed}, {0.0, 100.0});
    span->setMaterials({material_, material_}, {0.0, 100.0});
    span->setEvenResults(4);
    Span* made = span.get();
    input().insertSpan(std::move(span), -1);
    model().getConnectivity()->connectSpan(made, spans_.empty() ? nullptr : spans_.back(), nullptr);
    spans_.push_back(made);
    model().computeBridgePoints();
    return made;
  }

  // Records the messages; the cancel test answers true from the chosen poll on (0 = never).
  class RecordingPump : public MessagePump {
   public:
    void addMessage(UserMessage message) override { messages.push_back(message); }
    bool isCancelRequested() override { return cancelAt > 0 && ++polls >= cancelAt; }
    std::vector<UserMessage> messages;
    int cancelAt = 0;
    int polls = 0;
  };

  LoadComb* strength_ = nullptr;
  BaseMaterial* material_ = nullptr;
  std::vector<Span*> spans_;
  std::map<const BridgePoint*, std::unique_ptr<ScriptedResponse>> responses_;
};

TEST_F(SpanRunTest, AFlexureFaultStopsTheChecksWithOneMessageAndKeepsTheResultsSoFar) {
  Span* first = addSpan(rectangle(12.0 * kInch, 40.0 * kInch));
  auto circle = std::make_unique<CircleShape>();
  circle->compute();
  addSpan(std::move(circle));
  RecordingPump pump;
  ProgramGuard guard(pump);
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runSpecChecks();
  // The first point of the round span is the k-th: the k - 1 points before it keep their results.
  const std::size_t before = first->getBridgePoints().size();
  EXPECT_EQ(driver.getTopFlexure().size(), before);
  EXPECT_EQ(driver.getBottomFlexure().size(), before);
  EXPECT_EQ(driver.getShearResults().size(), before);
  ASSERT_EQ(pump.messages.size(), 1u);
  const std::string tail = "\n(flexure spec checks will not be performed)";
  const std::string& text = pump.messages[0].text;
  ASSERT_GT(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(text.substr(0, text.size() - tail.size()), "Flexure has not been implemented for Circle shapes");
  EXPECT_TRUE(pump.messages[0].flush);
  // The lists still pair up: the span's points come first in both.
  EXPECT_FALSE(driver.areShearListsOutOfStep());
}

TEST_F(SpanRunTest, ACancelStopsBeforeTheNextPointWithoutAMessage) {
  addSpan(rectangle(12.0 * kInch, 40.0 * kInch));
  RecordingPump pump;
  pump.cancelAt = 3;
  ProgramGuard guard(pump);
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runSpecChecks();
  EXPECT_EQ(driver.getTopFlexure().size(), 2u);
  EXPECT_EQ(driver.getShearResults().size(), 2u);
  EXPECT_TRUE(pump.messages.empty());
}

TEST_F(SpanRunTest, TheEarlierOfTwoEquallyLargeMomentsGovernsTheShearInputs) {
  Span* span = addSpan(rectangle(12.0 * kInch, 40.0 * kInch));
  BridgePoint* point = span->getBridgePoints()[2];
  LoadComb* second = combination("STR-II", "STR", LoadComb::kStrength);
  LoadComb* extreme = combination("EXT-I", "EXT", LoadComb::kExtreme);
  ScriptedResponse response(*point);
  response.byType[1] = {strength_, second};
  response.byType[2] = {extreme};
  const double kipFt = kKip;
  // All loads (group 4): both strength combinations reach 1000 kip-ft, one positive, one negative;
  // the extreme event stays below.
  response.moments[{strength_, 4}] = {-500.0 * kipFt, 0.0, 1000.0 * kipFt, 0.0};
  response.moments[{second, 4}] = {-1000.0 * kipFt, 0.0, 500.0 * kipFt, 0.0};
  response.moments[{extreme, 4}] = {-900.0 * kipFt, 0.0, 900.0 * kipFt, 0.0};
  // All but dead load and prestress (group 3): the governing one's larger moment and its shear.
  response.moments[{strength_, 3}] = {-100.0 * kipFt, 5.0 * kKip, 600.0 * kipFt, 30.0 * kKip};
  response.moments[{second, 3}] = {-900.0 * kipFt, 40.0 * kKip, 100.0 * kipFt, 7.0 * kKip};
  response.moments[{extreme, 3}] = {-950.0 * kipFt, 50.0 * kKip, 0.0, 0.0};
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.checkPoint(point, &response);
  ASSERT_EQ(driver.getShearResults().size(), 1u);
  const ShearSectionInput& input = driver.getShearResults()[0]->topInput;
  EXPECT_NEAR(input.Mmax / kipFt, 600.0, 1e-9);
  EXPECT_NEAR(input.Vi / kKip, 30.0, 1e-9);
}

}  // namespace spec_check_driver_test
