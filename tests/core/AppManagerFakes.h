#pragma once

// Test doubles for the application root: parts that record every call and answer as scripted,
// and a message pump that records progress and cancels on a chosen poll.

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppManager.h"
#include "core/AppParts.h"
#include "core/DataTransport.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistentObject.h"

// One made part. The root only ever sees it through the forward-declared pointer type.
struct FakePart : PersistentObject {
  FakePart(std::string kind, int serial) : kind(std::move(kind)), serial(serial) {}
  std::string id() const { return kind + "#" + std::to_string(serial); }
  std::string getClassName() const override { return kind; }
  // Embedded objects carry one value so a document round trip can be seen.
  void persist(Persistence& persistence) override { persistence.transferString("Mark", mark); }

  std::string kind;
  int serial;
  std::string mark;
};

class FakeAppParts : public AppParts {
 public:
  // Scripted answers.
  bool hasCables = false;
  bool needsDesign = false;
  int activeLoads = 1;
  bool designSucceeds = true;
  int superstructurePoints = 0;
  int unfactoredSteps = 0;
  int designSteps = 0;
  bool changeApplied = false;
  // A service call (e.g. "solve") that throws std::runtime_error instead of running.
  std::string throwOn;
  // What a service reports as status text while it runs, to see it restored afterwards.
  std::string statusWhileSolving;
  // Whether the design service polls the cancel test, as the real designer does.
  bool designPolls = false;

  // Every call, as "<operation> <Kind>#<serial>" (creations as "create <Kind>#<serial>").
  std::vector<std::string> calls;
  // Texts handed to parseDefaultValue, in order.
  std::vector<std::string> parsedTexts;
  // Whether the global manager was already registered whenever a part was created.
  bool everyCreateSawManager = true;

  ~FakeAppParts() override {
    // Parts left alive are a leak of the root: report them, then free them.
    for (FakePart* part : live_) ADD_FAILURE() << "part left behind: " << part->id();
    for (FakePart* part : live_) delete part;
  }

  std::vector<std::string> liveParts() const {
    std::vector<std::string> ids;
    for (FakePart* part : live_) ids.push_back(part->id());
    return ids;
  }
  static FakePart& part(const void* pointer) { return *static_cast<FakePart*>(const_cast<void*>(pointer)); }
  template <class T>
  static std::string id(const T* pointer) {
    return pointer ? part(pointer).id() : std::string("null");
  }
  void clearCalls() { calls.clear(); }

  UnitsCfg* createUserUnits(int preset) override {
    lastPreset = preset;
    return make<UnitsCfg>("UnitsCfg");
  }
  void copyUnits(UnitsCfg& target, const UnitsCfg& source) override {
    record("copyUnits", &target);
    copiedFrom = &source;
  }
  Specification* createSpecification() override { return make<Specification>("Specification"); }
  BridgeModel* createBridgeModel() override { return make<BridgeModel>("BridgeModel"); }
  LoadManager* createLoadManager() override { return make<LoadManager>("LoadManager"); }
  ResultInfo* createResultInfo() override { return make<ResultInfo>("ResultInfo"); }
  ReportManager* createReportManager() override { return make<ReportManager>("ReportManager"); }
  GraphManager* createGraphManager() override { return make<GraphManager>("GraphManager"); }
  SplineModel* createSplineModel() override { return make<SplineModel>("SplineModel"); }
  PrestressLossManager* createPrestressLossManager() override {
    return make<PrestressLossManager>("PrestressLossManager");
  }
  PSdesigner* createPSdesigner() override { return make<PSdesigner>("PSdesigner"); }
  SpecCheckDriver* createSpecCheckDriver() override { return make<SpecCheckDriver>("SpecCheckDriver"); }

  void destroy(UnitsCfg* p) override { drop(p); }
  void destroy(Specification* p) override { drop(p); }
  void destroy(BridgeModel* p) override { drop(p); }
  void destroy(LoadManager* p) override { drop(p); }
  void destroy(ResultInfo* p) override { drop(p); }
  void destroy(ReportManager* p) override { drop(p); }
  void destroy(GraphManager* p) override { drop(p); }
  void destroy(SplineModel* p) override { drop(p); }
  void destroy(PrestressLossManager* p) override { drop(p); }
  void destroy(PSdesigner* p) override { drop(p); }
  void destroy(SpecCheckDriver* p) override { drop(p); }

  PersistentObject& persistentOf(Specification& p) override { return part(&p); }
  PersistentObject& persistentOf(BridgeModel& p) override { return part(&p); }
  PersistentObject& persistentOf(LoadManager& p) override { return part(&p); }

