#pragma once

// Stand-ins for the parts the analysis driver calls: each derives from the real part and
// replaces the operations the driver uses, records every call as "<operation> <Kind>#<serial>"
// (with its creation and destruction) and answers as scripted. The real RootParts makes them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks/SpecCheckDriver.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"
#include "core/ResultRouter.h"
#include "exchange/FE_Driver.h"
#include "loads/LoadManager.h"
#include "model/BridgeModel.h"
#include "prestress/PSdesigner.h"
#include "prestress/PrestressLossManager.h"
#include "root/RootParts.h"
#include "structural/SplineModel.h"

// The answers of the fake parts and the calls they received, shared by all of them.
struct AnalysisScript {
  bool hasCables = false;
  bool needsDesign = false;
  int activeLoads = 1;
  bool designSucceeds = true;
  int superstructurePoints = 0;
  int unfactoredSteps = 0;
  int designSteps = 0;
  // A service call (e.g. "solve") that throws std::runtime_error instead of running.
  std::string throwOn;
  // What a service reports as status text while it runs, to see it restored afterwards.
  std::string statusWhileSolving;
  // Whether the design service polls the cancel test, as the real designer does.
  bool designPolls = false;

  std::vector<std::string> calls;
  std::map<std::string, int> serials;

  void clearCalls() { calls.clear(); }
  // Position of the first call, or -1.
  int indexOf(const std::string& call) const {
    for (std::size_t i = 0; i < calls.size(); ++i)
      if (calls[i] == call) return static_cast<int>(i);
    return -1;
  }
  bool called(const std::string& call) const { return indexOf(call) >= 0; }
  // Every call of the chain happened, each one before the next. Calls not in the chain may come
  // anywhere, so only the orderings that matter are asserted.
  ::testing::AssertionResult inOrder(std::initializer_list<std::string> chain) const {
    int previous = -1;
    const std::string* previousCall = nullptr;
    for (const std::string& call : chain) {
      const int at = indexOf(call);
      if (at < 0) return ::testing::AssertionFailure() << "no call " << call;
      if (at < previous) return ::testing::AssertionFailure() << call << " before " << *previousCall;
      previous = at;
      previousCall = &call;
    }
    return ::testing::AssertionSuccess();
  }
};

// A request only the fake parts answer: each records "provideData" when it reaches it.
struct Probe : DataTransport {
  std::string getClassName() const override { return "Probe"; }
};

// The identity and the recording of one fake part.
class FakeIdentity {
 public:
  FakeIdentity(AnalysisScript& script, const std::string& kind)
      : script_(script), id_(kind + "#" + std::to_string(++script.serials[kind])) {
    script_.calls.push_back("create " + id_);
  }
  ~FakeIdentity() { script_.calls.push_back("destroy " + id_); }
  FakeIdentity(const FakeIdentity&) = delete;
  FakeIdentity& operator=(const FakeIdentity&) = delete;

  const std::string& id() const { return id_; }
  AnalysisScript& script() const { return script_; }
  void record(const std::string& operation) const {
    script_.calls.push_back(operation + " " + id_);
    if (!script_.throwOn.empty() && operation == script_.throwOn)
      throw std::runtime_error("service failed: " + operation);
  }

 private:
  AnalysisScript& script_;
  std::string id_;
};

class FakeBridgeModel : public BridgeModel, public FakeIdentity {
 public:
  explicit FakeBridgeModel(AnalysisScript& s) : FakeIdentity(s, "BridgeModel") {}
  void buildFrames() override { record("buildFrames"); }
  bool hasPrestressCables() const override { return record("hasPrestressCables"), script().hasCables; }
  void assignCablesToFrames() override { record("assignCablesToFrames"); }
  bool hasCableDesignForPjack() const override {
    return record("needsPrestressDesign"), script().needsDesign;
  }
  void prepareForAnalysis() override { record("prepareForAnalysis"); }
  int getNumBridgePoints(const BridgeObject* member, int list) const override {
    // The analysis counts every point of the superstructure list.
    EXPECT_EQ(member, nullptr);
    EXPECT_EQ(list, 0);
    return record("countBridgePoints"), script().superstructurePoints;
  }
};

class FakeLoadManager : public LoadManager, public FakeIdentity {
 public:
  explicit FakeLoadManager(AnalysisScript& s) : FakeIdentity(s, "LoadManager") {}
  void buildActiveLoadTypes() override { record("buildActiveLoadTypes"); }
  std::list<LoadType*> getActiveLoadTypes() const override {
    record("getActiveLoadTypes");
    return std::list<LoadType*>(static_cast<std::size_t>(script().activeLoads), nullptr);
  }
  void buildLoadCombinations() override { record("buildLoadCombinations"); }
  void buildLoadStages() override { record("buildLoadStages"); }
  void createUnfactoredLoads() override { record("createUnfactoredLoads"); }
  void computeUnfactoredLoads() override { record("computeUnfactoredLoads"); }
  int countUnfactoredSteps() const override {
    return record("countUnfactoredSteps"), script().unfactoredSteps;
  }
  void factorLoads() override { record("factorLoads"); }
  void computeCamberAndHingeCurl() override { record("computeCamberAndHingeCurl"); }
};

