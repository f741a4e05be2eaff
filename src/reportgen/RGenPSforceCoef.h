#pragma once

#include <string>

#include "reportgen/RGenPScablePoints.h"

// The chosen cable's immediate force coefficient at each span point, before the FE run.
class RGenPSforceCoef : public RGenPScablePoints {
 public:
  using RGenPScablePoints::RGenPScablePoints;
  std::string getClassName() const override { return "RGenPSforceCoef"; }

  void writeForceCoefTable(const std::string& title, const TransportPrestress& request);

 protected:
  int dataKind() const override { return 2; }
  void writeTable(const std::string& title, const TransportPrestress& request) override {
    writeForceCoefTable(title, request);
  }
};
