/*
 * Creates named spans, bents, supports and columns inside a BridgeModel and joins them into a
 * ready bridge for tests. An add helper builds its object, keeps a raw pointer, moves ownership
 * into the model input and returns that pointer, so callers borrow what the model owns. Being in
 * the input does not yet place an object on the bridge: that takes a separate call on the
 * connectivity. buildThreeSpanBridge does both, laying the shared shapes, material and stiffness
 * first, then the spans, then the substructures at their ends.
 */
#pragma once

// Builds bridges through the model input and the connectivity, as the editing commands do.

#include <memory>
#include <string>

#include "model/Bent.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgeSupport.h"
#include "model/Column.h"
#include "model/ColumnType.h"
#include "model/Span.h"
#include "model/Stiffness.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"

namespace bridge_test {

inline Span* addSpan(BridgeModel& model, const std::string& name, double length) {
  auto span = std::make_unique<Span>();
  span->setName(name);
  span->setLength(length);
  // The raw pointer is read before the move: std::move leaves the unique_ptr empty, so get()
  // afterwards would return null.
  Span* made = span.get();
  model.getModelInput()->insertSpan(std::move(span), -1);
  return made;
}

inline Bent* addBent(BridgeModel& model, const std::string& name) {
  auto bent = std::make_unique<Bent>();
  bent->setName(name);
  Bent* made = bent.get();
  model.getModelInput()->insertBent(std::move(bent), -1);
  return made;
}

inline BridgeSupport* addSupport(BridgeModel& model, const std::string& name) {
  auto support = std::make_unique<BridgeSupport>();
  support->setName(name);
  BridgeSupport* made = support.get();
  model.getModelInput()->insertBridgeSupport(std::move(support), -1);
  return made;
}

// Ties column and bent from both sides: the column learns its bent before it goes into the input,
// and the bent lists the column once the input owns it. The bent is dereferenced, so it must not
// be null.
inline Column* addColumn(BridgeModel& model, Bent* bent, const std::string& name, double distance,
                         ColumnType* type) {
  auto column = std::make_unique<Column>();
  column->setName(name);
  column->setBent(bent);
  column->setBentDistance(distance);
  column->setColumnType(type);
  Column* made = column.get();
  model.getModelInput()->insertColumn(std::move(column), -1);
  bent->addColumn(made);
  return made;
}

// Three spans (30, 40, 30 m in internal feet) on two bents of two columns each, between two
// abutments; a rectangular girder and column, one concrete, a spring stiffness on bent 2.
struct ThreeSpanBridge {
  Span* spans[3];
  Bent* bents[2];
  BridgeSupport* abutments[2];
  Column* columns[4];
  ColumnType* columnType;
  Stiffness* stiffness;
};

inline ThreeSpanBridge buildThreeSpanBridge(BridgeModel& model) {
  // Metres to feet: 1 / 0.3048 is about 3.2808, so a 30 m span is stored as about 98.43.
  constexpr double kMetre = 1.0 / 0.3048;
  BridgeModelInput& input = *model.getModelInput();
  BridgeConnectivity& links = *model.getConnectivity();
  ThreeSpanBridge bridge{};

  auto girder = std::make_unique<RectangleShape>();
  girder->setName("Girder");
  girder->setWidth(8.0 * kMetre);
  girder->setDepth(2.0 * kMetre);
  girder->compute();
  auto pier = std::make_unique<CircleShape>();
  pier->setName("Pier");
  pier->setDiameter(1.5 * kMetre);
  pier->compute();
  BaseShape* girderShape = girder.get();
  BaseShape* pierShape = pier.get();
  input.insertSectionShape(std::move(girder), -1);
  input.insertSectionShape(std::move(pier), -1);
  auto concrete = std::make_unique<ConcreteMaterial>();
  concrete->setName("Concrete 28");
  BaseMaterial* material = concrete.get();
  input.insertMaterial(std::move(concrete), -1);
  auto stiffness = std::make_unique<Stiffness>();
  stiffness->setName("Bearing pad");
  // An elastomeric bearing line: stiff vertically (axis 2), soft in shear along and across.
  stiffness->setTerm("KF1F1", 600000.0);
  stiffness->setTerm("KF2F2", 50000000.0);
  stiffness->setTerm("KF3F3", 600000.0);
  bridge.stiffness = stiffness.get();
  input.insertStiffness(std::move(stiffness), -1);

  auto type = std::make_unique<ColumnType>();
  type->setName("Round pier");
  // Positions run from 0 to 1 here, as a column type has no height of its own; the span lists
  // below run from 0 to the span's length instead.
  type->setSections({pierShape, pierShape}, {0.0, 1.0});
  // The editors lay two entries of each list, as the stiffness calculations need.
  type->setMaterials({material, material}, {0.0, 1.0});
  type->setEvenResults(4);
  bridge.columnType = type.get();
  input.insertColumnType(std::move(type), -1);

  const double lengths[3] = {30.0 * kMetre, 40.0 * kMetre, 30.0 * kMetre};
  for (int i = 0; i < 3; ++i) {
    Span* span = addSpan(model, "Span " + std::to_string(i + 1), lengths[i]);
    span->setSectionShapes({girderShape, girderShape}, {0.0, lengths[i]});
    span->setMaterials({material, material}, {0.0, lengths[i]});
    bridge.spans[i] = span;
  }
  // Spans are chained before any bent or abutment is placed, because connectSubstructure below
  // names the spans on either side. A null neighbour means that nothing lies on that side yet.
  links.connectSpan(bridge.spans[0], nullptr, nullptr);
  links.connectSpan(bridge.spans[1], bridge.spans[0], nullptr);
  links.connectSpan(bridge.spans[2], bridge.spans[1], nullptr);

  // Support lines are numbered along the bridge, with the abutments as 1 and 4: i = 0 gives "Bent
  // 2" with columns 1 and 2, i = 1 gives "Bent 3" with columns 3 and 4.
  for (int i = 0; i < 2; ++i) {
    bridge.bents[i] = addBent(model, "Bent " + std::to_string(i + 2));
    links.connectSubstructure(bridge.bents[i], bridge.spans[i], bridge.spans[i + 1]);
    bridge.columns[2 * i] = addColumn(model, bridge.bents[i], "Column " + std::to_string(2 * i + 1),
                                      -3.0 * kMetre, bridge.columnType);
    bridge.columns[2 * i + 1] = addColumn(model, bridge.bents[i], "Column " + std::to_string(2 * i + 2),
                                          3.0 * kMetre, bridge.columnType);
  }
  ConnectionHorz spring;
  spring.setConnectionType(ConnectionHorz::SPRING);
  spring.setTangentStiffness(bridge.stiffness);
  // A spring connection names both sets, as the support page makes it: one left empty would leave
  // its direction free.
  spring.setSkewStiffness(bridge.stiffness);
  // Index 1 is the second bent, the one named "Bent 3"; the other bent keeps the connection it was
  // created with.
  bridge.bents[1]->setConnectionBack(spring);

  bridge.abutments[0] = addSupport(model, "Abutment 1");
  bridge.abutments[1] = addSupport(model, "Abutment 4");
  // A null span marks the open side at a bridge end. With both ends taken, no default support is
  // left in the model.
  links.connectSubstructure(bridge.abutments[0], nullptr, bridge.spans[0]);
  links.connectSubstructure(bridge.abutments[1], bridge.spans[2], nullptr);
  model.updateBentColumns();
  return bridge;
}

}  // namespace bridge_test
