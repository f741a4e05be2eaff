#pragma once

// What the load-analysis tests run in: an open document whose load manager takes part with the
// loads a test names, stand-ins for the providers of data requests (the bridge model, the
// structural model, the prestress loss manager, the load manager and the code checks) that
// answer as the test scripts and record what they were asked, and a message pump that records
// the progress texts and messages and answers the cancel test as the test says.

#include <cstddef>
#include <functional>
#include <iterator>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/AppManager.h"
#include "core/DataTransport.h"
#include "core/DocumentContext.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "loadanalysis/UnfactoredLoadResults.h"
#include "loads/LoadAnalysisParts.h"
#include "loads/LoadManager.h"
#include "loads/LoadType.h"
#include "model/BridgeModel.h"
#include "model/BridgePoint.h"
#include "model/Transport6DOF.h"
#include "root/RootParts.h"
#include "spec/Specification.h"
#include "support/ProgramGuard.h"
#include "units/UnitConverter.h"
#include "units/UnitsCfg.h"

namespace load_harness {

// Takes part in the analysis with the loads the test sets, in that order, instead of those its
// flags would give; until a test sets them, with those of its flags (buildActiveLoadTypes). The
// manager's answer to reaction requests looks among the latter only.
class ScriptedLoadManager : public LoadManager {
 public:
  // (load-type code, index) per load; replaces the earlier loads (and the results that point at them).
  void setActiveLoads(const std::vector<std::pair<int, int>>& loads) {
    createUnfactoredLoads();
    loads_.clear();
    for (const auto& [code, index] : loads) loads_.push_back(std::make_unique<LoadType>(code, index));
    scripted_ = true;
  }
  std::list<LoadType*> getActiveLoadTypes() const override {
    if (!scripted_) return LoadManager::getActiveLoadTypes();
    std::list<LoadType*> active;
    for (const auto& load : loads_) active.push_back(load.get());
    return active;
  }
  // The i-th active load.
  LoadType& load(std::size_t i) const {
    const std::list<LoadType*> active = getActiveLoadTypes();
    if (i >= active.size()) throw std::out_of_range("no active load " + std::to_string(i));
    return **std::next(active.begin(), static_cast<std::ptrdiff_t>(i));
  }

 private:
  std::vector<std::unique_ptr<LoadType>> loads_;
  bool scripted_ = false;
};

class ScriptedParts : public RootParts {
 public:
  LoadManager* createLoadManager() override { return new ScriptedLoadManager(); }
};

// The document's load manager makes the real unfactored results; everything else of the load
// analysis stays inert.
class UnfactoredOnlyFactory : public LoadAnalysisFactory {
 public:
  std::unique_ptr<InfluenceLoader> createInfluenceLoader() override {
    return inert().createInfluenceLoader();
  }
  std::unique_ptr<UnfactoredLoads> createUnfactoredLoads() override { return makeUnfactoredLoads(); }
  std::unique_ptr<CombRespSpan> createCombRespSpan(const BridgePoint& point) override {
    return inert().createCombRespSpan(point);
  }
  std::unique_ptr<CombRespPjack> createCombRespPjack(const BridgePoint& point) override {
    return inert().createCombRespPjack(point);
  }
  std::unique_ptr<Camber> createCamber(BridgeObject* member) override { return inert().createCamber(member); }
  std::unique_ptr<HingeCurl> createHingeCurl(BridgeObject* span) override {
    return inert().createHingeCurl(span);
  }

 private:
  static LoadAnalysisFactory& inert() { return LoadAnalysisFactory::inertService(); }
};

// One six-component request as a provider received it.
struct AskedForces {
  ProviderKind kind = ProviderKind::none;
  int loadType = RequestLoad::none;
  bool hasKey = false;
  int key0 = 0;
  int key1 = 0;
  std::vector<BridgePoint*> points;
};

// Stand-ins for the providers, registered on the open document's router for their lifetime.
// Six-component requests to the structural model (3) and the loss manager (4) are answered from
// the forces the test sets; any record of any kind can be given an answer of the test's own.
// Every request that reaches them is logged. On leaving, the kinds they answered are withdrawn
// and the document's bridge model and load manager answer again.
class ResultProviders {
 public:
  static constexpr int kNoKey = -1000;

  ResultProviders() {
    answerForces(ProviderKind::structuralModel);
    answerForces(ProviderKind::prestressLosses);
  }
  ~ResultProviders() {
    ResultRouter& router = documentContext().results();
    for (ProviderKind kind : kinds_) router.withdraw(kind);
    if (AppManager* document = documentContext().document()) {
      if (document->getBridgeModel() != nullptr)
        document->getParts().lifeCycle().registerAnswers(router, *document->getBridgeModel());
      if (document->getLoadManager() != nullptr)
        document->getParts().lifeCycle().registerAnswers(router, *document->getLoadManager());
    }
  }
  ResultProviders(const ResultProviders&) = delete;
  ResultProviders& operator=(const ResultProviders&) = delete;

  // The answer to a request of the kind and load (key: the request's first key, kNoKey for a
  // request without one) at the point; a null point stands for every point without an answer of
  // its own.
  void setForces(ProviderKind kind, int loadType, int key, const BridgePoint* point,
                 const SixValues& values) {
    forces_[std::tuple{kind, loadType, key, point}] = values;
  }
  void setForces(ProviderKind kind, int loadType, int key, const BridgePoint* point, double axial) {
    setForces(kind, loadType, key, point, SixValues{axial, 0.0, 0.0, 0.0, 0.0, 0.0});
  }

