// The connection pages of bents and supports without a window: which controls the choices enable,
// the refusals of a spring connection without springs, and what the owning dialog reads back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/BridgeModelInput.h"
#include "model/ConnectionHorz.h"
#include "model/Stiffness.h"
#include "sheets/BaseDlpConnection.h"
#include "sheets/DlpSupportConnection.h"
#include "sheets/PageTestSupport.h"
#include "support/ModelEnvironment.h"
#include "ui/Dialog.h"
#include "ui/DlgInformation.h"

namespace connection_pages_test {

using page_test::RecordingBox;
using Page = BaseDlpConnection;

// The shared rule's words, which a document holding the connection is refused in, then the way to
// the stiffness sets.
const std::string kSpringRefusal =
    "Both translation and rotation springs must be defined prior to specifying a spring connection.\r\n\r\n"
    "Close this dialog and open the stiffness dialog\r\nto define a stiffness.";

// Drives the connection pages through their controls, without a window, and checks what they
// enable, refuse and read back. SpringModel supplies stiffness sets of chosen kinds, a test fills
// the page's members, and open() activates the page and updates its controls. Clicks then act on
// the controls, while the read operations and the members show what the page has kept. A bent uses
// DlpMemberConnection and a support DlpSupportConnection; both are handled as BaseDlpConnection
// where the rules are shared. The model is declared before the page, which takes a pointer to its
// input and hands out pointers to its stiffness sets.
class ConnectionPageTest : public ModelTest {};

// Stiffness sets of the given kinds, named after their kind and position.
struct SpringModel {
  // The kind doubles as an index into the three letters, so it has to be 0, 1 or 2. The number in
  // the name is the count before insertion, which is the position the set takes: full,
  // translation, rotation, translation become F0, T1, R2, T3.
  explicit SpringModel(const std::vector<int>& kinds) {
    for (int kind : kinds) {
      auto stiffness = std::make_unique<Stiffness>();
      stiffness->setStiffnessType(kind);
      const char* names[] = {"T", "R", "F"};
      stiffness->setName(std::string(names[kind]) + std::to_string(input.getNumStiffnesses()));
      input.insertStiffness(std::move(stiffness), input.getNumStiffnesses());
    }
  }
  BridgeModelInput input;
};

// A page as its dialog leaves it: members filled, activated, then enabled.
template <class P>
void open(P& page) {
  page.activate();
  page.updateControls();
}

// Relies on the radios of a side having consecutive ids from the first one on. Ones and zeros let
// a whole side be compared with a literal list.
std::vector<int> enabledRadios(const Page& page, int first) {
  std::vector<int> enabled;
  for (int i = 0; i < Page::kRadioCount; ++i) enabled.push_back(page.isEnabled(first + i) ? 1 : 0);
  return enabled;
}

TEST_F(ConnectionPageTest, TheSpringListsHoldTheirKindOnlyAndNoneDefinedWhenEmpty) {
  // The kinds are mixed so that a position in a list differs from the index in the model: row 1 of
  // the translation list is set 3.
  SpringModel model(
      {Stiffness::FULL6X6, Stiffness::TRANSLATION, Stiffness::ROTATION, Stiffness::TRANSLATION});
  DlpMemberConnection page(&model.input);
  // The index lists are already filled by the constructor, before the page is activated.
  EXPECT_EQ(page.translationSprings, (std::vector<int>{1, 3}));
  EXPECT_EQ(page.rotationSprings, (std::vector<int>{2}));
  page.backTranslationIndex = 1;
  open(page);
  EXPECT_EQ(page.control(Page::IDC_BACK_TRANSLATION).entries, (std::vector<std::string>{"T1", "T3"}));
  EXPECT_EQ(page.getCurSel(Page::IDC_BACK_TRANSLATION), 1);
  EXPECT_EQ(page.control(Page::IDC_AHEAD_ROTATION).entries, (std::vector<std::string>{"R2"}));

  // findSpringIndex goes from a set to its row and getSpringAt goes back. Set 3 is the second
  // translation set, hence row 1; a set of another kind gives -1, and a row outside the list gives
  // null.
  EXPECT_EQ(page.findSpringIndex('T', model.input.getStiffness(3)), 1);
  EXPECT_EQ(page.findSpringIndex('R', model.input.getStiffness(0)), -1) << "a FULL6X6 set is in no list";
  EXPECT_EQ(page.getSpringAt('R', 1), nullptr);
  EXPECT_EQ(page.getSpringAt('T', -1), nullptr);

  // With a full set alone, both kinds are empty, and the four lists show a placeholder that is
  // selected as row 0.
  SpringModel none({Stiffness::FULL6X6});
  DlpMemberConnection empty(&none.input);
  open(empty);
  for (int id : {Page::IDC_BACK_TRANSLATION, Page::IDC_BACK_ROTATION, Page::IDC_AHEAD_TRANSLATION,
                 Page::IDC_AHEAD_ROTATION}) {
    EXPECT_EQ(empty.control(id).entries, std::vector<std::string>{"None Defined"});
    EXPECT_EQ(empty.getCurSel(id), 0);
  }
  // The error starts out filled to show that the call clears it. The selected placeholder row must
  // come back as no spring, and that is not an error.
  std::string error = "stale";
  EXPECT_EQ(empty.getSpring('B', 'T', error), nullptr);
  EXPECT_EQ(error, "");
}

TEST_F(ConnectionPageTest, TheFreeRadiosAreOfferedOnASupportOnlyAndAheadOnlyWhenJointed) {
  SpringModel model({});
  // The expected values are in radio order. The fourth one is the free radio, the sole difference
  // between a bent and a support.
  struct Case {
    bool support;
    int jointed;
    std::vector<int> back, ahead;
  };
  const std::vector<Case> cases = {
      {false, 0, {1, 1, 1, 0, 1, 1}, {0, 0, 0, 0, 0, 0}},
      {false, 1, {1, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 1}},
      {true, 0, {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 0, 0}},
      {true, 1, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.support ? "support" : "bent") + " jointed " + std::to_string(c.jointed));
    std::unique_ptr<Page> page;
    if (c.support)
      page = std::make_unique<DlpSupportConnection>(&model.input);
    else
      page = std::make_unique<DlpMemberConnection>(&model.input);
    // Set before open(), since updating the controls decides by it whether the ahead side is
    // enabled.
    page->jointedState = c.jointed;
    open(*page);
    EXPECT_EQ(enabledRadios(*page, Page::IDC_BACK_FIRST), c.back);
    EXPECT_EQ(enabledRadios(*page, Page::IDC_AHEAD_FIRST), c.ahead);
  }
}

