// The span sheet and its geometry and hinge pages without a window: a span loaded into the six
// tabs reads back as it was, in the dialog's reading order; the pages' own checks; a sliding hinge
// that stays one. A window test puts the two pages on screen.

#include <gtest/gtest.h>

#include <QPixmap>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeModelInput.h"
#include "model/ConnectionHorz.h"
#include "model/FieldRules.h"
#include "model/Span.h"
#include "model/Stiffness.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "sheets/DlsSpan.h"
#include "sheets/PageTestSupport.h"
#include "support/ModelEnvironment.h"
#include "ui/BaseDlg.h"
#include "ui/ClippedTexts.h"
#include "ui/DialogTestSupport.h"
#include "ui/PageView.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace span_sheet_test {

using page_test::RecordingBox;
using Hinge = DlpSpanHinge;
using Geometry = DlpSpanGeometry;

// Loads spans into the six-tab span sheet, reads them back and compares, and tests the geometry
// and hinge pages on their own. SpanModel supplies shapes, concretes and spring sets, and
// twoHingeSpan describes a span that points into that model. Values travel from SpanValues into a
// Span, back out through spanValuesOf, into the pages with showSpan and out again with readSpan.
// The sheet must be embedded before a span is shown, and a lone page must be activated before its
// controls are used. The last part embeds the sheet in a dialog and saves pictures of two pages.
class SpanSheetTest : public ModelTest {
 protected:
  // The expected texts, such as "18.00 in", depend on the US units chosen here.
  SpanSheetTest() { use(ModelEnvironment::kUS, SpecKind::LrfdUS); }
  // No window box may open in a test.
  RecordingBox guard;
};

// Turns a text with a unit into the internal value through the converter, so expected values can
// be written as a user would type them.
double value(const std::string& text, UnitKey key) {
  return unitConverter.parseValue(text, key);
}

// Two rectangles and a circle, two concretes, and spring sets T1 (translation), R1 (rotation),
// F (full, offered nowhere) and T2 (translation).
struct SpanModel {
  // Insertion order fixes the indexes the tests use: Deck A and Deck B are shapes 0 and 1, C1 and
  // C2 are materials 0 and 1. Passing false leaves out R1, so the model has no rotation set while
  // both translation sets remain.
  explicit SpanModel(bool rotationSets = true) {
    for (const char* name : {"Deck A", "Deck B"}) {
      auto rectangle = std::make_unique<RectangleShape>();
      rectangle->setName(name);
      rectangle->setWidth(20.0);
      rectangle->setDepth(5.0);
      rectangle->compute();
      // Inserting at the current count appends, which keeps the names in the order of the loop.
      input.insertSectionShape(std::move(rectangle), input.getNumSectionShapes());
    }
    for (const char* name : {"C1", "C2"}) {
      auto material = std::make_unique<ConcreteMaterial>();
      material->setName(name);
      input.insertMaterial(std::move(material), input.getNumMaterials());
    }
    // A full set stands between the others so that list positions differ from model indexes: T2 is
    // at 3 in the model but is entry 1 of the translation list.
    const std::pair<const char*, int> sets[] = {{"T1", Stiffness::TRANSLATION},
                                                {"R1", Stiffness::ROTATION},
                                                {"F", Stiffness::FULL6X6},
                                                {"T2", Stiffness::TRANSLATION}};
    for (auto [name, kind] : sets) {
      if (!rotationSets && kind == Stiffness::ROTATION) continue;
      auto set = std::make_unique<Stiffness>();
      set->setName(name);
      set->setStiffnessType(kind);
      input.insertStiffness(std::move(set), input.getNumStiffnesses());
    }
  }
  // Finds a set by name and returns null if there is none, as for R1 in a model built without
  // rotation sets.
  Stiffness* stiffness(const std::string& name) const {
    for (int i = 0; i < input.getNumStiffnesses(); ++i)
      if (input.getStiffness(i)->getName() == name) return input.getStiffness(i);
    return nullptr;
  }
  BridgeModelInput input;
};

