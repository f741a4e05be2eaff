// Every model edit checked against the document writer: an execute and its undo leave the saved
// document as it was, and a redo saves what the execute saved. A field that a command forgets, or
// an object it leaves behind or loses, shows in the bytes.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ModelEditFixture.h"
#include "app/AlignmentCmds.h"
#include "app/ModelEditCmds.h"
#include "app/UnitsCmd.h"
#include "model/ParabolicPath.h"
#include "model/ReinfFlexRow.h"
#include "model/ReinfShearStirrup.h"
#include "sections/PrestressMaterial.h"
#include "sections/SteelMaterial.h"

namespace model_edit_saved_bytes_test {

template <class T>
std::unique_ptr<T> copyOf(const T& object) {
  return std::unique_ptr<T>(static_cast<T*>(object.clone()));
}

template <class T>
std::unique_ptr<T> named(const std::string& name) {
  auto object = std::make_unique<T>();
  object->setName(name);
  return object;
}

class ModelEditSavedBytesTest : public ModelEditTest {
 public:
  void SetUp() override {
    ModelEditTest::SetUp();
    // Objects that nothing uses, for the deletes, and what the cables and bars refer to.
    auto bars = named<SteelMaterial>("Grade 60");
    bars->setFy(60.0);
    steel = bars.get();
    input().insertMaterial(std::move(bars), -1);
    auto strands = named<PrestressMaterial>("Strand");
    strand = strands.get();
    input().insertMaterial(std::move(strands), -1);
    input().insertMaterial(named<SteelMaterial>("Spare steel"), -1);
    input().insertSectionShape(named<RectangleShape>("Spare shape"), -1);
    input().insertStiffness(named<Stiffness>("Spare stiffness"), -1);
    input().insertColumnType(named<ColumnType>("Spare type"), -1);
    bridge_test::addSpan(model(), "Spare span", 50.0);
    bridge_test::addBent(model(), "Spare bent");
    bridge_test::addSupport(model(), "Spare support");
    input().insertPrestressCable(cable("Spare cable"), -1);
    input().insertReinforcementFlexure(flexRow("Spare row"), -1);
    input().insertReinforcementShear(stirrup("Spare stirrups"), -1);
    model().buildFrames();
    model().assignCablesToFrames();
  }

  std::unique_ptr<PrestressCable> cable(const std::string& name) {
    auto made = named<PrestressCable>(name);
    made->setMaterial(strand);
    ParabolicPath path;
    path.setSpan(bridge.spans[1]);
    path.setSpanType(ParabolicPath::SINGLE);
    made->setCablePaths({path});
    made->setPjack(900.0);
    return made;
  }
  std::unique_ptr<ReinfFlexRow> flexRow(const std::string& name) {
    auto made = named<ReinfFlexRow>(name);
    made->setSpan(bridge.spans[0]);
    made->setMaterial(steel);
    return made;
  }
  std::unique_ptr<ReinfShearStirrup> stirrup(const std::string& name) {
    auto made = named<ReinfShearStirrup>(name);
    made->setSpan(bridge.spans[2]);
    made->setMaterial(0, steel);
    return made;
  }
  int last(int count) const { return count - 1; }

