#pragma once

#include <memory>
#include <string>

#include "sections/BaseShape.h"

// The outer outline of a box girder filled solid. No longer offered for new work: every load and
// save of one tells the user to remove it, and then transfers it in full.
class BoxGSolidShape : public BaseShape {
 public:
  BoxGSolidShape();
  BoxGSolidShape(const BoxGSolidShape&) = default;
  ~BoxGSolidShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "BoxGSolid"; }
  BoxGSolidShape* clone() const override { return new BoxGSolidShape(*this); }
  void copyFrom(const BaseShape& other) override;
  bool equals(const BaseShape& other) const override;
  void compute() override;
  std::unique_ptr<BaseShape> createInterpolated(const BaseShape& other, double x1, double x2,
                                                double x) const override;
  bool canInterpolateWith(const BaseShape& other) const override;

  double getWidth() const { return width_; }
  void setWidth(double value);
  double getDepth() const { return depth_; }
  void setDepth(double value);
  // Side 0 left, 1 right; other sides change nothing (but still invalidate) or answer -1.
  void setOverhang(int side, double width, double insideThick, double outsideThick);
  double getOverhangWidth(int side) const;
  double getOverhangInsideThick(int side) const;
  double getOverhangOutsideThick(int side) const;
  void setSlantDimension(int side, double value);
  double getSlantDimension(int side) const;

 private:
  double width_ = 0.0;
  double depth_ = 0.0;
  double leftOverhangWidth_ = 0.0;
  double leftOverhangInsideThick_ = 0.0;
  double leftOverhangOutsideThick_ = 0.0;
  double leftSlantDimension_ = 0.0;
  double rightOverhangWidth_ = 0.0;
  double rightOverhangInsideThick_ = 0.0;
  double rightOverhangOutsideThick_ = 0.0;
  double rightSlantDimension_ = 0.0;
};