// A 100 ft span stepped from Deck A to Deck B at 40 ft, with two hinges: hinge 1 FIX at 20 ft
// skewed 30 degrees, hinge 2 a spring connection at 70 ft on the bearing N 45 00 00 E.
SpanValues twoHingeSpan(const SpanModel& model) {
  // The shapes and springs are pointers into the model, which must outlive the values returned.
  SpanValues values;
  const BaseShape* a = model.input.getSectionShape(0);
  const BaseShape* b = model.input.getSectionShape(1);
  // Shapes and distances run in parallel. The two points at 40 ft make the step: Deck A holds up
  // to it and Deck B from it. The -1.0 entries mark the begin and end of the span.
  values.shapes = {a, a, b, b};
  values.sectionDistances = {-1.0, value("40 ft", unit_key::kMajorLength),
                             value("40 ft", unit_key::kMajorLength), -1.0};
  // Both ends use C2, the second concrete, so a list that wrongly fell back to its first entry
  // would show.
  values.materials = {model.input.getMaterial(1), model.input.getMaterial(1)};
  values.materialDistances = {-1.0, -1.0};
  values.rigidBegin = value("1.50 ft", unit_key::kMinorLength);
  values.rigidEnd = value("2.25 ft", unit_key::kMinorLength);
  values.rigidLink = false;
  values.evenResults = 8;
  values.userResults = {value("12.5 ft", unit_key::kMajorLength), value("55 ft", unit_key::kMajorLength)};
  values.evenNodes = 6;
  values.userNodes = {value("33 ft", unit_key::kMajorLength)};
  values.numHinges = 2;
  // This array counts from 0 while getHinge on a span counts from 1, so hinges[0] is hinge 1.
  SpanHingeValues& first = values.hinges[0];
  first.distance = value("20 ft", unit_key::kMajorLength);
  first.skewType = 0;
  first.skewAngle = value("30 deg", unit_key::kAngle);
  first.connectionType = ConnectionHorz::FIX;
  SpanHingeValues& second = values.hinges[1];
  second.distance = value("70 ft", unit_key::kMajorLength);
  // Skew type 1 takes the skew from the bearing, type 0 from the angle. One hinge of each kind
  // covers both ways.
  second.skewType = 1;
  second.bearing.setBearing("N 45 00 00 E");
  second.connectionType = ConnectionHorz::SPRING;
  second.translationSpring = model.stiffness("T2");
  second.rotationSpring = model.stiffness("R1");
  return values;
}

// Equal within what the pages show.
void expectShownEqual(double expected, double actual, UnitKey key) {
  // Compares the formatted texts, so a difference lost in the display's rounding does not count. A
  // page hands back what it showed, not the full precision it was given.
  EXPECT_EQ(unitConverter.formatValue(expected, key), unitConverter.formatValue(actual, key));
}

