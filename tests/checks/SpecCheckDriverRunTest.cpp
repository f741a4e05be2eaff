// The check driver over a whole reinforced bridge: its results at a point are those of the flexure
// and shear checkers run alone on the same section and the same combined demands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CheckSectionFixture.h"
#include "DriverRunFixture.h"
#include "checks/CrossSection.h"
#include "checks/FlexDesignInfo.h"
#include "checks/FlexureChecker.h"
#include "checks/FlexureFaceResults.h"
#include "checks/FlexureSection.h"
#include "checks/ShearCheckResults.h"
#include "checks/ShearChecker.h"
#include "checks/ShearDesignInfo.h"
#include "checks/SpecCheckDriver.h"
#include "formulas/StrengthCheck.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadComb.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "model/ShearResults.h"
#include "model/TransportResponse.h"
#include "model/TransportShearCheck.h"
#include "sections/SteelMaterial.h"

namespace {

using driver_run::DemandResponse;
using driver_run::kKip;
constexpr double kInch = 1.0 / 12.0;  // internal length unit: the foot

class SpecCheckDriverRunTest : public CheckSectionTest {
 protected:
  void SetUp() override {
    use(ModelEnvironment::kUS, SpecKind::LrfdUS);
    CheckSectionTest::SetUp();
    for (const char* name : {"STR-I", "STR-II"})
      combinations_.push_back(std::make_unique<LoadComb>(name, name, "STR", LoadComb::kStrength));
    results().answer<TransportResponse>(ProviderKind::loadManager, [this](TransportResponse& request) {
      const std::vector<LoadComb*> strength{combinations_[0].get(), combinations_[1].get()};
      for (BridgePoint* point : request.getPoints()) {
        auto& made = responses_[point];
        if (made && point == twice_) {
          // The second visit of the point sees other demands, so its records differ.
          if (!secondVisit_) secondVisit_ = std::make_unique<DemandResponse>(*point, strength, 33.0);
          request.setResponse(point, secondVisit_.get());
          continue;
        }
        if (!made) made = std::make_unique<DemandResponse>(*point, strength, point->getDistance());
        request.setResponse(point, made.get());
      }
    });
  }

  // Two 100 ft spans of a 18 x 42 in rectangle, with four bars at either face and stirrups over
  // each whole span, all of one mild steel of the model.
  void buildBridge(bool stirrups = true) {
    auto steel = std::make_unique<SteelMaterial>();
    steel->setName("Mild steel");
    steel->compute();
    SteelMaterial* mild = steel.get();
    input().insertMaterial(std::move(steel), -1);
    auto concrete = std::make_unique<ConcreteMaterial>();
    BaseMaterial* material = concrete.get();
    input().insertMaterial(std::move(concrete), -1);
    for (int s = 0; s < 2; ++s) {
      auto shape = rectangle(18.0 * kInch, 42.0 * kInch);
      BaseShape* placed = shape.get();
      input().insertSectionShape(std::move(shape), -1);
      auto span = std::make_unique<Span>();
      span->setName("Span " + std::to_string(s + 1));
      span->setLength(100.0);
      span->setSectionShapes({placed, placed}, {0.0, 100.0});
      span->setMaterials({material, material}, {0.0, 100.0});
      span->setEvenResults(10);
      Span* made = span.get();
      input().insertSpan(std::move(span), -1);
      model().getConnectivity()->connectSpan(made, spans_.empty() ? nullptr : spans_.back(), nullptr);
      spans_.push_back(made);
      for (const char* face : {"T", "B"}) {
        auto row = std::make_unique<ReinfFlexRow>();
        row->setSpan(made);
        row->setMaterial(mild);
        row->setRowLocation(face);
        row->setLayoutType(0, "N");
        row->setNumBundles(4);
        row->setWidth(0, 12.0 * kInch);
        row->setStartDistance(0.0);
        row->setLength(1, 100.0);
        row->compute();
        input().insertReinforcementFlexure(std::move(row), -1);
      }
      if (!stirrups) continue;
      auto group = std::make_unique<ReinfShearStirrup>();
      group->setSpan(made);
      for (int i = 0; i < group->getNumSegments(); ++i) group->setMaterial(i, mild);
      group->setStartDistance(0.0);
      group->setLength(1, 100.0);
      group->setNumVertLegs(1, 2);
      group->setSpacing(1, 12.0 * kInch);
      group->compute();
      input().insertReinforcementShear(std::move(group), -1);
    }
    model().computeBridgePoints();
  }

