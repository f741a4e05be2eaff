// The cross-section shapes and materials lists: one list core behind both,
// driven through scripted fake editors for its rules and through the real
// editors for the dialogs. Nothing reaches the model before Apply or OK, and
// then only as one batch of undoable commands.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QListWidget>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "CommandRecorder.h"
#include "DialogFixture.h"
#include "app/BridgeCmd.h"
#include "dialogs/BaseDlgShape.h"
#include "dialogs/CommandSink.h"
#include "dialogs/DlgMaterial.h"
#include "dialogs/DlgShape.h"
#include "dialogs/DlgShapeSolid.h"
#include "dialogs/EditorRegistry.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "sections/ArbitraryShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/GirderShape.h"
#include "sections/SolidShapes.h"
#include "sections/SteelMaterial.h"
#include "ui/BaseDlp.h"
#include "units/UnitConverter.h"
#include "units/UnitKeys.h"

namespace {

using namespace dialogs_test;

// Records every command handed over, then passes it on to the document.
class RecordingSink : public CommandSink {
 public:
  // Keeps a reference to the pointer and not its value, so a document opened after the sink was
  // built is the one that gets the commands. The pointer variable has to outlive the sink.
  explicit RecordingSink(BridgeDoc*& document) : document_(document) {}
  void executeCommand(std::unique_ptr<BridgeCmd> command, bool isLast, bool record) override {
    // The text is taken before the command is moved on, since the pointer is empty afterwards.
    handed.push_back(handedText(*command) + (isLast ? " (last)" : ""));
    if (document_) document_->executeCommand(std::move(command), isLast, record);
  }
  // One string for each hand-over, not for each edit: a batch reads as its commands joined by plus
  // signs, with the mark of the last one at the end.
  std::vector<std::string> handed;

 private:
  BridgeDoc*& document_;
};

// What a fake editor was given and what it answers.
struct EditorScript {
  // The answer of run(): false plays a user who cancels the editor.
  bool ok = true;
  bool modified = true;
  // Plays the user's input on the object. Left empty, store() changes nothing.
  std::function<void(NamedObject&)> store;
  std::vector<std::string> names;
  // Starts at a value that is neither a position nor the -1 given for a copy, so an editor that
  // was never told its names can be recognised.
  int ownIndex = -2;
  std::string shownName;
  int runs = 0;
};

// Stands in for an editor window: it writes what the list core passes in to the script and answers
// from it. The script is held by reference, so a test can change the answers between two edits and
// read the results after the editor is gone.
template <class Object>
class FakeEditor : public ObjectEditorRun<Object> {
 public:
  explicit FakeEditor(EditorScript& script) : script_(script) {}
  void setNameList(const std::vector<std::string>& names, int ownIndex) override {
    script_.names = names;
    script_.ownIndex = ownIndex;
  }
  void show(const Object& object) override { script_.shownName = object.getName(); }
  bool run() override {
    ++script_.runs;
    return script_.ok;
  }
  bool isModified() const override { return script_.modified; }
  void store(Object& object) override {
    if (script_.store) script_.store(object);
  }