// Shapes, concretes and springs are compared by pointer, so the same object must come back and not
// an equal one. Lengths and angles go through expectShownEqual. The sizes are asserted before each
// loop, which would otherwise index past the end of a shorter vector.
void expectSameSpan(const SpanValues& expected, const SpanValues& actual) {
  EXPECT_EQ(expected.shapes, actual.shapes);
  ASSERT_EQ(expected.sectionDistances.size(), actual.sectionDistances.size());
  for (std::size_t i = 0; i < expected.sectionDistances.size(); ++i)
    expectShownEqual(expected.sectionDistances[i], actual.sectionDistances[i], unit_key::kMajorLength);
  EXPECT_EQ(expected.materials, actual.materials);
  // Compared exactly, unlike the section distances: the spans used here have just the -1.0 end
  // markers, which involve no rounding.
  EXPECT_EQ(expected.materialDistances, actual.materialDistances);
  expectShownEqual(expected.rigidBegin, actual.rigidBegin, unit_key::kMinorLength);
  expectShownEqual(expected.rigidEnd, actual.rigidEnd, unit_key::kMinorLength);
  EXPECT_EQ(expected.rigidLink, actual.rigidLink);
  EXPECT_EQ(expected.evenResults, actual.evenResults);
  EXPECT_EQ(expected.evenNodes, actual.evenNodes);
  ASSERT_EQ(expected.userResults.size(), actual.userResults.size());
  for (std::size_t i = 0; i < expected.userResults.size(); ++i)
    expectShownEqual(expected.userResults[i], actual.userResults[i], unit_key::kMajorLength);
  ASSERT_EQ(expected.userNodes.size(), actual.userNodes.size());
  for (std::size_t i = 0; i < expected.userNodes.size(); ++i)
    expectShownEqual(expected.userNodes[i], actual.userNodes[i], unit_key::kMajorLength);
  EXPECT_EQ(expected.numHinges, actual.numHinges);
  // Both hinge slots are compared whatever numHinges says, so leftovers in an unused slot would be
  // noticed.
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE("hinge " + std::to_string(i + 1));
    const SpanHingeValues& e = expected.hinges[i];
    const SpanHingeValues& a = actual.hinges[i];
    expectShownEqual(e.distance, a.distance, unit_key::kMajorLength);
    EXPECT_EQ(e.skewType, a.skewType);
    expectShownEqual(e.skewAngle, a.skewAngle, unit_key::kAngle);
    EXPECT_EQ(e.bearing.getBearing(), a.bearing.getBearing());
    // The bearing text has been compared already. The azimuth confirms that the angle kept beside
    // it agrees.
    EXPECT_NEAR(e.bearing.getAzimuth(), a.bearing.getAzimuth(), 1e-12);
    EXPECT_EQ(e.connectionType, a.connectionType);
    EXPECT_EQ(e.translationSpring, a.translationSpring);
    EXPECT_EQ(e.rotationSpring, a.rotationSpring);
  }
}

// The values make the full round trip: into a span, out of it, through the pages, and into a
// second span.
TEST_F(SpanSheetTest, ASpanLoadedIntoTheSixTabsReadsBackAsItWas) {
  SpanModel model;
  DlsSpan sheet(&model.input);
  sheet.embed();
  ASSERT_EQ(sheet.getPageCount(), 6);
  const std::vector<std::string> tabs = {"Cross Sections", "Materials",     "Geometry",
                                         "Hinges",         "Result Points", "FE"};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(sheet.getTabText(i), tabs[static_cast<std::size_t>(i)]);

  // Through a span of the model, so the model's own fields carry the values both ways.
  Span span;
  // What comes out of the span, not what was put in, is the reference for the comparison below.
  applySpanValues(twoHingeSpan(model), span);
  const SpanValues loaded = spanValuesOf(span);
  sheet.showSpan(loaded);
  sheet.enablePages(true);

  // The begin and end points get 0. The pair at 40 ft gets -1 for the side before the step and 1
  // for the side after it.
  EXPECT_EQ(sheet.shapePage.layoutSides, (std::vector<int>{0, -1, 1, 0}));
  // The 1.50 ft given for the begin appears in inches: 1.5 times 12 is 18.
  EXPECT_EQ(sheet.geometryPage.getText(Geometry::IDC_BEGIN), "18.00 in");
  EXPECT_EQ(sheet.hingePage.getCheck(Hinge::kIds[1].bearingRadio), 1);
  EXPECT_EQ(sheet.hingePage.getText(Hinge::kIds[1].bearing), "N 45 00 00 E");
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[1].type).text, "Spring");
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[1].translation).text, "T2");

  SpanValues read;
  // readSpan returns the error text, so an empty string means the whole span was read.
  EXPECT_EQ(sheet.readSpan(read), "");
  expectSameSpan(loaded, read);

  // The span rebuilt from the pages is the span that was loaded.
  Span rebuilt(span);
  // Starts from a copy of the loaded span and applies the read values to it, so the hinge
  // connections are set from what the pages gave.
  applySpanValues(read, rebuilt);
  EXPECT_EQ(rebuilt.getHinge(2)->getConnection().getTangentSpring(), model.stiffness("T2"));
  EXPECT_EQ(rebuilt.getHinge(1)->getConnection().getConnectionType(), ConnectionHorz::FIX);
}

