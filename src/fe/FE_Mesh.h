#pragma once

#include <memory>
#include <vector>

#include "fe/FE_LoadCase.h"

class FE_Constraint;
class FE_Element;
class FE_ForceRelease;
class FE_Node;
class ME_Element;

// The topology of one analysis: nodes, meta-elements, the FE elements made from them, and the
// constraints, each owned in creation order. Decides the fields of every node and numbers the
// global equations.
class FE_Mesh {
 public:
  FE_Mesh();
  FE_Mesh(const FE_Mesh&) = delete;
  FE_Mesh& operator=(const FE_Mesh&) = delete;
  ~FE_Mesh();

  FE_Node* createNode();
  // 0 frame, 2 penalty link, 3 spring; another code writes a diagnostic and gives nullptr.
  FE_Element* createElement(int type);
  ME_Element* createMeta(int type);
  // 0 prescribed displacement, 1 boundary spring, 2 force release; others give nullptr.
  FE_Constraint* createConstraint(int type);
  FE_ForceRelease* createForceRelease();

  // Adopt objects made elsewhere (element kinds the codes above do not name).
  FE_Element* addElement(std::unique_ptr<FE_Element> element);
  ME_Element* addMeta(std::unique_ptr<ME_Element> meta);
  FE_Constraint* addConstraint(std::unique_ptr<FE_Constraint> constraint);

  void removeNode(FE_Node* node);
  void removeMeta(ME_Element* meta);

  // Gives every node its fields and numbers the equations; returns their number.
  int determineNodalDOFs();
  void prepareElements(const FE_LoadCases& loadCases);
  void applyElementLoads(const FE_LoadCases& loadCases);
  void applyForceReleases();

  const std::vector<std::unique_ptr<FE_Node>>& getNodes() const { return nodes_; }
  const std::vector<std::unique_ptr<ME_Element>>& getMetaElements() const { return metas_; }
  const std::vector<std::unique_ptr<FE_Element>>& getElements() const { return elements_; }
  const std::vector<std::unique_ptr<FE_Constraint>>& getConstraints() const { return constraints_; }

 private:
  // Declared in reverse of the deletion order: constraints, elements, meta-elements, nodes.
  std::vector<std::unique_ptr<FE_Node>> nodes_;
  std::vector<std::unique_ptr<ME_Element>> metas_;
  std::vector<std::unique_ptr<FE_Element>> elements_;
  std::vector<std::unique_ptr<FE_Constraint>> constraints_;
};