 private:
  EditorScript& script_;
};

template <class Object>
void addFake(EditorRegistry<Object>& registry, const std::string& className, EditorScript& script) {
  // The factory captures the script by reference and makes a new fake at each call, so the script
  // has to outlive the registry.
  registry.add(className, [&script] { return std::make_unique<FakeEditor<Object>>(script); });
}

// Both registries share the one script, so its names, own index and shown name are those of the
// last editor opened, while runs counts them all. The script is declared before the registries
// whose factories refer to it, and so is destroyed after them.
class ListDialogsTest : public DialogsTest {
 protected:
  void SetUp() override {
    DialogsTest::SetUp();
    BaseDlgShape::resetCrackedShown();
    // Kinds left out of these two lists, such as the octagon, have no editor in the registries.
    // One test relies on that.
    for (const char* kind : {"BoxGirder", "Rectangle", "ArbitraryShape", "Circle"})
      addFake(shapes, kind, script);
    for (const char* kind : {"Concrete", "Steel", "ArbitraryMaterial"}) addFake(materials, kind, script);
  }
  void TearDown() override {
    // The tests install menus that are local variables, so the service kept from before has to be
    // put back or the global pointer would dangle.
    installPagePopupMenu(previousMenu);
    BaseDlgShape::resetCrackedShown();
    DialogsTest::TearDown();
  }
  BridgeModelInput& input() { return *manager().getBridgeModel()->getModelInput(); }
  void clearModel() {
    while (input().getNumSectionShapes() > 0) input().removeSectionShape(0);
    while (input().getNumMaterials() > 0) input().removeMaterial(0);
  }
  template <class T>
  void addShape(const std::string& name) {
    auto shape = std::make_unique<T>();
    shape->setName(name);
    // The count as the position appends, so the shapes keep the order in which a test adds them.
    input().insertSectionShape(std::move(shape), input().getNumSectionShapes());
  }
  template <class T>
  void addMaterial(const std::string& name) {
    auto material = std::make_unique<T>();
    material->setName(name);
    input().insertMaterial(std::move(material), input().getNumMaterials());
  }
  std::vector<std::string> shapeNames() {
    std::vector<std::string> names;
    for (int i = 0; i < input().getNumSectionShapes(); ++i)
      names.push_back(input().getSectionShape(i)->getName());
    return names;
  }
  // The document as it would be on disk, read back byte for byte. Comparing two of these covers
  // everything that is saved, without naming the fields.
  std::string savedDocument() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "orvale_list_dialogs.orv";
    EXPECT_TRUE(document->OnSaveDocument(path.string()));
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    std::filesystem::remove(path);
    return text.str();
  }

  EditorScript script;
  EditorRegistry<BaseShape> shapes;
  EditorRegistry<BaseMaterial> materials;
  RecordingSink sink{document};
  // Taken when the fixture is built, before a test body can install its own menu.
  PopupMenuService* previousMenu = pagePopupMenu();
};

// The popup of "New  >>", answered by the test.
class ScriptedMenu : public PopupMenuService {
 public:
  // Returns the preset answer without looking at the items, even if the matching one is disabled.
  // The items are copied, so a test can check them after the popup is gone.
  int trackPopupMenu(const std::vector<Item>& items, int, int) override {
    shown = items;
    return answer;
  }
  int answer = 0;
  std::vector<Item> shown;
};

// Both list dialogs use the id 1050 for their list. The row has to exist, since item() gives null
// for one that does not.
std::string listLine(const Dialog& dialog, int index) {
  return static_cast<QListWidget*>(dialog.GetDlgItem(1050))->item(index)->text().toStdString();
}

TEST_F(ListDialogsTest, EmptyListsOfferOnlyNew) {
  clearModel();
  DlgShape shapeDialog(input(), sink, shapes);
  DlgMaterial materialDialog(input(), sink, materials);
  struct Case {
    Dialog* dialog;
    std::string empty;
    std::vector<int> disabled;
  };
  const std::vector<Case> cases = {
      {&shapeDialog, "No cross sections yet", {1050, 1072, 1076, 1074, 1114, 1121}},
      {&materialDialog, "No materials yet", {1050, 1072, 1076, 1074, 1109, 1110, 1111, 1112, 1117}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.empty);
    scriptModal(c.dialog->templateId(), [&](Dialog& d) {
      // An empty list still has a row 0, which holds the message and no object, so a row count
      // alone does not tell whether there are objects.
      EXPECT_EQ(listLine(d, 0), c.empty);
      for (int id : c.disabled) EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
      EXPECT_TRUE(d.GetDlgItem(1070)->isEnabled());
      EXPECT_EQ(d.controlText(1124), "Properties");
      d.clickButton(IDOK);
    });
    EXPECT_EQ(c.dialog->DoModal(), IDOK);
  }
  EXPECT_TRUE(sink.handed.empty());
}

