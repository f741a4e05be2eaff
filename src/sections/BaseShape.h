#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sections/BridgeObject.h"
#include "sections/ModelRevision.h"
#include "sections/SectionProperties.h"

// Base of every cross-section shape: the cracked-section factors, the properties and outline
// loops of the last compute, and the computed flag that guards them. Setters of a concrete shape
// invalidate; whoever edits a shape calls compute before reading it again. Copies carry the
// computed state with the values.
class BaseShape : public BridgeObject {
 public:
  BaseShape() = default;
  BaseShape(const BaseShape&) = default;
  BaseShape& operator=(const BaseShape&) = delete;
  ~BaseShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Shape"; }
  BaseShape* clone() const override { return nullptr; }

  // The other shape is of the same class.
  virtual void copyFrom(const BaseShape& other);
  virtual bool equals(const BaseShape& other) const;
  virtual void invalidate();
  virtual void compute() {}
  // The computed shape at x when this shape stands at x1 and the other at x2; callers ask
  // canInterpolateWith first. Interpolation failures propagate as the std::string texts of
  // Math::interpolate.
  virtual std::unique_ptr<BaseShape> createInterpolated(const BaseShape& other, double x1, double x2,
                                                        double x) const;
  virtual bool canInterpolateWith(const BaseShape& other) const;

  // The gross properties, or with the four factors applied to area, moments and torsion.
  SectionProperties getSectionProperties(bool applyFactors) const;
  // "A", "Ix", "Iy", "T"; 0.0 for any other name.
  double getFactor(const std::string& name) const;
  // Unknown names are ignored. Factors act only when properties are read: no invalidation.
  void setFactor(const std::string& name, double value);
  bool hasFactors() const;
  void interpolateFactors(const BaseShape& a, const BaseShape& b, double x1, double x2, double x);

  int getNumOutlines() const;
  // A copy of one loop with the offset added to every coordinate.
  std::vector<double> getOutlineX(int index, double offset) const;
  std::vector<double> getOutlineY(int index, double offset) const;

  bool isComputed() const { return computed_; }

 protected:
  void setSectionProperties(const SectionProperties& properties) { properties_ = properties; }
  // The stored record, for computations that amend it.
  const SectionProperties& storedProperties() const { return properties_; }
  void addOutline(std::vector<double> x, std::vector<double> y);
  void setComputed() {
    computed_ = true;
    bumpModelRevision();
  }
  void requireComputed() const;
  // A count read from a document outside [minimum, maximum] fails the load naming its key.
  static void checkLoadedCount(const char* key, int value, int minimum, int maximum);

 private:
  double factorA_ = 1.0;
  double factorIx_ = 1.0;
  double factorIy_ = 1.0;
  double factorT_ = 1.0;
  SectionProperties properties_;
  std::vector<std::vector<double>> outlineX_;
  std::vector<std::vector<double>> outlineY_;
  bool computed_ = false;
};
