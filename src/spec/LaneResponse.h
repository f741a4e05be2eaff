#pragma once

#include <vector>

class LaneLoad;

// The response of one lane load spread over the loaded stretches of one influence line.
// Stretch k runs from regionStarts[k] to regionEnds[k].
class LaneResponse {
 public:
  // Multiplies the value; only the last factor is recorded.
  void applyFactor(double factor);

  LaneLoad* lane = nullptr;
  double value = 0.0;
  std::vector<double> regionStarts;
  std::vector<double> regionEnds;
  bool factored = false;
  double factor = 1.0;
};
