#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sections/BaseShape.h"

// The multi-web superstructure sections: a top slab with an overhang on each side, two exterior
// webs that may lean inward towards the soffit, any number of vertical interior webs, a bottom
// slab and fillets in the corners of the cells. The box girder and the T girder share this
// description, its storage, web layout and assembly; the T girder is the box with a token bottom
// slab and token web slants. They differ in the torsion constant, the outline, the spacing rule
// without interior webs, and their names and messages.
//
// Frame of the computations: x from the left edge of the top slab, y up from the soffit.
class GirderShape : public BaseShape {
 public:
  enum InteriorWebType { EQUAL = 0, SYMMETRICAL = 1, INDIVIDUAL = 2 };
  // Documents are refused beyond this many interior webs.
  static constexpr int kMaxInteriorWebs = 100;

  GirderShape(const GirderShape& other);
  ~GirderShape() override = default;

  void persist(Persistence& persistence) override;
  void copyFrom(const BaseShape& other) override;
  bool equals(const BaseShape& other) const override;
  void compute() override;
  std::unique_ptr<BaseShape> createInterpolated(const BaseShape& other, double x1, double x2,
                                                double x) const override;
  bool canInterpolateWith(const BaseShape& other) const override;

  // Index 0 is left (or top), 1 right (or bottom); getters answer -1 for any other index, setters
  // ignore it but still invalidate.
  double getWidth() const { return width_; }
  void setWidth(double value);
  double getDepth() const { return depth_; }
  void setDepth(double value);
  double getSlabThick(int index) const;
  void setSlabThick(int index, double value);
  void setOverhang(int index, double width, double insideThick, double outsideThick);
  double getOverhangWidth(int index) const;
  double getOverhangInsideThick(int index) const;
  double getOverhangOutsideThick(int index) const;
  double getSlantDimension(int index) const;
  void setSlantDimension(int index, double value);
  double getExteriorWebThick(int index) const;
  void setExteriorWebThick(int index, double value);
  void setFillet(int index, double width, double depth);
  double getFilletWidth(int index) const;
  double getFilletDepth(int index) const;
  int getInteriorWebType() const { return interiorWebType_; }
  void setInteriorWebType(int type);
  int getNumberOfInteriorWebs() const { return numberOfInteriorWebs_; }
  void setNumberOfInteriorWebs(int count);
  double getInteriorWebThickEqual() const { return interiorWebThickEqual_; }
  void setInteriorWebThickEqual(double value);
  double getInteriorWebDistEqual() const { return interiorWebDistEqual_; }
  void setInteriorWebDistEqual(double value);
  std::vector<double> getInteriorWebThicks() const { return interiorWebThicks_; }
  void setInteriorWebThicks(std::vector<double> values);
  std::vector<double> getInteriorWebDists() const { return interiorWebDists_; }
  void setInteriorWebDists(std::vector<double> values);

  // One enclosed area per cell, from the left.
  std::vector<double> getCellAreas() const;
  // One spacing per web: the left exterior web, the interior webs from the left, the right one.
  std::vector<double> getGirderSpacings() const;

 protected:
  GirderShape() = default;
  // "Box girder" or "T girder", the start of the shape's messages.
  virtual std::string messagePrefix() const = 0;
  virtual std::unique_ptr<GirderShape> makeDefault() const = 0;
  virtual bool isTGirder() const = 0;

 private:
  void requireComputedGirder(const char* which) const;
  void computeGeometry();
  void layoutInteriorWebs();
  void computeSectionProperties();
  void computeTorsion();
  void computeOpenTorsion();
  // Each cell's left and right edge at the underside of the top slab, from the left.
  std::vector<std::pair<double, double>> cellEdges() const;
  void cellCornerPoints(std::size_t cell, double xl, double xr, std::vector<double>& xs,
                        std::vector<double>& ys) const;
  void buildBoxOutline();
  void buildTOutline();
  void copyInputs(const GirderShape& other);

  double width_ = 0.0;
  double depth_ = 0.0;
  double topSlabThick_ = 0.0;
  double bottomSlabThick_ = 0.0;
  double leftOverhangWidth_ = 0.0;
  double leftOverhangInsideThick_ = 0.0;
  double leftOverhangOutsideThick_ = 0.0;
  double leftSlantDimension_ = 0.0;
  double leftExteriorWebThick_ = 0.0;
  double rightOverhangWidth_ = 0.0;
  double rightOverhangInsideThick_ = 0.0;
  double rightOverhangOutsideThick_ = 0.0;
  double rightSlantDimension_ = 0.0;
  double rightExteriorWebThick_ = 0.0;
  double topFilletWidth_ = 0.0;
  double topFilletDepth_ = 0.0;
  double bottomFilletWidth_ = 0.0;
  double bottomFilletDepth_ = 0.0;
  int interiorWebType_ = EQUAL;
  int numberOfInteriorWebs_ = 3;
  double interiorWebThickEqual_ = 0.0;
  double interiorWebDistEqual_ = 0.0;
  std::vector<double> interiorWebThicks_;
  std::vector<double> interiorWebDists_;

  // Derived by compute; copies carry them with the computed flag.
  double leftWebHeight_ = 0.0;
  double rightWebHeight_ = 0.0;
  double leftWebLength_ = 0.0;
  double rightWebLength_ = 0.0;
  double leftWebWidth_ = 0.0;
  double rightWebWidth_ = 0.0;
  double leftClearSlant_ = 0.0;
  double rightClearSlant_ = 0.0;
  double leftCellEdge_ = 0.0;
  double rightCellEdge_ = 0.0;
  std::vector<double> cellAreas_;

  friend class BoxGirderShape;
  friend class TGirderShape;
};

class BoxGirderShape : public GirderShape {
 public:
  BoxGirderShape();
  BoxGirderShape(const BoxGirderShape&) = default;
  ~BoxGirderShape() override = default;

  std::string getClassName() const override { return "BoxGirder"; }
  BoxGirderShape* clone() const override { return new BoxGirderShape(*this); }

 protected:
  std::string messagePrefix() const override { return "Box girder"; }
  std::unique_ptr<GirderShape> makeDefault() const override { return std::make_unique<BoxGirderShape>(); }
  bool isTGirder() const override { return false; }
};

class TGirderShape : public GirderShape {
 public:
  TGirderShape();
  TGirderShape(const TGirderShape&) = default;
  ~TGirderShape() override = default;

  std::string getClassName() const override { return "TGirder"; }
  TGirderShape* clone() const override { return new TGirderShape(*this); }

 protected:
  std::string messagePrefix() const override { return "T girder"; }
  std::unique_ptr<GirderShape> makeDefault() const override { return std::make_unique<TGirderShape>(); }
  bool isTGirder() const override { return true; }
};
