#pragma once

#include <string>

#include "geometry/Point3D.h"
#include "model/Substructure.h"

class TransportLine;

// A bearing point without columns: an abutment, or a default support the connectivity places at
// a span end that has no substructure of its own. Its connections start as ROLLER.
class BridgeSupport : public Substructure {
 public:
  BridgeSupport();
  BridgeSupport(const BridgeSupport&) = default;
  BridgeSupport& operator=(const BridgeSupport&) = default;
  ~BridgeSupport() override = default;

  std::string getClassName() const override { return "Support"; }
  BridgeSupport* clone() const override { return new BridgeSupport(*this); }
  int getSubstructureType() const override { return 2; }
  // Its connections in Supports; those of the generated supports and their template are one entry
  // there.
  ReferenceWords referenceWords(const ReferencePlace& place) const override;

  Point3D getPosition() const { return getLocation(); }
  // The symbol of each connection in use over a hatched ground line, for every line type.
  void fillTransportLine(TransportLine& request) const;
};
