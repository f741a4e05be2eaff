#pragma once

// What the live-load envelope tests run in: an open US document whose load manager has the real
// moving-load engine and makes the real unfactored results, with influence lines that a test
// scripts per point (or the structural model's own, once a test solves one), and a recording
// message pump. Everything goes with it.

#include <map>
#include <memory>
#include <vector>

#include "core/AppManager.h"
#include "core/AppSettings.h"
#include "core/DocumentContext.h"
#include "core/ResultRouter.h"
#include "loadanalysis/InfluenceLoaderEngine.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "model/TransportInfluence.h"
#include "root/RootParts.h"
#include "spec/LiveLoadVehicle.h"
#include "spec/Specification.h"
#include "support/LoadAnalysisHarness.h"
#include "support/ProgramGuard.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace live_test {

class EngineFactory : public load_harness::UnfactoredOnlyFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return std::make_unique<InfluenceLoaderEngine>();
  }
};

class LiveLoadDocument {
 public:
  explicit LiveLoadDocument(int specType = Specification::kLRFD) {
    fillProgramContext(program_.context());
    document_ = std::make_unique<AppManager>(&parts_);
    // The load manager made by reset takes its engine from this factory.
    context_ = std::make_unique<ScopedDocumentContext>();
    context_->set<LoadAnalysisFactory>(&factory_);
    document_->setUnitsCfg(UnitsCfg(1));
    document_->setUserUnitSystem(1);
    Specification& specification = *document_->getSpecification();
    specification.markChangePending(specType != specification.getSpecType());
    specification.applyChange(specType, Specification::kUS);
    specification.resetChange();
    document_->reset();
  }
  ~LiveLoadDocument() {
    context_.reset();
    document_.reset();
    resetUserUnitsCfg();
    unitConverter.reset();
    resetUnitPrecisions();
  }
  LiveLoadDocument(const LiveLoadDocument&) = delete;
  LiveLoadDocument& operator=(const LiveLoadDocument&) = delete;

  AppManager& document() { return *document_; }
  BridgeModel& model() { return *document_->getBridgeModel(); }
  load_harness::ScriptedLoadManager& loads() {
    return static_cast<load_harness::ScriptedLoadManager&>(*document_->getLoadManager());
  }
  load_harness::RecordingProgress& pump() { return pump_; }
  UnfactoredLoadResults& computeResults() {
    loads().createUnfactoredLoads();
    loads().computeUnfactoredLoads();
    return dynamic_cast<UnfactoredLoadResults&>(*loads().getUnfactoredLoads());
  }
  LiveLoadVehicle& vehicle(int index) {
    std::vector<LiveLoadVehicle*> vehicles;
    std::vector<int> flags;
    loads().getVehicles(vehicles, flags);
    return *vehicles.at(static_cast<std::size_t>(index));
  }

  // ---- Scripted answers of the structural model.
  // The six lines of the point; a point without lines gets no answer.
  void setLines(const BridgePoint* point, std::vector<double> positions,
                std::vector<std::vector<double>> lines) {
    lines_[point] = {std::move(positions), std::move(lines)};
    scriptAnswers();
  }
  // The moment the unit-load case gives at the point (its sign decides negative-moment entries).
  void setUnitMoment(const BridgePoint* point, double moment) {
    unitMoments_[point] = moment;
    scriptAnswers();
  }
  int influenceRequests() const { return influenceRequests_; }
  // The factory the analysis takes its loaders from (null: the document's own, the engine).
  void useLoaderFactory(LoadAnalysisFactory* factory) {
    context_->set<LoadAnalysisFactory>(factory != nullptr ? factory : &factory_);
  }

 private:
  struct Lines {
    std::vector<double> positions;
    std::vector<std::vector<double>> lines;
  };

  void scriptAnswers() {
    ResultRouter& router = documentContext().results();
    router.answer<TransportInfluence>(ProviderKind::structuralModel, [this](TransportInfluence& request) {
      ++influenceRequests_;
      const auto found = lines_.find(request.getPoint());
      if (found == lines_.end()) return;
      request.setPositions(found->second.positions);
      for (std::size_t i = 0; i < found->second.positions.size(); ++i) {
        SixValues values{};
        for (std::size_t k = 0; k < 6; ++k) values[k] = found->second.lines[k][i];
        request.setOrdinates(static_cast<int>(i), values);
      }
    });
    router.answer<Transport6DOF>(ProviderKind::structuralModel, [this](Transport6DOF& request) {
      if (request.getLoadType() != RequestLoad::unit) return;
      for (BridgePoint* point : request.getPoints()) {
        const auto found = unitMoments_.find(point);
        if (found != unitMoments_.end()) request.setValues(point, SixValues{0, 0, 0, 0, 0, found->second});
      }
    });
  }

  ProgramGuard program_;
  load_harness::ScriptedParts parts_;
  EngineFactory factory_;
  std::unique_ptr<AppManager> document_;
  std::unique_ptr<ScopedDocumentContext> context_;
  load_harness::RecordingProgress pump_;
  std::map<const BridgePoint*, Lines> lines_;
  std::map<const BridgePoint*, double> unitMoments_;
  int influenceRequests_ = 0;
};

}  // namespace live_test
