// The analysis control pages without a window: the defaults of "Reset to Defaults", the checks on
// leaving a page and the read operations the owning dialog calls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "sheets/DlsControl.h"
#include "sheets/PageTestSupport.h"
#include "sheets/SheetOwner.h"
#include "support/ModelEnvironment.h"
#include "units/UnitConverter.h"

namespace {

using page_test::RecordingBox;
using Live = DlpControlLiveLoad;
using Prestress = DlpControlPrestress;

// Checks the live load and prestress pages of the control sheet against application settings that
// belong to the environment and not to the fixture. A test puts the settings into a known state,
// builds a DlsControl on them, loads them into the pages and then edits field texts. The same
// field rules are reached in two ways: leaving a page reports a bad field in a message box, while
// the read operations return the message as text and show nothing. The recording box is a fixture
// member, so messages add up over a test unless it clears them.
class ControlSheetTest : public ModelTest {
 protected:
  ControlSheetTest() {
    settings().applyStepDefaults();
    settings().applyDesignDefaults();
    settings().applyCableStepDefault();
  }
  AppSettings& settings() { return *environment().manager().getAppSettings(); }

  RecordingBox box;
};

// Turns the displayed text back into a number through the unit converter, so tests compare values
// and not the way they are formatted.
double shown(const BaseDlp& page, int id) {
  return unitConverter.parseValue(page.getText(id));
}

TEST_F(ControlSheetTest, ResetShowsTheUnitSystemsDefaultsAndWritesNoSetting) {
  const struct {
    int system;
    SpecKind spec;
    std::vector<const char*> texts;  // influence, truck, cable, max and tol P-jack, f'c, f'ci
  } cases[] = {
      {ModelEnvironment::kSI,
       SpecKind::LrfdSI,
       {"0.6 m", "1.5 m", "0.15 m", "180000 kN", "45 kN", "56 MPa", "1.75 MPa", "56 MPa", "1.75 MPa"}},
      {ModelEnvironment::kUS,
       SpecKind::LrfdUS,
       {"2.0 ft", "5.0 ft", "0.5 ft", "40000 kip", "10 kip", "8 ksi", "0.25 ksi", "8 ksi", "0.25 ksi"}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.system);
    // The defaults depend on the unit system, so they are applied again after each switch.
    use(row.system, row.spec);
    box.texts.clear();
    settings().applyStepDefaults();
    settings().applyDesignDefaults();
    settings().applyCableStepDefault();
    // Two settings are moved off their defaults. Reset must show the defaults in the fields, yet
    // these two values must still be in the settings at the end.
    settings().setInfluenceStep(7.0);
    settings().setPSDIterations("even", 9);
    DlsControl sheet(&settings());
    sheet.loadSettings(settings());
    sheet.embed();
    sheet.liveLoadPage.click(Live::IDC_RESET);
    sheet.prestressPage.click(Prestress::IDC_RESET);
    // Paired by index with the texts of the row, so both lists need the same nine entries in the
    // same order.
    const std::pair<const BaseDlp*, int> fields[] = {
        {&sheet.liveLoadPage, Live::IDC_INFLUENCE_STEP},   {&sheet.liveLoadPage, Live::IDC_TRUCK_STEP},
        {&sheet.prestressPage, Prestress::IDC_CABLE_STEP}, {&sheet.prestressPage, Prestress::IDC_MAX_PJACK},
        {&sheet.prestressPage, Prestress::IDC_TOL_PJACK},  {&sheet.prestressPage, Prestress::IDC_MAX_FPC},
        {&sheet.prestressPage, Prestress::IDC_TOL_FPC},    {&sheet.prestressPage, Prestress::IDC_MAX_FCI},
        {&sheet.prestressPage, Prestress::IDC_TOL_FCI}};
    for (std::size_t i = 0; i < row.texts.size(); ++i) {
      const double expected = unitConverter.parseValue(row.texts[i]);
      // The tolerance is relative, because the values run from fractions of a metre to 180000 kN.
      // It is also tight enough to tell 0.6 m from 2.0 ft, which is 0.6096 m.
      EXPECT_NEAR(shown(*fields[i].first, fields[i].second), expected, 1e-6 * expected) << row.texts[i];
    }
    EXPECT_EQ(sheet.prestressPage.getText(Prestress::IDC_EVEN_STEPS), "4");
    EXPECT_EQ(sheet.prestressPage.getText(Prestress::IDC_FAIL_ITERATIONS), "8");
    // Nothing reached the settings.
    EXPECT_EQ(settings().getInfluenceStep(), 7.0);
    EXPECT_EQ(settings().getPSDIterations("even"), 9);
  }
}

TEST_F(ControlSheetTest, LeavingAPageChecksItsFields) {
  DlsControl sheet(&settings());
  sheet.loadSettings(settings());
  sheet.embed();
  sheet.liveLoadPage.setText(Live::IDC_INFLUENCE_STEP, "0 m");
  // A refused change returns false, leaves page 0 active and shows one message.
  EXPECT_FALSE(sheet.setActivePage(1));
  EXPECT_EQ(sheet.getActiveIndex(), 0);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Influence step size must be positive"});
  std::string error;
  sheet.liveLoadPage.readInfluenceStep(error);
  EXPECT_EQ(error, "Influence step size must be positive");
  // The influence step is corrected first, so that the error met next is that of the truck step.
  sheet.liveLoadPage.setText(Live::IDC_INFLUENCE_STEP, "0.5 m");
  sheet.liveLoadPage.setText(Live::IDC_TRUCK_STEP, "five metres");
  EXPECT_FALSE(sheet.setActivePage(1));
  sheet.liveLoadPage.readTruckStep(error);
  EXPECT_FALSE(error.empty());
  // The wording of the parse error is left open; what counts is that the box and the read
  // operation give the same text.
  EXPECT_EQ(box.texts.back(), error);
  sheet.liveLoadPage.setText(Live::IDC_TRUCK_STEP, "1 m");
  EXPECT_TRUE(sheet.setActivePage(1));

  // A count that is no integer cannot leave; read, it counts its leading digits.
  Prestress& page = sheet.prestressPage;
  page.setText(Prestress::IDC_EVEN_STEPS, "3a");
  EXPECT_FALSE(sheet.setActivePage(0));
  EXPECT_EQ(box.texts.back(), "Please enter an integer.");
  EXPECT_EQ(page.readEvenSteps(error), 3);
  EXPECT_EQ(error, "");
  // Without leading digits the count reads as 0, which then fails the check for a positive number.
  // With "3a" the read gives 3 and no error.
  page.setText(Prestress::IDC_EVEN_STEPS, "x");
  EXPECT_EQ(page.readEvenSteps(error), 0);
  EXPECT_EQ(error, "# of even P-jack steps must be positive");
  page.setText(Prestress::IDC_EVEN_STEPS, "2");
  page.setText(Prestress::IDC_FAIL_ITERATIONS, "0");
  EXPECT_FALSE(sheet.setActivePage(0));
  EXPECT_EQ(box.texts.back(), "# of failure iterations must be positive");
}

TEST_F(ControlSheetTest, AStoredZeroCableStepIsReportedByTheReadAndOnLeaving) {
  settings().applyStepDefaults();
  settings().applyDesignDefaults();
  // The zero goes straight into the settings, past the checks of the page, as a stored value
  // could.
  settings().setCableDiscretizationStep(0.0);
  DlsControl sheet(&settings());
  sheet.loadSettings(settings());
  // The live load page is all the user sees.
  sheet.liveLoadPage.activate();
  sheet.prestressPage.activate();
  ControlValues values;
  // The prestress page is read too, although the user never opened it. The message comes back as
  // the result, and a box appears only when OnKillActive runs.
  EXPECT_EQ(sheet.readValues(values), "Cable discretization step size must be positive");
  EXPECT_TRUE(box.texts.empty());
  EXPECT_FALSE(sheet.prestressPage.OnKillActive());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Cable discretization step size must be positive"});

  sheet.prestressPage.setText(Prestress::IDC_CABLE_STEP, "0.3 m");
  EXPECT_EQ(sheet.readValues(values), "");
  EXPECT_NEAR(values.cableStep, unitConverter.parseValue("0.3 m"), 1e-12);
  EXPECT_EQ(values.evenSteps, 4);
  // The force has been written out as text and parsed again, so it is compared within a relative
  // tolerance.
  EXPECT_NEAR(values.maxPjack, settings().getPSDPjack("max"), 1e-6 * settings().getPSDPjack("max"));
}

TEST_F(ControlSheetTest, ReadOperationsStopAtTheFirstErrorInTheirOrder) {
  settings().applyStepDefaults();
  settings().applyDesignDefaults();
  settings().applyCableStepDefault();
  DlsControl sheet(&settings());
  sheet.loadSettings(settings());
  sheet.embed();
  Prestress& page = sheet.prestressPage;
  // Listed in the order in which readValues checks the fields; the loop below depends on it.
  const struct {
    int id;
    const char* message;
  } fields[] = {
      {Prestress::IDC_MAX_PJACK, "Maximum P-jack must be positive"},
      {Prestress::IDC_TOL_PJACK, "P-jack tolerance must be positive"},
      {Prestress::IDC_MAX_FPC, "Maximum f'c must be positive"},
      {Prestress::IDC_TOL_FPC, "f'c tolerance must be positive"},
      {Prestress::IDC_MAX_FCI, "Maximum f'ci must be positive"},
      {Prestress::IDC_TOL_FCI, "f'ci tolerance must be positive"},
  };
  ControlValues values;
  // From the last field back, so that each message is the first one met.
  for (auto it = std::rbegin(fields); it != std::rend(fields); ++it) {
    // Earlier errors are left in place. Once both f'ci fields are -1, for example, the message
    // must be that of the maximum, which is checked before the tolerance.
    page.setText(it->id, "-1");
    EXPECT_EQ(sheet.readValues(values), it->message);
  }
  // By now all six fields are invalid, yet leaving the page stops at the first and shows a single
  // box.
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Maximum P-jack must be positive"});
}

TEST_F(ControlSheetTest, Screenshots) {
  settings().applyStepDefaults();
  settings().applyDesignDefaults();
  settings().applyCableStepDefault();
  DlsControl sheet(&settings());
  sheet.loadSettings(settings());
  page_test::SheetOwner owner(sheet, 260, 160);
  owner.OnInitDialog();
  // The pages are enabled after the owner's initialisation and before the pictures are taken, so
  // the pictures show that state.
  sheet.liveLoadPage.enableControls();
  sheet.prestressPage.enableControls();
  page_test::savePagePictures(owner, sheet,
                              {{0, "control-live-load-page.png"}, {1, "control-prestress-page.png"}});
}

}  // namespace
