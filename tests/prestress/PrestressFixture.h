#pragma once

// A US-unit document with a row of spans of one rectangular girder, cables laid as single
// parabolas (or straight) and a stand-in for the solved structural model that answers the
// tendons' requests from a formula and counts them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "model/BridgeConnectivity.h"
#include "model/BridgeFrame.h"
#include "model/BridgeModel.h"
#include "model/BridgeModelInput.h"
#include "model/BridgePoint.h"
#include "model/BridgeSupport.h"
#include "model/ConnectionHorz.h"
#include "model/ParabolicPath.h"
#include "model/PrestressCable.h"
#include "model/Span.h"
#include "model/Transport6DOF.h"
#include "model/TransportDisplacement.h"
#include "model/TransportPrestress.h"
#include "model/TransportTmatrix.h"
#include "prestress/TendonPrestressLoss.h"
#include "sections/ConcreteMaterial.h"
#include "sections/PrestressMaterial.h"
#include "sections/SolidShapes.h"
#include "support/ModelEnvironment.h"

namespace prestress_test {

// Internal units: foot, pound force; stresses in pounds per square foot.
constexpr double kKsi = 144000.0;
constexpr double kPsi = 144.0;
constexpr double kInch = 1.0 / 12.0;
constexpr double kGirderWidth = 8.0;
constexpr double kGirderDepth = 6.0;

struct CableInput {
  int firstSpan = 1;  // 1-based
  int lastSpan = 1;
  double endDepth = 3.0;  // below the top at both ends
  double lowDepth = 3.0;  // at mid-span of each path
  double wobble = 0.0;
  double friction = 0.0;
  double anchorSet = 0.0;
  int stressingEnd = PrestressCable::BEGIN;
  double pjack = 1.0e6;
  bool design = false;
};

// Answers the structural model's requests: member forces of tendon load set id at a point of
// distance d along its member are (id + 1) * (k + 1) * (1 + d / 100) for component k; dead and
// added dead load are the constant vectors the test sets; displacements follow the same rule at
// three positions; the rotation at every point is the one the test sets.
class FakeStructure {
 public:
  FakeStructure() {
    ResultRouter& router = documentContext().results();
    router.answer<Transport6DOF>(ProviderKind::structuralModel, [this](Transport6DOF& request) {
      if (request.getLoadType() == RequestLoad::tendon) ++tendonForceRequests;
      for (BridgePoint* point : request.getPoints()) request.setValues(point, valuesFor(request, point));
    });
    router.answer<TransportDisplacement>(ProviderKind::structuralModel,
                                         [this](TransportDisplacement& request) {
                                           ++displacementRequests;
                                           const int id = request.getLoadKey(0);
                                           for (double d : {0.0, 50.0, 100.0}) {
                                             request.addDistance(d);
                                             request.addValues(tendonValues(id, d));
                                           }
                                         });
    router.answer<TransportTmatrix>(ProviderKind::structuralModel, [this](TransportTmatrix& request) {
      request.setMatrix(request.getDirection() == "G>>L" ? toLocal : transposed(toLocal));
    });
  }
  ~FakeStructure() { documentContext().results().withdraw(ProviderKind::structuralModel); }
  FakeStructure(const FakeStructure&) = delete;
  FakeStructure& operator=(const FakeStructure&) = delete;

  static SixValues tendonValues(int id, double distance) {
    SixValues values{};
    for (int k = 0; k < 6; ++k)
      values[static_cast<std::size_t>(k)] = (id + 1) * (k + 1) * (1.0 + distance / 100.0);
    return values;
  }
  static std::array<double, 9> transposed(const std::array<double, 9>& m) {
    return {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
  }

  SixValues dead{};
  SixValues addedDead{};
  std::array<double, 9> toLocal{1, 0, 0, 0, 1, 0, 0, 0, 1};
  int tendonForceRequests = 0;
  int displacementRequests = 0;

 private:
  SixValues valuesFor(const Transport6DOF& request, const BridgePoint* point) const {
    switch (request.getLoadType()) {
      case RequestLoad::tendon:
        return tendonValues(request.getLoadKey(0), point->getDistance());
      case RequestLoad::dead:
        return dead;
      case RequestLoad::addedDead:
        return addedDead;
      default:
        return SixValues{};
    }
  }
};

class PrestressTest : public ModelTest {
 protected:
  void SetUp() override { start(SpecKind::LrfdUS); }

