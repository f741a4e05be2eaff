// The internal control settings dialog: its two pages over the placeholder, the values read from
// both pages, the tolerance checks and an OK that writes all eleven settings only after a change.

#include <gtest/gtest.h>

#include <QTabWidget>

#include "DialogFixture.h"
#include "core/AppSettings.h"
#include "dialogs/DlgControl.h"
#include "ui/PageView.h"

namespace {

using namespace dialogs_test;
using Live = DlpControlLiveLoad;
using Prestress = DlpControlPrestress;

// The maxima 10, 0.25 and 0.25 are set in the loop. A tolerance fails once it reaches its maximum,
// and with several failures the last in the order P-jack, f'c, f'ci gives the message. In the
// third row P-jack (10 against 10) and f'ci (0.3 against 0.25) both fail, and f'ci is named.
TEST(ControlTolerancesTest, TheLastToleranceNotBelowItsMaximumIsReported) {
  const struct {
    double tolPjack, tolFpc, tolFci;
    const char* message;
  } cases[] = {
      {9.0, 0.2, 0.2, ""},
      {10.0, 0.2, 0.2, "P-jack tolerance is larger than the maximum"},  // equal fails too
      {10.0, 0.2, 0.3, "f'ci tolerance is larger than the maximum"},
      {12.0, 0.25, 0.2, "f'c tolerance is larger than the maximum"},
      {12.0, 0.5, 0.5, "f'ci tolerance is larger than the maximum"},
  };
  for (const auto& c : cases) {
    ControlValues values;
    values.maxPjack = 10.0;
    values.maxFpc = 0.25;
    values.maxFci = 0.25;
    values.tolPjack = c.tolPjack;
    values.tolFpc = c.tolFpc;
    values.tolFci = c.tolFci;
    EXPECT_EQ(ControlSettingsEditor::checkTolerances(values), c.message) << c.message;
  }
}

class ControlSettingsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    settings().applyStepDefaults();
    settings().applyDesignDefaults();
    settings().applyCableStepDefault();
    // Shown rounded as "2.00 ft".
    settings().setInfluenceStep(2.0004);
    // Cleared last, so that a set flag after a run can only come from the dialog.
    document->SetModifiedFlag(false);
  }
  AppSettings& settings() { return *manager().getAppSettings(); }
  // The cast is unchecked: pass only the window of a script registered for
  // DlgControl::kTemplateId, as run() does.
  static DlsControl& sheetOf(Dialog& window) { return static_cast<DlgControl&>(window).editor().sheet; }
  // The script is registered before the dialog exists and plays inside DoModal. It has to close
  // the dialog itself, and the button it closes with is the result.
  int run(const std::function<void(Dialog&)>& script) {
    scriptModal(DlgControl::kTemplateId, script);
    DlgControl dialog(manager(), notice);
    return dialog.DoModal();
  }
};

