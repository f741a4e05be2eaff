// The bent's Geometry and Columns pages without a window: the skew checks that the support page
// shares, the three height fields kept consistent while the user types, and the checks and reads
// of a column.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BridgeModelInput.h"
#include "model/ColumnType.h"
#include "model/ConnectionVert.h"
#include "model/FieldRules.h"
#include "model/Stiffness.h"
#include "sheets/ColumnPageOwner.h"
#include "sheets/DlpSupportConnection.h"
#include "sheets/DlsBent.h"
#include "sheets/PageTestSupport.h"
#include "support/ModelEnvironment.h"
#include "units/ArchiBearing.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace bent_pages_test {

using page_test::RecordingBox;
using Col = DlpColumn;

// Absolute tolerance in the unit of the values compared: feet for lengths, the internal angle unit
// for the skew.
constexpr double kTolerance = 1e-9;
// Both pages must show exactly this sentence, because the tests compare the whole text of the box.
constexpr const char* kSkewMessage = "Skew angle must be between -90 and 90 degrees";

// Lengths in feet, so the typed numbers are the internal ones.
class BentPagesTest : public ModelTest {
 protected:
  // The units are chosen in the base constructor, so in a derived fixture they are set before its
  // members, the page among them, are built.
  BentPagesTest() { use(ModelEnvironment::kUS, SpecKind::LrfdUS); }
};

// Two column types and four stiffnesses. Only K1 and K3 are full 6x6 sets, so a position in the
// spring list is not a position in the model: list entry 1 is stiffness 3.
struct ColumnModel {
  ColumnModel() {
    for (const char* name : {"Round 4 ft", "Square 5 ft"}) {
      auto type = std::make_unique<ColumnType>();
      type->setName(name);
      // Inserting at the current count appends, so "Round 4 ft" gets index 0 and "Square 5 ft"
      // index 1.
      input.insertColumnType(std::move(type), input.getNumColumnTypes());
    }
    // The kinds alternate on purpose for the tests below: a page that mixed up list positions with
    // model positions would return the wrong set.
    for (int kind : {Stiffness::TRANSLATION, Stiffness::FULL6X6, Stiffness::ROTATION, Stiffness::FULL6X6}) {
      auto stiffness = std::make_unique<Stiffness>();
      stiffness->setStiffnessType(kind);
      // The name is built before the insertion, while the count still equals the index the
      // stiffness is about to get: K0, K1, K2, K3.
      stiffness->setName("K" + std::to_string(input.getNumStiffnesses()));
      input.insertStiffness(std::move(stiffness), input.getNumStiffnesses());
    }
  }
  BridgeModelInput input;
};

// Stores the flag of each call in order, so comparing the vector checks the number of calls and
// their argument together.
class CountingOwner : public ColumnPageOwner {
 public:
  void updateSelectedColumn(bool skip) override { calls.push_back(skip); }
  std::vector<bool> calls;
};

// Turns a text of the page back into a number, so that the height checks do not depend on how the
// page formats a computed value.
double feet(const std::string& text) {
  return unitConverter.parseValue(text, unit_key::kMajorLength);
}

