// "Graph Details" on the analysed example as the user meets it: the tree's long titles, and the
// lists of each attribute page, each showing whole rows.

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <algorithm>
#include <string>

#include "DialogFixture.h"
#include "PointClick.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgGraphDetails.h"
#include "dialogs/RegisterDialogs.h"
#include "graphs/GraphManager.h"
#include "report/ResultInfo.h"
#include "sections/BridgeObject.h"
#include "ui/CheckTreeCtrl.h"
#include "ui/CheckTreeRules.h"

namespace graph_details_layout_test {

using namespace dialogs_test;

// The tree's item of that text, or -1.
int itemNamed(DlgGraphDetails& details, const std::string& text) {
  const CheckTreeRules& rules = details.tree().rules();
  for (int i = 0; i < rules.count(); ++i)
    if (rules.text(i) == text) return i;
  return -1;
}

// A left click on the item's check box, where the window system would deliver it.
void clickBox(CheckTreeCtrl& tree, int item) {
  tree.scrollToItem(tree.itemOf(item));
  QCoreApplication::processEvents();
  point_click::clickAt(*tree.viewport(), tree.checkBoxRect(item).center());
}

// A list shows whole rows: its inside a whole number of its rows high.
void expectWholeRows(const QListWidget& list) {
  SCOPED_TRACE(list.objectName().toStdString());
  if (list.count() == 0) return;
  const int row = list.sizeHintForRow(0);
  ASSERT_GT(row, 0);
  EXPECT_EQ((list.height() - 2 * list.frameWidth()) % row, 0) << list.height() << " / " << row;
  EXPECT_GE(list.height() - 2 * list.frameWidth(), row);
}

// A left click on the box of the list's line.
void tickLine(QListWidget& list, int line) {
  const QRect row = list.visualItemRect(list.item(line));
  point_click::clickAt(*list.viewport(), QPoint(row.left() + row.height() / 2, row.center().y()));
}

class GraphDetailsLayoutTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
    manager().runAnalysis();
    ASSERT_TRUE(manager().stageReached(AnalysisStage::specCheck));
    registerDialogs(registry, *app);
  }
  DialogRegistry registry;
};

// The live-load details of a column, chosen by clicks: every title of the tree shows whole, and
// the load cases and degrees of freedom, filled once a column is ticked, show whole rows. OK
// takes the choice.
TEST_F(GraphDetailsLayoutTest, TheColumnDetailsShowWholeTitlesAndWholeRows) {
  scriptModal(DlgGraphDetails::kTemplateId, [](Dialog& dialog) {
    dialog.show();
    auto& details = static_cast<DlgGraphDetails&>(dialog);
    CheckTreeCtrl& tree = details.tree();
    tree.expandAll();
    QCoreApplication::processEvents();
    // Every title within the tree's inside, none elided.
    const int inside = tree.viewport()->width();
    for (int i = 0; i < tree.rules().count(); ++i) {
      SCOPED_TRACE(tree.rules().text(i));
      const QTreeWidgetItem* item = tree.itemOf(i);
      ASSERT_NE(item, nullptr);
      const QRect row = tree.visualItemRect(item);
      const int textEnd =
          row.left() + tree.iconSize().width() + 8 + tree.fontMetrics().horizontalAdvance(item->text(0));
      EXPECT_LE(textEnd, inside + tree.header()->offset());
    }
    const int details_ = itemNamed(details, "Details - Unfactored Column Forces");
    ASSERT_GE(details_, 0);
    clickBox(tree, details_ + 1);
    auto* components = dialog.findChild<QListWidget*>("1265");
    ASSERT_NE(components, nullptr);
    ASSERT_GT(components->count(), 0);
    tickLine(*components, 0);
    auto* cases = dialog.findChild<QListWidget*>("1269");
    auto* freedoms = dialog.findChild<QListWidget*>("1268");
    ASSERT_NE(cases, nullptr);
    ASSERT_NE(freedoms, nullptr);
    EXPECT_GT(cases->count(), 6);
    EXPECT_GT(freedoms->count(), 3);
    for (const QListWidget* list : dialog.findChildren<QListWidget*>()) expectWholeRows(*list);
    auto* vehicles = dialog.findChild<QListWidget*>("1410");
    ASSERT_NE(vehicles, nullptr);
    tickLine(*vehicles, 0);
    saveScreenshot(dialog, "graph-details-live-columns");
    input_events::clickOn(*dialog.GetDlgItem(IDOK));
  });
  ScopedDialogRegistry installed(registry);
  document->OnGraphDetails();
  EXPECT_EQ(box.texts, std::vector<std::string>{});
  GraphManager& graphs = *manager().getGraphManager();
  ASSERT_NE(graphs.getSelectedItem(), nullptr);
  EXPECT_EQ(graphs.getSelectedItem()->getName(), "LRFD Design Vehicle");
  ASSERT_EQ(graphs.getComponents().size(), 1u);
  EXPECT_EQ(graphs.getComponents().front()->getName(), "Column 1");
}

}  // namespace graph_details_layout_test
