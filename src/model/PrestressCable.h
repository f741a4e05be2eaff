#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/Point3D.h"
#include "model/ParabolicPath.h"
#include "sections/BridgeObject.h"

class BaseMaterial;
class BridgePoint;
class PrestressMaterial;
class Span;
class TransportLine;

// One post-tensioning tendon of the superstructure: its jacking force, losses data, stressing
// end and steel, and its profile as one parabolic path per span crossed, in span order. The
// cable runs from the first path's XLT to the last path's span length less XRT; the paths in
// between cover their whole spans. AllowTension, ApplyUserLoss and UserLosses are edited per
// frame: a frame answers them from its first cable.
class PrestressCable : public BridgeObject {
 public:
  enum StressingEnd { BOTH = 0, BEGIN = 1, END = 2 };
  // The most points one path may be divided into; a finer step is refused.
  static constexpr double kMaxPointsPerPath = 100000.0;

  // The defaults follow the document's unit system.
  PrestressCable();
  PrestressCable(const PrestressCable&) = default;
  PrestressCable& operator=(const PrestressCable&) = default;
  ~PrestressCable() override = default;

  void persist(Persistence& persistence) override;
  // Its material, and the span of each segment of its path, in Prestress Cable Paths.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  std::string getClassName() const override { return "PrestressCable"; }
  PrestressCable* clone() const override { return new PrestressCable(*this); }

  std::vector<ParabolicPath> getCablePaths() const { return cablePaths_; }
  void setCablePaths(const std::vector<ParabolicPath>& paths) { cablePaths_ = paths; }
  int getNumCablePaths() const { return static_cast<int>(cablePaths_.size()); }
  // The pointer the Span of a document's entry of CablePaths was read into.
  const Span* const* cablePathSpanReference(std::size_t i) const { return cablePaths_[i].spanReference(); }
  PrestressMaterial* getMaterial() const { return material_; }
  void setMaterial(PrestressMaterial* material) { material_ = material; }
  double getPjack() const { return pjack_; }
  void setPjack(double value) { pjack_ = value; }
  bool getDesignForPjack() const { return designForPjack_; }
  void setDesignForPjack(bool design) { designForPjack_ = design; }
  double getAnchorSet() const { return anchorSet_; }
  void setAnchorSet(double value) { anchorSet_ = value; }
  double getFrictionCoef() const { return frictionCoef_; }
  void setFrictionCoef(double value) { frictionCoef_ = value; }
  double getWobble() const { return wobble_; }
  void setWobble(double value) { wobble_ = value; }
  int getStressingEnd() const { return stressingEnd_; }
  void setStressingEnd(int end) { stressingEnd_ = end; }
  double getAllowTension() const { return allowTension_; }
  void setAllowTension(double value) { allowTension_ = value; }
  bool getApplyUserLoss() const { return applyUserLoss_; }
  void setApplyUserLoss(bool apply) { applyUserLoss_ = apply; }
  double getUserLosses() const { return userLosses_; }
  void setUserLosses(double value) { userLosses_ = value; }

  bool usesMaterial(const BaseMaterial* material) const;

  // Whether the cable belongs to a stretch of superstructure (a frame's extent), decided by its
  // first path; the brackets play no part. Follows the open model's span order; needs a path.
  // Ends within round-off of the extent's ends (isAtDistance) count as at them.
  bool isWithinExtent(Span* begSpan, double begDist, char begBrak, Span* endSpan, double endDist,
                      char endBrak) const;
  // Whether the result point lies on the cable; a point on a cable end counts on the cable's side.
  bool containsPoint(const BridgePoint& point) const;
  // The tendon in model space at a point of one of the cable's spans.
  Point3D getLocation(const BridgePoint& point) const;
  // New points along the cable, owned by the caller: the spans' result points within each
  // path's stretch, its ends, and fillers no further apart than the model's cable step. A step
  // that is not positive, or that would divide a path into more than kMaxPointsPerPath points,
  // raises MsgErrException.
  std::vector<BridgePoint*> getCablePoints() const;
  // Twenty segments per path and the name at the middle of the cable's length.
  void fillTransportLine(TransportLine& request) const;

  // The tendon at a distance along the span of a path: the span's top lowered by the depth.
  Point3D getLocationAt(const ParabolicPath& path, double distance) const;
  // The stretch of the path at the index: XLT for the first path, else 0; the span length less
  // XRT for the last path, else the span length.
  double getStretchBegin(int index) const;
  double getStretchEnd(int index) const;

  // Stretch ends are span lengths less the offsets, hinge and result distances come from the
  // input as given: the same place can differ in its last bits. Whether two distances along a
  // span are that one place (relative 1e-9, absolute below one length unit).
  static bool isAtDistance(double distance, double end);

 private:
  const ParabolicPath* pathInSpan(const Span* span) const;

  std::vector<ParabolicPath> cablePaths_;
  PrestressMaterial* material_ = nullptr;
  double pjack_ = 0.0;
  bool designForPjack_ = false;
  double anchorSet_ = 0.0;
  double frictionCoef_ = 0.15;
  double wobble_ = 0.0;
  int stressingEnd_ = BOTH;
  double allowTension_ = 1.0;
  bool applyUserLoss_ = false;
  double userLosses_ = 0.0;
};