  std::vector<std::unique_ptr<LoadComb>> combinations_;
  std::map<const BridgePoint*, std::unique_ptr<DemandResponse>> responses_;
  std::vector<Span*> spans_;
  BridgePoint* twice_ = nullptr;
  std::unique_ptr<DemandResponse> secondVisit_;
};

TEST_F(SpecCheckDriverRunTest, AReinforcedTwoSpanBridgeGivesTheCheckersOwnResultsAtItsPoints) {
  buildBridge();
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runSpecChecks();

  // Every span point has its flexure and shear records, and they pair up with the designs.
  const std::vector<BridgePoint*> points = model().getBridgePoints(nullptr, 0);
  std::size_t spanPoints = 0;
  for (Span* span : spans_) spanPoints += span->getBridgePoints().size();
  ASSERT_EQ(driver.getTopFlexure().size(), spanPoints);
  ASSERT_EQ(driver.getShearResults().size(), spanPoints);
  EXPECT_FALSE(driver.areShearListsOutOfStep());
  EXPECT_TRUE(driver.getPSStressResults().empty());

  const Specification& specification = *documentContext().specification();
  for (Span* span : spans_) {
    const std::vector<BridgePoint*> onSpan = span->getBridgePoints();
    for (std::size_t index : {std::size_t{2}, onSpan.size() / 2, onSpan.size() - 3}) {
      BridgePoint* point = onSpan[index];
      SCOPED_TRACE(span->getName() + " at " + std::to_string(point->getDistance()));
      driver_run::expectCheckersAloneAt(driver, point, *responses_.at(point), specification);
    }
  }
}

TEST_F(SpecCheckDriverRunTest, APointListedTwiceFindsItsFirstRecord) {
  buildBridge();
  Span* span = spans_[1];
  BridgePoint* point = span->getBridgePoints()[4];
  // The point comes again at the end of the superstructure's list (the list does not own it).
  twice_ = point;
  model().registerBridgePoints({point}, span, 0);
  SpecCheckDriver driver;
  driver.prepareChecks();
  driver.runSpecChecks();

  const std::vector<BridgePoint*> visited = model().getBridgePoints(nullptr, 0);
  ASSERT_EQ(driver.getShearResults().size(), visited.size());
  std::size_t first = visited.size();
  for (std::size_t i = 0; i < visited.size() && first == visited.size(); ++i)
    if (visited[i] == point) first = i;
  ASSERT_LT(first, visited.size() - 1);
  const ShearCheckResults* firstRecord = driver.getShearResults()[first].get();
  const ShearCheckResults* secondRecord = driver.getShearResults().back().get();
  ASSERT_EQ(secondRecord->point, point);
  ASSERT_FALSE(firstRecord->lrfdChecks.empty());
  ASSERT_EQ(firstRecord->lrfdChecks.size(), secondRecord->lrfdChecks.size());
  ASSERT_NE(firstRecord->lrfdChecks[0].VuEffective, secondRecord->lrfdChecks[0].VuEffective);

  // One design record each; the finders give it for either listing.
  const FlexDesignInfo* flexDesign = driver.findFlexDesignInfo(point);
  ASSERT_NE(flexDesign, nullptr);
  EXPECT_EQ(flexDesign->getPoint(), point);
  EXPECT_EQ(driver.findShearDesignInfo(point)->getPoint(), point);
  EXPECT_EQ(driver.findCrossSection(point)->getPoint(), point);

  // The span's shear request pairs the point with its first results.
  EXPECT_FALSE(driver.areShearListsOutOfStep());
  TransportShearCheck ofSpan(span);
  ASSERT_TRUE(results().ask(ofSpan));
  const std::vector<ShearResults> atPoint = ofSpan.getShearResults(0, 0, point);
  ASSERT_EQ(atPoint.size(), 1u);
  EXPECT_EQ(atPoint[0].getSectionCheck(), firstRecord);
  EXPECT_EQ(atPoint[0].getDesignInfo(), driver.findShearDesignInfo(point));
}

// The first stirrup trial of a point without stirrups in the model, against the rule worked from
// the shear checker run alone with no stirrups: the smallest nominal shear ratio and, only when
// every nominal shear check passes, the minimum-stirrup ratios too.
TEST_F(SpecCheckDriverRunTest, OnlyWhenEveryNominalShearCheckPassesDoTheMinimumStirrupChecksCount) {
  buildBridge(false);
  BridgePoint* point = spans_[0]->getBridgePoints()[3];
  const Specification& specification = *documentContext().specification();
  const std::vector<LoadComb*> strength{combinations_[0].get(), combinations_[1].get()};
  struct Row {
    const char* what;
    double shearScale;
    bool nominalPasses;
  } rows[] = {{"small shears: every nominal check passes", 0.2, true},
              {"large shears: a nominal check fails", 4.0, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    DemandResponse response(*point, strength, point->getDistance(), row.shearScale);
    SpecCheckDriver driver;
    driver.prepareChecks();
    driver.checkPoint(point, &response);
    const ShearDesignInfo* design = driver.findShearDesignInfo(point);
    ASSERT_NE(design, nullptr);
    ASSERT_FALSE(design->getRatioHistory().empty());
    ASSERT_EQ(design->getStirrupAreaHistory().front(), 0.0);

    // The first trial alone, on the flexure results the driver kept.
    const FlexureFaceResults& top = *driver.getTopFlexure().front();
    const FlexureFaceResults& bottom = *driver.getBottomFlexure().front();
    ShearDesignInfo first;
    first.setPoint(point);
    first.computeSectionData();
    const ShearCheckResults& stored = *driver.getShearResults().front();
    auto valuesOf = [](const FlexureFaceResults& face) {
      const FlexureCapacity& c = face.getCapacity();
      return ShearFlexureValues{c.de, c.Mn, c.fps, c.fsuStar};
    };
    ShearChecker shear(&specification, 0);
    shear.setInputs(point, top.getSection(), bottom.getSection(), &first, valuesOf(top), valuesOf(bottom), 0.0,
                    0.0, 0.0, 0.0, 0.0, 0.0, stored.topInput.Mmax, stored.topInput.Vi,
                    top.getStrengthChecks().front().getResistanceFactor());
    shear.computeCapacities();
    for (const LoadComb* combination : strength) {
      double Vmin = 0.0, Mvmin = 0.0, unused1 = 0.0, Vmax = 0.0, Mvmax = 0.0, unused2 = 0.0, N = 0.0, T = 0.0;
      response.getShearValues(combination, Vmin, Mvmin, unused1, Vmax, Mvmax, unused2, N, T, 4, 2);
      double Mmin = 0.0, VMmin = 0.0, Mmax = 0.0, VMmax = 0.0;
      response.getMomentValues(combination, Mmin, VMmin, Mmax, VMmax, 4, 2);
      shear.checkCombination(combination->getLoadCombName(), {Vmax, Vmin, VMmax, VMmin},
                             {Mvmax, Mvmin, Mmax, Mmin}, {N, N, N, N}, {T, T, T, T}, {"V+", "V-", "M+", "M-"},
                             false);
    }
    double nominal = 9.9e9, minimum = 9.9e9;
    for (const ShearCheckLRFD& record : shear.getResults().lrfdChecks) {
      ASSERT_TRUE(record.nominalShear.isOK() || record.nominalShear.isNG());
      ASSERT_TRUE(record.minimumStirrups.isOK() || record.minimumStirrups.isNG());
      nominal = std::min(nominal, std::abs(record.nominalShear.getRatio()));
      minimum = std::min(minimum, std::abs(record.minimumStirrups.getRatio()));
    }
    // The cases are the ones the rule tells apart: the minimum-stirrup checks fail below every
    // nominal ratio.
    ASSERT_EQ(nominal >= 1.0, row.nominalPasses);
    ASSERT_LT(minimum, std::min(nominal, 1.0));
    EXPECT_EQ(design->getRatioHistory().front(), row.nominalPasses ? minimum : nominal);
  }
}

}  // namespace