// Proposed numbers fill the first gap among names of the same kind. The box girders hold 1 and 3,
// and the 2 belongs to a rectangle, so Box Girder 2 is still free. In the same way the steel named
// Concrete 2 does not stop a concrete from getting that name.
TEST_F(ListDialogsTest, ProposedNamesCountTheirOwnKindOnly) {
  clearModel();
  addShape<BoxGirderShape>("Box Girder 1");
  addShape<BoxGirderShape>("Box Girder 3");
  addShape<RectangleShape>("Box Girder 2");
  addShape<BoxGirderShape>("Deck 1");
  addShape<BoxGirderShape>("Deck 2");
  addShape<BoxGirderShape>("12");
  addMaterial<SteelMaterial>("Concrete 2");
  addMaterial<ConcreteMaterial>("Concrete 1");
  // No factory for new objects is passed, because the only create() below makes a copy of the
  // selected one.
  DlgShape::ListEditor shapeList(DlgShape::shapeTypes(), nullptr, shapes, sink);
  DlgMaterial::ListEditor materialList(DlgMaterial::materialTypes(), nullptr, materials, sink);
  for (int i = 0; i < input().getNumSectionShapes(); ++i)
    shapeList.addWorking(*input().getSectionShape(i), false);
  for (int i = 0; i < input().getNumMaterials(); ++i) materialList.addWorking(*input().getMaterial(i), false);
  EXPECT_EQ(shapeList.proposedName(*shapeList.typeOf("BoxGirder")), "Box Girder 2");
  EXPECT_EQ(shapeList.proposedName(*shapeList.typeOf("ArbitraryShape")), "Arbitrary 1");
  // With a position given, the name there supplies the stem: entry 4 is Deck 2, and since Deck 1
  // and Deck 2 are taken, the copy becomes Deck 3.
  EXPECT_EQ(shapeList.proposedName(*shapeList.typeOf("BoxGirder"), 4), "Deck 3");
  // Entry 5 is named 12, which leaves no stem once the number is taken away, so the proposal falls
  // back to the name of the kind.
  EXPECT_EQ(shapeList.proposedName(*shapeList.typeOf("BoxGirder"), 5), "Box Girder 2");
  EXPECT_EQ(materialList.proposedName(*materialList.typeOf("Concrete")), "Concrete 2");
  EXPECT_EQ(materialList.proposedName(*materialList.typeOf("ArbitraryMaterial")), "Arbitrary 1");
  // The editor of a copy gets the kind's names and no own position.
  shapeList.selection = 4;
  script.ok = false;
  EXPECT_FALSE(shapeList.create(*shapeList.typeOf("BoxGirder"), true));
  EXPECT_EQ(script.shownName, "Deck 3");
  // The rectangle is missing from the names, though its name looks like that of a box girder: the
  // kind decides, not the text.
  EXPECT_EQ(script.names,
            (std::vector<std::string>{"Box Girder 1", "Box Girder 3", "Deck 1", "Deck 2", "12"}));
  EXPECT_EQ(script.ownIndex, -1);
  EXPECT_EQ(shapeList.pendingCount(), 0) << "a cancelled editor changes nothing";
}

