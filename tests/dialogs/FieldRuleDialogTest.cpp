// A value the model's rules refuse, typed into the general information dialog by keys and
// confirmed by a click: the dialog refuses it in the rule's words, which the check of a document
// holding the value uses too, and writes nothing. The span dialog's refusals of a span's own
// points and change distances, and the section dialogs' refusals of an octagon's, a hexagon's or a
// given section's values, each paired with the check of the object that holds the value.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "DialogFixture.h"
#include "InputEvents.h"
#include "dialogs/ArbitraryShapeEditor.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgGeneralInfo.h"
#include "dialogs/SolidShapeEditors.h"
#include "dialogs/SpansEditor.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/FieldRules.h"
#include "model/GeneralData.h"
#include "model/Span.h"
#include "sections/ArbitraryShape.h"
#include "sections/SectionProperties.h"
#include "sections/SolidShapes.h"
#include "sheets/SpanValues.h"
#include "ui/PageView.h"

namespace {

using namespace dialogs_test;

// Compares, at three depths, the refusal a dialog gives with the text the model's own rule gives
// for the same value. The first test drives a whole modal dialog with key and mouse events, the
// second runs the span editor over in-memory pages, and the third calls the shape editors with no
// window or input events. In the span and section tests the model's text is the dialog's words
// followed by a colon and the name of the object, so those comparisons are by prefix.
class FieldRuleDialogTest : public DialogsTest {
 protected:
  // Looks the data up through the manager on each call, so a reading taken after the dialog has
  // closed comes from the model as it then stands.
  GeneralData& data() { return *manager().getBridgeModel()->getModelInput()->getGeneralData(); }
};

TEST_F(FieldRuleDialogTest, TheGeneralDataPageRefusesADuctPastItsBoundInTheRulesWords) {
  openExample();
  const double diameter = data().getDuctDiameter();
  // Eleven feet, past the ten feet any duct is within.
  const std::string words = field_rules::ductDiameter(11.0);
  // The rule is given feet and words its bound in inches: 10 ft is 120.00 in, and the 11 ft tried
  // here is 132 in. Pinning the literal text keeps the later comparison from passing on two
  // equally wrong messages.
  ASSERT_EQ(words, "Duct diameter must be at most 120.00 in");
  // The script is only registered here and runs once DoModal opens the dialog with this template
  // id, so it has to come before that call.
  scriptModal(DlgGeneralInfo::kTemplateId, [&](Dialog& window) {
    window.show();
    // The cast is unchecked; it holds because the script is registered under this dialog's own
    // template id.
    auto& dialog = static_cast<DlgGeneralInfo&>(window);
    QTabBar* tabs = dialog.sheetView().tabs()->tabBar();
    // The Bridge Data tab, by a click on it.
    input_events::clickTab(*tabs, 1);
    ASSERT_EQ(dialog.sheetView().tabs()->currentIndex(), 1);
    QWidget& page = dialog.sheetView().pageView(1);
    // A field of a value and its unit: the list of units below its line.
    auto* field = page.findChild<QComboBox*>(QString::number(DlpGeneralData::IDC_DUCT_DIAMETER));
    ASSERT_NE(field, nullptr);
    QLineEdit* duct = field->lineEdit();
    ASSERT_NE(duct, nullptr);
    duct->setFocus();
    // Ctrl+A selects the old value so that the first digit replaces it; otherwise the keys would
    // be added to the text already there.
    input_events::typeKey(*duct, Qt::Key_A, "a", Qt::ControlModifier);
    // The unit is typed along with the number, so the entry states feet itself and does not lean
    // on the unit the field was showing.
    for (const auto& [key, text] : std::vector<std::pair<int, QString>>{
             {Qt::Key_1, "1"}, {Qt::Key_1, "1"}, {Qt::Key_Space, " "}, {Qt::Key_F, "f"}, {Qt::Key_T, "t"}})
      input_events::typeKey(*duct, key, text);
    EXPECT_EQ(duct->text().toStdString(), "11 ft");
    input_events::clickOn(*window.GetDlgItem(IDOK));
    // Comparing the whole list also proves that one refusal led to one box, not several.
    EXPECT_EQ(box.texts, std::vector<std::string>{words});
    box.texts.clear();
    input_events::clickOn(*window.GetDlgItem(IDCANCEL));
  });
  DlgGeneralInfo dialog(manager(), notice);
  // A result of IDCANCEL shows that the click on OK left the dialog open, since the later click on
  // Cancel is what closed it.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Exact equality is meant: even a harmless-looking rounding from writing the old value back
  // would show here.
  EXPECT_EQ(data().getDuctDiameter(), diameter);
  EXPECT_EQ(notice.calls, 0);
  EXPECT_FALSE(document->IsModified());
}

// The span dialog's pages as a record of what the user typed on them.
class TypedPages : public SpanPages {
 public:
  // Overwrites answer, so a test has to edit answer after the editor has shown a span, not before.
  void show(const SpanValues& values) override { answer = values; }
  void enable(bool) override {}
  // Hands back answer with an empty string whatever the values are, so a refusal the test sees
  // cannot have come from the pages.
  std::string read(SpanValues& values) const override {
    values = answer;
    return {};
  }
  std::vector<std::string> state() const override { return {}; }
  bool validateActivePage() override { return true; }
  SpanValues answer;
};

class NoCommands : public CommandSink {
 public:
  // The command arrives by value and is destroyed on return without being run, so nothing reaches
  // the model by this route.
  void executeCommand(std::unique_ptr<BridgeCmd>, bool, bool) override {}
};

TEST_F(FieldRuleDialogTest, TheSpanDialogsDistanceRefusalsAreADocumentsToo) {
  openExample();
  BridgeModelInput& input = *manager().getBridgeModel()->getModelInput();
  // A reference into the open document: writing to it changes what the model's check sees.
  Span& span = *input.getSpan(0);
  const double L = span.getLength();
  const double B = 2.0;
  const double E = 3.0;
  // Repeats the first entry to match the three distances of a change case, leaving the distance as
  // the value at fault. The list must not be empty, as front() needs an element.
  const auto threeOf = [](const auto& list) { return std::vector{list.front(), list.front(), list.front()}; };
  const struct {
    const char* what;
    std::function<void(SpanValues&)> change;
    const char* words;
  } cases[] = {
      {"a node beyond the span",
       [&](SpanValues& v) {
         // The first node, at mid-span, is acceptable, so the refusal has to come from looking
         // past it to the second.
         v.userNodes = {L / 2, L + 1.0};
       },
       "User node distance is outside the span bounds"},
      {"a result point beyond the span", [&](SpanValues& v) { v.userResults = {L + 1.0}; },
       "User result distance is outside the span bounds"},
      {"a node in the begin's rigid zone",
       [&](SpanValues& v) {
         // With a rigid zone of 2, the node at 1 is within the span's bounds but not in its
         // flexible part, which separates this rule from the one on bounds.
         v.rigidBegin = B;
         v.userNodes = {B / 2};
       },
       "User node is outside the flexible part of the span"},
      {"a result point in the end's rigid zone",
       [&](SpanValues& v) {
         // The zone covers the last 3 of the span and the point lies 1.5 from the end, so it is
         // inside the span yet inside the zone.
         v.rigidEnd = E;
         v.userResults = {L - E / 2};
       },
       "User result is outside the flexible part of the span"},
      {"a section change beyond the span",
       [&](SpanValues& v) {
         v.shapes = threeOf(v.shapes);
         // The outer distances stay at 0 and L; only the middle one, 1 past the end, breaks the
         // bounds.
         v.sectionDistances = {0.0, L + 1.0, L};
       },
       "Section change distance is outside the span bounds"},
      {"a material change beyond the span",
       [&](SpanValues& v) {
         v.materials = threeOf(v.materials);
         v.materialDistances = {0.0, L + 1.0, L};
       },
       "Material change distance is outside the span bounds"},
  };
  NoCommands sink;
  TypedPages pages;
  SpansEditor editor(input, pages, sink);
  // A copy, not a reference, taken before any case touches the span, so that it can be put back
  // after each one.
  const Span unedited = span;
  // The example has to pass before the cases start, or a problem of its own could be reported in
  // place of the one a case plants.
  ASSERT_EQ(manager().getBridgeModel()->findValueProblem(), "");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Reloads the pages from the restored span, so one case's edits do not carry over into the
    // next.
    editor.showSpan(0);
    c.change(pages.answer);
    Span built;
    EXPECT_EQ(editor.buildSpan(built), c.words);
    // The same value in the span a document holds.
    SpanValues values = spanValuesOf(span);
    c.change(values);
    applySpanValues(values, span);
    EXPECT_THAT(manager().getBridgeModel()->findValueProblem(),
                ::testing::StartsWith(std::string(c.words) + ": span \"" + span.getName() + "\" has "));
    // Restores the document's span for the next case. The checks above are EXPECTs, so this line
    // is reached even when one of them fails.
    span = unedited;
  }
}

