#pragma once

#include <string>

class BridgeModel;
class DataTransport;
class GraphManager;
class LoadManager;
class PersistentObject;
class PrestressLossManager;
class PSdesigner;
class ReportManager;
class ResultInfo;
class SAPinput;
class SpecCheckDriver;
class Specification;
class SplineModel;
class UnitsCfg;

// Everything the application root does to the parts it owns. The parts belong to layers above
// core, so AppManager names them only by forward declaration and reaches them through this
// interface: the top of the engine installs the real implementation once (src/root), tests
// install fakes that record the calls and script the answers.
//
// Objects made by a create operation are owned by the caller and go back through the destroy
// overload of their type; none of the operations below takes ownership otherwise.
class AppParts {
 public:
  virtual ~AppParts() = default;

  // Creation and deletion.
  // The user's unit configuration: whichever object this returns is the one the value converter
  // must use from now on.
  virtual UnitsCfg* createUserUnits(int preset) = 0;
  // Copies the unit choices only; target stays the same object.
  virtual void copyUnits(UnitsCfg& target, const UnitsCfg& source) = 0;
  virtual Specification* createSpecification() = 0;
  virtual BridgeModel* createBridgeModel() = 0;
  virtual LoadManager* createLoadManager() = 0;
  virtual ResultInfo* createResultInfo() = 0;
  virtual ReportManager* createReportManager() = 0;
  virtual GraphManager* createGraphManager() = 0;
  virtual SplineModel* createSplineModel() = 0;
  virtual PrestressLossManager* createPrestressLossManager() = 0;
  virtual PSdesigner* createPSdesigner() = 0;
  virtual SpecCheckDriver* createSpecCheckDriver() = 0;

  virtual void destroy(UnitsCfg* units) = 0;
  virtual void destroy(Specification* specification) = 0;
  virtual void destroy(BridgeModel* model) = 0;
  virtual void destroy(LoadManager* loads) = 0;
  virtual void destroy(ResultInfo* catalogue) = 0;
  virtual void destroy(ReportManager* reports) = 0;
  virtual void destroy(GraphManager* graphs) = 0;
  virtual void destroy(SplineModel* structure) = 0;
  virtual void destroy(PrestressLossManager* losses) = 0;
  virtual void destroy(PSdesigner* designer) = 0;
  virtual void destroy(SpecCheckDriver* checks) = 0;

  // The document transfers these three as embedded objects.
  virtual PersistentObject& persistentOf(Specification& specification) = 0;
  virtual PersistentObject& persistentOf(BridgeModel& model) = 0;
  virtual PersistentObject& persistentOf(LoadManager& loads) = 0;

  // Internal value of a value-with-unit text such as "0.5 ft" (settings defaults).
  virtual double parseDefaultValue(const std::string& text) = 0;

  // Bridge model.
  virtual void applyUnitSystemChange(BridgeModel& model) = 0;
  virtual void applySpecificationChange(BridgeModel& model) = 0;
  virtual void buildFrames(BridgeModel& model) = 0;
  virtual bool hasPrestressCables(BridgeModel& model) = 0;
  virtual void assignCablesToFrames(BridgeModel& model) = 0;
  virtual bool needsPrestressDesign(BridgeModel& model) = 0;
  virtual void prepareForAnalysis(BridgeModel& model) = 0;
  // All points of the superstructure list.
  virtual int countSuperstructurePoints(BridgeModel& model) = 0;
  virtual void provideData(BridgeModel& model, DataTransport& record) = 0;

  // Specification.
  virtual bool isChangeApplied(Specification& specification) = 0;
  virtual void upgradeAfterLoad(Specification& specification) = 0;

  // Load manager.
  virtual void applySpecificationChange(LoadManager& loads) = 0;
  virtual void buildActiveLoadTypes(LoadManager& loads) = 0;
  // Size of the active-load list as the manager answers it now.
  virtual int countActiveLoadTypes(LoadManager& loads) = 0;
  virtual void buildLoadCombinations(LoadManager& loads) = 0;
  virtual void buildLoadStages(LoadManager& loads) = 0;
  virtual void createUnfactoredLoads(LoadManager& loads) = 0;
  virtual void computeUnfactoredLoads(LoadManager& loads) = 0;
  virtual int countUnfactoredSteps(LoadManager& loads) = 0;
  virtual void factorLoads(LoadManager& loads) = 0;
  virtual void computeCamberAndHingeCurl(LoadManager& loads) = 0;
  virtual void provideData(LoadManager& loads, DataTransport& record) = 0;
  virtual void upgradeAfterLoad(LoadManager& loads) = 0;

  // Structural model.
  virtual void buildModel(SplineModel& structure) = 0;
  virtual void solve(SplineModel& structure) = 0;
  virtual void provideData(SplineModel& structure, DataTransport& record) = 0;
  virtual void exportSAP(SplineModel& structure, const std::string& path, const SAPinput& parameters) = 0;
  virtual void writeFEInput(SplineModel& structure, const std::string& path) = 0;
  virtual void writeFEInputAndResults(SplineModel& structure, const std::string& path) = 0;

  // Prestress losses and design.
  virtual void computeInitialLosses(PrestressLossManager& losses) = 0;
  virtual void computeLossesWithFE(PrestressLossManager& losses) = 0;
  virtual void provideData(PrestressLossManager& losses, DataTransport& record) = 0;
  virtual void design(PSdesigner& designer) = 0;
  virtual int getStepCount(PSdesigner& designer) = 0;
  virtual bool isDesignSuccessful(PSdesigner& designer) = 0;

  // Code checks.
  virtual void prepareChecks(SpecCheckDriver& checks) = 0;
  virtual void runPSStressChecks(SpecCheckDriver& checks, const std::string& responseName) = 0;
  virtual void runLossStressChecks(SpecCheckDriver& checks) = 0;
  virtual void runSpecChecks(SpecCheckDriver& checks) = 0;
  virtual void provideData(SpecCheckDriver& checks, DataTransport& record) = 0;

  // Result catalogue.
  virtual void build(ResultInfo& catalogue) = 0;
  virtual void copyStateFrom(ResultInfo& catalogue, const ResultInfo& old) = 0;
};

// The implementation AppManager uses when it is not given one. Not owned.
void installAppParts(AppParts* parts);
AppParts* getAppParts();

// Sends an owned part back to the AppParts that made it (deleter of the root's unique_ptrs).
template <class Part>
struct PartDeleter {
  AppParts* parts = nullptr;
  void operator()(Part* part) const { parts->destroy(part); }
};