class FakeSplineModel : public SplineModel, public FakeIdentity {
 public:
  explicit FakeSplineModel(AnalysisScript& s)
      : SplineModel(std::make_unique<FE_Driver>()), FakeIdentity(s, "SplineModel") {}
  void buildModel(const StructuralSources&) override { record("buildModel"); }
  void solve() override {
    if (!script().statusWhileSolving.empty()) reportStatus(script().statusWhileSolving);
    record("solve");
  }
  void writeSAPInput(const std::string& path, const SAPinput&) override { record("exportSAP " + path); }
  void writeInput(const std::string& path) override { record("writeFEInput " + path); }
  void writeInputAndResults(const std::string& path) override { record("writeFEInputAndResults " + path); }
};

class FakeLossManager : public PrestressLossManager, public FakeIdentity {
 public:
  explicit FakeLossManager(AnalysisScript& s) : FakeIdentity(s, "PrestressLossManager") {}
  void computeInitialLosses() override { record("computeInitialLosses"); }
  void computeLossesWithFE() override { record("computeLossesWithFE"); }
};

class FakeDesigner : public PSdesigner, public FakeIdentity {
 public:
  explicit FakeDesigner(AnalysisScript& s) : FakeIdentity(s, "PSdesigner") {}
  void design() override {
    record("design");
    // The real designer asks the cancel test once per trial.
    if (script().designPolls) cancelRequested();
  }
  int getStepCount() const override { return record("getStepCount"), script().designSteps; }
  bool isDesignSuccessful() const override { return record("isDesignSuccessful"), script().designSucceeds; }
};

class FakeCheckDriver : public SpecCheckDriver, public FakeIdentity {
 public:
  explicit FakeCheckDriver(AnalysisScript& s) : FakeIdentity(s, "SpecCheckDriver") {}
  void prepareChecks() override { record("prepareChecks"); }
  void runPSStressChecks(const std::string& name) override { record("runPSStressChecks '" + name + "'"); }
  void runLossStressChecks() override { record("runLossStressChecks"); }
  void runSpecChecks() override { record("runSpecChecks"); }
};

// The real parts of the root with the analysed ones replaced by the fakes above.
class FakeAnalysedParts : public RootParts {
 public:
  explicit FakeAnalysedParts(AnalysisScript& script) : script_(script) {}
  BridgeModel* createBridgeModel() override { return new FakeBridgeModel(script_); }
  LoadManager* createLoadManager() override { return new FakeLoadManager(script_); }
  SplineModel* createSplineModel() override { return new FakeSplineModel(script_); }
  PrestressLossManager* createPrestressLossManager() override { return new FakeLossManager(script_); }
  PSdesigner* createPSdesigner() override { return new FakeDesigner(script_); }
  SpecCheckDriver* createSpecCheckDriver() override { return new FakeCheckDriver(script_); }

  // Each fake answers a Probe of its own kind, so a test sees which part a request reaches; a real
  // part a derived test makes registers its own answers.
  void registerAnswers(ResultRouter& router, BridgeModel& model) override {
    answerProbes(router, ProviderKind::bridgeModel, model);
  }
  void registerAnswers(ResultRouter& router, LoadManager& loads) override {
    answerProbes(router, ProviderKind::loadManager, loads);
  }
  void registerAnswers(ResultRouter& router, SplineModel& structure) override {
    answerProbes(router, ProviderKind::structuralModel, structure);
  }

 private:
  template <class Part>
  void answerProbes(ResultRouter& router, ProviderKind kind, Part& part) {
    if (const auto* fake = dynamic_cast<const FakeIdentity*>(&part))
      router.answer<Probe>(kind, [fake](Probe&) { fake->record("provideData"); });
    else
      RootParts::registerAnswers(router, part);
  }

  AnalysisScript& script_;
};

// The id of a part made by FakeAnalysedParts, or "null".
template <class Part>
std::string fakeId(const Part* part) {
  const auto* fake = dynamic_cast<const FakeIdentity*>(part);
  return fake ? fake->id() : std::string("null");
}

// Records the progress run and the messages; the cancel test answers true from the chosen poll
// on (1 = the first poll; 0 = never), and stays requested as the window-side pump does.
class ProgressRecordingPump : public MessagePump {
 public:
  int cancelAt = 0;
  int polls = 0;
  int begun = 0;
  int ended = 0;
  int beginSteps = -1;
  std::string beginText;
  std::vector<UserMessage> messages;

  void addMessage(UserMessage message) override { messages.push_back(message); }
  void beginProgress(int steps, std::string text) override {
    ++begun;
    beginSteps = steps;
    beginText = text;
  }
  void endProgress() override { ++ended; }
  bool isCancelRequested() override {
    ++polls;
    return cancelAt > 0 && polls >= cancelAt;
  }
};
