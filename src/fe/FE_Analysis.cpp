/*
 * Owns a finite-element model and takes it through one solve. Objects are created and found by
 * name: the lists and the mesh own them, while the maps hold plain pointers for lookup. Once the
 * members have been checked, analyze runs the work on a second thread if a monitor is set, or
 * directly if not. That work meshes the members, numbers the equations, fills the solver with
 * stiffness, loads and constraints, and solves into the shared result. Printing comes afterwards
 * and solves again for those load cases whose rows were not kept.
 */
#include "fe/FE_Analysis.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <locale>
#include <mutex>
#include <ostream>
#include <sstream>
#include <system_error>
#include <thread>

#include "fe/FE_BandSolver.h"
#include "fe/FE_BoundarySpring.h"
#include "fe/FE_CrossSection.h"
#include "fe/FE_Diagnostics.h"
#include "fe/FE_DiscreteElem.h"
#include "fe/FE_Element.h"
#include "fe/FE_ElementResultant.h"
#include "fe/FE_ResultScratch.h"
#include "fe/FE_Error.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_Material.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/FE_SpringElem.h"
#include "fe/FE_SuperLUSolver.h"
#include "fe/ME_Frame.h"
#include "fe/ME_Spring.h"

namespace {

// Gives null for an unknown name, which the callers either pass on or test.
template <typename T>
T* lookup(const std::map<std::string, T*>& map, const std::string& name) {
  auto it = map.find(name);
  return it == map.end() ? nullptr : it->second;
}

double distance(const FE_Vector3D& a, const FE_Vector3D& b) {
  return std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y) + (b.z - a.z) * (b.z - a.z));
}

}  // namespace

FE_Analysis::FE_Analysis() = default;

// The solver is released first, while the mesh and load cases it was initialized with still exist.
FE_Analysis::~FE_Analysis() {
  solver_.reset();
  loadCases_.clear();
  sections_.clear();
  materials_.clear();
}

// A second call replaces the solver chosen before. An unknown type throws before anything is
// assigned, so the earlier solver stays in place.
void FE_Analysis::allocateSolver(int solverType) {
  switch (solverType) {
    case 0:
      solver_ = std::make_unique<FE_BandSolver>();
      break;
    case 1:
      solver_ = std::make_unique<FE_SuperLUSolver>();
      break;
    default:
      throw FE_Error("FE_Analysis::allocateSolver -- Unknown solverType: " + std::to_string(solverType) +
                     " specified");
  }
}

int FE_Analysis::getSolverType() const {
  if (!solver_) throw FE_Error("No equation solver has been chosen");
  return solver_->getSolverType();
}

// An unknown type is reported to the diagnostics and gives null, so the caller has to test the
// pointer. A repeated name makes the lookup point to the newer material, while the list goes on
// owning the older one as well.
FE_Material* FE_Analysis::createMaterial(std::string name, int type) {
  std::unique_ptr<FE_Material> m;
  if (type == 0) m = std::make_unique<FE_LinElasticMaterial>();
  if (type == 1) m = std::make_unique<FE_LinElasticThermalMaterial>();
  if (!m) {
    feDiagnostics() << "FE_Analysis::createMaterial -- unknown material type = " << type;
    return nullptr;
  }
  m->setName(name);
  materialsByName_[name] = m.get();
  materials_.push_back(std::move(m));
  return materials_.back().get();
}

// Null has two meanings here: type 1 returns it silently, and other unknown types also leave a
// diagnostic message.
FE_CrossSection* FE_Analysis::createCrossSection(std::string name, int type) {
  if (type == 1) return nullptr;  // plate sections are accepted but have no class
  if (type != 0) {
    feDiagnostics() << "FE_Analysis::createCrossSection -- unknown cross section type = " << type;
    return nullptr;
  }
  auto s = std::make_unique<FE_CrossSectionBeam>();
  s->setName(name);
  sectionsByName_[name] = s.get();
  sections_.push_back(std::move(s));
  return sections_.back().get();
}

// Nodes made here get a running ID, a name and an entry in the lookup. Those that meshFrame adds
// come straight from the mesh and have no name, by which describeEquation tells them apart.
FE_Node* FE_Analysis::createNode(std::string name) {
  FE_Node* n = mesh_.createNode();
  nodesByName_[name] = n;
  n->setGlobalNodeID(nextNodeID_++);
  n->setName(name);
  return n;
}

ME_Element* FE_Analysis::createMeta(std::string name, int type) {
  ME_Element* m = mesh_.createMeta(type);
  if (!m) return nullptr;
  metasByName_[name] = m;
  m->setName(name);
  return m;
}

