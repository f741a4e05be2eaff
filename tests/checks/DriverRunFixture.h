/*
 * Repeats by hand, at one point, the work that the driver did there, and expects the same numbers.
 * DemandResponse supplies demands from simple formulas instead of a load analysis.
 * expectCheckersAloneAt() runs the flexure checker over the combinations, picks the governing one,
 * and passes the flexure capacities and resistance factor on to the shear checker, so flexure has
 * to come first. The driver must already have run with the same demands; its records are looked up
 * by point and compared within rounding.
 */
#pragma once

// The check driver against the flexure and shear checkers run alone on the same section and the
// same combined demands, for the whole-bridge runs of the driver's tests. The bridges have the
// model's bars at both faces and its stirrups, so neither design iterates, and no load manager,
// so the dead-load and prestress effects are 0.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
#include "model/BridgePoint.h"

namespace driver_run {

constexpr double kKip = 1000.0;  // internal force unit: the pound

// Final-stage demands of every combination, made up from the point's distance so that each point
// and each combination differ: moments by load group, shears with their companions.
class DemandResponse : public CombRespSpan {
 public:
  // The combinations are held as plain pointers and must outlive the response. `x` is the distance
  // of the point; `shearScale` multiplies the shears and their companions but leaves the moments
  // alone.
  DemandResponse(const BridgePoint& point, std::vector<LoadComb*> strength, double x, double shearScale = 1.0)
      : CombRespSpan(point), strength_(std::move(strength)), x_(x), shearScale_(shearScale) {}
  // Nothing is precomputed: each getter works out its values from the distance and the
  // combination.
  void compute() override {}
  void recomputeLoadType(int) override {}
  std::vector<LoadComb*> getLoadCombinations(int type) const override {
    return type == 1 ? strength_ : std::vector<LoadComb*>{};
  }
  // The factor grows by 0.25 with the position in the list, and groups other than 4 get 60
  // percent. The third combination has 1.5 in group 4 and 0.9 in group 3. Since the factor rises
  // along the list, the last combination has the largest moments.
  double scale(const LoadComb* combination, int group) const {
    const auto at = std::find(strength_.begin(), strength_.end(), combination);
    const double k = 1.0 + 0.25 * static_cast<double>(at - strength_.begin());
    return k * (group == 4 ? 1.0 : 0.6);
  }
  void getMomentValues(const LoadComb* combination, double& minMoment, double& minCompanion, double& maxMoment,
                       double& maxCompanion, int group, int stageId) const override {
    minMoment = minCompanion = maxMoment = maxCompanion = 0.0;
    // Only stage 2 has demands; for other stages the outputs stay at the zeros set above.
    if (stageId != 2) return;
    const double k = scale(combination, group);
    // For the first combination in group 4 at x = 20 this gives a maximum of 380 and a minimum of
    // -350 kip-feet. The two are equal in size near x = 15.4, so the negative moment governs to
    // the left of it and both signs get exercised.
    maxMoment = k * (300.0 + 4.0 * x_) * kKip;
    minMoment = -k * (150.0 + 2.5 * (100.0 - x_)) * kKip;
    maxCompanion = k * (40.0 - 0.3 * x_) * kKip;
    minCompanion = -k * (10.0 + 0.2 * x_) * kKip;
  }
  void getShearValues(const LoadComb* combination, double& minShear, double& minCompanion1,
                      double& minCompanion2, double& maxShear, double& maxCompanion1, double& maxCompanion2,
                      double& minAxial, double& torsion, int group, int stageId) const override {
    minShear = minCompanion1 = minCompanion2 = maxShear = maxCompanion1 = maxCompanion2 = 0.0;
    minAxial = torsion = 0.0;
    if (stageId != 2) return;
    const double k = scale(combination, group) * shearScale_;
    // At x = 20, with factor 1, the shears are 74 and -34 kips, with companion moments of 160 and
    // -110 kip-feet. The second companions, axial force and torsion stay 0.
    maxShear = k * (90.0 - 0.8 * x_) * kKip;
    minShear = -k * (20.0 + 0.7 * x_) * kKip;
    maxCompanion1 = k * (100.0 + 3.0 * x_) * kKip;
    minCompanion1 = -k * (80.0 + 1.5 * x_) * kKip;
  }

