#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "reportgen/ReportDocumentFixture.h"

namespace result_info_selection_test {

namespace {

using ResultInfoSelectionTest = ReportDocumentTest;

ResultInfo& addNode(ResultInfo& parent, const std::string& name, int id, int parameter, bool report,
                    bool graph) {
  auto node = std::make_unique<ResultInfo>();
  node->init(name, report, graph, &parent, static_cast<result_item::Id>(id), parameter);
  ResultInfo& made = *node;
  parent.addChild(std::move(node));
  return made;
}

std::unique_ptr<ResultInfo> emptyRoot() {
  auto root = std::make_unique<ResultInfo>();
  root->init("Root", false, false, nullptr, ResultInfo::kRootId, -1);
  return root;
}

}  // namespace

// The application's own rebuild after a load change, through its hooks.
TEST_F(ResultInfoSelectionTest, RebuildAfterAddingAVehicleKeepsTheUsersChoices) {
  switchOffLoads();
  addSpans(1);
  loads().setLoadTypeActive(0, true);
  loads().setVehicleActive(0, true);
  manager().rebuildResultInfo();
  ResultInfo* old = manager().getResultInfo();
  ASSERT_NE(old, nullptr);
  ResultInfo* camber = findNode(*old, 60);
  ASSERT_NE(camber, nullptr);
  ASSERT_TRUE(camber->isReportSelected());
  camber->setReportSelected(false);
  camber->setGraphSelected(true);
  // A leaf the user picked against its default, and a group node, whose choice is not carried.
  findNode(*old, 36, 0)->setReportSelected(true);
  findNode(*old, 36, 0)->setGraphSelected(true);
  findNode(*old, 2)->setReportSelected(true);

  addVehicle("Crane");
  const int crane = static_cast<int>(vehicleNames().size()) - 1;
  manager().rebuildResultInfo();
  const ResultInfo& fresh = *manager().getResultInfo();
  ASSERT_NE(&fresh, old);

  camber = findNode(fresh, 60);
  ASSERT_NE(camber, nullptr);
  EXPECT_FALSE(camber->isReportSelected());
  EXPECT_TRUE(camber->isGraphSelected());
  EXPECT_TRUE(findNode(fresh, 36, 0)->isReportSelected());
  EXPECT_TRUE(findNode(fresh, 36, 0)->isGraphSelected());
  EXPECT_FALSE(findNode(fresh, 2)->isReportSelected());
  for (int id : {36, 37, 38, 39}) {
    SCOPED_TRACE(id);
    const ResultInfo* added = findNode(fresh, id, crane);
    if (added == nullptr) continue;  // no bents here: only the span and abutment details
    EXPECT_FALSE(added->isReportSelected());
    EXPECT_FALSE(added->isGraphSelected());
  }
  ASSERT_NE(findNode(fresh, 36, crane), nullptr);
  // Items that stayed keep their defaults.
  ASSERT_NE(findNode(fresh, 67), nullptr);
  EXPECT_TRUE(findNode(fresh, 67)->isReportSelected());
}

TEST_F(ResultInfoSelectionTest, ALeafThatChangedIdentityStartsWithItsDefault) {
  switchOffLoads();
  addSpans(1);
  loads().setLoadTypeActive(0, true);
  const std::unique_ptr<ResultInfo> old = buildTree();
  // Without prestress "Unfactored Span Forces" is the final-state leaf itself.
  findNode(*old, 5, 1)->setReportSelected(false);
  findNode(*old, 3, 1)->setReportSelected(true);

  addCable("C1", false);
  const std::unique_ptr<ResultInfo> fresh = buildTree();
  fresh->copySelection(*old);
  // Now the final state is a child of its own: another path, so the default (selected) holds.
  const ResultInfo* spanForces = findNode(*fresh, 5);
  ASSERT_NE(spanForces, nullptr);
  EXPECT_TRUE(spanForces->getChildren()[1]->isReportSelected());
  EXPECT_FALSE(spanForces->getChildren()[0]->isReportSelected());
  EXPECT_FALSE(findNode(*fresh, 3)->getChildren()[1]->isReportSelected());
}

// Identity is id, parameter, path name and both item flags; among equal old leaves the first
// in depth-first order wins; a selection is taken only for the kind of item the leaf is.
TEST(ResultInfoCopySelectionTest, MatchesOnTheWholeIdentity) {
  const std::unique_ptr<ResultInfo> old = emptyRoot();
  ResultInfo& group = addNode(*old, "Group", 2, -1, true, true);
  addNode(group, "Twin", 5, 0, true, true).setReportSelected(true);
  addNode(group, "Twin", 5, 0, true, true).setGraphSelected(true);
  addNode(*old, "Flags", 6, -1, true, false).setReportSelected(true);
  addNode(*old, "Parameter", 7, 3, true, true).setReportSelected(true);
  addNode(*old, "Renamed", 8, -1, true, true).setReportSelected(true);
  addNode(*old, "Report only", 9, -1, true, false).setReportSelected(true);
  addNode(*old, "Graph only", 10, -1, false, true).setGraphSelected(true);

  const std::unique_ptr<ResultInfo> fresh = emptyRoot();
  ResultInfo& newGroup = addNode(*fresh, "Group", 2, -1, true, true);
  ResultInfo& twin = addNode(newGroup, "Twin", 5, 0, true, true);
  ResultInfo& flags = addNode(*fresh, "Flags", 6, -1, true, true);
  ResultInfo& parameter = addNode(*fresh, "Parameter", 7, 4, true, true);
  ResultInfo& renamed = addNode(*fresh, "Renamed too", 8, -1, true, true);
  ResultInfo& moved = addNode(newGroup, "Report only", 9, -1, true, false);
  ResultInfo& reportOnly = addNode(*fresh, "Report only", 9, -1, true, false);
  ResultInfo& graphOnly = addNode(*fresh, "Graph only", 10, -1, false, true);
  fresh->copySelection(*old);

  EXPECT_TRUE(twin.isReportSelected());
  EXPECT_FALSE(twin.isGraphSelected());
  EXPECT_FALSE(flags.isReportSelected());
  EXPECT_FALSE(parameter.isReportSelected());
  EXPECT_FALSE(renamed.isReportSelected());
  EXPECT_FALSE(moved.isReportSelected());
  EXPECT_TRUE(reportOnly.isReportSelected());
  EXPECT_TRUE(graphOnly.isGraphSelected());
}

}  // namespace result_info_selection_test
