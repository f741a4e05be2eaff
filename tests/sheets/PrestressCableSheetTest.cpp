// The prestress cable sheet without a window: the path types and what each enables, the checks made
// on leaving a page (disabled fields included), the reads for the owning dialog and the edit notices.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/DlsPScable.h"
#include "sheets/PageTestSupport.h"
#include "sheets/ReinforcementModel.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using page_test::CountingOwner;
using page_test::RecordingBox;
using Path = DlpPSparabolic;
using Cable = DlpPScableProps;
using Frame = DlpPSframeProps;

// Runs the prestress cable sheet against a small reinforcement model, in place of the dialog that
// owns it. SetUp attaches an owner that counts edit notices and then embeds the sheet, which loads
// its pages and shows the first. The tests set page members or act as the user, then compare
// enabled states, warnings, returned values and the notice count. Tests that count notices reset
// the counter first, so that their own preparation is not included. Checks that need untouched
// pages build a separate sheet on the same model.
class PrestressCableSheetTest : public ModelTest {
 protected:
  // Declared before the sheet, which takes the address of its input: members are built in this
  // order and destroyed in reverse, so the model exists for the sheet's whole life.
  page_test::ReinforcementModel model;
  DlsPScable sheet{&model.input()};
  CountingOwner owner;

  void SetUp() override {
    sheet.setEditOwner(&owner);
    sheet.embed();
  }
  // The dialog selects a cable with spans.
  void selectPathType(int index) {
    // The member comes first, because showPath() puts it into the controls and updateControls()
    // then sets the enabling for that type.
    sheet.pathPage.pathTypeIndex = index;
    sheet.pathPage.showPath();
    sheet.pathPage.updateControls();
  }
};

// The four flags are the fields whose enabling depends on the type. For index 1, "Path Type 2",
// only LLP and YLP are enabled of the four, and for the last two types none is. The type list, YLT
// and YRT stay enabled throughout.
TEST_F(PrestressCableSheetTest, EachPathTypeEnablesOnlyTheParametersItsShapeUses) {
  struct Case {
    int index;
    int knownSlope;
    bool llt, llp, lrt, ylp;
  };
  const Case cases[] = {
      {0, 0, true, true, true, true},  {1, 1, false, true, false, true},   {2, 2, false, true, true, true},
      {3, 3, true, true, false, true}, {4, 4, false, false, false, false}, {5, 5, false, false, false, false},
  };
  Path& page = sheet.pathPage;
  for (const Case& c : cases) {
    SCOPED_TRACE("Path Type " + std::to_string(c.index + 1));
    selectPathType(c.index);
    EXPECT_EQ(page.getPathType(), c.knownSlope);
    EXPECT_EQ(page.isEnabled(Path::IDC_LLT), c.llt);
    EXPECT_EQ(page.isEnabled(Path::IDC_LLP), c.llp);
    EXPECT_EQ(page.isEnabled(Path::IDC_LRT), c.lrt);
    EXPECT_EQ(page.isEnabled(Path::IDC_YLP), c.ylp);
    for (int id : {Path::IDC_PATH_TYPE, Path::IDC_YLT, Path::IDC_YRT}) EXPECT_TRUE(page.isEnabled(id));
  }
  EXPECT_EQ(page.control(Path::IDC_PATH_TYPE).entries,
            (std::vector<std::string>{"Path Type 1", "Path Type 2", "Path Type 3", "Path Type 4",
                                      "Path Type 5", "Path Type 6"}));
}

// The two directions fall back differently: an unknown code becomes index -1, meaning no
// selection, while an index outside the list becomes code 0. A stored 9 thus turns into -1 and
// comes back as 0, not as 9.
TEST_F(PrestressCableSheetTest, PathCodesAndIndexesConvertWithTheirFallbacks) {
  const Path& page = sheet.pathPage;
  EXPECT_EQ(page.toPathTypeIndex(3), 3);
  EXPECT_EQ(page.toPathTypeIndex(9), -1);
  EXPECT_EQ(page.toKnownSlope(5), 5);
  EXPECT_EQ(page.toKnownSlope(6), 0);
  EXPECT_EQ(page.toKnownSlope(-1), 0);
}

