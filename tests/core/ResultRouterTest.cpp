#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppManagerFakes.h"
#include "core/DataTransport.h"
#include "core/ResultRouter.h"

namespace {

struct Forces : DataTransport {
  std::string getClassName() const override { return "Forces"; }
  double value = 0.0;
};
struct Lines : DataTransport {
  std::string getClassName() const override { return "Lines"; }
  int count = 0;
};
// Derives from a routed record but is a record of its own.
struct SpecialForces : Forces {
  std::string getClassName() const override { return "SpecialForces"; }
};

template <class Record>
Record request(ProviderKind kind) {
  Record record;
  record.setProvider(kind);
  return record;
}

TEST(ResultRouter, AnAnswerServesItsKindAndExactRecordClassOnly) {
  ResultRouter router;
  router.answer<Forces>(ProviderKind::structuralModel, [](Forces& forces) { forces.value = 3.0; });
  router.answer<Forces>(ProviderKind::loadManager, [](Forces& forces) { forces.value = 5.0; });

  Forces structural = request<Forces>(ProviderKind::structuralModel);
  EXPECT_TRUE(router.ask(structural));
  EXPECT_EQ(structural.value, 3.0);
  Forces loads = request<Forces>(ProviderKind::loadManager);
  EXPECT_TRUE(router.ask(loads));
  EXPECT_EQ(loads.value, 5.0);

  // Asked through the base class, the record's own class decides.
  const struct {
    const char* what;
    std::unique_ptr<DataTransport> record;
  } misses[] = {
      {"other kind", std::make_unique<Forces>(request<Forces>(ProviderKind::bridgeModel))},
      {"other record", std::make_unique<Lines>(request<Lines>(ProviderKind::structuralModel))},
      {"derived record",
       std::make_unique<SpecialForces>(request<SpecialForces>(ProviderKind::structuralModel))},
      {"no kind", std::make_unique<Forces>()},
  };
  for (const auto& miss : misses) {
    SCOPED_TRACE(miss.what);
    EXPECT_FALSE(router.ask(*miss.record));
  }
  EXPECT_EQ(static_cast<Forces&>(*misses[0].record).value, 0.0);
}

TEST(ResultRouter, UnansweredRequestsAreReportedByKindAndRecord) {
  ResultRouter router;
  router.answer<Forces>(ProviderKind::structuralModel, [](Forces&) {});
  Forces early = request<Forces>(ProviderKind::loadManager);
  Lines lines = request<Lines>(ProviderKind::structuralModel);
  Forces answered = request<Forces>(ProviderKind::structuralModel);
  for (DataTransport* record : std::vector<DataTransport*>{&early, &lines, &early, &answered, &early})
    router.ask(*record);

  ASSERT_EQ(router.unanswered().size(), 2u);
  EXPECT_EQ(router.unanswered()[0].kind, ProviderKind::loadManager);
  EXPECT_EQ(router.unanswered()[0].record, "Forces");
  EXPECT_EQ(router.unanswered()[0].count, 3);
  EXPECT_EQ(router.unanswered()[1].kind, ProviderKind::structuralModel);
  EXPECT_EQ(router.unanswered()[1].record, "Lines");
  EXPECT_EQ(router.unanswered()[1].count, 1);
  router.clearUnanswered();
  EXPECT_TRUE(router.unanswered().empty());
}

TEST(ResultRouter, WithdrawingAKindLeavesTheOthersAndALaterAnswerReplacesTheFirst) {
  ResultRouter router;
  router.answer<Forces>(ProviderKind::structuralModel, [](Forces& forces) { forces.value = 1.0; });
  router.answer<Lines>(ProviderKind::structuralModel, [](Lines& lines) { ++lines.count; });
  router.answer<Lines>(ProviderKind::bridgeModel, [](Lines& lines) { lines.count += 10; });
  router.answer<Forces>(ProviderKind::structuralModel, [](Forces& forces) { forces.value = 2.0; });
  Forces forces = request<Forces>(ProviderKind::structuralModel);
  router.ask(forces);
  EXPECT_EQ(forces.value, 2.0);

  router.withdraw(ProviderKind::structuralModel);
  EXPECT_FALSE(router.answers<Forces>(ProviderKind::structuralModel));
  EXPECT_FALSE(router.answers<Lines>(ProviderKind::structuralModel));
  EXPECT_TRUE(router.answers<Lines>(ProviderKind::bridgeModel));
  Lines lines = request<Lines>(ProviderKind::bridgeModel);
  EXPECT_TRUE(router.ask(lines));
  EXPECT_EQ(lines.count, 10);
  router.withdrawAll();
  EXPECT_FALSE(router.ask(lines));
}

TEST(ResultRouter, AnAnswerMayWithdrawItselfWhileItRuns) {
  ResultRouter router;
  auto owner = std::make_shared<int>(7);
  router.answer<Forces>(ProviderKind::structuralModel, [&router, owner](Forces& forces) {
    router.withdrawAll();  // destroys the stored answer, not the running one
    forces.value = *owner;
  });
  owner.reset();
  Forces forces = request<Forces>(ProviderKind::structuralModel);
  EXPECT_TRUE(router.ask(forces));
  EXPECT_EQ(forces.value, 7.0);
  EXPECT_FALSE(router.ask(forces));
}

// The document's router: the bridge model and the load manager answer while the document has
// them, the structural model only while the analysis stage "fe" or a later one holds.
class DocumentRoutingTest : public ::testing::Test {
 protected:
  FakeAppParts parts;
  FakeAnalysis analysis;
  std::unique_ptr<AppManager> manager = std::make_unique<AppManager>(&parts, &analysis);

