// Design Specification on a real Specification: the choice the document opens with, the question
// before a change of code, the eta factors' checks and when the document is told.

#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "app/SpecificationChange.h"
#include "dialogs/DlgSpecification.h"
#include "spec/Specification.h"

namespace {

using namespace dialogs_test;

constexpr int kChoice = DlgSpecification::kChoiceId;
const int kFactors[] = {DlgSpecification::kDuctilityId, DlgSpecification::kRedundancyId,
                        DlgSpecification::kImportanceId};

// The fixture adds access to the document's specification and a check on the factor fields.
// Scripts are handed to scriptModal before DoModal is called, because DoModal does not return
// until the script has closed the dialog.
class SpecificationTest : public DialogsTest {
 protected:
  Specification& specification() { return *manager().getSpecification(); }
  // Sets type and unit directly on the model, not through the dialog. The modified flag is cleared
  // afterwards, since otherwise this preparation could be mistaken for a change made by the dialog
  // under test.
  void useSpecification(int type, int unit) {
    changeSpecification(manager(), type, unit);
    document->SetModifiedFlag(false);
  }
  // Folds the three enabled states twice, once with "and" and once with "or". The two results
  // agree when the fields share one state. With on, on, off they are false and true, so the
  // expectation fails and false is returned.
  static bool factorsEnabled(const Dialog& dialog) {
    bool all = true, any = false;
    for (int id : kFactors) {
      all = all && dialog.GetDlgItem(id)->isEnabled();
      any = any || dialog.GetDlgItem(id)->isEnabled();
    }
    EXPECT_EQ(all, any) << "the three factor fields go together";
    return all;
  }
};

TEST_F(SpecificationTest, LrfdInSiOpensSelectedWithTheFactorsOnAndLfdTurnsThemOff) {
  useSpecification(0, 0);
  scriptModal(DlgSpecification::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Design Specification");
    ASSERT_EQ(dialog.getCount(kChoice), 3);
    EXPECT_EQ(dialog.getCurSel(kChoice), 0);
    EXPECT_EQ(dialog.controlText(kChoice), "LRFD - SI Units");
    EXPECT_EQ(dialog.controlText(DlgSpecification::kDuctilityId), "1.0");
    EXPECT_TRUE(factorsEnabled(dialog));
    saveScreenshot(dialog, "design-specification");
    // Entry 2 is type 1 in unit 1. Entry 1, picked next, is type 0 in unit 1, so the factors come
    // back on with the type and do not depend on the unit.
    dialog.chooseEntry(kChoice, 2);
    EXPECT_EQ(dialog.controlText(kChoice), "LFD - US Units");
    EXPECT_FALSE(factorsEnabled(dialog));
    dialog.chooseEntry(kChoice, 1);
    EXPECT_TRUE(factorsEnabled(dialog));
    dialog.clickButton(IDCANCEL);
  });
  DlgSpecification dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Both entries picked in the script stand for unit 1, so a unit that is still 0 shows that
  // picking alone writes nothing before OK.
  EXPECT_EQ(specification().getSpecUnit(), 0);
}

