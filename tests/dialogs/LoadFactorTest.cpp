// The load factor dialog: the header rows over the load columns with their merged cells, the
// factor cells as the grid shows and reads them, the engineer's own combinations, the reset to
// the design code, and an OK that writes only a changed table.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>

#include "DialogFixture.h"
#include "PointClick.h"
#include "app/SpecificationChange.h"
#include "dialogs/DlgLoadFactor.h"
#include "dialogs/LoadFactorGridWnd.h"
#include "loads/LoadFactors.h"
#include "loads/UserLoadSet.h"
#include "spec/Specification.h"

namespace {

using namespace dialogs_test;
using Runs = std::vector<std::pair<int, int>>;
using Texts = std::vector<std::string>;

// A merge is a pair of first and last column, both zero-based and inclusive, with one list of
// merges for each row. In the first case the second texts are x, x, x, y: columns 0 and 1 merge
// under A, but column 2 stays alone because it stands under B, although its text is x too.
TEST(LoadFactorHeaderTest, RowsExistForTheirTextsAndMergesNestInsideTheRowAbove) {
  const struct {
    const char* what;
    Texts names, seconds, thirds;
    std::vector<Texts> rows;
    std::vector<Runs> merges;
  } cases[] = {
      {"runs of the first row, then only inside them",
       {"A", "A", "B", "B"},
       {"x", "x", "x", "y"},
       {"", "", "", ""},
       {{"A", "A", "B", "B"}, {"x", "x", "x", "y"}},
       {{{0, 1}, {2, 3}}, {{0, 1}}}},
      {"equal texts under different cells stay apart",
       {"A", "B", "B"},
       {"x", "x", "z"},
       {"", "", ""},
       {{"A", "B", "B"}, {"x", "x", "z"}},
       {{{1, 2}}, {}}},
      {"no second texts: one row",
       {"DC", "DW", "DW"},
       {"", "", ""},
       {"", "", ""},
       {{"DC", "DW", "DW"}},
       {{{1, 2}}}},
      {"third texts without second ones come right under the names",
       {"LL", "LL", "LL"},
       {"", "", ""},
       {"", "HL-93", "Permit"},
       {{"LL", "LL", "LL"}, {"", "hl-93", "permit"}},
       {{{0, 2}}, {}}},
      {"second texts are cut to 20 characters and lower-cased, then a third row",
       {"L+I", "L+I", "USER"},
       {"Heavy Permit Vehicle Number One", "Heavy Permit Vehicle Number Two", "MAX"},
       {"", "", "Wind"},
       {{"L+I", "L+I", "USER"}, {"heavy permit vehi...", "heavy permit vehi...", "max"}, {"", "", "wind"}},
       {{{0, 1}}, {{0, 1}}, {{0, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A row without any text is left out, so the third texts can end up at row index 1. Merging
    // goes by the shown text: both permit vehicles are cut to 17 characters plus three dots,
    // become equal and merge. Empty cells merge as well, as the third row of that case shows with
    // {0, 1}.
    const LoadFactorHeader header = LoadFactorEditor::makeHeader(c.names, c.seconds, c.thirds);
    EXPECT_EQ(header.rows, c.rows);
    EXPECT_EQ(header.merges, c.merges);
  }
}

// A column the engineer named keeps the letters of that name, wherever it stands; the code's
// texts of the same column are lower-cased still.
TEST(LoadFactorHeaderTest, NamesTheEngineerTypedKeepTheirLetters) {
  const struct {
    const char* what;
    Texts names, seconds, thirds;
    std::vector<bool> named;
    std::vector<Texts> rows;
  } cases[] = {
      {"a load set's name in the third row under the code's MIN and MAX",
       {"DC", "USER", "USER"},
       {"MAX", "MIN", "MAX"},
       {"", "Sign structure", "Sign structure"},
       {false, true, true},
       {{"DC", "USER", "USER"}, {"max", "min", "max"}, {"", "Sign structure", "Sign structure"}}},
      {"a name in the second row is cut but keeps its letters",
       {"L+I", "L+I", "USER"},
       {"HL-93", "Heavy Permit Vehicle Number One", "Wind On Sign"},
       {"", "", ""},
       {false, true, true},
       {{"L+I", "L+I", "USER"}, {"hl-93", "Heavy Permit Vehi...", "Wind On Sign"}}},
      {"a vehicle's name in the third row beside the code's vehicle",
       {"LL", "LL"},
       {"", ""},
       {"HL-93", "Crane"},
       {false, true},
       {{"LL", "LL"}, {"hl-93", "Crane"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The fourth argument holds one flag for each column. In a flagged column the lowest text that
    // is not empty keeps its letters: for USER, MIN, Sign structure that is the third, so MIN
    // still turns into min. Where there is no third text, as in the second case, the name stands
    // in the second row. Cutting to 20 characters applies to names too.
    EXPECT_EQ(LoadFactorEditor::makeHeader(c.names, c.seconds, c.thirds, c.named).rows, c.rows);
  }
}

TEST(LoadFactorHeaderTest, AColumnIsAsWideAsItsWidestTextOutsideAMergedCell) {
  // Average character 6: a name counts 7.5 a character, a lower text 6; never below 35.
  const LoadFactorHeader header = LoadFactorEditor::makeHeader({"DC", "PERMITTED", "PERMITTED", "TU"},
                                                               {"MAX", "a long vehicle", "", ""}, {});
  // DC needs 2 x 7.5 = 15 and max 3 x 6 = 18, so column 0 falls back to 35. PERMITTED would need
  // 67.5 but spans two columns and does not count. Column 1 is sized by its 14-character vehicle,
  // 14 x 6 = 84, and column 2 has nothing of its own and gets 35.
  EXPECT_EQ(LoadFactorEditor::columnWidths(header, 6), (std::vector<int>{35, 84, 35, 35}));
  const LoadFactorHeader single = LoadFactorEditor::makeHeader({"BRAKING"}, {""}, {""});
  // The exact width is 52.5, and the fraction is dropped rather than rounded up.
  EXPECT_EQ(LoadFactorEditor::columnWidths(single, 6), std::vector<int>{52});  // 7 x 6 x 5/4
}

TEST(LoadFactorHeaderTest, FactorsShowAsTheyReadBack) {
  const struct {
    double factor;
    const char* text;
  } shown[] = {{0.0, ""}, {1.75, "1.75"}, {1.0, "1"}, {-0.65, "-0.65"}, {1.0 / 3.0, "0.3333333333333333"}};
  // Text and number have to convert both ways without loss, because the comparison is exact. One
  // third needs its 16 digits for that, and zero relies on the empty text reading back as 0.
  for (const auto& c : shown) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LoadFactorEditor::factorText(c.factor), c.text);
    EXPECT_EQ(LoadFactorEditor::readFactor(c.text), c.factor);
  }
  // The whole text has to be a number. "1.5x" therefore gives 0 and not the 1.5 it begins with.
  for (const char* text : {"", "  ", "abc", "1.5x", "--1"})
    EXPECT_EQ(LoadFactorEditor::readFactor(text), 0.0) << text;
  // Blanks around a number do no harm, in contrast to blanks alone, which read as 0.
  EXPECT_EQ(LoadFactorEditor::readFactor(" 1.35 "), 1.35);
}

// Two ways of counting meet in these tests. factorText(), setCurrentCell() and current() count
// combinations and factors from 0, without headers. cellText(), typeInCell() and cellBackground()
// count grid cells, where the header rows come first and column 0 holds the labels. Factor 2 of
// combination 1 is therefore grid row headerRows() + 1, column 3.
class LoadFactorTest : public DialogsTest {
 protected:
  // This is the load manager's own table, not a copy. Assigning to it replaces what the next
  // dialog opens on, and reading it after DoModal() shows what OK stored.
  LoadFactors& stored() { return *loads().getLoadFactors(); }
  // The cast relies on the script being registered under this dialog's template id, so that the
  // window it receives is a DlgLoadFactor.
  static DlgLoadFactor& factorDialog(Dialog& window) { return static_cast<DlgLoadFactor&>(window); }
  static LoadFactorGridWnd& gridOf(Dialog& window) { return factorDialog(window).grid(); }
  static std::pair<int, int> current(Dialog& window) {
    // Both start at -1, so a call that filled in nothing could not pass for the first cell.
    int row = -1, column = -1;
    factorDialog(window).getCurrentCell(row, column);
    return {row, column};
  }
  Texts labels() {
    Texts names, descriptions, kinds;
    stored().getCombinations(names, descriptions, kinds);
    return names;
  }
  // Registers the script, then builds a new dialog on what is stored at that moment. Changes to
  // the stored table must be made before this call.
  int run(const std::function<void(Dialog&)>& script) {
    scriptModal(DlgLoadFactor::kTemplateId, script);
    DlgLoadFactor dialog(manager(), notice);
    return dialog.DoModal();
  }
};

TEST_F(LoadFactorTest, TheCaptionsFollowTheDesignCode) {
  openExample();
  scriptModal(DlgLoadFactor::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Limit States and Load Factors");
    EXPECT_EQ(dialog.controlText(DlgLoadFactor::kGroupId), "Limit State Adjustment");
    EXPECT_EQ(dialog.getCount(DlgLoadFactor::kTypeId), 4);
    // The first factor cell of the first combination is current.
    EXPECT_EQ(current(dialog), std::make_pair(0, 0));
    LoadFactorGridWnd& grid = gridOf(dialog);
    // The first combination lies right under the header rows, so its grid row equals their number.
    EXPECT_EQ(grid.cellText(grid.headerRows(), 0), "STR-I");
    EXPECT_EQ(dialog.controlText(DlgLoadFactor::kLabelId), "STR-I");
    bool merged = false;
    // Column 0 is left out because it holds the labels. One merged cell anywhere in the top row is
    // enough, so the test does not depend on which loads the example has.
    for (int column = 1; column < grid.gridColumns(); ++column)
      merged = merged || grid.mergedColumns(0, column) > 1;
    EXPECT_TRUE(merged);
    // The widths are listed by factor column, without the label column. Grid column 1 thus belongs
    // to widths[0], which is why 1 is subtracted below.
    const std::vector<int> widths = factorDialog(dialog).editor().cells(grid.averageCharWidth()).widths;
    // The counted widths at least; wider where the font needs it (the text-fit check tells).
    for (int column = 1; column < grid.gridColumns(); ++column)
      EXPECT_GE(grid.gridColumnWidth(column), widths[static_cast<std::size_t>(column) - 1]) << column;
    saveScreenshot(dialog, "load-factors");
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadFactor lrfd(manager(), notice);
  EXPECT_EQ(lrfd.DoModal(), IDCANCEL);

  // The code is changed between two dialogs, not under an open one. The second dialog is built
  // afterwards and takes its captions from the new code.
  ASSERT_TRUE(changeSpecification(*document, Specification::kLFD, manager().getUserUnitSystem()));
  scriptModal(DlgLoadFactor::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Group Loads and Load Factors");
    EXPECT_EQ(dialog.controlText(DlgLoadFactor::kGroupId), "Group Load Adjustment");
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadFactor lfd(manager(), notice);
  EXPECT_EQ(lfd.DoModal(), IDCANCEL);
}

TEST_F(LoadFactorTest, ZeroIsAnEmptyCellANegativeFactorIsGreyAndMovingAboutWritesNothing) {
  openExample();
  // getFactors() is indexed by combination, then by factor. The changed copy takes effect through
  // setFactors().
  std::vector<std::vector<double>> factors = stored().getFactors();
  factors[1][2] = 0.0;
  factors[1][3] = -0.65;
  stored().setFactors(factors);
  // The set-up above must not count as a change, since the test ends by asking whether the
  // document was modified.
  document->SetModifiedFlag(false);
  EXPECT_EQ(run([](Dialog& dialog) {
              LoadFactorGridWnd& grid = gridOf(dialog);
              // The same two factors are looked at in both ways of counting: factor 2 is grid
              // column 3 and factor 3 is grid column 4.
              const int row = grid.headerRows() + 1;
              EXPECT_EQ(grid.factorText(1, 2), "");
              EXPECT_FALSE(grid.cellBackground(row, 3).isValid());
              EXPECT_EQ(grid.factorText(1, 3), "-0.65");
              EXPECT_EQ(grid.cellBackground(row, 4), QColor(192, 192, 192));
              // The current cell moves through several combinations without any typing. Leaving a
              // cell must not alter its factor, be it the empty zero or -0.65.
              for (int combination : {1, 4, 0, 2}) factorDialog(dialog).setCurrentCell(combination, 3);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
  EXPECT_EQ(stored().getFactors(), factors);
}

TEST_F(LoadFactorTest, ACodeCombinationKeepsItsTextsButItsFactorsAreEdited) {
  openExample();
  const std::vector<double> before = stored().getFactors()[0];
  EXPECT_EQ(run([](Dialog& dialog) {
              for (int id : {DlgLoadFactor::kLabelId, DlgLoadFactor::kDescriptionId, DlgLoadFactor::kTypeId,
                             DlgLoadFactor::kDeleteId})
                EXPECT_FALSE(dialog.GetDlgItem(id)->isEnabled()) << id;
              EXPECT_TRUE(dialog.GetDlgItem(DlgLoadFactor::kCopyId)->isEnabled());
              LoadFactorGridWnd& grid = gridOf(dialog);
              // Grid columns 1, 2 and 3 are factors 0, 1 and 2 of the first combination, the ones
              // replaced in the expected row below.
              grid.typeInCell(grid.headerRows(), 1, "1.4");
              grid.typeInCell(grid.headerRows(), 2, "heavy");  // no number: 0
              grid.typeInCell(grid.headerRows(), 3, "");
              dialog.clickButton(IDOK);  // the cell still being edited is stored too
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_TRUE(document->IsModified());
  std::vector<double> expected = before;
  expected[0] = 1.4;
  expected[1] = 0.0;
  expected[2] = 0.0;
  // Comparing the full row also proves that the factors not typed in kept their values.
  EXPECT_EQ(stored().getFactors()[0], expected);
  EXPECT_EQ(labels()[0], "STR-I");
}

TEST_F(LoadFactorTest, NewCopyAndDeleteWorkOnTheEngineersCombinations) {
  openExample();
  // Added combinations follow the code's, so this count is also the index of the first one the
  // engineer made.
  const int codeCount = stored().getNumCombinations();
  stored().addCombination("USER 1", "wind on ice", "EXT");
  // The names leave a gap at 2. New has to fill it with USER 2, and the copy made later gets the
  // next free one, USER 4.
  stored().addCombination("USER 3", "", "SER");
  std::vector<double> copied;
  // Builds the row expected of the copy: combination 2 with its factor 1 set to 7.5, the value
  // typed in grid column 2 below.
  stored().getCombinationFactors(2, copied);
  copied[1] = 7.5;
  // The answers are used up in order, No for the first press of Delete and Yes for the second.
  box.answers = {MessageBoxService::answerNo, MessageBoxService::answerYes};
  EXPECT_EQ(run([&](Dialog& dialog) {
              LoadFactorGridWnd& grid = gridOf(dialog);
              DlgLoadFactor& factor = factorDialog(dialog);
              factorDialog(dialog).setCurrentCell(codeCount, 4);
              EXPECT_TRUE(dialog.GetDlgItem(DlgLoadFactor::kDeleteId)->isEnabled());
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kDescriptionId), "wind on ice");

              dialog.clickButton(DlgLoadFactor::kNewId);
              // The new combination goes to the end, behind USER 1 and USER 3, and becomes
              // current. The column stays at 4, where the cursor was.
              EXPECT_EQ(current(dialog), std::make_pair(codeCount + 2, 4));
              EXPECT_EQ(factor.editor().label(codeCount + 2), "USER 2");
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kLabelId), "USER 2");
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kTypeId), "Strength");
              for (int column = 0; column < factor.editor().columnCount(); ++column)
                EXPECT_EQ(grid.factorText(codeCount + 2, column), "");

              // A copy of a code combination is the engineer's.
              grid.typeInCell(grid.headerRows() + 2, 2, "7.5");  // still being typed at the press
              // Copy has to take in the cell still being edited before it duplicates the row.
              // Otherwise 7.5 would be missing from the copy.
              dialog.clickButton(DlgLoadFactor::kCopyId);
              EXPECT_EQ(current(dialog), std::make_pair(codeCount + 3, 1));
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kLabelId), "USER 4");
              EXPECT_TRUE(dialog.GetDlgItem(DlgLoadFactor::kLabelId)->isEnabled());

              // No answers Yes only: the first question keeps the combination.
              factorDialog(dialog).setCurrentCell(codeCount + 1, 0);
              dialog.clickButton(DlgLoadFactor::kDeleteId);
              // Two stored combinations, the new one and the copy make codeCount + 4. After the
              // answer Yes one less is left.
              EXPECT_EQ(factor.editor().combinationCount(), codeCount + 4);
              dialog.clickButton(DlgLoadFactor::kDeleteId);
              EXPECT_EQ(factor.editor().combinationCount(), codeCount + 3);
              // USER 3 stood at this row. The cursor keeps its position, and USER 2, which
              // followed, moves up into it.
              EXPECT_EQ(current(dialog), std::make_pair(codeCount + 1, 0));
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kLabelId), "USER 2");

              // The pair -1, -1 leaves no cell current. The fields go blank, Delete is disabled,
              // and Copy stays pressable but answers with a message.
              factorDialog(dialog).setCurrentCell(-1, -1);
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kLabelId), "");
              EXPECT_FALSE(dialog.GetDlgItem(DlgLoadFactor::kDeleteId)->isEnabled());
              dialog.clickButton(DlgLoadFactor::kCopyId);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(box.questions, (Texts{"Do you wish to delete the USER 3 load combination?",
                                  "Do you wish to delete the USER 3 load combination?"}));
  EXPECT_EQ(box.texts, Texts{"Choose a load combination to copy"});
  EXPECT_EQ(notice.calls, 1);
  ASSERT_EQ(stored().getNumCombinations(), codeCount + 3);
  Texts names, descriptions, kinds;
  stored().getCombinations(names, descriptions, kinds);
  EXPECT_EQ(Texts(names.begin() + codeCount, names.end()), (Texts{"USER 1", "USER 2", "USER 4"}));
  // A combination made with New has the type shown as Strength, which is stored as STR.
  EXPECT_EQ(kinds[static_cast<std::size_t>(codeCount) + 1], "STR");
  EXPECT_EQ(kinds[static_cast<std::size_t>(codeCount) + 2], kinds[2]);
  EXPECT_EQ(descriptions[static_cast<std::size_t>(codeCount) + 2], descriptions[2]);
  EXPECT_EQ(stored().getFactors()[static_cast<std::size_t>(codeCount) + 2], copied);
  // The code combination that was copied holds 7.5 as well: the typing changed it first, and the
  // copy was taken from the result.
  EXPECT_EQ(stored().getFactors()[2], copied);
  EXPECT_EQ(stored().getNumSpecCombinations(), codeCount);
}

TEST_F(LoadFactorTest, TheFieldsRelabelRetypeAndDescribeTheCurrentUserCombination) {
  openExample();
  // addCombination() returns the index of the new combination, which is used as its row in the
  // dialog.
  const int row = stored().addCombination("USER 1", "", "STR");
  EXPECT_EQ(run([row](Dialog& dialog) {
              LoadFactorGridWnd& grid = gridOf(dialog);
              factorDialog(dialog).setCurrentCell(row, 0);
              dialog.typeText(DlgLoadFactor::kLabelId, "  Wind  ");
              // The label in the grid follows the field while it is being edited, and the blanks
              // around the text are already gone.
              EXPECT_EQ(grid.cellText(grid.headerRows() + row, 0), "Wind");
              dialog.typeText(DlgLoadFactor::kDescriptionId, " lateral ");
              // Entry 2 is shown as Extreme and stored as EXT.
              dialog.chooseEntry(DlgLoadFactor::kTypeId, 2);
              // Moving away and back shows what was stored.
              factorDialog(dialog).setCurrentCell(0, 0);
              factorDialog(dialog).setCurrentCell(row, 0);
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kLabelId), "Wind");
              EXPECT_EQ(dialog.controlText(DlgLoadFactor::kTypeId), "Extreme");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  Texts names, descriptions, kinds;
  stored().getCombinations(names, descriptions, kinds);
  EXPECT_EQ(names.back(), "Wind");
  EXPECT_EQ(descriptions.back(), "lateral");
  EXPECT_EQ(kinds.back(), "EXT");
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(LoadFactorTest, ResetAsksThenBringsBackTheCodeWithUserRowsAtZero) {
  openExample();
  UserLoadSet wind;
  wind.setName("Wind");
  loads().setUserLoadSets({&wind});
  // The table is made anew after the load set is stored, so that it has room for Wind. Rows of
  // this table are the loads, which the dialog shows as columns.
  stored() = LoadFactors();
  const int userRow = stored().getFirstUserLoadRow();
  ASSERT_EQ(stored().getNumRows(), userRow + 2);  // its minimum and maximum
  std::vector<std::vector<double>> factors = stored().getFactors();
  // Three traces are laid that a reset has to remove: a factor for the user load, a code factor
  // changed to 9 and a combination of the engineer's own.
  factors[0][static_cast<std::size_t>(userRow)] = 1.3;
  factors[0][0] = 9.0;
  stored().setFactors(factors);
  stored().addCombination("USER 1", "", "STR");
  // A copy by value, which later dialogs cannot alter. It is the yardstick after Cancel.
  const LoadFactors before = stored();
  const Texts beforeLabels = labels();
  document->SetModifiedFlag(false);

  const std::string question =
      "This operation will reset the load combinations and load factors\r\n"
      "to what may be found in the design specification.\r\n\r\n"
      "Any user created load combinations will be deleted and all\r\n"
      "factors for user loads will be set to 0.\r\n\r\n"
      "Do you wish to continue?";
  // Presses Reset and checks the dialog's working table. Each use takes one answer from the box,
  // which has to be Yes.
  const auto reset = [](Dialog& dialog) {
    dialog.clickButton(DlgLoadFactor::kResetId);
    LoadFactorEditor& editor = factorDialog(dialog).editor();
    EXPECT_EQ(editor.combinationCount(), editor.table().getNumSpecCombinations());
    const int row = editor.table().getFirstUserLoadRow();
    // The first user load row serves directly as the factor column, and a factor of zero shows as
    // an empty cell.
    EXPECT_EQ(gridOf(dialog).factorText(0, row), "");
    EXPECT_NE(gridOf(dialog).factorText(0, 0), "9");
    EXPECT_EQ(current(dialog), std::make_pair(0, 0));
  };
  // Cancel answers the first press in the script, Yes the one inside the helper.
  box.answers = {MessageBoxService::answerCancel, MessageBoxService::answerYes};
  EXPECT_EQ(run([&](Dialog& dialog) {
              dialog.clickButton(DlgLoadFactor::kResetId);  // Cancel: nothing happens
              EXPECT_EQ(factorDialog(dialog).editor().combinationCount(), before.getNumCombinations());
              reset(dialog);
              // The reset was carried out in the dialog, but leaving with Cancel must keep all of
              // it away from the stored table.
              dialog.clickButton(IDCANCEL);
            }),
            IDCANCEL);
  EXPECT_EQ(box.questions, (Texts{question, question}));
  EXPECT_EQ(stored().getFactors(), before.getFactors());
  EXPECT_EQ(labels(), beforeLabels);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());

  // Both earlier answers are used up, so the second run needs one of its own.
  box.answers = {MessageBoxService::answerYes};
  EXPECT_EQ(run([&](Dialog& dialog) {
              reset(dialog);
              dialog.clickButton(IDOK);
            }),
            IDOK);
  EXPECT_EQ(notice.calls, 1);
  EXPECT_EQ(stored().getNumCombinations(), stored().getNumSpecCombinations());
  EXPECT_EQ(stored().getFactors()[0][static_cast<std::size_t>(userRow)], 0.0);
  // Resetting clears the factors of the user load but keeps its two columns.
  EXPECT_EQ(stored().getNumRows(), userRow + 2);
}

}  // namespace

// A load set the engineer named heads its columns as it was typed, under both codes; the code's
// own texts over it ("min", "max") stay lower-cased. A factor typed into its column by mouse and
// keys is what OK stores.
TEST_F(LoadFactorTest, AUserLoadSetHeadsItsColumnsAsTyped) {
  openExample();
  UserLoadSet sign;
  sign.setName("Sign structure");
  loads().setUserLoadSets({&sign});
  stored() = LoadFactors();
  const int userRow = stored().getFirstUserLoadRow();
  ASSERT_EQ(stored().getNumRows(), userRow + 2);
  document->SetModifiedFlag(false);
  // There is one flag for each load row: set where the user's columns start, clear for the code's
  // first load.
  EXPECT_EQ(LoadFactorEditor::namedByUser(stored()).size(), static_cast<std::size_t>(userRow + 2));
  EXPECT_TRUE(LoadFactorEditor::namedByUser(stored())[static_cast<std::size_t>(userRow)]);
  EXPECT_FALSE(LoadFactorEditor::namedByUser(stored())[0]);

  scriptModal(DlgLoadFactor::kTemplateId, [userRow](Dialog& dialog) {
    // Real mouse and key events follow, and they need a visible window with its cells laid out.
    dialog.show();
    LoadFactorGridWnd& grid = gridOf(dialog);
    // Name, minimum or maximum, and the load set's name take one row each.
    ASSERT_EQ(grid.headerRows(), 3);
    // The minimum is factor userRow and the maximum the one after it. The label column shifts each
    // by one in the grid.
    for (int column : {userRow + 1, userRow + 2}) {
      SCOPED_TRACE(column);
      EXPECT_EQ(grid.cellText(0, column), "USER");
      EXPECT_EQ(grid.cellText(2, column), "Sign structure");
    }
    EXPECT_EQ(grid.cellText(1, userRow + 1), "min");
    EXPECT_EQ(grid.cellText(1, userRow + 2), "max");
    // The code's own columns keep their lower-cased texts.
    bool lowerCode = false;
    for (int column = 1; column <= userRow; ++column)
      for (int row : {1, 2}) {
        const std::string text = grid.cellText(row, column);
        // Empty texts pass the comparison with their own lower case. This flag makes sure that at
        // least one real text was compared.
        lowerCode = lowerCode || !text.empty();
        EXPECT_EQ(QString::fromStdString(text), QString::fromStdString(text).toLower()) << column;
      }
    EXPECT_TRUE(lowerCode);

    // The maximum's factor of the first combination, clicked and typed. The grid's column 0 holds
    // the labels beside the model's columns.
    const int bodyRow = grid.headerRows();
    // This index counts the rows with the headers but the columns without the labels. userRow + 1
    // is therefore the maximum here, while cellText() finds its heading at userRow + 2.
    const QModelIndex cell = grid.model()->index(bodyRow, userRow + 1);
    // The user's columns are the last: the scroll bar taken to its end shows them.
    grid.horizontalScrollBar()->setValue(grid.horizontalScrollBar()->maximum());
    // Pending events are worked off first, so that the cell's position is measured after the
    // scrolling.
    QCoreApplication::processEvents();
    point_click::clickAt(*grid.viewport(), grid.visualRect(cell).center());
    EXPECT_EQ(current(dialog), std::make_pair(0, userRow + 1));
    saveScreenshot(dialog, "load-factors-user-set");
    // The first key goes to the grid and opens the cell's editor. The remaining keys have to go to
    // that editor, which is found as the widget with the focus.
    input_events::typeKey(grid, Qt::Key_1, "1");
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    input_events::typeKey(*editor, Qt::Key_Period, ".");
    input_events::typeKey(*editor, Qt::Key_2, "2");
    // OK is clicked while the cell is still open, so its text 1.2 has to be taken over on the way
    // out.
    input_events::clickOn(*dialog.GetDlgItem(IDOK));
  });
  DlgLoadFactor dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(stored().getFactors()[0][static_cast<std::size_t>(userRow) + 1], 1.2);
  EXPECT_EQ(notice.calls, 1);

  // Group loads: the set's one column carries its name in the second row, uncut and as typed.
  ASSERT_TRUE(changeSpecification(*document, Specification::kLFD, manager().getUserUnitSystem()));
  // The table is built again under the new code, where the load set has one column instead of a
  // minimum and a maximum.
  stored() = LoadFactors();
  const int lfdRow = stored().getFirstUserLoadRow();
  ASSERT_EQ(stored().getNumRows(), lfdRow + 1);
  scriptModal(DlgLoadFactor::kTemplateId, [lfdRow](Dialog& dialog) {
    LoadFactorGridWnd& grid = gridOf(dialog);
    EXPECT_EQ(grid.cellText(0, lfdRow + 1), "USER");
    // There is no row for min and max in between, so the name moves up to the second row. With 14
    // characters it stays below the limit of 20.
    EXPECT_EQ(grid.cellText(1, lfdRow + 1), "Sign structure");
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadFactor lfd(manager(), notice);
  EXPECT_EQ(lfd.DoModal(), IDCANCEL);
}