// The working list goes from A, B to B, then B, C, then B, and ends as B, C. Replaying the queue
// on the model has to pass through the same states, since each command depends on the positions
// left by the one before.
TEST_F(ListDialogsTest, QueuedCommandsReproduceTheWorkingList) {
  clearModel();
  addShape<RectangleShape>("A");
  addShape<RectangleShape>("B");
  // The factory ignores the class name it is given, as this test creates only rectangles.
  DlgShape::ListEditor list(
      DlgShape::shapeTypes(), [](const std::string&) { return std::make_unique<RectangleShape>(); }, shapes,
      sink);
  for (int i = 0; i < 2; ++i) list.addWorking(*input().getSectionShape(i), false);
  list.selection = 0;
  ASSERT_TRUE(list.remove());
  // B has moved up into the place of A, so the selection keeps its index and not its object.
  EXPECT_EQ(list.selection, 0);
  // The script stays in place for both creations below, so the second shape is called C again.
  // That works because the first C has already left the working list.
  script.store = [](NamedObject& shape) { shape.setName("C"); };
  ASSERT_TRUE(list.create(*list.typeOf("Rectangle"), false));
  EXPECT_EQ(list.selection, 1);
  EXPECT_EQ(list.lineText(1), "C\tNot Used");
  // A new shape can go again at once; all three commands stay queued in order.
  ASSERT_TRUE(list.remove());
  EXPECT_EQ(list.selection, 0) << "the line above the deleted last one";
  ASSERT_TRUE(list.create(*list.typeOf("Rectangle"), false));
  list.executeCommands();
  // One hand-over: the queue in order as one step.
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"Delete A + New C + Delete C + New C (last)"}));
  EXPECT_EQ(shapeNames(), (std::vector<std::string>{"B", "C"}));
  list.executeCommands();
  EXPECT_EQ(sink.handed.size(), 1u) << "a second Apply hands nothing";
}

TEST_F(ListDialogsTest, EditQueuesOnlyARealChange) {
  clearModel();
  addShape<RectangleShape>("Pier");
  addShape<CircleShape>("Pile");
  addShape<RectangleShape>("Cap");
  DlgShape::ListEditor list(DlgShape::shapeTypes(), nullptr, shapes, sink);
  // The second argument marks the shape as used. Only Pier gets it, which is why remove() refuses
  // Pier further down.
  for (int i = 0; i < 3; ++i) list.addWorking(*input().getSectionShape(i), i == 0);
  list.selection = 2;
  // The editor is closed with OK but reports no change, so edit() returns false and queues
  // nothing.
  script.modified = false;
  EXPECT_FALSE(list.edit());
  EXPECT_EQ(script.ownIndex, 1) << "Cap is the second rectangle";
  EXPECT_EQ(list.pendingCount(), 0);
  script.modified = true;
  script.store = [](NamedObject& shape) { shape.setName("Cap Beam"); };
  ASSERT_TRUE(list.edit());
  ASSERT_EQ(list.pendingCount(), 1);
  EXPECT_EQ(list.lineText(2), "Cap Beam\tNot Used");
  list.selection = 0;
  EXPECT_FALSE(list.remove()) << "a used shape stays";
  list.executeCommands();
  // The cast holds because the third shape added above is a rectangle, and an edit keeps its
  // position.
  const auto* stored = static_cast<const RectangleShape*>(input().getSectionShape(2));
  // A fresh rectangle supplies the default width, which Cap was created with and which the rename
  // has to leave alone.
  RectangleShape original;
  EXPECT_EQ(stored->getName(), "Cap Beam");
  EXPECT_EQ(stored->getWidth(), original.getWidth()) << "only the name changed";
}

TEST_F(ListDialogsTest, UndoingTheBatchRestoresTheSavedDocument) {
  openExample();
  const std::string before = savedDocument();
  DlgShape dialog(input(), sink, shapes);
  // One script serves both editors, so the new shape and the edited one both end up as Renamed. In
  // the text handed over, the edit is the part without the word New.
  script.store = [](NamedObject& shape) { shape.setName("Renamed"); };
  ScriptedMenu menu;
  menu.answer = 32930;
  installPagePopupMenu(&menu);
  scriptModal(DlgShape::kTemplateId, [&](Dialog& d) {
    d.clickButton(DlgShape::kNewId);
    d.chooseEntry(DlgShape::kListId, 0);
    d.clickButton(DlgShape::kEditId);
    d.clickButton(DlgShape::kDeleteId);
    d.clickButton(IDOK);
  });
  dialog.DoModal();
  // New and Edit (the delete of the used shape is not offered): one step, which one undo takes
  // back.
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"New Renamed + Renamed (last)"}));
  EXPECT_NE(savedDocument(), before);
  // One step is enough for both edits, because OK handed them over as a single command. Two
  // separate commands would leave the new shape in the saved text.
  document->undoCommands(1);
  EXPECT_EQ(savedDocument(), before);
}

