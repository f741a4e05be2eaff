#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ActiveLoadFixture.h"
#include "LoadAnalysisFakes.h"
#include "loads/LoadCase.h"
#include "loads/LoadCases.h"
#include "loads/LoadComb.h"
#include "loads/LoadCombs.h"
#include "loads/LoadStage.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

enum { SERVICE = 0, STRENGTH = 1, EXTREME = 2, FATIGUE = 3, ALL = 4 };

class MemberKindQueryTest : public ActiveLoadTest {
 protected:
  void analyse() {
    loads().buildActiveLoadTypes();
    loads().buildLoadCombinations();
    loads().buildLoadStages();
  }
  static std::vector<std::string> namesOf(const std::vector<LoadComb*>& combs) {
    std::vector<std::string> names;
    for (const LoadComb* comb : combs) names.push_back(comb->getLoadCombName());
    return names;
  }
  // The names of the combinations of the types, joined in the order given.
  std::vector<std::string> combsOfTypes(std::initializer_list<int> types) {
    std::vector<std::string> names;
    for (int type : types)
      for (const std::string& name : namesOf(loads().getLoadCombs()->getLoadCombs(type)))
        names.push_back(name);
    return names;
  }
  static std::vector<std::string> without(std::vector<std::string> names, const std::string& name) {
    std::erase(names, name);
    return names;
  }
  static std::vector<int> codesOf(const std::vector<LoadStage*>& stages) {
    std::vector<int> codes;
    for (const LoadStage* stage : stages) codes.push_back(stage->getLoadStageID());
    return codes;
  }
};

TEST_F(MemberKindQueryTest, LimitStateTypesByMemberKind) {
  EXPECT_THAT(loads().getLimitStateTypes("Span"), ElementsAre(SERVICE, STRENGTH, EXTREME, FATIGUE));
  EXPECT_THAT(loads().getLimitStateTypes("Bent"), ElementsAre(SERVICE, STRENGTH, EXTREME, FATIGUE));
  EXPECT_THAT(loads().getLimitStateTypes("Column"), ElementsAre(SERVICE, STRENGTH, EXTREME));
  for (const char* other : {"", "Support", "span", "BridgeFrame"}) {
    SCOPED_TRACE(other);
    EXPECT_THAT(loads().getLimitStateTypes(other), IsEmpty());
  }

  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(loads().getLimitStateTypesAtPoint(*bridge.columnPoints[0]), loads().getLimitStateTypes("Column"));
  EXPECT_EQ(loads().getLimitStateTypesAtPoint(*bridge.spanPoints[0]), loads().getLimitStateTypes("Span"));
  EXPECT_THAT(loads().getLimitStateTypesAtPoint(BridgePoint()), IsEmpty());
}

TEST_F(MemberKindQueryTest, LrfdColumnsGetNoFatigueCombinations) {
  EXPECT_THAT(loads().getLoadCombs("Column", ALL), IsEmpty()) << "nothing before the combinations exist";
  analyse();
  const std::vector<std::string> all = combsOfTypes({ALL});
  ASSERT_THAT(all, Contains("FAT1"));

  EXPECT_EQ(namesOf(loads().getLoadCombs("Column", ALL)), combsOfTypes({SERVICE, STRENGTH, EXTREME}));
  EXPECT_THAT(namesOf(loads().getLoadCombs("Column", ALL)), Not(Contains("FAT1")));
  // Neither permit group exists under LRFD: the other kinds get everything.
  for (const char* kind : {"", "Span", "Bent", "Support"}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(namesOf(loads().getLoadCombs(kind, ALL)), all);
  }
  for (int type : {SERVICE, STRENGTH, EXTREME, FATIGUE}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(namesOf(loads().getLoadCombs("Column", type)), combsOfTypes({type}));
  }
  EXPECT_EQ(namesOf(loads().getLoadCombsAtPoint(nullptr, ALL)), all);
}

