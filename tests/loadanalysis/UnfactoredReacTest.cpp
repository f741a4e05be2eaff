#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ResultPointBridge.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loadanalysis/UnfactoredReac.h"
#include "support/LoadAnalysisHarness.h"

namespace {

using load_harness::LoadAnalysisDocument;
using load_harness::ResultProviders;

constexpr ProviderKind kFE = ProviderKind::structuralModel;
constexpr ProviderKind kLosses = ProviderKind::prestressLosses;
constexpr int kNoKey = ResultProviders::kNoKey;

// Two spans on a bent of two columns of three points each (bottom, middle, top).
class UnfactoredReacTest : public ::testing::Test {
 protected:
  UnfactoredReacTest() : bridge_(result_bridge::buildBridge(doc_.model(), {3, 3}, {2}, 3)) {}

  // The point of column c at level 0 (bottom), 1 or 2 (top).
  BridgePoint* columnPoint(std::size_t c, std::size_t level) { return bridge_.columnPoints[c][level]; }
  Bent* bent() { return bridge_.bents[0]; }

  // The computed reactions of the i-th active load at the bent, at the end.
  std::vector<double> reactions(std::size_t load, ColumnEnd end) {
    const UnfactoredReac* reaction = doc_.results().findReacResult(bent(), &doc_.loads().load(load));
    EXPECT_NE(reaction, nullptr);
    std::vector<double> values;
    if (reaction != nullptr) reaction->getReactions(end, values);
    return values;
  }

  LoadAnalysisDocument doc_;
  result_bridge::Bridge bridge_;
};

TEST_F(UnfactoredReacTest, EachEndSumsTheColumnsResultsAtThatEnd) {
  ResultProviders& providers = doc_.providers();
  // Bottom, middle and top of each column; the middles never count.
  providers.setForces(kFE, RequestLoad::dead, 1, columnPoint(0, 0), {-100.0, 1.0, 2.0, 3.0, 4.0, 5.0});
  providers.setForces(kFE, RequestLoad::dead, 1, columnPoint(1, 0), {-120.0, 10.0, 20.0, 30.0, 40.0, 50.0});
  providers.setForces(kFE, RequestLoad::dead, 1, columnPoint(0, 1), -1.0e6);
  providers.setForces(kFE, RequestLoad::dead, 1, columnPoint(1, 1), -1.0e6);
  providers.setForces(kFE, RequestLoad::dead, 1, columnPoint(0, 2), {-70.0, 0.0, 0.0, 0.0, 0.0, 0.25});
  providers.setForces(kFE, RequestLoad::dead, 1, columnPoint(1, 2), {-80.0, 0.0, 0.0, 0.0, 0.0, 0.5});
  doc_.loads().setActiveLoads({{LoadType::kDeadLoad, 1}});

  doc_.computeResults();

  EXPECT_EQ(reactions(0, ColumnEnd::Bottom), std::vector<double>({-220.0, 11.0, 22.0, 33.0, 44.0, 55.0}));
  EXPECT_EQ(reactions(0, ColumnEnd::Top), std::vector<double>({-150.0, 0.0, 0.0, 0.0, 0.0, 0.75}));
}

TEST_F(UnfactoredReacTest, EachLoadSumsTheValuesItsKindHandsOn) {
  ResultProviders& providers = doc_.providers();
  for (std::size_t c = 0; c < 2; ++c) {
    const double bottom = c == 0 ? 2.0 : 3.0;
    providers.setForces(kFE, RequestLoad::addedDead, kNoKey, columnPoint(c, 0), 10.0 * bottom);
    providers.setForces(kFE, RequestLoad::userSet, 1, columnPoint(c, 0), 100.0 * bottom);
    // A unit temperature change: the first temperature (35) counts, never the second (-35).
    providers.setForces(kFE, RequestLoad::temperature, -1, columnPoint(c, 0), bottom);
    providers.setForces(kFE, RequestLoad::creep, -1, columnPoint(c, 0), bottom);
  }
  // Prestress: only the secondary effects reach the columns; the phases before and after the
  // losses are answered everywhere and must not count.
  providers.setForces(kLosses, RequestLoad::prestressBeforeLosses, kNoKey, nullptr, -1.0e6);
  providers.setForces(kLosses, RequestLoad::prestressAfterLosses, kNoKey, nullptr, -1.0e6);
  providers.setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, columnPoint(0, 0), 4.0);
  providers.setForces(kLosses, RequestLoad::secondaryPrestress, kNoKey, columnPoint(1, 0), 6.0);
  // No concrete in the model: the creep results are the unit case times the strain.
  doc_.loads().setActiveLoads({{LoadType::kAddedDeadLoad, -1},
                               {LoadType::kUserLoad, 1},
                               {LoadType::kTemperature, -1},
                               {LoadType::kCreep, -1},
                               {LoadType::kPrestress, -1},
                               {LoadType::kLiveLoad, 0}});

  doc_.computeResults();