FE_Constraint* FE_Analysis::createConstraint(int type) {
  return mesh_.createConstraint(type);
}
FE_ForceRelease* FE_Analysis::createForceRelease() {
  return mesh_.createForceRelease();
}

FE_LoadCase* FE_Analysis::createLoadCase(std::string name) {
  auto lc = std::make_unique<FE_LoadCase>();
  lc->setName(name);
  loadCasesByName_[name] = lc.get();
  loadCases_.push_back(std::move(lc));
  return loadCases_.back().get();
}

// The pointer is looked up before the map entry goes, since the list is searched by address. For
// an unknown name it is null, which matches no owned object, so nothing is removed. Sections and
// load cases follow the same pattern.
void FE_Analysis::removeMaterial(std::string name) {
  FE_Material* m = lookup(materialsByName_, name);
  materialsByName_.erase(name);
  std::erase_if(materials_, [m](const auto& p) { return p.get() == m; });
}

void FE_Analysis::removeCrossSection(std::string name) {
  FE_CrossSection* s = lookup(sectionsByName_, name);
  sectionsByName_.erase(name);
  std::erase_if(sections_, [s](const auto& p) { return p.get() == s; });
}

void FE_Analysis::removeNode(std::string name) {
  FE_Node* n = lookup(nodesByName_, name);
  nodesByName_.erase(name);
  if (n) mesh_.removeNode(n);
}

void FE_Analysis::removeMeta(std::string name) {
  ME_Element* m = lookup(metasByName_, name);
  metasByName_.erase(name);
  if (m) mesh_.removeMeta(m);
}

void FE_Analysis::removeLoadCase(std::string name) {
  FE_LoadCase* lc = lookup(loadCasesByName_, name);
  loadCasesByName_.erase(name);
  std::erase_if(loadCases_, [lc](const auto& p) { return p.get() == lc; });
}

// The member must exist by the time of the request, because the result stores the pointer's
// request and not the name.
void FE_Analysis::requestResultant(std::string metaName, const std::vector<FE_Vector3D>& points) {
  ME_Element* m = lookup(metasByName_, metaName);
  if (!m) throw FE_Error("A resultant was requested for the unknown member " + metaName);
  result_.addResultant(m, points);
}

FE_Material* FE_Analysis::getMaterial(std::string name) const {
  return lookup(materialsByName_, name);
}
FE_LoadCase* FE_Analysis::getLoadCase(std::string name) const {
  return lookup(loadCasesByName_, name);
}
ME_Element* FE_Analysis::getMeta(std::string name) const {
  return lookup(metasByName_, name);
}
FE_Node* FE_Analysis::getNode(std::string name) const {
  return lookup(nodesByName_, name);
}

// Keeps one entry per name, null for an unknown one, so that positions in the answer match
// positions in the list of names.
std::vector<FE_Node*> FE_Analysis::getNodes(const std::vector<std::string>& names) const {
  std::vector<FE_Node*> out;
  for (const auto& n : names) out.push_back(lookup(nodesByName_, n));
  return out;
}

std::vector<FE_CrossSection*> FE_Analysis::getCrossSections(const std::vector<std::string>& names) const {
  std::vector<FE_CrossSection*> out;
  for (const auto& n : names) out.push_back(lookup(sectionsByName_, n));
  return out;
}

