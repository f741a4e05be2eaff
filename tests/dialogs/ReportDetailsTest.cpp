// Report Details on the example bridge's result catalogue: the tree of report items, several leaves
// checked at once, and only the leaves' flags written, only at OK.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

#include "DialogFixture.h"
#include "dialogs/DlgReportDetails.h"
#include "report/ResultInfo.h"
#include "ui/CheckTreeCtrl.h"

namespace {

using namespace dialogs_test;

// Every report item below the node in catalogue order (pre-order), groups included.
void reportItems(const ResultInfo& node, std::vector<ResultInfo*>& items) {
  for (ResultInfo* child : node.getChildren()) {
    // A skipped child takes its whole branch with it, because the recursion comes after this test:
    // a report item under a non-report group never enters the list.
    if (!child->isReportItem()) continue;
    // The parent goes in before its children, so index i here names the same item as row i of the
    // dialog's rules; the tests compare both lists by that index.
    items.push_back(child);
    reportItems(*child, items);
  }
}

std::vector<bool> reportFlags(const std::vector<ResultInfo*>& items) {
  std::vector<bool> flags;
  for (const ResultInfo* item : items) flags.push_back(item->isReportSelected());
  return flags;
}

// Sends press and release straight to the viewport, so the point is in viewport coordinates and
// both events are handled before the function returns. The release reports no held button, since
// the left one is up by then.
void clickAt(QWidget& viewport, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMouseEvent press(QEvent::MouseButtonPress, point, viewport.mapToGlobal(point), Qt::LeftButton,
                    Qt::LeftButton, modifiers);
  QApplication::sendEvent(&viewport, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, point, viewport.mapToGlobal(point), Qt::LeftButton,
                      Qt::NoButton, modifiers);
  QApplication::sendEvent(&viewport, &release);
}

// Flattens the open document's catalogue anew for each test. The items are borrowed pointers into
// that document, and the leaves are indexes into the items, so one number finds the item, its tree
// row and its flag.
class ReportDetailsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
    root = manager().getResultInfo();
    ASSERT_NE(root, nullptr);
    reportItems(*root, items);
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
      if (!items[i]->hasChildren()) leaves.push_back(i);
    // The tests reach as far as leaves[3], so a smaller catalogue stops here instead of being read
    // past its end.
    ASSERT_GE(leaves.size(), 4u);
    // A known start: the second leaf on, the others off.
    for (int leaf : leaves) items[leaf]->setReportSelected(leaf == leaves[1]);
  }
  ResultInfo* root = nullptr;
  std::vector<ResultInfo*> items;
  std::vector<int> leaves;
};