TEST_F(ConnectionPageTest, UncheckingJointedDisablesTheAheadSideAndKeepsItsChoice) {
  SpringModel model({Stiffness::TRANSLATION, Stiffness::ROTATION});
  DlpMemberConnection page(&model.input);
  // Starting jointed with springs ahead means the ahead lists begin enabled, so finding them
  // disabled later proves that the click did it.
  page.jointedState = 1;
  page.aheadConnectionIndex = ConnectionHorz::SPRING;
  open(page);
  EXPECT_EQ(page.getText(Page::IDC_BACK_GROUP), "Back Span Connection");
  EXPECT_EQ(page.getText(Page::IDC_AHEAD_GROUP), "Ahead Span Connection");
  EXPECT_TRUE(page.isEnabled(Page::IDC_AHEAD_TRANSLATION));
  EXPECT_TRUE(page.isEnabled(Page::IDC_AHEAD_GROUP));

  // The click clears the check box and refreshes the captions and the enabling at once, with no
  // data exchange.
  page.click(Page::IDC_JOINTED);
  EXPECT_EQ(page.getText(Page::IDC_BACK_GROUP), "Continuous Spans");
  EXPECT_EQ(page.getText(Page::IDC_AHEAD_GROUP), "");
  EXPECT_FALSE(page.isEnabled(Page::IDC_AHEAD_GROUP));
  EXPECT_EQ(enabledRadios(page, Page::IDC_AHEAD_FIRST), (std::vector<int>(6, 0)));
  EXPECT_FALSE(page.isEnabled(Page::IDC_AHEAD_TRANSLATION));
  EXPECT_FALSE(page.isEnabled(Page::IDC_AHEAD_ROTATION));
  std::string error;
  EXPECT_FALSE(page.getJointed(error));
  // The disabled side still reports its connection type without an error, so a caller has to ask
  // getJointed whether the ahead side applies.
  EXPECT_EQ(page.getConnectionType('A', error), ConnectionHorz::SPRING);
  EXPECT_EQ(error, "");
  // The member follows only through the exchange.
  EXPECT_EQ(page.jointedState, 1);
  ASSERT_TRUE(page.UpdateData(true));
  EXPECT_EQ(page.jointedState, 0);
}

