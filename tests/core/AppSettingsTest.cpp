/*
 * Checks that the settings take their defaults from texts picked by the manager's user unit
 * system, 0 or 1 here, and that system 2 leaves the unit-dependent values as they were. The
 * fixture tests share one setup: the manager is built on fake parts, the settings belong to that
 * manager, and the parts log the texts given to the parser. A typical test picks the unit system,
 * clears the log, calls the functions and then compares both the log and the values. The last test
 * works without a manager.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerFakes.h"
#include "core/AppSettings.h"

namespace {

using Texts = std::vector<std::string>;

// The fake parser answers the leading number of a default text, so every value below is the
// number written in the default table.
class AppSettingsTest : public ::testing::Test {
 protected:
  // The order of these three members matters. The manager is built with the address of parts, and
  // settings refers to an object obtained from the manager. Members are destroyed in reverse
  // order, so parts outlives the manager.
  FakeAppParts parts;
  std::unique_ptr<AppManager> manager = std::make_unique<AppManager>(&parts);
  AppSettings& settings = *manager->getAppSettings();
};

TEST_F(AppSettingsTest, DefaultsFollowTheUserUnitSystem) {
  const struct {
    int system;
    // Lists the texts in the order they must reach the parser: one from applyCableStepDefault, two
    // from applyStepDefaults, six from applyDesignDefaults. Reordering those calls below breaks
    // the match. The comparison is exact, so the two blanks in "56.0  MPa" count.
    Texts texts;
    double cable, influence, truck, maxPjack, tolPjack, maxFpc, tolFpc, maxFci, tolFci;
  } cases[] = {
      {0,
       {"0.15 m", "0.6 m", "1.5 m", "180000.0 kN", "45.0 kN", "56.0  MPa", "1.75 MPa", "56.0  MPa",
        "1.75 MPa"},
       0.15,
       0.6,
       1.5,
       180000.0,
       45.0,
       56.0,
       1.75,
       56.0,
       1.75},
      {1,
       {"0.5 ft", "2.0 ft", "5.0 ft", "40000.0 kip", "10.0 kip", "8.0  ksi", "0.25 ksi", "8.0  ksi",
        "0.25 ksi"},
       0.5,
       2.0,
       5.0,
       40000.0,
       10.0,
       8.0,
       0.25,
       8.0,
       0.25},
  };
  for (const auto& c : cases) {
    manager->setUserUnitSystem(c.system);
    // Each round needs an empty log, or the second one would also find the nine texts of the
    // first.
    parts.parsedTexts.clear();
    settings.applyCableStepDefault();
    settings.applyStepDefaults();
    settings.applyDesignDefaults();
    EXPECT_EQ(parts.parsedTexts, c.texts) << c.system;
    // Comparing doubles exactly works because the setting is the parsed number without any
    // conversion: "0.15 m" must give the same double as the literal 0.15.
    EXPECT_EQ(settings.getCableDiscretizationStep(), c.cable);
    EXPECT_EQ(settings.getInfluenceStep(), c.influence);
    EXPECT_EQ(settings.getTruckStep(), c.truck);
    EXPECT_EQ(settings.getPSDPjack("max"), c.maxPjack);
    EXPECT_EQ(settings.getPSDPjack("tol"), c.tolPjack);
    EXPECT_EQ(settings.getPSDFpc("max"), c.maxFpc);
    EXPECT_EQ(settings.getPSDFpc("tol"), c.tolFpc);
    EXPECT_EQ(settings.getPSDFci("max"), c.maxFci);
    EXPECT_EQ(settings.getPSDFci("tol"), c.tolFci);
    // The counts are 4 and 8 in both unit systems and leave no text in the log, so they stand
    // outside the table.
    EXPECT_EQ(settings.getPSDIterations("even"), 4);
    EXPECT_EQ(settings.getPSDIterations("fail"), 8);
  }
}

// The getters answer what the apply functions would set, and the settings keep their values:
// callers compare the two.
TEST_F(AppSettingsTest, DefaultGettersLeaveTheSettingsAlone) {
  const struct {
    int system;
    // Split in three because the log is cleared before each getter, which ties every text to the
    // getter that asked for it.
    Texts steps, cable, design;
    double influence, truck, cableStep, maxPjack, tolPjack, maxFpc, tolFpc, maxFci, tolFci;
  } cases[] = {
      {0,
       {"0.6 m", "1.5 m"},
       {"0.15 m"},
       {"180000.0 kN", "45.0 kN", "56.0  MPa", "1.75 MPa", "56.0  MPa", "1.75 MPa"},
       0.6,
       1.5,
       0.15,
       180000.0,
       45.0,
       56.0,
       1.75,
       56.0,
       1.75},
      {1,
       {"2.0 ft", "5.0 ft"},
       {"0.5 ft"},
       {"40000.0 kip", "10.0 kip", "8.0  ksi", "0.25 ksi", "8.0  ksi", "0.25 ksi"},
       2.0,
       5.0,
       0.5,
       40000.0,
       10.0,
       8.0,
       0.25,
       8.0,
       0.25},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.system);
    manager->setUserUnitSystem(c.system);
    // The values 11 to 18 match no default of either unit system, so a getter that wrote its
    // result into the settings would show up in the checks at the end of the round.
    settings.setInfluenceStep(11.0);
    settings.setTruckStep(12.0);
    settings.setCableDiscretizationStep(13.0);
    settings.setPSDIterations("even", 14);
    settings.setPSDIterations("fail", 15);
    for (const char* selector : {"max", "tol"}) {
      settings.setPSDPjack(selector, 16.0);
      settings.setPSDFpc(selector, 17.0);
      settings.setPSDFci(selector, 18.0);
    }

    // No default is negative, so an argument that a getter failed to fill stays at -1 and fails
    // its check.
    double influence = -1.0, truck = -1.0, cable = -1.0;
    parts.parsedTexts.clear();
    settings.getDefaultSteps(influence, truck);
    EXPECT_EQ(parts.parsedTexts, c.steps);
    parts.parsedTexts.clear();
    settings.getDefaultCableDiscretizationStep(cable);
    EXPECT_EQ(parts.parsedTexts, c.cable);
    int even = -1, fail = -1;
    double maxPjack = -1.0, tolPjack = -1.0, maxFpc = -1.0, tolFpc = -1.0, maxFci = -1.0, tolFci = -1.0;
    parts.parsedTexts.clear();
    // The six doubles are neighbours of one type, so swapped arguments would still compile. The
    // order is the two counts, then max and tol for Pjack, Fpc and Fci.
    settings.getDefaultPSDSettings(even, fail, maxPjack, tolPjack, maxFpc, tolFpc, maxFci, tolFci);
    EXPECT_EQ(parts.parsedTexts, c.design);

    EXPECT_EQ(influence, c.influence);
    EXPECT_EQ(truck, c.truck);
    EXPECT_EQ(cable, c.cableStep);
    EXPECT_EQ(even, 4);
    EXPECT_EQ(fail, 8);
    EXPECT_EQ(maxPjack, c.maxPjack);
    EXPECT_EQ(tolPjack, c.tolPjack);
    EXPECT_EQ(maxFpc, c.maxFpc);
    EXPECT_EQ(tolFpc, c.tolFpc);
    EXPECT_EQ(maxFci, c.maxFci);
    EXPECT_EQ(tolFci, c.tolFci);

    EXPECT_EQ(settings.getInfluenceStep(), 11.0);
    EXPECT_EQ(settings.getTruckStep(), 12.0);
    EXPECT_EQ(settings.getCableDiscretizationStep(), 13.0);
    EXPECT_EQ(settings.getPSDIterations("even"), 14);
    EXPECT_EQ(settings.getPSDIterations("fail"), 15);
    for (const char* selector : {"max", "tol"}) {
      EXPECT_EQ(settings.getPSDPjack(selector), 16.0);
      EXPECT_EQ(settings.getPSDFpc(selector), 17.0);
      EXPECT_EQ(settings.getPSDFci(selector), 18.0);
    }
  }

  // Without defaults for the unit system the real arguments keep what the caller put in.
  manager->setUserUnitSystem(2);
  // Every argument gets a different number, so one that is overwritten or mixed up with another is
  // noticed.
  double influence = 7.0, truck = 8.0, cable = 9.0;
  settings.getDefaultSteps(influence, truck);
  settings.getDefaultCableDiscretizationStep(cable);
  // The counts start at 0 and not at a value to be kept, since they are filled with 4 and 8 even
  // for this unit system.
  int even = 0, fail = 0;
  double maxPjack = 1.0, tolPjack = 2.0, maxFpc = 3.0, tolFpc = 4.0, maxFci = 5.0, tolFci = 6.0;
  settings.getDefaultPSDSettings(even, fail, maxPjack, tolPjack, maxFpc, tolFpc, maxFci, tolFci);
  EXPECT_EQ(influence, 7.0);
  EXPECT_EQ(truck, 8.0);
  EXPECT_EQ(cable, 9.0);
  EXPECT_EQ(even, 4);
  EXPECT_EQ(fail, 8);
  EXPECT_EQ(maxPjack, 1.0);
  EXPECT_EQ(tolPjack, 2.0);
  EXPECT_EQ(maxFpc, 3.0);
  EXPECT_EQ(tolFpc, 4.0);
  EXPECT_EQ(maxFci, 5.0);
  EXPECT_EQ(tolFci, 6.0);
}

TEST_F(AppSettingsTest, AUnitSystemWithoutDefaultsKeepsTheUnitDependentValues) {
  // None of 1.25, 2.5 and 77.0 is a default in system 0 or 1, so falling back to either table
  // would be visible. Likewise 9 and 11 differ from 4 and 8, which proves that the counts are
  // reset.
  settings.setCableDiscretizationStep(1.25);
  settings.setInfluenceStep(2.5);
  settings.setPSDPjack("max", 77.0);
  settings.setPSDIterations("even", 9);
  settings.setPSDIterations("fail", 11);
  manager->setUserUnitSystem(2);
  parts.parsedTexts.clear();

  settings.applyCableStepDefault();
  settings.applyStepDefaults();
  settings.applyDesignDefaults();

  // An empty log means the parser is not asked at all, rather than asked and its answer dropped.
  EXPECT_TRUE(parts.parsedTexts.empty());
  EXPECT_EQ(settings.getCableDiscretizationStep(), 1.25);
  EXPECT_EQ(settings.getInfluenceStep(), 2.5);
  EXPECT_EQ(settings.getPSDPjack("max"), 77.0);
  // The iteration counts do not depend on units and are always reset.
  EXPECT_EQ(settings.getPSDIterations("even"), 4);
  EXPECT_EQ(settings.getPSDIterations("fail"), 8);
}

TEST_F(AppSettingsTest, SelectorsAreExactAndOthersAreIgnored) {
  // The reset has to come first: the 40000.0, 0.25 and 8.0 expected in this test are the defaults
  // of unit system 1, which the settings hold after it.
  manager->reset();
  // One known value that is not zero shows that the zeros below come from the selector and not
  // from empty settings.
  EXPECT_EQ(settings.getPSDPjack("max"), 40000.0);
  // "even" is a valid selector, but only for the iteration counts; the next loop tries "max" there
  // for the same reason.
  for (const char* other : {"Max", "MAX", "", "tolerance", "even"}) {
    EXPECT_EQ(settings.getPSDPjack(other), 0.0) << other;
    EXPECT_EQ(settings.getPSDFpc(other), 0.0) << other;
    EXPECT_EQ(settings.getPSDFci(other), 0.0) << other;
  }
  for (const char* other : {"Even", "max", "", "failure"})
    EXPECT_EQ(settings.getPSDIterations(other), 0) << other;

  // Setters with an unknown selector change nothing.
  AppSettings before(settings);
  // The numbers written here differ from those held, so a setter that ignored case or fell back to
  // some field would no longer agree with the copy taken above.
  settings.setPSDIterations("Even", 99);
  settings.setPSDPjack("Max", 1.0);
  settings.setPSDFpc("", 1.0);
  settings.setPSDFci("tolerance", 1.0);
  EXPECT_EQ(settings.getPSDIterations("even"), before.getPSDIterations("even"));
  EXPECT_EQ(settings.getPSDIterations("fail"), before.getPSDIterations("fail"));
  for (const char* selector : {"max", "tol"}) {
    EXPECT_EQ(settings.getPSDPjack(selector), before.getPSDPjack(selector));
    EXPECT_EQ(settings.getPSDFpc(selector), before.getPSDFpc(selector));
    EXPECT_EQ(settings.getPSDFci(selector), before.getPSDFci(selector));
  }

  // Each setter reaches its own field only.
  settings.setPSDIterations("fail", 12);
  // One half of each pair is written and the other half must keep its default: after "tol" becomes
  // 3.0, "max" is still 40000.0.
  settings.setPSDPjack("tol", 3.0);
  settings.setPSDFpc("max", 4.0);
  settings.setPSDFci("tol", 5.0);
  EXPECT_EQ(settings.getPSDIterations("fail"), 12);
  EXPECT_EQ(settings.getPSDIterations("even"), 4);
  EXPECT_EQ(settings.getPSDPjack("tol"), 3.0);
  EXPECT_EQ(settings.getPSDPjack("max"), 40000.0);
  EXPECT_EQ(settings.getPSDFpc("max"), 4.0);
  EXPECT_EQ(settings.getPSDFpc("tol"), 0.25);
  EXPECT_EQ(settings.getPSDFci("tol"), 5.0);
  EXPECT_EQ(settings.getPSDFci("max"), 8.0);
}

// A plain TEST, because the fixture would build a manager. It needs getAppManager to answer null,
// so managers of earlier tests must be gone from there by now; otherwise the assert ends the test
// at once.
TEST(AppSettingsWithoutManager, OnlyTheIterationCountsGetDefaults) {
  ASSERT_EQ(getAppManager(), nullptr);
  AppSettings settings;
  settings.setTruckStep(3.0);
  settings.applyCableStepDefault();
  settings.applyStepDefaults();
  settings.applyDesignDefaults();
  EXPECT_EQ(settings.getTruckStep(), 3.0);
  EXPECT_EQ(settings.getPSDIterations("even"), 4);
  EXPECT_EQ(settings.getClassName(), "AppSettings");
  // The caller owns what clone returns, hence the unique_ptr.
  std::unique_ptr<AppSettings> copy(settings.clone());
  EXPECT_EQ(copy->getTruckStep(), 3.0);
}

}  // namespace
