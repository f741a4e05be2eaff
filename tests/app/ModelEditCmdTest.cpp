// The edits of one model object at a time: create, modify and delete through the document, undo
// and redo, and what each kind of object keeps in step around it.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModelEditFixture.h"
#include "app/AlignmentCmds.h"
#include "app/ConnectCmds.h"
#include "app/ModelEditCmds.h"
#include "app/UnitsCmd.h"
#include "model/ParabolicPath.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"

namespace {

using ::testing::ElementsAre;

// clone() hands back a raw pointer that the caller owns, so it goes straight into a unique_ptr.
// The static_cast is unchecked: T has to be the object's real class or a base of it.
template <class T>
std::unique_ptr<T> copyOf(const T& object) {
  return std::unique_ptr<T>(static_cast<T*>(object.clone()));
}

// Only the name and the yield value are set and compute() is not called here, so a test that finds
// the material computed after a run sees the work of the command.
std::unique_ptr<SteelMaterial> steel(const std::string& name, double fy) {
  auto material = std::make_unique<SteelMaterial>();
  material->setName(name);
  material->setFy(fy);
  return material;
}

class ModelEditCmdTest : public ModelEditTest {};

// The commands are built and asked for their texts but never run, so positions such as 0 or 1 need
// not exist in a model. The copies come as old, then new: both give the new name, a missing old
// one gives "New ...", a missing new one "Delete ...", and neither gives "Unknown ...".
TEST_F(ModelEditCmdTest, DescriptionsNameTheEditAndTheObject) {
  auto concrete1 = std::make_unique<ConcreteMaterial>();
  concrete1->setName("Concrete 1");
  auto deck = std::make_unique<ConcreteMaterial>();
  deck->setName("Deck Concrete");
  struct Row {
    std::unique_ptr<BridgeCmd> command;
    std::string text;
  };
  // Filled by push_back because a Row holds a unique_ptr and cannot be copied, which a braced
  // initializer list of the vector would require.
  std::vector<Row> rows;
  // A rename from "Concrete 1" to "Deck Concrete" is described by the new name alone, with no verb
  // in front.
  rows.push_back({std::make_unique<MaterialCmd>(std::move(concrete1), std::move(deck), 0), "Deck Concrete"});
  rows.push_back({std::make_unique<MaterialCmd>(nullptr, steel("Steel 1", 60.0), 1), "New Steel 1"});
  rows.push_back({std::make_unique<MaterialCmd>(steel("Steel 1", 60.0), nullptr, 1), "Delete Steel 1"});
  rows.push_back({std::make_unique<MaterialCmd>(nullptr, nullptr, 0), "Unknown Material"});
  rows.push_back({std::make_unique<ShapeCmd>(nullptr, nullptr, 0), "Unknown Shape"});
  rows.push_back({std::make_unique<StiffnessCmd>(nullptr, nullptr, 0), "Unknown Stiffness"});
  rows.push_back({std::make_unique<SpanCmd>(nullptr, nullptr, 0), "Unknown Span"});
  rows.push_back({std::make_unique<ColumnCmd>(nullptr, nullptr, 0, 0), "Unknown Column"});
  rows.push_back(
      {std::make_unique<BentCmd>(nullptr, nullptr, std::vector<std::int32_t>{}, 0), "Unknown Bent"});
  rows.push_back({std::make_unique<ColumnTypeCmd>(nullptr, nullptr, 0), "Unknown Column Type"});
  rows.push_back({std::make_unique<SupportCmd>(nullptr, nullptr, 0), "Unknown Support"});
  rows.push_back({std::make_unique<PrestressCableCmd>(nullptr, nullptr, 0), "Unknown Cable"});
  rows.push_back({std::make_unique<ReinfFlexCmd>(nullptr, nullptr, 0), "Unknown Reinf Flex"});
  rows.push_back({std::make_unique<ReinfShearCmd>(nullptr, nullptr, 0), "Unknown Reinf Shear"});
  // The alignment and unit commands have fixed texts: even with two null copies an alignment
  // command does not turn into an "Unknown" one.
  rows.push_back({std::make_unique<AlignmentHorzCmd>(nullptr, nullptr), "Horizontal Alignment"});
  rows.push_back({std::make_unique<AlignmentVertCmd>(nullptr, nullptr), "Vertical Alignment"});
  rows.push_back({std::make_unique<UnitsCmd>(UnitsCfg(UnitsCfg::kPresetSI)), "Unit Settings"});
  rows.push_back({std::make_unique<ConnectSpanCmd>(true, 0, -1, -1), "Attach Span"});
  rows.push_back({std::make_unique<ConnectSpanCmd>(false, 0, -1, -1), "Detach Span"});
  rows.push_back({std::make_unique<ConnectBentCmd>(true, 0, -1, -1), "Attach Bent"});
  rows.push_back({std::make_unique<ConnectBentCmd>(false, 0, -1, -1), "Detach Bent"});
  rows.push_back({std::make_unique<ConnectSupportCmd>(true, 0, -1, -1), "Attach Support"});
  rows.push_back({std::make_unique<ConnectSupportCmd>(false, 0, -1, -1), "Detach Support"});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(row.command->getDescription(), row.text);
    // The unit settings are the exception in the update mask: they ask for bit 1 alone, while the
    // other rows set the eight low bits, 255.
    const bool units = row.text == "Unit Settings";
    EXPECT_EQ(row.command->getUpdateMask(), units ? 1 : 255);
  }
}

