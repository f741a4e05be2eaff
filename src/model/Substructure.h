#pragma once

#include <memory>
#include <string>

#include "geometry/Point3D.h"
#include "model/ConnectionHorz.h"
#include "sections/BridgeObject.h"
#include "units/ArchiBearing.h"

class Stiffness;

// What carries the superstructure at a span end: a bent (type 1) or a bridge support (type 2).
// Its line is given as a skew from the alignment normal or as a bearing; the superstructure is
// tied to it by ConnectionBack and, when jointed, ConnectionAhed for the span ahead. Where it lies
// along the bridge is the connectivity's business; the geometry comes from the open model.
//
// Angles are in the internal angle unit; azimuths grow clockwise from north.
class Substructure : public BridgeObject {
 public:
  enum SkewType { SKEW = 0, BEARING = 1 };

  Substructure();
  Substructure(const Substructure& other);
  Substructure& operator=(const Substructure& other);
  ~Substructure() override = default;

  void persist(Persistence& persistence) override;
  // The document also names each connection's owner; that reference is patched in after reading
  // and may name another object, so the connections are taken back here.
  void postLoad() override;
  // 1 a bent, 2 a support.
  virtual int getSubstructureType() const { return 2; }

  void setSkewType(int type) { skewType_ = type; }
  int getSkewType() const { return skewType_; }
  void setSkewAngle(double angle) { skewAngle_ = angle; }
  double getSkewAngle() const { return skewAngle_; }
  void setSkewBearing(const ArchiBearing& bearing) { *skewBearing_ = bearing; }
  ArchiBearing getSkewBearing() const { return *skewBearing_; }
  void setJointed(bool jointed) { jointed_ = jointed; }
  bool isJointed() const { return jointed_; }
  // The setters copy the connection in and make this substructure its owner.
  void setConnectionBack(const ConnectionHorz& connection);
  ConnectionHorz getConnectionBack() const { return connectionBack_; }
  void setConnectionAhed(const ConnectionHorz& connection);
  ConnectionHorz getConnectionAhed() const { return connectionAhed_; }

  // Azimuths of the alignment normal and tangent where the substructure stands.
  double getNormalAzimuth() const;
  double getTangentAzimuth() const;
  // The azimuth of the substructure line: fraction 1.0 the real line, 0.0 the line square to the
  // alignment (the normal), fractions between turn from one to the other.
  double getDirection(double fraction) const;
  // The signed angle from the normal to the real line, -90 to 90 degrees (in the internal angle
  // unit): the SkewAngle of a SKEW line, the turn to the (possibly reversed) bearing otherwise.
  double getEffectiveSkew() const;
  // The azimuth square to the line (the line's less 90 degrees).
  double getCrossDirection() const;
  // 'X' along the line, 'Y' up, 'Z' or 'S' square to the line, 'T' the alignment tangent;
  // (0, 0, 0) for any other letter.
  Point3D getAxis(char axis) const;
  // The reference point where the superstructure meets the substructure.
  Point3D getLocation() const;
  // The back connection, and the ahead one when jointed.
  int countStiffnessUses(const Stiffness* stiffness) const;

 private:
  void attachConnections();

  int skewType_ = SKEW;
  double skewAngle_ = 0.0;
  std::unique_ptr<ArchiBearing> skewBearing_;
  bool jointed_ = false;
  ConnectionHorz connectionBack_;
  ConnectionHorz connectionAhed_;
};

// The unit horizontal vector of an azimuth given in the internal angle unit: (sin t, 0, -cos t).
Point3D azimuthVector(double azimuth);

// The point at an offset along the substructure's line from its reference point; off the real
// line (fraction other than 1.0) the offset is projected onto the line by the cosine of the skew.
Point3D pointAlongLine(const Point3D& reference, const Substructure& substructure, double offset,
                       double fraction);
