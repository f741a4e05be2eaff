/*
 * Builds the rigid cap of one bent from its input record. setAnalysis and setBent must come before
 * generate, which dereferences all three pointers. Each column gets a top node and a bent-line
 * node at the same index of two lists, and links then run from column top to bent line to
 * reference node.
 */
#include "structural/SplineBent.h"

#include "structural/FrameBuilding.h"

using frame_building::createLink, frame_building::createNode;

void SplineBent::setAnalysis(FE_Analysis* analysis, FE_DriverInterface* driver) {
  analysis_ = analysis;
  driver_ = driver;
}

void SplineBent::generate() {
  node_ = createNode(*analysis_, *driver_, bent_->location);
  columnTopNodes_.clear();
  columnLineNodes_.clear();
  for (const ColumnInput& column : bent_->columns) {
    columnTopNodes_.push_back(createNode(*analysis_, *driver_, column.topPoint));
    columnLineNodes_.push_back(createNode(*analysis_, *driver_, column.bentLinePoint));
  }
  links_.clear();
  // Two links per column, in column order, so a bent with three columns has six.
  for (std::size_t i = 0; i < columnTopNodes_.size(); ++i) {
    links_.push_back(createLink(*analysis_, *driver_, columnTopNodes_[i], columnLineNodes_[i]));
    links_.push_back(createLink(*analysis_, *driver_, columnLineNodes_[i], node_));
  }
}

FE_Node* SplineBent::getColumnNode(int index) const {
  if (index < 0 || index >= static_cast<int>(columnTopNodes_.size())) return nullptr;
  return columnTopNodes_[static_cast<std::size_t>(index)];
}

std::vector<FE_Node*> SplineBent::getNodes() const {
  std::vector<FE_Node*> nodes;
  if (node_) nodes.push_back(node_);
  nodes.insert(nodes.end(), columnTopNodes_.begin(), columnTopNodes_.end());
  nodes.insert(nodes.end(), columnLineNodes_.begin(), columnLineNodes_.end());
  return nodes;
}
