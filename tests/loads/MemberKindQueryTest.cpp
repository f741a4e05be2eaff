/*
 * Checks which limit state types, combinations, stages and load cases are offered to each kind of
 * member, and that asking at a bridge point gives the answer for the member it belongs to.
 * Combinations and stages are empty until analyse() has built them, while limit state types and
 * load cases are asked for without it. The expected combinations are derived from the unfiltered
 * lists of the same document, so the tests pin the filtering and the order rather than the whole
 * table of names.
 */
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
#include "loads/MemberKind.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Unscoped, so the values pass as the plain int types the queries take and can be compared with
// the ints they return.
enum { SERVICE = 0, STRENGTH = 1, EXTREME = 2, FATIGUE = 3, ALL = LoadComb::kAllTypes };

class MemberKindQueryTest : public ActiveLoadTest {
 protected:
  // Builds from the document as it stands, so a test that switches the specification or adds
  // cables does so before calling this.
  void analyse() {
    loads().buildActiveLoadTypes();
    loads().buildLoadCombinations();
    loads().buildLoadStages();
  }
  // Keeps order and duplicates, so comparing two of these lists also checks the order of the
  // combinations.
  static std::vector<std::string> namesOf(const std::vector<LoadComb*>& combs) {
    std::vector<std::string> names;
    for (const LoadComb* comb : combs) names.push_back(comb->getLoadCombName());
    return names;
  }
  // The names of the combinations of the types, joined in the order given.
  std::vector<std::string> combsOfTypes(std::initializer_list<int> types) {
    // Asks the combinations object by type alone, without a member kind, which makes the result
    // the unfiltered reference for the queries by kind.
    std::vector<std::string> names;
    for (int type : types)
      for (const std::string& name : namesOf(loads().getLoadCombs()->getLoadCombs(type)))
        names.push_back(name);
    return names;
  }
  // Works on its own copy and leaves it unchanged when the name is absent. A test must therefore
  // first assert that the name is in the full list, or the expectation would pass without any
  // filtering.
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
  EXPECT_THAT(loads().getLimitStateTypes(MemberKind::span), ElementsAre(SERVICE, STRENGTH, EXTREME, FATIGUE));
  EXPECT_THAT(loads().getLimitStateTypes(MemberKind::bent), ElementsAre(SERVICE, STRENGTH, EXTREME, FATIGUE));
  // A column differs from a span or bent by having no fatigue, and the kind `any` has no types at
  // all.
  EXPECT_THAT(loads().getLimitStateTypes(MemberKind::column), ElementsAre(SERVICE, STRENGTH, EXTREME));
  EXPECT_THAT(loads().getLimitStateTypes(MemberKind::any), IsEmpty());

  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(loads().getLimitStateTypesAtPoint(*bridge.columnPoints[0]),
            loads().getLimitStateTypes(MemberKind::column));
  EXPECT_EQ(loads().getLimitStateTypesAtPoint(*bridge.spanPoints[0]),
            loads().getLimitStateTypes(MemberKind::span));
  // A point built on its own, outside the bridge, is answered like the kind `any`.
  EXPECT_THAT(loads().getLimitStateTypesAtPoint(BridgePoint()), IsEmpty());
}

TEST_F(MemberKindQueryTest, LrfdColumnsGetNoFatigueCombinations) {
  EXPECT_THAT(loads().getLoadCombs(MemberKind::column, ALL), IsEmpty())
      << "nothing before the combinations exist";
  analyse();
  const std::vector<std::string> all = combsOfTypes({ALL});
  // Without a fatigue combination in the full list, the column checks below would hold even if
  // nothing were filtered.
  ASSERT_THAT(all, Contains("FAT1"));

  // Equality with the three types joined in turn also fixes the order: service, then strength,
  // then extreme.
  EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::column, ALL)),
            combsOfTypes({SERVICE, STRENGTH, EXTREME}));
  EXPECT_THAT(namesOf(loads().getLoadCombs(MemberKind::column, ALL)), Not(Contains("FAT1")));
  // Neither permit group exists under LRFD: the other kinds get everything.
  for (const MemberKind kind : {MemberKind::any, MemberKind::span, MemberKind::bent}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(namesOf(loads().getLoadCombs(kind, ALL)), all);
  }
  // The fatigue filter applies to ALL alone: a column asked for FATIGUE by name gets the same list
  // as the unfiltered query.
  for (int type : {SERVICE, STRENGTH, EXTREME, FATIGUE}) {
    SCOPED_TRACE(type);
    EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::column, type)), combsOfTypes({type}));
  }
  // A null point is allowed here and gets the full list, as the kind `any` does.
  EXPECT_EQ(namesOf(loads().getLoadCombsAtPoint(nullptr, ALL)), all);
}

