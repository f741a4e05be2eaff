// The cable, stirrup and flexural row sheets in a window: the path type's pictures over the page's
// list, and pictures of every page.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPixmap>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sheets/DlsPScable.h"
#include "sheets/DlsReinfRow.h"
#include "sheets/DlsReinfStirrup.h"
#include "sheets/PathTypePictures.h"
#include "sheets/ReinforcementModel.h"
#include "support/ModelEnvironment.h"
#include "ui/BaseDlg.h"
#include "ui/BitmapCombo.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"

namespace reinforcement_sheet_view_test {

// Puts the cable, stirrup and flexural row sheets inside real dialogs, tests the picture list laid
// over the cable page's path type, and saves a picture of each page. A SheetDialog builds its
// sheet and view together, and its OnInitDialog embeds the view. Page state is then set through
// the sheet, and the update calls carry it to the window. savePages activates each page, grabs the
// dialog, checks for cut-off texts and writes the file.
class ReinforcementSheetViewTest : public ModelTest {};

// Sizes are in dialog units. The placeholder for the sheet leaves equal side margins, 7 + 290 + 7
// = 304, and ends at 171, above the buttons at 176.
DialogTemplate ownerTemplate(int id, const std::string& caption) {
  DialogTemplate dialog;
  dialog.id = id;
  dialog.caption = caption;
  dialog.width = 304;
  dialog.height = 196;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 290, 164),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 186, 176, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 246, 176, 50, 14),
  };
  return dialog;
}

// A dialog carrying one sheet as the cable, stirrup and row dialogs carry theirs.
template <class Sheet>
class SheetDialog : public BaseDlg {
 public:
  // The view is built on the sheet member, not on a copy, so changes made through the sheet are
  // the ones the window shows.
  SheetDialog(int id, const std::string& caption, const BridgeModelInput& input)
      : BaseDlg(ownerTemplate(id, caption)), sheet(&input), view(sheet) {}
  // The base runs first because embed needs the dialog's controls to exist. If the base fails,
  // nothing is embedded.
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    return true;
  }
  // Must stay declared before the view: members are constructed in declaration order, and the
  // view's initializer uses the sheet.
  Sheet sheet;
  SheetView view;
};

// Page indexes are paired with file names. A failed ASSERT returns from this function alone, so
// the calling test goes on with its next dialog.
void savePages(BaseDlg& dialog, PageSheet& sheet, const std::vector<std::pair<int, std::string>>& pages) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  for (const auto& [index, name] : pages) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(sheet.setActivePage(index));
    const QPixmap picture = dialog.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(dialog)), "");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
  }
}

// Follows the picture list from attachment through changes made by the page, picks made by the
// user, disabling and a return to the page.
TEST_F(ReinforcementSheetViewTest, ThePathTypePicturesFollowThePageAndPassPicksOn) {
  page_test::ReinforcementModel model;
  SheetDialog<DlsPScable> dialog(237, "Prestress Cable Paths", model.input());
  DlpPSparabolic& page = dialog.sheet.pathPage;
  // Attached before the dialog is initialized. The list exists at once but is filled only during
  // OnInitDialog, which the isPrepared checks on both sides show.
  BitmapCombo* pictures = attachPathTypePictures(dialog.view.pageView(0), page);
  ASSERT_NE(pictures, nullptr);
  EXPECT_FALSE(pictures->isPrepared());
  dialog.OnInitDialog();
  ASSERT_TRUE(pictures->isPrepared());
  EXPECT_EQ(pictures->count(), 6);
  EXPECT_EQ(pictures->itemText(5).toStdString(), "Path Type 6");
  EXPECT_FALSE(pictures->normalPictures().isEmpty());

  // The page's field is set first, then shown. The picture list must follow to index 2 without
  // being touched itself.
  page.pathTypeIndex = 2;
  page.showPath();
  page.updateControls();
  EXPECT_EQ(pictures->currentIndex(), 2);
  // A pick in the pictures is the user's: the type's enabling follows.
  pictures->setCurrentIndex(4);
  // QComboBox emits activated for user interaction, not for setCurrentIndex, so the test emits it
  // to stand for the pick.
  emit pictures->activated(4);
  EXPECT_EQ(page.getPathType(), 4);
  EXPECT_FALSE(dialog.view.pageView(0).GetDlgItem(DlpPSparabolic::IDC_LLP)->isEnabled());
  // The picture list has to take its enabling from the page control it covers, in both directions.
  page.disableControls();
  EXPECT_FALSE(pictures->isEnabled());
  page.updateControls();
  EXPECT_TRUE(pictures->isEnabled());

  // A second activation keeps the pictures as they are.
  ASSERT_TRUE(dialog.sheet.setActivePage(1));
  ASSERT_TRUE(dialog.sheet.setActivePage(0));
  // Filling the list again on activation would give 12 entries and could lose the choice of index
  // 4.
  EXPECT_EQ(pictures->count(), 6);
  EXPECT_EQ(pictures->currentIndex(), 4);
}

// Each sheet gets its own block, so one dialog is destroyed before the next is built.
TEST_F(ReinforcementSheetViewTest, Screenshots) {
  page_test::ReinforcementModel model;
  {
    SheetDialog<DlsPScable> dialog(237, "Prestress Cable Paths", model.input());
    attachPathTypePictures(dialog.view.pageView(0), dialog.sheet.pathPage);
    dialog.OnInitDialog();
    dialog.sheet.pathPage.updateControls();
    // A material is chosen before showProperties, so that the page is pictured with that
    // material's properties.
    dialog.sheet.cablePage.materialIndex = 0;
    dialog.sheet.cablePage.showProperties();
    dialog.sheet.cablePage.updateControls();
    dialog.sheet.framePage.updateControls();
    savePages(dialog, dialog.sheet,
              {{0, "cable-path.png"}, {1, "cable-properties.png"}, {2, "cable-frame.png"}});
  }
  {
    SheetDialog<DlsReinfStirrup> dialog(276, "Shear Reinforcement", model.input());
    dialog.OnInitDialog();
    // The row choice is set before updateControls, which brings the page's enabling in line with
    // it.
    dialog.sheet.stirrupPage.rowIndex = 1;
    dialog.sheet.stirrupPage.updateControls();
    savePages(dialog, dialog.sheet, {{0, "stirrup-data.png"}});
  }
  {
    SheetDialog<DlsReinfRow> dialog(275, "Flexural Reinforcement", model.input());
    dialog.OnInitDialog();
    dialog.sheet.barPage.enableControls();
    dialog.sheet.startPage.enableControls();
    dialog.sheet.segmentPage.enableControls();
    savePages(dialog, dialog.sheet,
              {{0, "flexure-bar.png"}, {1, "flexure-start.png"}, {2, "flexure-segment.png"}});
  }
}

}  // namespace reinforcement_sheet_view_test
