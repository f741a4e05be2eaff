/*
 * Declares five solid column outlines that sit side by side under BaseShape, each holding just its
 * own dimensions and sharing no data with the others. A caller gives a shape its sizes through the
 * setters and works with it through the virtual methods of the base, compute() among them. Shapes
 * of different classes meet in copyFrom, equals and the interpolation pair, which take a plain
 * BaseShape. canInterpolateWith is the question to ask before createInterpolated is called for a
 * new shape between two others.
 */
#pragma once

#include <memory>
#include <string>

#include "sections/BaseShape.h"

// The solid column sections. Rectangle, octagon and hexagon interpolate with one another (a
// rectangle is an octagon or hexagon without corner cuts); oblong and circle form the other
// family. Outlines are one closed loop about the centre of the bounding box.

class RectangleShape : public BaseShape {
 public:
  RectangleShape();
  RectangleShape(const RectangleShape&) = default;
  ~RectangleShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Rectangle"; }
  // The caller owns the returned object and must delete it. A raw pointer lets each class narrow
  // the return type to its own, which a unique_ptr could not do in an override. The defaulted copy
  // constructor carries a new value member along by itself, but copyFrom, equals, persist and
  // compute have bodies of their own and must be extended by hand.
  RectangleShape* clone() const override { return new RectangleShape(*this); }
  void copyFrom(const BaseShape& other) override;
  bool equals(const BaseShape& other) const override;
  void compute() override;
  // Ownership passes to the caller. The result is typed as the base because the two ends may be of
  // different classes, so do not assume that it is a RectangleShape.
  std::unique_ptr<BaseShape> createInterpolated(const BaseShape& other, double x1, double x2,
                                                double x) const override;
  bool canInterpolateWith(const BaseShape& other) const override;

  double getWidth() const { return width_; }
  void setWidth(double value);
  double getDepth() const { return depth_; }
  void setDepth(double value);

 private:
  double width_ = 0.0;
  double depth_ = 0.0;
};

// The corner cuts have a width and a depth of their own, so a cut need not run at 45 degrees. With
// both at zero a 400 by 600 octagon is the 400 by 600 rectangle. The class still does not derive
// from RectangleShape, so a cast from one to the other fails.
class OctagonShape : public BaseShape {
 public:
  OctagonShape();
  OctagonShape(const OctagonShape&) = default;
  ~OctagonShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Octagon"; }
  OctagonShape* clone() const override { return new OctagonShape(*this); }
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
  double getFilletWidth() const { return filletWidth_; }
  void setFilletWidth(double value);
  double getFilletDepth() const { return filletDepth_; }
  void setFilletDepth(double value);

 private:
  double width_ = 0.0;
  double depth_ = 0.0;
  double filletWidth_ = 0.0;
  double filletDepth_ = 0.0;
};

// One projection takes the place of the octagon's pair of cut sizes, so the two classes cannot
// exchange their fields one for one.
class HexagonShape : public BaseShape {
 public:
  HexagonShape();
  HexagonShape(const HexagonShape&) = default;
  ~HexagonShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Hexagon"; }
  HexagonShape* clone() const override { return new HexagonShape(*this); }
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
  double getProjection() const { return projection_; }
  void setProjection(double value);

 private:
  double width_ = 0.0;
  double depth_ = 0.0;
  double projection_ = 0.0;
};

// Outline point counts come from documents too: they are kept within [minimum, kMaxOutlinePoints].
inline constexpr int kMaxOutlinePoints = 10000;

class OblongShape : public BaseShape {
 public:
  // Lower end of the range for the point count, which makes 4 to 10000 valid here; CircleShape has
  // a lower minimum of its own.
  static constexpr int kMinPoints = 4;

  OblongShape();
  OblongShape(const OblongShape&) = default;
  ~OblongShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Oblong"; }
  OblongShape* clone() const override { return new OblongShape(*this); }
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
  int getNumberOfPoints() const { return numberOfPoints_; }
  void setNumberOfPoints(int value);

 private:
  double width_ = 0.0;
  double depth_ = 0.0;
  // The starting count must itself stay within kMinPoints and kMaxOutlinePoints if it is ever
  // changed.
  int numberOfPoints_ = 18;
};

// A single diameter stands for both directions, so the fields cannot describe a circle with
// unequal width and depth; that takes an OblongShape.
class CircleShape : public BaseShape {
 public:
  // Three points are the fewest that can enclose an area.
  static constexpr int kMinPoints = 3;

  CircleShape();
  CircleShape(const CircleShape&) = default;
  ~CircleShape() override = default;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "Circle"; }
  CircleShape* clone() const override { return new CircleShape(*this); }
  void copyFrom(const BaseShape& other) override;
  bool equals(const BaseShape& other) const override;
  void compute() override;
  std::unique_ptr<BaseShape> createInterpolated(const BaseShape& other, double x1, double x2,
                                                double x) const override;
  bool canInterpolateWith(const BaseShape& other) const override;

  double getDiameter() const { return diameter_; }
  void setDiameter(double value);
  int getNumberOfPoints() const { return numberOfPoints_; }
  void setNumberOfPoints(int value);

 private:
  double diameter_ = 0.0;
  int numberOfPoints_ = 16;
};