// Several fields are wrong at once, and the order of reading decides which message appears. The
// errors are corrected or added one at a time to show what lies behind each.
TEST_F(SpanSheetTest, TheFirstErrorInTheReadingOrderIsReported) {
  SpanModel model;
  DlsSpan sheet(&model.input);
  sheet.embed();
  sheet.showSpan(twoHingeSpan(model));
  // Both hinge distances are read before any skew angle.
  sheet.hingePage.setText(Hinge::kIds[0].angle, "95 deg");
  // Hinge 2's distance is now wrong as well as hinge 1's angle. Reading hinge by hinge would
  // report the angle first.
  sheet.hingePage.setText(Hinge::kIds[1].distance, "-3 ft");
  SpanValues read;
  EXPECT_EQ(sheet.readSpan(read), "Distance to hinge is negative");
  // With the distance valid again, the 95 degree angle left in hinge 1 is the next error to
  // surface.
  sheet.hingePage.setText(Hinge::kIds[1].distance, "3 ft");
  EXPECT_EQ(sheet.readSpan(read), "Skew angle must be between -90 and 90 degrees");
  // An effective dimension comes before every hinge field.
  sheet.geometryPage.setText(Geometry::IDC_END, "-1 ft");
  // The bad angle is still in place here, yet the geometry page's error is the one returned.
  EXPECT_EQ(sheet.readSpan(read), "Ending effective dimension is negative");
}

// Inner points at equal distances form a step: the first gets -1 and those after it get 1. Points
// without an equal inner neighbour get 0. The end points take no part, so in {0, 0, 10, 10} the
// inner 0 and 10 match the ends but not each other, and all four codes are 0.
TEST_F(SpanSheetTest, SideCodesOfALoadedLayout) {
  const struct {
    const char* what;
    std::vector<double> distances;
    std::vector<int> sides;
  } cases[] = {
      {"begin and end only", {-1.0, -1.0}, {0, 0}},
      {"one step", {-1.0, 30.0, 30.0, -1.0}, {0, -1, 1, 0}},
      {"three in a row", {-1.0, 30.0, 30.0, 30.0, -1.0}, {0, -1, 1, 1, 0}},
      {"two unstepped changes", {-1.0, 20.0, 30.0, -1.0}, {0, 0, 0, 0}},
      {"an inner distance equal to an end's", {0.0, 0.0, 10.0, 10.0}, {0, 0, 0, 0}},
      {"a change and a step", {-1.0, 10.0, 30.0, 30.0, -1.0}, {0, 0, -1, 1, 0}},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(loadedLayoutSides(row.distances), row.sides);
  }
}

// A layout of two points is listed as "Begin" and "End" lines without distances. The section
// layout is cut down to two points for this, while the material layout has two already.
TEST_F(SpanSheetTest, LayoutsOfBeginAndEndOnlyShowTwoLines) {
  SpanModel model;
  DlsSpan sheet(&model.input);
  sheet.embed();
  SpanValues values = twoHingeSpan(model);
  values.shapes = {model.input.getSectionShape(0), model.input.getSectionShape(0)};
  values.sectionDistances = {-1.0, -1.0};
  sheet.showSpan(values);
  EXPECT_EQ(sheet.shapePage.control(DlpMemberShape::IDC_LAYOUT_LIST).entries,
            (std::vector<std::string>{"Begin\t\tDeck A", "End\t\tDeck A"}));
  EXPECT_EQ(sheet.materialPage.control(DlpMemberMaterial::IDC_LAYOUT_LIST).entries,
            (std::vector<std::string>{"Begin\t\tC2", "End\t\tC2"}));
}

