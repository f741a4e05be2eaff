#pragma once

#include <string>
#include <vector>

#include "core/AppObject.h"
#include "spec/AxleSet.h"

// A truck: axle groups, front group first, with a spacing range between every two consecutive
// groups. The moving-load run varies the gap between the first two groups within their range.
// Groups and ranges are numbered from 1; a group number of 0 or below means all groups.
class LongTruck : public AppObject {
 public:
  // The maximum spacing that stands for "no upper bound". A plain marker, never converted.
  static constexpr double kUnboundedSpacing = -9.9;

  LongTruck() = default;

  std::string getClassName() const override { return "LongTruck"; }
  LongTruck* clone() const override { return new LongTruck(*this); }
  // Reading refuses a truck whose range lists do not hold one entry fewer than its groups.
  void persist(Persistence& persistence) override;

  // The range is recorded only when a group already exists (the first group's range is unused).
  void addAxleSet(const std::vector<double>& weights, const std::vector<double>& spacings, double minSpacing,
                  double maxSpacing);
  void addAxleSet(const AxleSet& group, double minSpacing, double maxSpacing);
  // Appends the other truck's groups and ranges after a range to its first group.
  void appendTruck(const LongTruck& other, double minSpacing, double maxSpacing);
  void addSpacingRange(double minSpacing, double maxSpacing);
  // Empties groups and ranges; name and flags stay.
  void clear();
  // Gives the groups themselves, at the addresses they have, to the other truck in place of its
  // own, and empties this truck as clear does.
  void moveAxleSetsTo(LongTruck& other);
  void setExclusiveSpan(bool exclusive) { exclusiveSpan_ = exclusive; }
  // Back group first, each group back axle first, ranges reversed; toggles the direction flag.
  void reverse();

  int getNumAxleSets() const { return static_cast<int>(axleSets_.size()); }
  const AxleSet* getAxleSet(int n) const;
  int getNumAxles(int n) const;
  std::vector<double> getAxleWeights(int n) const;
  // Front axle at 0.0, later axles negative, groups apart by their minimum spacing.
  std::vector<double> getAxlePositions(int n) const;
  std::vector<double> getFirstSetAxlePositions(double start) const;
  std::vector<double> getAxlePositionsWithGap(double start, double gap) const;
  std::vector<double> getAxlePositionsWithGaps(double start, const std::vector<double>& gaps) const;
  // Range k (1-based); 0.0 for a range the truck does not have.
  double getMinSpacing(int k) const;
  double getMaxSpacing(int k) const;
  bool isMaxSpacingInfinite(int k) const;
  std::vector<double> getMinSpacings() const { return minSpacings_; }
  std::vector<double> getMaxSpacings() const { return maxSpacings_; }
  // True only when the reversed truck is the same load: same groups, weights, positions and
  // ranges. The moving-load run skips the reversed pass for it.
  bool isSymmetric() const;
  bool isForward() const { return forward_; }
  bool isExclusiveSpan() const { return exclusiveSpan_; }

 private:
  // Positions over all groups from start; gapBefore(i) is the gap before group i (i >= 1).
  template <class Gap>
  std::vector<double> positionsFrom(double start, int first, int last, Gap gapBefore) const;

  std::vector<AxleSet> axleSets_;
  std::vector<double> minSpacings_;
  std::vector<double> maxSpacings_;
  bool forward_ = true;
  bool exclusiveSpan_ = false;
};

// Creates a default truck whatever class name a document stores.
class LongTruckFactory : public PersistentObject::Factory {
 public:
  PersistentObject* create(const std::string& className) override;
};
