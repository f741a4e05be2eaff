// The bent and support sheets in a window: an owner opens the bent sheet on "Columns" as the bents
// dialog does, and pictures of the three bent pages and of the support page.

#include <gtest/gtest.h>

#include <QPixmap>
#include <QTabWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "model/BridgeModelInput.h"
#include "model/ColumnType.h"
#include "model/Stiffness.h"
#include "sheets/ColumnPageOwner.h"
#include "sheets/DlpSupportConnection.h"
#include "sheets/DlsBent.h"
#include "support/ModelEnvironment.h"
#include "ui/BaseDlg.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"

namespace bent_sheet_view_test {

class BentSheetViewTest : public ModelTest {
 protected:
  BentSheetViewTest() { use(ModelEnvironment::kUS, SpecKind::LrfdUS); }
};

DialogTemplate ownerTemplate(int height) {
  DialogTemplate dialog;
  dialog.id = 961;
  dialog.caption = "Bents";
  dialog.width = 314;
  dialog.height = height + 36;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 300, height),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 196, height + 14, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 256, height + 14, 50, 14),
  };
  return dialog;
}

struct SheetModel {
  SheetModel() {
    auto type = std::make_unique<ColumnType>();
    type->setName("Round 6 ft");
    input.insertColumnType(std::move(type), 0);
    for (const auto& [kind, name] :
         {std::pair{Stiffness::TRANSLATION, "Elastomeric pad"}, std::pair{Stiffness::ROTATION, "Rocker"},
          std::pair{Stiffness::FULL6X6, "Pile group"}}) {
      auto stiffness = std::make_unique<Stiffness>();
      stiffness->setStiffnessType(kind);
      stiffness->setName(name);
      input.insertStiffness(std::move(stiffness), input.getNumStiffnesses());
    }
  }
  BridgeModelInput input;
};

// Owns the bent sheet the way the bents dialog does: it is the Columns page's owner and opens on
// the Columns tab once every page exists.
class BentOwner : public BaseDlg, public ColumnPageOwner {
 public:
  explicit BentOwner(const BridgeModelInput& input)
      : BaseDlg(ownerTemplate(200)), sheet(&input), view(sheet) {
    sheet.columnPage.owner = this;
    sheet.columnPage.label = "C1";
    sheet.columnPage.usedLabels = {"C2"};
    sheet.connectionPage.jointedState = 1;
    sheet.connectionPage.aheadConnectionIndex = 5;
  }
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    sheet.setActivePage(sheet.columnsPageIndex);
    sheet.geometryPage.updateControls();
    sheet.columnPage.updateControls();
    sheet.connectionPage.updateControls();
    return true;
  }
  void updateSelectedColumn(bool skip) override {
    if (!skip) ++updates;
  }
  DlsBent sheet;
  SheetView view;
  int updates = 0;
};

class SupportOwner : public BaseDlg {
 public:
  explicit SupportOwner(const BridgeModelInput& input)
      : BaseDlg(ownerTemplate(230)), sheet(&input), view(sheet) {
    sheet.connectionPage.jointedState = 1;
    sheet.connectionPage.backConnectionIndex = 3;
  }
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    sheet.connectionPage.updateControls();
    return true;
  }
  DlsSupport sheet;
  SheetView view;
};

TEST_F(BentSheetViewTest, TheOwnerOpensOnColumnsAndTypingALabelReachesIt) {
  SheetModel model;
  BentOwner dialog(model.input);
  dialog.OnInitDialog();
  EXPECT_EQ(dialog.view.tabs()->count(), 3);
  EXPECT_EQ(dialog.view.tabs()->currentIndex(), 1);
  EXPECT_EQ(dialog.view.tabs()->tabText(1).toStdString(), "Columns");
  PageView& columns = dialog.view.pageView(1);
  EXPECT_EQ(columns.controlText(DlpColumn::IDC_LABEL), "C1");
  const int before = dialog.updates;
  columns.typeText(DlpColumn::IDC_LABEL, "C7");
  EXPECT_GT(dialog.updates, before);
  EXPECT_EQ(dialog.sheet.columnPage.getText(DlpColumn::IDC_LABEL), "C7");
}

// For a person to look at.
TEST_F(BentSheetViewTest, Screenshots) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  SheetModel model;
  BentOwner bent(model.input);
  bent.OnInitDialog();
  for (const auto& [index, name] :
       {std::pair{0, "bent-geometry-page.png"}, std::pair{1, "bent-columns-page.png"},
        std::pair{2, "bent-connection-page.png"}}) {
    ASSERT_TRUE(bent.sheet.setActivePage(index));
    const QPixmap picture = bent.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(bent)), "");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
  }
  SupportOwner support(model.input);
  support.OnInitDialog();
  const QPixmap picture = support.grab();
  // Measured once the picture has laid the window out: every text in it is whole.
  EXPECT_EQ(describeClippedTexts(findClippedTexts(support)), "");
  ASSERT_FALSE(picture.isNull());
  EXPECT_TRUE(picture.save(QString::fromStdString((folder / "support-page.png").string())));
}

}  // namespace bent_sheet_view_test
