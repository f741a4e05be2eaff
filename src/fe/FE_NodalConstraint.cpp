/*
 * Keeps the nodes and the field records of a nodal constraint; the nodes are borrowed and the
 * records owned, so a copy shares the former and duplicates the latter.
 */
#include "fe/FE_NodalConstraint.h"

#include <algorithm>
#include <ostream>

#include "fe/FE_Node.h"

// Dereferences every record, which relies on addFieldDOFs turning null away.
FE_NodalConstraint::FE_NodalConstraint(const FE_NodalConstraint& other)
    : FE_Constraint(other), nodes_(other.nodes_) {
  for (const auto& f : other.fields_) fields_.push_back(std::make_unique<FE_FieldDOFs>(*f));
}

FE_NodalConstraint& FE_NodalConstraint::operator=(const FE_NodalConstraint& other) {
  if (this != &other) {
    // Built before anything changes, so a failed allocation here leaves this object as it was.
    FE_NodalConstraint copy(other);
    FE_Constraint::operator=(other);
    nodes_ = std::move(copy.nodes_);
    fields_ = std::move(copy.fields_);
  }
  return *this;
}

// A second call with the same identifier adds another record and does not replace the first;
// removeField drops them all.
void FE_NodalConstraint::addField(int fieldID, const std::vector<int>& flags,
                                  const std::vector<double>& values) {
  auto record = std::make_unique<FE_FieldDOFs>();
  record->setFieldID(fieldID);
  record->setFlags(flags);
  record->setValues(values);
  fields_.push_back(std::move(record));
}

void FE_NodalConstraint::addFieldDOFs(std::unique_ptr<FE_FieldDOFs> record) {
  if (record) fields_.push_back(std::move(record));
}

void FE_NodalConstraint::removeField(int fieldID) {
  std::erase_if(fields_, [fieldID](const auto& f) { return f->getFieldID() == fieldID; });
}

void FE_NodalConstraint::print(std::ostream& os) const {
  FE_Constraint::print(os);
  os << "   Number of Nodes in CR : " << nodes_.size() << '\n' << "   Global Node IDs : ";
  for (const FE_Node* n : nodes_) os << "  " << n->getGlobalNodeID();
  os << '\n' << "   Constraints for Nodal DOFs (SPEC : specified, FREE : free) : " << '\n';
  for (const auto& f : fields_) f->print(os);
  os << '\n' << '\n';
}
