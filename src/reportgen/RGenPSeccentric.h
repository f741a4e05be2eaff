#pragma once

#include <string>

#include "reportgen/RGenPScablePoints.h"

// The chosen cable's path eccentricities (X, Y and Z of the cable from each span point).
class RGenPSeccentric : public RGenPScablePoints {
 public:
  using RGenPScablePoints::RGenPScablePoints;
  std::string getClassName() const override { return "RGenPSeccentric"; }

  void writeEccentricityTable(const std::string& title, const TransportPrestress& request);

 protected:
  int dataKind() const override { return 1; }
  void writeTable(const std::string& title, const TransportPrestress& request) override {
    writeEccentricityTable(title, request);
  }
};
