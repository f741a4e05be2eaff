// New bents name their columns on from the bridge's last number, as the example numbers its
// columns 1 to 4 across the bents: two new bents of the example, made by clicks in the Bents
// dialog, give no two columns of the bridge one name, so every list of columns tells them apart.

#include <gtest/gtest.h>

#include <QListWidget>
#include <set>
#include <string>
#include <vector>

#include "AnsweringMenu.h"
#include "InputEvents.h"
#include "MainWindowFixture.h"
#include "dialogs/DlgBent.h"
#include "model/Bent.h"
#include "model/BridgeModelInput.h"
#include "model/Column.h"
#include "ui/BaseDlp.h"

namespace bent_column_names_test {

class BentColumnNamesTest : public main_window_test::ExampleCopyTest {
 protected:
  BentColumnNamesTest() : ExampleCopyTest("bent-column-names") {}

  // Each bent with its columns' names, in the model's order.
  std::string bentsAndColumns() {
    std::string text;
    for (int i = 0; i < input().getNumBents(); ++i) {
      const Bent& bent = *input().getBent(i);
      text += bent.getName() + ":";
      for (const Column* column : bent.getColumns()) text += " " + column->getName();
      text += "; ";
    }
    return text;
  }
};

TEST_F(BentColumnNamesTest, TwoNewBentsOfTwoColumnsNameTheirColumnsOnFromTheBridgesLast) {
  ASSERT_NE(frame->openFromWindow(copy_), nullptr);
  ASSERT_EQ(bentsAndColumns(), "Bent 2: Column 1 Column 2; Bent 3: Column 3 Column 4; ");
  std::vector<std::string> shown;
  scriptModal(DlgBent::kTemplateId, [&shown](Dialog& window) {
    window.show();
    auto& columns = *static_cast<QListWidget*>(window.GetDlgItem(DlgBent::kColumnListId));
    for (int bent = 0; bent < 2; ++bent) {
      AnsweringMenu menu({DlgBent::kFirstMenuCommand + 1});
      input_events::clickOn(*window.GetDlgItem(DlgBent::kNewBentId));
      for (int row = 0; row < columns.count(); ++row)
        shown.push_back(columns.item(row)->text().toStdString());
    }
    input_events::clickOn(*window.GetDlgItem(IDOK));
  });
  ASSERT_TRUE(frame->OnCommand(DlgBent::kCommandId));
  EXPECT_TRUE(services.messages.empty());
  // The dialog's column list of each new bent names its own columns.
  ASSERT_EQ(shown.size(), 4u);
  for (std::size_t i = 0; i < shown.size(); ++i)
    EXPECT_NE(shown[i].find("Column " + std::to_string(5 + i)), std::string::npos) << shown[i];
  EXPECT_EQ(bentsAndColumns(),
            "Bent 2: Column 1 Column 2; Bent 3: Column 3 Column 4; Bent 4: Column 5 Column 6; "
            "Bent 5: Column 7 Column 8; ");
  std::set<std::string> names;
  for (int i = 0; i < input().getNumColumns(); ++i)
    EXPECT_TRUE(names.insert(input().getColumn(i)->getName()).second) << input().getColumn(i)->getName();
}

}  // namespace bent_column_names_test
