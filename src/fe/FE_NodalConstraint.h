#pragma once

#include <memory>
#include <vector>

#include "fe/FE_Constraint.h"
#include "fe/FE_FieldDOFs.h"

class FE_Node;

// Values for chosen DOFs of a set of nodes: prescribed displacements (type 0) or a concentrated
// nodal load (type 3). Every node receives every field record.
class FE_NodalConstraint : public FE_Constraint {
 public:
  FE_NodalConstraint() = default;
  FE_NodalConstraint(const FE_NodalConstraint& other);
  FE_NodalConstraint& operator=(const FE_NodalConstraint& other);

  void addNode(FE_Node* node) { nodes_.push_back(node); }
  void setNodes(const std::vector<FE_Node*>& nodes) { nodes_ = nodes; }
  const std::vector<FE_Node*>& getNodes() const { return nodes_; }

  // Flags nonzero = SPEC; values copied as given.
  void addField(int fieldID, const std::vector<int>& flags, const std::vector<double>& values);
  void addFieldDOFs(std::unique_ptr<FE_FieldDOFs> record);
  void removeField(int fieldID);
  const std::vector<std::unique_ptr<FE_FieldDOFs>>& getFieldDOFs() const { return fields_; }

  void print(std::ostream& os) const override;

 private:
  std::vector<FE_Node*> nodes_;
  std::vector<std::unique_ptr<FE_FieldDOFs>> fields_;
};