TEST_F(MemberKindQueryTest, LfdPermitGroupsGoToTheirMemberKind) {
  newDocument(SpecKind::Lfd);
  analyse();
  const std::vector<std::string> all = combsOfTypes({ALL});
  ASSERT_THAT(all, Contains("GRP-IPC"));
  ASSERT_THAT(all, Contains("GRP-IPW"));

  EXPECT_EQ(namesOf(loads().getLoadCombs("", ALL)), all);
  EXPECT_EQ(namesOf(loads().getLoadCombs("Bent", ALL)), without(all, "GRP-IPC"));
  EXPECT_EQ(namesOf(loads().getLoadCombs("Span", ALL)), without(all, "GRP-IPW"));
  EXPECT_EQ(namesOf(loads().getLoadCombs("Column", ALL)),
            without(combsOfTypes({SERVICE, STRENGTH, EXTREME}), "GRP-IPC"));
  EXPECT_EQ(namesOf(loads().getLoadCombs("Span", STRENGTH)), without(combsOfTypes({STRENGTH}), "GRP-IPW"));

  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(namesOf(loads().getLoadCombsAtPoint(bridge.spanPoints[1], ALL)), without(all, "GRP-IPW"));
  EXPECT_EQ(namesOf(loads().getLoadCombsAtPoint(bridge.columnPoints[1], STRENGTH)),
            without(combsOfTypes({STRENGTH}), "GRP-IPC"));
}

TEST_F(MemberKindQueryTest, StagesOfAPrestressedSpanAtService) {
  setCables(true);
  analyse();
  const int finalOnly[] = {LoadStage::kFinalStage};
  struct Case {
    const char* kind;
    int type;
    bool allStages;
  };
  const Case cases[] = {
      {"Span", SERVICE, true},     {"Span", STRENGTH, false}, {"Span", EXTREME, false},
      {"Span", FATIGUE, false},  // "Final Stage" once
      {"Span", ALL, false},        {"Bent", SERVICE, false},  {"Column", SERVICE, false},
      {"Support", SERVICE, false}, {"", SERVICE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.kind << " " << c.type);
    const std::vector<int> codes = codesOf(loads().getLoadStages(c.kind, c.type));
    if (c.allStages)
      EXPECT_THAT(codes, ElementsAre(LoadStage::kStage1, LoadStage::kFinalPSStage, LoadStage::kFinalStage));
    else
      EXPECT_THAT(codes, ::testing::ElementsAreArray(finalOnly));
  }

  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(loads().getLoadStagesAtPoint(*bridge.spanPoints[0], SERVICE),
            loads().getLoadStages("Span", SERVICE));
  EXPECT_EQ(codesOf(loads().getLoadStagesAtPoint(*bridge.columnPoints[0], SERVICE)),
            std::vector<int>{LoadStage::kFinalStage});
  EXPECT_EQ(loads().getLoadStages("Span", SERVICE)[0], loads().getLoadStage(LoadStage::kStage1));
}

TEST_F(MemberKindQueryTest, WithoutPrestressASpanHasTheFinalStageAlone) {
  EXPECT_THAT(loads().getLoadStages("Span", SERVICE), IsEmpty()) << "nothing before the stages exist";
  analyse();
  EXPECT_THAT(codesOf(loads().getLoadStages("Span", SERVICE)), ElementsAre(LoadStage::kFinalStage));
}

TEST_F(MemberKindQueryTest, LoadCasesOfColumnsAndOfEverythingElse) {
  const LoadCases& cases = *loads().getLoadCases();
  const std::vector<LoadCase*> columns = cases.getLoadCases("Column");
  const std::vector<LoadCase*> spans = cases.getLoadCases("Span");
  ASSERT_NE(columns, spans);
  EXPECT_EQ(loads().getLoadCases("Column"), columns);
  for (const char* kind : {"Span", "Bent", ""}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(loads().getLoadCases(kind), spans);
  }
  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(loads().getLoadCasesAtPoint(*bridge.columnPoints[0]), columns);
  EXPECT_EQ(loads().getLoadCasesAtPoint(*bridge.spanPoints[2]), spans);
}

}  // namespace
