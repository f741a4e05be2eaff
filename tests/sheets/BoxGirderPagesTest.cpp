// The box girder and solid box section pages without a window: the checks on leaving a page, the
// read operations the shape dialog builds its temporary shape from, the symmetry boxes and the
// calls back to the dialog while the user types.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheets/DlsBoxGSolid.h"
#include "sheets/DlsBoxGirder.h"
#include "sheets/PageTestSupport.h"
#include "sheets/SectionPageTestSupport.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace box_girder_pages_test {

using page_test::RecordingBox;
using page_test::RecordingOwner;

// Absolute tolerance in feet. Values that pass through a rounded display text are compared with
// 1e-3 instead.
constexpr double kTolerance = 1e-9;
// The internal length unit is the foot.
constexpr double kInch = 1.0 / 12.0;
// A foot is 304.8 mm, so 900 mm is about 2.953 ft internally.
constexpr double kMillimetre = 1.0 / 304.8;

// The line break and the double blank belong to the sentence, as the tests compare the complete
// text.
const std::string kFilletPairMessage =
    "A fillet requires both the width and depth dimension to be\r\npositive.  Otherwise these dimensions "
    "must be "
    "0.";
const std::string kOverhangMessage =
    "An overhang requires the width and inside thickness to be\r\npositive.  Otherwise all overhang "
    "dimensions "
    "must be 0.";

// What leaving the page shows: nothing when it may be left.
std::string leave(BaseDlp& page) {
  // The box has to exist before the page is left, or it would not record the message. The checks
  // below tie the two results together: the page may be left exactly when nothing is shown, and a
  // refusal shows one message, not a list.
  RecordingBox box;
  const bool left = page.OnKillActive();
  EXPECT_EQ(left, box.texts.empty());
  EXPECT_LE(box.texts.size(), 1u);
  return box.texts.empty() ? std::string() : box.texts.front();
}

// Produces the expected sentence by parsing the same text. The error must be fetched straight
// after the parse, because the converter is shared and a later parse could replace it.
std::string converterError(const std::string& text) {
  unitConverter.parseValue(text, unit_key::kMinorLength);
  return unitConverter.getError();
}

// Every value is valid, so a test that changes one field knows which one is refused. It fills
// members and must therefore run before activate.
void fillOverall(DlpBoxOverall& page) {
  page.nameText = "Box 1";
  page.widthText = "40 ft";
  page.depthText = "6 ft";
  page.topSlabText = "8 in";
  page.bottomSlabText = "6 in";
}