  // Any record of any kind: the test's answer, logged as "<kind> <record class>".
  template <class Record>
  void answer(ProviderKind kind, std::function<void(Record&)> answer) {
    kinds_.insert(kind);
    documentContext().results().answer<Record>(kind, [this, kind, answer](Record& record) {
      log_.push_back(std::to_string(static_cast<int>(kind)) + " " + record.getClassName());
      answer(record);
    });
  }

  const std::vector<AskedForces>& asked() const { return asked_; }
  // The requests of one kind (every kind for none).
  std::vector<AskedForces> askedOf(ProviderKind kind) const {
    std::vector<AskedForces> of;
    for (const AskedForces& request : asked_)
      if (request.kind == kind) of.push_back(request);
    return of;
  }
  void clearAsked() {
    asked_.clear();
    log_.clear();
  }
  const std::vector<std::string>& log() const { return log_; }

 private:
  void answerForces(ProviderKind kind) {
    kinds_.insert(kind);
    documentContext().results().answer<Transport6DOF>(kind, [this, kind](Transport6DOF& request) {
      AskedForces asked;
      asked.kind = kind;
      asked.loadType = request.getLoadType();
      asked.hasKey = request.hasLoadKey();
      asked.key0 = asked.hasKey ? request.getLoadKey(0) : 0;
      asked.key1 = asked.hasKey ? request.getLoadKey(1) : 0;
      asked.points = request.getPoints();
      asked_.push_back(asked);
      log_.push_back(std::to_string(static_cast<int>(kind)) + " " + request.getClassName());
      const int key = asked.hasKey ? asked.key0 : kNoKey;
      for (BridgePoint* point : asked.points) {
        auto found =
            forces_.find(std::tuple{kind, asked.loadType, key, static_cast<const BridgePoint*>(point)});
        if (found == forces_.end()) found = forces_.find(std::tuple{kind, asked.loadType, key, nullptr});
        if (found != forces_.end()) request.setValues(point, found->second);
      }
    });
  }

  std::set<ProviderKind> kinds_;
  std::map<std::tuple<ProviderKind, int, int, const BridgePoint*>, SixValues> forces_;
  std::vector<AskedForces> asked_;
  std::vector<std::string> log_;
};

// Records the progress texts and messages, and answers the cancel test: true from the given call
// on (counting from 1), never with 0. The program's pump for its lifetime.
class RecordingProgress : public MessagePump {
 public:
  RecordingProgress() : scope_(*this) {}

  void addMessage(UserMessage message) override { messages.push_back(message.text); }
  void stepProgress(std::string text) override { steps.push_back(std::move(text)); }
  bool isCancelRequested() override {
    ++cancelQueries;
    return cancelAtQuery > 0 && cancelQueries >= cancelAtQuery;
  }
  // The progress steps with this text.
  int stepsOf(const std::string& text) const {
    int count = 0;
    for (const std::string& step : steps) count += step == text ? 1 : 0;
    return count;
  }

  std::vector<std::string> steps;
  std::vector<std::string> messages;
  int cancelQueries = 0;
  int cancelAtQuery = 0;

 private:
  ProgramGuard scope_;
};

// A new US document under LRFD whose load manager takes the loads the test sets, with the real
// unfactored results, scripted providers and a recording pump. Everything goes with it.
class LoadAnalysisDocument {
 public:
  LoadAnalysisDocument() {
    fillProgramContext(program_.context());
    document_ = std::make_unique<AppManager>(&parts_);
    document_->setUnitsCfg(UnitsCfg(1));
    document_->setUserUnitSystem(1);
    Specification& specification = *document_->getSpecification();
    specification.applyChange(Specification::kLRFD, Specification::kUS);
    specification.resetChange();
    document_->reset();
    context_ = std::make_unique<ScopedDocumentContext>();
    context_->set<LoadAnalysisFactory>(&factory_);
    providers_ = std::make_unique<ResultProviders>();
  }
  ~LoadAnalysisDocument() {
    providers_.reset();
    context_.reset();
    document_.reset();
    resetUserUnitsCfg();
    unitConverter.reset();
    resetUnitPrecisions();
  }
  LoadAnalysisDocument(const LoadAnalysisDocument&) = delete;
  LoadAnalysisDocument& operator=(const LoadAnalysisDocument&) = delete;

  AppManager& document() { return *document_; }
  BridgeModel& model() { return *document_->getBridgeModel(); }
  ScriptedLoadManager& loads() { return static_cast<ScriptedLoadManager&>(*document_->getLoadManager()); }
  ResultProviders& providers() { return *providers_; }
  RecordingProgress& pump() { return pump_; }
  // The document's results after createUnfactoredLoads.
  UnfactoredLoadResults& results() {
    return dynamic_cast<UnfactoredLoadResults&>(*document_->getLoadManager()->getUnfactoredLoads());
  }
  // Makes the load manager's results anew and computes them, as the analysis does.
  UnfactoredLoadResults& computeResults() {
    loads().createUnfactoredLoads();
    loads().computeUnfactoredLoads();
    return results();
  }

 private:
  ProgramGuard program_;
  ScriptedParts parts_;
  UnfactoredOnlyFactory factory_;
  std::unique_ptr<AppManager> document_;
  std::unique_ptr<ScopedDocumentContext> context_;
  std::unique_ptr<ResultProviders> providers_;
  RecordingProgress pump_;
};

}  // namespace load_harness
