// The three small load dialogs: dynamic load allowance, uniform temperature, creep and shrinkage.
// Each writes and notifies only what changed.

#include <gtest/gtest.h>

#include <QAbstractButton>

#include "DialogFixture.h"
#include "dialogs/DlgLoadCreep.h"
#include "dialogs/DlgLoadImpact.h"
#include "dialogs/DlgLoadTemperature.h"

namespace {

using namespace dialogs_test;

// The cast is unchecked, so id must name a button such as a radio button or check box; a text
// field would give undefined behaviour.
bool isChecked(const Dialog& dialog, int id) {
  return static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
}

using LoadImpactTest = DialogsTest;

// AASHTO LRFD Table 3.6.2.1-1: IM = 33 % for the design truck, 15 % for fatigue; 25 % for permit
// vehicles is the program's own.
TEST_F(LoadImpactTest, OpensOnTheStoredChoiceWithTheUserFactors) {
  // The script is queued before the dialog is built and plays inside DoModal, so it has to end
  // with a click that closes the dialog.
  scriptModal(DlgLoadImpact::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Dynamic Load Allowance Control");
    EXPECT_TRUE(isChecked(dialog, DlgLoadImpact::kProgramId));
    EXPECT_EQ(dialog.controlText(DlgLoadImpact::kDesignId), "1.33");
    EXPECT_EQ(dialog.controlText(DlgLoadImpact::kPermitId), "1.25");
    EXPECT_EQ(dialog.controlText(DlgLoadImpact::kFatigueId), "1.15");
    // The factor fields follow the choice: they are locked while the program computes the
    // allowance, open under the user's choice and locked again under none.
    EXPECT_FALSE(dialog.GetDlgItem(DlgLoadImpact::kDesignId)->isEnabled());
    dialog.clickButton(DlgLoadImpact::kUserId);
    EXPECT_TRUE(dialog.GetDlgItem(DlgLoadImpact::kFatigueId)->isEnabled());
    saveScreenshot(dialog, "dynamic-load-allowance");
    dialog.clickButton(DlgLoadImpact::kNoneId);
    EXPECT_FALSE(dialog.GetDlgItem(DlgLoadImpact::kPermitId)->isEnabled());
    dialog.clickButton(IDCANCEL);
  });
  DlgLoadImpact dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // The script clicked two other choices before Cancel, so 'P' here shows that the clicks live in
  // the dialog only until OK.
  EXPECT_EQ(loads().getImpactApplication(), 'P');
}

TEST_F(LoadImpactTest, AnUnknownStoredCharacterOpensOnNoneAndOkStoresZero) {
  // 'X' matches none of the choices, and the dialog falls back to "None" instead of refusing to
  // open.
  loads().setImpactApplication('X');
  scriptModal(DlgLoadImpact::kTemplateId, [](Dialog& dialog) {
    EXPECT_TRUE(isChecked(dialog, DlgLoadImpact::kNoneId));
    dialog.clickButton(IDOK);
  });
  DlgLoadImpact dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // OK was clicked without any edit, yet it counts as a change: the choice shown is '0' and the
  // stored character was 'X'. So one notice is sent.
  EXPECT_EQ(loads().getImpactApplication(), '0');
  EXPECT_EQ(notice.calls, 1);
}