TEST_F(ConnectionPageTest, SpringsEnableExactlyTheirSidesListsAndAnotherChoiceDisablesThem) {
  // With two rotation sets, row 1 of the rotation list is set 2 of the model. Reading the ahead
  // rotation spring below therefore shows that the row is translated through the list and not used
  // as a model index.
  SpringModel model({Stiffness::TRANSLATION, Stiffness::ROTATION, Stiffness::ROTATION});
  DlpMemberConnection page(&model.input);
  page.jointedState = 1;
  page.backConnectionIndex = ConnectionHorz::ROLLER;
  page.aheadRotationIndex = 1;
  open(page);
  RecordingBox box;
  page.click(Page::IDC_BACK_SPRINGS);
  EXPECT_TRUE(box.texts.empty());
  // Unlike the jointed state, the chosen connection reaches its member with the click itself.
  EXPECT_EQ(page.backConnectionIndex, ConnectionHorz::SPRING);
  EXPECT_TRUE(page.isEnabled(Page::IDC_BACK_TRANSLATION));
  EXPECT_TRUE(page.isEnabled(Page::IDC_BACK_ROTATION));
  // Choosing springs on the back side must not open the ahead lists, although the spans are
  // jointed.
  EXPECT_FALSE(page.isEnabled(Page::IDC_AHEAD_TRANSLATION));
  EXPECT_FALSE(page.isEnabled(Page::IDC_AHEAD_ROTATION));

  page.click(Page::IDC_AHEAD_SPRINGS);
  std::string error;
  EXPECT_EQ(page.getSpring('A', 'R', error), model.input.getStiffness(2));
  EXPECT_EQ(page.getSpring('B', 'T', error), model.input.getStiffness(0));

  // A radio's id is the first id of its side plus the connection constant. Leaving springs on the
  // back side closes its two lists and keeps those ahead open.
  page.click(Page::IDC_BACK_FIRST + ConnectionHorz::PIN);
  EXPECT_FALSE(page.isEnabled(Page::IDC_BACK_TRANSLATION));
  EXPECT_FALSE(page.isEnabled(Page::IDC_BACK_ROTATION));
  EXPECT_TRUE(page.isEnabled(Page::IDC_AHEAD_TRANSLATION));
  EXPECT_EQ(page.getConnectionType('B', error), ConnectionHorz::PIN);
}

TEST_F(ConnectionPageTest, SpringsWithoutBothKindsAreRefusedAndThePreviousChoiceReturns) {
  // Translation sets only: the list shows names, yet a spring connection needs both kinds.
  SpringModel model({Stiffness::TRANSLATION});
  // A new page is made for each side, so the refusal on one cannot hide a fault on the other. The
  // two starting choices differ, which would reveal a mix-up of the sides.
  for (int side : {Page::IDC_BACK_FIRST, Page::IDC_AHEAD_FIRST}) {
    SCOPED_TRACE(side);
    DlpSupportConnection page(&model.input);
    page.jointedState = 1;
    page.backConnectionIndex = ConnectionHorz::SLIDER;
    page.aheadConnectionIndex = ConnectionHorz::FREE;
    open(page);
    EXPECT_EQ(page.control(Page::IDC_BACK_TRANSLATION).entries, std::vector<std::string>{"T0"});
    RecordingBox box;
    page.click(side + ConnectionHorz::SPRING);
    // Comparing the whole list also proves that the refusal is shown just once.
    EXPECT_EQ(box.texts, std::vector<std::string>{kSpringRefusal});
    std::string error;
    // The restored choice is checked in three ways: through the read operation, on the spring
    // radio itself and in the members. A refused click must leave no trace in any of them.
    EXPECT_EQ(page.getConnectionType('B', error), ConnectionHorz::SLIDER);
    EXPECT_EQ(page.getConnectionType('A', error), ConnectionHorz::FREE);
    EXPECT_EQ(page.getCheck(side + ConnectionHorz::SPRING), 0);
    EXPECT_EQ(page.backConnectionIndex, ConnectionHorz::SLIDER);
    EXPECT_EQ(page.aheadConnectionIndex, ConnectionHorz::FREE);
  }
}

