/*
 * Checks single unfactored results one load kind at a time: what compute() requests for a point,
 * and how the answer becomes the values handed out. A test sets canned forces in the providers,
 * creates a result through createUnfactoredLoad(), computes it and reads it back. Dead, added dead
 * and user loads pass the answer on unchanged, while temperature and creep scale a unit case.
 * Prestress keeps separate phases, and live load and prestress leave the vector given to
 * getValues() as it was.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ResultPointBridge.h"
#include "loadanalysis/CreepFactor.h"
#include "loadanalysis/UnfactoredLoad.h"
#include "model/BridgeModelInput.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SteelMaterial.h"
#include "support/LoadAnalysisHarness.h"

namespace unfactored_load_test {

using load_harness::AskedForces;
using load_harness::LoadAnalysisDocument;
using load_harness::ResultProviders;

constexpr ProviderKind kFE = ProviderKind::structuralModel;
constexpr ProviderKind kLosses = ProviderKind::prestressLosses;
// Marks an answer for requests that carry no key, which is different from a request with key -1.
constexpr int kNoKey = ResultProviders::kNoKey;

class UnfactoredLoadTest : public ::testing::Test {
 protected:
  // Two spans of three points and one bent with two columns of three points each.
  UnfactoredLoadTest() : bridge_(result_bridge::buildBridge(doc_.model(), {3, 3}, {2}, 3)) {}

  BridgePoint* spanPoint() { return bridge_.spanPoints[1]; }
  BridgePoint* columnPoint() { return bridge_.columnPoints[0][1]; }

  // A computed result of the load at the point.
  std::unique_ptr<UnfactoredLoad> computed(LoadType& load, BridgePoint* point) {
    // The result works with the caller's load, so that load has to live as long as the result
    // does.
    std::unique_ptr<UnfactoredLoad> result = createUnfactoredLoad(point, &load);
    result->compute();
    return result;
  }
  static std::vector<double> valuesOf(const UnfactoredLoad& result) {
    // Starts empty, so a result that leaves the vector alone looks the same here as one that
    // clears it. Tests that need the difference pass a filled vector of their own.
    std::vector<double> values;
    result.getValues(values);
    return values;
  }

  // Must stay ahead of bridge_: members are initialised in the order of declaration, and bridge_
  // is built from this document's model.
  LoadAnalysisDocument doc_;
  result_bridge::Bridge bridge_;
};

// The requests as "<kind> <code> <key or ->", in order.
std::vector<std::string> describe(const std::vector<AskedForces>& asked) {
  std::vector<std::string> texts;
  // A keyed request for the initial dead load reads "3 1 0,-1", and one without a key, such as the
  // added dead load, reads "3 2 -".
  for (const AskedForces& request : asked)
    texts.push_back(
        std::to_string(static_cast<int>(request.kind)) + " " + std::to_string(request.loadType) + " " +
        (request.hasKey ? std::to_string(request.key0) + "," + std::to_string(request.key1) : "-"));
  return texts;
}

TEST_F(UnfactoredLoadTest, EachLoadAsksItsProviderWithItsCodeAndKeyForTheOnePoint) {
  struct Case {
    const char* name;
    int code;
    int index;
    bool onColumn;
    std::vector<std::string> requests;
  };
  // Prestress on a span asks three times, for the forces before losses, after losses and for the
  // secondary effects, in that order. On a column it asks for the last alone.
  const Case cases[] = {
      {"initial dead load", LoadType::kDeadLoad, 0, false, {"3 1 0,-1"}},
      {"dead load", LoadType::kDeadLoad, 1, false, {"3 1 1,-1"}},
      {"added dead load", LoadType::kAddedDeadLoad, -1, false, {"3 2 -"}},
      {"user load set 2", LoadType::kUserLoad, 2, true, {"3 5 2,-1"}},
      {"temperature", LoadType::kTemperature, -1, false, {"3 3 -1,-1"}},
      {"creep", LoadType::kCreep, -1, true, {"3 4 -1,-1"}},
      {"prestress on a span", LoadType::kPrestress, -1, false, {"4 7 -", "4 8 -", "4 9 -"}},
      {"prestress on a column", LoadType::kPrestress, -1, true, {"4 9 -"}},
      // Only the unit-load case, whose sign decides the negative-moment entries under LRFD; the
      // envelopes come from influence lines.
      {"live load", LoadType::kLiveLoad, 0, false, {"3 0 -"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc_.providers().clearAsked();
    LoadType load(c.code, c.index);
    BridgePoint* point = c.onColumn ? columnPoint() : spanPoint();

    // The values do not matter here, so the result is dropped at once and the recorded requests
    // are examined.
    computed(load, point);

    EXPECT_EQ(describe(doc_.providers().asked()), c.requests);
    for (const AskedForces& request : doc_.providers().asked())
      EXPECT_EQ(request.points, std::vector<BridgePoint*>({point}));
  }
}

TEST_F(UnfactoredLoadTest, TheAnswerOfTheKeyedLoadBecomesTheValues) {
  ResultProviders& providers = doc_.providers();
  // The two dead load keys get opposite signs, so an answer taken from the wrong key cannot pass.
  providers.setForces(kFE, RequestLoad::dead, 0, spanPoint(), {1.0, 2.0, 3.0, 4.0, 5.0, 6.0});
  providers.setForces(kFE, RequestLoad::dead, 1, spanPoint(), {-1.0, -2.0, -3.0, -4.0, -5.0, -6.0});
  providers.setForces(kFE, RequestLoad::addedDead, kNoKey, spanPoint(), {0.5, 0.0, 0.0, 0.0, 0.0, 7.5});
  // Sets 3 and 2 differ by one number, which shows that the load's index picks the set.
  providers.setForces(kFE, RequestLoad::userSet, 3, spanPoint(), {0.0, 9.0, 0.0, 0.0, 0.0, 0.0});
  providers.setForces(kFE, RequestLoad::userSet, 2, spanPoint(), {0.0, 8.0, 0.0, 0.0, 0.0, 0.0});
  // Another point's answer is not this point's.
  providers.setForces(kFE, RequestLoad::addedDead, kNoKey, columnPoint(), {99.0, 0.0, 0.0, 0.0, 0.0, 0.0});
  struct Case {
    int code;
    int index;
    std::vector<double> values;
  };
  const Case cases[] = {
      {LoadType::kDeadLoad, 0, {1.0, 2.0, 3.0, 4.0, 5.0, 6.0}},
      {LoadType::kDeadLoad, 1, {-1.0, -2.0, -3.0, -4.0, -5.0, -6.0}},
      {LoadType::kAddedDeadLoad, -1, {0.5, 0.0, 0.0, 0.0, 0.0, 7.5}},
      {LoadType::kUserLoad, 3, {0.0, 9.0, 0.0, 0.0, 0.0, 0.0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + "/" + std::to_string(c.index));
    LoadType load(c.code, c.index);
    // The temporary result lives until the end of the full expression, long enough for its values
    // to be copied out.
    EXPECT_EQ(valuesOf(*computed(load, spanPoint())), c.values);
  }
}

TEST_F(UnfactoredLoadTest, ARequestNobodyAnswersGivesSixZeros) {
  // No structural model: nothing answers the finite-element results.
  documentContext().results().withdraw(kFE);
  // Empties the record, so that the count below covers just the two computations of this test.
  documentContext().results().clearUnanswered();
  LoadType dead(LoadType::kDeadLoad, 1);
  LoadType temperature(LoadType::kTemperature, -1);

  // An unanswered request still leaves a full set of six components, so readers can index the
  // values without checking the size.
  EXPECT_EQ(valuesOf(*computed(dead, spanPoint())), std::vector<double>(6, 0.0));
  EXPECT_EQ(valuesOf(*computed(temperature, spanPoint())), std::vector<double>(6, 0.0));
  // Both loads asked the same provider kind, and their requests share one entry with a count of 2
  // instead of getting one each.
  ASSERT_EQ(documentContext().results().unanswered().size(), 1u);
  EXPECT_EQ(documentContext().results().unanswered()[0].count, 2);
}

TEST_F(UnfactoredLoadTest, TemperatureScalesTheUnitCaseByBothTemperaturesAndHandsOutTheFirst) {
  doc_.providers().setForces(kFE, RequestLoad::temperature, -1, spanPoint(), {0.0, 0.0, 0.0, 0.0, 0.0, 2.0});
  LoadType load(LoadType::kTemperature, -1);
  // The expected values rest on these defaults: 2.0 * 35 = 70 and 2.0 * -35 = -70. If a default
  // changes, the test stops here with a clear cause.
  ASSERT_EQ(doc_.loads().getTemperatureLoad(), 35.0);
  ASSERT_EQ(doc_.loads().getTemperatureLoad2(), -35.0);

  std::unique_ptr<UnfactoredLoad> result = computed(load, spanPoint());
  // A cast to a reference throws std::bad_cast when the factory made another class, so no null
  // check is needed.
  const auto& temperature = dynamic_cast<const UnfactLoadTemperature&>(*result);
  // The unit case is kept unscaled beside the two scaled sets.
  EXPECT_EQ(temperature.getSolvedValues(), std::vector<double>({0.0, 0.0, 0.0, 0.0, 0.0, 2.0}));
  EXPECT_EQ(valuesOf(*result), std::vector<double>({0.0, 0.0, 0.0, 0.0, 0.0, 70.0}));
  EXPECT_EQ(temperature.getSecondValues(), std::vector<double>({0.0, 0.0, 0.0, 0.0, 0.0, -70.0}));

  // The manager's temperatures at the time of the computation count.
  doc_.loads().setTemperatureLoad(12.5);
  // Computing again starts from the unit case, giving 2.0 * 12.5 = 25. Scaling the earlier 70 once
  // more would give 875.
  result->compute();
  EXPECT_EQ(valuesOf(*result)[5], 25.0);
}

// The model input's materials: concrete with the coefficient, or reinforcing steel for a negative
// entry (its coefficient the magnitude).
void setMaterials(BridgeModelInput& input, const std::vector<double>& coefficients) {
  while (input.getNumMaterials() > 0) input.removeMaterial(0);
  // The order of the list is the order in the model input, which matters because the search takes
  // the first match.
  for (double coefficient : coefficients) {
    std::unique_ptr<BaseMaterial> material;
    if (coefficient < 0.0)
      material = std::make_unique<SteelMaterial>();
    else
      material = std::make_unique<ConcreteMaterial>();
    // The sign only selects the material class, so it is removed before the coefficient is stored.
    material->setTemperatureCoeff(coefficient < 0.0 ? -coefficient : coefficient);
    material->compute();
    input.insertMaterial(std::move(material), -1);
  }
}

TEST_F(UnfactoredLoadTest, CreepTakesTheFirstConcreteCoefficientAboveTheThreshold) {
  struct Case {
    const char* name;
    std::vector<double> coefficients;
    double expected;
  };
  // The threshold is exclusive, and 1.0 is the fallback when no concrete passes it. That keeps the
  // division in creepFactor() away from zero and tiny coefficients.
  const Case cases[] = {
      {"one concrete", {1.08e-5}, 1.08e-5},
      {"the first one above 1e-6", {0.0, 6e-6, 9e-6}, 6e-6},
      {"1e-6 itself is too small", {1e-6, 5e-6}, 5e-6},
      {"steel does not count", {-1.2e-5, 1.08e-5}, 1.08e-5},
      {"no concrete", {-1.2e-5}, 1.0},
      {"no material", {}, 1.0},
      {"no concrete with a coefficient", {0.0, 1e-7}, 1.0},
  };
  BridgeModelInput& input = *doc_.model().getModelInput();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setMaterials(input, c.coefficients);
    // The coefficient is passed through untouched and can be compared exactly. The quotient below
    // is compared with a tolerance of a few units in the last place.
    EXPECT_EQ(creepExpansionCoefficient(&input), c.expected);
    EXPECT_DOUBLE_EQ(creepFactor(-0.000525, &input), -0.000525 / c.expected);
  }
  // A missing model input is treated like one without materials.
  EXPECT_EQ(creepExpansionCoefficient(nullptr), 1.0);
}

TEST_F(UnfactoredLoadTest, CreepTurnsTheUnitCaseIntoTheCreepStrainsResults) {
  // -0.000525 / 1.08e-5 = -48.6111..., -0.000525 / 6e-6 = -87.5, -0.000525 / 1.0.
  struct Case {
    std::vector<double> coefficients;
    double expected;
  };
  const Case cases[] = {{{1.08e-5}, -48.6111111}, {{0.0, 6e-6}, -87.5}, {{}, -0.000525}};
  // Two components of different sign and size show that the whole vector is scaled by one factor.
  doc_.providers().setForces(kFE, RequestLoad::creep, -1, columnPoint(), {1.0, 0.0, 0.0, 0.0, 0.0, -2.0});
  LoadType load(LoadType::kCreep, -1);
  ASSERT_EQ(doc_.loads().getCreepLoad(), -0.000525);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // The materials are read when the result is computed, so replacing them between computations
    // is enough to change the factor.
    setMaterials(*doc_.model().getModelInput(), c.coefficients);
    const std::vector<double> values = valuesOf(*computed(load, columnPoint()));
    ASSERT_EQ(values.size(), 6u);
    // The tolerance is relative because the factors run from about 5e-4 to 87.5, and the first
    // expected value is rounded. The other component is twice as large and gets twice the
    // tolerance.
    EXPECT_NEAR(values[0], c.expected, 1e-6 * std::abs(c.expected));
    EXPECT_NEAR(values[5], -2.0 * c.expected, 2e-6 * std::abs(c.expected));
    EXPECT_EQ(values[1], 0.0);
  }
}

TEST_F(UnfactoredLoadTest, PrestressKeepsItsThreePhasesApartAndHandsOutNoGenericValues) {
  ResultProviders& providers = doc_.providers();
  // Three distinct numbers, so a phase that returns another one's forces is noticed.
  providers.setForces(kLosses, RequestLoad::prestressBeforeLosses, kNoKey, nullptr, -1000.0);
  providers.setForces(kLosses, RequestLoad::prestressAfterLosses, kNoKey, nullptr, -800.0);
  providers.setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, nullptr, 25.0);
  LoadType load(LoadType::kPrestress, -1);
  const std::unique_ptr<UnfactoredLoad> span = computed(load, spanPoint());
  const std::unique_ptr<UnfactoredLoad> column = computed(load, columnPoint());
  const auto phase = [](const UnfactoredLoad& result, char which) {
    // The 42.0 is a marker: it survives only if getPhaseValues() does not touch the vector.
    std::vector<double> values{42.0};
    dynamic_cast<const UnfactLoadPrestress&>(result).getPhaseValues(which, values);
    return values;
  };
  const std::vector<double> unchanged{42.0};

  EXPECT_EQ(phase(*span, 'I'), std::vector<double>({-1000.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(phase(*span, 'F'), std::vector<double>({-800.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  EXPECT_EQ(phase(*span, '2'), std::vector<double>({25.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
  // An unknown phase letter leaves the caller's vector alone, and the letters are case-sensitive,
  // so 'i' is unknown too.
  EXPECT_EQ(phase(*span, 'X'), unchanged);
  EXPECT_EQ(phase(*span, 'i'), unchanged);
  // A column has no losses of its own, only the secondary effects.
  EXPECT_TRUE(phase(*column, 'I').empty());
  // A known phase that was never computed empties the vector instead, so callers can tell it from
  // an unknown letter.
  EXPECT_TRUE(phase(*column, 'F').empty());
  EXPECT_EQ(phase(*column, '2'), std::vector<double>({25.0, 0.0, 0.0, 0.0, 0.0, 0.0}));

  std::vector<double> values{42.0};
  // With three phases there is no single set to hand out. Code that reads loads through
  // getValues() must treat prestress separately or it keeps whatever the vector held before.
  span->getValues(values);
  EXPECT_EQ(values, unchanged);
}

TEST_F(UnfactoredLoadTest, ALiveLoadHasNoGenericValues) {
  LoadType load(LoadType::kLiveLoad, 0);
  const std::unique_ptr<UnfactoredLoad> live = computed(load, spanPoint());
  // Confirms the class first, since an untouched vector alone would also fit a prestress result.
  ASSERT_NE(dynamic_cast<UnfactLoadLive*>(live.get()), nullptr);
  std::vector<double> values{1.0, 2.0};
  live->getValues(values);
  // Contents and size both stay, so a vector reused from another load would still hold that load's
  // values.
  EXPECT_EQ(values, std::vector<double>({1.0, 2.0}));
}

}  // namespace unfactored_load_test
