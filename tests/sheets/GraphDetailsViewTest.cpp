// The graph details sheet in a window: one tab at a time over the placeholder, the check boxes
// following the page's check states and passing the user's clicks on, and pictures of the pages.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTabWidget>
#include <filesystem>
#include <string>

#include "core/AppManager.h"
#include "model/BridgeBuilder.h"
#include "model/BridgePoint.h"
#include "sheets/DlsGraphDetails.h"
#include "sheets/GraphDetailsView.h"
#include "support/ModelEnvironment.h"
#include "ui/BaseDlg.h"
#include "ui/CheckListBox.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"
#include "ui/PropertySheet.h"

namespace graph_details_view_test {

using Page = GraphAttributePage;

class GraphDetailsViewTest : public ModelTest {};

DialogTemplate hostTemplate() {
  DialogTemplate dialog;
  dialog.id = 252;
  dialog.caption = "Graph Details";
  dialog.width = 270;
  dialog.height = 240;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 256, 206),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 145, 219, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 213, 219, 50, 14),
  };
  return dialog;
}

TEST_F(GraphDetailsViewTest, OnePageAtATimeWithItsChecksAndPictures) {
  environment().manager().reset();
  use(ModelEnvironment::kSI, SpecKind::LrfdSI);
  BridgeModel& model = *environment().manager().getBridgeModel();
  const bridge_test::ThreeSpanBridge bridge = bridge_test::buildThreeSpanBridge(model);
  for (Span* span : bridge.spans) {
    auto* point = new BridgePoint();
    point->setMember(span);
    model.registerBridgePoints({point}, span, 1);
    model.registerBridgePoints({point}, span, 0);
  }
  DlsGraphDetails sheet(&model, environment().manager().getLoadManager());
  for (int kind : {0, 1, 2, 3, 4})
    static_cast<GraphMemberPage&>(sheet.page(kind)).setSelectedMembers({bridge.spans[1]});
  sheet.componentPage.setDOFflags({1, 0, 0, 0, 0, 1});
  BaseDlg dialog(hostTemplate());
  dialog.OnInitDialog();
  GraphDetailsView view(sheet, dialog);
  view.embed();
  ASSERT_NE(view.window(), nullptr);
  EXPECT_EQ(view.window()->tabs()->count(), 1);
  EXPECT_EQ(view.window()->tabs()->tabText(0).toStdString(), "Graph Attributes");
  auto* components = dynamic_cast<CheckListBox*>(view.pageView()->GetDlgItem(Page::IDC_COMPONENTS));
  ASSERT_NE(components, nullptr);
  ASSERT_EQ(components->count(), 7);
  EXPECT_EQ(components->getCheck(1), 1);
  EXPECT_EQ(components->getCheck(0), 0);
  // A click on a box is the user's: the single choice moves and the window follows.
  components->clickCheck(2);
  EXPECT_EQ(sheet.componentPage.chosenMembers, std::vector<BridgeObject*>{bridge.spans[2]});
  EXPECT_EQ(components->getCheck(1), 0);
  EXPECT_EQ(components->getCheck(2), 1);

  const std::filesystem::path folder = dialog_test::screenshotFolder();
  for (int kind : {1, 0, 2, 3, 4, 5}) {
    SCOPED_TRACE(kind);
    sheet.showPage(kind);
    ASSERT_EQ(&view.pageView()->page(), &sheet.page(kind));
    EXPECT_EQ(view.window()->tabs()->count(), 1);
    const QPixmap picture = dialog.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(dialog)), "");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(
        QString::fromStdString((folder / ("graph-page-" + std::to_string(kind) + ".png")).string())));
  }
  // A placeholder line has no box to click.
  DlsGraphDetails bare(nullptr, nullptr);
  GraphDetailsView bareView(bare, dialog);
  bareView.embed();
  auto* empty = dynamic_cast<CheckListBox*>(bareView.pageView()->GetDlgItem(Page::IDC_COMPONENTS));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isPlaceholder(0));
}

}  // namespace graph_details_view_test