// The model is compared through its saved bytes, so a change to anything that gets saved would
// show, not just a change in the number of materials or columns.
TEST_F(ModelEditCmdTest, ACommandWithNeitherCopyChangesNothing) {
  const std::string before = savedBytes();
  run(std::make_unique<MaterialCmd>(nullptr, nullptr, 0));
  // The positions are never looked at, so even a bent that is not there does no harm.
  run(std::make_unique<ColumnCmd>(nullptr, nullptr, 99, 99));
  // Two steps each way, one for each of the two commands above; the comparison comes after the
  // whole round trip.
  undo(2);
  redo(2);
  EXPECT_EQ(savedBytes(), before);
}

// The object itself moves between the model and the command. A redo that made a fresh copy would
// pass the value checks but fail the pointer check, and pointers held elsewhere to the first
// object would go stale.
TEST_F(ModelEditCmdTest, CreateUndoRedoOfAMaterialPutsBackTheVeryObjectWithTheNewValues) {
  const int count = input().getNumMaterials();
  // Position -1 appends, so the new material is found at the old count: with count materials
  // before, it sits at index count.
  run(std::make_unique<MaterialCmd>(nullptr, steel("Steel 1", 75.0), -1));
  ASSERT_EQ(input().getNumMaterials(), count + 1);
  BaseMaterial* made = input().getMaterial(count);
  EXPECT_EQ(made->getClassName(), "Steel");
  EXPECT_TRUE(made->isComputed());

  undo();
  EXPECT_EQ(input().getNumMaterials(), count);
  // The pointer is still good to use after the undo because the command keeps the object for the
  // redo; -1 is the answer for an object the collection does not hold.
  EXPECT_EQ(input().getMaterialIndex(made), -1);
  redo();
  ASSERT_EQ(input().getNumMaterials(), count + 1);
  EXPECT_EQ(input().getMaterial(count), made);
  auto* back = dynamic_cast<SteelMaterial*>(made);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->getName(), "Steel 1");
  EXPECT_DOUBLE_EQ(back->getFy(), 75.0);
}

// The two added steels make sure that the first and the last position are different ones. Each
// pass ends with its undo, so count and both indexes hold for the next pass too.
TEST_F(ModelEditCmdTest, DeletingTheFirstOrLastMaterialAndUndoingPutsItBackAtItsPlace) {
  input().insertMaterial(steel("Steel A", 60.0), -1);
  input().insertMaterial(steel("Steel B", 75.0), -1);
  const int count = input().getNumMaterials();
  for (const int index : {count - 1, 0}) {
    SCOPED_TRACE(index);
    BaseMaterial* target = input().getMaterial(index);
    // The command gets a clone as its old copy, while the object that leaves and returns is the
    // model's own, which the pointer checks below follow.
    run(std::make_unique<MaterialCmd>(copyOf(*target), nullptr, index));
    EXPECT_EQ(input().getNumMaterials(), count - 1);
    EXPECT_EQ(input().getMaterialIndex(target), -1);
    undo();
    ASSERT_EQ(input().getNumMaterials(), count);
    EXPECT_EQ(input().getMaterial(index), target);
  }
}

