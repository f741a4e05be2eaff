#pragma once

#include <string>

class BridgeModel;
class DocumentContext;
class GraphManager;
class LoadManager;
class PersistentObject;
class PrestressLossManager;
class PSdesigner;
class ReportManager;
class ResultRouter;
class ResultInfo;
class SpecCheckDriver;
class Specification;
class SplineModel;
class UnitsCfg;

// What the document does with its parts over its life, besides making and freeing them: persist
// them, carry unit and specification changes into them, upgrade them after a load, build the
// result catalogue, fill the context's services and register the parts' answers. AppManager
// reaches these hooks through the AppParts that made the parts (AppParts::lifeCycle), so the two
// always belong to one implementation.
class PartLifeCycle {
 public:
  virtual ~PartLifeCycle() = default;

  // Copies the unit choices only; target stays the same object.
  virtual void copyUnits(UnitsCfg& target, const UnitsCfg& source) = 0;
  // Internal value of a value-with-unit text such as "0.5 ft" (settings defaults).
  virtual double parseDefaultValue(const std::string& text) = 0;

  // The document transfers these three as embedded objects.
  virtual PersistentObject& persistentOf(Specification& specification) = 0;
  virtual PersistentObject& persistentOf(BridgeModel& model) = 0;
  virtual PersistentObject& persistentOf(LoadManager& loads) = 0;

  // Unit and specification changes, upgrades after a load and the result catalogue. The analysis
  // calls the parts directly (see AppAnalysis).
  virtual void applyUnitSystemChange(BridgeModel& model) = 0;
  virtual void applySpecificationChange(BridgeModel& model) = 0;
  virtual void applySpecificationChange(LoadManager& loads) = 0;
  virtual bool isChangeApplied(Specification& specification) = 0;
  virtual void upgradeAfterLoad(Specification& specification) = 0;
  virtual void upgradeAfterLoad(LoadManager& loads) = 0;
  virtual void build(ResultInfo& catalogue) = 0;
  virtual void copyStateFrom(ResultInfo& catalogue, const ResultInfo& old) = 0;

  // Fills the services of the document's context that these parts answer for, from the parts
  // the context's document holds now; called whenever they change. The parts of a document
  // without such services leave the context as it is.
  virtual void fillContext(DocumentContext& context) { (void)context; }

  // Registers with the document's router the requests a part answers: the bridge model and the
  // load manager once made, the structural model once its solution counts (AppManager decides
  // when). Registering again replaces the earlier answers. A part whose answers are not
  // registered answers nothing; the router reports what it asked.
  virtual void registerAnswers(ResultRouter& router, BridgeModel& model) = 0;
  virtual void registerAnswers(ResultRouter& router, LoadManager& loads) = 0;
  virtual void registerAnswers(ResultRouter& router, SplineModel& structure) = 0;
};

// What a document is made of: the application root creates and destroys these parts. The parts
// belong to layers above core, so AppManager names them only by forward declaration and reaches
// them through this interface: the top of the engine fills the real implementation into the
// program's context once (src/root), tests fill in fakes that record the calls and script the
// answers.
//
// Objects made by a create operation are owned by the caller and go back through the destroy
// overload of their type; none of the operations takes ownership otherwise. A program without
// some layer (a test of a lower folder) answers null for the document parts it does not have,
// apart from the units and the specification; the document then goes without them.
class AppParts {
 public:
  static constexpr const char* kServiceName = "application parts";

  virtual ~AppParts() = default;

  // The user's unit configuration: whichever object this returns is the one the value converter
  // must use from now on.
  virtual UnitsCfg* createUserUnits(int preset) = 0;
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

  // The hooks of the document's life cycle for the parts made here.
  virtual PartLifeCycle& lifeCycle() = 0;
};

// Sends an owned part back to the AppParts that made it (deleter of the root's unique_ptrs).
template <class Part>
struct PartDeleter {
  AppParts* parts = nullptr;
  void operator()(Part* part) const { parts->destroy(part); }
};