// A section holding a value its dialog refuses: the dialog's live check shows it the words that
// the model's check of the same section begins with.
TEST_F(FieldRuleDialogTest, TheSectionDialogsRefusalsAreADocumentsToo) {
  openExample();
  // The width is fixed at 20, so a fillet width has to stay below 10.
  const auto octagon = [](double filletWidth, double filletDepth) {
    auto shape = std::make_unique<OctagonShape>();
    shape->setWidth(20.0);
    shape->setDepth(6.0);
    shape->setFilletWidth(filletWidth);
    shape->setFilletDepth(filletDepth);
    return shape;
  };
  const auto hexagon = [](double projection) {
    auto shape = std::make_unique<HexagonShape>();
    shape->setWidth(10.0);
    shape->setDepth(6.0);
    shape->setProjection(projection);
    return shape;
  };
  // Starts from values meant to be acceptable and lets the edit spoil one, so the expected words
  // can be tied to that one property.
  const auto given = [](const std::function<void(SectionProperties&)>& edit) {
    SectionProperties p;
    p.Area = 40.0;
    p.Ixx = 100.0;
    p.Iyy = 2000.0;
    p.Torsion = 300.0;
    p.CG2left = p.CG2right = 10.0;
    p.CG2top = p.CG2bottom = 3.0;
    edit(p);
    auto shape = std::make_unique<ArbitraryShape>();
    shape->setSectionProperties(p);
    return shape;
  };
  struct Case {
    const char* what;
    std::unique_ptr<ShapeEditor> editor;
    std::unique_ptr<BaseShape> shape;
    const char* words;
  };
  // Filled by push_back because Case owns its editor and shape through unique_ptr: an initializer
  // list would have to copy its elements, which these do not allow.
  std::vector<Case> cases;
  cases.push_back({"an octagon cut at one face", std::make_unique<OctagonShapeEditor>(), octagon(1.0, 0.0),
                   "Both fillets must be positive or both must be 0"});
  // This pair is not both positive either, so the case also fixes which message wins: the negative
  // fillet is named ahead of the rule on pairs.
  cases.push_back({"an octagon cut by a negative fillet", std::make_unique<OctagonShapeEditor>(),
                   octagon(1.0, -1.0), "Fillet (depth face) is negative"});
  cases.push_back({"an octagon cut past half its width", std::make_unique<OctagonShapeEditor>(),
                   octagon(11.0, 1.0), "Fillet must be less than half the width"});
  cases.push_back({"a hexagon of a negative projection", std::make_unique<HexagonShapeEditor>(),
                   hexagon(-1.0), "Projection is negative"});
  // Half of the width of 10 is 5, which 5.5 exceeds.
  cases.push_back({"a hexagon projecting past half its width", std::make_unique<HexagonShapeEditor>(),
                   hexagon(5.5), "Projection must be less than half the width"});
  // Zero itself is tried here, showing that the bound excludes it; the inertia case below uses a
  // negative value.
  cases.push_back({"a given section of no torsion", std::make_unique<ArbitraryShapeEditor>(),
                   given([](SectionProperties& p) { p.Torsion = 0.0; }), "Torsion must be positive"});
  cases.push_back({"a given section of no inertia", std::make_unique<ArbitraryShapeEditor>(),
                   given([](SectionProperties& p) { p.Iyy = -1.0; }), "Iyy must be positive"});
  cases.push_back({"a centroid above the given section", std::make_unique<ArbitraryShapeEditor>(),
                   given([](SectionProperties& p) { p.CG2top = -1.0; }), "CG top dimension is negative"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.shape->setName("Pier");
    c.shape->compute();
    // checkShape takes no shape, so the editor must be shown this one first.
    c.editor->showShape(*c.shape);
    EXPECT_EQ(c.editor->checkShape(), c.words);
    // The rule is applied to the shape directly, without placing it in the document, and quotes
    // the name set above.
    EXPECT_THAT(field_rules::shapeRule(*c.shape).text,
                ::testing::StartsWith(std::string(c.words) + ": section \"Pier\" has "));
  }
}

}  // namespace