TEST_F(LoadImpactTest, FactorsAreCheckedWhateverTheChoice) {
  // Zero is refused as well as a negative number, and "1.2x" is refused for its tail. The
  // temperature and creep fields differ here: they take the leading number and ignore the rest.
  const struct {
    int field;
    const char* typed;
    const char* message;
  } cases[] = {
      {DlgLoadImpact::kDesignId, "0", "Impact factor must be positive"},
      {DlgLoadImpact::kFatigueId, "-1.1", "Impact factor must be positive"},
      {DlgLoadImpact::kPermitId, "1.2x", "Please enter a number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The box collects messages over the whole test, so it is emptied for each row; otherwise the
    // second row would also see the first row's text.
    box.texts.clear();
    scriptModal(DlgLoadImpact::kTemplateId, [&](Dialog& dialog) {
      dialog.typeText(c.field, c.typed);  // disabled under "Program computed", checked all the same
      // A refused OK leaves the dialog open, which is why a Cancel has to follow. If OK were
      // accepted, DoModal would return IDOK and the row would fail.
      dialog.clickButton(IDOK);
      dialog.clickButton(IDCANCEL);
    });
    DlgLoadImpact dialog(manager(), notice);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
  }
  EXPECT_EQ(notice.calls, 0);
}

TEST_F(LoadImpactTest, OkWritesOnlyAChange) {
  // The stored choice and factors are the ones shown on opening, so OK has nothing to write and
  // sends no notice.
  scriptModal(DlgLoadImpact::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  DlgLoadImpact unchanged(manager(), notice);
  EXPECT_EQ(unchanged.DoModal(), IDOK);
  EXPECT_EQ(notice.calls, 0);

  // "None" keeps the user factors: they are stored with the choice.
  scriptModal(DlgLoadImpact::kTemplateId, [](Dialog& dialog) {
    // The permit field can be edited under the user's choice, so that comes first. Switching to
    // "None" afterwards locks the field but keeps the typed 1.4.
    dialog.clickButton(DlgLoadImpact::kUserId);
    dialog.typeText(DlgLoadImpact::kPermitId, "1.4");
    dialog.clickButton(DlgLoadImpact::kNoneId);
    dialog.clickButton(IDOK);
  });
  DlgLoadImpact changed(manager(), notice);
  EXPECT_EQ(changed.DoModal(), IDOK);
  // The choice and a factor both changed, but one OK sends one notice.
  EXPECT_EQ(notice.calls, 1);
  EXPECT_EQ(loads().getImpactApplication(), '0');
  // The zeros differ from every expected factor, so a call that filled nothing in would be caught.
  double design = 0, permit = 0, fatigue = 0;
  loads().getImpactFactors(design, permit, fatigue);
  EXPECT_EQ(design, 1.33);
  EXPECT_EQ(permit, 1.4);
  EXPECT_EQ(fatigue, 1.15);
}

class LoadTemperatureTest : public DialogsTest {
 protected:
  // Nothing switches the units back, so once this is called the rest of the test runs in SI. Call
  // it before the dialog is built.
  void useSi() {
    manager().setUnitsCfg(*app->getSIUnits());
    manager().setUserUnitSystem(0);
  }
};

// Temperatures are readings on the user's scale: in SI (t - 32) x 5/9.
TEST_F(LoadTemperatureTest, TheDefaultsShowInTheUsersUnitWithOneDecimal) {
  // The degree sign is written as its two UTF-8 bytes, and the literal is split after it because a
  // hex escape takes in every hex digit that follows: F and C are hex digits and would be read as
  // part of \xB0.
  const struct {
    bool si;
    const char *high, *median, *low;
  } cases[] = {
      {false,
       "80.0 \xC2\xB0"
       "F",
       "45.0 \xC2\xB0"
       "F",
       "10.0 \xC2\xB0"
       "F"},
      // (80 - 32) x 5/9 = 26.67, (45 - 32) x 5/9 = 7.22, (10 - 32) x 5/9 = -12.22
      {true,
       "26.7 \xC2\xB0"
       "C",
       "7.2 \xC2\xB0"
       "C",
       "-12.2 \xC2\xB0"
       "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.si ? "SI" : "US");
    // The units stay changed for later rows, so the US row has to stand before the SI row.
    if (c.si) useSi();
    scriptModal(DlgLoadTemperature::kTemplateId, [&](Dialog& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Uniform Temperature Load");
      EXPECT_EQ(dialog.controlText(DlgLoadTemperature::kHighId), c.high);
      EXPECT_EQ(dialog.controlText(DlgLoadTemperature::kMedianId), c.median);
      EXPECT_EQ(dialog.controlText(DlgLoadTemperature::kLowId), c.low);
      EXPECT_FALSE(isChecked(dialog, DlgLoadTemperature::kActiveId));
      EXPECT_FALSE(dialog.GetDlgItem(DlgLoadTemperature::kHighId)->isEnabled());
      // The load is off by default and its fields are locked; switching it on opens them.
      dialog.clickButton(DlgLoadTemperature::kActiveId);
      EXPECT_TRUE(dialog.GetDlgItem(DlgLoadTemperature::kLowId)->isEnabled());
      if (c.si) saveScreenshot(dialog, "uniform-temperature-load");
      dialog.clickButton(IDCANCEL);
    });
    DlgLoadTemperature dialog(manager(), notice);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  }
}

TEST_F(LoadTemperatureTest, ARiseUnder35DegreesIsStoredAndThenReported) {
  scriptModal(DlgLoadTemperature::kTemplateId, [](Dialog& dialog) {
    // Only the high reading is typed. The load is stored as differences from the median: the rise
    // is 75 - 45 = 30 and the fall is 10 - 45 = -35.
    dialog.typeText(DlgLoadTemperature::kHighId, "75");
    dialog.clickButton(IDOK);
  });
  DlgLoadTemperature dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(loads().getTemperatureLoad(), 30.0);
  EXPECT_EQ(loads().getTemperatureLoad1(), 45.0);
  EXPECT_EQ(loads().getTemperatureLoad2(), -35.0);
  // The values are stored although the load was never switched on; being active is a separate
  // setting.
  EXPECT_FALSE(loads().isTemperatureActive());
  EXPECT_EQ(notice.calls, 1);
  // The message does not stop OK: the dialog has closed with IDOK and the values are stored. It
  // arrives through pump.shown, not through the message box that refuses input.
  EXPECT_EQ(pump.shown, std::vector<std::string>{"Temperature Rise is less than 35 degree F.\r\n"});
}

TEST_F(LoadTemperatureTest, TheTextsAreReadByTheirLeadingNumberInTheUsersUnit) {
  // The expected values are high - median, the median itself and low - median. For "90", "abc",
  // "40" that is 90 - 0 = 90, 0 and 40 - 0 = 40. In the last row 45 - 45 = 0 is not a positive
  // rise, so OK is refused. The rows share one document, so each dialog opens on what the row
  // before it stored.
  const struct {
    const char *high, *median, *low;
    double rise, median_, fall;
    const char* message;
    std::vector<std::string> shown;
  } cases[] = {
      // Another unit's symbol is ignored: the number is taken in the user's unit.
      {"100 \xC2\xB0"
       "C",
       "45",
       "0",
       55.0,
       45.0,
       -45.0,
       nullptr,
       {}},
      // No leading number reads 0; a low above the median gives a positive fall.
      {"90", "abc", "40", 90.0, 0.0, 40.0, nullptr, {}},
      // Both under 35: only the rise is reported.
      {"50", "30", "20", 20.0, 30.0, -10.0, nullptr, {"Temperature Rise is less than 35 degree F.\r\n"}},
      {"90", "45", "30", 45.0, 45.0, -15.0, nullptr, {"Temperature Drop is less than 35 degree F.\r\n"}},
      {"45.0", "45.0", "10", 0, 0, 0, "Temperature Rise be positive", {}},
  };
  for (const auto& c : cases) {
    // One operand has to be a std::string, since two plain character pointers cannot be added.
    SCOPED_TRACE(c.high + std::string(" / ") + c.median);
    box.texts.clear();
    pump.shown.clear();
    scriptModal(DlgLoadTemperature::kTemplateId, [&](Dialog& dialog) {
      dialog.typeText(DlgLoadTemperature::kHighId, c.high);
      dialog.typeText(DlgLoadTemperature::kMedianId, c.median);
      dialog.typeText(DlgLoadTemperature::kLowId, c.low);
      dialog.clickButton(IDOK);
      // Only the refused row still has an open dialog at this point; the others were closed by OK.
      if (c.message) dialog.clickButton(IDCANCEL);
    });
    DlgLoadTemperature dialog(manager(), notice);
    // The refused row must leave the rise of the row before it, 90 - 45 = 45, and not the 0 that
    // its own texts would give.
    const double before = loads().getTemperatureLoad();
    if (c.message) {
      EXPECT_EQ(dialog.DoModal(), IDCANCEL);
      EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
      EXPECT_EQ(loads().getTemperatureLoad(), before);
      continue;
    }
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_DOUBLE_EQ(loads().getTemperatureLoad(), c.rise);
    EXPECT_DOUBLE_EQ(loads().getTemperatureLoad1(), c.median_);
    EXPECT_DOUBLE_EQ(loads().getTemperatureLoad2(), c.fall);
    // This also covers the rows with an empty list, where no message may appear.
    EXPECT_EQ(pump.shown, c.shown);
  }
}

TEST_F(LoadTemperatureTest, UnchangedFieldsWriteNothingEvenWithMoreDecimalsThanShown) {
  scriptModal(DlgLoadTemperature::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  DlgLoadTemperature unchanged(manager(), notice);
  EXPECT_EQ(unchanged.DoModal(), IDOK);
  EXPECT_EQ(notice.calls, 0);

  // The median still shows as 45.0 with one decimal. Reading that text back would store 45.0 and
  // lose the 0.04, so an untouched field must keep its stored value.
  loads().setTemperatureLoad1(45.04);
  scriptModal(DlgLoadTemperature::kTemplateId, [](Dialog& dialog) { dialog.clickButton(IDOK); });
  DlgLoadTemperature finer(manager(), notice);
  EXPECT_EQ(finer.DoModal(), IDOK);
  // The count runs on from the first dialog, so zero covers both.
  EXPECT_EQ(notice.calls, 0);
  EXPECT_EQ(loads().getTemperatureLoad1(), 45.04);
  EXPECT_EQ(loads().getTemperatureLoad(), 35.0);
  EXPECT_TRUE(pump.shown.empty());
}

using LoadCreepTest = DialogsTest;

// The default strain is 0.63 in per 100 ft: 0.63 / 1200 = 0.000525.
TEST_F(LoadCreepTest, TheDefaultShowsWithSevenDecimalsAndOkWithoutAChangeWritesNothing) {
  scriptModal(DlgLoadCreep::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Creep and Shrinkage Load");
    EXPECT_EQ(dialog.controlText(DlgLoadCreep::kStrainId), "0.0005250");
    EXPECT_FALSE(dialog.GetDlgItem(DlgLoadCreep::kStrainId)->isEnabled());
    dialog.clickButton(DlgLoadCreep::kActiveId);
    EXPECT_TRUE(dialog.GetDlgItem(DlgLoadCreep::kStrainId)->isEnabled());
    saveScreenshot(dialog, "creep-and-shrinkage-load");
    // The second click switches the load off again, which brings the dialog back to its opening
    // state; OK then finds no difference.
    dialog.clickButton(DlgLoadCreep::kActiveId);
    dialog.clickButton(IDOK);
  });
  DlgLoadCreep dialog(manager(), notice);
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The stored strain is negative, a shortening, while the field shows it as positive. The
  // tolerance allows for rounding in the division.
  EXPECT_NEAR(-loads().getCreepLoad(), 0.63 / 1200.0, 1e-15);
  EXPECT_EQ(notice.calls, 0);
}

TEST_F(LoadCreepTest, TheTypedStrainIsStoredAsAShortening) {
  // The sign is turned on storing, so a typed -0.0002 becomes an elongation of 0.0002. Text
  // without a leading number reads as 0, and a unit after the number is ignored. Each row differs
  // from the value stored just before it, so a row that wrote nothing would fail. A negated zero
  // still compares equal to 0.0.
  const struct {
    const char* typed;
    double stored;
  } cases[] = {{"0.0006", -0.0006}, {"0", 0.0}, {"-0.0002", 0.0002}, {"abc", 0.0}, {"0.0007 in/in", -0.0007}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    scriptModal(DlgLoadCreep::kTemplateId, [&](Dialog& dialog) {
      // The strain field is locked while the load is off, so it is opened before typing.
      dialog.clickButton(DlgLoadCreep::kActiveId);
      dialog.typeText(DlgLoadCreep::kStrainId, c.typed);
      dialog.clickButton(DlgLoadCreep::kActiveId);  // off again: the value is kept and stored
      dialog.clickButton(IDOK);
    });
    DlgLoadCreep dialog(manager(), notice);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(loads().getCreepLoad(), c.stored);
    EXPECT_FALSE(loads().isCreepActive());
  }
}

TEST_F(LoadCreepTest, AStoredStrainWithMoreDecimalsThanShownStaysUntilTyped) {
  // The fifth significant digit lies beyond the seven decimals shown: 0.00052504 appears as
  // 0.0005250.
  loads().setCreepLoad(-0.00052504);
  scriptModal(DlgLoadCreep::kTemplateId, [](Dialog& dialog) {
    EXPECT_EQ(dialog.controlText(DlgLoadCreep::kStrainId), "0.0005250");
    dialog.clickButton(IDOK);
  });
  DlgLoadCreep untouched(manager(), notice);
  EXPECT_EQ(untouched.DoModal(), IDOK);
  EXPECT_EQ(loads().getCreepLoad(), -0.00052504);
  EXPECT_EQ(notice.calls, 0);
  // Typed, even as the same number, the text is read.
  scriptModal(DlgLoadCreep::kTemplateId, [](Dialog& dialog) {
    // The number equals the one on display but not the one stored, so reading it replaces
    // -0.00052504 with -0.000525 and counts as a change.
    dialog.typeText(DlgLoadCreep::kStrainId, "0.000525");
    dialog.clickButton(IDOK);
  });
  DlgLoadCreep typed(manager(), notice);
  EXPECT_EQ(typed.DoModal(), IDOK);
  EXPECT_EQ(loads().getCreepLoad(), -0.000525);
  EXPECT_EQ(notice.calls, 1);
}

}  // namespace