  SteelMaterial* steel = nullptr;
  PrestressMaterial* strand = nullptr;
};

struct Row {
  const char* name;
  std::function<std::unique_ptr<BridgeCmd>(ModelEditSavedBytesTest&)> make;
};

TEST_F(ModelEditSavedBytesTest, ExecuteThenUndoSavesWhatWasThereAndRedoSavesWhatExecuteSaved) {
  using T = ModelEditSavedBytesTest;
  const std::vector<Row> rows = {
      {"material create",
       [](T&) { return std::make_unique<MaterialCmd>(nullptr, named<SteelMaterial>("Steel 1"), 1); }},
      {"material modify",
       [](T& t) {
         BaseMaterial* m = t.input().getMaterial(0);
         auto changed = copyOf(*static_cast<ConcreteMaterial*>(m));
         changed->setName("Deck Concrete");
         changed->setFprimeC(5.5);
         return std::make_unique<MaterialCmd>(copyOf(*m), std::move(changed), 0);
       }},
      {"material delete",
       [](T& t) {
         const int i = t.last(t.input().getNumMaterials());
         return std::make_unique<MaterialCmd>(copyOf(*static_cast<SteelMaterial*>(t.input().getMaterial(i))),
                                              nullptr, i);
       }},
      {"shape create", [](T&) { return std::make_unique<ShapeCmd>(nullptr, named<CircleShape>("Drum"), 0); }},
      {"shape modify",
       [](T& t) {
         auto* girder = static_cast<RectangleShape*>(t.input().getSectionShape(0));
         auto changed = copyOf(*girder);
         changed->setWidth(girder->getWidth() * 1.5);
         return std::make_unique<ShapeCmd>(copyOf(*girder), std::move(changed), 0);
       }},
      {"shape delete",
       [](T& t) {
         const int i = t.last(t.input().getNumSectionShapes());
         return std::make_unique<ShapeCmd>(
             copyOf(*static_cast<RectangleShape*>(t.input().getSectionShape(i))), nullptr, i);
       }},
      {"stiffness create",
       [](T&) {
         auto s = named<Stiffness>("Pad 2");
         s->setTerm("KF1F1", 1234.0);
         return std::make_unique<StiffnessCmd>(nullptr, std::move(s), 0);
       }},
      {"stiffness modify",
       [](T& t) {
         Stiffness* s = t.input().getStiffness(0);
         auto changed = copyOf(*s);
         changed->setTerm("KF1F1", 777.0);
         return std::make_unique<StiffnessCmd>(copyOf(*s), std::move(changed), 0);
       }},
      {"stiffness delete",
       [](T& t) {
         const int i = t.last(t.input().getNumStiffnesses());
         return std::make_unique<StiffnessCmd>(copyOf(*t.input().getStiffness(i)), nullptr, i);
       }},
      {"span create",
       [](T&) {
         auto s = named<Span>("Span 5");
         s->setLength(60.0);
         return std::make_unique<SpanCmd>(nullptr, std::move(s), 1);
       }},
      {"span modify",
       [](T& t) {
         Span* s = t.input().getSpan(1);
         auto changed = copyOf(*s);
         changed->setLength(s->getLength() + 20.0);
         return std::make_unique<SpanCmd>(copyOf(*s), std::move(changed), 1);
       }},
      {"span delete",
       [](T& t) {
         const int i = t.last(t.input().getNumSpans());
         return std::make_unique<SpanCmd>(copyOf(*t.input().getSpan(i)), nullptr, i);
       }},
      {"column create",
       [](T& t) {
         auto c = named<Column>("Column 5");
         c->setBentDistance(1.0);
         c->setColumnType(t.bridge.columnType);
         return std::make_unique<ColumnCmd>(nullptr, std::move(c), 0, 2);
       }},
      {"column modify",
       [](T& t) {
         Column* c = t.input().getColumn(0);
         auto changed = copyOf(*c);
         changed->setBentDistance(-5.0);
         return std::make_unique<ColumnCmd>(copyOf(*c), std::move(changed), 0, 0);
       }},
      {"column delete",
       [](T& t) { return std::make_unique<ColumnCmd>(copyOf(*t.input().getColumn(1)), nullptr, 0, 1); }},
      {"bent create",
       [](T&) {
         return std::make_unique<BentCmd>(nullptr, named<Bent>("Bent 9"), std::vector<std::int32_t>{}, 1);
       }},
      {"bent modify",
       [](T& t) {
         Bent* b = t.input().getBent(1);
         auto changed = copyOf(*b);
         changed->setName("Pier 3");
         changed->setSkewAngle(0.1);
         changed->clearColumns();
         return std::make_unique<BentCmd>(copyOf(*b), std::move(changed), std::vector<std::int32_t>{3, 2}, 1);
       }},
      {"bent delete",
       [](T& t) {
         const int i = t.last(t.input().getNumBents());
         return std::make_unique<BentCmd>(copyOf(*t.input().getBent(i)), nullptr, std::vector<std::int32_t>{},
                                          i);
       }},
      {"column type create",
       [](T&) { return std::make_unique<ColumnTypeCmd>(nullptr, named<ColumnType>("Square pier"), -1); }},
      {"column type modify",
       [](T& t) {
         ColumnType* c = t.input().getColumnType(0);
         auto changed = copyOf(*c);
         changed->setEvenResults(6);
         return std::make_unique<ColumnTypeCmd>(copyOf(*c), std::move(changed), 0);
       }},
      {"column type delete",
       [](T& t) {
         const int i = t.last(t.input().getNumColumnTypes());
         return std::make_unique<ColumnTypeCmd>(copyOf(*t.input().getColumnType(i)), nullptr, i);
       }},
      {"support create",
       [](T&) { return std::make_unique<SupportCmd>(nullptr, named<BridgeSupport>("Abutment 9"), 0); }},
      {"support modify",
       [](T& t) {
         BridgeSupport* s = t.input().getBridgeSupport(0);
         auto changed = copyOf(*s);
         changed->setJointed(!s->isJointed());
         return std::make_unique<SupportCmd>(copyOf(*s), std::move(changed), 0);
       }},
      {"support delete",
       [](T& t) {
         const int i = t.last(t.input().getNumBridgeSupports());
         return std::make_unique<SupportCmd>(copyOf(*t.input().getBridgeSupport(i)), nullptr, i);
       }},
      {"default support modify",
       [](T& t) {
         t.links().disconnectSubstructure(t.bridge.abutments[1]);
         BridgeSupport* s = t.input().getTheDefaultSupport();
         auto changed = copyOf(*s);
         changed->setSkewAngle(s->getSkewAngle() + 0.2);
         return std::make_unique<SupportCmd>(copyOf(*s), std::move(changed), -1);
       }},
      {"cable create",
       [](T& t) { return std::make_unique<PrestressCableCmd>(nullptr, t.cable("Cable 2"), 0); }},
      {"cable modify",
       [](T& t) {
         PrestressCable* c = t.input().getPrestressCable(0);
         auto changed = copyOf(*c);
         changed->setUserLosses(15.0);
         changed->setPjack(950.0);
         return std::make_unique<PrestressCableCmd>(copyOf(*c), std::move(changed), 0);
       }},
      {"cable delete",
       [](T& t) {
         return std::make_unique<PrestressCableCmd>(copyOf(*t.input().getPrestressCable(0)), nullptr, 0);
       }},
      {"flexural bars create",
       [](T& t) { return std::make_unique<ReinfFlexCmd>(nullptr, t.flexRow("Row 2"), 0); }},
      {"flexural bars modify",
       [](T& t) {
         ReinfFlex* r = t.input().getReinforcementFlexure(0);
         auto changed = t.flexRow("Top row");
         changed->setSpan(t.bridge.spans[1]);
         return std::make_unique<ReinfFlexCmd>(copyOf(*static_cast<ReinfFlexRow*>(r)), std::move(changed), 0);
       }},
      {"flexural bars delete",
       [](T& t) {
         return std::make_unique<ReinfFlexCmd>(
             copyOf(*static_cast<ReinfFlexRow*>(t.input().getReinforcementFlexure(0))), nullptr, 0);
       }},
      {"stirrups create",
       [](T& t) { return std::make_unique<ReinfShearCmd>(nullptr, t.stirrup("Stirrups 2"), -1); }},
      {"stirrups modify",
       [](T& t) {
         ReinfShear* r = t.input().getReinforcementShear(0);
         auto changed = t.stirrup("End stirrups");
         changed->setSpan(t.bridge.spans[0]);
         return std::make_unique<ReinfShearCmd>(copyOf(*static_cast<ReinfShearStirrup*>(r)),
                                                std::move(changed), 0);
       }},
      {"stirrups delete",
       [](T& t) {
         return std::make_unique<ReinfShearCmd>(
             copyOf(*static_cast<ReinfShearStirrup*>(t.input().getReinforcementShear(0))), nullptr, 0);
       }},
      {"horizontal alignment",
       [](T& t) {
         auto alignment = std::make_unique<AlignmentHorz>(*t.input().getAlignmentHorz());
         alignment->setCoordinate('N', 5000.0);
         alignment->setCoordinate('E', 2500.0);
         alignment->compute();
         auto station = std::make_unique<ArchiStation>(*t.input().getBridgeBeginStation());
         station->setStation(1200.0, true);
         return std::make_unique<AlignmentHorzCmd>(std::move(alignment), std::move(station));
       }},
      {"vertical alignment",
       [](T& t) {
         auto alignment = std::make_unique<AlignmentVert>(*t.input().getAlignmentVert());
         alignment->setRefElev(88.0);
         alignment->setRefSlope(0.02);
         alignment->compute();
         auto station = std::make_unique<ArchiStation>(*t.input().getBridgeBeginStation());
         station->setStation(300.0, true);
         return std::make_unique<AlignmentVertCmd>(std::move(alignment), std::move(station));
       }},
      {"unit system",
       [](T& t) {
         const int other = 1 - t.manager().getUserUnitSystem();
         return std::make_unique<UnitsCmd>(UnitsCfg(other), other);
       }},
  };

  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<BridgeCmd> command = row.make(*this);
    const std::string before = savedBytes();
    run(std::move(command));
    const std::string executed = savedBytes();
    EXPECT_NE(executed, before) << "the edit changed nothing the writer saves";
    undo();
    EXPECT_EQ(savedBytes(), before);
    redo();
    EXPECT_EQ(savedBytes(), executed);
    // The next row starts from the document as it was.
    undo();
    history().clear();
    if (HasFailure()) break;
  }
}

}  // namespace model_edit_saved_bytes_test
