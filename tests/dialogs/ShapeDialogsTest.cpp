// The shape editors: the shape dialog base with its cracked-section factors, the solid section
// editors and the arbitrary shape. Properties are checked against closed forms; each editor's two
// checks (live, and the exchange at OK) against their own wording.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "ScriptSteps.h"
#include "core/TextUtils.h"
#include "dialogs/BaseDlgShape.h"
#include "dialogs/DlgCrackedFactors.h"
#include "dialogs/DlgShapeArbitrary.h"
#include "dialogs/DlgShapeSolid.h"
#include "dialogs/EditorRegistry.h"
#include "sections/ArbitraryShape.h"
#include "sections/SolidShapes.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;

// Internal lengths are feet.
constexpr double kFoot = 0.3048;

// The expected value is the divisor and must not be 0; the table below uses 0 for "not checked"
// and skips those entries before calling this.
double relativeError(double actual, double expected) {
  return std::abs(actual - expected) / std::abs(expected);
}

// Every test starts in SI units with the cracked switch off. That switch is static and shared by
// all shape dialogs, so it is reset before and after each test; otherwise one test's setting would
// change the captions and properties of the next.
class ShapeDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    manager().setUserUnitSystem(0);
    manager().setUnitsCfg(*app->getSIUnits());
    BaseDlgShape::resetCrackedShown();
  }
  void TearDown() override {
    BaseDlgShape::resetCrackedShown();
    DialogsTest::TearDown();
  }
};

// An id without a case of its own gives a hexagon, so the arbitrary shape, which is no
// DlgShapeSolid, must be handled before calling this.
std::unique_ptr<DlgShapeSolid> makeSolidDialog(int templateId) {
  switch (templateId) {
    case DlgShapeRectangle::kTemplateId:
      return std::make_unique<DlgShapeRectangle>();
    case DlgShapeCircle::kTemplateId:
      return std::make_unique<DlgShapeCircle>();
    case DlgShapeOblong::kTemplateId:
      return std::make_unique<DlgShapeOblong>();
    case DlgShapeOctagon::kTemplateId:
      return std::make_unique<DlgShapeOctagon>();
    default:
      return std::make_unique<DlgShapeHexagon>();
  }
}

// The cast is unchecked: call it only in scripts registered for the template of a shape dialog.
BaseDlgShape& shapeDialog(Dialog& dialog) {
  return static_cast<BaseDlgShape&>(dialog);
}

TEST_F(ShapeDialogsTest, DefaultShapesMatchClosedForms) {
  struct Case {
    const char* name;
    std::unique_ptr<SolidShapeEditor> editor;
    std::unique_ptr<BaseShape> shape;
    double area, ixx, iyy, cgLeft, cgBottom;  // m², m⁴, m; 0: not checked
  };
  std::vector<Case> cases;
  // With b = 2.5 and d = 1.2, Ixx is 2.5 * 1.728 / 12 = 0.36 m⁴ and Iyy is 1.2 * 15.625 / 12 =
  // 1.5625 m⁴.
  cases.push_back({"rectangle 2.5 x 1.2", std::make_unique<RectangleShapeEditor>(),
                   std::make_unique<RectangleShape>(), 3.0, 2.5 * 1.2 * 1.2 * 1.2 / 12.0,
                   1.2 * 2.5 * 2.5 * 2.5 / 12.0, 1.25, 0.6});
  // The square loses four corner triangles of 0.4979² / 2 each, together 2 * 0.4979²: 2.89 -
  // 0.4958 = 2.3942 m².
  cases.push_back({"octagon 1.7, cuts 0.4979", std::make_unique<OctagonShapeEditor>(),
                   std::make_unique<OctagonShape>(), 1.7 * 1.7 - 2.0 * 0.4979 * 0.4979, 0, 0, 0.85, 0.85});
  // Both pointed ends together lose one rectangle of projection by depth, which leaves 1.4723 *
  // 1.7 = 2.5029 m².
  cases.push_back({"hexagon 1.963 x 1.7, projection 0.4907", std::make_unique<HexagonShapeEditor>(),
                   std::make_unique<HexagonShape>(), (1.963 - 0.4907) * 1.7, 0, 0, 1.963 / 2.0, 0.85});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // showShape fills the editor's texts from the shape; checkShape and computeProperties then
    // work on those texts, so it has to come first.
    c.editor->showShape(*c.shape);
    ASSERT_EQ(c.editor->checkShape(), "OK");
    const SectionProperties p = c.shape->getSectionProperties(false);
    // The editor rebuilds the shape from its texts: whole millimetres here.
    EXPECT_LT(relativeError(c.editor->computeProperties(false).Area, p.Area), 1e-3);
    // The shape answers in feet: areas need the square of the factor to reach metres, and inertias
    // its fourth power.
    EXPECT_LT(relativeError(p.Area * kFoot * kFoot, c.area), 1e-4);
    if (c.ixx > 0) {
      EXPECT_LT(relativeError(p.Ixx * std::pow(kFoot, 4), c.ixx), 1e-4);
      EXPECT_LT(relativeError(p.Iyy * std::pow(kFoot, 4), c.iyy), 1e-4);
    }
    EXPECT_LT(relativeError(p.CG2left * kFoot, c.cgLeft), 1e-4);
    EXPECT_LT(relativeError(p.CG2bottom * kFoot, c.cgBottom), 1e-4);
  }
}