  // The leading number of the text, so tests can tell the defaults apart.
  double parseDefaultValue(const std::string& text) override {
    parsedTexts.push_back(text);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  void applyUnitSystemChange(BridgeModel& p) override { record("applyUnitSystemChange", &p); }
  void applySpecificationChange(BridgeModel& p) override { record("applySpecificationChange", &p); }
  void buildFrames(BridgeModel& p) override { record("buildFrames", &p); }
  bool hasPrestressCables(BridgeModel& p) override { return record("hasPrestressCables", &p), hasCables; }
  void assignCablesToFrames(BridgeModel& p) override { record("assignCablesToFrames", &p); }
  bool needsPrestressDesign(BridgeModel& p) override {
    return record("needsPrestressDesign", &p), needsDesign;
  }
  void prepareForAnalysis(BridgeModel& p) override { record("prepareForAnalysis", &p); }
  int countSuperstructurePoints(BridgeModel& p) override {
    return record("countSuperstructurePoints", &p), superstructurePoints;
  }
  void provideData(BridgeModel& p, DataTransport&) override { record("provideData", &p); }

  bool isChangeApplied(Specification& p) override { return record("isChangeApplied", &p), changeApplied; }
  void upgradeAfterLoad(Specification& p) override { record("upgradeAfterLoad", &p); }

  void applySpecificationChange(LoadManager& p) override { record("applySpecificationChange", &p); }
  void buildActiveLoadTypes(LoadManager& p) override { record("buildActiveLoadTypes", &p); }
  int countActiveLoadTypes(LoadManager& p) override {
    return record("countActiveLoadTypes", &p), activeLoads;
  }
  void buildLoadCombinations(LoadManager& p) override { record("buildLoadCombinations", &p); }
  void buildLoadStages(LoadManager& p) override { record("buildLoadStages", &p); }
  void createUnfactoredLoads(LoadManager& p) override { record("createUnfactoredLoads", &p); }
  void computeUnfactoredLoads(LoadManager& p) override { record("computeUnfactoredLoads", &p); }
  int countUnfactoredSteps(LoadManager& p) override {
    return record("countUnfactoredSteps", &p), unfactoredSteps;
  }
  void factorLoads(LoadManager& p) override { record("factorLoads", &p); }
  void computeCamberAndHingeCurl(LoadManager& p) override { record("computeCamberAndHingeCurl", &p); }
  void provideData(LoadManager& p, DataTransport&) override { record("provideData", &p); }
  void upgradeAfterLoad(LoadManager& p) override { record("upgradeAfterLoad", &p); }

  void buildModel(SplineModel& p) override { record("buildModel", &p); }
  void solve(SplineModel& p) override {
    if (!statusWhileSolving.empty()) reportStatus(statusWhileSolving);
    record("solve", &p);
  }
  void provideData(SplineModel& p, DataTransport&) override { record("provideData", &p); }
  void exportSAP(SplineModel& p, const std::string& path, const SAPinput&) override {
    record("exportSAP " + path, &p);
  }
  void writeFEInput(SplineModel& p, const std::string& path) override { record("writeFEInput " + path, &p); }
  void writeFEInputAndResults(SplineModel& p, const std::string& path) override {
    record("writeFEInputAndResults " + path, &p);
  }

  void computeInitialLosses(PrestressLossManager& p) override { record("computeInitialLosses", &p); }
  void computeLossesWithFE(PrestressLossManager& p) override { record("computeLossesWithFE", &p); }
  void provideData(PrestressLossManager& p, DataTransport&) override { record("provideData", &p); }
  void design(PSdesigner& p) override {
    record("design", &p);
    // The real designer asks the cancel test once per trial.
    if (designPolls) cancelRequested();
  }
  int getStepCount(PSdesigner& p) override { return record("getStepCount", &p), designSteps; }
  bool isDesignSuccessful(PSdesigner& p) override { return record("isDesignSuccessful", &p), designSucceeds; }

  void prepareChecks(SpecCheckDriver& p) override { record("prepareChecks", &p); }
  void runPSStressChecks(SpecCheckDriver& p, const std::string& name) override {
    record("runPSStressChecks '" + name + "'", &p);
  }
  void runLossStressChecks(SpecCheckDriver& p) override { record("runLossStressChecks", &p); }
  void runSpecChecks(SpecCheckDriver& p) override { record("runSpecChecks", &p); }
  void provideData(SpecCheckDriver& p, DataTransport&) override { record("provideData", &p); }

  void build(ResultInfo& p) override { record("build", &p); }
  void copyStateFrom(ResultInfo& p, const ResultInfo& old) override {
    record("copyStateFrom " + id(&old), &p);
  }

  int lastPreset = -1;
  const UnitsCfg* copiedFrom = nullptr;

 private:
  template <class T>
  T* make(const std::string& kind) {
    everyCreateSawManager = everyCreateSawManager && getAppManager() != nullptr;
    auto* made = new FakePart(kind, ++serials_[kind]);
    live_.insert(made);
    calls.push_back("create " + made->id());
    return reinterpret_cast<T*>(made);
  }
  void drop(const void* pointer) {
    auto* made = &part(pointer);
    if (live_.erase(made) == 0) {
      ADD_FAILURE() << "destroyed a part that is not alive";
      return;
    }
    calls.push_back("destroy " + made->id());
    delete made;
  }
  void record(const std::string& operation, const void* pointer) {
    calls.push_back(operation + " " + part(pointer).id());
    if (!throwOn.empty() && operation == throwOn) throw std::runtime_error("service failed: " + operation);
  }
  std::set<FakePart*> live_;
  std::map<std::string, int> serials_;
};

// Records the progress run and the messages; the cancel test answers true from the chosen poll
// on (1 = the first poll; 0 = never), and stays requested as the window-side pump does.
class RecordingPump : public MessagePump {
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

// Installs a pump for the life of a test and removes it again.
class InstalledPump {
 public:
  explicit InstalledPump(MessagePump& pump) { installMessagePump(&pump); }
  ~InstalledPump() { installMessagePump(nullptr); }
  InstalledPump(const InstalledPump&) = delete;
  InstalledPump& operator=(const InstalledPump&) = delete;
};