// A modify writes the new values into the shape the model already has instead of swapping the
// object. The spans refer to shapes by pointer, so a swap would leave them on the old one.
TEST_F(ModelEditCmdTest, AShapeModifyKeepsTheModelsShapeAndTheSpansSeeTheNewValues) {
  auto* girder = dynamic_cast<RectangleShape*>(input().getSectionShape(0));
  ASSERT_NE(girder, nullptr);
  const double oldWidth = girder->getWidth();
  // The copy is widened before the command is made and the model's girder is left alone, so the
  // old copy taken in the next step still carries the old width.
  auto wider = copyOf(*girder);
  wider->setWidth(oldWidth + 10.0);
  run(std::make_unique<ShapeCmd>(copyOf(*girder), std::move(wider), 0));

  EXPECT_EQ(input().getSectionShape(0), girder);
  EXPECT_DOUBLE_EQ(girder->getWidth(), oldWidth + 10.0);
  EXPECT_TRUE(girder->isComputed());
  for (Span* span : bridge.spans) EXPECT_EQ(span->getSectionShapes().front(), girder);
  undo();
  EXPECT_EQ(input().getSectionShape(0), girder);
  EXPECT_DOUBLE_EQ(girder->getWidth(), oldWidth);
}

// The refusal has to come before anything is inserted or recorded: the count of shapes stays and
// there is nothing to undo.
TEST_F(ModelEditCmdTest, AnUnknownClassNameIsRefusedBeforeTheModelChanges) {
  const int count = input().getNumSectionShapes();
  // A working rectangle in all but its class name, so the name is the one thing the command can
  // object to.
  struct Odd : RectangleShape {
    std::string getClassName() const override { return "Trapezoid"; }
  };
  auto odd = std::make_unique<Odd>();
  odd->setName("Odd");
  EXPECT_THROW(run(std::make_unique<ShapeCmd>(nullptr, std::move(odd), -1)), std::invalid_argument);
  EXPECT_EQ(input().getNumSectionShapes(), count);
  EXPECT_FALSE(history().canUndo());
}

TEST_F(ModelEditCmdTest, AnIndexOutsideTheCollectionThrowsAndLeavesNothingBehind) {
  const std::string before = savedBytes();
  // A delete at a position past the end, since the model has fewer than eight materials.
  EXPECT_THROW(run(std::make_unique<MaterialCmd>(steel("Gone", 60.0), nullptr, 7)), std::out_of_range);
  // The third argument is the bent's position and the fourth the column's. The -1 is a valid
  // append, so it is the bent at 5 that is out of range.
  EXPECT_THROW(run(std::make_unique<ColumnCmd>(nullptr, std::make_unique<Column>(), 5, -1)),
               std::out_of_range);
  EXPECT_FALSE(history().canUndo());
  EXPECT_EQ(savedBytes(), before);
}

TEST_F(ModelEditCmdTest, TheDefaultSupportAndEveryGeneratedSupportFollowAnEditOfTheTemplate) {
  // Two places fall free and get generated supports.
  links().disconnectSubstructure(bridge.abutments[0]);
  links().disconnectSubstructure(bridge.abutments[1]);
  // Asserted before the edit, because the loops over the generated supports below would pass
  // without checking anything if there were none.
  ASSERT_EQ(input().getNumDefaultSupports(), 2);
  BridgeSupport* templ = input().getTheDefaultSupport();
  const double oldSkew = templ->getSkewAngle();
  auto changed = copyOf(*templ);
  changed->setSkewAngle(oldSkew + 0.25);
  // With both copies given, position -1 does not append: it addresses the template support, which
  // stands outside the numbered supports.
  run(std::make_unique<SupportCmd>(copyOf(*templ), std::move(changed), -1));

  EXPECT_EQ(input().getTheDefaultSupport(), templ);
  EXPECT_DOUBLE_EQ(templ->getSkewAngle(), oldSkew + 0.25);
  for (int i = 0; i < input().getNumDefaultSupports(); ++i)
    EXPECT_DOUBLE_EQ(input().getDefaultSupport(i)->getSkewAngle(), oldSkew + 0.25) << i;
  undo();
  EXPECT_DOUBLE_EQ(templ->getSkewAngle(), oldSkew);
  for (int i = 0; i < input().getNumDefaultSupports(); ++i)
    EXPECT_DOUBLE_EQ(input().getDefaultSupport(i)->getSkewAngle(), oldSkew) << i;
  // The two supports disconnected above are still in the model; the edit reached the template and
  // the generated ones without adding or removing a real support.
  EXPECT_EQ(input().getNumBridgeSupports(), 2);
}