TEST_F(ConnectionPageTest, AStoredFreeConnectionOfABentStaysCheckedThoughDisabled) {
  SpringModel model({});
  DlpMemberConnection page(&model.input);
  // A bent does not offer the free radio, but a stored value may still hold that choice. Opening
  // the page and reading it back must return it unchanged and not turn it into another type.
  page.backConnectionIndex = Page::toRadioIndex('B', ConnectionHorz::FREE);
  open(page);
  EXPECT_FALSE(page.isEnabled(Page::IDC_BACK_FREE));
  EXPECT_EQ(page.getCheck(Page::IDC_BACK_FREE), 1);
  std::string error;
  EXPECT_EQ(page.getConnectionType('B', error), ConnectionHorz::FREE);
}

TEST_F(ConnectionPageTest, TheConversionsMapOneToFiveToThemselvesAndTheRestToFix) {
  // The pairs cover both ends of the range: -1 lies below it, 5 is the last value kept, and 6 and
  // 42 lie above it and fall back to 0.
  const std::vector<std::pair<int, int>> cases = {{-1, 0}, {0, 0}, {1, 1}, {3, 3}, {5, 5}, {6, 0}, {42, 0}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(Page::toConnectionType('B', value), expected);
    EXPECT_EQ(Page::toRadioIndex('A', value), expected);
  }
  EXPECT_EQ(Page::toCheckState(true), 1);
  // Only 1 counts as checked; 2, the indeterminate state of a Win32 check box, reads as false.
  EXPECT_FALSE(Page::fromCheckState(2));
  EXPECT_TRUE(Page::fromCheckState(1));
}

TEST_F(ConnectionPageTest, DisablingTheSupportPageDisablesTheSkewAndEmptiesBothCaptions) {
  SpringModel model({});
  DlpSupportConnection page(&model.input);
  // Jointed, so that both group captions hold text before disableControls() has to empty them.
  page.jointedState = 1;
  open(page);
  page.disableControls();
  // Going through the page's own id list brings in a control added there later. The More Info
  // button is left out of the check.
  for (int id : page.controlIds()) {
    if (id == Page::IDC_MORE_INFO) continue;
    EXPECT_FALSE(page.isEnabled(id)) << id;
  }
  EXPECT_EQ(page.getText(Page::IDC_BACK_GROUP), "");
  EXPECT_EQ(page.getText(Page::IDC_AHEAD_GROUP), "");
}

TEST_F(ConnectionPageTest, ASkewRadioRefreshesTheConnectionControlsWithoutChangingAChoice) {
  SpringModel model({});
  DlpSupportConnection page(&model.input);
  page.jointedState = 1;
  page.backConnectionIndex = ConnectionHorz::FREE;
  // Choice 1 is the bearing, so its field starts enabled and the angle field disabled; the click
  // below swaps the two.
  page.skew.skewChoiceIndex = 1;
  open(page);
  EXPECT_FALSE(page.isEnabled(SkewEntry::IDC_SKEW_ANGLE));
  EXPECT_TRUE(page.isEnabled(SkewEntry::IDC_BEARING));
  // Made stale behind the page's back; the skew radio's refresh puts the captions right again.
  page.setText(Page::IDC_BACK_GROUP, "stale");
  // On a jointed support the free radio ahead belongs enabled, so a refresh has to undo this.
  page.enable(Page::IDC_AHEAD_FREE, false);
  page.click(SkewEntry::IDC_SKEW_ANGLE_RADIO);
  EXPECT_TRUE(page.isEnabled(SkewEntry::IDC_SKEW_ANGLE));
  EXPECT_FALSE(page.isEnabled(SkewEntry::IDC_BEARING));
  EXPECT_EQ(page.getText(Page::IDC_BACK_GROUP), "Back Span Connection");
  EXPECT_TRUE(page.isEnabled(Page::IDC_AHEAD_FREE));
  std::string error;
  EXPECT_EQ(page.getConnectionType('B', error), ConnectionHorz::FREE);
  EXPECT_EQ(page.getSkewType(error), 0);
}

TEST_F(ConnectionPageTest, MoreInfoShowsTheConnectionsTopic) {
  SpringModel model({});
  DlpMemberConnection page(&model.input);
  open(page);
  std::string heading;
  // The script has to be in place before the click, because the modal dialog runs inside the click
  // and is ended by the script. If another dialog came up, the heading would stay empty and the
  // comparison would fail.
  scriptModal(DlgInformation::kTemplateId, [&heading](Dialog& dialog) {
    heading = dialog.controlText(DlgInformation::kTitleId);
    dialog.EndDialog(IDOK);
  });
  page.click(Page::IDC_MORE_INFO);
  EXPECT_EQ(heading, "Information About Connections");
}

}  // namespace connection_pages_test
