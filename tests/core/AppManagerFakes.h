#pragma once

// Test doubles for the application root: parts that record every call and answer as scripted,
// and an analysis that makes every analysis object. Core names the parts only by declaration; in
// its own tests they are the small classes below, so every part handed to the manager is a real
// object of its type. (A suite that links the real parts uses its own parts instead.)

#include <gtest/gtest.h>

#include <charconv>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/AppAnalysis.h"
#include "core/AppManager.h"
#include "core/AppParts.h"
#include "core/MessagePump.h"
#include "core/Persistence.h"
#include "core/PersistentObject.h"
#include "core/ResultRouter.h"

// One made part, known by its kind and serial number.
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

class UnitsCfg : public FakePart {
 public:
  explicit UnitsCfg(int serial) : FakePart("UnitsCfg", serial) {}
};
class Specification : public FakePart {
 public:
  explicit Specification(int serial) : FakePart("Specification", serial) {}
};
class BridgeModel : public FakePart {
 public:
  explicit BridgeModel(int serial) : FakePart("BridgeModel", serial) {}
};
class LoadManager : public FakePart {
 public:
  explicit LoadManager(int serial) : FakePart("LoadManager", serial) {}
};
class ResultInfo : public FakePart {
 public:
  explicit ResultInfo(int serial) : FakePart("ResultInfo", serial) {}
};
class ReportManager : public FakePart {
 public:
  explicit ReportManager(int serial) : FakePart("ReportManager", serial) {}
};
class GraphManager : public FakePart {
 public:
  explicit GraphManager(int serial) : FakePart("GraphManager", serial) {}
};
class SplineModel : public FakePart {
 public:
  explicit SplineModel(int serial) : FakePart("SplineModel", serial) {}
};
class PrestressLossManager : public FakePart {
 public:
  explicit PrestressLossManager(int serial) : FakePart("PrestressLossManager", serial) {}
};
class PSdesigner : public FakePart {
 public:
  explicit PSdesigner(int serial) : FakePart("PSdesigner", serial) {}
};
class SpecCheckDriver : public FakePart {
 public:
  explicit SpecCheckDriver(int serial) : FakePart("SpecCheckDriver", serial) {}
};
class SAPinput : public FakePart {
 public:
  explicit SAPinput(int serial) : FakePart("SAPinput", serial) {}
};

// A request the fake parts answer with the id of the part it reached.
struct PartProbe : DataTransport {
  std::string getClassName() const override { return "PartProbe"; }
  std::string answeredBy;
};

class FakeAppParts : public AppParts, public PartLifeCycle {
 public:
  PartLifeCycle& lifeCycle() override { return *this; }

  // Scripted answers.
  bool changeApplied = false;
  bool upgradeFails = false;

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
  static FakePart& part(const FakePart* made) { return const_cast<FakePart&>(*made); }
  static std::string id(const FakePart* made) { return made ? made->id() : std::string("null"); }
  void clearCalls() { calls.clear(); }

  UnitsCfg* createUserUnits(int preset) override {
    lastPreset = preset;
    return make<UnitsCfg>();
  }
  void copyUnits(UnitsCfg& target, const UnitsCfg& source) override {
    record("copyUnits", &target);
    copiedFrom = &source;
  }
  Specification* createSpecification() override { return make<Specification>(); }
  BridgeModel* createBridgeModel() override { return make<BridgeModel>(); }
  LoadManager* createLoadManager() override { return make<LoadManager>(); }
  ResultInfo* createResultInfo() override { return make<ResultInfo>(); }
  ReportManager* createReportManager() override { return make<ReportManager>(); }
  GraphManager* createGraphManager() override { return make<GraphManager>(); }
  SplineModel* createSplineModel() override { return make<SplineModel>(); }
  PrestressLossManager* createPrestressLossManager() override { return make<PrestressLossManager>(); }
  PSdesigner* createPSdesigner() override { return make<PSdesigner>(); }
  SpecCheckDriver* createSpecCheckDriver() override { return make<SpecCheckDriver>(); }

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

