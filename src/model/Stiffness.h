#pragma once

#include <array>
#include <string>

#include "sections/BridgeObject.h"

// A named set of spring coefficients: the upper triangle of a symmetric 6 x 6 spring matrix over
// the degrees F1, F2, F3, M1, M2, M3, row by row. Term "K" + row + column names both the entry and
// its mirror. The kind says which terms are meant to be used; changing the kind clears the terms
// outside it at that moment only.
class Stiffness : public BridgeObject {
 public:
  enum Kind { TRANSLATION = 0, ROTATION = 1, FULL6X6 = 2 };
  static constexpr int kTermCount = 21;

  Stiffness() = default;
  Stiffness(const Stiffness&) = default;
  Stiffness& operator=(const Stiffness&) = default;
  ~Stiffness() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Stiffness"; }
  Stiffness* clone() const override { return new Stiffness(*this); }
  void copyFrom(const Stiffness& other) { *this = other; }

  int getStiffnessType() const { return stiffnessType_; }
  void setStiffnessType(int kind);
  // The term of that exact key; -1.0 for any other text.
  double getTerm(const std::string& key) const;
  // Ignores any other text.
  void setTerm(const std::string& key, double value);

  // The 21 keys in stored order.
  static const std::array<const char*, kTermCount>& termKeys();

 private:
  int stiffnessType_ = FULL6X6;
  std::array<double, kTermCount> terms_{};
};