TEST_F(PrestressCableSheetTest, WithoutASelectedTypeOnlyTheListIsEnabled) {
  Path& page = sheet.pathPage;
  page.pathTypeIndex = -1;
  page.showPath();
  page.updateControls();
  EXPECT_TRUE(page.isEnabled(Path::IDC_PATH_TYPE));
  for (int id : {Path::IDC_LLT, Path::IDC_LLP, Path::IDC_LRT, Path::IDC_YLT, Path::IDC_YLP, Path::IDC_YRT})
    EXPECT_FALSE(page.isEnabled(id));
  // No selection reads as 0, the same code as "Path Type 1", so the code alone does not tell the
  // two apart.
  EXPECT_EQ(page.getPathType(), 0);
}

// Being disabled does not exempt a field: with index 1, LLT is disabled, yet "150" in it keeps the
// page from being left. The percentage limits are inclusive, so 0 and 100 pass, and an offset of
// zero passes too.
TEST_F(PrestressCableSheetTest, LeavingThePathPageTestsEveryFieldDisabledOrNot) {
  struct Case {
    int id;
    std::string text;
    std::string message;  // empty: the page may be left
  };
  const Case cases[] = {
      {Path::IDC_LLT, "150", "Percentage must be between 0 and 100"},
      {Path::IDC_LRT, "-0.5", "Percentage must be between 0 and 100"},
      {Path::IDC_LLP, "abc", "Please enter a number."},
      {Path::IDC_LLT, "0", ""},
      {Path::IDC_LLP, "100", ""},
      {Path::IDC_YLP, "0 mm", ""},
      {Path::IDC_YRT, "-10 mm", "Vertical distance to cable is negative"},
      {Path::IDC_YLT, "12 parsecs", "?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // A new sheet for each row keeps the bad text of one row from failing the next.
    DlsPScable fresh(&model.input());
    fresh.embed();
    Path& page = fresh.pathPage;
    page.pathTypeIndex = 1;  // Type 2: LLT and LRT disabled
    page.showPath();
    page.updateControls();
    page.setText(c.id, c.text);
    // Installed only after the page is prepared, so the single message expected below can come
    // only from leaving the page.
    RecordingBox box;
    EXPECT_EQ(page.OnKillActive(), c.message.empty());
    if (c.message.empty()) {
      EXPECT_TRUE(box.texts.empty());
      continue;
    }
    ASSERT_EQ(box.texts.size(), 1u);
    // The "?" row leaves the wording open, since that text comes from reading the unit. That one
    // message appeared and that the focus is on the field are still checked.
    if (c.message != "?") {
      EXPECT_EQ(box.texts[0], c.message);
    }
    EXPECT_EQ(page.focusedControl(), c.id);
  }
}

// Typing and picking a type each raise one notice to the owner, whatever the field, while writes
// made by the page itself raise none.
TEST_F(PrestressCableSheetTest, EveryKeystrokeAndTypeChangeTellsTheDialogOnce) {
  Path& page = sheet.pathPage;
  selectPathType(0);
  owner.edits = 0;
  page.typeText(Path::IDC_LLT, "12");
  EXPECT_EQ(owner.edits, 1);
  page.typeText(Path::IDC_YLT, "100 mm");
  EXPECT_EQ(owner.edits, 2);
  page.pickEntry(Path::IDC_PATH_TYPE, 4);
  EXPECT_EQ(owner.edits, 3);
  EXPECT_FALSE(page.isEnabled(Path::IDC_LLP));  // the new type's enabling follows the notice
  // The reads: plain numbers, the offsets as typed.
  EXPECT_EQ(page.getLLT(), 12.0);
  // setText() reaches the field although the type just picked has disabled it. Unreadable text
  // reads as 0.0, and this read has no error argument to tell it from a typed zero.
  page.setText(Path::IDC_LLP, "x");
  EXPECT_EQ(page.getLLP(), 0.0);
  EXPECT_EQ(page.getYLT(), "100 mm");
  EXPECT_EQ(page.getPathType(), 4);
  // What the page writes itself tells nothing.
  owner.edits = 0;
  // Edit controls report the program's writes as well as typing, so the page must hold back its
  // notices while it fills its fields. Without that, merely showing a cable would look like an
  // edit to the dialog.
  page.showPath();
  page.activate();
  EXPECT_EQ(owner.edits, 0);
}

TEST_F(PrestressCableSheetTest, ThePictureListIsAttachedOnceForThePagesLife) {
  Path& page = sheet.pathPage;
  int attachments = 0;
  // A page of its own, outside any sheet, so the callback can be set before the first activation.
  // The counter is declared earlier and so outlives the page that refers to it.
  Path fresh;
  fresh.setListAttachment([&attachments] { ++attachments; });
  EXPECT_FALSE(fresh.isListAttached());
  fresh.activate();
  fresh.activate();
  EXPECT_EQ(attachments, 1);
  EXPECT_EQ(fresh.getCount(Path::IDC_PATH_TYPE), 6);
  // The sheet's page keeps its six entries and its type through a second activation.
  selectPathType(3);
  // Leaving for the second tab and returning activates the page again. Filling the list a second
  // time would show 12 entries, and rebuilding it could lose the selected type.
  ASSERT_TRUE(sheet.setActivePage(1));
  ASSERT_TRUE(sheet.setActivePage(0));
  EXPECT_EQ(page.getCount(Path::IDC_PATH_TYPE), 6);
  EXPECT_EQ(page.getCurSel(Path::IDC_PATH_TYPE), 3);
}

// Each click flips the design box and gives one notice, so two clicks make two. The force field is
// disabled while the box is set and enabled again when it is cleared. Typing friction or anchor
// set leaves the counter at 2.
TEST_F(PrestressCableSheetTest, DesigningForPjackDisablesTheForceAndTellsTheDialog) {
  Cable& page = sheet.cablePage;
  page.updateControls();
  owner.edits = 0;
  page.click(Cable::IDC_DESIGN_PJACK);
  EXPECT_FALSE(page.isEnabled(Cable::IDC_PJACK));
  EXPECT_EQ(owner.edits, 1);
  page.click(Cable::IDC_DESIGN_PJACK);
  EXPECT_TRUE(page.isEnabled(Cable::IDC_PJACK));
  EXPECT_EQ(owner.edits, 2);
  // Other edits of the page tell nothing.
  page.typeText(Cable::IDC_FRICTION, "0.2");
  page.typeText(Cable::IDC_ANCHOR_SET, "6 mm");
  EXPECT_EQ(owner.edits, 2);
}

// Zero is accepted and anything below it refused, as with friction at "0" and "-0.1". The wobble
// text is formatted from -0.001 by the converter, so it carries a unit the page can read whichever
// one is in use.
TEST_F(PrestressCableSheetTest, CableAndFramePagesTestTheirFieldsOnLeaving) {
  struct Case {
    bool cablePage;
    int id;
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {true, Cable::IDC_FRICTION, "0", ""},
      {true, Cable::IDC_FRICTION, "-0.1", "Coefficient of friction is negative"},
      {true, Cable::IDC_FRICTION, "low", "Please enter a number."},
      {true, Cable::IDC_PJACK, "-5 kN", "P jack is negative"},
      {true, Cable::IDC_ANCHOR_SET, "-1 mm", "Anchor set is negative"},
      {true, Cable::IDC_WOBBLE, unitConverter.formatValue(-0.001, unit_key::kPerLength),
       "Wobble coefficient is negative"},
      {false, Frame::IDC_ALLOW_TENSION, "0.0", ""},
      {false, Frame::IDC_ALLOW_TENSION, "-1", "Allowable tension ratio is negative"},
      {false, Frame::IDC_LOSSES, "-20 MPa", "User losses are negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    DlsPScable fresh(&model.input());
    fresh.embed();
    // The cast gives both branches of the conditional one base type; the two page classes do not
    // convert to each other.
    BaseDlp& page = c.cablePage ? static_cast<BaseDlp&>(fresh.cablePage) : fresh.framePage;
    fresh.cablePage.updateControls();
    fresh.framePage.updateControls();
    // With the design box set and the losses not applied, the two fields are disabled yet tested.
    fresh.cablePage.click(Cable::IDC_DESIGN_PJACK);
    EXPECT_FALSE(fresh.framePage.isEnabled(Frame::IDC_LOSSES));
    page.setText(c.id, c.text);
    RecordingBox box;
    EXPECT_EQ(page.OnKillActive(), c.message.empty());
    // Comparing the whole vector checks the wording and also that no second message followed.
    EXPECT_EQ(box.texts,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
  }
}

// These reads serve the dialog and show no box; they hand back a value and, where there is one, an
// error text. Their wording can differ from the check on leaving: "Pjack is negative" here, "P
// jack is negative" there.
TEST_F(PrestressCableSheetTest, ReadsGiveTheDialogTheirValuesOrTheirOwnTexts) {
  Cable& cable = sheet.cablePage;
  std::string error;
  cable.setText(Cable::IDC_PJACK, "-5 kN");
  cable.getPjack(error);
  EXPECT_EQ(error, "Pjack is negative");
  cable.setText(Cable::IDC_PJACK, "1000 kN");
  // Exact equality is sound because both sides convert the same text. The empty error that follows
  // shows that a good read clears the earlier message.
  EXPECT_EQ(cable.getPjack(error), unitConverter.parseValue("1000 kN", unit_key::kForce));
  EXPECT_EQ(error, "");
  // The read takes the leading number and ignores the rest, giving 0.25 here, and text without a
  // number gives 0.0.
  cable.setText(Cable::IDC_FRICTION, "0.25 and more");
  EXPECT_EQ(cable.getFrictionCoef(error), 0.25);
  cable.setText(Cable::IDC_FRICTION, "none");
  EXPECT_EQ(cable.getFrictionCoef(error), 0.0);
  cable.setCurSel(Cable::IDC_STRESSING_END, 2);
  EXPECT_EQ(cable.getStressingEnd(error), 2);
  cable.setCurSel(Cable::IDC_STRESSING_END, -1);
  // With nothing selected the read falls back to 0, which is also the index of "Both Ends".
  EXPECT_EQ(cable.getStressingEnd(error), 0);
  Frame& frame = sheet.framePage;
  frame.setText(Frame::IDC_LOSSES, "-3 MPa");
  frame.getUserLosses(error);
  EXPECT_EQ(error, "User losses are negative");
  frame.setText(Frame::IDC_ALLOW_TENSION, "-2");
  frame.getAllowTension(error);
  EXPECT_EQ(error, "Allowable tension ratio is negative");
}

// The index is a position in the filtered list and not in the model's materials: the strand is 0
// and the steel, which is not listed, is -1. Such a cable shows no selection and reads as null
// with an error until the user picks an entry, which also clears the error.
TEST_F(PrestressCableSheetTest, OnlyPrestressMaterialsAreOfferedAndAnotherShowsNoSelection) {
  Cable& page = sheet.cablePage;
  EXPECT_EQ(page.control(Cable::IDC_MATERIAL).entries, std::vector<std::string>{"Strand 270"});
  EXPECT_EQ(page.findMaterialIndex(model.strand), 0);
  EXPECT_EQ(page.findMaterialIndex(model.steel), -1);
  page.materialIndex = page.findMaterialIndex(model.steel);
  page.activate();
  EXPECT_EQ(page.getCurSel(Cable::IDC_MATERIAL), -1);
  std::string error;
  EXPECT_EQ(page.getMaterial(error), nullptr);
  EXPECT_EQ(error, "Invalid prestress material");
  page.pickEntry(Cable::IDC_MATERIAL, 0);
  EXPECT_EQ(page.getMaterial(error), model.strand);
  EXPECT_EQ(error, "");
  EXPECT_EQ(page.control(Cable::IDC_STRESSING_END).entries,
            (std::vector<std::string>{"Both Ends", "Cable Begin", "Cable End"}));
}

TEST_F(PrestressCableSheetTest, WithoutPrestressMaterialsTheListSaysSo) {
  BridgeModel empty;
  // Declared before the sheet that uses its input, so it is destroyed after it.
  DlsPScable bare(empty.getModelInput());
  bare.embed();
  EXPECT_EQ(bare.cablePage.control(Cable::IDC_MATERIAL).entries, std::vector<std::string>{"None Defined"});
  // The "None Defined" row is itself selected, so index 0 does not prove that a material exists.
  // Callers have to test the pointer or the error.
  EXPECT_EQ(bare.cablePage.getCurSel(Cable::IDC_MATERIAL), 0);
  std::string error;
  EXPECT_EQ(bare.cablePage.getMaterial(error), nullptr);
  EXPECT_EQ(error, "Invalid prestress material");
}

}  // namespace