// Each row: the fields typed into a default shape, the live check's answer and the exchange's.
TEST_F(ShapeDialogsTest, SolidEditorsCheckLiveAndAtOk) {
  struct Case {
    int templateId;
    std::vector<std::pair<int, std::string>> typed;
    std::string live;
    std::string atOk;
  };
  const int circle = DlgShapeCircle::kTemplateId, oblong = DlgShapeOblong::kTemplateId;
  const int octagon = DlgShapeOctagon::kTemplateId, hexagon = DlgShapeHexagon::kTemplateId;
  const int rectangle = DlgShapeRectangle::kTemplateId;
  // Fields a row does not type keep the default shape's values, and the limits below follow from
  // them. The octagon is 1.7 m wide, so a fillet of 0.85 m is exactly half and accepted while 0.9
  // m is refused; the hexagon is 1.963 m wide, so 0.9815 m passes and 1 m does not. A blank name
  // passes the live check and is refused only at OK.
  const std::vector<Case> cases = {
      {circle, {{1104, "8"}}, "OK", "OK"},
      {circle, {{1104, "7"}}, "Circle must have at least 8 points", "Circles must have at least 8 points"},
      {circle, {{1104, "8a"}}, "Unknown character in number of circle points", "Please enter an integer."},
      {circle, {{1353, "0 m"}}, "Diameter must be positive", "Diameter must be positive"},
      {oblong, {{1122, "1.7 m"}, {1123, "1.7 m"}, {1104, "10"}}, "OK", "OK"},
      {oblong, {{1104, "9"}}, "Oblong must have at least 10 points", "Oblongs must have at least 10 points"},
      {oblong, {{1122, "1 m"}, {1123, "1.7 m"}}, "Width is less than depth", "Width is less than depth"},
      {octagon, {{1333, "0 m"}, {1334, "0 m"}}, "OK", "OK"},
      {octagon,
       {{1333, "0 m"}, {1334, "0.2 m"}},
       "Both fillets must be positive or both must be 0",
       "Both fillets must be positive or both must be 0"},
      {octagon, {{1333, "0.85 m"}, {1334, "0.85 m"}}, "OK", "OK"},
      {octagon,
       {{1333, "0.9 m"}},
       "Fillet must be less than half the width",
       "Fillet must be less than half the width"},
      {octagon, {{1333, "-0.1 m"}}, "Fillet (width face) is negative", "Fillet is negative"},
      {hexagon, {{1354, "0 m"}}, "OK", "OK"},
      {hexagon, {{1354, "0.9815 m"}}, "OK", "OK"},
      {hexagon,
       {{1354, "1 m"}},
       "Projection must be less than half the width",
       "Projection must be less than half the width"},
      {rectangle, {{1122, "0 m"}}, "Width must be positive", "Width must be positive"},
      {rectangle, {{1123, "2 kip"}}, "converter", "converter"},
      {rectangle, {{1101, "   "}}, "OK", "Rectangle must have a name"},
  };
  // A text the converter refuses is reported in its own words by both checks.
  unitConverter.parseValue("2 kip", unit_key::kMinorLength);
  // The error belongs to the parse just made, so it is read before the converter is used again.
  const std::string converter = unitConverter.getError();
  // An empty text here would make the "converter" row expect a refusal without words.
  ASSERT_FALSE(converter.empty());
  // Taken by value, because the "converter" placeholder is replaced in the copy while the table
  // stays constant.
  for (Case c : cases) {
    SCOPED_TRACE(std::to_string(c.templateId) + " " + c.typed.front().second);
    if (c.live == "converter") c.live = c.atOk = converter;
    std::unique_ptr<DlgShapeSolid> dialog = makeSolidDialog(c.templateId);
    const std::unique_ptr<BaseShape> shape = dialog->editor().makeShape();
    // The shape is named before it is shown, as a blank name would be refused at OK and hide the
    // answer the row is about.
    shape->setName("S1");
    dialog->showShape(*shape);
    std::string live;
    scriptModal(c.templateId, [&](Dialog& d) {
      // The texts go in one after another in the order of the row; the live answer is taken only
      // once all are in, so passing states between them do not count.
      for (const auto& [id, text] : c.typed) d.typeText(id, text);
      live = shapeDialog(d).checkShape();
      EXPECT_EQ(shapeDialog(d).previewMessage(), live == "OK" ? "" : live);
      // Either outcome closes the dialog: an accepted OK does it itself, and a refused one is
      // followed by Cancel. The result of DoModal thus tells the two apart.
      confirmOrCancel(d, box);
    });
    // The message list belongs to the fixture and outlives each pass of the loop, so it is emptied
    // before the dialog runs.
    box.texts.clear();
    const int result = dialog->DoModal();
    // live is filled by the script during DoModal and is still empty before it.
    EXPECT_EQ(live, c.live);
    if (c.atOk == "OK") {
      EXPECT_EQ(result, IDOK);
      EXPECT_TRUE(box.texts.empty());
    } else {
      EXPECT_EQ(result, IDCANCEL);
      // A refusal shows exactly one message; the size is asserted first because the next line
      // reads the first entry.
      ASSERT_EQ(box.texts.size(), 1u);
      EXPECT_EQ(box.texts[0], c.atOk);
    }
  }
}

