#pragma once

#include <iosfwd>
#include <vector>

// Per-field record of DOF flags (true = SPEC, false = FREE) and values, the material of
// prescribed displacements and nodal loads.
class FE_FieldDOFs {
 public:
  FE_FieldDOFs() = default;

  int getFieldID() const { return fieldID_; }
  void setFieldID(int id) { fieldID_ = id; }
  std::vector<bool> getFlags() const { return flags_; }
  // Flag k is SPEC when entry k is nonzero.
  void setFlags(const std::vector<int>& flags);
  void setFlags(const std::vector<bool>& flags) { flags_ = flags; }
  std::vector<double> getValues() const { return values_; }
  void setValues(const std::vector<double>& values) { values_ = values; }

  // Hot-path views without copies.
  const std::vector<bool>& flags() const { return flags_; }
  const std::vector<double>& values() const { return values_; }

  void print(std::ostream& os) const;

 private:
  int fieldID_ = 3;
  std::vector<bool> flags_;
  std::vector<double> values_;
};