 private:
  std::vector<LoadComb*> strength_;
  double x_;
  double shearScale_;
};

namespace detail {

template <class Record>
inline
const Record* recordAt(const std::vector<std::unique_ptr<Record>>& list, const BridgePoint* point) {
  // Points are matched by address, not by position. The first match wins, and null means that
  // there is no record for the point.
  for (const auto& record : list)
    if (record->getPoint() == point) return record.get();
  return nullptr;
}

inline void expectSame(double actual, double expected, const char* what) {
  // The tolerance is relative for values above 1 in size and absolute below, so an expected 0
  // still allows 1e-12. A NaN fails, because the comparison is then false.
  EXPECT_LE(std::abs(actual - expected), 1e-12 * std::max(1.0, std::abs(expected))) << what;
}

inline void expectSameChecks(const std::vector<StrengthCheck>& actual, const std::vector<StrengthCheck>& expected) {
  // The sizes must agree before the loop indexes both lists. A failure here leaves only this
  // helper; the caller carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(expected[i].getName());
    EXPECT_EQ(actual[i].getName(), expected[i].getName());
    expectSame(actual[i].getValue(), expected[i].getValue(), "demand");
    expectSame(actual[i].getLimit(), expected[i].getLimit(), "capacity");
    expectSame(actual[i].getRatio(), expected[i].getRatio(), "ratio");
    EXPECT_EQ(actual[i].isOK(), expected[i].isOK());
  }
}

}  // namespace detail

