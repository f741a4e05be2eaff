#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/ReinfFlex.h"
#include "model/ReinforcementPath.h"
#include "sections/ModelRevision.h"

class ReinfBundle;
class Span;
class SteelMaterial;

// A row of bar bundles at the top ("T") or bottom ("B") of the girder. The row starts
// Lengths[0] into its span (negative: in a span behind it) and runs on over segments of
// Lengths[1..N]. The layout across the row is given at row 0 (the start) and at the end of each
// segment i, and varies linearly within a segment; the number of bundles is the same along the
// whole row. Layout codes: row 0 "N" (count and width given, spacing derived) or "S" (spacing
// and width given, count derived); rows i >= 1 "S" (spacing given, width derived) or "W" (width
// given, spacing derived).
//
// Parallel positions run across the section from its centroidal axis along the span's normal
// direction; normal positions are distances from the row's face into the section.
//
// Like every model object, each change moves the model revision on; the row keeps the stretch of
// the bridge it covers for as long as the revision stays.
class ReinfFlexRow : public ReinfFlex {
 public:
  // Documents are refused beyond this many bundles across a row.
  static constexpr int kMaxBundles = 10000;

  ReinfFlexRow();
  ReinfFlexRow(const ReinfFlexRow& other);
  ReinfFlexRow& operator=(const ReinfFlexRow& other);
  ~ReinfFlexRow() override;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "ReinfFlexRow"; }
  ReinfFlexRow* clone() const override { return new ReinfFlexRow(*this); }
  void copyFrom(const ReinfFlex& other) override;
  void invalidate() override { computed_ = false; }
  void compute() override;
  void recompute() override;
  int usesMaterial(const BaseMaterial* material) const override;
  // One 3-D polyline per bundle along the row, the sections sampled at least every tenth of a
  // span and at every segment end.
  void fillTransportLine(TransportLine& line) const override;

  std::string getRowLocation() const { return rowLocation_; }
  void setRowLocation(const std::string& location) {
    rowLocation_ = location;
    bumpModelRevision();
  }
  bool getConformsToProfile() const { return conformsToProfile_; }
  void setConformsToProfile(bool conforms) {
    conformsToProfile_ = conforms;
    bumpModelRevision();
  }
  Span* getSpan() const { return span_; }
  void setSpan(Span* span) {
    span_ = span;
    bumpModelRevision();
  }
  SteelMaterial* getMaterial() const { return material_; }
  void setMaterial(SteelMaterial* material) {
    material_ = material;
    bumpModelRevision();
  }
  ReinfBundle* getBundle() const { return bundle_.get(); }
  void setBundle(const ReinfBundle& bundle);
  int getNumBundles() const { return numBundles_; }
  void setNumBundles(int count);

  // Table rows, N + 1 for N segments; a row index must lie in 0..N.
  int getNumSegments() const { return static_cast<int>(lengths_.size()); }
  double getLength(int row) const { return lengths_.at(row); }
  double getCover(int row) const { return covers_.at(row); }
  std::string getLayoutType(int row) const { return layoutTypes_.at(row); }
  double getSpacing(int row) const { return spacings_.at(row); }
  double getWidth(int row) const { return widths_.at(row); }
  double getOffset(int row) const { return offsets_.at(row); }
  void setLayoutType(int row, const std::string& code);
  void setSpacing(int row, double value);
  void setWidth(int row, double value);
  void setLength(int row, double value) {
    lengths_.at(row) = value;
    bumpModelRevision();
  }
  void setCover(int row, double value) {
    covers_.at(row) = value;
    bumpModelRevision();
  }
  void setOffset(int row, double value) {
    offsets_.at(row) = value;
    bumpModelRevision();
  }
  double getStartDistance() const { return lengths_.at(0); }
  void setStartDistance(double value) {
    lengths_.at(0) = value;
    bumpModelRevision();
  }
  std::string getStartLayoutType() const { return layoutTypes_.at(0); }
  void setStartLayoutType(const std::string& code) {
    layoutTypes_.at(0) = code;
    bumpModelRevision();
  }
  // Appends a copy of table row i (negative: the last) and answers the new last row's index.
  int appendSegment(int row);
  void removeSegment(int row);
  double getTotalLength() const;

  // Along the bridge; see ReinforcementPath.
  ReinforcementStart getStartLocation() const;
  double getDistanceAlong(const Span* span, double distance, char side) const;
  bool containsPoint(const Span* span, double distance, char side) const;
  bool locate(double along, Span*& span, double& distance) const;
  void findSegment(double along, int& segment, double& local) const;

  // One value per bundle (its centre across, its centroid from the face) or, without perBundle,
  // one per bar, bundle after bundle.
  std::vector<double> getRowPositionsParallel(int row, bool perBundle) const;
  std::vector<double> getRowPositionsNormal(int row, bool perBundle) const;
  // Between the layouts at the ends of the segment holding the distance; empty off the row.
  std::vector<double> getPositionsParallel(double along, bool perBundle) const;
  std::vector<double> getPositionsNormal(double along, bool perBundle) const;
  std::vector<double> getPositionsParallelAt(const Span* span, double distance, char side,
                                             bool perBundle) const;
  std::vector<double> getPositionsNormalAt(const Span* span, double distance, char side,
                                           bool perBundle) const;

 private:
  ReinforcementPath path() const { return ReinforcementPath(span_, lengths_, &stretch_); }
  void requireComputed() const;
  void checkLoaded() const;
  std::vector<double> interpolateRows(double along, bool parallel, bool perBundle) const;

  std::string rowLocation_ = "B";
  bool conformsToProfile_ = true;
  Span* span_ = nullptr;
  SteelMaterial* material_ = nullptr;
  std::unique_ptr<ReinfBundle> bundle_;
  int numBundles_ = 0;
  std::vector<double> lengths_;
  // Where the row lies on the bridge, found again once the model or the row changed.
  mutable CoveredStretchCache stretch_;
  std::vector<double> covers_;
  std::vector<std::string> layoutTypes_;
  std::vector<double> spacings_;
  std::vector<double> widths_;
  std::vector<double> offsets_;
};
