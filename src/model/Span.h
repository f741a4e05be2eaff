#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "model/SpanHinge.h"
#include "sections/BridgeObject.h"
#include "sections/ModelRevision.h"

class BaseMaterial;
class BaseShape;
class BridgeModel;
class BridgePoint;
class Stiffness;
class TransportLine;

// One superstructure member between the substructures at its two ends: its length, the rigid
// zones at its ends, the sections and materials laid along it, up to two in-span hinges, and
// where the finite-element model puts nodes and reports results. Distances run from the span's
// begin, 0 to Length. The order of the spans along the bridge is the connectivity's, not the
// span's.
//
// The laid-out lists run in parallel (shapes with their distances, materials with theirs) with
// ascending distances; their users take the first distance as 0 and the last as Length. A span
// always owns both hinges, attached to it; NumHinges says how many are in use.
class Span : public BridgeObject {
 public:
  // The largest mesh or result division a document may ask for.
  static constexpr int kMaxEvenDivisions = 10000;

  // The default length follows the document's unit system.
  Span();
  Span(const Span& other);
  Span& operator=(const Span& other);
  ~Span() override = default;

  void persist(Persistence& persistence) override;
  // Its cross sections and materials, and the connections of its hinges, as the Spans dialog edits them.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  // A hinge's HingeInSpan is the span holding it, whatever the document names there.
  void postLoad() override { attachHinges(); }
  std::string getClassName() const override { return "Span"; }
  Span* clone() const override { return new Span(*this); }

  void setLength(double length) {
    length_ = length;
    bumpModelRevision();
  }
  double getLength() const { return length_; }
  // End 0 is the begin, 1 the end; any other end is ignored (and answers 0.0).
  void setRigidDimension(int end, double value);
  double getRigidDimension(int end) const;
  void setRigidModelAsLink(bool asLink) {
    rigidModelAsLink_ = asLink;
    bumpModelRevision();
  }
  bool getRigidModelAsLink() const { return rigidModelAsLink_; }
  void setNumHinges(int count) {
    numHinges_ = count;
    bumpModelRevision();
  }
  int getNumHinges() const { return numHinges_; }
  void setEvenNodes(int count) {
    evenNodes_ = count;
    bumpModelRevision();
  }
  int getEvenNodes() const { return evenNodes_; }
  void setUserNodeDistances(const std::vector<double>& distances) {
    userNodeDistances_ = distances;
    bumpModelRevision();
  }
  std::vector<double> getUserNodeDistances() const { return userNodeDistances_; }
  void setEvenResults(int count) {
    evenResults_ = count;
    bumpModelRevision();
  }
  int getEvenResults() const { return evenResults_; }
  void setUserResultDistances(const std::vector<double>& distances) {
    userResultDistances_ = distances;
    bumpModelRevision();
  }
  std::vector<double> getUserResultDistances() const { return userResultDistances_; }

  // Hinge 1 or 2; null for any other number.
  SpanHinge* getHinge(int which) const;
  // Takes the given hinge's values into hinge 1 or 2 of this span and returns it; null (and no
  // change) for any other number.
  SpanHinge* setHinge(int which, const SpanHinge& hinge);
  // The distances of the hinges in use.
  std::vector<double> getHingeDistances() const;
  double getHingeBridgeDistance(const SpanHinge& hinge) const;

  // Replaces both lists only with at least two shapes.
  void setSectionShapes(const std::vector<BaseShape*>& shapes, const std::vector<double>& distances);
  std::vector<BaseShape*> getSectionShapes() const { return sectionShapes_; }
  std::vector<double> getSectionDistances() const { return sectionDistances_; }
  // Replaces both lists only with at least one material.
  void setMaterials(const std::vector<BaseMaterial*>& materials, const std::vector<double>& distances);
  std::vector<BaseMaterial*> getMaterials() const { return materials_; }
  std::vector<double> getMaterialDistances() const { return materialDistances_; }
  // The pointers a document's SectionShapes and Materials entries were read into, for the line of
  // an entry the checks after a load refuse.
  const BaseShape* const* sectionShapeReference(std::size_t i) const { return &sectionShapes_[i]; }
  const BaseMaterial* const* materialReference(std::size_t i) const { return &materials_[i]; }

  // How often the span refers to the object; the model asks before deleting it.
  int countShapeUses(const BaseShape* shape) const;
  int countMaterialUses(const BaseMaterial* material) const;
  // Through the connections of both hinges, in use or not.
  int countStiffnessUses(const Stiffness* stiffness) const;

  // The distance from the bridge begin of a distance along this span; a span that the model
  // does not place begins at 0.
  double getBridgeDistance(double distance) const;

  // The span's result points, ascending: just inside the ends or the rigid zones, both sides of
  // each hinge in use, the user's distances and the even divisions; a value equal to one already
  // placed, or outside, is dropped. The model takes them into both of its point lists.
  void computeBridgePoints(BridgeModel& model);
  // The distances and sides computeBridgePoints places.
  void computeResultStations(std::vector<double>& distances, std::vector<int>& sides) const;
  // This span's points of the open model's superstructure list.
  std::vector<BridgePoint*> getBridgePoints() const;
  // The label at mid-span; line type 0 the centroid line, 1 the outlines along the span, 2 with
  // every loop of the sections.
  void fillTransportLine(TransportLine& request);

 private:
  void attachHinges();

  double length_ = 0.0;
  double rigidDimensionBegin_ = 0.0;
  double rigidDimensionEnd_ = 0.0;
  bool rigidModelAsLink_ = false;
  int numHinges_ = 0;
  std::unique_ptr<SpanHinge> hinge1_;
  std::unique_ptr<SpanHinge> hinge2_;
  int evenNodes_ = 10;
  std::vector<double> userNodeDistances_;
  int evenResults_ = 10;
  std::vector<double> userResultDistances_;
  std::vector<BaseShape*> sectionShapes_;
  std::vector<double> sectionDistances_;
  std::vector<BaseMaterial*> materials_;
  std::vector<double> materialDistances_;
};