TEST_F(ListDialogsTest, RefusedKindsAndKindsWithoutEditors) {
  clearModel();
  // The octagon has no fake editor, so it can be listed and deleted, but neither edited nor
  // copied.
  addShape<OctagonShape>("Odd");
  DlgShape dialog(input(), sink, shapes);
  ScriptedMenu menu;
  installPagePopupMenu(&menu);
  scriptModal(DlgShape::kTemplateId, [&](Dialog& d) {
    d.chooseEntry(DlgShape::kListId, 0);
    EXPECT_FALSE(d.GetDlgItem(DlgShape::kEditId)->isEnabled()) << "no octagon editor here";
    EXPECT_FALSE(d.GetDlgItem(DlgShape::kCopyId)->isEnabled());
    EXPECT_TRUE(d.GetDlgItem(DlgShape::kDeleteId)->isEnabled());
    // Set only now, just before the click that opens the menu. This kind is answered with a
    // message and no editor, so the script's run count stays at 0.
    menu.answer = 32984;
    d.clickButton(DlgShape::kNewId);
    d.clickButton(IDOK);
  });
  dialog.DoModal();
  EXPECT_EQ(box.texts, std::vector<std::string>{"I Girders have not been implemented yet"});
  // Both start at the opposite of what is expected, so an item missing from the menu fails the
  // test instead of passing unseen.
  bool octagonOffered = true, boxOffered = false;
  for (const auto& item : menu.shown) {
    if (item.commandId == 32972) octagonOffered = item.enabled;
    if (item.commandId == 32929) boxOffered = item.enabled;
  }
  EXPECT_FALSE(octagonOffered);
  EXPECT_TRUE(boxOffered);
  EXPECT_EQ(script.runs, 0);
  EXPECT_TRUE(sink.handed.empty());
}

// The editor's switch shows on the list's box even when the editor was
// cancelled.
TEST_F(ListDialogsTest, CrackedSwitchFlippedInACancelledEditorShows) {
  clearModel();
  addShape<RectangleShape>("Pier");
  // The real editors are needed here, because a fake has no cracked section button to click.
  EditorRegistry<BaseShape> real;
  registerShapeEditors(real);
  DlgShape dialog(input(), sink, real);
  dialog.setSelection(0);
  // Three dialogs are nested in this test: the list opens the rectangle editor, and that opens the
  // one with template 284. Each script is found by its template id, so they can be registered in
  // any order as long as all are there before DoModal().
  scriptModal(DlgShape::kTemplateId, [&](Dialog& d) {
    EXPECT_FALSE(static_cast<QAbstractButton*>(d.GetDlgItem(BaseDlgShape::kShowCrackedId))->isChecked());
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "(Gross) Pier");
    d.clickButton(DlgShape::kEditId);
    // By now the editor has been cancelled, so the box can only have followed the shared switch
    // and not a result of the edit.
    EXPECT_TRUE(static_cast<QAbstractButton*>(d.GetDlgItem(BaseDlgShape::kShowCrackedId))->isChecked());
    d.clickButton(IDCANCEL);
  });
  scriptModal(DlgShapeRectangle::kTemplateId, [](Dialog& d) {
    d.clickButton(BaseDlgShape::kCrackedSectionId);
    d.clickButton(IDCANCEL);
  });
  // This inner dialog is closed with OK, which keeps the switch, while the editor around it is
  // cancelled and leaves the shape as it was.
  scriptModal(284, [](Dialog& d) {
    d.clickButton(1445);
    d.clickButton(IDOK);
  });
  dialog.DoModal();
  // The switch is static and outlives the dialogs, which is why the fixture resets it before and
  // after each test.
  EXPECT_TRUE(BaseDlgShape::isCrackedShown());
  EXPECT_TRUE(sink.handed.empty());
}

