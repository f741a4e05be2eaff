#pragma once

#include <vector>

class LongTruck;

// One axle set of a truck as placed: weights front to back, offsets from the lead axle, 0.0 then
// negative; and where each axle's reads start (the walk's and the point reads' own).
struct AxleGroup {
  std::vector<double> weights;
  std::vector<double> offsets;
  std::vector<int> searchStarts;
  double length = 0.0;
  // The greatest and the least of the offsets.
  double frontOffset = 0.0;
  double rearOffset = 0.0;
  bool empty() const { return weights.empty(); }
};

// The axle sets of a truck as read for one direction of travel: the set that leads and the one
// that follows it, with the range of spacings between them, and the truck's rules of placement.
// Only the first two sets are ever placed. What the exact search and the walk read of the truck,
// kept here for the capacity of its lists from one truck to the next.
class TruckSets {
 public:
  // Reads the sets (1-based) that lead and follow in the direction of travel, reversing them
  // for a reversed run as LongTruck::reverse would, with the spacing range between them.
  void read(const LongTruck& truck, bool forward);
  // Reads one set of the truck as placed, reversed for a reversed run.
  static void readGroup(const LongTruck& truck, int set, bool reversed, AxleGroup& group);
  // Refuses (reportError) a truck whose spacings are not finite; the length of its axles and
  // spacings.
  static double checkTruck(const LongTruck& truck);
  // False where the sets read forward show that the truck is not the same reversed
  // (LongTruck::isSymmetric): its first and last axles weigh differently.
  bool mayBeSymmetric() const;

  AxleGroup front;
  AxleGroup rear;
  int numSets = 0;
  double minSpacing = 0.0;
  double maxSpacing = 0.0;
  bool unlimitedSpacing = false;
  bool exclusiveSpan = false;
  bool twoSets = false;
};