  void start(SpecKind spec) {
    use(ModelEnvironment::kUS, spec);
    environment().manager().reset();
    environment().manager().getAppSettings()->setCableDiscretizationStep(1.0);
    model_ = environment().manager().getBridgeModel();
    BridgeModelInput& input = *model_->getModelInput();
    auto girder = std::make_unique<RectangleShape>();
    girder->setWidth(kGirderWidth);
    girder->setDepth(kGirderDepth);
    girder->compute();
    shape_ = girder.get();
    input.insertSectionShape(std::move(girder), -1);
    auto concrete = std::make_unique<ConcreteMaterial>();
    concrete->compute();
    concrete_ = concrete.get();
    input.insertMaterial(std::move(concrete), -1);
    auto steel = std::make_unique<PrestressMaterial>();
    steel->setName("Strand");
    steel_ = steel.get();
    input.insertMaterial(std::move(steel), -1);
    spans_.clear();
  }

  // Spans of the given lengths in a row, each with ten result stretches.
  void addSpans(const std::vector<double>& lengths) {
    for (double length : lengths) {
      auto span = std::make_unique<Span>();
      span->setName("Span " + std::to_string(spans_.size() + 1));
      span->setLength(length);
      span->setSectionShapes({shape_, shape_}, {0.0, length});
      span->setMaterials({concrete_, concrete_}, {0.0, length});
      span->setEvenResults(10);
      Span* made = span.get();
      model_->getModelInput()->insertSpan(std::move(span), -1);
      model_->getConnectivity()->connectSpan(made, spans_.empty() ? nullptr : spans_.back(), nullptr);
      spans_.push_back(made);
    }
  }

  // A support at every span end: pinned at the bridge's start, on rollers elsewhere.
  void addSupports() {
    for (std::size_t i = 0; i <= spans_.size(); ++i) {
      auto support = std::make_unique<BridgeSupport>();
      support->setName("Support " + std::to_string(i + 1));
      BridgeSupport* made = support.get();
      model_->getModelInput()->insertBridgeSupport(std::move(support), -1);
      model_->getConnectivity()->connectSubstructure(made, i > 0 ? spans_[i - 1] : nullptr,
                                                     i < spans_.size() ? spans_[i] : nullptr);
      if (i == 0) {
        ConnectionHorz pin;
        pin.setConnectionType(ConnectionHorz::PIN);
        made->setConnectionBack(pin);
        made->setConnectionAhed(pin);
      }
    }
  }

  PrestressCable* addCable(const CableInput& in) {
    auto cable = std::make_unique<PrestressCable>();
    cable->setName("Cable " + std::to_string(++cables_));
    cable->setMaterial(steel_);
    cable->setWobble(in.wobble);
    cable->setFrictionCoef(in.friction);
    cable->setAnchorSet(in.anchorSet);
    cable->setStressingEnd(in.stressingEnd);
    cable->setPjack(in.pjack);
    cable->setDesignForPjack(in.design);
    std::vector<ParabolicPath> paths;
    for (int s = in.firstSpan; s <= in.lastSpan; ++s) {
      ParabolicPath path;
      path.setSpan(spans_[static_cast<std::size_t>(s - 1)]);
      path.setSpanType(in.firstSpan == in.lastSpan ? ParabolicPath::SINGLE
                       : s == in.firstSpan         ? ParabolicPath::BEGIN
                       : s == in.lastSpan          ? ParabolicPath::END
                                                   : ParabolicPath::MIDDLE);
      path.setKnownSlope(ParabolicPath::NYN);
      path.setXLT(0.0);
      path.setXRT(0.0);
      path.setYLT(in.endDepth);
      path.setYLP(in.lowDepth);
      path.setYRT(in.endDepth);
      paths.push_back(path);
    }
    cable->setCablePaths(paths);
    PrestressCable* made = cable.get();
    model_->getModelInput()->insertPrestressCable(std::move(cable), -1);
    return made;
  }

  // Result points, frames and the frames' cables, as the analysis lays them out.
  BridgeFrame* layOut() {
    model_->computeBridgePoints();
    model_->buildFrames();
    model_->assignCablesToFrames();
    return model_->getFrames().empty() ? nullptr : model_->getFrames().front();
  }

  std::vector<BridgePoint*> spanPoints(int span) const {
    return spans_[static_cast<std::size_t>(span - 1)]->getBridgePoints();
  }

  // The tendon's answer of that kind at every point of the span.
  TransportPrestress askTendon(TendonPrestressLoss& t, int kind, int span = 1) {
    TransportPrestress request;
    request.setRequestAtPoints(t.getCable(), spans_[static_cast<std::size_t>(span - 1)], spanPoints(span),
                               kind, 0);
    t.provideData(request);
    return request;
  }

  BridgeModel* model_ = nullptr;
  BaseShape* shape_ = nullptr;
  ConcreteMaterial* concrete_ = nullptr;
  PrestressMaterial* steel_ = nullptr;
  std::vector<Span*> spans_;
  int cables_ = 0;
};

}  // namespace prestress_test
