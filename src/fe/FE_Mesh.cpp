/*
 * Owns the nodes, elements, meta-elements and constraints of one analysis and prepares them for
 * the calculation. Type codes are turned into objects, which the add functions take over, handing
 * back plain pointers that last as long as the mesh keeps the object. Numbering takes two passes:
 * elements mark the fields their nodes need, then the nodes receive equation numbers in creation
 * order. Preparing the elements first tells them the number of load cases, then applies element
 * loads and force releases.
 */
#include "fe/FE_Mesh.h"

#include <algorithm>
#include <ostream>

#include "fe/FE_BoundarySpring.h"
#include "fe/FE_Diagnostics.h"
#include "fe/FE_DiscreteElem.h"
#include "fe/FE_Element.h"
#include "fe/FE_ElementFactory.h"
#include "fe/FE_ForceRelease.h"
#include "fe/FE_NodalConstraint.h"
#include "fe/FE_Node.h"
#include "fe/ME_Element.h"

FE_Mesh::FE_Mesh() = default;
// Objects go before those they point to: a nodal constraint, for instance, holds plain node
// pointers, so the nodes are destroyed last.
FE_Mesh::~FE_Mesh() {
  constraints_.clear();
  elements_.clear();
  metas_.clear();
  nodes_.clear();
}

FE_Node* FE_Mesh::createNode() {
  nodes_.push_back(std::make_unique<FE_Node>());
  return nodes_.back().get();
}

FE_Element* FE_Mesh::createElement(int type) {
  std::unique_ptr<FE_Element> e = makeFEElement(type);
  if (!e) {
    feDiagnostics() << "FE_Mesh::createElement -- unknown element type = " << type << '\n';
    return nullptr;
  }
  return addElement(std::move(e));
}

ME_Element* FE_Mesh::createMeta(int type) {
  std::unique_ptr<ME_Element> m = makeMetaElement(type);
  if (!m) {
    feDiagnostics() << "FE_Mesh::createMeta -- unknown element type = " << type << '\n';
    return nullptr;
  }
  return addMeta(std::move(m));
}

FE_Constraint* FE_Mesh::createConstraint(int type) {
  std::unique_ptr<FE_Constraint> c;
  switch (type) {
    // FE_NodalConstraint serves concentrated nodal loads as well as prescribed displacements, so
    // the type has to be set explicitly here.
    case FE_Constraint::kPrescribed: {
      auto nc = std::make_unique<FE_NodalConstraint>();
      nc->setType(FE_Constraint::kPrescribed);
      c = std::move(nc);
      break;
    }
    case FE_Constraint::kBoundarySpring:
      c = std::make_unique<FE_BoundarySpring>();
      break;
    case FE_Constraint::kForceRelease:
      c = std::make_unique<FE_ForceRelease>();
      break;
    default:
      feDiagnostics() << "FE_Mesh::createConstraint -- unknown constraint type = " << type << '\n';
      return nullptr;
  }
  return addConstraint(std::move(c));
}

FE_ForceRelease* FE_Mesh::createForceRelease() {
  return static_cast<FE_ForceRelease*>(addConstraint(std::make_unique<FE_ForceRelease>()));
}

FE_Element* FE_Mesh::addElement(std::unique_ptr<FE_Element> element) {
  elements_.push_back(std::move(element));
  return elements_.back().get();
}

ME_Element* FE_Mesh::addMeta(std::unique_ptr<ME_Element> meta) {
  metas_.push_back(std::move(meta));
  return metas_.back().get();
}

FE_Constraint* FE_Mesh::addConstraint(std::unique_ptr<FE_Constraint> constraint) {
  constraints_.push_back(std::move(constraint));
  return constraints_.back().get();
}

// Destroys the node, found by address; a pointer the mesh does not own changes nothing. Elements
// and constraints are not searched, so they must no longer refer to the node.
void FE_Mesh::removeNode(FE_Node* node) {
  std::erase_if(nodes_, [node](const auto& n) { return n.get() == node; });
}

void FE_Mesh::removeMeta(ME_Element* meta) {
  std::erase_if(metas_, [meta](const auto& m) { return m.get() == meta; });
}

// Two nodes of one frame element, each with displacement and rotation, get first equations 0 and
// 3, then 6 and 9, and the result is 12.
int FE_Mesh::determineNodalDOFs() {
  for (const auto& e : elements_) {
    switch (e->getType()) {
      case kFrameElement:
      case kPenLinkElement:
      case kSpringElement:
        // Elements that share a node add the same fields again; normalizeFields in the second pass
        // drops the repeats before anything is counted.
        for (FE_Node* n : e->getNodes()) {
          n->addFieldSolution(FE_Node::kDisplacement);
          n->addFieldSolution(FE_Node::kRotation);
        }
        break;
      case kTrussElement:
      case kPlateElement:
        feDiagnostics() << " FE_Mesh::determineNodalDOFs() --"
                        << " Element Type not implemented : " << e->getType() << '\n';
        break;
      default:
        break;
    }
  }
  int counter = 0;
  for (const auto& n : nodes_) {
    // Sorting comes before numbering because equation numbers are stored by position: entry i of
    // the one list belongs to field i of the other.
    n->normalizeFields();
    n->clearFirstEqnIDs();
    for (int id : n->getFieldIDs()) {
      const int count = FE_Node::fieldDOFs(id);
      if (count == 0) {
        feDiagnostics() << "FE_Mesh::determineNodalDOFs() -- Unknown fieldID : " << id
                        << " encountered for node : " << n->getName();
        // Keeps the identifier and equation lists parallel.
        n->addFirstEqnID(counter);
        continue;
      }
      n->addFirstEqnID(counter);
      n->addNodalDOFs(count);
      counter += count;
    }
  }
  return counter;
}

void FE_Mesh::prepareElements(const FE_LoadCases& loadCases) {
  for (const auto& e : elements_) e->initialize(static_cast<int>(loadCases.size()));
  applyElementLoads(loadCases);
  applyForceReleases();
}

void FE_Mesh::applyElementLoads(const FE_LoadCases& loadCases) {
  // The position of a load case in the list is the index handed to the elements, so it must be the
  // same list whose size went to initialize.
  for (std::size_t i = 0; i < loadCases.size(); ++i)
    for (const auto& load : loadCases[i]->getElementLoads())
      for (ME_Element* target : load->getElements())
        if (target) target->applyElementLoad(load.get(), static_cast<int>(i));
}

void FE_Mesh::applyForceReleases() {
  for (const auto& c : constraints_) {
    if (c->getType() != FE_Constraint::kForceRelease) continue;
    const auto* release = dynamic_cast<const FE_ForceRelease*>(c.get());
    if (!release) continue;
    for (ME_Element* meta : release->getMetaElements()) {
      if (!meta) continue;
      // The first element is released at its start and the last at its end; a meta-element made of
      // a single element gets both. A null element, or one that is not an FE_DiscreteElem, fails
      // the cast and is left alone.
      if (auto* first = dynamic_cast<FE_DiscreteElem*>(meta->getFirstElement())) {
        first->setInitialEndReleased(true);
        first->setForceRelease(release);
      }
      if (auto* last = dynamic_cast<FE_DiscreteElem*>(meta->getLastElement())) {
        last->setTerminalEndReleased(true);
        last->setForceRelease(release);
      }
    }
  }
}