// Typed by keys and confirmed by a click on OK, as a user does: a value the shape's rule refuses
// shows in the preview and at OK in the rule's words, and the dialog stays open on it.
TEST_F(ShapeDialogsTest, ARefusedSizeTypedByKeysKeepsTheDialogOpenInTheRulesWords) {
  const struct {
    const char* name;
    int templateId;
    int field;
    const char* typed;
    const char* words;
  } cases[] = {
      {"octagon", DlgShapeOctagon::kTemplateId, 1333, "0.9 m", "Fillet must be less than half the width"},
      {"hexagon", DlgShapeHexagon::kTemplateId, 1354, "1 m", "Projection must be less than half the width"},
      {"given section", DlgShapeArbitrary::kTemplateId, 1117, "0 m4", "Torsion must be positive"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<BaseDlgShape> dialog;
    std::unique_ptr<BaseShape> shape;
    // The arbitrary shape's dialog does not derive from DlgShapeSolid and has no place in
    // makeSolidDialog, so it is built here and both kinds meet in the BaseDlgShape pointer.
    if (c.templateId == DlgShapeArbitrary::kTemplateId) {
      auto arbitrary = std::make_unique<DlgShapeArbitrary>();
      shape = std::make_unique<ArbitraryShape>();
      shape->setName("A1");
      arbitrary->showShape(*shape);
      dialog = std::move(arbitrary);
    } else {
      std::unique_ptr<DlgShapeSolid> solid = makeSolidDialog(c.templateId);
      shape = solid->editor().makeShape();
      shape->setName("S1");
      solid->showShape(*shape);
      dialog = std::move(solid);
    }
    box.texts.clear();
    scriptModal(c.templateId, [&](Dialog& d) {
      d.show();
      // The keys go to the field itself, so the preview has to react to the typing, before OK is
      // pressed.
      input_events::typeInto(*d.GetDlgItem(c.field), c.typed);
      EXPECT_EQ(shapeDialog(d).previewMessage(), c.words);
      input_events::clickOn(*d.GetDlgItem(IDOK));
      // Compared as a whole list, so a second message for the same refusal would fail too.
      EXPECT_EQ(box.texts, std::vector<std::string>{c.words});
      EXPECT_TRUE(d.isVisible()) << "the dialog stays open on the refused value";
      input_events::clickOn(*d.GetDlgItem(IDCANCEL));
    });
    EXPECT_EQ(dialog->DoModal(), IDCANCEL);
  }
}

TEST_F(ShapeDialogsTest, NamesMustDifferFromTheKindsOtherShapes) {
  RectangleShapeEditor editor;
  RectangleShape shape;
  shape.setName("Pier 1");
  // The 0 is the place of the edited shape's own name in the list. "Pier 1" therefore passes
  // although it is listed, while "Pier 2" belongs to another shape and is refused.
  editor.setNameList({"Pier 1", "Pier 2"}, 0);
  editor.showShape(shape);
  struct Case {
    std::string name, expected;
  };
  // The list holds the rectangles only: another kind's name never meets it.
  for (const Case& c : std::vector<Case>{{"Pier 2", "This name has already been used"},
                                         {"Pier 1", "OK"},
                                         {"  Pier 3 ", "OK"},
                                         {"", "Rectangle must have a name"}}) {
    SCOPED_TRACE(c.name);
    // checkExchange works on boundTexts. They start as a copy of the shown texts so that only the
    // name, at index 0, differs and no other field can cause the answer.
    editor.boundTexts = editor.shownTexts;
    editor.boundTexts[0] = c.name;
    int failedId = -1;
    EXPECT_EQ(editor.checkExchange(failedId), c.expected);
    if (c.expected == "OK") {
      // The check writes the trimmed name back into the bound text: "  Pier 3 " becomes "Pier 3".
      EXPECT_EQ(editor.boundTexts[0], trim(c.name)) << "an accepted name is trimmed";
    }
  }
}

// A change is judged by the text and not by the value: 2500 mm typed over 2.5 m is the same width
// but counts as a modification. Confirming without typing does not, and both ways store 2.5 m.
TEST_F(ShapeDialogsTest, OnlyAChangedTextCountsAsAModification) {
  RectangleShape shape;
  shape.setName("R");
  for (bool retype : {false, true}) {
    SCOPED_TRACE(retype ? "retyped" : "unchanged");
    DlgShapeRectangle dialog;
    dialog.showShape(shape);
    // Index 1 is the width, after the name at 0. Its shown unit decides which text is the other
    // one, so the retyped text is sure to differ.
    const std::string shown = dialog.editor().shownTexts[1];
    // The same width in the other unit.
    const std::string other = shown.find("mm") != std::string::npos ? "2.5 m" : "2500 mm";
    scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
      if (retype) d.typeText(1122, other);
      d.clickButton(IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.isModified(), retype);
    RectangleShape stored;
    dialog.storeShape(stored);
    EXPECT_NEAR(stored.getWidth() * kFoot, 2.5, 1e-9);
  }
}

// A rectangle of 8 m by 2 m shown in US units (its sides rounded to the inch's hundredths): the
// properties the dialog shows are those of the shape itself, as the list and the report give them
// (Ixx 617.93 ft4, not 617.92 from the rounded sides), until a side is typed anew.
TEST_F(ShapeDialogsTest, PropertiesOfUntouchedSidesAreTheShapesOwn) {
  // The fixture has already set SI; system 1 and the US configuration are set together, before the
  // dialog formats its first value.
  manager().setUserUnitSystem(1);
  manager().setUnitsCfg(*app->getUSUnits());
  RectangleShape shape;
  shape.setName("Wide");
  shape.setWidth(8.0 / kFoot);
  shape.setDepth(2.0 / kFoot);
  // The sides were set one by one, so the properties are computed again before they are read and
  // shown.
  shape.compute();
  const SectionProperties own = shape.getSectionProperties(false);
  DlgShapeRectangle dialog;
  dialog.showShape(shape);
  std::vector<std::string> shown, retyped;
  scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
    d.show();
    // Read before anything is typed, while the sides still count as untouched and the shape's
    // unrounded numbers are used.
    for (int id : {1114, 1115, 1116, 1117}) shown.push_back(d.controlText(id));
    // The width typed as it is shown: now the text counts, rounded.
    const std::string width = d.controlText(1122);
    // The added blank changes the text but not the number. The field now counts as typed, so the
    // width is taken from its rounded text and the properties shift.
    d.typeText(1122, width + " ");
    for (int id : {1114, 1115, 1116, 1117}) retyped.push_back(d.controlText(id));
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
  // Also proves that the script ran, and guards the four index accesses below.
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[0], unitConverter.formatValue(own.Area, unit_key::kArea, true, -1));
  EXPECT_EQ(shown[1], unitConverter.formatValue(own.Ixx, unit_key::kInertia, true, -1));
  EXPECT_EQ(shown[2], unitConverter.formatValue(own.Iyy, unit_key::kInertia, true, -1));
  EXPECT_EQ(shown[3], unitConverter.formatValue(own.Torsion, unit_key::kInertia, true, -1));
  // Closed form, b d^3 / 12 with b = 8 m, d = 2 m: 5.3333 m4 = 617.93 ft4.
  EXPECT_NEAR(own.Ixx * std::pow(kFoot, 4), 8.0 * 8.0 / 12.0, 1e-9);
  // One differing property is enough to make the lists unequal; the test does not say which.
  EXPECT_NE(retyped, shown);
}

