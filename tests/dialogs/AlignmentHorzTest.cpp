// The horizontal alignment dialog: its form without a window (checks, build, change test, curve
// list, preview series) and the dialog driven through its controls. Nothing reaches the model
// before OK, and then as one undoable command.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <QRect>
#include <cmath>
#include <string>
#include <vector>

#include "AlignmentFixture.h"
#include "app/AlignmentCmds.h"
#include "app/DialogRegistry.h"
#include "dialogs/AlignmentPreviewDrawing.h"
#include "dialogs/DlgAlignmentHorz.h"
#include "dialogs/RegisterDialogs.h"
#include "ui/LogicalFont.h"
#include "units/ArchiBearing.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace alignment_horz_test {

using namespace dialogs_test;
using Editor = AlignmentHorzEditor;

// The cast is unchecked, so the id must name a button of the template, such as a radio button.
bool isChecked(const Dialog& dialog, int id) {
  return static_cast<QAbstractButton*>(dialog.GetDlgItem(id))->isChecked();
}
// Scripts are handed a plain Dialog. This downcast reaches the editor() and preview() of the
// concrete class, and it holds only while the dialog being scripted is a DlgAlignmentHorz.
DlgAlignmentHorz& horz(Dialog& dialog) {
  return static_cast<DlgAlignmentHorz&>(dialog);
}
// The expected text comes from the station parser itself, so the tests check that the form passes
// that text on and do not repeat its wording. The bearing and length helpers work the same way.
std::string stationError(const std::string& text) {
  ArchiStation station;
  station.setText(text);
  return station.getErrorString();
}
std::string bearingError(const std::string& text) {
  ArchiBearing bearing;
  bearing.setBearing(text);
  return bearing.getErrorString();
}
// Lengths go through the shared unitConverter, not a local object, so the error is read straight
// after the parse, before another value is converted.
std::string lengthError(const std::string& text) {
  unitConverter.parseValue(text, unit_key::kMajorLength);
  return unitConverter.getError();
}

// Puts a known alignment into the model and runs scripted sessions of the dialog on it. Tests of
// the form build an Editor on input() instead and need no window.
class AlignmentHorzTest : public AlignmentTest {
 protected:
  // A model alignment from station 0 + 00 with one right curve of 300 m at 1 + 00 turning to
  // north-east, on a bridge of two 60 m spans beginning at 0 + 50.
  AlignmentHorz& oneCurve() {
    auto alignment = std::make_unique<AlignmentHorz>();
    const int curve = alignment->addCurve();
    ArchiStation bc;
    // Model lengths are in feet, and kMetre turns metres into them. A literal without kMetre is
    // therefore a length in feet.
    bc.setStation(100.0 * kMetre, true);
    alignment->setCurveBC(curve, bc);
    alignment->setCurveRadius(curve, 'R', 300.0 * kMetre);
    ArchiBearing end;
    end.setBearing("S 45 00 00 E");
    alignment->setCurveBearing(curve, end);
    // The reference is taken before the pointer is moved away. Moving a unique_ptr does not move
    // the object it owns, so the reference stays good while input() keeps this alignment.
    AlignmentHorz& made = *alignment;
    input().setAlignmentHorz(std::move(alignment));
    // The begin station goes into the input first because the next line reads it back from there.
    // compute() comes after that, once the curve and both stations are set.
    setBeginStation(50.0 * kMetre);
    made.setBridgeBeginStation(input().getBridgeBeginStation());
    made.compute();
    addSpans({60.0, 60.0});
    return made;
  }
  // Runs the dialog with the script; its answer.
  int run(std::function<void(Dialog&)> script) {
    // The script is registered before DoModal because DoModal returns only when the dialog closes.
    // Each script must therefore end with a click that closes it. An OK that is refused leaves the
    // dialog open, which is why such scripts go on to click Cancel.
    scriptModal(DlgAlignmentHorz::kTemplateId, std::move(script));
    DlgAlignmentHorz dialog(manager(), sink);
    return dialog.DoModal();
  }
};

// --- the form, without a window -----------------------------------------------------------------

TEST_F(AlignmentHorzTest, CodeConversions) {
  // A code that is not listed falls back to index 0, and case counts: 'c' is not 'C'.
  const std::pair<char, int> offsets[] = {{'0', 0}, {'C', 1}, {'V', 2}, {'?', 0}, {'c', 0}};
  for (auto [code, index] : offsets) EXPECT_EQ(Editor::offsetTypeIndex(code), index) << code;
  // The way back is not symmetric. An index out of range gives '?', while '?' as a code gives
  // index 0, so an unknown offset code does not survive a round trip through the index.
  const std::pair<int, char> codes[] = {{0, '0'}, {1, 'C'}, {2, 'V'}, {3, '?'}, {-1, '?'}};
  for (auto [index, code] : codes) EXPECT_EQ(Editor::offsetTypeCode(index), code) << index;
  // The direction lookups give -1 for a letter outside their own pair, unlike the offset lookup
  // with its fallback to 0. 'N' belongs to the north/south pair, so the east/west lookup does not
  // find it.
  EXPECT_EQ(Editor::nsIndexOf('S'), 1);
  EXPECT_EQ(Editor::ewIndexOf('N'), -1);
  EXPECT_EQ(Editor::lrCodeAt(1), 'R');
  EXPECT_EQ(Editor::lrCodeAt(2), '?');
}

