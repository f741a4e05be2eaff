// The general information dialog: its sheet over the placeholder, and an OK that reads all three
// pages before any of them writes.

#include <gtest/gtest.h>

#include <QTabWidget>

#include "DialogFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgGeneralInfo.h"
#include "dialogs/DlgSpan.h"
#include "dialogs/RegisterDialogs.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "ui/PageView.h"

namespace {

using namespace dialogs_test;

class GeneralInfoDialogTest : public DialogsTest {
 protected:
  // Fetches the record through the manager on each call, so a test sees the model as it stands at
  // that moment.
  GeneralData& data() { return *manager().getBridgeModel()->getModelInput()->getGeneralData(); }
};

TEST_F(GeneralInfoDialogTest, OkWithoutAChangeAppliesNothing) {
  openExample();
  // The script has to be in place before DoModal, because its click on OK is what ends the dialog.
  scriptModal(DlgGeneralInfo::kTemplateId, [&](Dialog& window) {
    // The cast holds because the script is bound to the template id of this dialog class.
    auto& dialog = static_cast<DlgGeneralInfo&>(window);
    EXPECT_EQ(window.windowTitle().toStdString(), "General Information");
    EXPECT_EQ(dialog.sheetView().geometry(), window.GetDlgItem(DlgGeneralInfo::kPlaceholderId)->geometry());
    EXPECT_EQ(dialog.sheetView().tabs()->count(), 3);
    EXPECT_EQ(dialog.sheetView().tabs()->tabText(2).toStdString(), "Skew");
    saveScreenshot(window, "general-information");
    dialog.editor().sheet.setActivePage(1);
    saveScreenshot(window, "general-information-bridge-data");
    window.clickButton(IDOK);
  });
  DlgGeneralInfo dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // With nothing edited, OK must neither send a notice nor mark the document as modified.
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_TRUE(box.texts.empty());
}

TEST_F(GeneralInfoDialogTest, ABadSkewWritesNothingAndCancelLeavesTheModel) {
  openExample();
  // Kept by value, so it can be compared after the refused OK and again after Cancel.
  const double humidity = data().getRelativeHumidity();
  scriptModal(DlgGeneralInfo::kTemplateId, [&](Dialog& window) {
    auto& dialog = static_cast<DlgGeneralInfo&>(window);
    DlsGeneralInfo& sheet = dialog.editor().sheet;
    // A valid edit on a page other than the faulty one: were the pages written as they are read,
    // 42 could reach the model before the skew is refused.
    sheet.bridgeDataPage.setText(DlpGeneralData::IDC_HUMIDITY, "42");
    ASSERT_TRUE(sheet.setActivePage(DlsGeneralInfo::kSkew));
    // One degree below the lowest allowed value.
    sheet.skewPage.setText(DlpGeneralDataMisc::IDC_SKEW_ANGLE, "-91 deg");
    window.clickButton(IDOK);
    EXPECT_EQ(box.texts, std::vector<std::string>{"Skew Angle must be between -90 and 90"});
    EXPECT_EQ(dialog.sheetView().tabs()->currentIndex(), DlsGeneralInfo::kSkew);
    EXPECT_EQ(data().getRelativeHumidity(), humidity);
    // A refused OK leaves the dialog open, so Cancel has to end it; hence DoModal returns
    // IDCANCEL.
    window.clickButton(IDCANCEL);
  });
  DlgGeneralInfo dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(data().getRelativeHumidity(), humidity);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(GeneralInfoDialogTest, AValidChangeIsWrittenWithOneNotice) {
  openExample();
  scriptModal(DlgGeneralInfo::kTemplateId, [&](Dialog& window) {
    auto& dialog = static_cast<DlgGeneralInfo&>(window);
    dialog.editor().sheet.bridgeDataPage.setText(DlpGeneralData::IDC_HUMIDITY, "42");
    // A second page is edited too, so the single notice covers the whole OK and not each page.
    dialog.editor().sheet.identificationPage.setText(DlpGeneralID::IDC_ROUTE, "101");
    window.clickButton(IDOK);
  });
  DlgGeneralInfo dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(data().getRelativeHumidity(), 42.0);
  EXPECT_EQ(manager().getBridgeModel()->getModelInput()->getGeneralID()->getLocation().Route, "101");
}

TEST_F(GeneralInfoDialogTest, TheMenuCommandsOpenTheGeneralInformationAndSpansDialogs) {
  openExample();
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // Here the registry opens the dialog, not the test, so the script is matched by the template id
  // alone.
  scriptModal(DlgGeneralInfo::kTemplateId, [](Dialog& window) { window.clickButton(IDOK); });
  EXPECT_EQ(registry.open(DlgGeneralInfo::kCommandId), DialogRegistry::kOk);
  // The spans dialog opens on the span it is given.
  std::string shown;
  scriptModal(DlgSpan::kTemplateId, [&shown](Dialog& window) {
    shown = window.controlText(DlgSpan::IDC_LABEL);
    window.clickButton(IDOK);
  });
  // The argument counts from zero: 2 opens the third span, labelled "Span 3".
  EXPECT_EQ(registry.open(DlgSpan::kCommandId, 2), DialogRegistry::kOk);
  EXPECT_EQ(shown, "Span 3");
  EXPECT_FALSE(document->IsModified());
}

}  // namespace