TEST_F(ShapeDialogsTest, CrackedFactorsFollowTheTypingAndRefuseZeroAtOk) {
  const std::string inertia = unitConverter.getUserUnitSymbol(unit_key::kInertia);
  DlgCrackedFactors dialog;
  SectionProperties gross;
  gross.Area = 3.0;
  gross.Ixx = 4.0;
  gross.Iyy = 5.0;
  gross.Torsion = 6.0;
  dialog.setGrossProperties(gross);
  scriptModal(DlgCrackedFactors::kTemplateId, [&](Dialog& d) {
    // No shape name was set, so the title shows question marks in its place.
    EXPECT_EQ(d.windowTitle().toStdString(), "Cracked Section Factors for ???");
    // All factors start at 1, so gross and cracked columns must read the same, row by row.
    for (std::size_t r = 0; r < 4; ++r)
      EXPECT_EQ(d.controlText(DlgCrackedFactors::kGrossIds[r]),
                d.controlText(DlgCrackedFactors::kCrackedIds[r]));
    // Field 1447 is the factor of Ixx: 4.0 * 0.5 = 2.0 must appear in the cracked column without
    // any confirmation.
    d.typeText(1447, "0.5");
    EXPECT_EQ(d.controlText(1123), unitConverter.formatValue(2.0, unit_key::kInertia, true, -1));
    EXPECT_NE(d.controlText(1125).find(inertia), std::string::npos) << "torsion in the inertia unit";
    // Zero is accepted while typing and gives a cracked area of 0; only OK refuses it, with the
    // message checked at the end.
    d.typeText(1446, "0");
    EXPECT_EQ(d.controlText(1122), unitConverter.formatValue(0.0, unit_key::kArea, true, -1));
    confirmOrCancel(d, box);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Factor must be positive"});
}

// The switch set in the factors dialog holds for every shape dialog opened afterwards.
TEST_F(ShapeDialogsTest, CrackedSwitchAndFactorsReachEveryEditor) {
  RectangleShape shape;
  shape.setName("Column");
  // The lambda runs at once, so the gross values are taken from the freshly computed shape before
  // any dialog has touched factors or switch.
  const SectionProperties gross = [&] {
    shape.compute();
    return shape.getSectionProperties(false);
  }();
  DlgShapeRectangle first;
  first.showShape(shape);
  scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
    EXPECT_EQ(d.controlText(BaseDlgShape::kCrackedMarkerId), "");
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "(Gross) Column");
    EXPECT_EQ(d.controlText(BaseDlgShape::kPreviewId), "Column");
    // This click opens the factors dialog and returns only when it has closed. The script
    // registered for that dialog further down runs inside the click, so the next lines already see
    // its result.
    d.clickButton(BaseDlgShape::kCrackedSectionId);
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "(Cracked) Column");
    EXPECT_EQ(d.controlText(BaseDlgShape::kCrackedMarkerId), "Section is cracked");
    EXPECT_EQ(d.controlText(1115), unitConverter.formatValue(gross.Ixx * 0.5, unit_key::kInertia, true, -1));
    // Only the inertia factor was changed; the area keeps its factor of 1 and reads the same
    // cracked as gross.
    EXPECT_EQ(d.controlText(1114), unitConverter.formatValue(gross.Area, unit_key::kArea, true, -1));
    d.clickButton(IDOK);
  });
  scriptModal(DlgCrackedFactors::kTemplateId, [](Dialog& d) {
    EXPECT_EQ(d.windowTitle().toStdString(), "Cracked Section Factors for Column");
    d.typeText(1447, "0.5");
    d.clickButton(DlgCrackedFactors::kShowCrackedId);
    d.clickButton(IDOK);
  });
  ASSERT_EQ(first.DoModal(), IDOK);
  EXPECT_TRUE(BaseDlgShape::isCrackedShown());
  // No text of the shape was touched here, so the factor alone has to raise the flag.
  EXPECT_TRUE(first.isModified()) << "a changed factor is a change";
  RectangleShape stored;
  first.storeShape(stored);
  EXPECT_DOUBLE_EQ(stored.getFactor("Ix"), 0.5);

  // A new dialog on the unchanged shape, whose own factors are still 1: its caption reads
  // "(Cracked)" purely because of the shared switch.
  DlgShapeRectangle second;
  second.showShape(shape);
  scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "(Cracked) Column");
    d.clickButton(IDCANCEL);
  });
  second.DoModal();
}