TEST_F(MemberKindQueryTest, LfdPermitGroupsGoToTheirMemberKind) {
  newDocument(SpecKind::Lfd);
  analyse();
  const std::vector<std::string> all = combsOfTypes({ALL});
  ASSERT_THAT(all, Contains("GRP-IPC"));
  ASSERT_THAT(all, Contains("GRP-IPW"));

  EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::any, ALL)), all);
  // A bent loses GRP-IPC and keeps GRP-IPW, a span the reverse. A column is treated like a bent
  // here and loses the fatigue combinations as well.
  EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::bent, ALL)), without(all, "GRP-IPC"));
  EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::span, ALL)), without(all, "GRP-IPW"));
  EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::column, ALL)),
            without(combsOfTypes({SERVICE, STRENGTH, EXTREME}), "GRP-IPC"));
  // Unlike the fatigue filter, the permit filter also works when a single type is asked for.
  EXPECT_EQ(namesOf(loads().getLoadCombs(MemberKind::span, STRENGTH)),
            without(combsOfTypes({STRENGTH}), "GRP-IPW"));

  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(namesOf(loads().getLoadCombsAtPoint(bridge.spanPoints[1], ALL)), without(all, "GRP-IPW"));
  EXPECT_EQ(namesOf(loads().getLoadCombsAtPoint(bridge.columnPoints[1], STRENGTH)),
            without(combsOfTypes({STRENGTH}), "GRP-IPC"));
}

TEST_F(MemberKindQueryTest, StagesOfAPrestressedSpanAtService) {
  // Set before the build, because the stages depend on whether the bridge has cables.
  setCables(true);
  analyse();
  const int finalOnly[] = {LoadStage::kFinalStage};
  struct Case {
    MemberKind kind;
    int type;
    bool allStages;
  };
  // Three stages come back for one pairing alone, a span at SERVICE. ALL gives just the final
  // stage even though it takes in service, so a caller wanting the earlier stages must ask for
  // SERVICE itself.
  const Case cases[] = {
      {MemberKind::span, SERVICE, true},    {MemberKind::span, STRENGTH, false},
      {MemberKind::span, EXTREME, false},   {MemberKind::span, FATIGUE, false},  // "Final Stage" once
      {MemberKind::span, ALL, false},       {MemberKind::bent, SERVICE, false},
      {MemberKind::column, SERVICE, false}, {MemberKind::any, SERVICE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.kind) << " " << c.type);
    const std::vector<int> codes = codesOf(loads().getLoadStages(c.kind, c.type));
    if (c.allStages)
      EXPECT_THAT(codes, ElementsAre(LoadStage::kStage1, LoadStage::kFinalPSStage, LoadStage::kFinalStage));
    else
      EXPECT_THAT(codes, ::testing::ElementsAreArray(finalOnly));
  }

  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(loads().getLoadStagesAtPoint(*bridge.spanPoints[0], SERVICE),
            loads().getLoadStages(MemberKind::span, SERVICE));
  EXPECT_EQ(codesOf(loads().getLoadStagesAtPoint(*bridge.columnPoints[0], SERVICE)),
            std::vector<int>{LoadStage::kFinalStage});
  // Compares pointers: both queries hand out the same stage object, not equal copies.
  EXPECT_EQ(loads().getLoadStages(MemberKind::span, SERVICE)[0], loads().getLoadStage(LoadStage::kStage1));
}

TEST_F(MemberKindQueryTest, WithoutPrestressASpanHasTheFinalStageAlone) {
  EXPECT_THAT(loads().getLoadStages(MemberKind::span, SERVICE), IsEmpty())
      << "nothing before the stages exist";
  analyse();
  // The same query gives three stages once cables are set.
  EXPECT_THAT(codesOf(loads().getLoadStages(MemberKind::span, SERVICE)), ElementsAre(LoadStage::kFinalStage));
}

// A point asks by the kind of its member; anything that is no span, bent or column is `any`.
TEST_F(MemberKindQueryTest, KindOfAMember) {
  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(memberKindOf(bridge.spans[0]), MemberKind::span);
  EXPECT_EQ(memberKindOf(bridge.bent), MemberKind::bent);
  EXPECT_EQ(memberKindOf(bridge.columns[1]), MemberKind::column);
  // An abutment is a real member and still maps to `any`, the same as a null member.
  EXPECT_EQ(memberKindOf(bridge.abutments[0]), MemberKind::any);
  EXPECT_EQ(memberKindOf(nullptr), MemberKind::any);
  EXPECT_EQ(memberKindOf(bridge.spanPoints[0]->getMember()), MemberKind::span);
  EXPECT_EQ(memberKindOf(bridge.columnPoints[0]->getMember()), MemberKind::column);
}

TEST_F(MemberKindQueryTest, LoadCasesOfColumnsAndOfEverythingElse) {
  const LoadCases& cases = *loads().getLoadCases();
  const std::vector<LoadCase*> columns = cases.getLoadCases(MemberKind::column);
  const std::vector<LoadCase*> spans = cases.getLoadCases(MemberKind::span);
  // If the two lists were equal, the checks below could not tell a column's answer from a span's.
  ASSERT_NE(columns, spans);
  EXPECT_EQ(loads().getLoadCases(MemberKind::column), columns);
  for (const MemberKind kind : {MemberKind::span, MemberKind::bent, MemberKind::any}) {
    SCOPED_TRACE(static_cast<int>(kind));
    EXPECT_EQ(loads().getLoadCases(kind), spans);
  }
  auto bridge = analysis_fakes::buildTwoSpanBridge(*manager_->getBridgeModel());
  EXPECT_EQ(loads().getLoadCasesAtPoint(*bridge.columnPoints[0]), columns);
  EXPECT_EQ(loads().getLoadCasesAtPoint(*bridge.spanPoints[2]), spans);
}

}  // namespace
