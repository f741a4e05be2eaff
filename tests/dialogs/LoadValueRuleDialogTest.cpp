// One rule for each value of the loads: each refusal the lane distribution, load factor and
// control settings dialogs show, typed in by the user, and the same value put into a copy of the
// example, which is refused in the same words followed by the field, its owner and its line: as the
// document is opened, or by the check Analyze makes first.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "core/AppSettings.h"
#include "dialogs/DlgControl.h"
#include "dialogs/DlgLoadFactor.h"
#include "dialogs/DlgLoadNumLane.h"
#include "dialogs/DlgLoadUser.h"
#include "dialogs/LoadFactorGridWnd.h"
#include "loads/LoadManager.h"
#include "loads/LoadValueRuleEdits.h"
#include "support/TempFiles.h"
#include "ui/PageView.h"

namespace {

using namespace dialogs_test;
using load_value_rule_edits::atLine;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class LoadValueRuleDialogTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    openExample();
  }
  // The refusal of the document: the message of its opening, or when it opens, the check of
  // Analyze; empty when neither refuses it.
  std::string documentRefusal(const std::string& text) {
    test_support::TempFile file("value-rule-dialog.orv");
    test_support::writeText(file.path(), text);
    services.messages.clear();
    // One document at a time: the example is closed first, whether or not this one opens.
    document = app->OpenDocumentFile(file.path());
    if (document == nullptr) return services.messages.empty() ? std::string() : services.messages.back();
    return loads().findValueProblem();
  }
};

