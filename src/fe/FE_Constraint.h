#pragma once

#include <iosfwd>

// A constraint acts on the model outside the elements. Type codes: 0 prescribed displacement,
// 1 boundary spring, 2 element force release, 3 concentrated nodal load; 4 until set.
class FE_Constraint {
 public:
  static constexpr int kPrescribed = 0;
  static constexpr int kBoundarySpring = 1;
  static constexpr int kForceRelease = 2;
  static constexpr int kNodalLoad = 3;

  FE_Constraint() = default;
  FE_Constraint(const FE_Constraint&) = default;
  FE_Constraint& operator=(const FE_Constraint&) = default;
  virtual ~FE_Constraint() = default;

  int getType() const { return type_; }
  void setType(int type) { type_ = type; }

  // The printed name of the type and a line end.
  virtual void print(std::ostream& os) const;

 protected:
  explicit FE_Constraint(int type) : type_(type) {}

 private:
  int type_ = 4;
};
