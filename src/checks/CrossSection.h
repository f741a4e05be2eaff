#pragma once

#include <memory>
#include <vector>

#include "checks/Reinforcing.h"

class BaseMaterial;
class BaseShape;
class BridgePoint;
class FlexDesignInfo;

// The girder section at a check point as the flexure checks see it: the concrete shape and
// material there, every tendon that crosses it with its effective force, and one mild-steel layer
// per face. The steel is gathered on request; reading it before it was gathered is a fault of
// the caller.
class CrossSection {
 public:
  // With a point, the shape (interpolated on tapered members) and the material at the point;
  // without one, neither.
  explicit CrossSection(BridgePoint* point = nullptr);
  // A section given directly, for work on a section that is not the model's.
  CrossSection(BridgePoint* point, std::unique_ptr<BaseShape> shape, BaseMaterial* material);
  CrossSection(const CrossSection& other);
  CrossSection& operator=(const CrossSection& other);
  ~CrossSection();

  // The tendons at the point from the prestress losses (only on a span of a bridge with cables).
  void updatePrestress();
  // One layer per face ("B", then "T") from the design record's current areas.
  void updateRebar(const FlexDesignInfo& design);
  // Steel given directly; each counts as an update.
  void setPrestress(std::vector<PrestressReinforcing> tendons);
  void setRebar(std::vector<RebarReinforcing> layers);

  // Report a programmer error (MsgErrException) before the matching update.
  const std::vector<PrestressReinforcing>& getPrestress() const;
  const std::vector<RebarReinforcing>& getRebar() const;
  // Whether some tendon has an effective area.
  bool hasPrestress() const;

  BridgePoint* getPoint() const { return point_; }
  const BaseShape* getShape() const { return shape_.get(); }
  BaseMaterial* getMaterial() const { return material_; }

 private:
  BridgePoint* point_ = nullptr;  // not owned
  std::unique_ptr<BaseShape> shape_;
  BaseMaterial* material_ = nullptr;  // not owned
  std::vector<PrestressReinforcing> prestress_;
  std::vector<RebarReinforcing> rebar_;
  bool prestressUpdated_ = false;
  bool rebarUpdated_ = false;
};