TEST_F(AlignmentHorzTest, EveryExchangeCheckReportsItsTextOnItsControl) {
  // The curve is needed because the checks on curve station, radius and end bearing apply to the
  // current curve.
  oneCurve();
  // One bad field at a time on top of the loaded alignment (reference station 0 + 00).
  const struct {
    const char* what;
    std::function<void(Editor&)> edit;
    std::string message;
    // The id of the control that gets the blame; 0 stands for no failure and goes with an empty
    // message.
    int failedId;
  } cases[] = {
      {"bearing", [](Editor& e) { e.working.bearing = "N 95 E"; }, bearingError("N 95 E"),
       Editor::kBearingId},
      {"reference station", [](Editor& e) { e.working.referenceStation = "abc"; }, stationError("abc"),
       Editor::kReferenceStationId},
      {"first coordinate", [](Editor& e) { e.working.firstCoordinate = "12 kip"; }, lengthError("12 kip"),
       Editor::kFirstCoordinateId},
      {"second coordinate", [](Editor& e) { e.working.secondCoordinate = "x"; }, lengthError("x"),
       Editor::kSecondCoordinateId},
      {"begin station before the reference",
       [](Editor& e) {
         // One hundredth below the reference is enough to fail. The next row shows that a begin
         // station equal to the reference is accepted.
         e.working.referenceStation = "0 + 60";
         e.working.beginStation = "0 + 59.99";
       },
       "Bridge begin station is less than reference station", Editor::kBeginStationId},
      {"begin station at the reference", [](Editor& e) { e.working.beginStation = "0 + 00"; }, "", 0},
      {"curve before the reference",
       [](Editor& e) {
         // The begin station is set to the new reference so that its own check passes and the
         // curve, at 40 against 50, is the first thing to fail.
         e.working.referenceStation = "0 + 50";
         e.working.beginStation = "0 + 50";
         e.curveBC = "0 + 40";
       },
       "Curve begin station is less than reference station", Editor::kCurveStationId},
      {"negative radius", [](Editor& e) { e.curveRadius = "-1"; }, "Curve radius is negative",
       Editor::kCurveRadiusId},
      // A curve of no radius was accepted, and analysed as none.
      {"radius of 0", [](Editor& e) { e.curveRadius = "0"; }, "Curve radius must be positive",
       Editor::kCurveRadiusId},
      {"end bearing", [](Editor& e) { e.curveBearing = "E"; }, bearingError("E"), Editor::kCurveBearingId},
      {"offset A", [](Editor& e) { e.working.offsetA = "?"; }, lengthError("?"), Editor::kOffsetAId},
      {"offset B", [](Editor& e) { e.working.offsetB = "?"; }, lengthError("?"), Editor::kOffsetBId},
      {"variable offset A before the reference",
       [](Editor& e) {
         // Only offset station A is wrong here: 5 lies before the reference at 10, while the begin
         // station at 50 and station B at 20 lie after it.
         e.working.referenceStation = "0 + 10";
         e.working.beginStation = "0 + 50";
         e.working.offsetType = 2;
         e.working.offsetStationA = "0 + 05";
         e.working.offsetStationB = "0 + 20";
       },
       "Offset station is less than reference station", Editor::kOffsetStationAId},
      {"variable offsets at one station",
       [](Editor& e) {
         // "0 + 20" and "20" are two spellings of one station, so the check has to compare the
         // parsed values and not the texts.
         e.working.offsetType = 2;
         e.working.offsetStationA = "0 + 20";
         e.working.offsetStationB = "20";
       },
       "Variable offset stations must be different", Editor::kOffsetStationBId},
      {"constant offsets at one station",
       [](Editor& e) {
         // The same two stations pass with a constant offset, because they only matter when the
         // offset varies between them.
         e.working.offsetType = 1;
         e.working.offsetStationA = "0 + 20";
         e.working.offsetStationB = "20";
       },
       "", 0},
      {"two bad fields: the first is reported",
       [](Editor& e) {
         // Offset A is spoiled first, yet the second coordinate is reported. The order of the
         // checks decides, not the order of the edits.
         e.working.offsetA = "?";
         e.working.secondCoordinate = "x";
       },
       lengthError("x"), Editor::kSecondCoordinateId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Guards the table itself. If a parser accepted a text meant to be bad, its helper would
    // return an empty message, and the row would expect success while naming a control.
    ASSERT_EQ(c.message.empty(), c.failedId == 0);
    // A new form for each row, so that one row's bad field does not carry over into the next.
    Editor editor(input());
    c.edit(editor);
    // Starts at a value that no row expects, so a 0 afterwards shows that checkAll has written it.
    int failedId = -1;
    EXPECT_EQ(editor.checkAll(failedId), c.message);
    EXPECT_EQ(failedId, c.failedId);
  }
}

TEST_F(AlignmentHorzTest, TheDialogBoxesTheFirstFailureAndKeepsItsFocus) {
  oneCurve();
  const struct {
    // Typed in this order. In the last row the reference moves to 100 m while the bridge still
    // begins at 50 m, so the focus must land on the begin station, a field nobody typed into.
    std::vector<std::pair<int, std::string>> typed;
    std::string message;
    int focusId;
  } cases[] = {
      {{{Editor::kCurveRadiusId, "-3"}, {Editor::kOffsetAId, "?"}},
       "Curve radius is negative",
       Editor::kCurveRadiusId},
      {{{Editor::kOffsetBId, "nonsense"}}, lengthError("nonsense"), Editor::kOffsetBId},
      {{{Editor::kBearingId, "N 45 E"}, {Editor::kReferenceStationId, "1 + 00"}},
       "Bridge begin station is less than reference station",
       Editor::kBeginStationId},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    // The recorder keeps its texts from one run to the next, and the script below expects exactly
    // one.
    box.texts.clear();
    EXPECT_EQ(run([&](Dialog& dialog) {
                dialog.clickButton(DlgAlignmentHorz::kVariableId);  // every offset field open
                for (const auto& [id, text] : c.typed) dialog.typeText(id, text);
                dialog.clickButton(IDOK);
                EXPECT_EQ(box.texts, std::vector<std::string>{c.message});
                EXPECT_EQ(dialog.focusWidget(), focusOf(dialog, c.focusId));
                // The refused OK has left the dialog open. Only this click ends DoModal, and it
                // also gives the answer the test expects.
                dialog.clickButton(IDCANCEL);
              }),
              IDCANCEL);
  }
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(AlignmentHorzTest, AnUnchangedFormMakesNoCommandAndAnotherFormOfAValueMakesOne) {
  AlignmentHorz& stored = oneCurve();
  stored.setCoordinate('N', 100.0 * kMetre);
  Editor editor(input());
  std::string error;
  // The commit succeeds even though it has nothing to do: true means no error, not that a command
  // was made.
  ASSERT_TRUE(editor.commitAlignment(editor.working, sink, error)) << error;
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_FALSE(document->IsModified());

  ASSERT_EQ(editor.working.firstCoordinate, metres(100.0));
  // The same number written another way. The change test goes by the text of the field, so this
  // counts as an edit although the coordinate is still 100 m.
  editor.working.firstCoordinate = "100.0";
  EXPECT_TRUE(editor.isAlignmentChanged());
  ASSERT_TRUE(editor.commitAlignment(editor.working, sink, error)) << error;
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(sink.flags[0], std::make_pair(true, true));
  EXPECT_TRUE(document->IsModified());
}

TEST_F(AlignmentHorzTest, NewOnAnEmptyListStartsJustAfterTheReferenceStation) {
  useUnits(false);  // 0.01 ft shows in feet with two decimals
  const struct {
    const char* reference;
    // In feet, and negative when an error is expected. A reference of 0 gives a curve at 0
    // exactly; any later one is stepped by 0.01, so 2 + 50 gives 250 + 0.01 = 250.01.
    double expected;
  } cases[] = {{"0 + 00", 0.0}, {"2 + 50", 250.01}, {"abc", -1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reference);
    Editor editor(input());
    const std::string error = editor.newCurve(c.reference);
    if (c.expected < 0) {
      // A reference that cannot be read stops New before anything is added, and the station
      // parser's own text comes back.
      EXPECT_EQ(error, stationError(c.reference));
      EXPECT_EQ(editor.curveCount(), 0);
      continue;
    }
    ASSERT_EQ(error, "");
    ASSERT_EQ(editor.curveCount(), 1);
    EXPECT_NEAR(stationOf(editor.working.curves[0].bc), c.expected, 1e-9);
    // The default radius is 500 ft, formatted in whichever unit the user has chosen.
    EXPECT_EQ(editor.working.curves[0].radius,
              unitConverter.formatValue(500.0, unit_key::kMajorLength, true, -1));
    EXPECT_EQ(editor.working.curves[0].direction, 'L');
    EXPECT_EQ(editor.working.curves[0].bearing, "N 90 00 00 E");
    // The new curve becomes the current one, and its values are loaded into the single-curve
    // fields as well as the list.
    EXPECT_EQ(editor.currentIndex, 0);
    EXPECT_EQ(editor.curveBC, editor.working.curves[0].bc);
  }
}

TEST_F(AlignmentHorzTest, NewAfterACurveStartsAtItsEndOrAtItsBeginWhenTheEndIsUnknown) {
  AlignmentHorz& stored = oneCurve();
  const double end = stored.getCurveECs()[0].getStationValue();
  {
    Editor editor(input());
    // newCurve takes the last curve's end from the ends that makePreview stored, so the preview
    // has to run first.
    ASSERT_EQ(editor.makePreview(editor.working).error, "");
    ASSERT_EQ(editor.newCurve("0 + 00"), "");
    // The station is kept as text and loses digits to rounding, hence a tolerance of 2 cm around
    // the end plus 0.01 ft.
    EXPECT_NEAR(stationOf(editor.working.curves[1].bc), end + 0.01, 0.02 * kMetre);
  }
  {
    // The last preview failed: the computed ends are missing, so New reads the last curve's BC.
    Editor editor(input());
    // Only the copy is spoiled. The working fields stay readable, so New can still use the last
    // curve's begin station.
    Editor::Fields broken = editor.working;
    broken.bearing = "bad";
    ASSERT_NE(editor.makePreview(broken).error, "");
    // A failed preview must leave no ends behind; otherwise New would go on from a result that no
    // longer matches the form.
    ASSERT_TRUE(editor.computedCurveEnds().empty());
    ASSERT_EQ(editor.newCurve("0 + 00"), "");
    // The first curve begins at 100 m, so the fallback puts the new one at 100 m plus 0.01 ft.
    EXPECT_NEAR(stationOf(editor.working.curves[1].bc), 100.0 * kMetre + 0.01, 0.01 * kMetre);
  }
}

TEST_F(AlignmentHorzTest, StoredCurveEndsAreThoseOfTheBuiltAlignment) {
  oneCurve();
  Editor editor(input());
  // The members are begin station, radius, direction and end bearing, in that order. The second
  // curve makes its end depend on the first one as well.
  editor.working.curves.push_back({"5 + 00", "200", 'L', "N 80 00 00 E"});
  ASSERT_EQ(editor.makePreview(editor.working).error, "");
  AlignmentHorz built;
  ArchiStation begin;
  ASSERT_EQ(editor.buildAlignment(editor.working, built, begin), "");
  const std::vector<ArchiStation> expected = built.getCurveECs();
  // The size is asserted before the loop because the loop indexes by the built alignment's count.
  // The values are then compared without tolerance, since both sides come from the same fields by
  // the same calculation.
  ASSERT_EQ(editor.computedCurveEnds().size(), 2u);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(editor.computedCurveEnds()[i].getStationValue(), expected[i].getStationValue()) << i;
}

// A tangent due east: every point of the bridge line lies at the reference's north coordinate, and
// the line runs from the begin station over the spans' length.
TEST_F(AlignmentHorzTest, ABridgeLineDueEastKeepsItsNorthCoordinate) {
  addSpans({30.0, 40.0});
  // Reference at 0 and bridge at 20 m, so the distance along the tangent equals the station.
  setBeginStation(20.0 * kMetre);
  Editor editor(input());
  editor.working.bearing = "N 90 00 00 E";
  // Bare numbers are read in the user's unit, metres here: 1000 m north and 500 m east at the
  // reference station.
  editor.working.firstCoordinate = "1000";
  editor.working.secondCoordinate = "500";
  const alignment_form::Preview preview = editor.makePreview(editor.working);
  ASSERT_EQ(preview.error, "");
  // The series are ordered alignment, offset line when there is one, then bridge. Without an
  // offset the bridge is at index 1.
  ASSERT_EQ(preview.series.size(), 2u);  // no offset line
  const alignment_form::Series& bridge = preview.series[1];
  EXPECT_EQ(bridge.color, 2);
  ASSERT_GT(bridge.y.size(), 2u);
  // In the plan view y is north and x is east.
  for (double north : bridge.y) EXPECT_NEAR(north, 1000.0 * kMetre, 1e-6);
  // The bridge begins 20 m past the reference, at 520 m east. Its spans of 30 m and 40 m bring the
  // far end to 20 + 70 = 90 m, which is 590 m east.
  EXPECT_NEAR(bridge.x.front(), (500.0 + 20.0) * kMetre, 1e-6);
  EXPECT_NEAR(bridge.x.back(), (500.0 + 90.0) * kMetre, 1e-6);
  EXPECT_EQ(preview.series[0].color, 6);
}

TEST_F(AlignmentHorzTest, AnOffsetAddsTheOffsetLine) {
  addSpans({30.0});
  Editor editor(input());
  // Type 1 is the constant offset, which needs offset A alone; B and both offset stations keep
  // their defaults.
  editor.working.offsetType = 1;
  editor.working.offsetA = "3";
  const alignment_form::Preview preview = editor.makePreview(editor.working);
  ASSERT_EQ(preview.error, "");
  ASSERT_EQ(preview.series.size(), 3u);
  // The offset line goes in between the alignment and the bridge, so index 1 now means something
  // else than in the due east test.
  EXPECT_EQ(preview.series[1].color, 3);
  // Three metres to the right of an alignment due east is three metres south.
  for (double north : preview.series[1].y) EXPECT_NEAR(north, -3.0 * kMetre, 1e-6);
}

TEST_F(AlignmentHorzTest, ErrorsLongerThanFiftyCharactersTakeTwoLines) {
  const std::string fifty(50, 'a');
  // Up to 50 characters stay on one line; the second row has 47. A longer text breaks at the last
  // space among its first 50 characters, and that space opens the second line. In the third row
  // the space at index 44 is used, because the one at index 50 is just too late. Without a usable
  // space the cut falls after 50 characters. A space at index 0 does not count, as it would leave
  // the first line empty.
  const struct {
    std::string error;
    std::vector<std::string> lines;
  } cases[] = {
      {fifty, {fifty}},
      {"Offset B station is less than reference station",
       {"Offset B station is less than reference station"}},
      {"Invalid station.  Form is   xx + xx.x   or   xxx.x and more",
       {"Invalid station.  Form is   xx + xx.x   or  ", " xxx.x and more"}},
      {fifty + "bc", {fifty, "bc"}},
      {" " + fifty, {" " + std::string(49, 'a'), "a"}},
      {"abc def" + fifty, {"abc", " def" + fifty}},
  };
  // The last row breaks at index 3 and leaves 54 characters for the second line. There is no third
  // line, however long the rest is.
  for (const auto& c : cases) EXPECT_EQ(alignment_form::errorLines(c.error), c.lines) << c.error;

  // Drawn centred, the second line one and a half lines below the first.
  alignment_form::Preview preview;
  preview.error = cases[2].error;
  TextRecordingDC dc;
  drawAlignmentPreview(dc, QRect(10, 10, 200, 300), preview, true, true);
  ASSERT_EQ(dc.written.size(), 2u);
  EXPECT_EQ(dc.written[0].text, cases[2].lines[0]);
  EXPECT_EQ(dc.written[1].text, cases[2].lines[1]);
  EXPECT_EQ(dc.written[0].x, dc.written[1].x);
  // Nothing is drawn with this font. It is selected so that lineHeight() below measures the size
  // the error text is expected to use: 8 * 96 / 72 is 10.67, rounded to 11 pixels, and the minus
  // sign asks for character height.
  LogicalFont font;
  font.height = -11;  // 8 points at 96 dpi
  font.faceName = "MS Sans Serif";
  dc.selectFont(font);
  // Multiplying before dividing matters with integers. A line height of 13 gives 39 / 2 = 19,
  // whereas 3 / 2 taken first would give only 13.
  EXPECT_EQ(dc.written[1].y - dc.written[0].y, dc.lineHeight() * 3 / 2);
}

// --- the dialog ----------------------------------------------------------------------------------

TEST_F(AlignmentHorzTest, AModelWithoutAlignmentShowsTheDefaults) {
  input().setAlignmentHorz(nullptr);
  EXPECT_EQ(run([](Dialog& dialog) {
              EXPECT_EQ(dialog.windowTitle().toStdString(), "Horizontal Alignment");
              EXPECT_EQ(dialog.controlText(Editor::kBearingId), "N 90 00 00 E");
              EXPECT_EQ(stationOf(dialog.controlText(Editor::kReferenceStationId)), 0.0);
              EXPECT_EQ(dialog.controlText(Editor::kNorthSouthId), "N");
              EXPECT_EQ(dialog.controlText(Editor::kEastWestId), "E");
              EXPECT_EQ(dialog.controlText(Editor::kFirstCoordinateId), metres(0.0));
              EXPECT_EQ(dialog.controlText(Editor::kSecondCoordinateId), metres(0.0));
              // The placeholder is a row of its own, so a count of 1 does not mean that there is a
              // curve.
              EXPECT_EQ(dialog.getCount(DlgAlignmentHorz::kListId), 1);
              EXPECT_EQ(listLine(dialog, DlgAlignmentHorz::kListId, 0), "No horizontal curves");
              EXPECT_TRUE(isChecked(dialog, Editor::kNoOffsetId));
              EXPECT_EQ(stationOf(dialog.controlText(Editor::kCurveStationId)), 0.0);
              // A radius of 0 is an error for a real curve, yet OK goes through below. The curve
              // fields are left out of the checks while there is no curve.
              EXPECT_EQ(dialog.controlText(Editor::kCurveRadiusId), metres(0.0));
              EXPECT_EQ(dialog.getCurSel(Editor::kCurveDirectionId), 0);
              EXPECT_EQ(dialog.controlText(Editor::kCurveBearingId), "N 90 00 00 E");
              for (int id : {DlgAlignmentHorz::kListId, DlgAlignmentHorz::kCopyId,
                             DlgAlignmentHorz::kDeleteId, Editor::kCurveStationId, Editor::kCurveDirectionId,
                             Editor::kCurveRadiusId, Editor::kCurveBearingId, Editor::kOffsetAId,
                             Editor::kOffsetBId, Editor::kOffsetStationAId, Editor::kOffsetStationBId})
                EXPECT_FALSE(isEnabled(dialog, id)) << id;
              // New stays open as the way to get a first curve; Copy and Delete need an existing
              // one.
              EXPECT_TRUE(isEnabled(dialog, DlgAlignmentHorz::kNewId));
              EXPECT_EQ(horz(dialog).preview().error, "");
              dialog.clickButton(IDOK);
            }),
            IDOK);
  // The model had no alignment, and accepting untouched defaults must not create one.
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(AlignmentHorzTest, OffsetRadiosEnableTheirFields) {
  const struct {
    int radio;
    // a is for offset A alone, rest for offset B and the two offset stations, which open and close
    // together.
    bool a, rest;
  } cases[] = {{DlgAlignmentHorz::kVariableId, true, true},
               {DlgAlignmentHorz::kConstantId, true, false},
               {Editor::kNoOffsetId, false, false}};
  run([&](Dialog& dialog) {
    // The rows run from most fields open to none, so each click after the first has to close
    // something that the one before left open.
    for (const auto& c : cases) {
      SCOPED_TRACE(c.radio);
      dialog.clickButton(c.radio);
      EXPECT_EQ(isEnabled(dialog, Editor::kOffsetAId), c.a);
      for (int id : {Editor::kOffsetBId, Editor::kOffsetStationAId, Editor::kOffsetStationBId})
        EXPECT_EQ(isEnabled(dialog, id), c.rest) << id;
    }
    dialog.clickButton(IDCANCEL);
  });
}

TEST_F(AlignmentHorzTest, CopyAppendsAndSelectsTheCopyAndDeletingTheOnlyCurveLeavesThePlaceholder) {
  oneCurve();
  run([&](Dialog& dialog) {
    // Kept before the copy is made, to compare the second row against it.
    const std::string first = listLine(dialog, DlgAlignmentHorz::kListId, 0);
    EXPECT_EQ(first, "Curve 1: \tBC: " + horz(dialog).editor().working.curves[0].bc + "\tR " + metres(300.0));
    dialog.clickButton(DlgAlignmentHorz::kCopyId);
    ASSERT_EQ(dialog.getCount(DlgAlignmentHorz::kListId), 2);
    EXPECT_EQ(dialog.getCurSel(DlgAlignmentHorz::kListId), 1);
    // "Curve 1: " is 9 characters long, so substr(9) drops the number, and the copy must match the
    // original in all the rest.
    EXPECT_EQ(listLine(dialog, DlgAlignmentHorz::kListId, 1), "Curve 2: " + first.substr(9));
    // The first click removes the copy, the second the original. The second works only because
    // deleting leaves a remaining row selected.
    dialog.clickButton(DlgAlignmentHorz::kDeleteId);
    dialog.clickButton(DlgAlignmentHorz::kDeleteId);
    EXPECT_EQ(dialog.getCount(DlgAlignmentHorz::kListId), 1);
    EXPECT_EQ(listLine(dialog, DlgAlignmentHorz::kListId, 0), "No horizontal curves");
    EXPECT_EQ(stationOf(dialog.controlText(Editor::kCurveStationId)), 0.0);
    EXPECT_EQ(dialog.controlText(Editor::kCurveRadiusId), metres(0.0));
    EXPECT_EQ(dialog.getCurSel(Editor::kCurveDirectionId), 0);
    EXPECT_EQ(dialog.controlText(Editor::kCurveBearingId), "N 90 00 00 E");
    for (int id : {DlgAlignmentHorz::kListId, DlgAlignmentHorz::kCopyId, DlgAlignmentHorz::kDeleteId,
                   Editor::kCurveStationId, Editor::kCurveDirectionId, Editor::kCurveRadiusId,
                   Editor::kCurveBearingId})
      EXPECT_FALSE(isEnabled(dialog, id)) << id;
    dialog.clickButton(IDOK);
  });
  // A copy and two deletions still make one command, since the edits stay in the form until OK.
  // The alignment itself remains, with no curves in it.
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(input().getAlignmentHorz()->getNumCurves(), 0);
}

TEST_F(AlignmentHorzTest, AReferenceMovedPastAnotherCurveBlocksOkWithTheTextInThePreview) {
  oneCurve();
  run([&](Dialog& dialog) {
    // New selects the second curve, so the field checks look at that one and not at the first,
    // which begins at 1 + 00.
    dialog.clickButton(DlgAlignmentHorz::kNewId);  // the second curve, after the first one's end
    ASSERT_EQ(dialog.getCurSel(DlgAlignmentHorz::kListId), 1);
    dialog.typeText(Editor::kReferenceStationId, "1 + 50");
    // The begin station moves along with the reference. Left at 0 + 50 it would fail its own
    // check, and OK would show a box instead of reaching the build.
    dialog.typeText(Editor::kBeginStationId, "1 + 50");
    EXPECT_EQ(horz(dialog).preview().error, "Curve station is less than reference station");
    dialog.clickButton(IDOK);
    // The first curve, at 100 against a reference of 150, is caught only when the whole alignment
    // is built. Errors of the build are shown in the preview, without a box, and the dialog stays
    // open.
    EXPECT_TRUE(box.texts.empty());
    EXPECT_EQ(horz(dialog).preview().error, "Curve station is less than reference station");
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(AlignmentHorzTest, ASelectionChangeIsRefusedWhileAFieldIsBad) {
  oneCurve();
  run([&](Dialog& dialog) {
    dialog.clickButton(DlgAlignmentHorz::kCopyId);
    dialog.typeText(Editor::kCurveRadiusId, "-1");
    // The typed radius belongs to row 1 and has to be valid before that row can be left, so the
    // list goes back to row 1.
    dialog.chooseEntry(DlgAlignmentHorz::kListId, 0);
    EXPECT_EQ(box.texts, std::vector<std::string>{"Curve radius is negative"});
    EXPECT_EQ(dialog.getCurSel(DlgAlignmentHorz::kListId), 1);
    dialog.typeText(Editor::kCurveRadiusId, "250");
    dialog.chooseEntry(DlgAlignmentHorz::kListId, 0);
    EXPECT_EQ(dialog.getCurSel(DlgAlignmentHorz::kListId), 0);
    // Row 0 still shows 300 m: the 250 was stored with the copy that was current when it was
    // typed.
    EXPECT_EQ(dialog.controlText(Editor::kCurveRadiusId), metres(300.0));
    dialog.clickButton(IDCANCEL);
  });
}

// A curve direction the drop-down does not list shows no choice and survives an edit elsewhere.
TEST_F(AlignmentHorzTest, AnUnlistedCurveDirectionStaysAsStored) {
  AlignmentHorz& stored = oneCurve();
  // 'Q' is neither of the two listed directions, so no entry of the drop-down can stand for it.
  stored.setCurveRadius(0, 'Q', 300.0 * kMetre);
  run([&](Dialog& dialog) {
    EXPECT_EQ(dialog.getCurSel(Editor::kCurveDirectionId), -1);
    EXPECT_EQ(listLine(dialog, DlgAlignmentHorz::kListId, 0).find("\tR "), std::string::npos);
    // Writing the empty choice back as '?' would count as a change here, and this OK would make a
    // command.
    dialog.clickButton(IDOK);
  });
  EXPECT_TRUE(sink.commands.empty());
  run([&](Dialog& dialog) {
    // An edit elsewhere forces the alignment to be rebuilt from the form, which is where an
    // unlisted direction could get lost.
    dialog.typeText(Editor::kSecondCoordinateId, "7");
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_EQ(input().getAlignmentHorz()->getCurveRadiusDir(0), 'Q');
}

// The same edits typed into the dialog and made on a form alone give the same alignment.
TEST_F(AlignmentHorzTest, ScriptedControlsEndInTheFormsCommand) {
  addSpans({50.0});
  run([&](Dialog& dialog) {
    dialog.typeText(Editor::kBearingId, "N 45 00 00 E");
    // Entry 1 is south; entry 0 is north.
    dialog.chooseEntry(Editor::kNorthSouthId, 1);
    dialog.typeText(Editor::kFirstCoordinateId, "120");
    // A unit typed with the number overrides the metres of the form, so this is stored as 80 ft.
    dialog.typeText(Editor::kSecondCoordinateId, "80 ft");
    // New has to come before the four curve entries: the curve fields are disabled while there is
    // no curve, and it selects the curve they then describe.
    dialog.clickButton(DlgAlignmentHorz::kNewId);
    dialog.typeText(Editor::kCurveStationId, "0 + 20");
    dialog.chooseEntry(Editor::kCurveDirectionId, 1);
    dialog.typeText(Editor::kCurveRadiusId, "400");
    dialog.typeText(Editor::kCurveBearingId, "N 60 00 00 E");
    // Offset A is disabled until an offset type is chosen, so the radio button comes first.
    dialog.clickButton(DlgAlignmentHorz::kConstantId);
    dialog.typeText(Editor::kOffsetAId, "-2.5");
    dialog.clickButton(IDOK);
  });
  ASSERT_EQ(sink.commands.size(), 1u);
  const auto* command = dynamic_cast<AlignmentHorzCmd*>(sink.commands[0]);
  ASSERT_NE(command, nullptr);

  // By now the command has changed the model, and this form loads from it. Every field typed above
  // is therefore set again explicitly.
  Editor form(input());
  form.working.bearing = "N 45 00 00 E";
  form.working.nsIndex = 1;
  form.working.firstCoordinate = "120";
  form.working.secondCoordinate = "80 ft";
  form.working.curves = {{"0 + 20", "400", 'R', "N 60 00 00 E"}};
  form.working.offsetType = 1;
  form.working.offsetA = "-2.5";
  AlignmentHorz expected;
  ArchiStation begin;
  ASSERT_EQ(form.buildAlignment(form.working, expected, begin), "");
  const AlignmentHorz& made = *command->getNewAlignment();
  EXPECT_EQ(made.getReferenceBearing().getAzimuth(), 45.0);
  EXPECT_EQ(made.getNSdir(), 'S');
  EXPECT_DOUBLE_EQ(made.getCoordinate('S'), expected.getCoordinate('S'));
  // Feet, with no kMetre, because the unit was typed with the number.
  EXPECT_DOUBLE_EQ(made.getCoordinate('E'), 80.0);
  ASSERT_EQ(made.getNumCurves(), 1);
  EXPECT_DOUBLE_EQ(made.getCurveBC(0).getStationValue(), expected.getCurveBC(0).getStationValue());
  EXPECT_EQ(made.getCurveRadiusDir(0), 'R');
  EXPECT_DOUBLE_EQ(made.getCurveRadius(0), 400.0 * kMetre);
  EXPECT_EQ(made.getCurveBearing(0).getBearing(), "N 60 00 00 E");
  EXPECT_EQ(made.getOffsetType(), 'C');
  EXPECT_DOUBLE_EQ(made.getOffsetA(), -2.5 * kMetre);
}

TEST_F(AlignmentHorzTest, OneUndoRestoresTheAlignmentAndTheBeginStation) {
  oneCurve();
  // The whole saved document serves as the reference, so undo must also restore whatever the
  // single checks below do not look at.
  const std::string before = savedBytes();
  run([&](Dialog& dialog) {
    dialog.typeText(Editor::kBeginStationId, "0 + 75");
    dialog.typeText(Editor::kCurveRadiusId, "450");
    dialog.clickButton(IDOK);
  });
  // Alignment and begin station are stored apart in the input, but one command has to carry both,
  // or a single undo would bring back only one of them.
  ASSERT_EQ(sink.commands.size(), 1u);
  EXPECT_NEAR(input().getBridgeBeginStation()->getStationValue(), 75.0 * kMetre, 1e-9);
  EXPECT_NEAR(input().getAlignmentHorz()->getCurveRadius(0), 450.0 * kMetre, 1e-9);
  document->OnEditUndo();
  EXPECT_NEAR(input().getBridgeBeginStation()->getStationValue(), 50.0 * kMetre, 1e-9);
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(AlignmentHorzTest, MenuCommandOpensTheDialogOnTheDocument) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // The registry creates the dialog itself, so run() cannot be used. The script is tied to the
  // template id and waits for whoever opens that dialog.
  scriptModal(DlgAlignmentHorz::kTemplateId, [](Dialog& dialog) {
    dialog.typeText(Editor::kBearingId, "N 10 00 00 E");
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(registry.open(DlgAlignmentHorz::kCommandId), DialogRegistry::kOk);
  // Asserted, not just expected, because the next line dereferences the pointer.
  ASSERT_NE(input().getAlignmentHorz(), nullptr);
  EXPECT_EQ(input().getAlignmentHorz()->getReferenceBearing().getBearing(), "N 10 00 00 E");
  EXPECT_TRUE(document->IsModified());
}

TEST_F(AlignmentHorzTest, ScreenshotWithOneCurve) {
  oneCurve();
  run([&](Dialog& dialog) {
    dialog.clickButton(DlgAlignmentHorz::kVariableId);
    dialog.typeText(Editor::kOffsetBId, "4");
    // Variable offsets are refused when both stations are the same, so B gets a station of its
    // own.
    dialog.typeText(Editor::kOffsetStationBId, "2 + 00");
    EXPECT_EQ(horz(dialog).preview().error, "");
    saveScreenshot(dialog, "alignment-horizontal");
    dialog.clickButton(IDCANCEL);
  });
}

}  // namespace alignment_horz_test
