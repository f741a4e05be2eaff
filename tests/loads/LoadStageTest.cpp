/*
 * Checks which active loads each load stage admits, with and without prestress or dead load. The
 * fixture trims the vehicles to one, builds the active list and then the stages, and compares
 * loads as pairs of type code and index. The stages hold pointers into the active list, so the
 * order of those two builds matters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ActiveLoadFixture.h"
#include "loads/LoadStage.h"
#include "loads/LoadStages.h"

namespace {

using ::testing::IsEmpty;
using Keys = std::vector<std::pair<int, int>>;
using active_test::keysOf;

// An index of -1 in a pair marks a load type listed without a number.
enum { DEAD = 0, ADDED = 1, LIVE = 2, PRESTRESS = 3 };

class LoadStageTest : public ActiveLoadTest {
 protected:
  void SetUp() override {
    // One vehicle, so the active list is initial dead, dead, added dead, the vehicle, prestress.
    loads().setVehicleActive(1, false);
    loads().setVehicleActive(2, false);
  }
  // The stages refer to entries of the active list, so that list has to be built first.
  void build() {
    loads().buildActiveLoadTypes();
    loads().buildLoadStages();
  }
  Keys limits(int code) {
    const LoadStage* stage = loads().getLoadStage(code);
    EXPECT_NE(stage, nullptr);
    // A null stage is reported above and then yields an empty list, so the helper never
    // dereferences it.
    return stage != nullptr ? keysOf(stage->getLoadTypeLimits()) : Keys{};
  }
};

TEST_F(LoadStageTest, PrestressTransferAndFinalStages) {
  setCables(true);
  build();
  ASSERT_EQ(keysOf(loads().getActiveLoadTypes()),
            (Keys{{DEAD, 0}, {DEAD, 1}, {ADDED, -1}, {LIVE, 0}, {PRESTRESS, -1}}));
  struct Case {
    int code;
    const char* name;
    Keys loads;
  };
  // The initial dead load {DEAD, 0} acts in Stage 1 alone; both later stages take {DEAD, 1} in its
  // place.
  const Keys final = {{DEAD, 1}, {ADDED, -1}, {LIVE, 0}, {PRESTRESS, -1}};
  for (const Case& c : {Case{0, "Stage 1", {{DEAD, 0}, {PRESTRESS, -1}}}, Case{1, "Final PS Stage", final},
                        Case{2, "Final Stage", final}}) {
    SCOPED_TRACE(c.name);
    const LoadStage* stage = loads().getLoadStage(c.code);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getLoadStageName(), c.name);
    EXPECT_EQ(stage->getLoadStageID(), c.code);
    EXPECT_EQ(keysOf(stage->getLoadTypeLimits()), c.loads);
  }
  // The stages point into the active list itself.
  EXPECT_EQ(loads().getLoadStage(0)->getLoadTypeLimits().front(), loads().getActiveLoadTypes().front());
}

TEST_F(LoadStageTest, WithoutPrestressNoStageLimitsTheLoads) {
  build();
  for (int code : {0, 1, 2}) {
    SCOPED_TRACE(code);
    EXPECT_THAT(limits(code), IsEmpty());
  }
}

TEST_F(LoadStageTest, PrestressWithoutDeadLoad) {
  setCables(true);
  loads().setLoadTypeActive(DEAD, false);
  build();
  // With dead load off, the transfer stage keeps prestress alone, while the later stages carry no
  // limits at all.
  EXPECT_EQ(limits(0), (Keys{{PRESTRESS, -1}}));
  EXPECT_THAT(limits(1), IsEmpty());
  EXPECT_THAT(limits(2), IsEmpty());
}

TEST_F(LoadStageTest, UnknownCodesGiveNull) {
  EXPECT_EQ(loads().getLoadStage(0), nullptr);  // not built yet
  build();
  EXPECT_EQ(loads().getLoadStage(1)->getLoadStageName(), "Final PS Stage");
  EXPECT_EQ(loads().getLoadStage(3), nullptr);
  EXPECT_EQ(loads().getLoadStage(-1), nullptr);
}

TEST_F(LoadStageTest, CopiesOfTheListHoldNothing) {
  setCables(true);
  build();
  // Cloning the list drops its stages, so every code gives null until they are built again.
  std::unique_ptr<LoadStages> copy(loads().getLoadStages()->clone());
  for (int code : {0, 1, 2}) EXPECT_EQ(copy->getLoadStage(code), nullptr);
  // One stage copies its loads as the same pointers.
  std::unique_ptr<LoadStage> stage(loads().getLoadStage(0)->clone());
  EXPECT_EQ(stage->getLoadTypeLimits(), loads().getLoadStage(0)->getLoadTypeLimits());
  // What a reader starts from.
  const LoadStage empty;
  EXPECT_EQ(empty.getLoadStageName(), "Final Stage");
  EXPECT_EQ(empty.getLoadStageID(), 2);
}

}  // namespace