  struct Case {
    const char* name;
    double bottomAxial;
  };
  const Case cases[] = {
      {"added dead load", 50.0},  {"user load set", 500.0}, {"temperature", 175.0},
      {"creep", 5.0 * -0.000525}, {"prestress", 10.0},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    const std::vector<double> bottom = reactions(i, ColumnEnd::Bottom);
    ASSERT_EQ(bottom.size(), 6u);
    EXPECT_DOUBLE_EQ(bottom[0], cases[i].bottomAxial);
    EXPECT_EQ(reactions(i, ColumnEnd::Top), std::vector<double>(6, 0.0));
  }
  // A vehicle's reactions hold nothing yet.
  EXPECT_TRUE(reactions(5, ColumnEnd::Bottom).empty());
}

// Whether the reactions can be asked at an end given as End.
template <class End>
constexpr bool reactionsAskableAt = requires(const UnfactReacLive& reaction, End end,
                                             std::vector<double>& values, const LoadCase& loadCase,
                                             std::vector<TruckResponse>& trucks,
                                             std::vector<LaneResponse>& lanes) {
  reaction.getReactions(end, values);
  reaction.getColumnEndPoints(end);
  reaction.getColumnReactions(end, 0, loadCase, trucks, lanes);
  reaction.getControllingEntry(end, loadCase);
};

TEST_F(UnfactoredReacTest, OnlyTheTwoEndsAnswer) {
  // An end is one of two values, not text: a misspelt end would read as no end at all.
  static_assert(reactionsAskableAt<ColumnEnd>);
  static_assert(!reactionsAskableAt<const char*> && !reactionsAskableAt<std::string> &&
                !reactionsAskableAt<int>);

  doc_.providers().setForces(kFE, RequestLoad::dead, 1, nullptr, 1.0);
  doc_.loads().setActiveLoads({{LoadType::kDeadLoad, 1}});
  doc_.computeResults();
  const UnfactoredReac& reaction = *doc_.results().findReacResult(bent(), &doc_.loads().load(0));
  std::vector<double> values{7.0};
  reaction.getReactions(ColumnEnd::Bottom, values);
  EXPECT_EQ(values, std::vector<double>({2.0, 0.0, 0.0, 0.0, 0.0, 0.0}));
}

TEST_F(UnfactoredReacTest, ColumnEndsAreTheFirstAndLastPointsOfEachColumnInTheBentsOrder) {
  LoadAnalysisDocument doc;
  const result_bridge::Bridge bridge = result_bridge::buildBridge(doc.model(), {2, 2}, {3}, 4);
  LoadType dead(LoadType::kDeadLoad, 1);
  const std::unique_ptr<UnfactoredReac> reaction = createUnfactoredReac(bridge.bents[0], &dead);
  const auto& points = bridge.columnPoints;

  EXPECT_EQ(reaction->getColumnEndPoints(ColumnEnd::Bottom),
            std::vector<BridgePoint*>({points[0][0], points[1][0], points[2][0]}));
  EXPECT_EQ(reaction->getColumnEndPoints(ColumnEnd::Top),
            std::vector<BridgePoint*>({points[0][3], points[1][3], points[2][3]}));
}

TEST_F(UnfactoredReacTest, MissingOrEmptyMemberResultsAddZeros) {
  doc_.providers().setForces(kFE, RequestLoad::dead, 1, nullptr, 1.0);
  doc_.loads().setActiveLoads({{LoadType::kDeadLoad, 1}});
  doc_.computeResults();
  const std::vector<double> zeros(6, 0.0);

  // A load with no member results at all (not one of the active loads).
  LoadType other(LoadType::kDeadLoad, 1);
  const std::unique_ptr<UnfactoredReac> stray = createUnfactoredReac(bent(), &other);
  stray->compute();
  std::vector<double> values;
  stray->getReactions(ColumnEnd::Bottom, values);
  EXPECT_EQ(values, zeros);

  // Prestress whose secondary phase was never computed.
  doc_.loads().setActiveLoads({{LoadType::kPrestress, -1}});
  doc_.loads().createUnfactoredLoads();
  doc_.pump().cancelAtQuery = 1;
  doc_.loads().computeUnfactoredLoads();
  LoadType& prestress = doc_.loads().load(0);
  const std::unique_ptr<UnfactoredReac> uncomputed = createUnfactoredReac(bent(), &prestress);
  uncomputed->compute();
  uncomputed->getReactions(ColumnEnd::Top, values);
  EXPECT_EQ(values, zeros);

  // A bent without columns.
  for (Column* column : bent()->getColumns()) bent()->removeColumn(column);
  ASSERT_TRUE(bent()->getColumns().empty());
  const std::unique_ptr<UnfactoredReac> bare = createUnfactoredReac(bent(), &prestress);
  bare->compute();
  values.clear();
  bare->getReactions(ColumnEnd::Bottom, values);
  EXPECT_EQ(values, zeros);
}

}  // namespace
