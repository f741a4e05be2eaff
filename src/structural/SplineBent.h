#pragma once

#include <vector>

#include "structural/FrameInput.h"

class FE_Analysis;
class FE_DriverInterface;
class FE_Node;
class ME_Element;

// A bent as a rigid cap: a reference node on the superstructure centroid line and, for every
// column, a node at the column top and one on the bent line above it, tied by rigid links.
class SplineBent {
 public:
  SplineBent() = default;
  SplineBent(const SplineBent&) = delete;
  SplineBent& operator=(const SplineBent&) = delete;
  virtual ~SplineBent() = default;

  void setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver);
  void setBent(const SubstructureInput* bent) { bent_ = bent; }
  const SubstructureInput* getBent() const { return bent_; }
  void generate();

  FE_Node* getNode() const { return node_; }
  // The top node of the column at that index of the bent's column list; null outside it.
  FE_Node* getColumnNode(int index) const;
  // The reference node, then the column top nodes, then the bent-line nodes.
  std::vector<FE_Node*> getNodes() const;
  std::vector<ME_Element*> getLinkElements() const { return links_; }

 private:
  const SubstructureInput* bent_ = nullptr;
  FE_Analysis* analysis_ = nullptr;
  FE_DriverInterface* driver_ = nullptr;
  FE_Node* node_ = nullptr;
  std::vector<FE_Node*> columnTopNodes_;
  std::vector<FE_Node*> columnLineNodes_;
  std::vector<ME_Element*> links_;
};