// A hinge whose connection is a keyword such as FIX has no choice to show in the spring lists, so
// both fall back to entry 0.
TEST_F(SpanSheetTest, KeywordConnectionsShowTheFirstSpringOfEachList) {
  SpanModel model;
  DlsSpan sheet(&model.input);
  sheet.embed();
  // A span of the model: its FIX hinge holds internal springs, which no list offers.
  Span span;
  applySpanValues(twoHingeSpan(model), span);
  // Confirms the starting point: the hinge does hold a spring, so index 0 below comes from the
  // fallback and not from an empty connection.
  ASSERT_NE(span.getHinge(1)->getConnection().getTangentSpring(), nullptr);
  sheet.showSpan(spanValuesOf(span));
  EXPECT_EQ(sheet.hingePage.hinges[0].translationIndex, 0);
  EXPECT_EQ(sheet.hingePage.hinges[0].rotationIndex, 0);
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].translation).text, "T1");
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].rotation).text, "R1");
  // F (the full matrix) is offered in neither list.
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].translation).entries,
            (std::vector<std::string>{"T1", "T2"}));
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].rotation).entries, std::vector<std::string>{"R1"});
}

// A span is shown first, so the controls are filled when they are disabled. Every page is then
// walked by control id, which also takes in controls added later.
TEST_F(SpanSheetTest, WithNoSpanEveryControlOfTheSixPagesIsDisabled) {
  SpanModel model;
  DlsSpan sheet(&model.input);
  sheet.embed();
  sheet.showSpan(twoHingeSpan(model));
  sheet.enablePages(false);
  for (int index = 0; index < sheet.getPageCount(); ++index) {
    const BaseDlp& page = *sheet.getPage(index);
    for (int id : page.controlIds()) {
      const ControlKind kind = page.control(id).kind;
      // Labels and group boxes take no input, and controls without a positive id cannot be told
      // apart, so these are passed over.
      if (id <= 0 || kind == ControlKind::staticText || kind == ControlKind::groupBox) continue;
      // The help button explains the page; it edits nothing.
      if (id == Geometry::IDC_MORE_INFO) continue;
      SCOPED_TRACE(page.caption() + " " + std::to_string(id));
      EXPECT_FALSE(page.isEnabled(id));
    }
  }
}

// Walks the count from none to two hinges and checks which controls each step enables.
TEST_F(SpanSheetTest, HingeCountEnablesTheHingeGroups) {
  SpanModel model;
  Hinge page(&model.input);
  page.activate();
  page.updateControls();
  // Takes a hinge number from 1 and returns six flags in the order distance, angle choice, bearing
  // choice, angle, bearing, connection type. The expected vectors below use the same order.
  const auto enabledOf = [&page](int hinge) {
    std::vector<bool> result;
    const Hinge::HingeIds& id = Hinge::kIds[static_cast<std::size_t>(hinge - 1)];
    for (int control : {id.distance, id.angleRadio, id.bearingRadio, id.angle, id.bearing, id.type})
      result.push_back(page.isEnabled(control));
    return result;
  };
  const std::vector<bool> none(6, false);
  // Angle chosen: the bearing edit stays disabled.
  const std::vector<bool> angle = {true, true, true, true, false, true};
  // With a count of zero, the count list itself must stay usable or no hinge could be added.
  EXPECT_TRUE(page.isEnabled(Hinge::IDC_COUNT));
  EXPECT_EQ(enabledOf(1), none);
  EXPECT_EQ(enabledOf(2), none);
  page.pickEntry(Hinge::IDC_COUNT, 1);
  EXPECT_EQ(enabledOf(1), angle);
  EXPECT_EQ(enabledOf(2), none);
  // A second hinge brings in its own group with the angle chosen, as the first one did.
  page.pickEntry(Hinge::IDC_COUNT, 2);
  EXPECT_EQ(enabledOf(2), angle);
  page.click(Hinge::kIds[1].bearingRadio);
  EXPECT_FALSE(page.isEnabled(Hinge::kIds[1].angle));
  EXPECT_TRUE(page.isEnabled(Hinge::kIds[1].bearing));
  // The spring lists only for a spring connection.
  EXPECT_FALSE(page.isEnabled(Hinge::kIds[1].translation));
  // The position is looked up because it shifts with the list's contents: Spring is entry 4
  // normally and entry 5 when Slider is offered.
  page.pickEntry(Hinge::kIds[1].type, page.connectionTypeIndex(ConnectionHorz::SPRING));
  EXPECT_TRUE(page.isEnabled(Hinge::kIds[1].translation));
  EXPECT_TRUE(page.isEnabled(Hinge::kIds[1].rotation));
  // The spring choice belongs to hinge 2, so hinge 1's list stays disabled.
  EXPECT_FALSE(page.isEnabled(Hinge::kIds[0].translation));
}