// Every skew check runs on both pages that carry the skew: the bent's Geometry page and the
// support's page.
TEST_F(BentPagesTest, TheSkewAngleIsCheckedInDegreesWhicheverUnitItIsTypedIn) {
  // An empty error means the angle is accepted. "?" means some error is expected, but not the
  // range message.
  struct Case {
    std::string text;
    std::string error;
  };
  // Both limits belong to the allowed range. 1.5707963 rad lies just below a quarter turn and
  // passes, while -1.5709 rad is about -90.006 degrees and is refused, so the range is not judged
  // on the typed number.
  const std::vector<Case> cases = {
      {"-90 deg", ""},
      {"90 deg", ""},
      {"-90.01 deg", kSkewMessage},
      {"90.01 deg", kSkewMessage},
      {"1.5707963 rad", ""},
      {"-1.5709 rad", kSkewMessage},
      {"12 parsecs", "?"},
  };
  DlpBentGeometry geometry;
  DlpSupportConnection support(nullptr);
  geometry.activate();
  support.activate();
  for (SkewEntry* skew : {&geometry.skew, &support.skew}) {
    // The entry is a member of its page, so comparing addresses tells which page to type into and
    // leave. The cast gives both branches the common base type.
    BaseDlp& page = skew == &geometry.skew ? static_cast<BaseDlp&>(geometry) : support;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      page.setText(SkewEntry::IDC_SKEW_ANGLE, c.text);
      // A leftover text shows that a successful read clears the error; without that the accepted
      // cases would fail.
      std::string error = "stale";
      const double angle = skew->getSkewAngle(error);
      // The sentence for an unreadable text is left open here, and the returned angle and the
      // leaving of the page are not checked for it.
      if (c.error == "?") {
        EXPECT_FALSE(error.empty());
        EXPECT_NE(error, kSkewMessage);
        continue;
      }
      EXPECT_EQ(error, c.error);
      // The typed value comes back in every case, in the internal unit.
      EXPECT_NEAR(angle, unitConverter.parseValue(c.text, unit_key::kAngle), kTolerance);
      // A new box for each case, so its texts hold only what this one attempt to leave has shown.
      RecordingBox box;
      EXPECT_EQ(page.OnKillActive(), c.error.empty());
      EXPECT_EQ(box.texts, c.error.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.error});
    }
  }
}

// The radio buttons only decide which field can be edited. Leaving the page checks the angle and
// the bearing alike, so a bad value in the disabled field has to be corrected too.
TEST_F(BentPagesTest, TheHiddenSkewValueStillBlocksLeavingThePage) {
  DlpBentGeometry page;
  page.activate();
  page.updateControls();
  // "Bent Bearing" chosen with a bad angle left behind.
  page.click(SkewEntry::IDC_BEARING_RADIO);
  EXPECT_FALSE(page.isEnabled(SkewEntry::IDC_SKEW_ANGLE));
  page.setText(SkewEntry::IDC_SKEW_ANGLE, "91 deg");
  RecordingBox box;
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts, std::vector<std::string>{kSkewMessage});
  // The focus goes to the refused field even though it is disabled at this point.
  EXPECT_EQ(page.focusedControl(), SkewEntry::IDC_SKEW_ANGLE);

  // "Skew Angle" chosen with a bad bearing.
  page.click(SkewEntry::IDC_SKEW_ANGLE_RADIO);
  page.setText(SkewEntry::IDC_SKEW_ANGLE, "10 deg");
  page.setText(SkewEntry::IDC_BEARING, "north-east");
  // The expected sentence is taken from the bearing class itself. The assertion guards the
  // premise: if this text ever became valid, the refusal below would have nothing to compare with.
  ArchiBearing reference;
  reference.setBearing("north-east");
  ASSERT_FALSE(reference.isValid());
  // The box keeps collecting for as long as it exists, so the sentence of the first refusal must
  // go before the second one is compared.
  box.texts.clear();
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts, std::vector<std::string>{reference.getErrorString()});
  std::string error;
  ArchiBearing bearing;
  page.getSkewBearing(bearing, error);
  EXPECT_EQ(error, reference.getErrorString());

  // 45 degrees and 30 minutes east of north: 45 + 30/60 gives an azimuth of 45.5.
  page.setText(SkewEntry::IDC_BEARING, "N 45 30 00 E");
  EXPECT_TRUE(page.OnKillActive());
  page.getSkewBearing(bearing, error);
  EXPECT_EQ(error, "");
  EXPECT_NEAR(bearing.getAzimuth(), 45.5, 1e-9);
  // Index 0 is the skew angle, the radio clicked last. The member agrees with the control once the
  // page has been left successfully.
  EXPECT_EQ(page.getSkewType(error), 0);
  EXPECT_EQ(page.skew.skewChoiceIndex, 0);
}