TEST_F(LoadValueRuleDialogTest, ALaneRowIsRefusedInTheDialogsWordsByTheDocumentsCheck) {
  const struct {
    int field;
    const char* typed;
    const char* key;
    load_value_rule_edits::LaneRow row;
  } cases[] = {
      {DlpLoadNumLane::IDC_DISTANCE, "-50", "Distance", {"00000002", "-50", "1"}},
      {DlpLoadNumLane::IDC_DISTANCE, "500", "Distance", {"00000002", "500", "1"}},
      {DlpLoadNumLane::IDC_LANES, "0", "NumLanes", {"00000002", "0", "0"}},
      {DlpLoadNumLane::IDC_LANES, "5e-324", "NumLanes", {"00000002", "0", "5e-324"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    openExample();
    document->SetModifiedFlag(false);
    box.texts.clear();
    scriptModal(DlgLoadNumLane::kTemplateId, [&](Dialog& dialog) {
      dialog.show();
      PageView& page = static_cast<DlgLoadNumLane&>(dialog).sheetView().pageView(0);
      input_events::clickOn(*page.GetDlgItem(DlpLoadNumLane::IDC_NEW_SET));
      input_events::clickOn(*page.GetDlgItem(DlpLoadNumLane::IDC_NEW_ENTRY));
      input_events::typeInto(*page.GetDlgItem(c.field), c.typed);
      input_events::clickOn(*dialog.GetDlgItem(IDOK));
      EXPECT_TRUE(dialog.isVisible());
      if (dialog.isVisible()) input_events::clickOn(*dialog.GetDlgItem(IDCANCEL));
    });
    {
      DlgLoadNumLane dialog(manager(), notice);
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(box.texts.size(), 1u);
    const std::string words = box.texts.front();

    const std::string text = load_value_rule_edits::withLaneLayout(c.row);
    EXPECT_THAT(
        documentRefusal(text),
        StartsWith(words + ": " + c.key + load_value_rule_edits::kRowOwner +
                   atLine(text, std::string("<") + c.key, load_value_rule_edits::kSecondRow) + " is "));
  }
}

TEST_F(LoadValueRuleDialogTest, ALoadFactorIsRefusedInTheDialogsWordsAsTheDocumentIsOpened) {
  for (const char* factor : {"1e308", "-1e308", "1e15", "-100.5", "1e-320"}) {
    SCOPED_TRACE(factor);
    openExample();
    document->SetModifiedFlag(false);
    box.texts.clear();
    scriptModal(DlgLoadFactor::kTemplateId, [&](Dialog& dialog) {
      dialog.show();
      LoadFactorGridWnd& grid = static_cast<DlgLoadFactor&>(dialog).grid();
      grid.typeInCell(grid.headerRows(), 1, factor);
      input_events::clickOn(*dialog.GetDlgItem(IDOK));
      EXPECT_TRUE(dialog.isVisible());
      if (dialog.isVisible()) input_events::clickOn(*dialog.GetDlgItem(IDCANCEL));
    });
    {
      DlgLoadFactor dialog(manager(), notice);
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_FALSE(document->IsModified());
    ASSERT_FALSE(box.texts.empty());
    const std::string words = box.texts.front();
    EXPECT_THAT(words, StartsWith("A load factor must be "));

    const std::string text = load_value_rule_edits::withUserFactor(factor);
    EXPECT_THAT(documentRefusal(text),
                HasSubstr(words + ": UserFactors._1 of the load factors" +
                          atLine(text, std::string("<_1 Type='R'> ") + factor) + " is "));
  }
}

TEST_F(LoadValueRuleDialogTest, ATruckStepIsRefusedInTheSettingsWordsAsTheDocumentIsOpened) {
  for (const char* step : {"0", "-5", "1e-320", "-1e-320"}) {
    SCOPED_TRACE(step);
    openExample();
    const double truckStep = manager().getAppSettings()->getTruckStep();
    document->SetModifiedFlag(false);
    box.texts.clear();
    // Typed into the live load page and OK pressed, as the user does.
    scriptModal(DlgControl::kTemplateId, [&](Dialog& dialog) {
      dialog.show();
      PageView& page = static_cast<DlgControl&>(dialog).sheetView().pageView(0);
      input_events::typeInto(*page.GetDlgItem(DlpControlLiveLoad::IDC_TRUCK_STEP), std::string(step) + " ft");
      input_events::clickOn(*dialog.GetDlgItem(IDOK));
      EXPECT_TRUE(dialog.isVisible());
      if (dialog.isVisible()) input_events::clickOn(*dialog.GetDlgItem(IDCANCEL));
    });
    {
      DlgControl dialog(manager(), notice);
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    // The step's own rule, a subnormal step too (not the unit converter's words on the number), as
    // the document says it of the same value.
    ASSERT_EQ(box.texts, std::vector<std::string>{"Truck step size must be positive"});
    EXPECT_EQ(manager().getAppSettings()->getTruckStep(), truckStep);

    const std::string text = load_value_rule_edits::withTruckStep(step);
    EXPECT_THAT(documentRefusal(text),
                HasSubstr("Truck step size must be positive: TruckStep of the analysis "
                          "settings" +
                          atLine(text, "<TruckStep") + " is "));
  }
}

// The user load dialog on a new set, the load on Span 1: a settlement at mid-span, and a
// distributed force given from 0.5 back to 0.2; the same loads in a document.
TEST_F(LoadValueRuleDialogTest, APlacedLoadIsRefusedInTheUserLoadDialogsWordsByTheDocumentsCheck) {
  using User = DlgLoadUser;
  load_value_rule_edits::UserLoad settlement;
  settlement.member = "00000007";
  settlement.begin = "0.5";
  load_value_rule_edits::UserLoad reversed;
  reversed.type = "DISTRIBUTED";
  reversed.vector = "FORCE";
  reversed.begin = "0.5";
  reversed.end = "0.2";
  reversed.magnitude = "-100";
  const struct {
    const char* what;
    std::function<void(Dialog&)> edit;
    load_value_rule_edits::UserLoad load;
    const char* key;
  } cases[] = {
      {"a settlement at mid-span",
       [](Dialog& dialog) {
         dialog.chooseEntry(User::kVectorId, 2);
         dialog.typeText(User::kStartMagnitudeId, "-0.12 in");
         dialog.typeText(User::kStartDistanceId, "0.5");
       },
       settlement, "DistanceBeg"},
      {"a distributed load ending before it starts",
       [](Dialog& dialog) {
         dialog.chooseEntry(User::kTypeId, 1);
         dialog.typeText(User::kStartMagnitudeId, "-0.1 kip/ft");
         dialog.typeText(User::kEndMagnitudeId, "-0.1 kip/ft");
         dialog.typeText(User::kStartDistanceId, "0.5");
         dialog.typeText(User::kEndDistanceId, "0.2");
       },
       reversed, "DistanceEnd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    openExample();
    document->SetModifiedFlag(false);
    box.texts.clear();
    scriptModal(User::kTemplateId, [&](Dialog& dialog) {
      dialog.clickButton(User::kNewSetId);
      c.edit(dialog);
      dialog.clickButton(IDOK);
      // The refused OK leaves the dialog open; Cancel asks before it drops the new set.
      box.answers.push_back(MessageBoxService::answerYes);
      dialog.clickButton(IDCANCEL);
    });
    {
      DlgLoadUser dialog(manager(), notice);
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
    EXPECT_FALSE(document->IsModified());
    ASSERT_EQ(box.texts.size(), 1u);
    const std::string words = box.texts.front();

    const std::string text = load_value_rule_edits::withUserLoad(c.load);
    EXPECT_THAT(documentRefusal(text),
                HasSubstr(words + ": " + c.key + " of load 1 \"Settle\" of the load set \"Settlements\"" +
                          atLine(text, std::string("<") + c.key, "\"Settle\"") + " is "));
  }
}

}  // namespace