TEST_F(SpecificationTest, AChangeOfUnitsAloneAsksNothing) {
  useSpecification(0, 0);
  scriptModal(DlgSpecification::kTemplateId, [](Dialog& dialog) {
    // Going from entry 0 to entry 1 keeps type 0 and moves the unit from 0 to 1, which is written
    // without a question.
    dialog.chooseEntry(kChoice, 1);
    dialog.clickButton(IDOK);
  });
  DlgSpecification dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(box.questions.empty());
  EXPECT_EQ(specification().getSpecType(), 0);
  EXPECT_EQ(specification().getSpecUnit(), 1);
  EXPECT_EQ(specification().getChangeMarker(), 'X');
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(SpecificationTest, AChangeOfCodeIsAskedAndOnlyYesMakesIt) {
  useSpecification(0, 1);
  // One answer is used per OK click, in this order. The script therefore needs three clicks, and
  // the dialog has to survive the first two.
  box.answers = {MessageBoxService::answerNo, MessageBoxService::answerCancel, MessageBoxService::answerYes};
  scriptModal(DlgSpecification::kTemplateId, [&](Dialog& dialog) {
    dialog.chooseEntry(kChoice, 2);
    dialog.clickButton(IDOK);
    dialog.clickButton(IDOK);
    // No and Cancel: still open, nothing changed.
    EXPECT_EQ(box.questions.size(), 2u);
    EXPECT_EQ(specification().getSpecType(), 0);
    EXPECT_EQ(notice.calls, 0);
    dialog.clickButton(IDOK);
  });
  DlgSpecification dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // This must be an ASSERT, because the next line reads element 0 and would run past the end of an
  // empty list.
  ASSERT_EQ(box.questions.size(), 3u);
  EXPECT_EQ(box.questions[0], SpecificationEditor::kChangeQuestion);
  EXPECT_EQ(specification().getSpecType(), 1);
  // The unit was already 1 and entry 2 also uses unit 1, so the type is the one value that moves
  // here.
  EXPECT_EQ(specification().getSpecUnit(), 1);
  EXPECT_EQ(notice.calls, 1);
}

// The factors are checked in order, also while their fields are off.
TEST_F(SpecificationTest, FactorsThatAreNotPositiveAreRefusedEvenWhileDisabled) {
  const struct {
    int field;
    const char* typed;
    const char* message;
  } cases[] = {
      {DlgSpecification::kDuctilityId, "0", "Ductility factor must be positive"},
      {DlgSpecification::kRedundancyId, "-0.5", "Redundancy factor must be positive"},
      {DlgSpecification::kImportanceId, "0.0", "Importance factor must be positive"},
      {DlgSpecification::kDuctilityId, "abc", "Please enter a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The message box belongs to the fixture and outlives a pass of the loop. Without the clear,
    // the second case would also see the first case's message.
    box.texts.clear();
    scriptModal(DlgSpecification::kTemplateId, [&](Dialog& dialog) {
      // The text goes in while the fields are still enabled. Choosing LFD afterwards disables them
      // but leaves the bad text in place, and OK still checks it.
      dialog.typeText(c.field, c.typed);
      dialog.chooseEntry(kChoice, 2);  // LFD: the factors are off
      dialog.clickButton(IDOK);
      dialog.clickButton(IDCANCEL);
    });
    DlgSpecification dialog(manager(), notice);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
    // Entry 2 would change the code, yet no question was asked: the factor check comes first and
    // stops OK.
    EXPECT_TRUE(box.questions.empty());
    EXPECT_EQ(specification().getSpecType(), 0);
  }
}

TEST_F(SpecificationTest, OnlyWhatChangedIsWrittenAndNotified) {
  document->SetModifiedFlag(false);
  scriptModal(DlgSpecification::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  DlgSpecification unchanged(manager(), notice);
  EXPECT_EQ(unchanged.DoModal(), IDOK);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());

  scriptModal(DlgSpecification::kTemplateId, [](Dialog& dialog) {
    dialog.typeText(DlgSpecification::kRedundancyId, "1.05");
    dialog.clickButton(IDOK);
  });
  DlgSpecification factor(manager(), notice);
  EXPECT_EQ(factor.DoModal(), IDOK);
  // The count is still 0 after the unchanged dialog, so 1 means exactly one notification for the
  // edited factor.
  EXPECT_EQ(notice.calls, 1);
  double ductility = 0, redundancy = 0, importance = 0;
  loads().getEtaFactors(ductility, redundancy, importance);
  EXPECT_EQ(ductility, 1.0);
  EXPECT_EQ(redundancy, 1.05);
  EXPECT_EQ(importance, 1.0);
  EXPECT_EQ(specification().getSpecType(), 0);
  EXPECT_EQ(specification().getSpecUnit(), 1);
}

// A stored LFD in SI matches no choice: nothing selected, the factors off, OK does nothing.
TEST_F(SpecificationTest, ADocumentMatchingNoChoiceWaitsForOne) {
  useSpecification(1, 0);
  scriptModal(DlgSpecification::kTemplateId, [&](Dialog& dialog) {
    EXPECT_EQ(dialog.getCurSel(kChoice), -1);
    EXPECT_FALSE(factorsEnabled(dialog));
    // With no entry selected, OK leaves the dialog open and notifies nobody, which is why the
    // script can go on to pick an entry and click OK again.
    dialog.clickButton(IDOK);
    EXPECT_EQ(notice.calls, 0);
    dialog.chooseEntry(kChoice, 2);
    dialog.clickButton(IDOK);
  });
  DlgSpecification dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(box.questions.empty());  // the code stays LFD
  EXPECT_EQ(specification().getSpecUnit(), 1);
  EXPECT_EQ(notice.calls, 1);
}

}  // namespace