// Checks what meshing and assembly later take for granted, and throws at the first member that
// fails. It changes nothing in the model. Tests are written as "not greater than" so that a value
// that is not a number fails them as well.
void FE_Analysis::validateMetas() const {
  for (const auto& m : mesh_.getMetaElements()) {
    const std::string who = "member " + m->getName();
    const FE_Node* a = m->getFirstNode();
    const FE_Node* b = m->getLastNode();
    if (!a || !b || m->getNodes().size() < 2) throw FE_Error("The " + who + " needs two nodes");
    const int type = m->getType();
    // Penalty links pass this line but meet neither branch below, so having two nodes is their
    // whole requirement.
    if (type != kFrameElement && type != kPenLinkElement && type != kSpringElement) continue;
    if (type == kFrameElement) {
      const auto* frame = static_cast<const ME_Frame*>(m.get());
      const double L = distance(a->getCoordinates(), b->getCoordinates());
      if (!(L > 0.0)) throw FE_Error("The " + who + " has coincident end nodes");
      if (!frame->getMaterial() || !elasticProperties(frame->getMaterial()))
        throw FE_Error("The " + who + " has no elastic material");
      double web[3];
      frame->getWebVector(web);
      const FE_Vector3D p = a->getCoordinates(), q = b->getCoordinates();
      const std::vector<double> axis = {(q.x - p.x) / L, (q.y - p.y) / L, (q.z - p.z) / L};
      const double wl = norm(web, 3);
      const std::vector<double> w = {web[0], web[1], web[2]};
      // The axis has unit length, so its cross product with the web is as long as the web times
      // the sine of the angle between them. Comparing with 1e-9 times the web's length makes the
      // test independent of scale: for an axis along x, a web of (0, 2, 0) gives 2 and passes,
      // while (5, 0, 0) gives 0 and fails.
      if (!(wl > 0.0) || !(norm(crossProduct(axis, w)) > 1e-9 * wl))
        throw FE_Error("The " + who + " has a web vector that is zero or lies along the member");
      const int sections = frame->getSectionCount();
      // meshFrame indexes sections and positions with the same counter, so the two lists must be
      // equally long.
      if (sections < 1 || static_cast<int>(frame->getSectionPositions().size()) != sections)
        throw FE_Error("The " + who + " needs one position for each of its cross sections");
      for (const FE_CrossSection* s : frame->getCrossSections())
        if (!dynamic_cast<const FE_CrossSectionBeam*>(s))
          throw FE_Error("The " + who + " has a cross section that is not a beam section");
    } else if (type == kSpringElement) {
      const auto* spring = static_cast<const ME_Spring*>(m.get());
      const std::vector<double> x = spring->getAxis1(), y = spring->getAxis2();
      // Dividing out both lengths leaves the sine of the angle between the axes, so two axes pass
      // or fail by direction and not by how long they were given.
      if (x.size() != 3 || y.size() != 3 || !(norm(x) > 0.0) || !(norm(y) > 0.0) ||
          !(norm(crossProduct(x, y)) > 1e-9 * norm(x) * norm(y)))
        throw FE_Error("The " + who + " has spring axes that are zero or parallel");
      const FE_Matrix k = spring->getStiffness();
      if (k.getRows() < 6 || k.getCols() < 6) throw FE_Error("The " + who + " has no 6 x 6 stiffness");
    }
  }
}

void FE_Analysis::meshMetas() {
  // Copy: meshing appends nodes and elements, not meta-elements, but stay safe anyway.
  std::vector<ME_Element*> metas;
  for (const auto& m : mesh_.getMetaElements()) metas.push_back(m.get());
  for (ME_Element* m : metas) {
    switch (m->getType()) {
      case kPenLinkElement:
      case kSpringElement:
        m->addElement(mesh_.createElement(m->getType()));
        break;
      case kFrameElement:
        meshFrame(static_cast<ME_Frame*>(m));
        break;
      default:
        break;
    }
  }
  // Every frame element is prismatic (one set) or tapered (five sets).
  for (const auto& m : mesh_.getMetaElements())
    for (FE_Element* e : m->getElements())
      if (const auto* d = dynamic_cast<const FE_DiscreteElem*>(e); d && m->getType() == kFrameElement) {
        // One set means a constant section. Five are the two ends plus the three quarter points
        // that meshFrame fills in between them.
        const std::size_t sets = d->getSectionSets().size();
        if (sets != 1 && sets != 5)
          throw FE_Error("The member " + m->getName() + " gives an element " + std::to_string(sets) +
                         " section sets; it takes one or five");
      }
}