// The hinge count is never set here, so both hinges are unused, yet their fields are still checked
// when the page is left. Each failure also moves the focus to the field at fault.
TEST_F(SpanSheetTest, HingeFieldsBlockLeavingThePageEvenWhenUnused) {
  SpanModel model;
  Hinge page(&model.input);
  page.activate();
  // While this box exists it collects the messages, not the fixture's guard.
  RecordingBox box;
  page.setText(Hinge::kIds[0].distance, "abc");
  EXPECT_FALSE(page.OnKillActive());
  ASSERT_EQ(box.texts.size(), 1u);
  EXPECT_FALSE(box.texts[0].empty());
  EXPECT_EQ(page.focusedControl(), Hinge::kIds[0].distance);
  std::string error;
  // The dialog's read must give the same words as the message shown on leaving.
  page.getHingeDistance(1, error);
  EXPECT_EQ(error, box.texts[0]);

  // Hinge 1 is made valid so that the check gets as far as hinge 2's bearing.
  page.setText(Hinge::kIds[0].distance, "5 ft");
  page.setText(Hinge::kIds[1].bearing, "Q 45 00 00 E");
  EXPECT_FALSE(page.OnKillActive());
  // An rfind from position 0 that returns 0 means the text starts with these words. The rest is
  // compared with the read's own error below.
  EXPECT_EQ(box.texts.back().rfind("Invalid bearing.  ", 0), 0u);
  EXPECT_EQ(page.focusedControl(), Hinge::kIds[1].bearing);
  ArchiBearing bearing;
  page.getSkewBearing(2, bearing, error);
  EXPECT_EQ(error, box.texts.back());

  // The bearing is valid from here on, which leaves the negative distance as the single fault.
  page.setText(Hinge::kIds[1].bearing, "S 10 30 00 W");
  page.setText(Hinge::kIds[1].distance, "-2 ft");
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts.back(), "Distance to hinge is negative");
  page.setText(Hinge::kIds[1].distance, "2 ft");
  EXPECT_TRUE(page.OnKillActive());
}

// The limits are inclusive and hold whatever unit is typed. 1.57 rad is about 89.95 degrees and
// passes, while 1.5708 rad is about 90.0002 and is refused.
TEST_F(SpanSheetTest, SkewAnglesAreCheckedInDegrees) {
  SpanModel model;
  Hinge page(&model.input);
  page.activate();
  const struct {
    const char* text;
    bool passes;
  } cases[] = {{"90 deg", true},   {"-90 deg", true},     {"90.5 deg", false}, {"-91 deg", false},
               {"1.57 rad", true}, {"1.5708 rad", false}, {"0 deg", true}};
  const std::string message = "Skew angle must be between -90 and 90 degrees";
  for (const auto& row : cases) {
    SCOPED_TRACE(row.text);
    for (int hinge = 1; hinge <= 2; ++hinge) {
      page.setText(Hinge::kIds[static_cast<std::size_t>(hinge - 1)].angle, row.text);
      // Starting with a leftover text shows that a successful read clears the error and does not
      // merely leave it alone.
      std::string error = "stale";
      page.getSkewAngle(hinge, error);
      EXPECT_EQ(error, row.passes ? "" : message);
    }
    RecordingBox box;
    EXPECT_EQ(page.OnKillActive(), row.passes);
    // Both hinges hold the bad angle but one message is expected, since the check stops at the
    // first failure.
    EXPECT_EQ(box.texts, row.passes ? std::vector<std::string>{} : std::vector<std::string>{message});
    page.setText(Hinge::kIds[0].angle, "0 deg");
    page.setText(Hinge::kIds[1].angle, "0 deg");
  }
}