// Cancel after Apply keeps what Apply handed over.
TEST_F(ListDialogsTest, ApplyHandsTheQueueOnceAndCancelKeepsIt) {
  clearModel();
  DlgMaterial dialog(input(), sink, materials);
  ScriptedMenu menu;
  menu.answer = 32945;
  installPagePopupMenu(&menu);
  scriptModal(DlgMaterial::kTemplateId, [&](Dialog& d) {
    d.clickButton(DlgMaterial::kNewId);
    // The new material takes row 0, where the message of the empty list stood before.
    EXPECT_EQ(listLine(d, 0), "Concrete 1\tNot Used");
    EXPECT_TRUE(d.GetDlgItem(DlgMaterial::kDeleteId)->isEnabled());
    d.clickButton(DlgMaterial::kApplyId);
    // The first Apply has emptied the queue, so this one must hand over nothing. Otherwise the
    // material would be created twice.
    d.clickButton(DlgMaterial::kApplyId);
    d.clickButton(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(sink.handed, std::vector<std::string>{"New Concrete 1 (last)"});
  ASSERT_EQ(input().getNumMaterials(), 1);
  EXPECT_EQ(input().getMaterial(0)->getName(), "Concrete 1");
}

TEST_F(ListDialogsTest, MaterialPropertiesFollowTheUnitSystem) {
  clearModel();
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("Deck");
  // Stored in internal units, so both passes of the loop show the same material and only the
  // display differs.
  concrete->setDensity(unitConverter.toInternalSymbol(2400.0, "kg/m3"));
  // The value is per degree Fahrenheit. A Celsius degree is 1.8 times as large, so the SI pass
  // shows 6.0e-6 × 1.8 = 0.0000108.
  concrete->setTemperatureCoeff(6.0e-6);
  input().insertMaterial(std::move(concrete), 0);
  // 2400 kg/m³ × 9.80665 m/s² in kip/ft³: 1 kip = 4448.2216152605 N, 1 ft =
  // 0.3048 m.
  const double kipPerCubicFoot = 2400.0 * 9.80665 / 4448.2216152605 * std::pow(0.3048, 3);
  // Checks the test's own arithmetic first: 2400 × 9.80665 is about 23536 N/m³, or 5.291 kip/m³,
  // and times 0.0283168 m³ per cubic foot this gives 0.1498.
  EXPECT_NEAR(kipPerCubicFoot, 0.1498, 5e-5);
  for (bool si : {true, false}) {
    SCOPED_TRACE(si ? "SI" : "US");
    manager().setUserUnitSystem(si ? 0 : 1);
    manager().setUnitsCfg(si ? *app->getSIUnits() : *app->getUSUnits());
    // Built anew in each pass, after the units have been switched, so its labels and values come
    // from the current system.
    DlgMaterial dialog(input(), sink, materials);
    dialog.setSelection(0);
    const std::string symbol = unitConverter.getUserUnitSymbol(unit_key::kTemperature);
    scriptModal(DlgMaterial::kTemplateId, [&](Dialog& d) {
      EXPECT_EQ(d.controlText(DlgMaterial::kHeavinessLabelId), si ? "Density" : "Unit Weight");
      EXPECT_EQ(d.controlText(DlgMaterial::kCoefficientId), (si ? "0.00001080 /" : "0.00000600 /") + symbol);
      EXPECT_EQ(d.controlText(DlgMaterial::kPoissonId), "0.2000");
      EXPECT_EQ(d.controlText(DlgMaterial::kPropertiesId), "Properties for Deck");
      // The text is parsed back to internal units and divided by one unit of the expected kind, so
      // the check does not depend on how the number is written. The tolerances leave room for the
      // rounding of the shown text.
      const double shown =
          unitConverter.parseValue(d.controlText(DlgMaterial::kHeavinessId), unit_key::kHeaviness);
      if (si)
        EXPECT_NEAR(shown / unitConverter.toInternalSymbol(1.0, "kg/m3"), 2400.0, 0.05);
      else
        EXPECT_NEAR(shown / unitConverter.toInternalSymbol(1.0, "kip/ft3"), kipPerCubicFoot, 5e-5);
      d.clickButton(IDCANCEL);
    });
    dialog.DoModal();
  }
}

// The real dialogs on the example bridge, driven by id with the real editors.
TEST_F(ListDialogsTest, RealDialogsHandTheDocumentTheirQueue) {
  openExample();
  EditorRegistry<BaseShape> real;
  registerShapeEditors(real);
  // The count before the edit is also the row and the position of the shape appended next, so it
  // serves as an index below.
  const int before = input().getNumSectionShapes();
  ASSERT_GT(before, 0);
  ScriptedMenu menu;
  menu.answer = 32931;
  installPagePopupMenu(&menu);
  DlgShape dialog(input(), sink, real);
  dialog.setSelection(0);
  // Runs when the click on New opens the circle editor, inside the list's own script.
  scriptModal(DlgShapeCircle::kTemplateId, [](Dialog& d) {
    d.typeText(1353, "4 ft");
    d.clickButton(IDOK);
  });
  scriptModal(DlgShape::kTemplateId, [&](Dialog& d) {
    d.clickButton(DlgShape::kNewId);
    EXPECT_EQ(listLine(d, before), "Circle 1\tNot Used");
    EXPECT_EQ(d.controlText(BaseDlgShape::kPropertiesId), "(Gross) Circle 1");
    EXPECT_EQ(static_cast<BaseDlgShape&>(d).previewMessage(), "");
    d.resize(d.sizeHint());
    saveScreenshot(d, "shape_list");
    d.clickButton(IDOK);
  });
  dialog.DoModal();
  EXPECT_EQ(sink.handed, std::vector<std::string>{"New Circle 1 (last)"});
  ASSERT_EQ(input().getNumSectionShapes(), before + 1);
  const auto* circle = static_cast<const CircleShape*>(input().getSectionShape(before));
  // The typed 4 ft is stored as 4.0, so the internal unit of length is the foot.
  EXPECT_NEAR(circle->getDiameter(), 4.0, 1e-9);

  // Materials: a new concrete through the real editor, picked and deleted again before OK.
  EditorRegistry<BaseMaterial> realMaterials;
  registerMaterialEditors(realMaterials);
  // Emptied so that the last comparison sees only what the materials dialog hands over.
  sink.handed.clear();
  const int materialsBefore = input().getNumMaterials();
  menu.answer = 32945;
  DlgMaterial materialDialog(input(), sink, realMaterials);
  materialDialog.setSelection(0);
  scriptModal(204, [](Dialog& d) { d.clickButton(IDOK); });
  scriptModal(DlgMaterial::kTemplateId, [&](Dialog& d) {
    EXPECT_EQ(d.controlText(DlgMaterial::kPropertiesId).rfind("Properties for ", 0), 0u);
    saveScreenshot(d, "material_list");
    d.clickButton(DlgMaterial::kNewId);
    EXPECT_EQ(listLine(d, materialsBefore), "Concrete 1\tNot Used");
    d.chooseEntry(DlgMaterial::kListId, 0);
    EXPECT_FALSE(d.GetDlgItem(DlgMaterial::kDeleteId)->isEnabled()) << "the example's concrete is used";
    // Back to the new material, which nothing uses yet and which can therefore be deleted.
    d.chooseEntry(DlgMaterial::kListId, materialsBefore);
    d.clickButton(DlgMaterial::kDeleteId);
    d.clickButton(IDOK);
  });
  materialDialog.DoModal();
  // Creating and deleting the same material does not cancel out in the queue: both commands are
  // handed over in one batch, and the model ends with the count it had.
  EXPECT_EQ(sink.handed, (std::vector<std::string>{"New Concrete 1 + Delete Concrete 1 (last)"}));
  EXPECT_EQ(input().getNumMaterials(), materialsBefore);
}

}  // namespace