// Splits a frame at its inner section positions and makes one element per stretch. Take length 10
// with section A at 0 and B at 4: B is first repeated at 10, then a tapered element runs from 0 to
// 4 with sections at 0, 1, 2, 3 and 4, and a constant one with B runs from 4 to 10.
void FE_Analysis::meshFrame(ME_Frame* meta) {
  std::vector<const FE_CrossSection*> S = meta->getCrossSections();
  std::vector<double> X = meta->getSectionPositions();
  FE_Node* n0 = meta->getFirstNode();
  FE_Node* n1 = meta->getLastNode();
  int c = static_cast<int>(S.size());
  // With a single section there is nothing to split, so one element covers the whole member.
  if (c < 2) {
    meta->addElement(mesh_.createElement(kFrameElement));
    return;
  }
  const double L = meta->getLength();
  // The last section holds up to the member's end. Without the added entry the loop would take the
  // last position for the end, and the taper would stretch as far as L. The member and the local
  // copies are both extended, which keeps their lists in step.
  if (X.back() + 0.0001 < L) {
    X.push_back(L);
    meta->setSectionPositions(X);
    meta->addCrossSection(S.back());
    S.push_back(S.back());
    ++c;
  }
  auto interpolate = [&](std::vector<double>& positions, std::vector<const FE_CrossSection*>& sections,
                         double from, double to) {
    // From 4 to 12 this asks for sections at 6, 8 and 10. The callback fills in the properties of
    // a fresh section, and sections_ takes ownership of it so that the pointers handed to the
    // element outlive this method. These sections get no entry in the name lookup.
    for (double f : {0.25, 0.5, 0.75}) {
      const double x = from + f * (to - from);
      auto s = std::make_unique<FE_CrossSectionBeam>();
      if (!sectionCallback_)
        throw FE_Error("The member " + meta->getName() + " changes section but no section callback is set");
      sectionCallback_(meta, x, s.get());
      positions.push_back(x);
      sections.push_back(s.get());
      sections_.push_back(std::move(s));
    }
  };
  FE_Node* current = n0;
  const FE_CrossSection* currentSection = S[0];
  double currentX = X[0];
  for (int k = 1; k <= c - 2; ++k) {
    // Two sections at the same position mean an abrupt change: no element of zero length is made,
    // and just the current section is exchanged. Positions 0, 5, 5, 10 with sections A, A, B, B
    // give one element of A up to 5 and one of B from there.
    if (X[k] != currentX) {
      FE_Node* node = mesh_.createNode();
      // The node exists for the mesh alone, so printouts leave it out.
      node->setPrintFlag(false);
      node->setCoordinates(meta->pointAt(X[k]));
      std::vector<double> positions = {currentX};
      std::vector<const FE_CrossSection*> sections = {currentSection};
      // Sections are compared by name: equal names make a constant element with one set, different
      // names a tapered one.
      if (S[k]->getName() != currentSection->getName()) {
        interpolate(positions, sections, currentX, X[k]);
        positions.push_back(X[k]);
        sections.push_back(S[k]);
      }
      meta->addFrameElement(mesh_.createElement(kFrameElement), {current, node}, positions, sections);
      current = node;
    }
    currentSection = S[k];
    currentX = X[k];
  }
  std::vector<double> positions = {currentX};
  std::vector<const FE_CrossSection*> sections = {currentSection};
  if (S[c - 1]->getName() != currentSection->getName()) {
    interpolate(positions, sections, currentX, L);
    positions.push_back(L);
    sections.push_back(S[c - 1]);
  }
  // The last stretch runs to the member's own end node and to L, even where the last position
  // differs slightly from L.
  meta->addFrameElement(mesh_.createElement(kFrameElement), {current, n1}, positions, sections);
}

// Adds up the elements' stiffness and loads in the solver. The matrices and vectors are declared
// outside the loop so that their storage can be reused from element to element.
void FE_Analysis::assembleSystem(const std::function<bool()>& cancelled) {
  FE_Matrix k, loads;
  std::vector<int> cases;
  std::vector<double> row;
  int sinceAsked = 0;
  for (const auto& e : mesh_.getElements()) {
    // Asking after 256 elements at a time keeps the cost of the question small against the work,
    // yet lets a large model stop early.
    if (++sinceAsked == 256) {
      sinceAsked = 0;
      if (cancelled()) throw FE_Cancelled();
    }
    e->computeGlobalSystem(k, cases, loads, loadCaseList_);
    const std::vector<int>& eqs = e->getEquationIDs();
    solver_->assembleMatrix(k, eqs);
    // The element names the load cases it has loads for: row i of its load matrix belongs to case
    // cases[i], not to case i.
    for (std::size_t i = 0; i < cases.size(); ++i) {
      row = loads.getRow(static_cast<int>(i));
      solver_->addToLoadVector(cases[i], row, eqs);
    }
  }
}

void FE_Analysis::applyNodalLoads() {
  for (std::size_t i = 0; i < loadCaseList_.size(); ++i)
    for (const auto& load : loadCaseList_[i]->getNodalLoads())
      for (const auto& record : load->getFieldDOFs()) {
        std::vector<double> values = record->getValues();
        const std::vector<bool>& flags = record->flags();
        // Flags decide which components count. Missing values become 0 and values without a flag
        // are cleared: flags {1, 0, 1} with values {5, 7} give {5, 0, 0}.
        values.resize(flags.size(), 0.0);
        for (std::size_t k = 0; k < flags.size(); ++k)
          if (!flags[k]) values[k] = 0.0;
        for (const FE_Node* node : load->getNodes()) {
          const int first = node->firstEquationOf(record->getFieldID());
          // A node without this field has no equation for it, so the load has nothing to act on
          // there.
          if (first < 0) continue;
          std::vector<int> eqs(values.size());
          // The components of a field have consecutive equation numbers, so the first one is
          // enough to address them.
          for (std::size_t k = 0; k < eqs.size(); ++k) eqs[k] = first + static_cast<int>(k);
          solver_->addToLoadVector(static_cast<int>(i), values, eqs);
        }
      }
}

