#pragma once

// The parts of a program that stops at the bridge model: the specification's parts and the
// document's bridge model, which answers for the bridge's geometry, its span order and its
// transport requests. The load model and everything above it are absent.

#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "model/BridgeModel.h"
#include "model/ModelSpanOrder.h"
#include "sections/ModelRevision.h"
#include "support/SpecificationParts.h"

class ModelParts : public SpecificationParts {
 public:
  BridgeModel* createBridgeModel() override { return new BridgeModel(); }
  void destroy(BridgeModel* model) override { delete model; }
  PersistentObject& persistentOf(BridgeModel& model) override { return model; }
  void applyUnitSystemChange(BridgeModel& model) override { model.recomputeReinforcement(); }
  void applySpecificationChange(BridgeModel& model) override { model.recomputeMaterials(); }
  void registerAnswers(ResultRouter& router, BridgeModel& model) override { model.answerRequests(router); }

  void fillContext(DocumentContext& context) override {
    SpecificationParts::fillContext(context);
    // The document's own model answers for its geometry, never a model made beside it.
    BridgeModel* model = context.bridgeModel();
    context.set<BridgeGeometry>(model);
    SpanOrder* order = model != nullptr ? model->getSpanOrder() : nullptr;
    // Walks along the old order are no longer the bridge's.
    if (context.set<SpanOrder>(order) != order) bumpModelRevision();
  }
};
