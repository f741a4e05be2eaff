#pragma once

#include <memory>
#include <string>

#include "geometry/Point3D.h"
#include "model/ConnectionHorz.h"
#include "sections/BridgeObject.h"
#include "units/ArchiBearing.h"

class Span;

// An in-span hinge (an expansion joint inside a span): where the span is cut into two frames,
// the skew of the joint line and the horizontal connection across it. Every span owns two; the
// span says how many are in use. Bearings are in the internal angle unit.
class SpanHinge : public BridgeObject {
 public:
  // How the joint line is given: an angle from the alignment normal, or a compass bearing.
  enum SkewKind { SKEW = 0, BEARING = 1 };

  SpanHinge();
  SpanHinge(const SpanHinge& other);
  SpanHinge& operator=(const SpanHinge& other);
  ~SpanHinge() override = default;

  void persist(Persistence& persistence) override;
  // The span it stands in holds it.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;
  // The connection's owner named by the document is patched in after reading; the hinge takes
  // its connection back, whatever that reference named.
  void postLoad() override;
  std::string getClassName() const override { return "SpanHinge"; }
  SpanHinge* clone() const override { return new SpanHinge(*this); }

  void setHingeInSpan(Span* span) { hingeInSpan_ = span; }
  Span* getHingeInSpan() const { return hingeInSpan_; }
  void setDistanceInSpan(double distance) { distanceInSpan_ = distance; }
  double getDistanceInSpan() const { return distanceInSpan_; }
  void setSkewType(int type) { skewType_ = type; }
  int getSkewType() const { return skewType_; }
  void setSkewAngle(double angle) { skewAngle_ = angle; }
  double getSkewAngle() const { return skewAngle_; }
  void setSkewBearing(const ArchiBearing& bearing) { *skewBearing_ = bearing; }
  ArchiBearing getSkewBearing() const { return *skewBearing_; }
  // The hinge becomes the owner of its copy of the connection.
  void setConnection(const ConnectionHorz& connection);
  ConnectionHorz getConnection() const { return connection_; }

  // The alignment's bearings at the hinge, through the model's geometry.
  double getNormalBearing() const;
  double getTangentBearing() const;
  // The bearing of the joint line.
  double getSkewLineBearing() const;
  // Across the joint line: its bearing less 90 degrees, kept within 0 to 360.
  double getSkewNormalBearing() const;
  // The joint line for a given alignment normal bearing: the normal turned by the skew angle, or
  // of the line's two opposite bearings the one within 90 degrees of the normal.
  double getSkewLineBearingAt(double normalBearing) const;
  double getSkewNormalBearingAt(double normalBearing) const;
  // A unit vector: X along the joint line, S and Z across it, T along the alignment, Y up; any
  // other letter answers (0, 0, 0).
  Point3D getDirection(char axis) const;

 private:
  double bridgeDistance() const;

  Span* hingeInSpan_ = nullptr;
  double distanceInSpan_ = 0.0;
  int skewType_ = SKEW;
  double skewAngle_ = 0.0;
  std::unique_ptr<ArchiBearing> skewBearing_;
  ConnectionHorz connection_;
};
