// The material and cross-section pages without a window: the layout list kept ordered while the
// user edits it, the checks the owning dialog reads, the properties shown and the preview's
// geometry; the offsets page and the column type sheet.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/BridgeModelInput.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "sheets/DlsColumnType.h"
#include "sheets/PageTestSupport.h"
#include "sheets/ValueFields.h"
#include "support/ModelEnvironment.h"
#include "units/UnitKeys.h"

namespace layout_pages_test {

using page_test::RecordingBox;
using Material = DlpMemberMaterial;
using Shape = DlpMemberShape;

// Distances are parsed from text and compared in feet, so values such as 2 in = 2/12 ft need a
// small allowance instead of exact equality.
constexpr double kTolerance = 1e-9;

// Model objects read the document's unit system and specification when they are made.
class LayoutTest : public ModelTest {};

// The model the pages choose from: concrete A, B and C, a prestressing strand (never offered), a
// 2 ft x 1 ft rectangle with Ix factored by 0.5 and a 3 ft circle.
struct LayoutModel {
  // Insertion order fixes the indexes the tests rely on: materials end up as A, Strand, B, C and
  // shapes as Rect at 0, Round at 1.
  LayoutModel() {
    for (const char* name : {"A", "B", "C"}) {
      auto material = std::make_unique<ConcreteMaterial>();
      material->setName(name);
      // Passing the current count as the index appends, so the loop keeps A, B, C in that order.
      input.insertMaterial(std::move(material), input.getNumMaterials());
    }
    auto strand = std::make_unique<PrestressMaterial>();
    strand->setName("Strand");
    // Index 1 puts the strand between A and B, so from B on the model's index and the page's
    // choice index differ by one. At the end of the list it would leave the two the same and the
    // index mapping untested.
    input.insertMaterial(std::move(strand), 1);
    auto rectangle = std::make_unique<RectangleShape>();
    rectangle->setName("Rect");
    rectangle->setWidth(2.0);
    rectangle->setDepth(1.0);
    rectangle->setFactor("Ix", 0.5);
    // Computed only once the dimensions are set: a dimension changed after compute() leaves the
    // shape without readable properties. Here b h^3 / 12 = 2 x 1 / 12 = 0.1667 ft^4 gross, 0.0833
    // once factored by 0.5.
    rectangle->compute();
    input.insertSectionShape(std::move(rectangle), 0);
    auto circle = std::make_unique<CircleShape>();
    circle->setName("Round");
    circle->setDiameter(3.0);
    circle->compute();
    input.insertSectionShape(std::move(circle), 1);
  }
  // Gives the first material with that name, or null if there is none. The pointer refers to an
  // object held by the model, so it must not be used after the LayoutModel is gone.
  const BaseMaterial* material(const std::string& name) const {
    for (int i = 0; i < input.getNumMaterials(); ++i)
      if (input.getMaterial(i)->getName() == name) return input.getMaterial(i);
    return nullptr;
  }
  const BaseShape* shape(int index) const { return input.getSectionShape(index); }

