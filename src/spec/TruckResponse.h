#pragma once

#include <vector>

class LongTruck;

// The response of one truck placed at one position in one direction on one influence line.
// A plain value record; the three per-axle lists run front to back as the truck ran.
class TruckResponse {
 public:
  // This record's axles, then the other's; the value is the sum. Truck, direction and factor
  // are this record's.
  TruckResponse operator+(const TruckResponse& other) const;
  // Multiplies the value and every axle response; only the last factor is recorded.
  void applyFactor(double factor);

  // The truck as defined, not the reversed copy used for the run.
  LongTruck* truck = nullptr;
  bool forward = true;
  double value = 0.0;
  std::vector<double> axleResponses;
  std::vector<double> axlePositions;
  std::vector<int> axleCounted;
  bool factored = false;
  double factor = 1.0;
};
