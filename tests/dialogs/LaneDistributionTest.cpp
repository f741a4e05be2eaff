// The live load distribution dialog: both pages checked before anything is written, the lists and
// the single-lane option written only when changed, and one option for the two pages.

#include <gtest/gtest.h>

#include <QTabWidget>

#include "DialogFixture.h"
#include "dialogs/DlgLoadNumLane.h"
#include "loads/LaneLayout.h"
#include "ui/DlgInformation.h"
#include "ui/PageView.h"

namespace {

using namespace dialogs_test;
using Page = DlpLoadNumLane;

// Shared start for the tests below: the example bridge is open and its modified flag cleared, so a
// later IsModified() speaks only of what the dialog did.
class LaneDistributionTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
    // Cleared after openExample(), so that opening the example cannot count as a change.
    document->SetModifiedFlag(false);
  }
  // The cast is unchecked, so this is valid only for the window of a DlgLoadNumLane, as in the
  // scripts that run() registers.
  static DlsLoadNumLane& sheetOf(Dialog& window) {
    return static_cast<DlgLoadNumLane&>(window).editor().sheet;
  }
  std::vector<LaneDistrib> storedList(const char* part) {
    std::vector<LaneDistrib> list;
    loads().getLaneLayout()->getDistributions(part, list);
    return list;
  }
  // The script is registered under the template id before DoModal() is entered, because DoModal()
  // returns only once the dialog is closed. The script therefore has to end it with IDOK or
  // IDCANCEL, and that id is the result.
  int run(const std::function<void(Dialog&)>& script) {
    scriptModal(DlgLoadNumLane::kTemplateId, script);
    DlgLoadNumLane dialog(manager(), notice);
    return dialog.DoModal();
  }
};

TEST_F(LaneDistributionTest, OkWithoutAChangeWritesNothing) {
  EXPECT_EQ(run([](Dialog& dialog) {
              EXPECT_EQ(dialog.windowTitle().toStdString(), "Live Load Distribution");
              QTabWidget* tabs = static_cast<DlgLoadNumLane&>(dialog).sheetView().tabs();
              ASSERT_EQ(tabs->count(), 2);
              EXPECT_EQ(tabs->tabText(0).toStdString(), "Superstructure");
              EXPECT_EQ(tabs->tabText(1).toStdString(), "Substructure");
              // Adding a set and deleting it leaves the list as it was, so OK has to judge by the
              // content of the list and not by the clicks.
              sheetOf(dialog).superPage.click(Page::IDC_NEW_SET);
              saveScreenshot(dialog, "live-load-distribution");
              sheetOf(dialog).superPage.click(Page::IDC_DELETE_SET);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

// No list changes here, so only the option can cause a write. The option starts at 0, so the
// stored value is also the expected number of notices: with 0 on the superstructure page and 1 on
// the other, 1 is stored with one notice, while 0 on both gives none.
TEST_F(LaneDistributionTest, OnePageChangingTheSingleLaneOptionIsStoredTheSuperstructureWinning) {
  const struct {
    const char* what;
    int super, sub;
    int stored;
  } cases[] = {
      {"only on the substructure tab", 0, 1, 1},
      {"only on the superstructure tab", 1, 0, 1},
      {"on both tabs alike", 1, 1, 1},
      {"on neither", 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one document, so the value stored by the case before has to be put back.
    loads().setSingleLane(0);
    notice.calls = 0;
    EXPECT_EQ(run([&](Dialog& dialog) {
                sheetOf(dialog).superPage.singleLane = c.super;
                sheetOf(dialog).subPage.singleLane = c.sub;
                dialog.clickButton(IDOK);
              }),
              IDOK);
    EXPECT_EQ(loads().getSingleLane(), c.stored);
    EXPECT_EQ(notice.calls, c.stored);
  }
}

TEST_F(LaneDistributionTest, AChangedListKeepsTheOptionOfTheSuperstructurePage) {
  loads().setSingleLane(0);
  EXPECT_EQ(run([](Dialog& dialog) {
              DlsLoadNumLane& sheet = sheetOf(dialog);
              sheet.superPage.click(Page::IDC_NEW_SET);
              sheet.superPage.typeText(Page::IDC_LANES, "2.5");
              ASSERT_TRUE(sheet.setActivePage(DlsLoadNumLane::kSub));
              // The same 0 and 1 without a list change would store 1. Here the superstructure list
              // has changed as well, and its page's 0 is what remains.
              sheet.subPage.singleLane = 1;
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 1);
  const std::vector<LaneDistrib> stored = storedList("super");
  ASSERT_EQ(stored.size(), 1u);
  ASSERT_EQ(stored[0].entries.size(), 1u);
  EXPECT_EQ(stored[0].entries[0].numLanes, 2.5);
  EXPECT_EQ(loads().getSingleLane(), 0);
}

TEST_F(LaneDistributionTest, ARefusedSubstructureEntryStaysCurrentAndNothingIsWritten) {
  EXPECT_EQ(run([this](Dialog& dialog) {
              DlsLoadNumLane& sheet = sheetOf(dialog);
              // A good change on the first page comes before the bad one on the second, so writing
              // page by page would leave this set in the stored list.
              sheet.superPage.click(Page::IDC_NEW_SET);
              LaneDistrib wrong;
              wrong.entries.resize(2);  // the bridge begin, then an entry on no component
              sheet.subPage.distributions = {wrong};
              sheet.subPage.selectedDistribution = 0;
              sheet.subPage.selectedLayout = 1;
              dialog.clickButton(IDOK);
              // The refused OK leaves the dialog open, so the script goes on checking inside it
              // and then has to cancel, which makes IDCANCEL the result.
              EXPECT_EQ(box.texts, std::vector<std::string>{"Invalid component"});
              EXPECT_EQ(sheet.getActiveIndex(), DlsLoadNumLane::kSub);
              EXPECT_EQ(static_cast<DlgLoadNumLane&>(dialog).sheetView().tabs()->currentIndex(),
                        DlsLoadNumLane::kSub);
              EXPECT_TRUE(storedList("super").empty());
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_TRUE(storedList("super").empty());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(LaneDistributionTest, MoreInfoShowsTheLaneDistributionTopic) {
  std::string heading;
  // Registered before the outer dialog runs, since the click on its button opens this one while
  // the outer script is still in progress.
  scriptModal(DlgInformation::kTemplateId, [&heading](Dialog& dialog) {
    heading = dialog.controlText(DlgInformation::kTitleId);
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(run([](Dialog& dialog) {
              dialog.clickButton(DlgLoadNumLane::kMoreInfoId);
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(heading, "Information About Live Load Distribution");
}

}  // namespace