void FE_Analysis::applyConstraints() {
  for (const auto& c : mesh_.getConstraints()) {
    if (c->getType() == FE_Constraint::kPrescribed) {
      const auto* nc = dynamic_cast<const FE_NodalConstraint*>(c.get());
      if (!nc) continue;
      for (const auto& record : nc->getFieldDOFs())
        for (const FE_Node* node : nc->getNodes()) {
          const int first = node->firstEquationOf(record->getFieldID());
          if (first < 0) continue;
          const std::vector<bool>& flags = record->flags();
          const std::vector<double>& values = record->values();
          // Flags beyond the field's own components are ignored, as they would reach into
          // equations that belong to something else. A flagged component without a value is held
          // at 0. With first equation 12, flags {1, 1, 0} and value {0.5}, equation 12 is set to
          // 0.5, 13 to 0, and 14 stays free.
          const int count =
              std::min(static_cast<int>(flags.size()), FE_Node::fieldDOFs(record->getFieldID()));
          for (int k = 0; k < count; ++k)
            if (flags[k])
              solver_->setPrescribedValue(first + k, k < static_cast<int>(values.size()) ? values[k] : 0.0);
        }
    } else if (c->getType() == FE_Constraint::kBoundarySpring) {
      const auto* spring = dynamic_cast<const FE_BoundarySpring*>(c.get());
      if (!spring) continue;
      // The spring's stiffness is computed once and then added at each of its nodes, under that
      // node's own equations.
      FE_Matrix k;
      spring->computeGlobalStiffness(k);
      for (const FE_Node* node : spring->getNodes())
        solver_->assembleMatrix(k, spring->getEquationIDs(*node));
    }
  }
}

// Searches the nodes for the field whose range holds the equation, to give a reader a place
// instead of a number. If nothing matches, the number itself is returned.
std::string FE_Analysis::describeEquation(int equation) const {
  static const char* directions[6] = {"Ux", "Uy", "Uz", "Rx", "Ry", "Rz"};
  for (const auto& n : mesh_.getNodes()) {
    const auto& fields = n->getFieldIDs();
    const auto& firsts = n->getFirstEqnIDs();
    for (std::size_t f = 0; f < fields.size() && f < firsts.size(); ++f) {
      const int count = FE_Node::fieldDOFs(fields[f]);
      if (equation < firsts[f] || equation >= firsts[f] + count) continue;
      const int k = equation - firsts[f];
      // Field 0 stands for displacements and 1 for rotations, three names each: field 1 with k = 2
      // gives index 5, "Rz". Pressure has a single component and its own label.
      std::string direction = fields[f] == FE_Node::kPressure ? "H" : directions[3 * fields[f] + k];
      std::string node;
      if (!n->getName().empty()) {
        node = "node " + n->getName();
      } else {
        std::ostringstream os;
        const FE_Vector3D p = n->getCoordinates();
        os << "the meshing node at (" << p.x << ", " << p.y << ", " << p.z << ")";
        node = os.str();
      }
      return node + ", direction " + direction;
    }
  }
  return "equation " + std::to_string(equation);
}

// An empty answer means that the rows of every case are kept. Otherwise the cases in the range
// meant for resultants alone are marked false, cut to the cases that exist: with 6 cases, first 4
// and count 10, cases 4 and 5 are not kept.
std::vector<bool> FE_Analysis::keptCases() const {
  if (resultantOnlyCount_ == 0 || !solver_->reportsSolvedBlocks()) return {};
  // Another member's resultants are read from the kept rows after the solve.
  for (const auto& r : result_.getElementResultants())
    if (!dynamic_cast<const ME_Frame*>(r->getMeta())) return {};
  std::vector<bool> kept(loadCaseList_.size(), true);
  for (int lc = std::max(0, resultantOnlyFirst_);
       lc < resultantOnlyFirst_ + resultantOnlyCount_ && lc < static_cast<int>(kept.size()); ++lc)
    kept[static_cast<std::size_t>(lc)] = false;
  return kept;
}

