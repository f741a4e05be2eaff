// The vertical alignment dialog: its form without a window (checks, slopes in percent, the
// elevations at the span ends, the profile preview) and the dialog driven through its controls.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <string>
#include <vector>

#include "AlignmentFixture.h"
#include "app/AlignmentCmds.h"
#include "app/DialogRegistry.h"
#include "dialogs/DlgAlignmentVert.h"
#include "dialogs/RegisterDialogs.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;
using Editor = AlignmentVertEditor;

// Gives scripts the concrete class for editor() and preview(). It holds only while the scripted
// dialog is a DlgAlignmentVert.
DlgAlignmentVert& vert(Dialog& dialog) {
  return static_cast<DlgAlignmentVert&>(dialog);
}

// Puts a known profile into the model and runs scripted sessions of the dialog on it; tests of the
// form use an Editor on input() directly.
class AlignmentVertTest : public AlignmentTest {
 protected:
  // A profile from 0 + 00 at elevation 100 m rising at 1 %, with one 80 m crest curve at 2 + 00
  // ending at -2 %.
  AlignmentVert& oneCurve() {
    auto alignment = std::make_unique<AlignmentVert>();
    alignment->setRefElev(100.0 * kMetre);
    // The model keeps slopes as ratios, 0.01 for 1 %, while the form shows and reads them in
    // percent.
    alignment->setRefSlope(0.01);
    const int curve = alignment->addCurve();
    ArchiStation bc;
    bc.setStation(200.0 * kMetre, true);
    alignment->setCurveBC(curve, bc);
    alignment->setCurveLength(curve, 80.0 * kMetre);
    alignment->setCurveEndSlope(curve, -0.02);
    // Taken before the move; the object stays where it is, now owned by the input.
    AlignmentVert& made = *alignment;
    input().setAlignmentVert(std::move(alignment));
    // Set in the input first, since the next line hands that same station to the profile. No spans
    // are added here, so tests that need a bridge add their own.
    setBeginStation(50.0 * kMetre);
    made.setBridgeBeginStation(input().getBridgeBeginStation());
    return made;
  }
  int run(std::function<void(Dialog&)> script) {
    // Registered before DoModal, which returns only after the script has closed the dialog.
    scriptModal(DlgAlignmentVert::kTemplateId, std::move(script));
    DlgAlignmentVert dialog(manager(), sink);
    return dialog.DoModal();
  }
};

// --- the form, without a window -----------------------------------------------------------------