  // The pages are given this member's address, so each test declares its model before its page and
  // the page is destroyed first.
  BridgeModelInput input;
};

// Steps A|B at 20 ft and B|C at 40 ft: Begin A, 20 A, 20 B, 40 B, 40 C, End C.
void loadSteps(Material& page, const LayoutModel& model, int selected) {
  // Looked up by name, because the strand shifts the model indexes of B and C.
  const BaseMaterial* a = model.material("A");
  const BaseMaterial* b = model.material("B");
  const BaseMaterial* c = model.material("C");
  // The three vectors are parallel and must keep one length: entry i is an object, its distance
  // text and its side. A step takes two neighbouring entries with the same distance, the first
  // with the object before the change and the second with the one after it.
  page.layoutObjects = {a, a, b, b, c, c};
  page.layoutDistanceTexts = {"Begin", "20 ft", "20 ft", "40 ft", "40 ft", "End"};
  // -1 marks the begin half of a step, 1 its end half, and 0 an entry that is not part of a step,
  // here the two ends.
  page.layoutSides = {0, -1, 1, -1, 1, 0};
  // The layout and the selection are filled in before activate(), which puts them into the
  // controls.
  page.selectedEntry = selected;
  page.activate();
  page.updateControls();
}

std::vector<std::string> names(const std::vector<const BaseMaterial*>& objects) {
  std::vector<std::string> result;
  // A null entry becomes "-", so a wrong layout shows up as a readable mismatch instead of a
  // crash.
  for (const BaseMaterial* object : objects) result.push_back(object ? object->getName() : "-");
  return result;
}

std::string zero() {
  // The page's own formatting supplies the expected text, so the tests don't depend on how many
  // decimals a zero length shows.
  return zeroValueText(unit_key::kMajorLength);
}

TEST_F(LayoutTest, MaterialLayoutOnlyConcreteSteelAndArbitraryMaterialsAreOffered) {
  LayoutModel model;
  Material page(&model.input);
  EXPECT_EQ(names(page.offeredMaterials), (std::vector<std::string>{"A", "B", "C"}));
  // The model's index 2 is B (the strand sits at 1).
  EXPECT_EQ(page.modelIndexToChoice(2), 1);
  // The strand at model index 1 has no line among the choices, which the mapping reports as -1.
  EXPECT_EQ(page.modelIndexToChoice(1), -1);
  // A page without a model must still open: nothing is offered, and both lists show a placeholder
  // line instead of staying empty.
  Material empty(nullptr);
  empty.activate();
  EXPECT_EQ(empty.control(Material::IDC_MATERIAL).entries, std::vector<std::string>{"None Defined"});
  EXPECT_EQ(empty.control(Material::IDC_LAYOUT_LIST).entries,
            std::vector<std::string>{"No material layout yet"});
}

// Strand and any other kind of material derive from the plain material, yet only the plain one
// itself is offered beside concrete and steel.
TEST_F(LayoutTest, MaterialLayoutOffersThePlainMaterialButNoOtherKindDerivedFromIt) {
  BridgeModelInput input;
  // Takes ownership of the material, names it and appends it, so the model order is Strand, Plain,
  // Rebar, Bars.
  auto add = [&input](std::unique_ptr<BaseMaterial> material, const char* name) {
    material->setName(name);
    input.insertMaterial(std::move(material), input.getNumMaterials());
  };
  add(std::make_unique<PrestressMaterial>(), "Strand");
  add(std::make_unique<BaseMaterial>(), "Plain");
  add(std::make_unique<SteelMaterial>(), "Rebar");
  add(std::make_unique<PrestressMaterial>(), "Bars");
  Material page(&input);
  // The offered list keeps the model's order, with the two prestressing materials left out from
  // either end.
  EXPECT_EQ(names(page.offeredMaterials), (std::vector<std::string>{"Plain", "Rebar"}));
}

TEST_F(LayoutTest, MaterialLayoutTheListShowsDistanceSideWordAndMaterial) {
  LayoutModel model;
  Material page(&model.input);
  loadSteps(page, model, 1);
  // Each line is distance, side word and material name, separated by tabs. The end entries have no
  // side word but keep its column, hence the two tabs in a row.
  EXPECT_EQ(page.control(Material::IDC_LAYOUT_LIST).entries,
            (std::vector<std::string>{"Begin\t\tA", "20 ft\tBegin\tA", "20 ft\tEnd\tB", "40 ft\tBegin\tB",
                                      "40 ft\tEnd\tC", "End\t\tC"}));
  EXPECT_EQ(page.getText(Material::IDC_SIDE_LABEL), "Material is toward BEGIN");
  // The combo box counts the offered materials, so 0 is A, the material of the selected begin
  // half.
  EXPECT_EQ(page.getCurSel(Material::IDC_MATERIAL), 0);
}

TEST_F(LayoutTest, MaterialLayoutEditsKeepTheLayoutOrdered) {
  // One user edit on the layout from loadSteps: the entry selected before it, the edit itself,
  // then the three parallel vectors and the selection expected after it.
  struct Case {
    const char* what;
    int selected;
    std::function<void(Material&)> edit;
    std::vector<std::string> texts;
    std::vector<std::string> materials;
    std::vector<int> sides;
    int selectedAfter;
  };
  // The distance given to a step that is added on Begin, which has only a word and no distance to
  // copy.
  const std::string z = zero();
  // Add inserts a whole step whose halves share one material, so the layout stays valid on both
  // sides. On Begin it follows at zero in A; on the 20 ft step it follows the end half and takes
  // its B; on End it goes in front, taking 40 ft and C from the last step. The new begin half is
  // selected each time, entries 1, 3 and 5.
  const Case cases[] = {
      {"Add on Begin",
       0,
       [](Material& p) { p.click(Material::IDC_ADD); },
       {"Begin", z, z, "20 ft", "20 ft", "40 ft", "40 ft", "End"},
       {"A", "A", "A", "A", "B", "B", "C", "C"},
       {0, -1, 1, -1, 1, -1, 1, 0},
       1},
      {"Add on the begin half",
       1,
       [](Material& p) { p.click(Material::IDC_ADD); },
       {"Begin", "20 ft", "20 ft", "20 ft", "20 ft", "40 ft", "40 ft", "End"},
       {"A", "A", "B", "B", "B", "B", "C", "C"},
       {0, -1, 1, -1, 1, -1, 1, 0},
       3},
      {"Add on End",
       5,
       [](Material& p) { p.click(Material::IDC_ADD); },
       {"Begin", "20 ft", "20 ft", "40 ft", "40 ft", "40 ft", "40 ft", "End"},
       {"A", "A", "B", "B", "C", "C", "C", "C"},
       {0, -1, 1, -1, 1, -1, 1, 0},
       5},
      {"50 ft into the begin half",
       1,
       [](Material& p) { p.typeText(Material::IDC_DISTANCE, "50 ft"); },
       {"Begin", "40 ft", "40 ft", "50 ft", "50 ft", "End"},
       {"A", "B", "C", "A", "B", "C"},
       {0, -1, 1, -1, 1, 0},
       3},
      {"50 ft into the end half",
       2,
       [](Material& p) { p.typeText(Material::IDC_DISTANCE, "50 ft"); },
       {"Begin", "40 ft", "40 ft", "50 ft", "50 ft", "End"},
       {"A", "B", "C", "A", "B", "C"},
       {0, -1, 1, -1, 1, 0},
       4},
      {"40 ft: after the equal step",
       1,
       [](Material& p) { p.typeText(Material::IDC_DISTANCE, "40 ft"); },
       {"Begin", "40 ft", "40 ft", "40 ft", "40 ft", "End"},
       {"A", "B", "C", "A", "B", "C"},
       {0, -1, 1, -1, 1, 0},
       3},
      {"30 ft: in place",
       3,
       [](Material& p) { p.typeText(Material::IDC_DISTANCE, "30 ft"); },
       {"Begin", "20 ft", "20 ft", "30 ft", "30 ft", "End"},
       {"A", "A", "B", "B", "C", "C"},
       {0, -1, 1, -1, 1, 0},
       3},
      {"Delete the begin half",
       1,
       [](Material& p) { p.click(Material::IDC_DELETE); },
       {"Begin", "40 ft", "40 ft", "End"},
       {"A", "B", "C", "C"},
       {0, -1, 1, 0},
       1},
      {"Delete the end half",
       2,
       [](Material& p) { p.click(Material::IDC_DELETE); },
       {"Begin", "40 ft", "40 ft", "End"},
       {"A", "B", "C", "C"},
       {0, -1, 1, 0},
       1},
      {"Delete on End does nothing",
       5,
       [](Material& p) { p.click(Material::IDC_DELETE); },
       {"Begin", "20 ft", "20 ft", "40 ft", "40 ft", "End"},
       {"A", "A", "B", "B", "C", "C"},
       {0, -1, 1, -1, 1, 0},
       5},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    LayoutModel model;
    Material page(&model.input);
    // Each row starts from a fresh page, because the edits change the page's own vectors.
    loadSteps(page, model, row.selected);
    row.edit(page);
    // Typing a distance moves the whole step to its ordered place, whichever half is selected.
    // With 50 ft the 20 ft step passes the 40 ft one; with 40 ft it also goes behind it, since
    // equal distances put the edited step last; 30 ft keeps its place.
    EXPECT_EQ(page.layoutDistanceTexts, row.texts);
    // The materials travel with their step: A|B moved behind B|C reads A, B, C, A, B, C. The order
    // is then right although the spans no longer have one material each, which is left to the
    // check in getMaterialDistances.
    EXPECT_EQ(names(page.layoutObjects), row.materials);
    EXPECT_EQ(page.layoutSides, row.sides);
    // The selection follows the edited half: after 50 ft it is 3 for the begin half and 4 for the
    // end half. Deleting from either half of the 20 ft step removes both and selects entry 1, the
    // begin half of the step that moved up.
    EXPECT_EQ(page.selectedEntry, row.selectedAfter);
    // The list control must agree with selectedEntry, since the page keeps the selection in both
    // places.
    EXPECT_EQ(page.getCurSel(Material::IDC_LAYOUT_LIST), row.selectedAfter);
  }
}

TEST_F(LayoutTest, MaterialLayoutAUnitPickWritesBothHalvesAndMovesNothing) {
  LayoutModel model;
  Material page(&model.input);
  loadSteps(page, model, 2);
  // setText only fills the field. Unlike typeText in the ordering test, it does not make the page
  // move the step.
  page.setText(Material::IDC_DISTANCE, "50 ft");
  page.dropDown(Material::IDC_DISTANCE);
  const std::vector<std::string> offered = page.control(Material::IDC_DISTANCE).entries;
  // Stops the test before offered[0] is read from an empty list, and asks for more than one unit
  // to choose from.
  ASSERT_GT(offered.size(), 1u);
  page.pickEntry(Material::IDC_DISTANCE, 0);
  // The pick is made with the end half selected, yet both halves take the text, so the two entries
  // of a step never disagree on their distance.
  EXPECT_EQ(page.layoutDistanceTexts[1], offered[0]);
  EXPECT_EQ(page.layoutDistanceTexts[2], offered[0]);
  // Had the step moved as it does for a typed 50 ft, the names would read A, B, C, A, B, C.
  EXPECT_EQ(names(page.layoutObjects), (std::vector<std::string>{"A", "A", "B", "B", "C", "C"}));
}

TEST_F(LayoutTest, MaterialLayoutTheDeleteCaptionAndSideLabelFollowTheSelection) {
  struct Case {
    int selected;
    const char* deleteCaption;
    const char* label;
    bool distanceEnabled;
  };
  const Case cases[] = {
      {0, "Delete", "", false},
      {1, "Delete Step", "Material is toward BEGIN", true},
      {2, "Delete Step", "Material is toward END", true},
      {5, "Delete", "", false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.selected);
    LayoutModel model;
    Material page(&model.input);
    loadSteps(page, model, 0);
    // The page is loaded on Begin and the line is then picked as a user would, so the captions
    // must be refreshed by the selection change and not by the loading.
    page.selectLine(Material::IDC_LAYOUT_LIST, row.selected);
    EXPECT_EQ(page.getText(Material::IDC_DELETE), row.deleteCaption);
    EXPECT_EQ(page.getText(Material::IDC_SIDE_LABEL), row.label);
    EXPECT_EQ(page.isEnabled(Material::IDC_DISTANCE), row.distanceEnabled);
    // Distance and Delete are enabled together: an end entry can be neither moved nor removed.
    EXPECT_EQ(page.isEnabled(Material::IDC_DELETE), row.distanceEnabled);
  }
}

TEST_F(LayoutTest, MaterialLayoutTheDistancesAndTheirChecksAsTheDialogReadsThem) {
  LayoutModel model;
  const BaseMaterial* a = model.material("A");
  const BaseMaterial* b = model.material("B");
  const BaseMaterial* c = model.material("C");
  // values and error are what the owning dialog receives; an empty error means that the layout
  // passed the check.
  struct Case {
    const char* what;
    std::vector<const BaseMaterial*> objects;
    std::vector<std::string> texts;
    std::vector<int> sides;
    std::vector<double> values;
    const char* error;
  };
  // An end entry has a word and no distance, so it is returned as -1; this also lets a step at 0
  // ft stand next to Begin without counting as a duplicate. Equal steps and unlike materials still
  // return all the values along with their message, while a negative distance ends the reading,
  // leaving only the -1 of Begin.
  const Case cases[] = {
      {"two steps",
       {a, a, b, b, c, c},
       {"Begin", "20 ft", "20 ft", "40 ft", "40 ft", "End"},
       {0, -1, 1, -1, 1, 0},
       {-1, 20, 20, 40, 40, -1},
       ""},
      {"a step at 0 next to Begin",
       {a, a, b, b},
       {"Begin", "0 ft", "0 ft", "End"},
       {0, -1, 1, 0},
       {-1, 0, 0, -1},
       ""},
      {"two steps at one distance",
       {a, a, b, b, c, c},
       {"Begin", "20 ft", "20 ft", "20 ft", "20 ft", "End"},
       {0, -1, 1, -1, 1, 0},
       {-1, 20, 20, 20, 20, -1},
       "Two material changes occupy the same distance"},
      {"a begin half unlike the change before",
       {a, b, b, b, c, c},
       {"Begin", "20 ft", "20 ft", "40 ft", "40 ft", "End"},
       {0, -1, 1, -1, 1, 0},
       {-1, 20, 20, 40, 40, -1},
       "Materials must be constant between change distances"},
      {"a negative distance",
       {a, a, b, b},
       {"Begin", "-2 ft", "-2 ft", "End"},
       {0, -1, 1, 0},
       {-1},
       "Material change distance is negative"},
      {"an empty layout", {}, {}, {}, {}, ""},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    // The page is never activated here: the checks work from the three vectors, not from the
    // controls.
    Material page(&model.input);
    page.layoutObjects = row.objects;
    page.layoutDistanceTexts = row.texts;
    page.layoutSides = row.sides;
    // Starting with a leftover text shows that the call clears the error itself when the layout is
    // good.
    std::string error = "stale";
    const std::vector<double> values = page.getMaterialDistances(error);
    EXPECT_EQ(error, row.error);
    // Fatal, because the loop below indexes both vectors by the same i.
    ASSERT_EQ(values.size(), row.values.size());
    for (std::size_t i = 0; i < values.size(); ++i) EXPECT_NEAR(values[i], row.values[i], kTolerance);
    // getMaterials returns every entry even where the distance check failed, and it resets the
    // error too, so a caller must look at one message before making the next call.
    EXPECT_EQ(page.getMaterials(error).size(), row.objects.size());
    EXPECT_EQ(error, "");
  }
}

TEST_F(LayoutTest, MaterialLayoutChoosingAMaterialChangesTheSelectedEntryOnly) {
  LayoutModel model;
  Material page(&model.input);
  loadSteps(page, model, 1);
  // Choice 2 is C, at model index 3. Only entry 1 takes it, not the whole span, so the span from
  // Begin to 20 ft now starts with A and ends with C.
  page.pickEntry(Material::IDC_MATERIAL, 2);
  EXPECT_EQ(names(page.layoutObjects), (std::vector<std::string>{"A", "C", "B", "B", "C", "C"}));
  std::string error;
  page.getMaterialDistances(error);
  EXPECT_EQ(error, "Materials must be constant between change distances");
}

TEST_F(LayoutTest, MaterialLayoutLeavingWithABadInnerDistanceIsRefusedAndTheClickPutBack) {
  // Collects the message texts the page would show, so the test can count and compare them.
  RecordingBox box;
  LayoutModel model;
  Material page(&model.input);
  loadSteps(page, model, 1);
  page.setText(Material::IDC_DISTANCE, "-5 ft");
  page.selectLine(Material::IDC_LAYOUT_LIST, 4);
  EXPECT_EQ(box.texts, std::vector<std::string>{"Material change distance is negative"});
  EXPECT_EQ(page.getCurSel(Material::IDC_LAYOUT_LIST), 1);
  EXPECT_EQ(page.focusedControl(), Material::IDC_DISTANCE);
  // A force is not a length, so this text fails when it is read, before its sign could matter.
  page.setText(Material::IDC_DISTANCE, "12 kip");
  EXPECT_FALSE(page.OnKillActive());
  EXPECT_EQ(box.texts.size(), 2u);
  // The wording for unreadable text is left open; it only has to differ from the message for a
  // negative distance.
  EXPECT_NE(box.texts.back(), "Material change distance is negative");
  // An end entry's word is never checked.
  loadSteps(page, model, 0);
  EXPECT_TRUE(page.OnKillActive());
}

TEST_F(LayoutTest, SectionLayoutShapesMustInterpolateBetweenChangePointsButNotAcrossASteps) {
  LayoutModel model;
  const BaseShape* rectangle = model.shape(0);
  const BaseShape* circle = model.shape(1);
  struct Case {
    const char* what;
    std::vector<const BaseShape*> shapes;
    std::vector<std::string> texts;
    std::vector<int> sides;
    const char* error;
  };
  // A rectangle cannot turn gradually into a circle, so the change between them needs a step:
  // rectangle up to 20 ft, circle from there on. Two entries at 20 ft are one change when their
  // sides are -1 and 1, but two changes at the same distance when both sides are 0, even with
  // equal shapes.
  const Case cases[] = {
      {"an unstepped point",
       {rectangle, circle, circle},
       {"Begin", "20 ft", "End"},
       {0, 0, 0},
       "Shapes must be interpolatable between change distances"},
      {"a step",
       {rectangle, rectangle, circle, circle},
       {"Begin", "20 ft", "20 ft", "End"},
       {0, -1, 1, 0},
       ""},
      {"two points at one distance",
       {rectangle, rectangle, rectangle, rectangle},
       {"Begin", "20 ft", "20 ft", "End"},
       {0, 0, 0, 0},
       "Two section changes occupy the same distance"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    Shape page(&model.input);
    page.layoutObjects = row.shapes;
    page.layoutDistanceTexts = row.texts;
    page.layoutSides = row.sides;
    std::string error;
    page.getSectionDistances(error);
    EXPECT_EQ(error, row.error);
  }
}

TEST_F(LayoutTest, SectionLayoutTheStepMenuInsertsAStepOrAnUnsteppedPoint) {
  // Stands in for the popup menu: it records what was to be shown and where, and answers at once.
  // It installs itself when made and puts the previous service back when destroyed, so a fatal
  // assertion that leaves the test early also restores it.
  struct ScriptedMenu : PopupMenuService {
    ScriptedMenu() : previous(installPagePopupMenu(this)) {}
    ~ScriptedMenu() override { installPagePopupMenu(previous); }
    int trackPopupMenu(const std::vector<Item>& items, int x, int y) override {
      shown = items;
      at = {x, y};
      return answer;
    }
    PopupMenuService* previous;
    std::vector<Item> shown;
    std::pair<int, int> at;
    // 0 means that the menu was closed without a choice.
    int answer = 0;
  } menu;
  LayoutModel model;
  Shape page(&model.input);
  page.layoutObjects = {model.shape(0), model.shape(0)};
  page.layoutDistanceTexts = {"Begin", "End"};
  page.layoutSides = {0, 0};
  // The menu opens at the button's top right corner: x = 10 + 75 = 85, y = 120.
  page.setPixelRect(Shape::IDC_ADD, 10, 120, 75, 21);
  page.activate();
  page.updateControls();

  page.click(Shape::IDC_ADD);  // closed without a choice
  ASSERT_EQ(menu.shown.size(), 2u);
  EXPECT_EQ(menu.shown[0].commandId, Shape::ID_STEPPED);
  EXPECT_EQ(menu.shown[1].text, "Section change is &NOT stepped");
  EXPECT_EQ(menu.at, (std::pair<int, int>{85, 120}));
  // Closing the menu leaves the layout at its two end entries.
  EXPECT_EQ(page.layoutSides.size(), 2u);

  // An unstepped change is a single entry with side 0, not a pair, and it becomes the selected
  // one.
  menu.answer = Shape::ID_NOT_STEPPED;
  page.click(Shape::IDC_ADD);
  EXPECT_EQ(page.layoutSides, (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(page.getText(Shape::IDC_SIDE_LABEL), "Section change not stepped");
  menu.answer = Shape::ID_STEPPED;
  page.click(Shape::IDC_ADD);
  // The step goes in behind the selected unstepped point; in front of it the sides would read 0,
  // -1, 1, 0, 0.
  EXPECT_EQ(page.layoutSides, (std::vector<int>{0, 0, -1, 1, 0}));
  EXPECT_EQ(page.getText(Shape::IDC_DELETE), "Delete Step");
}

TEST_F(LayoutTest, SectionLayoutTheSideLabelsFollowTheOrientation) {
  struct Case {
    int orientation;
    int selected;
    const char* label;
    const char* word;
  };
  // Entry 1 is the begin half and entry 2 the end half. Orientation 0 names them Begin and End; 2
  // and 3 both use Above and Below but in opposite order, because with 3 the distances run up from
  // the bottom.
  const Case cases[] = {
      {0, 1, "Section is toward BEGIN", "\tBegin"}, {0, 2, "Section is toward END", "\tEnd"},
      {2, 1, "Section is ABOVE", "\tAbove"},        {2, 2, "Section is BELOW", "\tBelow"},
      {3, 1, "Section is BELOW", "\tBelow"},        {3, 2, "Section is ABOVE", "\tAbove"},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.label);
    LayoutModel model;
    Shape page(&model.input);
    page.layoutObjects = {model.shape(0), model.shape(0), model.shape(1), model.shape(1)};
    page.layoutDistanceTexts = {"Begin", "20 ft", "20 ft", "End"};
    page.layoutSides = {0, -1, 1, 0};
    page.orientation = row.orientation;
    page.selectedEntry = row.selected;
    page.activate();
    EXPECT_EQ(page.getText(Shape::IDC_SIDE_LABEL), row.label);
    // word already carries the tab in front of it, so the line reads distance, tab, side word,
    // tab, shape name.
    EXPECT_EQ(page.getEntry(Shape::IDC_LAYOUT_LIST, row.selected),
              std::string("20 ft") + row.word + "\t" + page.layoutObjects[row.selected]->getName());
  }
}

// The unit factors of the shown texts, from the foot, written here.
double perFoot(const std::string& symbol) {
  if (symbol == "ft^4" || symbol == "ft4") return 1.0;
  // A moment of inertia is a length to the fourth power, so the length factor is too: 12^4 = 20736
  // in^4 to one ft^4.
  if (symbol == "in^4" || symbol == "in4") return 12.0 * 12.0 * 12.0 * 12.0;
  if (symbol == "m^4" || symbol == "m4") return 0.3048 * 0.3048 * 0.3048 * 0.3048;
  if (symbol == "mm^4" || symbol == "mm4") return 304.8 * 304.8 * 304.8 * 304.8;
  // Marks the test as failed without leaving it, so a return value is still needed.
  ADD_FAILURE() << "unknown unit " << symbol;
  return 0.0;
}

class UnitSystemTest : public ModelTest {
 protected:
  // Switches the unit system and the specification together, so that the two always match.
  void useUnits(bool si) {
    use(si ? ModelEnvironment::kSI : ModelEnvironment::kUS, si ? SpecKind::LrfdSI : SpecKind::LrfdUS);
  }
};

TEST_F(UnitSystemTest, MaterialPropertiesNameDensityInSIAndUnitWeightInUS) {
  LayoutModel model;
  for (const bool si : {true, false}) {
    SCOPED_TRACE(si ? "SI" : "US");
    useUnits(si);
    // Made anew after each switch, so its labels and values are set up under the units being
    // tested.
    Material page(&model.input);
    loadSteps(page, model, 0);
    EXPECT_EQ(page.getText(Material::IDC_WEIGHT_LABEL), si ? "Density" : "Unit Weight");
    EXPECT_NE(page.getText(Material::IDC_WEIGHT), "Unknown Value");
    const std::string poisson = page.getText(Material::IDC_POISSON);
    EXPECT_EQ(poisson.size(), 6u) << poisson;  // "0.2000": four decimals
    // The heading of the properties names the material of the selected entry, here A on Begin.
    EXPECT_EQ(page.getText(Material::IDC_PROPERTIES), "A");
  }
}

TEST_F(UnitSystemTest, ShapePropertiesAreTheFactoredOnes) {
  // The units come before the model, whose objects read them when they are made.
  useUnits(false);
  LayoutModel model;
  Shape page(&model.input);
  page.layoutObjects = {model.shape(0), model.shape(0)};
  page.layoutDistanceTexts = {"Begin", "End"};
  page.layoutSides = {0, 0};
  page.activate();
  // The control holds a number, a blank and a unit symbol, which are taken apart below so the test
  // works with whichever unit is shown.
  const std::string shown = page.getText(Shape::IDC_IXX);
  const std::size_t blank = shown.find(' ');
  ASSERT_NE(blank, std::string::npos) << shown;
  // 0.5 x b h^3 / 12 with b = 2 ft, h = 1 ft.
  const double expected = 0.5 * 2.0 * 1.0 / 12.0;
  // Dividing by the units in one ft^4 brings the shown number back to ft^4: 1728 in^4 / 20736 =
  // 0.0833.
  const double read = std::stod(shown.substr(0, blank)) / perFoot(shown.substr(blank + 1));
  // Shown to the unit's decimals: within half of its last digit (the gross 0.1667 is far outside).
  const std::size_t point = shown.find('.');
  // Counts the digits between the point and the blank: in a text like "1728.00 in^4" the blank is
  // at 7 and the point at 4, so 7 - 4 - 1 = 2. A number without a point has none.
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(blank - point - 1);
  // The rounding allowance is in the shown unit, so it is divided by the same factor as the value.
  EXPECT_NEAR(read, expected, 0.5 * std::pow(10.0, -decimals) / perFoot(shown.substr(blank + 1))) << shown;
  EXPECT_EQ(page.getText(Shape::IDC_PROPERTIES), "Rect");
}

TEST_F(LayoutTest, SectionLayoutAShapeWithoutPropertiesShowsUnknownValuesAndNoOutline) {
  BridgeModelInput input;
  auto raw = std::make_unique<RectangleShape>();
  raw->setName("Raw");
  raw->compute();
  raw->setWidth(3.0);  // changed since computed: no properties to read
  input.insertSectionShape(std::move(raw), 0);
  Shape page(&input);
  page.layoutObjects = {input.getSectionShape(0), input.getSectionShape(0)};
  page.layoutDistanceTexts = {"Begin", "End"};
  page.layoutSides = {0, 0};
  // The page must cope with a shape that has no properties to read, rather than pass the failure
  // on to the dialog.
  EXPECT_NO_THROW(page.activate());
  // Relies on the ids from IDC_AREA to IDC_CG_BOTTOM being consecutive and all belonging to
  // property values; a different control numbered in between would break the loop.
  for (int id = Shape::IDC_AREA; id <= Shape::IDC_CG_BOTTOM; ++id)
    EXPECT_EQ(page.getText(id), "Unknown Value");
  EXPECT_TRUE(page.preview().x.empty());
}

TEST_F(LayoutTest, SectionLayoutThePreviewAreasLieInsideItsFrame) {
  LayoutModel model;
  Shape page(&model.input);
  // Given as left, top, width and height, so the frame runs to 235 on the right and 280 at the
  // bottom.
  page.setPixelRect(Shape::IDC_PREVIEW, 10, 150, 225, 130);
  const ShapePreview preview = page.preview();
  // The boxes are left, top, right, bottom. The interior is 2 pixels in from the left, right and
  // bottom edges and 13 below the top: 10 + 2, 150 + 13, 235 - 2, 280 - 2.
  EXPECT_EQ(preview.interior, (PagePixelBox{12, 163, 233, 278}));
  // The plot lies inside the interior by 8 pixels at the left and right, 5 at the top and 11 at
  // the bottom.
  EXPECT_EQ(preview.plot, (PagePixelBox{20, 168, 225, 267}));
  // Only the increase is checked, since setting the page up may already have asked for repaints.
  const int before = page.repaintRequests();
  page.layoutObjects = {model.shape(0), model.shape(0)};
  page.layoutDistanceTexts = {"Begin", "End"};
  page.layoutSides = {0, 0};
  page.activate();
  EXPECT_GT(page.repaintRequests(), before);
  // One element for the whole rectangle, not one for each corner; a shape without an outline gives
  // none.
  EXPECT_EQ(page.preview().x.size(), 1u);
}

TEST_F(LayoutTest, SectionLayoutCentringSplitsTheSpareWidthEqually) {
  double low = 0.0, high = 14.0;
  // The axis is 14 long and the data 10, so the spare 4 is split into 2 on each side: -2 to 12.
  // The limits are changed in place, and the result tells whether they moved.
  EXPECT_TRUE(centreAxisOnData(0.0, 10.0, low, high));
  EXPECT_DOUBLE_EQ(low, -2.0);
  EXPECT_DOUBLE_EQ(high, 12.0);
  low = 0.0;
  high = 10.0;
  // The axis already fits the data exactly, so there is nothing to split and the call reports no
  // change.
  EXPECT_FALSE(centreAxisOnData(0.0, 10.0, low, high));
}

// The offsets page: rows as texts, kept in order of distance while the user types.
void loadOffsets(DlpColumnOffset& page, std::vector<std::string> distances, int selected) {
  page.distanceTexts = distances;
  // The three text vectors are parallel and need the same length as the distances.
  page.yOffsetTexts.assign(distances.size(), "1.00 in");
  page.zOffsetTexts.assign(distances.size(), "2.00 in");
  // Each row's y offset is its starting index, so the tests can tell from "0 in" or "2 in" which
  // row went where and that its values moved along with its distance.
  for (std::size_t i = 0; i < distances.size(); ++i) page.yOffsetTexts[i] = std::to_string(i) + " in";
  page.selectedRow = selected;
  page.activate();
  page.updateControls();
}

TEST_F(LayoutTest, ColumnOffsetsAnEmptyTableShowsItsPlaceholderWithNothingToEdit) {
  DlpColumnOffset page;
  loadOffsets(page, {}, 0);
  EXPECT_EQ(page.control(DlpColumnOffset::IDC_OFFSET_LIST).entries, std::vector<std::string>{"No offsets"});
  for (int id : {DlpColumnOffset::IDC_DELETE, DlpColumnOffset::IDC_DISTANCE, DlpColumnOffset::IDC_Y_OFFSET,
                 DlpColumnOffset::IDC_Z_OFFSET})
    EXPECT_FALSE(page.isEnabled(id)) << id;
  // Add stays available, as it is the only way to get a first row.
  EXPECT_TRUE(page.isEnabled(DlpColumnOffset::IDC_ADD));
}

TEST_F(LayoutTest, ColumnOffsetsEditsKeepTheRowsOrdered) {
  // One user edit on a table of offsets. Since the y offsets number the starting rows, yOffsets
  // shows the order expected after the edit.
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    int selected;
    std::function<void(DlpColumnOffset&)> edit;
    std::vector<std::string> distances;
    std::vector<std::string> yOffsets;
    int selectedAfter;
  };
  const std::string z = zeroValueText(unit_key::kMajorLength);
  // Add copies the selected row behind itself, or makes a zero row in an empty table. A typed
  // distance moves its row to the ordered place, behind equal ones, and the selection goes with
  // it: 2 ft typed into row 0 ends at row 1. A unit pick leaves the order alone. Deleting the last
  // row selects the one before it.
  const Case cases[] = {
      {"Add without a selection",
       {},
       0,
       [](DlpColumnOffset& p) { p.click(DlpColumnOffset::IDC_ADD); },
       {z},
       {zeroValueText(unit_key::kMinorLength)},
       0},
      {"Add on row 2",
       {"1 ft", "2 ft", "3 ft"},
       2,
       [](DlpColumnOffset& p) { p.click(DlpColumnOffset::IDC_ADD); },
       {"1 ft", "2 ft", "3 ft", "3 ft"},
       {"0 in", "1 in", "2 in", "2 in"},
       2},
      {"a distance past every row",
       {"1 ft", "2 ft", "3 ft"},
       0,
       [](DlpColumnOffset& p) { p.typeText(DlpColumnOffset::IDC_DISTANCE, "9 ft"); },
       {"2 ft", "3 ft", "9 ft"},
       {"1 in", "2 in", "0 in"},
       2},
      {"an equal distance goes after",
       {"1 ft", "2 ft", "3 ft"},
       0,
       [](DlpColumnOffset& p) { p.typeText(DlpColumnOffset::IDC_DISTANCE, "2 ft"); },
       {"2 ft", "2 ft", "3 ft"},
       {"1 in", "0 in", "2 in"},
       1},
      {"a unit pick moves nothing",
       {"1 ft", "2 ft", "3 ft"},
       0,
       [](DlpColumnOffset& p) {
         p.setText(DlpColumnOffset::IDC_DISTANCE, "9 ft");
         p.dropDown(DlpColumnOffset::IDC_DISTANCE);
         p.pickEntry(DlpColumnOffset::IDC_DISTANCE, 0);
       },
       {"", "2 ft", "3 ft"},
       {"0 in", "1 in", "2 in"},
       0},
      {"deleting the last row",
       {"1 ft", "2 ft", "3 ft"},
       2,
       [](DlpColumnOffset& p) { p.click(DlpColumnOffset::IDC_DELETE); },
       {"1 ft", "2 ft"},
       {"0 in", "1 in"},
       1},
      {"deleting the only row",
       {"1 ft"},
       0,
       [](DlpColumnOffset& p) { p.click(DlpColumnOffset::IDC_DELETE); },
       {},
       {},
       0},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.what);
    DlpColumnOffset page;
    loadOffsets(page, row.rows, row.selected);
    row.edit(page);
    std::vector<std::string> distances = row.distances;
    // An empty first text marks the unit pick, whose result is known only once the page has filled
    // its drop-down list; the entry picked is read back from there.
    if (!distances.empty() && distances[0].empty())
      distances[0] = page.getEntry(DlpColumnOffset::IDC_DISTANCE, 0);
    EXPECT_EQ(page.distanceTexts, distances);
    EXPECT_EQ(page.yOffsetTexts, row.yOffsets);
    // After the only row is deleted, the list has no row left whose selection could be compared.
    if (!row.distances.empty()) {
      EXPECT_EQ(page.getCurSel(DlpColumnOffset::IDC_OFFSET_LIST), row.selectedAfter);
    }
  }
}

TEST_F(LayoutTest, ColumnOffsetsLeavingChecksTheFieldsAndTheDialogReadsTheRows) {
  struct Case {
    const char* distance;
    const char* message;
  };
  const Case cases[] = {{"0 ft", ""}, {"-0.1 ft", "Offset distance is negative"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.distance);
    // A new recorder for each row, so the messages of one case are not counted in the next.
    RecordingBox box;
    DlpColumnOffset page;
    loadOffsets(page, {"1 ft"}, 0);
    page.setText(DlpColumnOffset::IDC_DISTANCE, row.distance);
    // An empty message means that leaving is allowed, so the one text decides both the return
    // value and whether a box appears. Zero is accepted; only distances below it are refused.
    EXPECT_EQ(page.OnKillActive(), std::string(row.message).empty());
    EXPECT_EQ(box.texts.empty(), std::string(row.message).empty());
    if (!box.texts.empty()) {
      EXPECT_EQ(box.texts[0], row.message);
    }
  }
  DlpColumnOffset page;
  loadOffsets(page, {"1 ft", "-0.1 ft", "3 ft"}, 0);
  std::string error;
  // Reading stops at the negative second row, so only the 1 ft before it is returned. The getters
  // report through the error string, not a message box.
  EXPECT_EQ(page.getDistances(error).size(), 1u);
  EXPECT_EQ(error, "Offset distance is negative");
  // The offsets are read apart from the distances: all three rows come back and the error is
  // cleared, although the second distance is bad.
  const std::vector<double> y = page.getYOffsets(error);
  EXPECT_EQ(error, "");
  ASSERT_EQ(y.size(), 3u);
  EXPECT_NEAR(y[2], 2.0 / 12.0, kTolerance);  // 2 in in feet
}

TEST_F(LayoutTest, ColumnTypeSheetFivePagesInTabOrderAndTheDatumSwitch) {
  LayoutModel model;
  DlsColumnType sheet(&model.input);
  // Fatal, because the tabs are then read by index up to 4.
  ASSERT_EQ(sheet.getPageCount(), 5);
  std::vector<std::string> tabs;
  for (int i = 0; i < 5; ++i) tabs.push_back(sheet.getTabText(i));
  EXPECT_EQ(tabs,
            (std::vector<std::string>{"Cross Sections", "Materials", "Offsets", "Result Points", "FE"}));
  EXPECT_EQ(sheet.caption(), "ColumnType");

  // What the column type dialog does on "From Column Bottom": orientation 3, the end words, and
  // both layout lists refilled and shown.
  const BaseMaterial* a = model.material("A");
  const BaseMaterial* b = model.material("B");
  sheet.materialPage.layoutObjects = {a, a, b, b};
  sheet.materialPage.layoutDistanceTexts = {"Top", "10 ft", "10 ft", "Bottom"};
  sheet.materialPage.layoutSides = {0, -1, 1, 0};
  sheet.shapePage.layoutObjects = {model.shape(0), model.shape(0), model.shape(1), model.shape(1)};
  sheet.shapePage.layoutDistanceTexts = {"Top", "10 ft", "10 ft", "Bottom"};
  sheet.shapePage.layoutSides = {0, -1, 1, 0};
  sheet.embed();
  // Generic, because the two pages are different types that share these member names.
  auto datumFromBottom = [&](auto& page) {
    // Set before the list is refilled, since the side words are chosen from the orientation as the
    // lines are built.
    page.orientation = 3;
    page.layoutDistanceTexts.front() = "Bottom";
    page.layoutDistanceTexts.back() = "Top";
    // The vectors are plain fields, so writing to them does not change the list control; it has to
    // be refilled and the selection shown again.
    page.fillLayoutList();
    page.showSelectedEntry();
  };
  datumFromBottom(sheet.materialPage);
  datumFromBottom(sheet.shapePage);
  // Only the words change: the entries, their distances and materials keep their order, so A now
  // belongs to the bottom. The half with side -1 reads Below, because distances run upward from
  // the bottom.
  EXPECT_EQ(sheet.materialPage.control(Material::IDC_LAYOUT_LIST).entries,
            (std::vector<std::string>{"Bottom\t\tA", "10 ft\tBelow\tA", "10 ft\tAbove\tB", "Top\t\tB"}));
  EXPECT_EQ(sheet.shapePage.control(Shape::IDC_LAYOUT_LIST).entries,
            (std::vector<std::string>{"Bottom\t\tRect", "10 ft\tBelow\tRect", "10 ft\tAbove\tRound",
                                      "Top\t\tRound"}));
}

}  // namespace layout_pages_test