// Cancel in the factors dialog drops both the typed factor and the switch set in it. The outer
// dialog is still confirmed with OK, so a value that leaked through would show up as a
// modification.
TEST_F(ShapeDialogsTest, CancelledFactorsChangeNothing) {
  RectangleShape shape;
  shape.setName("Column");
  DlgShapeRectangle dialog;
  dialog.showShape(shape);
  scriptModal(DlgShapeRectangle::kTemplateId, [](Dialog& d) {
    d.clickButton(BaseDlgShape::kCrackedSectionId);
    d.clickButton(IDOK);
  });
  scriptModal(DlgCrackedFactors::kTemplateId, [](Dialog& d) {
    d.typeText(1447, "0.5");
    d.clickButton(DlgCrackedFactors::kShowCrackedId);
    d.clickButton(IDCANCEL);
  });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_FALSE(BaseDlgShape::isCrackedShown());
  EXPECT_EQ(dialog.crackedFactors(), (ShapeFactors{1.0, 1.0, 1.0, 1.0}));
  EXPECT_FALSE(dialog.isModified());
}

TEST_F(ShapeDialogsTest, ALongNameIsCutToEachBox) {
  RectangleShape shape;
  // Wide enough to overflow both boxes, so each caption has to be shortened.
  shape.setName(std::string(120, 'W'));
  DlgShapeRectangle dialog;
  dialog.showShape(shape);
  scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
    const std::string preview = d.controlText(BaseDlgShape::kPreviewId);
    const std::string properties = d.controlText(BaseDlgShape::kPropertiesId);
    // The expected text comes from the same fitting function, which alone would also pass if
    // nothing were cut; the "..." check further down shows that the text really was shortened.
    EXPECT_EQ(preview, dialog.fitTextToWidth(shape.getName(), 0, BaseDlgShape::kPreviewId));
    EXPECT_EQ(properties,
              dialog.fitTextToWidth("(Gross) " + shape.getName(), 0, BaseDlgShape::kPropertiesId));
    EXPECT_EQ(preview.substr(preview.size() - 3), "...");
    // Searching backwards from position 0 tests for a prefix: the name is cut at its end and the
    // "(Gross)" mark stays.
    EXPECT_EQ(properties.rfind("(Gross) W", 0), 0u);
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
}

