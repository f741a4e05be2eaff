// The column types: the editor's commit protocol on page records, and the dialog with its embedded
// sheet. Nothing reaches the model before Apply or OK, and then only as one batch of undoable
// commands.

#include <gtest/gtest.h>

#include <QListWidget>
#include <memory>
#include <string>
#include <vector>

#include "AlignmentFixture.h"
#include "app/DialogRegistry.h"
#include "dialogs/ColumnTypePages.h"
#include "dialogs/DlgColumnType.h"
#include "dialogs/RegisterDialogs.h"
#include "sections/BoxGSolidShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace column_type_test {

using namespace dialogs_test;
using Editor = ColumnTypeEditor;

// The tests compare these texts character for character, line breaks included. Each ends in a
// blank line so that the two can be joined, shape sentence first, when both a shape and a material
// are absent.
const std::string kShapeSentence =
    "At least one cross section must be\r\ndefined prior to creation of columns.\r\n\r\n";
const std::string kMaterialSentence =
    "At least one concrete, steel or arbitrary material\r\nmust be defined prior to creation of "
    "columns.\r\n\r\n";

// The cast is unchecked, so call it only from a script that was registered under
// DlgColumnType::kTemplateId.
DlgColumnType& columnDialog(Dialog& dialog) {
  return static_cast<DlgColumnType&>(dialog);
}

// The helpers fill the input model directly, without the editor or its commands, so what they add
// leaves the sink empty. A test can then read the sink as the record of what the dialog or editor
// did.
class ColumnTypeTest : public AlignmentTest {
 protected:
  // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. The
  // model owns the shape from then on, so the pointer is good until the shape is removed from the
  // model.
  template <class Shape>
  BaseShape* addShape(const std::string& name) {
    auto shape = std::make_unique<Shape>();
    shape->setName(name);
    shape->compute();
    BaseShape* made = shape.get();
    input().insertSectionShape(std::move(shape), -1);
    return made;
  }
  template <class Material>
  BaseMaterial* addMaterial(const std::string& name) {
    auto material = std::make_unique<Material>();
    material->setName(name);
    BaseMaterial* made = material.get();
    input().insertMaterial(std::move(material), -1);
    return made;
  }
  // Call addShapeAndConcrete first if the type needs contents; without both pointers it gets a
  // name and nothing else. The same shape and material stand at both ends, and -1.0 marks an end
  // rather than a measured distance.
  ColumnType* addType(const std::string& name) {
    auto type = std::make_unique<ColumnType>();
    type->setName(name);
    if (shape && concrete) {
      type->setSections({shape, shape}, {-1.0, -1.0});
      type->setMaterials({concrete, concrete}, {-1.0, -1.0});
    }
    ColumnType* made = type.get();
    input().insertColumnType(std::move(type), -1);
    return made;
  }
  // Fills the two fixture pointers that addType reads, so it has to come before addType.
  void addShapeAndConcrete() {
    shape = addShape<RectangleShape>("Pier");
    concrete = addMaterial<ConcreteMaterial>("Concrete 1");
  }
  std::vector<std::string> modelNames() {
    std::vector<std::string> names;
    for (int i = 0; i < input().getNumColumnTypes(); ++i)
      names.push_back(input().getColumnType(i)->getName());
    return names;
  }
  // The script has to be registered before DoModal, which does not return until the dialog closes.
  // Each script therefore has to end by closing the dialog with OK or Cancel, and checks on the
  // final model belong after this call.
  int run(std::function<void(Dialog&)> script, int current = 0) {
    scriptModal(DlgColumnType::kTemplateId, std::move(script));
    DlgColumnType dialog(manager(), sink);
    dialog.setCurrentColumnType(current);
    return dialog.DoModal();
  }

  // Neither pointer owns anything. Both stay null until addShapeAndConcrete, and addType tests
  // them for that reason.
  BaseShape* shape = nullptr;
  BaseMaterial* concrete = nullptr;
};

// --- the editor, on page records -----------------------------------------------------------------

