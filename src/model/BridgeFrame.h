#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sections/BridgeObject.h"

class BridgePoint;
class ConcreteMaterial;
class PrestressCable;
class Span;

// A continuous stretch of girder between two joints (an in-span hinge in use, a jointed
// substructure or the bridge's ends). Each end is a span, a distance in it and a bracket: '0' at
// the location, '+' just after it (the frame begins past a hinge), '-' just before it. The frame
// keeps the concrete averaged over its length. The model derives frames from the spans; they are
// not part of the document.
// Where a frame begins and ends: the span, the distance along it, and the hinge bracket the end
// lies at ('0' for none), at either end.
struct FrameExtent {
  Span* begSpan = nullptr;
  double begDist = 0.0;
  char begBrak = '0';
  Span* endSpan = nullptr;
  double endDist = 0.0;
  char endBrak = '0';
  bool operator==(const FrameExtent&) const = default;
};

class BridgeFrame : public BridgeObject {
 public:
  BridgeFrame();
  BridgeFrame(const BridgeFrame& other);
  BridgeFrame& operator=(const BridgeFrame& other);
  ~BridgeFrame() override;

  void persist(Persistence& persistence) override;
  std::string getClassName() const override { return "BridgeFrame"; }
  BridgeFrame* clone() const override { return new BridgeFrame(*this); }

  // Stores the extent and averages the materials over it.
  void setExtent(Span* begSpan, double begDist, char begBrak, Span* endSpan, double endDist, char endBrak);
  void setExtent(const FrameExtent& extent) {
    setExtent(extent.begSpan, extent.begDist, extent.begBrak, extent.endSpan, extent.endDist, extent.endBrak);
  }
  FrameExtent getExtent() const { return {begSpan_, begDist_, begBrak_, endSpan_, endDist_, endBrak_}; }
  // The averaged concrete, owned by the frame; null before an extent is set.
  ConcreteMaterial* getMaterial() const { return material_.get(); }

  // Without restriction the whole model point list (0 superstructure, 1 spans and columns);
  // restricted, the span points inside the extent: at a hinge the frame behind takes the point on
  // the minus side, the frame ahead the one on the plus side.
  void getBridgePoints(std::vector<BridgePoint*>& points, bool restrict, int list) const;

  // The cables assigned to the frame (the model input owns them).
  void clearCables() { cables_.clear(); }
  void addCable(PrestressCable* cable) { cables_.push_back(cable); }
  std::vector<PrestressCable*> getCables() const { return cables_; }
  // The losses and tension data are edited per frame and read from its first cable; a frame
  // without cables answers a new cable's values.
  bool getApplyUserLoss() const;
  double getUserLosses() const;
  double getAllowTension() const;

 private:
  // The spans from the begin span to the end span in bridge order.
  std::vector<Span*> spansInFrame() const;
  // Length-weighted means of the materials laid along the extent; the concrete values count
  // pieces of other materials as zero.
  void computeMaterial();

  Span* begSpan_ = nullptr;
  double begDist_ = 0.0;
  char begBrak_ = '0';
  Span* endSpan_ = nullptr;
  double endDist_ = 0.0;
  char endBrak_ = '0';
  std::unique_ptr<ConcreteMaterial> material_;
  std::vector<PrestressCable*> cables_;
};