// The list of positions replaces the bent's columns as a whole. It names columns[1] and the loose
// one, so columns[0], which the bent held before, is left out.
TEST_F(ModelEditCmdTest, ABentModifyLeavesExactlyTheNamedColumnsInOrderEachOwnedByTheBent) {
  Bent* bent = bridge.bents[0];
  // A loose column at the middle of the bent line, after the four of the bridge.
  auto loose = std::make_unique<Column>();
  loose->setName("Middle");
  loose->setBentDistance(0.0);
  loose->setColumnType(bridge.columnType);
  Column* middle = loose.get();
  input().insertColumn(std::move(loose), -1);
  // The command names columns by their position in the model's list, not by pointer, so the loose
  // column must be inserted before its position can be asked for.
  const int middleIndex = input().getColumnIndex(middle);
  Column* right = bridge.columns[1];  // +3 m along the line

  auto renamed = copyOf(*bent);
  renamed->setName("Pier 2");
  // Named further-first, kept nearest-first.
  run(std::make_unique<BentCmd>(copyOf(*bent), std::move(renamed),
                                std::vector<std::int32_t>{input().getColumnIndex(right), middleIndex}, 0));
  // The first pass checks what the run left, the other two move the history first. The loop
  // therefore ends in the redone state, on which the name check after it relies.
  for (const char* step : {"execute", "undo", "redo"}) {
    SCOPED_TRACE(step);
    if (std::string(step) == "undo") undo();
    if (std::string(step) == "redo") redo();
    EXPECT_EQ(input().getBent(0), bent);
    // The list above gave the right column first, but the bent sorts by distance along its line:
    // 0.0 for the middle one comes before +3 m.
    EXPECT_THAT(bent->getColumns(), ElementsAre(middle, right));
    EXPECT_EQ(middle->getBent(), bent);
    EXPECT_EQ(right->getBent(), bent);
  }
  EXPECT_EQ(bent->getName(), "Pier 2");
}

TEST_F(ModelEditCmdTest, DeletingABentReleasesItsColumnsAndTheUndoGivesThemBack) {
  // A spare bent holding a column, away from the bridge order.
  Bent* spare = bridge_test::addBent(model(), "Spare");
  Column* column = bridge_test::addColumn(model(), spare, "Spare column", 0.0, bridge.columnType);
  const int index = input().getBentIndex(spare);
  // A delete needs no column list, so it is empty; the columns to release are those the bent holds
  // at that moment.
  run(std::make_unique<BentCmd>(copyOf(*spare), nullptr, std::vector<std::int32_t>{}, index));
  EXPECT_EQ(input().getBentIndex(spare), -1);
  EXPECT_EQ(column->getBent(), nullptr);
  // The column belongs to the model and not to the bent, so it outlives the delete with no bent
  // set, and the undo can link the same object again.
  EXPECT_GE(input().getColumnIndex(column), 0);
  undo();
  EXPECT_EQ(input().getBent(index), spare);
  EXPECT_EQ(column->getBent(), spare);
}

// A column stands in two lists: the model's, in order of insertion, and its bent's, in order of
// distance. The create appends to the first and sorts into the second.
TEST_F(ModelEditCmdTest, AColumnCreateJoinsItsBentInOrderAndItsUndoLeavesIt) {
  Bent* bent = bridge.bents[1];
  auto copy = std::make_unique<Column>();
  copy->setName("Column 5");
  copy->setBentDistance(0.5);
  copy->setColumnType(bridge.columnType);
  run(std::make_unique<ColumnCmd>(nullptr, std::move(copy), 1, -1));
  ASSERT_EQ(bent->getNumColumns(), 3);
  // The distance 0.5 falls between the bent's two columns, so the new one is at index 1 there,
  // though it is last in the model's list.
  Column* made = bent->getColumns()[1];
  EXPECT_EQ(made->getName(), "Column 5");
  EXPECT_EQ(made->getBent(), bent);
  EXPECT_EQ(input().getColumn(input().getNumColumns() - 1), made);
  undo();
  EXPECT_THAT(bent->getColumns(), ElementsAre(bridge.columns[2], bridge.columns[3]));
  EXPECT_EQ(input().getColumnIndex(made), -1);
  redo();
  EXPECT_THAT(bent->getColumns(), ElementsAre(bridge.columns[2], made, bridge.columns[3]));

  // Moving a column past its neighbour re-sorts the bent.
  auto moved = copyOf(*bridge.columns[2]);
  moved->setBentDistance(100.0);
  // The 1 is the bent and the 2 the place of columns[2] in the model's list. At distance 100.0 it
  // goes from first to last in the bent, while its place in the model's list is not what changes.
  run(std::make_unique<ColumnCmd>(copyOf(*bridge.columns[2]), std::move(moved), 1, 2));
  EXPECT_THAT(bent->getColumns(), ElementsAre(made, bridge.columns[3], bridge.columns[2]));
  undo();
  EXPECT_THAT(bent->getColumns(), ElementsAre(bridge.columns[2], made, bridge.columns[3]));
}

