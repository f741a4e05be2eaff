#pragma once

#include <memory>
#include <string>

#include "sections/BaseShape.h"

// A section given by its eight properties rather than by dimensions. It draws a display figure:
// the rectangle of equal second moments with wavy edges, so that it is not taken for a real one.
class ArbitraryShape : public BaseShape {
 public:
  ArbitraryShape();
  ArbitraryShape(const ArbitraryShape&) = default;
  ~ArbitraryShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "ArbitraryShape"; }
  ArbitraryShape* clone() const override { return new ArbitraryShape(*this); }
  void copyFrom(const BaseShape& other) override;
  bool equals(const BaseShape& other) const override;
  void compute() override;
  std::unique_ptr<BaseShape> createInterpolated(const BaseShape& other, double x1, double x2,
                                                double x) const override;
  bool canInterpolateWith(const BaseShape& other) const override;

  // The user's values; compute keeps them as they are.
  void setSectionProperties(const SectionProperties& properties);
  bool getDisplayShape() const { return displayShape_; }
  void setDisplayShape(bool display);
  int getNumberOfWiggles() const { return numberOfWiggles_; }
  void setNumberOfWiggles(int count);
  double getWiggleSize() const { return wiggleSize_; }
  void setWiggleSize(double size);

 private:
  bool displayShape_ = true;
  int numberOfWiggles_ = 4;
  double wiggleSize_ = 0.05;
};
