// The interior web page and the T girder sheet without a window: the web list
// that grows with the count and keeps what was typed, the three distributions,
// the count's two readings, and the T twins with their hidden fields carried
// but never judged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/DlsBoxGirder.h"
#include "sheets/DlsTGirder.h"
#include "sheets/PageTestSupport.h"
#include "sheets/SectionPageTestSupport.h"
#include "ui/Dialog.h"
#include "ui/DlgInformation.h"

namespace interior_web_page_test {

using page_test::RecordingBox;
using page_test::RecordingOwner;
using Page = DlpBoxInterior;

constexpr double kTolerance = 1e-9;
// Thicknesses are read in feet, so a text in inches is expected as its number times 1/12: "14 in"
// reads as about 1.1667.
constexpr double kInch = 1.0 / 12.0;

// The recording box is made before the page is asked to close, so that it catches the message. The
// helper also checks a rule of the page: leaving is refused exactly when a message was shown. It
// returns the first message, or an empty string when the page let go.
std::string leave(BaseDlp& page) {
  RecordingBox box;
  const bool left = page.OnKillActive();
  EXPECT_EQ(left, box.texts.empty());
  return box.texts.empty() ? std::string() : box.texts.front();
}

// Each entry is one line with tabs between its columns: the web's name, its distance, then its
// thickness. The vector is a copy, so a test has to call this again after each edit.
std::vector<std::string> rows(const BaseDlp& page) {
  return page.control(Page::IDC_WEB_LIST).entries;
}

// A page as its dialog fills it: three webs, the equal texts and each web's
// own.
void fill(DlpBoxInterior& page, int choice, int count) {
  // The texts go into the page's stored members, not into its controls, so this has to run before
  // activate() loads them.
  page.distributionChoice = choice;
  page.webCount = count;
  // The equal texts differ from those of all the webs. A test can therefore tell from the field
  // alone whether it shows the equal values or a web's own.
  page.equalThickText = "12 in";
  page.equalDistText = "60 in";
  page.webThickTexts = {"10 in", "11 in", "13 in"};
  page.webDistTexts = {"50 in", "70 in", "80 in"};
  // The lists hold at least three webs whatever the count. A count of 5 adds webs 4 and 5 with "13
  // in" and "80 in", while a count of 0 still leaves three stored webs that the page must not
  // list.
  page.webThickTexts.resize(static_cast<std::size_t>(std::max(count, 3)), "13 in");
  page.webDistTexts.resize(static_cast<std::size_t>(std::max(count, 3)), "80 in");
}

TEST(InteriorWebPage, ALoadedIndividualShapeShowsWebOneAndEveryRow) {
  RecordingOwner owner;
  DlpBoxInterior page;
  page.setOwner(&owner);
  fill(page, Page::kIndividual, 3);
  page.activate();
  EXPECT_EQ(page.getText(Page::IDC_THICK), "10 in");
  EXPECT_EQ(page.getText(Page::IDC_DIST), "50 in");
  // The row puts the distance before the thickness, the reverse of the order in which the two
  // fields are checked above.
  EXPECT_EQ(rows(page),
            (std::vector<std::string>{"Web 1\t50 in\t10 in", "Web 2\t70 in\t11 in", "Web 3\t80 in\t13 in"}));
  EXPECT_EQ(page.getCurSel(Page::IDC_WEB_LIST), 0);
  // The tab stops are taken from the template's last control. A control added after it would make
  // this check look at the wrong one.
  EXPECT_EQ(page.pageTemplate().controls.back().tabStops, (std::vector<int>{40, 80}));
  EXPECT_TRUE(page.isEnabled(Page::IDC_WEB_LIST));
  EXPECT_TRUE(page.isEnabled(Page::IDC_DIST));
  // Loading stored nothing into the webs and asked for no refresh.
  EXPECT_EQ(page.webThickTexts[0], "10 in");
  EXPECT_EQ(owner.refreshes, 0);
  EXPECT_EQ(page.getCheckedWebType(), 2);
}

// The table pairs a distribution and a count with the state of the controls. Only Individual opens
// the list, and only Equal locks the distance. A count of 0 locks everything listed here, yet the
// fields go on showing the equal texts.
TEST(InteriorWebPage, TheDistributionSetsWhatIsEnabledAndWhatTheFieldsShow) {
  struct Case {
    int choice;
    int count;
    bool list, distance, radios, thickness;
    std::string thick, dist;
  };
  const std::vector<Case> cases = {
      {Page::kEqual, 3, false, false, true, true, "12 in", "60 in"},
      {Page::kSymmetrical, 3, false, true, true, true, "12 in", "60 in"},
      {Page::kIndividual, 3, true, true, true, true, "10 in", "50 in"},
      {Page::kEqual, 0, false, false, false, false, "12 in", "60 in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.choice) + " with " + std::to_string(c.count));
    DlpBoxInterior page;
    fill(page, c.choice, c.count);
    page.activate();
    EXPECT_EQ(page.isEnabled(Page::IDC_WEB_LIST), c.list);
    EXPECT_EQ(page.isEnabled(Page::IDC_DIST), c.distance);
    EXPECT_EQ(page.isEnabled(Page::IDC_DIST_LABEL), c.distance);
    EXPECT_EQ(page.isEnabled(Page::IDC_SYMMETRICAL), c.radios);
    EXPECT_EQ(page.isEnabled(Page::IDC_THICK), c.thickness);
    EXPECT_EQ(page.isEnabled(Page::IDC_THICK_LABEL), c.thickness);
    EXPECT_EQ(page.getText(Page::IDC_THICK), c.thick);
    EXPECT_EQ(page.getText(Page::IDC_DIST), c.dist);
    // Both fields must hold positive values to leave, even when disabled.
    EXPECT_EQ(leave(page), "");
  }
  DlpBoxInterior page;
  fill(page, Page::kEqual, 0);
  page.activate();
  // With no webs the list holds one placeholder row, and that row is selected. One row in the list
  // therefore does not mean one web.
  EXPECT_EQ(rows(page), std::vector<std::string>{"Number of webs is 0"});
  EXPECT_EQ(page.getCurSel(Page::IDC_WEB_LIST), 0);
}

// Each refused row has a single fault, so the table fixes the messages but not the order in which
// the page makes its checks. The count "3 " is accepted here, although readNumberOfInteriorWebs
// reports its blank.
TEST(InteriorWebPage, LeavingRefusesWhatCannotStand) {
  struct Case {
    const char* name;
    int choice;
    std::string count, thick, dist, message;
  };
  const std::vector<Case> cases = {
      {"count with a letter", Page::kEqual, "3a", "12 in", "60 in", "Please enter an integer."},
      {"empty count", Page::kEqual, "", "12 in", "60 in", "Please enter an integer."},
      {"count with a blank", Page::kEqual, "3 ", "12 in", "60 in", ""},
      {"negative count", Page::kEqual, "-1", "12 in", "60 in", "Number of interior webs is negative"},
      {"no webs but symmetrical", Page::kSymmetrical, "0", "12 in", "60 in",
       "Web Distribution need to be Equal"},
      {"no webs but individual", Page::kIndividual, "0", "12 in", "60 in",
       "Web Distribution need to be Equal"},
      {"thickness 0", Page::kEqual, "2", "0 in", "60 in", "Web thickness must be positive"},
      {"distance 0 while disabled", Page::kEqual, "2", "12 in", "0 in", "Web distance must be positive"},
      {"distance 0 with no webs", Page::kEqual, "0", "12 in", "0 in", "Web distance must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DlpBoxInterior page;
    fill(page, c.choice, 3);
    // The thickness and distance are stored before activation so that loading puts them in the
    // fields. The count is typed afterwards, as a user would change it on an open page. This also
    // gets "0 in" into the distance, which takes no typing in the Equal distribution.
    page.equalThickText = c.thick;
    page.equalDistText = c.dist;
    page.activate();
    page.typeText(Page::IDC_WEB_COUNT, c.count);
    EXPECT_EQ(leave(page), c.message);
  }
}

// The read returns the leading number and reports whatever text is left after it, while the list
// just uses the leading number. So "3a" gives 3, an error and three rows. An empty text leaves
// nothing over and is a plain 0, but two blanks hold no number and count as unknown characters. In
// "-2x" the negative number is reported, not the letter.
TEST(InteriorWebPage, TheCountReadsAsStrtolWhileTheListFollowsAtoi) {
  struct Case {
    std::string text;
    int value;
    std::string error;
    std::size_t rows;
  };
  const std::vector<Case> cases = {
      {"3", 3, "", 3},
      {"3a", 3, "Unknown character in Number of Interior Webs", 3},
      {"3 ", 3, "Unknown character in Number of Interior Webs", 3},
      {"", 0, "", 1},
      {"  ", 0, "Unknown character in Number of Interior Webs", 1},
      {" +2", 2, "", 2},
      {"-2", -2, "Number of interior webs is negative", 1},
      {"-2x", -2, "Number of interior webs is negative", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\"");
    DlpBoxInterior page;
    fill(page, Page::kEqual, 3);
    page.activate();
    page.typeText(Page::IDC_WEB_COUNT, c.text);
    // The old text shows that a good read clears the error instead of leaving what the caller
    // passed in.
    std::string error = "stale";
    EXPECT_EQ(page.readNumberOfInteriorWebs(error), c.value);
    EXPECT_EQ(error, c.error);
    // The list never gets shorter than one row: 0 and -2 both leave the placeholder.
    EXPECT_EQ(rows(page).size(), c.rows);
    // The distribution buttons follow the sign of the count, not the error. "3a" keeps them
    // enabled, "-2" disables them.
    EXPECT_EQ(page.isEnabled(Page::IDC_EQUAL), c.value > 0);
  }
}

TEST(InteriorWebPage, TheListsGrowWithTheCountAndKeepWhatWasTyped) {
  DlpBoxInterior page;
  fill(page, Page::kIndividual, 3);
  page.activate();
  page.typeText(Page::IDC_WEB_COUNT, "5");
  ASSERT_EQ(rows(page).size(), 5u);
  // The lists held three webs, so webs 4 and 5 are new. They come out with the texts of web 3, "80
  // in" and "13 in", and not with the equal "60 in" and "12 in".
  EXPECT_EQ(rows(page)[3], "Web 4\t80 in\t13 in");
  EXPECT_EQ(rows(page)[4], "Web 5\t80 in\t13 in");
  // Web 3 gets texts of its own; down to 2 and back to 3 brings them back.
  page.selectLine(Page::IDC_WEB_LIST, 2);
  page.typeText(Page::IDC_THICK, "15 in");
  page.typeText(Page::IDC_WEB_COUNT, "2");
  EXPECT_EQ(rows(page).size(), 2u);
  page.typeText(Page::IDC_WEB_COUNT, "3");
  // Only the shown rows went away at a count of 2; the stored texts stayed. Web 3 returns with the
  // typed "15 in" and its old distance.
  EXPECT_EQ(rows(page)[2], "Web 3\t80 in\t15 in");

  // From no webs with empty lists, the new webs take the equal texts.
  DlpBoxInterior empty;
  empty.distributionChoice = Page::kEqual;
  empty.equalThickText = "12 in";
  empty.equalDistText = "60 in";
  empty.activate();
  // Activation with no webs adds nothing to the lists. They grow only when a count is typed.
  EXPECT_TRUE(empty.webThickTexts.empty());
  empty.typeText(Page::IDC_WEB_COUNT, "2");
  EXPECT_EQ(empty.webThickTexts, (std::vector<std::string>{"12 in", "12 in"}));
  EXPECT_EQ(empty.webDistTexts, (std::vector<std::string>{"60 in", "60 in"}));
}

TEST(InteriorWebPage, IndividualTypingUpdatesTheSelectedRowAndAnUnreadableFieldHoldsIt) {
  RecordingOwner owner;
  DlpBoxInterior page;
  page.setOwner(&owner);
  fill(page, Page::kIndividual, 3);
  page.activate();
  page.selectLine(Page::IDC_WEB_LIST, 1);
  EXPECT_EQ(page.selectedWeb, 1);
  EXPECT_EQ(page.getText(Page::IDC_THICK), "11 in");
  std::string typed;
  // The text is typed one character at a time: "1", "14", "14 ", "14 i", "14 in". The row repeats
  // the raw text at each step, so it follows even while the entry is half written.
  for (char c : std::string("14 in")) {
    typed += c;
    page.typeText(Page::IDC_THICK, typed);
    EXPECT_EQ(rows(page)[1], "Web 2\t70 in\t" + typed);
  }
  // One refresh for each of the five edits. Choosing web 2 before them added none.
  EXPECT_EQ(owner.refreshes, 5);
  // "abc" does not read: another row cannot be chosen.
  page.typeText(Page::IDC_THICK, "abc");
  page.selectLine(Page::IDC_WEB_LIST, 2);
  // The list goes back to the row it was on. The bad text stays in the field for the user to
  // correct, and once it reads again the same choice goes through.
  EXPECT_EQ(page.getCurSel(Page::IDC_WEB_LIST), 1);
  EXPECT_EQ(page.selectedWeb, 1);
  EXPECT_EQ(page.getText(Page::IDC_THICK), "abc");
  page.typeText(Page::IDC_THICK, "14 in");
  page.selectLine(Page::IDC_WEB_LIST, 2);
  EXPECT_EQ(page.selectedWeb, 2);
  EXPECT_EQ(page.getText(Page::IDC_DIST), "80 in");

  // A unit picked in the distance field reaches the row, without a refresh.
  const int before = owner.refreshes;
  page.dropDown(Page::IDC_DIST);
  ASSERT_GT(page.getCount(Page::IDC_DIST), 1);
  page.pickEntry(Page::IDC_DIST, 0);
  // The picked text is read back from the field, so the test does not depend on which units the
  // field offers or in what order.
  const std::string picked = page.getText(Page::IDC_DIST);
  EXPECT_EQ(page.webDistTexts[2], picked);
  EXPECT_EQ(rows(page)[2], "Web 3\t" + picked + "\t13 in");
  EXPECT_EQ(owner.refreshes, before);

  // The reads take the stored webs up to the count.
  std::string error;
  const std::vector<double> thicks = page.readInteriorWebThicks(error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(thicks.size(), 3u);
  // Web 2 was left with "14 in" when web 3 was chosen, so its reading is 14/12, about 1.1667. The
  // value comes from the stored text, since the fields now belong to web 3.
  EXPECT_NEAR(thicks[1], 14 * kInch, kTolerance);
}

// The two fields are shared by all three distributions. Each switch reloads them from the stored
// texts of the new choice: the equal pair for Equal and Symmetrical, the selected web's pair for
// Individual.
TEST(InteriorWebPage, SwitchingDistributionsShowsTheStoredTexts) {
  DlpBoxInterior page;
  fill(page, Page::kIndividual, 3);
  page.activate();
  page.click(Page::IDC_EQUAL);
  EXPECT_EQ(page.getText(Page::IDC_THICK), "12 in");
  EXPECT_EQ(page.getText(Page::IDC_DIST), "60 in");
  EXPECT_FALSE(page.isEnabled(Page::IDC_WEB_LIST));
  // What was typed since the last exchange gives way to the stored equal texts.
  page.typeText(Page::IDC_THICK, "20 in");
  page.click(Page::IDC_SYMMETRICAL);
  EXPECT_EQ(page.getText(Page::IDC_THICK), "12 in");
  // The abandoned "20 in" must not end up in a web either.
  EXPECT_EQ(page.webThickTexts[0], "10 in");
  page.click(Page::IDC_INDIVIDUAL);
  EXPECT_EQ(page.getText(Page::IDC_THICK), "10 in");
  EXPECT_EQ(page.getCheckedWebType(), 2);
  // Leaving in the Equal distribution stores the fields as the equal texts.
  page.click(Page::IDC_EQUAL);
  // The distance is disabled in the Equal distribution: it takes no typing.
  page.typeText(Page::IDC_DIST, "66 in");
  page.typeText(Page::IDC_THICK, "16 in");
  EXPECT_EQ(leave(page), "");
  EXPECT_EQ(page.equalDistText, "60 in");
  EXPECT_EQ(page.equalThickText, "16 in");
  // The equal thickness has a text of its own, so leaving with "16 in" does not touch web 1, and a
  // later return to Individual would still find "10 in".
  EXPECT_EQ(page.webThickTexts[0], "10 in");
  EXPECT_EQ(page.distributionChoice, Page::kEqual);
}

// Web 5, at index 4, is selected when the count drops to 2. The selection moves to index 1, the
// last web left, and both fields must then load web 2's texts, "11 in" and "70 in".
TEST(InteriorWebPage, LoweringTheCountBelowTheSelectedWebSelectsTheLast) {
  DlpBoxInterior page;
  fill(page, Page::kIndividual, 5);
  page.activate();
  page.selectLine(Page::IDC_WEB_LIST, 4);
  page.typeText(Page::IDC_WEB_COUNT, "2");
  EXPECT_EQ(page.selectedWeb, 1);
  EXPECT_EQ(page.getCurSel(Page::IDC_WEB_LIST), 1);
  EXPECT_EQ(page.getText(Page::IDC_THICK), "11 in");
  EXPECT_EQ(page.getText(Page::IDC_DIST), "70 in");
  // Web 5's texts were not overwritten by the move.
  EXPECT_EQ(page.webThickTexts[4], "13 in");
}

// A read returns the webs before the first bad one and sets the error. The thickness of web 2 is
// 0, so only web 1's 10 in comes back. The distance of web 3 is no number, so two distances come
// back.
TEST(InteriorWebPage, ReadsStopAtTheFirstBadWeb) {
  DlpBoxInterior page;
  fill(page, Page::kIndividual, 3);
  page.webThickTexts[1] = "0 in";
  page.webDistTexts[2] = "x";
  page.activate();
  std::string error;
  const std::vector<double> thicks = page.readInteriorWebThicks(error);
  EXPECT_EQ(error, "Individual web thickness must be positive");
  ASSERT_EQ(thicks.size(), 1u);
  EXPECT_NEAR(thicks[0], 10 * kInch, kTolerance);
  const std::vector<double> dists = page.readInteriorWebDists(error);
  EXPECT_EQ(dists.size(), 2u);
  // Only the presence of a message is checked for text that does not convert. The exact wording is
  // fixed just for values that read but are not positive.
  EXPECT_FALSE(error.empty());
  page.webDistTexts[0] = "0 in";
  page.readInteriorWebDists(error);
  EXPECT_EQ(error, "Individual web distances must be positive");
  // The equal reads go by what stands in the field. The stored equal thickness is still "12 in",
  // yet the typed "-1 in" is what gets reported.
  page.typeText(Page::IDC_THICK, "-1 in");
  page.readInteriorWebThickEqual(error);
  EXPECT_EQ(error, "Equal web thickness must be positive");
  page.typeText(Page::IDC_DIST, "0 in");
  page.readInteriorWebDistEqual(error);
  EXPECT_EQ(error, "Equal web distance must be positive");
}

// The two mappings are not inverses outside 0 to 2. An unknown web type becomes -1, no choice,
// while an unknown choice becomes type 0. So -1 as a choice gives type 0, and type 0 maps back to
// choice 0.
TEST(InteriorWebPage, ChoicesAndWebTypesMapBothWays) {
  for (int type : {0, 1, 2}) EXPECT_EQ(Page::webTypeToChoice(type), type);
  EXPECT_EQ(Page::webTypeToChoice(3), -1);
  EXPECT_EQ(Page::webTypeToChoice(-1), -1);
  EXPECT_EQ(Page::choiceToWebType(2), 2);
  EXPECT_EQ(Page::choiceToWebType(1), 1);
  EXPECT_EQ(Page::choiceToWebType(-1), 0);
  EXPECT_EQ(Page::choiceToWebType(7), 0);
  DlpBoxInterior page;
  page.distributionChoice = -1;
  page.activate();
  EXPECT_EQ(page.getCheckedWebType(), 0);
}

TEST(InteriorWebPage, MoreInfoShowsTheDistributionHelp) {
  std::string title, body;
  // The script has to be set before the click, because the dialog runs inside it. It copies the
  // texts out while the dialog exists and then presses OK, so that the click can return. The cast
  // relies on the script being tied to this dialog's template.
  scriptModal(DlgInformation::kTemplateId, [&](Dialog& dialog) {
    body = static_cast<DlgInformation&>(dialog).bodyText();
    title = dialog.controlText(DlgInformation::kTitleId);
    dialog.clickButton(IDOK);
  });
  DlpBoxInterior page;
  page.activate();
  page.click(Page::IDC_MORE_INFO);
  EXPECT_EQ(title, "Information about Web Distribution");
  EXPECT_EQ(body, Page::kInfoText);
  EXPECT_NE(body.find(" anywhere within the box.\r\n\r\nWeb distance is the distance"), std::string::npos);
  // Nothing may be left over: a script still waiting would mean that the click opened no such
  // dialog.
  EXPECT_EQ(clearModalScripts(), 0);
}

// ---------------------------------------------------------------------------------------------
// The T girder sheet

TEST(TGirderSheet, ThePagesAreTheBoxPagesTwinsWithTheirOwnTemplates) {
  DlsTGirder sheet;
  EXPECT_EQ(sheet.caption(), "T Girder");
  // The pages are listed in tab order, which is not the order of their template numbers.
  const std::vector<std::pair<int, std::string>> expected = {{299, "Overall"},
                                                             {300, "Interior Girders"},
                                                             {296, "Exterior Girders"},
                                                             {298, "Overhangs"},
                                                             {297, "Fillets"}};
  ASSERT_EQ(sheet.getPageCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sheet.getPage(i)->templateId(), expected[static_cast<std::size_t>(i)].first);
    EXPECT_EQ(sheet.getTabText(i), expected[static_cast<std::size_t>(i)].second);
  }
  for (int id : {DlpBoxOverall::IDC_NAME, DlpBoxOverall::IDC_WIDTH, DlpBoxOverall::IDC_DEPTH,
                 DlpBoxOverall::IDC_TOP_SLAB})
    EXPECT_TRUE(sheet.overallPage.control(id).visible) << id;
  // The hidden controls still exist and can be looked up by the box page's ids. That lets the T
  // pages carry and read their texts.
  EXPECT_FALSE(sheet.overallPage.control(DlpBoxOverall::IDC_BOTTOM_SLAB).visible);
  EXPECT_FALSE(sheet.exteriorPage.control(DlpBoxExterior::IDC_LEFT_OFFSET).visible);
  EXPECT_FALSE(sheet.exteriorPage.control(DlpBoxExterior::IDC_RIGHT_OFFSET).visible);
  EXPECT_FALSE(sheet.filletPage.control(DlpBoxFillet::IDC_BOTTOM_WIDTH).visible);
  EXPECT_FALSE(sheet.filletPage.control(DlpBoxFillet::IDC_BOTTOM_DEPTH).visible);
  std::vector<std::string> labels;
  for (const ControlTemplate& control : sheet.overallPage.pageTemplate().controls)
    if (control.kind == ControlKind::staticText) labels.push_back(control.caption);
  // The bottom slab has no label in the template at all, so hiding the field leaves no caption
  // standing alone.
  EXPECT_EQ(labels, (std::vector<std::string>{"Label", "Width", "Depth", "Top Slab"}));
}

// The values are chosen to stand out if they were judged: a bottom slab of 0, a bottom fillet 3 in
// wide but 0 deep, and offsets of -2 in. All the pages left here must accept them, and the reads
// must return them as they are.
TEST(TGirderSheet, HiddenFieldsTravelUnjudgedAndStillRead) {
  RecordingOwner owner;
  DlsTGirder sheet;
  sheet.setOwner(&owner);
  DlpTOverall& overall = sheet.overallPage;
  overall.nameText = "T 1";
  overall.widthText = "8 ft";
  overall.depthText = "4 ft";
  overall.topSlabText = "8 in";
  // An older document's T girder: no bottom slab.
  overall.bottomSlabText = "0 in";
  sheet.filletPage.topWidthText = sheet.filletPage.topDepthText = "0 in";
  sheet.filletPage.bottomWidthText = "3 in";
  sheet.filletPage.bottomDepthText = "0 in";
  sheet.exteriorPage.leftThickText = sheet.exteriorPage.rightThickText = "12 in";
  sheet.exteriorPage.leftOffsetText = sheet.exteriorPage.rightOffsetText = "-2 in";
  sheet.interiorPage.distributionChoice = Page::kSymmetrical;
  sheet.interiorPage.equalThickText = "10 in";
  sheet.interiorPage.equalDistText = "30 in";
  // The texts are set before the pages are made so that they load into the controls. The symmetric
  // boxes are set up afterwards, when both sides hold equal values.
  sheet.embed();
  sheet.exteriorPage.initSymmetric();
  sheet.overhangPage.initSymmetric();
  for (BaseDlp* page :
       std::vector<BaseDlp*>{&overall, &sheet.interiorPage, &sheet.exteriorPage, &sheet.filletPage}) {
    SCOPED_TRACE(page->templateId());
    EXPECT_EQ(leave(*page), "");
  }
  EXPECT_EQ(overall.bottomSlabText, "0 in");
  std::string error = "stale";
  EXPECT_EQ(overall.readBottomSlabThick(error), 0.0);
  EXPECT_EQ(error, "");
  EXPECT_NEAR(sheet.exteriorPage.readLeftSlantDimension(error), -2 * kInch, kTolerance);
  EXPECT_EQ(error, "");
  // A hidden text that does not convert is still reported by its read.
  overall.setText(DlpBoxOverall::IDC_BOTTOM_SLAB, "oops");
  overall.readBottomSlabThick(error);
  EXPECT_FALSE(error.empty());

  // Typing the left web thickness with the box set copies the hidden offset
  // too.
  sheet.exteriorPage.setText(DlpBoxExterior::IDC_LEFT_OFFSET, "4 in");
  sheet.exteriorPage.typeText(DlpBoxExterior::IDC_LEFT_THICK, "14 in");
  EXPECT_EQ(sheet.exteriorPage.getText(DlpBoxExterior::IDC_RIGHT_THICK), "14 in");
  EXPECT_EQ(sheet.exteriorPage.getText(DlpBoxExterior::IDC_RIGHT_OFFSET), "4 in");

  // "Overall" refreshes once per typed change of each of its three fields.
  const int before = owner.refreshes;
  for (int id : {DlpBoxOverall::IDC_WIDTH, DlpBoxOverall::IDC_DEPTH, DlpBoxOverall::IDC_TOP_SLAB})
    overall.typeText(id, "9 in");
  EXPECT_EQ(owner.refreshes, before + 3);
}

TEST(TGirderSheet, TheNameMessagesAreTheTGirders) {
  DlsTGirder sheet;
  sheet.overallPage.nameText = "  ";
  // The other fields are given valid sizes so that the blank name is the only fault.
  sheet.overallPage.widthText = sheet.overallPage.depthText = sheet.overallPage.topSlabText = "1 ft";
  sheet.overallPage.activate();
  // Leaving and reading word the same fault differently. A name made only of blanks counts as
  // empty in both, and the read returns it as an empty string.
  EXPECT_EQ(leave(sheet.overallPage), "T girder must have a name");
  std::string error;
  EXPECT_EQ(sheet.overallPage.readName(error), "");
  EXPECT_EQ(error, "T girder name is empty");
  // The width keeps the box's message.
  sheet.overallPage.typeText(DlpBoxOverall::IDC_NAME, "T");
  sheet.overallPage.typeText(DlpBoxOverall::IDC_WIDTH, "0 ft");
  EXPECT_EQ(leave(sheet.overallPage), "Overall box width must be positive");
}

// The count keeps its default. The box page refuses Symmetrical and Individual when there are no
// webs; the T page lets all three distributions pass.
TEST(TGirderSheet, NoWebsMayStandWithAnyDistribution) {
  for (int choice : {Page::kEqual, Page::kSymmetrical, Page::kIndividual}) {
    SCOPED_TRACE(choice);
    DlpTInterior page;
    page.distributionChoice = choice;
    page.equalThickText = "10 in";
    page.equalDistText = "30 in";
    page.activate();
    EXPECT_EQ(leave(page), "");
  }
}

}  // namespace interior_web_page_test