// Adds a strand material and the frames to the bridge, so that cables can be assigned to frames
// and tests can see which settings the cables of one frame share.
class CableShareTest : public ModelEditCmdTest {
 protected:
  void SetUp() override {
    ModelEditCmdTest::SetUp();
    auto material = std::make_unique<PrestressMaterial>();
    material->setName("Strand");
    // Taken before the move, after which the local unique_ptr is empty; the model owns the
    // material from then on.
    strand = material.get();
    input().insertMaterial(std::move(material), -1);
    model().buildFrames();
  }
  // A cable over the whole bridge.
  std::unique_ptr<PrestressCable> cable(const std::string& name, double userLosses) {
    auto made = std::make_unique<PrestressCable>();
    made->setName(name);
    made->setMaterial(strand);
    std::vector<ParabolicPath> paths;
    // One path for each of the three spans, in order: span 0 is the beginning, span 1 the middle,
    // span 2 the end. Cables made here cover the same spans and so land in the same frame.
    const int types[3] = {ParabolicPath::BEGIN, ParabolicPath::MIDDLE, ParabolicPath::END};
    for (int i = 0; i < 3; ++i) {
      ParabolicPath path;
      path.setSpan(bridge.spans[i]);
      path.setSpanType(types[i]);
      paths.push_back(path);
    }
    made->setCablePaths(paths);
    made->setApplyUserLoss(true);
    made->setUserLosses(userLosses);
    made->setPjack(1000.0);
    return made;
  }

  // Not owned: the model's collection holds the material, and the cables only point to it.
  PrestressMaterial* strand = nullptr;
};

TEST_F(CableShareTest, ASecondCableHandsItsLossesToTheFrameAndItsUndoGivesThemBack) {
  input().insertPrestressCable(cable("First", 10.0), -1);
  PrestressCable* first = input().getPrestressCable(0);
  // The first cable was inserted directly, without a command, so the test has to assign it to its
  // frame itself.
  model().assignCablesToFrames();
  // The raw pointer is kept to question the command after the history has taken it over. It stays
  // valid as long as the history holds the command, which an undo followed by a redo does not
  // change.
  auto* command = new PrestressCableCmd(nullptr, cable("Second", 25.0), -1);
  run(std::unique_ptr<BridgeCmd>(command));
  // A frame index of 0 or more means the cable was found. Without this check the comparison below
  // would also pass if both cables were in no frame and got the same negative answer.
  ASSERT_GE(command->findFrameOfCable(first), 0);
  EXPECT_EQ(command->findFrameOfCable(first), command->findFrameOfCable(input().getPrestressCable(1)));
  // The cable added last decides: its 25.0 replaces the 10.0 of the first, and the undo must bring
  // back that 10.0 although the first cable was not itself edited.
  EXPECT_DOUBLE_EQ(first->getUserLosses(), 25.0);
  undo();
  EXPECT_DOUBLE_EQ(first->getUserLosses(), 10.0);
  EXPECT_TRUE(first->getApplyUserLoss());
  redo();
  EXPECT_DOUBLE_EQ(first->getUserLosses(), 25.0);
}