TEST_F(AlignmentVertTest, EveryExchangeCheckReportsItsTextOnItsControl) {
  oneCurve();
  // Two rows below expect this text. It is fetched once from the shared converter, right after the
  // parse that fails.
  const std::string badLength = [] {
    unitConverter.parseValue("tall", unit_key::kMajorLength);
    return unitConverter.getError();
  }();
  // The slope rows mark the limits of the field check: "2 %" fails because only a bare number is
  // read, while an empty slope passes and is left for the build to refuse.
  const struct {
    const char* what;
    std::function<void(Editor&)> edit;
    std::string message;
    int failedId;
  } cases[] = {
      {"reference station", [](Editor& e) { e.working.referenceStation = "-5"; },
       [] {
         // A negative station is refused by the parser, whose own text is what the form must
         // report.
         ArchiStation s;
         s.setText("-5");
         return s.getErrorString();
       }(),
       Editor::kReferenceStationId},
      {"elevation", [](Editor& e) { e.working.elevation = "tall"; }, badLength, Editor::kElevationId},
      {"slope", [](Editor& e) { e.working.slope = "2 %"; }, "Slope must be a valid number", Editor::kSlopeId},
      {"empty slope", [](Editor& e) { e.working.slope = ""; }, "", 0},
      {"begin before the reference", [](Editor& e) { e.working.referenceStation = "0 + 60"; },
       "Bridge begin station is less than reference station", Editor::kBeginStationId},
      {"curve before the reference",
       [](Editor& e) {
         // The reference lands exactly on the begin station at 50 m, which is allowed, so the
         // curve at 49 m is the first failure.
         e.working.referenceStation = "0 + 50";
         e.curveBC = "0 + 49";
       },
       "Curve begin station is less than reference station", Editor::kCurveStationId},
      {"negative length", [](Editor& e) { e.curveLength = "-80"; }, "Curve length is negative",
       Editor::kCurveLengthId},
      {"end slope", [](Editor& e) { e.curveSlope = "steep"; }, "Slope must be a valid number",
       Editor::kCurveSlopeId},
      {"two bad: the first is reported",
       [](Editor& e) {
         // The end slope is spoiled first, but the elevation is checked earlier and wins.
         e.curveSlope = "steep";
         e.working.elevation = "tall";
       },
       badLength, Editor::kElevationId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Editor editor(input());
    c.edit(editor);
    // No row expects -1, so a 0 afterwards must have been written by checkAll.
    int failedId = -1;
    EXPECT_EQ(editor.checkAll(failedId), c.message);
    EXPECT_EQ(failedId, c.failedId);
  }
}

TEST_F(AlignmentVertTest, SlopesAreTypedInPercent) {
  Editor editor(input());
  editor.working.slope = "2";
  // The members are begin station, length and end slope in percent: "-1.5" becomes the ratio
  // -0.015.
  editor.working.curves = {{"1 + 00", "40", "-1.5"}};
  AlignmentVert built;
  ArchiStation begin;
  ASSERT_EQ(editor.buildAlignment(editor.working, built, begin), "");
  EXPECT_DOUBLE_EQ(built.getRefSlope(), 0.02);
  EXPECT_DOUBLE_EQ(built.getCurveEndSlope(0), -0.015);
  // An empty text is not taken as 0. The build refuses it, and its message names the curve slope.
  editor.working.curves[0].endSlope = "";
  EXPECT_EQ(editor.buildAlignment(editor.working, built, begin), "Curve slope must be a valid number");
}

TEST_F(AlignmentVertTest, AnEmptySlopePassesTheExchangeButNotTheBuild) {
  run([&](Dialog& dialog) {
    dialog.typeText(Editor::kSlopeId, "");
    // Typing alone refreshes the preview, so the build's error is visible before OK is pressed.
    EXPECT_EQ(vert(dialog).preview().error, "Beginning slope must be a valid number");
    dialog.clickButton(IDOK);
    // The field check lets the empty slope through, then the build fails. Such an error stays in
    // the preview, without a box, and OK leaves the dialog open.
    EXPECT_TRUE(box.texts.empty());
    EXPECT_EQ(vert(dialog).preview().error, "Beginning slope must be a valid number");
    // A failed build also clears the elevations, so no old values stand beside the error.
    EXPECT_EQ(dialog.controlText(DlgAlignmentVert::kElevationsId), "");
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_TRUE(sink.commands.empty());
}

// 0.5 % over 100 m rises 0.5 m; the text gives each span's begin and the last span's end.
TEST_F(AlignmentVertTest, ElevationsAtTheSpanEnds) {
  addSpans({100.0});
  Editor editor(input());
  editor.working.elevation = "20";
  // Half a percent is the ratio 0.005. Over 100 m that rises 0.5 m, from 20 m at the span's begin
  // to 20.5 m at its end.
  editor.working.slope = "0.5";
  const Editor::Preview preview = editor.makePreview(editor.working);
  ASSERT_EQ(preview.error, "");
  EXPECT_EQ(preview.elevations, "Current Elevations:\r\n\r\nSpan 1,\tbegin\t" + metres(20.0) +
                                    "\r\nSpan 1,\tend\t" + metres(20.5));
  // The profile and the bridge line, which runs over the bridge's 100 m.
  ASSERT_EQ(preview.series.size(), 2u);
  // Index 0 is the profile and index 1 the bridge line. The length is taken as a difference, so it
  // does not depend on where the bridge begins.
  EXPECT_NEAR(preview.series[1].x.back() - preview.series[1].x.front(), 100.0 * kMetre, 1e-9);
  EXPECT_NEAR(preview.series[1].y.back(), 20.5 * kMetre, 1e-9);
}

TEST_F(AlignmentVertTest, TheHeadingShowsForUpToEightSpans) {
  const struct {
    int spans;
    bool heading;
  } cases[] = {{8, true}, {9, false}, {0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spans);
    // The parentheses matter: they make that many spans of 10 m, where braces would list the
    // values themselves.
    addSpans(std::vector<double>(static_cast<std::size_t>(c.spans), 10.0));
    Editor editor(input());
    const Editor::Preview preview = editor.makePreview(editor.working);
    ASSERT_EQ(preview.error, "");
    // rfind with position 0 can only match at the very start, which makes it a test for the
    // prefix.
    EXPECT_EQ(preview.elevations.rfind("Current Elevations:\r\n", 0) == 0, c.heading);
    if (c.spans == 0) {
      EXPECT_EQ(preview.elevations, "");
      EXPECT_EQ(preview.series.size(), 1u);  // the profile alone
    } else {
      // With nine spans only the heading is dropped; the lines themselves still run to the end of
      // the last span.
      EXPECT_NE(preview.elevations.find("Span " + std::to_string(c.spans) + ",\tend\t"), std::string::npos);
    }
    // All rows share one model, so its spans are taken out again before the next row adds its own.
    // Each is disconnected while it is still in the input, because getSpan(0) could not find it
    // after removal.
    while (input().getNumSpans() > 0) {
      model().getConnectivity()->disconnectSpan(input().getSpan(0));
      input().removeSpan(0);
    }
  }
}

TEST_F(AlignmentVertTest, NewStartsAfterTheReferenceWithFiveHundredFeet) {
  const struct {
    const char* reference;
    // A reference at 0 gives a curve at 0; a later one is stepped by 0.01 ft so that the curve
    // lies just behind it.
    double expected;
  } cases[] = {{"0 + 00", 0.0}, {"1 + 00", 100.0 * kMetre + 0.01}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    Editor editor(input());
    ASSERT_EQ(editor.newCurve(c.reference), "");
    ASSERT_EQ(editor.curveCount(), 1);
    // The station is read back from rounded text, so 5 mm of difference are allowed.
    EXPECT_NEAR(stationOf(editor.working.curves[0].bc), c.expected, 0.005 * kMetre);
    // 500 ft in the user's unit.
    EXPECT_EQ(editor.working.curves[0].length, metres(152.4));
    EXPECT_EQ(editor.working.curves[0].endSlope, "0.0");
  }
}

TEST_F(AlignmentVertTest, StoredCurveEndsAreThoseOfTheBuiltAlignment) {
  oneCurve();
  Editor editor(input());
  // Run for its side effect: it stores the curve ends that are read below and that New starts
  // from.
  ASSERT_EQ(editor.makePreview(editor.working).error, "");
  ASSERT_EQ(editor.computedCurveEnds().size(), 1u);
  // The curve begins at 200 m and is 80 m long, so it ends at 280 m.
  EXPECT_NEAR(editor.computedCurveEnds()[0].getStationValue(), 280.0 * kMetre, 1e-9);
  // New goes on from that end.
  ASSERT_EQ(editor.newCurve("0 + 00"), "");
  EXPECT_NEAR(stationOf(editor.working.curves[1].bc), 280.0 * kMetre + 0.01, 0.005 * kMetre);
}

// --- the dialog ----------------------------------------------------------------------------------

TEST_F(AlignmentVertTest, AModelWithoutProfileShowsTheDefaults) {
  input().setAlignmentVert(nullptr);
  run([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Vertical Alignment");
    EXPECT_EQ(stationOf(dialog.controlText(Editor::kReferenceStationId)), 0.0);
    EXPECT_EQ(dialog.controlText(Editor::kElevationId), metres(0.0));
    EXPECT_EQ(dialog.controlText(Editor::kSlopeId), "0.0");
    EXPECT_EQ(listLine(dialog, DlgAlignmentVert::kListId, 0), "No vertical curves");
    EXPECT_EQ(stationOf(dialog.controlText(Editor::kCurveStationId)), 0.0);
    // A length of 0 here only fills the disabled field; no curve of that length exists.
    EXPECT_EQ(dialog.controlText(Editor::kCurveLengthId), metres(0.0));
    EXPECT_EQ(dialog.controlText(Editor::kCurveSlopeId), "0.0");
    for (int id : {DlgAlignmentVert::kListId, DlgAlignmentVert::kCopyId, DlgAlignmentVert::kDeleteId,
                   Editor::kCurveStationId, Editor::kCurveLengthId, Editor::kCurveSlopeId})
      EXPECT_FALSE(isEnabled(dialog, id)) << id;
    dialog.clickButton(IDOK);
  });
  // Accepting the defaults must not give the model a profile it did not have.
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(AlignmentVertTest, TheDialogBoxesTheFirstFailureAndKeepsItsFocus) {
  oneCurve();
  run([&](Dialog& dialog) {
    // Typed first but reported second: the beginning slope is checked before the curve fields, so
    // its message and focus win.
    dialog.typeText(Editor::kCurveLengthId, "-1");
    dialog.typeText(Editor::kSlopeId, "x");
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts, std::vector<std::string>{"Slope must be a valid number"});
    EXPECT_EQ(dialog.focusWidget(), focusOf(dialog, Editor::kSlopeId));
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(AlignmentVertTest, ListNewCopyAndDeleteThroughTheControls) {
  oneCurve();
  run([&](Dialog& dialog) {
    EXPECT_EQ(listLine(dialog, DlgAlignmentVert::kListId, 0),
              "Curve 1: \tBC: " + vert(dialog).editor().working.curves[0].bc + "\t" + metres(80.0));
    dialog.clickButton(DlgAlignmentVert::kNewId);
    EXPECT_EQ(dialog.getCurSel(DlgAlignmentVert::kListId), 1);
    // The default of 500 ft shown in metres: 500 * 0.3048 = 152.4.
    EXPECT_EQ(dialog.controlText(Editor::kCurveLengthId), metres(152.4));
    dialog.typeText(Editor::kCurveSlopeId, "1.25");
    // The slope just typed has to reach the stored curve before it is copied. The rows are now the
    // 80 m curve and two of 500 ft ending at 1.25 %.
    dialog.clickButton(DlgAlignmentVert::kCopyId);
    EXPECT_EQ(dialog.getCount(DlgAlignmentVert::kListId), 3);
    EXPECT_EQ(dialog.getCurSel(DlgAlignmentVert::kListId), 2);
    dialog.chooseEntry(DlgAlignmentVert::kListId, 0);
    dialog.clickButton(DlgAlignmentVert::kDeleteId);
    EXPECT_EQ(dialog.getCount(DlgAlignmentVert::kListId), 2);
    // With row 0 gone, the next curve moves up and its values fill the fields; 1.25 tells it from
    // the deleted curve.
    EXPECT_EQ(dialog.controlText(Editor::kCurveSlopeId), "1.25");
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(sink.commands.size(), 1u);
  const AlignmentVert& made = *input().getAlignmentVert();
  ASSERT_EQ(made.getNumCurves(), 2);
  EXPECT_DOUBLE_EQ(made.getCurveEndSlope(1), 0.0125);
  // The 80 m curve is gone, so the first one is the curve made by New, 500 ft long in the model's
  // own unit.
  EXPECT_NEAR(made.getCurveLength(0), 500.0, 1e-9);
}

TEST_F(AlignmentVertTest, OneUndoRestoresTheProfileAndTheBeginStation) {
  oneCurve();
  addSpans({60.0});
  // Taken after the spans are added, so the comparison at the end covers only what the dialog
  // changed.
  const std::string before = savedBytes();
  run([&](Dialog& dialog) {
    dialog.typeText(Editor::kSlopeId, "2");
    dialog.typeText(Editor::kBeginStationId, "0 + 80");
    dialog.clickButton(IDOK);
  });
  // The slope and the begin station were both edited, and one command has to hold both for the
  // single undo below.
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_DOUBLE_EQ(input().getAlignmentVert()->getRefSlope(), 0.02);
  document->OnEditUndo();
  EXPECT_DOUBLE_EQ(input().getAlignmentVert()->getRefSlope(), 0.01);
  EXPECT_NEAR(input().getBridgeBeginStation()->getStationValue(), 50.0 * kMetre, 1e-9);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(AlignmentVertTest, MenuCommandOpensTheDialogOnTheDocument) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // Tied to the template id because the registry, not run(), creates the dialog.
  scriptModal(DlgAlignmentVert::kTemplateId, [](Dialog& dialog) {
    dialog.typeText(Editor::kElevationId, "12");
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(registry.open(DlgAlignmentVert::kCommandId), DialogRegistry::kOk);
  ASSERT_NE(input().getAlignmentVert(), nullptr);
  EXPECT_NEAR(input().getAlignmentVert()->getRefElev(), 12.0 * kMetre, 1e-9);
}

TEST_F(AlignmentVertTest, ScreenshotWithOneCurve) {
  oneCurve();
  addSpans({60.0, 80.0, 60.0});
  run([&](Dialog& dialog) {
    EXPECT_EQ(vert(dialog).preview().error, "");
    // Only the last span gets a line for its end, so finding the end of span 3 shows that the text
    // covers all three spans.
    EXPECT_NE(dialog.controlText(DlgAlignmentVert::kElevationsId).find("Span 3,\tend\t"), std::string::npos);
    saveScreenshot(dialog, "alignment-vertical");
    dialog.clickButton(IDCANCEL);
  });
}

}  // namespace
