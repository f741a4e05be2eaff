/*
 * Checks which report items get a generator, at which analysis stage and with which arguments,
 * against a table written out by hand. Probe makers take the place of the real generator classes,
 * so that a generator coming out of the table can be asked what it was handed. The stage lives in
 * the document, so the fixture's tests set it through the manager before they ask the table for a
 * generator. The items are mostly leaves under a root of their own; a tree built from a real
 * bridge is used where group nodes matter.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/DocumentContext.h"
#include "report/ReportBaseContainer.h"
#include "report/ReportGenBase.h"
#include "report/ReportGeneratorFactory.h"
#include "report/ReportManager.h"
#include "report/ResultInfo.h"
#include "reportgen/ReportDocumentFixture.h"
#include "reportgen/ReportGeneratorTable.h"
#include "support/ProgramGuard.h"

namespace {

// Stands in for every generator: remembers what the table handed it.
class ProbeGenerator : public ReportGenBase {
 public:
  // The base gets the item's address, not a copy, so the item must outlive the probe. The
  // arguments are the probe's own copy and can be read at any time.
  ProbeGenerator(ResultInfo& item, ReportGeneratorArgs args) : ReportGenBase(&item), args_(std::move(args)) {}
  std::unique_ptr<ReportChapter> generate() override { return startChapter(1); }
  // Answers with the name of the class the probe stands in for, so a test can compare it with the
  // generator named in a row.
  std::string getClassName() const override { return args_.generator; }
  const ReportGeneratorArgs& args() const { return args_; }

 private:
  ReportGeneratorArgs args_;
};

// A probe for every generator class the table names.
ReportGeneratorTable::Makers probeMakers() {
  // Makers are keyed by class name. Rows that share a class, such as the "fe" and "unfactor" rows
  // of RGen6DOFforce, write the same entry again, which does no harm because the makers are alike:
  // the lambda captures nothing and learns its class from the arguments.
  ReportGeneratorTable::Makers makers;
  for (const ReportGeneratorRow& row : ReportGeneratorTable::rows())
    makers[row.args.generator] = [](ResultInfo& item, const ReportGeneratorArgs& args) {
      return std::make_unique<ProbeGenerator>(item, args);
    };
  return makers;
}

// The factory's table written out by hand, one row per catalogue item of the report tree that has a
// chapter (the ids of ResultItemId.h): the generator class the item's chapter is made by, the
// analysis stage its data need ("" none), mode, kind and girder. A row added to or changed in
// ReportGeneratorTable.cpp is added or changed here too.
struct ExpectedRow {
  int id;
  const char* generator;
  const char* stage;
  // The defaults are compared like any other value: a table row without a mode, kind or girder
  // must hold "", -1 and -1.
  const char* mode = "";
  int kind = -1;
  int girder = -1;
};

const std::vector<ExpectedRow>& expectedRows() {
  // Rows are looked up by id, so their order here is free; they are grouped by generator to be
  // easier to compare.
  static const std::vector<ExpectedRow> rows{
      {0, "RGenContents", ""},
      {1, "RGenInputSummary", ""},
      {3, "RGen6DOFdisp", "fe"},
      {10, "RGen6DOFdisp", "fe"},
      {17, "RGen6DOFdisp", "fe"},
      {24, "RGen6DOFdisp", "fe"},
      {44, "RGen6DOFdisp", "fe"},
      {53, "RGen6DOFdisp", "fe"},
      {4, "RGen6DOFforce", "fe"},
      {11, "RGen6DOFforce", "fe"},
      {18, "RGen6DOFforce", "fe"},
      {25, "RGen6DOFforce", "fe"},
      {45, "RGen6DOFforce", "fe"},
      {54, "RGen6DOFforce", "fe"},
      {5, "RGen6DOFforce", "unfactor"},
      {12, "RGen6DOFforce", "unfactor"},
      {19, "RGen6DOFforce", "unfactor"},
      {26, "RGen6DOFforce", "unfactor"},
      {55, "RGen6DOFforce", "unfactor"},
      {6, "RGen6DOFforce", "unfactor"},
      {13, "RGen6DOFforce", "unfactor"},
      {20, "RGen6DOFforce", "unfactor"},
      {27, "RGen6DOFforce", "unfactor"},
      {56, "RGen6DOFforce", "unfactor"},
      {7, "RGen6DOFbentReac", "unfactor"},
      {14, "RGen6DOFbentReac", "unfactor"},
      {21, "RGen6DOFbentReac", "unfactor"},
      {28, "RGen6DOFbentReac", "unfactor"},
      {57, "RGen6DOFbentReac", "unfactor"},
      {8, "RGen6DOFabutReac", "unfactor"},
      {15, "RGen6DOFabutReac", "unfactor"},
      {22, "RGen6DOFabutReac", "unfactor"},
      {29, "RGen6DOFabutReac", "unfactor"},
      {58, "RGen6DOFabutReac", "unfactor"},
      {31, "RGenInfluence", "unfactor"},
      {32, "RGenUnfLiveLoadCtrl", "unfactor"},
      {33, "RGenUnfLiveLoadCtrl", "unfactor"},
      {34, "RGenLLbentReac", "unfactor"},
      {38, "RGenLLbentReac", "unfactor"},
      {35, "RGenLLabutReac", "unfactor"},
      {39, "RGenLLabutReac", "unfactor"},
      {36, "RGenUnfLiveLoad", "unfactor"},
      {37, "RGenUnfLiveLoad", "unfactor"},
      {41, "RGenPrestress", "prestress", "Summary"},
      {42, "RGenPSeccentric", "fe"},
      {43, "RGenPSforceCoef", "fe"},
      {46, "RGenUnderConstruction", "pjack"},
      {47, "RGen6DOFbentReac", "pjack"},
      {48, "RGen6DOFabutReac", "pjack"},
      {49, "RGenPSstress", "prestress"},
      {50, "RGenPrestress", "prestress", "Details"},
      {51, "RGenPShistory", "pjack"},
      {60, "RGenCamber", "factor"},
      // Hinge curl is computed just before factoring: its report waits for "factor" as camber does.
      {61, "RGenHingeReaction", "factor"},
      {63, "RGenFactoredLoads", "factor"},
      {64, "RGenFactCombLoads", "factor"},
      {66, "RGenKeff", "fe"},
      {67, "RGenPntNoMove", "fe"},
      {69, "RGenSpecFlexure", "spec_check", "Summary"},
      {70, "RGenSpecShear", "spec_check", "Summary", 0, 0},
      {72, "RGenSpecShear", "spec_check", "Summary", 1, 0},
      {75, "RGenSpecFlexure", "spec_check", "Details"},
      {76, "RGenSpecShear", "spec_check", "Details", 0, 0},
      {77, "RGenSpecShear", "spec_check", "Details", 1, 0},
      {78, "RGenSpecShear", "spec_check", "Details", 1, 1},
      {80, "RGenQCon", "spec_check"},
  };
  return rows;
}

// Ids that must have no row. With the 66 ids of expectedRows() these 16 cover 0 to 81 exactly
// once, so an id that gains a chapter moves from this list to the other.
const std::vector<int> kWithoutGenerator{2, 9, 16, 23, 30, 40, 52, 59, 65, 74, 79, 81, 62, 68, 71, 73};

// The order carries meaning: stageIndex compares positions, so a stage includes what the stages
// before it made available. "prestress" (6) comes after "factor" (5), not next to "pjack" (4).
const std::vector<std::string> kStages{"pending", "started", "fe",        "unfactor",
                                       "pjack",   "factor",  "prestress", "spec_check"};

int stageIndex(const std::string& stage) {
  for (std::size_t i = 0; i < kStages.size(); ++i)
    if (kStages[i] == stage) return static_cast<int>(i);
  // The empty stage of a row is not in kStages and ends here, with the index of "pending", so such
  // a row is due at every stage.
  return 0;
}

AnalysisStage stageOf(const std::string& text) {
  // The empty text is caught before the parser and means pending, in step with the index 0 that
  // stageIndex gives it.
  return text.empty() ? AnalysisStage::pending : analysisStageFromText(text).value();
}

// A leaf under a root of its own, as the tree builder makes them.
class TreeItem {
 public:
  TreeItem(int id, int parameter) : root_(std::make_unique<ResultInfo>()) {
    root_->init("Root", false, false, nullptr, ResultInfo::kRootId, -1);
    auto leaf = std::make_unique<ResultInfo>();
    leaf->init("Item " + std::to_string(id), true, false, root_.get(), static_cast<result_item::Id>(id),
               parameter);
    // The raw pointer is taken before ownership passes to the root. The leaf is on the heap, so
    // the pointer also holds when the TreeItem itself is moved.
    leaf_ = leaf.get();
    root_->addChild(std::move(leaf));
  }
  ResultInfo& operator*() const { return *leaf_; }
  ResultInfo* get() const { return leaf_; }

 private:
  // Owns the leaf through the tree; leaf_ is valid only as long as this root lives.
  std::unique_ptr<ResultInfo> root_;
  ResultInfo* leaf_;
};

TreeItem itemWithId(int id, int parameter = -1) {
  return TreeItem(id, parameter);
}

class ReportGeneratorTableTest : public ReportDocumentTest {
 protected:
  ReportGeneratorTable table_{probeMakers()};
};

}  // namespace

TEST_F(ReportGeneratorTableTest, RowsMatchTheSpecifiedTable) {
  for (const ExpectedRow& expected : expectedRows()) {
    SCOPED_TRACE(expected.id);
    const ReportGeneratorRow* row = ReportGeneratorTable::findRow(static_cast<result_item::Id>(expected.id));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->args.generator, expected.generator);
    EXPECT_EQ(row->stage, stageOf(expected.stage));
    EXPECT_EQ(row->args.mode, expected.mode);
    EXPECT_EQ(row->args.kind, expected.kind);
    EXPECT_EQ(row->args.girder, expected.girder);
  }
  // The loop above proves that each expected id has its row; the total catches the other
  // direction, ids in the table that the list lacks. Ids are counted rather than rows because one
  // row can serve several ids.
  int ids = 0;
  for (const ReportGeneratorRow& row : ReportGeneratorTable::rows()) ids += static_cast<int>(row.ids.size());
  EXPECT_EQ(ids, static_cast<int>(expectedRows().size())) << "the generator table holds ids this hand-written list has not";
  for (int id : kWithoutGenerator)
    EXPECT_EQ(ReportGeneratorTable::findRow(static_cast<result_item::Id>(id)), nullptr) << id;
}

// Every id at every stage: a generator exactly when the id has a row and its stage is reached,
// handed its item, arguments and mode.
TEST_F(ReportGeneratorTableTest, StageGateAtEveryStage) {
  for (const std::string& stage : kStages) {
    SCOPED_TRACE(stage);
    // The table was built once for the whole test, so it has to read the stage anew at each
    // request.
    manager().setStage(stageOf(stage));
    for (const ExpectedRow& expected : expectedRows()) {
      SCOPED_TRACE(expected.id);
      const TreeItem item = itemWithId(expected.id, 2);
      const std::unique_ptr<ReportGenBase> generator = table_.createGenerator(*item);
      // At "factor" (5), for example, item 61 ("factor", 5) and item 46 ("pjack", 4) are due,
      // while item 41 ("prestress", 6) still has to wait.
      const bool due = stageIndex(expected.stage) <= stageIndex(stage);
      // An assertion that ends the test, because the generator is dereferenced below when it is
      // due.
      ASSERT_EQ(generator != nullptr, due);
      // isAvailable must give the same answer as createGenerator, so that a caller can ask without
      // making a generator.
      EXPECT_EQ(ReportGeneratorTable::isAvailable(*item), due);
      if (!due) continue;
      const auto& probe = dynamic_cast<const ProbeGenerator&>(*generator);
      EXPECT_EQ(probe.getItem(), item.get());
      EXPECT_EQ(probe.getClassName(), expected.generator);
      EXPECT_EQ(probe.args().mode, expected.mode);
      EXPECT_EQ(probe.args().kind, expected.kind);
      EXPECT_EQ(probe.args().girder, expected.girder);
    }
  }
}

TEST_F(ReportGeneratorTableTest, NamedStages) {
  const auto passes = [this](int id) {
    const TreeItem item = itemWithId(id);
    return table_.createGenerator(*item) != nullptr;
  };
  manager().setStage(AnalysisStage::pending);
  // Only items 0 and 1 need no analysis. The loop runs to 82, one past the last id of the two
  // lists.
  for (int id = 0; id <= 82; ++id) EXPECT_EQ(passes(id), id == 0 || id == 1) << id;

  manager().setStage(AnalysisStage::unfactor);
  // Items 60 and 61 wait for "factor", two stages further on, while item 31 is due at "unfactor"
  // itself: the gate includes the stage a row names.
  EXPECT_FALSE(passes(60));
  EXPECT_FALSE(passes(61));
  EXPECT_TRUE(passes(31));

  manager().setStage(AnalysisStage::factor);
  EXPECT_TRUE(passes(61));

  manager().setStage(AnalysisStage::specCheck);
  // At the last stage the gate holds nothing back, so a missing generator here means a missing
  // row.
  for (int id : kWithoutGenerator) EXPECT_FALSE(passes(id)) << id;
  // Item 78 differs from item 77 only in its girder, 1 instead of 0, so the class, mode and kind
  // alone would not tell the two apart.
  const TreeItem skew = itemWithId(78);
  const std::unique_ptr<ReportGenBase> generator = table_.createGenerator(*skew);
  ASSERT_NE(generator, nullptr);
  const auto& probe = dynamic_cast<const ProbeGenerator&>(*generator);
  EXPECT_EQ(probe.getClassName(), "RGenSpecShear");
  EXPECT_EQ(probe.args().kind, 1);
  EXPECT_EQ(probe.args().girder, 1);
  EXPECT_EQ(probe.args().mode, "Details");
}

TEST_F(ReportGeneratorTableTest, BadItemsGetNoGenerator) {
  // With the last stage reached, the refusals below come from the items themselves and not from
  // the stage gate.
  manager().setStage(AnalysisStage::specCheck);
  for (int id : {-1, 82, 83, 1000}) {
    SCOPED_TRACE(id);
    const TreeItem item = itemWithId(id);
    EXPECT_EQ(table_.createGenerator(*item), nullptr);
  }
  {
    SCOPED_TRACE("a node made outside the tree builder");
    ResultInfo unset;
    EXPECT_EQ(table_.createGenerator(unset), nullptr);
    // This node is initialised with an id and a name, but its null parent leaves it outside any
    // tree.
    ResultInfo loose;
    loose.init("Influence Lines", true, true, nullptr, result_item::kInfluenceLines, -1);
    EXPECT_EQ(table_.createGenerator(loose), nullptr);
  }
  {
    SCOPED_TRACE("a group node whose id has a row");
    switchOffLoads();
    addSpans(1);
    // The cable is what makes item 5 a group: without prestress the node is itself the leaf for
    // the final state, with it the states become children.
    addCable("C1", false);
    loads().setLoadTypeActive(0, true);
    const std::unique_ptr<ResultInfo> tree = buildTree();
    ResultInfo* spanForces = findNode(*tree, 5);
    ASSERT_NE(spanForces, nullptr);
    ASSERT_TRUE(spanForces->hasChildren());
    EXPECT_EQ(table_.createGenerator(*spanForces), nullptr);
    // A child of the same group does get a generator, which shows that the group was refused for
    // having children and not for want of a stage.
    EXPECT_NE(table_.createGenerator(*spanForces->getChildren()[1]), nullptr);
  }
  SCOPED_TRACE("the root of a built tree");
  const std::unique_ptr<ResultInfo> root = buildTree();
  EXPECT_EQ(table_.createGenerator(*root), nullptr);
}

TEST(ReportGeneratorTableNoDocumentTest, WithoutADocumentNothingIsAnalysed) {
  // This test uses no fixture, so no document should exist. The check stops the test if one is
  // still installed, since its stage would then decide the results below.
  ASSERT_EQ(documentContext().document(), nullptr);
  ReportGeneratorTable table(probeMakers());
  for (const ExpectedRow& expected : expectedRows()) {
    SCOPED_TRACE(expected.id);
    const TreeItem item = itemWithId(expected.id);
    // Without a document the table answers as at the pending stage: just the two items that need
    // no analysis get a generator.
    EXPECT_EQ(table.createGenerator(*item) != nullptr, expected.id == 0 || expected.id == 1);
  }
}

// The report manager asks whichever factory the document's context holds, and none without one.
TEST_F(ReportGeneratorTableTest, ReportManagerForwardsToTheInstalledFactory) {
  manager().setStage(AnalysisStage::specCheck);
  const TreeItem item = itemWithId(69);
  ReportManager reports;
  {
    // The guard puts the probe table in place for this block only. The report manager was made
    // before it, so it has to look the factory up at the call and not when it is constructed.
    ProgramGuard withProbes;
    withProbes.set<ReportGeneratorFactory>(&table_);
    const std::unique_ptr<ReportGenBase> generator = reports.createGenerator(*item);
    ASSERT_NE(generator, nullptr);
    EXPECT_EQ(generator->getClassName(), "RGenSpecFlexure");
  }
  // The program's own table is installed; without a factory no item gets a generator.
  EXPECT_NE(documentContext().find<ReportGeneratorFactory>(), nullptr);
  // The inert service is what answers when no factory is installed. It returns null even for item
  // 69, which has a row and whose stage is reached.
  EXPECT_EQ(ReportGeneratorFactory::inertService().createGenerator(*item), nullptr);
}