// The two conversions are inverse only for 0 and 1. An unknown type gives index -1, whereas an
// unknown index, -1 included, falls back to type 0.
TEST_F(BentPagesTest, TheSkewConversionsKnowTwoTypes) {
  for (const auto& [type, index] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, -1}, {-1, -1}})
    EXPECT_EQ(DlpBentGeometry::toSkewRadioIndex(type), index) << type;
  for (const auto& [index, type] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {-1, 0}, {2, 0}})
    EXPECT_EQ(DlpSupportConnection::toSkewType(index), type) << index;
  DlpBentGeometry page;
  // The members are set before activation, which loads them into the controls.
  page.skew.skewChoiceIndex = 1;
  page.skew.skewBearingText = "S 10 E";
  page.activate();
  EXPECT_EQ(page.getCheck(SkewEntry::IDC_BEARING_RADIO), 1);
  EXPECT_EQ(page.getCheck(SkewEntry::IDC_SKEW_ANGLE_RADIO), 0);
  EXPECT_EQ(page.getText(SkewEntry::IDC_BEARING), "S 10 E");
  // Every control of the page is disabled, including the bearing field that the chosen radio would
  // otherwise leave open.
  page.disableControls();
  for (int id : page.controlIds()) EXPECT_FALSE(page.isEnabled(id)) << id;
}

// The Columns page opened on a column as the dialog fills it.
class ColumnPageTest : public BentPagesTest {
 protected:
  // The order matters: the members are filled first, activation loads them into the controls, and
  // updateControls then sets their state. The calls are cleared last, so that the tests count only
  // what happens after opening.
  ColumnPageTest() : page(&model.input) {
    page.owner = &owner;
    // The labels of the other columns only. The column's own "C1" is not in the list, which is why
    // it can be kept when the page is left.
    page.usedLabels = {"C2", "C3"};
    page.label = "C1";
    page.bentBottomElevation = 123.5;
    page.activate();
    page.updateControls();
    owner.calls.clear();
  }
  // The model and the owner are declared before the page that points to them, so they are built
  // earlier and destroyed later.
  ColumnModel model;
  CountingOwner owner;
  DlpColumn page;
};

// Length is top minus bottom throughout; the chosen definition decides which of the two lower
// values is typed and which is computed. With the top at 120, a length of 30 gives a bottom at 90,
// and 40 gives 80.
TEST_F(ColumnPageTest, TypingOneHeightFieldFillsTheOtherFromTheTop) {
  // The page opens with the top tied to the bent. One click releases it, so the top elevation can
  // be typed.
  page.click(Col::IDC_TOP_AT_BENT);
  ASSERT_EQ(page.getCheck(Col::IDC_TOP_AT_BENT), 0);
  page.click(Col::IDC_DEFINE_LENGTH);
  EXPECT_FALSE(page.isEnabled(Col::IDC_BOTTOM_ELEVATION));
  EXPECT_TRUE(page.isEnabled(Col::IDC_LENGTH));
  page.typeText(Col::IDC_TOP_ELEVATION, "120");
  page.typeText(Col::IDC_LENGTH, "30");
  EXPECT_NEAR(feet(page.getText(Col::IDC_BOTTOM_ELEVATION)), 90.0, kTolerance);
  page.typeText(Col::IDC_LENGTH, "40");
  EXPECT_NEAR(feet(page.getText(Col::IDC_BOTTOM_ELEVATION)), 80.0, kTolerance);
  // The members follow the typing at once; the page need not be left first.
  EXPECT_EQ(page.bottomElevationText, page.getText(Col::IDC_BOTTOM_ELEVATION));
  EXPECT_EQ(page.lengthText, "40");
  // The guard must read true when the typing has been handled, although each change also filled a
  // second field.
  EXPECT_TRUE(page.editGuard);

  // From here the bottom is the given value: 120 - 95 leaves a length of 25, and moving the top to
  // 100 leaves 5.
  page.click(Col::IDC_DEFINE_BOTTOM);
  page.typeText(Col::IDC_BOTTOM_ELEVATION, "95");
  EXPECT_NEAR(feet(page.getText(Col::IDC_LENGTH)), 25.0, kTolerance);
  // A top typed under "Define bottom elevation" keeps the bottom and moves the length.
  page.typeText(Col::IDC_TOP_ELEVATION, "100");
  EXPECT_NEAR(feet(page.getText(Col::IDC_LENGTH)), 5.0, kTolerance);
  EXPECT_NEAR(feet(page.getText(Col::IDC_BOTTOM_ELEVATION)), 95.0, kTolerance);
}

