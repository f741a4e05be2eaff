#pragma once

#include <iosfwd>
#include <vector>

#include "fe/FE_Vector3D.h"

class ME_Element;

// A load on members, positions in member coordinates (x along the target from its first node).
// Magnitudes: concentrated Fx, Fy, Fz, Mx, My, Mz; distributed x, y, z at the start point, then
// x, y, z at the end point.
class FE_ElementLoad {
 public:
  static constexpr int kConcentrated = 0;
  static constexpr int kDistributedForce = 1;
  static constexpr int kDistributedMoment = 2;

  FE_ElementLoad() = default;
  FE_ElementLoad(const FE_ElementLoad&) = default;
  FE_ElementLoad& operator=(const FE_ElementLoad&) = default;
  virtual ~FE_ElementLoad() = default;

  int getLoadType() const { return loadType_; }
  void setLoadType(int type) { loadType_ = type; }
  bool getLocalFlag() const { return local_; }
  void setLocalFlag(bool local) { local_ = local; }
  FE_Vector3D getStartPoint() const { return start_; }
  void setStartPoint(const FE_Vector3D& p) { start_ = p; }
  FE_Vector3D getEndPoint() const { return end_; }
  void setEndPoint(const FE_Vector3D& p) { end_ = p; }
  const std::vector<double>& getMagnitudes() const { return magnitudes_; }
  void setMagnitudes(const std::vector<double>& m) { magnitudes_ = m; }
  void addElement(ME_Element* target) { targets_.push_back(target); }
  const std::vector<ME_Element*>& getElements() const { return targets_; }

  virtual void print(std::ostream& os) const;

 private:
  int loadType_ = 3;
  bool local_ = false;
  FE_Vector3D start_;
  FE_Vector3D end_;
  std::vector<double> magnitudes_;
  std::vector<ME_Element*> targets_;
};

std::ostream& operator<<(std::ostream& os, const FE_ElementLoad& load);

// A multiple of each element material's density acting in one direction (self-weight).
class FE_BodyForce {
 public:
  virtual ~FE_BodyForce() = default;
  double getMagnitude() const { return magnitude_; }
  void setMagnitude(double m) { magnitude_ = m; }
  std::vector<double> getDirection() const { return direction_; }
  // Stored with length 1; a zero vector (no direction) raises FE_Error.
  void setDirection(const std::vector<double>& direction);
  void print(std::ostream& os) const;

 private:
  double magnitude_ = 0.0;
  std::vector<double> direction_ = std::vector<double>(3, 0.0);
};

// A uniform temperature change; the direction is stored as given.
class FE_BodyTemperature {
 public:
  virtual ~FE_BodyTemperature() = default;
  double getMagnitude() const { return magnitude_; }
  void setMagnitude(double m) { magnitude_ = m; }
  std::vector<double> getDirection() const { return direction_; }
  void setDirection(const std::vector<double>& direction);
  // Above zero, every element strains by the magnitude times this coefficient rather than by its
  // material's own: one strain imposed alike on members of different thermal coefficients.
  double getCommonCoeff() const { return commonCoeff_; }
  void setCommonCoeff(double coefficient) { commonCoeff_ = coefficient; }
  void print(std::ostream& os) const;

 private:
  double magnitude_ = 0.0;
  std::vector<double> direction_ = std::vector<double>(3, 0.0);
  double commonCoeff_ = 0.0;
};