TEST_F(ShapeDialogsTest, AShapeThatDoesNotCheckShowsItsProblemEverywhere) {
  DlgShapeRectangle dialog;
  RectangleShape shape;
  shape.setName("R");
  dialog.showShape(shape);
  scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
    // A negative depth leaves no valid section, so the property fields are emptied and disabled
    // instead of keeping the numbers of the last valid one.
    d.typeText(1123, "-1 m");
    for (const auto& field : BaseDlgShape::propertyFields()) {
      EXPECT_EQ(d.controlText(field.id), "");
      EXPECT_FALSE(d.GetDlgItem(field.id)->isEnabled());
    }
    EXPECT_EQ(d.controlText(BaseDlgShape::kCrackedMarkerId), "");
    EXPECT_EQ(shapeDialog(d).previewMessage(), "Depth must be positive");
    // Even a new name does not bring the captions back while the depth is refused: the preview
    // caption stays empty and the properties box keeps its plain title.
    d.typeText(1101, "R2");
    EXPECT_EQ(d.controlText(BaseDlgShape::kPreviewId), "");
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "Properties");
    // The factors need a valid shape, so this click shows the problem instead of opening the
    // factors dialog. OK then shows it again, which makes the two equal messages expected below.
    d.clickButton(BaseDlgShape::kCrackedSectionId);
    confirmOrCancel(d, box);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(box.texts, (std::vector<std::string>{"Depth must be positive", "Depth must be positive"}));
  saveScreenshot(dialog, "shape_rectangle_error");
}