// The order matters: meshing adds nodes, so it precedes the numbering, and the number of equations
// is needed before the solver is set up and filled. Cancellation is reported by throwing
// FE_Cancelled, which analyze turns into cleared results.
void FE_Analysis::runAnalysis(const std::function<bool()>& cancelled) {
  auto step = [&cancelled] {
    if (cancelled()) throw FE_Cancelled();
  };
  meshMetas();
  numEquations_ = mesh_.determineNodalDOFs();
  solver_->setNumEquations(numEquations_);
  mesh_.prepareElements(loadCaseList_);
  step();
  solver_->initialize(mesh_, loadCaseList_);
  assembleSystem(cancelled);
  applyNodalLoads();
  applyConstraints();
  step();
  // Nodes and elements read the result's store, which the solver fills.
  result_.distributeToNodes(mesh_.getNodes());
  result_.computeElementResults(mesh_.getElements(), &loadCaseList_);
  const std::vector<bool> kept = keptCases();
  int scratchFirst = 0;
  int scratchCount = 0;
  if (!kept.empty()) {
    // Only the cases no row is kept of: the others' resultants are read often and everywhere.
    double points = 0.0;
    for (const auto& r : result_.getElementResultants()) points += static_cast<double>(r->getPoints().size());
    // The range is cut to the existing cases here as in keptCases, so that the scratch storage
    // covers the same cases whose rows are dropped.
    const int first = std::max(0, resultantOnlyFirst_);
    const int count = std::min(resultantOnlyFirst_ + resultantOnlyCount_, static_cast<int>(kept.size())) - first;
    if (count > 0 && resultantsInScratch(points, count, resultantMemoryBytes_)) {
      scratchFirst = first;
      scratchCount = count;
    }
  }
  result_.prepareResultants(loadCaseList_, scratchFirst, scratchCount);
  const bool blockwise = solver_->reportsSolvedBlocks();
  if (blockwise)
    solver_->setBlockSolved([this](int first, int count, const double* rows) {
      result_.computeResultantRows(loadCaseList_, first, count, rows);
    });
  else
    solver_->setBlockSolved({});
  solver_->setKeptCases(kept);
  // The sense is reversed: cancelled returns true to stop, whereas the solver's monitor and
  // computeResultants are given a function that returns true to go on.
  const std::function<bool()> going = [&cancelled] { return !cancelled(); };
  solver_->setBlockMonitor(going);
  solver_->setThreadLimit(threadLimit_);
  solver_->prepareSolution(result_);
  solver_->solve(result_);
  step();
  // After a blockwise solve just the resultants not covered by the callback remain. Other solvers
  // have computed none yet.
  if (blockwise)
    result_.computeOtherResultants(loadCaseList_);
  else
    result_.computeResultants(loadCaseList_, going, threadLimit_);
}

// Runs once per object, because meshing changes the model. The members are checked before
// analyzed_ is set, so a model rejected there can be corrected and analyzed again.
void FE_Analysis::analyze() {
  if (!solver_) throw FE_Error("No equation solver has been chosen");
  if (analyzed_) throw FE_Error("The analysis has already been run; a new run needs a new analysis");
  validateMetas();
  analyzed_ = true;
  loadCaseList_.clear();
  // A load case's position in this list is its number in the solver, in the kept flags and in the
  // result rows.
  for (const auto& lc : loadCases_) loadCaseList_.push_back(lc.get());
  try {
    if (!solveMonitor_) {
      runAnalysis([] { return false; });
    } else {
      // The work runs on a thread of its own while this one asks the monitor, whose answer may
      // come from this thread's own state (a window's events); the work reads the answer between
      // its blocks. A factorisation cannot stop halfway: after a stop the monitor is still asked
      // until the work has come to its next block and ended.
      std::atomic<bool> stop{false};
      std::mutex lock;
      std::condition_variable finished;
      bool done = false;
      std::exception_ptr failure;
      std::thread worker;
      try {
        worker = std::thread([&] {
          try {
            runAnalysis([&stop] { return stop.load(std::memory_order_relaxed); });
          } catch (...) {
            // An exception leaving a thread's function would end the program, so it is stored here
            // and thrown again by the calling thread after the join.
            failure = std::current_exception();
          }
          std::lock_guard<std::mutex> hold(lock);
          done = true;
          finished.notify_all();
        });
      } catch (const std::system_error&) {
        // Without a thread of its own the work runs here and asks between its blocks.
        bool stopped = false;
        // The first refusal is remembered, so the monitor is not asked again once it has said
        // stop.
        runAnalysis([&] { return stopped || (stopped = !solveMonitor_()); });
        if (!stopped && !solveMonitor_()) throw FE_Cancelled();
        return;
      }
      constexpr std::chrono::milliseconds kAskInterval{20};
      bool asked = false;
      // An exception out of the monitor (a window's event handler, an allocation) stops the work;
      // it is passed on once the work has ended and its thread is joined.
      std::exception_ptr monitorFailure;
      for (;;) {
        {
          std::unique_lock<std::mutex> hold(lock);
          // Waiting releases the lock, and the test of done guards against waking without cause.
          // The lock is also free again while the monitor runs, so the worker can report its end
          // in the meantime.
          if (finished.wait_for(hold, kAskInterval, [&done] { return done; })) break;
        }
        // Once a stop is set, the loop just waits for the worker to finish.
        if (stop) continue;
        asked = true;
        try {
          if (!solveMonitor_()) stop = true;
        } catch (...) {
          monitorFailure = std::current_exception();
          stop = true;
        }
      }
      // The join comes before anything is thrown: the worker uses this function's local variables,
      // and destroying a std::thread that can still be joined ends the program.
      worker.join();
      // The monitor's exception goes first, since the worker's own failure may be no more than the
      // cancellation that followed from it.
      if (monitorFailure) std::rethrow_exception(monitorFailure);
      if (failure) std::rethrow_exception(failure);
      // Asked at least once, as a run that ends within the first interval would not be; a stop
      // that came after the last block still leaves no results behind.
      if (stop || (!asked && !solveMonitor_())) throw FE_Cancelled();
    }
  } catch (const FE_SingularError& e) {
    // Values of an incomplete solve are dropped before the error goes out, so nobody can read them
    // as results. The other handlers do the same.
    result_.discardValues();
    // Still a singular error: the owner of the model can name the member at that equation.
    throw FE_SingularError("The structure is unstable or insufficiently supported at " +
                               describeEquation(e.equation()) + " (" + e.what() + ")",
                           e.equation());
  } catch (const FE_Cancelled&) {
    result_.discardValues();
    throw;
  } catch (...) {
    result_.discardValues();
    throw;
  }
}