// The model has translation sets but no rotation set. Picking Spring must then bring up the
// message and put the previous type back.
TEST_F(SpanSheetTest, SpringNeedsBothKindsOfSets) {
  SpanModel model(false);
  Hinge page(&model.input);
  // Set before activate, so the page opens with Pin and the test can tell a return to the earlier
  // choice from a fall to entry 0.
  page.hinges[0].connectionIndex = page.connectionTypeIndex(ConnectionHorz::PIN);
  page.activate();
  page.pickEntry(Hinge::IDC_COUNT, 1);
  RecordingBox box;
  page.pickEntry(Hinge::kIds[0].type, page.connectionTypeIndex(ConnectionHorz::SPRING));
  EXPECT_EQ(box.texts, std::vector<std::string>{springsMissingMessage()});
  // The shared rule's words, which a document holding the connection is refused in.
  EXPECT_EQ(springsMissingMessage(),
            field_rules::horizontalSprings(true, false, true) +
                ".\r\n\r\nClose this dialog and open the stiffness dialog\r\nto define a stiffness.");
  // Cuts the message at its first full stop, which leaves the rule without the advice on what to
  // do next.
  EXPECT_EQ(springsMissingMessage().substr(0, springsMissingMessage().find('.')),
            "Both translation and rotation springs must be defined prior to specifying a spring connection");
  // Entry 1 is Pin, the type held before the refused pick.
  EXPECT_EQ(page.getCurSel(Hinge::kIds[0].type), 1);
  EXPECT_EQ(page.control(Hinge::kIds[0].rotation).entries, std::vector<std::string>{"None Defined"});
  // The translation list stays disabled although it has sets to offer, because the hinge is not a
  // spring connection.
  EXPECT_FALSE(page.isEnabled(Hinge::kIds[0].translation));
  std::string error;
  EXPECT_EQ(page.getSpring(1, 'R', error), nullptr);
}

// Leaving the page and reading it check the same fields but word a negative value differently: the
// message says "Effective dimension", the read names the beginning or the end.
TEST_F(SpanSheetTest, EffectiveDimensionChecks) {
  Geometry page;
  page.activate();
  RecordingBox box;
  page.setText(Geometry::IDC_BEGIN, "-0.5 ft");
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts, std::vector<std::string>{"Effective dimension is negative"});
  std::string error;
  page.getRigidDimensionBegin(error);
  EXPECT_EQ(error, "Beginning effective dimension is negative");
  page.setText(Geometry::IDC_BEGIN, "0.5 ft");
  // For a text that is not a length, the message and the read's error are the same.
  page.setText(Geometry::IDC_END, "half a foot");
  EXPECT_FALSE(page.OnKillActive());
  page.getRigidDimensionEnd(error);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(box.texts.back(), error);
  page.setText(Geometry::IDC_END, "6 in");
  EXPECT_TRUE(page.OnKillActive());
  // 6 in is read as the same internal value as 0.5 ft.
  EXPECT_DOUBLE_EQ(page.getRigidDimensionEnd(error), value("0.5 ft", unit_key::kMinorLength));
  EXPECT_EQ(error, "");
  // Nothing has set the choice on this page, so this is its starting state. The two-hinge span
  // uses the opposite, false, which makes its round trip tell the two apart.
  EXPECT_TRUE(page.getRigidModelAsLink(error));
}