// The stored 2.0004 shows as "2.00 ft", which reads back as 2.0. Writing the texts without an edit
// would therefore lose the 0.0004, hence the exact comparison at the end.
TEST_F(ControlSettingsTest, OkWithoutAnEditWritesNothingThoughATextRoundsItsValue) {
  EXPECT_EQ(run([](Dialog& dialog) {
              EXPECT_EQ(dialog.windowTitle().toStdString(), "Internal Control Settings");
              auto& control = static_cast<DlgControl&>(dialog);
              QTabWidget* tabs = control.sheetView().tabs();
              // A failed ASSERT leaves this lambda alone, not the test, and needs the lambda to
              // return void.
              ASSERT_EQ(tabs->count(), 2);
              EXPECT_EQ(tabs->tabText(0).toStdString(), "Live Load");
              EXPECT_EQ(tabs->tabText(1).toStdString(), "Prestress");
              EXPECT_EQ(sheetOf(dialog).liveLoadPage.getText(Live::IDC_INFLUENCE_STEP), "2.00 ft");
              saveScreenshot(dialog, "internal-control-settings");
              sheetOf(dialog).setActivePage(1);
              saveScreenshot(dialog, "internal-control-settings-prestress");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(settings().getInfluenceStep(), 2.0004);
}

TEST_F(ControlSettingsTest, EditingTheTruckStepWritesAllElevenAsReadWithOneNotice) {
  // Taken before the run because OK rewrites these settings too. The P-jack maximum is compared
  // with a relative tolerance, since it comes back from a text.
  const int even = settings().getPSDIterations("even");
  const double maxPjack = settings().getPSDPjack("max");
  EXPECT_EQ(run([](Dialog& dialog) {
              sheetOf(dialog).liveLoadPage.typeText(Live::IDC_TRUCK_STEP, "4.5 ft");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
  EXPECT_EQ(settings().getTruckStep(), 4.5);
  EXPECT_EQ(settings().getInfluenceStep(), 2.0);  // as its text reads
  EXPECT_EQ(settings().getPSDIterations("even"), even);
  EXPECT_NEAR(settings().getPSDPjack("max"), maxPjack, 1e-9 * maxPjack);
}

TEST_F(ControlSettingsTest, AValueRetypedInAnotherUnitIsNoChange) {
  // Replaces the fixture's 2.0004, so that 24 in, which is 2 ft, equals the stored value although
  // the text differs.
  settings().setInfluenceStep(2.0);
  EXPECT_EQ(run([](Dialog& dialog) {
              sheetOf(dialog).liveLoadPage.typeText(Live::IDC_INFLUENCE_STEP, "24 in");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ControlSettingsTest, AFailureKeepsTheDialogOpenWithOneMessageAndWritesNothing) {
  const struct {
    const char* what;
    int field;
    const char* text;
    const char* message;
  } cases[] = {
      {"tolerance equal to the maximum", Prestress::IDC_TOL_PJACK, "40000 kip",
       "P-jack tolerance is larger than the maximum"},
      {"two tolerances too large: the last one", Prestress::IDC_TOL_FCI, "9 ksi",
       "f'ci tolerance is larger than the maximum"},
      {"a page's read error comes before the tolerances", Prestress::IDC_MAX_FPC, "0 ksi", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    box.texts.clear();
    // An empty text marks the row whose message is fetched from the page in the script.
    std::string expected = c.message != nullptr ? c.message : "";
    EXPECT_EQ(run([&](Dialog& dialog) {
                DlsControl& sheet = sheetOf(dialog);
                // Every row starts with a P-jack tolerance that is too large. The second row thus
                // has two failures, and the third a read error on top of a tolerance failure.
                sheet.prestressPage.setText(Prestress::IDC_TOL_PJACK, "40000 kip");
                sheet.prestressPage.setText(c.field, c.text);
                if (expected.empty()) sheet.prestressPage.readMaxFpc(expected);
                // The live load page is current: the prestress page is found by the reads.
                ASSERT_EQ(sheet.getActiveIndex(), 0);
                // OK must be refused here. Only then does the click on Cancel reach an open dialog
                // and make the run return IDCANCEL.
                dialog.clickButton(IDOK);
                dialog.clickButton(IDCANCEL);
              }),
              IDCANCEL);
    // Without this, a read that gave no error text would leave nothing meaningful to compare.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(box.texts, std::vector<std::string>{expected});
  }
  EXPECT_EQ(notice.calls, 0);
  EXPECT_EQ(settings().getInfluenceStep(), 2.0004);

  // The current page's own check comes first and alone.
  box.texts.clear();
  // Both pages are wrong at once, yet one message is expected, because the tolerances are not
  // reached while the current page fails.
  EXPECT_EQ(run([](Dialog& dialog) {
              sheetOf(dialog).liveLoadPage.typeText(Live::IDC_INFLUENCE_STEP, "0 ft");
              sheetOf(dialog).prestressPage.setText(Prestress::IDC_TOL_PJACK, "40000 kip");
              dialog.clickButton(IDOK);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Influence step size must be positive"});
  EXPECT_EQ(notice.calls, 0);
}

}  // namespace
