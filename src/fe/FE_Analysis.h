#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fe/FE_LoadCase.h"
#include "fe/FE_Mesh.h"
#include "fe/FE_Result.h"
#include "fe/FE_Vector3D.h"

class FE_Constraint;
class FE_CrossSection;
class FE_CrossSectionBeam;
class FE_ForceRelease;
class FE_Material;
class FE_Node;
class FE_Solver;
class ME_Element;
class ME_Frame;

// The single entry point of the finite-element library: creates the model's objects by type
// code and name, runs the analysis once, and holds the results. Errors are raised as FE_Error;
// a structure that cannot be solved stops analyze with an FE_SingularError naming the node and
// direction and carrying the equation.
class FE_Analysis {
 public:
  // Fills the properties of an interpolated section of a tapered frame piece at a member x.
  using SectionCallback = std::function<void(ME_Frame* meta, double location, FE_CrossSectionBeam* section)>;

  FE_Analysis();
  FE_Analysis(const FE_Analysis&) = delete;
  FE_Analysis& operator=(const FE_Analysis&) = delete;
  ~FE_Analysis();

  // 0 band solver, 1 SuperLU; another type raises FE_Error.
  void allocateSolver(int solverType);
  void setSectionCallback(SectionCallback callback) { sectionCallback_ = std::move(callback); }
  // With a monitor, analyze does its work on a thread of its own and asks the monitor on the
  // calling thread every 20 ms until the work is done (so a window keeps its events); a false
  // answer stops the work at its next block and analyze raises FE_Cancelled.
  void setSolveMonitor(std::function<bool()> monitor) { solveMonitor_ = std::move(monitor); }
  // Load cases [first, first + count) are read at the requested resultants only: their solutions
  // are taken to the resultants block by block and not kept, when the solver allows it and every
  // resultant is a frame's. Nodes and elements have no values of them; printResults works them
  // out again.
  void setCasesReadAtResultants(int first, int count) {
    resultantOnlyFirst_ = first;
    resultantOnlyCount_ = count > 0 ? count : 0;
  }
  // The resultants of the cases read at resultants only, when their six values at every result
  // point come to more than this many bytes, are kept in a scratch file (one read per point)
  // rather than in memory; 0 puts them there always.
  static constexpr std::size_t kResultantMemoryBytes = std::size_t{256} << 20;
  void setResultantMemoryBytes(std::size_t bytes) { resultantMemoryBytes_ = bytes; }
  // Whether resultants of so many points and load cases read at them go to the scratch file.
  static bool resultantsInScratch(double points, double cases, std::size_t limit = kResultantMemoryBytes) {
    return points * cases * 6.0 * sizeof(double) > static_cast<double>(limit);
  }
  // Threads for the solve and the resultants: 0 (the default) takes every usable core. The
  // answers do not depend on it.
  void setThreadLimit(int threads) { threadLimit_ = threads > 0 ? threads : 0; }

  FE_Material* createMaterial(std::string name, int type);
  FE_CrossSection* createCrossSection(std::string name, int type);
  FE_Node* createNode(std::string name);
  ME_Element* createMeta(std::string name, int type);
  FE_Constraint* createConstraint(int type);
  FE_ForceRelease* createForceRelease();
  FE_LoadCase* createLoadCase(std::string name);

  void removeMaterial(std::string name);
  void removeCrossSection(std::string name);
  void removeNode(std::string name);
  void removeMeta(std::string name);
  void removeLoadCase(std::string name);

  FE_Result& getResult() { return result_; }
  const FE_Result& getResult() const { return result_; }
  // Raises FE_Error for a name that names no meta-element.
  void requestResultant(std::string metaName, const std::vector<FE_Vector3D>& points);

  FE_Material* getMaterial(std::string name) const;
  FE_LoadCase* getLoadCase(std::string name) const;
  ME_Element* getMeta(std::string name) const;
  FE_Node* getNode(std::string name) const;
  std::vector<FE_Node*> getNodes(const std::vector<std::string>& names) const;
  std::vector<FE_CrossSection*> getCrossSections(const std::vector<std::string>& names) const;
  const std::vector<std::unique_ptr<FE_CrossSection>>& getCrossSections() const { return sections_; }
  const std::vector<std::unique_ptr<FE_Material>>& getMaterials() const { return materials_; }
  const std::vector<std::unique_ptr<FE_LoadCase>>& getLoadCases() const { return loadCases_; }
  int getMetaElementCount() const { return static_cast<int>(metasByName_.size()); }
  int getNodeCount() const { return static_cast<int>(nodesByName_.size()); }
  int getSolverType() const;
  FE_Solver* getSolver() const { return solver_.get(); }
  const FE_Mesh& getMesh() const { return mesh_; }
  FE_Mesh& getMesh() { return mesh_; }
  int getNumEquations() const { return numEquations_; }

  // Runs once: meshing adds nodes and elements, so a second run raises FE_Error. A run the
  // monitor stops raises FE_Cancelled and leaves no solution and no resultant values.
  void analyze();
  // "Results of Analysis": nodes, member end forces and requested resultants, streamed. The
  // solutions not kept are worked out again for it a block of load cases at a time, what it
  // prints of them kept in a scratch file meanwhile (FE_Error when that cannot be made).
  void printResults(std::ostream& os) const;
  // Bytes the analysis keeps after the run: the result (kept solutions and resultants) and what
  // the solver keeps.
  std::size_t keptBytes() const;

 private:
  void printSolvedAgain(std::ostream& os) const;
  void validateMetas() const;
  void meshMetas();
  void meshFrame(ME_Frame* meta);
  void assembleSystem(const std::function<bool()>& cancelled);
  void applyNodalLoads();
  void applyConstraints();
  // analyze's work after the checks; cancelled() is asked between its steps.
  void runAnalysis(const std::function<bool()>& cancelled);
  std::vector<bool> keptCases() const;
  // "node A, direction Uy" for a global equation.
  std::string describeEquation(int equation) const;

  int nextNodeID_ = 0;
  FE_Mesh mesh_;
  std::unique_ptr<FE_Solver> solver_;
  FE_Result result_;
  std::map<std::string, FE_Material*> materialsByName_;
  std::map<std::string, FE_CrossSection*> sectionsByName_;
  std::map<std::string, FE_LoadCase*> loadCasesByName_;
  std::map<std::string, FE_Node*> nodesByName_;
  std::map<std::string, ME_Element*> metasByName_;
  std::vector<std::unique_ptr<FE_Material>> materials_;
  std::vector<std::unique_ptr<FE_CrossSection>> sections_;
  std::vector<std::unique_ptr<FE_LoadCase>> loadCases_;
  SectionCallback sectionCallback_;
  std::function<bool()> solveMonitor_;
  int threadLimit_ = 0;
  std::size_t resultantMemoryBytes_ = kResultantMemoryBytes;
  int resultantOnlyFirst_ = 0;
  int resultantOnlyCount_ = 0;
  FE_LoadCases loadCaseList_;
  int numEquations_ = 0;
  bool analyzed_ = false;
};