// Slider is not among the usual five types. The list takes it in when the loaded span has one, so
// that reading the pages back does not turn the hinge into another type.
TEST_F(SpanSheetTest, ASlidingHingeStaysSliding) {
  SpanModel model;
  Span span;
  SpanValues values = twoHingeSpan(model);
  values.hinges[0].connectionType = ConnectionHorz::SLIDER;
  applySpanValues(values, span);
  // Taken before the sheet touches anything, as the reference for the comparison after the values
  // are written back.
  const SpanValues before = spanValuesOf(span);

  DlsSpan sheet(&model.input);
  sheet.embed();
  sheet.showSpan(spanValuesOf(span));
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].type).entries,
            (std::vector<std::string>{"Fix", "Pin", "Roller", "Free", "Slider", "Spring"}));
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].type).text, "Slider");
  // Slider sits before Spring and moves it from entry 4 to 5. Hinge 2 must still show Spring, so
  // its selection has to follow the longer list.
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[1].type).text, "Spring");
  SpanValues read;
  ASSERT_EQ(sheet.readSpan(read), "");
  EXPECT_EQ(read.hinges[0].connectionType, ConnectionHorz::SLIDER);
  // Written back into the same span, as when a user accepts a dialog without changing anything.
  applySpanValues(read, span);
  expectSameSpan(before, spanValuesOf(span));
  EXPECT_EQ(span.getHinge(1)->getConnection().getConnectionType(), ConnectionHorz::SLIDER);

  // A span without a slider offers the five types again.
  sheet.showSpan(twoHingeSpan(model));
  EXPECT_EQ(sheet.hingePage.control(Hinge::kIds[0].type).entries,
            (std::vector<std::string>{"Fix", "Pin", "Roller", "Free", "Spring"}));
  // Showing a span without a slider takes the extra entry out again, which returns Spring to 4. A
  // type the list lacks is looked up as 0, the position of Fix.
  EXPECT_EQ(sheet.hingePage.connectionTypeAt(4), ConnectionHorz::SPRING);
  EXPECT_EQ(sheet.hingePage.connectionTypeIndex(ConnectionHorz::SLIDER), 0);
}

// Sizes are in dialog units. The placeholder has side margins of 7, as 7 + 300 + 7 = 314, and ends
// at 207, 7 above the buttons.
DialogTemplate ownerTemplate() {
  DialogTemplate dialog;
  dialog.id = 961;
  dialog.caption = "Spans";
  dialog.width = 314;
  dialog.height = 236;
  dialog.controls = {
      controlAt(1131, ControlKind::tabPlaceholder, "Tab1", 7, 7, 300, 200),
      controlAt(IDOK, ControlKind::defaultPushButton, "OK", 196, 214, 50, 14),
      controlAt(IDCANCEL, ControlKind::pushButton, "Cancel", 256, 214, 50, 14),
  };
  return dialog;
}

// Carries a span sheet in a dialog. The model is kept by reference and read again in OnInitDialog,
// so it must outlive the dialog.
class SpanOwner : public BaseDlg {
 public:
  SpanOwner(const SpanModel& model)
      : BaseDlg(ownerTemplate()), sheet(&model.input), view(sheet), model_(model) {}
  // The order matters: the base prepares the dialog, embed puts the sheet in it, and then the span
  // is shown and the pages enabled. A failing base stops before any of this.
  bool OnInitDialog() override {
    if (!BaseDlg::OnInitDialog()) return false;
    view.embed(*this);
    sheet.showSpan(twoHingeSpan(model_));
    sheet.enablePages(true);
    return true;
  }
  // Declared before the view, whose initializer uses it.
  DlsSpan sheet;
  SheetView view;

 private:
  const SpanModel& model_;
};

// For a person to look at: the two pages with a span of two hinges.
TEST_F(SpanSheetTest, Screenshots) {
  const std::filesystem::path folder = dialog_test::screenshotFolder();
  SpanModel model;
  SpanOwner dialog(model);
  dialog.OnInitDialog();
  // Indexes 2 and 3 are the Geometry and Hinges tabs.
  for (const auto& [index, name] :
       {std::pair{2, "span-geometry-page.png"}, std::pair{3, "span-hinges-page.png"}}) {
    // The picture shows the active page, so a refused activation ends the test before a wrong page
    // is saved under this name.
    ASSERT_TRUE(dialog.sheet.setActivePage(index));
    const QPixmap picture = dialog.grab();
    // Measured once the picture has laid the window out: every text in it is whole.
    EXPECT_EQ(describeClippedTexts(findClippedTexts(dialog)), "");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QString::fromStdString((folder / name).string())));
  }
}

}  // namespace span_sheet_test