// Callers reach pages by index, so the tab order is fixed here along with the template numbers.
// The overhang page, 217, is used by both sheets.
TEST(BoxGirderPages, TheSheetHoldsItsPagesInTabOrder) {
  DlsBoxGirder sheet;
  EXPECT_EQ(sheet.caption(), "Box Girder");
  const std::vector<std::pair<int, std::string>> expected = {{220, "Overall"},
                                                             {216, "Interior Girders"},
                                                             {219, "Exterior Girders"},
                                                             {217, "Overhangs"},
                                                             {218, "Fillets"}};
  ASSERT_EQ(sheet.getPageCount(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(sheet.getPage(i)->templateId(), expected[i].first);
    EXPECT_EQ(sheet.getTabText(i), expected[i].second);
  }
  DlsBoxGSolid solid;
  EXPECT_EQ(solid.caption(), "Box Girder (Solid)");
  ASSERT_EQ(solid.getPageCount(), 2);
  EXPECT_EQ(solid.getPage(0)->templateId(), 283);
  EXPECT_EQ(solid.getPage(1)->templateId(), 217);
  EXPECT_EQ(solid.getTabText(1), "Overhangs");
}

TEST(BoxGirderPages, OverallRefusesABlankNameAndEveryValueNotPositive) {
  struct Case {
    const char* field;
    int id;
    std::string text;
    std::string message;
  };
  // Zero is refused like a negative value. "12 kip" is a force and not a length, so the
  // converter's own sentence is expected there instead of the rule about positive values.
  const std::vector<Case> cases = {
      {"name of blanks", DlpBoxOverall::IDC_NAME, "   ", "Box girder must have a name"},
      {"width 0", DlpBoxOverall::IDC_WIDTH, "0 ft", "Overall box width must be positive"},
      {"width unreadable", DlpBoxOverall::IDC_WIDTH, "12 kip", converterError("12 kip")},
      {"depth -1", DlpBoxOverall::IDC_DEPTH, "-1 ft", "Overall box depth must be positive"},
      {"top slab 0", DlpBoxOverall::IDC_TOP_SLAB, "0 in", "Top slab thickness must be positive"},
      {"bottom slab 0", DlpBoxOverall::IDC_BOTTOM_SLAB, "0 in", "Bottom slab thickness must be positive"},
      {"all good", DlpBoxOverall::IDC_NAME, "  Box 2 ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    // Each case starts from a freshly filled page, so a bad text of one case cannot reach the
    // next.
    DlpBoxOverall page;
    fillOverall(page);
    page.activate();
    page.typeText(c.id, c.text);
    EXPECT_EQ(leave(page), c.message);
    if (!c.message.empty()) {
      EXPECT_EQ(page.focusedControl(), c.id);
    }
  }
  DlpBoxOverall page;
  fillOverall(page);
  page.activate();
  page.typeText(DlpBoxOverall::IDC_NAME, "  Box 2 ");
  // A successful leave writes the trimmed name back to the member.
  EXPECT_EQ(leave(page), "");
  EXPECT_EQ(page.nameText, "Box 2");
}

TEST(BoxGirderPages, OverallReadsTheCurrentTextsInTheMinorLengthUnit) {
  DlpBoxOverall page;
  fillOverall(page);
  page.nameText = "  Box 1  ";
  page.activate();
  // The loading exchange trims the name too.
  EXPECT_EQ(page.getText(DlpBoxOverall::IDC_NAME), "Box 1");
  // A leftover error that the first successful read has to clear.
  std::string error = "stale";
  EXPECT_NEAR(page.readWidth(error), 40.0, kTolerance);
  EXPECT_EQ(error, "");
  // A bare number is in the user's unit of "minor_length", never in feet of "major_length".
  page.typeText(DlpBoxOverall::IDC_WIDTH, "24");
  const double expected = unitConverter.parseValue("24", unit_key::kMinorLength);
  EXPECT_NEAR(page.readWidth(error), expected, kTolerance);
  // Guards the premise of the check above: if both units read a bare 24 alike, that check could
  // not tell which unit the page uses.
  EXPECT_NE(expected, unitConverter.parseValue("24", unit_key::kMajorLength));
  page.typeText(DlpBoxOverall::IDC_WIDTH, unitConverter.formatValue(3.5, unit_key::kMinorLength, true));
  // The formatted text carries only the displayed decimals, hence the wider tolerance.
  EXPECT_NEAR(page.readWidth(error), 3.5, 1e-3);
  EXPECT_NEAR(page.readTopSlabThick(error), 8 * kInch, kTolerance);
  // The read takes the control, not the member, and the member is untouched until leaving.
  page.typeText(DlpBoxOverall::IDC_DEPTH, "0 ft");
  // A value that breaks the rule is still returned, together with the error, so a caller must look
  // at the error and not only at the number.
  EXPECT_EQ(page.readDepth(error), 0.0);
  EXPECT_EQ(error, "Overall box depth must be positive");
  EXPECT_EQ(page.depthText, "6 ft");
  page.typeText(DlpBoxOverall::IDC_BOTTOM_SLAB, "x");
  page.readBottomSlabThick(error);
  EXPECT_EQ(error, converterError("x"));
  // A tab counts as a blank. The sentence here differs from the one shown on leaving the page with
  // a blank name.
  page.typeText(DlpBoxOverall::IDC_NAME, " \t ");
  EXPECT_EQ(page.readName(error), "");
  EXPECT_EQ(error, "Box girder name is empty");
  page.typeText(DlpBoxOverall::IDC_NAME, " A ");
  EXPECT_EQ(page.readName(error), "A");
  EXPECT_EQ(error, "");
}

// A field still showing the text of its stored value reads as that value, not as the rounded
// text: a slab thinner than the displayed decimals is positive, so the page lets it go.
TEST(BoxGirderPages, AFieldShowingItsFirstTextReadsAsTheStoredValue) {
  // In feet, and small enough that its display text parses as zero; the assertion below makes sure
  // of that. Without the kept value the page would refuse this slab as not positive.
  const double thin = 1e-7;
  const std::string thinText = unitConverter.formatValue(thin, unit_key::kMinorLength, true);
  ASSERT_EQ(unitConverter.parseValue(thinText, unit_key::kMinorLength), 0.0);
  // More decimals than a display text normally carries, so an exact match below can only come from
  // the kept value.
  const double width = 40.0012345678;
  DlpBoxOverall page;
  fillOverall(page);
  page.widthText = unitConverter.formatValue(width, unit_key::kMinorLength, true);
  page.topSlabText = thinText;
  // Ties the exact value to the text shown for it. As long as the field holds that very text, the
  // read returns the value without parsing.
  page.keepShownValue(DlpBoxOverall::IDC_WIDTH, page.widthText, width);
  page.keepShownValue(DlpBoxOverall::IDC_TOP_SLAB, thinText, thin);
  page.activate();
  std::string error;
  // Compared exactly, without a tolerance: a value recovered from the text would not do.
  EXPECT_EQ(page.readWidth(error), width);
  EXPECT_EQ(page.readTopSlabThick(error), thin);
  EXPECT_EQ(error, "");
  EXPECT_EQ(leave(page), "");
  // An edit is parsed; typing the first text back restores the stored value.
  page.typeText(DlpBoxOverall::IDC_WIDTH, "30 ft");
  EXPECT_NEAR(page.readWidth(error), 30.0, kTolerance);
  // What counts is the text and not whether the field was edited in between, so 40.0012345678
  // comes back.
  page.typeText(DlpBoxOverall::IDC_WIDTH, page.widthText);
  EXPECT_EQ(page.readWidth(error), width);
  // This zero is not the text kept for the field, so it is parsed and refused.
  page.typeText(DlpBoxOverall::IDC_TOP_SLAB, "0 in");
  EXPECT_EQ(leave(page), "Top slab thickness must be positive");
}

// Each pair must be zero in both dimensions or positive in both. Signs are judged before the pair:
// 6 in with -1 in reports the negative depth, and -1 in with 0 in the negative width, not the
// incomplete pair.
TEST(BoxGirderPages, FilletsNeedBothDimensionsOrNeither) {
  struct Case {
    const char* name;
    std::string topWidth, topDepth, bottomWidth, bottomDepth;
    std::string message;
  };
  // The order is top width, top depth, bottom width, bottom depth. Each refused case has its fault
  // in one pair only.
  const std::vector<Case> cases = {
      {"no fillets", "0 in", "0 in", "0 in", "0 in", ""},
      {"both fillets", "6 in", "4 in", "8 in", "3 in", ""},
      {"top width only", "0.1 ft", "0 ft", "0 in", "0 in", kFilletPairMessage},
      {"top depth only", "0 ft", "2 in", "0 in", "0 in", kFilletPairMessage},
      {"negative depth before the pair", "6 in", "-1 in", "0 in", "0 in", "Top fillet depth is negative"},
      {"negative top width", "-1 in", "0 in", "0 in", "0 in", "Top fillet width is negative"},
      {"bottom width only", "0 in", "0 in", "6 in", "0 in", kFilletPairMessage},
      {"negative bottom width", "0 in", "0 in", "-6 in", "0 in", "Bottom fillet width is negative"},
      {"negative bottom depth", "0 in", "0 in", "6 in", "-2 in", "Bottom fillet depth is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DlpBoxFillet page;
    page.topWidthText = c.topWidth;
    page.topDepthText = c.topDepth;
    page.bottomWidthText = c.bottomWidth;
    page.bottomDepthText = c.bottomDepth;
    page.activate();
    EXPECT_EQ(leave(page), c.message);
  }
  // The reads judge each field alone: no pair rule.
  DlpBoxFillet page;
  // Leaving the page with these texts would be refused as an incomplete pair, as in the case "top
  // width only".
  page.topWidthText = "0.1 ft";
  page.topDepthText = "0 ft";
  page.bottomWidthText = page.bottomDepthText = "0 in";
  page.activate();
  std::string error;
  EXPECT_NEAR(page.readTopFilletWidth(error), 0.1, kTolerance);
  EXPECT_EQ(error, "");
  page.typeText(DlpBoxFillet::IDC_BOTTOM_DEPTH, "-1 in");
  // The negative value is returned along with the error: -1 in is -1/12 ft.
  EXPECT_NEAR(page.readBottomFilletDepth(error), -kInch, kTolerance);
  EXPECT_EQ(error, "Bottom fillet depth is negative");
}

// The texts of one side, in the order in which the cases list them: width, inside thickness,
// outside thickness.
struct OverhangSide {
  std::string width, inside, outside;
};

TEST(BoxGirderPages, OverhangSidesAreCompleteAndTaperOutwards) {
  struct Case {
    OverhangSide side;
    std::string message;
  };
  // The outside thickness may be zero or equal to the inside one, but not larger: 305 to 0 and 305
  // to 305 pass, 180 to 305 is refused. The width and the inside thickness must both be given as
  // soon as any dimension of the side is.
  const std::vector<Case> cases = {
      {{"0 mm", "0 mm", "0 mm"}, ""},
      {{"900 mm", "305 mm", "0 mm"}, ""},
      {{"900 mm", "0 mm", "180 mm"}, kOverhangMessage},
      {{"0 mm", "305 mm", "180 mm"}, kOverhangMessage},
      {{"900 mm", "180 mm", "305 mm"}, "Outside thickness is greater than inside"},
      {{"900 mm", "305 mm", "305 mm"}, ""},
      {{"-1 mm", "305 mm", "180 mm"}, "Left overhang width is negative"},
      {{"900 mm", "-305 mm", "0 mm"}, "Left overhang inside thickness is negative"},
      {{"900 mm", "305 mm", "-1 mm"}, "Left overhang outside thickness is negative"},
  };
  // Every case runs once on each side while the other side holds good values, so the message can
  // only come from the side under test.
  for (const bool right : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE((right ? "right " : "left ") + c.side.width + " " + c.side.inside + " " + c.side.outside);
      DlpBoxOverhang page;
      const OverhangSide good{"900 mm", "305 mm", "180 mm"};
      const OverhangSide& left = right ? good : c.side;
      const OverhangSide& other = right ? c.side : good;
      page.leftWidthText = left.width;
      page.leftInsideText = left.inside;
      page.leftOutsideText = left.outside;
      page.rightWidthText = other.width;
      page.rightInsideText = other.inside;
      page.rightOutsideText = other.outside;
      page.activate();
      std::string message = c.message;
      // The table is written for the left side. Dropping the five characters of "Left " and
      // putting "Right " in front gives the other sentence; messages that name no side are the
      // same for both.
      if (right && message.rfind("Left ", 0) == 0) message = "Right " + message.substr(5);
      EXPECT_EQ(leave(page), message);
    }
  }
}

TEST(BoxGirderPages, OverhangReadsJudgeEachFieldAlone) {
  DlpBoxOverhang page;
  // This side has a width and an outside thickness but no inside one. Leaving the page would
  // refuse it, yet each field read alone is valid.
  page.leftWidthText = "900 mm";
  page.leftInsideText = "0 mm";
  page.leftOutsideText = "180 mm";
  page.rightWidthText = "-1 mm";
  page.rightInsideText = page.rightOutsideText = "0 mm";
  page.activate();
  std::string error;
  EXPECT_NEAR(page.readLeftOverhangWidth(error), 900 * kMillimetre, kTolerance);
  EXPECT_NEAR(page.readLeftOverhangOutsideThick(error), 180 * kMillimetre, kTolerance);
  EXPECT_EQ(error, "");
  EXPECT_NEAR(page.readRightOverhangWidth(error), -kMillimetre, kTolerance);
  EXPECT_EQ(error, "Right overhang width is negative");
  // Zero is not negative, so this read succeeds and clears the error left by the read before it.
  page.readRightOverhangInsideThick(error);
  EXPECT_EQ(error, "");
}

// Both sides get the same texts, which makes the page open as symmetric. Like the other fill
// functions it sets members and must run before the page is activated.
void fillOverhang(DlpBoxOverhang& page, const std::string& text) {
  page.leftWidthText = page.rightWidthText = text;
  page.leftInsideText = page.rightInsideText = "305 mm";
  page.leftOutsideText = page.rightOutsideText = "180 mm";
}

TEST(BoxGirderPages, EqualSidesOpenSymmetricAndTheRightSideFollowsTheLeft) {
  RecordingOwner owner;
  DlpBoxOverhang page;
  page.setOwner(&owner);
  fillOverhang(page, "900 mm");
  page.activate();
  // Called after activation, when the texts of both sides are loaded, because the box is set or
  // cleared by comparing them.
  page.initSymmetric();
  EXPECT_EQ(page.getCheck(DlpBoxOverhang::IDC_SYMMETRIC), 1);
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_LEFT_GROUP), "Overhang Dimensions");
  // With the box set the left group speaks for both sides, so its caption changes and the right
  // one is emptied.
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_GROUP), "");
  for (int id : std::vector<int>{DlpBoxOverhang::IDC_RIGHT_GROUP, DlpBoxOverhang::IDC_RIGHT_WIDTH,
                                 DlpBoxOverhang::IDC_RIGHT_INSIDE, DlpBoxOverhang::IDC_RIGHT_OUTSIDE})
    EXPECT_FALSE(page.isEnabled(id)) << id;
  EXPECT_TRUE(page.isEnabled(DlpBoxOverhang::IDC_LEFT_WIDTH));
  // Loading the page and setting the box are not changes by the user and must not reach the owner.
  EXPECT_EQ(owner.refreshes, 0);

  // Each typed character appears on the right at once and refreshes once.
  std::string typed;
  // The field holds "1", "12", "120" and "1200" in turn, which makes four changes and four
  // refreshes. Copying the text to the right side must not add any.
  for (char c : std::string("1200")) {
    typed += c;
    page.typeText(DlpBoxOverhang::IDC_LEFT_WIDTH, typed);
    EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_WIDTH), typed);
  }
  EXPECT_EQ(owner.refreshes, 4);
  page.typeText(DlpBoxOverhang::IDC_LEFT_INSIDE, "300 mm");
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_INSIDE), "300 mm");
  EXPECT_EQ(owner.refreshes, 5);

  // Picking the inch entry puts the same inch text on the right, without a refresh.
  page.typeText(DlpBoxOverhang::IDC_LEFT_WIDTH, "1200 mm");
  // Opening the list provides the typed length in several units; the inch entry is looked up in it
  // below.
  page.dropDown(DlpBoxOverhang::IDC_LEFT_WIDTH);
  // A reference to the control's own list and not a copy. The index found below is valid only
  // while this list stays as it is, so the field should not be dropped down again before the last
  // use.
  const std::vector<std::string>& entries = page.control(DlpBoxOverhang::IDC_LEFT_WIDTH).entries;
  int inch = -1;
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].find(" in") != std::string::npos) inch = static_cast<int>(i);
  ASSERT_GE(inch, 0);
  const int before = owner.refreshes;
  // A pick shows the same length in another unit, so the shape does not change and the owner is
  // not told.
  page.pickEntry(DlpBoxOverhang::IDC_LEFT_WIDTH, inch);
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_WIDTH), entries[static_cast<std::size_t>(inch)]);
  EXPECT_EQ(owner.refreshes, before);
  std::string error;
  // 1200 mm is about 3.937 ft. The inch text is rounded to its decimals, hence the wider
  // tolerance.
  EXPECT_NEAR(page.readRightOverhangWidth(error), 1200 * kMillimetre, 1e-3);

  // Clearing the box gives the sides their captions back and keeps the mirrored texts.
  page.click(DlpBoxOverhang::IDC_SYMMETRIC);
  EXPECT_EQ(page.getCheck(DlpBoxOverhang::IDC_SYMMETRIC), 0);
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_LEFT_GROUP), "Left Overhang");
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_GROUP), "Right Overhang");
  EXPECT_TRUE(page.isEnabled(DlpBoxOverhang::IDC_RIGHT_WIDTH));
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_INSIDE), "300 mm");
  // With the box clear the left side changes alone, and the right one keeps the inch text it
  // received earlier.
  page.typeText(DlpBoxOverhang::IDC_LEFT_WIDTH, "5 ft");
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_WIDTH), entries[static_cast<std::size_t>(inch)]);

  // Setting it again copies every left text across and refreshes.
  page.typeText(DlpBoxOverhang::IDC_RIGHT_OUTSIDE, "1 in");
  const int clicked = owner.refreshes;
  page.click(DlpBoxOverhang::IDC_SYMMETRIC);
  // Three texts are copied across, but the owner hears of it once.
  EXPECT_EQ(owner.refreshes, clicked + 1);
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_WIDTH), "5 ft");
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_OUTSIDE), "180 mm");
}

