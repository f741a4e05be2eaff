#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/ReinfShear.h"
#include "model/ReinforcementPath.h"
#include "sections/ModelRevision.h"

class ReinfBundle;
class Span;
class SteelMaterial;

// A group of stirrups along the superstructure. The group starts Lengths[0] into its span
// (negative: in a span behind it) and runs on over segments of Lengths[1..N]; each segment has its
// own stirrup bar, steel, number of vertical legs across the section and spacing along the
// bridge, and its stirrups are centred in it. The tables run in parallel with one row more than
// there are segments; row 0 describes the start and only its length takes part in the geometry.
// Every row owns its own bar bundle.
//
// Like every model object, each change moves the model revision on; the group keeps the stretch
// of the bridge it covers for as long as the revision stays.
//
// Stirrup outlines are polylines in the section: x across from the centroid (toward the right
// face), y up from the centroid, or from the top face with fromTop set.
class ReinfShearStirrup : public ReinfShear {
 public:
  // Documents are refused beyond this many legs across a section or stirrups in a segment.
  static constexpr int kMaxLegs = 10000;
  static constexpr int kMaxStirrupsPerSegment = 10000;

  using Polylines = std::vector<std::vector<double>>;

  ReinfShearStirrup();
  ReinfShearStirrup(const ReinfShearStirrup& other);
  ReinfShearStirrup& operator=(const ReinfShearStirrup& other);
  ~ReinfShearStirrup() override;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "ReinfShearStirrup"; }
  ReinfShearStirrup* clone() const override { return new ReinfShearStirrup(*this); }
  void copyFrom(const ReinfShear& other) override;
  void invalidate() override { computed_ = false; }
  void compute() override { computed_ = true; }
  void recompute() override;
  // The number of rows, row 0 included, whose steel is the material.
  int usesMaterial(const BaseMaterial* material) const override;
  // Every stirrup on the bridge as its section outline, standing at its place along the bridge.
  void fillTransportLine(TransportLine& line) const override;

  Span* getSpan() const { return span_; }
  void setSpan(Span* span) {
    span_ = span;
    bumpModelRevision();
  }
  double getStartDistance() const { return lengths_.at(0); }
  void setStartDistance(double value) {
    lengths_.at(0) = value;
    bumpModelRevision();
  }
  int getNumSegments() const { return static_cast<int>(lengths_.size()); }
  SteelMaterial* getMaterial(int row) const { return materials_.at(row); }
  void setMaterial(int row, SteelMaterial* material) {
    materials_.at(row) = material;
    bumpModelRevision();
  }
  ReinfBundle* getBundle(int row) const { return bundles_.at(row).get(); }
  void setBundle(int row, const ReinfBundle& bundle);
  int getNumVertLegs(int row) const { return numVertLegs_.at(row); }
  void setNumVertLegs(int row, int count) {
    numVertLegs_.at(row) = count;
    bumpModelRevision();
  }
  double getLength(int row) const { return lengths_.at(row); }
  void setLength(int row, double value) {
    lengths_.at(row) = value;
    bumpModelRevision();
  }
  double getSpacing(int row) const { return spacings_.at(row); }
  void setSpacing(int row, double value) {
    spacings_.at(row) = value;
    bumpModelRevision();
  }
  // Appends a copy of row i (negative: the last), with a bundle of its own; answers the new last
  // row's index.
  int appendSegment(int row);
  void removeSegment(int row);
  double getTotalLength() const;

  // Along the bridge; see ReinforcementPath.
  ReinforcementStart getStartLocation() const;
  double getDistanceAlong(const Span* span, double distance, char side) const;
  bool containsPoint(const Span* span, double distance, char side) const;
  bool locate(double along, Span*& span, double& distance) const;
  void findSegment(double along, int& segment, double& local) const;
  void getSegmentAt(const Span* span, double distance, char side, int& segment, double& local) const;

  // The distances along the group of the stirrups of segment k (0 is taken as 1): centred in the
  // segment, a remainder shorter than one spacing split between both ends.
  std::vector<double> getStirrupPositions(int segment) const;

  void getSectionPolylines(double along, bool fromTop, Polylines& xs, Polylines& ys) const;
  void getSectionPolylinesAtSegmentEnd(int segment, bool fromTop, Polylines& xs, Polylines& ys) const;
  void getSectionPolylinesAt(const Span* span, double distance, char side, bool fromTop, Polylines& xs,
                             Polylines& ys) const;
  // Every stirrup of segment k with its polylines; positions get the stirrup's distance along
  // once per polyline. onlyInModel skips stirrups off the bridge.
  void getStirrupSections(int segment, bool onlyInModel, bool fromTop, std::vector<double>& positions,
                          Polylines& xs, Polylines& ys) const;

 private:
  ReinforcementPath path() const { return ReinforcementPath(span_, lengths_, &stretch_); }
  void checkLoaded() const;

  Span* span_ = nullptr;
  std::vector<SteelMaterial*> materials_;
  std::vector<std::unique_ptr<ReinfBundle>> bundles_;
  std::vector<int> numVertLegs_;
  std::vector<double> lengths_;
  // Where the group lies on the bridge, found again once the model or the group changed.
  mutable CoveredStretchCache stretch_;
  std::vector<double> spacings_;
};