  void TearDown() override { manager.reset(); }

  std::string answerOf(ProviderKind kind) {
    PartProbe probe;
    probe.setProvider(kind);
    const bool answered = manager->context().results().ask(probe);
    EXPECT_EQ(answered, !probe.answeredBy.empty());
    return probe.answeredBy;
  }
  std::vector<std::string> answers() {
    return {answerOf(ProviderKind::bridgeModel), answerOf(ProviderKind::loadManager),
            answerOf(ProviderKind::structuralModel)};
  }
  using Answers = std::vector<std::string>;
};

TEST_F(DocumentRoutingTest, PartsAnswerWhileTheyExistAndTheStructureFromStageFe) {
  EXPECT_EQ(answers(), (Answers{"", "", ""}));
  manager->reset();
  EXPECT_EQ(answers(), (Answers{"BridgeModel#1", "LoadManager#1", ""}));

  manager->makeSplineModel();
  manager->setStage(AnalysisStage::started);
  EXPECT_EQ(answers(), (Answers{"BridgeModel#1", "LoadManager#1", ""}));
  manager->setStage(AnalysisStage::fe);
  EXPECT_EQ(answerOf(ProviderKind::structuralModel), "SplineModel#1");
  manager->setStage(AnalysisStage::specCheck);
  EXPECT_EQ(answerOf(ProviderKind::structuralModel), "SplineModel#1");
  // Results that no longer count are withdrawn, and come back with the next analysis' stage.
  manager->resetStatus();
  EXPECT_EQ(answerOf(ProviderKind::structuralModel), "");
  manager->setStage(AnalysisStage::factor);
  EXPECT_EQ(answerOf(ProviderKind::structuralModel), "SplineModel#1");

  // A new structural model replaces the old one's answers at once.
  manager->makeSplineModel();
  EXPECT_EQ(answerOf(ProviderKind::structuralModel), "SplineModel#2");
  manager->deleteAnalysisObjects();
  EXPECT_EQ(answers(), (Answers{"BridgeModel#1", "LoadManager#1", ""}));

  manager->reset();
  EXPECT_EQ(answers(), (Answers{"BridgeModel#2", "LoadManager#2", ""}));
  manager->clear();
  EXPECT_EQ(answers(), (Answers{"", "", ""}));
}

TEST_F(DocumentRoutingTest, AnAnalysisLeavesTheStructureAnswering) {
  manager->reset();
  manager->runAnalysis();
  EXPECT_EQ(answerOf(ProviderKind::structuralModel), "SplineModel#1");
}

}  // namespace