TEST_F(ColumnPageTest, TheTopAtTheBentTakesTheBentsBottomAndMayStandBelowTheBottom) {
  // The first click releases the top and the second ties it again, which makes the page take over
  // the bent's bottom at 123.5.
  page.click(Col::IDC_TOP_AT_BENT);
  page.click(Col::IDC_TOP_AT_BENT);
  EXPECT_EQ(page.getCheck(Col::IDC_TOP_AT_BENT), 1);
  EXPECT_FALSE(page.isEnabled(Col::IDC_TOP_ELEVATION));
  EXPECT_NEAR(feet(page.getText(Col::IDC_TOP_ELEVATION)), 123.5, kTolerance);
  // "Define bottom elevation" is the default: the length follows the new top.
  EXPECT_NEAR(feet(page.getText(Col::IDC_LENGTH)), 123.5 - 70.0, kTolerance);

  // The bottom now lies above the top at 123.5. This is accepted as long as the top is tied to the
  // bent; the click below releases it, and the same elevations are refused.
  page.setText(Col::IDC_BOTTOM_ELEVATION, "200");
  RecordingBox box;
  EXPECT_TRUE(page.OnKillActive());
  EXPECT_TRUE(box.texts.empty());

  page.click(Col::IDC_TOP_AT_BENT);
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Top elevation must be greater than bottom"});
}

