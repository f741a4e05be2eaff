#pragma once

#include <cstddef>
#include <vector>

#include "fe/ME_Discrete.h"

class FE_FrameElem;
class FE_Node;

// A girder or column piece between two nodes; meshing makes it one or more frame elements.
class ME_Frame : public ME_Discrete {
 public:
  ME_Frame() : ME_Discrete(kFrameElement) {}

  void addElement(FE_Element* element) override;
  void applyElementLoad(FE_ElementLoad* load, int loadCase) override;
  FE_Matrix getEndForces() const override;
  void printResults(std::ostream& os) const override { printEndForces(os, getEndForces()); }
  bool printsEndForces() const override { return true; }
  void printEndForces(std::ostream& os, const FE_Matrix& e) const override;
  void print(std::ostream& os) const override;
  FE_Matrix calcResultantAtX(const FE_Vector3D& point, const FE_LoadCases& loadCases) const override;
  FE_Matrix resultantAt(const FE_Vector3D& point, const FE_LoadCases& loadCases) const override {
    return calcResultantAtX(point, loadCases);
  }
  std::vector<FE_Matrix> resultantsAt(const std::vector<FE_Vector3D>& points,
                                      const FE_LoadCases& loadCases) const override;
  // The points (member coordinates) on each element, as the element takes them, with their
  // indices among the points; a point beyond the member is in no group.
  struct ResultGroup {
    FE_FrameElem* element = nullptr;
    std::vector<FE_Vector3D> points;
    std::vector<std::size_t> indices;
  };
  std::vector<ResultGroup> groupResultPoints(const std::vector<FE_Vector3D>& points) const;

  // Meshing's form of addElement: the piece's own nodes, positions and sections.
  void addFrameElement(FE_Element* element, const std::vector<FE_Node*>& nodes,
                       const std::vector<double>& positions,
                       const std::vector<const FE_CrossSection*>& sections);
  void setWebVector(const double* web);
  void getWebVector(double* web) const;
  double getLength() const;
  FE_Vector3D pointAt(double x) const;

 private:
  // The element that answers for a point of the member, and the point as that element takes
  // it (moved inside at the member's ends); nullptr beyond the member.
  FE_FrameElem* elementAt(const FE_Vector3D& point, FE_Vector3D& local) const;

  double webVector_[3] = {0.0, 0.0, 0.0};
  // Only a position this close to an end counts as lying at it. Callers place loads and result
  // points a millionth apart near element ends (a unit load on each side of a section); a wider
  // zone would move a load across the section it was placed beside.
  const double endZone_ = 1e-8;
  const double loadInset_ = 1e-8;
  const double resultInset_ = 2e-8;
  const double endReach_ = 1e-7;
};
