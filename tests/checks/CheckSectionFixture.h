#pragma once

// A document with one span of a chosen shape and a concrete, on the default alignment (which
// runs east, so the section's right side lies towards +Z), and the prestress answers of a test.

#include <memory>
#include <utility>

#include "core/AppManager.h"
#include "core/DocumentContext.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/Span.h"
#include "sections/BaseShape.h"
#include "sections/ConcreteMaterial.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"

class CheckSectionTest : public ModelTest {
 protected:
  void SetUp() override { environment().manager().reset(); }

  BridgeModel& model() { return *environment().manager().getBridgeModel(); }
  BridgeModelInput& input() { return *model().getModelInput(); }

  static std::unique_ptr<RectangleShape> rectangle(double width, double depth) {
    auto shape = std::make_unique<RectangleShape>();
    shape->setWidth(width);
    shape->setDepth(depth);
    shape->compute();
    return shape;
  }

  // A concrete the section tests hold themselves (the model's materials are the model's).
  ConcreteMaterial& concrete() {
    if (!concrete_) concrete_ = std::make_unique<ConcreteMaterial>();
    return *concrete_;
  }

  // One span of the shape, 100 internal units long; the model owns both.
  Span* buildSpan(std::unique_ptr<BaseShape> shape) {
    BaseShape* placed = shape.get();
    input().insertSectionShape(std::move(shape), -1);
    auto material = std::make_unique<ConcreteMaterial>();
    modelConcrete_ = material.get();
    input().insertMaterial(std::move(material), -1);
    auto span = std::make_unique<Span>();
    span->setName("Span 1");
    span->setLength(100.0);
    span->setSectionShapes({placed, placed}, {0.0, 100.0});
    span->setMaterials({modelConcrete_, modelConcrete_}, {0.0, 100.0});
    Span* made = span.get();
    input().insertSpan(std::move(span), -1);
    model().getConnectivity()->connectSpan(made, nullptr, nullptr);
    return made;
  }

  BridgePoint* pointOn(BridgeObject* member, double distance) {
    point_.setMember(member);
    point_.setDistance(distance);
    point_.setSide(0);
    return &point_;
  }

  ResultRouter& results() { return documentContext().results(); }

  BaseMaterial* modelConcrete_ = nullptr;
  std::unique_ptr<ConcreteMaterial> concrete_;
  BridgePoint point_;
};
