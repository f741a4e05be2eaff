// The girder section sheets in a window: the hidden fields stay hidden, what the user does in the
// window reaches the page cores, and pictures of the pages for a person to look at.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTabWidget>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "sheets/DlsBoxGSolid.h"
#include "sheets/DlsBoxGirder.h"
#include "sheets/DlsTGirder.h"
#include "sheets/SectionPageTestSupport.h"
#include "ui/BaseDlg.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"

namespace girder_sheet_view_test {

// The tab placeholder marks where the sheet goes: 246 wide from 7 leaves 7 units at the right of
// the 260, and it ends at 165, above the buttons that start at 170.
DialogTemplate hostTemplate(const std::string& caption) {
  DialogTemplate dialog;
  dialog.id = 970;
  dialog.caption = caption;
  dialog.width = 260;
  dialog.height = 190;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 246, 158),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 135, 170, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 195, 170, 50, 14),
  };
  return dialog;
}

// A stand-in for the shape dialog: embeds the sheet, then lets the pages set their boxes.
template <class Sheet>
class HostDialog : public BaseDlg {
 public:
  explicit HostDialog(const std::string& caption) : BaseDlg(hostTemplate(caption)), view(sheet) {
    sheet.setOwner(&owner);
  }
  // The base class runs first because the view is embedded into the dialog it has set up; if that
  // fails, nothing is embedded.
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    return true;
  }
  // Returns void because the ASSERT macros leave the function with a plain return. A failed one
  // ends this helper alone, and the calling test carries on with its next sheet.
  void savePictures(const std::vector<std::pair<int, std::string>>& pages) {
    const std::filesystem::path folder = dialog_test::screenshotFolder();
    for (const auto& [index, name] : pages) {
      ASSERT_TRUE(sheet.setActivePage(index)) << name;
      const QPixmap picture = grab();
      // Measured once the picture has laid the window out: every text in it is whole.
      EXPECT_EQ(describeClippedTexts(findClippedTexts(*this)), "");
      ASSERT_FALSE(picture.isNull());
      EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
    }
  }
  // The order of these members matters. The view is built from the sheet and the sheet keeps the
  // owner's address, so the owner is declared first and, as members are destroyed in reverse, goes
  // last.
  page_test::RecordingOwner owner;
  Sheet sheet;
  SheetView view;
};

TEST(GirderSheetView, TypingInTheWindowMirrorsAndRefreshesThroughThePages) {
  HostDialog<DlsBoxGirder> dialog("Box Girder Shape");
  // The texts are put into the pages before the window is set up. The symmetry is settled
  // afterwards from the filled pages: the exterior page then treats its sides as one, while the
  // overhangs keep a right side of their own.
  page_test::fillGirder(dialog.sheet);
  dialog.OnInitDialog();
  dialog.sheet.exteriorPage.initSymmetric();
  dialog.sheet.overhangPage.initSymmetric();
  EXPECT_EQ(dialog.view.tabs()->count(), 5);
  EXPECT_EQ(dialog.view.tabs()->tabText(2).toStdString(), "Exterior Girders");
  ASSERT_TRUE(dialog.sheet.setActivePage(2));
  PageView& exterior = dialog.view.pageView(2);
  EXPECT_EQ(exterior.controlText(DlpBoxExterior::IDC_LEFT_GROUP), "Exterior Web Dimensions");
  // The setup may have refreshed already, so the test looks at the increase. One typed text must
  // cause a single refresh, even though it changes the right field as well.
  const int before = dialog.owner.refreshes;
  exterior.typeText(DlpBoxExterior::IDC_LEFT_THICK, "14 in");
  EXPECT_EQ(exterior.controlText(DlpBoxExterior::IDC_RIGHT_THICK), "14 in");
  EXPECT_EQ(dialog.owner.refreshes, before + 1);
  // The overhangs' sides differ: the right side is the user's own.
  ASSERT_TRUE(dialog.sheet.setActivePage(3));
  EXPECT_EQ(dialog.view.pageView(3).controlText(DlpBoxOverhang::IDC_RIGHT_GROUP), "Right Overhang");
}

TEST(GirderSheetView, Screenshots) {
  HostDialog<DlsBoxGirder> box("Box Girder Shape");
  page_test::fillGirder(box.sheet);
  box.OnInitDialog();
  box.sheet.exteriorPage.initSymmetric();
  box.sheet.overhangPage.initSymmetric();
  box.savePictures({{0, "box-girder-overall.png"},
                    {1, "box-girder-interior-individual.png"},
                    {2, "box-girder-exterior.png"},
                    {3, "box-girder-overhangs.png"},
                    {4, "box-girder-fillets.png"}});

  HostDialog<DlsBoxGSolid> solid("Box Girder (Solid) Shape");
  // This sheet's texts are set by hand, again before OnInitDialog.
  solid.sheet.solidPage.nameText = "Solid Box 1";
  solid.sheet.solidPage.widthText = "20.00 ft";
  solid.sheet.solidPage.depthText = "60.00 in";
  solid.sheet.solidPage.leftOffsetText = solid.sheet.solidPage.rightOffsetText = "12.00 in";
  solid.OnInitDialog();
  solid.sheet.solidPage.initSymmetric();
  solid.sheet.overhangPage.initSymmetric();
  solid.savePictures({{0, "solid-box-overall.png"}});

  HostDialog<DlsTGirder> tee("T Girder Shape");
  // Fills the sheet first; the lines below then replace the overall page's texts with those of a T
  // girder.
  page_test::fillGirder(tee.sheet);
  tee.sheet.overallPage.nameText = "T Girder 1";
  tee.sheet.overallPage.widthText = "8.00 ft";
  tee.sheet.overallPage.depthText = "48.00 in";
  tee.sheet.overallPage.topSlabText = "8.00 in";
  tee.sheet.overallPage.bottomSlabText = "0.00 in";
  tee.OnInitDialog();
  // isHidden() is true just for a widget hidden explicitly, so it tells something even though the
  // dialog is not on screen, where isVisible() would be false for any control.
  EXPECT_TRUE(tee.view.pageView(0).GetDlgItem(DlpBoxOverall::IDC_BOTTOM_SLAB)->isHidden());
  tee.savePictures({{0, "t-girder-overall.png"}});
}

}  // namespace girder_sheet_view_test