TEST_F(CableShareTest, AModifyOfTheJackingForceAloneLeavesTheOtherCables) {
  input().insertPrestressCable(cable("First", 10.0), -1);
  input().insertPrestressCable(cable("Second", 10.0), -1);
  model().assignCablesToFrames();
  PrestressCable* first = input().getPrestressCable(0);
  PrestressCable* second = input().getPrestressCable(1);
  // Out of step on purpose: only a change of the shared settings may bring it back in.
  first->setUserLosses(7.0);
  auto harder = copyOf(*second);
  harder->setPjack(1500.0);
  // Old and new copy differ in the jacking force alone, 1000.0 against 1500.0, so nothing shared
  // is handed out and the first cable keeps its odd 7.0.
  run(std::make_unique<PrestressCableCmd>(copyOf(*second), std::move(harder), 1));
  EXPECT_DOUBLE_EQ(second->getPjack(), 1500.0);
  EXPECT_DOUBLE_EQ(first->getUserLosses(), 7.0);
  EXPECT_DOUBLE_EQ(first->getPjack(), 1000.0);

  auto lossier = copyOf(*second);
  lossier->setUserLosses(12.0);
  run(std::make_unique<PrestressCableCmd>(copyOf(*second), std::move(lossier), 1));
  EXPECT_DOUBLE_EQ(first->getUserLosses(), 12.0);
  undo();
  // 10.0 and not 7.0: the undo hands the frame the losses from the second cable's old copy, and
  // does not return the first cable to the value it had before the edit.
  EXPECT_DOUBLE_EQ(first->getUserLosses(), 10.0);
}

TEST_F(ModelEditCmdTest, UnitsInTheCurrentSystemChangeOnlyTheUnits) {
  const int system = manager().getUserUnitSystem();
  // Copied by value, since the command changes the settings the manager holds and a reference
  // would change with them.
  const UnitsCfg before = *manager().getUnitsCfg();
  // The preset is picked to go against the current system, and the assertion below makes sure it
  // really differs; otherwise the edit would change nothing and the checks would prove nothing.
  const UnitsCfg other(system == 0 ? UnitsCfg::kPresetUS : UnitsCfg::kPresetSI);
  ASSERT_FALSE(before == other);
  run(std::make_unique<UnitsCmd>(other));
  EXPECT_TRUE(*manager().getUnitsCfg() == other);
  EXPECT_EQ(manager().getUserUnitSystem(), system);
  undo();
  EXPECT_TRUE(*manager().getUnitsCfg() == before);
  EXPECT_EQ(manager().getUserUnitSystem(), system);

  // The optional second argument also switches the system. The systems are numbered 0 and 1, so 1
  // - system is the other one, and a single undo must put back both the system and the units.
  run(std::make_unique<UnitsCmd>(other, 1 - system));
  EXPECT_EQ(manager().getUserUnitSystem(), 1 - system);
  undo();
  EXPECT_EQ(manager().getUserUnitSystem(), system);
  EXPECT_TRUE(*manager().getUnitsCfg() == before);
}

TEST_F(ModelEditCmdTest, AnAlignmentEditOnAModelWithoutOneInstallsItAndTheUndoTakesItAway) {
  // A model that lost its horizontal alignment and begin station; the vertical one stays. No
  // column stands in the order, so no elevation is asked of the alignments.
  links().disconnectSubstructure(bridge.bents[0]);
  links().disconnectSubstructure(bridge.bents[1]);
  input().setAlignmentHorz(nullptr);
  // The vertical alignment keeps its own pointer to the begin station, so it is cleared before the
  // model gives the station up and never points to one that is gone.
  input().getAlignmentVert()->setBridgeBeginStation(nullptr);
  input().setBridgeBeginStation(nullptr);
  auto alignment = std::make_unique<AlignmentHorz>();
  alignment->setCoordinate('N', 1234.0);
  alignment->compute();
  auto station = std::make_unique<ArchiStation>();
  station->setStation(500.0, true);
  auto* command = new AlignmentHorzCmd(std::move(alignment), std::move(station));
  EXPECT_EQ(command->getOldAlignment(), nullptr);
  run(std::unique_ptr<BridgeCmd>(command));

  ASSERT_NE(input().getAlignmentHorz(), nullptr);
  ASSERT_NE(input().getBridgeBeginStation(), nullptr);
  EXPECT_DOUBLE_EQ(input().getAlignmentHorz()->getCoordinate('N'), 1234.0);
  EXPECT_DOUBLE_EQ(input().getBridgeBeginStation()->getStationValue(), 500.0);
  // Both alignments have to point to the model's one station, including the vertical one, which
  // this command does not edit.
  EXPECT_EQ(input().getAlignmentHorz()->getBridgeBeginStation(), input().getBridgeBeginStation());
  EXPECT_EQ(input().getAlignmentVert()->getBridgeBeginStation(), input().getBridgeBeginStation());
  undo();
  EXPECT_EQ(input().getAlignmentHorz(), nullptr);
  EXPECT_EQ(input().getBridgeBeginStation(), nullptr);
  EXPECT_EQ(input().getAlignmentVert()->getBridgeBeginStation(), nullptr);
  redo();
  EXPECT_DOUBLE_EQ(input().getAlignmentHorz()->getCoordinate('N'), 1234.0);
}