TEST_F(ShapeDialogsTest, RectangleDialogPicture) {
  DlgShapeRectangle dialog;
  RectangleShape shape;
  shape.setName("Pier Column");
  dialog.showShape(shape);
  scriptModal(DlgShapeRectangle::kTemplateId, [&](Dialog& d) {
    EXPECT_TRUE(d.GetDlgItem(1114)->isEnabled());
    EXPECT_EQ(shapeDialog(d).previewMessage(), "");
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
  // Brings the dialog to its natural size, so the picture does not depend on the size it had
  // before.
  dialog.resize(dialog.sizeHint());
  saveScreenshot(dialog, "shape_rectangle");
}

TEST_F(ShapeDialogsTest, CrackedFactorsDialogPicture) {
  DlgCrackedFactors dialog;
  RectangleShape shape;
  shape.compute();
  dialog.setShapeName("Pier Column");
  dialog.setGrossProperties(shape.getSectionProperties(false));
  dialog.setFactor("Ix", 0.35);
  dialog.setFactor("Iy", 0.35);
  // "Q" is no factor key: setting it is ignored, and reading it gives 0, which sets it apart from
  // a real factor.
  dialog.setFactor("Q", 9.0);
  EXPECT_EQ(dialog.getFactor("Q"), 0.0);
  EXPECT_EQ(dialog.getFactor("Ix"), 0.35);
  scriptModal(DlgCrackedFactors::kTemplateId, [](Dialog& d) { d.clickButton(IDOK); });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  saveScreenshot(dialog, "shape_cracked_factors");
}

// ---- arbitrary shape

class ArbitraryShapeTest : public ShapeDialogsTest {};

TEST_F(ArbitraryShapeTest, PropertiesCheckLiveAndAtOk) {
  struct Case {
    int id;
    std::string text, live, atOk;
  };
  // The borders differ by field: area, inertia and torsion must be above 0, while a centroid
  // distance and the wiggle count may be exactly 0. The live check names the side or axis where
  // the check at OK uses a general wording, so each row carries both.
  const std::vector<Case> cases = {
      {1115, "0 m4", "Ixx must be positive", "Inertia must be positive"},
      {1114, "0 m2", "Area must be positive", "Area must be positive"},
      {1117, "0 m4", "Torsion must be positive", "Torsion must be positive"},
      {1118, "0 m", "OK", "OK"},
      {1118, "-1 m", "CG left dimension is negative", "CG dimension is negative"},
      {1121, "-1 m", "CG bottom dimension is negative", "CG dimension is negative"},
      {1104, "-2", "Number of wiggles is negative", "Number of wiggles is negative"},
      {1104, "0", "OK", "OK"},
      {1104, "3x", "Unknown character in number of wiggles", "Please enter an integer."},
      {1154, "0.1q", "Unknown character in wiggle size ratio", "Please enter a number."},
      {1154, "-0.1", "Wiggle size ratio is negative", "Wiggle size ratio is negative"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.text);
    DlgShapeArbitrary dialog;
    ArbitraryShape shape;
    shape.setName("A1");
    dialog.showShape(shape);
    std::string live;
    scriptModal(DlgShapeArbitrary::kTemplateId, [&](Dialog& d) {
      d.typeText(c.id, c.text);
      live = shapeDialog(d).checkShape();
      EXPECT_EQ(d.controlText(c.id), c.text) << "the input is never rewritten";
      confirmOrCancel(d, box);
    });
    box.texts.clear();
    dialog.DoModal();
    EXPECT_EQ(live, c.live);
    // Only the first message counts here; no message at all stands for an accepted OK.
    EXPECT_EQ(box.texts.empty() ? "OK" : box.texts.front(), c.atOk);
  }
}

TEST_F(ArbitraryShapeTest, HiddenWiggleFieldsAreStillChecked) {
  DlgShapeArbitrary dialog;
  ArbitraryShape shape;
  shape.setName("A1");
  dialog.showShape(shape);
  scriptModal(DlgShapeArbitrary::kTemplateId, [&](Dialog& d) {
    EXPECT_TRUE(d.GetDlgItem(DlgShapeArbitrary::kWigglesId)->isEnabled());
    d.clickButton(DlgShapeArbitrary::kDisplayId);
    EXPECT_FALSE(d.GetDlgItem(DlgShapeArbitrary::kWigglesId)->isEnabled());
    EXPECT_FALSE(d.GetDlgItem(DlgShapeArbitrary::kRatioLabelId)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(1114)->isEnabled()) << "the properties are the input";
    // The field is disabled by now, yet OK still reads it. An empty count is no integer, so the
    // dialog is refused although the wiggles are not displayed.
    d.typeText(DlgShapeArbitrary::kWigglesId, "");
    confirmOrCancel(d, box);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Please enter an integer."});
}

// The fields are the gross record: a cracked display never writes factored values into them, so
// confirming unchanged stores the very same properties.
TEST_F(ArbitraryShapeTest, CrackedDisplayNeverEntersTheGrossInput) {
  ArbitraryShape shape;
  shape.setName("Pile Group");
  SectionProperties typed;
  typed.Area = 12.5;
  typed.Ixx = 40.0;
  typed.Iyy = 55.0;
  typed.Torsion = 30.0;
  typed.CG2left = typed.CG2right = 2.0;
  typed.CG2top = typed.CG2bottom = 1.5;
  shape.setSectionProperties(typed);
  // Factors of 0.5 make a leak easy to see: a factored area would read 6.25 instead of 12.5, and a
  // factored Ixx 20 instead of 40.
  for (const char* key : {"A", "Ix", "Iy", "T"}) shape.setFactor(key, 0.5);
  shape.compute();
  // Set before the dialog is made, so its very first display is already a cracked one; the fixture
  // switches it off again after the test.
  BaseDlgShape::setCrackedShown(true);
  DlgShapeArbitrary dialog;
  dialog.showShape(shape);
  scriptModal(DlgShapeArbitrary::kTemplateId, [&](Dialog& d) {
    EXPECT_EQ(d.controlText(1114), unitConverter.formatValue(12.5, unit_key::kArea, true, -1));
    EXPECT_EQ(d.controlText(BaseDlgShape::kCrackedMarkerId), "Section is cracked");
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "(Cracked) Pile Group");
    // The factors dialog returning refreshes the properties: the input stays gross.
    d.clickButton(BaseDlgShape::kCrackedSectionId);
    EXPECT_EQ(d.controlText(1115), unitConverter.formatValue(40.0, unit_key::kInertia, true, -1));
    d.clickButton(IDOK);
  });
  // Confirms the factors without changing them, which is enough to make the outer dialog refresh
  // its properties.
  scriptModal(DlgCrackedFactors::kTemplateId, [](Dialog& d) { d.clickButton(IDOK); });
  ASSERT_EQ(dialog.DoModal(), IDOK);
  // Unchanged: the list stores nothing, so the record stays exactly as it was.
  EXPECT_FALSE(dialog.isModified());
  // Renamed: the stored record is the gross one, never the factored one; the untouched
  // properties keep their numbers, unrounded by their fields.
  DlgShapeArbitrary renamed;
  renamed.showShape(shape);
  scriptModal(DlgShapeArbitrary::kTemplateId, [](Dialog& d) {
    d.typeText(BaseDlgShape::kNameId, "Pile Group B");
    d.clickButton(IDOK);
  });
  ASSERT_EQ(renamed.DoModal(), IDOK);
  ASSERT_TRUE(renamed.isModified());
  // Starts as a copy of the original, and storeShape then writes over it what the renamed dialog
  // holds, factors included.
  ArbitraryShape stored(shape);
  renamed.storeShape(stored);
  const std::array<double, 8> back = shapePropertyValues(stored.getSectionProperties(false));
  const std::array<double, 8> gross = shapePropertyValues(typed);
  // The comparison is exact on purpose: a value read back from its rounded field text would differ
  // in the last digits. The values come in the order of propertyFields(), so the index also finds
  // the label.
  for (std::size_t i = 0; i < back.size(); ++i)
    EXPECT_EQ(back[i], gross[i]) << BaseDlgShape::propertyFields()[i].label;
  EXPECT_DOUBLE_EQ(stored.getFactor("Ix"), 0.5);
  saveScreenshot(dialog, "shape_arbitrary");
}

TEST_F(ShapeDialogsTest, EveryShapeKindHasItsEditor) {
  EditorRegistry<BaseShape> registry;
  registerShapeEditors(registry);
  // These are the keys under which the list looks up an editor; each has to be registered and also
  // yield a real object when created.
  for (const char* kind : {"Rectangle", "Circle", "Oblong", "Octagon", "Hexagon", "ArbitraryShape"}) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(registry.has(kind));
    EXPECT_NE(registry.create(kind), nullptr);
  }
  EXPECT_FALSE(registry.has("BoxGirder"));
}

}  // namespace