TEST_F(ColumnTypeTest, StepFlagsMarkBothHalvesOfAStep) {
  // Two equal neighbouring distances form a step: the first gets -1 and the second 1, so 10, 10
  // gives -1, 1. The ends are excluded, which is why {-1, -1} gives two zeros although its values
  // are equal.
  const struct {
    std::vector<double> distances;
    std::vector<int> flags;
  } cases[] = {
      {{-1, 10, 10, 20, -1}, {0, -1, 1, 0, 0}},
      {{-1, 10, 20, 20, -1}, {0, 0, -1, 1, 0}},
      {{-1, 10, 20, -1}, {0, 0, 0, 0}},
      {{-1, -1}, {0, 0}},
      {{-1}, {0}},
      {{}, {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Editor::stepFlags(c.distances), c.flags);
}

TEST_F(ColumnTypeTest, DistanceTextsNameTheEndsByTheDatum) {
  // Built with the converter instead of written out, so the expectation follows whatever units and
  // precision are in force.
  const std::string ten = unitConverter.formatValue(10.0, unit_key::kMajorLength, true, -1);
  // The datum names the first end and the other word goes to the last; the inner distance reads
  // the same either way. A datum that is neither TOP nor BOTTOM, such as 7, yields question marks
  // instead of a wrong word.
  const struct {
    int datum;
    std::vector<std::string> texts;
  } cases[] = {{ColumnType::TOP, {"Top", ten, "Bottom"}},
               {ColumnType::BOTTOM, {"Bottom", ten, "Top"}},
               {7, {"?", ten, "?"}}};
  for (const auto& c : cases)
    EXPECT_EQ(Editor::distanceTexts({-1.0, 10.0, -1.0}, c.datum), c.texts) << c.datum;
}

TEST_F(ColumnTypeTest, WithoutTypesThePlaceholderHoldsTwoSectionsAndTwoMaterials) {
  addShapeAndConcrete();
  Editor editor(input(), sink);
  EXPECT_EQ(editor.count(), 0);
  EXPECT_EQ(editor.workingName, "Unknown");
  // With no types there is no valid index, and -1 yields the placeholder. Its entries are the
  // model's one shape and one concrete, each used for both ends, measured from the bottom.
  const Editor::PageValues pages = editor.loadColumnType(-1);
  EXPECT_EQ(pages.sections.entries, (std::vector<const BaseShape*>{shape, shape}));
  EXPECT_EQ(pages.sections.texts, (std::vector<std::string>{"Bottom", "Top"}));
  EXPECT_EQ(pages.sections.layoutCode, Editor::kFromBottom);
  EXPECT_EQ(pages.materials.entries, (std::vector<const BaseMaterial*>{concrete, concrete}));
  EXPECT_EQ(pages.materials.texts, (std::vector<std::string>{"Bottom", "Top"}));
  EXPECT_EQ(pages.results.evenCount, 1);
  EXPECT_EQ(pages.nodes.evenCount, 4);
}

TEST_F(ColumnTypeTest, NewTakesTheFirstColumnShapeAndRefusesWithoutMaterial) {
  // The two indices point into the case's own lists and name the entry a new type must take. They
  // are not looked at when a refusal is expected, so -1 there is just a filler.
  const struct {
    const char* what;
    std::vector<std::string> shapes;     // "box", "solid box" or "rect"
    std::vector<std::string> materials;  // "concrete", "steel", "prestress" or "plain"
    std::string refusal;
    int shapeIndex;
    int materialIndex;
  } cases[] = {
      {"only box girders", {"box", "box"}, {"concrete"}, "", 0, 0},
      {"a rectangle after a box", {"box", "rect"}, {"steel"}, "", 1, 0},
      {"a rectangle after a solid box", {"solid box", "rect"}, {"concrete"}, "", 1, 0},
      {"only prestress", {"rect"}, {"prestress"}, kMaterialSentence, 0, -1},
      // Strand is a material too, yet only a plain material of the base class counts.
      {"a plain material after prestress", {"rect"}, {"prestress", "plain"}, "", 0, 1},
      {"steel after prestress", {"rect"}, {"prestress", "steel", "concrete"}, "", 0, 1},
      {"neither", {}, {"prestress"}, kShapeSentence + kMaterialSentence, -1, -1},
      {"no shape", {}, {"concrete"}, kShapeSentence, -1, -1},
  };
  for (const auto& c : cases) {
    // One fixture serves all cases, so the shapes and materials of the previous case are cleared
    // first. Column types need no clearing: addNewType leaves them in the editor, whose commands
    // are not executed here.
    SCOPED_TRACE(c.what);
    while (input().getNumSectionShapes() > 0) input().removeSectionShape(0);
    while (input().getNumMaterials() > 0) input().removeMaterial(0);
    // Kept in the order of insertion, so that shapeIndex and materialIndex select the very objects
    // that went into the model.
    std::vector<BaseShape*> shapes;
    for (const std::string& kind : c.shapes) {
      if (kind == "box") shapes.push_back(addShape<BoxGirderShape>("Box"));
      if (kind == "solid box") shapes.push_back(addShape<BoxGSolidShape>("Solid"));
      if (kind == "rect") shapes.push_back(addShape<RectangleShape>("Rect"));
    }
    std::vector<BaseMaterial*> materials;
    for (const std::string& kind : c.materials) {
      if (kind == "concrete") materials.push_back(addMaterial<ConcreteMaterial>("C"));
      if (kind == "steel") materials.push_back(addMaterial<SteelMaterial>("S"));
      if (kind == "prestress") materials.push_back(addMaterial<PrestressMaterial>("P"));
      if (kind == "plain") materials.push_back(addMaterial<BaseMaterial>("M"));
    }
    Editor editor(input(), sink);
    EXPECT_EQ(editor.newTypeRefusal(), c.refusal);
    // A refused case has no type to inspect, and its index may be -1, which would turn into a huge
    // subscript in the casts below.
    if (!c.refusal.empty()) continue;
    editor.addNewType();
    ASSERT_EQ(editor.count(), 1);
    const ColumnType& made = editor.type(0);
    // A new type uses one shape for both ends. For a rectangle after a box the index is 1, so the
    // expected list is the rectangle twice; with box girders alone the first of them is taken
    // after all.
    EXPECT_EQ(made.getSections(),
              (std::vector<BaseShape*>(2, shapes[static_cast<std::size_t>(c.shapeIndex)])));
    EXPECT_EQ(made.getSectionDistances(), (std::vector<double>{-1.0, -1.0}));
    EXPECT_EQ(made.getMaterials(),
              (std::vector<BaseMaterial*>(2, materials[static_cast<std::size_t>(c.materialIndex)])));
    EXPECT_TRUE(editor.newType);
  }
}

TEST_F(ColumnTypeTest, NamesTakeTheFirstFreeNumber) {
  addShapeAndConcrete();
  Editor editor(input(), sink);
  // The second name must differ from the first although neither type is in the model yet, so
  // numbering has to look at the editor's own list.
  editor.addNewType();
  editor.addNewType();
  EXPECT_EQ(editor.names(), (std::vector<std::string>{"Column Type 1", "Column Type 2"}));
  while (input().getNumColumnTypes() > 0) input().removeColumnType(0);
  // Numbers 2 and 3 are taken and 1 is free, which tells the first free number apart from the
  // highest plus one.
  addType("Column Type 2");
  addType("Column Type 3");
  Editor copier(input(), sink);
  // Copying works on the current type, here "Column Type 3". Its trailing number is replaced
  // rather than extended, so the copy becomes "Column Type 1" and is then the current type.
  copier.loadColumnType(1);
  copier.copyCurrentType();
  EXPECT_EQ(copier.type(2).getName(), "Column Type 1");
  EXPECT_EQ(copier.currentType, 2);
  // The name is passed in separately from the index, so a list line can show a name that is still
  // being typed.
  EXPECT_EQ(copier.lineText(2, "Column Type 1"), "Column Type 1\tNot Used");
}

// What the pages would answer for the values loaded, read back as the sheet reads them.
Editor::ReadBack readBackOf(DlsColumnType& sheet, const Editor::PageValues& values) {
  // The values go into the page records first and are then read from them, so a commit in these
  // tests gets its input by the same reading code as the sheet.
  column_type_pages::showValues(sheet, values, true);
  return column_type_pages::read(sheet);
}

TEST_F(ColumnTypeTest, ANewTypeQueuesItsCreationAndCreateThenDeleteCancelOut) {
  addShapeAndConcrete();
  addType("Kept");
  DlsColumnType sheet(&input());
  Editor editor(input(), sink);
  editor.loadColumnType(0);
  editor.addNewType();
  Editor::PageValues pages = editor.loadColumnType(editor.currentType);
  EXPECT_TRUE(editor.newType);  // loading keeps it: the creation is still to queue
  // The commit turns the new type into a queued creation and clears newType, so a second commit
  // would not create it again. The model still holds just "Kept" at this point.
  ASSERT_EQ(editor.commitColumnType(1, pages, readBackOf(sheet, pages)), "OK");
  EXPECT_EQ(editor.pendingCount(), 1);
  EXPECT_FALSE(editor.newType);
  // Deleting a type whose creation is queued adds a second command instead of withdrawing the
  // first, hence the count of 2. The selection falls back to the remaining type.
  editor.deleteCurrentType();
  EXPECT_EQ(editor.pendingCount(), 2);
  EXPECT_EQ(editor.currentType, 0);
  editor.executeCommands();
  // Both in one step.
  EXPECT_EQ(sink.handed, std::vector<std::string>{"New Column Type 1 + Delete Column Type 1"});
  EXPECT_EQ(sink.flags, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(modelNames(), std::vector<std::string>{"Kept"});
}

TEST_F(ColumnTypeTest, ARetypedDistanceIsAChangeAndAnUntouchedTypeIsNot) {
  useUnits(false);
  addShapeAndConcrete();
  ColumnType* type = addType("Pier");
  // An inner section is needed here because the ends show words; 10.0 is the one distance with a
  // text that can be retyped.
  type->setSections({shape, shape, shape}, {-1.0, 10.0, -1.0});
  DlsColumnType sheet(&input());
  Editor editor(input(), sink);
  Editor::PageValues pages = editor.loadColumnType(0);
  ASSERT_EQ(pages.sections.texts[1], unitConverter.formatValue(10.0, unit_key::kMajorLength, true, -1));
  EXPECT_FALSE(editor.isColumnTypeModified(pages));
  // Committing an unchanged type succeeds and queues nothing. The 1 stands for the bottom
  // reference the type already has; the other value would itself be a change.
  EXPECT_EQ(editor.commitColumnType(1, pages, readBackOf(sheet, pages)), "OK");
  EXPECT_EQ(editor.pendingCount(), 0);
  // Only the text in the page values differs now. The model still holds 10.0, yet the type counts
  // as modified and the commit queues a command.
  pages.sections.texts[1] = "10 ft";
  EXPECT_TRUE(editor.isColumnTypeModified(pages));
  EXPECT_EQ(editor.commitColumnType(1, pages, readBackOf(sheet, pages)), "OK");
  EXPECT_EQ(editor.pendingCount(), 1);
}

TEST_F(ColumnTypeTest, CollectReportsTheFirstProblemInItsOrder) {
  addShapeAndConcrete();
  addType("Pier");
  Editor editor(input(), sink);
  editor.loadColumnType(0);
  // Three cases carry two problems at once and expect the one that is checked earlier: the name
  // before the shapes, material distances before node distances, even results before even nodes. A
  // name of blanks counts as empty.
  const struct {
    const char* name;
    std::function<void(Editor::ReadBack&)> spoil;
    std::string problem;
  } cases[] = {
      {"  ", [](Editor::ReadBack& r) { r.shapes.error = "shape"; }, "Column name is empty"},
      {"A",
       [](Editor::ReadBack& r) {
         r.nodeDistances.error = "nodes";
         r.materialDistances.error = "Two material changes occupy the same distance";
       },
       "Two material changes occupy the same distance"},
      {"A",
       [](Editor::ReadBack& r) {
         r.evenResults.error = "Even spacing is negative";
         r.evenNodes.error = "Unknown character in evenly spaced points";
       },
       "Even spacing is negative"},
      {"A", [](Editor::ReadBack&) {}, "OK"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    Editor::ReadBack read;
    // A valid reading to start from, with two entries and two end marks in both layouts. Each case
    // then spoils its own fresh copy, so no error carries over.
    read.shapes.value = {shape, shape};
    read.sectionDistances.value = {-1.0, -1.0};
    read.materials.value = {concrete, concrete};
    read.materialDistances.value = {-1.0, -1.0};
    c.spoil(read);
    // Collecting fills this separate object, not the type in the model. On success it carries the
    // name given and, for the reference code 0, the datum TOP.
    ColumnType target;
    EXPECT_EQ(editor.collectColumnType(c.name, 0, read, target), c.problem);
    if (c.problem == "OK") {
      EXPECT_EQ(target.getName(), "A");
      EXPECT_EQ(target.getDatum(), ColumnType::TOP);
    }
  }
  EXPECT_EQ(editor.pendingCount(), 0);
}

// --- the dialog ----------------------------------------------------------------------------------

TEST_F(ColumnTypeTest, NoTypesShowThePlaceholderDisabled) {
  addShapeAndConcrete();
  run([](Dialog& dialog) {
    EXPECT_EQ(dialog.windowTitle().toStdString(), "Column Types");
    EXPECT_EQ(listLine(dialog, DlgColumnType::kListId, 0), "No column types yet");
    EXPECT_EQ(dialog.controlText(DlgColumnType::kNameId), "Unknown");
    // Everything that acts on an existing type is off, and New is the way forward. The sheet's
    // pages have to be disabled as well, since they show placeholder values that belong to no
    // type.
    for (int id : {DlgColumnType::kListId, DlgColumnType::kNameId, DlgColumnType::kFromTopId,
                   DlgColumnType::kFromBottomId, DlgColumnType::kCopyId, DlgColumnType::kDeleteId})
      EXPECT_FALSE(isEnabled(dialog, id)) << id;
    EXPECT_TRUE(isEnabled(dialog, DlgColumnType::kNewId));
    const DlsColumnType& sheet = columnDialog(dialog).sheet();
    EXPECT_EQ(sheet.shapePage.layoutDistanceTexts, (std::vector<std::string>{"Bottom", "Top"}));
    EXPECT_EQ(sheet.materialPage.layoutDistanceTexts, (std::vector<std::string>{"Bottom", "Top"}));
    EXPECT_FALSE(sheet.shapePage.isEnabled(DlpMemberShape::IDC_LAYOUT_LIST));
    EXPECT_FALSE(sheet.nodePage.isEnabled(DlpMemberDistance::IDC_EVEN_COUNT));
    // OK must not turn the placeholder into a real type named "Unknown", so neither a command nor
    // a modified document may result.
    dialog.clickButton(IDOK);
  });
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ColumnTypeTest, ATypeInUseCannotBeDeletedButCanBeEditedAndCopied) {
  addShapeAndConcrete();
  ColumnType* used = addType("Pier Type");
  Bent* bent = bridge_test::addBent(model(), "Bent 1");
  // The column refers to the type, and that reference is what makes it count as used. The
  // assertion below confirms the setup, so that a disabled Delete button proves something.
  bridge_test::addColumn(model(), bent, "Column 1", 0.0, used);
  ASSERT_TRUE(input().isColumnTypeUsed(used));
  run([](Dialog& dialog) {
    EXPECT_EQ(listLine(dialog, DlgColumnType::kListId, 0), "Pier Type\tIn Use");
    EXPECT_FALSE(isEnabled(dialog, DlgColumnType::kDeleteId));
    EXPECT_TRUE(isEnabled(dialog, DlgColumnType::kCopyId));
    // Typing updates the list line at once, while the "In Use" mark stays because the type is
    // still the one the column refers to.
    dialog.typeText(DlgColumnType::kNameId, "Pier Type A");
    EXPECT_EQ(listLine(dialog, DlgColumnType::kListId, 0), "Pier Type A\tIn Use");
    // The copy takes the name as just typed, so "Pier Type A" gives "Pier Type A 1". No column
    // refers to the copy, which is why Delete becomes available once it is selected.
    dialog.clickButton(DlgColumnType::kCopyId);
    EXPECT_EQ(listLine(dialog, DlgColumnType::kListId, 1), "Pier Type A 1\tNot Used");
    EXPECT_EQ(dialog.getCurSel(DlgColumnType::kListId), 1);
    EXPECT_TRUE(isEnabled(dialog, DlgColumnType::kDeleteId));
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(modelNames(), (std::vector<std::string>{"Pier Type A", "Pier Type A 1"}));
  // The edit and the copy, as one step.
  EXPECT_EQ(sink.handed, std::vector<std::string>{"Pier Type A + New Pier Type A 1"});
}

TEST_F(ColumnTypeTest, TheReferenceSwapsTheEndWordsAtOnceAndTheTypeOnlyAtTheCommit) {
  addShapeAndConcrete();
  ColumnType* type = addType("Pier");
  run([&](Dialog& dialog) {
    const DlsColumnType& sheet = columnDialog(dialog).sheet();
    dialog.clickButton(DlgColumnType::kFromTopId);
    EXPECT_EQ(sheet.shapePage.layoutDistanceTexts, (std::vector<std::string>{"Top", "Bottom"}));
    EXPECT_EQ(sheet.materialPage.layoutDistanceTexts, (std::vector<std::string>{"Top", "Bottom"}));
    EXPECT_EQ(sheet.shapePage.orientation, Editor::kFromTop);
    // The pages have already swapped their words, but the model's type keeps its datum until OK.
    EXPECT_EQ(type->getDatum(), ColumnType::BOTTOM);
    dialog.clickButton(DlgColumnType::kFromBottomId);
    EXPECT_EQ(sheet.shapePage.layoutDistanceTexts, (std::vector<std::string>{"Bottom", "Top"}));
    dialog.clickButton(DlgColumnType::kFromTopId);
    dialog.clickButton(IDOK);
  });
  // Three clicks on the reference buttons end in one command, because the type is compared with
  // the pages at the commit and not at each click.
  ASSERT_EQ(sink.commands.size(), 1u);
  // Read through the pointer from before the dialog: the edit changes the existing object in
  // place, so columns that refer to it stay valid.
  EXPECT_EQ(type->getDatum(), ColumnType::TOP);
}

TEST_F(ColumnTypeTest, BadNamesAndPageProblemsKeepTheDialogAndTheSelection) {
  addShapeAndConcrete();
  addType("A");
  addType("B");
  run([&](Dialog& dialog) {
    dialog.typeText(DlgColumnType::kNameId, "  ");
    // Choosing another entry first commits the current one. The blank name is refused, so the
    // selection has to return to entry 0 or the unsaved edit would appear under the wrong type.
    dialog.chooseEntry(DlgColumnType::kListId, 1);
    EXPECT_EQ(box.texts, std::vector<std::string>{"Please enter a name"});
    EXPECT_EQ(dialog.getCurSel(DlgColumnType::kListId), 0);
    // A valid name again, so that the next refusal comes from the page and not from the name
    // check.
    dialog.typeText(DlgColumnType::kNameId, "A");
    // Two inner sections at one distance that are not a step.
    DlsColumnType& sheet = columnDialog(dialog).sheet();
    sheet.shapePage.layoutObjects = {shape, shape, shape, shape};
    sheet.shapePage.layoutDistanceTexts = {"Bottom", "5", "5", "Top"};
    // Zero sides leave both sections at "5" unmarked. As a proper step they would carry -1 and 1,
    // and the shared distance would then be allowed.
    sheet.shapePage.layoutSides = {0, 0, 0, 0};
    dialog.clickButton(IDOK);
    EXPECT_EQ(box.texts.back(), "Two section changes occupy the same distance");
    EXPECT_EQ(dialog.getCurSel(DlgColumnType::kListId), 0);
    // The refused OK left the dialog open, so the script has to close it another way.
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(ColumnTypeTest, NewWithoutMaterialShowsOneBoxAndChangesNothing) {
  addShape<RectangleShape>("Pier");
  addMaterial<PrestressMaterial>("Strand");
  run([&](Dialog& dialog) {
    dialog.clickButton(DlgColumnType::kNewId);
    // Strand does not count as a column material, so New is refused. The whole list is compared,
    // which also proves that a single box appeared and that the shape sentence was left out.
    EXPECT_EQ(box.texts, std::vector<std::string>{kMaterialSentence});
    EXPECT_EQ(listLine(dialog, DlgColumnType::kListId, 0), "No column types yet");
    dialog.clickButton(IDOK);
  });
  EXPECT_TRUE(sink.commands.empty());
}

TEST_F(ColumnTypeTest, TwoEditsAreOneStepThatOneUndoTakesBackToTheSavedBytes) {
  addShapeAndConcrete();
  addType("A");
  addType("B");
  // Taken before the dialog opens, so the state after the undo can be compared with the saved form
  // of the whole model and not just with names and datums.
  const std::string before = savedBytes();
  run([&](Dialog& dialog) {
    dialog.typeText(DlgColumnType::kNameId, "A2");
    // Leaving the first entry queues its rename without executing it. The reference change on "B"
    // joins it at OK, and the two reach the sink as "A2 + B".
    dialog.chooseEntry(DlgColumnType::kListId, 1);
    dialog.clickButton(DlgColumnType::kFromTopId);
    dialog.clickButton(IDOK);
  });
  // Both edits in one step, which one undo takes back.
  EXPECT_EQ(sink.handed, std::vector<std::string>{"A2 + B"});
  EXPECT_EQ(sink.flags, (std::vector<std::pair<bool, bool>>{{true, true}}));
  EXPECT_EQ(modelNames(), (std::vector<std::string>{"A2", "B"}));
  EXPECT_EQ(input().getColumnType(1)->getDatum(), ColumnType::TOP);
  document->OnEditUndo();
  EXPECT_EQ(input().getColumnType(1)->getDatum(), ColumnType::BOTTOM);
  EXPECT_EQ(modelNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(ColumnTypeTest, ApplyThenCancelKeepsWhatApplyExecuted) {
  addShapeAndConcrete();
  addType("A");
  run([&](Dialog& dialog) {
    dialog.typeText(DlgColumnType::kNameId, "Applied");
    dialog.clickButton(DlgColumnType::kApplyId);
    // Apply executes at once, while the dialog is still open. The type added by New afterwards
    // exists in the editor alone, so Cancel drops it and the count stays at 1.
    EXPECT_EQ(sink.commands.size(), 1u);
    dialog.clickButton(DlgColumnType::kNewId);
    dialog.clickButton(IDCANCEL);
  });
  EXPECT_EQ(modelNames(), std::vector<std::string>{"Applied"});
  EXPECT_EQ(sink.commands.size(), 1u);
  EXPECT_TRUE(document->IsModified());
}

TEST_F(ColumnTypeTest, AnUnchangedOkQueuesNothing) {
  addShapeAndConcrete();
  addType("A");
  // OK commits the current type even when nobody touched it. The comparison with the loaded values
  // has to find no difference, or merely opening the dialog would mark the document modified.
  run([](Dialog& dialog) { dialog.clickButton(IDOK); });
  EXPECT_TRUE(sink.commands.empty());
  EXPECT_FALSE(document->IsModified());
}

TEST_F(ColumnTypeTest, MenuCommandMakesAConcreteAndOpensOnTheFirstType) {
  DialogRegistry registry;
  registerDialogs(registry, *app);
  // Deliberately adds no material. Opening through the command has to supply a concrete first,
  // otherwise New would be refused as it is with strand alone.
  addShape<RectangleShape>("Pier");
  // Scripted directly instead of through run, because here the registry builds the dialog and sets
  // its current type.
  scriptModal(DlgColumnType::kTemplateId, [](Dialog& dialog) {
    dialog.clickButton(DlgColumnType::kNewId);
    EXPECT_EQ(listLine(dialog, DlgColumnType::kListId, 0), "Column Type 1\tNot Used");
    dialog.clickButton(IDOK);
  });
  EXPECT_EQ(registry.open(DlgColumnType::kCommandId), DialogRegistry::kOk);
  EXPECT_EQ(modelNames(), std::vector<std::string>{"Column Type 1"});
  ASSERT_GT(input().getNumMaterials(), 0);
  EXPECT_EQ(input().getMaterial(0)->getClassName(), "Concrete");
}

TEST_F(ColumnTypeTest, ScreenshotOfTheExampleBridgeOnCrossSections) {
  openExample();
  // Without a type the dialog would show its disabled placeholder, and the screenshot would be of
  // little use.
  ASSERT_GT(input().getNumColumnTypes(), 0);
  run([](Dialog& dialog) {
    EXPECT_EQ(columnDialog(dialog).sheet().getActiveIndex(), 0);
    EXPECT_EQ(columnDialog(dialog).sheetView().tabs()->tabText(0).toStdString(), "Cross Sections");
    saveScreenshot(dialog, "column-types");
    dialog.clickButton(IDCANCEL);
  });
}

}  // namespace column_type_test
