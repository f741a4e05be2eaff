#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "sections/BridgeObject.h"
#include "sections/ModelRevision.h"

class BaseMaterial;
class BaseShape;

// A column independent of its height and place: the sections and materials along it, steps of its
// axis, and where finite-element nodes and result points go. Every distance runs from the datum
// end (the top growing downwards, or the bottom growing upwards); each column lays the lists onto
// its own height. Shapes and materials belong to the model input; the type only refers to them.
class ColumnType : public BridgeObject {
 public:
  enum Datum { TOP = 0, BOTTOM = 1 };

  ColumnType() = default;
  ColumnType(const ColumnType&) = default;
  ColumnType& operator=(const ColumnType&) = default;
  ~ColumnType() override = default;

  void persist(Persistence& persistence) override;
  // Its sections and materials in Column Types.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "ColumnType"; }
  ColumnType* clone() const override { return new ColumnType(*this); }

  void setDatum(int datum) {
    datum_ = datum;
    bumpModelRevision();
  }
  int getDatum() const { return datum_; }
  // x is the distance from the datum end, y and z the axis offsets in the column's Y and Z.
  void setOffsets(const std::vector<Point3D>& offsets) {
    offsets_ = offsets;
    bumpModelRevision();
  }
  std::vector<Point3D> getOffsets() const { return offsets_; }
  void setEvenNodes(int count) {
    evenNodes_ = count;
    bumpModelRevision();
  }
  int getEvenNodes() const { return evenNodes_; }
  void setNodeDistances(const std::vector<double>& distances) {
    nodeDistances_ = distances;
    bumpModelRevision();
  }
  std::vector<double> getNodeDistances() const { return nodeDistances_; }
  void setEvenResults(int count) {
    evenResults_ = count;
    bumpModelRevision();
  }
  int getEvenResults() const { return evenResults_; }
  void setResultDistances(const std::vector<double>& distances) {
    resultDistances_ = distances;
    bumpModelRevision();
  }
  std::vector<double> getResultDistances() const { return resultDistances_; }

  // Replaces both lists together, and only with at least two shapes.
  void setSections(const std::vector<BaseShape*>& shapes, const std::vector<double>& distances);
  std::vector<BaseShape*> getSections() const { return sections_; }
  std::vector<double> getSectionDistances() const { return sectionDistances_; }
  // Replaces both lists together, and only with at least one material.
  void setMaterials(const std::vector<BaseMaterial*>& materials, const std::vector<double>& distances);
  std::vector<BaseMaterial*> getMaterials() const { return materials_; }
  std::vector<double> getMaterialDistances() const { return materialDistances_; }
  // The pointers a document's Sections and Materials entries were read into.
  const BaseShape* const* sectionReference(std::size_t i) const { return &sections_[i]; }
  const BaseMaterial* const* materialReference(std::size_t i) const { return &materials_[i]; }

  int countSectionUses(const BaseShape* shape) const;
  int countMaterialUses(const BaseMaterial* material) const;

  // The largest number of even divisions a stored type may ask for.
  static constexpr int kMaxEvenDivisions = 10000;

 private:
  int datum_ = BOTTOM;
  std::vector<Point3D> offsets_;
  int evenNodes_ = 4;
  std::vector<double> nodeDistances_;
  int evenResults_ = 1;
  std::vector<double> resultDistances_;
  std::vector<BaseShape*> sections_;
  std::vector<double> sectionDistances_;
  std::vector<BaseMaterial*> materials_;
  std::vector<double> materialDistances_;
};