// Here the alignment and station already exist, so the edit must write into them. Other objects
// hold pointers to both, and the vertical alignment must not end up pointing to the station handed
// in with the command.
TEST_F(ModelEditCmdTest, AnAlignmentEditKeepsTheModelsObjectsAndTheirBeginStation) {
  AlignmentVert* vertical = input().getAlignmentVert();
  ArchiStation* begin = input().getBridgeBeginStation();
  const double oldStation = begin->getStationValue();
  auto alignment = std::make_unique<AlignmentVert>(*vertical);
  alignment->setRefElev(321.0);
  alignment->compute();
  auto station = std::make_unique<ArchiStation>(*begin);
  station->setStation(oldStation + 250.0, true);
  run(std::make_unique<AlignmentVertCmd>(std::move(alignment), std::move(station)));
  EXPECT_EQ(input().getAlignmentVert(), vertical);
  EXPECT_EQ(input().getBridgeBeginStation(), begin);
  EXPECT_EQ(vertical->getBridgeBeginStation(), begin);
  EXPECT_DOUBLE_EQ(begin->getStationValue(), oldStation + 250.0);
  undo();
  EXPECT_EQ(vertical->getBridgeBeginStation(), begin);
  EXPECT_DOUBLE_EQ(begin->getStationValue(), oldStation);
}

// Counts its own deletion, so a test sees who freed it and how often.
class CountedStiffness : public Stiffness {
 public:
  explicit CountedStiffness(int& deleted) : deleted_(deleted) {}
  ~CountedStiffness() override { ++deleted_; }

 private:
  // A reference to the test's counter, which must outlive the object because the destructor writes
  // to it.
  int& deleted_;
};

TEST_F(ModelEditCmdTest, TheObjectADeleteTookOutGoesWithTheCommandAndOnlyOnce) {
  struct Case {
    const char* name;
    bool undone;  // the undo gave it back to the model
  };
  for (const Case c : {Case{"dropped while deleted", false}, Case{"dropped after its undo", true}}) {
    SCOPED_TRACE(c.name);
    // Local to the pass, so the counted object has to be freed before the pass ends; both cases
    // see to that, by clearing the history or by the final remove.
    int deleted = 0;
    input().insertStiffness(std::make_unique<CountedStiffness>(deleted), -1);
    const int index = input().getNumStiffnesses() - 1;
    Stiffness* counted = input().getStiffness(index);
    // The clone does not disturb the count: CountedStiffness does not override clone(), so the
    // copy is not a counted one.
    run(std::make_unique<StiffnessCmd>(copyOf(*counted), nullptr, index));
    EXPECT_EQ(deleted, 0);
    if (c.undone) undo();
    history().clear();
    // Clearing the history destroys the command and what it still owns. Dropped while deleted,
    // that includes the object, so the count is 1; after the undo the model owns it again and the
    // count stays 0.
    EXPECT_EQ(deleted, c.undone ? 0 : 1);
    if (c.undone) {
      ASSERT_EQ(input().getStiffness(index), counted);
      input().removeStiffness(index);
      // The remove frees the object for the first time. A count of 2 would mean that the command
      // had freed it as well.
      EXPECT_EQ(deleted, 1);
    }
  }
}

// One command is in the history and five steps are asked for: one is taken and the other four do
// nothing. A further single step at either end must leave the count alone too.
TEST_F(ModelEditCmdTest, UndoAndRedoPastTheEndsStopThere) {
  run(std::make_unique<MaterialCmd>(nullptr, steel("Steel 1", 60.0), -1));
  const int count = input().getNumMaterials();
  undo(5);
  EXPECT_EQ(input().getNumMaterials(), count - 1);
  undo();
  EXPECT_EQ(input().getNumMaterials(), count - 1);
  redo(5);
  EXPECT_EQ(input().getNumMaterials(), count);
  redo();
  EXPECT_EQ(input().getNumMaterials(), count);
}

}  // namespace