  PersistentObject& persistentOf(Specification& p) override { return p; }
  PersistentObject& persistentOf(BridgeModel& p) override { return p; }
  PersistentObject& persistentOf(LoadManager& p) override { return p; }

  // The leading number of the text, so tests can tell the defaults apart.
  double parseDefaultValue(const std::string& text) override {
    parsedTexts.push_back(text);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  }

  void applyUnitSystemChange(BridgeModel& p) override { record("applyUnitSystemChange", &p); }
  void applySpecificationChange(BridgeModel& p) override { record("applySpecificationChange", &p); }
  void applySpecificationChange(LoadManager& p) override { record("applySpecificationChange", &p); }
  bool isChangeApplied(Specification& p) override { return record("isChangeApplied", &p), changeApplied; }
  void upgradeAfterLoad(Specification& p) override { record("upgradeAfterLoad", &p); }
  void upgradeAfterLoad(LoadManager& p) override {
    record("upgradeAfterLoad", &p);
    if (upgradeFails) throw std::runtime_error("refused");
  }
  void build(ResultInfo& p) override { record("build", &p); }
  // Each part answers a PartProbe of its kind with its id (not recorded among the calls).
  void registerAnswers(ResultRouter& router, BridgeModel& p) override {
    answerProbes(router, ProviderKind::bridgeModel, &p);
  }
  void registerAnswers(ResultRouter& router, LoadManager& p) override {
    answerProbes(router, ProviderKind::loadManager, &p);
  }
  void registerAnswers(ResultRouter& router, SplineModel& p) override {
    answerProbes(router, ProviderKind::structuralModel, &p);
  }
  void copyStateFrom(ResultInfo& p, const ResultInfo& old) override {
    record("copyStateFrom " + id(&old), &p);
  }

  int lastPreset = -1;
  const UnitsCfg* copiedFrom = nullptr;

 private:
  template <class T>
  T* make() {
    everyCreateSawManager = everyCreateSawManager && getAppManager() != nullptr;
    auto* made = new T(0);
    made->serial = ++serials_[made->kind];
    live_.insert(made);
    calls.push_back("create " + made->id());
    return made;
  }
  void drop(FakePart* made) {
    if (live_.erase(made) == 0) {
      ADD_FAILURE() << "destroyed a part that is not alive";
      return;
    }
    calls.push_back("destroy " + made->id());
    delete made;
  }
  static void answerProbes(ResultRouter& router, ProviderKind kind, const FakePart* made) {
    const std::string answeredBy = made->id();
    router.answer<PartProbe>(kind, [answeredBy](PartProbe& probe) { probe.answeredBy = answeredBy; });
  }
  void record(const std::string& operation, const FakePart* made) {
    calls.push_back(operation + " " + made->id());
  }
  std::set<FakePart*> live_;
  std::map<std::string, int> serials_;
};

// Stands in for the analysis of the top of the engine: makes the analysis objects the scripted
// bridge asks for, through the manager, and reaches the last stage; records the forwarded calls.
class FakeAnalysis : public AppAnalysis {
 public:
  bool withLosses = true;
  bool withDesigner = true;
  std::vector<std::string> calls;

  void runAnalysis(AppManager& manager) override {
    calls.push_back("runAnalysis");
    manager.deleteAnalysisObjects();
    if (withLosses) manager.makePrestressLossManager();
    if (withLosses && withDesigner) manager.makePSdesigner();
    manager.makeSplineModel();
    manager.makeSpecCheckDriver();
    manager.setStage(AnalysisStage::specCheck);
  }
  int countAnalysisSteps(AppManager&) override { return calls.push_back("countAnalysisSteps"), 42; }
  void writeFEInputAndResults(AppManager&, const std::string& path) override {
    calls.push_back("writeFEInputAndResults " + path);
  }
  void writeFEInput(AppManager&, const std::string& path) override {
    calls.push_back("writeFEInput " + path);
  }
  void exportSAP(AppManager&, const std::string& path, const SAPinput& parameters) override {
    calls.push_back("exportSAP " + path + " " + FakeAppParts::id(&parameters));
  }
};