TEST_F(ColumnPageTest, LeavingThePageChecksEveryFieldWithItsSentence) {
  struct Case {
    int id;
    std::string text;
    std::string message;
  };
  // Names are compared with their case, so "c2" is free while "C2" is taken. A rotation of exactly
  // -90 degrees is allowed, but a length of zero is not.
  const std::vector<Case> cases = {
      {Col::IDC_LABEL, "   ", "Please enter a name"},
      {Col::IDC_LABEL, "C2", "This name has already been used"},
      {Col::IDC_LABEL, "c2", ""},
      {Col::IDC_ROTATION, "90.5 deg", "Column rotation must be between -90 and 90"},
      {Col::IDC_ROTATION, "-90 deg", ""},
      {Col::IDC_LENGTH, "0 ft", "Column length must be positive"},
      {Col::IDC_LENGTH, "-3 ft", "Column length must be positive"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // All cases share one page. The old text is put back at the end of each, so only one field is
    // wrong at a time.
    const std::string before = page.getText(c.id);
    page.setText(c.id, c.text);
    RecordingBox box;
    EXPECT_EQ(page.OnKillActive(), c.message.empty());
    EXPECT_EQ(box.texts,
              c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    if (!c.message.empty()) {
      EXPECT_EQ(page.focusedControl(), c.id);
    }
    page.setText(c.id, before);
  }
}

TEST_F(ColumnPageTest, TheLabelIsStoredTrimmedAndAColumnKeepsItsOwnLabel) {
  page.typeText(Col::IDC_LABEL, " C1 ");
  // Each keystroke tells the dialog once.
  EXPECT_EQ(owner.calls, std::vector<bool>{false});
  // Leaving stores the label without its blanks, and the read below returns it trimmed as well.
  ASSERT_TRUE(page.OnKillActive());
  EXPECT_EQ(page.label, "C1");
  std::string error;
  EXPECT_EQ(page.getLabel(error), "C1");
  EXPECT_EQ(error, "");
  page.setText(Col::IDC_LABEL, " ");
  // The read has its own wording for a blank label, different from the one shown on leaving the
  // page.
  page.getLabel(error);
  EXPECT_EQ(error, "Column name is empty");

  page.typeText(Col::IDC_DISTANCE, "12 ft");
  // The calls have not been cleared since the label was typed, so this is a running total.
  EXPECT_EQ(owner.calls.size(), 3u);
  EXPECT_NEAR(page.getDistance(error), 12.0, kTolerance);
  page.typeText(Col::IDC_DISTANCE, "twelve");
  page.getDistance(error);
  EXPECT_FALSE(error.empty());
}

TEST_F(ColumnPageTest, TheCollectingOperationsReadTheControls) {
  page.setText(Col::IDC_ROTATION, "-91 deg");
  std::string error;
  page.getRotation(error);
  // This sentence ends in "degrees", unlike the one shown on leaving the page, so the two must not
  // be merged in the tests.
  EXPECT_EQ(error, "Column rotation must be between -90 and 90 degrees");
  page.setText(Col::IDC_ROTATION, "30 deg");
  // The rotation is returned in the internal angle unit and converted back to degrees for the
  // comparison.
  EXPECT_NEAR(unitConverter.fromInternalSymbol(page.getRotation(error), "deg"), 30.0, 1e-9);
  EXPECT_EQ(error, "");

  page.pickEntry(Col::IDC_COLUMN_TYPE, 1);
  EXPECT_EQ(page.getColumnType(error), model.input.getColumnType(1));
  EXPECT_EQ(page.getHeightDefinition(error), "asElevation");
  // This leaves neither definition chosen. The read then answers with an empty definition and an
  // error instead of assuming the default.
  page.setCheck(Col::IDC_DEFINE_BOTTOM, 0);
  EXPECT_EQ(page.getHeightDefinition(error), "");
  EXPECT_EQ(error, "Unknown height definition");
  page.setText(Col::IDC_LENGTH, "0");
  page.getLength(error);
  EXPECT_EQ(error, "Column length must be positive");
  page.setText(Col::IDC_TOP_ELEVATION, "110 ft");
  page.setText(Col::IDC_BOTTOM_ELEVATION, "77 ft");
  // The top is read from its field, 110, and not from the bent's bottom at 123.5, although the top
  // is still tied to the bent.
  EXPECT_NEAR(page.getTopElevation(error), 110.0, kTolerance);
  EXPECT_NEAR(page.getBottomElevation(error), 77.0, kTolerance);
  EXPECT_TRUE(page.getTopAtBent(error));

  EXPECT_EQ(page.findColumnTypeIndex(model.input.getColumnType(1)), 1);
  EXPECT_EQ(page.findColumnTypeIndex(nullptr), -1);
  // The model has two column types, so index 2 is just past the end and gives null.
  EXPECT_EQ(page.getColumnTypeAt(2), nullptr);
  EXPECT_EQ(Col::toHeightIndex("asLength"), 1);
  // An unknown definition falls back to index 0, but an unknown index gives an empty definition,
  // so the pair is not symmetric.
  EXPECT_EQ(Col::toHeightIndex("whatever"), 0);
  EXPECT_EQ(Col::toHeightDefinition(1), "asLength");
  EXPECT_EQ(Col::toHeightDefinition(2), "");
}

TEST_F(ColumnPageTest, TheBottomListHoldsSixConnectionsInItsOwnOrder) {
  EXPECT_EQ(page.control(Col::IDC_BOTTOM_CONNECTION).entries,
            (std::vector<std::string>{"Fix", "2-Way Pin", "1-Way Pin", "Free", "Roller", "Spring"}));
  const std::vector<std::pair<int, int>> types = {
      {ConnectionVert::FIX, 0},
      {ConnectionVert::PIN, 1},
      {ConnectionVert::PIN_WALL, 2},
      {ConnectionVert::FREE, 3},
      {ConnectionVert::ROLLER, 4},
      {ConnectionVert::SPRING, 5},
      {17, 0},
      {-1, 0},
  };
  for (const auto& [type, index] : types) {
    SCOPED_TRACE(type);
    EXPECT_EQ(page.toConnectionIndex(type), index);
  }
  // Each of the six list positions must survive the way to a connection type and back.
  for (int index = 0; index < 6; ++index)
    EXPECT_EQ(page.toConnectionIndex(page.toConnectionType(index)), index);
  // A stored type outside the order shows "Fix".
  page.bottomConnectionIndex = page.toConnectionIndex(17);
  // Filling the list a second time must replace its entries and not append to them: the count
  // stays at six.
  page.fillConnectionTypes();
  EXPECT_EQ(page.getCount(Col::IDC_BOTTOM_CONNECTION), 6);
  EXPECT_EQ(page.getText(Col::IDC_BOTTOM_CONNECTION), "Fix");

  // The spring list offers the FULL6X6 sets only, enabled for "Spring".
  EXPECT_EQ(page.control(Col::IDC_SPRING).entries, (std::vector<std::string>{"K1", "K3"}));
  EXPECT_FALSE(page.isEnabled(Col::IDC_SPRING));
  page.pickEntry(Col::IDC_BOTTOM_CONNECTION, 5);
  EXPECT_TRUE(page.isEnabled(Col::IDC_SPRING));
  page.pickEntry(Col::IDC_SPRING, 1);
  std::string error;
  EXPECT_EQ(page.getConnectionType(error), ConnectionVert::SPRING);
  // Entry 1 of the spring list is K3, the stiffness with model index 3.
  EXPECT_EQ(page.getSpring(error), model.input.getStiffness(3));
  // Stiffness 0 is a translation set. It is not offered in the list, so it has no index there.
  EXPECT_EQ(page.findSpringIndex(model.input.getStiffness(0)), -1);
  EXPECT_EQ(page.getSpringAt(2), nullptr);
}

TEST_F(BentPagesTest, ASpringBaseWithoutAFullSetIsRefusedAndThePreviousChoiceReturns) {
  BridgeModelInput input;
  DlpColumn page(&input);
  // Index 4 is "Roller", the choice that must come back after the refusal.
  page.bottomConnectionIndex = 4;
  page.activate();
  page.updateControls();
  EXPECT_EQ(page.control(Col::IDC_SPRING).entries, std::vector<std::string>{"None Defined"});
  EXPECT_EQ(page.control(Col::IDC_COLUMN_TYPE).entries, std::vector<std::string>{"None Defined"});
  RecordingBox box;
  // The refusal comes at the moment of the pick, so the box must already exist here.
  page.pickEntry(Col::IDC_BOTTOM_CONNECTION, 5);
  ASSERT_EQ(box.texts.size(), 1u);
  // The shared rule's words, which a document holding the connection is refused in.
  EXPECT_EQ(box.texts[0].rfind(field_rules::verticalSpring(true, false) + ".\r\n\r\n", 0), 0u);
  EXPECT_EQ(
      box.texts[0],
      "A full 6x6 spring must be defined prior to specifying a spring connection.\r\n\r\nClose this dialog "
      "and open the stiffness dialog\r\nto define a stiffness.");
  EXPECT_EQ(page.getCurSel(Col::IDC_BOTTOM_CONNECTION), 4);
  EXPECT_FALSE(page.isEnabled(Col::IDC_SPRING));
  std::string error;
  // "None Defined" is only a text in the list; reading it yields null, not an entry.
  EXPECT_EQ(page.getColumnType(error), nullptr);
  EXPECT_EQ(page.getSpring(error), nullptr);
}

TEST_F(BentPagesTest, TheBentSheetHoldsItsThreePagesAndOpensOnColumns) {
  ColumnModel model;
  DlsBent sheet(&model.input);
  ASSERT_EQ(sheet.getPageCount(), 3);
  EXPECT_EQ(sheet.getTabText(0), "Geometry");
  EXPECT_EQ(sheet.getTabText(1), "Columns");
  EXPECT_EQ(sheet.getTabText(2), "Connection to Span(s)");
  EXPECT_EQ(sheet.connectionPage.memberKind, "Bent");
  EXPECT_EQ(sheet.columnsPageIndex, 1);
  sheet.embed();
  ASSERT_TRUE(sheet.setActivePage(sheet.columnsPageIndex));
  EXPECT_EQ(sheet.getActivePage(), &sheet.columnPage);
  // Only the Columns page was made active, yet the other two pages have been created as well.
  EXPECT_TRUE(sheet.geometryPage.isCreated());
  EXPECT_TRUE(sheet.connectionPage.isCreated());
}

}  // namespace bent_pages_test