// The driver's flexure and shear results at the point equal those of the checkers alone.
inline void expectCheckersAloneAt(const SpecCheckDriver& driver, BridgePoint* point,
                                  const DemandResponse& response, const Specification& specification) {
  using detail::expectSame;
  using detail::expectSameChecks;
  using detail::recordAt;

  // The flexure checker alone on the model's bars.
  FlexDesignInfo flexDesign;
  flexDesign.setPoint(point);
  flexDesign.loadFromModel();
  // Bars of the model are a precondition: a designed face would change its area from run to run,
  // and the single pass below could not match the driver.
  ASSERT_TRUE(flexDesign.isFromModel("T"));
  ASSERT_TRUE(flexDesign.isFromModel("B"));
  CrossSection cross(point);
  cross.updatePrestress();
  cross.updateRebar(flexDesign);
  FlexureSection top, bottom;
  // Face -1 is the top in tension and 1 the bottom; both sections share the one cross section, so
  // its steel is updated first.
  top.setUp(&cross, -1, false);
  bottom.setUp(&cross, 1, false);
  FlexureChecker flexure(specification, FlexureChecker::StrainCompatibilityMethod);
  flexure.setSections(&top, &bottom, 1);
  const LoadComb* governing = nullptr;
  double largest = 0.0;
  for (const LoadComb* combination : response.getLoadCombinations(1)) {
    double minMoment = 0.0, minCompanion = 0.0, maxMoment = 0.0, maxCompanion = 0.0;
    response.getMomentValues(combination, minMoment, minCompanion, maxMoment, maxCompanion, 4, 2);
    flexure.checkStrength(combination->getLoadCombName(), minMoment, maxMoment, 0.0, 0.0, 0.0, false);
    // The governing combination has the largest moment of either sign. The strict comparison keeps
    // the first one on a tie.
    const double size = std::max(std::abs(minMoment), std::abs(maxMoment));
    if (governing == nullptr || size > largest) {
      governing = combination;
      largest = size;
    }
  }
  FlexureFaceResults topAlone, bottomAlone;
  flexure.getResults(&topAlone, &bottomAlone);

  const FlexureFaceResults* topRun = recordAt(driver.getTopFlexure(), point);
  const FlexureFaceResults* bottomRun = recordAt(driver.getBottomFlexure(), point);
  ASSERT_NE(topRun, nullptr);
  ASSERT_NE(bottomRun, nullptr);
  for (const auto& [run, alone] : {std::pair{topRun, &topAlone}, std::pair{bottomRun, &bottomAlone}}) {
    // Two empty lists would compare equal, so the reference must hold checks. This also makes the
    // front() call further down valid.
    ASSERT_FALSE(alone->getStrengthChecks().empty());
    expectSame(run->getCapacity().Mn, alone->getCapacity().Mn, "Mn");
    expectSame(run->getCapacity().de, alone->getCapacity().de, "de");
    expectSameChecks(run->getStrengthChecks(), alone->getStrengthChecks());
  }

  // The shear checker alone on the model's stirrups, the flexure results above and the
  // governing combination's moment (the larger, M+ on a tie) with its shear.
  ShearDesignInfo shearDesign;
  shearDesign.setPoint(point);
  shearDesign.computeSectionData();
  // The names follow the moments: minShear and maxShear are the shears that accompany the smallest
  // and largest moment, not the extreme shears.
  double minMoment = 0.0, minShear = 0.0, maxMoment = 0.0, maxShear = 0.0;
  // The governing combination was chosen with group 4, but its moment is read from group 3. With a
  // single combination at x = 20 that is 0.6 x 380 = 228 kip-feet with 20.4 kips.
  response.getMomentValues(governing, minMoment, minShear, maxMoment, maxShear, 3, 2);
  const bool positive = std::abs(maxMoment) >= std::abs(minMoment);
  const double phi = topAlone.getStrengthChecks().front().getResistanceFactor();
  auto valuesOf = [](const FlexureFaceResults& face) {
    const FlexureCapacity& c = face.getCapacity();
    return ShearFlexureValues{c.de, c.Mn, c.fps, c.fsuStar};
  };
  ShearChecker shear(&specification, 0);
  shear.setInputs(point, top, bottom, &shearDesign, valuesOf(topAlone), valuesOf(bottomAlone), 0.0, 0.0, 0.0,
                  0.0, 0.0, 0.0, positive ? maxMoment : minMoment, positive ? maxShear : minShear, phi);
  // The capacities depend on the inputs set above and are computed once, before the combinations
  // are checked.
  shear.computeCapacities();
  for (const LoadComb* combination : response.getLoadCombinations(1)) {
    double Vmin = 0.0, Mvmin = 0.0, unused1 = 0.0, Vmax = 0.0, Mvmax = 0.0, unused2 = 0.0, N = 0.0, T = 0.0;
    response.getShearValues(combination, Vmin, Mvmin, unused1, Vmax, Mvmax, unused2, N, T, 4, 2);
    double Mmin = 0.0, VMmin = 0.0, Mmax = 0.0, VMmax = 0.0;
    response.getMomentValues(combination, Mmin, VMmin, Mmax, VMmax, 4, 2);
    // The four lists run in parallel with the case names. The V cases pair an extreme shear with
    // its companion moment, the M cases an extreme moment with its companion shear: at x = 20, V+
    // is 74 kips with 160 kip-feet and M+ is 34 kips with 380.
    shear.checkCombination(combination->getLoadCombName(), {Vmax, Vmin, VMmax, VMmin},
                           {Mvmax, Mvmin, Mmax, Mmin}, {N, N, N, N}, {T, T, T, T},
                           {"V+", "V-", "M+", "M-"}, false);
  }
  const ShearCheckResults& alone = shear.getResults();
  // These records expose the point as a field, so recordAt(), which calls getPoint(), does not
  // fit. The null test keeps the first match.
  const ShearCheckResults* run = nullptr;
  for (const auto& record : driver.getShearResults())
    if (record->point == point && run == nullptr) run = record.get();
  ASSERT_NE(run, nullptr);
  expectSame(run->topInput.Mmax, alone.topInput.Mmax, "Mmax");
  expectSame(run->topInput.Vi, alone.topInput.Vi, "Vi");
  for (const auto& [runSide, aloneSide] :
       {std::pair{&run->topCapacityLRFD, &alone.topCapacityLRFD},
        std::pair{&run->bottomCapacityLRFD, &alone.bottomCapacityLRFD}}) {
    expectSame(runSide->dv, aloneSide->dv, "dv");
    expectSame(runSide->bv, aloneSide->bv, "bv");
  }
  EXPECT_EQ(run->caseNames, alone.caseNames);
  ASSERT_EQ(run->lrfdChecks.size(), alone.lrfdChecks.size());
  // The fixed count keeps two equally short lists from passing as a match.
  ASSERT_EQ(alone.lrfdChecks.size(), 8u);
  for (std::size_t i = 0; i < alone.lrfdChecks.size(); ++i) {
    SCOPED_TRACE(alone.lrfdChecks[i].name);
    EXPECT_EQ(run->lrfdChecks[i].name, alone.lrfdChecks[i].name);
    expectSame(run->lrfdChecks[i].Vc, alone.lrfdChecks[i].Vc, "Vc");
    expectSame(run->lrfdChecks[i].Vs, alone.lrfdChecks[i].Vs, "Vs");
    expectSame(run->lrfdChecks[i].beta, alone.lrfdChecks[i].beta, "beta");
    const auto runChecks = run->lrfdChecks[i].checks();
    const auto aloneChecks = alone.lrfdChecks[i].checks();
    for (std::size_t k = 0; k < aloneChecks.size(); ++k) {
      expectSame(runChecks[k]->getValue(), aloneChecks[k]->getValue(), "demand");
      expectSame(runChecks[k]->getLimit(), aloneChecks[k]->getLimit(), "capacity");
      expectSame(runChecks[k]->getRatio(), aloneChecks[k]->getRatio(), "ratio");
    }
  }
  // The checked demands are real: the nominal shear check of V+ judges a shear.
  EXPECT_TRUE(alone.lrfdChecks[0].nominalShear.isOK() || alone.lrfdChecks[0].nominalShear.isNG());
}

}  // namespace driver_run