TEST(BoxGirderPages, SidesThatDifferOpenWithTheBoxClear) {
  DlpBoxOverhang page;
  fillOverhang(page, "900 mm");
  // Equal values, different texts: the box follows the texts.
  page.rightWidthText = "0.9 m";
  page.activate();
  page.initSymmetric();
  EXPECT_EQ(page.getCheck(DlpBoxOverhang::IDC_SYMMETRIC), 0);
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_LEFT_GROUP), "Left Overhang");
  EXPECT_TRUE(page.isEnabled(DlpBoxOverhang::IDC_RIGHT_OUTSIDE));
  // A clear box also means that typing on the left leaves the right side alone.
  page.typeText(DlpBoxOverhang::IDC_LEFT_WIDTH, "1 m");
  EXPECT_EQ(page.getText(DlpBoxOverhang::IDC_RIGHT_WIDTH), "0.9 m");
}

// A web thickness must be positive, while a slant of zero is allowed and means a vertical web.
// Each refused case has one bad value, so its sentence names both the side and the field.
TEST(BoxGirderPages, ExteriorWebsNeedAThicknessAndMayStandVertical) {
  struct Case {
    std::string leftThick, leftOffset, rightThick, rightOffset, message;
  };
  const std::vector<Case> cases = {
      {"12 in", "0 in", "12 in", "0 in", ""},
      {"0 in", "0 in", "12 in", "0 in", "Left web thickness must be positive"},
      {"12 in", "-1 in", "12 in", "0 in", "Left web slant dimension is negative"},
      {"12 in", "6 in", "0 in", "6 in", "Right web thickness must be positive"},
      {"12 in", "6 in", "12 in", "-6 in", "Right web slant dimension is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftThick + " " + c.leftOffset + " " + c.rightThick + " " + c.rightOffset);
    DlpBoxExterior page;
    page.leftThickText = c.leftThick;
    page.leftOffsetText = c.leftOffset;
    page.rightThickText = c.rightThick;
    page.rightOffsetText = c.rightOffset;
    page.activate();
    EXPECT_EQ(leave(page), c.message);
  }
  RecordingOwner owner;
  DlpBoxExterior page;
  page.setOwner(&owner);
  page.leftThickText = page.rightThickText = "12 in";
  page.leftOffsetText = page.rightOffsetText = "6 in";
  page.activate();
  page.initSymmetric();
  EXPECT_EQ(page.getText(DlpBoxExterior::IDC_LEFT_GROUP), "Exterior Web Dimensions");
  EXPECT_FALSE(page.isEnabled(DlpBoxExterior::IDC_RIGHT_OFFSET));
  page.typeText(DlpBoxExterior::IDC_LEFT_OFFSET, "8 in");
  EXPECT_EQ(page.getText(DlpBoxExterior::IDC_RIGHT_OFFSET), "8 in");
  std::string error;
  EXPECT_NEAR(page.readRightSlantDimension(error), 8 * kInch, kTolerance);
  // 12 in is exactly one foot, the internal unit.
  EXPECT_NEAR(page.readLeftExteriorWebThick(error), 1.0, kTolerance);
  // Typing the left slant changed two fields but counts as one change.
  EXPECT_EQ(owner.refreshes, 1);
  page.click(DlpBoxExterior::IDC_SYMMETRIC);
  EXPECT_EQ(page.getText(DlpBoxExterior::IDC_RIGHT_GROUP), "Right Exterior Web");
}

// A valid box with equal offsets, so its symmetry box opens set. Used before the page is
// activated.
void fillSolid(DlpBoxSolid& page) {
  page.nameText = "Solid 1";
  page.widthText = "20 ft";
  page.depthText = "5 ft";
  page.leftOffsetText = page.rightOffsetText = "1 ft";
}

TEST(BoxGirderPages, SolidBoxOffsetsFollowTheLeftOneWhileTheBoxIsSet) {
  RecordingOwner owner;
  DlsBoxGSolid sheet;
  // The owner is handed to the sheet, and the changes typed on both of its pages reach it.
  sheet.setOwner(&owner);
  fillSolid(sheet.solidPage);
  fillOverhang(sheet.overhangPage, "900 mm");
  sheet.embed();
  // Each page has a symmetry box of its own, so each has to be initialised after embedding.
  sheet.solidPage.initSymmetric();
  sheet.overhangPage.initSymmetric();
  DlpBoxSolid& page = sheet.solidPage;
  EXPECT_EQ(page.getCheck(DlpBoxSolid::IDC_SYMMETRIC), 1);
  EXPECT_FALSE(page.isEnabled(DlpBoxSolid::IDC_RIGHT_OFFSET));
  EXPECT_EQ(sheet.overhangPage.getCheck(DlpBoxOverhang::IDC_SYMMETRIC), 1);

  // The right offset was typed over behind the box's back: typing the width copies 1138 again.
  page.setText(DlpBoxSolid::IDC_RIGHT_OFFSET, "3 ft");
  const int before = owner.refreshes;
  // While the box is set, any typed change brings the right offset back in line, not only one in
  // the left offset. The copy and the typing together count as one refresh.
  page.typeText(DlpBoxSolid::IDC_WIDTH, "22 ft");
  EXPECT_EQ(page.getText(DlpBoxSolid::IDC_RIGHT_OFFSET), "1 ft");
  EXPECT_EQ(owner.refreshes, before + 1);
  page.typeText(DlpBoxSolid::IDC_LEFT_OFFSET, "2 ft");
  EXPECT_EQ(page.getText(DlpBoxSolid::IDC_RIGHT_OFFSET), "2 ft");

  page.click(DlpBoxSolid::IDC_SYMMETRIC);
  EXPECT_TRUE(page.isEnabled(DlpBoxSolid::IDC_RIGHT_OFFSET));
  // No caption on this page changes with the box.
  EXPECT_EQ(page.getText(SymmetricSectionPage::IDC_SYMMETRIC), "Symmetric Side Dimensions");

  // The overhang tab behaves as in the box girder sheet.
  sheet.overhangPage.typeText(DlpBoxOverhang::IDC_LEFT_OUTSIDE, "200 mm");
  EXPECT_EQ(sheet.overhangPage.getText(DlpBoxOverhang::IDC_RIGHT_OUTSIDE), "200 mm");
  // Both pages add to one count. The four are the width, the left offset, the click that cleared
  // the box and the overhang thickness.
  EXPECT_EQ(owner.refreshes, before + 4);
}

TEST(BoxGirderPages, SolidBoxChecksOnLeaving) {
  struct Case {
    const char* name;
    int id;
    std::string text, message;
  };
  const std::vector<Case> cases = {
      {"blank name", DlpBoxSolid::IDC_NAME, "  ", "Solid box girder must have a name"},
      {"width 0", DlpBoxSolid::IDC_WIDTH, "0", "Overall box width must be positive"},
      {"depth 0", DlpBoxSolid::IDC_DEPTH, "0 in", "Overall box depth must be positive"},
      {"left offset -1", DlpBoxSolid::IDC_LEFT_OFFSET, "-1 ft", "Left offset dimension is negative"},
      {"right offset -1", DlpBoxSolid::IDC_RIGHT_OFFSET, "-1 ft", "Right offset dimension is negative"},
      {"vertical sides", DlpBoxSolid::IDC_LEFT_OFFSET, "0 ft", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DlpBoxSolid page;
    fillSolid(page);
    // The offsets differ, 1 ft and 2 ft, so this is not a symmetric box and each side is judged on
    // its own text.
    page.rightOffsetText = "2 ft";
    page.activate();
    page.typeText(c.id, c.text);
    EXPECT_EQ(leave(page), c.message);
  }
  DlpBoxSolid page;
  fillSolid(page);
  page.activate();
  page.typeText(DlpBoxSolid::IDC_NAME, "   ");
  std::string error;
  // The read reports a blank name in other words than the message shown on leaving the page.
  EXPECT_EQ(page.readName(error), "");
  EXPECT_EQ(error, "Solid box girder name is empty");
  page.typeText(DlpBoxSolid::IDC_LEFT_OFFSET, "-1 ft");
  // The read returns -1 ft and sets the error as well; the value is not replaced by zero.
  EXPECT_NEAR(page.readLeftSlantDimension(error), -1.0, kTolerance);
  EXPECT_EQ(error, "Left offset dimension is negative");
}

TEST(BoxGirderPages, TheOwnerHearsOneRefreshPerTypedChangeAndOfEveryNameChange) {
  RecordingOwner owner;
  DlsBoxGirder sheet;
  sheet.setOwner(&owner);
  page_test::fillGirder(sheet);
  sheet.embed();
  // Loading the name may already update the caption, so the count after embedding serves as the
  // baseline. Refreshes have no such allowance and must still be zero.
  const int loadedCaptions = owner.captionUpdates;
  EXPECT_EQ(owner.refreshes, 0);
  struct Typing {
    BaseDlp* page;
    int id;
  };
  // The symmetry boxes are not initialised in this test, so the right-hand fields of the exterior
  // and overhang pages can be typed into directly.
  const std::vector<Typing> typing = {
      {&sheet.overallPage, DlpBoxOverall::IDC_WIDTH},
      {&sheet.overallPage, DlpBoxOverall::IDC_DEPTH},
      {&sheet.overallPage, DlpBoxOverall::IDC_TOP_SLAB},
      {&sheet.overallPage, DlpBoxOverall::IDC_BOTTOM_SLAB},
      {&sheet.filletPage, DlpBoxFillet::IDC_TOP_WIDTH},
      {&sheet.filletPage, DlpBoxFillet::IDC_TOP_DEPTH},
      {&sheet.filletPage, DlpBoxFillet::IDC_BOTTOM_WIDTH},
      {&sheet.filletPage, DlpBoxFillet::IDC_BOTTOM_DEPTH},
      {&sheet.exteriorPage, DlpBoxExterior::IDC_RIGHT_THICK},
      {&sheet.overhangPage, DlpBoxOverhang::IDC_RIGHT_WIDTH},
  };
  int expected = 0;
  for (const Typing& t : typing) {
    SCOPED_TRACE(t.id);
    // The count is raised by one for each field, so a missing refresh or a doubled one shows up at
    // the field that caused it.
    t.page->typeText(t.id, "7 in");
    EXPECT_EQ(owner.refreshes, ++expected);
    // A pick is the same value in another unit.
    t.page->dropDown(t.id);
    // Entry 1 is picked next, so the list needs at least two entries.
    ASSERT_GT(t.page->getCount(t.id), 1);
    t.page->pickEntry(t.id, 1);
    EXPECT_EQ(owner.refreshes, expected);
  }
  EXPECT_EQ(owner.captionUpdates, loadedCaptions);
  // A name changes the caption with each text typed, "B" and then "Bo", but it does not alter the
  // shape, so the number of refreshes stays where it was.
  sheet.overallPage.typeText(DlpBoxOverall::IDC_NAME, "B");
  sheet.overallPage.typeText(DlpBoxOverall::IDC_NAME, "Bo");
  EXPECT_EQ(owner.captionUpdates, loadedCaptions + 2);
  EXPECT_EQ(owner.refreshes, expected);
}

}  // namespace box_girder_pages_test