TEST_F(ReportDetailsTest, TheTreeHoldsTheReportItemsWithTheLeavesFlags) {
  scriptModal(DlgReportDetails::kTemplateId, [&](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Report Details");
    const CheckTreeRules& rules = static_cast<DlgReportDetails&>(dialog).tree().rules();
    ASSERT_EQ(rules.count(), static_cast<int>(items.size()));
    for (int i = 0; i < rules.count(); ++i) {
      EXPECT_EQ(rules.text(i), items[i]->getPathName(false));
      EXPECT_EQ(rules.hasChildren(i), items[i]->hasChildren());
      if (!items[i]->hasChildren()) {
        EXPECT_EQ(rules.isChecked(i), i == leaves[1]);
      }
    }
    EXPECT_EQ(rules.mode(), 1);
    static_cast<DlgReportDetails&>(dialog).tree().expandAll();
    saveScreenshot(dialog, "report-details");
    dialog.clickButton(IDCANCEL);
  });
  DlgReportDetails dialog(root);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

TEST_F(ReportDetailsTest, CtrlSelectedLeavesFlipTogetherAndOkStoresOnlyLeaves) {
  const std::vector<bool> before = reportFlags(items);
  // leaves[1] is passed over because it starts on; the three chosen start off, so one common flip
  // must turn them all on.
  const int first = leaves[0], second = leaves[2], third = leaves[3];
  scriptModal(DlgReportDetails::kTemplateId, [&](Dialog& dialog) {
    CheckTreeCtrl& tree = static_cast<DlgReportDetails&>(dialog).tree();
    tree.expandAll();
    dialog.show();
    // Ctrl-clicks on the three labels, then a click on the box of one of them: by the mouse.
    for (int leaf : {first, second, third}) {
      const QRect row = tree.visualItemRect(tree.itemOf(leaf));
      ASSERT_FALSE(row.isEmpty());
      // Twelve pixels right of the box the click meets the label, so Ctrl adds the row to the
      // selection and leaves its check mark alone.
      clickAt(*tree.viewport(), QPoint(tree.checkBoxRect(leaf).right() + 12, row.center().y()),
              Qt::ControlModifier);
    }
    EXPECT_TRUE(tree.rules().isSelected(first) && tree.rules().isSelected(second) &&
                tree.rules().isSelected(third));
    tree.scrollToItem(tree.itemOf(second));
    // The box is measured after the scrolling, which can move rows within the viewport. This click
    // carries no Ctrl and hits one selected box, which flips the whole selection.
    clickAt(*tree.viewport(), tree.checkBoxRect(second).center());
    for (int leaf : {first, second, third}) EXPECT_TRUE(tree.rules().isChecked(leaf)) << leaf;
    EXPECT_TRUE(tree.rules().isChecked(leaves[1]));
    dialog.clickButton(IDOK);
  });
  DlgReportDetails dialog(root);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // The snapshot covers groups too, so the comparison also fails if OK writes a group's flag.
  std::vector<bool> expected = before;
  for (int leaf : {first, second, third}) expected[leaf] = true;
  EXPECT_EQ(reportFlags(items), expected);
}

TEST_F(ReportDetailsTest, CancelKeepsEveryFlag) {
  const std::vector<bool> before = reportFlags(items);
  scriptModal(DlgReportDetails::kTemplateId, [&](Dialog& dialog) {
    CheckTreeRules& rules = static_cast<DlgReportDetails&>(dialog).tree().rules();
    for (int leaf : leaves) rules.clickCheckBox(leaf);
    dialog.clickButton(IDCANCEL);
  });
  DlgReportDetails dialog(root);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(reportFlags(items), before);
}

TEST(ReportDetails, ACatalogueWithoutReportItemsShowsOnlyTheNoticeAndOkChangesNothing) {
  ResultInfo root;
  root.init("", false, false, nullptr, ResultInfo::kRootId, -1);
  auto graphOnly = std::make_unique<ResultInfo>();
  graphOnly->init("Graphs", false, true, &root, result_item::kDeadLoadFeDisplacements, -1);
  // The raw pointer is taken before the move below; moving a unique_ptr leaves the object where it
  // is, so the pointer stays usable.
  auto* kept = graphOnly.get();
  auto leaf = std::make_unique<ResultInfo>();
  leaf->init("Hidden", true, false, kept, result_item::kDeadLoadFeForces,
             -1);  // under a non-report branch: left out
  // Set beforehand, so that an OK that cleared items the tree does not show would be noticed at
  // the end.
  leaf->setReportSelected(true);
  auto* hidden = leaf.get();
  kept->addChild(std::move(leaf));
  root.addChild(std::move(graphOnly));
  scriptModal(DlgReportDetails::kTemplateId, [](Dialog& dialog) {
    CheckTreeCtrl& tree = static_cast<DlgReportDetails&>(dialog).tree();
    // The notice counts as a row of the rules although no report item stands behind it, so OK has
    // nothing to store for it.
    ASSERT_EQ(tree.rules().count(), 1);
    EXPECT_EQ(tree.rules().text(0), "No reports available");
    EXPECT_FALSE(tree.isEnabled());
    dialog.clickButton(IDOK);
  });
  DlgReportDetails dialog(&root);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(hidden->isReportSelected());
}

}  // namespace
