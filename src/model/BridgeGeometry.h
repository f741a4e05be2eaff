#pragma once

class Span;

// The model's answers about where things lie along the bridge, as spans and span hinges ask for
// them: the distance of a span's begin from the bridge begin and the alignment's bearings at a
// distance along the bridge. The bridge model of the open document answers them; tests install
// their own.
class BridgeGeometry {
 public:
  static constexpr const char* kServiceName = "bridge geometry";

  BridgeGeometry() = default;
  BridgeGeometry(const BridgeGeometry&) = delete;
  BridgeGeometry& operator=(const BridgeGeometry&) = delete;

  // The summed lengths of the spans behind the span in the bridge order.
  virtual double getSpanBeginDistance(const Span* span) const = 0;
  // Alignment tangent and normal bearings at a distance from the bridge begin, in the internal
  // angle unit.
  virtual double getTangentBearing(double distance) const = 0;
  virtual double getNormalBearing(double distance) const = 0;

 protected:
  ~BridgeGeometry() = default;
};

// The geometry of the open document, or null while none is installed. Not owned.
BridgeGeometry* installedBridgeGeometry();
// Installs the geometry (null removes it); gives back the one it replaces.
BridgeGeometry* installBridgeGeometry(BridgeGeometry* geometry);