// Counts the result's storage, plus what the solver holds if it is the sparse one.
std::size_t FE_Analysis::keptBytes() const {
  std::size_t bytes = result_.byteSize();
  if (const auto* sparse = dynamic_cast<const FE_SuperLUSolver*>(solver_.get())) bytes += sparse->keptBytes();
  return bytes;
}

void FE_Analysis::printResults(std::ostream& os) const {
  // The FE output file is read back by programs: numbers never follow the user's locale.
  struct ClassicLocale {
    std::ostream& os;
    std::locale previous;
    explicit ClassicLocale(std::ostream& s) : os(s), previous(s.imbue(std::locale::classic())) {}
    // Runs when an exception leaves the printing too, so the caller's stream gets its own locale
    // back.
    ~ClassicLocale() { os.imbue(previous); }
  } classic(os);
  // With all rows in memory the results print directly. The same path serves when there is no
  // solver that could work them out again.
  if (result_.keepsEveryCase() || !solver_) {
    os << "Results of Analysis" << '\n' << "-------------------------------------" << '\n' << '\n';
    result_.printNodes(os, mesh_.getNodes());
    result_.printMetaResults(os, mesh_.getMetaElements());
    result_.printResultants(os);
    return;
  }
  printSolvedAgain(os);
}

// Works in two passes: the first fills the scratch file block by block over the load cases, the
// second reads it back per node or member. The list of printed items links the two, so its order,
// nodes before members, must match the printing loops below.
void FE_Analysis::printSolvedAgain(std::ostream& os) const {
  // The rows not kept are worked out again a block of load cases at a time; what the printout
  // reads of each block (a printed node's values, a member's end forces) goes to a scratch file,
  // six values a row, a node's or a member's rows together. Memory holds one block of rows and
  // one node's or member's values of every case, never every case's rows at once.
  const int cases = result_.getNumLoadCases();
  const int n = result_.getNumEquations();
  struct Printed {
    const FE_Node* node = nullptr;
    const ME_Element* meta = nullptr;
    int slot = 0;    // its first row of six in the scratch file
    int slots = 0;   // its rows of six
    int values = 0;  // its values of a load case
    int cases = 0;   // the cases printed: a node's printout ends at the first case without a row
  };
  std::vector<Printed> printed;
  int slots = 0;
  for (const auto& node : mesh_.getNodes()) {
    if (!node->getPrintFlag()) continue;
    const int values = node->getTotalDOFs();
    // Rounds up to whole rows of six: 6 values need one row, 7 need two. A node without values
    // still takes one.
    const int rows = std::max(1, (values + 5) / 6);
    printed.push_back({node.get(), nullptr, slots, rows, values, cases});
    slots += rows;
  }
  for (const auto& meta : mesh_.getMetaElements()) {
    // A member's end forces are twelve values, hence two rows. Members left out here print through
    // their own method at the end.
    if (!meta->printsEndForces() || !meta->getFirstElement() || !meta->getLastElement()) continue;
    printed.push_back({nullptr, meta.get(), slots, 2, 12, cases});
    slots += 2;
  }
  const FE_ResultScratch scratch(slots, 0, cases);
  // Ends the loan however the function is left. Otherwise the result would go on pointing at a
  // local matrix that no longer exists.
  struct Loan {
    const FE_Result& result;
    ~Loan() { result.lendCases(nullptr); }
  } loan{result_};
  const int blockCases = std::min(cases, static_cast<int>(FE_SuperLUSolver::kSolveBlock));
  FE_Matrix block(blockCases, n);
  std::vector<double> values;
  std::vector<double> one(12, 0.0);
  for (int first = 0; first < cases; first += blockCases) {
    const int count = std::min(blockCases, cases - first);
    // Ends the previous block's loan before the matrix is overwritten, so that the queries below
    // look at the rows the result itself keeps.
    result_.lendCases(nullptr);
    for (int lc = first; lc < first + count;) {
      if (const double* row = result_.getSolution(lc)) {
        std::copy(row, row + n, block[lc - first]);
        ++lc;
        continue;
      }
      // Neighbouring cases without a row are solved in one call. If a block holds cases 8 to 11
      // and just 9 was kept, 8 is solved alone, 9 is copied, and 10 and 11 are solved together.
      int run = 1;
      while (lc + run < first + count && !result_.getSolution(lc + run)) ++run;
      if (!solver_->solveAgain(lc, run, block[lc - first]))
        throw FE_Error("The solutions of load case " + std::to_string(lc) + " are no longer held");
      lc += run;
    }
    // From here nodes and members read this block's cases through the result as if they had been
    // kept, so the loan must follow the filling of the block.
    result_.lendCases(&block, first);
    for (Printed& p : printed) {
      values.assign(static_cast<std::size_t>(p.slots) * 6 * static_cast<std::size_t>(count), 0.0);
      for (int lc = first; lc < first + count; ++lc) {
        if (p.node) {
          if (lc >= p.cases) break;
          // The first case without a solution ends this node's printout for good. Later blocks
          // skip it, and their rows stay zero.
          if (!p.node->hasSolution(lc)) {
            p.cases = lc;
            break;
          }
          p.node->getNodalSolution(lc, p.values, one.data());
        } else {
          p.meta->endForcesOf(lc, one.data());
        }
        // The buffer is ordered by row of six, then by case, so that each row can be written in
        // one piece. With 4 cases in the block, value 8 of the third case goes to (1 * 4 + 2) * 6
        // + 2 = 38, which is place 14 of the second row's part.
        for (int k = 0; k < p.values; ++k)
          values[(static_cast<std::size_t>(k / 6) * count + (lc - first)) * 6 + k % 6] = one[k];
      }
      for (int s = 0; s < p.slots; ++s)
        scratch.write(p.slot + s, first, count, values.data() + static_cast<std::size_t>(s) * 6 * count);
    }
  }
  result_.lendCases(nullptr);

  // One printed node's or member's values of every case, row by row.
  auto gather = [&](const Printed& p) {
    std::vector<double> rows(static_cast<std::size_t>(cases) * p.values);
    std::vector<double> six(static_cast<std::size_t>(cases) * 6);
    for (int s = 0; s < p.slots; ++s) {
      scratch.read(p.slot + s, 0, cases, six.data());
      for (int lc = 0; lc < cases; ++lc)
        for (int k = 6 * s; k < std::min(p.values, 6 * s + 6); ++k)
          rows[static_cast<std::size_t>(lc) * p.values + k] = six[static_cast<std::size_t>(lc) * 6 + k - 6 * s];
    }
    return rows;
  };
  os << "Results of Analysis" << '\n' << "-------------------------------------" << '\n' << '\n';
  std::size_t next = 0;
  for (const auto& node : mesh_.getNodes()) {
    if (!node->getPrintFlag()) continue;
    // The cursor moves on for printed nodes alone, under the same flag test that built the list. A
    // different condition here would give nodes each other's values.
    const Printed& p = printed[next++];
    const std::vector<double> rows = gather(p);
    node->print(os, p.cases, [&](int lc) { return rows.data() + static_cast<std::size_t>(lc) * p.values; });
  }
  for (const auto& meta : mesh_.getMetaElements()) {
    // Comparing the pointer shows whether this member's end forces were gathered. If not, the
    // cursor stays where it is for the next member.
    if (next < printed.size() && printed[next].meta == meta.get()) {
      const Printed& p = printed[next++];
      const std::vector<double> rows = gather(p);
      FE_Matrix endForces(cases, 12);
      for (int lc = 0; lc < cases; ++lc)
        std::copy(rows.begin() + static_cast<std::ptrdiff_t>(lc) * 12,
                  rows.begin() + static_cast<std::ptrdiff_t>(lc + 1) * 12, endForces[lc]);
      meta->printEndForces(os, endForces);
    } else {
      meta->printResults(os);
    }
  }
  // Resultants were computed during the analysis and need no second solve.
  result_.printResultants(os);
}
